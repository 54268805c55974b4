// The person report of one person whose note is a transcribed document of
// 1,000,000 characters on one line (its first half words, its second half
// one unbroken word), and of twice that: built and paginated, written as
// PDF, then built, measured and written as RTF. Goals: each file under 5 s,
// and twice the text in about twice the time. Another length may be given
// as the first argument. Prints the pages, the times and the peak memory.
#include "BenchArchive.h"
#include "ReportBench.h"
#include "app/Doc.h"
#include "layout/Layout.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/DC.h"
#include "platform/InstanceRegistry.h"
#include "reports/ReportPerson.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>

using namespace Tolvhus;

namespace {

// Words of varied length up to half the length, then one word.
QString Document(qsizetype length)
{
    static const char* const words[] = {"Anno", "1743", "den", "14", "Martii", "uppå", "Tingsstället", "i",
                                        "Övre", "Ålund", "tillstädes", "nämndemännen", "och", "allmogen."};
    QString text;
    text.reserve(length);
    for (uint32_t i = 0; text.size() < length / 2; ++i)
        text += QString::fromUtf8(words[(i * 5) % std::size(words)]) + u' ';
    const QString letters = QStringLiteral("abcdefghijklmnopqrstuvwxyzåäö");
    for (qsizetype i = 0; text.size() < length; ++i)
        text += letters[i % letters.size()];
    return text;
}

// Answers the seconds for the PDF (build, pagination, file) and the RTF
// (build, measurement, file).
bool Run(qsizetype length, CPerson* person, const QTemporaryDir& dir, double* pPdf, double* pRtf)
{
    CNote note;
    note.SetText(NotePublic, Document(length));
    person->SetNote(note);
    Bench::CBench<CReportPerson> report;
    report.SetLanguage(1053);
    CDC dc;
    dc.SetMapMode(MM_TWIPS);
    bool ok = true;
    const double tBuild = Bench::Seconds([&] { ok = report.CreateLayout(); });
    const double tPaginate = Bench::Seconds([&] { ok = ok && report.Phase(3, &dc, Bench::kA4PageArea); });
    if (!ok)
        return false;
    const uint32_t pages = report.GetLayout()->GetPageCount();
    const QString pdfPath = dir.filePath(QStringLiteral("anteckning-%1.pdf").arg(length));
    const double tPdf = Bench::WritePdf(*report.GetLayout(), dc, pdfPath, QStringLiteral("Personakt"));
    report.OnEndPrinting();
    double tRtfBuild = Bench::Seconds([&] { ok = report.CreateLayout(); });
    const double tMeasure = Bench::Seconds([&] { ok = ok && report.Phase(2, &dc, Bench::kA4RtfArea); });
    if (!ok)
        return false;
    const QString rtfPath = dir.filePath(QStringLiteral("anteckning-%1.rtf").arg(length));
    const double tRtf = Bench::WriteRtf(*report.GetLayout(), dc, rtfPath, QStringLiteral("Personakt"));
    report.OnEndPrinting();
    *pPdf = tBuild + tPaginate + tPdf;
    *pRtf = tRtfBuild + tMeasure + tRtf;
    std::printf("note of %lld characters: %u pages\n", static_cast<long long>(length), pages);
    std::printf("  PDF: build %.3f s, pagination %.3f s, file %.3f s (%lld bytes): %.3f s (goal under 5 s)\n", tBuild,
                tPaginate, tPdf, static_cast<long long>(QFile(pdfPath).size()), *pPdf);
    std::printf("  RTF: build %.3f s, measurement %.3f s, file %.3f s (%lld bytes): %.3f s (goal under 5 s)\n",
                tRtfBuild, tMeasure, tRtf, static_cast<long long>(QFile(rtfPath).size()), *pRtf);
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    BenchArchive bench(argc, argv);
    QTemporaryDir& dir = bench.dir;
    CDoc& doc = bench.doc;
    CPerson* person = NewPerson();
    person->SetGivenNames(QStringLiteral("Anna Karolina"));
    person->SetSurnames(QStringLiteral("Eriksdotter"));
    person->SetSex(1);
    GetPersons()->Add(person);
    doc.SetCurrentPerson(nullptr, person);

    const qsizetype length = argc > 1 ? QString::fromLocal8Bit(argv[1]).toLongLong() : 1000000;
    double pdf1 = 0, rtf1 = 0, pdf2 = 0, rtf2 = 0;
    if (length < 1 || !Run(length, person, dir, &pdf1, &rtf1) || !Run(2 * length, person, dir, &pdf2, &rtf2))
        return 1;
    std::printf("twice the text: %.2f times the time for the PDF, %.2f times for the RTF (goal about 2)\n",
                pdf2 / pdf1, rtf2 / rtf1);
    std::printf("peak memory: %ld KiB\n", Bench::PeakKiB());
    return 0;
}
