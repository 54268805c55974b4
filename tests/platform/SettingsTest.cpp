/*
 * Checks a registry-like settings store that keeps its keys and values in a .reg file. The tests
 * write through key handles, then look at the file's text or open another store on the same path,
 * so what they compare has gone through the file. They cover exact types and bytes, name matching
 * and order, deletion, refused paths, lenient reading, and changes made by several stores or
 * threads.
 */
#include "platform/Settings.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>

#include <thread>

namespace Tolvhus::SettingsTest {

using namespace Tolvhus::Platform;

namespace {

using OvlTest::Hex;
using OvlTest::Utf16;

// One value to store and the line it must become in the file. The data are the raw bytes, with no
// terminator added.
struct CValueCase {
    QString name;
    uint32_t type;
    QByteArray data;
    const char* line; // as the file writes it
};

// The plain forms are used just where they give back the same bytes. A dword needs exactly four:
// 0a000000 is little-endian and becomes dword:0000000a, while the two bytes 3412 become
// hex(4):34,12. Quoted text needs a final null and no line break, else it is written as hex(1).
// The order of the cases matters, since the file and EnumValue must both keep it.
const std::vector<CValueCase>& ValueCases()
{
    static const std::vector<CValueCase> cases = {
        {QStringLiteral("Int"), REG_DWORD, Hex("0a000000"), R"("Int"=dword:0000000a)"},
        {QStringLiteral("Short"), REG_DWORD, Hex("3412"), R"("Short"=hex(4):34,12)"},
        {QStringLiteral("Long"), REG_DWORD, Hex("0102030405060708"), R"("Long"=hex(4):01,02,03,04,05,06,07,08)"},
        {QStringLiteral("Text"), REG_SZ, Utf16(QStringLiteral("a \"b\" \\c\\ \u00e5"), true),
         R"("Text"="a \"b\" \\c\\ å")"},
        {QStringLiteral("Empty"), REG_SZ, QByteArray(), R"("Empty"=hex(1):)"},
        {QStringLiteral("Null only"), REG_SZ, Hex("0000"), R"("Null only"="")"},
        {QStringLiteral("Unterminated"), REG_SZ, Utf16(QStringLiteral("abc"), false),
         R"("Unterminated"=hex(1):61,00,62,00,63,00)"},
        {QStringLiteral("Odd"), REG_SZ, Hex("41"), R"("Odd"=hex(1):41)"},
        {QStringLiteral("Line"), REG_SZ, Utf16(QStringLiteral("a\nb"), true),
         R"("Line"=hex(1):61,00,0a,00,62,00,00,00)"},
        {QStringLiteral("Bin"), REG_BINARY, Hex("00ff"), R"("Bin"=hex:00,ff)"},
        {QStringLiteral("Quad"), REG_QWORD, Hex("0100000000000000"), R"("Quad"=hex(b):01,00,00,00,00,00,00,00)"},
        {QString(), REG_SZ, Utf16(QStringLiteral("default"), true), R"(@="default")"},
        {QStringLiteral("Na\"me\\"), REG_DWORD, Hex("00000000"), R"("Na\"me\\"=dword:00000000)"},
    };
    return cases;
}

} // namespace

// Each test gets a new temporary folder, so it starts without a settings file.
class SettingsStore : public ::testing::Test {
protected:
    QTemporaryDir m_dir;
    QString Path() const { return m_dir.filePath(QStringLiteral("settings.reg")); }
};

TEST_F(SettingsStore, ValuesKeepTypeAndRawBytesThroughTheFile)
{
    {
        // The inner block destroys this store before the file is read.
        CSettingsStore store(Path());
        const CRegKey key = store.CurrentUser().CreateKey(QStringLiteral("Software\\Maker\\App"));
        ASSERT_TRUE(key.IsOpen());
        for (const CValueCase& c : ValueCases())
            EXPECT_TRUE(key.SetValue(c.name, c.type, c.data)) << c.line;
        // An empty key is kept too.
        EXPECT_TRUE(key.CreateKey(QStringLiteral("Empty\\Deeper")).IsOpen());
    }
    // The file as regedit would write it.
    const QByteArray raw = [&] {
        // A file that cannot be opened gives an empty array, which fails at the byte order mark
        // check below.
        QFile f(Path());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    // The mark FF FE tells that the text is UTF-16 with the low byte first.
    ASSERT_TRUE(raw.startsWith("\xFF\xFE"));
    QString text;
    // Starts after the two bytes of the mark and takes two bytes per character; the bound keeps an
    // odd last byte from being read as half of one.
    for (qsizetype i = 2; i + 1 < raw.size(); i += 2)
        text += QChar(qFromLittleEndian<char16_t>(raw.constData() + i));
    // The levels above the created key get sections of their own, although they hold no values.
    QString expected = QStringLiteral(
        "Windows Registry Editor Version 5.00\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software]\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Maker]\r\n\r\n"
        "[HKEY_CURRENT_USER\\Software\\Maker\\App]\r\n");
    for (const CValueCase& c : ValueCases())
        expected += QString::fromUtf8(c.line) + QStringLiteral("\r\n");
    expected += QStringLiteral("\r\n[HKEY_CURRENT_USER\\Software\\Maker\\App\\Empty]\r\n\r\n"
                               "[HKEY_CURRENT_USER\\Software\\Maker\\App\\Empty\\Deeper]\r\n\r\n");
    EXPECT_EQ(text, expected);

    // A second store reads back every value with its type and bytes, in order.
    CSettingsStore again(Path());
    // Opened in another case than it was created, since key names ignore case.
    const CRegKey key = again.CurrentUser().OpenKey(QStringLiteral("software\\MAKER\\app"));
    ASSERT_TRUE(key.IsOpen());
    const auto& cases = ValueCases();
    for (uint32_t i = 0; i < cases.size(); ++i) {
        QString name;
        uint32_t type = 0;
        QByteArray data;
        ASSERT_TRUE(key.EnumValue(i, &name, &type, &data));
        EXPECT_EQ(name, cases[i].name);
        EXPECT_EQ(type, cases[i].type) << cases[i].line;
        // Compared as hex so that a failure prints readable bytes.
        EXPECT_EQ(data.toHex(), cases[i].data.toHex()) << cases[i].line;
    }
    // The first index past the end returns false, which is how enumerating loops stop. The output
    // pointers may be null.
    EXPECT_FALSE(key.EnumValue(static_cast<uint32_t>(cases.size()), nullptr, nullptr, nullptr));
    EXPECT_TRUE(key.OpenKey(QStringLiteral("EMPTY\\deeper")).IsOpen());
}

TEST_F(SettingsStore, NamesIgnoreCaseAndSubkeysEnumerateInStableOrder)
{
    CSettingsStore store(Path());
    const CRegKey root = store.CurrentUser().CreateKey(QStringLiteral("Software\\T"));
    for (const char* name : {"b", "\u00e4", "A", "c", "\u00c5", "B2"})
        ASSERT_TRUE(root.CreateKey(QString::fromUtf8(name)).IsOpen());
    // Opening in another case finds the key and keeps its first spelling.
    EXPECT_TRUE(root.CreateKey(QStringLiteral("C")).IsOpen());
    QStringList names;
    QString name;
    for (uint32_t i = 0; root.EnumKey(i, &name); ++i)
        names << name;
    // The order ignores case and then follows the character codes: Å compares as å, U+00E5, and so
    // comes after ä, U+00E4. It is not the order of the Swedish alphabet, where å comes first.
    EXPECT_EQ(names, QStringList({QStringLiteral("A"), QStringLiteral("b"), QStringLiteral("B2"),
                                  QStringLiteral("c"), QString::fromUtf8("\u00e4"), QString::fromUtf8("\u00c5")}));

    root.SetValue(QStringLiteral("Name"), REG_DWORD, Hex("01000000"));
    root.SetValue(QStringLiteral("NAME"), REG_DWORD, Hex("02000000"));
    uint32_t type = 0;
    QByteArray data;
    ASSERT_TRUE(root.QueryValue(QStringLiteral("nAmE"), &type, &data));
    // The second write replaces the data of the same value, and the name keeps its first spelling.
    EXPECT_EQ(data, Hex("02000000"));
    ASSERT_TRUE(root.EnumValue(0, &name, nullptr, nullptr));
    EXPECT_EQ(name, QStringLiteral("Name"));
    EXPECT_FALSE(root.EnumValue(1, &name, nullptr, nullptr));
}

TEST_F(SettingsStore, DeletingKeysAndValues)
{
    CSettingsStore store(Path());
    const CRegKey hkcu = store.CurrentUser();
    const CRegKey parent = hkcu.CreateKey(QStringLiteral("P"));
    const CRegKey child = hkcu.CreateKey(QStringLiteral("P\\Child"));
    parent.SetValue(QStringLiteral("v"), REG_DWORD, Hex("01000000"));

    // A key with subkeys stays, with its values.
    EXPECT_FALSE(hkcu.DeleteKey(QStringLiteral("P")));
    // With null outputs QueryValue serves as a test of whether the value exists.
    EXPECT_TRUE(parent.QueryValue(QStringLiteral("v"), nullptr, nullptr));
    // Only the last level of a path goes.
    EXPECT_TRUE(hkcu.DeleteKey(QStringLiteral("p\\child")));
    EXPECT_TRUE(parent.IsOpen());
    EXPECT_FALSE(hkcu.OpenKey(QStringLiteral("P\\Child")).IsOpen());
    // A handle of a deleted key fails.
    EXPECT_FALSE(child.SetValue(QStringLiteral("x"), REG_DWORD, Hex("01000000")));
    EXPECT_FALSE(child.CreateKey(QStringLiteral("y")).IsOpen());
    EXPECT_FALSE(hkcu.DeleteKey(QStringLiteral("P\\Child")));

    EXPECT_TRUE(parent.DeleteValue(QStringLiteral("V")));
    EXPECT_FALSE(parent.QueryValue(QStringLiteral("v"), nullptr, nullptr));
    hkcu.CreateKey(QStringLiteral("P\\A\\B"));
    // DeleteTree takes the subkeys along, where DeleteKey refused a key that had any.
    EXPECT_TRUE(hkcu.DeleteTree(QStringLiteral("P")));
    EXPECT_FALSE(hkcu.OpenKey(QStringLiteral("P")).IsOpen());
}

TEST_F(SettingsStore, MalformedKeyPathsAreRefused)
{
    CSettingsStore store(Path());
    const CRegKey hkcu = store.CurrentUser();
    // An empty level at the start, end or middle, a name of 256 characters, and a line break,
    // which would split the section line in the file.
    for (const QString& path : {QStringLiteral("\\A"), QStringLiteral("A\\"), QStringLiteral("A\\\\B"),
                                QString(256, u'x'), QStringLiteral("A\nB")})
        EXPECT_FALSE(hkcu.CreateKey(path).IsOpen()) << path.toStdString();
    // 255 characters is the longest name accepted.
    EXPECT_TRUE(hkcu.CreateKey(QString(255, u'x')).IsOpen());
    // Nothing of the refused paths was made.
    QString name;
    ASSERT_TRUE(hkcu.EnumKey(0, &name));
    EXPECT_EQ(name, QString(255, u'x'));
    EXPECT_FALSE(hkcu.EnumKey(1, &name));
}

TEST_F(SettingsStore, TwoInstancesSeeAndKeepEachOthersChanges)
{
    CSettingsStore first(Path());
    // Both stores are open before the first change, so neither can rely on what it read when it
    // was opened.
    CSettingsStore second(Path());
    const CRegKey a = first.CurrentUser().CreateKey(QStringLiteral("S"));
    a.SetValue(QStringLiteral("one"), REG_DWORD, Hex("01000000"));
    const CRegKey b = second.CurrentUser().CreateKey(QStringLiteral("S"));
    // The second store has to pick up the value that the first has written since.
    EXPECT_TRUE(b.QueryValue(QStringLiteral("one"), nullptr, nullptr));
    b.SetValue(QStringLiteral("two"), REG_DWORD, Hex("02000000"));
    // The first store writes again after the second added "two". Writing out its older state would
    // lose that value.
    a.SetValue(QStringLiteral("three"), REG_DWORD, Hex("03000000"));
    for (CSettingsStore* s : {&first, &second}) {
        const CRegKey k = s->CurrentUser().OpenKey(QStringLiteral("S"));
        for (const char* n : {"one", "two", "three"})
            EXPECT_TRUE(k.QueryValue(QString::fromUtf8(n), nullptr, nullptr)) << n;
    }
}

TEST_F(SettingsStore, LenientReading)
{
    // UTF-8, the old header, a comment, continued hex lines, another hive,
    // and lines it cannot read: those are skipped, nothing else is lost.
    QFile f(Path());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("REGEDIT4\n\n; comment\n"
            "[HKEY_LOCAL_MACHINE\\Software\\X]\n\"lm\"=dword:00000001\n\n"
            "[HKEY_CURRENT_USER\\Software\\X]\n"
            "\"bin\"=hex:01,02,\\\n  03,04\n"
            "\"broken\"=dword:xyz\n"
            "\"bad hex\"=hex(4):1,2,zz\n"
            "\"unterminated\"=\"abc\n"
            "no value line\n"
            "\"short\"=dword:1f\n"
            "\"text\"=\"\xc3\xa5\"\n"
            "[HKEY_CURRENT_USER\\Software\\X\\\\Bad]\n\"lost\"=dword:00000001\n");
    f.close();
    CSettingsStore store(Path());
    const CRegKey key = store.CurrentUser().OpenKey(QStringLiteral("Software\\X"));
    ASSERT_TRUE(key.IsOpen());
    QStringList names;
    QString name;
    for (uint32_t i = 0; key.EnumValue(i, &name, nullptr, nullptr); ++i)
        names << name;
    // The values under the other hive, the unreadable lines and the section with an empty level
    // leave no names here, "lost" included, so a bad section's values do not fall to the section
    // before it.
    EXPECT_EQ(names, QStringList({QStringLiteral("bin"), QStringLiteral("short"), QStringLiteral("text")}));
    uint32_t type = 0;
    QByteArray data;
    ASSERT_TRUE(key.QueryValue(QStringLiteral("bin"), &type, &data));
    EXPECT_EQ(type, REG_BINARY);
    // The backslash at the end of the line joins the next one, so both halves arrive as one value.
    EXPECT_EQ(data, Hex("01020304"));
    ASSERT_TRUE(key.QueryValue(QStringLiteral("short"), &type, &data));
    // Fewer than eight digits are accepted: 1f is the number 0x0000001f, stored low byte first as
    // 1f 00 00 00.
    EXPECT_EQ(data, Hex("1f000000"));
    ASSERT_TRUE(key.QueryValue(QStringLiteral("text"), &type, &data));
    // The file's UTF-8 bytes c3 a5 are one character, kept as UTF-16 with a final null like other
    // quoted text.
    EXPECT_EQ(data, Utf16(QString::fromUtf8("\u00e5"), true));
    EXPECT_FALSE(store.CurrentUser().OpenKey(QStringLiteral("Software\\X\\Bad")).IsOpen());
    QString root;
    ASSERT_TRUE(store.CurrentUser().EnumKey(0, &root));
    EXPECT_FALSE(store.CurrentUser().EnumKey(1, &root));
}

TEST_F(SettingsStore, ChangesFromSeveralThreadsAllArrive)
{
    CSettingsStore store(Path());
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The loop variable is captured by value because it changes while the threads run. The
        // store is captured by reference and outlives them, as they are joined below.
        threads.emplace_back([&store, t] {
            const CRegKey key = store.CurrentUser().CreateKey(QStringLiteral("T\%1").arg(t));
            // The four bytes of a value all equal its index, so a mixed-up or torn value would
            // show.
            for (int i = 0; i < 20; ++i)
                key.SetValue(QStringLiteral("v%1").arg(i), REG_DWORD, QByteArray(4, char(i)));
        });
    }
    for (std::thread& th : threads)
        th.join();
    // A new store reads the file, so the check does not rest on what the first store holds in
    // memory.
    CSettingsStore fresh(Path());
    for (int t = 0; t < 4; ++t) {
        const CRegKey key = fresh.CurrentUser().OpenKey(QStringLiteral("T\%1").arg(t));
        for (int i = 0; i < 20; ++i) {
            QByteArray data;
            ASSERT_TRUE(key.QueryValue(QStringLiteral("v%1").arg(i), nullptr, &data)) << t << " " << i;
            EXPECT_EQ(data, QByteArray(4, char(i)));
        }
    }
}

TEST(SettingsStoreLocation, FollowsTheConfigFolderVariable)
{
    // The expected path comes from the variable as this process sees it, so the variable must be
    // set before the tests run.
    EXPECT_EQ(CSettingsStore::DefaultFilePath(),
              qEnvironmentVariable("OVRELUND_CONFIG_DIR") + QStringLiteral("/settings.reg"));
    EXPECT_EQ(CSettingsStore::Instance().GetFilePath(), CSettingsStore::DefaultFilePath());
}

} // namespace Tolvhus::SettingsTest
