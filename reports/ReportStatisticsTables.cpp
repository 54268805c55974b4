// The statistics report's tables: the counts, average ages and early deaths
// before the charts, and the frequencies of titles, occupations, causes of
// death and names after them.
#include "reports/ReportStatistics.h"

#include "app/Doc.h"
#include "foundation/Language.h"
#include "foundation/TextHelpers.h"
#include "layout/Layout.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Event.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Place.h"
#include "model/Source.h"
#include "model/Collections.h"

namespace Tolvhus {

namespace {

// Bit of m_nFlags on places and sources that marks those met while the report is counted. It is
// borrowed for one count, so it is cleared before and after.
constexpr int32_t kInUse = 1;
constexpr QStringView kSpacer = u"  ";

// Changes a cell that exists already, so callers add the element first; where GetCell finds no
// cell nothing happens.
void RightAlign(CLayoutTable* table, int32_t row, int32_t column)
{
    if (CLayoutTableCell* cell = table->GetCell(row, column))
        cell->m_nHorzAlign = CLayoutTableCell::AlignRight;
}

void AddBold(CLayoutTable* table, int32_t row, int32_t column, const QString& text)
{
    table->AddElement(row, column, NewBoldLayoutParagraph(text));
}

void AddPlain(CLayoutTable* table, int32_t row, int32_t column, const QString& text)
{
    table->AddElement(row, column, NewLayoutParagraph(text));
}

void AddNumber(CLayoutTable* table, int32_t row, int32_t column, int32_t value)
{
    AddPlain(table, row, column, FormatInteger(value, 0, 0, false));
    RightAlign(table, row, column);
}

// One note can raise both counters, since its public and its confidential text are tested
// separately. A null note adds nothing.
void CountNote(const CNote* note, int32_t& notes, int32_t& confidential)
{
    if (note == nullptr)
        return;
    if (!note->IsEmpty(NotePublic))
        ++notes;
    if (!note->IsEmpty(NoteConfidential))
        ++confidential;
}

void ClearInUse()
{
    if (CPlaces* places = GetPlaces())
        for (CPlace* place : *places)
            if (place)
                place->m_nFlags &= ~kInUse;
    if (CSources* sources = GetSources())
        for (CSource* source : *sources)
            if (source)
                source->m_nFlags &= ~kInUse;
}

// One occurrence of the text in the counting tree.
void CountText(CAVLTree& tree, const QString& text)
{
    if (text.isEmpty())
        return;
    // The count lives in the node's own value, stored as an integer in the pointer slot with no
    // object behind it. The texts A, B, A leave A with 2 and B with 1.
    if (CAVLTree::CNode* node = tree.Find(text))
        ++node->m_nValue;
    else
        tree.Insert(text, reinterpret_cast<void*>(intptr_t(1)));
}

// The list points at nodes inside the tree, so the tree must stay alive and unchanged until the
// table is filled.
CPointerArray<CAVLTree::CNode> SortedNodes(const CAVLTree& tree)
{
    CPointerArray<CAVLTree::CNode> nodes;
    tree.GetNodes(nodes);
    CReportStatistics::SortByCount(nodes);
    return nodes;
}

double Average(int64_t sum, int32_t count)
{
    return count > 0 ? static_cast<double>(sum) / count : 0.0;
}

} // namespace

// Adds one event's notes and citations to the caller's counters and marks its place and source as
// in use. The marks are not counted here: AddSummaryTables counts them at the end, so a place
// shared by many events counts once.
void CReportStatistics::CountEventDetails(const CEvent* event, int32_t& notes, int32_t& confidentialNotes,
                                          int32_t& citations)
{
    if (event == nullptr)
        return;
    CountNote(event->GetNotePtr(), notes, confidentialNotes);
    if (CPlace* place = event->GetPlace())
        place->m_nFlags |= kInUse;
    const CSourceCitation* citation = event->GetCitationPtr();
    if (citation == nullptr || citation->GetSource() == nullptr)
        return;
    citation->GetSource()->m_nFlags |= kInUse;
    const CNote* note = citation->GetNotePtr();
    // The source is marked for each citation, but the citation is counted only when it has detail
    // text or a public note. That note is not added to the notes.
    if (!citation->GetDetailText().isEmpty() || (note && !note->IsEmpty(NotePublic)))
        ++citations;
}

// Sorts by falling count and then by text, by building a second tree whose keys sort that way. The
// nodes themselves stay where they are; the list of pointers is replaced, without the null
// entries.
void CReportStatistics::SortByCount(CPointerArray<CAVLTree::CNode>& nodes)
{
    CAVLTree order;
    for (uint32_t i = 0; i < nodes.GetCount(); ++i) {
        CAVLTree::CNode* node = nodes.GetAt(i);
        if (node == nullptr)
            continue;
        // The count is subtracted so that larger counts get smaller keys: 12 gives 999988 and 3
        // gives 999997, so 12 comes first. The text after the space orders equal counts and keeps
        // their keys distinct.
        const QString key = FormatInteger(static_cast<int32_t>(1000000 - node->m_nValue), 0, 8, true) + u' ' +
                            node->GetKey();
        order.Insert(key, node);
    }
    CPointerArray<CAVLTree::CNode> sorted;
    order.GetDataArray(0, sorted);
    nodes = sorted;
}

void CReportStatistics::AddAverageRow(CLayoutTable* table, int32_t row, const QString& label, double men,
                                      double women) const
{
    AddBold(table, row, 0, label);
    AddPlain(table, row, 1, FormatDouble(men, 2, 1));
    RightAlign(table, row, 1);
    AddPlain(table, row, 2, FormatDouble(women, 2, 1));
    RightAlign(table, row, 2);
}

void CReportStatistics::AddPercentRow(CLayoutTable* table, int32_t row, const QString& label, int32_t count,
                                      double fraction) const
{
    AddBold(table, row, 0, label);
    AddNumber(table, row, 1, count);
    AddPlain(table, row, 2, FormatDouble(100.0 * fraction, 2, 1) + QStringLiteral(" %"));
    RightAlign(table, row, 2);
}

// Walks the persons once and the families once, adding everything up before a table is built.
// Persons come from the list, but families are chosen by the ReportMark on their members, so the
// marks must be set for the same selection beforehand.
void CReportStatistics::AddSummaryTables(CLayout* layout, const CPersons& persons)
{
    const CLanguage language(m_nLanguage);
    ClearInUse();

    int32_t men = 0, women = 0, pictures = 0, links = 0;
    int32_t notes = 0, confidential = 0, events = 0, ownEvents = 0, citations = 0;
    // [sex][measure]: 0 age at death, 1 at death of at least 10, 2 first
    // marriage, 3 first child, 4 last child.
    int64_t sums[2][5] = {};
    // How many persons gave each sum. A person with an unknown figure is in neither, so the
    // average is taken over the known ones.
    int32_t counts[2][5] = {};
    int32_t knownDeaths = 0, before1 = 0, before5 = 0, before10 = 0;
    const auto countEvents = [&](const CEvents& list) {
        for (const CEvent* event : list) {
            if (event == nullptr)
                continue;
            ++events;
            // These two types are counted in events as well, so ownEvents is a part of that number
            // and not an addition to it.
            if (event->GetType() == 200 || event->GetType() == 201)
                ++ownEvents;
            CountEventDetails(event, notes, confidential, citations);
        }
    };

    for (const CPerson* person : persons) {
        if (person == nullptr)
            continue;
        // 0 is the men's index; each other value goes to index 1, so men + women equals the
        // persons counted.
        const int sex = person->GetSex() == 0 ? 0 : 1;
        (sex == 0 ? men : women) += 1;
        // GetStatisticsFigures fills ages in 0 to 3 and the numbers of pictures and links in 4 and
        // 5. A negative age means that it is not known.
        int32_t figures[6];
        person->GetStatisticsFigures(figures);
        pictures += figures[4];
        links += figures[5];
        const int32_t age = figures[0];
        // Age 0 is a known age and counts. Deaths at 0, 4 and 30 give knownDeaths 3, an average of
        // 34 / 3 over all, and 30 / 1 over those of at least 10.
        if (age >= 0) {
            sums[sex][0] += age;
            ++counts[sex][0];
            if (age >= 10) {
                sums[sex][1] += age;
                ++counts[sex][1];
            }
            ++knownDeaths;
            // The limits overlap: a death at 0 counts in all three, one at 4 in the last two and
            // one at 7 in before10.
            before1 += age < 1 ? 1 : 0;
            before5 += age < 5 ? 1 : 0;
            before10 += age < 10 ? 1 : 0;
        }
        // Figure m goes to measure m + 1, because measures 0 and 1 both come from the age at
        // death: figure 1, first marriage, lands in measure 2.
        for (int m = 1; m <= 3; ++m) {
            if (figures[m] >= 0) {
                sums[sex][m + 1] += figures[m];
                ++counts[sex][m + 1];
            }
        }
        const CNote note = person->GetNote();
        CountNote(&note, notes, confidential);
        countEvents(person->GetEvents());
    }

    int32_t families = 0;
    if (CFamilies* all = GetFamilies()) {
        for (const CFamily* family : *all) {
            if (family == nullptr)
                continue;
            // A family belongs to the report when the husband, the wife or at least one child is
            // marked. The child loop ends at the first marked one.
            bool selected = (family->GetHusband() && family->GetHusband()->HasMark(ReportMark)) ||
                            (family->GetWife() && family->GetWife()->HasMark(ReportMark));
            for (uint32_t i = 0; !selected && i < family->GetChildren().GetCount(); ++i) {
                const CPerson* child = family->GetChildren().GetAt(i);
                selected = child && child->HasMark(ReportMark);
            }
            if (!selected)
                continue;
            ++families;
            CountNote(family->GetNotePtr(), notes, confidential);
            countEvents(family->GetEvents());
        }
    }

    // Each marked place or source adds 1 however many events refer to it. This must come after
    // both walks, which set the marks, and before ClearInUse removes them.
    int32_t places = 0, sources = 0;
    if (CPlaces* all = GetPlaces())
        for (const CPlace* place : *all)
            places += place && (place->m_nFlags & kInUse) ? 1 : 0;
    if (CSources* all = GetSources())
        for (const CSource* source : *all)
            sources += source && (source->m_nFlags & kInUse) ? 1 : 0;
    ClearInUse();

    // Seven tenths of the font size in whole numbers: 110 gives 77.
    const int32_t padding = m_nFontSize * 7 / 10;

    // The counts.
    CLayoutTable* counted = NewLayoutTable();
    counted->m_nCellPadding = padding;
    AddBold(counted, 0, 1, language.GetWord(148));
    RightAlign(counted, 0, 1);
    const struct {
        int32_t word;
        int32_t value;
    } rows[] = {{164, men + women}, {122, men},     {210, women},     {96, families},  {146, notes},
                {49, confidential},  {95, events},   {169, places},    {185, sources},  {184, citations},
                {167, pictures},     {112, links}};
    int32_t row = 1;
    for (const auto& r : rows) {
        AddBold(counted, row, 0, language.GetWord(r.word));
        AddNumber(counted, row, 1, r.value);
        // ownEvents goes into the same row as all events, under its own label, so row is not
        // advanced between them.
        if (r.word == 95) {
            AddBold(counted, row, 0, language.GetWord(208));
            AddNumber(counted, row, 1, ownEvents);
        }
        ++row;
    }
    layout->AddElement(counted);
    layout->AddEmptyParagraphs(2, false);

    // The average ages.
    CLayoutTable* averages = NewLayoutTable();
    averages->m_nCellPadding = padding;
    averages->AddElement(0, 0, NewLayoutParagraph());
    AddBold(averages, 0, 1, language.GetWord(122));
    RightAlign(averages, 0, 1);
    AddBold(averages, 0, 2, language.GetWord(210));
    RightAlign(averages, 0, 2);
    const QString average = language.GetWord(24);
    // Both averages of the age at death use row 1: first over all known ages, then over those of
    // at least 10. The next measure therefore starts at row 2.
    AddAverageRow(averages, 1, average + QStringLiteral(" (") + language.GetWordLowerFirst(17) + u')',
                  Average(sums[0][0], counts[0][0]), Average(sums[1][0], counts[1][0]));
    AddAverageRow(averages, 1, average + QStringLiteral(" (") + language.FormatWordLowerFirstInt(165, 10) + u')',
                  Average(sums[0][1], counts[0][1]), Average(sums[1][1], counts[1][1]));
    AddAverageRow(averages, 2, language.GetWord(26), Average(sums[0][2], counts[0][2]), Average(sums[1][2], counts[1][2]));
    AddAverageRow(averages, 3, language.GetWord(25), Average(sums[0][3], counts[0][3]), Average(sums[1][3], counts[1][3]));
    AddAverageRow(averages, 4, language.GetWord(27), Average(sums[0][4], counts[0][4]), Average(sums[1][4], counts[1][4]));
    layout->AddElement(averages);
    layout->AddEmptyParagraphs(2, false);

    // The early deaths.
    CLayoutTable* early = NewLayoutTable();
    early->m_nCellPadding = padding;
    AddBold(early, 0, 1, language.GetWord(148));
    RightAlign(early, 0, 1);
    AddBold(early, 0, 2, language.GetWord(159));
    RightAlign(early, 0, 2);
    const int32_t dead[] = {before1, before5, before10};
    const int32_t years[] = {1, 5, 10};
    // The share is of the known deaths and not of all persons: 2 of 8 gives 0.25. With no known
    // death it is 0.
    for (int i = 0; i < 3; ++i)
        AddPercentRow(early, i + 1, language.FormatWordInt(74, years[i]), dead[i],
                      knownDeaths > 0 ? static_cast<double>(dead[i]) / knownDeaths : 0.0);
    layout->AddElement(early);
    layout->AddEmptyParagraphs(2, false);
    // Leaves a break pending, so that whatever is added next begins on a new page.
    layout->m_bPageBreakPending = 1;
}

namespace {

// The frequency table's beginning on a new page: the heading and a blank.
void AddFrequencyHeading(CLayout* layout, const QString& text, const QString& face, int32_t size)
{
    // Set before the heading is added, so that the break falls above it.
    layout->m_bPageBreakPending = 1;
    CLayoutParagraph* heading = NewBoldLayoutParagraph(text);
    heading->SetFontSize(size * 13 / 11);
    heading->SetFontName(face);
    layout->AddElement(heading);
    layout->AddEmptyParagraphs(1, false);
}

// Rows from `firstRow` on, the lists side by side in column pairs starting
// at the given columns, until every list is used up.
void AddColumnsOfCounts(CLayoutTable* table, int32_t firstRow,
                        const std::vector<std::pair<const CPointerArray<CAVLTree::CNode>*, int32_t>>& lists)
{
    uint32_t longest = 0;
    for (const auto& list : lists)
        longest = std::max(longest, list.first->GetCount());
    for (uint32_t k = 0; k < longest; ++k) {
        for (const auto& [nodes, column] : lists) {
            // A shorter list leaves its cells out in the remaining rows. With 3 men's causes and 1
            // women's from row 2, rows 3 and 4 have the men's pair alone.
            if (k >= nodes->GetCount())
                continue;
            const CAVLTree::CNode* node = nodes->GetAt(k);
            // Each list takes two columns, the text and its count, so starting columns must be at
            // least 2 apart.
            AddPlain(table, firstRow + int32_t(k), column, node->GetKey());
            AddNumber(table, firstRow + int32_t(k), column + 1, static_cast<int32_t>(node->m_nValue));
        }
    }
}

} // namespace

void CReportStatistics::AddTitlesTable(CLayout* layout, const CPersons& persons) const
{
    const CLanguage language(m_nLanguage);
    CAVLTree tree;
    for (const CPerson* person : persons)
        if (person)
            CountText(tree, person->GetTitle());
    const CPointerArray<CAVLTree::CNode> nodes = SortedNodes(tree);
    AddFrequencyHeading(layout, language.GetWord(205), m_strFontFace, m_nFontSize);
    CLayoutTable* table = NewLayoutTable();
    table->m_nCellPadding = m_nFontSize * 7 / 10;
    AddBold(table, 0, 0, language.GetWord(204));
    AddBold(table, 0, 1, language.GetWord(148));
    RightAlign(table, 0, 1);
    AddColumnsOfCounts(table, 1, {{&nodes, 0}});
    layout->AddElement(table);
}

void CReportStatistics::AddOccupationsTable(CLayout* layout, const CPersons& persons) const
{
    const CLanguage language(m_nLanguage);
    CAVLTree tree;
    for (const CPerson* person : persons) {
        if (person == nullptr)
            continue;
        // Each occupation in the list is counted, so a person with two adds to two rows and the
        // counts can sum to more than the persons.
        const CStrings occupations = person->GetOccupationList();
        for (int32_t i = 0; i < occupations.GetCount(); ++i)
            CountText(tree, occupations.GetAt(i));
    }
    const CPointerArray<CAVLTree::CNode> nodes = SortedNodes(tree);
    AddFrequencyHeading(layout, language.GetWord(151), m_strFontFace, m_nFontSize);
    CLayoutTable* table = NewLayoutTable();
    table->m_nCellPadding = m_nFontSize * 7 / 10;
    AddBold(table, 0, 0, language.GetWord(150));
    AddBold(table, 0, 1, language.GetWord(148));
    RightAlign(table, 0, 1);
    AddColumnsOfCounts(table, 1, {{&nodes, 0}});
    layout->AddElement(table);
}

// Counts men and women in separate trees, so each sex has its own ranking and a cause's two counts
// need not share a row.
void CReportStatistics::AddCausesOfDeathTable(CLayout* layout, const CPersons& persons) const
{
    const CLanguage language(m_nLanguage);
    CAVLTree menTree, womenTree;
    for (const CPerson* person : persons)
        if (person)
            CountText(person->GetSex() == 0 ? menTree : womenTree, person->GetCauseOfDeath());
    const CPointerArray<CAVLTree::CNode> menNodes = SortedNodes(menTree);
    const CPointerArray<CAVLTree::CNode> womenNodes = SortedNodes(womenTree);
    AddFrequencyHeading(layout, language.GetWord(43), m_strFontFace, m_nFontSize);
    CLayoutTable* table = NewLayoutTable();
    table->m_nCellPadding = m_nFontSize * 7 / 10;
    // Five columns: men's cause and count, spacer, women's cause and count. Row 0 names the sex,
    // row 1 the columns, and the data starts at row 2.
    AddBold(table, 0, 0, language.GetWord(122));
    table->AddElement(0, 1, NewBoldLayoutParagraph(QString()));
    AddPlain(table, 0, 2, kSpacer.toString());
    AddBold(table, 0, 3, language.GetWord(210));
    table->AddElement(0, 4, NewBoldLayoutParagraph(QString()));
    for (const int32_t column : {0, 3}) {
        AddBold(table, 1, column, language.GetWord(42));
        AddBold(table, 1, column + 1, language.GetWord(148));
        RightAlign(table, 1, column + 1);
    }
    AddPlain(table, 1, 2, kSpacer.toString());
    AddColumnsOfCounts(table, 2, {{&menNodes, 0}, {&womenNodes, 3}});
    layout->AddElement(table);
}

void CReportStatistics::AddNamesTable(CLayout* layout, const CPersons& persons) const
{
    const CLanguage language(m_nLanguage);
    CAVLTree menTree, womenTree, surnameTree;
    for (const CPerson* person : persons) {
        if (person == nullptr)
            continue;
        const CStrings given = person->GetGivenNameWords(false, false);
        // Given names go to the tree of the person's sex, surnames below to one tree for both.
        CAVLTree& tree = person->GetSex() == 0 ? menTree : womenTree;
        for (int32_t i = 0; i < given.GetCount(); ++i)
            CountText(tree, given.GetAt(i));
        const CStrings surnames = person->GetSurnameWords(false, false);
        for (int32_t i = 0; i < surnames.GetCount(); ++i)
            CountText(surnameTree, surnames.GetAt(i));
    }
    const CPointerArray<CAVLTree::CNode> menNodes = SortedNodes(menTree);
    const CPointerArray<CAVLTree::CNode> womenNodes = SortedNodes(womenTree);
    const CPointerArray<CAVLTree::CNode> surnameNodes = SortedNodes(surnameTree);
    AddFrequencyHeading(layout, language.GetWord(145), m_strFontFace, m_nFontSize);
    CLayoutTable* table = NewLayoutTable();
    table->m_nCellPadding = m_nFontSize * 7 / 10;
    AddBold(table, 0, 0, language.GetWord(122));
    AddBold(table, 0, 3, language.GetWord(210));
    for (const int32_t column : {1, 4, 6, 7})
        table->AddElement(0, column, NewBoldLayoutParagraph(QString()));
    for (const int32_t column : {2, 5}) {
        AddPlain(table, 0, column, kSpacer.toString());
        AddPlain(table, 1, column, kSpacer.toString());
    }
    AddBold(table, 1, 0, language.GetWord(102));
    AddBold(table, 1, 3, language.GetWord(102));
    AddBold(table, 1, 6, language.GetWord(190));
    for (const int32_t column : {1, 4, 7}) {
        AddBold(table, 1, column, language.GetWord(148));
        RightAlign(table, 1, column);
    }
    AddColumnsOfCounts(table, 2, {{&menNodes, 0}, {&womenNodes, 3}, {&surnameNodes, 6}});
    layout->AddElement(table);
}

} // namespace Tolvhus
