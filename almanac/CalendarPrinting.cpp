#include "almanac/CalendarPrinting.h"

#include "foundation/Exception.h"

namespace Tolvhus {

bool CCalendarPrintView::OnPreparePrinting(Platform::CPrintInfo* info)
{
    return Platform::DoPreparePrinting(info);
}

void CCalendarPrintView::OnPrepareDC(CDC*, Platform::CPrintInfo* info)
{
    if (info->m_nMaxPage == 0xFFFF)
        info->m_bContinuePrinting = info->m_nCurPage == 1;
    else
        info->m_bContinuePrinting = info->m_nCurPage <= info->m_nMaxPage;
}

bool RunCalendarPrintJob(CCalendarPrintView* view)
{
    if (!view)
        return false;
    try {
        return Platform::PrintView(view, [](std::exception_ptr failure) {
            try {
                std::rethrow_exception(failure);
            } catch (const CException& e) {
                e.ReportError();
            } catch (...) {
                CException(1, CaptureStackTrace()).ReportError();
            }
        });
    } catch (const CException& e) {
        // The view's preparation failed before any page.
        e.ReportError();
        return false;
    }
}

} // namespace Tolvhus
