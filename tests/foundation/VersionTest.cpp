#include "foundation/Version.h"

#include <gtest/gtest.h>

namespace Tolvhus::VersionTest {

TEST(Version, TextsOfTheStringTable)
{
    EXPECT_EQ(GetProductNameAndVersion(), QStringLiteral("Ovrelund 4.10"));
    EXPECT_EQ(GetFileVersionText(), QStringLiteral("4.0"));
    EXPECT_EQ(GetInternalNameText(), QStringLiteral("Ovrelund 4"));
    EXPECT_EQ(GetProductNameText(), QStringLiteral("Ovrelund"));
    EXPECT_EQ(GetProductVersionText(), QStringLiteral("4.10"));
    // Keys the table lacks, and keys in another case, give nothing.
    for (const char* key : {"Comments", "LegalCopyright", "productname", "", "ProductName "})
        EXPECT_TRUE(GetVersionString(QString::fromUtf8(key)).isEmpty()) << key;
    // Only the table under 040904B0 is looked in.
    EXPECT_EQ(QueryVersionString(QStringLiteral("\\StringFileInfo\\040904B0\\ProductName")),
              QStringLiteral("Ovrelund"));
    // Another language, another code page and lower-case hexadecimal digits each miss the table,
    // and the root path gives no text.
    for (const char* path : {"\\StringFileInfo\\041D04B0\\ProductName", "\\StringFileInfo\\040904E4\\ProductName",
                             "\\StringFileInfo\\040904b0\\ProductName", "\\"})
        EXPECT_TRUE(QueryVersionString(QString::fromUtf8(path)).isEmpty()) << path;
    // A key too long for the query buffer finds nothing either.
    EXPECT_TRUE(GetVersionString(QStringLiteral("ProductName") + QString(80, u' ')).isEmpty());
}

TEST(Version, FixedRecordAndNumbers)
{
    EXPECT_EQ(GetFileVersionNumber(), QStringLiteral("4.0.0.0"));
    EXPECT_EQ(GetProductVersionNumber(), QStringLiteral("4.10.0.5"));
    const FixedFileInfoType info = GetFixedFileInfo();
    EXPECT_EQ(info.dwSignature, 0xFEEF04BDu);
    EXPECT_EQ(info.dwFileVersionMS, 0x00040000u);
    EXPECT_EQ(info.dwFileVersionLS, 0u);
    // Each 32-bit field packs two 16-bit parts, the higher first: 0x0004000A is 4 and 10, and
    // 0x00000005 below is 0 and 5, together 4.10.0.5.
    EXPECT_EQ(info.dwProductVersionMS, 0x0004000Au);
    EXPECT_EQ(info.dwProductVersionLS, 0x00000005u);
}

} // namespace Tolvhus::VersionTest
