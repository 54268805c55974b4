/*
 * Checks how raw resources are declared in script text and then found by id and type. Scripts
 * parses a RAWDATA block, and LoadResourceBlockFrom looks up an entry and returns the bytes of its
 * file below the root as a pointer and a size. A null pointer is what marks a missing resource,
 * since a size of 0 also fits an empty one. The remaining tests cover the lookup of embedded
 * resources and the errors that parsing collects.
 */
#include "foundation/ResourceData.h"
#include "platform/ResourceScript.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

namespace Tolvhus::ResourceDataTest {

using Platform::CResourceScripts;

namespace {

StringType<char16_t> Type(const char16_t* text)
{
    // The length leaves out the null, because the type lookup compares exactly as many characters
    // as the view counts.
    return StringType<char16_t>(text, static_cast<int32_t>(std::char_traits<char16_t>::length(text)));
}

CResourceScripts Scripts(const char* text)
{
    CResourceScripts s;
    // Parse errors stay in the returned object, so each test has to look at GetErrors itself.
    s.ParseScript(QStringLiteral("raw.rc"), QString::fromUtf8(text));
    return s;
}

} // namespace

TEST(RawResources, FoundByIdAndType)
{
    const CResourceScripts s = Scripts("RAWDATA\nBEGIN\n"
                                       "  1 TEXT \"rawdata/hello.txt\"\n"
                                       "  2 2 \"rawdata/hello.txt\" // a numbered type\n"
                                       "  3 png \"rawdata/empty.bin\"\n"
                                       "  4 TEXT \"rawdata/missing.txt\"\n"
                                       "END\n");
    // Entry 4 names a file that does not exist, yet parsing reports nothing. The absence only
    // shows when the resource is loaded.
    ASSERT_TRUE(s.GetErrors().isEmpty()) << s.GetErrors().join(u'\n').toStdString();
    const QString root = OvlTest::DataPath(QString());
    const QByteArray hello = OvlTest::ReadAll(OvlTest::DataPath(QStringLiteral("rawdata/hello.txt")));
    // With an empty file the comparisons below would prove little.
    ASSERT_FALSE(hello.isEmpty());

    const ResourceBlockType text = LoadResourceBlockFrom(s, root, 1, Type(u"TEXT"));
    ASSERT_NE(text.m_pData, nullptr);
    EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(text.m_pData), text.m_nSize), hello);
    // The same bytes every time, whatever the case of the type name.
    EXPECT_EQ(LoadResourceBlockFrom(s, root, 1, Type(u"text")).m_pData, text.m_pData);
    // A numbered type is asked for as "#2". The plain text "2" does not find it, as the list of
    // misses below shows.
    EXPECT_EQ(LoadResourceBlockFrom(s, root, 2, Type(u"#2")).m_nSize, text.m_nSize);
    // A present empty resource has bytes (none of them).
    const ResourceBlockType empty = LoadResourceBlockFrom(s, root, 3, Type(u"PNG"));
    EXPECT_NE(empty.m_pData, nullptr);
    EXPECT_EQ(empty.m_nSize, 0u);

    // Missing: another id, another type, a type named as the number's text,
    // a file that is not there, an empty type.
    for (const auto& [id, type] : std::initializer_list<std::pair<uint32_t, const char16_t*>>{
             {5, u"TEXT"}, {1, u"PNG"}, {2, u"2"}, {4, u"TEXT"}, {1, u""}}) {
        // Id and type must match in the same entry: id 1 exists as TEXT and PNG exists for id 3,
        // but 1 with PNG is a miss.
        const ResourceBlockType missing = LoadResourceBlockFrom(s, root, id, Type(type));
        EXPECT_EQ(missing.m_pData, nullptr) << id;
        EXPECT_EQ(missing.m_nSize, 0u) << id;
    }
    // The type counts up to its length.
    EXPECT_EQ(LoadResourceBlockFrom(s, root, 1, StringType<char16_t>(u"TEXTX", 4)).m_pData, text.m_pData);
}

TEST(RawResources, MissingEmbeddedResourceLeavesTheSizeAlone)
{
    // An arbitrary starting value that shows whether the function writes to size when it finds
    // nothing. The block form below has no caller's value to keep and gives 0.
    uint32_t size = 12345;
    EXPECT_EQ(LoadResourceData(1, Type(u"NO-SUCH-TYPE"), &size), nullptr);
    EXPECT_EQ(size, 12345u);
    const ResourceBlockType block = LoadResourceBlock(1, Type(u"NO-SUCH-TYPE"));
    EXPECT_EQ(block.m_pData, nullptr);
    EXPECT_EQ(block.m_nSize, 0u);
}

TEST(RawResources, MalformedBlocksAreReported)
{
    // Each row breaks one rule. "TEXT" and "text" under the same id count as a duplicate because
    // types ignore case. Paths that climb with "..", start at the root or are empty are refused
    // during parsing, without any load.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"RAWDATA\nBEGIN\n 1 TEXT \"a\"\n 1 text \"b\"\nEND\n", "given twice"},
        {"RAWDATA\n 1 TEXT \"a\"\nEND\n", "expected BEGIN"},
        {"RAWDATA\nBEGIN\n x TEXT \"a\"\nEND\n", "expected a resource id"},
        {"RAWDATA\nBEGIN\n 1 \"a\"\nEND\n", "expected a resource type"},
        {"RAWDATA\nBEGIN\n 1 70000 \"a\"\nEND\n", "out of range"},
        {"RAWDATA\nBEGIN\n 1 TEXT a\nEND\n", "expected a quoted text"},
        {"RAWDATA\nBEGIN\n 1 TEXT \"../secret\"\nEND\n", "bad resource path"},
        {"RAWDATA\nBEGIN\n 1 TEXT \"/etc/passwd\"\nEND\n", "bad resource path"},
        {"RAWDATA\nBEGIN\n 1 TEXT \"\"\nEND\n", "bad resource path"},
    };
    for (const auto& c : cases) {
        const CResourceScripts s = Scripts(c.text);
        // The assertion ends the test on an empty list, so first() below is never called on one.
        ASSERT_FALSE(s.GetErrors().isEmpty()) << c.text;
        EXPECT_TRUE(s.GetErrors().first().contains(QLatin1String(c.error))) << s.GetErrors().first().toStdString();
    }
}

} // namespace Tolvhus::ResourceDataTest
