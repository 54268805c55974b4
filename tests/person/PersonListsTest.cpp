// The person lists and combo: rows over a pointer array, removal and
// selection, the two-column divider, type-ahead, the symbol slots, the
// combo's order and drop-down, the family list's partner, and the list of
// persons with remarks.
#include "PersonEditingTestSupport.h"

#include "app/AppIds.h"
#include "app/CatalogListCtrl.h"
#include "app/PersonCell.h"
#include "app/controls/ListViewTheme.h"
#include "foundation/Icons.h"
#include "model/InstalledArchive.h"
#include "model/PersonSettings.h"
#include "person/FamilyListCtrl.h"
#include "person/PersonComboBox.h"
#include "person/PersonListCtrl.h"
#include "person/PersonListCtrl2.h"
#include "platform/DialogScript.h"
#include "platform/Window.h"
#include "tests/app/controls/SortArrowSupport.h"

#include <QHeaderView>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using ModelTest::TestArchive;

namespace {

// The cell drawn onto a blank picture of a colour no theme uses.
template <class List> QImage DrawnCell(const List& list, int row, int column, const QSize& size)
{
    QImage image(size, QImage::Format_ARGB32);
    image.fill(QColor(255, 0, 255));
    QPainter painter(&image);
    // The cell is drawn with its corner at the image's origin, so a position in the image is the
    // same as a position in the cell. The list need not be visible for this.
    list.DrawCell(&painter, row, column, QRect(QPoint(0, 0), size));
    return image;
}

// Compares pixel by pixel over the size of the first image, so both have to be equally large.
// Pixels inside the excepted rectangle may differ freely.
bool SameOutside(const QImage& a, const QImage& b, const QRect& except)
{
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (!except.contains(x, y) && a.pixel(x, y) != b.pixel(x, y))
                return false;
    return true;
}

// Catalog and colour-mark settings for the life of the object.
struct DisplayScope {
    // The old values are saved in the initialiser list, before the body overwrites them. Their
    // order in m_old has to match the indices used in the destructor.
    DisplayScope(bool bookmark, bool relation, bool sex, bool colourMark)
        : m_old{g_bCatalogShowBookmark, g_bCatalogShowRelation, g_bCatalogShowSex, g_bShowFlag0}
    {
        g_bCatalogShowBookmark = bookmark;
        g_bCatalogShowRelation = relation;
        g_bCatalogShowSex = sex;
        g_bShowFlag0 = colourMark;
    }
    // Runs however the test is left, also after a failed ASSERT, so the program-wide settings do
    // not leak into other tests. Values a test changes in between are overwritten as well.
    ~DisplayScope()
    {
        g_bCatalogShowBookmark = m_old[0];
        g_bCatalogShowRelation = m_old[1];
        g_bCatalogShowSex = m_old[2];
        g_bShowFlag0 = m_old[3];
    }
    bool m_old[4];
};

class PersonListCtrlTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        a = archive.Person(u"Anna"_qs, CPerson::Woman, u"Ahl"_qs);
        b = archive.Person(u"Bertil"_qs, CPerson::Man, u"Berg"_qs);
        c = archive.Person(u"Cecilia"_qs, CPerson::Woman, u"Cedergren"_qs);
        // Not every test shows the list, so it gets a fixed size here; column widths are compared
        // with its viewport.
        list.resize(300, 200);
        list.Reset(u"Person"_qs, CPersonListCtrl::NoPersonNone, false, false, true);
    }
    // Declared before the list and so destroyed after it: the list holds bare pointers to persons
    // made by the archive.
    TestArchive archive;
    CPerson *a, *b, *c;
    CPersonListCtrl list;
};

} // namespace

TEST_F(PersonListCtrlTest, RowsAreACopyOfThePointers)
{
    // Reset makes the column once; a second title is not taken.
    list.Reset(u"Other"_qs, CPersonListCtrl::NoPersonMan, true, true, true);
    EXPECT_EQ(list.GetColumnCount(), 1);
    EXPECT_EQ(list.GetColumnTitle(0), u"Person"_qs);
    // Unlike the title, the symbol for rows without a person is taken from a later Reset.
    EXPECT_EQ(list.GetNoPersonIcon(), CPersonListCtrl::NoPersonMan);

    CPersons persons;
    persons.Add(a);
    persons.Add(b);
    // Sorted before the null and the last person are added, so that the list has a sort kind to
    // pass on. The copy has to bring it along with the pointers.
    persons.Sort(0, SortByBirthDate);
    persons.Add(nullptr);
    persons.Add(c);
    list.SetPersons(persons);
    // Emptying the source must not affect the list, which has its own array. The persons
    // themselves are not copied; rows return the same pointers.
    persons.RemoveAll();
    ASSERT_EQ(list.GetItemCount(), 4);
    EXPECT_EQ(list.GetPersons().GetSortKind(), SortByBirthDate);
    for (int row = 0; row < 4; ++row)
        EXPECT_EQ(list.GetPersonAt(row), list.GetPersons().GetAt(row));
    EXPECT_EQ(list.GetPersonAt(3), c);
    // A row outside the list gives null, the same answer as a row without a person. The item count
    // is what tells the two apart.
    EXPECT_EQ(list.GetPersonAt(4), nullptr);
    EXPECT_EQ(list.GetPersonAt(-1), nullptr);
    EXPECT_EQ(list.GetSelectedPerson(), nullptr);

    // The column fills the client width.
    EXPECT_EQ(list.GetColumnWidth(0), list.viewport()->width());
}

TEST_F(PersonListCtrlTest, RemoveAtSelectsTheRowBefore)
{
    struct Case {
        int rows;
        int removed;
        int selected; // -1: nothing selected
    };
    // The row before the removed one is selected, but not lower than row 0: removing 2 of three
    // selects 1, and removing 0 selects the new row 0. Removing the last remaining row leaves no
    // selection.
    const Case cases[] = {{3, 0, 0}, {3, 2, 1}, {3, 1, 0}, {1, 0, -1}};
    CPerson* all[] = {a, b, c};
    for (const Case& k : cases) {
        list.RemoveAll();
        for (int i = 0; i < k.rows; ++i)
            list.AddPerson(all[i]);
        list.RemoveAt(k.removed);
        EXPECT_EQ(list.GetItemCount(), k.rows - 1);
        int selected = -1;
        // The return value says whether there is a selection; the row is compared just when there
        // is one.
        EXPECT_EQ(list.GetSelectedItem(selected), k.selected >= 0) << k.rows << " rows, removed " << k.removed;
        if (k.selected >= 0) {
            EXPECT_EQ(selected, k.selected);
        }
    }
}

TEST_F(PersonListCtrlTest, EmptyRowShowsOnlyTheNoPersonSymbol)
{
    list.AddPerson(nullptr);
    const QSize size(200, 20);
    const QRect icon(0, 0, GetIconWidth(1), GetIconHeight(1));
    // Drawn with NoPersonNone from SetUp, this is the picture of an empty row without a symbol
    // that the others are measured against.
    const QImage none = DrawnCell(list, 0, 0, size);
    for (int symbol : {CPersonListCtrl::NoPersonMan, CPersonListCtrl::NoPersonWoman}) {
        list.Reset(u"Person"_qs, symbol, false, false, true);
        list.AddPerson(nullptr);
        const QImage drawn = DrawnCell(list, 0, 0, size);
        // The two checks belong together: nothing may differ outside the icon's place at the top
        // left, and something must differ, which can then only be the symbol.
        EXPECT_TRUE(SameOutside(drawn, none, icon)) << "something beside the symbol " << symbol;
        EXPECT_NE(drawn, none) << "no symbol " << symbol;
    }
    EXPECT_EQ(list.GetPersonAt(0), nullptr);
}

TEST_F(PersonListCtrlTest, DividerKeepsBothColumnsUsable)
{
    list.InsertColumn(1, u"Påpekande"_qs, 50);
    list.show();
    // The viewport's width is read after the window is exposed, since showing it can still change
    // the layout.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));
    const int client = list.viewport()->width();
    const int minimum = list.GetMinimumColumnWidth();
    // One and a half scroll bar widths in whole numbers: an extent of 16 gives 24, and 17 gives
    // 25.
    EXPECT_EQ(minimum, list.style()->pixelMetric(QStyle::PM_ScrollBarExtent) * 3 / 2);
    // Covers both ends and beyond. With a client width of 300 and a minimum of 24, dragging to 0
    // must leave the first column at least 24, and dragging to 400 must leave it at most 276, so
    // that the second keeps its 24.
    for (int dragged : {0, 1, client / 2, client, client + 100}) {
        list.header()->resizeSection(0, dragged);
        const int first = list.GetColumnWidth(0);
        EXPECT_GE(first, minimum) << dragged;
        EXPECT_GE(list.GetColumnWidth(1), minimum) << dragged;
        EXPECT_EQ(first + list.GetColumnWidth(1), client) << dragged;
    }
    list.header()->resizeSection(0, client / 2);
    // Between the limits the dragged width is taken exactly.
    EXPECT_EQ(list.GetColumnWidth(0), client / 2);
}

TEST_F(PersonListCtrlTest, TypeAheadFromTheStartRowWithoutWrapping)
{
    CPersons persons;
    for (CPerson* p : {a, b, c})
        persons.Add(p);
    list.SetPersons(persons);
    // The prefixes are taken from the persons themselves, so the test does not depend on how a
    // name is put together for display. They have to differ, or a search could stop at the wrong
    // row.
    const QString prefixA = a->GetNamePrefix(3);
    const QString prefixC = c->GetNamePrefix(3);
    ASSERT_NE(prefixA, prefixC);
    EXPECT_EQ(list.FindItem(prefixC, 0), 2);
    // The start row itself is included in the search.
    EXPECT_EQ(list.FindItem(prefixA, 0), 0);
    EXPECT_EQ(list.FindItem(prefixA, 1), -1); // no wrap to the first row
    list.SelectItem(1);
    // Typing searches from the selected row, here 1, and selects the match in row 2.
    list.keyboardSearch(prefixC);
    EXPECT_EQ(list.GetSelectedPerson(), c);
}

TEST(PersonCell, RelationSymbolAndColourMark)
{
    TestArchive archive;
    CPerson* main = archive.Man(u"Huvud"_qs);
    CPerson* ancestor = archive.Man(u"Anfader"_qs);
    CPerson* descendant = archive.Woman(u"Ättling"_qs);
    CPerson* both = archive.Woman(u"Båda"_qs);
    CPerson* other = archive.Woman(u"Annan"_qs);
    ancestor->SetMark(CPerson::MarkAncestorOfMain);
    descendant->SetMark(CPerson::MarkDescendantOfMain);
    both->SetMark(CPerson::MarkAncestorOfMain | CPerson::MarkDescendantOfMain);
    // The main person also carries the ancestor mark, to show which rule wins. Being the main
    // person is decided before the marks, and with both marks set the ancestor symbol goes before
    // the descendant one.
    main->SetMark(CPerson::MarkAncestorOfMain);
    EXPECT_EQ(RelationIconOf(*main, main), IDI_MAIN_OR_DESCENDANT);
    EXPECT_EQ(RelationIconOf(*ancestor, main), IDI_ANCESTOR);
    EXPECT_EQ(RelationIconOf(*descendant, main), IDI_MAIN_OR_DESCENDANT);
    EXPECT_EQ(RelationIconOf(*both, main), IDI_ANCESTOR);
    // Zero stands for no symbol.
    EXPECT_EQ(RelationIconOf(*other, main), 0u);
    EXPECT_EQ(SexIconOf(*other), IDI_WOMAN);
    EXPECT_EQ(SexIconOf(*main), IDI_MAN);

    DisplayScope shown(false, true, true, true);
    other->SetFlags(CPerson::FlagColour);
    // The fill needs three things at once: the setting switched on, the person's own flag, and the
    // normal draw state. The checks below take them away one at a time.
    EXPECT_TRUE(HasColourMarkFill(*other, DrawStateNormal));
    for (int state : {DrawStateDisabled, DrawStateSelectedFocus, DrawStateSelectedNoFocus})
        EXPECT_FALSE(HasColourMarkFill(*other, state)) << state;
    EXPECT_FALSE(HasColourMarkFill(*main, DrawStateNormal));
    // Set directly; the scope object still restores the value saved when it was made.
    g_bShowFlag0 = false;
    EXPECT_FALSE(HasColourMarkFill(*other, DrawStateNormal));

    // A shown slot advances by an icon width whether or not it has a symbol.
    QImage image(100, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    const int w = GetIconWidth(1);
    // This person has no relation symbol, yet that slot still takes its width, which keeps names
    // aligned from row to row. With an icon width of 16 the result is 5 + 48 = 53; with no slots
    // shown it is the starting x, 5.
    EXPECT_EQ(DrawPersonSlots(&painter, *other, {true, true, true}, 5, 0, main), 5 + 3 * w);
    EXPECT_EQ(DrawPersonSlots(&painter, *other, {false, true, false}, 5, 0, main), 5 + w);
    EXPECT_EQ(DrawPersonSlots(&painter, *other, {}, 5, 0, main), 5);
}

TEST(PersonComboBox, OrderEmptyEntryAndSelection)
{
    TestArchive archive;
    CPerson* orjan = archive.Person(u"Örjan"_qs, CPerson::Man, u"Ek"_qs);
    CPerson* adam = archive.Person(u"Adam"_qs, CPerson::Man, u"Ek"_qs);
    CPerson* zakarias = archive.Person(u"Zakarias"_qs, CPerson::Man, u"Ek"_qs);
    CPersonComboBox box;
    // The sort style is set before any person is added, because the place of an entry is chosen
    // when it is inserted.
    Platform::SetWindowStyle(&box, Platform::Style::CBS_DROPDOWNLIST | Platform::Style::CBS_SORT);
    for (CPerson* p : {orjan, adam, zakarias})
        box.AddPerson(p);
    // AddPerson returns the index the entry got. The entry without a person has an empty text and
    // sorts before all names, so it lands at 0 although it is added last.
    EXPECT_EQ(box.AddPerson(nullptr), 0);
    ASSERT_EQ(box.count(), 4);
    // Swedish order: Ö after Z.
    const QString first = box.itemText(1), second = box.itemText(2), third = box.itemText(3);
    EXPECT_EQ(box.GetItemPerson(0), nullptr);
    EXPECT_TRUE(box.itemText(0).isEmpty());
    EXPECT_EQ(box.GetItemPerson(1), adam) << first.toStdString();
    EXPECT_EQ(box.GetItemPerson(2), zakarias) << second.toStdString();
    EXPECT_EQ(box.GetItemPerson(3), orjan) << third.toStdString();
    // An index past the end gives null, just like the empty entry at 0.
    EXPECT_EQ(box.GetItemPerson(4), nullptr);

    box.SelectPerson(zakarias);
    EXPECT_EQ(box.GetSelectedPerson(), zakarias);
    TestArchive other;
    // This person comes from another archive and is not in the box, so the earlier selection has
    // to stay.
    box.SelectPerson(other.Man(u"Okänd"_qs)); // not listed: no change
    EXPECT_EQ(box.GetSelectedPerson(), zakarias);

    // Without the sort style the entries keep their order.
    CPersonComboBox unsorted;
    for (CPerson* p : {orjan, adam})
        unsorted.AddPerson(p);
    EXPECT_EQ(unsorted.GetItemPerson(0), orjan);
}

class PersonComboBoxDoc : public AppTest::DocFixture {};

TEST_F(PersonComboBoxDoc, BookmarkOnlyInTheListPart)
{
    // Bookmark and sex symbols are on and the relation symbol is off, so at most two slots are
    // drawn.
    DisplayScope shown(true, false, true, false);
    CPerson* anna = Woman(u"Anna"_qs);
    GetBookmarks()->Add(anna);
    ASSERT_TRUE(IsBookmarked(anna));
    CPersonComboBox box;
    box.AddPerson(anna);
    QImage image(300, 20, QImage::Format_ARGB32);
    QPainter painter(&image);
    const QRect rect(10, 0, 290, 20);
    const int w = GetIconWidth(1);
    // The list part: bookmark and sex slots; the selection field: sex only.
    EXPECT_EQ(box.DrawItem(&painter, 0, rect, DrawStateNormal, true), 10 + 2 * w + w / 8);
    // The result is the x where the name begins: the left edge, the slots and an eighth of an icon
    // width as gap. With w = 16 the list part gives 10 + 32 + 2 = 44 and the selection field 10 +
    // 16 + 2 = 28.
    EXPECT_EQ(box.DrawItem(&painter, 0, rect, DrawStateNormal, false), 10 + w + w / 8);
    // There is no entry 1, and -1 reports that nothing was drawn.
    EXPECT_EQ(box.DrawItem(&painter, 1, rect, DrawStateNormal, true), -1);
}

TEST(PersonComboBox, DropDownHeightInWholeRows)
{
    // The rows the box asks for: n + 2 with n at least 2, fewer when
    // neither the room above nor below holds them.
    struct Case {
        int items, top, bottom, screen, rows;
    };
    // Rows are 16 high and partial rows are dropped. Sixty items ask for 62 rows, or 992 pixels.
    // At 900 to 920 there is room for 900 / 16 = 56 above and 5 below, giving 56; at 100 to 120
    // there are 880 / 16 = 55 below; at 500 to 520 the space above wins with 31 against 30.
    const Case cases[] = {
        {0, 300, 320, 1000, 4},   {1, 300, 320, 1000, 4},  {30, 300, 320, 1000, 32},
        {60, 900, 920, 1000, 56}, {60, 100, 120, 1000, 55}, {60, 500, 520, 1000, 31},
    };
    for (const Case& k : cases)
        EXPECT_EQ(CAdvancedComboBox::DropDownRows(k.items, 16, k.top, k.bottom, k.screen), k.rows)
            << k.items << " items at " << k.top;

    TestArchive archive;
    CPersonComboBox box;
    box.AddPerson(nullptr);
    box.AdjustDropDownHeight();
    // The single empty entry counts as one item, is raised to the least of 2, and with the two
    // extra rows makes 4.
    EXPECT_EQ(box.GetDropDownRows(), 4);
    EXPECT_EQ(box.maxVisibleItems(), 4);
}

TEST(FamilyListCtrl, ShowsTheOtherPartnerByTheCurrentSex)
{
    TestArchive archive;
    CPerson* karl = archive.Man(u"Karl"_qs);
    CPerson* lisa = archive.Woman(u"Lisa"_qs);
    CFamily* married = archive.Family(karl, lisa);
    CFamily* alone = archive.Family(karl, nullptr);
    CFamilyListCtrl list;
    list.resize(200, 100);
    // The list has to know whose families it shows, as the partner is found relative to this
    // person.
    list.SetPerson(karl);
    list.AddFamily(married);
    list.AddFamily(alone);
    EXPECT_EQ(list.columnCount(), 1);
    EXPECT_EQ(list.headerItem()->text(0), u"Familjer"_qs);
    EXPECT_EQ(list.GetShownPartner(0), lisa);
    EXPECT_EQ(list.GetShownPartner(1), nullptr);
    // The person's sex as it is now decides which slot is the other partner.
    karl->SetSex(CPerson::Woman);
    // Counted as a woman, Karl's other partner is the one in the man's slot, which is Karl
    // himself. Nothing about the partner is stored when the family is added.
    EXPECT_EQ(list.GetShownPartner(0), karl);
    // Set back so that row 0 shows Lisa in the drawing checks below.
    karl->SetSex(CPerson::Man);

    // A family without the partner shows only its background.
    const QSize size(180, 18);
    QImage background(size, QImage::Format_ARGB32);
    background.fill(QColor(255, 0, 255));
    {
        // The inner block ends the painter before the image is compared. The expected picture uses
        // the same fill colour, row and draw state as the cell, so any difference would come from
        // text or symbols.
        QPainter painter(&background);
        CListViewTheme theme;
        theme.Open(&list);
        theme.DrawItemBackground(&painter, 1, 0, list.GetItemDrawState(1), QRect(QPoint(0, 0), size));
    }
    EXPECT_EQ(DrawnCell(list, 1, 0, size), background);
    EXPECT_NE(DrawnCell(list, 0, 0, size), background);

    list.SelectItem(1);
    EXPECT_EQ(list.GetSelectedFamily(), alone);
    // Removing the family in row 0 moves the remaining one up, so the same family is now found at
    // index 0.
    list.RemoveFamily(married);
    EXPECT_EQ(list.topLevelItemCount(), 1);
    EXPECT_EQ(list.GetFamilyAt(0), alone);
}

TEST(PersonListCtrl2, RowsRemarksAndSorting)
{
    TestArchive archive;
    CPerson* berit = archive.Woman(u"Berit"_qs);
    CPerson* adam = archive.Man(u"Adam"_qs);
    CPersonListCtrl2 list;
    list.resize(400, 200);
    list.Initialize(u"Person"_qs, u"Påpekande"_qs, false, true, true);
    ASSERT_EQ(list.GetColumnCount(), 2);
    EXPECT_EQ(list.GetColumnTitle(1), u"Påpekande"_qs);
    EXPECT_EQ(list.GetColumnWidth(0), list.viewport()->width() / 2);
    list.AddRow(berit, u"a: sist"_qs, nullptr, nullptr);
    list.AddRow(nullptr, u"ingen person"_qs, nullptr, nullptr);
    list.AddRow(adam, u"B: först"_qs, nullptr, nullptr);
    // Three rows were offered but two are kept: a row without a person is left out even though it
    // has a remark.
    ASSERT_EQ(list.GetItemCount(), 2);

    // Name column ascending, twice: the order and the arrow stay.
    for (int click = 0; click < 2; ++click) {
        // Emits the header's own signal in place of a mouse click. A second click on the same
        // column must not reverse the order, as many lists do.
        list.header()->sectionClicked(0);
        EXPECT_EQ(list.GetPersonAt(0), adam);
        EXPECT_EQ(list.GetRowText(0), u"B: först"_qs);
        EXPECT_EQ(AppTest::DrawnSortArrows(list.header()),
                  (std::map<int, QStyleOptionHeader::SortIndicator>{{0, QStyleOptionHeader::SortUp}}));
    }
    // The remark column without regard to case.
    list.header()->sectionClicked(1);
    // Ignoring case, a comes before B. Sorting by character code would put B (66) before a (97)
    // and leave Adam first.
    EXPECT_EQ(list.GetPersonAt(0), berit);
    EXPECT_EQ(list.GetRowText(1), u"B: först"_qs);

    EXPECT_EQ(list.GetPersonAt(2), nullptr);
    // Rows outside the list give an empty text or null from every getter tried here, both past the
    // end and at -1.
    EXPECT_TRUE(list.GetRowText(2).isEmpty());
    EXPECT_EQ(list.GetRowEvent(5), nullptr);
    EXPECT_EQ(list.GetRowMultimedia(-1), nullptr);
    list.DeleteAllRows();
    EXPECT_EQ(list.GetItemCount(), 0);
    // Emptying the list also takes away the sort arrow, so no column claims an order that new rows
    // would not have.
    EXPECT_TRUE(AppTest::DrawnSortArrows(list.header()).empty());
}
