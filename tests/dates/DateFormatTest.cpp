// Texts of dates in the input and output formats, in every report language.
#include "dates/Date.h"
#include "tests/dates/DateTestSupport.h"

#include "foundation/Language.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

// Keeps the date settings of one test from the others.
class DateFormatTest : public ::testing::Test {
protected:
    // The settings are globals, so the old values are saved before the known ones are set. Each
    // test then starts from format 0 with leading zeroes on, and may change the globals freely
    // without putting them back.
    void SetUp() override
    {
        m_input = g_nDateInputFormat;
        m_inputZeroes = g_bDateLeadingZeroes;
        m_output = g_nDateOutputFormat;
        m_outputZeroes = g_bDateOutputLeadingZeroes;
        g_nDateInputFormat = 0;
        g_bDateLeadingZeroes = true;
        g_nDateOutputFormat = 0;
        g_bDateOutputLeadingZeroes = true;
    }
    // GoogleTest calls this even when an assertion has ended the test early, so changed settings
    // do not leak into later tests.
    void TearDown() override
    {
        g_nDateInputFormat = m_input;
        g_bDateLeadingZeroes = m_inputZeroes;
        g_nDateOutputFormat = m_output;
        g_bDateOutputLeadingZeroes = m_outputZeroes;
    }

private:
    // SetUp overwrites these before a test body runs; the initial values are never written back.
    int32_t m_input = 0;
    bool m_inputZeroes = true;
    int32_t m_output = 0;
    bool m_outputZeroes = true;
};

// The tables below hold pointers to these languages, so they must outlive the tests that use them.
const CLanguage English(CLanguage::English);
const CLanguage Swedish(CLanguage::Swedish);
const CLanguage Bokmal(CLanguage::NorwegianBokmal);
const CLanguage Nynorsk(CLanguage::NorwegianNynorsk);
const CLanguage Danish(CLanguage::Danish);
const CLanguage Finnish(CLanguage::Finnish);

// The literals are read as UTF-8, so expected texts with å, ä or ø are right only if the compiler
// stores them in that encoding.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

// A negative year is before Christ. The defaults keep calls for one date short, but the text comes
// last, so a date of kind 10 or 11 with a text must spell out the zeroes before it, as in Make(10,
// 1850, 5, 2, 0, 0, 0, "x").
CDate Make(int32_t kind, int16_t y, uint8_t m = 0, uint8_t d = 0, int16_t y2 = 0, uint8_t m2 = 0, uint8_t d2 = 0,
           const char* text = "")
{
    return DateTest::MakeDate(kind, y, m, d, y2, m2, d2, U(text));
}

} // namespace

TEST_F(DateFormatTest, FormatNamesAndHelpers)
{
    // The position in the array is the format number, the same numbering RenderDate uses for its
    // typed examples.
    const char* inputNames[] = {"ÅÅÅÅ-MM-DD", "ÅÅÅÅ DD/MM", "DD-MM-ÅÅÅÅ", "DD/MM ÅÅÅÅ",
                                "DD.MM.ÅÅÅÅ", "ÅÅÅÅ.MM.DD", "ÅÅÅÅMMDD"};
    for (int i = 0; i < 7; ++i)
        EXPECT_EQ(GetDateInputFormatName(i), U(inputNames[i])) << i;
    // Input and output numbers agree only from 0 to 4. Input format 5 is ÅÅÅÅ.MM.DD, which is 10
    // here, and input format 6 is 11 here, so a number from one list must not be used in the
    // other.
    const char* outputNames[] = {"ÅÅÅÅ-MM-DD", "ÅÅÅÅ DD/MM",   "DD-MM-ÅÅÅÅ",     "DD/MM ÅÅÅÅ",
                                 "DD.MM.ÅÅÅÅ", "MM/DD/ÅÅÅÅ",   "MM-DD-ÅÅÅÅ",     "MM.DD.ÅÅÅÅ",
                                 "mån DD, ÅÅÅÅ", "månad DD, ÅÅÅÅ", "ÅÅÅÅ.MM.DD", "ÅÅÅÅMMDD"};
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(GetDateOutputFormatName(i), U(outputNames[i])) << i;
    // The first number past either end gives an empty name.
    EXPECT_TRUE(GetDateInputFormatName(7).isEmpty());
    EXPECT_TRUE(GetDateInputFormatName(-1).isEmpty());
    EXPECT_TRUE(GetDateOutputFormatName(12).isEmpty());
    EXPECT_TRUE(GetDateOutputFormatName(-1).isEmpty());

    // Numbers outside 0 to 6 fall back to format 0, so both 7 and -1 become 0.
    const struct {
        int32_t in, out;
    } formats[] = {{-1, 0}, {0, 0}, {1, 1}, {6, 6}, {7, 0}, {100, 0}};
    for (const auto& c : formats)
        EXPECT_EQ(ToDateInputFormat(c.in), c.out) << c.in;

    // Months count from 1, so 0 and 13 have no name. Mars and Marts show that Swedish and Danish
    // have separate names.
    EXPECT_EQ(GetLanguageMonthName(3, Swedish), U("Mars"));
    EXPECT_EQ(GetLanguageMonthName(3, Danish), U("Marts"));
    EXPECT_EQ(GetLanguageMonthName(12, Bokmal), U("Desember"));
    EXPECT_EQ(GetLanguageMonthName(5, English), U("May"));
    EXPECT_TRUE(GetLanguageMonthName(0, Swedish).isEmpty());
    EXPECT_TRUE(GetLanguageMonthName(13, Swedish).isEmpty());
}

// All twelve output formats in every language, for a full date, a month and
// a year alone, with leading zeroes on.
TEST_F(DateFormatTest, OutputFormatsInEveryLanguage)
{
    // Formats 8 and 9 carry month names; the others are the same everywhere.
    const char* full[12] = {"1905-03-07", "1905 07/03", "07-03-1905", "07/03 1905", "07.03.1905", "03/07/1905",
                            "03-07-1905", "03.07.1905", nullptr,      nullptr,      "1905.03.07", "19050307"};
    // Format 11 keeps its eight digits by writing 00 for the missing day, 19050300, whereas input
    // format 6 leaves the day out and gives 190503. The null entries are filled from the language
    // rows.
    const char* month[12] = {"1905-03", "1905 03", "03-1905", "03 1905", "03.1905", "03/1905",
                             "03-1905", "03.1905", nullptr,   nullptr,   "1905.03", "19050300"};
    // Format 8 has the short month name and format 9 the full one. Each is listed with a day and
    // without, since the comma goes when the day does.
    const struct {
        const CLanguage* language;
        const char* full8;
        const char* full9;
        const char* month8;
        const char* month9;
    } languages[] = {
        {&English, "Mar 07, 1905", "March 07, 1905", "Mar 1905", "March 1905"},
        {&Swedish, "Mar 07, 1905", "Mars 07, 1905", "Mar 1905", "Mars 1905"},
        {&Bokmal, "Mar 07, 1905", "Mars 07, 1905", "Mar 1905", "Mars 1905"},
        {&Nynorsk, "Mar 07, 1905", "Mars 07, 1905", "Mar 1905", "Mars 1905"},
        {&Danish, "Mar 07, 1905", "Marts 07, 1905", "Mar 1905", "Marts 1905"},
        // Finnish has no month names: the word table's mark for a missing word.
        {&Finnish, "??? 07, 1905", "?????? 07, 1905", "??? 1905", "?????? 1905"},
    };
    for (const auto& l : languages) {
        for (int format = 0; format < 12; ++format) {
            // The same three checks run for 72 pairs of language and format, so the trace is what
            // tells which pair failed.
            SCOPED_TRACE(std::to_string(l.language->GetLanguage()) + " format " + std::to_string(format));
            g_nDateOutputFormat = format;
            // Formats 8 and 9 are picked out first, so the null entries of the shared arrays are
            // never used.
            const char* f = format == 8 ? l.full8 : format == 9 ? l.full9 : full[format];
            const char* m = format == 8 ? l.month8 : format == 9 ? l.month9 : month[format];
            EXPECT_EQ(CDate::FormatOutputDate(1905, 3, 7, *l.language), U(f));
            EXPECT_EQ(CDate::FormatOutputDate(1905, 3, 0, *l.language), U(m));
            // A year alone has no month to name, so even formats 8 and 9 give 1905 in each
            // language; only format 11 fills up with zeroes.
            EXPECT_EQ(CDate::FormatOutputDate(1905, 0, 0, *l.language), U(format == 11 ? "19050000" : "1905"));
        }
    }
}

// The steps depend on their order: each check uses the format and zero setting left by the lines
// above it.
TEST_F(DateFormatTest, OneDateDetails)
{
    // Leading zeroes off.
    g_bDateOutputLeadingZeroes = false;
    EXPECT_EQ(CDate::FormatOutputDate(1905, 3, 7, Swedish), U("1905-3-7"));
    g_nDateOutputFormat = 11; // fixed width whatever the setting
    // The year is padded too, 905 becoming 0905, although leading zeroes are off.
    EXPECT_EQ(CDate::FormatOutputDate(905, 3, 7, Swedish), U("09050307"));
    g_nDateOutputFormat = 8;
    // March is shortened to Mar in five of the languages, so May is used to tell them apart: Maj,
    // May and Mai.
    EXPECT_EQ(CDate::FormatOutputDate(1905, 5, 7, Swedish), U("Maj 7, 1905"));
    EXPECT_EQ(CDate::FormatOutputDate(1905, 5, 7, English), U("May 7, 1905"));
    EXPECT_EQ(CDate::FormatOutputDate(1905, 5, 7, Bokmal), U("Mai 7, 1905"));
    // A month outside 1 to 12: no name in formats 8 and 9, a number elsewhere.
    EXPECT_EQ(CDate::FormatOutputDate(1905, 13, 7, Swedish), U(" 7, 1905"));
    g_nDateOutputFormat = 0;
    // The month is printed as given, without a range check.
    EXPECT_EQ(CDate::FormatOutputDate(1905, 13, 7, Swedish), U("1905-13-7"));
    // The era checks below expect padded months such as 03, so the zeroes must be on again.
    g_bDateOutputLeadingZeroes = true;

    // The era after the whole date.
    EXPECT_EQ(CDate::FormatOutputDate(-44, 3, 15, Swedish), U("44-03-15 f.Kr."));
    // The minus sign is replaced by an era word in the language asked for, and the year is not
    // padded, so -44 gives 44 and B.C. in English.
    EXPECT_EQ(CDate::FormatOutputDate(-44, 0, 0, English), U("44 B.C."));
    g_nDateOutputFormat = 11;
    // Padding works on the year without its sign, -44 becoming 0044, and the era falls outside the
    // eight digits.
    EXPECT_EQ(CDate::FormatOutputDate(-44, 3, 15, Swedish), U("00440315 f.Kr."));
    EXPECT_EQ(CDate::FormatOutputDate(-44, 3, 15, English), U("00440315 B.C."));
    g_nDateOutputFormat = 2;
    EXPECT_EQ(CDate::FormatOutputDate(-44, 3, 0, Danish), U("03-44 f.Kr."));

    // Input formats.
    const struct {
        // Format 6 ignores the zero setting, so 905, 3, 7 gives 09050307 even when it is off,
        // while format 0 then gives 905-3 for the month alone. Format 7 does not exist and is
        // written as format 0.
        int32_t format;
        bool zeroes;
        int32_t y, m, d;
        const char* text;
    } input[] = {
        {0, true, 1905, 3, 7, "1905-03-07"}, {1, true, 1905, 3, 7, "1905 07/03"}, {2, true, 1905, 3, 7, "07-03-1905"},
        {3, true, 1905, 3, 7, "07/03 1905"}, {4, true, 1905, 3, 7, "07.03.1905"}, {5, true, 1905, 3, 7, "1905.03.07"},
        {6, true, 1905, 3, 7, "19050307"},   {0, true, 1905, 3, 0, "1905-03"},    {1, true, 1905, 3, 0, "1905 03"},
        {2, true, 1905, 3, 0, "03-1905"},    {3, true, 1905, 3, 0, "03 1905"},    {4, true, 1905, 3, 0, "03.1905"},
        {5, true, 1905, 3, 0, "1905.03"},    {6, true, 1905, 3, 0, "190503"},     {6, true, 1905, 0, 0, "1905"},
        {6, true, 905, 3, 0, "090503"},      {6, false, 905, 3, 7, "09050307"},   {0, false, 905, 3, 0, "905-3"},
        {4, false, 1905, 3, 7, "7.3.1905"},  {0, true, 1905, 0, 0, "1905"},       {7, true, 1905, 3, 7, "1905-03-07"},
        {0, true, -1900, 0, 0, "1900 f.Kr."},
    };
    // The format is put straight into the global, without ToDateInputFormat, so the row with 7
    // tests the fallback in FormatInputDate itself.
    for (const auto& c : input) {
        g_nDateInputFormat = c.format;
        g_bDateLeadingZeroes = c.zeroes;
        EXPECT_EQ(CDate::FormatInputDate(c.y, c.m, c.d, Swedish), U(c.text)) << c.format << " " << c.text;
    }
}

TEST_F(DateFormatTest, WholeDates)
{
    // The expected texts assume output format 0 with zeroes on, as SetUp leaves them. Kind 0 gives
    // empty texts. The Finnish row has its word after the date, so a kind's words cannot be
    // treated as a prefix.
    const struct {
        CDate date;
        const CLanguage* language;
        const char* format;
        // The compact form keeps only the first date and a sign: > for kinds 2, 4, 6 and 7, < for
        // 3 and 5, and a ? at the end for 8, 9 and 10. Thus från 1900 till 1905-06 shrinks to
        // >1900. Kind 11 keeps its text in parentheses.
        const char* compact;
        // Only month and day are dropped: both years of a range stay, as does the text of kind 10.
        const char* year;
        const char* yearCompact;
    } cases[] = {
        {Make(0, 0), &Swedish, "", "", "", ""},
        {Make(1, 1905, 3, 7), &Swedish, "1905-03-07", "1905-03-07", "1905", "1905"},
        {Make(2, 1900), &Swedish, "från 1900", ">1900", "från 1900", ">1900"},
        {Make(3, 1900, 5), &English, "to 1900-05", "<1900-05", "to 1900", "<1900"},
        {Make(4, 1900, 0, 0, 1905, 6), &Swedish, "från 1900 till 1905-06", ">1900", "från 1900 till 1905", ">1900"},
        {Make(5, 1900), &Danish, "før 1900", "<1900", "før 1900", "<1900"},
        {Make(6, 1900), &Bokmal, "etter 1900", ">1900", "etter 1900", ">1900"},
        {Make(7, 1900, 0, 0, 1910), &Swedish, "mellan 1900 och 1910", ">1900", "mellan 1900 och 1910", ">1900"},
        {Make(7, 1900, 0, 0, 1910), &Nynorsk, "mellom 1900 og 1910", ">1900", "mellom 1900 og 1910", ">1900"},
        {Make(8, 1850), &Swedish, "omkring 1850", "1850?", "omkring 1850", "1850?"},
        {Make(9, 1900), &English, "estimated 1900", "1900?", "estimated 1900", "1900?"},
        {Make(10, 1850, 5, 2, 0, 0, 0, "enligt kyrkboken"), &Swedish, "tolkat 1850-05-02 (enligt kyrkboken)",
         "1850-05-02?", "tolkat 1850 (enligt kyrkboken)", "1850?"},
        {Make(10, 1850, 5, 2, 0, 0, 0, "x"), &English, "interpreted 1850-05-02 (x)", "1850-05-02?",
         "interpreted 1850 (x)", "1850?"},
        {Make(10, 1850, 0, 0, 0, 0, 0, "x"), &Nynorsk, "tolka 1850 (x)", "1850?", "tolka 1850 (x)", "1850?"},
        {Make(11, 0, 0, 0, 0, 0, 0, "okänt år"), &Swedish, "(okänt år)", "(okänt år)", "(okänt år)", "(okänt år)"},
        {Make(1, -44), &Swedish, "44 f.Kr.", "44 f.Kr.", "44 f.Kr.", "44 f.Kr."},
        {Make(1, -44, 3, 15), &English, "44-03-15 B.C.", "44-03-15 B.C.", "44 B.C.", "44 B.C."},
        {Make(7, -50, 0, 0, -44), &Swedish, "mellan 50 f.Kr. och 44 f.Kr.", ">50 f.Kr.",
         "mellan 50 f.Kr. och 44 f.Kr.", ">50 f.Kr."},
        {Make(1, 0, 5, 1), &Swedish, "0-05-01", "0-05-01", "0", "0"},
        {Make(2, 1900), &Finnish, "1900 lähtien", ">1900", "1900 lähtien", ">1900"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_EQ(c.date.Format(*c.language), U(c.format));
        EXPECT_EQ(c.date.FormatCompact(*c.language), U(c.compact));
        EXPECT_EQ(c.date.FormatYear(*c.language), U(c.year));
        EXPECT_EQ(c.date.FormatYearCompact(*c.language), U(c.yearCompact));
    }

    // The output format applies to both dates.
    g_nDateOutputFormat = 4;
    // Each date is written with the parts it has, so the first stays a bare year while the second
    // gets its month.
    EXPECT_EQ(Make(4, 1900, 0, 0, 1905, 6).Format(Swedish), U("från 1900 till 06.1905"));
    g_nDateOutputFormat = 9;
    EXPECT_EQ(Make(8, 1850, 5, 2).Format(English), U("about May 02, 1850"));
}

TEST_F(DateFormatTest, FormatForInputUsesTheInputFormat)
{
    // Output format 9 would write month names, so one showing up below would mean the wrong
    // setting was read.
    g_nDateOutputFormat = 9;
    g_nDateInputFormat = 6;
    // Language number 0 gives Swedish words in these texts.
    const CLanguage program(0);
    // With input format 6 a month without a day is six digits, 190005, not the eight of output
    // format 11.
    EXPECT_EQ(Make(7, 1900, 5, 0, 1901).FormatForInput(program), U("mellan 190005 och 1901"));
    g_nDateInputFormat = 3;
    EXPECT_EQ(Make(10, 1850, 5, 2, 0, 0, 0, "x").FormatForInput(program), U("tolkat 02/05 1850 (x)"));
    // The grammar test has a text of this form, 12/5 100 f.kr. in format 3, so what is written
    // here can be typed back in.
    EXPECT_EQ(Make(5, -100, 5, 12).FormatForInput(program), U("före 12/05 100 f.Kr."));
    EXPECT_EQ(Make(11, 0, 0, 0, 0, 0, 0, "Okänt").FormatForInput(program), U("(Okänt)"));
    // Qt treats null and empty strings as equal, so either result passes.
    EXPECT_EQ(CDate().FormatForInput(program), QString());
}

TEST_F(DateFormatTest, KindPatterns)
{
    // A pattern joins the Swedish words of the kind with the name of the input format, once for
    // each date. Kinds outside 1 to 11 give an empty pattern, and format 9 falls back to the name
    // of format 0.
    const struct {
        int32_t format;
        int32_t kind;
        const char* pattern;
    } cases[] = {
        {0, 1, "ÅÅÅÅ-MM-DD"},
        {0, 2, "från ÅÅÅÅ-MM-DD"},
        {0, 3, "till ÅÅÅÅ-MM-DD"},
        {0, 4, "från ÅÅÅÅ-MM-DD till ÅÅÅÅ-MM-DD"},
        {0, 5, "före ÅÅÅÅ-MM-DD"},
        {0, 6, "efter ÅÅÅÅ-MM-DD"},
        {0, 7, "mellan ÅÅÅÅ-MM-DD och ÅÅÅÅ-MM-DD"},
        {0, 8, "omkring ÅÅÅÅ-MM-DD"},
        {0, 9, "beräknat ÅÅÅÅ-MM-DD"},
        {0, 10, "tolkat ÅÅÅÅ-MM-DD (text)"},
        {0, 11, "(text)"},
        {0, 0, ""},
        {0, 12, ""},
        {4, 7, "mellan DD.MM.ÅÅÅÅ och DD.MM.ÅÅÅÅ"},
        {6, 1, "ÅÅÅÅMMDD"},
        {9, 1, "ÅÅÅÅ-MM-DD"},
    };
    for (const auto& c : cases) {
        // GetKindPattern takes only the kind and reads the format from the global, so this must be
        // set before the call.
        g_nDateInputFormat = c.format;
        EXPECT_EQ(CDate::GetKindPattern(c.kind), U(c.pattern)) << c.format << " " << c.kind;
    }
}
