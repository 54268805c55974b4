/*
 * Builds a table with one row per selected person and one column for each included entry of a
 * column set. The kColumns table drives it: the constructor fills m_columns from it, and
 * GetSortKey looks up the person sort key of a kind in it. Build sorts the persons by the first
 * three included columns, asks m_columns for a table with its title row and lets WriteCell fill
 * the rows beneath. The order in m_columns therefore decides both the printing and the sorting.
 * The columns must be added before LoadSettings runs, because loading only rearranges and updates
 * columns that exist.
 */
#include "reports/ReportCatalog.h"

#include "dates/Date.h"
#include "foundation/Language.h"
#include "foundation/RichText.h"
#include "layout/Layout.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "model/Person.h"
#include "reports/ReportSettingsPages.h"

namespace Tolvhus {

namespace {

// Event numbers that WriteCell hands to the person's event getters; the date, place and source
// columns of one event must share the same number.
constexpr int32_t kBirth = 6;
constexpr int32_t kDeath = 17;
constexpr int32_t kBurial = 5;

// Ties a column kind to the word number of its title, its default inclusion and the key that sorts
// persons by it. The table may hold at most CReportColumns::MaxColumns (20) rows, since AddColumn
// drops further ones, and a kind must lie within 0 to 19 to have a title slot of its own.
struct CatalogColumn {
    int32_t kind;
    int32_t word;
    bool include;
    int32_t sortKey;
};

// The columns in their default order.
constexpr CatalogColumn kColumns[] = {
    {CReportCatalog::ColumnReferenceNumber, 173, false, SortByReferenceNumber},
    {CReportCatalog::ColumnTitle, 204, false, SortByTitle},
    {CReportCatalog::ColumnGivenNames, 102, true, SortByGivenNames},
    {CReportCatalog::ColumnSurname, 190, true, SortBySurname},
    {CReportCatalog::ColumnOccupation, 150, false, SortByOccupation},
    {CReportCatalog::ColumnBirthDate, 30, true, SortByBirthDate},
    {CReportCatalog::ColumnBirthPlace, 32, true, SortByBirthPlace},
    {CReportCatalog::ColumnBirthSource, 33, false, SortByBirthSource},
    {CReportCatalog::ColumnDeathDate, 76, true, SortByDeathDate},
    {CReportCatalog::ColumnDeathPlace, 77, true, SortByDeathPlace},
    {CReportCatalog::ColumnDeathSource, 78, false, SortByDeathSource},
    {CReportCatalog::ColumnCauseOfDeath, 42, false, SortByCauseOfDeath},
    {CReportCatalog::ColumnBurialDate, 37, false, SortByBurialDate},
    {CReportCatalog::ColumnBurialPlace, 38, false, SortByBurialPlace},
    {CReportCatalog::ColumnBurialSource, 39, false, SortByBurialSource},
    {CReportCatalog::ColumnAge, 2, false, SortByAge},
    {CReportCatalog::ColumnFather, 98, true, SortByFather},
    {CReportCatalog::ColumnMother, 144, true, SortByMother},
    {CReportCatalog::ColumnSex, 179, false, SortBySex},
    {CReportCatalog::ColumnLastChanged, 127, false, SortByLastChanged},
};

CText Text(const QString& text)
{
    return CText(text);
}

} // namespace

CReportCatalog::CReportCatalog()
{
    SetType(TypeCatalog);
    m_nPersonFilter = FilterAll;
    m_nOrientation = 1;
    SetName(GetReportTypeName(TypeCatalog, g_nProgramLanguage));
    // Titles in the interface language: a later report language leaves them.
    const CLanguage language(0);
    // Columns start as multiline with automatic width; the 50 is a width in millimetres that
    // counts only once automatic width is turned off.
    for (const CatalogColumn& c : kColumns)
        m_columns.AddColumn(c.kind, language.GetWord(c.word), c.include, true, true, 50);
}

int32_t CReportCatalog::GetSortKey(int32_t kind)
{
    for (const CatalogColumn& c : kColumns)
        if (c.kind == kind)
            return c.sortKey;
    return SortByReferenceNumber;
}

void CReportCatalog::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
    m_columns.Load(identity);
}

void CReportCatalog::SaveSettings()
{
    SaveBaseSettings();
    m_columns.Save(m_strIdentity);
}

void CReportCatalog::Build(CLayout* layout, CPersons* selected)
{
    AddTitle(layout);
    AddSubtitle(layout);
    layout->AddEmptyParagraphs(1, false);

    // Keys stay 0 when fewer than three columns are included. With the default set the scan skips
    // the columns that are off and yields given names, surname and birth date.
    int32_t keys[3] = {0, 0, 0};
    int32_t found = 0;
    for (int32_t n = 0; n < m_columns.GetCount() && found < 3; ++n)
        if (m_columns.GetInclude(n))
            keys[found++] = GetSortKey(m_columns.GetType(n));
    // The collection passed in is itself reordered, so the row loop can take the persons by plain
    // index.
    if (selected)
        selected->SortByThreeKeys(0, keys[0], keys[1], keys[2]);
    if (IsCancelled())
        return;

    const CLanguage language(m_nLanguage);
    // The titles occupy row 0, which is why person 0 goes to row 1 below.
    std::unique_ptr<CLayoutTable> table = m_columns.NewTableWithTitles(m_nFontSize);
    const uint32_t count = selected ? selected->GetCount() : 0;
    SetStep(count, QString());
    for (uint32_t i = 0; i < count; ++i) {
        const int32_t row = int32_t(i) + 1;
        SetProgress(row);
        if (IsCancelled())
            return; // the table goes with its unique_ptr
        // c counts table columns while n counts positions in the set. If positions 2 and 3 are the
        // first included ones, they land in table columns 0 and 1, under their titles, because
        // NewTableWithTitles skips excluded columns in the same way.
        int32_t c = 0;
        for (int32_t n = 0; n < m_columns.GetCount(); ++n) {
            if (!m_columns.GetInclude(n))
                continue;
            WriteCell(table.get(), row, c++, selected->GetAt(i), m_columns.GetType(n), language,
                      m_columns.GetMultiline(n));
        }
        // The pages need only the row's texts and sizes from now on.
        table->PackRow(row);
    }
    // Only a finished table reaches the layout; release() ends the unique_ptr's ownership as the
    // raw pointer is passed on.
    layout->AddElement(table.release());
}

// A null person or an absent parent leaves the text empty, but the paragraph is still added, so
// the cell exists. ColumnReferenceNumber has no case of its own: it shares the default with
// unknown kinds, which agrees with the fallback in GetSortKey.
void CReportCatalog::WriteCell(CLayoutTable* table, int32_t row, int32_t column, const CPerson* person,
                               int32_t kind, const CLanguage& language, bool multiline) const
{
    CText text;
    if (person != nullptr) {
        switch (kind) {
        case ColumnTitle: text = Text(person->GetTitle()); break;
        case ColumnGivenNames: text = person->GetGivenNamesRichText(); break;
        case ColumnSurname: text = person->GetSurnameText(); break;
        case ColumnOccupation: text = Text(person->GetOccupations()); break;
        case ColumnBirthDate: text = Text(person->GetEventDateText(kBirth, language)); break;
        case ColumnBirthPlace: text = Text(person->GetEventPlaceDisplayName(kBirth)); break;
        case ColumnBirthSource: text = Text(person->GetEventCitationText(kBirth)); break;
        case ColumnDeathDate: text = Text(person->GetEventDateText(kDeath, language)); break;
        case ColumnDeathPlace: text = Text(person->GetEventPlaceDisplayName(kDeath)); break;
        case ColumnDeathSource: text = Text(person->GetEventCitationText(kDeath)); break;
        case ColumnCauseOfDeath: text = Text(person->GetCauseOfDeath()); break;
        case ColumnBurialDate: text = Text(person->GetEventDateText(kBurial, language)); break;
        case ColumnBurialPlace: text = Text(person->GetEventPlaceDisplayName(kBurial)); break;
        case ColumnBurialSource: text = Text(person->GetEventCitationText(kBurial)); break;
        case ColumnAge: text = Text(person->GetAgeText(false, language)); break;
        case ColumnFather:
            if (const CPerson* father = person->GetFather())
                text = father->GetNumberTitleAndName();
            break;
        case ColumnMother:
            if (const CPerson* mother = person->GetMother())
                text = mother->GetNumberTitleAndName();
            break;
        case ColumnSex: text = Text(language.GetWord(person->GetSex() == CPerson::Woman ? 100 : 113)); break;
        // Formatted with language 0, like the column titles, and not with the report's language.
        case ColumnLastChanged: text = Text(person->GetLastChanged().Format(CLanguage(0))); break;
        default: text = Text(person->GetReferenceNumber()); break;
        }
    }
    CLayoutParagraph* paragraph = NewLayoutParagraph(text);
    paragraph->m_bSplittable = multiline ? 1 : 0;
    table->AddElement(row, column, paragraph);
}

bool CReportCatalog::EditProperties()
{
    // The page edits a copy of the set. The report's own columns change only when
    // RunPropertiesSheet runs the callback, which copies the edited set back.
    CReportSettingsCatalogColumnsPage columns;
    columns.SetSortNote(QStringLiteral("Sortering sker alltid på de tre första kolumnerna."));
    columns.SetColumns(m_columns);
    return RunPropertiesSheet(true, true, m_nLanguage, {&columns}, [&] { m_columns = columns.GetColumns(); });
}

} // namespace Tolvhus
