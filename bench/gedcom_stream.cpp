// Detects, decodes and parses the royal file repeated to about 30,000
// persons, as ANSEL, UTF-8 and UTF-16LE, and reports the time of each.
#include "GedcomBenchData.h"

#include "foundation/SimpleFile.h"
#include "gedcom/GEDCOMStream.h"

#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>

using namespace Tolvhus;

int main()
{
    const QByteArray royal = GedcomBench::ReadRoyalFile();
    if (royal.isEmpty())
        return 1;
    QTemporaryDir dir;
    struct Form {
        const char* name;
        QByteArray bytes;
    };
    // All three forms are built before any timing. toLatin1 writes one byte per character, so the
    // ANSEL text must hold nothing above U+00FF, which would be lost.
    const Form forms[] = {
        {"ANSEL", GedcomBench::BuildLargeText(royal, 10, QStringLiteral("ANSEL")).toLatin1()},
        {"UTF-8", GedcomBench::BuildLargeText(royal, 10, QStringLiteral("UTF-8")).toUtf8()},
        {"UTF-16LE", GedcomBench::Utf16LE(GedcomBench::BuildLargeText(royal, 10, QStringLiteral("UNICODE")))},
    };
    for (const Form& form : forms) {
        const QString path = dir.filePath(QString::fromLatin1(form.name) + QStringLiteral(".ged"));
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return 1;
        f.write(form.bytes);
        // Closing flushes the buffered bytes; f itself lives on through the runs below, which read
        // the same path.
        f.close();
        // Higher than a run can take, so the first run replaces it; the fastest of five is the one
        // least disturbed by other work.
        double best = 1e9;
        uint32_t records = 0;
        for (int run = 0; run < 5; ++run) {
            // Opening the file counts in the time. File and stream are new in each run, so no
            // parsed state carries over, and the clock is read before either is destroyed.
            const auto start = std::chrono::steady_clock::now();
            CSimpleFile file;
            file.Open(path, CSimpleFile::ModeBytes);
            CGEDCOMStream stream;
            stream.Attach(&file, nullptr);
            stream.Parse();
            records = stream.GetRecordCount();
            best = std::min(best, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        std::printf("%-9s %6.2f MB, %u lines: %.3f s (goal < 0.1 s)\n", form.name, form.bytes.size() / 1e6, records,
                    best);
    }
    return 0;
}
