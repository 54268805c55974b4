// The HTML5 web site with every person page and its pictures for about
// 10,000 persons, then the same run again: the second run on the same day
// leaves every page, picture and document but revision.txt untouched.
#include "WebBenchData.h"

#include "foundation/ProgressDialog.h"
#include "model/ExportOptions.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5PersonPage.h"
#include "web/html5/HTML5Site.h"

#include <QApplication>
#include <QDesktopServices>
#include <QUrl>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#include <sys/resource.h>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

// The start page that the end question opens is only noted.
class CUrlSink : public QObject {
    Q_OBJECT
public slots:
    void Open(const QUrl&) {}
};

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    CUrlSink sink;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &sink, "Open");
    struct Unset {
        ~Unset() { QDesktopServices::unsetUrlHandler(QStringLiteral("file")); }
    } unset;
    QTemporaryDir pictures, site;
    WebBench::Archive archive;
    if (!archive.Load(argv[0], pictures.path()))
        return 1;
    for (CPerson* p : archive.persons)
        p->SetMark(CPerson::MarkExport);
    GetHTML5Options().OutputFolder = site.path();
    GetHTML5Options().CleanOutputFolder = false;
    InstallHtml5PersonPages();
    ExportOptionsType job;
    CProgressDialog progress;

    auto start = std::chrono::steady_clock::now();
    if (!GenerateHTML5Site(&progress, &job, &archive.persons, &archive.places))
        return 1;
    const double first = Seconds(start);

    const QDateTime old = QDateTime::currentDateTime().addDays(-1);
    const QStringList files = QDir(site.path()).entryList(QDir::Files);
    for (const QString& name : files) {
        QFile f(site.filePath(name));
        if (f.open(QIODevice::ReadWrite))
            f.setFileTime(old, QFileDevice::FileModificationTime);
    }
    start = std::chrono::steady_clock::now();
    if (!GenerateHTML5Site(&progress, &job, &archive.persons, &archive.places))
        return 1;
    const double second = Seconds(start);
    int touched = 0;
    for (const QString& name : files)
        if (QFileInfo(site.filePath(name)).lastModified() != old)
            ++touched;
    int pages = 0;
    int jpegs = 0;
    for (const QString& name : files) {
        pages += name.startsWith(u'p') && name.endsWith(QStringLiteral(".html")) && name != QStringLiteral("persons.html") ? 1 : 0;
        jpegs += name.endsWith(QStringLiteral(".jpg")) ? 1 : 0;
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    std::printf("persons: %lld, files: %lld, person pages: %d, pictures: %d\n",
                static_cast<long long>(archive.persons.GetCount()), static_cast<long long>(files.size()), pages,
                jpegs);
    std::printf("first run: %.3f s (%.0f pages/s, %.0f pictures/s), unchanged second run: %.3f s, files touched by "
                "it: %d (revision.txt), peak memory %ld MB\n",
                first, pages / first, jpegs / first, second, touched, usage.ru_maxrss / 1024);
    return first < 6.0 && touched == 1 ? 0 : 2;
}

#include "web_html5_person_pages.moc"
