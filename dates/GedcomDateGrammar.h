// The grammar of a GEDCOM 5.5 date value (English month codes, qualifiers,
// calendar escapes, date phrases) and the result record it fills.
#pragma once

#include "dates/TableParser.h"
#include "foundation/StringType.h"

#include <cstdint>

namespace Tolvhus {

// What the GEDCOM date grammar captures. One record for the whole program;
// the GEDCOM reader uses it on the worker thread while the user interface
// waits, or on the user-interface thread when events or links are pasted.
// Captured words are stored as the word lists write them, in capitals.
struct GedcomDateResultType {
    int32_t m_nYear;                 // first (or only) date
    int32_t m_nYear2;                // second date of FROM ... TO or BET ... AND
    int32_t m_nDay;                  // 0 when absent
    int32_t m_nDay2;
    char16_t m_szMonth[4];           // "JAN" to "DEC", empty when absent
    char16_t m_szMonth2[4];
    char16_t m_szApproximation[4];   // "ABT", "EST" or "CAL" of alternative 7
    char16_t m_szEra[7];             // "(B.C.)" or "BC" after the first date
    char16_t m_szEra2[7];
    char16_t m_szPhrase[36];         // the text in parentheses of alternatives 8 and 9
    char16_t m_szCalendar[16];       // calendar escape before the first date
    char16_t m_szCalendar2[16];
    char16_t m_szCalendarText[101];  // rest of the line after a Julian, Hebrew or French escape
    char16_t m_szCalendarText2[101];
    char16_t m_szQualifier[4];       // "BEF", "AFT", "ABT" or "EST" after FROM
    char16_t m_szQualifier2[4];      // the same after TO
};

extern GedcomDateResultType g_gedcomDateResult;

// Top-level alternatives of a GEDCOM date value.
enum : int32_t {
    GedcomDateAlternativeDate = 0,          // exact
    GedcomDateAlternativeFrom = 1,          // FROM
    GedcomDateAlternativeTo = 2,            // TO
    GedcomDateAlternativePeriod = 3,        // FROM ... TO
    GedcomDateAlternativeBefore = 4,        // BEF
    GedcomDateAlternativeAfter = 5,         // AFT
    GedcomDateAlternativeBetween = 6,       // BET ... AND
    GedcomDateAlternativeApproximated = 7,  // ABT, EST or CAL
    GedcomDateAlternativeInterpreted = 8,   // INT date (phrase)
    GedcomDateAlternativePhrase = 9,        // (phrase)
};

// The parser of GEDCOM date values; it skips blanks before every node.
const CTableParser& GetGedcomDateParser();

// Sets the numbers of the result record to 0 and its texts to empty.
void ClearGedcomDateResult();

// Clears the result record and matches a DATE value: the number of the
// alternative matched, or -1. The caller reads the record at once.
int32_t MatchGedcomDate(StringType<char16_t> value);

} // namespace Tolvhus
