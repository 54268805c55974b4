// The program's entry point: the application object runs start-up, the event
// loop runs the program, and shut-down follows when the main window closes.
#include "app/Application.h"

#include <QApplication>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Ovrelund"));
    QApplication::setOrganizationName(QStringLiteral("Tolvhus"));

    Tolvhus::CApplication application;
    if (!application.InitInstance(QApplication::arguments()))
        return 1;
    const int loop = app.exec();
    const int code = application.ExitInstance();
    return loop != 0 ? loop : code;
}
