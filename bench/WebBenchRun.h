// What the web-site benchmarks share: the start page the end question opens
// is only noted, and a site is written twice, the second time after every
// file was dated back one day, so that the second run shows what an
// unchanged site costs and which files it still touches. Each run starts
// after the disk has written what came before (an earlier site and its
// removal), so that a run pays for its own files only.
#pragma once

#include "BenchClock.h"

#include <QDateTime>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QTextBrowser>
#include <QUrl>

#include <chrono>

#include <unistd.h>

namespace WebBench {

// Takes the file addresses the desktop would open. The desktop calls a
// signal of a text browser that carries the address, so no class of the
// benchmarks needs the meta-object compiler.
class UrlSink {
public:
    UrlSink() { QDesktopServices::setUrlHandler(QStringLiteral("file"), &m_browser, "anchorClicked"); }
    ~UrlSink() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    UrlSink(const UrlSink&) = delete;
    UrlSink& operator=(const UrlSink&) = delete;

private:
    QTextBrowser m_browser;
};

struct TwoRuns {
    double first = 0;
    double second = 0;
    // The processor time of the first run: the wall-clock time above also
    // holds what the disk and the machine's other work made it wait.
    ProcessorTime firstProcessor;
    // The files of the folder after the first run.
    QStringList files;
    // How many of them the second run wrote again.
    int touched = 0;
};

// Runs generate() (true on success) twice on the folder. False when either
// run fails.
template <class Generate>
bool RunTwice(const QString& folder, Generate generate, TwoRuns& runs)
{
    const QDir dir(folder);
    sync();
    const ProcessorTime before = ProcessorTime::Now();
    auto start = std::chrono::steady_clock::now();
    if (!generate())
        return false;
    runs.first = Seconds(start);
    runs.firstProcessor = ProcessorTime::Now() - before;

    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    runs.files = dir.entryList(QDir::Files);
    for (const QString& name : runs.files) {
        QFile f(dir.filePath(name));
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(old, QFileDevice::FileModificationTime);
    }
    sync();
    start = std::chrono::steady_clock::now();
    if (!generate())
        return false;
    runs.second = Seconds(start);
    runs.touched = 0;
    for (const QString& name : runs.files)
        if (QFileInfo(dir.filePath(name)).lastModified() != old)
            ++runs.touched;
    return true;
}

} // namespace WebBench
