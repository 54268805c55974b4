// The 10-generation ancestor diagram (1,023 boxes) exported as an EMF file
// and as a PDF file: the time of each and the file sizes.
#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "diagrams/DiagramAncestors.h"
#include "foundation/Version.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/InstanceRegistry.h"

#include <QApplication>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <vector>

using namespace Tolvhus;

namespace {

CPerson* BuildPedigree(uint32_t count)
{
    std::vector<CPerson*> persons(count + 1, nullptr);
    for (uint32_t k = 1; k <= count; ++k) {
        CPerson* p = NewPerson();
        p->SetGivenNames(QStringLiteral("Förnamn%1").arg(k % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(k % 3011));
        p->SetSex(k == 1 ? CPerson::Man : int32_t(k % 2));
        CEvent* birth = NewEvent(EventBirth);
        birth->GetDate().SetExact(int16_t(1900 - 25 * (31 - __builtin_clz(k))), uint8_t(1 + k % 12), 1);
        p->GetEvents().Add(birth);
        p->SetOccupations(QStringLiteral("Bonde"));
        persons[k] = p;
        GetPersons()->Add(p);
    }
    for (uint32_t k = 1; 2 * k + 1 <= count; ++k) {
        CFamily* family = NewFamily();
        family->SetHusband(persons[2 * k]);
        family->SetWife(persons[2 * k + 1]);
        persons[2 * k]->AddFamily(family);
        persons[2 * k + 1]->AddFamily(family);
        family->AddChild(persons[k]);
        persons[k]->SetFamilyAsChild(family);
        GetFamilies()->Add(family);
    }
    return persons[1];
}

double Best(const std::function<void()>& run)
{
    double best = 1e9;
    for (int i = 0; i < 3; ++i) {
        const auto t = std::chrono::steady_clock::now();
        run();
        best = std::min(best, std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count());
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
    CDoc doc;
    doc.OnNewDocument();
    doc.SetCurrentPerson(nullptr, BuildPedigree(1023));
    g_diagramSettings.m_strFontFace = QStringLiteral("Liberation Sans");
    g_diagramSettings.m_nFontSize = 9;
    g_diagramSettings.m_nMaxGenerations = 10;
    CDiagramAncestors diagram;
    diagram.OnUpdate(nullptr);
    const QString application = GetProductNameAndVersion();
    const QString title = diagram.GetTitle();

    const QString emf = dir.filePath(QStringLiteral("anor.emf"));
    const QString pdf = dir.filePath(QStringLiteral("anor.pdf"));
    const double emfMs = Best([&] { diagram.ExportEMF(emf, application, title); });
    const double pdfMs = Best([&] { diagram.ExportPDF(pdf, application, title); });
    std::printf("EMF export, %u boxes: %8.1f ms, %lld bytes (goal < 300 ms)\n", diagram.GetBoxes().GetCount(), emfMs,
                static_cast<long long>(QFileInfo(emf).size()));
    std::printf("PDF export, %u boxes at %d points: %8.1f ms, %lld bytes%s\n", diagram.GetBoxes().GetCount(),
                g_diagramSettings.m_nFontSize, pdfMs, static_cast<long long>(QFileInfo(pdf).size()),
                QFileInfo::exists(pdf) ? "" : " (refused: the page would exceed 14,399 points)");
    // The smallest zoom, at which the whole pedigree fits on a PDF page.
    g_diagramSettings.m_nFontSize = 2;
    diagram.OnUpdate(nullptr);
    const double smallMs = Best([&] { diagram.ExportPDF(pdf, application, title); });
    std::printf("PDF export, %u boxes at 2 points: %8.1f ms, %lld bytes (goal < 300 ms)\n",
                diagram.GetBoxes().GetCount(), smallMs, static_cast<long long>(QFileInfo(pdf).size()));
    return 0;
}
