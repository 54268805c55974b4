// Measuring and paginating a report-sized page-layout document on the
// fonts' own metrics: 3,000 paragraphs of mixed runs, 40 pictures and a
// table of 2,000 rows in 5 automatic columns (about 100 A4 pages). Goal:
// under 300 ms. An argument scales the document (20 gives about 2,000
// pages).
#include "bench/LayoutBenchDocument.h"
#include "foundation/FontCache.h"
#include "platform/RecordingDC.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

using namespace Tolvhus;
using namespace Tolvhus::Bench;

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    const int scale = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
    QTemporaryDir dir;
    auto pictures = MakePictures(dir, 40);

    std::unique_ptr<CLayout> layout;
    const double tBuild = Seconds([&] { layout = MakeDocument(scale, pictures); });

    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    // A4 portrait with margins of 2 cm.
    const CRect area(1134, 16837 - 1134, 11905 - 1134, 1134);
    bool ok = false;
    const double tPaginate = Seconds([&] {
        CFontFactory cache;
        ok = layout->Paginate(&dc, &cache, area, nullptr);
    });
    std::printf("document: %u elements after pagination (built in %.3f s)\n", layout->GetElementCount(), tBuild);
    std::printf("paginate: %u pages in %.3f s (goal at scale 1: under 0.300 s)\n", layout->GetPageCount(), tPaginate);
    const double tDelete = Seconds([&] { layout.reset(); });
    std::printf("delete: %.3f s\n", tDelete);
    return ok ? 0 : 1;
}
