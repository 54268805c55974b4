// ANSEL, the 8-bit character set of GEDCOM 5.5: ASCII below 0x80, special
// letters and signs in 0xA1..0xCF, and combining marks in 0xE0..0xFE that
// stand before the letter they modify. The program's text is held
// precomposed: a mark and its letter become one character on input and are
// split back into mark byte and letter byte on output.
#pragma once

#include "foundation/Array.h"

#include <cstdint>

namespace Tolvhus {

// Decodes the bytes into at most capacity units. Bytes and pairs without a
// mapping become U+FFFF; a mark before CR or LF gives U+FFFF and leaves the
// line end in place. Returns false when any U+FFFF was written.
bool DecodeAnsel(const Byte8* bytes, uint32_t count, char16_t* output, uint32_t capacity, uint32_t& written);

// The precomposed character of a mark byte and a base byte, or U+FFFF.
char16_t ComposeAnsel(uint8_t mark, uint8_t base);

// Encodes the text; a letter followed by a combining mark is composed first.
// A character without an ANSEL form becomes 0xC5 and the result false; the
// encoder also stops with false when the buffer is full. Three bytes a
// character always suffice.
bool EncodeAnsel(const char16_t* text, int32_t count, Byte8* output, uint32_t capacity, uint32_t& written);

// The precomposed form of a letter and a following combining mark, or 0
// when Unicode has none.
char16_t ComposePair(char16_t base, char16_t mark);

} // namespace Tolvhus
