// The rules of the archive check, one small archive per case.
#include "tests/tools/ToolTestSupport.h"
#include "tests/common/FixedToday.h"

#include "app/Doc.h"
#include "tests/app/AppTestSupport.h"

#include "foundation/Resources.h"
#include "model/Multimedia.h"
#include "model/PersonSettings.h"
#include "tools/ArchiveConsistencyChecker.h"
#include "tools/ArchiveConsistencyOptions.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <functional>

using namespace Tolvhus;
using namespace ToolTest;
using ModelTest::TestArchive;

namespace {

// The options as a fresh installation has them (the registry is not open in
// these tests, so every read gives its default).
CArchiveConsistencyOptions Defaults()
{
    // The limits come from the person settings, which are global, so they are put back to their
    // defaults first. Otherwise a limit changed by an earlier test would be loaded here and move
    // the boundaries the cases rely on.
    ResetPersonSettings();
    CArchiveConsistencyOptions options;
    options.Load();
    return options;
}

// Keeps the order of the rows and any duplicates, so a test that compares the whole list also
// checks how many rows were made.
QStringList Remarks(const ConsistencyRows& rows)
{
    QStringList texts;
    for (const CConsistencyRow& row : rows)
        texts << row.m_strRemark;
    return texts;
}

// Runs the check of one person with a fresh checker and a fresh row list, so nothing carries over
// from an earlier call. The checker works through pointers to both, and the options must therefore
// outlive it. The relations to the main person are not checked here, as CheckPersonsRelations
// belongs to a separate call, CheckRelationsToMainPerson.
QStringList Check(CPerson* person, const CArchiveConsistencyOptions& options)
{
    ConsistencyRows rows;
    CArchiveConsistencyChecker checker(&options, &rows);
    checker.CheckPerson(person);
    return Remarks(rows);
}

// Expected texts are built from the same string resources by id, so a case does not depend on the
// wording. The overloads fill in one to three values, whose order matters: for two births the
// limit comes first, then the elder child, then the younger.
QString R(uint32_t id)
{
    return LoadResString(id);
}
QString R(uint32_t id, const QString& a)
{
    return FormatResString1(id, a);
}
QString R(uint32_t id, const QString& a, const QString& b)
{
    return FormatResString2(id, a, b);
}
QString R(uint32_t id, const QString& a, const QString& b, const QString& c)
{
    return FormatResString3(id, a, b, c);
}

// A case: the fixture returns the person under check and the remark
// expected (or expected absent).
struct RemarkCase {
    // Also becomes the test name through the function at the end of the table, so two names must
    // still differ after their punctuation has turned into underscores.
    const char* name;
    // Called inside the test with that test's own archive, so the cases share no persons.
    std::function<CPerson*(TestArchive&)> build;
    // A function rather than a finished text, so the resource is read and formatted when the test
    // runs and not while the table is being built.
    std::function<QString()> remark;
    bool expected;
};

// The person gets no surname here. The expected remarks show what the archive supplies: "Per" is
// reported as "Per Holm".
CPerson* Born(TestArchive& a, const QString& given, int sex, const CDate& birth)
{
    CPerson* person = a.Person(given, sex);
    AddEvent(person, EventBirth, birth);
    return person;
}

// A mother of two children born `days` apart.
CPerson* MotherOfTwo(TestArchive& a, int days)
{
    CPerson* mother = Born(a, QStringLiteral("Maria"), CPerson::Woman, Exact(1770, 1, 1));
    CPerson* first = Born(a, QStringLiteral("Per"), CPerson::Man, Exact(1800, 1, 1));
    // Counted in real calendar days from 1 January 1800: 200 days gives 20 July, 240 days gives 29
    // August. By default births up to 2 days apart pass as one multiple birth, and from 240 days
    // they pass as separate ones, so 1 and 240 give no remark while 200 does.
    CPerson* second = Born(a, QStringLiteral("Pål"), CPerson::Man, Exact(QDate(1800, 1, 1).addDays(days)));
    // The younger child is listed first on purpose. The remark is still expected to name Per
    // before Pål, so the rule has to go by birth date and not by the order in the family.
    a.Family(nullptr, mother, {second, first});
    return mother;
}

// A child born on 1 January 1801 whose father died `days` before.
CPerson* ChildOfDeadFather(TestArchive& a, int days)
{
    CPerson* father = Born(a, QStringLiteral("Olof"), CPerson::Man, Exact(1770, 1, 1));
    // 280 days before the birth is 27 March 1800 and still passes; 281 days is 26 March and gives
    // the remark. The child is the person under check, since the rule is applied from the child's
    // side.
    AddEvent(father, EventDeath, Exact(QDate(1801, 1, 1).addDays(-days)));
    CPerson* child = Born(a, QStringLiteral("Olle"), CPerson::Man, Exact(1801, 1, 1));
    a.Family(father, nullptr, {child});
    return child;
}

// Birth on 1 January 1700 makes the age easy to read: 31 December 1830 is 130 years and 364 days,
// the next day 131 years. With a between-and date the whole span counts. 1829 to 1832 allows ages
// from 129 and so may be within the limit, while 1832 to 1835 starts at 132 and cannot be.
CPerson* DiedAt(TestArchive& a, const CDate& death)
{
    CPerson* person = Born(a, QStringLiteral("Gammel"), CPerson::Man, Exact(1700, 1, 1));
    AddEvent(person, EventDeath, death);
    return person;
}

} // namespace

// The fixed day must lie between 13 and 17 June 2024, the dates of the two residence cases below.
// It is a member so that it is in force before the test body builds the archive and stays so until
// the check is done.
class ConsistencyRules : public ::testing::TestWithParam<RemarkCase> {
protected:
    // A person without birth and death is taken to live until today.
    OvlTest::FixedToday m_today;
};

// Looks for one remark among those given and ignores the rest, because a fixture may well break
// several rules at once. A child born before its father, for instance, also has a father who is
// too young. The full list is printed on failure to show what came instead.
TEST_P(ConsistencyRules, GivesTheRemarkExactlyWhereTheLimitIsBroken)
{
    const RemarkCase& c = GetParam();
    TestArchive archive;
    CPerson* person = c.build(archive);
    const QStringList remarks = Check(person, Defaults());
    EXPECT_EQ(remarks.contains(c.remark()), c.expected) << c.name << "\n" << remarks.join(u'\n').toStdString();
}

// The limits in the expected texts, such as "1", "130" and "240", are the defaults written out as
// text. A changed default therefore needs new texts here and new dates in the fixtures around that
// boundary.
INSTANTIATE_TEST_SUITE_P(
    Table, ConsistencyRules,
    ::testing::Values(
        RemarkCase{"christening at exactly one year",
                   [](TestArchive& a) {
                       // The christening limit is reached at its own value: with a limit of 1, a
                       // child of exactly one year already gives the remark. The age at death
                       // works differently, as 130 years still passes with a limit of 130.
                       CPerson* p = Born(a, "Karl", CPerson::Man, Exact(1800, 3, 1));
                       AddEvent(p, EventChristening, Exact(1801, 3, 1));
                       return p;
                   },
                   [] { return R(43179, "1"); }, true},
        RemarkCase{"christening a day before one year",
                   [](TestArchive& a) {
                       // 1801 is not a leap year, so 28 February is the last day before the child
                       // turns one.
                       CPerson* p = Born(a, "Karl", CPerson::Man, Exact(1800, 3, 1));
                       AddEvent(p, EventChristening, Exact(1801, 2, 28));
                       return p;
                   },
                   [] { return R(43179, "1"); }, false},
        RemarkCase{"death at 130 years and 364 days", [](TestArchive& a) { return DiedAt(a, Exact(1830, 12, 31)); },
                   [] { return R(43182, "130"); }, false},
        RemarkCase{"death at 131 years", [](TestArchive& a) { return DiedAt(a, Exact(1831, 1, 1)); },
                   [] { return R(43182, "130"); }, true},
        RemarkCase{"death between 129 and 132 years: some readings pass",
                   [](TestArchive& a) { return DiedAt(a, Between(1829, 6, 1, 1832, 6, 1)); },
                   [] { return R(43182, "130"); }, false},
        RemarkCase{"death between 132 and 135 years: every reading breaks",
                   [](TestArchive& a) { return DiedAt(a, Between(1832, 6, 1, 1835, 6, 1)); },
                   [] { return R(43182, "130"); }, true},
        RemarkCase{"births 200 days apart", [](TestArchive& a) { return MotherOfTwo(a, 200); },
                   [] { return R(43166, "240", "Per Holm", "Pål Holm"); }, true},
        RemarkCase{"twins a day apart", [](TestArchive& a) { return MotherOfTwo(a, 1); },
                   [] { return R(43166, "240", "Per Holm", "Pål Holm"); }, false},
        RemarkCase{"births 240 days apart", [](TestArchive& a) { return MotherOfTwo(a, 240); },
                   [] { return R(43166, "240", "Per Holm", "Pål Holm"); }, false},
        RemarkCase{"father died 280 days before the birth", [](TestArchive& a) { return ChildOfDeadFather(a, 280); },
                   [] { return R(43163); }, false},
        RemarkCase{"father died 281 days before the birth", [](TestArchive& a) { return ChildOfDeadFather(a, 281); },
                   [] { return R(43163); }, true},
        RemarkCase{"mother died the day before the birth",
                   [](TestArchive& a) {
                       // For a mother there is no allowance like the father's 280 days. A death
                       // one day before the birth is enough.
                       CPerson* mother = Born(a, "Lisa", CPerson::Woman, Exact(1770, 1, 1));
                       AddEvent(mother, EventDeath, Exact(1800, 12, 31));
                       CPerson* child = Born(a, "Olle", CPerson::Man, Exact(1801, 1, 1));
                       a.Family(nullptr, mother, {child});
                       return child;
                   },
                   [] { return R(43164); }, true},
        RemarkCase{"a date of the year 2100",
                   [](TestArchive& a) { return Born(a, "Framtid", CPerson::Man, Exact(2100, 1, 1)); },
                   [] { return R(43187, Exact(2100, 1, 1).Format(CLanguage()), TypeName(EventBirth)); }, true},
        RemarkCase{"a date of the year -2001",
                   [](TestArchive& a) { return Born(a, "Forntid", CPerson::Man, Exact(-2001)); },
                   [] { return R(43187, Exact(-2001).Format(CLanguage()), TypeName(EventBirth)); }, true},
        RemarkCase{"a date of the year 2099",
                   [](TestArchive& a) { return Born(a, "Snart", CPerson::Man, Exact(2099, 12, 31)); },
                   [] { return R(43187, Exact(2099, 12, 31).Format(CLanguage()), TypeName(EventBirth)); }, false},
        RemarkCase{"a reversed between-and date",
                   [](TestArchive& a) { return Born(a, "Omvänd", CPerson::Man, Between(1850, 1, 1, 1840, 1, 1)); },
                   [] { return R(43187, Between(1850, 1, 1, 1840, 1, 1).Format(CLanguage()), TypeName(EventBirth)); },
                   true},
        RemarkCase{"without birth and death a standard event after today",
                   [](TestArchive& a) {
                       // With neither birth nor death the life is taken to end today, so an event
                       // later than the fixed day gives the same text as an event after a death.
                       CPerson* p = a.Person("Nu", CPerson::Man);
                       AddEvent(p, EventResidence, Exact(2024, 6, 17));
                       return p;
                   },
                   [] { return R(43169, TypeName(EventResidence)); }, true},
        RemarkCase{"without birth and death a standard event before today",
                   [](TestArchive& a) {
                       CPerson* p = a.Person("Nu", CPerson::Man);
                       // The counterpart on the other side of the fixed day: the same person and
                       // event type, but a date already past.
                       AddEvent(p, EventResidence, Exact(2024, 6, 13));
                       return p;
                   },
                   [] { return R(43169, TypeName(EventResidence)); }, false},
        RemarkCase{"own events after death are off by default",
                   [](TestArchive& a) {
                       // The event lies ten years after the death, yet it is of the user's own
                       // type. The switch for those is one of the two that are off by default, so
                       // the remark stays away although the order of the dates is wrong.
                       CPerson* p = DiedAt(a, Exact(1750));
                       AddEvent(p, EventOwnPersonal, Exact(1760));
                       return p;
                   },
                   [] { return R(43169, TypeName(EventOwnPersonal)); }, false},
        RemarkCase{"a burial before the death",
                   [](TestArchive& a) {
                       // One day is the smallest breach with full dates. A burial before the death
                       // has a text of its own, different from that for events before the birth.
                       CPerson* p = DiedAt(a, Exact(1750, 5, 5));
                       AddEvent(p, EventBurial, Exact(1750, 5, 4));
                       return p;
                   },
                   [] { return R(43170, TypeName(EventBurial)); }, true},
        RemarkCase{"an event before the birth",
                   [](TestArchive& a) {
                       // Again a breach of a single day, this time at the start of the life.
                       CPerson* p = Born(a, "Tidig", CPerson::Man, Exact(1800, 5, 5));
                       AddEvent(p, EventChristening, Exact(1800, 5, 4));
                       return p;
                   },
                   [] { return R(43171, TypeName(EventChristening)); }, true},
        RemarkCase{"an event before the father was born",
                   [](TestArchive& a) {
                       // Dates of a year alone are enough here, because 1799 ends before 1800
                       // begins and no reading of the two can put the child after the father. The
                       // remark names the child's event, its birth.
                       CPerson* father = Born(a, "Far", CPerson::Man, Exact(1800));
                       CPerson* child = Born(a, "Son", CPerson::Man, Exact(1799));
                       a.Family(father, nullptr, {child});
                       return child;
                   },
                   [] { return R(43160, TypeName(EventBirth)); }, true},
        RemarkCase{"an event before the mother was born",
                   [](TestArchive& a) {
                       // The same years with the mother as the only parent, since the remark about
                       // her is a separate text.
                       CPerson* mother = Born(a, "Mor", CPerson::Woman, Exact(1800));
                       CPerson* child = Born(a, "Son", CPerson::Man, Exact(1799));
                       a.Family(nullptr, mother, {child});
                       return child;
                   },
                   [] { return R(43161, TypeName(EventBirth)); }, true},
        RemarkCase{"February 30 in 1800",
                   [](TestArchive& a) { return Born(a, "Feb", CPerson::Man, Exact(1800, 2, 30)); },
                   [] { return R(43167, TypeName(EventBirth)); }, true},
        RemarkCase{"February 30 in 1712, a Swedish day",
                   [](TestArchive& a) { return Born(a, "Feb", CPerson::Man, Exact(1712, 2, 30)); },
                   [] { return R(43167, TypeName(EventBirth)); }, false},
        RemarkCase{"married to the sister",
                   [](TestArchive& a) {
                       CPerson* brother = a.Man("Bror");
                       CPerson* sister = a.Woman("Syster");
                       // Both are children of one family record, and the next line makes them a
                       // couple in a second one. The remark is given to the brother and names the
                       // spouse.
                       a.Family(a.Man("Far"), a.Woman("Mor"), {brother, sister});
                       a.Family(brother, sister);
                       return brother;
                   },
                   [] { return R(43176, "Syster Holm"); }, true},
        RemarkCase{"married to the half sister of another family record",
                   [](TestArchive& a) {
                       CPerson* father = a.Man("Far");
                       CPerson* brother = a.Man("Bror");
                       CPerson* halfSister = a.Woman("Halvsyster");
                       // The two share the father but are children of different family records.
                       // This pins down that such a couple gives no remark, in contrast to the
                       // case above.
                       a.Family(father, a.Woman("Mor"), {brother});
                       a.Family(father, a.Woman("Styvmor"), {halfSister});
                       a.Family(brother, halfSister);
                       return brother;
                   },
                   [] { return R(43176, "Halvsyster Holm"); }, false},
        RemarkCase{"a son married to his mother",
                   [](TestArchive& a) {
                       CPerson* mother = a.Woman("Mor");
                       CPerson* son = a.Man("Son");
                       // The two records give the same pair two relations: here she is his mother,
                       // in the next she is his wife. There is no father, so the rule must cope
                       // with a family of one parent.
                       a.Family(nullptr, mother, {son});
                       a.Family(son, mother);
                       return son;
                   },
                   [] { return R(43176, "Mor Holm"); }, true},
        RemarkCase{"married at eleven",
                   [](TestArchive& a) {
                       CPerson* p = Born(a, "Ung", CPerson::Woman, Exact(1800, 1, 1));
                       // A marriage is an event of the family, not of the person, and the age is
                       // taken from it: 1 January 1800 to 1 June 1811 is 11 years, below the limit
                       // of 12. The husband has no birth date and so no age to judge.
                       AddFamilyEvent(a.Family(a.Man("Man"), p), EventMarriage, Exact(1811, 6, 1));
                       return p;
                   },
                   [] { return R(43177, "12"); }, true},
        RemarkCase{"married at 111",
                   [](TestArchive& a) {
                       CPerson* p = Born(a, "Gammal", CPerson::Man, Exact(1700, 1, 1));
                       // From 1 January 1700 to 1 June 1811 is 111 years, one more than the 110
                       // allowed.
                       AddFamilyEvent(a.Family(p, a.Woman("Hustru")), EventMarriage, Exact(1811, 6, 1));
                       return p;
                   },
                   [] { return R(43180, "110"); }, true},
        RemarkCase{"a wife 51 years younger",
                   [](TestArchive& a) {
                       CPerson* p = Born(a, "Make", CPerson::Man, Exact(1700, 1, 1));
                       // The births are 51 years and five months apart, against a limit of 50. No
                       // marriage event is needed, as the two being a couple is enough.
                       a.Family(p, Born(a, "Maka", CPerson::Woman, Exact(1751, 6, 1)));
                       return p;
                   },
                   [] { return R(43181, "50", "Maka Holm"); }, true},
        RemarkCase{"a father of eleven",
                   [](TestArchive& a) {
                       CPerson* child = Born(a, "Barn", CPerson::Man, Exact(1811, 6, 1));
                       // The father is 11 when the child is born, and the limit is 12. The age of
                       // a parent is judged when the child is checked, which is why the child is
                       // returned.
                       a.Family(Born(a, "Far", CPerson::Man, Exact(1800, 1, 1)), nullptr, {child});
                       return child;
                   },
                   [] { return R(43173, "12"); }, true},
        RemarkCase{"a mother of 61",
                   [](TestArchive& a) {
                       CPerson* child = Born(a, "Barn", CPerson::Man, Exact(1861, 6, 1));
                       // From 1 January 1800 to 1 June 1861 the mother is 61, one year over her
                       // limit of 60. She too is judged through the child.
                       a.Family(nullptr, Born(a, "Mor", CPerson::Woman, Exact(1800, 1, 1)), {child});
                       return child;
                   },
                   [] { return R(43184, "60"); }, true},
        RemarkCase{"a burial 366 days after the death",
                   [](TestArchive& a) {
                       CPerson* p = DiedAt(a, Exact(1750, 1, 1));
                       // 366 days after 1 January 1750 is 2 January 1751, the first day past the
                       // limit of 365.
                       AddEvent(p, EventBurial, Exact(QDate(1750, 1, 1).addDays(366)));
                       return p;
                   },
                   [] { return R(43178, "365"); }, true},
        RemarkCase{"children born 49 years apart",
                   [](TestArchive& a) {
                       // The mother has no birth date, so the span between her children is judged
                       // without knowing her age. From 1800 to June 1849 is 49 years, one over the
                       // limit of 48, and the remark names the first and the last child.
                       CPerson* mother = a.Woman("Mor");
                       a.Family(nullptr, mother,
                                {Born(a, "Först", CPerson::Man, Exact(1800, 1, 1)),
                                 Born(a, "Sist", CPerson::Man, Exact(1849, 6, 1))});
                       return mother;
                   },
                   [] { return R(43165, "48", "Först Holm", "Sist Holm"); }, true},
        RemarkCase{"events 131 years apart",
                   [](TestArchive& a) {
                       // Without birth and death there is no age at death to judge, so the span is
                       // measured between the earliest and the latest event: 1700 to June 1831 is
                       // 131 years against 130.
                       CPerson* p = a.Man("Spann");
                       AddEvent(p, EventResidence, Exact(1700, 1, 1));
                       AddEvent(p, EventChristening, Exact(1831, 6, 1));
                       return p;
                   },
                   [] { return R(43172, "130", TypeName(EventResidence), TypeName(EventChristening)); }, true},
        RemarkCase{"a person without dates and relatives",
                   [](TestArchive& a) { return a.Man("Ensam"); }, [] { return R(43185); }, true},
        RemarkCase{"a person who is its own father",
                   [](TestArchive& a) {
                       // The shortest loop there can be: the person is both father and child in
                       // one family.
                       CPerson* p = a.Man("Själv");
                       a.Family(p, nullptr, {p});
                       return p;
                   },
                   [] { return R(43162); }, true},
        RemarkCase{"a loop of ancestors",
                   [](TestArchive& a) {
                       // Each is the father of the other, so the line upwards has no end. The
                       // check must both notice the person it started from and stop.
                       CPerson* p = a.Man("Ett");
                       CPerson* q = a.Man("Två");
                       a.Family(q, nullptr, {p});
                       a.Family(p, nullptr, {q});
                       return p;
                   },
                   [] { return R(43162); }, true}),
    [](const ::testing::TestParamInfo<RemarkCase>& info) {
        // GoogleTest accepts only letters, digits and underscores in a parameter name and wants
        // each one unique. "married at 111" becomes "married_at_111". The cast matters because
        // isalnum is undefined for a negative char.
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
        return name;
    });

// Compares the whole list, so it also shows that missing dates, names without a slash and missing
// files raise nothing.
TEST(ConsistencyChecker, AnEmptyPersonGetsOnlyTheRelationsRemark)
{
    TestArchive archive;
    CPerson* person = archive.Man("Ensam");
    EXPECT_EQ(Check(person, Defaults()), QStringList{R(43185)});
}

TEST(ConsistencyChecker, TheNameCheckRunsWithEverySwitchOff)
{
    TestArchive archive;
    CPerson* person = archive.Man("Anna/Stina");
    // The given name and the surname both contain a slash, yet one row is expected for the two
    // together.
    person->SetSurnames(QStringLiteral("Ek/Ask"));
    // A second person of the archive, who is not passed to the check and must not show up in the
    // result.
    DiedAt(archive, Exact(1900));
    CArchiveConsistencyOptions off = Defaults();
    off.m_bPerformChecks = false;
    // This also turns off the relations check, which would otherwise add a row, as this person has
    // no family.
    for (bool& flag : off.m_bChecks)
        flag = false;
    EXPECT_EQ(Check(person, off), QStringList{R(43168)}) << "one row for both names";
}

TEST(ConsistencyChecker, PerformChecksOffSilencesEveryAgeCheck)
{
    TestArchive archive;
    CPerson* person = DiedAt(archive, Exact(1840, 1, 1));
    // One person breaks three limits: christened at ten, dead at 140 and buried five years later.
    // Running with the switch on first proves that the remarks do come, which gives their absence
    // afterwards a meaning.
    AddEvent(person, EventChristening, Exact(1710, 1, 1));
    AddEvent(person, EventBurial, Exact(1845, 1, 1));
    CArchiveConsistencyOptions options = Defaults();
    const QStringList on = Check(person, options);
    EXPECT_TRUE(on.contains(R(43182, "130")));
    EXPECT_TRUE(on.contains(R(43179, "1")));
    EXPECT_TRUE(on.contains(R(43178, "365")));
    options.m_bPerformChecks = false;
    // Looks for the three age remarks alone, since rules outside the age checks may still give
    // theirs.
    const QStringList off = Check(person, options);
    for (const QString& remark : {R(43182, "130"), R(43179, "1"), R(43178, "365")})
        EXPECT_FALSE(off.contains(remark)) << remark.toStdString();
}

TEST(ConsistencyChecker, BothRemarksOfAnOutOfRangeReversedDate)
{
    TestArchive archive;
    CPerson* person = archive.Man("Båda");
    // The date is wrong in two ways: its years are past 2099 and its end comes before its start.
    // Both faults use the same text, so it is the number of rows that tells them apart.
    CEvent* event = AddEvent(person, EventResidence, Between(2105, 1, 1, 2101, 1, 1));
    ConsistencyRows rows;
    const CArchiveConsistencyOptions options = Defaults();
    CArchiveConsistencyChecker checker(&options, &rows);
    checker.CheckPerson(person);
    const QString remark = R(43187, event->GetDate().Format(CLanguage()), TypeName(EventResidence));
    int found = 0;
    for (const CConsistencyRow& row : rows) {
        // Other rules may also react to a date this far ahead, so rows are picked out by their
        // text before they are counted.
        if (row.m_strRemark == remark) {
            ++found;
            EXPECT_EQ(row.m_pEvent, event);
        }
    }
    EXPECT_EQ(found, 2);
}

TEST(ConsistencyChecker, FilesAreLookedForWherePicturesAndDocumentsLive)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // Opening for writing creates an empty file, and the temporary QFile closes it at the end of
    // the statement. The check asks whether a file is there, not what it holds.
    QFile(folder.filePath("finns.jpg")).open(QIODevice::WriteOnly);
    QFile(folder.filePath("dokument.pdf")).open(QIODevice::WriteOnly);
    TestArchive archive;
    archive.archive.SetPhotoFolder(folder.path());
    // Declared after the archive, so that it is undone before the archive is destroyed.
    ModelTest::InstallScope installed(archive.archive);
    CPerson* person = archive.Man("Bild");
    // The last argument tells a picture (false) from a document (true). A picture is given by a
    // name relative to the picture folder, the documents below mostly by a full path.
    AddFile(person, QStringLiteral("finns.jpg"), false);
    CMultimedia* missing = AddFile(person, QStringLiteral("saknas.jpg"), false);
    AddFile(person, folder.filePath("dokument.pdf"), true);
    CMultimedia* missingDocument = AddFile(person, folder.filePath("borta.pdf"), true);
    // A document stored without a root (one of a GEDCOM file from elsewhere)
    // is a file of the picture folder, like a picture.
    AddFile(person, QStringLiteral("finns.jpg"), true);
    CMultimedia* relativeDocument = AddFile(person, QStringLiteral("borta.pdf"), true);
    // A web address and a mail address are no files on disk. Neither is in the expected list,
    // whether stored as picture or as document.
    AddFile(person, QStringLiteral("https://example.org/finns-inte.jpg"), false);
    AddFile(person, QStringLiteral("mailto:nobody@example.org"), true);

    ConsistencyRows rows;
    const CArchiveConsistencyOptions options = Defaults();
    CArchiveConsistencyChecker checker(&options, &rows);
    checker.CheckPerson(person);

    QList<CMultimedia*> reported;
    for (const CConsistencyRow& row : rows) {
        if (row.m_pMultimedia) {
            reported << row.m_pMultimedia;
            EXPECT_EQ(row.m_strRemark, R(43175, row.m_pMultimedia->GetFullPath()));
            EXPECT_EQ(row.m_pEvent, nullptr);
        }
    }
    // Exactly the three missing files, in the order they were added. The present ones are left out
    // although one of them is stored both as a picture and as a document.
    EXPECT_EQ(reported, (QList<CMultimedia*>{missing, missingDocument, relativeDocument}));
    // The folder and the name are joined by a backslash, even where the folder itself is written
    // with forward slashes.
    EXPECT_EQ(missing->GetFullPath(), folder.path() + QStringLiteral("\\saknas.jpg"));
    EXPECT_EQ(relativeDocument->GetFullPath(), folder.path() + QStringLiteral("\\borta.pdf"));
}

TEST(ConsistencyChecker, RemarksNameTheirEvent)
{
    TestArchive archive;
    CPerson* person = Born(archive, "Karl", CPerson::Man, Exact(1800, 3, 1));
    // Two years old at the christening breaks the limit of one, and 730 days from death to burial
    // breaks that of 365.
    CEvent* christening = AddEvent(person, EventChristening, Exact(1802, 3, 1));
    CEvent* death = AddEvent(person, EventDeath, Exact(1850, 1, 1));
    AddEvent(person, EventBurial, Exact(1852, 1, 1));
    ConsistencyRows rows;
    CArchiveConsistencyOptions options = Defaults();
    // Without a family the person would get a third row for missing relations, which would upset
    // the exact count below.
    options.m_bChecks[CheckRelations] = false;
    CArchiveConsistencyChecker checker(&options, &rows);
    checker.CheckPerson(person);
    ASSERT_EQ(rows.size(), 2u) << Remarks(rows).join(u'\n').toStdString();
    EXPECT_EQ(rows[0].m_strRemark, R(43179, "1"));
    EXPECT_EQ(rows[0].m_pEvent, christening);
    EXPECT_EQ(rows[1].m_strRemark, R(43178, "365"));
    // The remark on a late burial points to the death and not to the burial, so that is the event
    // a user is taken to.
    EXPECT_EQ(rows[1].m_pEvent, death);
}

TEST(ConsistencyChecker, DamagedFamiliesEndTheCheck)
{
    TestArchive archive;
    CPerson* person = archive.Man("Trasig");
    person->GetEvents().Add(nullptr);
    CFamily* empty = archive.Family(nullptr, nullptr);
    // The qualified call goes straight to the base class and past the list's own Add, which puts a
    // null child into the list.
    empty->GetChildren().CPointerArray<CPerson>::Add(nullptr);
    // The person points to a family whose child list does not hold him, so the two directions of
    // the link disagree. The check must follow either one without relying on the other.
    person->SetFamilyAsChild(empty);
    CFamily* own = archive.Family(person, nullptr);
    own->GetChildren().CPointerArray<CPerson>::Add(nullptr);
    own->GetEvents().Add(nullptr);
    archive.Family(person, nullptr, {archive.Man("A"), archive.Man("B")});
    // A family counts as a relation even when its other members are null or missing, so not even
    // that remark is expected.
    EXPECT_EQ(Check(person, Defaults()), QStringList{}) << "a person with a family has relations";
    // The null entries are taken out again before the archive is torn down.
    person->GetEvents().RemoveAll();
    own->GetChildren().RemoveAll();
    own->GetEvents().RemoveAll();
    empty->GetChildren().RemoveAll();
}

TEST(ConsistencyChecker, TheOwnAncestorWalkIsBoundedAndMarksWhatItWalked)
{
    TestArchive archive;
    // A line of 200 generations without a loop.
    QList<CPerson*> line;
    for (int i = 0; i < 200; ++i)
        line << archive.Man(QStringLiteral("G%1").arg(i));
    // Each man is the father of the one before him, so the walk upwards goes from line[0] towards
    // line[199].
    for (int i = 0; i + 1 < line.size(); ++i)
        archive.Family(line[i + 1], nullptr, {line[i]});
    // The walk starts at line[1] as depth 1, and line[199] would be depth 199. Past 160 it gives
    // up and answers true, so a very long line is treated like a loop although there is none.
    EXPECT_TRUE(CArchiveConsistencyChecker::IsOwnAncestor(line[0], line[1], nullptr, 1)) << "deeper than 160";
    EXPECT_TRUE(line[1]->HasMark(CArchiveConsistencyChecker::MarkCheckVisited));
    CArchiveConsistencyChecker::ClearMark(&archive.persons, CArchiveConsistencyChecker::MarkCheckVisited);
    // From line[151] to line[199] is 49 generations, well within the bound, and the true answer is
    // found. Its marks are left in place on purpose for the next call.
    EXPECT_FALSE(CArchiveConsistencyChecker::IsOwnAncestor(line[150], line[151], nullptr, 1));
    // What the walk visited is not walked again.
    EXPECT_FALSE(CArchiveConsistencyChecker::IsOwnAncestor(line[0], line[1], nullptr, 1));
    CArchiveConsistencyChecker::ClearMark(&archive.persons, CArchiveConsistencyChecker::MarkCheckVisited);
    for (CPerson* person : archive.persons)
        EXPECT_FALSE(person->HasMark(CArchiveConsistencyChecker::MarkCheckVisited));
}

using ConsistencyArchive = AppTest::DocFixture;

TEST_F(ConsistencyArchive, TheMainPersonCheckSparesEveryoneTheMainPersonReaches)
{
    CPerson* main = Man("Huvud");
    CPerson* father = Man("Far");
    CPerson* uncle = Man("Farbror");
    CPerson* cousin = Woman("Kusin");
    CPerson* stranger = Man("Främling");
    // The grandfather ties the two branches together. The cousin is reached by going up from the
    // main person to him and down again through the uncle, so a walk through ancestors alone would
    // miss her.
    Family(Man("Farfar"), nullptr, {father, uncle});
    Family(father, nullptr, {main});
    Family(uncle, nullptr, {cousin});
    CArchiveConsistencyOptions options = Defaults();
    ASSERT_FALSE(options.IsOn(CheckRelationsToMainPerson)) << "off by default";
    ConsistencyRows rows;
    CArchiveConsistencyChecker checker(&options, &rows);
    doc->SetMainPerson(main, false);
    // With the switch off the call must add nothing, even though a stranger is there to be found.
    checker.CheckRelationsToMainPerson(nullptr);
    EXPECT_TRUE(rows.empty());
    // The checker holds a pointer to the options, so the change takes effect without making a new
    // one.
    options.m_bChecks[CheckRelationsToMainPerson] = true;
    doc->SetMainPerson(nullptr, false);
    checker.CheckRelationsToMainPerson(nullptr);
    EXPECT_TRUE(rows.empty()) << "no main person, no remarks";
    doc->SetMainPerson(main, false);
    checker.CheckRelationsToMainPerson(nullptr);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].m_pPerson, stranger);
    EXPECT_EQ(rows[0].m_strRemark, R(43186));
    // The marks used to find who is reached must be gone afterwards, or a later check would take
    // those persons as reached already.
    for (CPerson* person : *GetPersons())
        EXPECT_EQ(person->GetMarks() & CArchiveConsistencyChecker::MarkCheckReached, 0u);
}
