/*
 * Builds the text and table entries that the genealogy reports print for a person. The text
 * writers return rich text and leave placing it to the caller, while WriteFamilies fills a cell
 * directly by combining the sorted families, the partner line, events, notes and children. Each
 * writer looks at the content flags itself, so callers need not test them first. One source note
 * list is passed by reference through the writers, which hand it on wherever a citation mark is
 * wanted.
 */
#include "reports/ReportPersonEntries.h"

#include "foundation/Language.h"
#include "foundation/Registry.h"
#include "layout/Layout.h"
#include "layout/LayoutImage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Source.h"

namespace Tolvhus {

namespace {

constexpr int32_t kBirth = 6;
constexpr int32_t kDeath = 17;
constexpr int32_t kDivorce = 20;
constexpr int32_t kMarriage = 39;
constexpr int32_t kEnglish = 1033;

// The width of the picture column, and of the narrow column without one.
constexpr int32_t kPictureColumn = 1417;
constexpr int32_t kNarrowColumn = 283;

} // namespace

// An empty array adds nothing, so a caller that wants a blank line before the notes has to test
// the count first, as WriteFamilies does.
void AddNoteParagraphs(CLayoutTableCell* cell, const CArray<CText>& paragraphs)
{
    if (!cell)
        return;
    for (uint32_t i = 0; i < paragraphs.GetCount(); ++i) {
        CLayoutParagraph* paragraph = NewLayoutParagraph(paragraphs.GetAt(i));
        paragraph->m_bKeepTogether = 1;
        cell->AddElement(paragraph);
    }
}

// The default is no number. GetChildLine and GetPersonDetails test for the empty text and then
// leave out the space that would follow it, so an override returns the bare number without spaces
// around it.
QString CReportPersonEntries::GetEntryNumberText(const CPerson* /*person*/) const
{
    return QString();
}

// Event, person and family notes all ask here, which keeps the confidential flag effective in
// every one of them.
int CReportPersonEntries::NotePart() const
{
    return m_bShowConfidentialNotes ? NoteBoth : NotePublic;
}

void CReportPersonEntries::ReadFlag(const QString& section, StringType<char16_t> name, uint8_t& flag) const
{
    // The flag's present value serves as the default, so a setting that was not stored leaves the
    // member as it is.
    flag = RegReadBool(section, name, flag != 0) ? 1 : 0;
}

void CReportPersonEntries::WriteFlag(const QString& section, StringType<char16_t> name, uint8_t flag) const
{
    RegWriteBool(section, name, flag != 0);
}

// The names must match those in WriteEntryFlags, or a saved flag falls back to its default.
// m_bShowAllEvents is not among them; a report that stores it must do so itself.
void CReportPersonEntries::ReadEntryFlags(const QString& section)
{
    ReadFlag(section, MakeStringType(u"ShowAge"), m_bShowAge);
    ReadFlag(section, MakeStringType(u"ShowPhoto"), m_bShowPhoto);
    ReadFlag(section, MakeStringType(u"ShowChildren"), m_bShowChildren);
    ReadFlag(section, MakeStringType(u"ShowPersonalNotes"), m_bShowPersonalNotes);
    ReadFlag(section, MakeStringType(u"ShowFamilyNotes"), m_bShowFamilyNotes);
    ReadFlag(section, MakeStringType(u"ShowEventNotes"), m_bShowEventNotes);
    ReadFlag(section, MakeStringType(u"ShowConfidentialNotes"), m_bShowConfidentialNotes);
    ReadFlag(section, MakeStringType(u"ShowSources"), m_bShowSources);
    ReadFlag(section, MakeStringType(u"ShowSourceCitations"), m_bShowSourceCitations);
}

void CReportPersonEntries::WriteEntryFlags(const QString& section) const
{
    WriteFlag(section, MakeStringType(u"ShowAge"), m_bShowAge);
    WriteFlag(section, MakeStringType(u"ShowPhoto"), m_bShowPhoto);
    WriteFlag(section, MakeStringType(u"ShowChildren"), m_bShowChildren);
    WriteFlag(section, MakeStringType(u"ShowPersonalNotes"), m_bShowPersonalNotes);
    WriteFlag(section, MakeStringType(u"ShowFamilyNotes"), m_bShowFamilyNotes);
    WriteFlag(section, MakeStringType(u"ShowEventNotes"), m_bShowEventNotes);
    WriteFlag(section, MakeStringType(u"ShowConfidentialNotes"), m_bShowConfidentialNotes);
    WriteFlag(section, MakeStringType(u"ShowSources"), m_bShowSources);
    WriteFlag(section, MakeStringType(u"ShowSourceCitations"), m_bShowSourceCitations);
}

// Every event starts with a space and ends with a full stop, so the result can follow a finished
// sentence directly. A birth in 1900 at Berga gives the participle, " 1900", " Berga", the source
// mark and then the stop. Null events are passed over.
CText CReportPersonEntries::GetEventsText(const CEvents& events, CSourceNoteList& notes) const
{
    const CLanguage language(m_nLanguage);
    CText text;
    for (uint32_t i = 0; i < events.GetCount(); ++i) {
        CEvent* event = events.GetAt(i);
        if (!event)
            continue;
        const int32_t type = event->GetType();
        // With m_bShowAllEvents off only births and deaths pass, so marriages and divorces also
        // vanish from the events that WriteFamilies appends.
        if (!m_bShowAllEvents && type != kBirth && type != kDeath)
            continue;
        // Family events print the name of their type and the others a participle. An English death
        // that has a date or place uses "Died" instead; one with neither keeps the participle.
        if (IsFamilyEventType(type))
            text.AppendString(u' ' + event->GetTypeName(language));
        else if (m_nLanguage == kEnglish && type == kDeath && !event->GetDatePlaceText(CLanguage(kEnglish)).isEmpty())
            text.AppendString(QStringLiteral(" Died"));
        else
            text.AppendString(u' ' + event->GetParticiple(language));
        const QString date = event->GetDateText(language);
        if (!date.isEmpty())
            text.AppendString(u' ' + date);
        const QString place = event->GetPlaceName();
        if (!place.isEmpty())
            text.AppendString(u' ' + place);
        // The extra text of a death becomes a sentence of its own. It comes before the mark and
        // the closing stop, so both end up behind the extra text.
        if (type == kDeath && !event->GetExtraText().isEmpty())
            text.AppendString(QStringLiteral(". ") + language.GetWord(42) + QStringLiteral(": ")
                              + event->GetExtraText());
        if (m_bShowSources)
            text.AppendItem(GetSourceNoteMark(notes, event, m_bShowSourceCitations != 0));
        text.AppendString(QStringLiteral("."));
        if (m_bShowEventNotes) {
            const CNote* note = event->GetNotePtr();
            // The single-line form keeps the note within the running paragraph. Italics are set on
            // a separate item so that the event text before it stays upright.
            const QString line = note ? note->GetSingleLineText(NotePart()) : QString();
            if (!line.isEmpty()) {
                CTextItem run(u' ' + line);
                run.SetItalic(true);
                text.AppendItem(run);
            }
        }
    }
    return text;
}

// Returns the sentence without its full stop, which GetBirthDeathText and GetChildLine add. A
// missing person or event gives empty text, and the callers rely on that to leave the sentence
// out.
CText CReportPersonEntries::GetLifeSentence(CPerson* person, int32_t type, CSourceNoteList& notes) const
{
    CText text;
    CEvent* event = person ? person->FindEvent(type) : nullptr;
    if (!event)
        return text;
    const CLanguage language(m_nLanguage);
    if (type == kDeath && m_nLanguage == kEnglish
        && !person->GetEventDatePlaceText(kDeath, CLanguage(kEnglish)).isEmpty())
        text.AppendString(QStringLiteral("Died"));
    else
        text.AppendString(GetEventTypeParticiple(type, language));
    const QString datePlace = person->GetEventDatePlaceText(type, language);
    // An event with neither date nor place yields the bare participle. It then gets no source mark
    // either, even with m_bShowSources on.
    if (!datePlace.isEmpty()) {
        text.AppendString(u' ' + datePlace);
        if (m_bShowSources)
            text.AppendItem(GetSourceNoteMark(notes, event, m_bShowSourceCitations != 0));
    }
    return text;
}

CText CReportPersonEntries::GetBirthDeathText(CPerson* person, CSourceNoteList& notes) const
{
    CText text = GetLifeSentence(person, kBirth, notes);
    if (!text.IsEmpty())
        text.AppendString(QStringLiteral("."));
    CText death = GetLifeSentence(person, kDeath, notes);
    if (!death.IsEmpty()) {
        death.AppendString(QStringLiteral("."));
        // The joining space is added only when both sentences exist, so a lone death starts
        // without a space and fits directly after the bracket in GetFamilyLine.
        if (text.IsEmpty())
            text = death;
        else {
            text.AppendString(QStringLiteral(" "));
            text.Append(death);
        }
    }
    return text;
}

CText CReportPersonEntries::GetChildLine(CPerson* child, CSourceNoteList& notes) const
{
    if (!child)
        return CText();
    const QString number = GetEntryNumberText(child);
    CText line = number.isEmpty() ? CText() : CText(number + u' ');
    line.Append(child->GetTitleAndName());
    line.AppendString(QStringLiteral(". "));
    // Bold is set at this point so that it covers the number, the name and the stop. Set after the
    // next two lines it would cover the birth and death as well.
    line.SetBold(true);
    line.Append(AppendFullStop(GetLifeSentence(child, kBirth, notes)));
    line.Append(AppendFullStop(GetLifeSentence(child, kDeath, notes)));
    return line;
}

CText CReportPersonEntries::GetAgeSentence(const CPerson* person) const
{
    CText text;
    if (!m_bShowAge || !person)
        return text;
    // The age phrase follows the name in mid-sentence, hence the lower case. An empty phrase drops
    // the whole sentence, name included.
    const QString age = person->GetAgeText(false, CLanguage(m_nLanguage)).toLower();
    if (age.isEmpty())
        return text;
    text.AppendString(QStringLiteral(" "));
    text.Append(person->GetNameText());
    text.AppendString(u' ' + age + u'.');
    return text;
}

// Each part brings its own leading space, so the result is meant to be appended to a heading and
// not to start a line.
CText CReportPersonEntries::GetPersonDetails(CPerson* person, CSourceNoteList& notes) const
{
    CText text;
    if (!person)
        return text;
    const CLanguage language(m_nLanguage);
    if (!person->GetOccupations().isEmpty())
        text.AppendString(u' ' + person->GetOccupations() + u'.');
    text.Append(GetEventsText(person->GetEvents(), notes));
    // Appends one parent to the captured text and does nothing for an unknown one. With the number
    // text "12" the bold label is followed by " 12 " and the name; without a number a single space
    // stands between them.
    const auto parent = [&](CPerson* who, int32_t word) {
        if (!who)
            return;
        text.AppendString(QStringLiteral(" "));
        CTextItem label(language.GetWord(word) + u':');
        label.SetBold(true);
        text.AppendItem(label);
        const QString number = GetEntryNumberText(who);
        text.AppendString(number.isEmpty() ? QStringLiteral(" ") : u' ' + number + u' ');
        text.Append(who->GetTitleAndName());
        text.AppendString(QStringLiteral("."));
    };
    parent(person->GetFather(), 98);
    parent(person->GetMother(), 144);
    text.Append(GetAgeSentence(person));
    return text;
}

// The flag being off, a missing person and a missing note all give an empty array, so callers need
// only check the count.
CArray<CText> CReportPersonEntries::GetPersonNoteParagraphs(const CPerson* person) const
{
    if (!m_bShowPersonalNotes || !person || !person->GetNotePtr())
        return CArray<CText>();
    return person->GetNotePtr()->GetParagraphs(NotePart());
}

CArray<CText> CReportPersonEntries::GetFamilyNoteParagraphs(const CFamily* family) const
{
    if (!m_bShowFamilyNotes || !family || !family->GetNotePtr())
        return CArray<CText>();
    return family->GetNotePtr()->GetParagraphs(NotePart());
}

// Null entries are dropped here, which lets WriteFamilies use each family without a test. A null
// person gives an empty result.
CPointerArray<CFamily> CReportPersonEntries::SortedFamilies(const CPerson* person)
{
    CFamilies sorted;
    const CFamilies* families = person ? person->GetOwnFamilies() : nullptr;
    for (uint32_t i = 0; families && i < families->GetCount(); ++i)
        if (families->GetAt(i))
            sorted.Add(families->GetAt(i));
    sorted.SortByDate();
    CPointerArray<CFamily> result;
    for (uint32_t i = 0; i < sorted.GetCount(); ++i)
        result.Add(sorted.GetAt(i));
    // The list served only for sorting; it is emptied once the order has been copied, so that it
    // holds no families when it is destroyed.
    sorted.RemoveAll();
    return result;
}

// Unlike SortedFamilies this does not filter null entries, so the caller tests each child.
CPersons CReportPersonEntries::SortedChildren(const CFamily* family)
{
    CPersons children;
    for (uint32_t i = 0; family && i < family->GetChildren().GetCount(); ++i)
        children.Add(family->GetChildren().GetAt(i));
    // As the family sorts its own children: alike in their dates, as listed.
    children.SortAsChildren();
    return children;
}

CText CReportPersonEntries::GetFamilyLine(const CFamily* family, CPerson* partner, CSourceNoteList& notes) const
{
    const CLanguage language(m_nLanguage);
    CText line;
    if (partner) {
        CText name = partner->GetTitleAndName();
        const CText life = GetBirthDeathText(partner, notes);
        if (!life.IsEmpty()) {
            name.AppendString(QStringLiteral(" ("));
            name.Append(life);
            name.AppendString(QStringLiteral(")"));
        }
        // The wording follows the strongest tie: 116 when there is a marriage or divorce,
        // otherwise 45 when there are children, otherwise 156. A couple with two children and no
        // marriage gets 45; the same couple with a divorce gets 116.
        int32_t word = 156;
        if (family->HasEvent(kMarriage) || family->HasEvent(kDivorce))
            word = 116;
        else if (family->GetChildren().GetCount() > 0)
            word = 45;
        line = language.FormatWordRich(word, name);
    } else {
        // Without a partner the phrase for common children is used with a question mark as the
        // name, whatever events or children the family has.
        line = CText(language.FormatWord(45, QStringLiteral("?")));
    }
    line.AppendString(QStringLiteral("."));
    return line;
}

void CReportPersonEntries::WriteFamilies(CLayoutTableCell* cell, CPerson* person, CPerson* skip,
                                         CSourceNoteList& notes) const
{
    if (!cell || !person)
        return;
    const CPointerArray<CFamily> families = SortedFamilies(person);
    for (uint32_t f = 0; f < families.GetCount(); ++f) {
        const CFamily* family = families.GetAt(f);
        const CPersons children = SortedChildren(family);
        // A man's partner is the wife; for any other sex, an unknown one included, it is the
        // husband.
        CPerson* partner = person->GetSex() == CPerson::Man ? family->GetWife() : family->GetHusband();
        // The test for a null skip matters: without it a call with nobody to skip would drop the
        // families whose partner is unknown.
        if (skip && skip == partner)
            continue;
        // Each family opens with a blank paragraph, the first one too, to set it off from what the
        // cell already holds.
        cell->AddElement(NewLayoutParagraph());
        CText line = GetFamilyLine(family, partner, notes);
        line.Append(GetEventsText(family->GetEvents(), notes));
        cell->AddElement(NewLayoutParagraph(line));
        const CArray<CText> note = GetFamilyNoteParagraphs(family);
        if (note.GetCount() > 0) {
            cell->AddElement(NewLayoutParagraph());
            AddNoteParagraphs(cell, note);
        }
        // Ends the family before the label is made, so that no label for children stands without a
        // child line.
        if (!m_bShowChildren || children.GetCount() == 0)
            continue;
        cell->AddElement(NewLayoutParagraph());
        CLayoutParagraph* label = NewLayoutParagraph(CLanguage(m_nLanguage).GetWord(44) + u':');
        label->m_bKeepWithNext = 1; // stays with the first child
        cell->AddElement(label);
        for (uint32_t c = 0; c < children.GetCount(); ++c)
            if (children.GetAt(c))
                cell->AddElement(NewLayoutParagraph(GetChildLine(children.GetAt(c), notes)));
    }
}

// A width of -100 means the full width. When a picture is asked for but the person has no photo,
// cell 0 gets no element, yet the column keeps the picture width, so the text column lines up with
// that of other entries.
CLayoutTable* CReportPersonEntries::NewEntryTable(CPerson* person, bool picture) const
{
    CLayoutTable* table = NewLayoutTable();
    table->m_nWidth = -100;
    table->m_nCellPadding = m_nFontSize;
    if (m_bShowPhoto) {
        CMultimedia* photo = picture && person ? person->GetFirstPhoto() : nullptr;
        if (photo)
            table->AddElement(0, 0, NewLayoutImage(photo));
        else if (!picture)
            table->AddElement(0, 0, NewLayoutParagraph());
        table->SetColumnWidth(0, kPictureColumn);
    } else {
        table->AddElement(0, 0, NewLayoutParagraph());
        table->SetColumnWidth(0, kNarrowColumn);
    }
    return table;
}

void CReportPersonEntries::AddHeading(CLayout* layout, const CText& text, bool keepWithNext) const
{
    CLayoutParagraph* heading = NewLayoutParagraph(text);
    heading->SetBold(true);
    // Headings are scaled from the body size: a font size of 11 gives 13. Multiplying first keeps
    // the fraction from being lost in a whole-number division.
    heading->SetFontSize(m_nFontSize * 13 / 11);
    heading->SetFontName(m_strFontFace);
    layout->AddElement(heading, keepWithNext);
}

} // namespace Tolvhus
