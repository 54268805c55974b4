// Printing the diagrams: the tiling of the sheet on a recording context
// (title, footer, assembly marks and each page's shift), and whole jobs
// through the tab view on the virtual A4 printer read back with poppler.
#include "tests/diagrams/DiagramTestSupport.h"

#include "app/AppIds.h"
#include "app/TabView.h"
#include "diagrams/DiagramAncestors.h"
#include "diagrams/DiagramParts.h"
#include "diagrams/TabPageAncestors.h"
#include "foundation/Version.h"
#include "model/EventType.h"
#include "platform/Command.h"
#include "platform/PlatformIds.h"
#include "platform/PrintInfo.h"
#include "tests/app/PrintTestSupport.h"

#include <QPrinter>
#include <QScrollBar>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace DiagramTest;
using namespace PrintTest;

namespace {

// A full pedigree of `generations` generations above the returned person.
CPerson* Pedigree(Archive& archive, int generations, int16_t year = 1950)
{
    CPerson* p = archive.Person(u"Person%1"_qs.arg(year), year % 2 ? CPerson::Woman : CPerson::Man);
    p->GetEvents().Add(Dated(EventBirth, year));
    if (generations > 1)
        archive.Family(Pedigree(archive, generations - 1, int16_t(year - 30)),
                       Pedigree(archive, generations - 1, int16_t(year - 29)), {p});
    return p;
}

struct PageRecord {
    QStringList texts;
    int dottedLines = 0;
    CPoint currentBox;
};

// Prints the page's printing diagram tile by tile on a recording context
// whose drawing rectangle is (0, 0, w, h), as the print loop does.
struct RecordedJob {
    std::vector<PageRecord> pages;
    uint32_t maxPage = 0;
};

RecordedJob PrintRecorded(CTabPageAncestors& page, int w, int h)
{
    RecordedJob job;
    FixedDC f;
    f.dc.SetDeviceCaps(TECHNOLOGY, DT_RASPRINTER);
    f.dc.SetDeviceCaps(HORZRES, w);
    f.dc.SetDeviceCaps(VERTRES, h);
    Platform::CPrintInfo info;
    info.m_rectDraw = QRect(0, 0, w, h);
    page.OnBeginPrinting(&f.dc, &info);
    for (uint32_t p = info.m_nMinPage; p < 100; ++p) {
        info.m_nCurPage = p;
        page.OnPrepareDC(&f.dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        const size_t before = f.dc.GetRecords().size();
        page.OnPrint(&f.dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        PageRecord record;
        for (size_t i = before; i < f.dc.GetRecords().size(); ++i) {
            const CRecordingDC::Record& r = f.dc.GetRecords()[i];
            if (r.kind == CRecordingDC::Kind::Text)
                record.texts << r.text;
            else if (r.kind == CRecordingDC::Kind::Line && r.penStyle == PS_DOT)
                ++record.dottedLines;
        }
        CDiagram* printing = page.GetPrintingDiagram();
        for (const CDiagramBox* box : printing->GetBoxes())
            if (box->m_pPerson == GetCurrentPerson())
                record.currentBox = box->GetPosition();
        job.pages.push_back(record);
    }
    job.maxPage = info.m_nMaxPage;
    return job;
}

bool Contains(const QStringList& texts, const QString& part)
{
    for (const QString& t : texts)
        if (t.contains(part))
            return true;
    return false;
}

TEST(DiagramPrint, TilesTheSheetWithTitleFooterAndMarks)
{
    SettingsScope scope;
    g_diagramSettings.m_nMaxGenerations = 3;
    Archive archive;
    CPerson* p = Pedigree(archive, 3);
    archive.doc.SetCurrentPerson(nullptr, p);
    CTabPageAncestors page;

    // The extent of a fresh printer layout, and the title's height (12 on
    // the fixed measurer).
    FixedDC f;
    page.GetPrintingDiagram()->LayoutForPrinter(&f.dc);
    const CRect E = page.GetPrintingDiagram()->GetExtent(DiagramPrinter);
    CPoint start;
    for (const CDiagramBox* box : page.GetPrintingDiagram()->GetBoxes())
        if (box->m_pPerson == p)
            start = box->GetPosition();
    const int32_t Ew = E.Width(), Eh = E.Height(), t = 12;
    const QString title = page.GetPrintingDiagram()->GetTitle();
    const QString program = GetProductNameAndVersion();
    ASSERT_FALSE(title.isEmpty());

    // Fits one page: no marks, title and footer on it.
    RecordedJob one = PrintRecorded(page, Ew + 10, Eh + t + 10);
    ASSERT_EQ(one.pages.size(), 1u);
    EXPECT_EQ(one.maxPage, 1u);
    EXPECT_EQ(one.pages[0].dottedLines, 0);
    EXPECT_TRUE(Contains(one.pages[0].texts, title));
    EXPECT_TRUE(Contains(one.pages[0].texts, program));

    // Twice as wide as the page: two pages, marks on the inner corners only
    // (two strokes each).
    const int32_t halfWidth = Ew / 2 + 1;
    RecordedJob two = PrintRecorded(page, halfWidth, Eh + t + 10);
    ASSERT_EQ(two.pages.size(), 2u);
    EXPECT_EQ(two.pages[0].dottedLines, 4);
    EXPECT_EQ(two.pages[1].dottedLines, 4);
    // Each page shows its own tile: the shift of page 2 is one page width
    // less than that of page 1, and never adds up.
    EXPECT_EQ(two.pages[0].currentBox.x - two.pages[1].currentBox.x, halfWidth);
    EXPECT_EQ(two.pages[0].currentBox.x, start.x + (2 * halfWidth - Ew) / 2 - E.left);

    // A sheet of 3 × 2: six pages, the title on page 1 only (its height
    // counted on every page), the footer on page 4 only (last row, first
    // column); inner pages get all four marks.
    const int32_t w = Ew / 3 + 1, h = (Eh + t) / 2 + 1;
    RecordedJob six = PrintRecorded(page, w, h);
    ASSERT_EQ(six.pages.size(), 6u);
    EXPECT_EQ(six.maxPage, 6u);
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(Contains(six.pages[i].texts, title), i == 0) << i;
        EXPECT_EQ(Contains(six.pages[i].texts, program), i == 3) << i;
    }
    const int marks[6] = {3, 4, 3, 3, 4, 3};
    for (size_t i = 0; i < 6; ++i)
        EXPECT_EQ(six.pages[i].dottedLines, 2 * marks[i]) << i;
    const int32_t dy = t + (2 * h - Eh - t) / 2 - E.top;
    EXPECT_EQ(six.pages[0].currentBox.y, start.y + dy);
    EXPECT_EQ(six.pages[4].currentBox.y, start.y + dy - h);
    EXPECT_EQ(six.pages[4].currentBox.x, six.pages[0].currentBox.x - w);

    // No room to draw in: nothing is printed and the job ends.
    RecordedJob none = PrintRecorded(page, 0, 500);
    EXPECT_TRUE(none.pages.empty());
}

TEST(DiagramPrint, AnEmptyDiagramPrintsOnePageWithTitleAndFooter)
{
    SettingsScope scope;
    Archive archive; // no current person
    CTabPageAncestors page;
    RecordedJob job = PrintRecorded(page, 400, 600);
    ASSERT_EQ(job.pages.size(), 1u);
    EXPECT_TRUE(Contains(job.pages[0].texts, GetProductNameAndVersion()));
    EXPECT_EQ(job.pages[0].dottedLines, 0);
}

// The tab view with the diagram pages printing on the virtual printer.
struct PrintingPages {
    Archive archive;
    QTemporaryDir dir;
    CAnsweringDialogs dialogs;
    std::unique_ptr<CTabView> view;
    PrintingPages()
    {
        InstallDiagramParts();
        view = std::make_unique<CTabView>();
        archive.doc.AddView(view.get());
        view->resize(800, 500);
        view->show();
        view->CreatePages();
    }
    ~PrintingPages()
    {
        archive.doc.RemoveView(view.get());
        view.reset();
        CTabView::UnregisterPages();
        Platform::SetDefaultPrinter(nullptr);
    }
};

TEST(DiagramPrint, PrintedSheetReadBackAndTheScreenUntouched)
{
    if (!HasTool("pdfinfo") || !HasTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) are not installed";
    SettingsScope scope;
    g_diagramSettings.m_strFontFace = u"Liberation Sans"_qs;
    g_diagramSettings.m_nFontSize = 28;
    g_diagramSettings.m_nMaxGenerations = 4;
    PrintingPages pages;
    CPerson* p = Pedigree(pages.archive, 4);
    pages.archive.doc.SetCurrentPerson(nullptr, p);
    Platform::ExecuteCommand(pages.view.get(), ID_TAB_ANCESTORS);
    auto* page = static_cast<CTabPageAncestors*>(pages.view->GetPage(CTabView::PageAncestors));
    CDiagram* screen = page->GetScreenDiagram();
    screen->ZoomIn();
    screen->verticalScrollBar()->setValue(screen->verticalScrollBar()->maximum() / 2);
    std::vector<CPoint> before;
    for (const CDiagramBox* box : screen->GetBoxes())
        before.push_back(box->GetPosition());
    const int scroll = screen->verticalScrollBar()->value();

    uint32_t maxPage = 0;
    const QString pdf600 = pages.dir.filePath(u"600.pdf"_qs);
    Platform::SetDefaultPrinter(Platform::MakePdfPrinter(pdf600, 600));
    Platform::ExecuteCommand(pages.view.get(), Platform::ID_FILE_PRINT);
    ASSERT_NE(pages.dialogs.m_pInfo, nullptr);
    const int count = PdfPageCount(pdf600);
    ASSERT_GT(count, 1) << "the sheet needs several pages";

    // Which page is the bottom-left one: the columns from the printing
    // diagram's extent and the page's width.
    QPrinter* printer = Platform::GetDefaultPrinter();
    const int32_t Dw = int32_t(printer->pageRect(QPrinter::DevicePixel).width());
    const int32_t columns = page->GetPrintingDiagram()->GetExtent(DiagramPrinter).Width() / Dw + 1;
    const int rows = count / columns;
    ASSERT_EQ(rows * columns, count);
    maxPage = uint32_t(count);
    for (int i = 1; i <= count; ++i) {
        const QString text = PdfPageText(pdf600, i);
        EXPECT_EQ(text.contains(u"Ana till"_qs), i == 1) << i;
        EXPECT_EQ(text.contains(GetProductNameAndVersion()), i == (rows - 1) * columns + 1) << i;
    }

    // The screen diagram kept its layout, zoom and scrolling.
    ASSERT_EQ(screen->GetBoxes().GetCount(), before.size());
    for (size_t i = 0; i < before.size(); ++i)
        EXPECT_EQ(screen->GetBoxes().GetAt(int64_t(i))->GetPosition(), before[i]);
    EXPECT_EQ(screen->verticalScrollBar()->value(), scroll);

    // Text is measured independently of the device: 1200 dpi tiles alike.
    const QString pdf1200 = pages.dir.filePath(u"1200.pdf"_qs);
    Platform::SetDefaultPrinter(Platform::MakePdfPrinter(pdf1200, 1200));
    Platform::ExecuteCommand(pages.view.get(), Platform::ID_FILE_PRINT);
    EXPECT_EQ(PdfPageCount(pdf1200), int(maxPage));
    // A look at the first page.
    RunTool(u"pdftoppm"_qs, {u"-f"_qs, u"1"_qs, u"-l"_qs, u"1"_qs, u"-r"_qs, u"40"_qs, u"-png"_qs, pdf600,
                             ScreenshotPath(u"ancestor-diagram-printed"_qs)});
}

} // namespace
