/*
 * Lays out a root person and the person's descendants one generation at a time. Build clears the
 * working marks on persons and families, writes the root's name as a heading and hands a list
 * holding just the root to WriteGeneration. There WritePerson and WriteFamilies write each entry
 * and collect its children for the next round. Numbers live in m_strTransientText and the written
 * mark in a bit of a family's m_nFlags, so both must be cleared before the walk, and the numbers
 * must stay untouched until the index is done. Source references gather in one list that is
 * written last.
 */
#include "reports/ReportDescendants.h"

#include "app/Doc.h"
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
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Source.h"
#include "reports/ReportGenealogyPages.h"

namespace Tolvhus {

namespace {

constexpr uint32_t IDS_REPORT_GENERATIONS_LIMITED = 40120;

} // namespace

CReportDescendants::CReportDescendants()
{
    SetType(TypeDescendants);
    m_nPersonFilter = FilterActivePerson;
    m_nOrientation = 0;
    SetName(GetReportTypeName(TypeDescendants, g_nProgramLanguage));
}

void CReportDescendants::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
    const QString section = GetSection();
    ReadFlag(section, MakeStringType(u"ShowAllEvents"), m_bShowAllEvents);
    ReadEntryFlags(section);
    m_nMaxGenerations = RegReadInt(section, MakeStringType(u"MaxGenerations"), m_nMaxGenerations);
    // Set after the stored settings are read, so that no stored filter can replace it: the report
    // starts from one root.
    m_nPersonFilter = FilterActivePerson;
}

void CReportDescendants::SaveSettings()
{
    SaveBaseSettings();
    const QString section = GetSection();
    WriteFlag(section, MakeStringType(u"ShowAllEvents"), m_bShowAllEvents);
    WriteEntryFlags(section);
    RegWriteInt(section, MakeStringType(u"MaxGenerations"), m_nMaxGenerations);
}

bool CReportDescendants::EditProperties()
{
    CReportSettingsDescendantsFilterPage filter;
    CReportSettingsDescendantsContentsPage contents;
    filter.SetMaxGenerations(m_nMaxGenerations);
    contents.LoadFrom(*this);
    // The pages hold their own values; the report's fields stay as they are until the sheet runs
    // this lambda.
    return RunPropertiesSheet(false, true, m_nLanguage, {&filter, &contents}, [&] {
        m_nMaxGenerations = filter.GetMaxGenerations();
        contents.StoreTo(*this);
    });
}

QString CReportDescendants::GetEntryNumberText(const CPerson* person) const
{
    // Empty for the root, which is nobody's child in this walk; callers then leave out both the
    // number and the space after it.
    return person ? person->m_strTransientText : QString();
}

void CReportDescendants::Build(CLayout* layout, CPersons* selected)
{
    layout->SetFontName(m_strFontFace);
    layout->SetFontSize(m_nFontSize);
    AddTitle(layout);
    // Only the first selected person is used. With none, the report ends after its title.
    CPerson* root = selected && selected->GetCount() > 0 ? selected->GetAt(0) : nullptr;
    if (!root)
        return;
    AddHeading(layout, root->GetTitleAndName(), false);
    layout->AddEmptyParagraphs(2, false);
    CPersons* persons = GetPersons();
    // Numbers are given to children only, so a text left on the root would pass for its number and
    // prefix all the others: a stale 7 would turn child 1 into 7.1.
    for (uint32_t i = 0; persons && i < persons->GetCount(); ++i)
        if (persons->GetAt(i))
            persons->GetAt(i)->m_strTransientText.clear();
    CFamilies* families = GetFamilies();
    // Only this bit is cleared; the other working flags stay. A bit left set would make
    // WriteFamilies take the family as written and leave out its children.
    for (uint32_t i = 0; families && i < families->GetCount(); ++i)
        if (families->GetAt(i))
            families->GetAt(i)->m_nFlags &= ~FamilyWritten;

    CPersons current;
    current.Add(root);
    CPersons written;
    CSourceNoteList notes;
    WriteGeneration(layout, 0, current, written, notes);
    // A cancelled walk gets no index and no sources. Reaching the generation limit does not
    // cancel, so both still follow then.
    if (IsCancelled())
        return;
    WritePersonIndex(layout, written);
    if (!IsCancelled() && m_bShowSources && notes.GetCount() > 0) {
        layout->m_bPageBreakPending = 1;
        WriteSourceNotes(notes, m_bShowSourceCitations != 0);
    }
}

void CReportDescendants::WriteGeneration(CLayout* layout, uint32_t generation, const CPersons& persons,
                                         CPersons& written, CSourceNoteList& notes)
{
    // A loop over the generations: each one collects the next.
    CPersons current;
    for (uint32_t i = 0; i < persons.GetCount(); ++i)
        current.Add(persons.GetAt(i));
    // The root is generation 0 and its children generation 1. The loop ends when a round has
    // collected no children.
    for (uint32_t g = generation; current.GetCount() > 0; ++g) {
        if (IsCancelled())
            return;
        // Compared as signed 64-bit numbers, so that a negative limit stops at once instead of
        // turning into a huge unsigned one. With a limit of 2 the root, children and grandchildren
        // are written, and the message comes only if there are great-grandchildren.
        if (int64_t(g) > int64_t(m_nMaxGenerations)) {
            ShowInfoBox(
                LoadResString(IDS_REPORT_GENERATIONS_LIMITED).replace(QStringLiteral("%1"), QString::number(m_nMaxGenerations)));
            return;
        }
        if (g > 0) {
            layout->AddEmptyParagraphs(2, false);
            layout->AddElement(NewLayoutHorizontalLine(), true);
            AddHeading(layout, CText(CLanguage(m_nLanguage).GetWord(101) + u' ' + QString::number(g)),
                       true);
            layout->AddEmptyParagraphs(1, false);
        }
        CPersons next;
        CPerson* previous = nullptr;
        for (uint32_t i = 0; i < current.GetCount(); ++i) {
            CPerson* person = current.GetAt(i);
            layout->AddEmptyParagraphs(1, false);
            WritePerson(layout, person, next, notes, previous);
            written.Add(person);
            previous = person;
        }
        // next ends with this round, so its persons are carried over to current, in the order they
        // were numbered.
        current.RemoveAll();
        for (uint32_t i = 0; i < next.GetCount(); ++i)
            current.Add(next.GetAt(i));
    }
}

void CReportDescendants::WritePerson(CLayout* layout, CPerson* person, CPersons& next, CSourceNoteList& notes,
                                     CPerson* previous)
{
    if (!person)
        return;
    if (previous)
        layout->AddEmptyParagraphs(1, false);
    CLayoutTable* table = NewEntryTable(person, true);
    if (previous)
        table->AddElement(0, 1, NewLayoutHorizontalLine());
    CLayoutParagraph* heading = NewLayoutParagraph(GetPersonHeading(person, notes));
    // Both the heading and the table row give up keeping together: all the person's families go
    // into this one row, which can grow longer than a page.
    heading->m_bKeepTogether = 0;
    table->AddElement(0, 1, heading);
    table->GetRow(0)->m_bKeepTogether = 0;
    CLayoutTableCell* cell = table->GetCell(0, 1);
    const CArray<CText> note = GetPersonNoteParagraphs(person);
    if (note.GetCount() > 0) {
        cell->AddElement(NewLayoutParagraph());
        AddNoteParagraphs(cell, note);
    }
    // The families are added through cell after the table has gone into the layout, so this relies
    // on the layout keeping that very table and not a copy.
    layout->AddElement(table, false);
    WriteFamilies(cell, person, next, notes);
}

CText CReportDescendants::GetPersonHeading(CPerson* person, CSourceNoteList& notes) const
{
    if (!person)
        return CText();
    const QString number = GetEntryNumberText(person);
    CText heading = number.isEmpty() ? CText() : CText(number + u' ');
    heading.Append(person->GetTitleAndName());
    heading.AppendString(QStringLiteral("."));
    // Bold is set before the rest is appended, so that it covers the number and name but not the
    // occupations, events and age.
    heading.SetBold(true);
    if (!person->GetOccupations().isEmpty())
        heading.AppendString(u' ' + person->GetOccupations() + u'.');
    heading.Append(GetEventsText(person->GetEvents(), notes));
    heading.Append(GetAgeSentence(person));
    return heading;
}

CText CReportDescendants::GetChildLine(CPerson* child, CSourceNoteList& notes) const
{
    if (!child)
        return CText();
    const QString number = GetEntryNumberText(child);
    CText line = number.isEmpty() ? CText() : CText(number + u' ');
    line.Append(child->GetTitleAndName());
    line.AppendString(QStringLiteral(". "));
    line.SetBold(true);
    line.Append(GetBirthDeathText(child, notes));
    return line;
}

void CReportDescendants::WriteFamilies(CLayoutTableCell* cell, CPerson* person, CPersons& next,
                                       CSourceNoteList& notes) const
{
    if (!cell || !person)
        return;
    const CPointerArray<CFamily> families = SortedFamilies(person);
    // One counter runs through all the person's families, so half siblings never share a number:
    // under parent 2, one child in the first family and two in the second become 2.1, 2.2 and 2.3.
    uint32_t counter = 1;
    const QString& parentNumber = person->m_strTransientText;
    for (uint32_t f = 0; f < families.GetCount(); ++f) {
        CFamily* family = families.GetAt(f);
        const CPersons children = SortedChildren(family);
        // Read before the bit is set. A family comes up twice when both partners descend from the
        // root; the second time it gets only a line that refers to the partner's number.
        const bool already = (family->m_nFlags & FamilyWritten) != 0;
        family->m_nFlags |= FamilyWritten;
        // For any sex other than Man the husband is taken as the partner.
        CPerson* partner = person->GetSex() == CPerson::Man ? family->GetWife() : family->GetHusband();
        CText line = GetFamilyLine(family, partner, notes);
        cell->AddElement(NewLayoutParagraph());
        if (already) {
            if (partner) {
                line.AppendString(u' ' + CLanguage(m_nLanguage).GetWord(177) + u' ' + partner->m_strTransientText);
                cell->AddElement(NewLayoutParagraph(line));
            }
            // Going on to the children here would number them anew and queue them twice; they keep
            // the number they got through the partner written first.
            continue;
        }
        line.Append(GetEventsText(family->GetEvents(), notes));
        cell->AddElement(NewLayoutParagraph(line));
        const CArray<CText> note = GetFamilyNoteParagraphs(family);
        if (note.GetCount() > 0) {
            cell->AddElement(NewLayoutParagraph());
            AddNoteParagraphs(cell, note);
        }
        if (children.GetCount() == 0)
            continue;
        if (m_bShowChildren)
            cell->AddElement(NewLayoutParagraph());
        bool first = true;
        for (uint32_t c = 0; c < children.GetCount(); ++c) {
            CPerson* child = children.GetAt(c);
            if (!child)
                continue;
            // Under the root, whose number is empty, a child is just 1 or 2; further down the
            // parent's number and a dot come first. The number is set even when child lists are
            // hidden, because the child's own entry and the index use it.
            child->m_strTransientText =
                (parentNumber.isEmpty() ? QString() : parentNumber + u'.') + QString::number(counter++);
            if (m_bShowChildren) {
                if (first) {
                    CLayoutParagraph* label = NewLayoutParagraph(CLanguage(m_nLanguage).GetWord(44) + u':');
                    label->m_bKeepWithNext = 1; // stays with the first child
                    cell->AddElement(label);
                }
                first = false;
                cell->AddElement(NewLayoutParagraph(GetChildLine(child, notes)));
            }
            // Done whether or not the child list is shown: hiding the lists does not shorten the
            // walk.
            next.Add(child);
        }
    }
}

void CReportDescendants::WritePersonIndex(CLayout* layout, CPersons& written) const
{
    if (written.GetCount() == 0)
        return;
    layout->m_bPageBreakPending = 1;
    CLayoutParagraph* heading = NewBoldLayoutParagraph(CLanguage(m_nLanguage).GetWord(164));
    // Integer arithmetic: size 11 gives 13, and size 10 gives 130 / 11 = 11.
    heading->SetFontSize(m_nFontSize * 13 / 11);
    layout->AddElement(heading, false);
    layout->AddEmptyParagraphs(1, false);
    // Sorts the caller's list in place, so the generation order is lost. Build does not use the
    // list after this call.
    written.Sort(0, SortByName);
    CLayoutTable* table = NewLayoutTable();
    for (uint32_t i = 0; i < written.GetCount(); ++i) {
        const CPerson* person = written.GetAt(i);
        table->AddText(int32_t(i), 0, person->GetDisplayNameWithDates(4));
        // Reads the number set during the walk; the root's cell stays empty.
        table->AddText(int32_t(i), 1, person->m_strTransientText);
    }
    layout->AddElement(table, false);
}

} // namespace Tolvhus
