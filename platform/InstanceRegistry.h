// Running instances of the program and the titles of their main windows.
// Each instance publishes its main window's title in a small file named by
// its process id in the user's runtime folder; files of processes that no
// longer run are weeded out when the folder is read. This is how an instance
// finds out that another one has an archive open.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace Tolvhus::Platform {

class CInstanceRegistry {
public:
    struct Entry {
        int64_t processId = 0;
        QString title;
    };

    // The folder of the title files: "ovrelund-instances" in the user's
    // runtime folder unless one was set (tests set their own).
    static QString GetFolder();
    static void SetFolder(const QString& folder);

    // Publishes (or replaces) this process's title; Withdraw removes it.
    static void Publish(const QString& title);
    static void Withdraw();

    // The titles of the other running instances; stale files are removed.
    static QList<Entry> GetOtherInstances();

    // Whether a main-window title names the archive: longer than 10
    // characters, beginning with the product name and " - ", the rest equal
    // to the path without regard to case.
    static bool TitleMatchesPath(const QString& title, const QString& productName, const QString& path);
    // Whether another running instance shows the archive in its title.
    static bool IsPathOpenElsewhere(const QString& productName, const QString& path);
};

} // namespace Tolvhus::Platform
