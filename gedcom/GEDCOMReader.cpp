/*
 * Turns a GEDCOM file, once CGEDCOMStream has split it into lines, into persons, families, places
 * and sources of an incoming FamilyArchive. The level-0 records are read in passes: header,
 * submitter, notes and sources first, then persons, then families, so that an id is in its index
 * before another record refers to it. Places and sources are looked up by name in the existing
 * archive before new ones are made. What cannot be taken over is marked on its line as error,
 * warning or notice, and the logs are made from those marks at the end. The indexes and the tables
 * of earlier readings are members that last for one Read; Cleanup empties them however it ends.
 */
#include "gedcom/GEDCOMReader.h"

#include "foundation/Guard.h"
#include "gedcom/GEDCOMNameGrammar.h"
#include "gedcom/GEDCOMWriter.h"
#include "gedcom/GedcomIds.h"
#include "dates/Date.h"
#include "dates/GedcomDateGrammar.h"
#include "foundation/AVLTree.h"
#include "foundation/Exception.h"
#include "foundation/Paths.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/FamilyArchive.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/GEDCOMInformation.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"
#include "model/Submitter.h"

#include <vector>

namespace Tolvhus {

namespace {

using Stream = CGEDCOMStream;
using CRecord = CGEDCOMStream::CRecord;

// Two line breaks: the first ends the last line of the text before, the second leaves an empty
// line, so notes that are joined still read as paragraphs of their own.
const QString kParagraph = QStringLiteral("\r\n\r\n");
const QString kLineBreak = QStringLiteral("\r\n");

QString Value(const CRecord* line)
{
    return line->GetValue();
}

// A view of a line's text, good while its line is not let go of.
QStringView TextOf(CGEDCOMStream::TextView view)
{
    return QStringView(view.m_pText, view.m_nLength);
}

// A text value written by this program's writer begins with "!" when the
// text itself begins with "@".
QString Unescaped(const CRecord* line)
{
    const Stream::TextView v = line->Value();
    // The length is tested before the characters are looked at, as the value may be empty.
    // "!@home" gives "@home", while "!home" keeps its mark because no "@" follows it.
    if (v.m_nLength >= 2 && v[0] == u'!' && v[1] == u'@')
        return QStringView(v.m_pText + 1, v.m_nLength - 1).toString();
    return line->GetValue();
}

// Tells a reference such as "@N1@" from plain text. It looks at the raw value, so a text written
// as "!@..." is not taken for a reference.
bool StartsWithAt(const CRecord* line)
{
    return line->ValueLength() > 0 && line->Value()[0] == u'@';
}

// The whole value must equal the text, with the same case: for "N", the values "NO" and "n" both
// fail. The text must end with a zero character.
bool ValueIs(const CRecord* line, const char16_t* text)
{
    const Stream::TextView v = line->Value();
    int32_t i = 0;
    for (; text[i] != 0; ++i) {
        if (i >= v.m_nLength || v[i] != text[i])
            return false;
    }
    // The loop proves that the value begins with the text; this proves that nothing follows. Value
    // "NO" against "N" leaves i at 1 with a length of 2, so it does not match.
    return i == v.m_nLength;
}

QString Message43052(const QString& text)
{
    return FormatResString1(IDS_GEDCOM_INTERPRETED_AS, text);
}

// The event type for a tag below a person, or 0 when the tag is no event. ReadIndividual uses it
// twice, to count the events before it makes room and to choose what to do with a line, so a tag
// added here takes effect in both places.
int32_t IndividualEventType(int32_t tag)
{
    switch (tag) {
    case Stream::TAG_ADOP: return EventAdoption;
    case Stream::TAG_BIRT: return EventBirth;
    case Stream::TAG_BURI: return EventBurial;
    case Stream::TAG_CHR: return EventChristening;
    case Stream::TAG_CONF: return EventConfirmation;
    case Stream::TAG_DEAT: return EventDeath;
    case Stream::TAG_EDUC: return EventEducation;
    case Stream::TAG_EMIG: return EventEmigration;
    case Stream::TAG_EVEN: return EventOwnPersonal;
    case Stream::TAG_GRAD: return EventGraduation;
    case Stream::TAG_IMMI: return EventImmigration;
    case Stream::TAG_PROB: return EventProbate;
    case Stream::TAG_RESI: return EventResidence;
    case Stream::TAG_RETI: return EventRetirement;
    case Stream::TAG_WILL: return EventWill;
    default: return 0;
    }
}

// The counterpart for lines below a family, again with 0 for no event. EVEN gives another type
// here than for a person; ReadEvent treats the two alike, as events that carry a text of their
// own.
int32_t FamilyEventType(int32_t tag)
{
    switch (tag) {
    case Stream::TAG_DIV: return EventDivorce;
    case Stream::TAG_ENGA: return EventEngagement;
    case Stream::TAG_EVEN: return EventOwnFamily;
    case Stream::TAG_MARB: return EventMarriageBanns;
    case Stream::TAG_MARR: return EventMarriage;
    default: return 0;
    }
}

// The character set the stream detected, as the header's message names it.
QString CharacterSetName(int32_t code)
{
    switch (code) {
    case Stream::CHARSET_ANSEL: return QStringLiteral("ANSEL");
    case Stream::CHARSET_CP437: return QStringLiteral("Windows code page 437 (IBM PC)");
    case Stream::CHARSET_CP850: return QStringLiteral("Windows code page 850 (MS-DOS Latin 1)");
    case Stream::CHARSET_MACROMAN: return QStringLiteral("Windows code page 10000 (Apple Macintosh Roman)");
    case Stream::CHARSET_UTF8: return QStringLiteral("UTF-8 (Unicode)");
    case Stream::CHARSET_UTF16LE: return QStringLiteral("UTF-16 (Unicode, little endian)");
    case Stream::CHARSET_UTF16BE: return QStringLiteral("UTF-16 (Unicode, big endian)");
    default: return QStringLiteral("Windows code page 1252 (ISO Latin-1 Western European)");
    }
}

// A null tree counts as an empty one, so a caller need not test whether the index exists; it gets
// null for that and for an unknown key alike.
template <typename T>
T* LookupIn(const std::unique_ptr<CAVLTree>& tree, const QString& key)
{
    T* data = nullptr;
    if (tree && tree->Lookup(key, data))
        return data;
    return nullptr;
}

} // namespace

// Gathers the parts of a note in linear time: a record with thousands of
// NOTE lines appends to a buffer, and the note is set once at the end.
class CGEDCOMReader::CNoteText {
public:
    // The owner's note before the record's lines (null: none). Most records
    // have no note line: it is only read at the first one, and the owner
    // keeps it until the result is set.
    explicit CNoteText(const CNote* start) : m_pStart(start) {}

    // As setting the note to the current text, a paragraph and the text
    // would, without copying the current text.
    void Add(int part, const QString& text)
    {
        // Part 0 is the ordinary note text and part 1 takes the text of the CONF_NOTE lines;
        // another number is ignored rather than used as an index into the two-element arrays.
        if (part != 0 && part != 1)
            return;
        // The first text added to a part brings in what the owner's note already has there, so the
        // new text follows it instead of replacing it.
        if (!m_touched[part]) {
            m_text[part] = m_pStart ? m_pStart->GetText(part) : QString();
            m_blank[part] = CNote::IsBlank(m_text[part]);
        }
        m_touched[part] = true;
        const QString added = CNote::RemoveTrailingLineBreaks(text);
        // Blank text is replaced, not extended, so a note does not begin with an empty paragraph.
        // From a blank start, adding "A" and then "B" gives "A", two line breaks, "B". The blank
        // state is remembered so that the growing text is not scanned again at each addition.
        if (m_blank[part]) {
            m_text[part] = added;
            m_blank[part] = CNote::IsBlank(added);
        } else if (!added.isEmpty()) {
            m_text[part] += kParagraph;
            m_text[part] += added;
        }
    }

    bool IsTouched() const { return m_touched[0] || m_touched[1]; }

    // Starts from a copy of the owner's note and sets the touched parts alone, so a part that no
    // line added to keeps its text. Callers ask IsTouched first and leave the owner's note as it
    // is when no line added to it.
    CNote Result() const
    {
        CNote note = m_pStart ? *m_pStart : CNote();
        for (int part = 0; part < 2; ++part) {
            if (m_touched[part])
                note.SetText(part, m_text[part]);
        }
        return note;
    }

private:
    // Borrowed from the owner: the owner must outlive this object, and its note must stay
    // unchanged until Result has been taken, or the parts read late would start from another text.
    const CNote* m_pStart;
    QString m_text[2];
    bool m_blank[2] = {true, true};
    bool m_touched[2] = {false, false};
};

// Changes the letters a to z in place and leaves others, such as "å", as they are. The length and
// the position of each character stay the same; ParseDate relies on this to find a phrase of the
// upper-cased copy in the original.
void MakeUpperAscii(char16_t* text, int32_t length)
{
    for (int32_t i = 0; i < length; ++i) {
        if (text[i] >= u'a' && text[i] <= u'z')
            text[i] = char16_t(text[i] - u'a' + u'A');
    }
}

// Turns the grammar's date parts into numbers. An empty month gives 0; a month that is not one of
// the twelve names makes the call fail. The out values count only when the result is true, since
// the year is written before the month is checked. The day is passed on as it came.
bool ConvertDateParts(int32_t year, const char16_t* month, int32_t day, const char16_t* era, int32_t& outYear,
                      int32_t& outMonth, int32_t& outDay)
{
    // The limits are tested before the era changes the sign. From -10000 to 2100, and equally with
    // the sign turned, a year fits the int16_t that the callers narrow it to.
    if (year < -10000 || year > 2100)
        return false;
    // The era's wording does not matter here, only that there is one: year 44 with an era becomes
    // -44.
    outYear = era && era[0] != 0 ? -year : year;
    outMonth = 0;
    if (month && month[0] != 0) {
        static const char16_t* const s_months[] = {u"JAN", u"FEB", u"MAR", u"APR", u"MAY", u"JUN",
                                                   u"JUL", u"AUG", u"SEP", u"OCT", u"NOV", u"DEC"};
        for (int i = 0; i < 12 && outMonth == 0; ++i) {
            // The comparison is exact, so the month must be in capitals already; both callers
            // upper-case the value before matching. The length test keeps a longer word with the
            // same first three letters from passing. "MAR" is found at i = 2 and gives 3.
            if (std::char_traits<char16_t>::length(month) == 3 &&
                std::char_traits<char16_t>::compare(month, s_months[i], 3) == 0)
                outMonth = i + 1;
        }
        if (outMonth == 0)
            return false;
    }
    outDay = day;
    return true;
}

// Makes a new reader for each import, so no index or reading of one file can reach the next.
// Returns false when the user cancelled; what was read until then stays in the incoming archive.
// Exceptions are passed on to the caller.
bool ImportGEDCOM(CSimpleFile* file, CProgressDialog* progress, CGEDCOMInformation* information,
                  const FamilyArchive* existing, FamilyArchive& incoming, const GEDCOMImportOptions& options)
{
    CGEDCOMReader reader;
    return reader.Read(file, progress, information, existing, incoming, options);
}

CGEDCOMReader::CGEDCOMReader() = default;

CGEDCOMReader::~CGEDCOMReader()
{
    // Cleanup reports its progress, and the dialog may be gone by the time the reader is
    // destroyed, so the pointer is dropped first.
    m_pProgress = nullptr;
    Cleanup();
}

bool CGEDCOMReader::Read(CSimpleFile* file, CProgressDialog* progress, CGEDCOMInformation* information,
                         const FamilyArchive* existing, FamilyArchive& incoming, const GEDCOMImportOptions& options)
{
    m_pProgress = progress;
    m_pInformation = information;
    m_bKeepDocumentPaths = options.KeepDocumentPaths;
    m_bFeedLists = options.FeedLists;
    // The existing records are only looked up, never changed.
    m_pArchivePersons = existing ? &existing->Persons() : nullptr;
    m_pArchivePlaces = existing ? &existing->Places() : nullptr;
    m_pArchiveSources = existing ? &existing->Sources() : nullptr;
    m_pIncoming = &incoming;
    m_pNewPersons = &incoming.Persons();
    m_pNewFamilies = &incoming.Families();
    m_pNewPlaces = &incoming.Places();
    m_pNewSources = &incoming.Sources();
    bool result = false;
    // Cleanup has to run on failure as well, because the note index holds notes that nobody else
    // deletes. The exception then goes on to the caller, and records already put into the incoming
    // archive remain there.
    try {
        m_stream.Attach(file, progress);
        m_stream.Parse();
        // When one source is to replace the citations of the events, the file's own sources are
        // not read at all: ApplySourceMode would overwrite them.
        result = RunPasses(options.SourceMode != SOURCES_REPLACE_ALL, options.Logs);
        // Must come before Cleanup, since it looks the source up in the indexes that Cleanup
        // drops. It also runs after a cancelled import, on the records read so far.
        ApplySourceMode(options.SourceMode, options.SourceName);
    } catch (...) {
        Cleanup();
        throw;
    }
    Cleanup();
    return result;
}

// Without a progress dialog there is nobody to cancel, so the answer is false and the import runs
// to its end.
bool CGEDCOMReader::IsCancelled() const
{
    return m_pProgress && m_pProgress->IsCancelled();
}

void CGEDCOMReader::SetStep(uint32_t total, uint32_t textId)
{
    if (m_pProgress)
        m_pProgress->SetStep(total, LoadResString(textId));
}

void CGEDCOMReader::SetProgress(uint32_t done)
{
    if (m_pProgress)
        m_pProgress->SetProgress(done);
}

// Marks the lines below the given line, not the line itself, whose own mark is the caller's
// business. The stack holds first children; the inner loop then walks their siblings. For children
// A and B with A1 below A: A is marked and A1 put on the stack, B is marked, then A1 is taken off
// and marked.
void CGEDCOMReader::MarkSkipped(CRecord* line)
{
    // The subtree without recursion: a file may nest 99 levels.
    std::vector<CRecord*> todo;
    if (CRecord* c = FirstChild(line))
        todo.push_back(c);
    while (!todo.empty()) {
        CRecord* r = todo.back();
        todo.pop_back();
        for (; r; r = Next(r)) {
            r->SetWarning(Stream::WarningSkipped, nullptr);
            if (CRecord* c = FirstChild(r))
                todo.push_back(c);
        }
    }
}

// For a line that is not read at all. The line gets the error, while the lines below it get the
// skipped warning, so the logs tell the cause from what was lost with it. Where the lines below
// are still read, callers set the error on the line directly.
void CGEDCOMReader::RejectError(CRecord* line, int code, const QString* message)
{
    line->SetError(code, message);
    MarkSkipped(line);
}

void CGEDCOMReader::RejectWarning(CRecord* line, int code, const QString* message)
{
    line->SetWarning(code, message);
    MarkSkipped(line);
}

// ---------------------------------------------------------------------------
// Passes

namespace {

// The lines of a record read go back to the system when nothing reads them
// again: not one of them is marked (the logs show a marked line with its
// whole record). Runs of such neighbouring records are let go of together,
// as the reading goes on.
class CLineRelease {
public:
    explicit CLineRelease(CGEDCOMStream& stream) : m_stream(stream) {}
    // A copy would hand the same run of lines back a second time from its own destructor.
    CLineRelease(const CLineRelease&) = delete;
    CLineRelease& operator=(const CLineRelease&) = delete;
    // The last run is still waiting when the pass ends. As a destructor this also covers the early
    // return after a cancel and an exception out of a record.
    ~CLineRelease()
    {
        Flush();
        m_stream.GiveBackReleasedLines();
    }

    // The record of the lines start .. end - 1 was read; kept: something
    // may still read one of them.
    void Read(uint32_t start, uint32_t end, bool kept)
    {
        // One marked line keeps the whole record. The search stops at the first one found and is
        // left out when the caller already wants the record kept.
        for (uint32_t i = start; i < end && !kept; ++i)
            kept = m_stream.GetRecord(i)->IsMarked();
        if (kept)
            return;
        // The record does not follow on the waiting run, because a kept record or one of another
        // tag lies between. With 10 to 20 and 20 to 35 read, the run is 10 to 35; a record at 50
        // lets that run go and starts a new one.
        if (m_end != start) {
            Flush();
            m_start = start;
        }
        m_end = end;
        // A long file of unmarked records would otherwise be one single run that is let go of only
        // at its end. Afterwards the run is empty but ends at the same line, so the next neighbour
        // still joins on.
        if (m_end - m_start >= kRun)
            Flush();
    }

private:
    static constexpr uint32_t kRun = 4096;

    void Flush()
    {
        m_stream.ReleaseLines(m_start, m_end);
        m_start = m_end;
    }

    CGEDCOMStream& m_stream;
    uint32_t m_start = 0;
    uint32_t m_end = 0;
};

} // namespace

// The end of the lines of the file's record t.
uint32_t CGEDCOMReader::RecordEnd(size_t t) const
{
    // A record ends where the next level-0 record begins, and the last one at the end of the
    // lines. With records at 0, 12 and 30 and 45 lines in total, record 1 ends at 30 and record 2
    // at 45.
    return t + 1 < m_topRecords.size() ? uint32_t(m_topRecords[t + 1].Index) : m_stream.GetRecordCount();
}

// Returns false when the user cancelled. A pass starts only if the ones before it were completed,
// but the tables are emptied and the picture paths settled in either case, as the persons read so
// far stay in the incoming archive.
bool CGEDCOMReader::RunPasses(bool readSources, bool logs)
{
    Initialize();
    uint32_t individuals = 1, families = 1;
    bool complete = ReadSourcesAndNotes(readSources, individuals, families);
    // Room for the records of the file at once. A family's place is made
    // here: once read, it joins the archive without fail.
    m_pIncoming->MakeRoom(individuals, families);
    // Room for the persons the file defines. Persons made for references to an undefined id join
    // the index on top of that.
    m_personIndex.Reserve(individuals);
    // While the persons are read, the ids of the file's families: a FAMC or
    // FAMS line is checked as its person is read. Once the families are
    // read, these are the ids read (any that is read twice was there
    // first), so the check finds what a check after them would find.
    m_familyIds.Reserve(families);
    for (const TopRecord& top : m_topRecords) {
        if (top.Tag == Stream::TAG_FAM)
            m_familyIds.Insert(TextOf(m_stream.GetRecord(top.Index)->Xref()), true);
    }

    // Reads the file's records of one tag in their order; false when the
    // user cancelled.
    const auto readAll = [&](int32_t tag, uint32_t total, uint32_t textId, const auto& read) {
        SetStep(total, textId);
        CLineRelease release(m_stream);
        uint32_t done = 0;
        for (size_t t = 0; t < m_topRecords.size(); ++t) {
            const TopRecord& top = m_topRecords[t];
            if (IsCancelled())
                return false;
            // Records of other tags are passed over; RecordEnd still works for them, because the
            // list holds the level-0 records of each tag in file order.
            if (top.Tag == tag) {
                SetProgress(done++);
                // Something may still read a line: keep them all.
                const bool kept = read(m_stream.GetRecord(top.Index));
                release.Read(uint32_t(top.Index), RecordEnd(t), kept);
            }
        }
        return true;
    };

    complete = complete && !IsCancelled() &&
               readAll(Stream::TAG_INDI, individuals, IDS_GEDCOM_READING_PERSONS, [&](CRecord* record) {
                   // ReadMultimedia notes the FILE line of an item in m_fileLines. If the number
                   // has grown, a pointer into this record's lines is still held, and
                   // KeepPicturesInFolder uses it after the pass, so the lines must not be
                   // released.
                   const qsizetype fileLines = m_fileLines.size();
                   ReadIndividual(record, readSources);
                   // A picture's FILE line may still be marked.
                   return m_fileLines.size() != fileLines;
               });
    // Names are read in persons only; the families' ids are read anew.
    m_nameReadings.Clear();
    // ReadFamily takes an id found in this table for a second definition. If the ids filled in for
    // the persons' check stayed, each family of the file would be rejected as already defined.
    m_familyIds.Clear();
    m_familyIds.Reserve(families);
    complete = complete && !IsCancelled() &&
               readAll(Stream::TAG_FAM, families, IDS_GEDCOM_READING_FAMILIES, [&](CRecord* record) {
                   ReadFamily(record, readSources);
                   return false;
               });
    // No id is looked up again, nor any value read: the tables go before
    // the logs are made.
    m_personIndex.Clear();
    m_familyIds.Clear();
    ClearReadings();

    StripPictureFolder();
    // Works on the paths as shortened by the step before, so the order of the two matters. Both
    // come before the logs, which have to show the warnings set here.
    KeepPicturesInFolder();
    complete = complete && !IsCancelled();
    if (complete && logs) {
        SetStep(2, IDS_GEDCOM_CREATING_LOGS);
        // A log that cannot be written is reported with its own path; the
        // records read stay and the import goes on.
        RunGuarded([&] {
            // Gathered once for the three logs, after the last step that sets a mark.
            const MarkedLines marked = CollectMarkedLines();
            for (int level = 0; level < 3; ++level) {
                WriteLogFile(level, marked);
                SetProgress(uint32_t(level + 1));
            }
        });
    }
    return complete;
}

// Must run before the passes, which use the note and source indexes without a null test. The note
// and source indexes are keyed by the ids of the file, the other trees by the names of places and
// sources.
void CGEDCOMReader::Initialize()
{
    SetStep(100, IDS_GEDCOM_INITIALIZING);
    m_personIndex.Clear();
    m_familyIds.Clear();
    m_topRecords.clear();
    m_pNoteIndex = NewAVLTree(true, false);
    m_pSourceIndex = NewAVLTree(true, false);
    m_pNewPlaceIndex = NewAVLTree(true, true);
    m_pNewSourceIndex = NewAVLTree(true, true);
    m_pArchivePlaceIndex = NewAVLTree(true, true);
    m_placeByName.Clear();
    ClearReadings();
    m_pArchiveSourceIndex = NewAVLTree(true, true);
    if (m_pArchivePlaces) {
        for (CPlace* place : *m_pArchivePlaces) {
            if (place)
                if (m_pArchivePlaceIndex->Insert(place->GetName(), place))
                    m_placeByName.Add(place->GetName(), place);
        }
    }
    if (m_pArchiveSources) {
        for (CSource* source : *m_pArchiveSources) {
            if (source)
                m_pArchiveSourceIndex->Insert(source->GetName(), source);
        }
    }
}

// The first pass: lists the level-0 records, counts persons and families for the later passes and
// reads the rest at once. Returns false on a cancel, with counts that cover just the records met
// so far.
bool CGEDCOMReader::ReadSourcesAndNotes(bool readSources, uint32_t& individuals, uint32_t& families)
{
    // The counts start at one, so a file with no persons or families still gives a progress total
    // and a reservation above zero.
    individuals = 1;
    families = 1;
    // The passes walk this list rather than the lines: it holds what they
    // look at in a few bytes a record.
    m_topRecords.clear();
    // The lines are one array, the first line its first element.
    const CRecord* const first = m_stream.GetFirstRecord();
    // Next goes from a line to its following sibling, so starting at the first line it meets the
    // level-0 lines alone. The index kept for a record is its distance from the first line.
    for (const CRecord* r = first; r; r = Next(r))
        m_topRecords.push_back(TopRecord{int32_t(r - first), r->Tag});
    SetStep(uint32_t(m_topRecords.size()), IDS_GEDCOM_READING_SOURCES_AND_NOTES);
    uint32_t done = 0;
    for (const TopRecord& top : m_topRecords) {
        if (IsCancelled())
            return false;
        SetProgress(done++);
        CRecord* r = m_stream.GetRecord(top.Index);
        switch (top.Tag) {
        // ReadText asks for the product name and version read here, and ReadIndividual for the
        // source. The header therefore has to come before the texts it governs, which it does in a
        // file that starts with HEAD.
        case Stream::TAG_HEAD: ReadHeader(r); break;
        case Stream::TAG_INDI: ++individuals; break;
        case Stream::TAG_FAM: ++families; break;
        case Stream::TAG_NOTE: ReadNoteRecord(r); break;
        case Stream::TAG_SOUR:
            if (readSources)
                ReadSourceRecord(r);
            break;
        case Stream::TAG_SUBM: ReadSubmitter(r); break;
        case Stream::TAG_OBJE:
        case Stream::TAG_REPO: RejectWarning(r, Stream::WarningUnsupportedHere); break;
        case Stream::TAG_SUBN: r->SetWarning(Stream::WarningUnsupportedValue, nullptr); break;
        case Stream::TAG_TRLR: break;
        default: RejectError(r, Stream::ErrorContext); break;
        }
    }
    return true;
}

// Cuts the folder that the pictures have in common off the paths of the new persons' pictures.
// Documents take no part. With "C:\Pics\Anna\1.jpg" and "c:\pics\Bo\2.jpg" the common beginning is
// "c:\pics\", eight characters, and the paths become "Anna\1.jpg" and "Bo\2.jpg".
void CGEDCOMReader::StripPictureFolder()
{
    if (!m_pNewPersons)
        return;
    QString common;
    bool started = false;
    auto visit = [&](const CPersons& persons, bool isNew) {
        for (const CPerson* person : persons) {
            if (!person)
                continue;
            for (const CMultimedia* item : person->GetMultimedias()) {
                if (!item || item->IsDocument())
                    continue;
                // Compared in lower case, so two spellings of the same folder count as one. The
                // path that is stored keeps its own letters.
                const QString path = item->GetFile().toLower();
                if (!started) {
                    if (!isNew)
                        continue;
                    common = path;
                    started = true;
                    continue;
                }
                // Shortens the common beginning to what this path shares with it. It can only
                // shrink; once it is empty, nothing will be cut.
                qsizetype n = 0;
                const qsizetype max = std::min(common.size(), path.size());
                while (n < max && common[n] == path[n])
                    ++n;
                common.truncate(n);
            }
        }
    };
    // The new persons come first, because one of their pictures has to supply the first path. The
    // existing archive's pictures can then only shorten it: one that shares no leading character
    // leaves it empty, and the new paths stay whole.
    visit(*m_pNewPersons, true);
    if (m_pArchivePersons && started)
        visit(*m_pArchivePersons, false);
    // Goes back to the last backslash, so that a beginning shared by two names is not cut. From
    // "c:\pics\anna.jpg" and "c:\pics\anders.jpg" the common text is "c:\pics\an", but the cut is
    // made after "c:\pics\". A single picture is left with its file name.
    const qsizetype slash = common.lastIndexOf(u'\\');
    if (slash < 0)
        return;
    const qsizetype cut = slash + 1;
    for (CPerson* person : *m_pNewPersons) {
        if (!person)
            continue;
        for (CMultimedia* item : person->GetMultimedias()) {
            if (item && !item->IsDocument())
                item->SetFile(item->GetFile().mid(cut));
        }
    }
}

// Replaces each path that still leads out of the folder by one inside it. The changed path is
// written as a warning on the line it came from, so the log tells the user what became of it.
void CGEDCOMReader::KeepPicturesInFolder()
{
    if (!m_pNewPersons)
        return;
    for (CPerson* person : *m_pNewPersons) {
        if (!person)
            continue;
        for (CMultimedia* item : person->GetMultimedias()) {
            if (!item || IsPathInsideFolder(item->GetFile()))
                continue;
            // A document may keep its outside path if the import options say so, and a web link
            // keeps it regardless. A picture has no such exception.
            if (item->IsDocument() && (m_bKeepDocumentPaths || item->IsWebLink()))
                continue;
            const QString kept = PathInsideFolder(item->GetFile());
            item->SetFile(kept);
            // Null for an item without a FILE line. The line can still be written to, because
            // RunPasses keeps the lines of a person's record that added to this table.
            if (CRecord* line = m_fileLines.value(item)) {
                const QString message = Message43052(kept);
                line->SetWarning(Stream::WarningUnsupportedValue, &message);
            }
        }
    }
}

// Gives events the source the user named. Filling in touches just the events without a source;
// replacing gives the events of new persons and families this citation, whatever they had. In
// other modes nothing happens.
void CGEDCOMReader::ApplySourceMode(int32_t mode, const QString& sourceName)
{
    if (!m_pNewPersons || (mode != SOURCES_FILL_MISSING && mode != SOURCES_REPLACE_ALL))
        return;
    // An existing source of that name is preferred, then one read from the file; a new one is made
    // only if neither has it, so the import adds no second source of the same name.
    CSource* source = LookupIn<CSource>(m_pArchiveSourceIndex, sourceName);
    if (!source)
        source = LookupIn<CSource>(m_pNewSourceIndex, sourceName);
    if (!source) {
        if (!m_pNewSources)
            return;
        source = m_pIncoming->put(std::unique_ptr<CSource>(NewSource()));
        source->SetName(sourceName);
        if (m_pNewSourceIndex)
            m_pNewSourceIndex->Insert(sourceName, source);
    }
    CSourceCitation citation;
    citation.SetSource(source);
    auto apply = [&](CEvents& events) {
        for (CEvent* event : events) {
            if (event && (mode == SOURCES_REPLACE_ALL || !event->GetSource()))
                event->SetCitation(citation);
        }
    };
    for (CPerson* person : *m_pNewPersons) {
        if (person)
            apply(person->GetEvents());
    }
    if (m_pNewFamilies) {
        for (CFamily* family : *m_pNewFamilies) {
            if (family)
                apply(family->GetEvents());
        }
    }
}

// Persons often have the same occupation or title. The text is made once for each distinct raw
// value, and the QString handed out shares its characters. The trimmed texts have a table of their
// own, because the same raw value can give two different texts.
QString CGEDCOMReader::SharedText(const CRecord* line, bool trimmed)
{
    const QStringView value = TextOf(line->Value());
    if (trimmed)
        return m_trimmedTexts.FindOrAdd(value, [&] { return Value(line).trimmed(); });
    return m_texts.FindOrAdd(value, [&] { return Value(line); });
}

// The place readings hold pointers to places that belong to the archives, so they must not outlast
// the import; Cleanup calls this too.
void CGEDCOMReader::ClearReadings()
{
    m_texts.Clear();
    m_trimmedTexts.Clear();
    m_dateReadings.Clear();
    m_nameReadings.Clear();
    m_placeReadings.Clear();
}

// Runs at the end of Read, when an exception passes through it, and from the destructor. It can
// run twice: after the first time the containers are empty and the index pointers null.
void CGEDCOMReader::Cleanup()
{
    SetStep(9, IDS_GEDCOM_CLEANING_UP);
    ClearReadings();
    m_personIndex.Clear();
    SetProgress(1);
    m_familyIds.Clear();
    m_topRecords = {};
    SetProgress(2);
    // The notes in this index are the reader's own, made by ReadNoteRecord; persons and families
    // have only had their text copied. They must be deleted before the index is reset, which is
    // the last thing that knows them. Sources and places belong to the archives, so their indexes
    // go without deleting anything.
    if (m_pNoteIndex) {
        CPointerArray<CNote> notes;
        m_pNoteIndex->GetDataArray(0, notes);
        for (CNote* note : notes)
            delete note;
    }
    SetProgress(3);
    m_pNoteIndex.reset();
    SetProgress(4);
    m_pSourceIndex.reset();
    SetProgress(5);
    m_pNewPlaceIndex.reset();
    m_placeByName.Clear();
    SetProgress(6);
    m_pNewSourceIndex.reset();
    SetProgress(7);
    m_pArchivePlaceIndex.reset();
    SetProgress(8);
    m_pArchiveSourceIndex.reset();
    SetProgress(9);
    m_fileLines.clear();
}

// ---------------------------------------------------------------------------
// Texts

QString CGEDCOMReader::ReadText(CRecord* line, ContinuationMode mode, bool markOthers)
{
    // The text of a line with its continuations: CONC joins directly, CONT after the separator.
    // "A" with CONC "B" and CONT "C" gives "AB", a line break and "C", or "AB C" when a blank is
    // asked for.
    QString separator = QStringLiteral(" ");
    // The version is compared as text, so "V2.1" comes before "V2.2". Both values are from the
    // header; until it has been read, CONT gives a line break.
    if (mode == ContinueWithLineBreak) {
        separator = kLineBreak;
        // Early versions of this program wrote CONT where a blank was meant.
        if (m_pInformation && m_pInformation->ProductName.startsWith(QLatin1String("Ovre")) &&
            m_pInformation->Version < QLatin1String("V2.2"))
            separator = QStringLiteral(" ");
    }
    // Others below the line are marked only if the caller asks. ReadCitation asks for no marks, as
    // it goes through the same lines again itself.
    QString text = Unescaped(line);
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        if (c->Tag == Stream::TAG_CONC)
            text += Unescaped(c);
        else if (c->Tag == Stream::TAG_CONT)
            text += separator + Value(c);
        else if (markOthers)
            RejectWarning(c, Stream::WarningUnsupportedHere);
    }
    return text;
}

void CGEDCOMReader::ReadNote(CRecord* line, CNoteText& note, int part)
{
    // A reference is resolved through the index of note records filled in the first pass, so the
    // note may stand anywhere in the file. An unknown id gets an error and adds nothing.
    if (StartsWithAt(line)) {
        const CNote* referenced = LookupIn<CNote>(m_pNoteIndex, Value(line));
        if (!referenced) {
            line->SetError(Stream::ErrorUndefinedReference, nullptr);
            return;
        }
        // The text comes from the record referred to, so whatever stands below the reference is
        // not read, and is marked to show that.
        for (CRecord* c = FirstChild(line); c; c = Next(c))
            RejectWarning(c, Stream::WarningUnsupportedHere);
        note.Add(0, referenced->GetText(0));
        return;
    }
    note.Add(part, ReadText(line, ContinueWithLineBreak));
}

CAddress CGEDCOMReader::ReadAddress(CRecord* line)
{
    // Street, town, country and the like are not kept apart: each becomes another line of the
    // address, in the order of the file.
    CAddress address;
    address.AddLine(Value(line));
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        switch (c->Tag) {
        case Stream::TAG_ADR1:
        case Stream::TAG_ADR2:
        case Stream::TAG_CITY:
        case Stream::TAG_STAE:
        case Stream::TAG_POST:
        case Stream::TAG_CTRY:
        case Stream::TAG_CONT: address.AddLine(Value(c)); break;
        default: RejectError(c, Stream::ErrorContext); break;
        }
    }
    return address;
}

// ---------------------------------------------------------------------------
// Header, submitter, notes and sources

void CGEDCOMReader::ReadHeader(CRecord* line)
{
    // The character set is handled in a loop of its own because its warning is wanted even when no
    // information object is there to take the rest of the header. The first CHAR line counts;
    // further ones are rejected.
    bool charSeen = false;
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        if (c->Tag != Stream::TAG_CHAR)
            continue;
        if (!charSeen)
            ReadCharacterSet(c);
        else
            RejectWarning(c, Stream::WarningOnlyOneSupported);
        charSeen = true;
    }
    if (!m_pInformation)
        return;
    CGEDCOMInformation& info = *m_pInformation;
    // Notes of the header are added to the submitter's note, after whatever it already holds.
    CNoteText note(&info.Submitter.GetNote());
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        switch (c->Tag) {
        // CHAR was dealt with in the loop above. The two submitter lines are passed over without a
        // mark; SUBM records are read by ReadSubmitter.
        case Stream::TAG_CHAR:
        case Stream::TAG_SUBM:
        case Stream::TAG_SUBN: break;
        case Stream::TAG_COPR: info.Copyright = Value(c); break;
        case Stream::TAG_DATE: info.Date = Value(c); break;
        case Stream::TAG_DEST: info.Destination = Value(c); break;
        case Stream::TAG_FILE: info.File = Value(c); break;
        case Stream::TAG_GEDC: ReadGEDCOMForm(c); break;
        case Stream::TAG_LANG: info.Language = Value(c); break;
        case Stream::TAG_NOTE: ReadNote(c, note, 0); break;
        case Stream::TAG_PLAC: RejectWarning(c, Stream::WarningUnsupportedHere); break;
        case Stream::TAG_SOUR: ReadHeaderSource(c); break;
        default: RejectError(c, Stream::ErrorContext); break;
        }
    }
    if (note.IsTouched())
        info.Submitter.SetNote(note.Result());
}

void CGEDCOMReader::ReadHeaderSource(CRecord* line)
{
    if (!m_pInformation)
        return;
    // These values do more than describe the file: ReadIndividual compares the source to decide
    // how TITL is read, and ReadText the product name and version to decide what CONT means.
    m_pInformation->Source = Value(line);
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        switch (c->Tag) {
        case Stream::TAG_VERS: m_pInformation->Version = Value(c); break;
        case Stream::TAG_NAME: m_pInformation->ProductName = Value(c); break;
        case Stream::TAG_CORP: m_pInformation->Corporation = Value(c); break;
        case Stream::TAG_DATA: RejectWarning(c, Stream::WarningUnsupportedHere); break;
        default: RejectError(c, Stream::ErrorContext); break;
        }
    }
}

void CGEDCOMReader::ReadGEDCOMForm(CRecord* line)
{
    // Called from ReadHeader after its null test, so the information object is used here without
    // another one.
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        switch (c->Tag) {
        case Stream::TAG_VERS: m_pInformation->GEDCOMVersion = Value(c); break;
        case Stream::TAG_FORM: m_pInformation->GEDCOMForm = Value(c); break;
        default: RejectError(c, Stream::ErrorContext); break;
        }
    }
}

void CGEDCOMReader::ReadCharacterSet(CRecord* line)
{
    const QString name = Value(line).toUpper();
    if (m_pInformation)
        m_pInformation->CharacterSet = name;
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        if (c->Tag == Stream::TAG_VERS) {
            if (m_pInformation)
                m_pInformation->CharacterSetVersion = Value(c);
        } else {
            RejectError(c, Stream::ErrorContext);
        }
    }
    // The line does not choose how the file is decoded; the stream has detected that by itself.
    // For a name other than these three the warning tells the user which character set was
    // assumed.
    if (name != QLatin1String("ANSEL") && name != QLatin1String("UTF-8") && name != QLatin1String("UNICODE")) {
        const QString message =
            FormatResString1(IDS_GEDCOM_ASSUMED_CHARACTER_SET, CharacterSetName(m_stream.GetDetectedCharacterSet()));
        line->SetWarning(Stream::WarningUnsupportedValue, &message);
    }
}

void CGEDCOMReader::ReadSubmitter(CRecord* line)
{
    if (!m_pInformation)
        return;
    CSubmitter& submitter = m_pInformation->Submitter;
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        switch (c->Tag) {
        case Stream::TAG_ADDR: submitter.SetAddress(ReadAddress(c)); break;
        case Stream::TAG_PHON: {
            // The phone number is a part of the address. It is put into a copy of the present
            // address, which is then set again, so that address lines read before it are kept.
            CAddress address = submitter.GetAddress();
            address.SetPhone(Value(c));
            submitter.SetAddress(address);
            break;
        }
        case Stream::TAG_NAME: submitter.SetName(Value(c)); break;
        case Stream::TAG_LANG: submitter.SetLanguage(Value(c)); break;
        case Stream::TAG_CHAN:
        case Stream::TAG_OBJE:
        case Stream::TAG_RFN:
        case Stream::TAG_RIN: RejectWarning(c, Stream::WarningUnsupportedHere); break;
        default: RejectError(c, Stream::ErrorContext); break;
        }
    }
}

void CGEDCOMReader::ReadNoteRecord(CRecord* line)
{
    // Joins the pieces of a note record as ReadText does for line breaks, but CONT gives a line
    // break here whatever program wrote the file.
    QString text = Unescaped(line);
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        if (c->Tag == Stream::TAG_CONC)
            text += Unescaped(c);
        else if (c->Tag == Stream::TAG_CONT)
            text += kLineBreak + Value(c);
        else
            RejectWarning(c, Stream::WarningUnsupportedHere);
    }
    // If an id is defined twice, the first record stays in the index and the later text is not
    // used.
    const QString id = line->GetXref();
    if (m_pNoteIndex->Contains(id))
        return;
    CNote note;
    note.SetText(0, text);
    // The index holds the note by pointer, and the reader owns it until Cleanup deletes it.
    CNote* owned = NewNote(note);
    m_pNoteIndex->Insert(id, owned);
}

void CGEDCOMReader::ReadSourceRecord(CRecord* line)
{
    QString abbreviation, title, author, publication;
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        switch (c->Tag) {
        case Stream::TAG_ABBR: abbreviation = Value(c); break;
        case Stream::TAG_TITL: title = ReadText(c, ContinueWithLineBreak); break;
        case Stream::TAG_AUTH: author = ReadText(c, ContinueWithLineBreak); break;
        case Stream::TAG_PUBL: publication = ReadText(c, ContinueWithLineBreak); break;
        case Stream::TAG_CHAN:
        case Stream::TAG_DATA:
        case Stream::TAG_NOTE:
        case Stream::TAG_OBJE:
        case Stream::TAG_REFN:
        case Stream::TAG_REPO:
        case Stream::TAG_RIN:
        case Stream::TAG_TEXT: RejectWarning(c, Stream::WarningUnsupportedHere); break;
        default: RejectError(c, Stream::ErrorContext); break;
        }
    }
    // A source needs a name to be found by: the abbreviation, else the title, else the text for an
    // untitled source.
    QString shortName = abbreviation;
    if (shortName.isEmpty())
        shortName = title;
    if (shortName.isEmpty())
        shortName = LoadResString(IDS_UNTITLED);
    // A title equal to the abbreviation would only say the name twice, so it is dropped. A source
    // that has just a title keeps it both as its name and as its title note.
    if (!abbreviation.isEmpty() && title == abbreviation)
        title.clear();

    const QString id = line->GetXref();
    QString candidate = shortName;
    // Looks for a name to use. If the existing archive has the candidate, the file's id is made to
    // stand for that source and the record adds nothing more. If another source of this file has
    // it, a number is added: "Parish" taken gives "Parish(1)", then "Parish(2)", and each of these
    // is tried in the existing archive too.
    for (int n = 1;; ++n) {
        if (IsCancelled())
            return;
        if (CSource* archived = LookupIn<CSource>(m_pArchiveSourceIndex, candidate)) {
            if (!m_pSourceIndex->Insert(id, archived))
                line->SetError(Stream::ErrorAlreadyDefined, nullptr);
            return;
        }
        if (!m_pNewSourceIndex->Contains(candidate))
            break;
        candidate = shortName + QStringLiteral("(%1)").arg(n);
    }
    if (!m_pNewSources)
        return;
    std::unique_ptr<CSource> source(NewSource());
    // The id is entered before anything else is done with the new source. If the id was there
    // already, the line gets an error, the unique_ptr deletes the source and the first definition
    // stands.
    if (!m_pSourceIndex->Insert(id, source.get())) {
        line->SetError(Stream::ErrorAlreadyDefined, nullptr);
        return;
    }
    source->SetName(candidate);
    // One note object serves for the three texts: setting part 0 replaces the text before, and a
    // note is handed over only when its own text is not empty.
    CNote note;
    if (!title.isEmpty()) {
        note.SetText(0, title);
        source->SetTitleNote(note);
    }
    if (!author.isEmpty()) {
        note.SetText(0, author);
        source->SetAuthorNote(note);
    }
    if (!publication.isEmpty()) {
        note.SetText(0, publication);
        source->SetPublicationNote(note);
    }
    // The name index must get its pointer before the move on the next line, after which the
    // unique_ptr is empty. The archive owns the object from then on, and both indexes merely point
    // to it.
    m_pNewSourceIndex->Insert(candidate, source.get());
    m_pIncoming->put(std::move(source));
}

// ---------------------------------------------------------------------------
// Events, dates, places and citations

void CGEDCOMReader::ReadEvent(CRecord* line, CEvent* event, bool readSources)
{
    const int32_t type = event->GetType();
    // The two kinds of event that have no fixed meaning are described by a text: the value of the
    // EVEN line, until a TYPE line below it puts its own in its place.
    const bool own = type == EventOwnPersonal || type == EventOwnFamily;
    QString text = own ? Value(line) : QString();
    // The flags are set at the first line of a kind, whether or not it could be read well, so it
    // is the first that counts and a second is rejected.
    bool dateSeen = false, placeSeen = false, causeSeen = false, typeSeen = false, sourceSeen = false;
    CNoteText note(event->GetNotePtr());
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        switch (c->Tag) {
        case Stream::TAG_DATE:
            if (dateSeen)
                RejectError(c, Stream::ErrorOnlyOnce);
            else
                event->SetDate(ReadDate(c));
            dateSeen = true;
            break;
        case Stream::TAG_PLAC:
            if (placeSeen)
                RejectError(c, Stream::ErrorOnlyOnce);
            else
                ReadPlace(c, event);
            placeSeen = true;
            break;
        case Stream::TAG_CAUS:
            if (causeSeen)
                RejectError(c, Stream::ErrorOnlyOnce);
            else if (type == EventDeath)
                event->SetExtraText(Value(c));
            else
                c->SetWarning(Stream::WarningUnsupportedHere, nullptr);
            causeSeen = true;
            break;
        case Stream::TAG_TYPE:
            if (typeSeen)
                RejectError(c, Stream::ErrorOnlyOnce);
            else if (own)
                text = Value(c);
            typeSeen = true;
            break;
        case Stream::TAG_SOUR:
            // When the sources are left out by choice, the line is passed over without a mark, as
            // nothing is wrong with it.
            if (!readSources)
                break;
            if (sourceSeen)
                RejectWarning(c, Stream::WarningOnlyOneSupported);
            else
                event->SetCitation(ReadCitation(c));
            sourceSeen = true;
            break;
        case Stream::TAG_COMM: {
            // COMM is not a standard tag; it is read like NOTE, and the notice tells how it was
            // understood.
            const QString message = Message43052(QStringLiteral("NOTE"));
            c->SetNotice(Stream::NoticeNonStandardTag, &message);
            ReadNote(c, note, 0);
            break;
        }
        case Stream::TAG_NOTE: ReadNote(c, note, 0); break;
        case Stream::TAG_CONF_NOTE: ReadNote(c, note, 1); break;
        default: RejectWarning(c, Stream::WarningUnsupportedHere); break;
        }
    }
    if (note.IsTouched())
        event->SetNote(note.Result());
    // Set after the loop, when it is settled whether the line's own value or a TYPE line gives the
    // text.
    if (own)
        event->SetText(text, m_bFeedLists);
}

// A reading that is used again for equal values keeps its mark apart from the lines, so that it
// can be put on each line with that value. The numbers are the ones ParseDate and ParseName pass
// to Set: 1 is an error, 2 a warning, 3 a notice; another value leaves the line unmarked.
void CGEDCOMReader::LineMark::Put(CRecord* line) const
{
    const QString* message = HasMessage ? &Message : nullptr;
    switch (Kind) {
    case 1: line->SetError(Code, message); break;
    case 2: line->SetWarning(Code, message); break;
    case 3: line->SetNotice(Code, message); break;
    default: break;
    }
}

// Parses each distinct value once and takes the result from the table afterwards, but puts the
// mark on the line every time. The reference leads into the table or to the static empty date;
// callers pass it straight to a setter and do not keep it.
const CDate& CGEDCOMReader::ReadDate(CRecord* line)
{
    const QStringView value = TextOf(line->Value());
    // An empty value is no error: it gives an empty date and leaves the line unmarked.
    if (value.isEmpty()) {
        static const CDate s_empty;
        return s_empty;
    }
    const DateReading& reading = m_dateReadings.FindOrAdd(value, [&] { return ParseDate(value); });
    reading.Mark.PutOn(line);
    return reading.Date;
}

CGEDCOMReader::DateReading CGEDCOMReader::ParseDate(QStringView value) const
{
    DateReading reading;
    CDate& date = reading.Date;
    // Two copies of the value: one in capitals for the grammar, and the original for texts that
    // are kept. Their positions agree character by character.
    const QString original = value.toString();
    QString upper = original;
    MakeUpperAscii(reinterpret_cast<char16_t*>(upper.data()), int32_t(upper.size()));
    const int32_t alternative =
        MatchGedcomDate(StringType<char16_t>(reinterpret_cast<const char16_t*>(upper.utf16()), int32_t(upper.size())));
    // A single result shared by the matches, which another match overwrites; what is needed from
    // it has to be taken before this method returns.
    const GedcomDateResultType& r = g_gedcomDateResult;

    // Keeps the user's text as the date instead of losing it, and marks the line as an error whose
    // message says that it was imported as text.
    auto freeText = [&](const QString& text) {
        date.SetText(text);
        const QString message = LoadResString(IDS_GEDCOM_IMPORTED_AS_TEXT);
        reading.Mark.Set(1, Stream::ErrorValue, &message);
    };
    if (alternative < 0) {
        // The text as written, letters kept, without its parentheses.
        QString text = original;
        // Each parenthesis goes, wherever it stands: "spring (early) 1900", if the grammar refuses
        // it, is kept as "spring early 1900".
        text.remove(u'(');
        text.remove(u')');
        freeText(text);
        return reading;
    }
    const QString gregorian = QStringLiteral("@#DGREGORIAN@");
    // No calendar counts as Gregorian. For another calendar in either date nothing is converted:
    // the date stays empty and the line gets a warning.
    if ((r.m_szCalendar[0] && QStringView(r.m_szCalendar) != gregorian) ||
        (r.m_szCalendar2[0] && QStringView(r.m_szCalendar2) != gregorian)) {
        reading.Mark.Set(2, Stream::WarningUnsupportedValue);
        date = CDate();
        return reading;
    }
    // The phrase as written: the same characters as the grammar took from
    // the upper-cased copy.
    auto phrase = [&] {
        // The search starts at the first parenthesis, so that equal characters in the date before
        // it are not found instead. In "INT 1850 (about May)" a captured "ABOUT MAY" is found at
        // position 10, and the nine characters from there in the original give "about May". If it
        // is not found, the captured capitals are used.
        const QString captured = QStringView(r.m_szPhrase).toString();
        const qsizetype open = upper.indexOf(u'(');
        const qsizetype at = upper.indexOf(captured, open < 0 ? 0 : open);
        return at < 0 ? captured : original.mid(at, captured.size());
    };
    if (alternative == GedcomDateAlternativePhrase) {
        date.SetText(phrase());
        return reading;
    }
    int32_t y = 0, m = 0, d = 0, y2 = 0, m2 = 0, d2 = 0;
    bool ok = ConvertDateParts(r.m_nYear, r.m_szMonth, r.m_nDay, r.m_szEra, y, m, d);
    // Two alternatives have a second date; the second parts are converted for them alone, so for
    // the others they cannot make the value fail.
    const bool two = alternative == GedcomDateAlternativePeriod || alternative == GedcomDateAlternativeBetween;
    if (two)
        ok = ok && ConvertDateParts(r.m_nYear2, r.m_szMonth2, r.m_nDay2, r.m_szEra2, y2, m2, d2);
    // The form was right, but a year lies outside the limits or a month is unknown. The text is
    // kept whole, here with its parentheses.
    if (!ok) {
        freeText(original);
        return reading;
    }
    // The narrowing loses nothing from year and month: ConvertDateParts has held the year within
    // its limits and the month from 0, for none given, to 12.
    const auto Y = [](int32_t v) { return int16_t(v); };
    const auto M = [](int32_t v) { return uint8_t(v); };
    switch (alternative) {
    case GedcomDateAlternativeDate: date.SetExact(Y(y), M(m), M(d)); break;
    case GedcomDateAlternativeFrom: date.SetFrom(Y(y), M(m), M(d)); break;
    case GedcomDateAlternativeTo: date.SetTo(Y(y), M(m), M(d)); break;
    case GedcomDateAlternativePeriod: date.SetFromTo(Y(y), M(m), M(d), Y(y2), M(m2), M(d2)); break;
    case GedcomDateAlternativeBefore: date.SetBefore(Y(y), M(m), M(d)); break;
    case GedcomDateAlternativeAfter: date.SetAfter(Y(y), M(m), M(d)); break;
    case GedcomDateAlternativeBetween: date.SetBetween(Y(y), M(m), M(d), Y(y2), M(m2), M(d2)); break;
    case GedcomDateAlternativeApproximated:
        // "ABT" becomes an about date; the other approximations the grammar accepts all become
        // estimated.
        if (QStringView(r.m_szApproximation) == QLatin1String("ABT"))
            date.SetAbout(Y(y), M(m), M(d));
        else
            date.SetEstimated(Y(y), M(m), M(d));
        break;
    case GedcomDateAlternativeInterpreted: date.SetInterpreted(Y(y), M(m), M(d), phrase()); break;
    default: break;
    }
    // The range test depends on the order of the numbers, with the alternatives for from, to and
    // period standing together. A qualifier within such a date has no place in CDate, so the date
    // is kept without it and the notice shows how it was understood.
    if (alternative >= GedcomDateAlternativeFrom && alternative <= GedcomDateAlternativePeriod &&
        (r.m_szQualifier[0] || r.m_szQualifier2[0])) {
        const QString message = Message43052(FormatGEDCOMDate(date));
        reading.Mark.Set(3, Stream::NoticeNonStandardValue, &message);
    }
    return reading;
}

CDate CGEDCOMReader::ReadChangeDate(CRecord* line)
{
    // Takes a plain date without a calendar; a DATE line of another form leaves the result as it
    // was. The table of readings is not used, and DATE lines are not marked here.
    CDate date;
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        if (c->Tag != Stream::TAG_DATE) {
            RejectWarning(c, Stream::WarningUnsupportedHere);
            continue;
        }
        QString upper = Value(c);
        if (upper.isEmpty())
            continue;
        MakeUpperAscii(reinterpret_cast<char16_t*>(upper.data()), int32_t(upper.size()));
        const int32_t alternative = MatchGedcomDate(
            StringType<char16_t>(reinterpret_cast<const char16_t*>(upper.utf16()), int32_t(upper.size())));
        const GedcomDateResultType& r = g_gedcomDateResult;
        int32_t y = 0, m = 0, d = 0;
        if (alternative == GedcomDateAlternativeDate && !r.m_szCalendar[0] &&
            ConvertDateParts(r.m_nYear, r.m_szMonth, r.m_nDay, r.m_szEra, y, m, d))
            date.SetExact(int16_t(y), uint8_t(m), uint8_t(d));
    }
    return date;
}

void CGEDCOMReader::ReadPlace(CRecord* line, CEvent* event)
{
    const QStringView name = TextOf(line->Value());
    // A note below the line has a say in which place is meant, so the name alone cannot serve as
    // the key, and such lines go past the table.
    if (FirstChild(line) || !m_pNewPlaces) {
        if (CPlace* place = FindOrMakePlace(line))
            event->SetPlace(place);
        return;
    }
    // The reference leads to the table's own entry and is filled in below. That works because
    // FindOrMakePlace adds nothing to this table. An entry is null when the name is new or when an
    // earlier attempt gave no place.
    CPlace*& place = m_placeReadings.FindOrAdd(name, [] { return static_cast<CPlace*>(nullptr); });
    if (place) {
        // After a cancel the event gets no place, the same as when FindOrMakePlace is asked, which
        // then returns null.
        if (!IsCancelled())
            event->SetPlace(place);
        return;
    }
    place = FindOrMakePlace(line);
    if (place)
        event->SetPlace(place);
}

// Returns a place with this name and this note, from the existing archive or the file, or makes
// one. Null means that the user cancelled or that there is nowhere to put a new place.
CPlace* CGEDCOMReader::FindOrMakePlace(CRecord* line)
{
    const QString name = Value(line);
    QString noteText;
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        switch (c->Tag) {
        case Stream::TAG_CONC:
        case Stream::TAG_CONT: break;
        case Stream::TAG_NOTE: {
            const QString text = ReadText(c, ContinueWithLineBreak);
            // Several notes become one text, set apart by an empty line, so that they can be
            // compared with the single note of a place.
            noteText = noteText.isEmpty() ? text : noteText + kParagraph + text;
            break;
        }
        default: RejectWarning(c, Stream::WarningUnsupportedHere); break;
        }
    }
    if (!m_pNewPlaces)
        return nullptr;
    // The stored note text, as a place keeps it.
    CNote wanted;
    wanted.SetText(0, noteText);
    const QString wantedText = wanted.GetText(0);
    QString candidate = name;
    // A place of the same name is accepted only if its note is the same; otherwise a number is
    // added and the search goes on. If "Lund" exists with note "A" and the line has note "B",
    // "Lund(1)" is tried next: it is made if it is free and returned if its note is "B". The same
    // line read again thus leads to the same place.
    for (int n = 1;; ++n) {
        if (IsCancelled())
            return nullptr;
        // A name met before as it is needs no comparison in the locale's
        // order: it names the place of either index that has it as its key.
        CPlace* const* byName = m_placeByName.Find(candidate);
        CPlace* place = byName ? *byName : nullptr;
        if (!place)
            place = LookupIn<CPlace>(m_pArchivePlaceIndex, candidate);
        if (!place)
            place = LookupIn<CPlace>(m_pNewPlaceIndex, candidate);
        if (!place) {
            place = m_pIncoming->put(std::unique_ptr<CPlace>(NewPlace()));
            place->SetName(candidate);
            if (!wantedText.isEmpty())
                place->SetNote(wanted);
            // Entered under the name it was given, number included, and in the exact-name table
            // only if the index took it, as in Initialize.
            if (m_pNewPlaceIndex->Insert(candidate, place))
                m_placeByName.Add(candidate, place);
            return place;
        }
        if (place->GetNote().GetText(0) == wantedText)
            return place;
        candidate = name + QStringLiteral("(%1)").arg(n);
    }
}

// For a citation that gives its source as text instead of a reference. The text is the name, and
// equal texts mean the same source, so no number is added here as it is for source records.
CSource* CGEDCOMReader::FindOrMakeSourceByText(const QString& text)
{
    if (CSource* s = LookupIn<CSource>(m_pArchiveSourceIndex, text))
        return s;
    if (CSource* s = LookupIn<CSource>(m_pNewSourceIndex, text))
        return s;
    if (!m_pNewSources)
        return nullptr;
    CSource* source = m_pIncoming->put(std::unique_ptr<CSource>(NewSource()));
    source->SetName(text);
    m_pNewSourceIndex->Insert(text, source);
    return source;
}

CSourceCitation CGEDCOMReader::ReadCitation(CRecord* line)
{
    CSourceCitation citation;
    if (StartsWithAt(line)) {
        CSource* source = LookupIn<CSource>(m_pSourceIndex, Value(line));
        // The citation is made even if the id is unknown, without a source; the page, the quality
        // and the data below the line are still read.
        if (!source)
            line->SetError(Stream::ErrorUndefinedReference, nullptr);
        citation.SetSource(source);
        for (CRecord* c = FirstChild(line); c; c = Next(c)) {
            switch (c->Tag) {
            case Stream::TAG_DATA: ReadCitationData(c, citation); break;
            case Stream::TAG_PAGE: citation.SetReference(Value(c)); break;
            case Stream::TAG_QUAY:
                // One digit from 0 to 3 is accepted and turned into its number, so "2" gives 2.
                // "4", "10" and an empty value get an error and leave the quality as it was.
                if (c->ValueLength() == 1 && c->Value()[0] >= u'0' && c->Value()[0] <= u'3')
                    citation.SetQuality(c->Value()[0] - u'0');
                else
                    c->SetError(Stream::ErrorValue, nullptr);
                break;
            default: RejectWarning(c, Stream::WarningUnsupportedHere); break;
            }
        }
        return citation;
    }
    // The text becomes the name of a source, so its lines are joined with blanks. Nothing is
    // marked in this call: the loop below reads the TEXT lines itself and marks what it does not
    // know.
    const QString text = ReadText(line, ContinueWithBlank, false);
    CNoteText note(citation.GetNotePtr());
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        if (c->Tag == Stream::TAG_TEXT)
            ReadNote(c, note, 0);
        else if (c->Tag != Stream::TAG_CONC && c->Tag != Stream::TAG_CONT)
            RejectWarning(c, Stream::WarningUnsupportedHere);
    }
    if (note.IsTouched())
        citation.SetNote(note.Result());
    citation.SetSource(FindOrMakeSourceByText(text));
    return citation;
}

void CGEDCOMReader::ReadCitationData(CRecord* line, CSourceCitation& citation)
{
    // Starts from the note the citation already has, so a second DATA line adds to the text of the
    // first.
    CNoteText note(citation.GetNotePtr());
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        switch (c->Tag) {
        case Stream::TAG_DATE: citation.SetDate(ReadDate(c)); break;
        case Stream::TAG_TEXT: ReadNote(c, note, 0); break;
        default: RejectWarning(c, Stream::WarningUnsupportedHere); break;
        }
    }
    if (note.IsTouched())
        citation.SetNote(note.Result());
}

// ---------------------------------------------------------------------------
// Persons and families

void CGEDCOMReader::ReadIndividual(CRecord* line, bool readSources)
{
    if (!m_pNewPersons)
        return;
    const QStringView key = TextOf(line->Xref());
    // The first record with an id is the one that counts; a later one is rejected with its lines,
    // and the person already read is not changed.
    if (m_personIndex.Contains(key)) {
        RejectError(line, Stream::ErrorAlreadyDefined);
        return;
    }
    // The person joins the archive before the lines are read, so the archive owns it from the
    // start. If the user cancels half-way, it stays with what was read.
    CPerson* person = m_pIncoming->AppendPerson(FamilyArchive::MakePerson());
    // Nothing joins the index while the record is read: the entry stays put.
    PersonEntry& entry = m_personIndex.Insert(key, PersonEntry{person});
    // Keeps the id the person has in the file.
    person->m_strTransientText = line->GetXref();

    const QStringView source = m_pInformation ? QStringView(m_pInformation->Source) : QStringView();
    // In files whose header names one of these sources, TITL is read as the occupation; in others
    // it is the title.
    const bool titleIsOccupation = source == QLatin1String("OVRELUND 4.0") ||
                                   source == QLatin1String("OVRELUND 5.0") || source == QLatin1String("OVRELUND 6.0");
    // The person's lists get room for what the record's lines name, no
    // more: most persons have an event or two and a family or none.
    uint32_t events = 0, families = 0;
    for (const CRecord* c = FirstChild(line); c; c = Next(c)) {
        events += IndividualEventType(c->Tag) != 0 ? 1 : 0;
        families += c->Tag == Stream::TAG_FAMS ? 1 : 0;
    }
    person->GetEvents().Reserve(events);
    person->GetOwnFamilies()->Reserve(families);
    bool nameSeen = false, sexSeen = false, refnSeen = false, chanSeen = false;
    CNoteText note(person->GetNotePtr());
    CNoteText toDo(person->GetToDoNotePtr());
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        // Leaves the loop but not the method: the notes gathered so far are still handed to the
        // person below.
        if (IsCancelled())
            break;
        switch (c->Tag) {
        case Stream::TAG_NAME:
            if (nameSeen)
                RejectWarning(c, Stream::WarningOnlyOneSupported);
            else
                ReadName(c, person);
            nameSeen = true;
            break;
        case Stream::TAG_SEX:
            if (sexSeen) {
                c->SetError(Stream::ErrorOnlyOnce, nullptr);
                break;
            }
            sexSeen = true;
            // The first letter decides, so "Male" is read as M. The sex counts as known only after
            // a valid value; otherwise TakeRole may later set it from the person's role in a
            // family.
            if (c->ValueLength() > 0 && c->Value()[0] == u'M') {
                person->SetSex(CPerson::Man);
                entry.SexKnown = true;
            } else if (c->ValueLength() > 0 && c->Value()[0] == u'F') {
                person->SetSex(CPerson::Woman);
                entry.SexKnown = true;
            } else {
                c->SetError(Stream::ErrorValue, nullptr);
            }
            for (CRecord* below = FirstChild(c); below; below = Next(below))
                below->SetError(Stream::ErrorContext, nullptr);
            break;
        case Stream::TAG_REFN:
            if (refnSeen)
                RejectWarning(c, Stream::WarningOnlyOneSupported);
            else
                person->SetReferenceNumber(Value(c).trimmed());
            refnSeen = true;
            break;
        case Stream::TAG_CHAN:
            if (chanSeen)
                RejectWarning(c, Stream::WarningOnlyOneSupported);
            else
                person->SetLastChanged(ReadChangeDate(c));
            chanSeen = true;
            break;
        case Stream::TAG_TITL:
            if (titleIsOccupation)
                person->SetOccupation(SharedText(c, false));
            else
                person->SetTitle(SharedText(c, true));
            break;
        case Stream::TAG_OCCU: person->SetOccupation(SharedText(c, false)); break;
        case Stream::TAG_INFO:
        case Stream::TAG_MISC:
        case Stream::TAG_REMA: {
            const QString message = Message43052(QStringLiteral("NOTE"));
            c->SetNotice(Stream::NoticeNonStandardTag, &message);
            ReadNote(c, note, 0);
            break;
        }
        case Stream::TAG_NOTE: ReadNote(c, note, 0); break;
        case Stream::TAG_CONF_NOTE: ReadNote(c, note, 1); break;
        case Stream::TAG_TODO_NOTE: ReadNote(c, toDo, 0); break;
        case Stream::TAG_OBJE: ReadMultimedia(c, person->GetMultimedias()); break;
        case Stream::TAG_FAMC:
        // The lines are only checked here. The links between persons and families are made in
        // ReadFamily, from the HUSB, WIFE and CHIL lines.
        case Stream::TAG_FAMS:
            // A person where a family is meant, or no record at all.
            if (!m_familyIds.Find(TextOf(c->Value())))
                c->SetError(Stream::ErrorUndefinedReference, nullptr);
            break;
        default: {
            const int32_t type = IndividualEventType(c->Tag);
            if (type == 0) {
                RejectWarning(c, Stream::WarningUnsupportedHere);
                break;
            }
            // A person has one birth and one death; the first is kept. Other events may occur
            // several times.
            if ((type == EventBirth || type == EventDeath) && person->FindEvent(type)) {
                RejectWarning(c, Stream::WarningUnsupportedValue);
                break;
            }
            // "1 DEAT N" states that something did not happen.
            if (ValueIs(c, u"N") && !FirstChild(c)) {
                c->SetWarning(Stream::WarningUnsupportedValue, nullptr);
                break;
            }
            CEvent* event = NewEvent(type);
            // The person takes the event before its lines are read, so it has an owner if the
            // reading fails.
            person->GetEvents().Add(event);
            ReadEvent(c, event, readSources);
            break;
        }
        }
    }
    if (note.IsTouched())
        person->SetNote(note.Result());
    if (toDo.IsTouched())
        person->SetToDoNote(toDo.Result());
    if (m_bFeedLists) {
        person->AddToAutoCompleteLists();
        person->AddCauseOfDeathToList();
    }
}

void CGEDCOMReader::ReadName(CRecord* line, CPerson* person)
{
    const QStringView value = TextOf(line->Value());
    // Sets only what the reading provides: for a value without slashes the person's surnames are
    // left alone. The mark goes on this line even when the reading comes from an earlier person.
    const auto apply = [&](const NameReading& reading) {
        if (reading.SetsGiven)
            person->SetGivenNames(reading.Given);
        if (reading.SetsSurnames)
            person->SetSurnames(reading.Surnames);
        reading.Mark.PutOn(line);
    };
    // Persons of the same name share its texts.
    apply(m_nameReadings.FindOrAdd(value, [&] { return ParseName(value); }));
    for (CRecord* c = FirstChild(line); c; c = Next(c))
        RejectWarning(c, Stream::WarningUnsupportedHere);
}

CGEDCOMReader::NameReading CGEDCOMReader::ParseName(QStringView value) const
{
    NameReading reading;
    GEDCOMNamePartsType parts;
    parts.Alternative = MatchGEDCOMName(
        StringType<char16_t>(reinterpret_cast<const char16_t*>(value.utf16()), int32_t(value.size())));
    if (parts.Alternative >= 0) {
        // The texts of the other alternatives keep what an earlier value
        // left in them.
        const GEDCOMNameResultType& r = g_gedcomNameResult;
        // Passed as pointers, so the views end at the first zero character and do not take in the
        // whole 121-character buffers. They look into the shared result, and the texts are copied
        // out below before another name is matched.
        parts.Given = QStringView(static_cast<const char16_t*>(r.NameGivenPart));
        parts.Surname = QStringView(static_cast<const char16_t*>(r.NameSurnamePart));
        if (parts.Alternative == GEDCOMNameGivenSurnameSuffix)
            parts.Suffix = QStringView(static_cast<const char16_t*>(r.NameSuffixPart));
        if (parts.Alternative == GEDCOMNameGivenSurnameExtra)
            parts.Extra = QStringView(static_cast<const char16_t*>(r.NameExtraPart));
    } else {
        // A part too long or too many slashes: the line is marked, but the
        // name keeps its text, read at its slashes, and the log says so.
        parts = SplitGEDCOMNameAtSlashes(value);
        const QString message = LoadResString(IDS_GEDCOM_NAME_READ_AT_SLASHES);
        reading.Mark.Set(1, Stream::ErrorSyntax, &message);
    }
    reading.SetsGiven = true;
    // Without a slash nothing is known about the surname, so SetsSurnames stays off instead of an
    // empty surname being set.
    if (parts.Alternative == GEDCOMNameGivenOnly) {
        reading.Given = parts.Given.trimmed().toString();
        return reading;
    }
    // A suffix belongs to the given names, an extra part after the closing
    // slash to the surnames.
    reading.Given = (parts.Given.toString() + parts.Suffix.toString()).trimmed();
    // The given part and the suffix were trimmed after joining, not before, so the blank in front
    // of the slash keeps them apart: "Johan /Berg/Jr" gives "Johan Jr".
    reading.SetsSurnames = true;
    // The slash between surname and extra part is put back: "Anna /Berg/ Lund/" gives the surnames
    // "Berg/ Lund", which a writer that puts slashes around them turns into the same form again.
    reading.Surnames = parts.Alternative == GEDCOMNameGivenSurnameExtra
                           ? (parts.Surname.toString() + u'/' + parts.Extra.toString()).trimmed()
                           : parts.Surname.trimmed().toString();
    return reading;
}

void CGEDCOMReader::ReadMultimedia(CRecord* line, CMultimedias& items)
{
    // A reference to a multimedia record is not followed, and no item is made for it.
    if (StartsWithAt(line)) {
        RejectWarning(line, Stream::WarningUnsupportedHere);
        return;
    }
    CMultimedia* item = NewMultimedia();
    // Added to the person's list before it is filled in, so it has an owner from here on.
    items.Add(item);
    QString type;
    CNoteText note(item->GetNotePtr());
    for (CRecord* c = FirstChild(line); c; c = Next(c)) {
        switch (c->Tag) {
        case Stream::TAG_DATE: item->SetDate(ReadDate(c)); break;
        case Stream::TAG_FILE:
            item->SetFile(Value(c));
            // Remembers where the path came from, for the warning KeepPicturesInFolder may set.
            // The entry also makes RunPasses keep the lines of this record.
            m_fileLines.insert(item, c);
            break;
        case Stream::TAG_FORM: break;
        case Stream::TAG_NOTE: ReadNote(c, note, 0); break;
        case Stream::TAG_TITL: item->SetTitle(Value(c)); break;
        case Stream::TAG_TYPE:
            type = Value(c);
            MakeUpperAscii(reinterpret_cast<char16_t*>(type.data()), int32_t(type.size()));
            if (type != QLatin1String("PHOTO") && type != QLatin1String("DOCUMENT"))
                c->SetWarning(Stream::WarningUnsupportedValue, nullptr);
            // Nothing below TYPE is read, so those lines are marked as skipped, even when the type
            // itself is accepted.
            MarkSkipped(c);
            break;
        default: RejectError(c, Stream::ErrorContext); break;
        }
    }
    if (note.IsTouched())
        item->SetNote(note.Result());
    // Decided after the loop, because FILE and TYPE may come in either order. A known TYPE settles
    // it; otherwise the file name does, and what is not a picture by its name is a document.
    if (type == QLatin1String("PHOTO"))
        item->SetDocumentFlag(0);
    else if (type == QLatin1String("DOCUMENT"))
        item->SetDocumentFlag(1);
    else
        item->SetDocumentFlag(IsPictureFileName(item->GetFileName()) ? 0 : 1);
}

CGEDCOMReader::PersonEntry& CGEDCOMReader::FindOrMakePerson(CRecord* line)
{
    const QStringView key = TextOf(line->Value());
    // A person made for an undefined id is found here by later lines with the same id. They get
    // the error as well, so the log shows each of the lines and not just the first, while the
    // archive gets one person for them.
    if (PersonEntry* found = m_personIndex.Find(key)) {
        if (found->MadeForPointer)
            line->SetError(Stream::ErrorUndefinedReference, nullptr);
        return *found;
    }
    // A family where a person is meant, or no record at all: the line goes
    // to the error log, and the person made for it stays.
    line->SetError(Stream::ErrorUndefinedReference, nullptr);
    CPerson* person = m_pIncoming->AppendPerson(FamilyArchive::MakePerson());
    person->m_strTransientText = Value(line);
    // The reference returned leads into the index. As a new entry may move the others, callers use
    // it before they ask for another person.
    PersonEntry& entry = m_personIndex.Insert(key, PersonEntry{person});
    entry.MadeForPointer = true;
    return entry;
}

// A partner's line: a person whose sex the file did not state takes the
// role's sex at the first such line; a stated sex must fit the role.
bool CGEDCOMReader::TakeRole(CRecord* line, PersonEntry& entry, int32_t sex)
{
    CPerson* person = entry.Person;
    if (!entry.SexKnown) {
        entry.SexKnown = true;
        person->SetSex(sex);
        return true;
    }
    // Someone first met as WIFE with no stated sex has become a woman. A HUSB line for the same
    // person in another family then fails here, and ReadFamily does not make that person the
    // partner.
    if ((person->GetSex() == CPerson::Man) != (sex == CPerson::Man)) {
        line->SetError(Stream::ErrorValue, nullptr);
        return false;
    }
    return true;
}

// Meant for a family that has not joined the archive; ReadFamily calls it on the ways out where
// the family is not kept.
void CGEDCOMReader::DiscardFamily(CFamily* family)
{
    FamilyArchive::DiscardLooseFamily(family);
}

void CGEDCOMReader::ReadFamily(CRecord* line, bool readSources)
{
    if (!m_pNewFamilies || !m_pNewPersons)
        return;
    const QStringView key = TextOf(line->Xref());
    // The table was emptied before this pass, so an id found here belongs to a family record that
    // was read already.
    if (m_familyIds.Contains(key)) {
        RejectError(line, Stream::ErrorAlreadyDefined);
        return;
    }
    // The partners and children are looked up once ahead: their records
    // are on their way into the cache while the family is made.
    for (const CRecord* c = FirstChild(line); c; c = Next(c)) {
        if (c->Tag == Stream::TAG_HUSB || c->Tag == Stream::TAG_WIFE || c->Tag == Stream::TAG_CHIL) {
            if (const PersonEntry* entry = m_personIndex.Find(TextOf(c->Value()))) {
                const char* person = reinterpret_cast<const char*>(entry->Person);
                // One request for each 64 bytes of the person. It is a hint to the processor that
                // changes no result, so the loop can go without harm to what is read.
                for (size_t at = 0; at < sizeof(CPerson); at += 64)
                    __builtin_prefetch(person + at);
            }
        }
    }
    CFamily* family = NewFamily();
    // Entered before it is known whether the family will be kept. A second record with the same id
    // is thus rejected even if the first was discarded.
    m_familyIds.Insert(key, true);
    uint32_t children = 0, events = 0;
    for (const CRecord* c = FirstChild(line); c; c = Next(c)) {
        children += c->Tag == Stream::TAG_CHIL ? 1 : 0;
        events += FamilyEventType(c->Tag) != 0 ? 1 : 0;
    }
    family->GetChildren().Reserve(children);
    family->GetEvents().Reserve(events);
    // The id in the file, kept so that the message about a couple met twice can name the family
    // that was there first.
    family->m_strWorkingText = line->GetXref();
    // Until AddFamily the family belongs to nobody, while persons already point to it. An
    // exception therefore has to discard it before going on.
    try {
        CNoteText note(family->GetNotePtr());
        for (CRecord* c = FirstChild(line); c; c = Next(c)) {
            if (IsCancelled())
                break;
            switch (c->Tag) {
            case Stream::TAG_HUSB:
            case Stream::TAG_WIFE: {
                const bool husband = c->Tag == Stream::TAG_HUSB;
                PersonEntry& entry = FindOrMakePerson(c);
                // The sex does not fit the role: the line has its error, and the family stays
                // without this partner unless another line gives one.
                if (!TakeRole(c, entry, husband ? CPerson::Man : CPerson::Woman))
                    break;
                CPerson* person = entry.Person;
                // A second partner line replaces the first partner, who then
                // no longer lists the family.
                CPerson* earlier = husband ? family->GetHusband() : family->GetWife();
                // An earlier partner who is the same person, or who also holds the other role,
                // still belongs to the family and so keeps it in the list.
                if (earlier && earlier != person && earlier != (husband ? family->GetWife() : family->GetHusband()))
                    earlier->GetOwnFamilies()->Remove(family);
                if (husband)
                    family->SetHusband(person);
                else
                    family->SetWife(person);
                person->AddFamily(family);
                break;
            }
            case Stream::TAG_CHIL: {
                CPerson* child = FindOrMakePerson(c).Person;
                // A person is a child in one family at most, the first that names him. A later
                // CHIL line gets an error and the child is not added there, so the links stay the
                // same seen from either side.
                if (child->GetFamilyAsChild()) {
                    c->SetError(Stream::ErrorAlreadyDefined, nullptr);
                    break;
                }
                // Both directions are set together; the later steps rely on a child of this family
                // pointing back to it.
                family->AddChild(child);
                child->SetFamilyAsChild(family);
                break;
            }
            case Stream::TAG_CHAN: family->SetLastChanged(ReadChangeDate(c)); break;
            case Stream::TAG_NOTE: ReadNote(c, note, 0); break;
            case Stream::TAG_CONF_NOTE: ReadNote(c, note, 1); break;
            case Stream::TAG_REFN: family->SetReferenceNumber(Value(c)); break;
            // The number of children is passed over without a mark, as the CHIL lines give the
            // children themselves.
            case Stream::TAG_NCHI: break;
            case Stream::TAG_ANUL:
            case Stream::TAG_CENS:
            case Stream::TAG_DIVF:
            case Stream::TAG_MARC:
            case Stream::TAG_MARL:
            case Stream::TAG_MARS:
            case Stream::TAG_OBJE:
            case Stream::TAG_RIN:
            case Stream::TAG_SLGS:
            case Stream::TAG_SOUR:
            case Stream::TAG_SUBM: RejectWarning(c, Stream::WarningUnsupportedHere); break;
            default: {
                const int32_t type = FamilyEventType(c->Tag);
                if (type == 0) {
                    RejectError(c, Stream::ErrorContext);
                    break;
                }
                // "1 DIV N": not divorced.
                if (ValueIs(c, u"N") && !FirstChild(c)) {
                    c->SetWarning(Stream::WarningUnsupportedValue, nullptr);
                    break;
                }
                CEvent* event = NewEvent(type);
                // As for persons, the event is handed to its owner before its lines are read.
                family->GetEvents().Add(event);
                ReadEvent(c, event, readSources);
                break;
            }
            }
        }

        if (note.IsTouched())
            family->SetNote(note.Result());

        // Partners for a family with events.
        const bool hasEvents = family->GetEvents().GetCount() > 0;
        if (hasEvents) {
            // Fills whichever role is empty with a new person of the right sex, so a family with
            // events has both partners afterwards. These persons have no id in the file and are
            // not entered in the index, so no line can refer to them.
            for (int32_t sex : {CPerson::Man, CPerson::Woman}) {
                if (sex == CPerson::Man ? family->GetHusband() : family->GetWife())
                    continue;
                CPerson* placeholder = m_pIncoming->AppendPerson(FamilyArchive::MakePerson());
                placeholder->SetSex(sex);
                placeholder->SetGivenNames(QStringLiteral("Okänd"));
                placeholder->AddFamily(family);
                if (sex == CPerson::Man)
                    family->SetHusband(placeholder);
                else
                    family->SetWife(placeholder);
            }
        }
        const bool hasChildren = family->GetChildren().GetCount() > 0;
        const bool both = family->GetHusband() && family->GetWife();
        const bool any = family->GetHusband() || family->GetWife();
        // What makes a family worth keeping: an event, children with at least one partner, or both
        // partners. A husband alone is discarded, a husband with one child is kept, and two
        // children without a parent are discarded.
        if (!hasEvents && !(hasChildren ? any : both)) {
            DiscardFamily(family);
            return;
        }
        if (both) {
            // A couple has one family. The husband's families are enough to search, as the other
            // family of the same two must be among them; this one is there too and is left out.
            const CFamilies* own = family->GetHusband()->GetOwnFamilies();
            for (CFamily* other : *own) {
                if (other && other != family && other->GetWife() == family->GetWife()) {
                    const QString message = QStringLiteral("Makarna ingår redan familj ") + other->m_strWorkingText;
                    line->SetError(Stream::ErrorAlreadyDefined, &message);
                    // The children belong to the couple's family all the same.
                    for (CPerson* child : family->GetChildren()) {
                        // Moves just the children who count this family as their own. AddChild
                        // lengthens the list of the other family, not the one walked here.
                        if (child && child->GetFamilyAsChild() == family) {
                            child->SetFamilyAsChild(other);
                            other->AddChild(child);
                        }
                    }
                    DiscardFamily(family);
                    // Returns at once: the family has been discarded, and neither it nor the loop
                    // over the husband's families may be used any more.
                    return;
                }
            }
        }
        // Ownership passes to the archive here. The handler below discards the family through the
        // raw pointer, so this step must not throw once the unique_ptr has it; MakeRoom in
        // RunPasses made the place for it beforehand.
        m_pIncoming->AddFamily(std::unique_ptr<CFamily>(family));
    } catch (...) {
        DiscardFamily(family);
        throw;
    }
}

} // namespace Tolvhus
