// CGEDCOMStream: the line layer of GEDCOM files. Reading takes a whole file
// at once: its bytes are read, the character set is detected, the bytes are
// decoded into one UTF-16 buffer, and every physical line becomes one
// fixed-size record with views into that buffer, linked into a tree by the
// levels. Of the lines the records can write again, the buffer then keeps
// only the ids and values; the rest of it is given back. Lines the program
// cannot accept carry an error, warning or notice code and stay out of the
// tree. Writing encodes one line at a time in the chosen output character
// set and appends CR LF.
//
// The stream knows nothing of persons or dates; it neither joins CONC and
// CONT lines nor interprets values.
#pragma once

#include "foundation/Array.h"
#include "foundation/StringType.h"
#include "platform/PageRanges.h"

#include <QHash>
#include <QString>
#include <cstdint>
#include <utility>
#include <vector>

namespace Tolvhus {

class CPerson;
class CProgressDialog;
class CSimpleFile;

class CGEDCOMStream {
public:
    // The tag codes. The order is the program's own, not quite alphabetical.
    enum TagType : int32_t {
        TAG_ABBR, TAG_ADDR, TAG_ADR1, TAG_ADR2, TAG_ADOP, TAG_AFN, TAG_AGE, TAG_AGNC, TAG_ALIA, TAG_ANCE,
        TAG_ANCI, TAG_ANUL, TAG_ASSO, TAG_AUTH, TAG_BAPL, TAG_BAPM, TAG_BARM, TAG_BASM, TAG_BIRT, TAG_BLOB,
        TAG_BLES, TAG_BURI, TAG_CALN, TAG_CAST, TAG_CAUS, TAG_CENS, TAG_CHAN, TAG_CHAR, TAG_CHIL, TAG_CHR,
        TAG_CITY, TAG_CTRY, TAG_CHRA, TAG_COMM, TAG_CONC, TAG_CONF_NOTE, TAG_CONF, TAG_CONL, TAG_CONT,
        TAG_COPR, TAG_CORP, TAG_CREM, TAG_DATA, TAG_DATE, TAG_DEAT, TAG_DESI, TAG_DEST, TAG_DIV, TAG_DIVF,
        TAG_DSCR, TAG_EDUC, TAG_ENDL, TAG_ENGA, TAG_EMIG, TAG_EVEN, TAG_FAM, TAG_FAMC, TAG_FAMF, TAG_FAMS,
        TAG_FILE, TAG_FCOM, TAG_FORM, TAG_GEDC, TAG_GIVN, TAG_GRAD, TAG_HEAD, TAG_HUSB, TAG_IDNO, TAG_IMMI,
        TAG_INDI, TAG_INFO, TAG_LANG, TAG_LEGA, TAG_MARB, TAG_MARC, TAG_MARL, TAG_MARR, TAG_MARS, TAG_MEDI,
        TAG_MISC, TAG_NAME, TAG_NATI, TAG_NATU, TAG_NPFX, TAG_NSFX, TAG_NCHI, TAG_NMR, TAG_NOTE, TAG_OBJE,
        TAG_OCCU, TAG_ORDI, TAG_ORDN, TAG_PAGE, TAG_PEDI, TAG_PHON, TAG_POST, TAG_PLAC, TAG_PROB, TAG_PROP,
        TAG_PUBL, TAG_QUAY, TAG_REFN, TAG_RELA, TAG_RELI, TAG_REMA, TAG_REPO, TAG_RESI, TAG_RESN, TAG_RETI,
        TAG_RFN, TAG_RIN, TAG_ROLE, TAG_SEX, TAG_SITE, TAG_SLGC, TAG_SLGS, TAG_SOUR, TAG_SPFX, TAG_SSN,
        TAG_STAE, TAG_STAT, TAG_SUBM, TAG_SUBN, TAG_TEMP, TAG_TEXT, TAG_TIME, TAG_TITL, TAG_TODO_NOTE,
        TAG_TRLR, TAG_TYPE, TAG_VERS, TAG_WIFE, TAG_WILL, TAG_PRNT, TAG_UNKNOWN
    };

    // Input character sets, as detected.
    enum CharacterSetType : int32_t {
        CHARSET_ANSEL = 0,
        CHARSET_CP437 = 1,
        CHARSET_CP850 = 2,
        CHARSET_CP1252 = 3,
        CHARSET_MACROMAN = 4,
        CHARSET_UTF8 = 5,
        CHARSET_UTF16LE = 6,
        CHARSET_UTF16BE = 7,
        CHARSET_UNKNOWN = 8,
    };

    // Output character sets of the writer.
    enum OutputCharacterSetType : int32_t {
        OUTPUT_ANSEL = 0,
        OUTPUT_UTF8 = 1,
        OUTPUT_ANSI = 2,
    };

    enum ErrorType : uint8_t {
        ErrorSyntax = 1,
        ErrorLevel = 2,
        ErrorContext = 3,
        ErrorValue = 4,
        ErrorUndefinedReference = 5,
        ErrorAlreadyDefined = 6,
        ErrorOnlyOnce = 7,
    };
    enum WarningType : uint8_t {
        WarningNonStandardTag = 1,
        WarningUnsupportedHere = 2,
        WarningUnsupportedValue = 3,
        WarningOnlyOneSupported = 4,
        WarningSkipped = 5,
    };
    enum NoticeType : uint8_t {
        NoticeNonStandardTag = 1,
        NoticeNonStandardValue = 2,
        NoticeUnknownCharacters = 3,
    };

    using TextView = StringType<char16_t>;

    // One physical line, 16 bytes. The records of a stream lie in one array
    // behind a pointer to their stream: a record finds it through its own
    // index, and with it the text its views point into and what few lines
    // need: the codes and messages of marked lines, the lengths of lines
    // longer than a record holds itself, next siblings far away. Records
    // live only in that array (a default record stands alone: empty views,
    // no message; it keeps its codes itself). Marking lines writes the
    // stream's tables: the lines of one stream are marked from one thread at
    // a time.
    //
    // Most lines are written just as their fields say: the level, one
    // blank, the id and a blank, the tag, and a blank and the value. The
    // stream keeps of such a line ("rebuilt") only the id and the value and
    // makes the rest again when the whole line is asked for; every other
    // line keeps all its units.
private:
    struct CMarks;

public:
    struct CRecord {
        uint32_t Index = kDetached; // position in the stream's array
        uint32_t TextOffset = 0;    // where the units it keeps start in the stream's text
    private:
        uint16_t m_length = 0;      // up to where parsing stopped; kLongLine: kept by the stream
        uint16_t m_valueLength = 0; // the value ends where the line's blanks do
    public:
        uint8_t SiblingDistance = 0; // 0 none, kFarSibling: kept by the stream
        uint8_t Tag = TAG_UNKNOWN;
        uint8_t Level = 0;
        uint8_t Bits = 0;           // the id's length (with both "@") and the flags

        static constexpr uint32_t kDetached = 0xFFFFFFFFu;
        static constexpr uint8_t kFarSibling = 0xFF;
        static constexpr uint16_t kLongLine = 0xFFFF;
        static constexpr uint8_t XrefLengthMask = 0x1F;
        static constexpr uint8_t FlagLinked = 0x20;  // joined the tree when parsed
        static constexpr uint8_t FlagMarked = 0x40;  // the stream holds codes or a message
        static constexpr uint8_t FlagRebuilt = 0x80; // the text keeps only the id and the value

        CRecord() = default;
        CRecord(const CRecord&) = delete;
        CRecord& operator=(const CRecord&) = delete;

        // The line as it was read (up to where parsing stopped).
        QString Line() const;
        TextView Xref() const;
        TextView Value() const;
        int32_t Length() const { return m_length != kLongLine ? m_length : LongLengths().first; }
        int32_t ValueLength() const { return m_length != kLongLine ? m_valueLength : LongLengths().second; }
        // The parser sets them; a record of no stream holds at most
        // kLongLine - 1 units.
        void SetLengths(int32_t length, int32_t valueLength)
        {
            if (m_length != kLongLine && uint32_t(length) < kLongLine && uint32_t(valueLength) < kLongLine) {
                m_length = uint16_t(length);
                m_valueLength = uint16_t(valueLength);
            } else {
                SetLongLengths(length, valueLength);
            }
        }
        int32_t XrefLength() const { return Bits & XrefLengthMask; }
        bool IsMarked() const { return (Bits & FlagMarked) != 0; }
        bool HasMessage() const;
        bool IsRebuilt() const { return (Bits & FlagRebuilt) != 0; }
        // 1-based, empty lines counted; 0 for a record no line used.
        int32_t LineNumber() const;
        uint8_t Error() const { return GetCodes().Error; }
        uint8_t Warning() const { return GetCodes().Warning; }
        uint8_t Notice() const { return GetCodes().Notice; }
        uint8_t GetErrorCode() const
        {
            const uint8_t error = Error();
            return error >= 1 && error <= 7 ? error : 0;
        }
        QString GetMessage() const;
        QString GetLineText() const { return Line(); }
        QString GetValue() const { return ToString(Value()); }
        QString GetXref() const { return ToString(Xref()); }
        // The first code of a class stays; a later one changes nothing.
        void SetError(int code, const QString* message);
        void SetWarning(int code, const QString* message);
        void SetNotice(int code, const QString* message);
        // Rejected lines never enter the tree. Nearly every line is
        // unmarked: the flag answers for it.
        bool IsRejected() const
        {
            if (!IsMarked() && Index != kDetached)
                return false;
            const Codes codes = GetCodes();
            return codes.Error != 0 || codes.Warning != 0 || codes.Notice == NoticeNonStandardTag;
        }
        // The units as they stand: a value that begins with U+FEFF or
        // U+FFFE is no byte-order mark (a conversion from UTF-16 would drop
        // the one and swap every unit after the other).
        static QString ToString(TextView view)
        {
            return view.m_nLength > 0 ? QStringView(view.m_pText, view.m_nLength).toString() : QString();
        }

    private:
        friend class CGEDCOMStream;
        struct Codes {
            uint8_t Error = 0;
            uint8_t Warning = 0;
            uint8_t Notice = 0;
        };
        CGEDCOMStream* Owner() const;
        const char16_t* LineStart() const;
        // The units the record keeps of a line it does not rebuild.
        TextView WholeLine() const;
        std::pair<int32_t, int32_t> LongLengths() const;
        void SetLongLengths(int32_t length, int32_t valueLength);
        Codes GetCodes() const;
        // The codes and message the stream holds for this line, or null.
        const CMarks* FindMarks() const;
        // The parser's codes: each replaces the one of its class.
        void PutCode(uint8_t Codes::*field, uint8_t code);
        void SetNextSibling(uint32_t index, QHash<uint32_t, uint32_t>& far);
        void SetCode(uint8_t Codes::*field, int code, int maximum, const QString* message);
    };

    CGEDCOMStream();
    CGEDCOMStream(const CGEDCOMStream&) = delete;
    CGEDCOMStream& operator=(const CGEDCOMStream&) = delete;
    ~CGEDCOMStream();

    // Either may be null. Frees the messages of the records (the records and
    // their codes stay).
    void Attach(CSimpleFile* file, CProgressDialog* progress);

    // Reads, detects, decodes and parses the attached file; nothing without
    // one. Read failures throw CException code 2 (40034), memory code 1.
    void Parse();

    // Lets go of the lines first .. end - 1, which nobody reads again: the
    // memory of their records and of the text they keep goes back to the
    // system wherever it fills whole pages, in large steps (and not at all
    // for a small file, where it would save little). A scan of every line
    // reads only the KeptLines(); nothing else may be asked of such lines.
    void ReleaseLines(uint32_t first, uint32_t end);
    // Gives back at once what the lines let go of still hold.
    void GiveBackReleasedLines();

    // The runs of lines whose records are still in memory, first .. end - 1,
    // in their order: all that a scan of every line needs to read (the
    // records of lines let go of may read as zeros).
    std::vector<std::pair<uint32_t, uint32_t>> KeptLines() const;

    CRecord* GetFirstRecord();
    CRecord* GetFirstChild(const CRecord* record);
    CRecord* GetNextSibling(const CRecord* record);
    CRecord* GetRecord(int64_t index);
    // All records in their order (GetRecordCount of them).
    const CRecord* GetRecords() const { return m_pRecords; }
    uint32_t GetRecordCount() const { return m_nRecordCount; }
    // The path of the file attached last (kept for the logs after the
    // file is closed).
    QString GetFilePath() const;

    int32_t GetDetectedCharacterSet() const { return m_nDetectedCharacterSet; }
    int32_t GetOutputCharacterSet() const { return m_nOutputCharacterSet; }
    void SetOutputCharacterSet(int32_t code) { m_nOutputCharacterSet = code; }
    bool HasLostCharacters() const { return m_bLostCharacters; }

    // Encodes one line and appends CR LF. Lines are gathered in a block and
    // written when the block is full and by Flush; a write failure throws
    // CException code 2 (40051).
    void WriteLine(const char16_t* text, int32_t count);
    void WriteLine(const QString& text);
    // Writes the lines gathered so far.
    void Flush();

    // The text the records keep, in their order (for tests): the whole of
    // the lines not rebuilt, the ids and values of the rebuilt ones.
    TextView GetText() const { return TextView(m_pText, int32_t(m_nTextLength)); }

    // Character sets.
    static int32_t DetectCharacterSet(const Byte8* bytes, uint32_t count);
    // Decodes the bytes by an input code into at most capacity units;
    // returns the number of units written.
    static uint32_t DecodeBytes(const Byte8* bytes, uint32_t count, int32_t code, char16_t* output,
                                uint32_t capacity);
    // Code page 1252 with composition and without best fit; false when a
    // character became 0xBF. The buffer needs count bytes.
    static bool EncodeAnsi(const char16_t* text, int32_t count, Byte8* output, uint32_t& written);
    // The statistical test for UTF-16 little-endian text.
    static bool LooksLikeUtf16LE(const Byte8* bytes, uint32_t count);

    // The tag table.
    static int32_t LookupTag(const char16_t* text, int32_t count);
    static const char* GetTagText(int32_t code);

    // Token routines of the line parser.
    static TextView NextToken(TextView text, int32_t& position);
    static TextView ReadValue(TextView text, bool skipBlanks, int32_t& position);

private:
    void FreeMessages();
    void FreeRecords();
    void FreeText();
    void AllocateRecords(uint32_t count);
    void ParseLines();
    void FinishRecords(uint32_t used);
    // The id and value are the units the parser took for them.
    void KeepLine(CRecord& record, TextView xref, TextView value, uint32_t& kept);
    void WriteBlock(const Byte8* bytes, uint32_t count);

    CSimpleFile* m_pFile = nullptr;
    QString m_strFilePath;
    CProgressDialog* m_pProgress = nullptr;
    char16_t* m_pText = nullptr; // owned, a block of pages
    std::size_t m_nTextBytes = 0;
    uint32_t m_nTextLength = 0;
    // Whether the text may hold a unit the line parser cleans or marks
    // (found while the lines are counted).
    bool m_bUnusualUnits = true;
    // The records' block: the pointer to this stream, then the records.
    void* m_pRecordBlock = nullptr; // a block of pages
    std::size_t m_nRecordBytes = 0;
    CRecord* m_pRecords = nullptr;
    uint32_t m_nRecordCount = 0;
    uint32_t m_nUsedRecords = 0; // records that lines used; the rest stay fresh
    // Next siblings too far for a record's own field, by record index.
    QHash<uint32_t, uint32_t> m_farSiblings;
    // Where the number of empty lines before a record grows: (first record
    // index, empty lines before it), by index.
    std::vector<std::pair<uint32_t, uint32_t>> m_emptyLines;
    // The runs of lines whose records went back to the system (first, end),
    // in the order of letting go.
    std::vector<std::pair<uint32_t, uint32_t>> m_releasedLines;
    // The pages of lines let go of, not given back yet.
    Platform::CPageRanges m_linePages;
    // The codes and messages of marked lines, by record index.
    struct CMarks {
        CRecord::Codes Codes;
        bool HasMessage = false;
        QString Message;
    };
    QHash<uint32_t, CMarks> m_marks;
    // Length and value length of lines longer than a record holds, by index.
    QHash<uint32_t, std::pair<int32_t, int32_t>> m_longLines;
    int32_t m_nDetectedCharacterSet = 0;
    int32_t m_nOutputCharacterSet = OUTPUT_ANSEL;
    bool m_bLostCharacters = false;
    CArray<Byte8> m_bytes;     // one encoded line
    CArray<Byte8> m_block;     // lines waiting to be written
    uint32_t m_nBlockUsed = 0;
};

// True when the person's father or mother exists and is chosen for export
// (mark 0x80).
bool HasIncludedParent(const CPerson* person);

} // namespace Tolvhus
