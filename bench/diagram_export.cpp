// The 10-generation ancestor diagram (1,023 boxes) exported as an EMF file
// and as a PDF file: the time of each and the file sizes.
#include "BenchArchive.h"
#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "bench/PedigreeBenchData.h"
#include "diagrams/DiagramAncestors.h"
#include "foundation/Version.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/InstanceRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Tolvhus;

namespace {

// Returns the fastest of three runs in milliseconds. Every run does the whole work again, so an
// export passed in here writes to the same path three times.
double Best(const std::function<void()>& run)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto t = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    BenchArchive bench(argc, argv);
    // The directory belongs to the bench object, and the exported files are removed along with it.
    QTemporaryDir& dir = bench.dir;
    CDoc& doc = bench.doc;
    // 2^10 - 1 persons fill ten generations exactly.
    doc.SetCurrentPerson(nullptr, Bench::BuildPedigree(1023));
    g_diagramSettings.m_strFontFace = QStringLiteral("Liberation Sans");
    g_diagramSettings.m_nFontSize = 9;
    g_diagramSettings.m_nMaxGenerations = 10;
    CDiagramAncestors diagram;
    // Lays out the boxes before the title is read and anything is exported; this is not part of
    // the export times.
    diagram.OnUpdate(nullptr);
    const QString application = GetProductNameAndVersion();
    const QString title = diagram.GetTitle();

    const QString emf = dir.filePath(QStringLiteral("anor.emf"));
    const QString pdf = dir.filePath(QStringLiteral("anor.pdf"));
    const double emfMs = Best([&] { diagram.ExportEMF(emf, application, title); });
    const double pdfMs = Best([&] { diagram.ExportPDF(pdf, application, title); });
    std::printf("EMF export, %u boxes: %8.1f ms, %lld bytes (goal < 300 ms)\n", diagram.GetBoxes().GetCount(), emfMs,
                static_cast<long long>(QFileInfo(emf).size()));
    // An export that was refused leaves no file, so the size is then 0 and the reason is added to
    // the line. The time is in that case the time of the refusal.
    std::printf("PDF export, %u boxes at %d points: %8.1f ms, %lld bytes%s\n", diagram.GetBoxes().GetCount(),
                g_diagramSettings.m_nFontSize, pdfMs, static_cast<long long>(QFileInfo(pdf).size()),
                QFileInfo::exists(pdf) ? "" : " (refused: the page would exceed 14,399 points)");
    // The smallest zoom, at which the whole pedigree fits on a PDF page.
    g_diagramSettings.m_nFontSize = 2;
    // The diagram has to be laid out again after the font size has changed, or the export would
    // still have the boxes of the 9 point layout. This too stays outside the timing.
    diagram.OnUpdate(nullptr);
    const double smallMs = Best([&] { diagram.ExportPDF(pdf, application, title); });
    std::printf("PDF export, %u boxes at 2 points: %8.1f ms, %lld bytes (goal < 300 ms)\n",
                diagram.GetBoxes().GetCount(), smallMs, static_cast<long long>(QFileInfo(pdf).size()));
    return 0;
}
