// The genealogy reports: the ancestors report of a full 10-generation
// pedigree (1,023 ancestors, each with events, a note and a cited source),
// the descendants report of one root over an archive of 100,000 persons
// (each family with 1 to 5 children) and the cousins report of the royal
// file's first person. Goals: build, measurement and pagination under 2 s
// per 1,000 pages; PDF and RTF each under 1 s per 100 pages. Prints pages,
// times and the peak memory.
#include "PedigreeBenchData.h"

#include "app/Doc.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GedcomParts.h"
#include "layout/Layout.h"
#include "layout/LayoutPDFGenerator.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutRTFGenerator.h"
#include "model/Note.h"
#include "model/Source.h"
#include "platform/DC.h"
#include "platform/InstanceRegistry.h"
#include "reports/ReportAncestors.h"
#include "reports/ReportCousins.h"
#include "reports/ReportDescendants.h"

#include <QApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <ctime>
#include <cstdio>

using namespace Tolvhus;

namespace {

// Wall time; the processor time of the whole process (all threads) is
// added up in g_cpu, since a shared machine stretches the wall time.
double g_cpu = 0;

template <class F>
double Seconds(F f)
{
    const std::clock_t cpu = std::clock();
    const auto start = std::chrono::steady_clock::now();
    f();
    g_cpu = double(std::clock() - cpu) / CLOCKS_PER_SEC;
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

long PeakKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray& line : status.readAll().split('\n'))
        if (line.startsWith("VmHWM:"))
            return line.mid(6).trimmed().split(' ').value(0).toLong();
    return -1;
}

// The report's own worker phases, as its save operations run them.
template <class Kind>
class CBench : public Kind {
public:
    bool Phase(int32_t job, CDC* dc, const CRect& rect)
    {
        typename Kind::PhaseData data{dc, rect};
        return this->Execute(job, &data);
    }
};

// A note and a cited birth for every person of the pedigree.
void Enrich()
{
    CSource* source = NewSource();
    source->SetName(QStringLiteral("Husförhörslängd"));
    GetSources()->Add(source);
    for (CPerson* p : *GetPersons()) {
        CNote note;
        note.SetText(NotePublic, QStringLiteral("Bodde på gården i många år.\nFlyttade sedan till staden."));
        p->SetNote(note);
        CEvent* birth = p->FindEvent(EventBirth);
        CSourceCitation citation;
        citation.SetSource(source);
        citation.SetReference(QStringLiteral("s. %1").arg(p->GetIdentity() % 400));
        birth->SetCitation(citation);
        CEvent* death = NewEvent(EventDeath);
        death->GetDate().SetExact(int16_t(birth->GetDate().GetYear() + 60), 3, 1);
        p->GetEvents().Add(death);
    }
}

// One root whose descendants and their partners make up `count` persons;
// the k-th family has 1 + k % 5 children.
CPerson* BuildDescendants(uint32_t count)
{
    uint32_t made = 0;
    const auto person = [&](int32_t sex) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1").arg(made % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(made % 3011));
        p->SetSex(sex);
        CEvent* birth = NewEvent(EventBirth);
        birth->GetDate().SetExact(int16_t(1600 + made % 400), uint8_t(1 + made % 12), 1);
        p->GetEvents().Add(birth);
        GetPersons()->Add(p);
        ++made;
        return p;
    };
    CPerson* root = person(CPerson::Man);
    std::vector<CPerson*> queue{root};
    uint32_t families = 0;
    for (size_t next = 0; next < queue.size() && made < count; ++next) {
        CPerson* parent = queue[next];
        CPerson* partner = person(parent->GetSex() == CPerson::Man ? CPerson::Woman : CPerson::Man);
        CFamily* family = NewFamily();
        family->SetHusband(parent->GetSex() == CPerson::Man ? parent : partner);
        family->SetWife(parent->GetSex() == CPerson::Man ? partner : parent);
        parent->AddFamily(family);
        partner->AddFamily(family);
        GetFamilies()->Add(family);
        const uint32_t children = 1 + families++ % 5;
        for (uint32_t c = 0; c < children && made < count; ++c) {
            CPerson* child = person(int32_t(c % 2));
            family->AddChild(child);
            child->SetFamilyAsChild(family);
            queue.push_back(child);
        }
    }
    return root;
}

// A4 with the default margins, in twips.
const CRect kPageArea(850, -850, 11905 - 566, 566 - 16837);
const CRect kRtfArea(850, 0, 11905 - 566, -16837);

template <class Kind>
bool Run(const char* what, CBench<Kind>& report, const QTemporaryDir& dir)
{
    CDC dc;
    dc.SetMapMode(MM_TWIPS);
    bool ok = true;
    const double tBuild = Seconds([&] { ok = report.CreateLayout(); });
    const double cBuild = g_cpu;
    if (!ok)
        return false;
    const double tPaginate = Seconds([&] { ok = report.Phase(3, &dc, kPageArea); });
    const double cPaginate = g_cpu;
    if (!ok)
        return false;
    const uint32_t pages = report.GetLayout()->GetPageCount();
    std::printf("%s: %u pages\n", what, pages);
    std::printf("  build: %.3f s; measurement and pagination: %.3f s; %.3f s per 1,000 pages (goal under 2 s);"
                " processor time %.3f s per 1,000 pages\n",
                tBuild, tPaginate, (tBuild + tPaginate) * 1000.0 / pages, (cBuild + cPaginate) * 1000.0 / pages);
    const QString pdfPath = dir.filePath(QStringLiteral("rapport.pdf"));
    bool notEmbedded = false;
    const double tPdf = Seconds([&] {
        CLayoutPDFGenerator generator;
        generator.SetPageLayout(11905, 16837, 850, 566, 850, 566);
        generator.SetCreator(QStringLiteral("Ovrelund 4.10"));
        generator.Open(&dc, pdfPath, pages);
        for (uint32_t i = 0; i < pages; ++i)
            report.GetLayout()->GetPage(i)->Accept(&generator);
        generator.Close(notEmbedded);
    });
    std::printf("  PDF: %.3f s, %.3f s per 100 pages (goal under 1 s); processor time %.3f s per 100 pages\n", tPdf,
                tPdf * 100.0 / pages, g_cpu * 100.0 / pages);
    report.OnEndPrinting();
    if (!report.CreateLayout())
        return false;
    const double tMeasure = Seconds([&] { ok = report.Phase(2, &dc, kRtfArea); });
    if (!ok)
        return false;
    const QString rtfPath = dir.filePath(QStringLiteral("rapport.rtf"));
    const double tRtf = Seconds([&] {
        CLayoutRTFGenerator generator;
        generator.SetMargins(850, 566, 850, 566);
        generator.Open(&dc, rtfPath);
        report.GetLayout()->Accept(&generator);
        generator.Close();
    });
    std::printf("  RTF: measured in %.3f s, written in %.3f s, %.3f s per 100 pages (goal under 1 s)\n", tMeasure, tRtf,
                tRtf * 100.0 / pages);
    report.OnEndPrinting();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    {
        CDoc doc;
        doc.OnNewDocument();
        CPerson* root = Bench::BuildPedigree(1023);
        Enrich();
        doc.SetCurrentPerson(nullptr, root);
        CBench<CReportAncestors> report;
        report.SetLanguage(1053);
        if (!Run("ancestors of a full 10-generation pedigree", report, dir))
            return 1;
    }
    {
        CDoc doc;
        doc.OnNewDocument();
        CPerson* root = BuildDescendants(100000);
        doc.SetCurrentPerson(nullptr, root);
        CBench<CReportDescendants> report;
        report.SetLanguage(1053);
        if (!Run("descendants of one root over 100,000 persons", report, dir))
            return 1;
    }
    {
        CDoc doc;
        doc.OnNewDocument();
        InstallGedcomParts();
        CGEDCOMImportJob import(ImportJobType{QStringLiteral(OVL_SOURCE_DIR "/tests/data/royal92.ged"), false, 0, QString()});
        if (!import.Run(nullptr, 0, nullptr) || !import.MergeIntoArchive())
            return 1;
        CPerson* victoria = nullptr;
        for (CPerson* p : *GetPersons())
            if (p && QString(p->m_strTransientText).remove(u'@') == QStringLiteral("I1"))
                victoria = p;
        if (!victoria)
            return 1;
        doc.SetCurrentPerson(nullptr, victoria);
        CBench<CReportCousins> report;
        report.SetLanguage(1053);
        CDC dc;
        dc.SetMapMode(MM_TWIPS);
        bool ok = true;
        const double tBuild = Seconds([&] { ok = report.CreateLayout(); });
        if (!ok)
            return 1;
        std::printf("cousins of the royal file's first person (Victoria): built in %.3f s\n", tBuild);
    }
    std::printf("peak memory: %ld KiB\n", PeakKiB());
    return 0;
}
