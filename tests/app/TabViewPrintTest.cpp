// The tab view's print loop: what reaches the visible page, refusals, a
// cancelled dialog, failures on a page, the orientation a page sets and
// the preview, printed on the virtual A4 printer.
#include "app/TabView.h"
#include "foundation/Exception.h"
#include "platform/DC.h"
#include "platform/MessageBoxService.h"
#include "platform/PlatformIds.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/PrintTestSupport.h"
#include "tests/app/RecordingTabPage.h"

#include <QFile>
#include <QPrinter>
#include <QTemporaryDir>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>

using namespace Tolvhus;
using namespace PrintTest;

namespace {

// A page that prints `m_nPages` pages with its number on each and records
// the steps that reach it.
class CPrintingPage : public MainWindowTest::CRecordingPage {
public:
    explicit CPrintingPage(QWidget* parent) : CRecordingPage(parent) {}
    bool CanPrint() override { return m_bCanPrint; }
    bool CanPreview() override { return m_bCanPreview; }
    bool OnPreparePrinting(Platform::CPrintInfo* info) override
    {
        m_steps << QStringLiteral("prepare");
        if (m_bThrowOnPrepare)
            Fail(QStringLiteral("Förberedelsen misslyckades"));
        if (m_nOrientation)
            Platform::GetDefaultPrinter()->setPageOrientation(m_nOrientation == 2 ? QPageLayout::Landscape
                                                                                  : QPageLayout::Portrait);
        m_bPreview = info->m_bPreview;
        return true;
    }
    void OnBeginPrinting(CDC*, Platform::CPrintInfo* info) override
    {
        m_steps << QStringLiteral("begin");
        info->m_nMinPage = 1;
    }
    void OnPrepareDC(CDC*, Platform::CPrintInfo* info) override
    {
        m_steps << QStringLiteral("dc%1").arg(info->m_nCurPage);
        // The page knows how many pages it prints; the tab view's default
        // alone would stop after page 1 while the count is unknown.
        if (m_bCountsPages)
            info->m_bContinuePrinting = info->m_nCurPage <= uint32_t(m_nPages);
    }
    void OnPrint(CDC* dc, Platform::CPrintInfo* info) override
    {
        m_steps << QStringLiteral("print%1").arg(info->m_nCurPage);
        m_drawRect = info->m_rectDraw;
        if (int(info->m_nCurPage) == m_nThrowOnPage)
            Fail(QStringLiteral("Sidan kunde inte skrivas"));
        dc->TextOut(info->m_rectDraw.left() + 100, info->m_rectDraw.top() + 100,
                    QStringLiteral("Sida %1").arg(info->m_nCurPage));
    }
    void OnEndPrinting(CDC*, Platform::CPrintInfo*) override { m_steps << QStringLiteral("end"); }
    // The program's own exception, or with m_bForeign one it does not know.
    void Fail(const QString& text)
    {
        if (m_bForeign)
            throw std::runtime_error(text.toStdString());
        throw CException(2, text, CaptureStackTrace());
    }

    QStringList m_steps;
    bool m_bCanPrint = true;
    bool m_bCanPreview = true;
    bool m_bThrowOnPrepare = false;
    bool m_bForeign = false;
    bool m_bPreview = false;
    int m_nOrientation = 0;
    int m_nPages = 3;
    int m_nThrowOnPage = 0;
    bool m_bCountsPages = true;
    QRect m_drawRect;
};

class TabViewPrint : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        pdf = dir.filePath(QStringLiteral("sidor.pdf"));
        Platform::SetDefaultPrinter(Platform::MakePdfPrinter(pdf));
        Platform::SetMainWindow(&mainWindow);
        CTabView::RegisterPage(CTabView::PageReports, [this](QWidget* parent) {
            page = new CPrintingPage(parent);
            return page;
        });
        view = std::make_unique<CTabView>();
        view->OnUpdate(nullptr, 0, nullptr);
        ASSERT_EQ(view->GetVisiblePage(), page);
    }
    void TearDown() override
    {
        view.reset();
        CTabView::UnregisterPages();
        Platform::SetMainWindow(nullptr);
        Platform::SetDefaultPrinter(nullptr);
    }
    bool Print() { return view->OnCmdMsg(Platform::ID_FILE_PRINT, Platform::CN_COMMAND, nullptr); }
    bool Preview() { return view->OnCmdMsg(Platform::ID_FILE_PRINT_PREVIEW, Platform::CN_COMMAND, nullptr); }

    QTemporaryDir dir;
    QString pdf;
    QWidget mainWindow;
    CAnsweringDialogs dialogs;
    CPrintingPage* page = nullptr;
    std::unique_ptr<CTabView> view;
};

TEST_F(TabViewPrint, TheStepsReachThePageAndThePagesArePrinted)
{
    ASSERT_TRUE(Print());
    EXPECT_EQ(dialogs.m_nAsked, 1);
    EXPECT_EQ(page->m_steps, QStringList({u"prepare"_qs, u"begin"_qs, u"dc1"_qs, u"print1"_qs, u"dc2"_qs,
                                          u"print2"_qs, u"dc3"_qs, u"print3"_qs, u"dc4"_qs, u"end"_qs}));
    // The drawing rectangle is the printable area of the 600 dpi A4 page.
    QPrinter* printer = Platform::GetDefaultPrinter();
    EXPECT_EQ(page->m_drawRect, QRect(QPoint(0, 0), printer->pageRect(QPrinter::DevicePixel).size().toSize()));
    EXPECT_GT(page->m_drawRect.width(), 4000);
    if (!HasTool("pdfinfo") || !HasTool("pdftotext"))
        GTEST_SKIP() << "poppler-utils (pdfinfo, pdftotext) are not installed";
    EXPECT_EQ(PdfPageCount(pdf), 3);
    for (int p = 1; p <= 3; ++p)
        EXPECT_TRUE(PdfPageText(pdf, p).contains(QStringLiteral("Sida %1").arg(p))) << p;
    EXPECT_TRUE(PdfPageSize(pdf).contains(QStringLiteral("A4"))) << PdfPageSize(pdf).toStdString();
}

// A page that neither counts its pages nor sets the page count prints its
// first page only, as a view does by default.
TEST_F(TabViewPrint, WithoutAPageCountOnlyThePageOnePrints)
{
    page->m_bCountsPages = false;
    ASSERT_TRUE(Print());
    EXPECT_EQ(page->m_steps, (QStringList{u"prepare"_qs, u"begin"_qs, u"dc1"_qs, u"print1"_qs, u"dc2"_qs, u"end"_qs}));
}

TEST_F(TabViewPrint, RefusalsAndACancelledDialogPrintNothing)
{
    // Without print information or a visible page the view refuses.
    EXPECT_FALSE(view->OnPreparePrinting(nullptr));
    {
        CPrintingPage* visible = page;
        CTabView empty; // its page is made but not shown
        page = visible;
        Platform::CPrintInfo info;
        EXPECT_FALSE(empty.OnPreparePrinting(&info));
    }

    // A page that cannot print or preview: the commands do nothing.
    page->m_bCanPrint = false;
    page->m_bCanPreview = false;
    Print();
    Preview();
    EXPECT_TRUE(page->m_steps.isEmpty());
    EXPECT_EQ(dialogs.m_nAsked + dialogs.m_nPreviews, 0);
    page->m_bCanPrint = true;

    // A cancelled dialog prints nothing and writes no file.
    dialogs.m_bPrint = false;
    Print();
    EXPECT_EQ(dialogs.m_nAsked, 1);
    EXPECT_EQ(page->m_steps, QStringList({u"prepare"_qs}));
    EXPECT_FALSE(QFile::exists(pdf));

    // An exception from the page's preparation is shown; no dialog follows.
    AppTest::BoxScript boxes;
    page->m_steps.clear();
    page->m_bThrowOnPrepare = true;
    Print();
    EXPECT_EQ(dialogs.m_nAsked, 1);
    EXPECT_EQ(page->m_steps, QStringList({u"prepare"_qs}));
    EXPECT_EQ(boxes.Texts(), QStringList({u"Förberedelsen misslyckades"_qs}));
}

TEST_F(TabViewPrint, AFailingPageEndsTheJobAndTheNextPrintStartsClean)
{
    AppTest::BoxScript boxes;
    page->m_nThrowOnPage = 2;
    Print();
    EXPECT_EQ(page->m_steps.last(), u"print2"_qs) << "nothing after the failing page";
    EXPECT_EQ(boxes.Texts(), QStringList({u"Sidan kunde inte skrivas"_qs}));
    EXPECT_FALSE(QFile::exists(pdf)) << "no half-printed file";

    page->m_nThrowOnPage = 0;
    page->m_nPages = 2;
    page->m_steps.clear();
    ASSERT_TRUE(Print());
    EXPECT_EQ(page->m_steps.last(), u"end"_qs);
    if (!HasTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils (pdfinfo) are not installed";
    EXPECT_EQ(PdfPageCount(pdf), 2);
}

TEST_F(TabViewPrint, AFailureTheProgramDoesNotKnowIsShownOnceAndReachesNoFurther)
{
    page->m_bForeign = true;
    for (const bool onPrepare : {true, false}) {
        SCOPED_TRACE(onPrepare ? "preparing" : "printing a page");
        AppTest::BoxScript boxes;
        page->m_steps.clear();
        page->m_bThrowOnPrepare = onPrepare;
        page->m_nThrowOnPage = onPrepare ? 0 : 2;
        EXPECT_NO_THROW(Print());
        EXPECT_EQ(page->m_steps.last(), onPrepare ? u"prepare"_qs : u"print2"_qs);
        EXPECT_EQ(boxes.Texts(), QStringList({u"Unknown exception"_qs}));
        EXPECT_FALSE(QFile::exists(pdf));
    }
}

TEST_F(TabViewPrint, ThePageSetsTheOrientationBeforeTheDialog)
{
    page->m_nOrientation = 2;
    page->m_nPages = 1;
    ASSERT_TRUE(Print());
    EXPECT_GT(page->m_drawRect.width(), page->m_drawRect.height())
        << page->m_drawRect.width() << " x " << page->m_drawRect.height();
    if (!HasTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils (pdfinfo) are not installed";
    EXPECT_TRUE(PdfPageSize(pdf).startsWith(QStringLiteral("842 x 595"))) << PdfPageSize(pdf).toStdString();
}

TEST_F(TabViewPrint, ThePreviewRunsTheSameLoopWithoutTheDialog)
{
    int runs = 0;
    dialogs.m_previewTarget = [&](const std::function<void(QPrinter*)>& paint) {
        // The preview may ask for its pages again.
        for (int i = 0; i < 2; ++i) {
            auto printer = Platform::MakePdfPrinter(dir.filePath(QStringLiteral("vy%1.pdf").arg(i)), 300);
            paint(printer.get());
            ++runs;
        }
    };
    Preview();
    EXPECT_EQ(dialogs.m_nPreviews, 1);
    EXPECT_EQ(dialogs.m_nAsked, 0) << "no print dialog for a preview";
    EXPECT_EQ(dialogs.m_nSideBySide, 1);
    EXPECT_TRUE(page->m_bPreview);
    EXPECT_EQ(runs, 2);
    EXPECT_EQ(page->m_steps.count(u"print3"_qs), 2);
    EXPECT_EQ(page->m_steps.count(u"begin"_qs), 2);
    if (!HasTool("pdfinfo"))
        GTEST_SKIP() << "poppler-utils (pdfinfo) are not installed";
    EXPECT_EQ(PdfPageCount(dir.filePath(QStringLiteral("vy1.pdf"))), 3);
}

} // namespace
