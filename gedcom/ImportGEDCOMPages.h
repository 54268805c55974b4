// The two pages of the import wizard: what the import does with the
// persons and their colour marks, and the source of the imported events.
#pragma once

#include "platform/PropertySheet.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CAdvancedComboBox;
class CEnhMetaFileCtrl;
class CSources;
class CStaticTextCtrl;

class CImportGEDCOMIntroPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CImportGEDCOMIntroPage();

    // Whether any person of the archive carries the colour mark: only then
    // is the keep-marks box shown.
    void SetMarksExist(bool exist) { m_bMarksExist = exist; }
    bool GetKeepMarks() const { return m_bKeepMarks; }
    void OnKeepMarksClicked();

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;

private:
    CStaticTextCtrl* m_pHeading = nullptr;
    CEnhMetaFileCtrl* m_pPicture = nullptr;
    bool m_bMarksExist = false;
    bool m_bKeepMarks = false;
};

class CImportGEDCOMSourcesPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CImportGEDCOMSourcesPage();

    // The sources listed by their short names; the archive's when not set.
    void SetSources(const CSources* sources) { m_pSources = sources; }
    int32_t GetSourceMode() const { return m_nSourceMode; }
    const QString& GetSourceName() const { return m_strSourceName; }
    CAdvancedComboBox* GetSourceCombo() const { return m_pCombo; }

protected:
    bool OnInitDialog() override;
    bool OnSetActive() override;
    bool OnWizardFinish() override;

private:
    void SetMode(int32_t mode);

    CStaticTextCtrl* m_pHeading = nullptr;
    CEnhMetaFileCtrl* m_pPicture = nullptr;
    CAdvancedComboBox* m_pCombo = nullptr;
    const CSources* m_pSources = nullptr;
    int32_t m_nSourceMode = 0;
    QString m_strSourceName;
};

} // namespace Tolvhus
