#include "diagrams/DiagramParts.h"

#include "app/DiagramHooks.h"
#include "app/DiagramSettings.h"
#include "app/TabView.h"
#include "diagrams/AncestorCounting.h"
#include "diagrams/DiagramAncestors.h"
#include "diagrams/Kinship.h"
#include "diagrams/KinshipDialog.h"
#include "diagrams/TabPageAncestors.h"
#include "diagrams/TabPageDescendants.h"
#include "diagrams/TabPageFamily.h"
#include "foundation/Exception.h"
#include "model/KinshipHooks.h"
#include "model/PersonStatisticsHooks.h"

#include <QApplication>

#include <memory>

namespace Tolvhus {

namespace {

class CDiagramKinshipHooks : public CKinshipHooks {
public:
    std::unique_ptr<CKinshipSearch> MakeKinship(uint32_t budgetMilliseconds) override
    {
        return std::make_unique<CKinship>(budgetMilliseconds);
    }

    void ShowKinshipDialog(CPerson* mainPerson, CPerson* activePerson) override
    {
        try {
            CKinshipDialog dialog(QApplication::activeWindow());
            dialog.SetPersons(mainPerson, activePerson);
            dialog.DoModal();
        } catch (const CException& e) {
            e.ReportError();
        }
    }
};

QColor ToColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

COLORREF ToColorRef(const QColor& c)
{
    return RGB(c.red(), c.green(), c.blue());
}

// The diagram settings (app/DiagramSettings.h) as the program settings and
// the zoom pane ask for them.
class CDiagramSettingsHooks : public CDiagramHooks {
public:
    DiagramSettingsType GetDiagramSettings() override
    {
        const auto& g = g_diagramSettings;
        DiagramSettingsType s;
        s.m_bShowEvents = g.m_bShowEvents;
        s.m_bShowYears = g.m_bShowYears;
        s.m_bShowDates = g.m_bShowDates;
        s.m_bShowSymbols = g.m_bShowSymbols;
        s.m_bShowPlaces = g.m_bShowPlaces;
        s.m_bShowPhoto = g.m_bShowPhoto;
        s.m_bShowSex = g.m_bShowSex;
        s.m_bShowReferenceNo = g.m_bShowReferenceNo;
        s.m_bShowTitle = g.m_bShowTitle;
        s.m_bShowCompactName = g.m_bShowCompactName;
        s.m_bShowOccupation = g.m_bShowOccupation;
        s.m_bShowAge = g.m_bShowAge;
        s.m_bShowCauseOfDeath = g.m_bShowCauseOfDeath;
        s.m_boxColor = ToColor(g.m_nBoxColor);
        s.m_textColor = ToColor(g.m_nTextColor);
        s.m_strFontFace = g.m_strFontFace;
        s.m_nFontSize = g.m_nFontSize;
        s.m_nMaxGenerations = g.m_nMaxGenerations;
        return s;
    }
    void SetDiagramSettings(const DiagramSettingsType& s) override
    {
        auto& g = g_diagramSettings;
        g.m_bShowEvents = s.m_bShowEvents;
        g.m_bShowYears = s.m_bShowYears;
        g.m_bShowDates = s.m_bShowDates;
        g.m_bShowSymbols = s.m_bShowSymbols;
        g.m_bShowPlaces = s.m_bShowPlaces;
        g.m_bShowPhoto = s.m_bShowPhoto;
        g.m_bShowSex = s.m_bShowSex;
        g.m_bShowReferenceNo = s.m_bShowReferenceNo;
        g.m_bShowTitle = s.m_bShowTitle;
        g.m_bShowCompactName = s.m_bShowCompactName;
        g.m_bShowOccupation = s.m_bShowOccupation;
        g.m_bShowAge = s.m_bShowAge;
        g.m_bShowCauseOfDeath = s.m_bShowCauseOfDeath;
        g.m_nBoxColor = ToColorRef(s.m_boxColor);
        g.m_nTextColor = ToColorRef(s.m_textColor);
        g.m_strFontFace = s.m_strFontFace;
        g.m_nFontSize = s.m_nFontSize;
        g.m_nMaxGenerations = s.m_nMaxGenerations;
    }
    void LoadDiagramSettings() override { Tolvhus::LoadDiagramSettings(); }
    void SaveDiagramSettings() override { Tolvhus::SaveDiagramSettings(); }
    void LoadDiagramFontSettings() override { Tolvhus::LoadDiagramFontSettings(); }
    void SaveDiagramFontSettings() override { Tolvhus::SaveDiagramFontSettings(); }
    int32_t GetDiagramFontSize() override { return g_diagramSettings.m_nFontSize; }
    // The settings page's sample: an ancestor diagram of the current person.
    QWidget* CreateSampleDiagram(QWidget* parent) override
    {
        auto* diagram = new CDiagramAncestors(parent);
        diagram->OnUpdate(nullptr);
        return diagram;
    }
};

} // namespace

void InstallDiagramParts()
{
    static CDiagramKinshipHooks s_kinshipHooks;
    SetKinshipHooks(&s_kinshipHooks);
    SetPersonStatisticsHooks(&GetDiagramPersonStatistics());
    static CDiagramSettingsHooks s_settingsHooks;
    SetDiagramHooks(&s_settingsHooks);
    CTabView::RegisterPage(CTabView::PageFamily,
                           [](QWidget* parent) -> CTabPage* { return new CTabPageFamily(parent); });
    CTabView::RegisterPage(CTabView::PageAncestors,
                           [](QWidget* parent) -> CTabPage* { return new CTabPageAncestors(parent); });
    CTabView::RegisterPage(CTabView::PageDescendants,
                           [](QWidget* parent) -> CTabPage* { return new CTabPageDescendants(parent); });
}

} // namespace Tolvhus
