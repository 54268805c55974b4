// Writing the report-sized page-layout document of the pagination benchmark
// (see LayoutBenchDocument.h) as RTF, measured on the fonts' own metrics,
// its 40 pictures included. Goal: under 500 ms. An argument scales the
// document.
#include "bench/LayoutBenchDocument.h"
#include "foundation/FontCache.h"
#include "layout/LayoutRTFGenerator.h"
#include "platform/RecordingDC.h"

#include <QApplication>
#include <QFileInfo>

#include <cstdio>
#include <cstdlib>

using namespace Tolvhus;
using namespace Tolvhus::Bench;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    QTemporaryDir dir;
    auto pictures = MakePictures(dir, 40);
    std::unique_ptr<CLayout> layout = MakeDocument(scale, pictures);

    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    const CRect area(1134, 16837 - 1134, 11905 - 1134, 1134);
    bool ok = false;
    const double tMeasure = Seconds([&] {
        CFontFactory cache;
        ok = layout->Measure(&dc, &cache, area, nullptr);
    });
    const QString path = dir.filePath(QStringLiteral("rapport.rtf"));
    const double tWrite = Seconds([&] {
        CLayoutRTFGenerator generator;
        generator.SetTitle(QStringLiteral("Rapport"));
        generator.SetAuthor(QStringLiteral("Ovrelund"));
        generator.SetMargins(1134, 1134, 1134, 1134);
        generator.Open(&dc, path);
        layout->Accept(&generator);
        generator.Close();
    });
    // The pictures' part: each loaded, written as a JPEG file and released.
    const double tPictures = Seconds([&] {
        for (auto& picture : pictures) {
            picture->LoadPicture(&dc);
            picture->SavePictureAsJpeg(dir.filePath(QStringLiteral("kopia.jpg")), 100, PictureSizeType{400, 300});
            picture->FreePicture();
        }
    });
    std::printf("measure: %u elements in %.3f s\n", layout->GetElementCount(), tMeasure);
    std::printf("pictures alone: 40 loaded and written as JPEG in %.3f s\n", tPictures);
    std::printf("rtf: %.1f MB in %.3f s (goal at scale 1: under 0.500 s)\n",
                QFileInfo(path).size() / 1048576.0, tWrite);
    return ok ? 0 : 1;
}
