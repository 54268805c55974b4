#include "gedcom/GEDCOMStream.h"

#include "gedcom/Ansel.h"
#include "gedcom/GedcomIds.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "model/Person.h"

#include "foundation/Allocation.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>
#include <memory>
#include <new>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tolvhus {

namespace {

constexpr int32_t kMaxLevelTokenLength = 100;
constexpr int32_t kMaxTagLength = 100;
constexpr int32_t kMaxXrefLength = 24;
constexpr int32_t kLevelCount = 100;
// Lines are gathered and written in blocks of this size.
constexpr uint32_t kWriteBlockSize = 64 * 1024;

bool IsLineEnd(char16_t c)
{
    return c == u'\r' || c == u'\n';
}

// Whether a unit is printable and below the surrogates: one comparison
// (units below 0x20 wrap round to the top).
bool IsPlain(char16_t c)
{
    return char16_t(c - 0x20) < char16_t(0xD800 - 0x20);
}

// The first position from i on whose unit is not plain (or the length).
// Nearly every unit is plain: eight at a time where the processor can.
uint32_t SkipPlain(const char16_t* text, uint32_t i, uint32_t length)
{
#if defined(__SSE2__)
    const __m128i space = _mm_set1_epi16(0x20);
    const __m128i lastPlain = _mm_set1_epi16(short(0xD800 - 0x20 - 1));
    for (; i + 8 <= length; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        // Zero where unit - 0x20 (wrapping) is at most 0xD7DF.
        const __m128i beyond = _mm_subs_epu16(_mm_sub_epi16(units, space), lastPlain);
        const unsigned plain = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(beyond, _mm_setzero_si128())));
        if (plain != 0xFFFF)
            return i + uint32_t(std::countr_zero(~plain)) / 2;
    }
#endif
    while (i < length && IsPlain(text[i]))
        ++i;
    return i;
}

// The first position from i on that holds CR or LF (or the length).
int32_t FindLineEnd(const char16_t* text, int32_t i, int32_t length)
{
#if defined(__SSE2__)
    const __m128i cr = _mm_set1_epi16(u'\r');
    const __m128i lf = _mm_set1_epi16(u'\n');
    for (; i + 8 <= length; i += 8) {
        const __m128i units = _mm_loadu_si128(reinterpret_cast<const __m128i*>(text + i));
        const unsigned ends =
            unsigned(_mm_movemask_epi8(_mm_or_si128(_mm_cmpeq_epi16(units, cr), _mm_cmpeq_epi16(units, lf))));
        if (ends != 0)
            return i + int32_t(std::countr_zero(ends)) / 2;
    }
#endif
    while (i < length && !IsLineEnd(text[i]))
        ++i;
    return i;
}

// The number of lines: every line end (CR, LF, CR LF or LF CR) ends one,
// and a last line without a line end counts too. On the way it notes
// whether any unit is a control character other than the tab, a surrogate
// or above (the line parser looks at such texts closely).
uint32_t CountLines(const char16_t* text, uint32_t length, bool& unusual)
{
    unusual = false;
    uint32_t lines = 0;
    uint32_t i = 0;
    bool open = false;
    while (i < length) {
        const uint32_t runStart = i;
        i = SkipPlain(text, i, length);
        open = open || i > runStart;
        if (i == length)
            break;
        const char16_t c = text[i];
        if (IsLineEnd(c)) {
            ++lines;
            open = false;
            if (i + 1 < length && IsLineEnd(text[i + 1]) && text[i + 1] != c)
                ++i;
        } else {
            open = true;
            unusual = unusual || c != u'\t';
        }
        ++i;
    }
    return lines + (open ? 1 : 0);
}

// A unit that a line may not keep as it stands: a control character other
// than the tab (they cut keys short and upset the log), or half of a
// surrogate pair without its other half.
bool NeedsCleaning(char16_t c)
{
    return (c < 0x20 && c != u'\t' && !IsLineEnd(c)) || (c >= 0xD800 && c <= 0xDFFF);
}

// Drops the control characters of one line and turns lone surrogates into
// U+FFFD, in place; the units freed at the end become blanks, which no
// value keeps. Returns the new end of the line's text and whether anything
// changed.
int32_t CleanLine(char16_t* text, int32_t start, int32_t end, bool& changed)
{
    int32_t w = start;
    for (int32_t r = start; r < end; ++r) {
        const char16_t c = text[r];
        if (c < 0x20 && c != u'\t') {
            changed = true;
            continue;
        }
        if (c >= 0xD800 && c <= 0xDBFF && r + 1 < end && text[r + 1] >= 0xDC00 && text[r + 1] <= 0xDFFF) {
            text[w++] = c;
            text[w++] = text[++r];
            continue;
        }
        if (c >= 0xD800 && c <= 0xDFFF) {
            text[w++] = 0xFFFD;
            changed = true;
            continue;
        }
        text[w++] = c;
    }
    for (int32_t i = w; i < end; ++i)
        text[i] = u' ';
    return w;
}

// Units the check of a line compares at a time: it may read this many
// units from where a piece starts, so the text has as many after its end.
constexpr int32_t kCompareUnits = 8;

// The fixed texts of lines written just as their fields say: each level
// with the blank after it, each tag with a blank on either side.
struct LineTexts {
    static constexpr int32_t kLongestTag = 12;
    // Rows of at least kCompareUnits units: compared that many at a time.
    char16_t heads[kLevelCount][kCompareUnits] = {};
    uint8_t headLengths[kLevelCount] = {};
    char16_t tags[CGEDCOMStream::TAG_UNKNOWN][kLongestTag + 2 + kCompareUnits] = {};
    uint8_t tagLengths[CGEDCOMStream::TAG_UNKNOWN] = {}; // without the blanks; 0: none

    LineTexts()
    {
        for (int32_t level = 0; level < kLevelCount; ++level) {
            int32_t n = 0;
            if (level >= 10)
                heads[level][n++] = char16_t(u'0' + level / 10);
            heads[level][n++] = char16_t(u'0' + level % 10);
            heads[level][n++] = u' ';
            headLengths[level] = uint8_t(n);
        }
        for (int32_t code = 0; code < CGEDCOMStream::TAG_UNKNOWN; ++code) {
            const char* name = CGEDCOMStream::GetTagText(code);
            const std::size_t length = std::strlen(name);
            if (length > std::size_t(kLongestTag))
                continue; // no line is written again with it
            tags[code][0] = u' ';
            for (std::size_t k = 0; k < length; ++k)
                tags[code][k + 1] = char16_t(static_cast<unsigned char>(name[k]));
            tags[code][length + 1] = u' ';
            tagLengths[code] = uint8_t(length);
        }
    }
};

// Made from constant tables when the program starts.
const LineTexts s_lineTexts;

// The pieces of a line written just as its fields say, in order: the level
// and a blank, the id, the tag (after a blank when there is an id, before
// one when there is a value), the value. False when the fields give no
// such line (a tag without text).
bool MakePieces(int32_t level, int32_t tag, CGEDCOMStream::TextView xref, CGEDCOMStream::TextView value,
                CGEDCOMStream::TextView (&pieces)[4])
{
    using TextView = CGEDCOMStream::TextView;
    if (level < 0 || level >= kLevelCount || tag < 0 || tag >= CGEDCOMStream::TAG_UNKNOWN
        || s_lineTexts.tagLengths[tag] == 0)
        return false;
    const bool hasXref = xref.m_nLength > 0;
    const bool hasValue = value.m_nLength > 0;
    pieces[0] = TextView(s_lineTexts.heads[level], s_lineTexts.headLengths[level]);
    pieces[1] = hasXref ? xref : TextView();
    pieces[2] = TextView(s_lineTexts.tags[tag] + (hasXref ? 0 : 1),
                         s_lineTexts.tagLengths[tag] + (hasXref ? 1 : 0) + (hasValue ? 1 : 0));
    pieces[3] = hasValue ? value : TextView();
    return true;
}

// Whether count units are equal. Both sides may be read kCompareUnits
// units far when wide (the fixed texts and the text have room for it).
bool SameUnits(const char16_t* a, const char16_t* b, int32_t count, bool wide)
{
#if defined(__SSE2__)
    if (wide && count <= kCompareUnits) {
        const __m128i x = _mm_loadu_si128(reinterpret_cast<const __m128i*>(a));
        const __m128i y = _mm_loadu_si128(reinterpret_cast<const __m128i*>(b));
        const unsigned equal = unsigned(_mm_movemask_epi8(_mm_cmpeq_epi16(x, y)));
        const unsigned wanted = (1u << (2 * count)) - 1;
        return (equal & wanted) == wanted;
    }
#endif
    (void)wide;
    for (int32_t k = 0; k < count; ++k) {
        if (a[k] != b[k])
            return false;
    }
    return true;
}

// Whether the line's fields give its units one for one. The line lies in a
// text with kCompareUnits units after its end.
bool CanWriteAgain(int32_t level, int32_t tag, CGEDCOMStream::TextView xref, CGEDCOMStream::TextView value,
                   const char16_t* line, int32_t length)
{
    CGEDCOMStream::TextView pieces[4];
    if (!MakePieces(level, tag, xref, value, pieces)
        || length != pieces[0].m_nLength + pieces[1].m_nLength + pieces[2].m_nLength + pieces[3].m_nLength)
        return false;
    for (int i = 0; i < 4; ++i) {
        const CGEDCOMStream::TextView& piece = pieces[i];
        // A piece taken from the line itself is equal where it stands; the
        // level's and the tag's texts (pieces 0 and 2) have room to be read
        // wide.
        if (piece.m_pText != line && !SameUnits(line, piece.m_pText, piece.m_nLength, i % 2 == 0))
            return false;
        line += piece.m_nLength;
    }
    return true;
}

} // namespace

static_assert(sizeof(CGEDCOMStream::CRecord) == 16, "a line record takes 16 bytes");
static_assert(kMaxXrefLength <= CGEDCOMStream::CRecord::XrefLengthMask, "an id's length fits its bits");

namespace {
// The block of the records begins with the pointer to their stream; the
// records follow at this offset.
constexpr std::size_t kRecordsOffset = sizeof(CGEDCOMStream*);
static_assert(kRecordsOffset % alignof(CGEDCOMStream::CRecord) == 0);
} // namespace

CGEDCOMStream* CGEDCOMStream::CRecord::Owner() const
{
    if (Index == kDetached)
        return nullptr;
    CGEDCOMStream* owner = nullptr;
    std::memcpy(&owner, reinterpret_cast<const char*>(this - Index) - kRecordsOffset, sizeof owner);
    return owner;
}

const char16_t* CGEDCOMStream::CRecord::LineStart() const
{
    const CGEDCOMStream* owner = Owner();
    return owner ? owner->m_pText + TextOffset : nullptr;
}

CGEDCOMStream::TextView CGEDCOMStream::CRecord::WholeLine() const
{
    const char16_t* start = LineStart();
    return TextView(start, start ? Length() : 0);
}

std::pair<int32_t, int32_t> CGEDCOMStream::CRecord::LongLengths() const
{
    const CGEDCOMStream* owner = Owner();
    return owner ? owner->m_longLines.value(Index) : std::pair<int32_t, int32_t>();
}

void CGEDCOMStream::CRecord::SetLongLengths(int32_t length, int32_t valueLength)
{
    length = std::max(length, 0);
    valueLength = std::max(valueLength, 0);
    CGEDCOMStream* owner = Owner();
    if (owner && m_length == kLongLine)
        owner->m_longLines.remove(Index);
    if (length < kLongLine && valueLength < kLongLine) {
        m_length = uint16_t(length);
        m_valueLength = uint16_t(valueLength);
    } else if (owner) {
        owner->m_longLines.insert(Index, {length, valueLength});
        m_length = kLongLine;
        m_valueLength = 0;
    } else {
        m_length = kLongLine - 1;
        m_valueLength = uint16_t(std::min<int32_t>(valueLength, kLongLine - 1));
    }
}

// A record of no stream keeps its codes where a record of a stream keeps
// the start of its units (it has none).
CGEDCOMStream::CRecord::Codes CGEDCOMStream::CRecord::GetCodes() const
{
    if (Index == kDetached)
        return Codes{uint8_t(TextOffset), uint8_t(TextOffset >> 8), uint8_t(TextOffset >> 16)};
    const CMarks* marks = FindMarks();
    return marks ? marks->Codes : Codes();
}

const CGEDCOMStream::CMarks* CGEDCOMStream::CRecord::FindMarks() const
{
    const CGEDCOMStream* owner = IsMarked() ? Owner() : nullptr;
    if (!owner)
        return nullptr;
    const auto marks = owner->m_marks.constFind(Index);
    return marks == owner->m_marks.cend() ? nullptr : &*marks;
}

void CGEDCOMStream::CRecord::PutCode(uint8_t Codes::*field, uint8_t code)
{
    Owner()->m_marks[Index].Codes.*field = code;
    Bits |= FlagMarked;
}

bool CGEDCOMStream::CRecord::HasMessage() const
{
    const CMarks* marks = FindMarks();
    return marks && marks->HasMessage;
}

QString CGEDCOMStream::CRecord::Line() const
{
    if (!IsRebuilt())
        return ToString(WholeLine());
    TextView pieces[4];
    if (!MakePieces(Level, Tag, Xref(), Value(), pieces))
        return QString(); // never: the line was rebuilt from these pieces
    QString line;
    line.reserve(Length());
    for (const TextView& piece : pieces)
        line.append(QStringView(piece.m_pText, piece.m_nLength));
    return line;
}

CGEDCOMStream::TextView CGEDCOMStream::CRecord::Xref() const
{
    const char16_t* start = LineStart();
    if (XrefLength() == 0 || IsRebuilt())
        return TextView(start, start ? XrefLength() : 0);
    // The id is the second token: found again as the parser found it.
    const TextView line = WholeLine();
    int32_t pos = 0;
    NextToken(line, pos);
    return NextToken(line, pos);
}

int32_t CGEDCOMStream::CRecord::LineNumber() const
{
    const CGEDCOMStream* owner = Owner();
    if (!owner || Index >= owner->m_nUsedRecords)
        return 0;
    const auto& gaps = owner->m_emptyLines;
    const auto after = std::upper_bound(gaps.begin(), gaps.end(), Index,
                                        [](uint32_t index, const auto& gap) { return index < gap.first; });
    const uint32_t empty = after == gaps.begin() ? 0 : std::prev(after)->second;
    return int32_t(Index + 1 + empty);
}

// The value is the end of the line before its blanks: the parser cut them
// off the value, and the line ends where the value's line end or the
// cleaned text does.
CGEDCOMStream::TextView CGEDCOMStream::CRecord::Value() const
{
    const char16_t* line = LineStart();
    const int32_t valueLength = ValueLength();
    if (line && IsRebuilt())
        return TextView(line + XrefLength(), valueLength);
    int32_t end = Length();
    if (line && valueLength > 0) {
        while (end > valueLength && (line[end - 1] == u' ' || line[end - 1] == u'\t'))
            --end;
    }
    return line ? TextView(line + end - valueLength, valueLength) : TextView(nullptr, 0);
}

void CGEDCOMStream::CRecord::SetNextSibling(uint32_t index, QHash<uint32_t, uint32_t>& far)
{
    const uint32_t distance = index - Index;
    if (distance < kFarSibling) {
        SiblingDistance = uint8_t(distance);
    } else {
        SiblingDistance = kFarSibling;
        far.insert(Index, index);
    }
}

QString CGEDCOMStream::CRecord::GetMessage() const
{
    const CMarks* marks = FindMarks();
    return marks && marks->HasMessage ? marks->Message : QString();
}

// When a class's first code is set, the message the line had goes and the
// new one, if any, takes its place.
void CGEDCOMStream::CRecord::SetCode(uint8_t Codes::*field, int code, int maximum, const QString* message)
{
    Codes codes = GetCodes();
    if (codes.*field != 0)
        return;
    codes.*field = uint8_t(code >= 1 && code <= maximum ? code : 0);
    CGEDCOMStream* owner = Owner();
    if (!owner) {
        TextOffset = uint32_t(codes.Error) | uint32_t(codes.Warning) << 8 | uint32_t(codes.Notice) << 16;
        return;
    }
    if (codes.*field == 0 && !message && !IsMarked())
        return;
    CMarks& marks = owner->m_marks[Index];
    marks.Codes = codes;
    marks.HasMessage = message != nullptr;
    marks.Message = message ? *message : QString();
    Bits |= FlagMarked;
    if (!marks.HasMessage && (codes.Error | codes.Warning | codes.Notice) == 0) {
        owner->m_marks.remove(Index);
        Bits &= uint8_t(~FlagMarked);
    }
}

void CGEDCOMStream::CRecord::SetError(int code, const QString* message)
{
    SetCode(&Codes::Error, code, 7, message);
}

void CGEDCOMStream::CRecord::SetWarning(int code, const QString* message)
{
    SetCode(&Codes::Warning, code, 5, message);
}

void CGEDCOMStream::CRecord::SetNotice(int code, const QString* message)
{
    SetCode(&Codes::Notice, code, 3, message);
}

CGEDCOMStream::CGEDCOMStream() = default;

CGEDCOMStream::~CGEDCOMStream()
{
    FreeRecords();
    FreeText();
}

void CGEDCOMStream::FreeText()
{
    m_linePages.Forget();
    FreePages(std::exchange(m_pText, nullptr), m_nTextBytes);
    m_nTextBytes = 0;
    m_nTextLength = 0;
}

void CGEDCOMStream::FreeMessages()
{
    for (auto marks = m_marks.begin(); marks != m_marks.end();) {
        const CRecord::Codes codes = marks->Codes;
        if ((codes.Error | codes.Warning | codes.Notice) != 0) {
            marks->HasMessage = false;
            marks->Message = QString();
            ++marks;
        } else {
            m_pRecords[marks.key()].Bits &= uint8_t(~CRecord::FlagMarked);
            marks = m_marks.erase(marks);
        }
    }
}

void CGEDCOMStream::FreeRecords()
{
    m_marks.clear();
    m_longLines.clear();
    for (uint32_t i = 0; i < m_nRecordCount; ++i)
        m_pRecords[i].~CRecord();
    m_linePages.Forget();
    FreePages(std::exchange(m_pRecordBlock, nullptr), m_nRecordBytes);
    m_nRecordBytes = 0;
    m_pRecords = nullptr;
    m_nRecordCount = 0;
    m_nUsedRecords = 0;
    m_emptyLines.clear();
    m_farSiblings.clear();
    m_releasedLines.clear();
}

// Room for the records, not yet made: the parser makes each where it goes,
// so the block's memory is written once.
void CGEDCOMStream::AllocateRecords(uint32_t count)
{
    FreeRecords();
    const std::size_t bytes = kRecordsOffset + Detail::ArrayBytes(count, sizeof(CRecord));
    m_pRecordBlock = AllocatePages(bytes);
    m_nRecordBytes = bytes;
    CGEDCOMStream* self = this;
    std::memcpy(m_pRecordBlock, &self, sizeof self);
    m_pRecords = reinterpret_cast<CRecord*>(static_cast<char*>(m_pRecordBlock) + kRecordsOffset);
    m_nRecordCount = count;
}

void CGEDCOMStream::Attach(CSimpleFile* file, CProgressDialog* progress)
{
    m_pFile = file;
    m_strFilePath = file ? file->GetPath() : QString();
    m_pProgress = progress;
    FreeMessages();
}

QString CGEDCOMStream::GetFilePath() const
{
    return m_strFilePath;
}

CGEDCOMStream::CRecord* CGEDCOMStream::GetFirstRecord()
{
    if (m_nRecordCount == 0 || m_pRecords[0].Error() != 0)
        return nullptr;
    return &m_pRecords[0];
}

// A line's first child is the next line that joined the tree, when that
// line lies deeper (lines rejected while parsing lie between them).
CGEDCOMStream::CRecord* CGEDCOMStream::GetFirstChild(const CRecord* record)
{
    if (!record || record->Index >= m_nUsedRecords || &m_pRecords[record->Index] != record)
        return nullptr;
    for (uint32_t i = record->Index + 1; i < m_nUsedRecords; ++i) {
        CRecord& next = m_pRecords[i];
        if (next.Bits & CRecord::FlagLinked)
            return next.Level > record->Level ? &next : nullptr;
    }
    return nullptr;
}

CGEDCOMStream::CRecord* CGEDCOMStream::GetNextSibling(const CRecord* record)
{
    if (!record || record->SiblingDistance == 0 || record->Index >= m_nUsedRecords
        || &m_pRecords[record->Index] != record)
        return nullptr;
    if (record->SiblingDistance != CRecord::kFarSibling)
        return GetRecord(int64_t(record->Index) + record->SiblingDistance);
    const auto far = m_farSiblings.constFind(record->Index);
    return far == m_farSiblings.cend() ? nullptr : GetRecord(*far);
}

CGEDCOMStream::CRecord* CGEDCOMStream::GetRecord(int64_t index)
{
    if (index < 0 || index >= int64_t(m_nRecordCount))
        return nullptr;
    return &m_pRecords[index];
}

CGEDCOMStream::TextView CGEDCOMStream::NextToken(TextView text, int32_t& position)
{
    int32_t i = position;
    while (i < text.m_nLength && text[i] == u' ')
        ++i;
    const int32_t start = i;
    while (i < text.m_nLength && text[i] != u' ' && !IsLineEnd(text[i]))
        ++i;
    position = i;
    return TextView(text.m_pText + start, i - start);
}

CGEDCOMStream::TextView CGEDCOMStream::ReadValue(TextView text, bool skipBlanks, int32_t& position)
{
    int32_t i = position;
    if (skipBlanks) {
        while (i < text.m_nLength && text[i] == u' ')
            ++i;
    }
    const int32_t start = i;
    i = FindLineEnd(text.m_pText, i, text.m_nLength);
    position = i;
    int32_t end = i;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return TextView(text.m_pText + start, end - start);
}

void CGEDCOMStream::Parse()
{
    if (!m_pFile)
        return;
    FreeMessages();
    const uint32_t size = m_pFile->GetSize();
    m_pFile->Seek(0);
    {
        // The bytes in a block of fresh pages, which read as zeros where
        // the file gives fewer bytes than its size. They lie in the second
        // half of the block the text is decoded into: a decoder writes at
        // most one unit a byte read, from the block's start, so each unit
        // lands where bytes were already read, and the file's bytes take no
        // memory of their own. UTF-8 is decoded from a copy of them.
        const bool inPlace = size <= MaxAllocationBytes / 2 - kCompareUnits;
        const std::size_t blockBytes =
            inPlace ? Detail::ArrayBytes(std::size_t(size) + kCompareUnits, sizeof(char16_t)) : size;
        std::unique_ptr<Byte8, PageBlockRelease> block(static_cast<Byte8*>(AllocatePages(blockBytes)),
                                                       PageBlockRelease{blockBytes});
        Byte8* bytes = block.get() + (inPlace ? size : 0);
        m_pFile->Read(bytes, size);
        m_nDetectedCharacterSet = DetectCharacterSet(bytes, size);
        // One unit a byte at most; UTF-16 needs half of that.
        const bool utf16 =
            m_nDetectedCharacterSet == CHARSET_UTF16LE || m_nDetectedCharacterSet == CHARSET_UTF16BE;
        const uint32_t capacity = std::max<uint32_t>(utf16 ? size / 2 : size, 1);
        FreeRecords();
        FreeText();
        // Not filled first: the decoder writes every unit it counts. The
        // check of a line may read a few units past the text's end.
        std::unique_ptr<Byte8, PageBlockRelease> copy;
        if (inPlace) {
            m_nTextBytes = blockBytes;
            m_pText = reinterpret_cast<char16_t*>(block.release());
            if (m_nDetectedCharacterSet == CHARSET_UTF8) {
                copy = std::unique_ptr<Byte8, PageBlockRelease>(static_cast<Byte8*>(AllocatePages(size)),
                                                                PageBlockRelease{size});
                bytes = static_cast<Byte8*>(std::memcpy(copy.get(), bytes, size));
            }
        } else {
            m_nTextBytes = Detail::ArrayBytes(std::size_t(capacity) + kCompareUnits, sizeof(char16_t));
            m_pText = static_cast<char16_t*>(AllocatePages(m_nTextBytes));
        }
        m_nTextLength = DecodeBytes(bytes, size, m_nDetectedCharacterSet, m_pText, capacity);
        std::fill_n(m_pText + m_nTextLength, kCompareUnits, u'\0');
        // What is left of the file's bytes after the text goes back now.
        const std::size_t textBytes = (std::size_t(m_nTextLength) + kCompareUnits) * sizeof(char16_t);
        if (inPlace && textBytes < m_nTextBytes) {
            ShrinkPages(m_pText, m_nTextBytes, textBytes);
            m_nTextBytes = textBytes;
        }
    }
    AllocateRecords(CountLines(m_pText, m_nTextLength, m_bUnusualUnits));
    if (m_pProgress)
        m_pProgress->SetStep(m_nTextLength, LoadResString(IDS_GEDCOM_CHECKING_SYNTAX));
    try {
        ParseLines();
    } catch (...) {
        // Every record is made before the failure leaves.
        FinishRecords(std::min(m_nUsedRecords + 1, m_nRecordCount));
        throw;
    }
    // The text gives back what the lines no longer keep.
    const std::size_t kept = std::size_t(m_nTextLength) * sizeof(char16_t);
    ShrinkPages(m_pText, m_nTextBytes, kept);
    m_nTextBytes = std::max<std::size_t>(kept, 1);
}

namespace {
// The lines' memory (records and kept text) below which none of it is given
// back: a small file saves little, and every step of giving back stops the
// other processors.
constexpr std::size_t kSmallLineMemory = std::size_t(4) << 20;
// The pages of lines let go of are given back when they reach this part of
// the lines' memory, and at least this many bytes.
constexpr std::size_t kGiveBackParts = 16;
constexpr std::size_t kLeastGiveBack = std::size_t(256) << 10;
} // namespace

void CGEDCOMStream::ReleaseLines(uint32_t first, uint32_t end)
{
    end = std::min(end, m_nUsedRecords);
    const std::size_t lineMemory = m_nRecordBytes + std::size_t(m_nTextLength) * sizeof(char16_t);
    if (first >= end || lineMemory < kSmallLineMemory)
        return;
    // The lines keep their units in their own order.
    const uint32_t textStart = m_pRecords[first].TextOffset;
    const uint32_t textEnd = end < m_nUsedRecords ? m_pRecords[end].TextOffset : m_nTextLength;
    if (textEnd > textStart)
        m_linePages.Add(m_pText + textStart, (textEnd - textStart) * sizeof(char16_t));
    // The records that lie wholly on the pages given back read as zeros.
    const auto [from, to] = m_linePages.Add(m_pRecords + first, (end - first) * sizeof(CRecord));
    const uint32_t firstGone = first + uint32_t((from + sizeof(CRecord) - 1) / sizeof(CRecord));
    const uint32_t endGone = first + uint32_t(to / sizeof(CRecord));
    if (endGone > firstGone)
        m_releasedLines.emplace_back(firstGone, endGone);
    if (m_linePages.PendingBytes() >= std::max(kLeastGiveBack, lineMemory / kGiveBackParts))
        m_linePages.GiveBack();
}

void CGEDCOMStream::GiveBackReleasedLines()
{
    m_linePages.GiveBack();
}

std::vector<std::pair<uint32_t, uint32_t>> CGEDCOMStream::KeptLines() const
{
    std::vector<std::pair<uint32_t, uint32_t>> released = m_releasedLines;
    std::sort(released.begin(), released.end());
    std::vector<std::pair<uint32_t, uint32_t>> kept;
    uint32_t next = 0;
    for (const auto& [first, end] : released) {
        if (first > next)
            kept.emplace_back(next, first);
        next = std::max(next, end);
    }
    if (m_nRecordCount > next)
        kept.emplace_back(next, m_nRecordCount);
    return kept;
}

// Keeps of a line that its fields give again unit for unit only the id and
// the value, and of every other line all its units, right after what the
// lines before it kept: a line's units only ever move towards the start,
// and never past the start of its own line, so the lines still to be
// parsed stay where they are.
void CGEDCOMStream::KeepLine(CRecord& record, TextView xref, TextView value, uint32_t& kept)
{
    char16_t* const text = m_pText;
    // Copied forwards, units are read before they are written over (a
    // library move of these few units a time costs far more).
    const auto keep = [text, &kept](const char16_t* from, int32_t count) {
        char16_t* to = text + kept;
        if (to != from) {
            for (int32_t k = 0; k < count; ++k)
                to[k] = from[k];
        }
        kept += uint32_t(std::max(count, 0));
    };
    const char16_t* line = text + record.TextOffset;
    const uint32_t start = kept;
    // Lines the parser marked or cleaned stay whole.
    if (!record.IsMarked()) {
        if (CanWriteAgain(record.Level, record.Tag, xref, value, line, record.Length())) {
            keep(xref.m_pText, xref.m_nLength);
            keep(value.m_pText, value.m_nLength);
            record.TextOffset = start;
            record.Bits |= CRecord::FlagRebuilt;
            return;
        }
    }
    keep(line, record.Length());
    record.TextOffset = start;
}

void CGEDCOMStream::ParseLines()
{
    const TextView text = GetText();
    const int32_t recordCount = int32_t(m_nRecordCount);
    CRecord* const records = m_pRecords;
    // Characters the decoder could not map, control characters and halves
    // of surrogate pairs are rare: look for them per line only when one pass
    // over the text has found any.
    bool anyUnknown = false;
    bool anyToClean = false;
    for (uint32_t i = 0; m_bUnusualUnits && i < m_nTextLength; ++i) {
        i = SkipPlain(m_pText, i, m_nTextLength);
        if (i == m_nTextLength)
            break;
        const char16_t c = m_pText[i];
        anyUnknown = anyUnknown || c == 0xFFFF;
        anyToClean = anyToClean || NeedsCleaning(c);
    }
    int32_t lastAtLevel[kLevelCount];
    std::fill(std::begin(lastAtLevel), std::end(lastAtLevel), -1);
    int32_t lastLinked = -1;
    int32_t pendingRejected = -1;
    uint32_t emptyLines = 0;
    uint32_t kept = 0; // units kept by the lines parsed so far
    int32_t index = 0;
    int32_t pos = 0;
    while (pos < text.m_nLength && index < recordCount) {
        if (m_pProgress)
            m_pProgress->SetProgress(uint32_t(pos));
        m_nUsedRecords = uint32_t(index); // made so far, should anything fail
        CRecord& record = *new (&records[index]) CRecord();
        record.Index = uint32_t(index);
        const int32_t lineStart = pos;
        int32_t contentEnd = text.m_nLength; // where the cleaned text of the line ends
        bool cleaned = false;
        TextView xref;  // the id as the parser took it
        TextView value; // the value as the parser took it
        if (anyToClean) {
            const int32_t end = FindLineEnd(text.m_pText, pos, text.m_nLength);
            contentEnd = CleanLine(m_pText, lineStart, end, cleaned);
        }

        const TextView levelToken = NextToken(text, pos);
        if (levelToken.m_nLength >= kMaxLevelTokenLength) {
            record.PutCode(&CRecord::Codes::Error, ErrorSyntax);
        } else if (levelToken.m_nLength > 0) {
            int32_t k = 0;
            while (k < levelToken.m_nLength && (levelToken[k] == u' ' || levelToken[k] == u'\t'))
                ++k;
            int32_t level = 0;
            for (; k < levelToken.m_nLength && levelToken[k] >= u'0' && levelToken[k] <= u'9'; ++k)
                level = std::min(level * 10 + (levelToken[k] - u'0'), 1000);
            const int32_t lastLevel = lastLinked >= 0 ? records[lastLinked].Level : -1;
            if (level >= kLevelCount) {
                level = kLevelCount - 1;
                record.PutCode(&CRecord::Codes::Error, ErrorLevel);
            } else if (pendingRejected >= 0 && level > pendingRejected) {
                record.PutCode(&CRecord::Codes::Warning, WarningSkipped);
            } else if (level > lastLevel + 1) {
                record.PutCode(&CRecord::Codes::Error, ErrorLevel);
            }
            record.Level = uint8_t(level);

            if (!record.IsRejected()) {
                TextView token = NextToken(text, pos);
                if (token.m_nLength > 0 && token[0] == u'@') {
                    if (token.m_nLength > kMaxXrefLength) {
                        record.PutCode(&CRecord::Codes::Error, ErrorSyntax);
                    } else {
                        record.Bits |= uint8_t(token.m_nLength);
                        xref = token;
                    }
                    token = NextToken(text, pos);
                }
                if (token.m_nLength == 0 || token.m_nLength >= kMaxTagLength) {
                    record.PutCode(&CRecord::Codes::Error, ErrorSyntax);
                } else {
                    record.Tag = LookupTag(token.m_pText, token.m_nLength);
                    if (record.Tag == TAG_UNKNOWN) {
                        if (token[0] == u'_')
                            record.PutCode(&CRecord::Codes::Notice, NoticeNonStandardTag);
                        else
                            record.PutCode(&CRecord::Codes::Warning, WarningNonStandardTag);
                    } else {
                        // One blank separates tag and value; CONC keeps any
                        // further leading blanks as part of its text.
                        if (pos < text.m_nLength && text[pos] == u' ')
                            ++pos;
                        value = ReadValue(text, record.Tag != TAG_CONC, pos);
                    }
                }
            }
        }

        // Bookkeeping of every line.
        record.TextOffset = uint32_t(lineStart);
        record.SetLengths(std::min(pos, contentEnd) - lineStart, value.m_nLength);
        bool replaced = false;
        char16_t* chars = m_pText;
        for (int32_t i = lineStart; anyUnknown && i < pos; ++i) {
            const char16_t c = chars[i];
            if (c == 0 || IsLineEnd(c))
                break;
            if (c == 0xFFFF) {
                chars[i] = 0x00BF;
                replaced = true;
            }
        }
        if ((replaced || cleaned) && record.Notice() == 0)
            record.PutCode(&CRecord::Codes::Notice, NoticeUnknownCharacters);

        // Past the rest of the line and one line end.
        pos = FindLineEnd(text.m_pText, pos, text.m_nLength);
        if (pos < text.m_nLength) {
            const char16_t end = text[pos++];
            if (pos < text.m_nLength && IsLineEnd(text[pos]) && text[pos] != end)
                ++pos;
        }

        if (record.Length() == 0) {
            // An empty line uses no record: the next line takes this one
            // (and none of what the stream keeps for it).
            if (record.IsMarked())
                m_marks.remove(uint32_t(index));
            record.~CRecord();
            ++emptyLines;
            if (!m_emptyLines.empty() && m_emptyLines.back().first == uint32_t(index))
                m_emptyLines.back().second = emptyLines;
            else
                m_emptyLines.emplace_back(uint32_t(index), emptyLines);
            continue;
        }

        if (record.IsRejected()) {
            // A rejected line at a higher level than the one pending (a
            // record the stream does not take) starts its own skipped
            // subtree: its lines must never join the record before it.
            if (pendingRejected < 0 || record.Level < pendingRejected)
                pendingRejected = record.Level;
        } else {
            pendingRejected = -1;
            record.Bits |= CRecord::FlagLinked;
            // A deeper line is the first child of the line before it (found
            // again by GetFirstChild); else it follows a sibling.
            if (!(lastLinked >= 0 && record.Level > records[lastLinked].Level) && lastAtLevel[record.Level] >= 0)
                records[lastAtLevel[record.Level]].SetNextSibling(uint32_t(index), m_farSiblings);
            lastAtLevel[record.Level] = index;
            lastLinked = index;
        }
        KeepLine(record, xref, value, kept);
        ++index;
    }
    FinishRecords(uint32_t(index));
    m_nTextLength = kept;
}

// Records no line used stay fresh.
void CGEDCOMStream::FinishRecords(uint32_t used)
{
    m_nUsedRecords = used;
    for (uint32_t i = used; i < m_nRecordCount; ++i)
        new (&m_pRecords[i]) CRecord();
    for (uint32_t i = used; i < m_nRecordCount; ++i)
        m_pRecords[i].Index = i;
}

void CGEDCOMStream::WriteLine(const QString& text)
{
    WriteLine(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

void CGEDCOMStream::WriteLine(const char16_t* text, int32_t count)
{
    if (!m_pFile)
        return;
    if (count < 0)
        count = 0;
    uint32_t needed = 0;
    switch (m_nOutputCharacterSet) {
    case OUTPUT_ANSEL: needed = 3 * (uint32_t(count) + 1); break;
    case OUTPUT_UTF8: needed = 3 * uint32_t(count) + 3; break;
    case OUTPUT_ANSI: needed = uint32_t(count) + 3; break;
    default: return;
    }
    if (m_bytes.GetCount() < needed)
        m_bytes.SetSize(needed);
    Byte8* out = m_bytes.GetData();
    uint32_t written = 0;
    bool ok = true;
    switch (m_nOutputCharacterSet) {
    case OUTPUT_ANSEL: ok = EncodeAnsel(text, count, out, needed, written); break;
    case OUTPUT_ANSI: ok = EncodeAnsi(text, count, out, written); break;
    default: {
        for (int32_t i = 0; i < count; ++i) {
            uint32_t c = text[i];
            if (c >= 0xD800 && c <= 0xDBFF && i + 1 < count && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
                c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
                ++i;
            } else if (c >= 0xD800 && c <= 0xDFFF) {
                c = 0xFFFD; // a lone surrogate has no UTF-8 form: a lost character
                ok = false;
            }
            if (c < 0x80) {
                out[written++] = Byte8(c);
            } else if (c < 0x800) {
                out[written++] = Byte8(0xC0 | c >> 6);
                out[written++] = Byte8(0x80 | (c & 0x3F));
            } else if (c < 0x10000) {
                out[written++] = Byte8(0xE0 | c >> 12);
                out[written++] = Byte8(0x80 | (c >> 6 & 0x3F));
                out[written++] = Byte8(0x80 | (c & 0x3F));
            } else {
                out[written++] = Byte8(0xF0 | c >> 18);
                out[written++] = Byte8(0x80 | (c >> 12 & 0x3F));
                out[written++] = Byte8(0x80 | (c >> 6 & 0x3F));
                out[written++] = Byte8(0x80 | (c & 0x3F));
            }
        }
        break;
    }
    }
    out[written++] = Byte8('\r');
    out[written++] = Byte8('\n');
    WriteBlock(out, written);
    if (!ok)
        m_bLostCharacters = true;
}

void CGEDCOMStream::WriteBlock(const Byte8* bytes, uint32_t count)
{
    if (m_block.GetCount() < kWriteBlockSize)
        m_block.SetSize(kWriteBlockSize);
    if (m_nBlockUsed + count > kWriteBlockSize)
        Flush();
    if (count >= kWriteBlockSize) {
        m_pFile->Write(bytes, count);
        return;
    }
    std::memcpy(m_block.GetData() + m_nBlockUsed, bytes, count);
    m_nBlockUsed += count;
}

void CGEDCOMStream::Flush()
{
    if (!m_pFile || m_nBlockUsed == 0)
        return;
    const uint32_t used = std::exchange(m_nBlockUsed, 0);
    m_pFile->Write(m_block.GetData(), used);
}

bool HasIncludedParent(const CPerson* person)
{
    if (!person)
        return false;
    const CPerson* father = person->GetFather();
    const CPerson* mother = person->GetMother();
    return (father && father->HasMark(CPerson::MarkExport)) || (mother && mother->HasMark(CPerson::MarkExport));
}

} // namespace Tolvhus
