#include "almanac/CalendarFeastsView.h"

namespace Tolvhus {

CCalendarFeastsView::CCalendarFeastsView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

} // namespace Tolvhus
