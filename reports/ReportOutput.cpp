// A report's output: the printing steps with the page footer, and saving as
// RTF or PDF. All three lay the report out in twips.
#include "reports/Report.h"

#include "app/Application.h"
#include "app/Doc.h"
#include "dates/Date.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/FontCache.h"
#include "foundation/Language.h"
#include "foundation/MessageBox.h"
#include "foundation/Paths.h"
#include "foundation/Resources.h"
#include "foundation/RichText.h"
#include "foundation/Version.h"
#include "foundation/WaitCursor.h"
#include "layout/Layout.h"
#include "layout/LayoutPDFGenerator.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutPrinter.h"
#include "layout/LayoutRTFGenerator.h"
#include "platform/DC.h"
#include "platform/Print.h"
#include "platform/PrintInfo.h"
#include "reports/ReportIds.h"

#include <QFileDialog>
#include <QFileInfo>
#include <QPrinter>

#include <algorithm>
#include <new>

namespace Tolvhus {

namespace {

// A4 in twips.
constexpr int32_t kPaperWidth = 11905;
// Landscape output swaps this with kPaperWidth, so the two constants serve both orientations.
constexpr int32_t kPaperHeight = 16837;

// The filter chosen last in the run: 1 RTF, 2 PDF.
int g_nSaveFilter = 1;
// Empty until SetSaveDialog fills it; while it is empty, SaveAs asks through AskSavePath.
CReport::SaveDialog g_saveDialog;

int32_t MillimetresToTwips(int32_t mm)
{
    // 1440 twips to the inch over 25.4 mm, both times ten to stay in integers. Multiplying before
    // dividing keeps the precision, and the rest is cut off: 25 mm gives 360000 / 254 = 1417.
    return mm * 14400 / 254;
}

// The platform's save dialog: the report's name, the extension of the chosen
// filter, the question before a file is replaced.
bool AskSavePath(QWidget* owner, const QString& name, QString& path, int& filter)
{
    const QString rtf = QStringLiteral("Rich Text Format (*.rtf)");
    const QString pdf = QStringLiteral("PDF (*.pdf)");
    QFileDialog dialog(owner);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setNameFilters({rtf, pdf});
    dialog.selectNameFilter(filter == 2 ? pdf : rtf);
    dialog.setDefaultSuffix(filter == 2 ? QStringLiteral("pdf") : QStringLiteral("rtf"));
    dialog.selectFile(name);
    // The default suffix must follow the filter while the dialog is open; otherwise a name typed
    // without one would get the suffix of the filter that was set at the start.
    QObject::connect(&dialog, &QFileDialog::filterSelected, &dialog, [&dialog, pdf](const QString& chosen) {
        dialog.setDefaultSuffix(chosen == pdf ? QStringLiteral("pdf") : QStringLiteral("rtf"));
    });
    // On Cancel or an empty selection path and filter keep the caller's values.
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return false;
    path = dialog.selectedFiles().first();
    filter = dialog.selectedNameFilter() == pdf ? 2 : 1;
    return true;
}

// A context with the capabilities of a printer that draws nothing: the
// writers' reference, without a print job. Text is measured the same way on
// every context, so the files do not depend on the printer.
class CPrinterReferenceDC : public CDC {
public:
    explicit CPrinterReferenceDC(QPrinter* printer)
    {
        // All values are read here once, so the context does not need the printer afterwards. The
        // resolution is held at 1 or more because the page rectangles are computed from it.
        const int dpi = std::max(1, printer->resolution());
        const QRect page = printer->pageLayout().paintRectPixels(dpi);
        const QRect paper = printer->pageLayout().fullRectPixels(dpi);
        const QRectF mm = printer->pageLayout().paintRect(QPageLayout::Millimeter);
        m_caps[0] = dpi;
        m_caps[1] = page.width();
        m_caps[2] = page.height();
        m_caps[3] = int(mm.width());
        m_caps[4] = int(mm.height());
        m_caps[5] = paper.width();
        // The paint rectangle's corner on the full sheet is the offset that GetDeviceCaps reports
        // as PHYSICALOFFSETX and PHYSICALOFFSETY.
        m_caps[6] = paper.height();
        m_caps[7] = page.left();
        m_caps[8] = page.top();
    }
    int GetDeviceCaps(int index) const override
    {
        switch (index) {
        case LOGPIXELSX:
        case LOGPIXELSY: return m_caps[0];
        case HORZRES: return m_caps[1];
        case VERTRES: return m_caps[2];
        case HORZSIZE: return m_caps[3];
        case VERTSIZE: return m_caps[4];
        case PHYSICALWIDTH: return m_caps[5];
        case PHYSICALHEIGHT: return m_caps[6];
        case PHYSICALOFFSETX: return m_caps[7];
        case PHYSICALOFFSETY: return m_caps[8];
        case TECHNOLOGY: return DT_RASPRINTER;
        default: return CDC::GetDeviceCaps(index);
        }
    }

private:
    int m_caps[9] = {};
};

} // namespace

// Printing ------------------------------------------------------------------

void CReport::OnPreparePrinting(Platform::CPrintInfo* info)
{
    // Only 1 means landscape; any other value prints as portrait.
    const int32_t orientation = m_nOrientation == 1 ? CApplication::kLandscape : CApplication::kPortrait;
    if (CApplication* app = CApplication::Instance())
        app->SetPrinterOrientation(orientation);
    // The job's own printer too: without a printer on the machine the job
    // prints on one of its own, which the application's settings miss.
    if (info != nullptr && info->m_pPrinter != nullptr)
        info->m_pPrinter->setPageOrientation(m_nOrientation == 1 ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void CReport::OnBeginPrinting(CDC* dc, Platform::CPrintInfo*)
{
    // In this mode y grows upwards, so places further down the page have smaller, negative y
    // values. The rectangles in the printing and saving code rely on that.
    if (dc != nullptr)
        dc->SetMapMode(MM_TWIPS);
}

void CReport::OnPrepareDC(CDC*, Platform::CPrintInfo* info)
{
    // The page count is known only after the first OnPrint has paginated. Until then the job goes
    // on; afterwards it ends at the first page number beyond the count.
    if (info != nullptr && m_pLayout != nullptr && m_bPaginated && m_pLayout->GetPageCount() < info->m_nCurPage)
        info->m_bContinuePrinting = false;
}

// Drops what one job built up. Without the reset of m_bPaginated the next job would skip
// pagination and take its pages from a layout that has not been divided.
void CReport::OnEndPrinting()
{
    CWaitCursor wait;
    DeleteLayout();
    m_bPaginated = 0;
    m_selected.RemoveAll();
}

// Intersects the margins with the printable area, both measured in pixels from the paper's edge,
// then moves the result to the device's origin and converts it to logical units. The map mode must
// therefore be set before the call.
CRect CReport::GetPageRect(CDC* dc, Platform::CPrintInfo*) const
{
    const uint32_t horzRes = uint32_t(std::max(0, dc->GetDeviceCaps(HORZRES)));
    const uint32_t vertRes = uint32_t(std::max(0, dc->GetDeviceCaps(VERTRES)));
    // The sizes in millimetres are divisors below, so they are held at 1 or more.
    const uint32_t horzSize = uint32_t(std::max(1, dc->GetDeviceCaps(HORZSIZE)));
    const uint32_t vertSize = uint32_t(std::max(1, dc->GetDeviceCaps(VERTSIZE)));
    const int32_t physWidth = dc->GetDeviceCaps(PHYSICALWIDTH);
    const int32_t physHeight = dc->GetDeviceCaps(PHYSICALHEIGHT);
    const int32_t offsetX = dc->GetDeviceCaps(PHYSICALOFFSETX);
    const int32_t offsetY = dc->GetDeviceCaps(PHYSICALOFFSETY);
    // Millimetres become pixels through the ratio of resolution to size. With HORZRES 4760,
    // HORZSIZE 201 and a left margin of 20 mm the edge is 4760 * 20 / 201 = 473 pixels from the
    // paper's edge; with an offset of 100 it ends up at 373 on the device.
    const CRect margins(int32_t(horzRes * uint32_t(m_nLeftMargin) / horzSize),
                        int32_t(vertRes * uint32_t(m_nTopMargin) / vertSize),
                        physWidth - int32_t(horzRes * uint32_t(m_nRightMargin) / horzSize),
                        physHeight - int32_t(vertRes * uint32_t(m_nBottomMargin) / vertSize));
    const CRect printable(offsetX, offsetY, offsetX + int32_t(horzRes), offsetY + int32_t(vertRes));
    CRect area(std::max(margins.left, printable.left), std::max(margins.top, printable.top),
               std::min(margins.right, printable.right), std::min(margins.bottom, printable.bottom));
    // Margins that meet or cross give an empty rectangle, which OnPrint recognises as no room.
    if (area.right <= area.left || area.bottom <= area.top)
        area = CRect(0, 0, 0, 0);
    else
        area = CRect(area.left - offsetX, area.top - offsetY, area.right - offsetX, area.bottom - offsetY);
    dc->DPtoLP(&area);
    return area;
}

void CReport::OnPrint(CDC* dc, Platform::CPrintInfo* info)
{
    if (m_pLayout == nullptr || dc == nullptr || info == nullptr)
        return;
    // Set again for each page, before GetPageRect, whose conversion depends on it.
    dc->SetMapMode(MM_TWIPS);
    CRect rect = GetPageRect(dc, info);
    // Adding moves the bottom edge up, since y grows upwards. The strip of eight font sizes below
    // it is kept for the footer, and pagination sees only the smaller rectangle.
    rect.bottom += 8 * m_nFontSize;
    // Pagination, the page and the footer may all select fonts; the paths that draw put this one
    // back before they return.
    CFont* remembered = dc->GetCurrentFont();
    if (!m_bPaginated) {
        // The margins (and the footer's band) may leave no room: no pages
        // then, rather than pages without end.
        if (rect.right <= rect.left || rect.top <= rect.bottom) {
            ShowWarningBox(LoadResString(IDS_REPORT_NO_ROOM));
            info->m_bContinuePrinting = false;
            return;
        }
        // Pagination happens once per job, on the first page printed; later pages reuse the layout
        // until OnEndPrinting clears the flag.
        m_bPaginated = 1;
        PhaseData data{dc, rect};
        const bool paginated = Execute(3, &data);
        if (!paginated || m_pLayout == nullptr) {
            if (remembered != nullptr)
                dc->SelectObject(remembered);
            return;
        }
    }
    // The footer prints this as the total, so it has to be set before PrintHeaderFooter runs.
    info->m_nMaxPage = m_pLayout->GetPageCount();
    dc->SetBkMode(TRANSPARENT);
    {
        // Print pages count from 1 and layout pages from 0, so page 1 is element 0. A missing page
        // draws no content, but its footer still follows.
        CLayoutPrinter printer(dc, rect);
        if (CLayoutPage* page = m_pLayout->GetPage(int64_t(info->m_nCurPage) - 1))
            page->Accept(&printer);
    }
    PrintHeaderFooter(dc, info, rect);
    if (remembered != nullptr)
        dc->SelectObject(remembered);
}

void CReport::PrintHeaderFooter(CDC* dc, Platform::CPrintInfo* info, const CRect& content)
{
    // The content's bottom already lies eight font sizes above the margin, so the band fills the
    // lower half of that strip. With size 80 and a margin at -15700 the content ends at -15060 and
    // the band runs from -15380 to -15700.
    const CRect band(content.left, content.bottom - 4 * m_nFontSize, content.right, content.bottom - 8 * m_nFontSize);
    CFontFactory fonts;
    const CLanguage language(m_nLanguage);

    // The product text takes the report's face and size but not its bold or italic, unlike the
    // texts made by run.
    CTextItem product(GetProductNameAndVersion());
    product.SetFontName(m_strFontFace);
    product.SetFontSize(m_nFontSize);
    product.SetBold(false);
    product.SetUnderline(false);
    product.SetItalic(false);

    auto run = [this](const QString& text) {
        CTextItem item(text);
        item.SetFontName(m_strFontFace);
        item.SetFontSize(m_nFontSize);
        item.SetBold(m_bBold != 0);
        item.SetItalic(m_bItalic != 0);
        return CText(item);
    };
    QString page = language.GetWord(153) + u' ' + QString::number(info->m_nCurPage);
    // 0xFFFF stands for an unknown total and is left out. On page 3 of 12 the number part reads "3
    // (12)".
    if (info->m_nMaxPage != 0xFFFF)
        page += QStringLiteral(" (") + QString::number(info->m_nMaxPage) + u')';
    page += QStringLiteral("   ");

    // The four texts share one band and are told apart only by the last argument of Draw, so a
    // change to one must keep clear of the others.
    CText(product).Draw(dc, &fonts, band, 8);
    run(GetArchiveFileName()).Draw(dc, &fonts, band, 0);
    run(CDate::Today().Format(language)).Draw(dc, &fonts, band, 2 | 4);
    run(page).Draw(dc, &fonts, band, 2);
}

// Saving --------------------------------------------------------------------

void CReport::SetSaveDialog(SaveDialog dialog)
{
    // An empty function brings the platform's own dialog back.
    g_saveDialog = std::move(dialog);
}

int CReport::GetSaveFilterIndex()
{
    return g_nSaveFilter;
}

void CReport::SetSaveFilterIndex(int filter)
{
    // Any value other than 2 becomes 1, so the stored filter stays a valid choice.
    g_nSaveFilter = filter == 2 ? 2 : 1;
}

namespace {

// The kind (1 RTF, 2 PDF) that the save dialog's answer asks for: a name
// ending in ".pdf" or ".rtf", in any case, is written as that kind whatever
// the filter; any other name as the filter's kind (the dialog gives a name
// without a suffix the filter's).
int SaveKind(const QString& path, int filter)
{
    // With filter 1, "tree.PDF" gives 2; with filter 2, "tree.rtf" gives 1 and "tree.txt" gives 2.
    if (path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive))
        return 2;
    if (path.endsWith(QStringLiteral(".rtf"), Qt::CaseInsensitive))
        return 1;
    return filter == 2 ? 2 : 1;
}

} // namespace

void CReport::SaveAs(const QString& creator, const QString& author)
{
    QString path;
    // The dialog starts from the last filter and works on this copy, so a cancelled dialog leaves
    // the remembered one alone.
    int filter = g_nSaveFilter;
    const bool chosen = g_saveDialog ? g_saveDialog(nullptr, m_strName, path, filter)
                                     : AskSavePath(nullptr, m_strName, path, filter);
    if (!chosen || path.isEmpty())
        return;
    // A dialog set through SetSaveDialog can hand back any number, so it is narrowed to 1 or 2
    // before use.
    filter = filter == 2 ? 2 : 1;
    const bool written = SaveKind(path, filter) == 2 ? SaveAsPDF(path, creator, author)
                                                        : SaveAsRTF(path, creator, author);
    // Remembers the filter, not the kind written: "tree.pdf" saved under the RTF filter becomes a
    // PDF, yet RTF is offered next time. This happens even when writing failed.
    g_nSaveFilter = filter;
    if (!written)
        return;
    // 0 is Yes, the default answer.
    if (AskYesNo(LoadResString(IDS_REPORT_OPEN_FILE).arg(QFileInfo(path).fileName()), 0) == 0)
        OpenLink(nullptr, path);
}

std::unique_ptr<CDC> CReport::MakeReferenceContext()
{
    std::unique_ptr<CDC> dc;
    // With a default printer the writers see its capabilities; without one a plain context serves,
    // so saving needs no printer.
    if (QPrinter* printer = Platform::GetDefaultPrinter())
        dc.reset(new (std::nothrow) CPrinterReferenceDC(printer));
    else
        dc.reset(new (std::nothrow) CDC);
    // The allocations do not throw, so running out of memory shows up here as a null pointer.
    if (!dc) {
        ShowWarningBox(LoadResString(IDS_REPORT_NO_PRINTER));
        return nullptr;
    }
    dc->SetMapMode(MM_TWIPS);
    return dc;
}

bool CReport::CheckMargins(int32_t pageWidth, int32_t pageHeight) const
{
    // On a portrait page, side margins of 25 mm leave 11905 - 1417 - 1417 = 9071 twips; margins of
    // 110 mm would leave 11905 - 6236 - 6236 = -567, so the user is warned and nothing is written.
    const int32_t width = pageWidth - MillimetresToTwips(m_nLeftMargin) - MillimetresToTwips(m_nRightMargin);
    const int32_t height = pageHeight - MillimetresToTwips(m_nTopMargin) - MillimetresToTwips(m_nBottomMargin);
    if (width > 0 && height > 0)
        return true;
    ShowWarningBox(LoadResString(IDS_REPORT_NO_ROOM));
    return false;
}

bool CReport::SaveAsPDF(const QString& path, const QString& creator, const QString& author)
{
    // The data, the context and the margins are checked before a layout exists, so these early
    // returns have nothing to clean up.
    if (!PrepareBuild())
        return false;
    std::unique_ptr<CDC> dc = MakeReferenceContext();
    if (!dc)
        return false;
    const bool landscape = m_nOrientation == 1;
    const int32_t width = landscape ? kPaperHeight : kPaperWidth;
    const int32_t height = landscape ? kPaperWidth : kPaperHeight;
    if (!CheckMargins(width, height))
        return false;
    if (!CreateLayout() || m_pLayout == nullptr)
        return false;
    const int32_t left = MillimetresToTwips(m_nLeftMargin), right = MillimetresToTwips(m_nRightMargin);
    const int32_t top = MillimetresToTwips(m_nTopMargin), bottom = MillimetresToTwips(m_nBottomMargin);
    // The content area with y growing upwards. Margins of 20 mm are 1133 twips, which gives (1133,
    // -1133, 10772, -15704) on a portrait page.
    PhaseData data{dc.get(), CRect(left, -top, width - right, bottom - height)};
    // Phase 3 divides the layout into pages, as OnPrint does; the loop below depends on them.
    if (!Execute(3, &data) || m_pLayout == nullptr) {
        DeleteLayout();
        return false;
    }
    // Filled in by Close and read after the guarded block, so the notice about fonts appears only
    // once the file is written.
    bool notEmbedded = false;
    const bool written = RunGuarded([&] {
        CWaitCursor wait;
        CLayoutPDFGenerator generator;
        generator.SetCreator(creator);
        generator.SetProducer(creator);
        generator.SetTitle(m_strName);
        generator.SetAuthor(author);
        generator.SetPageLayout(width, height, left, right, top, bottom);
        generator.SetLandscape(landscape);
        // The page count is handed over at opening, so pagination must be finished by now.
        generator.Open(dc.get(), path, m_pLayout->GetPageCount());
        for (uint32_t i = 0; i < m_pLayout->GetPageCount(); ++i)
            if (CLayoutPage* page = m_pLayout->GetPage(i))
                page->Accept(&generator);
        generator.Close(notEmbedded);
    });
    // Stands outside the guarded block so that the layout is released whether or not writing
    // succeeded.
    DeleteLayout();
    if (written && notEmbedded)
        ShowInfoBox(LoadResString(IDS_REPORT_FONT_NOT_EMBEDDED));
    return written;
}

bool CReport::SaveAsRTF(const QString& path, const QString& creator, const QString&)
{
    if (!PrepareBuild())
        return false;
    std::unique_ptr<CDC> dc = MakeReferenceContext();
    if (!dc)
        return false;
    const bool landscape = m_nOrientation == 1;
    const int32_t width = landscape ? kPaperHeight : kPaperWidth;
    const int32_t height = landscape ? kPaperWidth : kPaperHeight;
    if (!CheckMargins(width, height))
        return false;
    if (!CreateLayout() || m_pLayout == nullptr)
        return false;
    const int32_t left = MillimetresToTwips(m_nLeftMargin), right = MillimetresToTwips(m_nRightMargin);
    const int32_t top = MillimetresToTwips(m_nTopMargin), bottom = MillimetresToTwips(m_nBottomMargin);
    // The side margins limit the text's width, but the height is the whole page: the top and
    // bottom margins reach the file through SetMargins instead.
    PhaseData data{dc.get(), CRect(left, 0, width - right, -height)};
    // Phase 2, not 3: the RTF file is written from the layout as a whole, not page by page.
    if (!Execute(2, &data) || m_pLayout == nullptr) {
        DeleteLayout();
        return false;
    }
    const bool written = RunGuarded([&] {
        CWaitCursor wait;
        CLayoutRTFGenerator generator;
        generator.SetTitle(m_strName);
        generator.SetAuthor(creator);
        generator.SetMargins(left, right, top, bottom);
        generator.SetLandscape(landscape);
        generator.Open(dc.get(), path);
        // The layout itself takes the generator, where SaveAsPDF visits each page in turn.
        m_pLayout->Accept(&generator);
        generator.Close();
    });
    DeleteLayout();
    return written;
}

} // namespace Tolvhus
