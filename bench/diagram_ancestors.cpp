// The ancestor diagram over a 16-generation pedigree (65,535 persons):
// laying out 10 generations (1,023 boxes), painting a 1920 × 1080 window at
// three scroll positions, and laying out all 16 generations (65,535 boxes)
// with the peak memory of the process.
#include "BenchArchive.h"
#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "bench/PedigreeBenchData.h"
#include "diagrams/DiagramAncestors.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/InstanceRegistry.h"
#include "platform/PainterDC.h"

#include <QApplication>
#include <QFile>
#include <QScrollBar>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

using namespace Tolvhus;

namespace {

// 2^16 - 1, the sum 1 + 2 + 4 + ... + 32,768 of a pedigree with no gaps. The exit code compares
// the last box count with it.
constexpr uint32_t kPedigree = 65535;

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

// Reads the highest resident memory so far from Linux's process status; where the file or its line
// is missing, the answer is "?".
QByteArray PeakMemory()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return "?";
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed();
    return "?";
}

} // namespace

int main(int argc, char** argv)
{
    BenchArchive bench(argc, argv);
    CDoc& doc = bench.doc;
    CPerson* root = Bench::BuildPedigree(kPedigree);
    doc.SetCurrentPerson(nullptr, root);
    doc.SetMainPerson(root, false);
    g_diagramSettings.m_strFontFace = QStringLiteral("Liberation Sans");
    g_diagramSettings.m_nFontSize = 9;

    CDiagramAncestors diagram;
    diagram.resize(1920, 1080);
    g_diagramSettings.m_nMaxGenerations = 10;
    // Larger than any real run, so the first one replaces it. The fastest of five is kept, as it
    // is the one least disturbed by other work on the machine.
    double best = 1e9;
    for (int run = 0; run < 5; ++run) {
        const auto t = std::chrono::steady_clock::now();
        diagram.OnUpdate(nullptr);
        best = std::min(best, Milliseconds(t));
    }
    std::printf("layout, 10 generations: %8.2f ms, %u boxes, %u lines (goal < 50 ms)\n", best,
                diagram.GetBoxes().GetCount(), diagram.GetLines().GetCount());

    CImageDC dc(1920, 1080);
    // Read after the layout above and copied once: the top left corner, the middle and the bottom
    // right corner. Halving is in whole numbers, so a maximum of 4,001 gives 2,000.
    const int positions[3][2] = {{0, 0},
                                 {diagram.horizontalScrollBar()->maximum() / 2, diagram.verticalScrollBar()->maximum() / 2},
                                 {diagram.horizontalScrollBar()->maximum(), diagram.verticalScrollBar()->maximum()}};
    for (const auto& at : positions) {
        diagram.horizontalScrollBar()->setValue(at[0]);
        diagram.verticalScrollBar()->setValue(at[1]);
        best = 1e9;
        for (int run = 0; run < 5; ++run) {
            const auto t = std::chrono::steady_clock::now();
            // Paint is called directly with its own device, so the timing does not depend on when
            // a window would be repainted.
            diagram.Paint(&dc, CRect(0, 0, 1920, 1080));
            best = std::min(best, Milliseconds(t));
        }
        std::printf("paint 1920x1080 at (%d, %d): %8.2f ms (goal < 50 ms)\n", at[0], at[1], best);
    }

    // This layout is run once, not five times. The peak printed after it covers the whole process,
    // with the smaller layouts and the painting.
    g_diagramSettings.m_nMaxGenerations = 16;
    const auto t = std::chrono::steady_clock::now();
    diagram.OnUpdate(nullptr);
    std::printf("layout, 16 generations: %8.2f ms, %u boxes; peak memory %s\n", Milliseconds(t),
                diagram.GetBoxes().GetCount(), PeakMemory().constData());
    // Succeeds only if every person of the pedigree got a box; missing a time goal does not fail
    // the run.
    return diagram.GetBoxes().GetCount() == kPedigree ? 0 : 1;
}
