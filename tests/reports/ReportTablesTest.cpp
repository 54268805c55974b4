// The table reports: the column set, its page, and the catalog.
#include "tests/reports/ReportTestSupport.h"

#include "app/controls/EditControls.h"
#include "app/controls/EventTypeCheckListBox.h"
#include "app/controls/SimpleCheckListBox.h"
#include "foundation/Registry.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Note.h"
#include "reports/ReportCatalog.h"
#include "reports/ReportEvents.h"
#include "reports/ReportIds.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>

#include <iostream>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// The layout's table as rows of cell texts; null without a table.
const CLayoutTable* TableOf(const CLayout* layout)
{
    // The first table wins when a layout holds several. The layout itself must exist, so the tests
    // assert that CreateLayout succeeded before they come here.
    for (uint32_t i = 0; i < layout->GetElementCount(); ++i)
        if (auto* t = dynamic_cast<const CLayoutTable*>(layout->GetElement(i)))
            return t;
    return nullptr;
}

// Looks only at the first element of a cell. Null means a column past the end of the row, a
// missing or empty cell, or a first element that is not a paragraph. The row index is not checked
// here, so it must lie below the table's row count.
const CLayoutParagraph* CellParagraph(const CLayoutTable* table, uint32_t row, uint32_t column)
{
    CLayoutTableRow* r = table->GetRow(row);
    // The order of the conditions matters: the column is checked against the count before GetCell,
    // and the cell against null before its elements are counted.
    if (column >= r->GetCellCount() || r->GetCell(column) == nullptr || r->GetCell(column)->m_elements.GetCount() == 0)
        return nullptr;
    return dynamic_cast<const CLayoutParagraph*>(r->GetCell(column)->m_elements.GetAt(0));
}

// A cell without a paragraph gives a null QString, which compares equal to the empty texts in the
// expected rows. A cell of several paragraphs shows just its first one. Asking for the cells also
// unpacks the rows, so checks of IsPacked must come before this call.
QList<QStringList> Rows(const CLayoutTable* table)
{
    QList<QStringList> rows;
    for (uint32_t r = 0; r < table->GetRowCount(); ++r) {
        QStringList cells;
        for (uint32_t c = 0; c < table->GetRow(r)->GetCellCount(); ++c) {
            const CLayoutParagraph* p = CellParagraph(table, r, c);
            cells.append(p ? p->GetText().ToString() : QString());
        }
        rows.append(cells);
    }
    return rows;
}

// A set of types 0, 2 and 4 as a report's constructor makes it.
CReportColumns ThreeColumns()
{
    // The gaps between the types matter: position 1 reads type 1 by default, and this set has no
    // such column. The flags and widths also differ from the reading defaults, so a test can tell
    // a constructor's value from one that Load filled in.
    CReportColumns columns;
    columns.AddColumn(0, u"Noll"_qs, true, false, false, 10);
    columns.AddColumn(2, u"Två"_qs, true, false, false, 20);
    columns.AddColumn(4, u"Fyra"_qs, true, false, false, 40);
    return columns;
}

std::vector<int32_t> Types(const CReportColumns& columns)
{
    std::vector<int32_t> types;
    for (int32_t n = 0; n < columns.GetCount(); ++n)
        types.push_back(columns.GetType(n));
    return types;
}

// Drives a report's property sheet from a callback and writes column settings straight to the
// settings store, so a test can start from stored values that Save would not produce.
class ReportTables : public ReportFixture {
protected:
    // The callback must be in place before EditProperties, which runs the sheet modally and
    // returns when it has closed. The act therefore ends the sheet itself with IDOK or IDCANCEL.
    // An ASSERT that fails inside the callback leaves only the callback, not the test.
    bool Edit(CReport& report, std::function<void(Platform::CPropertySheet&)> act)
    {
        AppTest::OnNextModal([act](QWidget& window) {
            auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
            ASSERT_NE(sheet, nullptr);
            act(*sheet);
        });
        return report.EditProperties();
    }
    // The columns page is the fourth.
    template <class T> static T* Item(Platform::CPropertySheet& sheet, uint32_t id)
    {
        // Pages count from 0, so 3 is the fourth. Every lookup turns to this page first, also when
        // the test has gone to another one in between.
        sheet.SetActivePage(3);
        return sheet.GetPage(3)->GetDlgItemAs<T>(int(id));
    }
    // The subkey number n is a position in the order, not a type: Column0 with Type 4 means that
    // type 4 stands first. Multiline and the widths are not written and so read their defaults.
    static void WriteColumn(const QString& identity, int32_t n, int32_t type, bool include)
    {
        const QString section = u"Reports\\"_qs + identity + u"\\Column"_qs + QString::number(n);
        RegWriteInt(section, MakeStringType(u"Type"), type);
        RegWriteBool(section, MakeStringType(u"Include"), include);
    }
    // Five persons; Bo Ek has parents, Anna Berg a long occupation.
    void CatalogArchive()
    {
        // Event type 6 fills the birth columns of the catalog and type 17 the death columns. The
        // births are chosen so that sorting by name and sorting by date give different orders.
        CPerson* bo = AddPerson(u"Bo"_qs, CPerson::Man, u"Ek"_qs);
        AddEvent(bo, 6, 1950, 3, 1, u"Ålund"_qs);
        CPerson* anna = AddPerson(u"Anna"_qs, CPerson::Woman, u"Berg"_qs);
        AddEvent(anna, 6, 1960, 1, 2);
        anna->SetOccupations(u"Lärarinna vid folkskolan i Ålund och sedermera föreståndarinna"_qs);
        CPerson* cilla = AddPerson(u"Cilla"_qs, CPerson::Woman, u"Ek"_qs);
        AddEvent(cilla, 6, 1925, 5, 5);
        AddEvent(cilla, 17, 1990, 6, 6, u"Västerås"_qs);
        // The second Anna is older than Anna Berg but comes after her by surname, which shows
        // whether the surname or the birth date decides between equal given names.
        CPerson* anna2 = AddPerson(u"Anna"_qs, CPerson::Woman, u"Ek"_qs);
        AddEvent(anna2, 6, 1955, 7, 7);
        CPerson* erik = AddPerson(u"Erik"_qs, CPerson::Man, u"Ek"_qs);
        // Erik is the only person with a reference number. It shows in front of his name in Bo's
        // father cell, and it identifies him where a cell prints the number alone.
        erik->SetReferenceNumber(u"3"_qs);
        Family(erik, cilla, {bo});
        // The catalog's subtitle "Alla personer" needs a current person; without one it is empty.
        doc->SetCurrentPerson(nullptr, bo);
    }
};

} // namespace

// Loading restores the stored order by swaps; what is not stored, or no
// longer exists, reads its default or is ignored.
TEST_F(ReportTables, ColumnSetsLoadTheStoredOrderAndTheReadingDefaults)
{
    // The expected types and include flags are listed by position after loading, not by type.
    struct Case {
        const char* name;
        std::vector<std::pair<int32_t, bool>> stored; // type and include by position
        std::vector<int32_t> types;
        std::vector<bool> included;
    };
    // Each position takes the stored type; the column it displaces goes to
    // where that type was. Without a subkey position n reads type n.
    const std::vector<Case> cases = {
        {"order 4 0 2", {{4, true}, {0, false}, {2, true}}, {4, 0, 2}, {true, false, true}},
        {"a type no longer defined", {{7, false}, {2, true}, {0, true}}, {4, 2, 0}, {true, true, true}},
        // A type stored as text reads position 0's default type 0.
        {"a type of the wrong value type", {{-1, true}, {4, false}}, {0, 4, 2}, {true, false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The index of the case ends the identity, so no case reads subkeys left by another. The
        // subtraction works because c is a reference into the vector; a copy would not lie in it.
        const QString identity = u"20240615120000000000"_qs + QString::number(&c - cases.data());
        for (size_t n = 0; n < c.stored.size(); ++n) {
            WriteColumn(identity, int32_t(n), c.stored[n].first, c.stored[n].second);
            // A negative type marks the case of the wrong value type. WriteColumn has just stored
            // it as a number, and this puts a text under the same name. If the text were
            // converted, position 0 would get type 4 instead of 0. The length is given because the
            // bytes contain zeros.
            if (c.stored[n].first < 0)
                RegOpenAppKey()
                    .CreateKey(u"Reports\\"_qs + identity + u"\\Column"_qs + QString::number(n))
                    .SetValue(u"Type"_qs, Platform::REG_SZ, QByteArray("4\0\0\0", 4));
        }
        // ColumnCount does not decide how many are read.
        RegWriteInt(u"Reports\\"_qs + identity, MakeStringType(u"ColumnCount"), 1);
        // A new set for each case, since Load rearranges the set it is called on and the swaps are
        // traced from 0 2 4.
        CReportColumns columns = ThreeColumns();
        columns.Load(identity);
        EXPECT_EQ(Types(columns), c.types);
        for (int32_t n = 0; n < 3; ++n) {
            EXPECT_EQ(columns.GetInclude(n), c.included[size_t(n)]) << n;
        }
        // Titles follow their types.
        EXPECT_EQ(columns.GetTitle(0), c.types[0] == 4 ? u"Fyra"_qs : u"Noll"_qs);
    }
    // Types 0 to count - 1 in order without subkeys: the order stays and
    // every column reads the defaults, replacing the constructor's values.
    CReportColumns plain;
    // Here the types equal the positions, so unlike in ThreeColumns every position finds the type
    // it reads by default, and each column gets its settings replaced.
    for (int32_t type = 0; type < 3; ++type)
        plain.AddColumn(type, QString::number(type), true, false, false, 10);
    // Nothing is stored under this identity, as the fixture empties the Reports section before
    // each test.
    plain.Load(u"Nothing"_qs);
    EXPECT_EQ(Types(plain), (std::vector<int32_t>{0, 1, 2}));
    for (int32_t n = 0; n < 3; ++n) {
        EXPECT_FALSE(plain.GetInclude(n));
        EXPECT_TRUE(plain.GetMultiline(n));
        EXPECT_TRUE(plain.GetAutoWidth(n));
        EXPECT_EQ(plain.GetFixedWidth(n), 50);
    }
}

TEST_F(ReportTables, ColumnSetsSaveAndLoadBack)
{
    // The setters take positions, so the move comes first: 0 2 4 becomes 2 0 4, the width 33 then
    // belongs to type 2 and the multiline flag to type 4.
    CReportColumns saved = ThreeColumns();
    saved.MoveDown(0);
    saved.SetFixedWidth(0, 33);
    saved.SetMultiline(2, true);
    saved.Save(u"X1"_qs);
    // Save writes the count although Load does not go by it.
    EXPECT_EQ(RegReadInt(u"Reports\\X1"_qs, MakeStringType(u"ColumnCount"), 0), 3);
    // A width of the wrong type reads its default.
    RegOpenAppKey().CreateKey(u"Reports\\X1\\Column1"_qs).SetValue(u"FixedWidth"_qs, Platform::REG_SZ, QByteArray("7\0\0\0", 4));
    // Starts in the constructor's order, so 2 0 4 can only come from the stored settings.
    CReportColumns loaded = ThreeColumns();
    loaded.Load(u"X1"_qs);
    EXPECT_EQ(Types(loaded), (std::vector<int32_t>{2, 0, 4}));
    EXPECT_EQ(loaded.GetFixedWidth(0), 33);
    // The width is neither the 7 of the text nor the constructor's 10, but the reading default 50.
    EXPECT_EQ(loaded.GetFixedWidth(1), 50);
    // The stored false is really read: a missing value would give true.
    EXPECT_FALSE(loaded.GetMultiline(1));
    EXPECT_TRUE(loaded.GetMultiline(2));
    EXPECT_EQ(loaded.GetCount(), 3);
}

TEST_F(ReportTables, ColumnSetsHoldTwentyAndMoveWithinTheCount)
{
    CReportColumns columns;
    // One more than the set holds. The 21st call is dropped without an effect on the twenty before
    // it, so type 20 is missing and type 19 stands last.
    for (int32_t i = 0; i < 21; ++i)
        columns.AddColumn(i, QString::number(i), true, true, true, 50);
    EXPECT_EQ(columns.GetCount(), 20);
    EXPECT_EQ(columns.GetType(19), 19);
    // Position 20 is one past the end. The getters answer with an empty title and false there, so
    // a caller need not check the range first.
    EXPECT_EQ(columns.GetTitle(20), QString());
    EXPECT_FALSE(columns.GetInclude(20));
    columns.SetInclude(20, false); // ignored, no harm

    CReportColumns three = ThreeColumns();
    three.MoveDown(0);
    EXPECT_EQ(Types(three), (std::vector<int32_t>{2, 0, 4}));
    three.MoveDown(2); // the last stays
    EXPECT_EQ(Types(three), (std::vector<int32_t>{2, 0, 4}));
    // The move swaps positions 2 and 1, so type 4 passes type 0: 2 0 4 becomes 2 4 0. At the top a
    // move up changes nothing, just as a move down does at the bottom.
    three.MoveUp(2);
    EXPECT_EQ(Types(three), (std::vector<int32_t>{2, 4, 0}));
    three.MoveUp(0);
    EXPECT_EQ(Types(three), (std::vector<int32_t>{2, 4, 0}));
}

// The page: the move buttons follow the selection, a move keeps the moved
// column selected, a tick and OK print the column at once.
TEST_F(ReportTables, TheColumnsPageMovesTicksAndStoresOnOk)
{
    CatalogArchive();
    CReportCatalog report;
    ASSERT_TRUE(Edit(report, [](Platform::CPropertySheet& sheet) {
        auto* list = Item<CSimpleCheckListBox>(sheet, IDC_REPORT_COLUMN_LIST);
        auto* up = Item<QAbstractButton>(sheet, IDC_REPORT_COLUMN_UP);
        auto* down = Item<QAbstractButton>(sheet, IDC_REPORT_COLUMN_DOWN);
        ASSERT_TRUE(list && up && down);
        EXPECT_EQ(Item<QLabel>(sheet, IDC_REPORT_COLUMN_SORT_NOTE)->text(),
                  u"Sortering sker alltid på de tre första kolumnerna."_qs);
        // The list shows the excluded columns too, not only those that print, so its rows and the
        // positions in the column set are the same numbers.
        ASSERT_EQ(list->GetCount(), 20);
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_FALSE(up->isEnabled());
        EXPECT_TRUE(down->isEnabled());
        // "Efternamn" (position 3) up to the top.
        list->setCurrentRow(3);
        EXPECT_TRUE(up->isEnabled());
        // The column is not selected again between the clicks. It reaches the top only if the
        // selection follows it from 3 to 2, 1 and 0; otherwise the later clicks would move another
        // column.
        for (int i = 0; i < 3; ++i)
            up->click();
        EXPECT_EQ(list->currentRow(), 0);
        EXPECT_EQ(list->GetText(0), u"Efternamn"_qs);
        EXPECT_FALSE(up->isEnabled());
        list->setCurrentRow(19);
        EXPECT_FALSE(down->isEnabled());
        // An excluded column: its width controls are disabled until ticked.
        list->setCurrentRow(4); // "Titel" after the move
        // The move rearranged only positions 0 to 3, so the occupation still stands at 4. It is
        // excluded by default, which the width controls show.
        EXPECT_EQ(list->GetText(4), u"Yrke"_qs);
        EXPECT_FALSE(Item<QWidget>(sheet, IDC_REPORT_COLUMN_AUTO)->isEnabled());
        list->SetCheck(4, 1);
        EXPECT_TRUE(Item<QWidget>(sheet, IDC_REPORT_COLUMN_AUTO)->isEnabled());
        // The click turns the flag off, as it was on before; the report's own column set shows
        // false after OK.
        Item<QAbstractButton>(sheet, IDC_REPORT_COLUMN_MULTILINE)->click();
        sheet.SendCommand(Platform::IDOK);
    }));
    // OK has written the page's order and flags into the report's own set, and the layout below is
    // built from that set without loading anything again.
    EXPECT_EQ(report.GetColumns().GetType(0), CReportCatalog::ColumnSurname);
    EXPECT_EQ(report.GetColumns().GetType(4), CReportCatalog::ColumnOccupation);
    EXPECT_TRUE(report.GetColumns().GetInclude(4));
    EXPECT_FALSE(report.GetColumns().GetMultiline(4));
    ASSERT_TRUE(report.CreateLayout());
    // The positions now begin with the surname, two excluded columns, the given name and the
    // occupation. Excluded columns take no place in the table, so position 4 prints as column 2.
    const QList<QStringList> rows = Rows(TableOf(report.GetLayout()));
    ASSERT_FALSE(rows.isEmpty());
    EXPECT_EQ(rows[0].value(0), u"Efternamn"_qs);
    EXPECT_EQ(rows[0].value(2), u"Yrke"_qs);
}

TEST_F(ReportTables, TheColumnsPageKeepsAFixedWidthFrom0To300)
{
    struct Case {
        QString text;
        bool accepted;
    };
    // Both ends of the range are accepted, and the first value above it is refused.
    for (const Case& c : {Case{u"0"_qs, true}, Case{u"300"_qs, true}, Case{u"301"_qs, false}}) {
        SCOPED_TRACE(c.text.toStdString());
        CReportCatalog report;
        // Must exist before the sheet opens, as it collects the message boxes shown while the
        // sheet is up.
        AppTest::BoxScript boxes;
        Edit(report, [&](Platform::CPropertySheet& sheet) {
            Item<CSimpleCheckListBox>(sheet, IDC_REPORT_COLUMN_LIST)->setCurrentRow(2);
            // The width field can be edited only with a fixed width chosen, so this click comes
            // before the text is set.
            Item<QAbstractButton>(sheet, IDC_REPORT_COLUMN_FIXED)->click();
            auto* width = Item<CNumericEdit>(sheet, IDC_REPORT_COLUMN_WIDTH);
            ASSERT_NE(width, nullptr);
            EXPECT_TRUE(width->isEnabled());
            width->setText(c.text);
            // Leaving the page is what checks the width. A refused value makes SetActivePage
            // return false, keeps the columns page active and shows a message box.
            EXPECT_EQ(sheet.SetActivePage(0), c.accepted);
            EXPECT_EQ(sheet.GetActiveIndex(), c.accepted ? 0 : 3);
            AppTest::SavedScreenshot(sheet, u"report-columns.png"_qs);
            // Cancel drops the change even for an accepted width: the choice of a fixed width was
            // made on the page, but the report's column 2 keeps its automatic width.
            sheet.SendCommand(Platform::IDCANCEL);
        });
        EXPECT_EQ(boxes.boxes.empty(), c.accepted);
        EXPECT_TRUE(report.GetColumns().GetAutoWidth(2)) << "cancelled";
    }
}

TEST_F(ReportTables, CatalogDefaultsSortAndCells)
{
    CatalogArchive();
    CReportCatalog report;
    EXPECT_EQ(report.GetOrientation(), 1);
    EXPECT_EQ(report.GetPersonFilter(), CReport::FilterAll);
    ASSERT_TRUE(report.CreateLayout());
    const CLayoutTable* table = TableOf(report.GetLayout());
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->m_nCellPadding, 100);
    EXPECT_EQ(table->m_nWidth, -100);
    // The packed state is checked before Rows() below, since reading the cells would unpack the
    // rows.
    EXPECT_TRUE(table->m_bBorders && table->m_bHeaderRow);
    // The body rows are kept packed until their cells are asked for.
    EXPECT_FALSE(table->GetRow(0)->IsPacked());
    for (uint32_t r = 1; r < table->GetRowCount(); ++r)
        EXPECT_TRUE(table->GetRow(r)->IsPacked()) << r;
    const QList<QStringList> rows = Rows(table);
    // The sort goes by given name, then surname, then birth date. Anna Berg comes before Anna Ek
    // by surname although she was born later. Erik's number precedes his name in the father cell,
    // while Cilla, who has none, is printed by name alone.
    const QList<QStringList> expected = {
        {u"Förnamn"_qs, u"Efternamn"_qs, u"Datum födelse"_qs, u"Plats födelse"_qs, u"Datum död"_qs, u"Plats död"_qs,
         u"Far"_qs, u"Mor"_qs},
        {u"Anna"_qs, u"Berg"_qs, u"1960-01-02"_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs},
        {u"Anna"_qs, u"Ek"_qs, u"1955-07-07"_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs},
        {u"Bo"_qs, u"Ek"_qs, u"1950-03-01"_qs, u"Ålund"_qs, u""_qs, u""_qs, u"3 Erik Ek"_qs, u"Cilla Ek"_qs},
        {u"Cilla"_qs, u"Ek"_qs, u"1925-05-05"_qs, u""_qs, u"1990-06-06"_qs, u"Västerås"_qs, u""_qs, u""_qs},
        {u"Erik"_qs, u"Ek"_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs, u""_qs},
    };
    EXPECT_EQ(rows, expected);
    EXPECT_TRUE(CellParagraph(table, 0, 0)->GetText().GetCount() > 0);
}

// The sort follows the first three included columns; key 0 fills up.
TEST_F(ReportTables, CatalogSortsOnTheFirstThreeIncludedColumns)
{
    // Only the first printed column is compared, as it is enough to show which key leads the sort.
    CatalogArchive();
    struct Case {
        const char* name;
        std::function<void(CReportColumns&)> arrange;
        QStringList firstColumn;
    };
    const std::vector<Case> cases = {
        {"surname first",
         [](CReportColumns& c) {
             // Two moves take the surname from position 3 to 1, ahead of the given name. Position
             // 0 is still excluded, so the surname is the first included column and the leading
             // sort key.
             c.MoveUp(3);
             c.MoveUp(2);
         },
         {u"Berg"_qs, u"Ek"_qs, u"Ek"_qs, u"Ek"_qs, u"Ek"_qs}},
        {"birth date and surname only",
         [](CReportColumns& c) {
             // The flags are set by type before any move; each flag then travels with its column.
             // The two moves down take the surname from 3 to 5, past the occupation and the birth
             // date, so the date leads. Erik has no birth date and sorts last.
             for (int32_t n = 0; n < c.GetCount(); ++n)
                 c.SetInclude(n, c.GetType(n) == CReportCatalog::ColumnBirthDate
                                     || c.GetType(n) == CReportCatalog::ColumnSurname);
             c.MoveDown(3);
             c.MoveDown(4);
         },
         {u"1925-05-05"_qs, u"1950-03-01"_qs, u"1955-07-07"_qs, u"1960-01-02"_qs, u""_qs}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CReportCatalog report;
        // Changes the report's own set through the reference, so it has to run before
        // CreateLayout.
        c.arrange(report.GetColumns());
        ASSERT_TRUE(report.CreateLayout());
        const QList<QStringList> rows = Rows(TableOf(report.GetLayout()));
        QStringList first;
        // Starts at 1 to leave out the header row.
        for (qsizetype r = 1; r < rows.size(); ++r)
            first.append(rows[r].value(0));
        EXPECT_EQ(first, c.firstColumn);
    }
    // A kind outside 0 to 19 sorts and prints as the reference number.
    EXPECT_EQ(CReportCatalog::GetSortKey(25), CReportCatalog::GetSortKey(CReportCatalog::ColumnReferenceNumber));
    CReportCatalog report;
    // An empty table is enough: WriteCell makes the cell at row 0, column 0 itself. This reaches a
    // kind that the column set would not hand over.
    CLayoutTable table;
    for (CPerson* p : *GetPersons())
        if (p->GetGivenNames() == u"Erik"_qs)
            report.WriteCell(&table, 0, 0, p, 42, CLanguage(1053), true);
    ASSERT_NE(CellParagraph(&table, 0, 0), nullptr);
    EXPECT_EQ(CellParagraph(&table, 0, 0)->GetText().ToString(), u"3"_qs);
}

// Widths, wrapping, and titles in the interface language.
TEST_F(ReportTables, CatalogWidthsWrappingAndTitles)
{
    CatalogArchive();
    CReportCatalog report;
    report.SetLanguage(1033);
    CReportColumns& columns = report.GetColumns();
    columns.SetAutoWidth(2, false); // the first included column
    columns.SetInclude(4, true);    // occupation, on one line
    columns.SetMultiline(4, false);
    ASSERT_TRUE(report.CreateLayout());
    const CLayoutTable* table = TableOf(report.GetLayout());
    ASSERT_NE(table, nullptr);
    // The fixed width is converted from millimetres to twentieths of a point with the fraction
    // dropped: 50 × 1440 / 25.4 = 2834.6 gives 2834. A column of automatic width has 0 in the
    // table.
    EXPECT_EQ(table->GetColumnWidth(0), 2834);
    EXPECT_EQ(table->GetColumnWidth(1), 0);
    EXPECT_EQ(Rows(table)[0].value(0), u"Förnamn"_qs);
    EXPECT_EQ(Rows(table)[0].value(2), u"Yrke"_qs);
    // Row 1 is Anna Berg, whose occupation is long enough to wrap. Column 2 holds it, since the
    // included occupation follows the given name and the surname. With multiline off the paragraph
    // may not be split; the surname beside it still may.
    EXPECT_EQ(CellParagraph(table, 1, 2)->m_bSplittable, 0);
    EXPECT_EQ(CellParagraph(table, 1, 1)->m_bSplittable, 1);
    // The subtitle is in the report's language.
    EXPECT_EQ(dynamic_cast<CLayoutParagraph*>(report.GetLayout()->GetElement(1))->GetText().ToString(),
              u"All persons"_qs);
}

TEST_F(ReportTables, CatalogSubtitleByFilterAndCurrentPerson)
{
    CatalogArchive();
    struct Case {
        int32_t filter;
        bool current;
        QString subtitle;
    };
    // The subtitle paragraph stays in the layout as element 1 even when its text is empty, so the
    // elements after it keep their places.
    for (const Case& c : {Case{1, true, u"Alla personer"_qs}, Case{1, false, u""_qs}, Case{4, true, u""_qs}}) {
        SCOPED_TRACE(c.filter);
        doc->SetCurrentPerson(nullptr, c.current ? GetPersons()->GetAt(0) : nullptr);
        CReportCatalog report;
        report.SetPersonFilter(c.filter);
        ASSERT_TRUE(report.CreateLayout());
        EXPECT_EQ(dynamic_cast<CLayoutParagraph*>(report.GetLayout()->GetElement(1))->GetText().ToString(),
                  c.subtitle);
    }
}

// The events report ---------------------------------------------------------

namespace {

// Builds the choice that the types dialog would otherwise give: the listed types, each marked as
// selected. Types left out are not in the list at all.
CEventClasses Classes(std::initializer_list<int32_t> types)
{
    CEventClasses classes;
    for (int32_t type : types) {
        CEventClass c;
        c.m_nType = type;
        c.m_bSelected = true;
        classes.Add(c);
    }
    return classes;
}

// Adds two couples to the table fixture and clears the events dialog after each test.
class ReportEventsTest : public ReportTables {
protected:
    void TearDown() override
    {
        // The dialog callback is static and outlives the test, while a callback may refer to the
        // test's local variables. Without this a later test would call it after those are gone.
        CReportEvents::SetEventsDialog(nullptr);
        ReportTables::TearDown();
    }
    // Karl Ek (1900) marries Maja Ek (1905) in 1930; Maja has a birth with a
    // note ending in empty lines; Olle Ek (no birth) marries Stina Ek,
    // born 1905, in 1940.
    void EventsArchive()
    {
        karl = AddPerson(u"Karl"_qs, CPerson::Man, u"Ek"_qs);
        AddEvent(karl, 6, 1900, 2, 2);
        maja = AddPerson(u"Maja"_qs, CPerson::Woman, u"Ek"_qs);
        CEvent* birth = AddEvent(maja, 6, 1905, 3, 3, u"Ålund"_qs);
        CNote note;
        // Two lines of text and then empty ones, so that a test can see the inner line break kept
        // and the end trimmed.
        note.SetText(0, u"Enligt husförhören\r\nfödd hemma\r\n\r\n\r\n"_qs);
        birth->SetNote(note);
        CFamily* family = Family(karl, maja);
        // A wedding belongs to the family and not to either person, which is why it can give one
        // row naming both partners.
        CEvent* wedding = NewEvent(39);
        wedding->GetDate().SetExact(1930, 6, 1);
        family->GetEvents().Add(wedding);
        olle = AddPerson(u"Olle"_qs, CPerson::Man, u"Ek"_qs);
        stina = AddPerson(u"Stina"_qs, CPerson::Woman, u"Ek"_qs);
        AddEvent(stina, 6, 1905, 1, 1);
        CFamily* second = Family(olle, stina);
        CEvent* wedding2 = NewEvent(39);
        // A month after the first wedding, so in date order this couple's row follows that of Karl
        // and Maja. Stina is 25 by then, and Olle's age is unknown.
        wedding2->GetDate().SetExact(1930, 7, 1);
        second->GetEvents().Add(wedding2);
        doc->SetCurrentPerson(nullptr, karl);
    }
    CPerson* karl = nullptr;
    CPerson* maja = nullptr;
    CPerson* olle = nullptr;
    CPerson* stina = nullptr;
};

} // namespace

TEST_F(ReportEventsTest, ARowPerEventInDateOrderWithBothPartners)
{
    EventsArchive();
    // A third couple, neither born on a known date.
    CEvent* wedding = NewEvent(39);
    wedding->GetDate().SetExact(1931, 1, 1);
    Family(AddPerson(u"Nils"_qs, CPerson::Man, u"Ek"_qs), AddPerson(u"Eva"_qs, CPerson::Woman, u"Ek"_qs))
        ->GetEvents()
        .Add(wedding);
    CReportEvents report;
    report.SetEventClasses(Classes({6, 39}));
    ASSERT_TRUE(report.CreateLayout());
    const CLayoutTable* table = TableOf(report.GetLayout());
    ASSERT_NE(table, nullptr);
    // The body rows are kept packed until their cells are asked for.
    for (uint32_t r = 1; r < table->GetRowCount(); ++r)
        EXPECT_TRUE(table->GetRow(r)->IsPacked()) << r;
    const QList<QStringList> rows = Rows(table);
    // One header row, the births of Karl, Stina and Maja, and three weddings. Nils and Eva have no
    // births and add no rows of their own.
    ASSERT_EQ(rows.size(), 7);
    EXPECT_EQ(rows[0], (QStringList{u"Händelse"_qs, u"Person"_qs, u"Ålder"_qs, u"Datum"_qs, u"Plats"_qs,
                                     u"Källa"_qs, u"Noteringar"_qs}));
    EXPECT_EQ(rows[1].mid(0, 5), (QStringList{u"Födelse"_qs, u"Karl Ek"_qs, u""_qs, u"1900-02-02"_qs, u""_qs}));
    EXPECT_EQ(rows[2].mid(0, 4), (QStringList{u"Födelse"_qs, u"Stina Ek"_qs, u""_qs, u"1905-01-01"_qs}));
    EXPECT_EQ(rows[3].value(6), u"Enligt husförhören"_qs) << "the note's first line";
    // One row for the marriage of two selected partners: the first selected
    // is the relative.
    const bool karlFirst = report.GetSelectedPersons().Find(karl) < report.GetSelectedPersons().Find(maja);
    EXPECT_EQ(rows[4].value(1), karlFirst ? u"Karl Ek och Maja Ek"_qs : u"Maja Ek och Karl Ek"_qs);
    EXPECT_EQ(rows[4].value(2), karlFirst ? u"30 år och 25 år"_qs : u"25 år och 30 år"_qs);
    // Only the partner's age known, or only the relative's.
    const bool olleFirst = report.GetSelectedPersons().Find(olle) < report.GetSelectedPersons().Find(stina);
    EXPECT_EQ(rows[5].value(2), olleFirst ? u"? och 25 år"_qs : u"25 år och ?"_qs);
    // Neither age known: the cell stays empty.
    EXPECT_TRUE(rows[6].value(1).contains(u" och "_qs));
    EXPECT_EQ(rows[6].value(2), QString());
    // The note keeps its lines but not the trailing empty ones.
    CLayoutTableCell* notes = table->GetRow(3)->GetCell(6);
    ASSERT_NE(notes, nullptr);
    EXPECT_EQ(notes->m_elements.GetCount(), 2u);
}

TEST_F(ReportEventsTest, ColumnsWidthsAndNoTypeMarked)
{
    EventsArchive();
    // No types are set here, so no event qualifies. The layout is still built, with the header row
    // alone.
    CReportEvents report;
    report.GetColumns().SetAutoWidth(7, false); // the notes, 20 mm
    report.GetColumns().SetInclude(2, false);   // no age column
    ASSERT_TRUE(report.CreateLayout());
    const CLayoutTable* table = TableOf(report.GetLayout());
    ASSERT_NE(table, nullptr);
    const QList<QStringList> rows = Rows(table);
    ASSERT_EQ(rows.size(), 1) << "only the header row";
    EXPECT_EQ(rows[0], (QStringList{u"Händelse"_qs, u"Person"_qs, u"Datum"_qs, u"Plats"_qs, u"Källa"_qs,
                                     u"Noteringar"_qs}));
    // The setters count positions in the column set, but the table counts printed columns. One
    // column before the notes is excluded from the start, and the age is taken out above, so
    // position 7 prints as column 5. The 20 mm become 20 × 1440 / 25.4 = 1133.9, cut to 1133.
    EXPECT_EQ(table->GetColumnWidth(5), 1133);
    EXPECT_EQ(dynamic_cast<CLayoutParagraph*>(report.GetLayout()->GetElement(1))->GetText().ToString(),
              u"Alla personer"_qs);
}

// The types are asked on every print; Cancel stops before any build.
TEST_F(ReportEventsTest, TheTypesAreAskedBeforeEveryBuild)
{
    EventsArchive();
    int asked = 0;
    bool answer = true;
    // The callback fills in the types in either case, but only its return value decides whether
    // the build goes on.
    CReportEvents::SetEventsDialog([&](CEventClasses& chosen) {
        ++asked;
        chosen.Copy(Classes({39}));
        return answer;
    });
    CReportEvents report;
    ASSERT_TRUE(report.PrepareAndCreateLayout());
    // The header and the two weddings of 1930; the births are left out, as the dialog chose type
    // 39 only.
    EXPECT_EQ(Rows(TableOf(report.GetLayout())).size(), 3);
    ASSERT_TRUE(report.PrepareAndCreateLayout());
    EXPECT_EQ(asked, 2);
    answer = false;
    // A new report, since the first one already holds a layout and could not show that nothing was
    // built.
    CReportEvents cancelled;
    EXPECT_FALSE(cancelled.PrepareAndCreateLayout());
    EXPECT_EQ(cancelled.GetLayout(), nullptr);
    EXPECT_EQ(asked, 3);
}

TEST_F(ReportEventsTest, TheDialogListsEveryTypeUnmarked)
{
    CReportSettingsEventsDialog dialog;
    // Registered before DoModal, which does not return until the dialog has closed.
    AppTest::OnNextModal([](QWidget& window) {
        auto& d = static_cast<CReportSettingsEventsDialog&>(window);
        CEventTypeCheckListBox* list = d.GetList();
        ASSERT_NE(list, nullptr);
        ASSERT_GT(list->GetCount(), 10);
        for (int i = 0; i < list->GetCount(); ++i)
            EXPECT_EQ(list->GetCheck(i), 0);
        AppTest::SavedScreenshot(window, u"report-events-dialog.png"_qs);
        d.SendCommand(IDC_REPORT_MARK_ALL);
        for (int i = 0; i < list->GetCount(); ++i)
            EXPECT_EQ(list->GetCheck(i), 1);
        // Clears the marks set just before, so that the single tick below is the only one left to
        // count after OK.
        d.SendCommand(IDC_REPORT_UNMARK_ALL);
        list->SetCheck(0, 1);
        d.SendCommand(Platform::IDOK);
    });
    ASSERT_EQ(dialog.DoModal(), Platform::IDOK);
    int selected = 0;
    // The list keeps the unmarked types as well, so the selected ones are counted by their flag
    // and not by the size of the list.
    for (const CEventClass& c : dialog.GetEventClasses())
        selected += c.m_bSelected ? 1 : 0;
    EXPECT_EQ(selected, 1);
}

// The same text in the generator's PDF, the RTF file and the printed pages
// without footers; table cells come out row by row.
TEST_F(ReportEventsTest, SameContentInEveryOutput)
{
    // The skip comes first, as the texts of both PDF files are read through this tool.
    if (!OvlTest::HaveTool(u"pdftotext"_qs))
        GTEST_SKIP() << "pdftotext is not installed";
    CatalogArchive();
    EventsArchive();
    // Printing asks for the types: marriages.
    CReportEvents::SetEventsDialog([](CEventClasses& chosen) {
        chosen.Copy(Classes({39}));
        return true;
    });
    struct Case {
        const char* file;
        bool catalog;
        int32_t language;
    };
    for (const Case& c : {Case{"catalog-sv.txt", true, 1053}, Case{"catalog-en.txt", true, 1033},
                          Case{"events-sv.txt", false, 1053}, Case{"events-en.txt", false, 1033}}) {
        SCOPED_TRACE(c.file);
        std::unique_ptr<CReport> report;
        if (c.catalog) {
            report = std::make_unique<CReportCatalog>();
        } else {
            auto events = std::make_unique<CReportEvents>();
            events->SetEventClasses(Classes({39}));
            report = std::move(events);
        }
        report->SetLanguage(c.language);
        const QString expected = Expected(QString::fromLatin1(c.file));
        // Without this an expected text that cannot be read would show up as a mismatch in every
        // output instead of one clear failure.
        ASSERT_FALSE(expected.isEmpty());
        const QString pdf = Path(u"rapport.pdf"_qs);
        ASSERT_TRUE(report->SaveAsPDF(pdf, u"Ovrelund 4.10"_qs, QString()));
        EXPECT_SAME_TEXT(expected, PdfText(pdf));
        const QString rtf = Path(u"rapport.rtf"_qs);
        ASSERT_TRUE(report->SaveAsRTF(rtf, u"Ovrelund 4.10"_qs, QString()));
        EXPECT_SAME_TEXT(expected, RtfToText(OvlTest::ReadAll(rtf)));
        const QString printed = Path(u"utskrift.pdf"_qs);
        ASSERT_TRUE(PrintToPdf(*report, printed));
        const QStringList pages = PdfPages(printed);
        // The footer names the page number and the page count, so it is taken off page by page
        // before the texts are joined. The blank between pages keeps the last word of one from
        // running into the first of the next; the comparison collapses any extra blanks.
        QString body;
        for (int i = 0; i < pages.size(); ++i)
            body += u' ' + TakeOffFooter(pages[i], CLanguage(c.language).GetWord(153), i + 1, int(pages.size()),
                                         u"2024-06-15"_qs);
        EXPECT_SAME_TEXT(expected, body);
    }
}

// A birth note taller than a page goes on over the next pages: a
// transcribed record of 30 lines of about 90 characters in the notes
// column at its fixed width, of 300 lines at the automatic width, and of 60
// lines written as one paragraph. The generator's PDF, the printed pages
// and the RTF file hold all of it in order, and the row's other cells come
// once, on the page where the row starts.
TEST_F(ReportEventsTest, ANoteTallerThanAPageGoesOnOverThePages)
{
    if (!OvlTest::HaveTool(u"pdftotext"_qs))
        GTEST_SKIP() << "pdftotext is not installed";
    CPerson* person = AddPerson(u"Maja"_qs, CPerson::Woman, u"Ek"_qs);
    CEvent* birth = AddEvent(person, 6, 1905, 3, 3, u"Ålund"_qs);
    CReportEvents::SetEventsDialog([](CEventClasses& chosen) {
        chosen.Copy(Classes({6}));
        return true;
    });
    // The note's words, each of them once in the whole report.
    static const QRegularExpression kWord(u"r\\d{3}o\\d{2}"_qs);
    // Picks out just the note's words, so headings, footers and the other cells do not disturb the
    // comparison. Joined in reading order, they show a word that is lost, repeated or out of
    // place.
    const auto noteWords = [](const QString& text) {
        QStringList words;
        for (const QRegularExpressionMatch& m : kWord.globalMatch(text))
            words << m.captured();
        return words.join(u' ').toStdString();
    };
    struct Case {
        int lines;
        bool oneParagraph;
        bool fixedWidth;
    };
    for (const Case c : {Case{30, false, true}, Case{300, false, false}, Case{60, true, false}}) {
        SCOPED_TRACE(testing::Message() << c.lines << " lines" << (c.oneParagraph ? " in one paragraph" : "")
                                        << (c.fixedWidth ? " at a fixed width" : ""));
        QStringList words;
        QString text;
        for (int l = 0; l < c.lines; ++l) {
            // Eleven words of seven characters and a blank give 88 characters a line. The zero
            // padding keeps the words in the pattern's fixed form: the last of 300 lines ends in
            // r299o10.
            for (int w = 0; w < 11; ++w) {
                words << u"r%1o%2"_qs.arg(l, 3, 10, QChar(u'0')).arg(w, 2, 10, QChar(u'0'));
                text += words.last() + u' ';
            }
            // A line break starts a new paragraph in the cell, while a blank lets the whole note
            // run on as one. The two must break across pages in different ways: between paragraphs
            // and inside one.
            text += c.oneParagraph ? u" "_qs : u"\r\n"_qs;
        }
        CNote note;
        note.SetText(0, text);
        // Replaces the note of the case before on the same birth, so the expected words are those
        // of this case alone.
        birth->SetNote(note);
        CReportEvents report;
        report.SetEventClasses(Classes({6}));
        // Position 7 is the notes column.
        report.GetColumns().SetAutoWidth(7, !c.fixedWidth);
        const std::string all = words.join(u' ').toStdString();

        const QString pdf = Path(u"rapport.pdf"_qs);
        ASSERT_TRUE(report.SaveAsPDF(pdf, u"Ovrelund 4.10"_qs, QString()));
        const QString printed = Path(u"utskrift.pdf"_qs);
        ASSERT_TRUE(PrintToPdf(report, printed));
        for (const QString& file : {pdf, printed}) {
            SCOPED_TRACE(file.toStdString());
            const QStringList pages = PdfPages(file);
            EXPECT_EQ(noteWords(pages.join(u' ')), all);
            EXPECT_GE(pages.size(), 2) << "the note takes more than a page";
            // The page where the row starts holds the note's first word and
            // every other cell of the row; no other page holds any of them.
            qsizetype start = 0;
            // If no page holds the first word, start ends at the page count. Every page is then
            // expected to hold none of the cells, and the checks below fail instead of reading
            // past the list.
            while (start < pages.size() && !pages[start].contains(u"r000o00"_qs))
                ++start;
            for (const QString& cell : {u"Födelse"_qs, u"Maja Ek"_qs, u"1905-03-03"_qs, u"Ålund"_qs}) {
                for (qsizetype p = 0; p < pages.size(); ++p)
                    EXPECT_EQ(pages[p].count(cell), p == start ? 1 : 0) << cell.toStdString() << " on page " << p + 1;
            }
        }
        // The RTF file is read back as one text without pages, so only the words and their order
        // are compared here.
        const QString rtf = Path(u"rapport.rtf"_qs);
        ASSERT_TRUE(report.SaveAsRTF(rtf, u"Ovrelund 4.10"_qs, QString()));
        EXPECT_EQ(noteWords(RtfToText(OvlTest::ReadAll(rtf))), all);
    }
}
