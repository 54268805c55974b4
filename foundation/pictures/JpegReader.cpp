// JPEG pictures through libjpeg, reduced by the library's scaled decoding and
// turned upright by their Exif orientation.
#include "foundation/pictures/JpegSupport.h"
#include "foundation/pictures/PictureReaders.h"
#include "foundation/pictures/PictureSupport.h"

#include "foundation/Exception.h"

#include <cstring>

namespace Tolvhus {

// Reads JPEG files through libjpeg into 32-bit bitmaps and works out their upright size. Loading
// runs in a fixed order: ReadJpegHeader sets up the decoder, DecodeJpegImage fills a pixel buffer,
// GetExifOrientedSize rereads the same file from its start for the orientation, and LoadJpegFile
// copies or turns the pixels into the bitmap. GetJpegImageSize takes the same path without the
// decoding. One JpegReadStateType carries the decoder, the file and the pixels between the steps.
// A library error jumps back to the latest abort point, whose function returns false, and the
// state's destructor then releases what is left.
void OnJpegLibraryError(j_common_ptr pInfo)
{
    // The library knows only the address of pub, so this cast needs pub to be the first member of
    // JpegErrorManagerType.
    auto* pManager = reinterpret_cast<JpegErrorManagerType*>(pInfo->err);
    std::longjmp(pManager->abortPoint, 1);
}

namespace {

void OnJpegOutputMessage(j_common_ptr)
{
}

// Also receives the library's warnings about damaged data, so a damaged but still decodable file
// goes on decoding silently.
void OnJpegEmitMessage(j_common_ptr, int)
{
}

// Everything a JPEG read keeps, reached through a pointer that does not
// change after the abort point is set.
struct JpegReadStateType {
    jpeg_decompress_struct info;
    JpegErrorManagerType errors;
    // Set only between creating and destroying the decoder, so that the destructor neither touches
    // an unmade one nor destroys one twice.
    bool bCreated = false;
    std::FILE* pFile = nullptr;
    // The size in the file after ReadJpegHeader, the reduced size after DecodeJpegImage.
    uint32_t nWidth = 0;
    uint32_t nHeight = 0;
    // Four bytes per pixel (blue, green, red, 255), bottom row first and without padding between
    // rows.
    std::vector<uint8_t> pixels;
    bool bFailed = false;

    ~JpegReadStateType()
    {
        if (bCreated)
            jpeg_destroy_decompress(&info);
        if (pFile)
            std::fclose(pFile);
    }
};

int ReadExifByte(std::FILE* pFile)
{
    return std::fgetc(pFile);
}

// Gives 0 when the file ends inside the value. The bytes 01 12 read as 0x0112 big-endian and as
// 0x1201 little-endian.
uint16_t ReadExifShort(std::FILE* pFile, bool bLittleEndian)
{
    const int b0 = std::fgetc(pFile);
    if (b0 == EOF)
        return 0;
    const int b1 = std::fgetc(pFile);
    if (b1 == EOF)
        return 0;
    return bLittleEndian ? uint16_t(b0 | (b1 << 8)) : uint16_t((b0 << 8) | b1);
}

// An unknown position counts as nothing left, which ends the entry loop in ReadExifOrientation.
// The result is negative after a skip beyond the end.
int64_t RemainingBytes(std::FILE* pFile, int64_t nFileSize)
{
    const off_t nPosition = ftello(pFile);
    return nPosition < 0 ? 0 : nFileSize - int64_t(nPosition);
}

void SkipBytes(std::FILE* pFile, int64_t nCount)
{
    if (nCount > 0)
        fseeko(pFile, off_t(nCount), SEEK_CUR);
}

// Header reading and, when pState->nWidth is wanted at full detail, the
// decoding; false when the library gave up. Only plain data live in this
// frame between the abort point and the library calls.
bool ReadJpegHeader(JpegReadStateType& state)
{
    jpeg_decompress_struct& info = state.info;
    // Must come before jpeg_create_decompress, which already reports its errors through info.err
    // and keeps that pointer when it clears the rest.
    info.err = InitJpegErrorManager(state.errors);
    if (setjmp(state.errors.abortPoint))
        return false;
    jpeg_create_decompress(&info);
    state.bCreated = true;
    // Whole-image buffers (progressive pictures) stay within the bitmap limit.
    info.mem->max_memory_to_use = long(GetMaximumBitmapBytes());
    jpeg_stdio_src(&info, state.pFile);
    jpeg_read_header(&info, TRUE);
    state.nWidth = info.image_width;
    state.nHeight = info.image_height;
    return true;
}

bool DecodeJpegImage(JpegReadStateType& state, PictureSizeType maxSize)
{
    jpeg_decompress_struct& info = state.info;
    // A new abort point is needed here: the one set in ReadJpegHeader died when that function
    // returned, and jumping to it would be undefined.
    if (setjmp(state.errors.abortPoint))
        return false;
    if (info.out_color_space != JCS_GRAYSCALE && info.out_color_space != JCS_RGB &&
        info.out_color_space != JCS_CMYK)
        return false;
    info.quantize_colors = FALSE;
    info.scale_num = 1;
    info.scale_denom = GetReductionFactor(info.image_width, info.image_height, maxSize);
    // Computes the output size before any decoding, so the limit can be checked first. The library
    // rounds up: 1001 columns at one half give 501, so the size is taken from info rather than
    // divided here.
    jpeg_calc_output_dimensions(&info);
    const uint64_t nBytes = uint64_t(info.output_width) * info.output_height * 4;
    if (nBytes > GetMaximumBitmapBytes() || nBytes > 0xFFFFFFFFull)
        return false;
    jpeg_start_decompress(&info);
    const uint32_t W = info.output_width;
    const uint32_t H = info.output_height;
    const int nComponents = info.output_components;
    const bool bGrey = info.out_color_space == JCS_GRAYSCALE;
    const bool bCmyk = info.out_color_space == JCS_CMYK;
    // The pixel loop steps through each row by 1, 3 or 4 samples; another component count would
    // make it read the wrong samples.
    if ((bGrey && nComponents != 1) || (!bGrey && !bCmyk && nComponents != 3) || (bCmyk && nComponents != 4))
        return false;

    // The buffer was checked against the limit above, so this cannot throw
    // for size; an allocation failure of the system is caught by the caller.
    state.pixels.assign(std::max<size_t>(size_t(nBytes), 1), 0);
    // The row comes from the library's image pool and is freed with the decoder, also when an
    // error jumps out of the loop.
    JSAMPARRAY pRow = (*info.mem->alloc_sarray)(reinterpret_cast<j_common_ptr>(&info), JPOOL_IMAGE,
                                                 JDIMENSION(W) * JDIMENSION(nComponents), 1);
    while (info.output_scanline < H) {
        const uint32_t y = info.output_scanline;
        if (jpeg_read_scanlines(&info, pRow, 1) != 1)
            return false;
        const JSAMPLE* pSrc = pRow[0];
        // Rows arrive top first and are stored bottom first: with H = 3, row 0 goes to stored row
        // 2.
        uint8_t* pDst = state.pixels.data() + size_t(H - 1 - y) * W * 4;
        for (uint32_t x = 0; x < W; ++x, pDst += 4) {
            if (bGrey) {
                pDst[0] = pDst[1] = pDst[2] = pSrc[x];
            } else if (bCmyk) {
                // The samples are taken as inverted, 255 meaning no ink, so each colour is just
                // scaled by k. A cyan sample of 200 with k = 128 gives red 200 * 128 / 255 = 100.
                const uint32_t k = pSrc[4 * x + 3];
                pDst[0] = uint8_t(pSrc[4 * x + 2] * k / 255);
                pDst[1] = uint8_t(pSrc[4 * x + 1] * k / 255);
                pDst[2] = uint8_t(pSrc[4 * x] * k / 255);
            } else {
                pDst[0] = pSrc[3 * x + 2];
                pDst[1] = pSrc[3 * x + 1];
                pDst[2] = pSrc[3 * x];
            }
            pDst[3] = 255;
        }
    }
    jpeg_finish_decompress(&info);
    jpeg_destroy_decompress(&info);
    state.bCreated = false;
    state.nWidth = W;
    state.nHeight = H;
    return true;
}

} // namespace

jpeg_error_mgr* InitJpegErrorManager(JpegErrorManagerType& manager)
{
    // Fills in the library's defaults first; the replacements must follow. The default error_exit
    // would end the whole program.
    jpeg_error_mgr* pErrors = jpeg_std_error(&manager.pub);
    pErrors->error_exit = OnJpegLibraryError;
    pErrors->output_message = OnJpegOutputMessage;
    pErrors->emit_message = OnJpegEmitMessage;
    return pErrors;
}

uint32_t ReadExifLong(std::FILE* pFile, bool bLittleEndian)
{
    uint8_t bytes[4];
    for (uint8_t& b : bytes) {
        const int c = std::fgetc(pFile);
        if (c == EOF)
            return 0;
        b = uint8_t(c);
    }
    if (bLittleEndian)
        return PictureSupport::GetLE32(bytes);
    return (uint32_t(bytes[0]) << 24) | (uint32_t(bytes[1]) << 16) | (uint32_t(bytes[2]) << 8) | bytes[3];
}

// Reads the first tag directory of the Exif data and leaves nOrientation unchanged when it holds
// no orientation entry.
void ReadExifOrientation(std::FILE* pFile, int64_t nFileSize, uint16_t& nOrientation)
{
    // The identifier is followed by two zero bytes; the caller's loop stopped after the first, and
    // this takes the second.
    ReadExifByte(pFile);
    // Eight bytes of header and two of entry count.
    if (RemainingBytes(pFile, nFileSize) < 10)
        return;
    const int b0 = ReadExifByte(pFile);
    const int b1 = ReadExifByte(pFile);
    const bool bLittleEndian = b0 == 0x49 && b1 == 0x49;
    SkipBytes(pFile, 2);
    const uint32_t nOffset = ReadExifLong(pFile, bLittleEndian);
    // The offset counts from the byte-order mark, and eight bytes have been read since then. An
    // offset of 8 skips nothing, 20 skips 12.
    if (nOffset >= 8)
        SkipBytes(pFile, int64_t(nOffset) - 8);
    const uint16_t nEntries = ReadExifShort(pFile, bLittleEndian);
    // An entry is 12 bytes: tag 2, type 2, count 4, value 4. The size test stops a false count
    // from running on past the end of the file.
    for (uint32_t i = 0; i < nEntries && RemainingBytes(pFile, nFileSize) >= 12; ++i) {
        const uint16_t nTag = ReadExifShort(pFile, bLittleEndian);
        const uint16_t nType = ReadExifShort(pFile, bLittleEndian);
        const uint32_t nCount = ReadExifLong(pFile, bLittleEndian);
        // Tag 0x0112 is the orientation and type 3 a 16-bit number, which fills only the first two
        // of the four value bytes.
        if (nTag == 0x0112 && nType == 3 && nCount == 1) {
            nOrientation = ReadExifShort(pFile, bLittleEndian);
            SkipBytes(pFile, 2);
        } else {
            SkipBytes(pFile, 4);
        }
    }
}

// Returns 1, 3, 6 or 8 and swaps the sides for 6 and 8, the quarter turns. Mirrored and unknown
// values count as 1, as does a file without Exif data. The file position is changed.
uint16_t GetExifOrientedSize(std::FILE* pFile, uint32_t nWidth, uint32_t nHeight, uint32_t& nOutWidth,
                             uint32_t& nOutHeight)
{
    uint16_t nOrientation = 1;
    fseeko(pFile, 0, SEEK_END);
    const int64_t nFileSize = int64_t(ftello(pFile));
    fseeko(pFile, 0, SEEK_SET);
    std::clearerr(pFile);

    if (ReadExifByte(pFile) == 0xFF && ReadExifByte(pFile) == 0xD8) {
        for (;;) {
            const int m0 = ReadExifByte(pFile);
            const int m1 = ReadExifByte(pFile);
            if (m0 == EOF || m1 == EOF)
                break;
            const uint32_t nMarker = (uint32_t(m0) << 8) | uint32_t(m1);
            if (nMarker == 0xFFE0) {
                const uint16_t nLength = ReadExifShort(pFile, false);
                // A length below 2 would walk backwards for ever.
                if (nLength < 2)
                    break;
                // The length includes its own two bytes, which are already read.
                SkipBytes(pFile, int64_t(nLength) - 2);
                continue;
            }
            if (nMarker == 0xFFE1) {
                SkipBytes(pFile, 2);
                char identifier[5] = {};
                size_t nLength = 0;
                bool bLonger = false;
                for (;;) {
                    const int c = ReadExifByte(pFile);
                    if (c == EOF || c == 0)
                        break;
                    // Only four characters are kept, while bLonger remembers any more, so a longer
                    // name that begins with Exif does not match.
                    if (nLength < 4)
                        identifier[nLength++] = char(c);
                    else
                        bLonger = true;
                }
                if (!bLonger && nLength == 4 && std::memcmp(identifier, "Exif", 4) == 0)
                    ReadExifOrientation(pFile, nFileSize, nOrientation);
            }
            // Only APP0 segments are stepped over; any other marker ends the search, so image data
            // are never scanned.
            break;
        }
    }

    if (nOrientation == 6 || nOrientation == 8) {
        nOutWidth = nHeight;
        nOutHeight = nWidth;
    } else {
        if (nOrientation != 3)
            nOrientation = 1;
        nOutWidth = nWidth;
        nOutHeight = nHeight;
    }
    return nOrientation;
}

PictureSizeType GetJpegImageSize(const QString& strPath)
{
    try {
        auto pState = std::make_unique<JpegReadStateType>();
        pState->pFile = OpenPictureFile(strPath, "rb");
        if (!pState->pFile)
            return {};
        if (!ReadJpegHeader(*pState))
            return {};
        jpeg_destroy_decompress(&pState->info);
        pState->bCreated = false;
        PictureSizeType size;
        GetExifOrientedSize(pState->pFile, pState->nWidth, pState->nHeight, size.nWidth, size.nHeight);
        return size;
    } catch (...) {
        // A file that cannot be read or decoded gives no picture; the caller
        // tells the user in its own words.
        return {};
    }
}

PictureSizeType LoadJpegFile(CDC* pDC, const QString& strPath, CPicture& picture, PictureSizeType maxSize)
{
    picture.SetBitmap(nullptr);
    try {
        auto pState = std::make_unique<JpegReadStateType>();
        pState->pFile = OpenPictureFile(strPath, "rb");
        if (!pState->pFile)
            return {};
        if (!ReadJpegHeader(*pState) || !DecodeJpegImage(*pState, maxSize))
            return {};
        const uint32_t W = pState->nWidth;
        const uint32_t H = pState->nHeight;
        PictureSizeType size;
        // W and H are the reduced size here, so the returned size is that of the bitmap and not of
        // the file.
        const uint16_t nOrientation = GetExifOrientedSize(pState->pFile, W, H, size.nWidth, size.nHeight);
        std::fclose(pState->pFile);
        pState->pFile = nullptr;

        std::unique_ptr<CDibSection> pDib = CDibSection::Create(pDC, int32_t(size.nWidth), int32_t(size.nHeight));
        if (pDib) {
            const uint8_t* pSrc = pState->pixels.data();
            // Buffer and bitmap both hold the bottom row first, so an upright picture needs no
            // reordering.
            if (nOrientation == 1) {
                std::memcpy(pDib->GetBits(), pSrc, std::min(pDib->GetByteCount(), pState->pixels.size()));
            } else {
                // Stored row of the source for row y from the top: H - 1 - y;
                // likewise for the result, whose height is size.nHeight.
                for (uint32_t y = 0; y < H; ++y) {
                    const uint8_t* pRow = pSrc + size_t(H - 1 - y) * W * 4;
                    for (uint32_t x = 0; x < W; ++x) {
                        // Target place counted from the top left. With W = 4 and H = 2, the
                        // source's top left pixel goes to column 1, row 0 (top right) for 6, and
                        // to column 0, row 3 (bottom left) for 8.
                        uint32_t nColumn = 0;
                        uint32_t nRow = 0;
                        if (nOrientation == 3) {
                            nColumn = W - 1 - x;
                            nRow = H - 1 - y;
                        } else if (nOrientation == 6) {
                            nColumn = H - 1 - y;
                            nRow = x;
                        } else {
                            nColumn = y;
                            nRow = W - 1 - x;
                        }
                        uint8_t* pDst = pDib->GetStoredRow(size.nHeight - 1 - nRow) + size_t(nColumn) * 4;
                        std::memcpy(pDst, pRow + size_t(x) * 4, 4);
                    }
                }
            }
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
