// The printable view that stands in for the reports page in the tests and
// the benchmarks.
#pragma once

#include "platform/Print.h"
#include "platform/PrintInfo.h"
#include "reports/Report.h"

namespace ReportTest {

using namespace Tolvhus;

// The print loop's steps go to the report, as the reports page hands them
// on; OnPreparePrinting answers true.
class CReportPrintView : public Platform::CPrintableView {
public:
    explicit CReportPrintView(CReport* report) : m_pReport(report) {}
    bool OnPreparePrinting(Platform::CPrintInfo* info) override
    {
        m_pReport->OnPreparePrinting(info);
        return true;
    }
    void OnBeginPrinting(CDC* dc, Platform::CPrintInfo* info) override { m_pReport->OnBeginPrinting(dc, info); }
    void OnPrepareDC(CDC* dc, Platform::CPrintInfo* info) override
    {
        // As the tab view does: while the count is unknown only page 1.
        info->m_bContinuePrinting = info->m_nMaxPage != 0xFFFF || info->m_nCurPage == 1;
        m_pReport->OnPrepareDC(dc, info);
    }
    void OnPrint(CDC* dc, Platform::CPrintInfo* info) override
    {
        ++m_nPrinted;
        m_pReport->OnPrint(dc, info);
    }
    void OnEndPrinting(CDC*, Platform::CPrintInfo*) override { m_pReport->OnEndPrinting(); }

    int m_nPrinted = 0;

private:
    CReport* m_pReport;
};

} // namespace ReportTest
