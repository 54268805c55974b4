// The HTML5 site's steps 6, 7, 9 and 10 of the export wizard, on the
// section "ExportHTML5" and the program's HTML5OptionsType: the shared steps
// with the four list boxes on step 9.
#pragma once

#include "web/frames/SiteWizardPages.h"

namespace Tolvhus {

class CExportHTML5Page6 : public CSitePhotosPage {
    Q_OBJECT
public:
    CExportHTML5Page6();

protected:
    SitePhotoValues GetOptionValues() const override;
    void CopyToOptions() override;
};

class CExportHTML5Page7 : public CSiteChartsPage {
    Q_OBJECT
public:
    CExportHTML5Page7();

protected:
    void GetOptionValues(int32_t& chart, int32_t& generations) const override;
    void CopyToOptions() override;
};

class CExportHTML5Page9 : public CSiteTitlePage {
    Q_OBJECT
public:
    CExportHTML5Page9();

    bool m_bShowPlacesList = false;
    bool m_bShowOccupationsList = false;
    bool m_bShowCauseOfDeathsList = false;
    bool m_bShowPhotosList = false;

protected:
    void GetOptionValues(QString& title, QString& homePage, QString& email) const override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    void ReadStoredValues() override;
    void CopyToOptions() override;
    void WriteStoredValues() override;
};

class CExportHTML5Page10 : public CSiteFolderPage {
    Q_OBJECT
public:
    // Proposes the HTML5 site's stored folder or Documents/<internal
    // name>/Html5, also to the program's options.
    CExportHTML5Page10();

protected:
    void GetOptionValues(int32_t& language, QString& startPage, QString& folder, bool& clean) const override;
    void CopyToOptions() override;
};

} // namespace Tolvhus
