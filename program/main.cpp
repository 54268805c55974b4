// The program's entry point and its composition root: the only code that
// includes every folder. Each folder above app/ installs its parts (its
// hooks and tab pages) here, in building order, before the application
// starts; the application object then runs start-up, the event loop runs
// the program, and shut-down follows when the main window closes.
#include "almanac/AlmanacParts.h"
#include "app/Application.h"
#include "diagrams/DiagramParts.h"
#include "layout/LayoutParts.h"
#include "person/PersonParts.h"
#include "tools/ToolParts.h"

#include <QApplication>

namespace {

// Each folder above app/ adds the call of its installer here, in building
// order: person, layout, diagrams, reports, gedcom, web, tools, almanac.
void InstallParts()
{
    Tolvhus::InstallPersonParts();
    Tolvhus::InstallLayoutParts();
    Tolvhus::InstallDiagramParts();
    Tolvhus::InstallToolParts();
    Tolvhus::InstallAlmanacParts();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovrelund"));
    QApplication::setOrganizationName(QStringLiteral("Tolvhus"));

    InstallParts();

    Tolvhus::CApplication application;
    if (!application.InitInstance(QApplication::arguments()))
        return 1;
    const int loop = app.exec();
    const int code = application.ExitInstance();
    return loop != 0 ? loop : code;
}
