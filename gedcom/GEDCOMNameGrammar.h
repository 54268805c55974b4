// The grammar of a GEDCOM NAME value: given names, the surname between
// slashes and a suffix. Blanks are not skipped: the parts keep the blanks
// next to the slashes and the reader trims them.
#pragma once

#include "foundation/StringType.h"

#include <cstdint>

namespace Tolvhus {

class CTableParser;

// What the NAME grammar captures; one record for the whole program, read
// at once after a match.
struct GEDCOMNameResultType {
    char16_t NameGivenPart[121];
    char16_t NameSuffixPart[121];
    char16_t NameSurnamePart[121];
    char16_t NameExtraPart[121];
};

extern GEDCOMNameResultType g_gedcomNameResult;

// Alternatives of a NAME value.
enum : int32_t {
    GEDCOMNameGivenSurname = 0,        // given /surname/ or given /surname
    GEDCOMNameGivenSurnameSuffix = 1,  // given /surname/ suffix
    GEDCOMNameGivenOnly = 2,           // given (no slash)
    GEDCOMNameGivenSurnameExtra = 3,   // given /surname/ extra/
};

const CTableParser& GetGEDCOMNameParser();

// The number of the alternative that takes the whole value, or -1 (more
// slashes, or a part longer than 120 characters).
int32_t MatchGEDCOMName(StringType<char16_t> value);

} // namespace Tolvhus
