/*
 * Converts between values and text, and holds the checksum, UTF-8 and sorting helpers. Integer
 * formatting of ordinary widths is done by hand in FormatDigits; other widths, 64-bit values and
 * floating-point numbers go through Print and its fixed buffer. The parsers stop quietly at the
 * first character they do not know and accumulate in unsigned arithmetic, so that too many digits
 * wrap instead of overflowing a signed type. The two CRC functions share a table built at compile
 * time.
 */
#include "foundation/TextHelpers.h"

#include "foundation/Crc32.h"
#include "platform/Collation.h"

#include <array>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstring>

namespace Tolvhus {

namespace {

// Prints with printf into a buffer of 100 characters; a result that does
// not fit (or a formatting failure) gives an empty text.
template <typename... Args>
QString Print(const char* format, Args... args)
{
    char buffer[100];
    const int n = std::snprintf(buffer, sizeof buffer, format, args...);
    // snprintf returns the length the whole result would have had, so 100 or more means it was
    // cut; 99 characters still fit beside the terminator.
    if (n < 0 || n >= int(sizeof buffer))
        return QString();
    return QString::fromLatin1(buffer, n);
}

// What printf gives for "%*d", "%0*d", "%*X" and "%0*X" with a width of 0
// to 64, without its cost: the digits right-aligned in the width, filled
// with blanks or, after any sign, with zeros.
template <typename T>
QString FormatDigits(T value, int base, int width, bool zeroPad)
{
    char digits[24];
    // to_chars writes no terminator, so the length comes from the end pointer. The longest 32-bit
    // result, "-2147483648", needs 11 of the 24 characters.
    const auto end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    int length = int(end - digits);
    if (base == 16) {
        for (char* p = digits; p != end; ++p)
            if (*p >= 'a' && *p <= 'f')
                *p = char(*p - 'a' + 'A');
    }
    if (length >= width)
        return QString::fromLatin1(digits, length);
    QString out(width, zeroPad ? u'0' : u' ');
    QChar* at = out.data() + (width - length);
    const char* from = digits;
    // The sign has to come before the zeros. For -42 in width 6 the digits would start at index 3;
    // the "-" goes to index 0 instead and "42" to index 4, which gives "-00042".
    if (zeroPad && digits[0] == '-') {
        out[0] = u'-';
        ++from;
        ++at;
        --length;
    }
    for (int i = 0; i < length; ++i)
        at[i] = QLatin1Char(from[i]);
    return out;
}

// The widest field FormatDigits is used for. Wider ones go to printf, and so do negative ones,
// which FormatDigits cannot align left.
constexpr int kFastWidth = 64;

// Each entry is the CRC register after one byte is shifted out, lowest bit first, which is why the
// polynomial stands in its bit-reversed form. Entry 128 shifts down to 1 in seven steps and the
// eighth makes it 0xEDB88320.
constexpr std::array<uint32_t, 256> MakeCrcTable()
{
    std::array<uint32_t, 256> table{};
    for (uint32_t i = 0; i < 256; ++i) {
        uint32_t c = i;
        for (int k = 0; k < 8; ++k)
            c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[i] = c;
    }
    return table;
}

constexpr std::array<uint32_t, 256> kCrcTable = MakeCrcTable();

bool IsBlankOrTab(char16_t c)
{
    return c == u' ' || c == u'\t';
}

// The text is zero-terminated, which the pointer parsers rely on to stop. The pointer is good only
// while the string lives unchanged.
const char16_t* Utf16(const QString& text)
{
    return reinterpret_cast<const char16_t*>(text.utf16());
}

} // namespace

QString BoolToText(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}

QString PadText(const QString& text, int width, int alignment)
{
    if (width <= text.size() || (alignment != 0 && alignment != 1))
        return text;
    // The limit applies to the blanks and not to the result: 3 characters padded to a width of 500
    // come out 203 long.
    const qsizetype blanks = std::min<qsizetype>(width - text.size(), 200);
    QString out(text.size() + blanks, u' ');
    std::copy(text.begin(), text.end(), out.begin() + (alignment == 0 ? 0 : blanks));
    return out;
}

QString FormatDouble(double value, int width, int precision)
{
    // Every caller shows the number to the user: the decimal separator is
    // that of the language start-up chose, not the machine's.
    QString text = Print("%*.*f", width, precision, value);
    const lconv* machine = std::localeconv();
    const QChar printed = machine && machine->decimal_point && machine->decimal_point[0] != 0
                              ? QChar::fromLatin1(machine->decimal_point[0])
                              : QChar(u'.');
    const QChar wanted = Platform::GetCollationLocale().startsWith(QLatin1String("sv")) ? QChar(u',') : QChar(u'.');
    // "%f" prints no digit grouping, so the separator occurs at most once and replacing every
    // occurrence is harmless. One character replaces another, so the width still holds.
    if (printed != wanted)
        text.replace(printed, wanted);
    return text;
}

QString FormatInt(int value, int width)
{
    if (width >= 0 && width <= kFastWidth)
        return FormatDigits(value, 10, width, false);
    return Print("%*d", width, value);
}

QString FormatInteger(int value, int base, int width, bool zeroPad)
{
    if ((base == 0 || base == 1) && width >= 0 && width <= kFastWidth) {
        if (base == 0)
            return FormatDigits(value, 10, width, zeroPad);
        // The cast makes a negative number show its 32-bit pattern: -1 gives FFFFFFFF and not
        // "-1".
        return FormatDigits(static_cast<unsigned>(value), 16, width, zeroPad);
    }
    if (base == 0) {
        if (width == 0)
            return Print("%d", value);
        // With a negative width printf aligns left and ignores the zero flag, so the filling is
        // blanks on the right even with zeroPad.
        return zeroPad ? Print("%0*d", width, value) : Print("%*d", width, value);
    }
    if (base == 1) {
        const auto bits = static_cast<unsigned>(value);
        if (width == 0)
            return Print("%X", bits);
        return zeroPad ? Print("%0*X", width, bits) : Print("%*X", width, bits);
    }
    return QString();
}

QString FormatInteger64(uint64_t value, int base, int width, bool zeroPad)
{
    const auto v = static_cast<unsigned long long>(value);
    if (base == 0) {
        if (width == 0)
            return Print("%llu", v);
        return zeroPad ? Print("%0*llu", width, v) : Print("%*llu", width, v);
    }
    if (base == 1) {
        if (width == 0)
            return Print("%llX", v);
        return zeroPad ? Print("%0*llX", width, v) : Print("%*llX", width, v);
    }
    return QString();
}

QString MakeSentence(const QString& text)
{
    return text.isEmpty() ? QString() : text + QStringLiteral(". ");
}

QString ToCString(StringType<char16_t> text)
{
    if (!text.GetData() || text.GetLength() <= 0)
        return QString();
    return QStringView(text.GetData(), text.GetLength()).toString();
}

int ParseInt(const char16_t* text)
{
    if (!text)
        return 0;
    while (IsBlankOrTab(*text))
        ++text;
    // The sign must stand directly before the digits: "- 5" gives 0, and so does "+5", since a
    // plus is not accepted.
    const bool negative = *text == u'-';
    if (negative)
        ++text;
    uint32_t value = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text)
        value = value * 10 + uint32_t(*text - u'0');
    // Negating in unsigned arithmetic lets "-2147483648" through: its digits alone do not fit an
    // int, but the wrapped result is exactly the lowest one.
    return static_cast<int>(negative ? 0u - value : value);
}

int ParseInt(const QString& text)
{
    return ParseInt(Utf16(text));
}

uint32_t ParseUnsigned(const char16_t* text)
{
    if (!text)
        return 0;
    while (IsBlankOrTab(*text))
        ++text;
    uint32_t value = 0;
    for (; *text >= u'0' && *text <= u'9'; ++text)
        value = value * 10 + uint32_t(*text - u'0');
    return value;
}

uint32_t ParseUnsigned(const QString& text)
{
    return ParseUnsigned(Utf16(text));
}

uint32_t ParseUnsigned(StringType<char16_t> text)
{
    if (!text.GetData())
        return 0;
    int32_t i = 0;
    const int32_t n = text.GetLength();
    // A view need not end in a zero character, so the index is checked before every read, here and
    // in the digit loop.
    while (i < n && IsBlankOrTab(text[i]))
        ++i;
    uint32_t value = 0;
    for (; i < n && text[i] >= u'0' && text[i] <= u'9'; ++i)
        value = value * 10 + uint32_t(text[i] - u'0');
    return value;
}

bool IsAllDigits(const QString& text)
{
    if (text.isEmpty())
        return false;
    for (const QChar c : text) {
        // Compares with the ASCII digits, because QChar::isDigit would also accept digits of other
        // scripts, which the parsers here do not read.
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

QString ToRomanNumeral(int value)
{
    static const char* const kUnits[] = {"", "I", "II", "III", "IV", "V", "VI", "VII", "VIII", "IX"};
    static const char* const kTens[] = {"", "X", "XX", "XXX", "XL", "L", "LX", "LXX", "LXXX", "XC"};
    static const char* const kHundreds[] = {"", "C", "CC", "CCC", "CD", "D", "DC", "DCC", "DCCC", "CM"};
    static const char* const kThousands[] = {"", "M", "MM", "MMM"};

    const QString digits = QString::number(value);
    QString result;
    qsizetype i = digits.size();
    // Works from the last digit forwards, putting each place's letters in front. A minus sign is
    // skipped like any non-digit, so -12 gives XII. A thousands digit above 3 adds nothing, so
    // 4001 gives I.
    for (int position = 0; position < 4 && i > 0; ++position) {
        const QChar c = digits[--i];
        if (c < u'0' || c > u'9')
            continue;
        const int d = c.unicode() - u'0';
        const char* letters = "";
        switch (position) {
        case 0: letters = kUnits[d]; break;
        case 1: letters = kTens[d]; break;
        case 2: letters = kHundreds[d]; break;
        default: letters = d <= 3 ? kThousands[d] : ""; break;
        }
        result.prepend(QLatin1String(letters));
    }
    return result;
}

int RomanDigitValue(char16_t c)
{
    switch (c) {
    case u'I': return 1;
    case u'V': return 5;
    case u'X': return 10;
    case u'L': return 50;
    case u'C': return 100;
    case u'D': return 500;
    case u'M': return 1000;
    default: return 0;
    }
}

int FromRomanNumeral(const QString& text)
{
    // Checked before summing, since an unknown character has the value 0 and would otherwise just
    // be passed over.
    for (const QChar c : text) {
        if (RomanDigitValue(c.unicode()) == 0)
            return 0;
    }
    uint32_t sum = 0; // wraps instead of overflowing on absurd lengths
    for (qsizetype i = 0; i < text.size(); ++i) {
        const auto v = uint32_t(RomanDigitValue(text[i].unicode()));
        // Only the next digit is looked at: XIV is 10 - 1 + 5 = 14. The order is not checked, so
        // IIX is read as 1 - 1 + 10 = 10. In IV the sum wraps below zero at first and the 5 brings
        // it back to 4.
        if (i + 1 < text.size() && uint32_t(RomanDigitValue(text[i + 1].unicode())) > v)
            sum -= v;
        else
            sum += v;
    }
    return static_cast<int>(sum);
}

uint32_t IntLog10(uint32_t n)
{
    uint32_t digits = 0;
    while (n >= 10) {
        n /= 10;
        ++digits;
    }
    return digits;
}

uint32_t IntPow(uint32_t base, uint32_t exponent)
{
    const double result = std::pow(double(base), double(exponent));
    // Tested before the cast, because converting a double outside the range of uint32_t is
    // undefined. Infinity is caught here as well. 10 to the power of 9 passes; 10 to the power of
    // 10 is capped.
    if (!(result < 4294967296.0))
        return 0xFFFFFFFFu;
    return static_cast<uint32_t>(result);
}

// Only 1 is kept; 2 or -1 becomes 0 and does not count as true.
int ToEnum0To1(int value)
{
    return value == 1 ? 1 : 0;
}

int ToEnum0To2(int value)
{
    return value == 1 || value == 2 ? value : 0;
}

int ToEnum0To4(int value)
{
    return value >= 1 && value <= 4 ? value : 0;
}

uint32_t ComputeCrc32(StringType<unsigned char> bytes)
{
    // The early return agrees with the formula, where the two inversions cancel to 0 for no bytes,
    // and it keeps a null view from being read.
    if (!bytes.GetData() || bytes.GetLength() <= 0)
        return 0;
    uint32_t crc = 0xFFFFFFFFu;
    for (int32_t i = 0; i < bytes.GetLength(); ++i)
        crc = kCrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Continues a finished CRC over further bytes by undoing its final inversion first. Starting from
// 0 gives the CRC of the bytes alone; pieces must be passed in their order in the data.
uint32_t ExtendCrc32(uint32_t crc, const unsigned char* bytes, size_t count)
{
    crc ^= 0xFFFFFFFFu;
    for (size_t i = 0; i < count; ++i)
        crc = kCrcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

uint32_t ComputeCrc32(const QByteArray& bytes)
{
    return ComputeCrc32(StringType<unsigned char>(reinterpret_cast<const unsigned char*>(bytes.constData()),
                                                  static_cast<int32_t>(bytes.size())));
}

int32_t ToUtf8(const QString& text, char* buffer, int32_t bufferSize)
{
    // Encode into a work buffer first, so that nothing is written when the
    // caller's buffer turns out too small.
    QByteArray out;
    // Three bytes per unit is the most that can be needed, as a surrogate pair makes four bytes
    // from two units.
    out.reserve(text.size() * 3);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        uint32_t c = text[i].unicode();
        // The pair D83D DE00 becomes U+1F600 and then F0 9F 98 80. The extra step of i uses up the
        // low half, which would otherwise be encoded again as a broken unit. A high half at the
        // very end falls to the replacement branch.
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(char16_t(c), text[i + 1].unicode());
            ++i;
        } else if (QChar::isSurrogate(c)) {
            c = 0xFFFD;
        }
        if (c < 0x80) {
            out.append(char(c));
        } else if (c < 0x800) {
            out.append(char(0xC0 | (c >> 6)));
            out.append(char(0x80 | (c & 0x3F)));
        } else if (c < 0x10000) {
            out.append(char(0xE0 | (c >> 12)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
            out.append(char(0x80 | (c & 0x3F)));
        } else {
            out.append(char(0xF0 | (c >> 18)));
            out.append(char(0x80 | ((c >> 12) & 0x3F)));
            out.append(char(0x80 | ((c >> 6) & 0x3F)));
            out.append(char(0x80 | (c & 0x3F)));
        }
    }
    // An empty text returns 0 as well, so 0 alone does not tell a caller that the buffer was too
    // small. No terminator is written after the bytes.
    if (!buffer || bufferSize < 0 || out.size() > bufferSize)
        return 0;
    if (!out.isEmpty())
        std::memcpy(buffer, out.constData(), size_t(out.size()));
    return static_cast<int32_t>(out.size());
}

char16_t ToLower(char16_t c)
{
    return Platform::ToLowerChar(c);
}

namespace {
// The C library's case-insensitive comparison: both texts lower-cased
// character by character and compared by code, a prefix first.
int CompareNoCase(const StringType<char16_t>& a, const StringType<char16_t>& b)
{
    const int32_t n = std::min(a.GetLength(), b.GetLength());
    for (int32_t i = 0; i < n; ++i) {
        const char16_t ca = QChar(a[i]).toLower().unicode();
        const char16_t cb = QChar(b[i]).toLower().unicode();
        if (ca != cb)
            return ca < cb ? -1 : 1;
    }
    return a.GetLength() == b.GetLength() ? 0 : (a.GetLength() < b.GetLength() ? -1 : 1);
}
} // namespace

void SortNoCase(CArray<StringType<char16_t>>& array)
{
    const uint32_t count = array.GetCount();
    if (count < 2)
        return;
    bool swapped = true;
    // Passes repeat until one makes no swap. Only a strictly greater neighbour is exchanged, which
    // keeps equal texts in their order. Reversed input of n items takes n passes, so the cost
    // grows with the square of the count.
    while (swapped) {
        swapped = false;
        for (uint32_t i = 0; i + 1 < count; ++i) {
            if (CompareNoCase(array[i], array[i + 1]) > 0) {
                std::swap(array[i], array[i + 1]);
                swapped = true;
            }
        }
    }
}

} // namespace Tolvhus
