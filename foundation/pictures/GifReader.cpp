// The program's own GIF decoder (GIF87a and GIF89a with their variable-length
// LZW compression). Only the first image of a file is read, at full size;
// transparency, image positions and extension data are ignored.
#include "foundation/pictures/PictureReaders.h"
#include "foundation/pictures/PictureSupport.h"

#include "foundation/Exception.h"
#include "foundation/SimpleFile.h"

#include <cstring>

namespace Tolvhus {

using PictureSupport::IsAtFileEnd;
using PictureSupport::ReadFileByte;
using PictureSupport::GetLE16;

namespace {

constexpr uint32_t MaxCodes = 4096;

struct GifImageDescriptorType {
    uint16_t nLeft = 0;
    uint16_t nTop = 0;
    uint16_t nWidth = 0;
    uint16_t nHeight = 0;
    uint8_t nFlags = 0;
};

[[noreturn]] void ThrowInvalidFormat()
{
    throw CException(CException::InvalidFormat, QStringLiteral("Invalid format"), CaptureStackTrace());
}

// Codes of a variable number of bits, least significant bit first, taken
// across the data sub-blocks of the image.
class CGifCodeReader {
public:
    explicit CGifCodeReader(CSimpleFile& file) : m_file(file) {}

    uint32_t ReadCode(uint32_t nBits)
    {
        uint32_t nCode = 0;
        for (uint32_t nDone = 0; nDone < nBits;) {
            if (m_nPosition >= m_nBlockSize)
                NextBlock();
            const uint32_t nAvailable = 8 - m_nBitsUsed;
            const uint32_t nTake = std::min(nAvailable, nBits - nDone);
            const uint32_t nValue = (uint32_t(m_block[m_nPosition]) >> m_nBitsUsed) & ((1u << nTake) - 1);
            nCode |= nValue << nDone;
            nDone += nTake;
            m_nBitsUsed += nTake;
            if (m_nBitsUsed == 8) {
                m_nBitsUsed = 0;
                ++m_nPosition;
            }
        }
        return nCode;
    }

private:
    void NextBlock()
    {
        // The data end before the end code: at a terminating sub-block and at
        // the end of the file alike.
        if (IsAtFileEnd(m_file))
            ThrowInvalidFormat();
        m_nBlockSize = ReadFileByte(m_file);
        if (m_nBlockSize == 0)
            ThrowInvalidFormat();
        // A sub-block that the end of the file cuts short ends the data too:
        // its missing bytes would decode as whatever the buffer held.
        if (uint64_t(m_file.GetPosition()) + m_nBlockSize > m_file.GetSize())
            ThrowInvalidFormat();
        m_file.Read(m_block, m_nBlockSize);
        m_nPosition = 0;
        m_nBitsUsed = 0;
    }

    CSimpleFile& m_file;
    uint8_t m_block[255] = {};
    uint32_t m_nBlockSize = 0;
    uint32_t m_nPosition = 0;
    uint32_t m_nBitsUsed = 0;
};

// Collects the colour indexes of one row and writes finished rows into the
// bitmap, in the row order of a plain or an interlaced image.
class CGifRowWriter {
public:
    CGifRowWriter(CDibSection& dib, const uint8_t* pColourTable, bool bInterlaced)
        : m_dib(dib), m_pColourTable(pColourTable), m_bInterlaced(bInterlaced),
          m_nWidth(uint32_t(dib.GetWidth())), m_nHeight(dib.GetRowCount()), m_row(m_nWidth)
    {
    }

    void Put(uint8_t nIndex)
    {
        m_row[m_nColumn++] = nIndex;
        if (m_nColumn == m_nWidth) {
            WriteRow();
            m_nColumn = 0;
        }
    }

private:
    void WriteRow()
    {
        if (m_nRow < m_nHeight) {
            uint8_t* pDst = m_dib.GetStoredRow(m_nHeight - 1 - m_nRow);
            for (uint32_t x = 0; x < m_nWidth; ++x, pDst += 4) {
                const uint8_t* pEntry = m_pColourTable + size_t(m_row[x]) * 3;
                pDst[0] = pEntry[2];
                pDst[1] = pEntry[1];
                pDst[2] = pEntry[0];
                pDst[3] = 0;
            }
        }
        NextRow();
    }

    void NextRow()
    {
        if (!m_bInterlaced) {
            ++m_nRow;
            return;
        }
        static constexpr uint32_t passStart[4] = {0, 4, 2, 1};
        static constexpr uint32_t passStep[4] = {8, 8, 4, 2};
        if (m_nPass >= 4) {
            m_nRow = m_nHeight; // after the last pass: discard
            return;
        }
        m_nRow += passStep[m_nPass];
        while (m_nRow >= m_nHeight) {
            if (++m_nPass >= 4) {
                m_nRow = m_nHeight;
                return;
            }
            m_nRow = passStart[m_nPass];
        }
    }

    CDibSection& m_dib;
    const uint8_t* m_pColourTable;
    bool m_bInterlaced;
    uint32_t m_nWidth;
    uint32_t m_nHeight;
    std::vector<uint8_t> m_row;
    uint32_t m_nColumn = 0;
    uint32_t m_nRow = 0;
    uint32_t m_nPass = 0;
};

bool DecodeGifImage(CDC* pDC, CSimpleFile& file, const GifImageDescriptorType& descriptor,
                    uint32_t nMinCodeSize, const uint8_t* pColourTable, bool bInterlaced, CPicture& picture)
{
    picture.SetBitmap(nullptr);
    try {
        std::unique_ptr<CDibSection> pDib = CDibSection::Create(pDC, descriptor.nWidth, descriptor.nHeight);
        if (!pDib)
            return false;
        if (nMinCodeSize < 2 || nMinCodeSize > 8)
            ThrowInvalidFormat();

        const uint32_t nClear = 1u << nMinCodeSize;
        const uint32_t nEnd = nClear + 1;
        uint32_t nNextFree = nClear + 2;
        uint32_t nCodeSize = nMinCodeSize + 1;
        uint32_t nLimit = 1u << nCodeSize;
        bool bHavePrevious = false;
        uint32_t nPrevious = 0;
        uint8_t nFirstByte = 0;

        std::vector<uint16_t> prefix(MaxCodes);
        std::vector<uint8_t> suffix(MaxCodes);
        std::vector<uint8_t> stack(MaxCodes);
        CGifCodeReader reader(file);
        CGifRowWriter rows(*pDib, pColourTable, bInterlaced);

        for (;;) {
            const uint32_t nCode = reader.ReadCode(nCodeSize);
            if (nCode == nEnd)
                break;
            if (nCode > nNextFree)
                ThrowInvalidFormat();
            if (nCode == nClear) {
                nNextFree = nClear + 2;
                nCodeSize = nMinCodeSize + 1;
                nLimit = 1u << nCodeSize;
                bHavePrevious = false;
                continue;
            }

            size_t nStack = 0;
            uint32_t nExpand = nCode;
            if (nCode == nNextFree) {
                if (!bHavePrevious)
                    ThrowInvalidFormat();
                stack[nStack++] = nFirstByte;
                nExpand = nPrevious;
            }
            while (nExpand >= nClear) {
                if (nStack >= stack.size())
                    ThrowInvalidFormat();
                stack[nStack++] = suffix[nExpand];
                nExpand = prefix[nExpand];
            }
            nFirstByte = uint8_t(nExpand);
            rows.Put(nFirstByte);
            while (nStack > 0)
                rows.Put(stack[--nStack]);

            if (nNextFree < MaxCodes && bHavePrevious) {
                prefix[nNextFree] = uint16_t(nPrevious);
                suffix[nNextFree] = nFirstByte;
                ++nNextFree;
                if (nNextFree >= nLimit && nCodeSize < 12) {
                    ++nCodeSize;
                    nLimit <<= 1;
                }
            }
            nPrevious = nCode;
            bHavePrevious = true;
        }
        picture.SetBitmap(std::move(pDib));
        return true;
    } catch (...) {
        // A file that cannot be read or decoded gives no picture; the caller
        // tells the user in its own words.
        picture.SetBitmap(nullptr);
        return false;
    }
}

} // namespace

PictureSizeType ReadGifFile(CDC* pDC, const QString& strPath, CPicture& picture, bool bDecode)
{
    try {
        CSimpleFile file;
        file.Open(strPath, CSimpleFile::ModeBytes);
        if (file.GetSize() <= 13)
            return {};
        uint8_t header[13] = {};
        file.Read(header, sizeof header);
        if (std::memcmp(header, "GIF87a", 6) != 0 && std::memcmp(header, "GIF89a", 6) != 0)
            ThrowInvalidFormat();

        uint8_t colourTable[768] = {};
        if (header[10] & 0x80)
            file.Read(colourTable, 3u << ((header[10] & 7) + 1));

        while (!IsAtFileEnd(file)) {
            const uint8_t nIntroducer = ReadFileByte(file);
            if (nIntroducer == 0x3B)
                break;
            if (nIntroducer == 0x2C) {
                uint8_t bytes[9] = {};
                file.Read(bytes, sizeof bytes);
                GifImageDescriptorType descriptor;
                descriptor.nLeft = GetLE16(bytes);
                descriptor.nTop = GetLE16(bytes + 2);
                descriptor.nWidth = GetLE16(bytes + 4);
                descriptor.nHeight = GetLE16(bytes + 6);
                descriptor.nFlags = bytes[8];
                if (!bDecode)
                    return {descriptor.nWidth, descriptor.nHeight};
                if (descriptor.nFlags & 0x80)
                    file.Read(colourTable, 3u << ((descriptor.nFlags & 7) + 1));
                const bool bInterlaced = (descriptor.nFlags & 0x40) != 0;
                const uint32_t nMinCodeSize = ReadFileByte(file);
                if (DecodeGifImage(pDC, file, descriptor, nMinCodeSize, colourTable, bInterlaced, picture))
                    return {descriptor.nWidth, descriptor.nHeight};
                return {};
            }
            if (nIntroducer == 0x21) {
                ReadFileByte(file); // the label: every extension is skipped alike
                for (;;) {
                    if (IsAtFileEnd(file))
                        break;
                    const uint8_t nSize = ReadFileByte(file);
                    if (nSize == 0)
                        break;
                    file.Seek(file.GetPosition() + nSize);
                }
            }
            // Any other byte is skipped.
        }
        return {};
    } catch (...) {
        // A file that cannot be read or decoded gives no picture; the caller
        // tells the user in its own words.
        return {};
    }
}

PictureSizeType GetGifImageSize(const QString& strPath)
{
    CPicture unused;
    return ReadGifFile(nullptr, strPath, unused, false);
}

PictureSizeType LoadGifFile(CDC* pDC, const QString& strPath, CPicture& picture)
{
    return ReadGifFile(pDC, strPath, picture, true);
}

} // namespace Tolvhus
