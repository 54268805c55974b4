// Printing the 10-generation ancestor diagram (1,023 boxes) on the virtual
// A4 printer (a PDF file at 600 dpi) through the tab view's print loop:
// the page count and the time per page.
#include "BenchArchive.h"
#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "bench/PedigreeBenchData.h"
#include "app/TabView.h"
#include "diagrams/DiagramParts.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Command.h"
#include "platform/InstanceRegistry.h"
#include "platform/PlatformIds.h"
#include "platform/Print.h"

#include <QApplication>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

using namespace Tolvhus;

namespace {

// Answers the print dialog with "print" and counts the pages.
class CBenchDialogs : public Platform::CPrintDialogs {
public:
    // Returns true without showing anything, so the print command carries on with no user present.
    // The printer's settings are left as they were set up in main.
    bool AskPrint(QPrinter*, Platform::CPrintInfo* info) override
    {
        m_pInfo = info;
        return true;
    }
    // Empty because main sends the print command and never asks for a preview.
    void ShowPreview(QPrinter*, int, const Platform::PreviewPainter&) override {}
    // Stays null until AskPrint has been called; main then reports 0 pages.
    Platform::CPrintInfo* m_pInfo = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    BenchArchive bench(argc, argv);
    QTemporaryDir& dir = bench.dir;
    CDoc& doc = bench.doc;
    doc.SetCurrentPerson(nullptr, Bench::BuildPedigree(1023));
    g_diagramSettings.m_strFontFace = QStringLiteral("Liberation Sans");
    g_diagramSettings.m_nFontSize = 9;
    g_diagramSettings.m_nMaxGenerations = 10;

    InstallDiagramParts();
    CTabView view;
    doc.AddView(&view);
    view.CreatePages();
    // The print command below goes to the view and names no page, so the ancestor page must be the
    // one showing.
    view.ShowPage(CTabView::PageAncestors);
    CBenchDialogs dialogs;
    // Registers the address of a local object, which is why it is taken out again before main
    // ends.
    Platform::SetPrintDialogs(&dialogs);
    const QString path = dir.filePath(QStringLiteral("anor.pdf"));
    // Must be in place before the command is sent; the file at this path is also the one whose
    // size is reported.
    Platform::SetDefaultPrinter(Platform::MakePdfPrinter(path));

    const auto t = std::chrono::steady_clock::now();
    // The time covers the whole command, from the dialog's answer to the last page.
    Platform::ExecuteCommand(&view, Platform::ID_FILE_PRINT);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t).count();
    const uint32_t pages = dialogs.m_pInfo ? dialogs.m_pInfo->m_nMaxPage : 0;
    // With no pages the time per page is given as 0.0 instead of dividing by zero; 20 pages in
    // 1,000 ms give 50.0.
    std::printf("ancestor diagram, 10 generations, printed: %u pages in %.0f ms, %.1f ms a page (goal < 200 ms), "
                "%lld bytes\n",
                pages, ms, pages ? ms / pages : 0.0, static_cast<long long>(QFileInfo(path).size()));
    Platform::SetPrintDialogs(nullptr);
    // The document belongs to bench, which was declared first and so outlives the view. Removing
    // the view here keeps the document from holding a pointer to a destroyed one.
    doc.RemoveView(&view);
    return 0;
}
