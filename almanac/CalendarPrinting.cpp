#include "almanac/CalendarPrinting.h"

#include "app/Application.h"
#include "foundation/Exception.h"
#include "platform/PainterDC.h"

#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>

#include <memory>

namespace Tolvhus {

namespace {

CalendarPrintDialogAnswer& DialogAnswer()
{
    static CalendarPrintDialogAnswer answer;
    return answer;
}

bool AskForPrinter(QWidget* parent, QPrinter& printer)
{
    if (DialogAnswer())
        return DialogAnswer()(printer);
    QPrintDialog dialog(&printer, parent);
    return dialog.exec() == QDialog::Accepted;
}

} // namespace

bool CCalendarPrintView::OnPreparePrinting(Platform::CPrintInfo*)
{
    return true;
}

void CCalendarPrintView::OnPrepareDC(CDC*, Platform::CPrintInfo* info)
{
    if (info->m_nMaxPage == 0xFFFF)
        info->m_bContinuePrinting = info->m_nCurPage == 1;
    else
        info->m_bContinuePrinting = info->m_nCurPage <= info->m_nMaxPage;
}

int PrintCalendarPages(CDC* dc, CCalendarPrintView* view, Platform::CPrintInfo& info,
                       const std::function<void()>& newPage)
{
    int printed = 0;
    for (info.m_nCurPage = info.m_nMinPage; info.m_nCurPage <= info.m_nMaxPage; ++info.m_nCurPage) {
        view->OnPrepareDC(dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        if (printed > 0 && newPage)
            newPage();
        view->OnPrint(dc, &info);
        ++printed;
    }
    return printed;
}

void SetCalendarPrintDialogAnswer(CalendarPrintDialogAnswer answer)
{
    DialogAnswer() = std::move(answer);
}

bool RunCalendarPrintJob(QWidget* parent, CCalendarPrintView* view, bool direct)
{
    if (!view)
        return false;
    Platform::CPrintInfo info;
    try {
        if (!view->OnPreparePrinting(&info))
            return false;
    } catch (const CException& e) {
        e.ReportError();
        return false;
    }
    // The job starts from the program's printer settings; a copy, so that
    // what the dialog changes lasts for this job only.
    std::unique_ptr<QPrinter> printer;
    QPrinter* defaults = CApplication::Instance() ? CApplication::Instance()->GetPrinterDefaults() : nullptr;
    printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    if (defaults) {
        printer->setPrinterName(defaults->printerName());
        printer->setPageLayout(defaults->pageLayout());
    }
    if (!direct && !AskForPrinter(parent, *printer))
        return false;
    if (direct && DialogAnswer() && !DialogAnswer()(*printer))
        return false;

    QPainter painter;
    if (!painter.begin(printer.get()))
        return false;
    CPainterDC dc(&painter);
    info.m_pPrinter = printer.get();
    const QRect page = printer->pageLayout().paintRectPixels(printer->resolution());
    info.m_rectDraw = QRect(0, 0, page.width(), page.height());
    try {
        PrintCalendarPages(&dc, view, info, [&] { printer->newPage(); });
    } catch (const CException& e) {
        printer->abort();
        painter.end();
        e.ReportError();
        return false;
    }
    painter.end();
    return true;
}

} // namespace Tolvhus
