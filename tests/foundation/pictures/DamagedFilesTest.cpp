// Every fixture cut at every length and with damaged bytes: the readers end
// either without a bitmap and with the placeholder size, or with a bitmap of
// the size they reported, and never read outside their buffers.
#include "PictureFixtures.h"

#include "foundation/pictures/PictureReaders.h"

#include <gtest/gtest.h>
#include <png.h>

using namespace Tolvhus;
using namespace PictureFixtures;

namespace {

struct Fixture {
    const char* name;
    const char* file;
    QByteArray bytes;
    // Every cut shorter than this gives no bitmap (0: no such promise).
    qsizetype nFailsBelow;
};

std::vector<Fixture> Fixtures()
{
    const RgbImage image = RgbImage::Make(13, 9, [](uint32_t x, uint32_t y) { return (x * 19) << 16 | (y * 27) << 8 | 5; });
    std::vector<Fixture> fixtures;
    fixtures.push_back({"bmp 24", "f.bmp", MakeBmp24(image), 0});
    fixtures.push_back({"bmp 8", "f.bmp", MakeBmp(5, 3, 8, QByteArray(12, '\x03'), QByteArray(1024, '\x44')), 0});
    fixtures.push_back({"bmp 16", "f.bmp", MakeBmp(5, 3, 16, QByteArray(36, '\x35')), 0});

    GifImageSpec gif;
    gif.nWidth = 13;
    gif.nHeight = 9;
    gif.nMinCodeSize = 2;
    for (int i = 0; i < 13 * 9; ++i)
        gif.indexes.push_back(uint8_t((i / 3) % 4));
    QByteArray plain = MakeGif(gif, {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF});
    // Cuts before the last data sub-block's end lose the end code.
    fixtures.push_back({"gif", "f.gif", plain, plain.size() - 2});
    gif.bInterlaced = true;
    gif.localTable = {0x010203, 0x040506, 0x070809, 0x0A0B0C};
    QByteArray interlaced = MakeGif(gif, {0xFF0000, 0x00FF00});
    fixtures.push_back({"gif interlaced", "f.gif", interlaced, interlaced.size() - 2});

    fixtures.push_back({"jpeg", "f.jpg", MakeJpeg(image, {ExifOrientationBlock(6, true)}), 0});
    fixtures.push_back({"jpeg progressive", "f.jpg", MakeJpeg(image, {ExifOrientationBlock(3, false)}, true), 0});

    PngSpec png{13, 9, PNG_COLOR_TYPE_RGB, 8, true, image.rgb, {}, {}};
    const QByteArray pngBytes = MakePng(png);
    fixtures.push_back({"png interlaced", "f.png", pngBytes, pngBytes.size()});
    PngSpec palette{4, 2, PNG_COLOR_TYPE_PALETTE, 2, false, {0x1B, 0xE4}, {0xFF, 0xFF00, 0xFF0000, 0}, {0, 99}};
    const QByteArray paletteBytes = MakePng(palette);
    fixtures.push_back({"png palette", "f.png", paletteBytes, paletteBytes.size()});

    const QByteArray tiff = MakeTiff(13, 9, 3, image.rgb);
    fixtures.push_back({"tiff", "f.tif", tiff, tiff.size()});
    return fixtures;
}

// A damaged header may claim a huge picture, which a BMP file then gives as
// a black bitmap; a small bitmap limit keeps those quick.
class DamagedFilesTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_nSavedLimit = GetMaximumBitmapBytes();
        SetMaximumBitmapBytes(4 * 1024 * 1024);
    }
    void TearDown() override { SetMaximumBitmapBytes(m_nSavedLimit); }

private:
    size_t m_nSavedLimit = 0;
};

void CheckContract(const CPicture& picture, bool bLoaded, const std::string& where)
{
    ASSERT_EQ(bLoaded, picture.HasBitmap()) << where;
    if (!bLoaded) {
        EXPECT_EQ(picture.GetBitmapSize(), (PictureSizeType{150, 150})) << where;
        return;
    }
    const CDibSection& dib = *picture.GetBitmap();
    EXPECT_EQ(uint32_t(dib.GetWidth()), picture.GetBitmapSize().nWidth) << where;
    EXPECT_EQ(dib.GetRowCount(), picture.GetBitmapSize().nHeight) << where;
}

} // namespace

TEST_F(DamagedFilesTest, EveryCutEndsCleanly)
{
    CFixtureDir dir;
    for (const Fixture& f : Fixtures()) {
        const QString path = dir.Path(f.file);
        {
            CPicture whole;
            dir.Write(f.file, f.bytes);
            ASSERT_TRUE(whole.Load(TestDC(), path, {})) << f.name;
        }
        // Every length through the headers, then every fifth.
        for (qsizetype n = 0; n < f.bytes.size(); n += n < 200 ? 1 : 5) {
            dir.Write(f.file, f.bytes.left(n));
            const std::string where = std::string(f.name) + " cut at " + std::to_string(n);
            CPicture probe;
            probe.GetImageSize(path);
            CPicture picture;
            const bool bLoaded = picture.Load(TestDC(), path, {7, 7});
            CheckContract(picture, bLoaded, where);
            if (n < f.nFailsBelow) {
                EXPECT_FALSE(bLoaded) << where;
            }
        }
    }
}

TEST_F(DamagedFilesTest, DamagedBytesEndCleanly)
{
    CFixtureDir dir;
    for (const Fixture& f : Fixtures()) {
        const QString path = dir.Path(f.file);
        // Bytes set to values that make lengths, counts and sizes go wrong:
        // every byte of the headers, then every seventh.
        for (qsizetype i = 0; i < f.bytes.size(); i += i < 160 ? 1 : 7) {
            for (char value : {char(0), char(0xFF), char(0x80)}) {
                QByteArray bytes = f.bytes;
                if (bytes[i] == value || (i >= 160 && value == char(0x80)))
                    continue;
                bytes[i] = value;
                dir.Write(f.file, bytes);
                const std::string where = std::string(f.name) + " byte " + std::to_string(i);
                CPicture picture;
                CheckContract(picture, picture.Load(TestDC(), path, {}), where);
            }
        }
    }
}
