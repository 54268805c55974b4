// One fuzz input goes through all five picture readers: it is written to a
// file of each picture type and probed and loaded with and without a
// maximum size. Each load must end either with no bitmap and the
// placeholder size or with a bitmap of the size the loader reported.
#include "foundation/pictures/Picture.h"
#include "foundation/pictures/PictureReaders.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>
#include <cstdlib>

using namespace Tolvhus;

namespace {

void Check(bool bCondition, const char* pszWhat)
{
    if (!bCondition) {
        std::fprintf(stderr, "picture reader contract broken: %s\n", pszWhat);
        std::abort();
    }
}

QString FuzzFolder()
{
    static const QString s_folder = [] {
        QString folder = QDir::tempPath() + QStringLiteral("/ovl-fuzz-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(folder);
        return folder;
    }();
    return s_folder;
}

} // namespace

void WriteFuzzSeedsWhenAsked();

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteFuzzSeedsWhenAsked();
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication* s_pApp = new QGuiApplication(*argc, *argv);
    (void)s_pApp;
    // Keep every iteration quick: no picture beyond 2 megabytes (a larger
    // one takes the same refusal path, and page faults on big bitmaps
    // would otherwise cost most of the time of a run).
    SetMaximumBitmapBytes(2 * 1024 * 1024);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    static CDC s_dc;
    static const char* const s_extensions[] = {"bmp", "gif", "jpg", "png", "tif"};
    for (const char* pszExtension : s_extensions) {
        const QString path = FuzzFolder() + QStringLiteral("/input.") + QLatin1String(pszExtension);
        {
            QFile file(path);
            if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
                return 0;
            file.write(reinterpret_cast<const char*>(pData), qint64(nSize));
        }
        CPicture probe;
        probe.GetImageSize(path);
        for (PictureSizeType max : {PictureSizeType{0, 0}, PictureSizeType{17, 13}}) {
            CPicture picture;
            const bool bLoaded = picture.Load(&s_dc, path, max);
            Check(bLoaded == picture.HasBitmap(), "result and bitmap disagree");
            if (!bLoaded) {
                Check(picture.GetBitmapSize() == (PictureSizeType{150, 150}), "failed load without placeholder size");
                continue;
            }
            const CDibSection& dib = *picture.GetBitmap();
            Check(uint32_t(dib.GetWidth()) == picture.GetBitmapSize().nWidth, "bitmap width");
            Check(dib.GetRowCount() == picture.GetBitmapSize().nHeight, "bitmap height");
            Check(dib.GetByteCount() == size_t(dib.GetWidth()) * dib.GetRowCount() * 4, "bitmap bytes");
        }
    }
    return 0;
}
