// The places report's own pages of its properties sheet: which places it
// prints, and what it shows of them; and the dialog that chooses the places.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "platform/PropertySheet.h"

#include <cstdint>

namespace Tolvhus {

class CReportSettingsPlacesFilterPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsPlacesFilterPage();
    void SetAllPlaces(bool on) { m_nAll = on ? 1 : 0; }
    bool GetAllPlaces() const { return m_nAll != 0; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    int m_nAll = -1;
};

class CReportSettingsPlacesContentsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsPlacesContentsPage();
    void SetShowNotes(bool on) { m_bShowNotes = on ? 1 : 0; }
    bool GetShowNotes() const { return m_bShowNotes != 0; }
    void SetShowEvents(bool on) { m_bShowEvents = on ? 1 : 0; }
    bool GetShowEvents() const { return m_bShowEvents != 0; }
    void SetShowEventNotes(bool on) { m_bShowEventNotes = on ? 1 : 0; }
    bool GetShowEventNotes() const { return m_bShowEventNotes != 0; }
    void SetShowEventConfidentialNotes(bool on) { m_bShowConfidential = on ? 1 : 0; }
    bool GetShowEventConfidentialNotes() const { return m_bShowConfidential != 0; }
    void SetShowSources(bool on) { m_bShowSources = on ? 1 : 0; }
    bool GetShowSources() const { return m_bShowSources != 0; }
    void SetShowSourceCitations(bool on) { m_bShowCitations = on ? 1 : 0; }
    bool GetShowSourceCitations() const { return m_bShowCitations != 0; }
    // Enables the event-note boxes and the source radios by the boxes.
    void UpdateStates();

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    int m_bShowNotes = 0;
    int m_bShowEvents = 0;
    int m_bShowEventNotes = 0;
    int m_bShowConfidential = 0;
    int m_bShowSources = 0;
    int m_bShowCitations = 0;
};

class CSimpleCheckListBox;

// "Välj platser": every place of the archive, ticked when chosen; OK sets
// and clears the places' chosen bit, Cancel leaves them as they were.
class CReportSettingsPlacesDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CReportSettingsPlacesDialog(QWidget* parent = nullptr);
    CSimpleCheckListBox* GetList() const { return m_pList; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CSimpleCheckListBox* m_pList = nullptr;
};

} // namespace Tolvhus
