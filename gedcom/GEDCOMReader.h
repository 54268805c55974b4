// The GEDCOM reader: one GEDCOM file into new persons, families, places and
// sources, reusing the archive's places and sources of the same name. It
// makes the new records in an incoming archive through that archive's
// members and never changes a record of the existing archive. Lines it cannot take over are marked on the stream's records;
// content never raises.
#pragma once

#include "dates/Date.h"
#include "gedcom/GEDCOMStream.h"
#include "platform/Pages.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace Tolvhus {

class CAVLTree;
class CEvent;
class CFamilies;
class FamilyArchive;
class CFamily;
class CGEDCOMInformation;
class CGEDCOMLogWriter;
class CMultimedia;
class CMultimedias;
class CNote;
class CPerson;
class CPersons;
class CPlace;
class CPlaces;
class CProgressDialog;
class CSimpleFile;
class CSource;
class CSourceCitation;
class CSources;

// What the import does with the file's sources.
enum SourceModeType : int32_t {
    SOURCES_KEEP = 0,          // as they are
    SOURCES_FILL_MISSING = 1,  // the chosen source for every event without one
    SOURCES_REPLACE_ALL = 2,   // the chosen source for every event, none of the file's
};

// How the import treats the file.
struct GEDCOMImportOptions {
    int32_t SourceMode = SOURCES_KEEP;
    // The chosen source of SOURCES_FILL_MISSING and SOURCES_REPLACE_ALL.
    QString SourceName;
    // Whether the import logs are written.
    bool Logs = false;
    // Whether document paths stay as written: only for the program's own
    // link copies, whose paths the user chose. A file from elsewhere keeps
    // documents, like pictures, inside the picture folder.
    bool KeepDocumentPaths = false;
    // Whether the persons and events read join the program-wide lists
    // (surnames, titles, occupations, causes of death, own event names).
    // Off when the records are only looked at and then thrown away.
    bool FeedLists = true;
};

// Reads the file (open for reading) into the incoming archive, reusing the
// places and sources of the existing archive (null: none) without changing
// any of its records. False when the user cancelled. File errors and
// exhausted memory throw CException after the clean-up; the incoming archive
// keeps what was read.
bool ImportGEDCOM(CSimpleFile* file, CProgressDialog* progress, CGEDCOMInformation* information,
                  const FamilyArchive* existing, FamilyArchive& incoming, const GEDCOMImportOptions& options);

// Turns the letters a to z into A to Z in place.
void MakeUpperAscii(char16_t* text, int32_t length);

// One parsed date part: the year as written (-10000..2100, made negative by
// an era marker), the month word (empty or JAN..DEC) and the day.
bool ConvertDateParts(int32_t year, const char16_t* month, int32_t day, const char16_t* era, int32_t& outYear,
                      int32_t& outMonth, int32_t& outDay);

// The ids of one kind of a file's records, each with a value; ids are
// compared over their whole length. An id of one to nine ASCII characters,
// or of one to nine between two "@" (nearly every one, also in files of
// millions of records), is kept as the number its characters make, seven
// bits each, which no other such id makes: it is found without reading the
// file's text again. Any other id is kept as a copy of its text (the file's
// lines may be let go of while the index lives).
template <typename T>
class CGEDCOMIdIndex {
public:
    T* Find(QStringView id) { return Find(id, Number(id)); }
    // As Find, with the id's Number() made by the caller.
    T* Find(QStringView id, quint64 number)
    {
        if (number) {
            if (m_slots.empty())
                return nullptr;
            for (size_t i = Home(number);; i = (i + 1) & (m_slots.size() - 1)) {
                Slot& slot = m_slots[i];
                if (slot.Number == number)
                    return &slot.Value;
                if (slot.Number == 0)
                    return nullptr;
            }
        }
        const auto found = m_byText.find(id);
        return found == m_byText.end() ? nullptr : &found.value();
    }
    bool Contains(QStringView id) { return Find(id) != nullptr; }
    // Adds an id or gives it the value; the reference holds until the next
    // id is added.
    T& Insert(QStringView id, const T& value)
    {
        if (const quint64 number = Number(id)) {
            if (T* found = Find(id, number)) {
                *found = value;
                return *found;
            }
            if ((m_count + 1) * 2 > m_slots.size())
                Grow(m_count + 1);
            ++m_count;
            return Place(number, value);
        }
        if (const auto found = m_byText.find(id); found != m_byText.end()) {
            found.value() = value;
            return found.value();
        }
        m_keys.push_back(id.toString());
        return m_byText.insert(QStringView(m_keys.back()), value).value();
    }
    void Reserve(qsizetype count)
    {
        if (count > 0 && size_t(count) * 2 > m_slots.size())
            Grow(size_t(count));
    }
    void Clear()
    {
        m_slots = Platform::FilledWorkVector<Slot>(); // gives the table's memory back
        m_count = 0;
        m_byText.clear();
        m_keys.clear();
    }
    // The number a short plain id makes (0: none; kept as text). The
    // characters between the two "@" of an id written so make it with the
    // highest bit set, which no other id's number has; any other id of up
    // to nine characters makes it with all of them. An id makes one number
    // only, and no character makes zero bits: the numbers of two ids are
    // equal only where the ids are.
    static quint64 Number(QStringView id)
    {
        quint64 between = 0;
        if (id.size() >= 3 && id.size() <= 11 && id.front() == u'@' && id.back() == u'@') {
            between = quint64(1) << 63;
            id = id.sliced(1, id.size() - 2);
        } else if (id.isEmpty() || id.size() > 9) {
            return 0;
        }
        quint64 number = 0;
        for (const QChar c : id) {
            if (c.unicode() == 0 || c.unicode() >= 0x80)
                return 0;
            number = number << 7 | c.unicode();
        }
        return number | between;
    }

private:
    // The numbers lie in one array of slots, with their values, found by
    // open addressing: one look at memory for most ids.
    struct Slot {
        quint64 Number = 0; // 0: empty
        T Value{};
    };
    // Ids that differ only in their last digits (@I1@, @I2@, ...) mostly
    // follow each other in a file: eight of them share a block of slots,
    // so that reading them one after the other reads few places of memory.
    // The blocks themselves lie scattered over the table.
    size_t Home(quint64 number) const
    {
        quint64 rest = number;
        if ((rest & 0x7F) == u'@')
            rest >>= 7;
        quint64 digits = 0;
        for (quint64 scale = 1; rest != 0 && (rest & 0x7F) >= u'0' && (rest & 0x7F) <= u'9'; scale *= 10) {
            digits += ((rest & 0x7F) - u'0') * scale;
            rest >>= 7;
        }
        const quint64 block = ((rest * 0x9E3779B97F4A7C15ull + (digits >> 3)) * 0xC2B2AE3D27D4EB4Full) >> 32;
        return size_t(block << 3 | (digits & 7)) & (m_slots.size() - 1);
    }
    T& Place(quint64 number, const T& value)
    {
        size_t i = Home(number);
        while (m_slots[i].Number != 0)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i].Number = number;
        m_slots[i].Value = value;
        return m_slots[i].Value;
    }
    // Room for the count of numbers at most half full.
    void Grow(size_t count)
    {
        size_t size = 64;
        while (size < count * 2)
            size *= 2;
        Platform::FilledWorkVector<Slot> old = std::move(m_slots);
        m_slots.assign(size, Slot());
        for (const Slot& slot : old) {
            if (slot.Number != 0)
                Place(slot.Number, slot.Value);
        }
    }

    Platform::FilledWorkVector<Slot> m_slots;
    size_t m_count = 0;
    QHash<QStringView, T> m_byText; // views of m_keys
    // A text keeps its units where they are when the list grows.
    std::vector<QString> m_keys;
};

// Values by text, for texts that are looked up far more often than they are
// added. The slots, the keys' copies and the values lie in three arrays of
// their own: a lookup reads one slot and compares the text with the key's
// copy, not with the text where the key was met first.
template <typename T>
class CGEDCOMTextTable {
public:
    // The value of the text, or null; the pointer holds until the next text
    // is added.
    T* Find(QStringView text) { return Find(text, Hash(text)); }
    // The value of the text, made by make() when the text is new. The
    // reference holds until the next text is added.
    template <typename Make>
    T& FindOrAdd(QStringView text, Make make)
    {
        const uint64_t hash = Hash(text);
        if (T* found = Find(text, hash))
            return *found;
        return Add(text, hash, make());
    }
    // Adds a text the table does not hold.
    void Add(QStringView text, T value) { Add(text, Hash(text), std::move(value)); }
    // Empties the table and gives its memory back.
    void Clear()
    {
        m_slots = std::vector<Slot>();
        m_entries = std::vector<Entry>();
        m_keys = std::vector<char16_t>();
        m_values = std::vector<T>();
    }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        uint64_t Hash = 0;
        uint32_t Entry = kEmpty;
    };
    struct Entry {
        uint32_t Offset;
        uint32_t Length;
    };
    static uint64_t Hash(QStringView text)
    {
        return std::hash<std::u16string_view>()(std::u16string_view(text.utf16(), size_t(text.size())));
    }
    T* Find(QStringView text, uint64_t hash)
    {
        if (m_slots.empty())
            return nullptr;
        for (size_t i = size_t(hash) & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[i];
            if (slot.Entry == kEmpty)
                return nullptr;
            if (slot.Hash == hash && KeyOf(slot.Entry) == text)
                return &m_values[slot.Entry];
        }
    }
    T& Add(QStringView text, uint64_t hash, T value)
    {
        if ((m_entries.size() + 1) * 2 > m_slots.size())
            Grow();
        const auto entry = uint32_t(m_entries.size());
        m_entries.push_back(Entry{uint32_t(m_keys.size()), uint32_t(text.size())});
        m_keys.insert(m_keys.end(), text.utf16(), text.utf16() + text.size());
        m_values.push_back(std::move(value));
        Place(hash, entry);
        return m_values.back();
    }
    QStringView KeyOf(uint32_t entry) const
    {
        const Entry& e = m_entries[entry];
        return QStringView(m_keys.data() + e.Offset, qsizetype(e.Length));
    }
    void Place(uint64_t hash, uint32_t entry)
    {
        size_t i = size_t(hash) & (m_slots.size() - 1);
        while (m_slots[i].Entry != kEmpty)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = Slot{hash, entry};
    }
    void Grow()
    {
        std::vector<Slot> old = std::move(m_slots);
        m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot());
        for (const Slot& slot : old) {
            if (slot.Entry != kEmpty)
                Place(slot.Hash, slot.Entry);
        }
    }

    std::vector<Slot> m_slots;
    std::vector<Entry> m_entries;
    std::vector<char16_t> m_keys;
    std::vector<T> m_values;
};

class CGEDCOMReader {
public:
    using CRecord = CGEDCOMStream::CRecord;

    CGEDCOMReader();
    CGEDCOMReader(const CGEDCOMReader&) = delete;
    CGEDCOMReader& operator=(const CGEDCOMReader&) = delete;
    ~CGEDCOMReader();

    // As ImportGEDCOM; the reader keeps the stream with its marks.
    bool Read(CSimpleFile* file, CProgressDialog* progress, CGEDCOMInformation* information,
              const FamilyArchive* existing, FamilyArchive& incoming, const GEDCOMImportOptions& options);

    // The path of the import log of a level (0, 1 or 2).
    static QString GetLogPath(int level);

    // The stream with the marks of the last read (for the logs and tests).
    CGEDCOMStream& GetStream() { return m_stream; }

    // Passes.
    bool RunPasses(bool readSources, bool logs);
    void Initialize();
    bool ReadSourcesAndNotes(bool readSources, uint32_t& individuals, uint32_t& families);
    void ReadIndividual(CRecord* line, bool readSources);
    void ReadFamily(CRecord* line, bool readSources);
    void StripPictureFolder();
    // A new picture whose path would lead out of the picture folder keeps
    // only its file name, and its FILE line says so; so does a new document
    // (not a web or mail address) unless document paths are kept.
    void KeepPicturesInFolder();
    // The import log of a level (0 errors, 1 and warnings, 2 and notices):
    // "gedcom<level>.log" in the user's temporary folder, replaced. File
    // errors throw CException code 2 naming the log file.
    void WriteLogFile(int level);
    // The marked lines of the stream, each with the first line of its
    // record, and the numbers of lines of each class.
    struct MarkedLine {
        int64_t Index;
        int64_t RecordStart;
        uint8_t Kind; // 0 error, 1 warning, 2 notice: the first log level that shows it
    };
    struct MarkedLines {
        std::vector<MarkedLine> Lines;
        uint32_t Errors = 0;
        uint32_t Warnings = 0;
        uint32_t Notices = 0;
    };
    MarkedLines CollectMarkedLines();
    // The log of a level from the marked lines collected.
    void WriteLogFile(int level, const MarkedLines& marked);
    void ApplySourceMode(int32_t mode, const QString& sourceName);
    void Cleanup();

    // Records.
    void ReadHeader(CRecord* line);
    void ReadHeaderSource(CRecord* line);
    void ReadGEDCOMForm(CRecord* line);
    void ReadCharacterSet(CRecord* line);
    void ReadSubmitter(CRecord* line);
    void ReadNoteRecord(CRecord* line);
    void ReadSourceRecord(CRecord* line);
    void ReadName(CRecord* line, CPerson* person);
    void ReadMultimedia(CRecord* line, CMultimedias& items);
    void ReadEvent(CRecord* line, CEvent* event, bool readSources);
    // The date of a DATE line; the reference holds until the next date is
    // read.
    const CDate& ReadDate(CRecord* line);
    CDate ReadChangeDate(CRecord* line);
    void ReadPlace(CRecord* line, CEvent* event);
    CSourceCitation ReadCitation(CRecord* line);
    void ReadCitationData(CRecord* line, CSourceCitation& citation);

    // Texts.
    // The note of one record gathered line by line and made once.
    class CNoteText;
    enum ContinuationMode { ContinueWithLineBreak, ContinueWithBlank };
    // Other tags below the line are marked unless the caller reads them.
    QString ReadText(CRecord* line, ContinuationMode mode, bool markOthers = true);
    void ReadNote(CRecord* line, CNoteText& note, int part);
    class CAddress ReadAddress(CRecord* line);

    // The lines of the current record from the one after `lastWritten` (the
    // record's first line, after an empty line, when nothing of it is written
    // yet: -1) up to the marked line, which becomes the last line written.
    void WriteLogContext(CGEDCOMLogWriter& log, int64_t recordStart, int64_t& lastWritten, int64_t marked);

    // Gives every line below the line, at any depth, WarningSkipped.
    void MarkSkipped(CRecord* line);

private:
    // A mark a reading puts on its line, kept to be put again where the same
    // text is read once more.
    struct LineMark {
        uint8_t Kind = 0; // 0 none, 1 error, 2 warning, 3 notice
        uint8_t Code = 0;
        bool HasMessage = false;
        QString Message;
        void Set(uint8_t kind, uint8_t code, const QString* message = nullptr)
        {
            Kind = kind;
            Code = code;
            HasMessage = message != nullptr;
            if (message)
                Message = *message;
        }
        void PutOn(CRecord* line) const
        {
            if (Kind != 0)
                Put(line);
        }
        void Put(CRecord* line) const;
    };
    // What a DATE value reads as, with the mark it puts on its line.
    struct DateReading {
        CDate Date;
        LineMark Mark;
    };
    // What a NAME value reads as.
    struct NameReading {
        bool SetsGiven = false;
        bool SetsSurnames = false;
        QString Given;
        QString Surnames;
        LineMark Mark;
    };
    DateReading ParseDate(QStringView value) const;
    NameReading ParseName(QStringView value) const;
    // The place a PLAC line names (null when none is made); the line's
    // notes and other lines below it are read.
    CPlace* FindOrMakePlace(CRecord* line);
    void ClearReadings();
    // The line's value (trimmed or as written), one text for every line of
    // the same value: persons of the same title or occupation share it.
    QString SharedText(const CRecord* line, bool trimmed);

    // What the reader knows of a person of the file's ids.
    struct PersonEntry {
        CPerson* Person = nullptr;
        // The file stated the sex, or the person took a partner's role.
        bool SexKnown = false;
        // Made for a pointer that names no INDI record.
        bool MadeForPointer = false;
    };

    uint32_t RecordEnd(size_t t) const;
    CRecord* FirstChild(const CRecord* line) { return m_stream.GetFirstChild(line); }
    CRecord* Next(const CRecord* line) { return m_stream.GetNextSibling(line); }
    bool IsCancelled() const;
    void SetStep(uint32_t total, uint32_t textId);
    void SetProgress(uint32_t done);
    void RejectError(CRecord* line, int code, const QString* message = nullptr);
    void RejectWarning(CRecord* line, int code, const QString* message = nullptr);
    // The person an INDI pointer names; one made for a pointer that names
    // no INDI record (a FAM record, or nothing) puts the line in the error
    // log. The entry stays put until the next person joins the index.
    PersonEntry& FindOrMakePerson(CRecord* line);
    bool TakeRole(CRecord* line, PersonEntry& entry, int32_t sex);
    void DiscardFamily(CFamily* family);
    CSource* FindOrMakeSourceByText(const QString& text);

    CProgressDialog* m_pProgress = nullptr;
    CGEDCOMStream m_stream;
    CGEDCOMInformation* m_pInformation = nullptr;
    const CPersons* m_pArchivePersons = nullptr;
    const CPlaces* m_pArchivePlaces = nullptr;
    const CSources* m_pArchiveSources = nullptr;
    // The new records join the incoming archive through its members; the
    // lists are its views.
    FamilyArchive* m_pIncoming = nullptr;
    const CPersons* m_pNewPersons = nullptr;
    const CFamilies* m_pNewFamilies = nullptr;
    const CPlaces* m_pNewPlaces = nullptr;
    const CSources* m_pNewSources = nullptr;
    // The file's person and family ids, compared over their whole length.
    CGEDCOMIdIndex<PersonEntry> m_personIndex;
    CGEDCOMIdIndex<bool> m_familyIds;
    // The file's records (lines of level 0) in their order, with their tags.
    struct TopRecord {
        int32_t Index;
        int32_t Tag;
    };
    std::vector<TopRecord> m_topRecords;
    std::unique_ptr<CAVLTree> m_pNoteIndex;
    std::unique_ptr<CAVLTree> m_pSourceIndex;
    std::unique_ptr<CAVLTree> m_pNewPlaceIndex;
    std::unique_ptr<CAVLTree> m_pNewSourceIndex;
    std::unique_ptr<CAVLTree> m_pArchivePlaceIndex;
    // The places of both place indexes by their keys exactly as written.
    CGEDCOMTextTable<CPlace*> m_placeByName;
    // The readings of the values met so far, by their text: the same text
    // reads the same again. A
    // place is kept only for a PLAC line without lines below it; the
    // indexes only grow, so such a line names the same place every time.
    CGEDCOMTextTable<DateReading> m_dateReadings;
    CGEDCOMTextTable<NameReading> m_nameReadings;
    CGEDCOMTextTable<CPlace*> m_placeReadings;
    CGEDCOMTextTable<QString> m_texts;
    CGEDCOMTextTable<QString> m_trimmedTexts;
    std::unique_ptr<CAVLTree> m_pArchiveSourceIndex;
    // The FILE line of each new picture or document.
    QHash<const CMultimedia*, CRecord*> m_fileLines;
    bool m_bKeepDocumentPaths = false;
    bool m_bFeedLists = true;
};

} // namespace Tolvhus
