// The colour-scheme step of the web-site export: opening it (the stored
// values read, five colour lists of 216 swatches, both font lists filled
// with the installed faces, the part shown) until it is on the screen, goal
// under 1 s. The first opening lists the fonts cold; the framed and the
// HTML5 step are each opened after it too.
#include "app/controls/Pickers.h"
#include "app/controls/Toolbars.h"
#include "foundation/Registry.h"
#include "web/frames/ExportHTMLPage8.h"
#include "web/frames/WebIds.h"
#include "web/html5/ExportHTML5Page8.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <memory>

using namespace Tolvhus;

namespace {

using Clock = std::chrono::steady_clock;

// Opens the page in a wizard of its own and shows it; the seconds it took
// and the number of faces in its first font list.
template <class Page> double Open(int& faces)
{
    const Clock::time_point start = Clock::now();
    CSimpleWizard wizard(QStringLiteral("Exportera"));
    Page page;
    wizard.SetWizardMode();
    wizard.AddPage(&page);
    wizard.Create();
    wizard.SetActivePage(0);
    wizard.show();
    QApplication::processEvents();
    const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
    auto* fonts = page.template GetDlgItemAs<CFontComboBox>(int(IDC_SCHEME_FONT1));
    faces = fonts ? fonts->count() - 1 : -1;
    wizard.hide();
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QTemporaryDir dir;
    qputenv("OVRELUND_CONFIG_DIR", QFile::encodeName(dir.filePath(QStringLiteral("config"))));
    QApplication app(argc, argv);
    RegInitApplication();

    int faces = 0;
    const double first = Open<CExportHTMLPage8>(faces);
    int again = 0;
    const double framed = Open<CExportHTMLPage8>(again);
    const double html5 = Open<CExportHTML5Page8>(again);
    std::printf("faces listed: %d\n", faces);
    std::printf("step 8 first opening (framed site, fonts listed cold): %.3f s\n", first);
    std::printf("step 8 opened again: framed site %.3f s, HTML5 site %.3f s\n", framed, html5);
    RegExitApplication();
    return faces > 0 && first < 1.0 && framed < 1.0 && html5 < 1.0 ? 0 : 2;
}
