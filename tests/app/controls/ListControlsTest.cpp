/*
 * Exercises list drawing, the single-selection list and the advanced combo box on live widgets.
 * The drawing tests paint into a small image, end the painter and read single pixels back, while
 * the selection and completion tests send mouse and key events to a shown window. Expected colours
 * are asked from the theme and system colour functions, so they follow the active look instead of
 * being fixed here. That look is shared state: a test that wants the classic one switches it
 * before it opens a theme object or builds a list, and the look goes back to themed when the scope
 * ends.
 */
#include "app/controls/ControlSupport.h"
#include "app/controls/ListControls.h"
#include "app/controls/SingleSelectionListView.h"
#include "foundation/RichText.h"
#include "tests/app/controls/SortArrowSupport.h"

#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace Tolvhus::Platform;

namespace {

// Switches visual styles for one test and back.
struct ThemeScope {
    explicit ThemeScope(bool on) { SetThemeActive(on); }
    // Turns the theme on instead of restoring an earlier value, so scopes must not be nested: the
    // end of an inner one would leave the outer block themed. Tests without a scope count on the
    // theme being on.
    ~ThemeScope() { SetThemeActive(true); }
};

// Marks pixels that nobody painted. The checks hold only while no expected theme or system colour
// is this magenta.
const QColor kUntouched(255, 0, 255);

// The format has no transparency, so a pixel reads back as either the fill or exactly what was
// painted over it.
QImage Canvas(int w = 120, int h = 20)
{
    QImage img(w, h, QImage::Format_RGB32);
    img.fill(kUntouched);
    return img;
}

} // namespace

TEST(ListViewTheme, ItemBackgroundInEveryStateThemedAndClassic)
{
    // With the theme only the two selected states paint, each in its own fill. The classic look
    // also fills normal rows with the window colour and uses one highlight colour for both
    // selected states. Disabled rows and state 7, which is none of the named states, must leave
    // the canvas alone in both looks.
    const struct {
        bool themed;
        int state;
        QColor centre;
    } cases[] = {
        {true, DrawStateNormal, kUntouched},
        {true, DrawStateDisabled, kUntouched},
        {true, DrawStateSelectedFocus, ThemeListItemFill(LISS_SELECTED)},
        {true, DrawStateSelectedNoFocus, ThemeListItemFill(LISS_SELECTEDNOTFOCUS)},
        {true, 7, kUntouched},
        {false, DrawStateNormal, SystemColor(COLOR_WINDOW)},
        {false, DrawStateDisabled, kUntouched},
        {false, DrawStateSelectedFocus, SystemColor(COLOR_HIGHLIGHT)},
        {false, DrawStateSelectedNoFocus, SystemColor(COLOR_HIGHLIGHT)},
        {false, 7, kUntouched},
    };
    for (const auto& c : cases) {
        // Declared before the theme, so the look is already set when Open runs and stays set until
        // the theme and its owner are destroyed.
        ThemeScope scope(c.themed);
        QWidget owner;
        CListViewTheme theme;
        theme.Open(&owner);
        EXPECT_EQ(theme.HasTheme(), c.themed);
        QImage img = Canvas();
        {
            // The painter has a block of its own because it must have ended before the pixels are
            // read.
            QPainter p(&img);
            // The cell covers x 10 to 109 and y 2 to 17, so (60, 10) lies in its middle and (5,
            // 10) to the left of it.
            theme.DrawItemBackground(&p, 1, 0, c.state, QRect(10, 2, 100, 16));
        }
        EXPECT_EQ(QColor(img.pixel(60, 10)), c.centre) << c.themed << " state " << c.state;
        EXPECT_EQ(QColor(img.pixel(5, 10)), kUntouched) << "outside the cell";
    }
}

TEST(ListViewTheme, SelectedRowOfSeveralColumnsIsOneBand)
{
    CListViewTheme theme;
    QWidget owner;
    theme.Open(&owner);
    ASSERT_TRUE(theme.HasTheme());
    QImage img = Canvas(150, 20);
    {
        QPainter p(&img);
        // The cells touch without a gap: 49 and 50 are the last and first pixels at one join, 99
        // and 100 at the other. A cell that drew its own side border would show up there.
        const QRect cells[] = {QRect(0, 0, 50, 20), QRect(50, 0, 50, 20), QRect(100, 0, 50, 20)};
        for (int col = 0; col < 3; ++col)
            theme.DrawItemBackground(&p, 3, col, DrawStateSelectedFocus, cells[col]);
    }
    const QColor border = ThemeListItemBorder(LISS_SELECTED), fill = ThemeListItemFill(LISS_SELECTED);
    // Outer ends of the row carry the border; the joins between cells do not.
    EXPECT_EQ(QColor(img.pixel(0, 10)), border);
    EXPECT_EQ(QColor(img.pixel(149, 10)), border);
    for (int x : {49, 50, 99, 100})
        EXPECT_EQ(QColor(img.pixel(x, 10)), fill) << x;
    // Top and bottom edges run through every cell.
    EXPECT_EQ(QColor(img.pixel(75, 0)), border);
    EXPECT_EQ(QColor(img.pixel(75, 19)), border);
}

TEST(ListViewTheme, TextColoursAndTextStart)
{
    // Selected rows keep the window text colour with the theme and switch to the highlight text
    // colour without it. Grey for state 1 is the same in both looks, and state 9, an unnamed one,
    // falls back to window text.
    const struct {
        bool themed;
        int state;
        int colour;
    } colours[] = {
        {true, 0, COLOR_WINDOWTEXT},  {true, 1, COLOR_GRAYTEXT},       {true, 2, COLOR_WINDOWTEXT},
        {true, 3, COLOR_WINDOWTEXT},  {true, 9, COLOR_WINDOWTEXT},     {false, 0, COLOR_WINDOWTEXT},
        {false, 1, COLOR_GRAYTEXT},   {false, 2, COLOR_HIGHLIGHTTEXT}, {false, 3, COLOR_HIGHLIGHTTEXT},
        {false, 9, COLOR_WINDOWTEXT},
    };
    for (const auto& c : colours) {
        ThemeScope scope(c.themed);
        QWidget owner;
        CListViewTheme theme;
        theme.Open(&owner);
        EXPECT_EQ(theme.GetTextColor(c.state), SystemColor(c.colour)) << c.themed << " " << c.state;
    }

    // Item text starts at the edge with the theme and a third of the small
    // icon width further right without it.
    auto firstInk = [](bool themed) {
        ThemeScope scope(themed);
        QWidget owner;
        CListViewTheme theme;
        theme.Open(&owner);
        QImage img(100, 20, QImage::Format_RGB32);
        img.fill(Qt::white);
        {
            QPainter p(&img);
            theme.DrawItemText(&p, DrawStateNormal, QStringLiteral("MMMM"), QRect(0, 0, 100, 20));
        }
        // Columns are scanned from the left, so the first hit is the leftmost dark pixel. The
        // threshold of 128 skips pale smoothing at the glyph edges, and an image without ink gives
        // -1.
        for (int x = 0; x < 100; ++x)
            for (int y = 0; y < 20; ++y)
                if (qGray(img.pixel(x, y)) < 128)
                    return x;
        return -1;
    };
    const int themed = firstInk(true), classic = firstInk(false);
    // Stops here when nothing was drawn, since -1 would also pass the upper bound in the next
    // check.
    ASSERT_GE(themed, 0);
    EXPECT_LE(themed, 2);
    // Comparing the two starts cancels the blank space in front of the first glyph. A small icon
    // width of 16, for example, gives 16 / 3 = 5 pixels, the division being truncated.
    EXPECT_EQ(classic - themed, SystemSmallIconWidth() / 3);
}

namespace {

// A shown window with three rows, whose item data are 100, 101 and 102, and a line edit below them
// that can take the focus away. The window is the parent of both and deletes them, so the raw
// pointers are good for as long as the fixture lives.
struct ListFixture {
    QWidget window;
    CAdvancedListCtrl* list;
    QLineEdit* other;
    explicit ListFixture()
    {
        window.resize(300, 300);
        list = new CAdvancedListCtrl(&window);
        list->setGeometry(0, 0, 200, 200);
        other = new QLineEdit(&window);
        other->setGeometry(0, 210, 200, 24);
        list->ResetSingleColumn();
        for (int i = 0; i < 3; ++i) {
            list->InsertItem(i, QStringLiteral("Rad %1").arg(i));
            list->SetItemData(i, quintptr(100 + i));
        }
        window.show();
        // The ASSERT macros return from the function and cannot be used in a constructor, so a
        // window that never appears is reported but does not stop the test.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }
};

// Takes the colour at the centre of the row. That is background only because the row texts are
// short and end well before the middle; longer texts could put ink under the sampled pixel.
QColor RowColour(CAdvancedListCtrl* list, int row)
{
    const QRect r = list->visualItemRect(list->topLevelItem(row));
    const QImage img = list->viewport()->grab().toImage();
    return QColor(img.pixel(r.center().x(), r.center().y()));
}

} // namespace

TEST(SingleSelectionList, ClickBesideTheRowsKeepsTheSelection)
{
    ListFixture f;
    int index = -1;
    EXPECT_FALSE(f.list->GetSelectedItem(index));
    // Without a selection the call returns false but still overwrites the index with 0. Callers
    // have to go by the return value, because the index alone looks like the first row.
    EXPECT_EQ(index, 0);
    EXPECT_EQ(f.list->GetSelectedItemData(), 0u);
    f.list->SelectItem(1);
    // Moves the focus away first, so that the hasFocus check below proves that a click on empty
    // space brings it back.
    f.other->setFocus();
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, QPoint(50, 180)); // below the last row
    EXPECT_TRUE(f.list->GetSelectedItem(index));
    EXPECT_EQ(index, 1);
    EXPECT_EQ(f.list->GetSelectedItemData(), 101u);
    EXPECT_TRUE(f.list->hasFocus());
    // The right button and a double click take other event paths than a plain click and must not
    // clear the selection either.
    QTest::mouseClick(f.list->viewport(), Qt::RightButton, {}, QPoint(50, 180));
    QTest::mouseDClick(f.list->viewport(), Qt::LeftButton, {}, QPoint(50, 180));
    EXPECT_TRUE(f.list->GetSelectedItem(index));
    EXPECT_EQ(index, 1);
    // A click on a row selects that row alone.
    const QRect row2 = f.list->visualItemRect(f.list->topLevelItem(2));
    QTest::mouseClick(f.list->viewport(), Qt::LeftButton, {}, row2.center());
    EXPECT_TRUE(f.list->GetSelectedItem(index));
    EXPECT_EQ(index, 2);
    EXPECT_FALSE(f.list->topLevelItem(1)->isSelected());
}

TEST(SingleSelectionListView, TheSortArrowPointsUpForAnAscendingOrder)
{
    CSingleSelectionListView list;
    list.InsertColumn(0, QStringLiteral("Namn"), 80);
    list.InsertColumn(1, QStringLiteral("Född"), 80);
    list.resize(200, 100);
    using Arrows = std::map<int, QStyleOptionHeader::SortIndicator>;
    // The cases run in order on the same list, so each also checks that the previous arrow is
    // gone: the arrow on column 1 has to move to column 0, and column -1 has to remove it.
    const struct {
        int column;
        bool ascending;
        Arrows drawn;
    } cases[] = {
        {1, true, {{1, QStyleOptionHeader::SortUp}}},
        {0, false, {{0, QStyleOptionHeader::SortDown}}},
        {-1, true, {}},
    };
    for (const auto& c : cases) {
        list.ShowSortArrow(c.column, c.ascending);
        EXPECT_EQ(AppTest::DrawnSortArrows(list.header()), c.drawn) << c.column << " " << c.ascending;
    }
}

TEST(SingleSelectionList, DrawStatesFollowFocusAndEnabling)
{
    ListFixture f;
    f.list->SelectItem(0);
    f.list->setFocus();
    ASSERT_TRUE(f.list->hasFocus());
    EXPECT_EQ(f.list->GetItemDrawState(0), DrawStateSelectedFocus);
    EXPECT_EQ(f.list->GetItemDrawState(1), DrawStateNormal);
    EXPECT_EQ(RowColour(f.list, 0), ThemeListItemFill(LISS_SELECTED));
    f.other->setFocus();
    // Losing the focus keeps the row selected and changes only its draw state, and with it the
    // fill that the grabbed pixel shows.
    EXPECT_EQ(f.list->GetItemDrawState(0), DrawStateSelectedNoFocus);
    EXPECT_EQ(RowColour(f.list, 0), ThemeListItemFill(LISS_SELECTEDNOTFOCUS));
    f.list->setEnabled(false);
    // Row 0 was selected until now, so being disabled outranks the selection.
    EXPECT_EQ(f.list->GetItemDrawState(0), DrawStateDisabled);
}

TEST(SingleSelectionList, ClassicListDrawsInSystemColours)
{
    // Comes before the fixture so that the list is built under the classic look, and outlives it
    // so that the window is also destroyed under that look.
    ThemeScope scope(false);
    ListFixture f;
    EXPECT_FALSE(f.list->GetTheme().HasTheme());
    f.list->SelectItem(0);
    f.other->setFocus();
    EXPECT_EQ(RowColour(f.list, 0), SystemColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(RowColour(f.list, 1), SystemColor(COLOR_WINDOW));
}

TEST(AdvancedComboBox, DropDownRows)
{
    // Two rows more than the items are wanted, but at least four: 3 items give 5 and 30 give 32.
    // Rows are 16 pixels high, and top and bottom are the edges of the box on a screen of the
    // given height. When neither side holds the wanted rows, the larger room decides: for 300 to
    // 320 on 600, the room below is 280 / 16 = 17, so the 18 above win.
    const struct {
        int count, top, bottom, screen, rows;
    } cases[] = {
        {0, 100, 120, 1000, 4},    // at least four rows
        {2, 100, 120, 1000, 4},
        {3, 100, 120, 1000, 5},
        {30, 100, 120, 1000, 32},  // enough room below
        {30, 900, 920, 1000, 32},  // near the bottom: 56 rows fit above, all 32 are shown
        {30, 300, 320, 600, 18},   // neither side: the larger room, 300 / 16 = 18 above
        {30, 200, 220, 700, 30},   // below: (700 - 220) / 16 = 30 rows
    };
    for (const auto& c : cases)
        EXPECT_EQ(CAdvancedComboBox::DropDownRows(c.count, 16, c.top, c.bottom, c.screen), c.rows)
            << c.count << " at " << c.top << "-" << c.bottom << " on " << c.screen;
}

TEST(AdvancedComboBox, CompletesTypedTextAndBackspaceStopsIt)
{
    QWidget window;
    auto* box = new CAdvancedComboBox(&window);
    box->setEditable(true);
    box->addItems({QStringLiteral("Anna"), QStringLiteral("Bertil"), QStringLiteral("Berta")});
    // QComboBox makes the first item current when items are added to an empty box, so the text has
    // to be cleared before typing starts.
    box->setEditText(QString());
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QCoreApplication::processEvents();
    QLineEdit* edit = box->lineEdit();
    ASSERT_NE(edit, nullptr);
    box->SetCompletion(true);
    edit->setFocus();

    QTest::keyClicks(edit, QStringLiteral("be"));
    // Matching ignores case and the first item in list order wins, so Bertil comes before Berta.
    // The typed letters take the item's case, and the added part is selected so that the next key
    // replaces it.
    EXPECT_EQ(edit->text(), QStringLiteral("Bertil"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("rtil"));

    // Backspace removes the completed part and turns completion off.
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QStringLiteral("Be"));
    EXPECT_FALSE(box->GetCompletion());
    // With completion still on, this would have become Bertil again.
    QTest::keyClicks(edit, QStringLiteral("rt"));
    EXPECT_EQ(edit->text(), QStringLiteral("Bert"));

    // Emptying the field turns it on again.
    edit->selectAll();
    QTest::keyClick(edit, Qt::Key_Backspace);
    EXPECT_EQ(edit->text(), QString());
    EXPECT_TRUE(box->GetCompletion());
    QTest::keyClicks(edit, QStringLiteral("a"));
    EXPECT_EQ(edit->text(), QStringLiteral("Anna"));
    EXPECT_EQ(edit->selectedText(), QStringLiteral("nna"));

    // Text that begins no item stays as typed.
    edit->clear();
    box->SetCompletion(true);
    QTest::keyClicks(edit, QStringLiteral("x"));
    EXPECT_EQ(edit->text(), QStringLiteral("x"));

    // End, Left and Right turn completion off.
    box->SetCompletion(true);
    QTest::keyClick(edit, Qt::Key_Left);
    EXPECT_FALSE(box->GetCompletion());
}

TEST(AdvancedComboBox, ItemsAreDrawnThemedWithTheirIcon)
{
    QWidget owner;
    CAdvancedComboBox box(&owner);
    box.addItems({QStringLiteral("Anna")});
    QImage icon(16, 16, QImage::Format_RGB32);
    icon.fill(QColor(0, 128, 0));
    box.SetIcon(QIcon(QPixmap::fromImage(icon)));
    // The canvas is exactly as high as the icon, so half the size in both directions is the icon's
    // middle at the left end of the row.
    const int size = Controls::SmallIconSize();
    QImage img = Canvas(120, size);
    {
        QPainter p(&img);
        box.DrawItem(&p, 0, QRect(0, 0, 120, size), true, false);
        // Drawn over the finished item on purpose: if a row of -1 painted anything, the icon or
        // the band checked below would be covered.
        box.DrawItem(&p, -1, QRect(0, 0, 120, size), false, false); // nothing for no item
    }
    EXPECT_EQ(QColor(img.pixel(size / 2, size / 2)), QColor(0, 128, 0));      // the icon
    EXPECT_EQ(QColor(img.pixel(110, size / 2)), ThemeListItemFill(LISS_SELECTED)); // selected band
}

namespace {

// Leftmost and rightmost columns with dark ink.
std::pair<int, int> InkSpan(const QImage& img)
{
    // Both stay -1 for an image without dark pixels. The last column is overwritten by each later
    // hit, so it ends at the rightmost one.
    int first = -1, last = -1;
    for (int x = 0; x < img.width(); ++x)
        for (int y = 0; y < img.height(); ++y)
            if (qGray(img.pixel(x, y)) < 128) {
                if (first < 0)
                    first = x;
                last = x;
            }
    return {first, last};
}

template <class Draw> QImage DrawOnWhite(Draw draw)
{
    QImage img(300, 24, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    // A fixed face and pixel size keep the measured widths independent of the desktop's default
    // font.
    QFont f(QStringLiteral("Liberation Sans"));
    f.setPixelSize(12);
    p.setFont(f);
    draw(p);
    return img;
}

} // namespace

TEST(ListViewTheme, RichTextRunsFollowOneAnother)
{
    for (bool themed : {true, false}) {
        ThemeScope scope(themed);
        QWidget owner;
        CListViewTheme theme;
        theme.Open(&owner);
        const QRect rect(0, 0, 300, 24);
        // Two runs of three letters must cover the same span as one text of six. A second run that
        // started at the left edge again would end at about half the width.
        CText two;
        two.AddItem(CTextItem(QStringLiteral("MMM")));
        two.AddItem(CTextItem(QStringLiteral("MMM")));
        const auto rich = InkSpan(DrawOnWhite([&](QPainter& p) { theme.DrawRichText(&p, DrawStateNormal, two, rect); }));
        const auto plain = InkSpan(
            DrawOnWhite([&](QPainter& p) { theme.DrawItemText(&p, DrawStateNormal, QStringLiteral("MMMMMM"), rect); }));
        ASSERT_GE(rich.first, 0);
        EXPECT_EQ(rich.first, plain.first) << themed; // the same start, a third of an icon in without a theme
        // Two pixels of tolerance leave room for rounding where the runs meet.
        EXPECT_NEAR(rich.second, plain.second, 2) << themed;

        // A bold run takes its own font, wider than the plain one (letters
        // whose bold form is wider in this face).
        const QString narrow = QStringLiteral("iiilllttt");
        const auto normal = InkSpan(DrawOnWhite([&](QPainter& p) {
            theme.DrawRichText(&p, DrawStateNormal, CText(narrow), rect);
        }));
        CText bold;
        CTextItem run(narrow);
        run.SetBold(true);
        bold.AddItem(run);
        const auto wide = InkSpan(DrawOnWhite([&](QPainter& p) { theme.DrawRichText(&p, DrawStateNormal, bold, rect); }));
        // Asks for more than two pixels of extra width, so the tolerance allowed above cannot pass
        // for a bold font.
        EXPECT_GT(wide.second - wide.first, normal.second - normal.first + 2) << themed;
    }
}
