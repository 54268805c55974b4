// The JPEG copies of pictures: written through libjpeg to a temporary file
// that replaces the target whole, and only when its bytes differ, so that
// exporting the same picture again leaves the existing file and its time
// stamp alone.
#include "foundation/pictures/JpegWriter.h"

#include "foundation/Exception.h"
#include "foundation/FoundationIds.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/SystemError.h"
#include "foundation/Paths.h"
#include "foundation/WholeFile.h"
#include "foundation/pictures/JpegSupport.h"
#include "foundation/pictures/PictureReaders.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <memory>
#include <vector>

namespace Tolvhus {

namespace {


[[noreturn]] void ThrowFileError(uint32_t nId, const QString& s1, const QString& s2)
{
    throw CException(CException::FileError, FormatResString2(nId, s1, s2), CaptureStackTrace());
}

[[noreturn]] void ThrowUnknown()
{
    throw CException(CException::FileError, QStringLiteral("Unknown exception"), CaptureStackTrace());
}

// Closes the file when it goes.
struct FileCloser {
    void operator()(std::FILE* pFile) const { std::fclose(pFile); }
};
using FilePtr = std::unique_ptr<std::FILE, FileCloser>;

// Removes the temporary file when it goes, however the writing ends (one
// that is not there, not made or gone already, stays gone).
class CTempFileRemover {
public:
    explicit CTempFileRemover(const QString& strPath) : m_strPath(strPath) {}
    ~CTempFileRemover() { RemoveFile(m_strPath); }
    CTempFileRemover(const CTempFileRemover&) = delete;
    CTempFileRemover& operator=(const CTempFileRemover&) = delete;

private:
    QString m_strPath;
};

struct JpegWriteStateType {
    jpeg_compress_struct info;
    JpegErrorManagerType errors;
    bool bCreated = false;
    std::FILE* pFile = nullptr;
    std::vector<JSAMPLE> row;

    ~JpegWriteStateType()
    {
        if (bCreated)
            jpeg_destroy_compress(&info);
        if (pFile)
            std::fclose(pFile);
    }
};

// The library part of the writing; false when the library gave up.
bool Compress(JpegWriteStateType& state, const uint8_t* pPixels, size_t nBytes, uint32_t nQuality, uint32_t nWidth,
              uint32_t nHeight)
{
    jpeg_compress_struct& info = state.info;
    if (setjmp(state.errors.abortPoint))
        return false;
    jpeg_stdio_dest(&info, state.pFile);
    info.image_width = nWidth;
    info.image_height = nHeight;
    info.input_components = 3;
    info.in_color_space = JCS_RGB;
    jpeg_set_defaults(&info);
    jpeg_set_quality(&info, int(nQuality), TRUE);
    jpeg_start_compress(&info, TRUE);
    const size_t nStride = size_t(nWidth) * 4;
    while (info.next_scanline < info.image_height) {
        const uint32_t s = info.next_scanline;
        const size_t nRowStart = size_t(nHeight - 1 - s) * nStride;
        JSAMPLE* pDst = state.row.data();
        for (uint32_t x = 0; x < nWidth; ++x, pDst += 3) {
            const size_t i = nRowStart + size_t(x) * 4;
            pDst[0] = i + 2 < nBytes ? pPixels[i + 2] : 0;
            pDst[1] = i + 1 < nBytes ? pPixels[i + 1] : 0;
            pDst[2] = i < nBytes ? pPixels[i] : 0;
        }
        JSAMPROW pRow = state.row.data();
        jpeg_write_scanlines(&info, &pRow, 1);
    }
    jpeg_finish_compress(&info);
    return true;
}

// The whole file through the file class, whose errors carry its messages.
std::vector<uint8_t> ReadWholeFile(const QString& strPath)
{
    CSimpleFile file;
    file.Open(strPath, CSimpleFile::ModeBytes);
    std::vector<uint8_t> bytes;
    AllocatePictureBuffer(bytes, file.GetSize());
    file.Read(bytes.data(), uint32_t(bytes.size()));
    file.Close();
    return bytes;
}

bool SameContent(const QString& strTarget, const QString& strTemp)
{
    {
        CSimpleFile target;
        CSimpleFile temp;
        target.Open(strTarget, CSimpleFile::ModeBytes);
        temp.Open(strTemp, CSimpleFile::ModeBytes);
        if (target.GetSize() != temp.GetSize())
            return false;
    }
    return ReadWholeFile(strTarget) == ReadWholeFile(strTemp);
}

// Copies the file over the target whole (foundation/WholeFile.h); a target
// without its owner's write permission (a read-only file) is not replaced.
// Returns the error number.
int CopyOver(const QString& strSource, const QString& strTarget)
{
    const FilePtr pInput(OpenPictureFile(strSource, "rb"));
    if (!pInput)
        return errno ? errno : EIO;
    const auto fill = [pIn = pInput.get()](int fd) {
        char buffer[65536];
        size_t n = 0;
        while ((n = std::fread(buffer, 1, sizeof buffer, pIn)) > 0)
            if (const int nError = WriteAllBytes(fd, buffer, qsizetype(n)); nError != 0)
                return nError;
        return std::ferror(pIn) ? (errno ? errno : EIO) : 0;
    };
    WholeFileRules rules;
    rules.readOnly = ReadOnlyRule::Owner;
    return ReplaceFileWhole(strTarget, fill, rules);
}

} // namespace

uint32_t ClampJpegQuality(uint32_t nQuality)
{
    return nQuality > 100 ? 100 : nQuality < 10 ? 10 : nQuality;
}

void WriteJpegFile(const QString& strPath, const uint8_t* pPixels, size_t nBytes, uint32_t nQuality, uint32_t nWidth,
                   uint32_t nHeight, const std::function<void()>& beforeChange, const QString& strSourceName)
{
    const uint32_t nClamped = ClampJpegQuality(nQuality);
    const QString strTemp = MakeTempFileName();
    const CTempFileRemover removeTemp(strTemp);

    try {
        auto pState = std::make_unique<JpegWriteStateType>();
        pState->info.err = InitJpegErrorManager(pState->errors);
        if (setjmp(pState->errors.abortPoint))
            ThrowUnknown();
        jpeg_create_compress(&pState->info);
        pState->bCreated = true;
        pState->pFile = OpenPictureFile(strTemp, "wb");
        if (!pState->pFile)
            ThrowFileError(IDS_CANNOT_CREATE_FILE, strTemp, GetLastErrorText());
        try {
            pState->row.assign(std::max<size_t>(size_t(nWidth) * 3, 1), 0);
        } catch (const std::bad_alloc&) {
            ThrowOutOfMemory();
        }
        if (!Compress(*pState, pPixels, nBytes, nClamped, nWidth, nHeight))
            ThrowUnknown();
        std::FILE* pFile = pState->pFile;
        pState->pFile = nullptr;
        if (std::fclose(pFile) != 0)
            ThrowFileError(IDS_CANNOT_CREATE_FILE, strTemp, GetLastErrorText());
    } catch (const CException&) {
        throw;
    } catch (...) {
        ThrowUnknown();
    }

    // Only a file can already hold the same picture; anything else standing
    // at the target (a folder) makes the copy below fail with its error.
    if (QFileInfo(CSimpleFile::ToSystemPath(strPath)).isFile() && SameContent(strPath, strTemp))
        return;
    if (beforeChange)
        beforeChange();
    const int nError = CopyOver(strTemp, strPath);
    if (nError != 0)
        throw CException(CException::FileError,
                         FormatResString3(IDS_CANNOT_COPY_FILE, strSourceName.isEmpty() ? strTemp : strSourceName,
                                          CSimpleFile::ToSystemPath(strPath), GetErrorText(nError)),
                         CaptureStackTrace());
}

} // namespace Tolvhus
