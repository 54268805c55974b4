/*
 * Turns each selected person into a sheet of layout elements: a header with an optional picture,
 * then parents, events, families, notes, personal history, documents, pictures and to-do notes.
 * Build() runs the loop over the persons, and WritePerson() fixes the order of the sections, most
 * of which leave themselves out when they have nothing to show. One source note list travels by
 * reference through the writing methods. Each event text that is written may take a mark from it,
 * so the list can only be printed once the last sheet is done. The order of the writing calls is
 * therefore also the order in which marks are taken.
 */
#include "reports/ReportPerson.h"

#include "reports/ReportPersonPages.h"

#include "dates/Date.h"
#include "foundation/Language.h"
#include "foundation/Registry.h"
#include "foundation/RichText.h"
#include "foundation/TextHelpers.h"
#include "layout/Layout.h"
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutImage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Source.h"

#include <memory>
#include <unordered_set>

namespace Tolvhus {

namespace {

// Event type numbers as the event model uses them. They are compared with GetType() and passed to
// FindEvent() and HasEvent(), so they must stay equal to the model's numbering.
constexpr int32_t kBirth = 6;
constexpr int32_t kDeath = 17;
constexpr int32_t kDivorce = 20;
constexpr int32_t kMarriage = 39;
// The picture at the top of a sheet, in twips.
constexpr int32_t kPhotoWidth = 2850;

// The lines of a text as a note's public text is split into paragraphs.
CArray<CText> TextLines(const QString& text)
{
    // A temporary note does the splitting, so that captions break into paragraphs by the same
    // rules as real notes. The paragraphs are returned by value and outlive it.
    CNote note;
    note.SetText(NotePublic, text);
    return note.GetParagraphs(NotePublic);
}

CLayoutParagraph* Paragraph(const CText& text)
{
    return NewLayoutParagraph(text);
}

} // namespace

CReportPerson::CReportPerson()
{
    SetType(TypePerson);
    m_nPersonFilter = FilterActivePerson;
    m_nOrientation = 0;
    // The report's name follows the program's language, while the words on the sheet follow
    // m_nLanguage. The two may differ.
    SetName(GetReportTypeName(TypePerson, g_nProgramLanguage));
}

void CReportPerson::LoadSettings(const QString& identity)
{
    // The base load is the one call that gets the identity, so it runs before the section is asked
    // for.
    LoadBaseSettings(identity);
    const QString section = GetSection();
    // The flag's present value goes in as the fallback, so a setting that was never saved keeps
    // what it had before the load.
    const auto read = [&](StringType<char16_t> name, uint8_t& flag) {
        flag = RegReadBool(section, name, flag != 0) ? 1 : 0;
    };
    read(MakeStringType(u"ShowPhoto"), m_bShowPhoto);
    read(MakeStringType(u"ShowAllPhotos"), m_bShowAllPhotos);
    read(MakeStringType(u"ShowReferenceNo"), m_bShowReferenceNo);
    read(MakeStringType(u"ShowConfidentialNotes"), m_bShowConfidentialNotes);
    read(MakeStringType(u"ShowPersonalHistory"), m_bShowPersonalHistory);
    read(MakeStringType(u"ShowToDoNotes"), m_bShowToDoNotes);
    read(MakeStringType(u"ShowSources"), m_bShowSources);
    read(MakeStringType(u"SourceCitations"), m_bSourceCitations);
}

void CReportPerson::SaveSettings()
{
    // The value names and the section must match those in LoadSettings(). A name changed on one
    // side only would make that setting fall back to its default at the next load.
    SaveBaseSettings();
    const QString section = GetSection();
    RegWriteBool(section, MakeStringType(u"ShowPhoto"), m_bShowPhoto != 0);
    RegWriteBool(section, MakeStringType(u"ShowAllPhotos"), m_bShowAllPhotos != 0);
    RegWriteBool(section, MakeStringType(u"ShowReferenceNo"), m_bShowReferenceNo != 0);
    RegWriteBool(section, MakeStringType(u"ShowConfidentialNotes"), m_bShowConfidentialNotes != 0);
    RegWriteBool(section, MakeStringType(u"ShowPersonalHistory"), m_bShowPersonalHistory != 0);
    RegWriteBool(section, MakeStringType(u"ShowToDoNotes"), m_bShowToDoNotes != 0);
    RegWriteBool(section, MakeStringType(u"ShowSources"), m_bShowSources != 0);
    RegWriteBool(section, MakeStringType(u"SourceCitations"), m_bSourceCitations != 0);
}

bool CReportPerson::EditProperties()
{
    // The page works on a copy of the options part alone. Nothing reaches this report until the
    // callback below assigns the copy back, so a sheet that ends without the callback leaves the
    // report as it was.
    CReportPersonOptions edited = *this;
    CReportSettingsPersonContentsPage contents(edited);
    return RunPropertiesSheet(true, true, m_nLanguage, {&contents},
                              [&] { static_cast<CReportPersonOptions&>(*this) = edited; });
}

void CReportPerson::Build(CLayout* layout, CPersons* selected)
{
    layout->SetFontName(m_strFontFace);
    layout->SetFontSize(m_nFontSize);
    // A null selection counts as zero persons: the loop is skipped, the note list stays empty and
    // the layout gets no elements.
    const uint32_t count = selected ? selected->GetCount() : 0;
    SetStep(count, QString());
    // Shared by all the sheets, so that the marks of every person refer to the single list printed
    // at the end.
    CSourceNoteList notes;
    bool first = true;
    for (uint32_t i = 0; i < count; ++i) {
        SetProgress(i);
        if (IsCancelled())
            break;
        CPerson* person = selected->GetAt(i);
        if (!person)
            continue;
        // Each sheet begins on a new page.
        if (!first)
            layout->m_bPageBreakPending = 1;
        // Set only after a real person was found. A null entry at the start therefore causes no
        // page break ahead of the first sheet.
        first = false;
        WritePerson(layout, person, notes);
    }
    // A cancelled report gets no source list, since the sheets it would belong to are incomplete.
    // The list is also empty when no written event took a mark.
    if (IsCancelled() || !m_bShowSources || notes.GetCount() == 0)
        return;
    // With one person selected the sources follow on the same page under a line. With several they
    // begin a page of their own, as they belong to all the sheets and not just to the last one.
    if (count == 1) {
        layout->AddEmptyParagraphs(1, false);
        layout->AddElement(NewLayoutHorizontalLine(), false);
    } else {
        layout->m_bPageBreakPending = 1;
    }
    // Gets the same citation flag as GetMark(), so that the marks in the text and the printed list
    // are made in the same mode.
    WriteSourceNotes(notes, m_bSourceCitations != 0);
}

CText CReportPerson::GetName(const CPerson* person) const
{
    // An empty text for null lets callers join the result without checking the person first.
    if (!person)
        return CText();
    return m_bShowReferenceNo ? person->GetNumberTitleAndName() : person->GetTitleAndName();
}

CTextItem CReportPerson::GetMark(CSourceNoteList& notes, CEvent* event) const
{
    // With sources switched off the list is never touched, so its count stays zero. Otherwise this
    // call may add to the list although the method is const: the list belongs to Build(), not to
    // the report.
    if (!m_bShowSources)
        return CTextItem();
    return GetSourceNoteMark(notes, event, m_bSourceCitations != 0);
}

CText CReportPerson::GetBirthText(const CPerson* person, CSourceNoteList& notes) const
{
    // A missing person and a missing birth event both give an empty text, and no mark is taken.
    CEvent* birth = person ? person->FindEvent(kBirth) : nullptr;
    if (!birth)
        return CText();
    const CLanguage language(m_nLanguage);
    CText text(language.GetWord(34) + u' ' + birth->GetDatePlaceText(language));
    // The mark is part of the text before GetNameBirthDeath() passes it to AppendFullStop().
    text.AppendItem(GetMark(notes, birth));
    return text;
}

CText CReportPerson::GetDeathText(const CPerson* person, CSourceNoteList& notes) const
{
    CEvent* death = person ? person->FindEvent(kDeath) : nullptr;
    if (!death)
        return CText();
    const CLanguage language(m_nLanguage);
    const QString where = death->GetDatePlaceText(language);
    // In English the word depends on what follows. With a date or place, such as 1850, the text is
    // "Died 1850"; with neither, the language's own word 73 is used. WriteEventRows() makes the
    // same distinction for its labels.
    const QString word =
        m_nLanguage == CLanguage::English && !where.isEmpty() ? QStringLiteral("Died") : language.GetWord(73);
    CText text(word + u' ' + where);
    text.AppendItem(GetMark(notes, death));
    return text;
}

CText CReportPerson::GetNameBirthDeath(const CPerson* person, CSourceNoteList& notes) const
{
    // Name, birth and death are built in separate statements, so the birth takes its source mark
    // before the death, in reading order.
    CText text = AppendFullStop(GetName(person));
    text.Append(AppendFullStop(GetBirthText(person, notes)));
    text.Append(AppendFullStop(GetDeathText(person, notes)));
    return text;
}

void CReportPerson::AddSectionHeading(CLayout* layout, const CText& heading, bool keepBlankWithNext) const
{
    // The blank above the line is not tied to what follows, so a page may end there. The line and
    // the heading are kept with the next element, so that a heading is not left alone at the foot
    // of a page.
    layout->AddEmptyParagraphs(1, false);
    layout->AddElement(NewLayoutHorizontalLine(), true);
    CLayoutParagraph* paragraph = Paragraph(heading);
    paragraph->SetBold(true);
    // Multiplying first matters in integer arithmetic: a size of 220 gives 2860 / 11 = 260,
    // whereas 13 / 11 on its own would be 1 and leave the heading at body size.
    paragraph->SetFontSize(m_nFontSize * 13 / 11);
    layout->AddElement(paragraph, true);
    layout->AddEmptyParagraphs(1, keepBlankWithNext);
}

void CReportPerson::AddNoteLines(CLayout* layout, const CNote& note) const
{
    // The confidential part is included only when its option is on. WriteNotes() and
    // WriteEventDetails() make the same choice, and a change here must be repeated there.
    const CArray<CText> lines = note.GetParagraphs(m_bShowConfidentialNotes ? NoteBoth : NotePublic);
    for (uint32_t i = 0; i < lines.GetCount(); ++i)
        layout->AddElement(Paragraph(lines.GetAt(i)));
    if (lines.GetCount() > 0)
        layout->AddEmptyParagraphs(1, false);
}

void CReportPerson::WritePerson(CLayout* layout, CPerson* person, CSourceNoteList& notes)
{
    if (!person)
        return;
    const CLanguage language(m_nLanguage);
    // Cell padding grows with the font: a size of 220 gives 154. The other tables that use this
    // formula must keep to it if their text is to line up with this one.
    const int32_t padding = m_nFontSize * 7 / 10;

    // The header: the report's name and the person's, the picture beside.
    CLayoutTable* header = NewLayoutTable();
    header->m_nWidth = -100;
    header->m_nCellPadding = padding;
    // The layout gets the table while it is still empty, and the cells are filled through the
    // pointer afterwards. The table belongs to the layout from here on and must not be deleted.
    layout->AddElement(header);
    CLayoutParagraph* title = NewLayoutParagraph(m_strName);
    title->SetBold(true);
    title->SetFontSize(m_nFontSize * 7 / 4);
    title->SetFontName(m_strFontFace);
    header->AddElement(0, 0, title);
    CLayoutParagraph* name = Paragraph(GetName(person));
    name->SetBold(true);
    name->SetFontSize(m_nFontSize * 13 / 11);
    name->SetFontName(m_strFontFace);
    header->AddElement(0, 0, name);
    header->AddElement(0, 0, NewLayoutParagraph());
    // Null both when pictures are switched off and when the person has none, so the single test
    // below covers the two cases.
    CMultimedia* photo = m_bShowPhoto ? person->GetFirstPhoto() : nullptr;
    if (photo) {
        CLayoutImage* image = NewLayoutImage(photo);
        image->m_nWidth = kPhotoWidth;
        header->AddElement(0, 1, image);
        // The caption goes in row 1 below the picture, while the title and the name share the cell
        // in row 0 to the left.
        const CArray<CText> caption = TextLines(photo->GetDateAndNoteText(language));
        for (uint32_t i = 0; i < caption.GetCount(); ++i)
            header->AddElement(1, 1, Paragraph(caption.GetAt(i)));
        header->SetColumnWidth(1, kPhotoWidth);
    } else {
        // Without a picture, two blank paragraphs separate the header from the sections.
        layout->AddEmptyParagraphs(2, false);
    }

    // Occupation and age.
    const QString about =
        MakeSentence(person->GetOccupations()) + MakeSentence(person->GetAgeText(false, language));
    // The table is made only when there is text, so a person without occupation or age leaves no
    // empty table and no extra blank. The unique_ptr owns it until release() hands it to the
    // layout.
    if (!about.isEmpty()) {
        std::unique_ptr<CLayoutTable> table(NewLayoutTable());
        table->m_nCellPadding = padding;
        table->AddText(0, 0, about);
        layout->AddElement(table.release());
        layout->AddEmptyParagraphs(1, false);
    }

    WriteParents(layout, person, notes);

    CEvents& events = person->GetEvents();
    if (events.GetCount() > 0) {
        std::unique_ptr<CLayoutTable> table(NewLayoutTable());
        table->m_nCellPadding = padding;
        int32_t row = 0;
        WriteEventRows(table.get(), row, events, LabelParticiple, notes);
        layout->AddElement(table.release());
        layout->AddEmptyParagraphs(1, false);
    }

    CFamilies* families = person->GetOwnFamilies();
    if (families && families->GetCount() > 0) {
        // Sorted before the loop, so that the families appear by date and their events take source
        // marks in that order.
        families->SortByDate();
        for (uint32_t i = 0; i < families->GetCount(); ++i) {
            CFamily* family = families->GetAt(i);
            if (!family)
                continue;
            // The partner is the other spouse: the wife for a man, the husband for anyone else,
            // including a person of unrecorded sex. It may be null, which WriteFamily() handles.
            WriteFamily(layout, family, person->GetSex() == CPerson::Man ? family->GetWife() : family->GetHusband(),
                        notes);
        }
    }

    WriteNotes(layout, person);
    // The option is tested here for personal history and for all pictures, but inside WriteToDo()
    // for the to-do notes.
    if (m_bShowPersonalHistory)
        WritePersonalHistory(layout, person, notes);
    WriteDocuments(layout, person);
    if (m_bShowAllPhotos)
        WritePhotos(layout, person);
    WriteToDo(layout, person);
}

void CReportPerson::WriteParents(CLayout* layout, CPerson* person, CSourceNoteList& notes)
{
    CPerson* father = person->GetFather();
    CPerson* mother = person->GetMother();
    if (!father && !mother)
        return;
    const CLanguage language(m_nLanguage);
    std::unique_ptr<CLayoutTable> table(NewLayoutTable());
    table->m_nCellPadding = m_nFontSize * 7 / 10;
    // Keeps both parents on the same page. The father is written first, so his events take their
    // source marks before the mother's.
    table->m_bKeepTogether = 1;
    if (father) {
        table->AddText(0, 0, language.GetWord(98));
        table->AddText(0, 1, GetNameBirthDeath(father, notes));
    }
    // The mother's row is fixed at 1, whether or not a father was written in row 0.
    if (mother) {
        table->AddText(1, 0, language.GetWord(144));
        table->AddText(1, 1, GetNameBirthDeath(mother, notes));
    }
    layout->AddElement(table.release());
    layout->AddEmptyParagraphs(1, false);
}

void CReportPerson::WriteEventRows(CLayoutTable* table, int32_t& row, CEvents& events, EventLabel label,
                                   CSourceNoteList& notes)
{
    if (events.GetCount() == 0)
        return;
    // The collection comes by reference, so this reorders the caller's object and not a copy. It
    // must precede the loop, which numbers the rows in sorted order.
    events.Sort(0);
    const CLanguage language(m_nLanguage);
    const uint32_t count = events.GetCount();
    for (uint32_t i = 0; i < count; ++i) {
        CEvent* event = events.GetAt(i);
        if (!event)
            continue;
        // Three cases: the type's name for families, "Died" for an English death with a date or
        // place, and otherwise the participle, which reads on into the details in the next column.
        QString text;
        if (label == LabelTypeName)
            text = event->GetTypeName(language);
        else if (event->GetType() == kDeath && m_nLanguage == CLanguage::English
                 && !event->GetDatePlaceText(language).isEmpty())
            text = QStringLiteral("Died");
        else
            text = event->GetParticiple(language);
        table->AddText(row, 0, text);
        // The last event is announced so that its note gets no blank paragraph after it.
        WriteEventDetails(table, row, 1, event, i + 1 == count, notes);
        // The row is the caller's own counter and ends at the first free row, which WriteFamily()
        // uses for the children. A null event takes no row.
        ++row;
    }
}

void CReportPerson::WriteEventDetails(CLayoutTable* table, int32_t row, int32_t column, CEvent* event, bool last,
                                      CSourceNoteList& notes)
{
    const CLanguage language(m_nLanguage);
    CText details(event->GetDatePlaceCauseText(language));
    // The mark belongs to the date, place and cause, so it goes in before the note's paragraphs,
    // which follow in the same cell.
    details.AppendItem(GetMark(notes, event));
    table->AddElement(row, column, Paragraph(AppendFullStop(details)));
    const CArray<CText> lines = event->GetNote().GetParagraphs(m_bShowConfidentialNotes ? NoteBoth : NotePublic);
    for (uint32_t i = 0; i < lines.GetCount(); ++i)
        table->AddElement(row, column, Paragraph(lines.GetAt(i)));
    if (lines.GetCount() > 0) {
        // A row with a note may be cut across pages.
        table->GetRow(row)->m_bKeepTogether = 0;
        // Separates the note from the next event's row. The last row needs no such gap.
        if (!last)
            table->AddElement(row, column, NewLayoutParagraph());
    }
}

void CReportPerson::WriteFamily(CLayout* layout, CFamily* family, CPerson* partner, CSourceNoteList& notes)
{
    const CLanguage language(m_nLanguage);
    // A divorce implies a marriage, so a couple with only a divorce recorded still gets the
    // wording for the married.
    const bool married = family->HasEvent(kMarriage) || family->HasEvent(kDivorce);
    const bool children = family->GetChildren().GetCount() > 0;
    // Picks the heading by the strongest fact known: married comes first, then having children,
    // then neither. A married couple with children gets 116, not 45.
    const int32_t word = married ? 116 : children ? 45 : 156;
    // An unknown partner appears as "?" in the heading, and the partner's row below is left out.
    const CText partnerName = partner ? partner->GetTitleAndName() : CText(QStringLiteral("?"));
    AddSectionHeading(layout, language.FormatWordRich(word, partnerName), true);

    CLayoutTable* table = NewLayoutTable();
    table->m_nCellPadding = m_nFontSize * 7 / 10;
    layout->AddElement(table);
    int32_t row = 0;
    if (partner) {
        const bool woman = partner->GetSex() == CPerson::Woman;
        // The label depends on both marriage and sex: a married woman gets 186, an unmarried one
        // 154. A partner not recorded as a woman gets 187 or 155.
        const int32_t label = married ? (woman ? 186 : 187) : (woman ? 154 : 155);
        table->AddText(row, 0, language.GetWord(label));
        table->AddText(row, 1, GetNameBirthDeath(partner, notes));
        ++row;
    }
    CEvents& events = family->GetEvents();
    if (events.GetCount() > 0) {
        // An empty row sets the events apart from the partner, but only when something stands
        // above. The increment takes effect after the old value is passed: with the partner in row
        // 0, the empty text goes in row 1 and the events start in row 2.
        if (row > 0)
            table->AddText(row++, 0, QString());
        WriteEventRows(table, row, events, LabelTypeName, notes);
    }
    if (children) {
        if (row > 0)
            table->AddText(row++, 0, QString());
        const CPersons& list = family->GetChildren();
        for (uint32_t i = 0; i < list.GetCount(); ++i) {
            CPerson* child = list.GetAt(i);
            if (!child)
                continue;
            // A child not recorded as a woman gets word 180, so unrecorded sex falls under that
            // word as well.
            table->AddText(row, 0, language.GetWord(child->GetSex() == CPerson::Woman ? 71 : 180));
            table->AddText(row, 1, GetNameBirthDeath(child, notes));
            ++row;
        }
        layout->AddEmptyParagraphs(1, false);
    }
    AddNoteLines(layout, family->GetNote());
}

void CReportPerson::WriteNotes(CLayout* layout, CPerson* person)
{
    const CArray<CText> lines =
        person->GetNote().GetParagraphs(m_bShowConfidentialNotes ? NoteBoth : NotePublic);
    // Tested before the heading is added, so that no heading stands without text.
    if (lines.GetCount() == 0)
        return;
    AddSectionHeading(layout, CText(CLanguage(m_nLanguage).GetWord(146)));
    for (uint32_t i = 0; i < lines.GetCount(); ++i)
        layout->AddElement(Paragraph(lines.GetAt(i)));
    layout->AddEmptyParagraphs(1, false);
}

void CReportPerson::WritePersonalHistory(CLayout* layout, CPerson* person, CSourceNoteList& notes)
{
    CEvents history = person->GetPersonalHistory(true);
    if (history.GetCount() == 0)
        return;
    const CLanguage language(m_nLanguage);
    AddSectionHeading(layout, CText(language.GetWord(161)));
    // The history is a local collection, so sorting it leaves the person's own event list in its
    // order. The loop below relies on date order to know which rows come after the death.
    history.SortByDate(0);

    // Tells the person's own events from the others in the history by the event object itself. It
    // decides below whether a partner is named and which death ends the ages.
    std::unordered_set<const CEvent*> own;
    for (const CEvent* event : person->GetEvents())
        own.insert(event);

    std::unique_ptr<CLayoutTable> table(NewLayoutTable());
    table->m_nCellPadding = m_nFontSize * 7 / 10;
    table->AddText(0, 0, language.GetWord(215));
    table->AddText(0, 1, language.GetWord(2));
    table->AddText(0, 2, language.GetWord(94));
    int32_t row = 1;
    // Cleared after the row of the person's own death has got its age. That row therefore still
    // shows the age at death, and later rows have an empty age.
    bool alive = true;
    for (uint32_t i = 0; i < history.GetCount(); ++i) {
        CEvent* event = history.GetAt(i);
        // An event without a date that can be shown has no place in a chronology. It is skipped
        // before the row is counted, so no gap appears.
        if (!event || event->GetDate().Format(language).isEmpty())
            continue;
        table->AddText(row, 0, event->GetDate().FormatYearCompact(language));
        QString age;
        if (alive) {
            const CDateDifference difference = person->GetAgeAt(event->GetDate());
            // Only an exact difference is shown, and only in its largest unit: 30 years 2 months
            // gives 30 years, 0 years 5 months 12 days gives 5 months. On the day of birth the
            // difference is zero and the age stays empty.
            if (difference.m_nKind == CDateDifference::Exact) {
                if (difference.m_nYears >= 1)
                    age = language.FormatWordInt(5, difference.m_nYears);
                else if (difference.m_nMonths >= 1)
                    age = language.FormatWordInt(4, difference.m_nMonths);
                else if (difference.m_nDays > 0)
                    age = language.FormatWordInt(3, difference.m_nDays);
            }
        }
        table->AddText(row, 1, age);
        table->GetCell(row, 1)->m_nHorzAlign = CLayoutTableCell::AlignRight;

        CText what;
        if (CPerson* relative = event->m_pPerson) {
            what = GetRelativeEventText(person, relative, event, notes);
            // For a grandchild, the parent between the two is named as well: the father when the
            // person is a paternal grandparent, the mother when a maternal one. Other relatives,
            // and grandchildren whose parent is unknown, get no addition.
            CPerson* parent = person->IsPaternalGrandparentOf(relative)   ? relative->GetFather()
                              : person->IsMaternalGrandparentOf(relative) ? relative->GetMother()
                                                                          : nullptr;
            if (parent) {
                what.AppendString(QStringLiteral(", ")
                                  + language.GetWordLowerFirst(relative->GetSex() == CPerson::Woman ? 72 : 181)
                                  + u' ');
                what.Append(GetName(parent));
            }
        } else {
            what.AppendString(event->GetTypeName(language) + u' ');
            // The partner is named only for events outside the person's own list.
            if (!own.count(event) && event->m_pPartner) {
                what.Append(GetName(event->m_pPartner));
                what.AppendString(QStringLiteral(" "));
            }
            what.AppendString(event->GetDatePlaceText(language));
            what.AppendItem(GetMark(notes, event));
            // Only a death in the person's own list ends the ages. The death of a relative takes
            // the branch above and leaves them running.
            if (own.count(event) && event->GetType() == kDeath)
                alive = false;
        }
        table->AddText(row, 2, what);
        ++row;
    }
    layout->AddElement(table.release());
    layout->AddEmptyParagraphs(1, false);
}

// Joins relation, name, date and place into one phrase with the source mark last. Only births and
// deaths get a word for the event; for other types the date and place follow the name directly.
CText CReportPerson::GetRelativeEventText(const CPerson* person, CPerson* relative, CEvent* event,
                                          CSourceNoteList& notes) const
{
    const CLanguage language(m_nLanguage);
    CText text(person->GetRelationWord(language, relative) + u' ');
    text.Append(GetName(relative));
    text.AppendString(QStringLiteral(" "));
    if (event->GetType() == kBirth)
        text.AppendString(language.GetWord(107) + u' ');
    else if (event->GetType() == kDeath)
        text.AppendString(language.GetWord(83) + u' ');
    text.AppendString(event->GetDatePlaceText(language));
    text.AppendItem(GetMark(notes, event));
    return text;
}

void CReportPerson::WriteDocuments(CLayout* layout, CPerson* person)
{
    // Stays null until the first document is found, and so also tells whether the section was
    // started. A person with only pictures gets neither heading nor closing blank.
    CLayoutTable* table = nullptr;
    int32_t row = 0;
    for (CMultimedia* item : person->GetMultimedias()) {
        if (!item || !item->IsDocument())
            continue;
        if (!table) {
            AddSectionHeading(layout, CText(CLanguage(m_nLanguage).GetWord(86)));
            table = NewLayoutTable();
            table->m_nCellPadding = m_nFontSize * 7 / 10;
            layout->AddElement(table);
        }
        table->AddText(row, 0, item->GetTitle());
        table->AddText(row, 1, MarkLinks(item->GetFile()));
        ++row;
    }
    if (table)
        layout->AddEmptyParagraphs(1, false);
}

void CReportPerson::WritePhotos(CLayout* layout, CPerson* person)
{
    // Collected first because the number decides whether the section is written at all, and the
    // index in this list gives each picture's place in the grid.
    CPointerArray<CMultimedia> pictures;
    for (CMultimedia* item : person->GetMultimedias())
        if (item && !item->IsDocument())
            pictures.Add(item);
    // One picture is not repeated.
    if (pictures.GetCount() < 2)
        return;
    const CLanguage language(m_nLanguage);
    layout->AddEmptyParagraphs(1, false);
    std::unique_ptr<CLayoutTable> table(NewLayoutTable());
    table->m_nWidth = -100;
    table->m_nCellPadding = 283;
    table->SetColumnWidth(0, -50);
    table->SetColumnWidth(1, -50);
    for (uint32_t i = 0; i < pictures.GetCount(); ++i) {
        CMultimedia* picture = pictures.GetAt(i);
        // Fills two columns from left to right: picture 3 goes to row 1, column 1, and picture 4
        // to row 2, column 0.
        const int32_t row = int32_t(i / 2), column = int32_t(i % 2);
        table->AddElement(row, column, NewLayoutImage(picture));
        const QString date = picture->GetDateText(language);
        if (!date.isEmpty())
            table->AddText(row, column, date);
        // Only the public part of a picture's note is printed, whatever the option for
        // confidential notes says. The caption in the header follows the same rule.
        const CArray<CText> lines = picture->GetNote().GetParagraphs(NotePublic);
        for (uint32_t k = 0; k < lines.GetCount(); ++k)
            table->AddElement(row, column, Paragraph(lines.GetAt(k)));
        // Leaves space at the foot of the cell before the next row of pictures.
        table->AddElement(row, column, NewLayoutParagraph());
    }
    layout->AddElement(table.release());
}

void CReportPerson::WriteToDo(CLayout* layout, CPerson* person)
{
    // The option is tested here, so WritePerson() can call this without a condition.
    if (!m_bShowToDoNotes || !person->HasToDo())
        return;
    AddSectionHeading(layout, CText(CLanguage(m_nLanguage).GetWord(206)));
    const CArray<CText> lines = person->GetToDoNote().GetParagraphs(NotePublic);
    for (uint32_t i = 0; i < lines.GetCount(); ++i)
        layout->AddElement(Paragraph(lines.GetAt(i)));
    layout->AddEmptyParagraphs(1, false);
}

} // namespace Tolvhus
