// Detection, decoding and encoding of the character sets of GEDCOM files.
#include "gedcom/Ansel.h"
#include "gedcom/GEDCOMStream.h"

#include <unicode/ucnv.h>

#include <array>
#include <cstring>

namespace Tolvhus {

namespace {

// ICU's names of the code pages of the input codes 1 to 4.
const char* CodePageName(int32_t code)
{
    switch (code) {
    case CGEDCOMStream::CHARSET_CP437: return "ibm-437_P100-1995";
    case CGEDCOMStream::CHARSET_CP850: return "ibm-850_P100-1995";
    case CGEDCOMStream::CHARSET_MACROMAN: return "macintosh";
    default: return "windows-1252";
    }
}

struct Cp1252Tables {
    std::array<char16_t, 256> decode{};
    // The byte of each UTF-16 unit; 0 for none (U+0000 is below 0x80).
    std::array<uint8_t, 65536> encode{};
};

// Code page 1252 as the published table has it, including the five bytes
// Windows passes through as C1 controls; the encoder is its exact reverse.
const Cp1252Tables& Cp1252()
{
    static const Cp1252Tables* s_tables = [] {
        auto* t = new Cp1252Tables;
        char bytes[256];
        for (int i = 0; i < 256; ++i)
            bytes[i] = char(i);
        UErrorCode status = U_ZERO_ERROR;
        UConverter* converter = ucnv_open("windows-1252", &status);
        UChar units[256] = {};
        if (converter) {
            ucnv_toUChars(converter, units, 256, bytes, 256, &status);
            ucnv_close(converter);
        }
        for (int i = 0; i < 256; ++i) {
            char16_t c = U_SUCCESS(status) ? char16_t(units[i]) : char16_t(i);
            if (i < 0x80)
                c = char16_t(i);
            t->decode[i] = c;
            if (i >= 0x80 && c != 0xFFFD && t->encode[c] == 0)
                t->encode[c] = uint8_t(i);
        }
        return t;
    }();
    return *s_tables;
}

using ByteTable = std::array<char16_t, 256>;

// A single-byte code page as its published table has it: ICU's converter for
// every byte, except that ASCII stays ASCII (ICU's IBM tables move the
// control bytes 1A, 1C and 7F about) and byte E6 of code page 437 is the
// micro sign U+00B5, not the Greek mu.
ByteTable MakeByteTable(int32_t code)
{
    ByteTable table{};
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(CodePageName(code), &status);
    for (int i = 0; i < 256; ++i) {
        char16_t c = 0xFFFD;
        if (converter && U_SUCCESS(status)) {
            const char byte = char(i);
            UChar unit[2] = {};
            UErrorCode one = U_ZERO_ERROR;
            ucnv_resetToUnicode(converter);
            if (ucnv_toUChars(converter, unit, 2, &byte, 1, &one) == 1 && U_SUCCESS(one))
                c = char16_t(unit[0]);
        }
        table[i] = i < 0x80 ? char16_t(i) : c;
    }
    if (converter)
        ucnv_close(converter);
    if (code == CGEDCOMStream::CHARSET_CP437)
        table[0xE6] = 0x00B5;
    return table;
}

const ByteTable& DecodeTable(int32_t code)
{
    static const ByteTable s_cp437 = MakeByteTable(CGEDCOMStream::CHARSET_CP437);
    static const ByteTable s_cp850 = MakeByteTable(CGEDCOMStream::CHARSET_CP850);
    static const ByteTable s_macRoman = MakeByteTable(CGEDCOMStream::CHARSET_MACROMAN);
    switch (code) {
    case CGEDCOMStream::CHARSET_CP437: return s_cp437;
    case CGEDCOMStream::CHARSET_CP850: return s_cp850;
    case CGEDCOMStream::CHARSET_MACROMAN: return s_macRoman;
    default: return Cp1252().decode;
    }
}

bool StartsWithNoCase(const Byte8* line, uint32_t length, const char* prefix)
{
    const uint32_t n = uint32_t(std::strlen(prefix));
    if (length < n)
        return false;
    for (uint32_t i = 0; i < n; ++i) {
        uint8_t c = line[i];
        if (c >= 'a' && c <= 'z')
            c = uint8_t(c - 'a' + 'A');
        if (c != uint8_t(prefix[i]))
            return false;
    }
    return true;
}

QByteArray UpperName(const Byte8* text, uint32_t length)
{
    QByteArray name(reinterpret_cast<const char*>(text), qsizetype(length));
    for (char& c : name) {
        if (c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
    }
    return name;
}

int32_t CodeOfNames(const QByteArray& charName, const QByteArray& versName, bool hasVers)
{
    if (charName == "ANSEL")
        return CGEDCOMStream::CHARSET_ANSEL;
    if (charName == "IBMPC" || charName == "IBM DOS")
        return CGEDCOMStream::CHARSET_CP437;
    if (charName == "ASCII") {
        if (!hasVers || versName == "WINDOWS")
            return CGEDCOMStream::CHARSET_CP1252;
        if (versName == "MAC" || versName == "MACOS ROMAN")
            return CGEDCOMStream::CHARSET_MACROMAN;
        return CGEDCOMStream::CHARSET_UNKNOWN;
    }
    if (charName == "LATIN1" || charName == "IBM WINDOWS" || charName == "ANSI" || charName == "WINDOWS")
        return CGEDCOMStream::CHARSET_CP1252;
    if (charName == "MAC" || charName == "MACROMAN" || charName == "MACINTOSH")
        return CGEDCOMStream::CHARSET_MACROMAN;
    if (charName == "UTF8" || charName == "UTF-8")
        return CGEDCOMStream::CHARSET_UTF8;
    return CGEDCOMStream::CHARSET_UNKNOWN;
}

} // namespace

bool CGEDCOMStream::LooksLikeUtf16LE(const Byte8* bytes, uint32_t count)
{
    if (count < 2)
        return false;
    if (bytes[0] == 0xFF && bytes[1] == 0xFE)
        return true;
    // Text in UTF-16 little-endian has mostly zero high bytes (the odd
    // positions) and next to no zero low bytes; 8-bit text has no zero
    // bytes at all and big-endian text has them at the even positions.
    const uint32_t units = std::min<uint32_t>(count / 2, 4096);
    uint32_t zeroHigh = 0;
    uint32_t zeroLow = 0;
    for (uint32_t i = 0; i < units; ++i) {
        zeroLow += bytes[2 * i] == 0;
        zeroHigh += bytes[2 * i + 1] == 0;
    }
    return zeroHigh * 2 > units && zeroLow * 8 < units;
}

int32_t CGEDCOMStream::DetectCharacterSet(const Byte8* bytes, uint32_t count)
{
    if (count < 3)
        return CHARSET_UNKNOWN;
    if (LooksLikeUtf16LE(bytes, count))
        return CHARSET_UTF16LE;
    const uint8_t b1 = bytes[0], b2 = bytes[1], b3 = bytes[2];
    if (b1 == 0xFE && b2 == 0xFF)
        return CHARSET_UTF16BE;
    bool scan = false;
    if (b1 == 0xEF && b2 == 0xBB) {
        if (b3 == 0xBF)
            return CHARSET_UTF8;
        scan = true;
    }
    if (!scan) {
        if (b1 != 0 && b2 == 0)
            return CHARSET_UTF16LE;
        if (b1 == 0 && b2 != 0)
            return CHARSET_UTF16BE;
    }

    // The header scan: only lines followed by a line end are examined.
    QByteArray charName, versName;
    bool haveChar = false, haveVers = false;
    uint32_t pos = 0;
    while (pos < count) {
        uint32_t end = pos;
        while (end < count && bytes[end] != '\r' && bytes[end] != '\n')
            ++end;
        if (end >= count)
            break; // the last line has no line end
        const Byte8* line = bytes + pos;
        const uint32_t length = end - pos;
        while (end < count && (bytes[end] == '\r' || bytes[end] == '\n'))
            ++end;
        pos = end;
        if (!haveChar) {
            if (StartsWithNoCase(line, length, "1 CHAR ")) {
                charName = UpperName(line + 7, length - 7);
                haveChar = true;
            } else if (StartsWithNoCase(line, length, "0 @")) {
                break;
            }
            continue;
        }
        if (StartsWithNoCase(line, length, "2 VERS ")) {
            versName = UpperName(line + 7, length - 7);
            haveVers = true;
        }
        break;
    }
    if (!haveChar)
        return CHARSET_UNKNOWN;
    return CodeOfNames(charName, versName, haveVers);
}

uint32_t CGEDCOMStream::DecodeBytes(const Byte8* bytes, uint32_t count, int32_t code, char16_t* output,
                                    uint32_t capacity)
{
    switch (code) {
    case CHARSET_ANSEL: {
        uint32_t written = 0;
        DecodeAnsel(bytes, count, output, capacity, written);
        return written;
    }
    case CHARSET_UTF16LE:
    case CHARSET_UTF16BE: {
        const uint32_t units = std::min(count / 2, capacity);
        const bool little = code == CHARSET_UTF16LE;
        for (uint32_t i = 0; i < units; ++i) {
            const uint8_t a = bytes[2 * i], b = bytes[2 * i + 1];
            output[i] = little ? char16_t(a | b << 8) : char16_t(a << 8 | b);
        }
        return units;
    }
    case CHARSET_UTF8: break;
    default: {
        const ByteTable& table = DecodeTable(code);
        const uint32_t n = std::min(count, capacity);
        for (uint32_t i = 0; i < n; ++i)
            output[i] = table[bytes[i]];
        return n;
    }
    }

    // UTF-8 in one conversion. An invalid sequence becomes U+FFFD; it never
    // needs more units than bytes.
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("UTF-8", &status);
    if (!converter || U_FAILURE(status))
        return 0;
    const int32_t length = ucnv_toUChars(converter, reinterpret_cast<UChar*>(output), int32_t(capacity),
                                         reinterpret_cast<const char*>(bytes), int32_t(count), &status);
    ucnv_close(converter);
    return length < 0 ? 0 : std::min(uint32_t(length), capacity);
}

bool CGEDCOMStream::EncodeAnsi(const char16_t* text, int32_t count, Byte8* output, uint32_t& written)
{
    const Cp1252Tables& t = Cp1252();
    bool ok = true;
    uint32_t out = 0;
    for (int32_t i = 0; i < count; ++i) {
        char16_t c = text[i];
        if (i + 1 < count && text[i + 1] >= 0x0300 && text[i + 1] <= 0x036F) {
            const char16_t composed = ComposePair(c, text[i + 1]);
            if (composed != 0 && (composed < 0x80 || t.encode[composed] != 0)) {
                c = composed;
                ++i;
            }
        }
        if (c < 0x80) {
            output[out++] = Byte8(c);
        } else if (t.encode[c] != 0) {
            output[out++] = Byte8(t.encode[c]);
        } else {
            output[out++] = Byte8(0xBF);
            ok = false;
        }
    }
    written = out;
    return ok;
}

} // namespace Tolvhus
