// PNG pictures through libpng: widened to 8-bit RGB or RGB with alpha,
// reduced by box averaging.
#include "foundation/pictures/PictureReaders.h"
#include "foundation/pictures/PictureSupport.h"

#include "foundation/Exception.h"

#include <png.h>

#include <cstring>

namespace Tolvhus {

namespace {

void OnPngError(png_structp pPng, png_const_charp)
{
    png_longjmp(pPng, 1);
}

void OnPngWarning(png_structp, png_const_charp)
{
}

// Everything a PNG read keeps, reached through a pointer that does not
// change after the library's return point is set.
struct PngReadStateType {
    std::FILE* pFile = nullptr;
    png_structp pPng = nullptr;
    png_infop pInfo = nullptr;
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    int nColourType = 0;
    size_t nRowBytes = 0;
    std::vector<uint8_t> pixels;
    std::vector<png_bytep> rows;

    ~PngReadStateType()
    {
        if (pPng)
            png_destroy_read_struct(&pPng, pInfo ? &pInfo : nullptr, nullptr);
        if (pFile)
            std::fclose(pFile);
    }
};

// Opens the file, checks the signature and reads the header.
bool OpenPng(PngReadStateType& state, const QString& strPath)
{
    state.pFile = OpenPictureFile(strPath, "rb");
    if (!state.pFile)
        return false;
    png_byte signature[8] = {};
    if (std::fread(signature, 1, 8, state.pFile) != 8 || png_sig_cmp(signature, 0, 8) != 0)
        return false;
    state.pPng = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, OnPngError, OnPngWarning);
    if (!state.pPng)
        return false;
    state.pInfo = png_create_info_struct(state.pPng);
    if (!state.pInfo)
        return false;
    if (setjmp(png_jmpbuf(state.pPng)))
        return false;
    png_init_io(state.pPng, state.pFile);
    png_set_sig_bytes(state.pPng, 8);
    png_read_info(state.pPng, state.pInfo);
    state.nWidth = png_get_image_width(state.pPng, state.pInfo);
    state.nHeight = png_get_image_height(state.pPng, state.pInfo);
    return true;
}

// Sets the transformations and reads the whole picture, bottom-up.
bool ReadPngImage(PngReadStateType& state)
{
    png_structp pPng = state.pPng;
    png_infop pInfo = state.pInfo;
    if (setjmp(png_jmpbuf(pPng)))
        return false;
    const int nBitDepth = png_get_bit_depth(pPng, pInfo);
    const int nColourType = png_get_color_type(pPng, pInfo);
    if (nBitDepth == 16)
        png_set_strip_16(pPng);
    if (nBitDepth < 8)
        png_set_packing(pPng);
    if (nColourType == PNG_COLOR_TYPE_PALETTE)
        png_set_expand(pPng);
    if (nColourType == PNG_COLOR_TYPE_GRAY || nColourType == PNG_COLOR_TYPE_GRAY_ALPHA)
        png_set_gray_to_rgb(pPng);
    png_set_interlace_handling(pPng);
    png_read_update_info(pPng, pInfo);

    state.nWidth = png_get_image_width(pPng, pInfo);
    state.nHeight = png_get_image_height(pPng, pInfo);
    state.nColourType = png_get_color_type(pPng, pInfo);
    state.nRowBytes = png_get_rowbytes(pPng, pInfo);
    const uint64_t nBytes = uint64_t(state.nRowBytes) * state.nHeight;
    if (state.nHeight == 0 || nBytes > GetMaximumBitmapBytes())
        return false;
    // Checked against the limit: only a failure of the system can throw here,
    // and the caller catches it.
    state.pixels.assign(std::max<size_t>(size_t(nBytes), 1), 0);
    state.rows.resize(state.nHeight);
    for (uint32_t i = 0; i < state.nHeight; ++i)
        state.rows[i] = state.pixels.data() + size_t(state.nHeight - 1 - i) * state.nRowBytes;
    png_read_image(pPng, state.rows.data());
    png_read_end(pPng, nullptr);
    return true;
}

} // namespace

PictureSizeType GetPngImageSize(const QString& strPath)
{
    try {
        auto pState = std::make_unique<PngReadStateType>();
        if (!OpenPng(*pState, strPath))
            return {};
        return {pState->nWidth, pState->nHeight};
    } catch (...) {
        // A file that cannot be read or decoded gives no picture; the caller
        // tells the user in its own words.
        return {};
    }
}

PictureSizeType LoadPngFile(CDC* pDC, const QString& strPath, CPicture& picture, PictureSizeType maxSize)
{
    picture.SetBitmap(nullptr);
    if (!pDC)
        return {};
    try {
        auto pState = std::make_unique<PngReadStateType>();
        if (!OpenPng(*pState, strPath) || !ReadPngImage(*pState))
            return {};
        const uint32_t nWidth = pState->nWidth;
        const uint32_t nHeight = pState->nHeight;
        const uint32_t nFactor = GetReductionFactor(nWidth, nHeight, maxSize);
        const PictureSizeType size{nWidth / nFactor, nHeight / nFactor};
        std::unique_ptr<CDibSection> pDib = CDibSection::Create(pDC, int32_t(size.nWidth), int32_t(size.nHeight));
        if (!pDib)
            return {};
        const uint8_t* pSrc = pState->pixels.data();
        const size_t nSrcBytes = pState->pixels.size();
        if (pState->nColourType == PNG_COLOR_TYPE_RGB && pState->nRowBytes >= size_t(nWidth) * 3) {
            PictureSupport::FillByBoxAverage<3>(pSrc, nSrcBytes, pState->nRowBytes, nFactor, *pDib,
                                                [](const uint8_t* avg, uint8_t* pDst) {
                                                    pDst[0] = avg[2];
                                                    pDst[1] = avg[1];
                                                    pDst[2] = avg[0];
                                                    pDst[3] = 0;
                                                });
        } else if (pState->nColourType == PNG_COLOR_TYPE_RGB_ALPHA && pState->nRowBytes >= size_t(nWidth) * 4) {
            PictureSupport::FillByBoxAverage<4>(pSrc, nSrcBytes, pState->nRowBytes, nFactor, *pDib,
                                                [](const uint8_t* avg, uint8_t* pDst) {
                                                    pDst[0] = avg[2];
                                                    pDst[1] = avg[1];
                                                    pDst[2] = avg[0];
                                                    pDst[3] = avg[3];
                                                });
        }
        picture.SetBitmap(std::move(pDib));
        return size;
    } catch (...) {
        // A file that cannot be read or decoded gives no picture; the caller
        // tells the user in its own words.
        picture.SetBitmap(nullptr);
        return {};
    }
}

} // namespace Tolvhus
