/*
 * Connects the diagrams and the kinship search to the layers below, which reach them through hook
 * objects, a command table and page factories. The hook objects are statics inside the installer,
 * because only their addresses are handed over. Popup searches made through the kinship hooks
 * share the one graph those hooks own, while dialogs and tab pages are made anew on each call.
 */
#include "diagrams/DiagramParts.h"

#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/DiagramHooks.h"
#include "app/Doc.h"
#include "app/TabView.h"
#include "diagrams/AncestorCounting.h"
#include "diagrams/KeptKinshipGraph.h"
#include "diagrams/Kinship.h"
#include "diagrams/KinshipDialog.h"
#include "diagrams/SampleDiagram.h"
#include "diagrams/TabPageAncestors.h"
#include "diagrams/TabPageDescendants.h"
#include "diagrams/TabPageFamily.h"
#include "model/KinshipHooks.h"
#include "model/PersonStatisticsHooks.h"

#include <QApplication>

#include <memory>

namespace Tolvhus {

namespace {

// The popup's searches, one per popup, share one graph of the links that
// each checks against the records before it searches.
class CDiagramKinshipHooks : public CKinshipHooks {
public:
    std::unique_ptr<CKinshipSearch> MakeKinship(uint32_t budgetMilliseconds) override
    {
        // The search keeps a reference to m_kept, not a copy, so this hooks object must outlive
        // every search it makes.
        return std::make_unique<CKeptGraphKinship>(m_kept, budgetMilliseconds);
    }

private:
    CKeptKinshipGraph m_kept;
};

// The settings page's sample diagram.
class CDiagramSampleHooks : public CDiagramHooks {
public:
    CSampleDiagramWindow* CreateSampleDiagram(QWidget* parent) override { return new CSampleDiagram(parent); }
};

} // namespace

void InstallDiagramParts()
{
    static CDiagramKinshipHooks s_kinshipHooks;
    SetKinshipHooks(&s_kinshipHooks);
    // The document's command "Släktskap...": the main person and the active one.
    GetCommandTable().Register(ID_KINSHIP, [] {
        // The dialog lives on the stack until DoModal returns. Both persons are fetched when the
        // command runs, not when it is registered, and must be set before the dialog opens.
        CKinshipDialog dialog(QApplication::activeWindow());
        dialog.SetPersons(GetMainPerson(), GetActivePerson());
        dialog.DoModal();
    });
    SetPersonStatisticsHooks(&GetDiagramPersonStatistics());
    static CDiagramSampleHooks s_sampleHooks;
    SetDiagramHooks(&s_sampleHooks);
    // The factories capture nothing, and each call makes a new page with the given parent.
    CTabView::RegisterPage(CTabView::PageFamily,
                           [](QWidget* parent) -> CTabPage* { return new CTabPageFamily(parent); });
    CTabView::RegisterPage(CTabView::PageAncestors,
                           [](QWidget* parent) -> CTabPage* { return new CTabPageAncestors(parent); });
    CTabView::RegisterPage(CTabView::PageDescendants,
                           [](QWidget* parent) -> CTabPage* { return new CTabPageDescendants(parent); });
}

} // namespace Tolvhus
