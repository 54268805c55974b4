// The date settings loaded from and saved to the section "Date".
#include "dates/Date.h"

#include "foundation/Registry.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

// The settings live in globals and in a stored section, and both outlast a test. The fixture
// therefore empties the section on both sides of each test and puts the four globals back.
class DateSettingsTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegInitApplication();
        // Values left by an interrupted run would otherwise be loaded by the tests that expect a
        // missing value.
        RegDeleteSection(QStringLiteral("Date"));
        m_input = g_nDateInputFormat;
        m_inputZeroes = g_bDateLeadingZeroes;
        m_output = g_nDateOutputFormat;
        m_outputZeroes = g_bDateOutputLeadingZeroes;
    }
    void TearDown() override
    {
        RegDeleteSection(QStringLiteral("Date"));
        g_nDateInputFormat = m_input;
        g_bDateLeadingZeroes = m_inputZeroes;
        g_nDateOutputFormat = m_output;
        g_bDateOutputLeadingZeroes = m_outputZeroes;
    }

    static void Set(int32_t input, bool inputZeroes, int32_t output, bool outputZeroes)
    {
        g_nDateInputFormat = input;
        g_bDateLeadingZeroes = inputZeroes;
        g_nDateOutputFormat = output;
        g_bDateOutputLeadingZeroes = outputZeroes;
    }

    static void ExpectSettings(int32_t input, bool inputZeroes, int32_t output, bool outputZeroes)
    {
        EXPECT_EQ(g_nDateInputFormat, input);
        EXPECT_EQ(g_bDateLeadingZeroes, inputZeroes);
        EXPECT_EQ(g_nDateOutputFormat, output);
        EXPECT_EQ(g_bDateOutputLeadingZeroes, outputZeroes);
    }

private:
    int32_t m_input = 0;
    bool m_inputZeroes = true;
    int32_t m_output = 0;
    bool m_outputZeroes = true;
};

const QString s_section = QStringLiteral("Date");

RegName Name(const char16_t* name)
{
    // Counts up to the terminating zero, because RegName is built from a pointer and a length. The
    // name must not be null.
    int32_t n = 0;
    while (name[n])
        ++n;
    return RegName(name, n);
}

} // namespace

TEST_F(DateSettingsTest, SaveAndLoadRoundTrip)
{
    Set(6, false, 11, false);
    SaveDateSettings();
    // The default -1 is none of the saved values, so a value that was never written fails here
    // instead of passing as 0 or false.
    EXPECT_EQ(RegReadInt(s_section, Name(u"Format"), -1), 6);
    EXPECT_EQ(RegReadInt(s_section, Name(u"OutputFormat"), -1), 11);
    EXPECT_EQ(RegReadInt(s_section, Name(u"LeadingZeroes"), -1), 0);
    EXPECT_EQ(RegReadInt(s_section, Name(u"OutputLeadingZeroes"), -1), 0);
    // All four globals now differ from what was saved, so only the load can bring the saved values
    // back.
    Set(0, true, 0, true);
    LoadDateSettings();
    ExpectSettings(6, false, 11, false);
}

TEST_F(DateSettingsTest, MissingValuesKeepTheCurrentSettings)
{
    Set(3, false, 9, true);
    LoadDateSettings();
    ExpectSettings(3, false, 9, true);
    // With a single value stored, the output format goes from 9 to 4 while the other three
    // settings stay.
    RegWriteInt(s_section, Name(u"OutputFormat"), 4);
    LoadDateSettings();
    ExpectSettings(3, false, 4, true);
}

TEST_F(DateSettingsTest, OutOfRangeValuesLoadAsZero)
{
    // Input formats run from 0 to 6 and output formats from 0 to 11. The last valid number is
    // kept, and one past it or a negative one loads as 0, not as the current 2 or 5.
    const struct {
        const char16_t* name;
        int32_t value;
        int32_t input;
        int32_t output;
    } cases[] = {
        {u"OutputFormat", 12, 2, 0}, {u"OutputFormat", -1, 2, 0}, {u"OutputFormat", 11, 2, 11},
        {u"Format", 7, 0, 5},        {u"Format", -3, 0, 5},       {u"Format", 6, 6, 5},
    };
    for (const auto& c : cases) {
        // Without this a value from an earlier case would load too: the output format 11 would
        // still be there when Format 7 is tried, where 5 is expected.
        RegDeleteSection(s_section);
        Set(2, true, 5, true);
        RegWriteInt(s_section, Name(c.name), c.value);
        LoadDateSettings();
        EXPECT_EQ(g_nDateInputFormat, c.input) << c.value;
        EXPECT_EQ(g_nDateOutputFormat, c.output) << c.value;
    }
    // Out-of-range settings are saved as 0.
    Set(9, true, 40, true);
    SaveDateSettings();
    EXPECT_EQ(RegReadInt(s_section, Name(u"Format"), -1), 0);
    EXPECT_EQ(RegReadInt(s_section, Name(u"OutputFormat"), -1), 0);
}

TEST_F(DateSettingsTest, ValueOfAnotherTypeKeepsTheCurrentSetting)
{
    // The current values differ from the stored strings, so a load that converted "4" or "1" to a
    // number would show as format 4 or as true.
    Set(1, true, 8, false);
    RegWriteString(s_section, Name(u"Format"), QStringLiteral("4"));
    RegWriteString(s_section, Name(u"OutputLeadingZeroes"), QStringLiteral("1"));
    LoadDateSettings();
    ExpectSettings(1, true, 8, false);
}
