// Printing of the almanac window's views: the job asks the print dialog for
// the printer, then runs the pages as the views lay them out. A view learns
// its page count while it prints the first page; until then the job goes on
// only to page 1, and a view's OnPrepareDC may end it at any page.
#pragma once

#include "platform/PrintInfo.h"

#include <functional>

class QPrinter;
class QWidget;

namespace Tolvhus {

class CDC;

class CCalendarPrintView {
public:
    virtual ~CCalendarPrintView() = default;

    // Before the print dialog; false cancels the job.
    virtual bool OnPreparePrinting(Platform::CPrintInfo* info);
    // Before each page: the default goes on while the page count is not
    // known only for page 1, and after that up to the last page.
    virtual void OnPrepareDC(CDC* dc, Platform::CPrintInfo* info);
    // Draws the current page into the information's drawing rectangle.
    virtual void OnPrint(CDC* dc, Platform::CPrintInfo* info) = 0;
};

// Runs the pages on the context, from page 1 while the view lets the job go
// on; newPage is called between two pages. Returns the pages printed.
int PrintCalendarPages(CDC* dc, CCalendarPrintView* view, Platform::CPrintInfo& info,
                       const std::function<void()>& newPage);

// The print commands: the print dialog (not when printing directly), then
// the pages on the printer it gives. False when nothing was printed. A
// CException while printing is shown and ends the job.
bool RunCalendarPrintJob(QWidget* parent, CCalendarPrintView* view, bool direct);

// Answers the print dialog instead of showing it (tests, unattended runs):
// the function may set up the printer and returns whether to print. An
// empty function shows the dialog again.
using CalendarPrintDialogAnswer = std::function<bool(QPrinter& printer)>;
void SetCalendarPrintDialogAnswer(CalendarPrintDialogAnswer answer);

} // namespace Tolvhus
