// What the report benchmarks share: timing with processor time, the peak
// memory, A4 page areas, the report's own worker phases, and writing a
// laid-out report as PDF or RTF as the report's save does.
#pragma once

#include "layout/Layout.h"
#include "layout/LayoutPDFGenerator.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutRTFGenerator.h"
#include "platform/DC.h"
#include "reports/Report.h"

#include <QString>

#include <sys/resource.h>

#include <chrono>
#include <ctime>

namespace Tolvhus::Bench {

// Wall time of a call in seconds; its processor time (all threads of the
// process, since a shared machine stretches the wall time) into *pCpu.
template <class F>
double Seconds(F f, double* pCpu = nullptr)
{
    const std::clock_t cpu = std::clock();
    const auto start = std::chrono::steady_clock::now();
    f();
    if (pCpu)
        *pCpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline long PeakKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// A4 with the default margins, in twips: the printed page and the RTF page.
inline const CRect kA4PageArea(850, -850, 11905 - 566, 566 - 16837);
inline const CRect kA4RtfArea(850, 0, 11905 - 566, -16837);

// A report with its worker phases callable: 2 measures for RTF, 3 paginates.
template <class Kind>
class CBench : public Kind {
public:
    bool Phase(int32_t job, CDC* dc, const CRect& rect)
    {
        typename Kind::PhaseData data{dc, rect};
        return this->Execute(job, &data);
    }
};

// Writes the paginated pages as an A4 PDF file (in landscape when asked);
// answers the wall time.
inline double WritePdf(CLayout& layout, CDC& dc, const QString& path, const QString& title, double* pCpu = nullptr,
                       bool landscape = false)
{
    return Seconds(
        [&] {
            bool notEmbedded = false;
            CLayoutPDFGenerator generator;
            if (landscape)
                generator.SetPageLayout(16837, 11905, 850, 566, 850, 566);
            else
                generator.SetPageLayout(11905, 16837, 850, 566, 850, 566);
            generator.SetLandscape(landscape);
            generator.SetTitle(title);
            generator.SetCreator(QStringLiteral("Ovrelund 4.10"));
            generator.Open(&dc, path, layout.GetPageCount());
            for (uint32_t i = 0; i < layout.GetPageCount(); ++i)
                layout.GetPage(i)->Accept(&generator);
            generator.Close(notEmbedded);
        },
        pCpu);
}

// Writes the measured layout as an RTF file (in landscape when asked);
// answers the wall time.
inline double WriteRtf(CLayout& layout, CDC& dc, const QString& path, const QString& title, bool landscape = false)
{
    return Seconds([&] {
        CLayoutRTFGenerator generator;
        generator.SetTitle(title);
        generator.SetMargins(850, 566, 850, 566);
        generator.SetLandscape(landscape);
        generator.Open(&dc, path);
        layout.Accept(&generator);
        generator.Close();
    });
}

} // namespace Tolvhus::Bench
