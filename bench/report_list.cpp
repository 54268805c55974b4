// The reports page opened over an empty settings store (the default reports
// made and saved, every value written through to the settings file), and
// over a store of 500 saved reports (goal: each under 1 s).
#include "app/Doc.h"
#include "app/TabView.h"
#include "foundation/Registry.h"
#include "platform/InstanceRegistry.h"
#include "reports/Report.h"
#include "reports/ReportKinds.h"
#include "reports/ReportList.h"
#include "reports/ReportParts.h"
#include "reports/TabPageReports.h"

#include <QApplication>
#include <QDir>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace Tolvhus;

namespace {

template <class F>
double Seconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// A page as the tab view makes it; the number of reports it lists.
int OpenPage()
{
    CTabPageReports page;
    return page.GetList() ? page.GetList()->GetItemCount() : 0;
}

} // namespace

int main(int argc, char** argv)
{
    QTemporaryDir dir;
    // The settings store of the run, in a folder of its own.
    qputenv("OVRELUND_CONFIG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    QDir().mkpath(dir.filePath(QStringLiteral("config")));
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    RegInitApplication();
    InstallReportParts();
    CDoc doc;
    doc.OnNewDocument();

    int listed = 0;
    const double tEmpty = Seconds([&] { listed = OpenPage(); });
    std::printf("empty store: %d default reports made and saved in %.3f s (goal under 1 s)\n", listed, tEmpty);

    for (int i = 0; i < 500; ++i) {
        CReportBirthdays report;
        report.SetName(QStringLiteral("Födelsedagar %1").arg(i));
        report.SetDescription(QStringLiteral("Rapport nummer %1").arg(i));
        report.SaveSettings();
    }
    const double tFull = Seconds([&] { listed = OpenPage(); });
    std::printf("store of 500 saved reports: %d reports listed in %.3f s (goal under 1 s)\n", listed, tFull);
    RegExitApplication();
    return 0;
}
