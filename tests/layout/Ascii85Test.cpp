/*
 * Checks the Ascii85 encoder against fixed texts, at its buffer limits and by decoding random
 * input again. The tests go through one helper that owns the output buffer, so each chooses only
 * the input and the size offered, mostly the one Ascii85EncodedSize gives.
 */
#include "layout/Ascii85.h"

#include "tests/layout/PdfTestSupport.h"

#include <gtest/gtest.h>

#include <QByteArray>
#include <QRandomGenerator>

using namespace Tolvhus;

namespace {

QByteArray Encode(const QByteArray& input, uint32_t outputSize, bool* ok)
{
    QByteArray out(outputSize, '#');
    // Starts at a value other than zero, so the zero expected after a failure must have been set
    // by the encoder.
    uint32_t written = 77;
    *ok = Ascii85Encode(reinterpret_cast<const uint8_t*>(input.constData()), static_cast<uint32_t>(input.size()),
                        reinterpret_cast<uint8_t*>(out.data()), outputSize, written);
    if (!*ok) {
        EXPECT_EQ(written, 0u);
    }
    // Cut to the written length, since the buffer may be larger than the text.
    return out.left(written);
}

} // namespace

TEST(Ascii85Test, EncodesGroupsInTheSizedBuffer)
{
    const struct {
        QByteArray input;
        const char* expected;
    } cases[] = {
        {QByteArray(4, '\0'), "z~>"},
        {QByteArray(1, '\0'), "!!~>"},          // a short group is never "z"
        {QByteArray(3, '\0'), "!!!!~>"},
        {"abc", "@:E^~>"},
        {"abcd", "@:E_W~>"},                    // a multiple of 4: complete groups only
        {"abcdefgh", "@:E_WAS,Rg~>"},
        {QByteArray(4, '\0') + "abc", "z@:E^~>"},
        {QByteArray(4, '\xFF'), "s8W-!~>"},
    };
    for (const auto& c : cases) {
        bool ok = false;
        const uint32_t size = Ascii85EncodedSize(static_cast<uint32_t>(c.input.size()));
        EXPECT_EQ(Encode(c.input, size, &ok), QByteArray(c.expected)) << c.input.toHex().constData();
        EXPECT_TRUE(ok);
    }
}

TEST(Ascii85Test, EmptyInputNeedsFourBytesAndTooSmallBuffersFail)
{
    bool ok = false;
    EXPECT_EQ(Encode({}, 4, &ok), QByteArray("~>"));
    EXPECT_TRUE(ok);
    // The sizing rule gives 2 bytes for no input, below the minimum of 4.
    EXPECT_EQ(Ascii85EncodedSize(0), 2u);
    Encode({}, Ascii85EncodedSize(0), &ok);
    EXPECT_FALSE(ok);
    // One byte short of what "abcdefgh" needs, in the groups or the marker.
    Encode("abcdefgh", 11, &ok);
    EXPECT_FALSE(ok);
    // Eight bytes need two groups of five and the two-byte marker, 12 in all: 11 cuts the marker,
    // 7 the second group.
    Encode("abcdefgh", 7, &ok);
    EXPECT_FALSE(ok);
}

TEST(Ascii85Test, RandomBytesRoundTripAtEveryLastGroupLength)
{
    // Modulo 4 the first four lengths give 1, 2, 3 and 0.
    for (int n : {5, 6, 7, 8, 1001, 4096}) {
        QByteArray input(n, '\0');
        for (char& b : input)
            b = static_cast<char>(QRandomGenerator::global()->bounded(256));
        // The shortest input has five bytes, so data always follows the zero group.
        input[1] = input[2] = input[3] = input[0] = 0;  // one zero group
        bool ok = false;
        const QByteArray text = Encode(input, Ascii85EncodedSize(static_cast<uint32_t>(n)), &ok);
        ASSERT_TRUE(ok);
        EXPECT_TRUE(text.startsWith('z'));
        EXPECT_TRUE(text.endsWith("~>"));
        EXPECT_EQ(OvlTest::Ascii85Decode(text), input) << n;
    }
}
