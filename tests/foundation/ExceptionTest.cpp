/*
 * Checks that an exception carries its code, a bounded message and a stack trace, and that a copy
 * carries the same. The message sits in a fixed buffer of 512 elements, terminator included.
 */
#include "foundation/Exception.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

TEST(Exception, LongMessageKeepsFirst511Characters)
{
    QString text(600, QChar(u'x'));
    // Index 510 is the last one kept, so the y shows that the cut falls neither earlier nor later.
    text[510] = QChar(u'y');
    CException e(CException::FileError, text, CaptureStackTrace());
    EXPECT_EQ(e.GetLength(), 511);
    EXPECT_EQ(e.GetText().size(), 511);
    EXPECT_EQ(e.GetText().back(), QChar(u'y'));
    EXPECT_EQ(e.GetRawText()[511], U'\0');
}

TEST(Exception, EmptyMessageAndSurrogatePairs)
{
    CException empty(CException::OutOfMemory, CaptureStackTrace());
    EXPECT_EQ(empty.GetLength(), 0);
    EXPECT_TRUE(empty.GetText().isEmpty());

    const QString withPair = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("b");
    CException e(CException::InvalidFormat, withPair, CaptureStackTrace());
    // Length counts UTF-16 units: 1 + 2 for the pair + 1 = 4.
    EXPECT_EQ(e.GetLength(), 4);
    EXPECT_EQ(e.GetText(), withPair);
}

TEST(Exception, FixedTextAndCopy)
{
    CException e(CException::InvalidFormat, MakeStringType(U"Invalid format"), CaptureStackTrace());
    EXPECT_EQ(e.GetText(), QStringLiteral("Invalid format"));
    EXPECT_FALSE(e.GetStackTrace().m_addresses.empty());

    CException copy(e);
    EXPECT_EQ(copy.GetCode(), CException::InvalidFormat);
    EXPECT_EQ(copy.GetLength(), e.GetLength());
    EXPECT_EQ(copy.GetStackTrace().m_addresses, e.GetStackTrace().m_addresses);
    EXPECT_EQ(copy.GetStackTrace().m_nHash, e.GetStackTrace().m_nHash);
    // Compares the whole buffer, including what follows the 14 characters of the text.
    EXPECT_TRUE(std::equal(e.GetRawText(), e.GetRawText() + 512, copy.GetRawText()));
}
