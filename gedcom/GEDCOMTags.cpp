/*
 * Translates GEDCOM tag texts into numeric codes and back. A code is the position of its text in
 * one table, and a second table holds the same pairs in text order. LookupTag sends ASCII texts of
 * two to four characters through a hash table built from the sorted one, and longer or non-ASCII
 * texts through a binary search. GetTagText goes the other way by plain indexing. A new tag
 * therefore has to enter both tables, with codes that agree.
 */
#include "gedcom/GEDCOMStream.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <string>

namespace Tolvhus {

namespace {
// The tag texts by code.
const char* const kTagTexts[] = {
    "ABBR",
    "ADDR",
    "ADR1",
    "ADR2",
    "ADOP",
    "AFN",
    "AGE",
    "AGNC",
    "ALIA",
    "ANCE",
    "ANCI",
    "ANUL",
    "ASSO",
    "AUTH",
    "BAPL",
    "BAPM",
    "BARM",
    "BASM",
    "BIRT",
    "BLOB",
    "BLES",
    "BURI",
    "CALN",
    "CAST",
    "CAUS",
    "CENS",
    "CHAN",
    "CHAR",
    "CHIL",
    "CHR",
    "CITY",
    "CTRY",
    "CHRA",
    "COMM",
    "CONC",
    "_CONF_NOTE",
    "CONF",
    "CONL",
    "CONT",
    "COPR",
    "CORP",
    "CREM",
    "DATA",
    "DATE",
    "DEAT",
    "DESI",
    "DEST",
    "DIV",
    "DIVF",
    "DSCR",
    "EDUC",
    "ENDL",
    "ENGA",
    "EMIG",
    "EVEN",
    "FAM",
    "FAMC",
    "FAMF",
    "FAMS",
    "FILE",
    "FCOM",
    "FORM",
    "GEDC",
    "GIVN",
    "GRAD",
    "HEAD",
    "HUSB",
    "IDNO",
    "IMMI",
    "INDI",
    "INFO",
    "LANG",
    "LEGA",
    "MARB",
    "MARC",
    "MARL",
    "MARR",
    "MARS",
    "MEDI",
    "MISC",
    "NAME",
    "NATI",
    "NATU",
    "NPFX",
    "NSFX",
    "NCHI",
    "NMR",
    "NOTE",
    "OBJE",
    "OCCU",
    "ORDI",
    "ORDN",
    "PAGE",
    "PEDI",
    "PHON",
    "POST",
    "PLAC",
    "PROB",
    "PROP",
    "PUBL",
    "QUAY",
    "REFN",
    "RELA",
    "RELI",
    "REMA",
    "REPO",
    "RESI",
    "RESN",
    "RETI",
    "RFN",
    "RIN",
    "ROLE",
    "SEX",
    "SITE",
    "SLGC",
    "SLGS",
    "SOUR",
    "SPFX",
    "SSN",
    "STAE",
    "STAT",
    "SUBM",
    "SUBN",
    "TEMP",
    "TEXT",
    "TIME",
    "TITL",
    "_TODO_NOTE",
    "TRLR",
    "TYPE",
    "VERS",
    "WIFE",
    "WILL",
    "_PRNT",
};

// Pairs a tag text with its index in kTagTexts: ADOP has code 4 and is the fifth text there. The
// sorted table must stay in ascending ASCII order, where digits come before letters and the
// underscore after the capitals, or the binary search misses tags.
struct TagEntry {
    const char* text;
    int32_t code;
};

// The same entries in the order of their texts, for the lookup.
const TagEntry kTagsByText[] = {
    {"ABBR", 0},
    {"ADDR", 1},
    {"ADOP", 4},
    {"ADR1", 2},
    {"ADR2", 3},
    {"AFN", 5},
    {"AGE", 6},
    {"AGNC", 7},
    {"ALIA", 8},
    {"ANCE", 9},
    {"ANCI", 10},
    {"ANUL", 11},
    {"ASSO", 12},
    {"AUTH", 13},
    {"BAPL", 14},
    {"BAPM", 15},
    {"BARM", 16},
    {"BASM", 17},
    {"BIRT", 18},
    {"BLES", 20},
    {"BLOB", 19},
    {"BURI", 21},
    {"CALN", 22},
    {"CAST", 23},
    {"CAUS", 24},
    {"CENS", 25},
    {"CHAN", 26},
    {"CHAR", 27},
    {"CHIL", 28},
    {"CHR", 29},
    {"CHRA", 32},
    {"CITY", 30},
    {"COMM", 33},
    {"CONC", 34},
    {"CONF", 36},
    {"CONL", 37},
    {"CONT", 38},
    {"COPR", 39},
    {"CORP", 40},
    {"CREM", 41},
    {"CTRY", 31},
    {"DATA", 42},
    {"DATE", 43},
    {"DEAT", 44},
    {"DESI", 45},
    {"DEST", 46},
    {"DIV", 47},
    {"DIVF", 48},
    {"DSCR", 49},
    {"EDUC", 50},
    {"EMIG", 53},
    {"ENDL", 51},
    {"ENGA", 52},
    {"EVEN", 54},
    {"FAM", 55},
    {"FAMC", 56},
    {"FAMF", 57},
    {"FAMS", 58},
    {"FCOM", 60},
    {"FILE", 59},
    {"FORM", 61},
    {"GEDC", 62},
    {"GIVN", 63},
    {"GRAD", 64},
    {"HEAD", 65},
    {"HUSB", 66},
    {"IDNO", 67},
    {"IMMI", 68},
    {"INDI", 69},
    {"INFO", 70},
    {"LANG", 71},
    {"LEGA", 72},
    {"MARB", 73},
    {"MARC", 74},
    {"MARL", 75},
    {"MARR", 76},
    {"MARS", 77},
    {"MEDI", 78},
    {"MISC", 79},
    {"NAME", 80},
    {"NATI", 81},
    {"NATU", 82},
    {"NCHI", 85},
    {"NMR", 86},
    {"NOTE", 87},
    {"NPFX", 83},
    {"NSFX", 84},
    {"OBJE", 88},
    {"OCCU", 89},
    {"ORDI", 90},
    {"ORDN", 91},
    {"PAGE", 92},
    {"PEDI", 93},
    {"PHON", 94},
    {"PLAC", 96},
    {"POST", 95},
    {"PROB", 97},
    {"PROP", 98},
    {"PUBL", 99},
    {"QUAY", 100},
    {"REFN", 101},
    {"RELA", 102},
    {"RELI", 103},
    {"REMA", 104},
    {"REPO", 105},
    {"RESI", 106},
    {"RESN", 107},
    {"RETI", 108},
    {"RFN", 109},
    {"RIN", 110},
    {"ROLE", 111},
    {"SEX", 112},
    {"SITE", 113},
    {"SLGC", 114},
    {"SLGS", 115},
    {"SOUR", 116},
    {"SPFX", 117},
    {"SSN", 118},
    {"STAE", 119},
    {"STAT", 120},
    {"SUBM", 121},
    {"SUBN", 122},
    {"TEMP", 123},
    {"TEXT", 124},
    {"TIME", 125},
    {"TITL", 126},
    {"TRLR", 128},
    {"TYPE", 129},
    {"VERS", 130},
    {"WIFE", 131},
    {"WILL", 132},
    {"_CONF_NOTE", 35},
    {"_PRNT", 133},
    {"_TODO_NOTE", 127},
};

// Compares a tag text (UTF-16) with an entry (ASCII): negative, zero, positive.
int CompareTag(const char16_t* text, int32_t count, const char* entry)
{
    // The text is bounded by count and the entry by its terminating zero, so the loop stops at
    // whichever ends first.
    int32_t i = 0;
    for (; i < count && entry[i] != 0; ++i) {
        if (text[i] != char16_t(uint8_t(entry[i])))
            return text[i] < char16_t(uint8_t(entry[i])) ? -1 : 1;
    }
    // The entry ended first and is a prefix of the text, which therefore sorts after it: _PRNTX
    // against _PRNT gives 1.
    if (i < count)
        return 1;
    return entry[i] == 0 ? 0 : -1;
}

// Tags of two to four ASCII characters packed into one number with their
// length; 0 for any other text.
uint64_t PackTag(const char16_t* text, int32_t count)
{
    if (count < 2 || count > 4)
        return 0;
    // The length goes into the low byte and the characters into the bytes above it, so AGE becomes
    // 0x45474103. The length is at least 2, so a packed key is never 0, and 0 can mark an empty
    // slot in the table.
    uint64_t key = uint64_t(count);
    for (int32_t i = 0; i < count; ++i) {
        if (text[i] >= 0x80)
            return 0;
        key |= uint64_t(text[i]) << (8 * (i + 1));
    }
    return key;
}

// Every tag of up to four characters by its packed text, in open addressing.
struct ShortTagTable {
    // Must stay above the number of short tags, because probing for an absent key stops only at an
    // empty slot. At present 131 of the 134 tags are stored, about a quarter of the slots.
    static constexpr size_t kSize = 512;
    std::array<uint64_t, kSize> keys{};
    std::array<int32_t, kSize> codes{};

    // The shift by 55 leaves the top nine bits of the product, 0 to 511, which is exactly the
    // range of kSize. The two have to change together.
    static size_t Slot(uint64_t key) { return size_t((key * 0x9E3779B97F4A7C15ull) >> 55) % kSize; }

    ShortTagTable()
    {
        for (const TagEntry& entry : kTagsByText) {
            std::u16string text(entry.text, entry.text + std::strlen(entry.text));
            const uint64_t key = PackTag(text.data(), int32_t(text.size()));
            // Tags longer than four characters, such as _CONF_NOTE, have no key and are left to
            // the binary search.
            if (key == 0)
                continue;
            size_t at = Slot(key);
            // A taken slot sends the entry on to the next free one, wrapping at the end. Find has
            // to walk the same path.
            while (keys[at] != 0)
                at = (at + 1) % kSize;
            keys[at] = key;
            codes[at] = entry.code;
        }
    }
    int32_t Find(uint64_t key) const
    {
        for (size_t at = Slot(key);; at = (at + 1) % kSize) {
            if (keys[at] == key)
                return codes[at];
            // The constructor would have used this empty slot at the latest, so the key is not in
            // the table.
            if (keys[at] == 0)
                return CGEDCOMStream::TAG_UNKNOWN;
        }
    }
};

} // namespace

// Matching is exact, so a lower-case tag is unknown.
int32_t CGEDCOMStream::LookupTag(const char16_t* text, int32_t count)
{
    if (!text || count < 2)
        return TAG_UNKNOWN;
    // The answer for a packed key is final, even when it is unknown, since the table holds every
    // tag that can be packed.
    if (const uint64_t key = PackTag(text, count)) {
        static const ShortTagTable s_table;
        return s_table.Find(key);
    }
    int lo = 0;
    int hi = int(std::size(kTagsByText)) - 1;
    while (lo <= hi) {
        const int mid = (lo + hi) / 2;
        const int c = CompareTag(text, count, kTagsByText[mid].text);
        if (c == 0)
            return kTagsByText[mid].code;
        if (c < 0)
            hi = mid - 1;
        else
            lo = mid + 1;
    }
    return TAG_UNKNOWN;
}

// Gives an empty string, not null, for a negative code or one from TAG_UNKNOWN up. TAG_UNKNOWN
// must not exceed the number of texts in kTagTexts, as it is the only upper bound checked.
const char* CGEDCOMStream::GetTagText(int32_t code)
{
    return code >= 0 && code < TAG_UNKNOWN ? kTagTexts[code] : "";
}

} // namespace Tolvhus
