/*
 * Builds a table of events for the selected persons and their families, one row per event in date
 * order. PrepareBuild settles the event types first, because CollectEvents filters by them; Build
 * then collects, sorts and writes the rows. CollectEvents notes on each event the person and
 * partner it is listed for, and Build reads the name and age columns from those two pointers. They
 * are overwritten by the next collection, so they hold only for the build under way.
 */
#include "reports/ReportEvents.h"

#include "app/controls/EventTypeCheckListBox.h"
#include "dates/Date.h"
#include "foundation/Language.h"
#include "foundation/RichText.h"
#include "layout/Layout.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Family.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Source.h"
#include "reports/ReportIds.h"

#include <QGuiApplication>

#include <memory>
#include <unordered_set>

namespace Tolvhus {

namespace {

// The hook is created on first use and shared by all events reports. While it is empty,
// PrepareBuild opens the real dialog.
CReportEvents::EventsDialog& DialogHook()
{
    static CReportEvents::EventsDialog s_hook;
    return s_hook;
}

// A note's lines, without the empty lines at its end.
void AddNote(CLayoutTable* table, int32_t row, int32_t column, const CNote* note, int part, bool multiline)
{
    // An event without a note simply leaves its cell without paragraphs.
    if (note == nullptr)
        return;
    // Part 0 is what the citation note and notes columns ask for, part 1 what the confidential
    // notes column asks for. Only blank lines at the end are dropped: of "a", blank, "b", blank
    // the first three remain, so the gap inside the note is kept.
    const CArray<CText> lines = note->GetParagraphs(part);
    uint32_t count = lines.GetCount();
    while (count > 0 && CNote::IsBlank(lines.GetAt(count - 1).ToString()))
        --count;
    for (uint32_t i = 0; i < count; ++i) {
        CLayoutParagraph* paragraph = NewLayoutParagraph(lines.GetAt(i));
        paragraph->m_bKeepTogether = 1;
        paragraph->m_bSplittable = multiline ? 1 : 0;
        table->AddElement(row, column, paragraph);
    }
}

} // namespace

// The dialog ----------------------------------------------------------------

CReportSettingsEventsDialog::CReportSettingsEventsDialog(QWidget* parent)
    : CResizableDialog(IDD_REPORT_EVENTS, parent)
{
    SubclassControl(int(IDC_REPORT_EVENT_TYPES), &m_pList);
    // The handlers read m_pList when the button is pressed, not when they are mapped, and do
    // nothing while it is null.
    MapCommand(IDC_REPORT_MARK_ALL, [this] {
        if (m_pList)
            m_pList->SetCheckAll(true);
    });
    MapCommand(IDC_REPORT_UNMARK_ALL, [this] {
        if (m_pList)
            m_pList->SetCheckAll(false);
    });
}

bool CReportSettingsEventsDialog::OnInitDialog()
{
    // Qt stacks override cursors, so this call needs exactly one matching restore. An early return
    // added in between would leave the wait cursor on.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    AddAnchor(int(IDC_REPORT_EVENT_TYPES), CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    AddAnchor(int(IDC_REPORT_MARK_ALL), CResizableLayout::AnchorFixed, CResizableLayout::AnchorFar);
    AddAnchor(int(IDC_REPORT_UNMARK_ALL), CResizableLayout::AnchorFixed, CResizableLayout::AnchorFar);
    AddAnchor(Platform::IDOK, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    AddAnchor(Platform::IDCANCEL, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    CResizableDialog::OnInitDialog();
    if (m_pList)
        m_pList->FillEventTypes();
    QGuiApplication::restoreOverrideCursor();
    return true;
}

void CReportSettingsEventsDialog::OnOK()
{
    // The choice is copied out of the list before the base class finishes the dialog, so
    // GetEventClasses can answer after DoModal has returned. On cancel this never runs and
    // m_classes keeps its initial state.
    if (m_pList)
        m_classes = m_pList->GetEventClasses();
    CResizableDialog::OnOK();
}

// The report ----------------------------------------------------------------

CReportEvents::CReportEvents()
{
    SetType(TypeEvents);
    m_nPersonFilter = FilterAll;
    m_nOrientation = 1;
    SetName(GetReportTypeName(TypeEvents, g_nProgramLanguage));
    const CLanguage language(0);
    // One line per column, in the order they are added: type, number of the title word, whether it
    // is included at first, and width. Citation notes and confidential notes start out excluded.
    const struct {
        int32_t type, word;
        bool include;
        int32_t width;
    } columns[] = {
        {ColumnEvent, 94, true, 50},       {ColumnPerson, 160, true, 50},
        {ColumnAge, 2, true, 50},          {ColumnDate, 61, true, 50},
        {ColumnPlace, 168, true, 50},      {ColumnSource, 182, true, 50},
        {ColumnCitationNote, 183, false, 50}, {ColumnNotes, 146, true, 20},
        {ColumnConfidentialNotes, 49, false, 20},
    };
    for (const auto& c : columns)
        m_columns.AddColumn(c.type, language.GetWord(c.word), c.include, true, true, c.width);
}

// Passing an empty function brings the real dialog back, as PrepareBuild tests the hook before
// calling it.
void CReportEvents::SetEventsDialog(EventsDialog dialog)
{
    DialogHook() = std::move(dialog);
}

void CReportEvents::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
    m_columns.Load(identity);
}

// The chosen event types are not stored with the settings, as PrepareBuild asks for them anew.
void CReportEvents::SaveSettings()
{
    SaveBaseSettings();
    m_columns.Save(m_strIdentity);
}

bool CReportEvents::PrepareBuild()
{
    // Collected in a local, so that a cancelled dialog leaves the report's earlier choice
    // untouched. It starts empty: the earlier choice is not offered again.
    CEventClasses chosen;
    bool ok = false;
    if (DialogHook()) {
        ok = DialogHook()(chosen);
    } else {
        CReportSettingsEventsDialog dialog;
        ok = dialog.DoModal() == Platform::IDOK;
        if (ok)
            chosen.Copy(dialog.GetEventClasses());
    }
    if (!ok)
        return false;
    m_classes.Copy(chosen);
    return true;
}

void CReportEvents::CollectEvents(CEvents& events, CPersons* selected)
{
    // A null selection counts as no persons, which makes both passes below empty.
    const uint32_t count = selected ? selected->GetCount() : 0;
    // Family events already taken. When husband and wife are both selected, their family is
    // visited twice; the second insert of the same event reports false and the event is skipped,
    // so it stays listed for the partner who came first in the selection.
    std::unordered_set<const CEvent*> listed;
    SetStep(count, QString());
    for (uint32_t i = 0; i < count && !IsCancelled(); ++i) {
        SetProgress(i);
        CPerson* person = selected->GetAt(i);
        // Skipped in this pass only; a person without families still gets their own events in the
        // second one.
        if (person == nullptr || person->GetOwnFamilies() == nullptr)
            continue;
        for (CFamily* family : *person->GetOwnFamilies()) {
            if (family == nullptr)
                continue;
            // The partner may be null, in which case the row is written like that of a personal
            // event.
            CPerson* partner = person->GetSex() == CPerson::Man ? family->GetWife() : family->GetHusband();
            for (CEvent* event : family->GetEvents()) {
                if (!m_classes.IsSelected(event) || !listed.insert(event).second)
                    continue;
                event->m_pPerson = person;
                event->m_pPartner = partner;
                events.Add(event);
            }
        }
    }
    SetStep(count, QString());
    for (uint32_t i = 0; i < count && !IsCancelled(); ++i) {
        SetProgress(i);
        CPerson* person = selected->GetAt(i);
        if (person == nullptr)
            continue;
        for (CEvent* event : person->GetEvents()) {
            if (!m_classes.IsSelected(event))
                continue;
            event->m_pPerson = person;
            // A null partner is what makes Build write one name and one age instead of a couple's.
            event->m_pPartner = nullptr;
            events.Add(event);
        }
    }
}

void CReportEvents::Build(CLayout* layout, CPersons* selected)
{
    AddTitle(layout);
    AddSubtitle(layout);
    layout->AddEmptyParagraphs(1, false);

    CEvents events;
    CollectEvents(events, selected);
    // A cancelled collection is incomplete, so it is neither sorted nor shown. The title and
    // subtitle are in the layout by then; only the table is left out.
    if (!IsCancelled())
        events.SortByDate(0);
    if (IsCancelled()) {
        // Each way out of Build from here on empties the list first; a new return should do the
        // same.
        events.RemoveAll();
        return;
    }

    const CLanguage language(m_nLanguage);
    std::unique_ptr<CLayoutTable> table = m_columns.NewTableWithTitles(m_nFontSize);

    SetStep(events.GetCount(), QString());
    const QString word = language.GetWord(20);
    for (uint32_t i = 0; i < events.GetCount(); ++i) {
        if (IsCancelled()) {
            events.RemoveAll();
            return; // the table goes with its unique_ptr
        }
        SetProgress(i);
        const CEvent* event = events.GetAt(i);
        // Row 0 holds the column titles, so the first event goes to row 1.
        const int32_t row = int32_t(i) + 1;
        int32_t c = 0;
        for (int32_t n = 0; n < m_columns.GetCount(); ++n) {
            if (!m_columns.GetInclude(n))
                continue;
            const bool multiline = m_columns.GetMultiline(n);
            // Counts included columns only, so the table has no gaps: with the default columns,
            // notes are at n = 7 but in table column 6, since citation notes are excluded. It must
            // advance before the switch, because the note cases leave with continue.
            const int32_t column = c++;
            CText text;
            switch (m_columns.GetType(n)) {
            case ColumnPerson:
                if (event->m_pPerson)
                    text = event->m_pPerson->GetNameText();
                if (event->m_pPartner) {
                    text.AppendItem(CTextItem(u' ' + word + u' '));
                    text.Append(event->m_pPartner->GetNameText());
                }
                break;
            // For a couple, an unknown age becomes a question mark as long as the other is known:
            // 30 and 28 give both ages around the joining word, 30 alone gives "30", the word and
            // "?". With neither known the cell stays empty.
            case ColumnAge: {
                const QString a =
                    event->m_pPerson ? event->m_pPerson->GetAgeAtText(event->GetDate(), language) : QString();
                if (event->m_pPartner == nullptr) {
                    text = CText(a);
                    break;
                }
                const QString p = event->m_pPartner->GetAgeAtText(event->GetDate(), language);
                if (!a.isEmpty() && !p.isEmpty())
                    text = CText(a + u' ' + word + u' ' + p);
                else if (!a.isEmpty())
                    text = CText(a + u' ' + word + QStringLiteral(" ?"));
                else if (!p.isEmpty())
                    text = CText(QStringLiteral("? ") + word + u' ' + p);
                break;
            }
            case ColumnDate: text = CText(event->GetDate().Format(language)); break;
            case ColumnPlace: text = CText(event->GetPlaceDisplayName()); break;
            case ColumnSource: text = CText(event->GetCitationText()); break;
            case ColumnCitationNote: {
                // Held in a local so that the citation lives until AddNote has read the note
                // pointer taken from it.
                const CSourceCitation citation = event->GetCitation();
                AddNote(table.get(), row, column, citation.GetNotePtr(), 0, multiline);
                // Goes on to the next column, since AddNote has already filled the cell; a break
                // would add an empty paragraph after the note.
                continue;
            }
            case ColumnNotes: AddNote(table.get(), row, column, event->GetNotePtr(), 0, multiline); continue;
            case ColumnConfidentialNotes:
                AddNote(table.get(), row, column, event->GetNotePtr(), 1, multiline);
                continue;
            // ColumnEvent has no case of its own and ends here.
            default: text = CText(event->GetTypeName(language)); break;
            }
            CLayoutParagraph* paragraph = NewLayoutParagraph(text);
            paragraph->m_bSplittable = multiline ? 1 : 0;
            table->AddElement(row, column, paragraph);
        }
        // The pages need only the row's texts and sizes from now on.
        table->PackRow(row);
    }
    events.RemoveAll();
    // The layout takes the table over only now that every row is complete.
    layout->AddElement(table.release());
}

bool CReportEvents::EditProperties()
{
    CReportSettingsCatalogColumnsPage columns;
    // The note tells the user that sorting is always by date, which is what Build does. If the
    // sorting there changes, this text must too.
    columns.SetSortNote(QStringLiteral("Sortering sker alltid på datum."));
    columns.SetColumns(m_columns);
    // The report's columns are assigned only inside the callback given to the sheet, not while the
    // page is being edited.
    return RunPropertiesSheet(true, true, m_nLanguage, {&columns}, [&] { m_columns = columns.GetColumns(); });
}

} // namespace Tolvhus
