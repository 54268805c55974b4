#include "gedcom/GEDCOMStream.h"

#include "gedcom/Ansel.h"
#include "gedcom/GedcomIds.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "model/Person.h"

#include <algorithm>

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

void SetCode(uint8_t& field, QString*& message, int code, int maximum, const QString* text)
{
    if (field != 0)
        return;
    field = uint8_t(code >= 1 && code <= maximum ? code : 0);
    delete std::exchange(message, nullptr);
    if (text)
        message = new QString(*text);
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
        // Nearly every unit is printable and below the surrogates: one
        // comparison each (units below 0x20 wrap round to the top).
        const uint32_t runStart = i;
        while (i < length && char16_t(text[i] - 0x20) < char16_t(0xD800 - 0x20))
            ++i;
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

} // namespace

void CGEDCOMStream::CRecord::SetError(int code, const QString* message)
{
    SetCode(Error, Message, code, 7, message);
}

void CGEDCOMStream::CRecord::SetWarning(int code, const QString* message)
{
    SetCode(Warning, Message, code, 5, message);
}

void CGEDCOMStream::CRecord::SetNotice(int code, const QString* message)
{
    SetCode(Notice, Message, code, 3, message);
}

CGEDCOMStream::CGEDCOMStream() = default;

CGEDCOMStream::~CGEDCOMStream()
{
    FreeMessages();
}

void CGEDCOMStream::FreeMessages()
{
    for (CRecord& record : m_records)
        delete std::exchange(record.Message, nullptr);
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
    if (m_records.IsEmpty() || m_records[0].Error != 0)
        return nullptr;
    return &m_records[0];
}

CGEDCOMStream::CRecord* CGEDCOMStream::GetFirstChild(const CRecord* record)
{
    if (!record || record->FirstChild < 0)
        return nullptr;
    return GetRecord(record->FirstChild);
}

CGEDCOMStream::CRecord* CGEDCOMStream::GetNextSibling(const CRecord* record)
{
    if (!record || record->NextSibling < 0)
        return nullptr;
    return GetRecord(record->NextSibling);
}

CGEDCOMStream::CRecord* CGEDCOMStream::GetRecord(int64_t index)
{
    if (index < 0 || index >= int64_t(m_records.GetCount()))
        return nullptr;
    return &m_records[index];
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
    while (i < text.m_nLength && !IsLineEnd(text[i]))
        ++i;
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
        const CArray<Byte8> bytes = m_pFile->ReadBytes(size);
        m_nDetectedCharacterSet = DetectCharacterSet(bytes.GetData(), size);
        // One unit a byte at most; UTF-16 needs half of that.
        const bool utf16 =
            m_nDetectedCharacterSet == CHARSET_UTF16LE || m_nDetectedCharacterSet == CHARSET_UTF16BE;
        const uint32_t capacity = std::max<uint32_t>(utf16 ? size / 2 : size, 1);
        m_text = CArray<char16_t>();
        m_text.SetSize(capacity);
        m_nTextLength = DecodeBytes(bytes.GetData(), size, m_nDetectedCharacterSet, m_text.GetData(), capacity);
    }
    m_records.SetSize(0);
    m_records.SetSize(CountLines(m_text.GetData(), m_nTextLength, m_bUnusualUnits), true);
    if (m_pProgress)
        m_pProgress->SetStep(m_nTextLength, LoadResString(IDS_GEDCOM_CHECKING_SYNTAX));
    ParseLines();
}

void CGEDCOMStream::ParseLines()
{
    const TextView text = GetText();
    const int32_t recordCount = int32_t(m_records.GetCount());
    // Characters the decoder could not map, control characters and halves
    // of surrogate pairs are rare: look for them per line only when one pass
    // over the text has found any.
    bool anyUnknown = false;
    bool anyToClean = false;
    for (int32_t i = 0; m_bUnusualUnits && i < text.m_nLength; ++i) {
        const char16_t c = text.m_pText[i];
        if (c >= 0x20 && c < 0xD800)
            continue;
        anyUnknown = anyUnknown || c == 0xFFFF;
        anyToClean = anyToClean || NeedsCleaning(c);
    }
    int32_t lastAtLevel[kLevelCount];
    std::fill(std::begin(lastAtLevel), std::end(lastAtLevel), -1);
    int32_t lastLinked = -1;
    int32_t pendingRejected = -1;
    int32_t lineNumber = 0;
    int32_t index = 0;
    int32_t pos = 0;
    while (pos < text.m_nLength && index < recordCount) {
        if (m_pProgress)
            m_pProgress->SetProgress(uint32_t(pos));
        CRecord& record = m_records[index];
        const int32_t lineStart = pos;
        ++lineNumber;
        int32_t contentEnd = text.m_nLength; // where the cleaned text of the line ends
        bool cleaned = false;
        if (anyToClean) {
            int32_t end = pos;
            while (end < text.m_nLength && !IsLineEnd(text[end]))
                ++end;
            contentEnd = CleanLine(m_text.GetData(), lineStart, end, cleaned);
        }

        const TextView levelToken = NextToken(text, pos);
        if (levelToken.m_nLength >= kMaxLevelTokenLength) {
            record.Error = ErrorSyntax;
        } else if (levelToken.m_nLength > 0) {
            int32_t k = 0;
            while (k < levelToken.m_nLength && (levelToken[k] == u' ' || levelToken[k] == u'\t'))
                ++k;
            int32_t level = 0;
            for (; k < levelToken.m_nLength && levelToken[k] >= u'0' && levelToken[k] <= u'9'; ++k)
                level = std::min(level * 10 + (levelToken[k] - u'0'), 1000);
            const int32_t lastLevel = lastLinked >= 0 ? m_records[lastLinked].Level : -1;
            if (level >= kLevelCount) {
                level = kLevelCount - 1;
                record.Error = ErrorLevel;
            } else if (pendingRejected >= 0 && level > pendingRejected) {
                record.Warning = WarningSkipped;
            } else if (level > lastLevel + 1) {
                record.Error = ErrorLevel;
            }
            record.Level = uint8_t(level);

            if (!record.IsRejected()) {
                TextView token = NextToken(text, pos);
                if (token.m_nLength > 0 && token[0] == u'@') {
                    if (token.m_nLength > kMaxXrefLength) {
                        record.Error = ErrorSyntax;
                    } else {
                        record.XrefOffset = int32_t(token.m_pText - (text.m_pText + lineStart));
                        record.XrefLength = uint8_t(token.m_nLength);
                    }
                    token = NextToken(text, pos);
                }
                if (token.m_nLength == 0 || token.m_nLength >= kMaxTagLength) {
                    record.Error = ErrorSyntax;
                } else {
                    record.Tag = LookupTag(token.m_pText, token.m_nLength);
                    if (record.Tag == TAG_UNKNOWN) {
                        if (token[0] == u'_')
                            record.Notice = NoticeNonStandardTag;
                        else
                            record.Warning = WarningNonStandardTag;
                    } else {
                        // One blank separates tag and value; CONC keeps any
                        // further leading blanks as part of its text.
                        if (pos < text.m_nLength && text[pos] == u' ')
                            ++pos;
                        const TextView value = ReadValue(text, record.Tag != TAG_CONC, pos);
                        record.ValueOffset = int32_t(value.m_pText - (text.m_pText + lineStart));
                        record.ValueLength = value.m_nLength;
                    }
                }
            }
        }

        // Bookkeeping of every line.
        record.LineNumber = lineNumber;
        record.Start = text.m_pText + lineStart;
        record.Length = std::min(pos, contentEnd) - lineStart;
        bool replaced = false;
        char16_t* chars = m_text.GetData();
        for (int32_t i = lineStart; anyUnknown && i < pos; ++i) {
            const char16_t c = chars[i];
            if (c == 0 || IsLineEnd(c))
                break;
            if (c == 0xFFFF) {
                chars[i] = 0x00BF;
                replaced = true;
            }
        }
        if ((replaced || cleaned) && record.Notice == 0)
            record.Notice = NoticeUnknownCharacters;

        // Past the rest of the line and one line end.
        while (pos < text.m_nLength && !IsLineEnd(text[pos]))
            ++pos;
        if (pos < text.m_nLength) {
            const char16_t end = text[pos++];
            if (pos < text.m_nLength && IsLineEnd(text[pos]) && text[pos] != end)
                ++pos;
        }

        if (record.Length == 0) {
            record = CRecord(); // an empty line uses no record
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
            if (lastLinked >= 0 && record.Level > m_records[lastLinked].Level)
                m_records[lastLinked].FirstChild = index;
            else if (lastAtLevel[record.Level] >= 0)
                m_records[lastAtLevel[record.Level]].NextSibling = index;
            lastAtLevel[record.Level] = index;
            lastLinked = index;
        }
        ++index;
    }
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
