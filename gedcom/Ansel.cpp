/*
 * Converts text between ANSEL bytes and UTF-16 units in both directions. ANSEL puts an accent
 * before its letter and Unicode puts it after, so the decoder holds a mark back until the next
 * byte, while the encoder looks one unit ahead. Both work from tables built once at first use,
 * whose accented letters come from ICU's composition through ComposePair. Both report the units or
 * bytes written, and return false when something could not be mapped; the encoder also does so
 * when its output is full.
 */
#include "gedcom/Ansel.h"

#include <unicode/unorm2.h>

#include <algorithm>
#include <array>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace Tolvhus {

namespace {

// U+FFFF is a noncharacter in Unicode, so it cannot be confused with a character that a table maps
// to.
constexpr char16_t kNoMapping = 0xFFFF;

// The defaults describe a byte without a meaning, such as 0xBB, which is in neither list below.
struct DecodeEntry {
    char16_t character = kNoMapping;
    bool mark = false;
};

struct AnselTables {
    std::array<DecodeEntry, 256> decode{};
    // Precomposed characters by mark (0xE0..0xFF) and base letter.
    std::array<std::array<char16_t, 128>, 32> compose{};
    // Encoding of each UTF-16 unit: 0 none; else the mark byte in the high
    // and the letter (or single) byte in the low half.
    std::array<uint16_t, 65536> encode{};
};

// The tables are built on the first call, which C++ guarantees happens once even with several
// threads, and they are never freed, so the reference stays valid until the program ends.
const AnselTables& Tables()
{
    static const AnselTables* s_tables = [] {
        auto* t = new AnselTables;
        for (int b = 0; b < 0x80; ++b)
            t->decode[b] = {char16_t(b), false};
        static const struct {
            uint8_t byte;
            char16_t character;
        } s_singles[] = {
            {0x85, 0x2026}, {0x93, 0x201C}, {0x94, 0x201D}, {0xA0, 0x0020}, {0xA1, 0x0141}, {0xA2, 0x00D8},
            {0xA3, 0x0110}, {0xA4, 0x00DE}, {0xA5, 0x00C6}, {0xA6, 0x0152}, {0xA7, 0x02B9}, {0xA8, 0x00B7},
            {0xA9, 0x266D}, {0xAA, 0x00AE}, {0xAB, 0x00B1}, {0xAC, 0x01A0}, {0xAD, 0x01AF}, {0xAE, 0x02BC},
            {0xB0, 0x02BB}, {0xB1, 0x0142}, {0xB2, 0x00F8}, {0xB3, 0x0111}, {0xB4, 0x00FE}, {0xB5, 0x00E6},
            {0xB6, 0x0153}, {0xB7, 0x02BA}, {0xB8, 0x0131}, {0xB9, 0x00A3}, {0xBA, 0x00F0}, {0xBC, 0x01A1},
            {0xBD, 0x01B0}, {0xBE, 0x25A1}, {0xBF, 0x25A0}, {0xC0, 0x00B0}, {0xC1, 0x2113}, {0xC2, 0x2117},
            {0xC3, 0x00A9}, {0xC4, 0x266F}, {0xC5, 0x00BF}, {0xC6, 0x00A1}, {0xCD, 0x0065}, {0xCE, 0x006F},
            {0xCF, 0x00DF}, {0xFC, 0x0338},
        };
        // Some of these do not come back as the same byte: 0xCD decodes to a plain e, which is
        // encoded as 0x65. 0xFC gives a combining character but is not flagged as a mark, so it is
        // output where it stands and does not join the next letter.
        for (const auto& s : s_singles)
            t->decode[s.byte] = {s.character, false};
        static const struct {
            uint8_t byte;
            char16_t combining;
        } s_marks[] = {
            {0xE0, 0x0309}, {0xE1, 0x0300}, {0xE2, 0x0301}, {0xE3, 0x0302}, {0xE4, 0x0303}, {0xE5, 0x0304},
            {0xE6, 0x0306}, {0xE7, 0x0307}, {0xE8, 0x0308}, {0xE9, 0x030C}, {0xEA, 0x030A}, {0xEB, 0xFE20},
            {0xEC, 0xFE21}, {0xED, 0x0315}, {0xEE, 0x030B}, {0xEF, 0x0310}, {0xF0, 0x0327}, {0xF1, 0x0328},
            {0xF2, 0x0323}, {0xF3, 0x0324}, {0xF4, 0x0325}, {0xF5, 0x0333}, {0xF6, 0x0332}, {0xF7, 0x0326},
            {0xF8, 0x031C}, {0xF9, 0x032E}, {0xFA, 0xFE22}, {0xFB, 0xFE23}, {0xFE, 0x0313},
        };
        // Zero would read as a valid character U+0000, so each pair starts as unmapped.
        for (auto& row : t->compose)
            row.fill(kNoMapping);
        for (const auto& m : s_marks) {
            // Set before the double acute is passed over, so 0xEE still takes the next byte with
            // it: EE 6F decodes to a single kNoMapping.
            t->decode[m.byte] = {m.combining, true};
            // The double acute composes nothing: ANSEL readers of other
            // programs do not agree on it.
            if (m.byte == 0xEE)
                continue;
            for (char16_t base = 'A'; base <= 'z'; ++base) {
                if (base > 'Z' && base < 'a')
                    continue;
                // For o and mark 0xE8 (U+0308) this is U+00F6: compose[8]['o'] becomes 0x00F6 and
                // encode[0x00F6] becomes 0xE86F.
                const char16_t c = ComposePair(base, m.combining);
                if (c != 0) {
                    t->compose[m.byte - 0xE0][base] = c;
                    t->encode[c] = uint16_t(m.byte << 8 | base);
                }
            }
        }
        // Single bytes of the encoder (U+00D0 shares 0xA3 with U+0110).
        static const struct {
            char16_t character;
            uint8_t byte;
        } s_encodeSingles[] = {
            {0x00A1, 0xC6}, {0x00A3, 0xB9}, {0x00A9, 0xC3}, {0x00AE, 0xAA}, {0x00B0, 0xC0}, {0x00B1, 0xAB},
            {0x00B7, 0xA8}, {0x00BF, 0xC5}, {0x00C6, 0xA5}, {0x00D0, 0xA3}, {0x00D8, 0xA2}, {0x00DE, 0xA4},
            {0x00DF, 0xCF}, {0x00E6, 0xB5}, {0x00F0, 0xBA}, {0x00F8, 0xB2}, {0x00FE, 0xB4}, {0x0110, 0xA3},
            {0x0111, 0xB3}, {0x0131, 0xB8}, {0x0141, 0xA1}, {0x0142, 0xB1}, {0x0152, 0xA6}, {0x0153, 0xB6},
            {0x01A0, 0xAC}, {0x01A1, 0xBC}, {0x01AF, 0xAD}, {0x01B0, 0xBD}, {0x02B9, 0xA7}, {0x02BA, 0xB7},
            {0x02BB, 0xB0}, {0x02BC, 0xAE}, {0x2113, 0xC1}, {0x2117, 0xC2}, {0x25A0, 0xBF}, {0x25A1, 0xBE},
            {0x266D, 0xA9}, {0x266F, 0xC4},
            // Substitutes in ASCII.
            {0x00A0, 0x20}, {0x2013, 0x2D}, {0x2014, 0x2D}, {0x2019, 0x27}, {0x201C, 0x22}, {0x201D, 0x22},
        };
        // These values stay below 0x100 while the smallest pair starts with 0xE0, which is how
        // EncodeAnsel tells one byte from two. A substitute counts as success though it does not
        // read back the same: U+2014 becomes a hyphen.
        for (const auto& s : s_encodeSingles)
            t->encode[s.character] = s.byte;
        return t;
    }();
    return *s_tables;
}

bool IsCombiningMark(char16_t c)
{
    return c >= 0x0300 && c <= 0x036F;
}

} // namespace

// Returns 0 when the two have no composed form, when that form needs more than one UTF-16 unit, or
// when ICU gives no normalizer.
char16_t ComposePair(char16_t base, char16_t mark)
{
    UErrorCode status = U_ZERO_ERROR;
    static const UNormalizer2* s_nfc = unorm2_getNFCInstance(&status);
    if (!s_nfc)
        return 0;
    const UChar32 c = unorm2_composePair(s_nfc, base, mark);
    return c > 0 && c <= 0xFFFF ? char16_t(c) : 0;
}

// The check keeps both indexes inside the 32 by 128 table. Bytes from 0xE0 up that are not marks
// have rows of kNoMapping only.
char16_t ComposeAnsel(uint8_t mark, uint8_t base)
{
    if (mark < 0xE0 || base >= 0x80)
        return kNoMapping;
    return Tables().compose[mark - 0xE0][base];
}

// No byte leads to more than one unit on average, so a capacity equal to count is enough. An
// unmapped byte does not stop the decoding: it leaves kNoMapping in the output and makes the
// result false.
bool DecodeAnsel(const Byte8* bytes, uint32_t count, char16_t* output, uint32_t capacity, uint32_t& written)
{
    const AnselTables& t = Tables();
    bool ok = true;
    int pendingMark = -1;
    uint32_t out = 0;
    for (uint32_t i = 0; i < count && out < capacity; ++i) {
        // Skipped while a mark is waiting, since the next byte then belongs to that mark.
        if (pendingMark < 0 && bytes[i] < 0x80) {
            // A run of ASCII bytes, each its own character.
            const uint32_t end = i + std::min(count - i, capacity - out);
#if defined(__SSE2__)
            // Sixteen bytes at a time while none has its high bit.
            const __m128i zero = _mm_setzero_si128();
            while (i + 16 <= end) {
                const __m128i chunk = _mm_loadu_si128(reinterpret_cast<const __m128i*>(bytes + i));
                // A high bit somewhere in the sixteen leaves the whole chunk to the byte loop
                // below, which stops at the exact byte.
                if (_mm_movemask_epi8(chunk) != 0)
                    break;
                // Interleaving with zero bytes widens each byte to a 16-bit unit, eight from the
                // low half and eight from the high half.
                _mm_storeu_si128(reinterpret_cast<__m128i*>(output + out), _mm_unpacklo_epi8(chunk, zero));
                _mm_storeu_si128(reinterpret_cast<__m128i*>(output + out + 8), _mm_unpackhi_epi8(chunk, zero));
                i += 16;
                out += 16;
            }
#endif
            while (i < end && bytes[i] < 0x80)
                output[out++] = char16_t(bytes[i++]);
            // Either the input is used up or the output is full, so there is no byte to read or no
            // room for it; this leaves the outer loop.
            if (i == end)
                break;
        }
        const uint8_t b = bytes[i];
        const DecodeEntry& entry = t.decode[b];
        if (pendingMark < 0) {
            if (entry.mark) {
                pendingMark = b;
                continue;
            }
            output[out++] = entry.character;
            ok = ok && entry.character != kNoMapping;
            continue;
        }
        if (entry.mark) {
            // Two marks in a row: both are used up.
            output[out++] = kNoMapping;
            // E8 E1 6F thus gives one kNoMapping and then a plain o, not an accented one.
            ok = false;
        } else if (b == '\r' || b == '\n') {
            // A mark dangling at the end of a line must not join the next
            // line to this one: it stands alone and the line end stays.
            output[out++] = kNoMapping;
            ok = false;
            // This branch writes two units, but the loop condition has made room for only one.
            if (out < capacity)
                output[out++] = char16_t(b);
        } else {
            // E8 6F gives U+00F6. A byte that does not compose, such as a space, is used up
            // together with the mark and leaves one kNoMapping.
            const char16_t c = ComposeAnsel(uint8_t(pendingMark), b);
            output[out++] = c;
            ok = ok && c != kNoMapping;
        }
        pendingMark = -1;
    }
    written = out;
    return ok;
}

// Three bytes of capacity for each unit are always enough. A full output ends the work at once,
// while a unit without an encoding is replaced and the rest still written; written is set in both
// cases.
bool EncodeAnsel(const char16_t* text, int32_t count, Byte8* output, uint32_t capacity, uint32_t& written)
{
    const AnselTables& t = Tables();
    bool ok = true;
    uint32_t out = 0;
    for (int32_t i = 0; i < count; ++i) {
        char16_t c = text[i];
        // A letter followed by a separate combining mark (as UTF-8 files
        // may hold) is written as the precomposed character.
        if (i + 1 < count && IsCombiningMark(text[i + 1])) {
            // This must come before the ASCII test, or the o of o + U+0308 would go out alone.
            // Without a composed form the letter is written by itself, and the mark, which has no
            // encoding, becomes 0xC5 in the next round.
            const char16_t composed = ComposePair(c, text[i + 1]);
            if (composed != 0) {
                c = composed;
                ++i;
            }
        }
        if (c < 0x80) {
            if (out + 1 > capacity) {
                written = out;
                return false;
            }
            output[out++] = Byte8(c);
            continue;
        }
        // Asks for two bytes before it is known whether one, two or three are needed; the
        // three-character case checks again.
        if (out + 2 > capacity) {
            written = out;
            return false;
        }
        const char* three = nullptr;
        switch (c) {
        case 0x2026: three = "..."; break;
        case 0x00BC: three = "1/4"; break;
        case 0x00BD: three = "1/2"; break;
        case 0x00BE: three = "3/4"; break;
        default: break;
        }
        if (three) {
            if (out + 3 > capacity) {
                written = out;
                return false;
            }
            for (int k = 0; k < 3; ++k)
                output[out++] = Byte8(three[k]);
            continue;
        }
        const uint16_t code = t.encode[c];
        if (code == 0) {
            // 0xC5 is the inverted question mark, so the loss shows in the text. A surrogate pair
            // gives two of them.
            output[out++] = Byte8(0xC5);
            ok = false;
        } else if (code > 0xFF) {
            // The mark goes first, as DecodeAnsel expects: 0xE86F is written as E8 6F.
            output[out++] = Byte8(code >> 8);
            output[out++] = Byte8(code & 0xFF);
        } else {
            output[out++] = Byte8(code);
        }
    }
    written = out;
    return ok;
}

} // namespace Tolvhus
