// What most benchmarks on an archive start with: an application on the
// offscreen platform (unless another is asked for), the run's instance
// registry in a temporary folder and a new, empty archive.
#pragma once

#include "app/Doc.h"
#include "platform/InstanceRegistry.h"

#include <QApplication>
#include <QTemporaryDir>

struct BenchArchive {
    BenchArchive(int& argc, char** argv) : app(Offscreen(argc), argv)
    {
        Tolvhus::Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
        doc.OnNewDocument();
    }

    static int& Offscreen(int& argc)
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        return argc;
    }

    QApplication app;
    QTemporaryDir dir;
    Tolvhus::CDoc doc;
};
