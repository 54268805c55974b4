// The framed site's steps 6, 7, 9 and 10 of the export wizard, on the
// section "ExportHTML" and the program's HTMLOptionsType: the shared steps
// with the originals box on step 6 and the catalog's width on step 9.
#pragma once

#include "web/frames/SiteWizardPages.h"

namespace Tolvhus {

class CExportHTMLPage6 : public CSitePhotosPage {
    Q_OBJECT
public:
    CExportHTMLPage6();

protected:
    SitePhotoValues GetOptionValues() const override;
    void CopyToOptions() override;
};

class CExportHTMLPage7 : public CSiteChartsPage {
    Q_OBJECT
public:
    CExportHTMLPage7();

protected:
    void GetOptionValues(int32_t& chart, int32_t& generations) const override;
    void CopyToOptions() override;
};

class CExportHTMLPage9 : public CSiteTitlePage {
    Q_OBJECT
public:
    CExportHTMLPage9();

    // Pixels of the catalog frame's column, 180 to 500.
    int32_t m_nCatalogWidth = 0;

protected:
    void GetOptionValues(QString& title, QString& homePage, QString& email) const override;
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    void ReadStoredValues() override;
    void CopyToOptions() override;
    void WriteStoredValues() override;
};

class CExportHTMLPage10 : public CSiteFolderPage {
    Q_OBJECT
public:
    // Proposes the stored folder or Documents/<internal name>/Html, also
    // to the program's options.
    CExportHTMLPage10();

protected:
    void GetOptionValues(int32_t& language, QString& startPage, QString& folder, bool& clean) const override;
    void CopyToOptions() override;
};

} // namespace Tolvhus
