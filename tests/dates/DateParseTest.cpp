/*
 * Runs the three text parsers of CDate over a table of rendered examples, in each input format
 * from 0 to 6, and over hand-written edge cases. An example is rendered for the current format,
 * parsed under the same setting and compared with its expected match. The format is a global that
 * the parsers read, so the fixture puts it back after each test. Refusals are tested on a date
 * filled beforehand by Marker(), which must keep its values when a parse fails.
 */
#include "dates/Date.h"

#include "tests/dates/DateExamples.h"

#include <gtest/gtest.h>

#include <string>

using namespace Tolvhus;
using namespace OvlDateTest;

namespace {

// The length is passed along, so the conversion does not depend on a terminating zero.
QString Q(const std::u16string& text)
{
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// Sets the input format for one test and restores the setting afterwards.
class DateParseTest : public ::testing::Test {
protected:
    // Runs also when an ASSERT has ended the test early, so a format set halfway through a loop
    // does not reach the next test.
    void TearDown() override { g_nDateInputFormat = m_nSavedFormat; }

    // Read when the fixture object is constructed, which gtest does anew for each test and before
    // its body, so it holds the format from before any change.
    int32_t m_nSavedFormat = g_nDateInputFormat;
};

// A date that no parse in these tests produces, to see that a failed parse
// leaves the date as it was.
CDate Marker()
{
    CDate d;
    // Every value differs from that of an empty date, so a parser that cleared the date before
    // failing would be noticed.
    d.SetInterpreted(1234, 5, 6, QStringLiteral("markör"));
    return d;
}

// The numbers and the text repeat those in Marker() and must be changed together with them. The
// second date is not compared.
void ExpectMarker(const CDate& d)
{
    EXPECT_EQ(d.GetKind(), CDate::Interpreted);
    EXPECT_EQ(d.GetYear(), 1234);
    EXPECT_EQ(d.GetMonth(), 5);
    EXPECT_EQ(d.GetDay(), 6);
    EXPECT_EQ(d.GetText(), QStringLiteral("markör"));
}

} // namespace

// Every example, typed in every input format, parses to its kind, dates and
// text, or fails and leaves the date unchanged.
TEST_F(DateParseTest, ExamplesParseInEveryFormat)
{
    for (int32_t format = 0; format < 7; ++format) {
        g_nDateInputFormat = format;
        for (const DateExample& example : DateExamples()) {
            const std::u16string text = example.Render(format);
            SCOPED_TRACE("format " + std::to_string(format) + ": " + Narrow(text));
            CDate d = Marker();
            // A negative kind marks an example that must be refused. It has no match to compare,
            // so the loop goes on before Expected() is called.
            if (example.kind < 0) {
                EXPECT_FALSE(d.Parse(Q(text)));
                ExpectMarker(d);
                continue;
            }
            ASSERT_TRUE(d.Parse(Q(text)));
            const ExpectedMatch e = example.Expected();
            EXPECT_EQ(d.GetKind(), example.kind);
            // The match holds the year without a sign and the era as text. Year 100 with an era is
            // therefore expected as -100.
            EXPECT_EQ(d.GetYear(), e.era.empty() ? e.date1.year : -e.date1.year);
            EXPECT_EQ(d.GetMonth(), e.date1.month);
            EXPECT_EQ(d.GetDay(), e.date1.day);
            EXPECT_EQ(d.GetSecondYear(), e.era2.empty() ? e.date2.year : -e.date2.year);
            EXPECT_EQ(d.GetSecondMonth(), e.date2.month);
            EXPECT_EQ(d.GetSecondDay(), e.date2.day);
            EXPECT_EQ(d.GetText(), Q(e.text));

            // Only a plain exact date passes the exact parsers.
            CDate exact = Marker();
            const bool isExact = example.kind == CDate::Exact;
            EXPECT_EQ(exact.ParseExact(Q(text)), isExact);
            if (isExact) {
                EXPECT_EQ(exact.GetKind(), CDate::Exact);
                EXPECT_EQ(exact.GetYear(), d.GetYear());
                EXPECT_EQ(exact.GetMonth(), d.GetMonth());
                EXPECT_EQ(exact.GetDay(), d.GetDay());
            } else {
                ExpectMarker(exact);
            }
            CDate full = Marker();
            // A full date needs both month and day: the bare year 1900 passes ParseExact but must
            // fail here.
            EXPECT_EQ(full.ParseFullExact(Q(text)), isExact && d.GetMonth() >= 1 && d.GetDay() >= 1);
        }
    }
}

TEST_F(DateParseTest, EmptyTextGivesAnEmptyDate)
{
    for (auto parse : {&CDate::Parse, &CDate::ParseExact, &CDate::ParseFullExact}) {
        CDate d = Marker();
        // Empty text counts as a successful parse, so here the marker must be overwritten, unlike
        // after a refusal.
        EXPECT_TRUE((d.*parse)(QString()));
        EXPECT_EQ(d.GetKind(), CDate::Empty);
        EXPECT_EQ(d.GetYear(), 0);
        EXPECT_EQ(d.GetMonth(), 0);
        EXPECT_TRUE(d.GetText().isEmpty());

        // Blanks are not empty: nothing matches them.
        CDate blanks = Marker();
        EXPECT_FALSE((blanks.*parse)(QStringLiteral("   ")));
        ExpectMarker(blanks);
    }
}

TEST_F(DateParseTest, ParenthesesKeepTheCaseOfTheirText)
{
    g_nDateInputFormat = 0;
    // In the refused cases kind and stored are only fillers, as the loop then checks for the
    // marker instead.
    struct Case {
        const char16_t* text;
        bool ok;
        int32_t kind;
        const char16_t* stored;
    };
    // Keywords match in either case while the stored text keeps its own: TOLKAT is recognised and
    // "Enligt Kyrkboken" stays as typed. Blanks after "(" are dropped but those before ")" are
    // kept, so "(  X y )" stores "X y " with its last blank.
    const Case cases[] = {
        {u"(Okänt ÅR)", true, CDate::TextOnly, u"Okänt ÅR"},
        {u"TOLKAT 1900 (Enligt Kyrkboken)", true, CDate::Interpreted, u"Enligt Kyrkboken"},
        {u"  (  X y )", true, CDate::TextOnly, u"X y "},
        // With two "(" the whole text is lower-cased before matching.
        {u"(A(B)", true, CDate::TextOnly, u"a(b"},
        {u"(A)(B)", false, 0, u""},
        {u"(abc", false, 0, u""},
        {u"(abc) (", false, 0, u""},
        {u"abc)", false, 0, u""},
        {u")abc(", false, 0, u""},
        {u"(a)b", false, 0, u""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Narrow(c.text));
        CDate d = Marker();
        ASSERT_EQ(d.Parse(QString::fromUtf16(c.text)), c.ok);
        if (c.ok) {
            EXPECT_EQ(d.GetKind(), c.kind);
            EXPECT_EQ(d.GetText(), QString::fromUtf16(c.stored));
        } else {
            ExpectMarker(d);
        }
    }
    // The exact parsers have no parenthesis rule and take no text.
    CDate d = Marker();
    EXPECT_FALSE(d.ParseExact(QStringLiteral("(Okänt)")));
    ExpectMarker(d);
}

TEST_F(DateParseTest, TheInputFormatIsReadAtEveryCall)
{
    CDate d;
    // Format 3 takes day/month before the year, so 12/5 is the twelfth of May, and the era makes
    // the year negative.
    g_nDateInputFormat = 3;
    ASSERT_TRUE(d.Parse(QStringLiteral("12/5 100 F.Kr.")));
    EXPECT_EQ(d.GetKind(), CDate::Exact);
    EXPECT_EQ(d.GetYear(), -100);
    EXPECT_EQ(d.GetMonth(), 5);
    EXPECT_EQ(d.GetDay(), 12);
    // Without the blank, month and year run together as 51900 and the text is refused.
    EXPECT_FALSE(d.Parse(QStringLiteral("12/51900")));

    // Format 1 puts the year first but keeps the order day/month. The same object is parsed into
    // again, with no other call to announce the new format.
    g_nDateInputFormat = 1;
    ASSERT_TRUE(d.Parse(QStringLiteral("1900 12/5")));
    EXPECT_EQ(d.GetMonth(), 5);
    EXPECT_EQ(d.GetDay(), 12);

    // A setting out of range reads as format 0.
    g_nDateInputFormat = 9;
    ASSERT_TRUE(d.Parse(QStringLiteral("1900-05-12")));
    EXPECT_EQ(d.GetDay(), 12);

    g_nDateInputFormat = 0;
    EXPECT_TRUE(d.ParseExact(QStringLiteral("1900")));
    EXPECT_EQ(d.GetMonth(), 0);
    EXPECT_FALSE(d.ParseExact(QStringLiteral("från 1900")));
    EXPECT_FALSE(d.ParseFullExact(QStringLiteral("1900-05")));
    EXPECT_TRUE(d.ParseFullExact(QStringLiteral("1900-05-12")));
    // The parser does not test the day against the length of the month: February 31 is accepted,
    // and FKR turns 1900 into -1900.
    EXPECT_TRUE(d.ParseFullExact(QStringLiteral("1900-02-31 FKR")));
    EXPECT_EQ(d.GetYear(), -1900);
}

TEST_F(DateParseTest, GarbageIsRefused)
{
    // The long runs check that refusal also comes to an end on huge input. The million x in
    // parentheses have the form of a text-only date, so it is their length that must get them
    // refused. In the last text the tab is not skipped as a blank.
    const QString garbage[] = {
        QString(1000000, u'9'),
        QString(1000000, u' '),
        QString(100000, u'('),
        QString(100000, u')'),
        QStringLiteral("(") + QString(1000000, u'x') + QStringLiteral(")"),
        QStringLiteral("mellan"),
        QStringLiteral("\u0645\u0631\u062D\u0628\u0627 1900"),
        QStringLiteral("\u65E5\u672C"),
        QString::fromUtf16(u"\U0001F600"),
        QStringLiteral("1900\t"),
    };
    for (int32_t format = 0; format < 7; ++format) {
        g_nDateInputFormat = format;
        for (const QString& text : garbage) {
            for (auto parse : {&CDate::Parse, &CDate::ParseExact, &CDate::ParseFullExact}) {
                CDate d = Marker();
                // Only the first 20 characters go into the message, as some of the texts are a
                // million long.
                EXPECT_FALSE((d.*parse)(text)) << format << " " << text.left(20).toStdString();
                ExpectMarker(d);
            }
        }
    }
}
