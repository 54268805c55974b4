// Free functions that turn values into text and back: padding, fixed-width
// number formatting, lenient integer parsing, Roman numerals, CRC-32, UTF-8
// conversion and small integer functions. None of them keeps state.
#pragma once

#include "foundation/Array.h"
#include "foundation/StringType.h"

#include <QByteArray>
#include <QString>

#include <cstdint>

namespace Tolvhus {

// "true" or "false".
QString BoolToText(bool value);

// The text padded with blanks to the width (at most 200 blanks added):
// alignment 0 appends them, 1 puts them in front, any other value leaves the
// text as it is; so does a text at least as long as the width.
QString PadText(const QString& text, int width, int alignment);

// Numbers printed as printf prints them; a negative width aligns left. A
// result longer than 99 characters gives an empty text.
// Fixed notation with the width and precision ("%W.Pf"), the decimal
// separator that of the program's language ("42,5" in Swedish, "42.5" in
// English), whatever the machine's locale.
QString FormatDouble(double value, int width, int precision);
// "%d", or "%Wd" with a width other than 0.
QString FormatInt(int value, int width);
// Base 0: signed decimal, base 1: upper-case hexadecimal of the 32-bit
// value; blanks in front up to a width other than 0, zeros with zeroPad.
// Any other base gives an empty text.
QString FormatInteger(int value, int base, int width, bool zeroPad);
// The same for an unsigned 64-bit value (unsigned decimal or hexadecimal).
QString FormatInteger64(uint64_t value, int base, int width, bool zeroPad);

// Empty for an empty text, else the text followed by ". ".
QString MakeSentence(const QString& text);

// A text of exactly the view's characters.
QString ToCString(StringType<char16_t> text);

// Skips leading blanks and tabs, takes one optional "-", then the decimal
// digits up to the first other character; 0 for a null text or one without
// digits. Values beyond 32 bits wrap.
int ParseInt(const char16_t* text);
int ParseInt(const QString& text);
// As ParseInt without a sign.
uint32_t ParseUnsigned(const char16_t* text);
uint32_t ParseUnsigned(const QString& text);
// Skips blanks and tabs, then decimal digits up to the first other
// character or the end of the view.
uint32_t ParseUnsigned(StringType<char16_t> text);

// True when the text is not empty and holds only the digits 0 to 9.
bool IsAllDigits(const QString& text);

// The Roman numeral of the number's last four decimal digits (thousands up
// to 3): 1990 gives MCMXC, 0 and 4000 give an empty text.
QString ToRomanNumeral(int value);
// The value of a numeral of the upper-case digits I V X L C D M, each
// subtracted when a larger one follows; 0 for any other character and for
// an empty text.
int FromRomanNumeral(const QString& text);
// I 1, V 5, X 10, L 50, C 100, D 500, M 1000; any other character 0.
int RomanDigitValue(char16_t c);

// The number of decimal digits less one (0 for 0).
uint32_t IntLog10(uint32_t n);
// base to the power of exponent, truncated; a result beyond 32 bits gives
// 4294967295.
uint32_t IntPow(uint32_t base, uint32_t exponent);

// Stored integers turned into valid members of a two-, three- or
// five-valued choice; anything unexpected becomes 0.
int ToEnum0To1(int value);
int ToEnum0To2(int value);
int ToEnum0To4(int value);

// The standard CRC-32 (IEEE 802.3, as zlib and PNG compute it); 0 for no bytes.
uint32_t ComputeCrc32(StringType<unsigned char> bytes);
uint32_t ComputeCrc32(const QByteArray& bytes);

// The text's UTF-16 units as UTF-8 (a unit of a broken surrogate pair
// becomes U+FFFD) into the buffer; the number of bytes written, or 0 and
// nothing written when the buffer is too small.
int32_t ToUtf8(const QString& text, char* buffer, int32_t bufferSize);

// The lower-case form of one character.
char16_t ToLower(char16_t c);

// Sorts text views in place without regard to case, by character code after
// lower-casing (not by Swedish collation); stable.
void SortNoCase(CArray<StringType<char16_t>>& array);

} // namespace Tolvhus
