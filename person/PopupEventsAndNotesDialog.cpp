/*
 * Fills a rich text popup with what is recorded about a person: name and occupations, the events
 * with their sources and notes, the notes of the person's families and last the person's own.
 * SetContent stores the arguments, and OnInitDialog hands WriteAndPlace a function that writes the
 * text through WriteEventsAndNotes. Bold, italic and colour are states of the control that stay
 * until changed. The writers therefore set bold and italic before each line and reset the colour
 * after grey text.
 */
#include "person/PopupEventsAndNotesDialog.h"

#include "app/controls/StaticRichEdit.h"
#include "foundation/Language.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Source.h"
#include "person/PersonIds.h"
#include "platform/Theme.h"

#include <QFontMetrics>
#include <QStyle>

namespace Tolvhus {

namespace {

// Word numbers for CLanguage::GetWord, used for the labels in front of the colon.
constexpr int32_t kWordCauseOfDeath = 42;
constexpr int32_t kWordSource = 182;
constexpr int32_t kWordCitation = 48;

COLORREF GrayText()
{
    const QColor grey = Platform::SystemColor(Platform::COLOR_GRAYTEXT);
    // The control takes its text colour as a COLORREF, so the system's QColor is put together
    // again from its parts.
    return RGB(grey.red(), grey.green(), grey.blue());
}

} // namespace

CPopupEventsAndNotesDialog::CPopupEventsAndNotesDialog(QWidget* parent)
    : CPopupRichTextDialog(IDD_POPUP_EVENTS_AND_NOTES, parent, 2)
{
}

CPopupEventsAndNotesDialog::~CPopupEventsAndNotesDialog() = default;

void CPopupEventsAndNotesDialog::SetContent(int x, int y, CPerson* person)
{
    m_nX = x;
    m_nY = y;
    // Only the pointer is kept: the person must live until the dialog has written its text.
    m_pPerson = person;
}

uint32_t CPopupEventsAndNotesDialog::GetWidthLimit() const
{
    // Two full names of 20 and 27 characters.
    const QString sample = QStringLiteral("Noteringar om Karl Gustaf Eriksson och Ulla Charlotta Margareta Ek");
    // Measured in the popup's current font, so the limit follows the font size. Scroll bar and
    // both margins are added so that the sample fits on one line beside them.
    return uint32_t(style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 2 * GetMarginX()
                    + QFontMetrics(font()).horizontalAdvance(sample));
}

bool CPopupEventsAndNotesDialog::OnInitDialog()
{
    CPopupRichTextDialog::OnInitDialog();
    InitControls(Platform::COLOR_WINDOW);
    // A local copy lets the function below capture the person alone and not the dialog. With a
    // null person nothing is written, but the popup is still placed.
    CPerson* person = m_pPerson;
    WriteAndPlace(m_nX, m_nY, GetWidthLimit(), [person](CStaticRichEdit& control) {
        if (person)
            WriteEventsAndNotes(control, person);
    });
    return true;
}

// The heading is written even when both texts are empty, so callers test the note first. The first
// text has the normal colour; the second follows after an extra line break in grey.
void WriteNoteBlock(CStaticRichEdit& control, const QString& heading, const CNote& note)
{
    control.SetBold(true);
    control.SetItalic(false);
    control.AppendLine(heading);
    if (!note.GetText(0).isEmpty()) {
        control.SetBold(false);
        control.SetItalic(false);
        control.AppendLine(note.GetText(0));
    }
    if (!note.GetText(1).isEmpty()) {
        control.AppendNewLines(1);
        control.SetBold(false);
        control.SetItalic(false);
        control.SetTextColor(GrayText());
        control.AppendLine(note.GetText(1));
        // Without the reset, whatever is written next would be grey too.
        control.ResetTextColor();
    }
}

void WriteEventsAndNotes(CStaticRichEdit& control, CPerson* person)
{
    const CLanguage language(0);
    control.SetBold(true);
    control.SetItalic(false);
    control.AppendLine(person->GetTitleAndName().ToString());
    if (!person->GetOccupations().isEmpty()) {
        control.AppendNewLines(1);
        control.SetBold(true);
        control.SetItalic(false);
        control.AppendLine(person->GetOccupations());
    }

    CEvents events = person->GetAllEvents();
    events.Sort(0);
    for (CEvent* event : events) {
        if (!event)
            continue;
        QString heading;
        if (IsFamilyEventType(event->GetType())) {
            // A family event is worded around the partner, with "?" standing in when none is
            // recorded. Other events need only their participle.
            const CText partner = event->m_pPartner ? event->m_pPartner->GetNameText() : CText(QStringLiteral("?"));
            heading = event->GetPartnerPhrase(partner, language).ToString();
        } else {
            heading = event->GetParticiple(language);
        }
        heading += u' ' + event->GetDateText(language) + u' ' + event->GetPlaceName();
        control.AppendNewLines(1);
        control.SetBold(true);
        control.SetItalic(false);
        control.AppendLine(heading);

        // The cause of death is stored with the person, not with the event, so it is placed under
        // the death event. A person without such an event gets no line for it.
        if (event->GetType() == EventDeath && !person->GetCauseOfDeath().isEmpty()) {
            control.SetBold(false);
            control.SetItalic(false);
            control.AppendLine(language.GetWord(kWordCauseOfDeath) + QStringLiteral(": ") + person->GetCauseOfDeath());
        }
        const CSourceCitation citation = event->GetCitation();
        const QString source = citation.GetFullText();
        if (!source.isEmpty()) {
            control.SetBold(false);
            control.SetItalic(true);
            control.AppendLine(language.GetWord(kWordSource) + QStringLiteral(": ") + source);
        }
        const QString citationNote = citation.GetNote().GetText(0);
        // Tells whether the citation note or the first note text has been written, so that the
        // extra line break comes only between texts. The source line does not count: after a
        // source alone, the note follows directly, while after a citation note it is set apart.
        bool wroteLine = false;
        if (!citationNote.isEmpty()) {
            control.SetBold(false);
            control.SetItalic(true);
            control.AppendLine(language.GetWord(kWordCitation) + QStringLiteral(": ") + citationNote);
            wroteLine = true;
        }
        const CNote note = event->GetNote();
        if (!note.GetText(0).isEmpty()) {
            if (wroteLine)
                control.AppendNewLines(1);
            control.SetBold(false);
            control.SetItalic(false);
            control.AppendLine(note.GetText(0));
            wroteLine = true;
        }
        // The same test as above: the grey text is set apart only if another text stands before
        // it.
        if (!note.GetText(1).isEmpty()) {
            if (wroteLine)
                control.AppendNewLines(1);
            control.SetBold(false);
            control.SetItalic(false);
            control.SetTextColor(GrayText());
            control.AppendLine(note.GetText(1));
            control.ResetTextColor();
        }
    }

    // The collection may be null, and entries in it as well; both are passed over.
    if (CFamilies* families = person->GetOwnFamilies()) {
        for (CFamily* family : *families) {
            if (!family)
                continue;
            const CNote note = family->GetNote();
            // Sex 0 takes the wife as the partner, any other value the husband.
            CPerson* partner = person->GetSex() == 0 ? family->GetWife() : family->GetHusband();
            // The heading names both people, so a family without a recorded partner is left out
            // even if it has notes.
            if (note.IsEmpty(2) || !partner)
                continue;
            control.AppendNewLines(1);
            WriteNoteBlock(control,
                           QStringLiteral("Noteringar om ") + person->GetNameText().ToString() + QStringLiteral(" och ")
                               + partner->GetNameText().ToString(),
                           note);
        }
    }
    const CNote note = person->GetNote();
    // The test keeps the heading from standing alone when there is no note text to follow it.
    if (!note.IsEmpty(2)) {
        control.AppendNewLines(1);
        WriteNoteBlock(control, QStringLiteral("Noteringar"), note);
    }
}

} // namespace Tolvhus
