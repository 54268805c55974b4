// The grammars of the seven date input formats and the result record they
// fill. A typed date may carry a Swedish qualifier word, a word for before
// Christ after each date and a free text in parentheses.
#pragma once

#include "dates/TableParser.h"
#include "foundation/StringType.h"

#include <cstdint>

namespace Tolvhus {

// What the date input grammars capture. One record for the whole program,
// shared by the seven grammars; used on the user-interface thread only.
struct DateParseResultType {
    int32_t m_nYear;          // first (or only) date; typed without sign
    int32_t m_nYear2;         // second date of a range
    int32_t m_nDay;           // 0 when not typed
    int32_t m_nDay2;
    int32_t m_nMonth;         // 0 when not typed
    int32_t m_nMonth2;
    char16_t m_szEra[6];      // the before-Christ word after the first date, as in the word list
    char16_t m_szEra2[6];     // the same after the second date
    char16_t m_szText[37];    // the free text inside the parentheses
};

extern DateParseResultType g_dateParseResult;

// The number of input formats ("Format" of the date settings: 0 to 6).
constexpr int32_t DateInputFormatCount = 7;

// Top-level alternatives, the same in every input format.
enum : int32_t {
    DateAlternativeExact = 0,
    DateAlternativeFrom = 1,
    DateAlternativeTo = 2,
    DateAlternativeFromTo = 3,
    DateAlternativeBefore = 4,
    DateAlternativeAfter = 5,
    DateAlternativeBetween = 6,
    DateAlternativeAbout = 7,
    DateAlternativeEstimated = 8,
    DateAlternativeInterpreted = 9,
    DateAlternativeText = 10,
};

// The parser of an input format; a number outside 0..6 gives that of format 0.
const CTableParser& GetDateInputParser(int32_t format);

// Sets the numbers of the result record to 0 and its texts to empty.
void ClearDateParseResult();

// Clears the result record and matches the text with the grammar of the
// format: the number of the alternative matched, or -1. The caller reads the
// record at once.
int32_t MatchDateInput(int32_t format, StringType<char16_t> text);

} // namespace Tolvhus
