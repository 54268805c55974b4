/*
 * Decides page by page whether a print job goes on, and runs a whole job so that its failures end
 * in RunGuarded.
 */
#include "almanac/CalendarPrinting.h"

#include "foundation/Exception.h"
#include "foundation/Guard.h"

namespace Tolvhus {

bool CCalendarPrintView::OnPreparePrinting(Platform::CPrintInfo* info)
{
    return Platform::DoPreparePrinting(info);
}

void CCalendarPrintView::OnPrepareDC(CDC*, Platform::CPrintInfo* info)
{
    // Once the last page is known to be 3, page 3 goes on and page 4 stops the job.
    if (info->m_nMaxPage == 0xFFFF)
        info->m_bContinuePrinting = info->m_nCurPage == 1;
    else
        info->m_bContinuePrinting = info->m_nCurPage <= info->m_nMaxPage;
}

bool RunCalendarPrintJob(CCalendarPrintView* view)
{
    if (!view)
        return false;
    // A failure while preparing or on a page is shown once; the job ends.
    bool printed = false;
    // The inner guard rethrows a failure the print loop hands over; the outer one covers what
    // escapes PrintView and leaves printed false.
    RunGuarded([&] {
        printed = Platform::PrintView(view, [](std::exception_ptr failure) {
            RunGuarded([&] { std::rethrow_exception(failure); });
        });
    });
    return printed;
}

} // namespace Tolvhus
