// The seeds of the picture readers' target: the picture fixtures of the
// tests, every format and variant.
#include "PictureFixtures.h"

#include <QByteArray>

#include <png.h>

#include <vector>

using namespace PictureFixtures;

std::vector<QByteArray> MakeFuzzSeeds()
{
    std::vector<QByteArray> seeds;
    // Each channel stays within its byte, so none spills into the next: red reaches 18 * 13 = 234
    // and green 10 * 21 = 210.
    const RgbImage image = RgbImage::Make(19, 11, [](uint32_t x, uint32_t y) { return (x * 13) << 16 | (y * 21) << 8 | (x ^ y); });
    seeds.push_back(MakeBmp24(image));
    seeds.push_back(MakeBmp24(image, true));
    // 256 colours of four bytes each.
    QByteArray table(1024, '\0');
    for (int i = 0; i < 1024; ++i)
        table[i] = char(i * 7);
    // BMP rows are padded to a multiple of four bytes: 5 pixels of one byte take 8, times 3 rows
    // is 24. With 16 bits the 10 bytes become 12, which gives 36.
    seeds.push_back(MakeBmp(5, 3, 8, QByteArray(24, '\x05'), table));
    seeds.push_back(MakeBmp(5, 3, 16, QByteArray(36, '\x35')));

    GifImageSpec gif;
    gif.nWidth = 23;
    gif.nHeight = 9;
    gif.nMinCodeSize = 3;
    // Runs of five equal indexes from 0 to 7, which fit the three-bit code size and the eight
    // colours of the palette.
    for (int i = 0; i < 23 * 9; ++i)
        gif.indexes.push_back(uint8_t((i / 5) % 8));
    const std::vector<uint32_t> palette = {0xFF0000, 0x00FF00, 0x0000FF, 0xFFFFFF, 0x123456, 0x654321, 0xABCDEF, 0};
    seeds.push_back(MakeGif(gif, palette));
    // The same pixels again, whose indexes still go up to 7 while the local table lists two
    // colours.
    gif.bInterlaced = true;
    gif.localTable = {0x111111, 0x222222};
    seeds.push_back(MakeGif(gif, palette));

    seeds.push_back(MakeJpeg(image));
    seeds.push_back(MakeJpeg(image, {ExifOrientationBlock(6, true)}, true));
    seeds.push_back(MakeJpeg(image, {ExifOrientationBlock(3, false)}));
    seeds.push_back(MakeGreyJpeg(9, 9, 40));
    seeds.push_back(MakeCmykJpeg(9, 9, 1, 2, 3, 4));

    PngSpec png{19, 11, PNG_COLOR_TYPE_RGB, 8, false, image.rgb, {}, {}};
    seeds.push_back(MakePng(png));
    png.bInterlaced = true;
    seeds.push_back(MakePng(png));
    PngSpec palettePng{4, 2, PNG_COLOR_TYPE_PALETTE, 8, false, {0, 1, 2, 3, 3, 2, 1, 0}, {0xFF, 0xFF00, 0xFF0000, 0}, {0, 128}};
    seeds.push_back(MakePng(palettePng));
    // 3 * 2 pixels with two channels of two bytes each make the 24 bytes.
    PngSpec grey16{3, 2, PNG_COLOR_TYPE_GRAY_ALPHA, 16, false, std::vector<uint8_t>(24, 0x80), {}, {}};
    seeds.push_back(MakePng(grey16));

    seeds.push_back(MakeTiff(19, 11, 3, image.rgb));
    // Four channels for each of the 21 pixels, with alpha falling from 255 to 235.
    std::vector<uint8_t> rgba;
    for (int i = 0; i < 7 * 3; ++i)
        rgba.insert(rgba.end(), {uint8_t(i), uint8_t(i * 2), uint8_t(i * 3), uint8_t(255 - i)});
    seeds.push_back(MakeTiff(7, 3, 4, rgba));
    return seeds;
}

