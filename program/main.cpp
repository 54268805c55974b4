// The program's entry point and its composition root: the only code that
// includes every folder. Each folder above app/ installs its parts (its
// hooks, commands and tab pages; program/InstallParts.h), in building
// order, before the application starts; the application object then runs
// start-up, the event loop runs the program, and shut-down follows when the
// main window closes.
#include "app/Application.h"
#include "platform/FileSizeSignal.h"
#include "program/InstallParts.h"

#include <QApplication>
#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    // A write past the file-size limit (ulimit -f) fails with EFBIG, which
    // every writer reports as it reports a full disk; the signal that comes
    // with it is caught and does nothing, so it does not end the program and
    // lose the archive's changes. Programs started from this one begin with
    // the signal's default action.
    Tolvhus::Platform::CatchFileSizeSignal();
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

    Tolvhus::InstallAllParts();

    Tolvhus::CApplication application;
    if (!application.InitInstance(QApplication::arguments()))
        return 1;
    const int loop = app.exec();
    const int code = application.ExitInstance();
    return loop != 0 ? loop : code;
}
