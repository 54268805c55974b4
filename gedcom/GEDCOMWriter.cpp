/*
 * Writes persons, families and sources as a GEDCOM 5.5 file, line by line through a stream that
 * handles the character set. A run writes the header, gives every record its id, and then writes
 * the persons, the families, the cited sources, the submitter and the trailer. The ids live in
 * text fields of the model objects, so records can refer to others that come later in the file.
 * Sources come after persons and families because writing an event's citation is what marks a
 * source for output. The progress dialog is polled between records, and a cancelled run ends
 * without submitter and trailer.
 */
#include "gedcom/GEDCOMWriter.h"

#include "gedcom/GedcomIds.h"
#include "dates/Date.h"
#include "foundation/Language.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/Version.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/ExportOptions.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"

namespace Tolvhus {

namespace {

// Source marks: the source was cited by a written event.
constexpr int32_t kCitedMarks = 0x3;
// The longest piece of a value on one line.
constexpr int kMaxPiece = 120;

// The blank after the number is included, so callers append the tag or id directly.
QString Level(int level)
{
    return QString::number(level) + u' ';
}

} // namespace

// Builds one date from the parts that are known: 1900, 0, 0 gives "1900", and -44, 3, 15 gives "15
// MAR 44 (B.C.)". A zero day and a month outside 1 to 12 are left out.
QString FormatGEDCOMDateValue(int32_t year, int32_t month, int32_t day)
{
    static const char* const s_months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                           "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    QString text;
    if (day != 0)
        text += QString::number(day) + u' ';
    if (month >= 1 && month <= 12)
        text += QLatin1String(s_months[month - 1]) + u' ';
    // Negated in 64 bits, because the smallest int32_t has no positive counterpart in 32 bits.
    text += QString::number(year < 0 ? -int64_t(year) : int64_t(year));
    if (year < 0)
        text += QStringLiteral(" (B.C.)");
    return text;
}

// Puts the GEDCOM keyword for the kind of date around one or two formatted values. A Between date
// with the years 1900 and 1905 alone gives "BET 1900 AND 1905". An unlisted kind gives an empty
// string.
QString FormatGEDCOMDate(const CDate& date)
{
    const QString d1 = FormatGEDCOMDateValue(date.GetYear(), date.GetMonth(), date.GetDay());
    // A lambda, so that the second date is read only for the two kinds that have one.
    auto d2 = [&] { return FormatGEDCOMDateValue(date.GetSecondYear(), date.GetSecondMonth(), date.GetSecondDay()); };
    switch (date.GetKind()) {
    case CDate::Exact: return d1;
    case CDate::From: return QStringLiteral("FROM ") + d1;
    case CDate::To: return QStringLiteral("TO ") + d1;
    case CDate::FromTo: return QStringLiteral("FROM ") + d1 + QStringLiteral(" TO ") + d2();
    case CDate::Before: return QStringLiteral("BEF ") + d1;
    case CDate::After: return QStringLiteral("AFT ") + d1;
    case CDate::Between: return QStringLiteral("BET ") + d1 + QStringLiteral(" AND ") + d2();
    case CDate::About: return QStringLiteral("ABT ") + d1;
    case CDate::Estimated: return QStringLiteral("EST ") + d1;
    case CDate::Interpreted: return QStringLiteral("INT ") + d1 + QStringLiteral(" (") + date.GetText() + u')';
    case CDate::TextOnly: return u'(' + date.GetText() + u')';
    default: return QString();
    }
}

// Returns an empty string, never null, for a type without a tag of its own; WriteEvent tests the
// first character to choose its fallback. Both kinds of user-defined event share EVEN and are told
// apart by the TYPE line below it.
const char* GetGEDCOMEventTag(int32_t type)
{
    switch (type) {
    case EventAdoption: return "ADOP";
    case EventBurial: return "BURI";
    case EventBirth: return "BIRT";
    case EventChristening: return "CHR";
    case EventConfirmation: return "CONF";
    case EventDeath: return "DEAT";
    case EventDivorce: return "DIV";
    case EventEducation: return "EDUC";
    case EventEmigration: return "EMIG";
    case EventEngagement: return "ENGA";
    case EventGraduation: return "GRAD";
    case EventImmigration: return "IMMI";
    case EventMarriage: return "MARR";
    case EventMarriageBanns: return "MARB";
    case EventProbate: return "PROB";
    case EventWill: return "WILL";
    case EventResidence: return "RESI";
    case EventRetirement: return "RETI";
    case EventOwnPersonal:
    case EventOwnFamily: return "EVEN";
    default: return "";
    }
}

// Each export gets a fresh writer. The character set comes from the global GEDCOM options and not
// from the options passed in.
bool ExportGEDCOM(CSimpleFile* file, CProgressDialog* progress, const ExportOptionsType* options,
                  CPersons* persons, CFamilies* families, CSources* sources, bool* charactersLost)
{
    CGEDCOMWriter writer;
    return writer.Write(file, g_gedcomOptions.CharacterSet, progress, options, persons, families, sources,
                        charactersLost);
}

CGEDCOMWriter::~CGEDCOMWriter()
{
    m_pProgress = nullptr;
}

// Without a progress dialog a run cannot be cancelled.
bool CGEDCOMWriter::IsCancelled() const
{
    return m_pProgress && m_pProgress->IsCancelled();
}

// Returns false when the user cancelled and passes exceptions on to the caller. The dialog, the
// options and charactersLost may be null; a null list is skipped. The run overwrites the working
// texts and citation marks in the model objects, so two exports of the same lists must not
// overlap.
bool CGEDCOMWriter::Write(CSimpleFile* file, int32_t characterSet, CProgressDialog* progress,
                          const ExportOptionsType* options, CPersons* persons, CFamilies* families,
                          CSources* sources, bool* charactersLost)
{
    m_pProgress = progress;
    if (charactersLost)
        *charactersLost = false;
    static const ExportOptionsType s_defaults;
    // Null options mean a default-constructed set, shared by all runs and never changed.
    const ExportOptionsType& o = options ? *options : s_defaults;
    if (m_pProgress)
        m_pProgress->SetStep(4, LoadResString(IDS_GEDCOM_PREPARING_EXPORT));
    m_stream.Attach(file, progress);
    m_stream.SetOutputCharacterSet(characterSet);

    try {
        const QString product = GetProductNameText();
        Line(QStringLiteral("0 HEAD"));
        Line(QStringLiteral("1 SOUR ") + product);
        Line(QStringLiteral("2 VERS V") + GetProductVersionText());
        Line(QStringLiteral("2 NAME ") + product);
        Line(QStringLiteral("1 DEST ") + product);
        Line(QStringLiteral("1 DATE ") + FormatGEDCOMDate(CDate::Today()));
        Line(QStringLiteral("1 SUBM @SUBM1@"));
        Line(QStringLiteral("1 FILE ") + m_stream.GetFilePath());
        Line(QStringLiteral("1 GEDC"));
        Line(QStringLiteral("2 VERS 5.5"));
        Line(QStringLiteral("2 FORM LINEAGE-LINKED"));
        // The CHAR line has to agree with the set given to the stream above, since a reader
        // decodes the file by it. A set not listed here gets no CHAR line.
        switch (characterSet) {
        case CGEDCOMStream::OUTPUT_ANSEL: Line(QStringLiteral("1 CHAR ANSEL")); break;
        case CGEDCOMStream::OUTPUT_UTF8: Line(QStringLiteral("1 CHAR UTF-8")); break;
        case CGEDCOMStream::OUTPUT_ANSI: Line(QStringLiteral("1 CHAR ANSI")); break;
        default: break;
        }
        Line(QStringLiteral("1 LANG Swedish"));
        WriteNote(1, o.Submitter.GetNote(), false);
        if (m_pProgress)
            m_pProgress->SetProgress(1);

        // Ids over the whole lists, marked or not, anew in every run.
        if (persons) {
            // Ids come from the list position, so the first person is @I1@. A null entry uses up
            // its number, which leaves a gap but keeps the ids unique.
            for (uint32_t i = 0; i < persons->GetCount(); ++i) {
                if (CPerson* p = persons->GetAt(i))
                    p->m_strTransientText = QStringLiteral("@I%1@").arg(i + 1);
            }
        }
        if (m_pProgress)
            m_pProgress->SetProgress(2);
        if (families) {
            for (uint32_t i = 0; i < families->GetCount(); ++i) {
                if (CFamily* f = families->GetAt(i))
                    f->m_strWorkingText = QStringLiteral("@F%1@").arg(i + 1);
            }
        }
        if (m_pProgress)
            m_pProgress->SetProgress(3);
        if (sources) {
            for (uint32_t i = 0; i < sources->GetCount(); ++i) {
                if (CSource* s = sources->GetAt(i)) {
                    s->m_strWorkingText = QStringLiteral("@S%1@").arg(i + 1);
                    // Marks left from an earlier export would otherwise bring in sources that this
                    // one does not cite.
                    s->m_nFlags &= ~kCitedMarks;
                }
            }
        }

        // Runs one list as one step of the progress dialog, asking about cancellation before each
        // record, so a record once begun is written whole. After a cancellation the later passes
        // return at once.
        auto pass = [&](auto* list, uint32_t stepText, auto&& write) {
            if (IsCancelled() || !list)
                return;
            const uint32_t total = list->GetCount();
            if (m_pProgress)
                m_pProgress->SetStep(total, LoadResString(stepText));
            for (uint32_t i = 0; i < total; ++i) {
                if (IsCancelled())
                    return;
                write(list->GetAt(i));
                if (m_pProgress)
                    m_pProgress->SetProgress(i);
            }
        };
        pass(persons, IDS_GEDCOM_EXPORTING_PERSONS, [&](CPerson* p) { WritePerson(o, 0, p); });
        pass(families, IDS_GEDCOM_EXPORTING_FAMILIES, [&](CFamily* f) { WriteFamily(o, 0, f); });
        // The same option controls the citations in WriteEvent, so SOUR links and source records
        // are switched on and off together.
        if (o.IncludeSources)
            pass(sources, IDS_GEDCOM_EXPORTING_SOURCES, [&](CSource* s) { WriteSource(0, s); });

        if (!IsCancelled()) {
            const CAddress& address = o.Submitter.GetAddress();
            Line(QStringLiteral("0 @SUBM1@ SUBM"));
            Line(QStringLiteral("1 NAME ") + o.Submitter.GetName());
            const CStrings& lines = address.GetLines();
            // The ADDR line is written even without an address. Otherwise the first line follows
            // the tag and the others become CONT lines one level down.
            if (lines.GetCount() == 0) {
                Line(QStringLiteral("1 ADDR"));
            } else {
                Line(QStringLiteral("1 ADDR ") + lines.GetAt(0));
                for (int32_t i = 1; i < lines.GetCount(); ++i)
                    Line(QStringLiteral("2 CONT ") + lines.GetAt(i));
            }
            Line(QStringLiteral("1 PHON ") + address.GetPhone());
            Line(QStringLiteral("0 TRLR"));
            // Asked only after the last line, when all text has been through the stream. A
            // cancelled or failed run leaves the result false.
            if (charactersLost)
                *charactersLost = m_stream.HasLostCharacters();
        }
        // Reached after a cancellation too, so the records written so far end up in the file.
        m_stream.Flush();
    } catch (...) {
        // What was written before a failure stays in the file.
        try {
            m_stream.Flush();
        } catch (...) {
            // The first failure is the one the user sees; a second one
            // while flushing what was written would only hide it.
        }
        throw;
    }
    return !IsCancelled();
}

// Writes a person marked for export, with the id as the record head and the rest one level down.
// Links are written only to families that are exported themselves, so none points at an absent
// record.
void CGEDCOMWriter::WritePerson(const ExportOptionsType& o, int level, CPerson* person)
{
    if (!person || !person->HasMark(CPerson::MarkExport))
        return;
    const QString l0 = Level(level);
    const QString l1 = Level(level + 1);
    Line(l0 + person->m_strTransientText + QStringLiteral(" INDI"));
    Line(l1 + QStringLiteral("NAME ") + person->GetGivenNames() + QStringLiteral(" /") + person->GetSurnames() + u'/');
    if (o.IncludeReferenceNumbers && !person->GetReferenceNumber().isEmpty())
        Line(l1 + QStringLiteral("REFN ") + person->GetReferenceNumber());
    Line(l1 + (person->GetSex() == 0 ? QStringLiteral("SEX M") : QStringLiteral("SEX F")));
    // Asked once for the whole list; when every class is selected, the events need no test of
    // their own.
    const bool allEvents = o.EventClasses.AreAllSelected();
    for (const CEvent* event : person->GetEvents()) {
        if (allEvents || o.EventClasses.IsSelected(event))
            WriteEvent(o, level + 1, event);
    }
    if (o.IncludeTitles && !person->GetTitle().isEmpty())
        Line(l1 + QStringLiteral("TITL ") + person->GetTitle());
    if (o.IncludeOccupations && !person->GetOccupations().isEmpty())
        Line(l1 + QStringLiteral("OCCU ") + person->GetOccupations());
    if (const CFamilies* own = person->GetOwnFamilies()) {
        for (const CFamily* f : *own) {
            // The same bit that WriteFamily tests before it writes a family.
            if (f && (f->m_nFlags & 1))
                Line(l1 + QStringLiteral("FAMS ") + f->m_strWorkingText);
        }
    }
    if (const CFamily* f = person->GetFamilyAsChild(); f && (f->m_nFlags & 1))
        Line(l1 + QStringLiteral("FAMC ") + f->m_strWorkingText);
    if (o.IncludeNotes)
        WriteNote(level + 1, person->GetNote(), o.IncludeConfidentialNotes);
    for (const CMultimedia* item : person->GetMultimedias())
        WriteMultimedia(level + 1, item);
    if (o.IncludeToDoNotes)
        WriteToDoNote(level + 1, person->GetToDoNote());
    Line(l1 + QStringLiteral("CHAN"));
    WriteDate(level + 2, person->GetLastChanged());
}

// The counterpart of WritePerson. Husband, wife and children are named only if they carry the
// export mark, so a family can appear with some of its members left out.
void CGEDCOMWriter::WriteFamily(const ExportOptionsType& o, int level, CFamily* family)
{
    if (!family || !(family->m_nFlags & 1))
        return;
    const QString l1 = Level(level + 1);
    Line(Level(level) + family->m_strWorkingText + QStringLiteral(" FAM"));
    if (!family->GetReferenceNumber().isEmpty())
        Line(l1 + QStringLiteral("REFN ") + family->GetReferenceNumber());
    if (const CPerson* h = family->GetHusband(); h && h->HasMark(CPerson::MarkExport))
        Line(l1 + QStringLiteral("HUSB ") + h->m_strTransientText);
    if (const CPerson* w = family->GetWife(); w && w->HasMark(CPerson::MarkExport))
        Line(l1 + QStringLiteral("WIFE ") + w->m_strTransientText);
    for (const CPerson* child : family->GetChildren()) {
        if (child && child->HasMark(CPerson::MarkExport))
            Line(l1 + QStringLiteral("CHIL ") + child->m_strTransientText);
    }
    const bool allEvents = o.EventClasses.AreAllSelected();
    for (const CEvent* event : family->GetEvents()) {
        if (allEvents || o.EventClasses.IsSelected(event))
            WriteEvent(o, level + 1, event);
    }
    if (o.IncludeNotes)
        WriteNote(level + 1, family->GetNote(), o.IncludeConfidentialNotes);
    Line(l1 + QStringLiteral("CHAN"));
    WriteDate(level + 2, family->GetLastChanged());
}

// Writes an event with its details one level down. For a person's birth, BIRT is at level 1, DATE
// and PLAC at 2 and the note of the place at 3. An event below the required citation quality is
// dropped whole, and its source then gets no mark from it.
void CGEDCOMWriter::WriteEvent(const ExportOptionsType& o, int level, const CEvent* event)
{
    if (!event || !event->MeetsCitationQuality(o.Quality))
        return;
    const QString l1 = Level(level + 1);
    const int32_t type = event->GetType();
    const char* tag = GetGEDCOMEventTag(type);
    if (*tag) {
        Line(Level(level) + QLatin1String(tag));
        // EVEN says nothing about what happened, so the user's own text names the event.
        if (type == EventOwnPersonal || type == EventOwnFamily)
            Line(l1 + QStringLiteral("TYPE ") + event->GetText());
    } else {
        // A type the program does not make itself keeps its place in the
        // file as a generic event named by its type.
        Line(Level(level) + QStringLiteral("EVEN"));
        Line(l1 + QStringLiteral("TYPE ") + GetEventTypeName(type, CLanguage()));
    }
    WriteDate(level + 1, event->GetDate());
    // The extra text is taken as a cause of death for this type alone.
    if (type == EventDeath && o.IncludeCauseOfDeath && !event->GetExtraText().isEmpty())
        Line(l1 + QStringLiteral("CAUS ") + event->GetExtraText());
    const CPlace* place = event->GetPlace();
    if (place && !place->GetName().isEmpty()) {
        Line(l1 + QStringLiteral("PLAC ") + place->GetName());
        // The confidential part of a place note is left out whatever the options say.
        if (o.IncludePlaceNotes)
            WriteNote(level + 2, place->GetNote(), false);
    }
    if (o.IncludeSources)
        WriteCitation(o, level + 1, event->GetCitation());
    if (o.IncludeEventNotes)
        WriteNote(level + 1, event->GetNote(), o.IncludeEventConfidentialNotes);
}

// Writes the link from an event to its source and marks that source, which WriteSource later
// requires. With the citation details switched off, the link and the mark remain.
void CGEDCOMWriter::WriteCitation(const ExportOptionsType& o, int level, const CSourceCitation& citation)
{
    CSource* source = citation.GetSource();
    if (!source)
        return;
    const QString l1 = Level(level + 1);
    const QString l2 = Level(level + 2);
    Line(Level(level) + QStringLiteral("SOUR ") + source->m_strWorkingText);
    if (o.IncludeSourceCitations) {
        Line(l1 + QStringLiteral("PAGE ") + citation.GetReference());
        const CNote note = citation.GetNote();
        const bool hasText = !note.IsEmpty(0);
        // DATA only groups the lines below it, so it is left out when there is neither a date nor
        // a text.
        if (!citation.GetDate().IsEmpty() || hasText) {
            Line(l1 + QStringLiteral("DATA"));
            WriteDate(level + 2, citation.GetDate());
            if (hasText)
                WriteNoteValue(level + 2, QStringLiteral("TEXT"), note);
        }
        // The quality is written whenever it is stated, also for a citation
        // without other details, so that it survives a round trip.
        const int32_t quality = citation.GetQuality();
        if (quality >= 0 && quality <= 3)
            Line(l1 + QStringLiteral("QUAY ") + QString::number(quality));
    }
    // Has to happen for every SOUR link written, or the link would point at a record that
    // WriteSource skips.
    source->m_nFlags |= kCitedMarks;
}

// Writes a linked document or photo as an embedded OBJE structure that refers to its file by path
// or address; the content itself is not written.
void CGEDCOMWriter::WriteMultimedia(int level, const CMultimedia* item)
{
    if (!item)
        return;
    // Documents and photos have separate switches, both in the global GEDCOM options and not in
    // the options of the run.
    if (item->IsDocument() ? !g_gedcomOptions.ExportLinks : !g_gedcomOptions.ExportPhotos)
        return;
    const QString l1 = Level(level + 1);
    Line(Level(level) + QStringLiteral("OBJE "));
    Line(l1 + (item->IsDocument() ? QStringLiteral("TYPE DOCUMENT") : QStringLiteral("TYPE PHOTO")));
    Line(l1 + QStringLiteral("FORM ") + (item->IsWebLink() ? QStringLiteral("URL") : item->GetFileExtension()));
    // An item without a title is shown under the title of its file.
    Line(l1 + QStringLiteral("TITL ") + (item->GetTitle().isEmpty() ? item->GetFileTitle() : item->GetTitle()));
    Line(l1 + QStringLiteral("FILE ") + item->GetFile());
    WriteDate(level + 1, item->GetDate());
    const CNote note = item->GetNote();
    if (!note.IsEmpty(0))
        WriteNote(level + 1, note, false);
}

// Writes a source only if a citation marked it during this run, so it must be called after all
// persons and families are done.
void CGEDCOMWriter::WriteSource(int level, CSource* source)
{
    if (!source || !(source->m_nFlags & kCitedMarks))
        return;
    const QString l1 = Level(level + 1);
    Line(Level(level) + source->m_strWorkingText + QStringLiteral(" SOUR"));
    const CNote title = source->GetTitleNote();
    // Without a title text the name of the source stands in. ABBR below carries the name in both
    // cases.
    if (title.IsEmpty(0))
        Line(l1 + QStringLiteral("TITL ") + source->GetName());
    else
        WriteNoteValue(level + 1, QStringLiteral("TITL"), title);
    Line(l1 + QStringLiteral("ABBR ") + source->GetName());
    WriteNoteValue(level + 1, QStringLiteral("AUTH"), source->GetAuthorNote());
    WriteNoteValue(level + 1, QStringLiteral("PUBL"), source->GetPublicationNote());
}

// An empty date writes no line, so callers need not test for it.
void CGEDCOMWriter::WriteDate(int level, const CDate& date)
{
    if (date.IsEmpty())
        return;
    Line(Level(level) + QStringLiteral("DATE ") + FormatGEDCOMDate(date));
}

// Writes a text as one value, with the first line after the tag and each further one as CONT. Only
// a CR LF pair breaks a line. "A\r\nB" as a level 1 NOTE gives "1 NOTE A" and "2 CONT B".
void CGEDCOMWriter::WriteValue(int level, const QString& tag, const QString& text)
{
    static const QString s_crlf = QStringLiteral("\r\n");
    qsizetype start = 0;
    bool first = true;
    for (qsizetype at = text.indexOf(s_crlf); at >= 0; at = text.indexOf(s_crlf, start)) {
        WriteValueLine(level, tag, text.mid(start, at - start), first);
        first = false;
        start = at + 2;
    }
    // Nothing is left when the text is empty or ends in a line break, so an empty text writes no
    // line at all and a final break adds no empty CONT.
    if (start < text.size())
        WriteValueLine(level, tag, text.mid(start), first);
}

// Writes one line of a value, splitting it when it is longer than kMaxPiece. CONC pieces are
// joined without a break when read, while CONT starts a new line. A line of 300 characters without
// blanks becomes pieces of 120, 120 and 60. The limit counts the text alone, not the level and
// tag.
void CGEDCOMWriter::WriteValueLine(int level, const QString& tag, const QString& line, bool first)
{
    auto escaped = [](const QString& piece) { return piece.startsWith(u'@') ? u'!' + piece : piece; };
    const QString head = Level(level) + tag + u' ';
    const QString cont = Level(level + 1) + QStringLiteral("CONT ");
    const QString conc = Level(level + 1) + QStringLiteral("CONC ");
    if (line.size() <= kMaxPiece) {
        Line(first ? head + escaped(line) : cont + line);
        return;
    }
    // The cut: the largest position up to 120 with no blank on either side.
    auto cut = [](const QString& rest) {
        // Needs a text longer than kMaxPiece, since rest[kMaxPiece] is read first. Readers may
        // strip blanks at the ends of a line, so a cut beside one could join two words; cutting
        // inside a word loses nothing.
        for (int p = kMaxPiece; p >= 1; --p) {
            if (rest[p] != u' ' && rest[p - 1] != u' ')
                return p;
        }
        // No such place exists, for instance in a long run of blanks, so the piece is cut at full
        // length.
        return kMaxPiece;
    };
    QString rest = line;
    int p = cut(rest);
    Line(first ? head + escaped(rest.left(p)) : cont + rest.left(p));
    rest.remove(0, p);
    // A cut removes between 1 and 120 characters from a longer text, so the loop ends and at least
    // one character remains for the last CONC line.
    while (rest.size() > kMaxPiece) {
        p = cut(rest);
        Line(conc + rest.left(p));
        rest.remove(0, p);
    }
    Line(conc + escaped(rest));
}

// Splits a text at its blank lines and writes each paragraph as a separate value under the same
// tag: "A\r\n\r\nB" becomes two NOTE structures. An empty paragraph leaves no trace, as WriteValue
// writes nothing for it.
void CGEDCOMWriter::WriteParagraphs(int level, const QString& tag, const QString& text)
{
    static const QString s_paragraph = QStringLiteral("\r\n\r\n");
    qsizetype start = 0;
    for (qsizetype at = text.indexOf(s_paragraph); at >= 0; at = text.indexOf(s_paragraph, start)) {
        WriteValue(level, tag, text.mid(start, at - start));
        start = at + 4;
    }
    WriteValue(level, tag, text.mid(start));
}

// Part 0 of a note is the ordinary text and part 1 the confidential one. The latter is written
// only on request and under a tag of its own, so the two are never mixed in one NOTE.
void CGEDCOMWriter::WriteNote(int level, const CNote& note, bool withConfidential)
{
    if (!note.IsEmpty(0))
        WriteParagraphs(level, QStringLiteral("NOTE"), note.GetText(0));
    if (withConfidential && !note.IsEmpty(1))
        WriteParagraphs(level, QStringLiteral("_CONF_NOTE"), note.GetText(1));
}

void CGEDCOMWriter::WriteToDoNote(int level, const CNote& note)
{
    if (!note.IsEmpty(0))
        WriteParagraphs(level, QStringLiteral("_TODO_NOTE"), note.GetText(0));
}

// For tags that should occur once, such as TITL or AUTH. The text is not split into paragraphs, so
// a blank line inside it stays in the value as an empty CONT. The confidential part is never
// written here.
void CGEDCOMWriter::WriteNoteValue(int level, const QString& tag, const CNote& note)
{
    if (!note.IsEmpty(0))
        WriteValue(level, tag, note.GetText(0));
}

} // namespace Tolvhus
