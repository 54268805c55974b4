// The genealogy reports: the ancestors report of a full 10-generation
// pedigree (1,023 ancestors, each with events, a note and a cited source),
// the descendants report of one root over an archive of 100,000 persons
// (each family with 1 to 5 children), the cousins report of a person in that
// archive and of the royal file's first person. Goals: build, measurement and pagination under 2 s
// per 1,000 pages; PDF and RTF each under 1 s per 100 pages. Prints pages,
// times and the peak memory.
#include "ReportBench.h"
#include "PedigreeBenchData.h"

#include "app/Doc.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GedcomParts.h"
#include "layout/Layout.h"
#include "layout/LayoutPage.h"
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

#include <cstdio>

using namespace Tolvhus;

namespace {

// A note and a cited birth for every person of the pedigree.
void Enrich()
{
    // One source is shared by all the citations; they differ only in the page reference, 0 to 399
    // from the person's identity.
    CSource* source = NewSource();
    source->SetName(QStringLiteral("Husförhörslängd"));
    GetSources()->Add(source);
    for (CPerson* p : *GetPersons()) {
        CNote note;
        note.SetText(NotePublic, QStringLiteral("Bodde på gården i många år.\nFlyttade sedan till staden."));
        p->SetNote(note);
        // Used without a null check, so every person in the archive must already have a birth
        // event when this runs.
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
    // Counts every person made, partners included. It varies the names and dates and also ends
    // both loops below, so the total never passes count.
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
    // Holds the root and its descendants in breadth-first order. Partners are not queued, so no
    // family is started from one of them.
    std::vector<CPerson*> queue{root};
    uint32_t families = 0;
    // Walks by index because push_back below may move the vector's storage, which would invalidate
    // an iterator.
    for (size_t next = 0; next < queue.size() && made < count; ++next) {
        CPerson* parent = queue[next];
        // The partner may be the person that reaches count; the family is then still linked and
        // listed, but without children.
        CPerson* partner = person(parent->GetSex() == CPerson::Man ? CPerson::Woman : CPerson::Man);
        CFamily* family = NewFamily();
        family->SetHusband(parent->GetSex() == CPerson::Man ? parent : partner);
        family->SetWife(parent->GetSex() == CPerson::Man ? partner : parent);
        parent->AddFamily(family);
        partner->AddFamily(family);
        GetFamilies()->Add(family);
        // Gives 1, 2, 3, 4, 5 and then 1 again. Five families add 20 persons with their partners,
        // so 100,000 persons take 25,000 families, and the last stops at four children instead of
        // five.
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

// Takes a report through two rounds. The first creates the layout, paginates it with phase 3 and
// writes the PDF; the second creates the layout anew, measures it with phase 2 for the RTF page
// area and writes the RTF. OnEndPrinting closes each round. A false result from CreateLayout or
// Phase ends the run at once, and the caller then leaves main with exit code 1.
template <class Kind>
bool Run(const char* what, Bench::CBench<Kind>& report, const QTemporaryDir& dir)
{
    CDC dc;
    dc.SetMapMode(MM_TWIPS);
    bool ok = true;
    double cBuild = 0;
    const double tBuild = Bench::Seconds([&] { ok = report.CreateLayout(); }, &cBuild);
    if (!ok)
        return false;
    double cPaginate = 0;
    const double tPaginate = Bench::Seconds([&] { ok = report.Phase(3, &dc, Bench::kA4PageArea); }, &cPaginate);
    if (!ok)
        return false;
    // Read while the paginated layout exists and kept for the RTF figures too, so those are also
    // per 100 pages of the first round.
    const uint32_t pages = report.GetLayout()->GetPageCount();
    std::printf("%s: %u pages\n", what, pages);
    std::printf("  build: %.3f s; measurement and pagination: %.3f s; %.3f s per 1,000 pages (goal under 2 s);"
                " processor time %.3f s per 1,000 pages\n",
                tBuild, tPaginate, (tBuild + tPaginate) * 1000.0 / pages, (cBuild + cPaginate) * 1000.0 / pages);
    const QString pdfPath = dir.filePath(QStringLiteral("rapport.pdf"));
    double cPdf = 0;
    const double tPdf = Bench::WritePdf(*report.GetLayout(), dc, pdfPath, QString::fromUtf8(what), &cPdf);
    std::printf("  PDF: %.3f s, %.3f s per 100 pages (goal under 1 s); processor time %.3f s per 100 pages\n", tPdf,
                tPdf * 100.0 / pages, cPdf * 100.0 / pages);
    report.OnEndPrinting();
    // The second build is not timed; it only provides a fresh layout for the RTF round.
    if (!report.CreateLayout())
        return false;
    const double tMeasure = Bench::Seconds([&] { ok = report.Phase(2, &dc, Bench::kA4RtfArea); });
    if (!ok)
        return false;
    const QString rtfPath = dir.filePath(QStringLiteral("rapport.rtf"));
    const double tRtf = Bench::WriteRtf(*report.GetLayout(), dc, rtfPath, QString::fromUtf8(what));
    std::printf("  RTF: measured in %.3f s, written in %.3f s, %.3f s per 100 pages (goal under 1 s)\n", tMeasure, tRtf,
                tRtf * 100.0 / pages);
    report.OnEndPrinting();
    return true;
}

} // namespace

int main(int argc, char** argv)
{
    // Has to be set before QApplication is constructed, which is when Qt chooses its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    {
        // Each block has its own document, so one archive's document is gone before the next is
        // set up. The reports are declared after the document and therefore destroyed before it.
        CDoc doc;
        doc.OnNewDocument();
        // 1,023 is 2^10 - 1, a full tree of ten generations with the root counted in.
        CPerson* root = Bench::BuildPedigree(1023);
        Enrich();
        doc.SetCurrentPerson(nullptr, root);
        Bench::CBench<CReportAncestors> report;
        report.SetLanguage(1053);
        if (!Run("ancestors of a full 10-generation pedigree", report, dir))
            return 1;
    }
    {
        CDoc doc;
        doc.OnNewDocument();
        CPerson* root = BuildDescendants(100000);
        doc.SetCurrentPerson(nullptr, root);
        Bench::CBench<CReportDescendants> report;
        report.SetLanguage(1053);
        if (!Run("descendants of one root over 100,000 persons", report, dir))
            return 1;
        // A person five generations below the root, with a kinship search
        // over the whole archive for each of the cousins.
        CPerson* deep = root;
        // Goes down through the first family and the last entry of its children, and stops early
        // at a person without a family. GetAt(count - 1) needs at least one child, which holds
        // this close to the root because the person limit is reached only in the last family
        // built.
        for (int generation = 0; generation < 5 && deep->GetOwnFamilies(); ++generation) {
            const CPersons& children = deep->GetOwnFamilies()->GetAt(0)->GetChildren();
            deep = children.GetAt(children.GetCount() - 1);
        }
        doc.SetCurrentPerson(nullptr, deep);
        Bench::CBench<CReportCousins> cousins;
        cousins.SetLanguage(1053);
        cousins.SetShowHalfCousins(true);
        double cpu = 0;
        bool ok = true;
        const double seconds = Bench::Seconds([&] { ok = cousins.CreateLayout(); }, &cpu);
        if (!ok)
            return 1;
        uint32_t count = 0;
        // Pointers to eight member functions of the same type, each called on deep to add up the
        // lists. This comes after the timed build, so the searches made here cannot take work out
        // of that measurement.
        for (auto list : {&CPerson::GetFirstCousins, &CPerson::GetHalfFirstCousins, &CPerson::GetSecondCousins,
                          &CPerson::GetHalfSecondCousins, &CPerson::GetThirdCousins, &CPerson::GetHalfThirdCousins,
                          &CPerson::GetFourthCousins, &CPerson::GetHalfFourthCousins})
            count += (deep->*list)().GetCount();
        std::printf("cousins of a person 5 generations below the root over 100,000 persons (%u cousins): "
                    "built in %.3f s (processor %.3f s)\n",
                    count, seconds, cpu);
    }
    {
        CDoc doc;
        doc.OnNewDocument();
        InstallGedcomParts();
        CGEDCOMImportJob import(ImportJobType{QStringLiteral(OVL_SOURCE_DIR "/tests/data/royal92.ged"), false, 0, QString()});
        // The merge is tried only if the import itself succeeded; either failure ends the program
        // with exit code 1.
        if (!import.Run(nullptr, 0, nullptr) || !import.MergeIntoArchive())
            return 1;
        CPerson* victoria = nullptr;
        // Looks for the person whose transient text is I1 once the @ signs are gone, so @I1@
        // matches and @I10@ does not. The signs are removed from a copy, which leaves the person's
        // own text as it was.
        for (CPerson* p : *GetPersons())
            if (p && QString(p->m_strTransientText).remove(u'@') == QStringLiteral("I1"))
                victoria = p;
        if (!victoria)
            return 1;
        doc.SetCurrentPerson(nullptr, victoria);
        Bench::CBench<CReportCousins> report;
        report.SetLanguage(1053);
        CDC dc;
        dc.SetMapMode(MM_TWIPS);
        bool ok = true;
        // Only the layout is built here; this report is neither paginated nor written to a file.
        const double tBuild = Bench::Seconds([&] { ok = report.CreateLayout(); });
        if (!ok)
            return 1;
        std::printf("cousins of the royal file's first person (Victoria): built in %.3f s\n", tBuild);
    }
    // A single peak for the process, so it reflects the most demanding of the three blocks.
    std::printf("peak memory: %ld KiB\n", Bench::PeakKiB());
    return 0;
}
