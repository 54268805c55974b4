// The built-in table of report words in six languages (see CLanguage).
#pragma once

#include "foundation/StringType.h"

#include <cstdint>

namespace Tolvhus {

constexpr int32_t WordTableColumnCount = 6;   // English, Swedish, Bokmål, Nynorsk, Danish, Finnish
constexpr int32_t WordTableWordCount = 216;   // rows 0 to 215 hold words
constexpr int32_t WordTableCellCount = 1358;  // cells past the words are empty

// The cell with the given number (row * 6 + column). A number outside the
// table, negative or not, reads cell 0. An empty cell is a null view.
StringType<char16_t> GetWordTableCell(int32_t nCell);

} // namespace Tolvhus
