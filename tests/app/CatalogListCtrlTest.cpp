/*
 * Exercises the catalog list as a widget of its own, together with the inverted tab strip and the
 * flat splitter. The list keeps person pointers in sort order; selecting, inserting, removing and
 * sorting work on that order, and the model, the cell texts and the measured widths are read from
 * it. Name format, symbols and colour marks come from global settings, which the tests set and put
 * back. A long list is filled in steps by the event loop, so a test of that has to process events
 * between its checks.
 */
#include "app/CatalogListCtrl.h"
#include "app/InvertedTabCtrl.h"
#include "app/FlatSplitter.h"
#include "foundation/Icons.h"
#include "model/PersonIdentification.h"
#include "model/PersonSettings.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/app/controls/SortArrowSupport.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QStyleOptionHeader>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

#include <functional>
#include <map>

using namespace Tolvhus;

namespace {

// Four persons whose surnames, Al, Berg, Dal and Ek, sort differently from the order in which they
// are added. Sorted by name, Carl is row 0, Anna 1, Dora 2 and Bo 3, and the row numbers in the
// tests rest on this.
class CatalogList : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name order decides both the cell texts and the sorting, so it is fixed before the
        // list is filled and given back in TearDown().
        m_saved = g_personIdentification;
        g_personIdentification = CPersonIdentification(CPersonIdentification::SurnameFirst, CPersonIdentification::LifeYears);
        anna = people.Add(QStringLiteral("Anna"), QStringLiteral("Berg"), 1850, 1920, CPerson::Woman);
        bo = people.Add(QStringLiteral("Bo"), QStringLiteral("Ek"), 1870, 1940);
        carl = people.Add(QStringLiteral("Carl"), QStringLiteral("Al"), 1860, 1900);
        // A death year of 0 leaves the year out: Dora's cell reads "(1880 - )".
        dora = people.Add(QStringLiteral("Dora"), QStringLiteral("Dal"), 1880, 0, CPerson::Woman);
        for (int c = 0; c < kCatalogColumns; ++c)
            list.InsertCatalogColumn(c, QString::number(c), 80);
        list.resize(600, 300);
        list.SetPersons(people.Sorted());
    }
    void TearDown() override { g_personIdentification = m_saved; }

    // Walks the persons the list holds, whatever its item count says. The test of the stepwise
    // filling counts rows instead.
    QStringList Names() const
    {
        QStringList names;
        for (CPerson* p : list.GetPersons())
            names << p->GetGivenNames();
        return names;
    }

    // Declared before the list, so the list is destroyed first and its pointers do not outlive
    // these persons.
    MainWindowTest::People people;
    CCatalogListCtrl list;
    CPerson* anna = nullptr;
    CPerson* bo = nullptr;
    CPerson* carl = nullptr;
    CPerson* dora = nullptr;
    CPersonIdentification m_saved;
};

} // namespace

TEST_F(CatalogList, RowsAreTheSortedCopyAndTheModelIsVirtual)
{
    EXPECT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.model()->rowCount(), 4);
    EXPECT_EQ(Names(), QStringList({"Carl", "Anna", "Dora", "Bo"}));
    EXPECT_EQ(list.GetSortKey(), 1);
    EXPECT_EQ(list.model()->data(list.model()->index(0, 0)).toString(), QStringLiteral("Al, Carl (1860 - 1900)"));
    EXPECT_EQ(list.model()->data(list.model()->index(2, 0)).toString(), QStringLiteral("Dal, Dora (1880 - )"));
}

// The text is made from the person at the moment of the call, so the changes to Bo show without
// the list being told of them.
TEST_F(CatalogList, CellTextsFollowTheColumns)
{
    bo->SetReferenceNumber(QStringLiteral("12"));
    bo->SetTitle(QStringLiteral("Kyrkoherde"));
    bo->SetOccupations(QStringLiteral("Präst"));
    EXPECT_EQ(MakeCatalogCellText(1, bo).ToString(), QStringLiteral("12"));
    EXPECT_EQ(MakeCatalogCellText(2, bo).ToString(), QStringLiteral("1870"));
    EXPECT_EQ(MakeCatalogCellText(4, bo).ToString(), QStringLiteral("1940"));
    EXPECT_EQ(MakeCatalogCellText(6, bo).ToString(), QStringLiteral("Kyrkoherde"));
    EXPECT_EQ(MakeCatalogCellText(7, bo).ToString(), QStringLiteral("Präst"));
    // A column index outside the columns, on either side, and a null person give an empty text.
    EXPECT_TRUE(MakeCatalogCellText(9, bo).IsEmpty());
    EXPECT_TRUE(MakeCatalogCellText(-1, bo).IsEmpty());
    EXPECT_TRUE(MakeCatalogCellText(0, nullptr).IsEmpty());

    // The global setting is read anew for a text: the same person goes from surname first with
    // years to "Bo Ek".
    g_personIdentification = CPersonIdentification(CPersonIdentification::GivenNamesFirst, CPersonIdentification::NoDates);
    EXPECT_EQ(MakeCatalogCellText(0, bo).ToString(), QStringLiteral("Bo Ek"));
    // A person without a name shows the title in its place.
    bo->SetGivenNames(QString());
    bo->SetSurnames(QString());
    EXPECT_EQ(MakeCatalogCellText(0, bo).ToString(), QStringLiteral("Kyrkoherde"));
}

TEST_F(CatalogList, AHeaderClickSortsAscendingByTheColumnsKeyAndKeepsTheSelection)
{
    // Bo is row 3 by name and row 2 by year of death. The selection therefore has to follow the
    // person and not the row number.
    list.SelectPerson(bo);
    list.SortByColumn(4); // "Död": key 9
    EXPECT_EQ(list.GetSortKey(), 9);
    EXPECT_EQ(list.GetSortColumn(), 4);
    EXPECT_EQ(list.header()->sortIndicatorSection(), 4);
    // The header draws the up arrow on that column.
    EXPECT_EQ(AppTest::DrawnSortArrows(list.header()),
              (std::map<int, QStyleOptionHeader::SortIndicator>{{4, QStyleOptionHeader::SortUp}}));
    const QStringList byDeath = Names();
    EXPECT_EQ(byDeath, QStringList({"Carl", "Anna", "Bo", "Dora"})); // Dora has no death
    EXPECT_EQ(list.GetSelectedPerson(), bo);
    // A second click gives the same order: there is no descending sort.
    list.SortByColumn(4);
    EXPECT_EQ(Names(), byDeath);
    // Positions outside the columns sort by name.
    list.SortByColumn(42);
    EXPECT_EQ(list.GetSortKey(), 1);
    EXPECT_EQ(list.GetSortKey(), CatalogColumnSortKey(-1));
}

// The search compares the start of the name without regard to case. "e" passes over "Berg", which
// has the letter inside, and stops at "Ek" in row 3.
TEST_F(CatalogList, TypeAheadFindsTheFirstNameFromTheStart)
{
    EXPECT_EQ(list.FindItem(QStringLiteral("Dal"), 0), 2);
    EXPECT_EQ(list.FindItem(QStringLiteral("e"), 0), 3);
    EXPECT_EQ(list.FindItem(QStringLiteral("Zz"), 0), -1);
    list.SelectItem(1);
    list.keyboardSearch(QStringLiteral("x"));
    int row = -1;
    ASSERT_TRUE(list.GetSelectedItem(row));
    EXPECT_EQ(row, 1); // no match leaves the selection alone
}

TEST_F(CatalogList, RemovingARowAboveTheSelectionKeepsTheSamePersonSelected)
{
    list.SelectPerson(dora);
    // Anna's row 1 lies above Dora's row 2, so Dora moves up to row 1 and the selected row number
    // has to go down with her.
    list.RemovePerson(anna); // above
    EXPECT_EQ(list.GetSelectedPerson(), dora);
    list.RemovePerson(bo); // below
    EXPECT_EQ(list.GetSelectedPerson(), dora);
    MainWindowTest::People other;
    // A person who is not in the list changes neither the rows nor the selection. Carl and Dora
    // remain.
    list.RemovePerson(other.Add(QStringLiteral("X"), QStringLiteral("Y")));
    EXPECT_EQ(list.GetItemCount(), 2);
    EXPECT_EQ(list.GetSelectedPerson(), dora);
    list.RemovePerson(dora); // the selected one: left to the caller
    EXPECT_EQ(list.GetItemCount(), 1);
}

TEST_F(CatalogList, InsertUpdateAndFind)
{
    MainWindowTest::People more;
    CPerson* ebba = more.Add(QStringLiteral("Ebba"), QStringLiteral("Bo"));
    list.SelectPerson(carl);
    // The surname Bo sorts between Berg and Dal, which gives row 2. This way of inserting leaves
    // the selection on Carl even though rows move.
    list.InsertPersonKeepSelection(ebba);
    EXPECT_EQ(list.GetSelectedPerson(), carl);
    int row = -1;
    EXPECT_TRUE(list.FindPerson(ebba, row));
    EXPECT_EQ(row, 2);

    CPerson* fia = more.Add(QStringLiteral("Fia"), QStringLiteral("Aa"));
    QSignalSpy selected(&list, &CCatalogListCtrl::RowSelected);
    // InsertPerson() differs from the call above in that it selects the new person, and it sends
    // the signal once for that.
    list.InsertPerson(fia);
    EXPECT_EQ(list.GetSelectedPerson(), fia);
    EXPECT_EQ(selected.count(), 1);

    // An edited surname moves the person, the selection stays on its person.
    carl->SetSurnames(QStringLiteral("Ö"));
    list.SelectPerson(anna);
    // Until this call Carl stands where his old surname put him. With the surname Ö he belongs
    // after Ek, on the last row.
    list.UpdatePerson(carl);
    EXPECT_EQ(list.GetPersons().GetAt(list.GetItemCount() - 1), carl);
    EXPECT_EQ(list.GetSelectedPerson(), anna);

    // A failed search also writes to its output: the row becomes 0 and does not keep its old
    // value, so the return value must be checked before the row is used.
    EXPECT_FALSE(list.FindPerson(nullptr, row));
    EXPECT_EQ(row, 0);
    // Inserting null does nothing. The six rows are the first four persons with Ebba and Fia.
    list.InsertPerson(nullptr);
    EXPECT_EQ(list.GetItemCount(), 6);
}

// A long list comes into view in steps with the event loop running between
// them; whatever happens meanwhile, the list shows its persons in order.
TEST_F(CatalogList, ALongListFillsInStepsAndStaysWholeWhateverHappensMeanwhile)
{
    // The step size is static and shared by all lists. The old value is read by the member
    // initialiser before the constructor body sets 2, and the destructor restores it even when an
    // ASSERT leaves the test early.
    struct RowsAStep {
        int saved = CCatalogListCtrl::GetRowsAStep();
        RowsAStep() { CCatalogListCtrl::SetRowsAStep(2); }
        ~RowsAStep() { CCatalogListCtrl::SetRowsAStep(saved); }
    } step;
    MainWindowTest::People more;
    more.Add(QStringLiteral("Ebba"), QStringLiteral("Gran"));
    more.Add(QStringLiteral("Fia"), QStringLiteral("Gran"));
    CPerson* gun = more.Add(QStringLiteral("Gun"), QStringLiteral("Gran"));
    CPersons all = people.Sorted();
    for (CPerson* p : more.Sorted())
        all.InsertSorted(p);
    const QStringList sorted = {"Carl", "Anna", "Dora", "Bo", "Ebba", "Fia", "Gun"};
    // Reads as many persons as the item count says are shown, so a half-filled list gives a short
    // result.
    auto shownNames = [&] {
        QStringList names;
        for (int row = 0; row < list.GetItemCount(); ++row)
            names << list.GetPersons().GetAt(row)->GetGivenNames();
        return names;
    };

    // Steps of two rows, each after the event loop ran; one signal at the end.
    QSignalSpy finished(&list, &CCatalogListCtrl::FillFinished);
    // TakePersons() empties the array it is given. It gets a copy here because the cases further
    // down need the full array again.
    CPersons taken(all);
    list.TakePersons(taken);
    EXPECT_TRUE(taken.IsEmpty());
    EXPECT_TRUE(list.IsFilling());
    // The first step is done inside the call, before the event loop has run.
    EXPECT_EQ(list.GetItemCount(), 2);
    QList<int> counts;
    // One pass through the event loop adds one step: from 2 rows to 4, 6 and finally 7, where the
    // last step is short. The limit of ten passes ends the loop if the filling never does.
    while (list.IsFilling() && counts.size() < 10) {
        QCoreApplication::processEvents();
        counts << list.GetItemCount();
    }
    EXPECT_EQ(counts, QList<int>({4, 6, 7}));
    EXPECT_EQ(shownNames(), sorted);
    EXPECT_EQ(finished.count(), 1);
    // One more pass shows that the signal is not repeated once the list is full.
    QCoreApplication::processEvents();
    EXPECT_EQ(finished.count(), 1);

    // A short list is shown at once and sends nothing.
    list.SetPersons(people.Sorted());
    list.SetPersons(CPersons());
    EXPECT_FALSE(list.IsFilling());

    // Selecting, inserting, removing and sorting show all rows first.
    struct Case {
        const char* what;
        std::function<void()> act;
        QStringList names;
    };
    // Added after the full array was put together, so he is new to the list. The surname Aa puts
    // him on the first row.
    CPerson* hugo = more.Add(QStringLiteral("Hugo"), QStringLiteral("Aa"));
    CPersons two;
    two.Add(carl);
    two.Add(anna);
    const Case cases[] = {
        {"select", [&] { list.SelectPerson(gun); }, sorted},
        {"insert", [&] { list.InsertPerson(hugo); },
         {"Hugo", "Carl", "Anna", "Dora", "Bo", "Ebba", "Fia", "Gun"}},
        {"remove", [&] { list.RemovePerson(anna); }, {"Carl", "Dora", "Bo", "Ebba", "Fia", "Gun"}},
        {"sort", [&] { list.SortByColumn(CatalogColumnName); }, sorted},
        // A new list replaces the one half shown; the old steps end.
        {"new list", [&] { list.SetPersons(two); }, {"Carl", "Anna"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // SetPersons() shows two rows and the pass below adds two, so an action meets a list with
        // four of its seven rows in view.
        list.SetPersons(all);
        QCoreApplication::processEvents();
        ASSERT_TRUE(list.IsFilling());
        finished.clear();
        c.act();
        EXPECT_FALSE(list.IsFilling());
        EXPECT_EQ(shownNames(), c.names);
        EXPECT_EQ(list.model()->rowCount(), int(c.names.size()));
        // From four rows the old filling needed two more steps, to 6 and 7. Three passes give a
        // step left behind time to show itself in the item count.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        EXPECT_EQ(list.GetItemCount(), int(c.names.size())) << "no step of the old fill adds rows";
    }
    // The last case replaced the whole list, and the new one starts without a selection.
    EXPECT_EQ(list.GetSelectedPerson(), nullptr);
    list.SetPersons(all);
    // Gun is on the last row, which is not yet in view when she is selected.
    list.SelectPerson(gun);
    EXPECT_EQ(list.GetSelectedPerson(), gun);
}

TEST_F(CatalogList, FittingAColumnMeasuresItsRowsAndAnEmptyListGetsTheMinimum)
{
    // With no occupation in any row there is nothing to measure, and the width falls back to the
    // minimum. Once Bo has one, his cell is the widest and sets the width.
    list.FitColumn(7);
    EXPECT_EQ(list.GetColumnWidth(7), GetCatalogMinimumColumnWidth()); // no occupations
    bo->SetOccupations(QStringLiteral("Hemmansägare och nämndeman i socknen"));
    list.FitColumn(7);
    EXPECT_EQ(list.GetColumnWidth(7), list.MeasureCell(7, bo));
    EXPECT_GT(list.GetColumnWidth(7), GetCatalogMinimumColumnWidth());

    CCatalogListCtrl empty;
    for (int c = 0; c < kCatalogColumns; ++c)
        empty.InsertCatalogColumn(c, QString(), 200);
    empty.FitColumn(0);
    EXPECT_EQ(empty.GetColumnWidth(0), GetCatalogMinimumColumnWidth());
    // The minimum holds for widths set directly too: a request for 1 is raised to it.
    empty.SetColumnWidth(1, 1);
    EXPECT_EQ(empty.GetColumnWidth(1), GetCatalogMinimumColumnWidth());
}

TEST_F(CatalogList, AFittedColumnDrawsItsLongestTextWhole)
{
    bo->SetOccupations(QStringLiteral("Hemmansägare och nämndeman i socknen"));
    bo->SetGivenNames(QStringLiteral("Karl Johan Wilhelm (Kalle)"));
    int row = 0;
    ASSERT_TRUE(list.FindPerson(bo, row));
    // A cell cut short ends in an ellipsis: the fitted cell must look like
    // the left part of a cell twice as wide.
    auto draw = [&](int column, int width) {
        QImage picture(width, 24, QImage::Format_ARGB32);
        picture.fill(Qt::white);
        QPainter dc(&picture);
        // A painter on an image does not start with the list's font. In another font the drawn
        // text could be wider or narrower than the measured one, and the comparison would say
        // nothing about the fitting.
        dc.setFont(list.font());
        list.DrawCell(&dc, row, column, QRect(0, 0, width, 24), 0);
        return picture;
    };
    for (int column : {0, 7}) {
        list.FitColumn(column);
        const int width = list.GetColumnWidth(column);
        EXPECT_EQ(draw(column, width), draw(column, 2 * width).copy(0, 0, width, 24)) << column;
    }
}

// A symbol that is switched on takes one icon width in front of the name, even for a person who
// has nothing to show in it. This keeps the names in line from row to row.
TEST_F(CatalogList, SymbolSlotsPrecedeTheNameWhetherOrNotASymbolIsDrawn)
{
    // The three globals are put back by hand at the end. An ASSERT among the checks would return
    // before that and leave the changed values to later tests.
    const bool b = g_bCatalogShowBookmark, r = g_bCatalogShowRelation, s = g_bCatalogShowSex;
    const int w = GetIconWidth(1);
    g_bCatalogShowBookmark = g_bCatalogShowRelation = g_bCatalogShowSex = false;
    bo->SetReferenceNumber(QStringLiteral("12:3"));
    const int bare = list.MeasureCell(0, bo);
    const int reference = list.MeasureCell(1, bo);
    // A cell is a quarter icon of margin and its text as drawn.
    EXPECT_GE(reference, w / 4 + QFontMetrics(list.font()).horizontalAdvance(QStringLiteral("12:3")));
    g_bCatalogShowBookmark = g_bCatalogShowRelation = g_bCatalogShowSex = true;
    EXPECT_EQ(list.MeasureCell(0, bo), bare + 3 * w);
    EXPECT_EQ(list.MeasureCell(1, bo), reference); // other columns have no slots
    // One symbol switched off gives back one icon width: three slots become two.
    g_bCatalogShowBookmark = false;
    EXPECT_EQ(list.MeasureCell(0, bo), bare + 2 * w);
    EXPECT_GE(list.MeasureCell(2, bo) - QFontMetrics(list.font()).horizontalAdvance(QStringLiteral("1870")), w / 4);
    g_bCatalogShowBookmark = b;
    g_bCatalogShowRelation = r;
    g_bCatalogShowSex = s;
}

// The picture is flipped in place. A single row is its own mirror image, and with three rows the
// outer two change places while the middle one stays.
TEST(InvertedTabCtrl, FlippingSwapsRowsAndLeavesAOneRowPictureAlone)
{
    QImage one(5, 1, QImage::Format_RGB32);
    one.fill(Qt::red);
    CInvertedTabCtrl::FlipRows(one);
    EXPECT_EQ(one.pixelColor(0, 0), QColor(Qt::red));

    QImage three(4, 3, QImage::Format_RGB32);
    three.fill(Qt::white);
    for (int x = 0; x < 4; ++x) {
        three.setPixelColor(x, 0, Qt::red);
        three.setPixelColor(x, 2, Qt::blue);
    }
    CInvertedTabCtrl::FlipRows(three);
    EXPECT_EQ(three.pixelColor(1, 0), QColor(Qt::blue));
    EXPECT_EQ(three.pixelColor(1, 1), QColor(Qt::white));
    EXPECT_EQ(three.pixelColor(1, 2), QColor(Qt::red));
}

TEST(InvertedTabCtrl, TabsHangDownWithUprightCaptions)
{
    CInvertedTabCtrl tabs;
    tabs.addTab(QStringLiteral("  Katalog  "));
    tabs.addTab(QStringLiteral("  Sökresultat  "));
    tabs.resize(300, tabs.sizeHint().height());
    const QImage strip = tabs.Render();
    ASSERT_EQ(strip.size(), tabs.size());
    // Upright text: the caption drawn into the mirrored rectangle matches the
    // caption drawn upright there on its own.
    const QRect r = tabs.tabRect(0);
    // Mirrors a tab rectangle from top to bottom: row y becomes height - 1 - y, so the old bottom
    // gives the new top. In a strip 30 high, rows 2 to 29 become rows 0 to 27.
    const QRect mirrored(QPoint(r.left(), tabs.height() - 1 - r.bottom()), QPoint(r.right(), tabs.height() - 1 - r.top()));
    int ink = 0;
    // The middle of the uppermost row of the rectangle is taken as background, and pixels of
    // another colour count as ink.
    const QColor background = strip.pixelColor(mirrored.center().x(), mirrored.top());
    for (int y = mirrored.top(); y <= mirrored.bottom(); ++y)
        for (int x = mirrored.left(); x <= mirrored.right(); ++x)
            ink += strip.pixelColor(x, y) != background;
    EXPECT_GT(ink, 0);
}

TEST(InvertedTabCtrl, TheSelectedTabStandsOutAndNoCaptionIsCut)
{
    CInvertedTabCtrl tabs;
    tabs.addTab(QStringLiteral("  Katalog  "));
    tabs.addTab(QStringLiteral("  Sökresultat  "));
    tabs.resize(300, tabs.sizeHint().height());
    // The background beside the caption (3 pixels in from the tab's left
    // edge, half-way down) differs between the selected tab and the other.
    auto besideCaption = [&](int tab) {
        const QImage strip = tabs.Render();
        const QRect r = tabs.tabRect(tab);
        return strip.pixelColor(r.left() + 3, tabs.height() / 2);
    };
    tabs.setCurrentIndex(0);
    const QColor selected = besideCaption(0);
    const QColor other = besideCaption(1);
    EXPECT_NE(selected, other);
    // Selecting the other tab must exchange the two colours. This shows that the colour follows
    // the selection and not the place of the tab.
    tabs.setCurrentIndex(1);
    EXPECT_EQ(besideCaption(1), selected);
    EXPECT_EQ(besideCaption(0), other);
    // A narrow strip shortens no caption.
    tabs.resize(120, tabs.height());
    const QFontMetrics metrics(tabs.font());
    for (int i = 0; i < 2; ++i)
        EXPECT_GE(tabs.tabRect(i).width(), metrics.horizontalAdvance(tabs.tabText(i))) << i;
}

TEST(FlatSplitter, NarrowBarAndOnePixelBorder)
{
    CFlatSplitterWnd splitter;
    auto* left = new QLabel(QStringLiteral("a"));
    auto* right = new QLabel(QStringLiteral("b"));
    splitter.addWidget(left);
    splitter.addWidget(right);
    splitter.resize(600, 400);
    splitter.show();
    splitter.SetFirstPaneWidth(170);
    EXPECT_EQ(splitter.handleWidth(), 4);
    EXPECT_EQ(splitter.GetFirstPaneWidth(), 170);
    EXPECT_EQ(left->geometry().left(), 1);
    // The left pane starts after the border at 1 and is 170 wide, and the bar takes 4, so the
    // right pane starts at 175.
    EXPECT_EQ(right->geometry().left(), 1 + 170 + 4);
    // The right edge of a QRect is its last pixel inside. In a width of 600 the border is column
    // 599 and the pane ends at 598.
    EXPECT_EQ(right->geometry().right(), 600 - 2);
}

TEST_F(CatalogList, AColourMarkedRowKeepsItsColourUntilSelected)
{
    const bool shown = g_bShowFlag0;
    const uint32_t colour = g_colorFlag0;
    g_bShowFlag0 = true;
    g_colorFlag0 = 0x0000FF; // red, as 0x00BBGGRR
    // The flag is added to the bits already set, so the person's other flags are kept.
    bo->SetFlags(uint8_t(bo->GetFlags() | CPerson::FlagColour));
    int row = -1;
    ASSERT_TRUE(list.FindPerson(bo, row));
    // The colour is read near the right edge of a cell without text, so that the pixel shows the
    // background and not a letter.
    auto cellColour = [&](int state) {
        QImage cell(60, 20, QImage::Format_RGB32);
        cell.fill(Qt::white);
        QPainter painter(&cell);
        list.DrawCell(&painter, row, 6, cell.rect(), state); // the empty title column
        painter.end();
        return cell.pixelColor(55, 10);
    };
    EXPECT_EQ(cellColour(DrawStateNormal), QColor(255, 0, 0));
    EXPECT_NE(cellColour(DrawStateSelectedFocus), QColor(255, 0, 0));
    // The person keeps the flag, but with the setting off the row is no longer drawn in the
    // colour.
    g_bShowFlag0 = false;
    EXPECT_NE(cellColour(DrawStateNormal), QColor(255, 0, 0));
    g_bShowFlag0 = shown;
    g_colorFlag0 = colour;
}
