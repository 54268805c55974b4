/*
 * Writes a report on one person and that person's cousins, from first to fourth degree, with full
 * and half cousins in separate sections. Build writes the root person, then calls WriteSection for
 * each chosen degree; that fetches the cousins through the kSections table, and WritePerson writes
 * each entry under a phrase naming the relation. The phrase comes from a kinship search whose
 * paths are filtered by shape. The searches share one graph, m_pGraph, which exists only while
 * Build runs. Sources met along the way gather in a single note list that is written last.
 */
#include "reports/ReportCousins.h"

#include "app/Doc.h"
#include "diagrams/Kinship.h"
#include "diagrams/KinshipGraph.h"
#include "foundation/Language.h"
#include "layout/Layout.h"
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Person.h"
#include "model/Source.h"
#include "reports/ReportGenealogyPages.h"

#include <QScopeGuard>

#include <new>

namespace Tolvhus {

namespace {

// The time budget of one cousin's kinship search.
constexpr uint64_t kCousinSearchBudget = 100000;

// One group of cousins: the word number of its heading, the CPerson method that lists its members,
// and the degree that sets the path shape to look for.
struct Section {
    int32_t word;
    CPersons (CPerson::*list)() const;
    uint32_t degree;
};

// The order matters: Build computes the index as twice the zero-based degree, plus one for half
// cousins. Third cousins have zero-based degree 2 and so use entries 4 and 5.
constexpr Section kSections[CReportCousins::kSectionCount] = {
    {52, &CPerson::GetFirstCousins, 1},  {53, &CPerson::GetHalfFirstCousins, 1},
    {54, &CPerson::GetSecondCousins, 2}, {55, &CPerson::GetHalfSecondCousins, 2},
    {56, &CPerson::GetThirdCousins, 3},  {57, &CPerson::GetHalfThirdCousins, 3},
    {58, &CPerson::GetFourthCousins, 4}, {59, &CPerson::GetHalfFourthCousins, 4},
};

// Accepts a path that climbs degree generations, crosses once to a sibling and descends degree
// generations. For degree 1 that is four entries: the start at index 0, a parent at 1, a sibling
// of that parent at 2 and the sibling's child at 3. Full and half cousins of one degree are tested
// with the same shape.
bool IsCousinPath(const CKinship::Path& path, uint32_t degree)
{
    // Checked first because it guarantees that the indexes used below, up to 2 * degree + 1,
    // exist.
    if (path.GetCount() != 2 * degree + 2)
        return false;
    for (uint32_t i = 1; i <= degree; ++i) {
        const int32_t r = path.GetAt(i).m_nRelation;
        if (r != CKinship::Father && r != CKinship::Mother)
            return false;
    }
    const int32_t across = path.GetAt(degree + 1).m_nRelation;
    if (across != CKinship::Brother && across != CKinship::Sister)
        return false;
    for (uint32_t i = degree + 2; i <= 2 * degree + 1; ++i) {
        const int32_t r = path.GetAt(i).m_nRelation;
        if (r != CKinship::Son && r != CKinship::Daughter)
            return false;
    }
    return true;
}

} // namespace

// Returns the phrase for the relation between a and b, or an empty string when a person is absent,
// no path has the cousin shape or the search throws. An empty string makes WritePerson leave out
// the phrase.
QString GetCousinRelationText(CPerson* a, CPerson* b, uint32_t degree, CKinshipGraph* graph)
{
    QString text;
    CPersons* persons = GetPersons();
    if (!persons || !a || !b)
        return text;
    try {
        // The cousin's own path is among the nearest relations that a
        // search holds also when it says that it is incomplete (more paths
        // than it keeps, a loop, the time budget): the phrase comes from the
        // paths it returned, whichever way it ended.
        CKinship kinship(kCousinSearchBudget);
        // The graph is used only if it was built from the current person collection; otherwise the
        // search goes through the records themselves.
        if (graph && &graph->GetPersons() == persons)
            kinship.Compute(*graph, a, b);
        else
            kinship.Compute(*persons, a, b);
        const CKinship::PathList paths = kinship.GetPaths();
        // The loop does not stop at a match, so with several cousin paths the last one supplies
        // the phrase.
        for (uint32_t i = 0; i < paths.GetCount(); ++i)
            if (IsCousinPath(paths.GetAt(i), degree))
                text = CKinship::GetRelationName(paths.GetAt(i));
    } catch (...) {
        // A search that fails leaves the cousin without a phrase.
        return QString();
    }
    return text;
}

// Defined here because deleting the graph held by m_pGraph needs the full CKinshipGraph type,
// whose header is included above.
CReportCousins::~CReportCousins() = default;

CReportCousins::CReportCousins()
{
    SetType(TypeCousins);
    m_nPersonFilter = FilterActivePerson;
    m_nOrientation = 0;
    SetName(GetReportTypeName(TypeCousins, g_nProgramLanguage));
}

void CReportCousins::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
    const QString section = GetSection();
    ReadFlag(section, MakeStringType(u"ShowFirstCousins"), m_bShowFirstCousins);
    ReadFlag(section, MakeStringType(u"ShowSecondCousins"), m_bShowSecondCousins);
    ReadFlag(section, MakeStringType(u"ShowThirdCousins"), m_bShowThirdCousins);
    ReadFlag(section, MakeStringType(u"ShowFourthCousins"), m_bShowFourthCousins);
    ReadFlag(section, MakeStringType(u"ShowHalfCousins"), m_bShowHalfCousins);
    ReadFlag(section, MakeStringType(u"ShowAllEvents"), m_bShowAllEvents);
    ReadEntryFlags(section);
    // Set again after the base settings are read, so that no stored filter can replace it: the
    // report is about one person.
    m_nPersonFilter = FilterActivePerson;
}

void CReportCousins::SaveSettings()
{
    SaveBaseSettings();
    const QString section = GetSection();
    WriteFlag(section, MakeStringType(u"ShowFirstCousins"), m_bShowFirstCousins);
    WriteFlag(section, MakeStringType(u"ShowSecondCousins"), m_bShowSecondCousins);
    WriteFlag(section, MakeStringType(u"ShowThirdCousins"), m_bShowThirdCousins);
    WriteFlag(section, MakeStringType(u"ShowFourthCousins"), m_bShowFourthCousins);
    WriteFlag(section, MakeStringType(u"ShowHalfCousins"), m_bShowHalfCousins);
    WriteFlag(section, MakeStringType(u"ShowAllEvents"), m_bShowAllEvents);
    WriteEntryFlags(section);
}

bool CReportCousins::EditProperties()
{
    // The pages work on their own values, and the report's flags change only when the callback at
    // the end runs.
    CReportSettingsCousinsFilterPage filter;
    CReportSettingsCousinsContentsPage contents;
    filter.SetShowFirstCousins(m_bShowFirstCousins != 0);
    filter.SetShowSecondCousins(m_bShowSecondCousins != 0);
    filter.SetShowThirdCousins(m_bShowThirdCousins != 0);
    filter.SetShowFourthCousins(m_bShowFourthCousins != 0);
    filter.SetShowHalfCousins(m_bShowHalfCousins != 0);
    contents.LoadFrom(*this);
    // The kinship phrases are Swedish whatever the language: the sheet
    // offers none and the report takes the interface language.
    return RunPropertiesSheet(false, false, g_nProgramLanguage, {&filter, &contents}, [&] {
        m_bShowFirstCousins = filter.GetShowFirstCousins() ? 1 : 0;
        m_bShowSecondCousins = filter.GetShowSecondCousins() ? 1 : 0;
        m_bShowThirdCousins = filter.GetShowThirdCousins() ? 1 : 0;
        m_bShowFourthCousins = filter.GetShowFourthCousins() ? 1 : 0;
        m_bShowHalfCousins = filter.GetShowHalfCousins() ? 1 : 0;
        contents.StoreTo(*this);
    });
}

void CReportCousins::Build(CLayout* layout, CPersons* selected)
{
    layout->SetFontName(m_strFontFace);
    layout->SetFontSize(m_nFontSize);
    AddTitle(layout);
    // Only the first selected person counts. With an empty or null selection the report ends after
    // its title.
    CPerson* root = selected && selected->GetCount() > 0 ? selected->GetAt(0) : nullptr;
    if (!root || IsCancelled())
        return;
    m_bBuilding = true;
    // The guard drops the graph on every way out, also on cancel or an exception, so a later build
    // cannot search a graph of outdated records.
    const auto built = qScopeGuard([this] {
        m_bBuilding = false;
        m_pGraph.reset();
    });
    AddHeading(layout, root->GetTitleAndName(), false);
    CPersons* persons = GetPersons();
    // The marks sit on the person records and may remain from earlier work, so they are cleared
    // for the whole collection before any entry is written.
    for (uint32_t i = 0; persons && i < persons->GetCount(); ++i)
        if (persons->GetAt(i))
            persons->GetAt(i)->ClearMark(CPerson::MarkUpward);
    if (IsCancelled())
        return;
    // Passed by reference to every entry, so all sections add to the same list.
    CSourceNoteList notes;
    layout->AddEmptyParagraphs(3, false);
    // The root has no predecessor and no relation to itself, hence the null pointer and the empty
    // phrase.
    WritePerson(layout, root, nullptr, QString(), notes);
    const uint8_t shown[4] = {m_bShowFirstCousins, m_bShowSecondCousins, m_bShowThirdCousins, m_bShowFourthCousins};
    for (int32_t degree = 0; degree < 4; ++degree) {
        if (!shown[degree])
            continue;
        // Half cousins follow directly after the full cousins of the same degree, and only if that
        // degree is shown.
        WriteSection(layout, root, 2 * degree, notes);
        if (m_bShowHalfCousins)
            WriteSection(layout, root, 2 * degree + 1, notes);
    }
    // The sources start on a new page, and that page is requested only when there is something to
    // put on it.
    if (!IsCancelled() && m_bShowSources && notes.GetCount() > 0) {
        layout->m_bPageBreakPending = 1;
        WriteSourceNotes(notes, m_bShowSourceCitations != 0);
    }
}

void CReportCousins::WriteSection(CLayout* layout, CPerson* root, int32_t kind, CSourceNoteList& notes)
{
    if (!root || kind < 0 || kind >= kSectionCount || IsCancelled())
        return;
    const Section& section = kSections[kind];
    const CPersons cousins = (root->*section.list)();
    // Leaves before the page break and heading, so a group without cousins takes no space in the
    // report.
    if (cousins.GetCount() == 0)
        return;
    layout->m_bPageBreakPending = 1;
    layout->AddElement(NewLayoutHorizontalLine(), true);
    AddHeading(layout, CText(CLanguage(m_nLanguage).GetWord(section.word)), true);
    layout->AddEmptyParagraphs(1, true);
    // Built by the first section that has cousins and reused by the later ones, which saves the
    // cost when there are none. Outside Build no graph is made, since nothing there would drop it.
    if (m_bBuilding && !m_pGraph && GetPersons()) {
        try {
            m_pGraph = std::make_unique<CKinshipGraph>(*GetPersons());
        } catch (const std::bad_alloc&) {
            // Without room for the graph the searches follow the records.
        }
    }
    // Starts as null in each section, so the first entry under a heading gets no separating line.
    CPerson* previous = nullptr;
    for (uint32_t i = 0; i < cousins.GetCount(); ++i) {
        // A cancelled build keeps no layout, so the rest need not be searched.
        if (IsCancelled())
            return;
        CPerson* cousin = cousins.GetAt(i);
        WritePerson(layout, cousin, previous, GetCousinRelationText(root, cousin, section.degree, m_pGraph.get()),
                    notes);
        previous = cousin;
    }
}

// Everything about the person is stacked in the cell at row 0, column 1: separator, phrase, name
// with details, notes and then families. Repeated AddElement calls with the same row and column
// add to that cell.
void CReportCousins::WritePerson(CLayout* layout, CPerson* person, CPerson* previous, const QString& relation,
                                 CSourceNoteList& notes)
{
    if (!person)
        return;
    CText heading = person->GetTitleAndName();
    heading.AppendString(QStringLiteral("."));
    // Called while the text holds only the name and full stop, before the details are appended.
    heading.SetBold(true);
    heading.Append(GetPersonDetails(person, notes));
    if (previous)
        layout->AddEmptyParagraphs(1, false);
    CLayoutTable* table = NewEntryTable(person, true);
    if (previous) {
        CLayoutElement* line = NewLayoutHorizontalLine();
        // The line, the phrase and the blank paragraph are each tied to what follows, so that none
        // of them is left at the foot of a page without the name.
        line->m_bKeepWithNext = 1;
        table->AddElement(0, 1, line);
    }
    if (!relation.isEmpty()) {
        CLayoutParagraph* phrase = NewBoldLayoutParagraph(relation);
        phrase->m_bKeepWithNext = 1;
        table->AddElement(0, 1, phrase);
        CLayoutParagraph* blank = NewLayoutParagraph();
        blank->m_bKeepWithNext = 1;
        table->AddElement(0, 1, blank);
    }
    CLayoutParagraph* paragraph = NewLayoutParagraph(heading);
    // Both the paragraph and its row may be divided, so that a long entry can continue on the next
    // page.
    paragraph->m_bKeepTogether = 0;
    table->AddElement(0, 1, paragraph);
    table->GetRow(0)->m_bKeepTogether = 0;
    // The cell is fetched before the table goes to the layout and is still filled afterwards, so
    // the table must stay alive and unpacked until WriteFamilies has returned.
    CLayoutTableCell* cell = table->GetCell(0, 1);
    layout->AddElement(table, false);
    const CArray<CText> note = GetPersonNoteParagraphs(person);
    if (note.GetCount() > 0) {
        // An empty paragraph separates the notes from the details, and only when there are notes.
        cell->AddElement(NewLayoutParagraph());
        AddNoteParagraphs(cell, note);
    }
    WriteFamilies(cell, person, nullptr, notes);
    layout->AddEmptyParagraphs(1, false);
}

} // namespace Tolvhus
