// The grammar of a GEDCOM NAME value: given names, the surname between
// slashes and a suffix. Blanks are not skipped: the parts keep the blanks
// next to the slashes and the reader trims them.
#pragma once

#include "foundation/StringType.h"

#include <QStringView>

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

// A NAME value read plainly at its slashes, for a value the grammar refuses,
// so that the name the writer makes of it (given names, " /", surnames,
// "/") reads back the same: the text before the first slash is the given
// part, the text up to the second the surname; after the second slash, the
// text up to the last slash is an extra part of the surname (its slashes
// kept) and the text after the last slash a suffix of the given names, so
// that no slash reaches the given names. Parts of any length, with their
// blanks; the value ends at U+0000, CR or LF as for the grammar. The
// alternative is the one the grammar gives a value of that form; a value
// with both an extra part and a suffix has the extra part's alternative,
// its suffix set.
struct GEDCOMNamePartsType {
    int32_t Alternative = GEDCOMNameGivenOnly;
    QStringView Given;
    QStringView Surname;
    QStringView Suffix;
    QStringView Extra;
};
GEDCOMNamePartsType SplitGEDCOMNameAtSlashes(QStringView value);

} // namespace Tolvhus
