// Name markup: an asterisk directly after a word of the given names or the
// surnames marks that word as the call name (the surname in use). The
// asterisk is never shown; the marked word is underlined.
#pragma once

#include "foundation/RichText.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CPerson;

// CPerson::GetDisplayNameWithDates for a row of a list of persons (the
// catalog, the web sites' person lists): a person without a name shows the
// title in its place.
CText GetListNameWithDates(const CPerson& person, int32_t minimumQuality);

// The name as rich text: marked words underlined, everything else with the
// underline explicitly off, asterisks dropped.
CText NameToText(const QString& name);

// The plain text of the name's markup (NameToText(name).ToString()), made
// without building the runs: the name without its asterisks.
QString NameAsPlainText(const QString& name);

// The length of the surname's leading particle with its blank ("van der ",
// "af ", "d'" ...), or 0.
int32_t GetSurnamePrefixLength(const char16_t* text, int32_t length);
int32_t GetSurnamePrefixLength(const QString& text);

// The spelling key of a name word, under which spelling variants of a name
// become equal (Ohlsson and Olsson both give OLSON).
QString NormalizeNameSpelling(const QString& word);

// Reference numbers as the document's indexing writes them: the generation
// as a Roman numeral, ":" and the number; the Kekule number 2^g + i - 1.
QString FormatHagerNumber(uint32_t generation, uint64_t number);
QString FormatKekuleNumber(uint32_t generation, uint64_t index);

} // namespace Tolvhus
