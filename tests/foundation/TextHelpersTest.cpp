/*
 * Checks the text helpers against literal expected values, and integer formatting also against the
 * C library's own printf output. Most tests walk a table of inputs and results, so a new case is
 * usually one more row. The decimals test changes two process-wide settings, the C numeric locale
 * and the collation locale, and must set both again before it ends, because later tests run in the
 * same process.
 */
#include "foundation/TextHelpers.h"

#include "platform/Collation.h"

#include <gtest/gtest.h>

#include <climits>
#include <clocale>
#include <string>
#include <cstdio>
#include <cstring>

using namespace Tolvhus;

TEST(TextHelpers, PadTextAndSentences)
{
    // The last argument picks the side of the blanks: 0 puts them after the text, 1 before it, and
    // 2 adds none. The width is a minimum, so a longer text comes back uncut.
    EXPECT_EQ(PadText(u"abc"_qs, 5, 0), u"abc  "_qs);
    EXPECT_EQ(PadText(u"abc"_qs, 5, 1), u"  abc"_qs);
    EXPECT_EQ(PadText(u"abc"_qs, 5, 2), u"abc"_qs);
    EXPECT_EQ(PadText(u"abcdef"_qs, 5, 0), u"abcdef"_qs);
    EXPECT_EQ(PadText(u"x"_qs, 1000, 1).size(), 201); // at most 200 blanks
    EXPECT_EQ(MakeSentence(QString()), QString());
    // An empty text stays empty instead of becoming a lone full stop; other text gets a full stop
    // and a blank, ready for the next sentence.
    EXPECT_EQ(MakeSentence(u"Född"_qs), u"Född. "_qs);
    EXPECT_EQ(BoolToText(true), u"true"_qs);
    EXPECT_EQ(BoolToText(false), u"false"_qs);
    // The view starts inside the buffer and ends before its terminator, so "bcd" comes out only if
    // the copy goes by the view's length.
    const char16_t buffer[] = u"abcdef";
    EXPECT_EQ(ToCString(StringType<char16_t>(buffer + 1, 3)), u"bcd"_qs);
    EXPECT_EQ(ToCString(StringType<char16_t>()), QString());
}

TEST(TextHelpers, NumberFormatting)
{
    struct Case {
        QString actual;
        const char* expected;
    };
    // The second argument is the base: 0 is decimal, 1 upper-case hexadecimal, and other values
    // such as 7 or 2 give an empty text. The sign counts towards the width, so -42 padded with
    // zeros to 5 is "-0042". Hexadecimal shows the 32-bit pattern, so -1 is "FFFFFFFF".
    const Case cases[] = {
        {FormatInteger(255, 1, 8, true), "000000FF"},
        {FormatInteger(255, 0, 4, false), " 255"},
        {FormatInteger(255, 7, 4, false), ""},
        {FormatInteger(-1, 1, 0, false), "FFFFFFFF"},
        {FormatInteger(-42, 0, 0, true), "-42"},
        {FormatInteger(-42, 0, 5, true), "-0042"},
        {FormatInteger(7, 0, -3, false), "7  "}, // a negative width aligns left
        {FormatInteger64(uint64_t(1) << 40, 0, 0, false), "1099511627776"},
        {FormatInteger64(0xABCDEF0123ull, 1, 12, true), "00ABCDEF0123"},
        {FormatInteger64(5, 1, 3, false), "  5"},
        {FormatInteger64(5, 2, 3, false), ""},
        {FormatInt(42, 0), "42"},
        {FormatInt(42, 5), "   42"},
        {FormatInt(1, 150), ""}, // longer than 99 characters
    };
    for (const Case& c : cases)
        EXPECT_EQ(c.actual, QString::fromLatin1(c.expected));
}

// Decimals take the separator of the program's language, not the machine's
// locale (a machine set to German writes "," and one set to C writes ".").
TEST(TextHelpers, DecimalsFollowTheProgramsLanguage)
{
    struct Case {
        const char* program;
        const char* machine;
        double value;
        // The width counts the whole text and is a minimum: -2.5 at width 7 gets three blanks,
        // while 42.5 at width 2 keeps its four characters.
        int width, precision;
        const char* expected;
    };
    const Case cases[] = {
        {"sv-SE", "C", 42.5, 2, 1, "42,5"},     {"sv-SE", "C", 0.0, 2, 1, "0,0"},
        {"en-US", "C", 42.5, 2, 1, "42.5"},     {"en-US", "C", -2.5, 7, 1, "   -2.5"},
        {"sv-SE", "C", 3.14159, 0, 2, "3,14"},  {"en-US", "C", 1.0, 0, 0, "1"},
        {"sv-SE", "de_DE.UTF-8", 42.5, 2, 1, "42,5"}, {"en-US", "de_DE.UTF-8", 42.5, 2, 1, "42.5"},
    };
    // Copied into a string because a later setlocale call may overwrite the text that the returned
    // pointer refers to.
    const std::string before = std::setlocale(LC_NUMERIC, nullptr);
    for (const Case& c : cases) {
        // A failed setlocale leaves the earlier locale in force, so going on would test another
        // combination than the row names.
        if (std::setlocale(LC_NUMERIC, c.machine) == nullptr)
            continue; // the machine lacks that locale
        Platform::SetCollationLocale(QString::fromLatin1(c.program));
        EXPECT_EQ(FormatDouble(c.value, c.width, c.precision), QString::fromLatin1(c.expected))
            << c.program << " on " << c.machine;
    }
    std::setlocale(LC_NUMERIC, before.c_str());
    Platform::SetCollationLocale(QStringLiteral("sv-SE"));
}

TEST(TextHelpers, IntegersAsPrintfWritesThem)
{
    // INT_MIN is here because its magnitude does not fit an int, so negating it before writing the
    // digits would overflow.
    const int values[] = {0, 7, -7, 42, -42, 255, 1850, -10000, 100000, INT_MAX, INT_MIN};
    const int widths[] = {0, 1, 2, 4, 8, 12, 64};
    for (int v : values) {
        for (int w : widths) {
            char expected[100];
            std::snprintf(expected, sizeof expected, "%*d", w, v);
            EXPECT_EQ(FormatInt(v, w), QString::fromLatin1(expected)) << v << " " << w;
            EXPECT_EQ(FormatInteger(v, 0, w, false), QString::fromLatin1(expected)) << v << " " << w;
            // Zeros go between the sign and the digits: -7 at width 4 is "-007".
            std::snprintf(expected, sizeof expected, "%0*d", w, v);
            EXPECT_EQ(FormatInteger(v, 0, w, true), QString::fromLatin1(expected)) << v << " " << w;
            // %X takes an unsigned argument, hence the cast; -7 becomes FFFFFFF9.
            std::snprintf(expected, sizeof expected, "%*X", w, unsigned(v));
            EXPECT_EQ(FormatInteger(v, 1, w, false), QString::fromLatin1(expected)) << v << " " << w;
            std::snprintf(expected, sizeof expected, "%0*X", w, unsigned(v));
            EXPECT_EQ(FormatInteger(v, 1, w, true), QString::fromLatin1(expected)) << v << " " << w;
        }
    }
}

TEST(TextHelpers, Parsing)
{
    // Leading blanks and tabs are skipped, one minus is taken, and reading stops at the first
    // other character. A plus, or a blank after the minus, ends the number before any digit, which
    // gives 0.
    EXPECT_EQ(ParseInt(u"  -42abc"), -42);
    EXPECT_EQ(ParseInt(u"+5"), 0);
    EXPECT_EQ(ParseInt(u"\t 17 18"), 17);
    EXPECT_EQ(ParseInt(u"- 3"), 0);
    EXPECT_EQ(ParseInt(u"abc"), 0);
    EXPECT_EQ(ParseInt(static_cast<const char16_t*>(nullptr)), 0);
    EXPECT_EQ(ParseInt(u"4294967297"_qs), 1); // wraps in 32 bits
    EXPECT_EQ(ParseInt(u"-2147483648"_qs), INT_MIN);
    EXPECT_EQ(ParseUnsigned(u"\t17"), 17u);
    EXPECT_EQ(ParseUnsigned(u"-17"), 0u);
    EXPECT_EQ(ParseUnsigned(u"4294967295"_qs), 4294967295u);
    const char16_t view[] = u" 123456";
    EXPECT_EQ(ParseUnsigned(StringType<char16_t>(view, 4)), 123u); // stops at the view's end
    EXPECT_EQ(ParseUnsigned(StringType<char16_t>()), 0u);

    EXPECT_TRUE(IsAllDigits(u"0123456789"_qs));
    EXPECT_FALSE(IsAllDigits(QString()));
    EXPECT_FALSE(IsAllDigits(u"12a"_qs));
    EXPECT_FALSE(IsAllDigits(u"١٢"_qs)); // other scripts' digits do not count
}

TEST(TextHelpers, RomanNumerals)
{
    struct Case {
        int value;
        const char* numeral;
    };
    // Only the last four digits count and the sign is dropped: 12345 gives the numeral of 2345,
    // and -5 gives "V". A thousands digit of 4 has no numeral, so 4000 is empty.
    const Case toRoman[] = {{1, "I"},         {14, "XIV"},       {1990, "MCMXC"}, {0, ""},
                            {12345, "MMCCCXLV"}, {4000, ""},       {3999, "MMMCMXCIX"},
                            {-5, "V"},        {2008, "MMVIII"}};
    for (const Case& c : toRoman)
        EXPECT_EQ(ToRomanNumeral(c.value), QString::fromLatin1(c.numeral)) << c.value;

    // Reading is looser than writing: "IIII" is 4, and "IC" is 100 - 1 = 99. Lower case or a
    // trailing blank makes the whole text 0.
    const Case fromRoman[] = {{1990, "MCMXC"}, {0, "mcmxc"}, {4, "IIII"}, {99, "IC"},
                              {0, ""},         {0, "XIIV "}, {3999, "MMMCMXCIX"}};
    for (const Case& c : fromRoman)
        EXPECT_EQ(FromRomanNumeral(QString::fromLatin1(c.numeral)), c.value) << c.numeral;

    EXPECT_EQ(RomanDigitValue(u'D'), 500);
    EXPECT_EQ(RomanDigitValue(u'd'), 0);
}

TEST(TextHelpers, IntegersAndRanges)
{
    EXPECT_EQ(IntLog10(9), 0u);
    EXPECT_EQ(IntLog10(10), 1u);
    EXPECT_EQ(IntLog10(999999), 5u);
    EXPECT_EQ(IntLog10(1000000), 6u);
    EXPECT_EQ(IntLog10(4294967295u), 9u);
    EXPECT_EQ(IntLog10(0), 0u);
    EXPECT_EQ(IntPow(10, 3), 1000u);
    EXPECT_EQ(IntPow(7, 0), 1u);
    EXPECT_EQ(IntPow(2, 31), 2147483648u);
    // 2 to the power 40 does not fit 32 bits, so the result stops at the largest unsigned value
    // instead of wrapping to 0.
    EXPECT_EQ(IntPow(2, 40), 4294967295u);

    // The arrays below line up with this one by index. A number outside the range becomes 0 and
    // not the nearest end: 3 stays 3 for 0 to 4 but turns 0 for 0 to 2.
    const int inputs[] = {-1, 0, 1, 2, 3, 4, 5};
    const int to1[] = {0, 0, 1, 0, 0, 0, 0};
    const int to2[] = {0, 0, 1, 2, 0, 0, 0};
    const int to4[] = {0, 0, 1, 2, 3, 4, 0};
    for (int i = 0; i < 7; ++i) {
        EXPECT_EQ(ToEnum0To1(inputs[i]), to1[i]);
        EXPECT_EQ(ToEnum0To2(inputs[i]), to2[i]);
        EXPECT_EQ(ToEnum0To4(inputs[i]), to4[i]);
    }
}

TEST(TextHelpers, Crc32)
{
    EXPECT_EQ(ComputeCrc32(QByteArray("123456789")), 0xCBF43926u); // the standard check value
    EXPECT_EQ(ComputeCrc32(QByteArray("The quick brown fox jumps over the lazy dog")), 0x414FA339u);
    EXPECT_EQ(ComputeCrc32(QByteArray()), 0u);
    const unsigned char zero = 0;
    EXPECT_EQ(ComputeCrc32(StringType<unsigned char>(&zero, 1)), 0xD202EF8Du);
}

TEST(TextHelpers, ToUtf8)
{
    char buffer[16];
    // The filler shows which bytes a call has touched.
    std::memset(buffer, 'x', sizeof buffer);
    const QString text = u"aö€"_qs + QString::fromUcs4(U"\U0001F600");
    // The four characters take 1 + 2 + 3 + 4 = 10 bytes. The next byte keeps its filler, so no
    // terminator is written and the caller must use the returned length.
    EXPECT_EQ(ToUtf8(text, buffer, sizeof buffer), 10);
    EXPECT_EQ(QByteArray(buffer, 10), QByteArray("a\xC3\xB6\xE2\x82\xAC\xF0\x9F\x98\x80"));
    EXPECT_EQ(buffer[10], 'x');

    std::memset(buffer, 'x', sizeof buffer);
    EXPECT_EQ(ToUtf8(text, buffer, 9), 0); // too small: nothing written
    EXPECT_EQ(QByteArray(buffer, 16), QByteArray(16, 'x'));

    // Half a surrogate pair has no UTF-8 form, so the three bytes of U+FFFD stand in for it.
    QString broken(1, QChar(0xD800));
    EXPECT_EQ(ToUtf8(broken, buffer, sizeof buffer), 3);
    EXPECT_EQ(QByteArray(buffer, 3), QByteArray("\xEF\xBF\xBD"));
    // An empty text also returns 0, so the result alone does not tell it from a buffer that is too
    // small.
    EXPECT_EQ(ToUtf8(QString(), buffer, 0), 0);

    EXPECT_EQ(ToLower(u'Ä'), u'ä');
    EXPECT_EQ(ToLower(u'Z'), u'z');
}
