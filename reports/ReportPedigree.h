// The pedigree chart ("Antavla"): a person's ancestors as boxes over six
// generations per page. A person of the sixth generation with parents
// continues on a page of its own, whose number the box carries.
#pragma once

#include "platform/PropertySheet.h"
#include "reports/Report.h"

#include <cstdint>

namespace Tolvhus {

class CPerson;

class CReportPedigree : public CReport {
public:
    CReportPedigree();

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    // The chart pages of the first selected person; nothing without one.
    void Build(CLayout* layout, CPersons* selected) override;

    bool GetShowTitle() const { return m_bShowTitle != 0; }
    void SetShowTitle(bool on) { m_bShowTitle = on ? 1 : 0; }
    bool GetShowReferenceNo() const { return m_bShowReferenceNo != 0; }
    void SetShowReferenceNo(bool on) { m_bShowReferenceNo = on ? 1 : 0; }
    bool GetShowCompactName() const { return m_bShowCompactName != 0; }
    void SetShowCompactName(bool on) { m_bShowCompactName = on ? 1 : 0; }
    bool GetShowYearOnly() const { return m_bShowYearOnly != 0; }
    void SetShowYearOnly(bool on) { m_bShowYearOnly = on ? 1 : 0; }
    // The highest number a continuation page may get (not saved).
    int32_t GetMaxPages() const { return m_nMaxPages; }
    void SetMaxPages(int32_t pages) { m_nMaxPages = pages; }

private:
    uint8_t m_bShowTitle = 0;
    uint8_t m_bShowReferenceNo = 0;
    uint8_t m_bShowCompactName = 0;
    uint8_t m_bShowYearOnly = 0;
    int32_t m_nMaxPages = 500;
};

// "Uppgifter": what the boxes show.
class CReportSettingsPedigreeContentsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsPedigreeContentsPage();

    bool GetShowTitle() const { return m_bShowTitle != 0; }
    void SetShowTitle(bool on) { m_bShowTitle = on ? 1 : 0; }
    bool GetShowReferenceNo() const { return m_bShowReferenceNo != 0; }
    void SetShowReferenceNo(bool on) { m_bShowReferenceNo = on ? 1 : 0; }
    bool GetShowCompactName() const { return m_bShowCompactName != 0; }
    void SetShowCompactName(bool on) { m_bShowCompactName = on ? 1 : 0; }
    bool GetShowYearOnly() const { return m_bShowYearOnly != 0; }
    void SetShowYearOnly(bool on) { m_bShowYearOnly = on ? 1 : 0; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    int m_bShowTitle = 0;
    int m_bShowReferenceNo = 0;
    int m_bShowCompactName = 0;
    int m_bShowYearOnly = 0;
};

} // namespace Tolvhus
