/*
 * Checks the registry helpers from both sides of one settings store. Raw puts typed bytes straight
 * into a section for the read and enumeration functions to interpret, and QueryValue looks at the
 * bytes the write functions leave behind. The fixture clears the Software\Tolvhus tree and then
 * calls RegInitApplication, because the helpers resolve their section names below the application
 * key only while the application is set up. The store comes from a single Instance(), so whatever
 * a test leaves there stays until the next SetUp.
 */
#include "foundation/Registry.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QtEndian>

namespace Tolvhus::RegistryTest {

using namespace Tolvhus::Platform;

namespace {

using OvlTest::Hex;
using OvlTest::Utf16;

CRegKey Hkcu()
{
    return CSettingsStore::Instance().CurrentUser();
}

// The section as stored, without going through the functions under test.
CRegKey Raw(const QString& section)
{
    // CreateKey rather than OpenKey, so a test can store values in a section that no helper has
    // touched yet.
    return Hkcu().CreateKey(QStringLiteral("Software\\Tolvhus\\Ovrelund 4\\") + section);
}

} // namespace

class Registry : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Values of an earlier test would still be in the shared store. Clearing here rather than
        // in TearDown also covers a test that stopped halfway.
        Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegInitApplication();
    }
    // WithoutApplicationReadsDefaultsAndWritesNothing has already called RegExitApplication by the
    // time this runs, so a second call in a row must stay harmless.
    void TearDown() override { RegExitApplication(); }
};

TEST_F(Registry, ApplicationKeyFromMakerAndTitle)
{
    EXPECT_EQ(RegOpenAppKey().GetPath(), QStringLiteral("Software\\Tolvhus\\Ovrelund 4"));
    EXPECT_EQ(RegOpenSection(QStringLiteral("Export\\Include")).GetPath(),
              QStringLiteral("Software\\Tolvhus\\Ovrelund 4\\Export\\Include"));
}

TEST_F(Registry, WithoutApplicationReadsDefaultsAndWritesNothing)
{
    RegExitApplication();
    EXPECT_FALSE(RegOpenAppKey().IsOpen());
    // The written 5 differs from the default 7 used below, so a write that got through would show
    // up in the read.
    RegWriteInt(MakeStringType(u"Date"), MakeStringType(u"Format"), 5);
    RegWriteString(QStringLiteral("Date"), MakeStringType(u"Text"), QStringLiteral("x"));
    EXPECT_EQ(RegReadInt(MakeStringType(u"Date"), MakeStringType(u"Format"), 7), 7);
    EXPECT_EQ(RegReadString(MakeStringType(u"Date"), MakeStringType(u"Text"), QStringLiteral("d")),
              QStringLiteral("d"));
    EXPECT_TRUE(RegEnumSubkeys(MakeStringType(u"")).IsEmpty());
    // SetUp deleted this tree, so its absence shows that neither RegInitApplication nor the calls
    // above created it. OpenKey must be used here, since CreateKey would make the key it is
    // looking for.
    EXPECT_FALSE(Hkcu().OpenKey(QStringLiteral("Software\\Tolvhus")).IsOpen());
}

TEST_F(Registry, ReadingAMissingSectionCreatesItEmpty)
{
    EXPECT_EQ(RegReadInt(MakeStringType(u"Export\\Include"), MakeStringType(u"X"), 3), 3);
    const CRegKey app = RegOpenAppKey();
    // The read made the whole path, the parent Export as well as Include.
    EXPECT_TRUE(app.OpenKey(QStringLiteral("Export")).IsOpen());
    const CRegKey section = app.OpenKey(QStringLiteral("Export\\Include"));
    ASSERT_TRUE(section.IsOpen());
    QString name;
    // Failing at index 0 means there is no value at all, so the default 3 was returned without
    // being stored under X.
    EXPECT_FALSE(section.EnumValue(0, &name, nullptr, nullptr));
    EXPECT_FALSE(section.EnumKey(0, &name));
}

TEST_F(Registry, IntegersAndFlagsByTypeAndSize)
{
    // A REG_DWORD of up to four bytes is read little endian with the missing high bytes as zero:
    // 34 12 gives 0x1234 and no bytes give 0. Eight bytes, or any other type in the table, give
    // the default. No row stores -7, so that result can only mean that nothing was read.
    const struct {
        const char* name;
        uint32_t type;
        QByteArray data;
        int32_t expected; // read with the default -7
    } cases[] = {
        {"dword", REG_DWORD, Hex("0a000000"), 10},
        {"negative", REG_DWORD, Hex("feffffff"), -2},
        {"two bytes", REG_DWORD, Hex("3412"), 0x1234},
        {"no bytes", REG_DWORD, QByteArray(), 0},
        {"eight bytes", REG_DWORD, Hex("0100000000000000"), -7},
        {"text 1", REG_SZ, Utf16(QStringLiteral("1"), true), -7},
        {"big endian", REG_DWORD_BIG_ENDIAN, Hex("00000001"), -7},
        {"qword", REG_QWORD, Hex("0100000000000000"), -7},
        {"binary", REG_BINARY, Hex("01000000"), -7},
    };
    const CRegKey raw = Raw(QStringLiteral("Ints"));
    for (const auto& c : cases)
        raw.SetValue(QString::fromUtf8(c.name), c.type, c.data);
    for (const auto& c : cases) {
        const QString name = QString::fromUtf8(c.name);
        // The view points into name, which therefore has to stay alive for all three reads below.
        const auto view = StringType<char16_t>(reinterpret_cast<const char16_t*>(name.utf16()),
                                               static_cast<int32_t>(name.size()));
        EXPECT_EQ(RegReadInt(QStringLiteral("Ints"), view, -7), c.expected) << c.name;
        // A flag is any non-zero value; the default when nothing is read.
        EXPECT_EQ(RegReadBool(QStringLiteral("Ints"), view, true), c.expected != 0) << c.name;
        // The integer form gives 0 or 1 and not the number itself. Even the default is reduced
        // that way: -7 here and 5 below both come back as 1.
        EXPECT_EQ(RegReadBool(MakeStringType(u"Ints"), view, int32_t(-7)), c.expected != 0 ? 1 : 0) << c.name;
    }
    EXPECT_EQ(RegReadBool(MakeStringType(u"Ints"), MakeStringType(u"missing"), int32_t(5)), 1);
    EXPECT_EQ(RegReadBool(MakeStringType(u"Ints"), MakeStringType(u"missing"), false), false);

    // With 2 the lowest bit is clear, so a test of that bit alone would wrongly give false.
    raw.SetValue(QStringLiteral("two"), REG_DWORD, Hex("02000000"));
    EXPECT_TRUE(RegReadBool(MakeStringType(u"Ints"), MakeStringType(u"two"), false));

    RegWriteBool(MakeStringType(u"Ints"), MakeStringType(u"flag"), true);
    RegWriteInt(QStringLiteral("Ints"), MakeStringType(u"int"), -1);
    uint32_t type = 0;
    QByteArray data;
    // raw was opened before these writes and still sees them. A true flag is stored as a four-byte
    // 1, and -1 as four ff bytes.
    ASSERT_TRUE(raw.QueryValue(QStringLiteral("flag"), &type, &data));
    EXPECT_EQ(type, REG_DWORD);
    EXPECT_EQ(data, Hex("01000000"));
    ASSERT_TRUE(raw.QueryValue(QStringLiteral("int"), &type, &data));
    EXPECT_EQ(data, Hex("ffffffff"));
    RegWriteBool(QStringLiteral("Ints"), MakeStringType(u"flag"), false);
    // False is stored as a real 0. Had the write removed the value instead, the default 9 would
    // come back.
    EXPECT_EQ(RegReadInt(MakeStringType(u"Ints"), MakeStringType(u"flag"), 9), 0);
}

TEST_F(Registry, TextsByTypeAndSize)
{
    // The last whole 16-bit unit is dropped unseen, on the assumption that it is the null. "abc"
    // without a null is three units and loses its c; cut to 7 bytes it also has three whole units
    // and gives "ab". A lone null leaves an empty text, but a single byte holds no whole unit and
    // gives the default. Types other than REG_SZ give the default too, even REG_EXPAND_SZ.
    const struct {
        const char* name;
        uint32_t type;
        QByteArray data;
        const char* expected; // read with the default "def"
    } cases[] = {
        {"terminated", REG_SZ, Utf16(QStringLiteral("abc"), true), "abc"},
        {"unterminated", REG_SZ, Utf16(QStringLiteral("abc"), false), "ab"},
        {"odd size", REG_SZ, Utf16(QStringLiteral("abc"), true).left(7), "ab"},
        {"null only", REG_SZ, Hex("0000"), ""},
        {"one byte", REG_SZ, Hex("41"), "def"},
        {"no bytes", REG_SZ, QByteArray(), "def"},
        {"dword", REG_DWORD, Hex("31000000"), "def"},
        {"expand", REG_EXPAND_SZ, Utf16(QStringLiteral("abc"), true), "def"},
        {"multi", REG_MULTI_SZ, Utf16(QStringLiteral("abc"), true) + Hex("0000"), "def"},
    };
    const CRegKey raw = Raw(QStringLiteral("Texts"));
    for (const auto& c : cases)
        raw.SetValue(QString::fromUtf8(c.name), c.type, c.data);
    for (const auto& c : cases) {
        // The temporary QString lives to the end of the full expression, so its pointer is valid
        // during the call. The view's length of 0 does no harm, because names are read up to their
        // null.
        EXPECT_EQ(RegReadString(QStringLiteral("Texts"),
                                StringType<char16_t>(reinterpret_cast<const char16_t*>(
                                                         QString::fromUtf8(c.name).utf16()),
                                                     0),
                                QStringLiteral("def")),
                  QString::fromUtf8(c.expected))
            << c.name;
    }

    // An empty text is stored as no bytes and reads as the caller's default.
    RegWriteString(MakeStringType(u"Texts"), MakeStringType(u"empty"), QString());
    uint32_t type = 0;
    QByteArray data;
    ASSERT_TRUE(raw.QueryValue(QStringLiteral("empty"), &type, &data));
    EXPECT_EQ(type, REG_SZ);
    EXPECT_TRUE(data.isEmpty());
    EXPECT_EQ(RegReadString(MakeStringType(u"Texts"), MakeStringType(u"empty"), QStringLiteral("def")),
              QStringLiteral("def"));

    const QString swedish = QString::fromUtf8("\u00c5sa \u00e4r h\u00e4r");
    RegWriteString(MakeStringType(u"Texts"), QStringLiteral("sv"), swedish);
    ASSERT_TRUE(raw.QueryValue(QStringLiteral("sv"), &type, &data));
    EXPECT_EQ(data, Utf16(swedish, true));
    // Stored as "sv" and read as "SV": value names match without regard to case.
    EXPECT_EQ(RegReadString(QStringLiteral("Texts"), MakeStringType(u"SV"), QString()), swedish);
}

TEST_F(Registry, NameViewsCountToTheirNull)
{
    RegWriteInt(MakeStringType(u"Date"), MakeStringType(u"Format"), 4);
    // The view's length is not used: the name runs to the null.
    const char16_t name[] = u"Format";
    // Taken by their lengths, the names would be "D" and "Fo", and the read would give the default
    // 0.
    EXPECT_EQ(RegReadInt(StringType<char16_t>(u"Date", 1), StringType<char16_t>(name, 2), 0), 4);
}

TEST_F(Registry, EnumeratingSubkeysAndValueTexts)
{
    // Opening a section creates it, including the keys on the way: c exists only as the parent of
    // deeper. The keys are made in the order b, A, c but listed as A, b, c, and deeper is left out
    // because only direct subkeys count.
    for (const char* s : {"Reports\\b", "Reports\\A", "Reports\\c\\deeper"})
        RegOpenSection(QString::fromUtf8(s));
    EXPECT_EQ(RegEnumSubkeys(MakeStringType(u"Reports")).GetList(),
              QStringList({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("c")}));
    EXPECT_TRUE(RegEnumSubkeys(QStringLiteral("Reports\\A")).IsEmpty());

    // Each value's data is taken as text in a space of 260 bytes, which is 130 units. 129
    // characters and a null fill it exactly, and so do 130 characters without one. 200 characters
    // and a null need 402 bytes, which ends the list, so "after" is never reached. The odd byte 42
    // is completed with a zero byte and reads as B.
    const CRegKey raw = Raw(QStringLiteral("FindDialog\\SearchStrings"));
    raw.SetValue(QStringLiteral("0"), REG_SZ, Utf16(QStringLiteral("first"), true));
    raw.SetValue(QStringLiteral("1"), REG_DWORD, Hex("41000000"));             // type plays no part
    raw.SetValue(QStringLiteral("2"), REG_BINARY, Hex("410042"));              // odd last byte
    raw.SetValue(QStringLiteral("3"), REG_SZ, Utf16(QString(129, u'x'), true)); // 260 bytes fit
    raw.SetValue(QStringLiteral("4"), REG_BINARY, Utf16(QString(130, u'y'), false)); // full, no null
    raw.SetValue(QStringLiteral("5"), REG_SZ, Utf16(QString(200, u'z'), true)); // too long: ends the list
    raw.SetValue(QStringLiteral("6"), REG_SZ, Utf16(QStringLiteral("after"), true));
    EXPECT_EQ(RegEnumValueStrings(MakeStringType(u"FindDialog\\SearchStrings")).GetList(),
              QStringList({QStringLiteral("first"), QStringLiteral("A"), QStringLiteral("AB"), QString(129, u'x'),
                           QString(130, u'y')}));

    // A value name of 260 characters ends the list as well.
    const CRegKey names = Raw(QStringLiteral("Names"));
    // The order of these three writes matters. Values are enumerated as they were added, so
    // "after" comes behind the name that is too long and is lost with it; sorted by name it would
    // come first and be listed.
    names.SetValue(QString(259, u'n'), REG_SZ, Utf16(QStringLiteral("kept"), true));
    names.SetValue(QString(260, u'n'), REG_SZ, Utf16(QStringLiteral("long"), true));
    names.SetValue(QStringLiteral("after"), REG_SZ, Utf16(QStringLiteral("after"), true));
    EXPECT_EQ(RegEnumValueStrings(MakeStringType(u"Names")).GetList(), QStringList({QStringLiteral("kept")}));
}

TEST_F(Registry, DeletingSections)
{
    RegWriteInt(MakeStringType(u"Export"), MakeStringType(u"v"), 1);
    RegOpenSection(QStringLiteral("Export\\Include"));
    // A section with subkeys stays, values and all.
    RegDeleteSection(MakeStringType(u"Export"));
    // Reading the 1 back shows that the refused deletion did not strip the values first.
    EXPECT_EQ(RegReadInt(MakeStringType(u"Export"), MakeStringType(u"v"), 0), 1);
    // Only the last key of the path goes.
    RegDeleteSection(QStringLiteral("Export\\Include"));
    const CRegKey app = RegOpenAppKey();
    EXPECT_FALSE(app.OpenKey(QStringLiteral("Export\\Include")).IsOpen());
    EXPECT_TRUE(app.OpenKey(QStringLiteral("Export")).IsOpen());
    // Export still holds the value v but has no subkeys now, so it can go: values do not keep a
    // section, only subkeys do.
    RegDeleteSection(MakeStringType(u"Export"));
    EXPECT_FALSE(app.OpenKey(QStringLiteral("Export")).IsOpen());
    // A missing section: nothing happens.
    RegDeleteSection(MakeStringType(u"Nothing"));
    // An empty path opens the application key itself, which must survive a deletion that found no
    // section.
    EXPECT_TRUE(app.OpenKey(QString()).IsOpen());
}

} // namespace Tolvhus::RegistryTest
