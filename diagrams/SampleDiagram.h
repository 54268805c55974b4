// CSampleDiagram: the diagram settings page's example, the sample person in
// one box at (10, 10), laid out again with the current settings whenever the
// page asks. It only shows: it takes no clicks, keys, drops or context menu,
// since its person belongs to no archive.
#pragma once

#include "app/DiagramHooks.h"
#include "app/SamplePerson.h"
#include "diagrams/Diagram.h"

namespace Tolvhus {

class CSampleDiagram : public CDiagram, public CSampleDiagramWindow {
    Q_OBJECT
public:
    explicit CSampleDiagram(QWidget* parent = nullptr);
    ~CSampleDiagram() override;

    QString GetTitle() override;
    void OnUpdate(CUpdateHint* hint) override;
    void LayoutForPrinter(CDC* pDC) override;
    bool OnNavigationKey(int key) override;

    QWidget* GetWindow() override { return this; }
    void Layout() override;

    CSamplePerson& GetSamplePerson() { return m_person; }

private:
    CSamplePerson m_person;
};

} // namespace Tolvhus
