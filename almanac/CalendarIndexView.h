// The almanac window's view of the name index. It is one of the window's
// three panes; until it lists anything it shows an empty page and refreshes
// from the window's current day like the other views.
#pragma once

#include "platform/Command.h"

#include <QWidget>

namespace Tolvhus {

class CCalendarIndexView : public QWidget, public Platform::CCmdTarget {
    Q_OBJECT
public:
    explicit CCalendarIndexView(QWidget* parent = nullptr);

    void OnUpdate() {}
};

} // namespace Tolvhus
