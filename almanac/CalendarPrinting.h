// Printing of the almanac window's views through the program's print loop.
// A view learns its page count while it prints the first page; until then
// the job goes on only to page 1, and after that up to the last page.
#pragma once

#include "platform/Print.h"

namespace Tolvhus {

class CDC;

class CCalendarPrintView : public Platform::CPrintableView {
public:
    // The print dialog (none for a preview).
    bool OnPreparePrinting(Platform::CPrintInfo* info) override;
    void OnBeginPrinting(CDC*, Platform::CPrintInfo*) override {}
    // Goes on while the page count is unknown only for page 1, then up to
    // the last page.
    void OnPrepareDC(CDC* dc, Platform::CPrintInfo* info) override;
    void OnEndPrinting(CDC*, Platform::CPrintInfo*) override {}
};

// The print command of a view: the print dialog, then the pages on the
// printer it gives. False when nothing was printed; a failure while printing
// is shown and ends the job.
bool RunCalendarPrintJob(CCalendarPrintView* view);

} // namespace Tolvhus
