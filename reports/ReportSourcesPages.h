// The sources report's own pages of its properties sheet, and the dialog
// that chooses the sources.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "platform/PropertySheet.h"

namespace Tolvhus {

class CSimpleCheckListBox;

class CReportSettingsSourcesFilterPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsSourcesFilterPage();
    void SetAllSources(bool on) { m_nAll = on ? 1 : 0; }
    bool GetAllSources() const { return m_nAll != 0; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    int m_nAll = -1;
};

class CReportSettingsSourcesContentsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsSourcesContentsPage();
    void SetShowEvents(bool on) { m_bShowEvents = on ? 1 : 0; }
    bool GetShowEvents() const { return m_bShowEvents == 1; }
    void SetShowSourceCitations(bool on) { m_bShowCitations = on ? 1 : 0; }
    bool GetShowSourceCitations() const { return m_bShowCitations == 1; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    int m_bShowEvents = 0;
    int m_bShowCitations = 0;
};

// "Välj källor": every source of the archive, ticked when chosen; OK sets
// and clears the sources' chosen bit, Cancel leaves them as they were.
class CReportSettingsSourcesDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CReportSettingsSourcesDialog(QWidget* parent = nullptr);
    CSimpleCheckListBox* GetList() const { return m_pList; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CSimpleCheckListBox* m_pList = nullptr;
};

} // namespace Tolvhus
