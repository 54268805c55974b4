// The program's entry point and its composition root: the only code that
// includes every folder. Each folder above app/ installs its parts (its
// hooks and tab pages) here, in building order, before the application
// starts; the application object then runs start-up, the event loop runs
// the program, and shut-down follows when the main window closes.
#include "almanac/AlmanacParts.h"
#include "app/Application.h"
#include "diagrams/DiagramParts.h"
#include "gedcom/GedcomParts.h"
#include "layout/LayoutParts.h"
#include "person/PersonParts.h"
#include "tools/ToolParts.h"
#include "web/html5/WebParts.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

namespace {

// Each folder above app/ adds the call of its installer here, in building
// order: person, layout, diagrams, reports, gedcom, web, tools, almanac.
void InstallParts()
{
    Tolvhus::InstallPersonParts();
    Tolvhus::InstallLayoutParts();
    Tolvhus::InstallDiagramParts();
    Tolvhus::InstallGedcomParts();
    Tolvhus::InstallWebParts();
    Tolvhus::InstallToolParts();
    Tolvhus::InstallAlmanacParts();
}

} // namespace

int main(int argc, char** argv)
{
    {
        // "--help" and "--version" answer on standard output without a
        // window (and without a display).
        QCoreApplication info(argc, argv);
        QString text;
        if (Tolvhus::AnswerInformationSwitch(QCoreApplication::arguments(), text)) {
            std::fputs(text.toLocal8Bit().constData(), stdout);
            return 0;
        }
    }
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
