/*
 * Writes a person's ancestors into a layout, one generation after another, followed by an
 * alphabetical person index and the source endnotes. Build works in two passes: CollectGenerations
 * walks the parents and records every occurrence with its position, and AssignNumbers then puts
 * the numbers into each person's m_strTransientText. Only after that can WriteGeneration and
 * WritePerson run, because they compare an occurrence's number with the person's first number to
 * choose between a full entry and a reference. The collected generations live only during a build
 * and are cleared on every way out of it.
 */
#include "reports/ReportAncestors.h"

#include "app/Doc.h"
#include "foundation/Exception.h"
#include "foundation/Language.h"
#include "foundation/MessageBox.h"
#include "foundation/Registry.h"
#include "foundation/Resources.h"
#include "foundation/TextHelpers.h"
#include "layout/Layout.h"
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/InstalledArchive.h"
#include "model/Person.h"
#include "model/PersonNames.h"
#include "model/Source.h"
#include "reports/ReportGenealogyPages.h"

#include <algorithm>
#include <new>

namespace Tolvhus {

namespace {

constexpr uint32_t IDS_REPORT_GENERATIONS_LIMITED = 40120;
constexpr int32_t kKekule = 2;

} // namespace

QString FormatAncestorNumber(uint32_t generation, uint64_t position)
{
    if (GetIndexingMode() == kKekule)
        return FormatKekuleNumber(generation, position);
    return FormatHagerNumber(generation, position);
}

QString GetFirstNumber(const CPerson* person)
{
    if (!person)
        return QString();
    // A text such as "5, 9" gives "5". The root's text may begin with the comma, as in ", 9", and
    // then the result is empty, which is still the root's true first number.
    const QString& numbers = person->m_strTransientText;
    const qsizetype comma = numbers.indexOf(u',');
    return comma < 0 ? numbers : numbers.left(comma);
}

uint32_t CReportAncestors::GetLastNumberedGeneration()
{
    // At generation 63 the largest 0-based index is 2^63 - 1, so index + 1 and the doubling in
    // CollectGenerations still fit in 64 bits.
    return GetIndexingMode() == kKekule ? 62 : 63;
}

CReportAncestors::CReportAncestors()
{
    SetType(TypeAncestors);
    m_nPersonFilter = FilterActivePerson;
    m_nOrientation = 0;
    SetName(GetReportTypeName(TypeAncestors, g_nProgramLanguage));
}

CReportAncestors::~CReportAncestors()
{
    ClearGenerations();
}

void CReportAncestors::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
    const QString section = GetSection();
    ReadFlag(section, MakeStringType(u"ShowAllEvents"), m_bShowAllEvents);
    ReadFlag(section, MakeStringType(u"ShowOneID"), m_bShowOneID);
    ReadEntryFlags(section);
    m_nMaxGenerations = RegReadInt(section, MakeStringType(u"MaxGenerations"), m_nMaxGenerations);
    // Set again after loading, so that a different filter among the stored base values cannot
    // replace the one this kind builds on.
    m_nPersonFilter = FilterActivePerson;
}

void CReportAncestors::SaveSettings()
{
    SaveBaseSettings();
    const QString section = GetSection();
    WriteFlag(section, MakeStringType(u"ShowAllEvents"), m_bShowAllEvents);
    WriteFlag(section, MakeStringType(u"ShowOneID"), m_bShowOneID);
    WriteEntryFlags(section);
    RegWriteInt(section, MakeStringType(u"MaxGenerations"), m_nMaxGenerations);
}

bool CReportAncestors::EditProperties()
{
    CReportSettingsAncestorsFilterPage filter;
    CReportSettingsAncestorsContentsPage contents;
    filter.SetMaxGenerations(m_nMaxGenerations);
    contents.LoadFrom(*this);
    contents.SetShowOneID(m_bShowOneID != 0);
    // The pages are locals that the sheet only points to, so they must outlive this call. The
    // lambda runs on OK alone; after a cancel the report keeps its values.
    return RunPropertiesSheet(false, true, m_nLanguage, {&filter, &contents}, [&] {
        m_nMaxGenerations = filter.GetMaxGenerations();
        contents.StoreTo(*this);
        m_bShowOneID = contents.GetShowOneID() ? 1 : 0;
    });
}

void CReportAncestors::Build(CLayout* layout, CPersons* selected)
{
    layout->SetFontName(m_strFontFace);
    layout->SetFontSize(m_nFontSize);
    AddTitle(layout);
    CPerson* root = selected && selected->GetCount() > 0 ? selected->GetAt(0) : nullptr;
    // Without a root the layout keeps just its title.
    if (!root)
        return;
    CPersons* persons = GetPersons();
    // The number text is stored on the shared person objects, so one left from an earlier build
    // would make AssignNumbers treat a first occurrence as a repeat.
    for (uint32_t i = 0; persons && i < persons->GetCount(); ++i)
        if (persons->GetAt(i))
            persons->GetAt(i)->m_strTransientText.clear();

    // The occurrences first: every line up to the last generation that can
    // be written, a line ending where it meets one of its own persons again.
    const uint32_t limit = std::min<uint32_t>(uint32_t(std::max(m_nMaxGenerations, 0)), GetLastNumberedGeneration());
    try {
        ClearGenerations();
        // The root's generation 0 counts as well: a maximum of 3 writes generations 0 to 3, four
        // in all.
        m_nWriteCount = limit + 1;
        m_bDeeper = false;
        CollectGenerations(root, 0, 0);
        const uint32_t collected = m_generations.GetCount();
        SetStep(collected, QString());
        // Ascending order matters: the first number a person receives is the one from the
        // generation nearest the root, and that is where the full entry goes.
        for (uint32_t i = 0; i < collected && !IsCancelled(); ++i) {
            AssignNumbers(i);
            SetProgress(i);
        }
    } catch (...) {
        ClearGenerations();
        throw;
    }
    if (IsCancelled()) {
        ClearGenerations();
        return;
    }
    AddHeading(layout, root->GetTitleAndName(), false);

    // Beyond the last generation whose numbers can be formed the numbers
    // would be wrong, so the report stops there as it does at the limit.
    m_nWriteCount = m_generations.GetCount();
    // Also shown when the user's own maximum cut the tree: with a maximum of 3 and a known person
    // in generation 4, the message names 3.
    if (m_bDeeper)
        ShowInfoBox(LoadResString(IDS_REPORT_GENERATIONS_LIMITED).replace(QStringLiteral("%1"), QString::number(limit)));
    try {
        // Both lists are carried through all generations, so the index and the endnotes cover the
        // whole report.
        CPersons written;
        CSourceNoteList notes;
        SetStep(m_nWriteCount, QString());
        for (uint32_t i = 0; i < m_generations.GetCount() && !IsCancelled(); ++i) {
            SetProgress(i);
            WriteGeneration(layout, m_generations.GetAt(i), i, written, notes);
        }
        if (!IsCancelled()) {
            WritePersonIndex(layout, written);
            if (m_bShowSources && notes.GetCount() > 0) {
                layout->m_bPageBreakPending = 1;
                WriteSourceNotes(notes, m_bShowSourceCitations != 0);
            }
        }
    } catch (...) {
        ClearGenerations();
        throw;
    }
    ClearGenerations();
}

void CReportAncestors::AssignNumbers(uint32_t generation)
{
    const CGeneration* occurrences = m_generations.GetAt(generation);
    if (!occurrences)
        return;
    // The root is numbered first; with Hager numbers its number is empty, so
    // an empty text does not tell it apart when a loop leads back to it.
    const CPerson* root = generation > 0 ? m_generations.GetAt(0)->m_persons.GetAt(0) : nullptr;
    for (uint32_t j = 0; j < occurrences->m_persons.GetCount() && !IsCancelled(); ++j) {
        CPerson* person = occurrences->m_persons.GetAt(j);
        // Stored indexes are 0-based while the number formatters take a 1-based position.
        const QString number = FormatAncestorNumber(generation, occurrences->m_indexes.GetAt(j) + 1);
        if (person->m_strTransientText.isEmpty() && person != root)
            person->m_strTransientText = number;
        else if (!m_bShowOneID)
            person->m_strTransientText += QStringLiteral(", ") + number;
    }
}

// The father is followed before the mother, and their indexes are 2 * index and 2 * index + 1. The
// mother in generation 1 has index 1, so her parents get 2 and 3. This order keeps the indexes of
// each generation ascending without a sort.
void CReportAncestors::CollectGenerations(CPerson* person, uint32_t generation, uint64_t index)
{
    if (IsCancelled() || !person)
        return;
    // Tested after the null check, so m_bDeeper is set only when a person really exists beyond the
    // limit.
    if (generation >= m_nWriteCount) {
        m_bDeeper = true;
        return;
    }
    // A generation is reached only through the one before it, so at most one is lacking here.
    if (m_generations.GetCount() <= generation) {
        auto* added = new (std::nothrow) CGeneration;
        if (!added)
            ThrowOutOfMemory();
        m_generations.Add(added);
    }
    CGeneration* current = m_generations.GetAt(generation);
    // The index array grows by doubling, not by one element per occurrence.
    CArray<uint64_t>& indexes = current->m_indexes;
    const uint32_t count = indexes.GetCount();
    if (count == indexes.GetCapacity()) {
        // At 16 of 16 elements the size goes to 32 and back to 16: the first call makes room, the
        // second restores the count so that the next Add continues at the right place.
        indexes.SetSize(std::max<uint32_t>(16, count > UINT32_MAX / 2 ? UINT32_MAX : 2 * count));
        indexes.SetSize(count);
    }
    current->m_persons.Add(person);
    indexes.Add(index);
    // A person met again on his own line (a data error that makes him his
    // own ancestor) is written as a repeat, and the line ends there.
    if (std::find(m_line.begin(), m_line.end(), person) != m_line.end())
        return;
    m_line.push_back(person);
    CollectGenerations(person->GetFather(), generation + 1, 2 * index);
    CollectGenerations(person->GetMother(), generation + 1, 2 * index + 1);
    m_line.pop_back();
}

void CReportAncestors::ClearGenerations()
{
    m_generations.DeleteAll();
    // An exception during the collection skips the pop_back calls, so persons may remain on the
    // line.
    m_line.clear();
}

QString CReportAncestors::GetAncestorPath(uint32_t generation, uint64_t index) const
{
    const CLanguage language(m_nLanguage);
    const QString father = language.GetWord(98).left(1).toLower();
    const QString mother = language.GetWord(144).left(1).toLower();
    QString letters;
    for (uint32_t i = 0; i < generation; ++i) {
        // The lowest bit of the index is the last step of the line, hence the prepending.
        // Generation 3 with index 3 (binary 011) reads mother, mother, father from the low end and
        // yields "fmm", which is then spaced in pairs as "fm m".
        letters.prepend((index & 1) ? mother : father);
        index >>= 1;
    }
    QString path;
    for (qsizetype i = 0; i < letters.size(); ++i) {
        if (i > 0 && i % 2 == 0)
            path += u' ';
        path += letters[i];
    }
    return path;
}

void CReportAncestors::WriteGeneration(CLayout* layout, const CGeneration* generation, uint32_t number,
                                       CPersons& written, CSourceNoteList& notes)
{
    if (number > 0) {
        layout->AddEmptyParagraphs(1, false);
        layout->AddElement(NewLayoutHorizontalLine(), true);
        AddHeading(layout, CText(CLanguage(m_nLanguage).GetWord(101) + u' ' + ToRomanNumeral(int(number))), true);
        layout->AddEmptyParagraphs(1, true);
    } else {
        layout->AddEmptyParagraphs(3, false);
    }
    if (!generation)
        return;
    // Stays null for the first person of a generation, which tells WritePerson to leave out the
    // separating space and line.
    CPerson* previous = nullptr;
    for (uint32_t j = 0; j < generation->m_persons.GetCount() && !IsCancelled(); ++j) {
        CPerson* person = generation->m_persons.GetAt(j);
        const uint64_t index = generation->m_indexes.GetAt(j);
        WritePerson(layout, person, FormatAncestorNumber(number, index + 1), GetAncestorPath(number, index), written,
                    notes, previous);
        previous = person;
    }
}

void CReportAncestors::WritePerson(CLayout* layout, CPerson* person, const QString& number, const QString& path,
                                   CPersons& written, CSourceNoteList& notes, CPerson* previous)
{
    if (!person)
        return;
    CText heading = person->GetTitleAndName();
    heading.AppendString(QStringLiteral("."));
    heading.SetBold(true);
    // Occurrences are written in the order they were numbered, so the full entry comes before any
    // reference to it. Hager's empty root number equals the root's empty first number, so the root
    // is also written in full.
    const bool full = GetFirstNumber(person) == number;
    if (full) {
        heading.Append(GetPersonDetails(person, notes));
        written.Add(person);
    } else if (m_bShowOneID) {
        // Returns before the layout is touched, so a repeat leaves no blank paragraph or empty
        // table behind.
        return;
    } else if (const QString first = GetFirstNumber(person); !first.isEmpty()) {
        heading.AppendString(u' ' + CLanguage(m_nLanguage).GetWord(177) + u' ' + first + u'.');
    }
    if (previous)
        layout->AddEmptyParagraphs(1, false);
    CLayoutTable* table = NewEntryTable(person, full);
    if (previous) {
        CLayoutElement* line = NewLayoutHorizontalLine();
        // Keeps the separating line from being left alone at the foot of a page.
        line->m_bKeepWithNext = 1;
        table->AddElement(0, 1, line);
    }
    // The path is empty only in generation 0, so the root gets no number line, whichever numbering
    // is used.
    if (!path.isEmpty()) {
        CLayoutParagraph* numbers = NewBoldLayoutParagraph(number + QStringLiteral("  ") + path);
        numbers->m_bKeepWithNext = 1; // stays with the heading it numbers
        table->AddElement(0, 1, numbers);
    }
    CLayoutParagraph* paragraph = NewLayoutParagraph(heading);
    // Long entries must be able to run over a page break, so both the paragraph and its row give
    // up being kept whole.
    paragraph->m_bKeepTogether = 0;
    table->AddElement(0, 1, paragraph);
    table->GetRow(0)->m_bKeepTogether = 0;
    // The note and the families are added through this pointer after the table has joined the
    // layout.
    CLayoutTableCell* cell = table->GetCell(0, 1);
    layout->AddElement(table, false);
    if (full) {
        const CArray<CText> note = GetPersonNoteParagraphs(person);
        if (note.GetCount() > 0) {
            cell->AddElement(NewLayoutParagraph());
            AddNoteParagraphs(cell, note);
        }
        WriteFamilies(cell, person, previous, notes);
    }
    layout->AddEmptyParagraphs(1, false);
}

void CReportAncestors::WritePersonIndex(CLayout* layout, CPersons& written) const
{
    if (written.GetCount() == 0)
        return;
    layout->m_bPageBreakPending = 1;
    CLayoutParagraph* heading = NewBoldLayoutParagraph(CLanguage(m_nLanguage).GetWord(164));
    // Multiplied before dividing to keep precision: a size of 100 (10 points) gives 118.
    heading->SetFontSize(m_nFontSize * 13 / 11);
    layout->AddElement(heading, false);
    layout->AddEmptyParagraphs(1, false);
    // Sorts the caller's list in place, losing the order of writing, so the index has to come
    // after the last generation.
    written.Sort(0, SortByName);
    CLayoutTable* table = NewLayoutTable();
    for (uint32_t i = 0; i < written.GetCount(); ++i) {
        const CPerson* person = written.GetAt(i);
        table->AddText(int32_t(i), 0, person->GetDisplayNameWithDates(4));
        table->AddText(int32_t(i), 1, GetNumbersText(person));
    }
    layout->AddElement(table, false);
}

QString CReportAncestors::GetNumbersText(const CPerson* person) const
{
    if (!person)
        return QString();
    if (m_bShowOneID)
        return GetFirstNumber(person);
    // The root's own number is empty with Hager numbers: a loop back to him
    // gives him his later numbers only.
    const QString& numbers = person->m_strTransientText;
    // Drops the leading separator: ", 9" becomes "9".
    return numbers.startsWith(QStringLiteral(", ")) ? numbers.mid(2) : numbers;
}

} // namespace Tolvhus
