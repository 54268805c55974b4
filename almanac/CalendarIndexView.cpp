#include "almanac/CalendarIndexView.h"

namespace Tolvhus {

CCalendarIndexView::CCalendarIndexView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
}

} // namespace Tolvhus
