// What the application asks of the diagrams layer (diagrams/): the sample
// diagram of the diagram settings page. (The diagram settings values live in
// app/DiagramSettings.h, the diagram tab pages are registered with
// CTabView::RegisterPage, the kinship search and dialog come through
// model/KinshipHooks.h.) While no hooks are installed the settings page
// shows no sample.
#pragma once

#include "app/AppSeams.h"

class QWidget;

namespace Tolvhus {

// A diagram window that shows the program's sample person in one box, laid
// out with the current diagram settings.
class CSampleDiagramWindow {
public:
    virtual ~CSampleDiagramWindow() = default;
    virtual QWidget* GetWindow() = 0;
    // Lays the box out again for the current settings and repaints.
    virtual void Layout() = 0;
};

class CDiagramHooks {
public:
    virtual ~CDiagramHooks() = default;

    // A new sample diagram owned by `parent` (its window is a child of it).
    virtual CSampleDiagramWindow* CreateSampleDiagram(QWidget* parent) = 0;
};

} // namespace Tolvhus
