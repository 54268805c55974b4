// The export wizard: step 1 chooses the form (a GEDCOM file, a framed web
// site, an HTML5 web site), steps 2 to 5 are shared by the three forms, and
// the steps from 6 on belong to the chosen form. The GEDCOM steps live here;
// the two web-site forms register their pages and their export with the
// wizard. Every page reads its stored settings on its first visit and writes
// them only after Finish, and only the chosen form's pages are written.
#pragma once

#include "app/controls/Toolbars.h"
#include "model/Submitter.h"
#include "platform/PropertySheet.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QAbstractButton;

namespace Tolvhus {

class CEnhMetaFileCtrl;
class CExportWizard;
class CStaticTextCtrl;
struct ExportOptionsType;
struct ExportSelectionType;

// The forms of an export.
enum ExportFormat : int32_t { ExportFormatGEDCOM = 0, ExportFormatHTML = 1, ExportFormatHTML5 = 2 };

// Radio buttons cannot wrap their text: each paragraph of the text is
// broken at blanks to the button's width (wizard pages' long choices).
void WrapButtonText(QAbstractButton* button);

// The picture of a form's pages (none for a value that is no form).
uint32_t ExportPictureOf(int32_t format);

// Shows a wizard page's heading (1505) with the template's text, larger and
// bold, as every page of the program's wizards does.
void InitWizardHeading(const Platform::CPropertyPage* page, CStaticTextCtrl* heading);
// The heading and the GEDCOM wizards' picture of an import or comparison page.
void InitGedcomWizardPage(const Platform::CPropertyPage* page, CStaticTextCtrl* heading, CEnhMetaFileCtrl* picture);

// A page of the export wizard, with the heading (1505) and the picture
// (1413) that every page shows. Inside a CExportWizard it sets the wizard's
// buttons when it becomes active: Back and Next, or Back and Finish on the
// last page of its form. Outside one (a page made on its own) it leaves
// out everything that needs the wizard.
class CExportWizardPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    explicit CExportWizardPage(uint32_t templateId);

    // The wizard the page is in; null outside one.
    CExportWizard* GetWizard() const;
    // Writes the page's settings; the wizard calls it after Finish.
    virtual void SaveSettings() {}

protected:
    // The heading's font; the picture of PictureId.
    bool OnInitDialog() override;
    // The wizard's buttons and the picture.
    bool OnSetActive() override;
    // The picture the page shows: by default the one of the form chosen in
    // step 1 (the shared pages).
    virtual uint32_t PictureId() const;
    void ShowPicture();

    CStaticTextCtrl* m_pHeading = nullptr;
    CEnhMetaFileCtrl* m_pPicture = nullptr;
};

// Makes the steps 6 and on of a web-site form, in their order.
using ExportSitePagesFactory = std::function<std::vector<std::unique_ptr<CExportWizardPage>>()>;

class CExportFormatPage;
class CExportIncludePage;
class CExportExcludePage;
class CExportGeneralPage;
class CExportEventsPage;
class CExportGEDCOMPage6;
class CExportGEDCOMPage7;
class CExportGEDCOMPage8;
class CExportGEDCOMPage9;

class CExportWizard : public CSimpleWizard {
    Q_OBJECT
public:
    // The indexes of the pages that are always there; the framed site's
    // pages follow the GEDCOM steps, then the HTML5 site's.
    enum : int {
        PageFormat = 0,
        PageInclude = 1,
        PageExclude = 2,
        PageGeneral = 3,
        PageEvents = 4,
        PageGEDCOM6 = 5,
        PageGEDCOM9 = 8,
        PageFirstSite = 9,
    };

    explicit CExportWizard(const QString& caption, QWidget* parent = nullptr, int startPage = 0);
    ~CExportWizard() override;

    // Registers the steps of form 1 or 2 (an empty factory withdraws them).
    // Wizards made afterwards offer the form while the web export hooks
    // (app/WebExportHooks.h) that run its job are installed too.
    static void RegisterSitePages(int32_t format, ExportSitePagesFactory factory);
    static bool IsFormRegistered(int32_t format);

    // Runs the wizard; ID_WIZFINISH when the user finished, after the
    // chosen form's pages have saved their settings.
    int DoModal();

    int32_t GetFormat() const { return m_nFormat; }
    void SetFormat(int32_t format) { m_nFormat = format; }
    const QString& GetFileName() const { return m_strFileName; }
    void SetFileName(const QString& name) { m_strFileName = name; }
    const CSubmitter& GetSubmitter() const { return m_submitter; }
    CSubmitter& GetSubmitter() { return m_submitter; }
    void SetSubmitter(const CSubmitter& submitter) { m_submitter = submitter; }

    // The index of the first and of the last page of a form; -1 when the
    // form has no pages.
    int GetFirstPageOf(int32_t format) const;
    int GetLastPageOf(int32_t format) const;

    CExportFormatPage& GetFormatPage() { return *m_pFormat; }
    CExportIncludePage& GetIncludePage() { return *m_pInclude; }
    CExportExcludePage& GetExcludePage() { return *m_pExclude; }
    CExportGeneralPage& GetGeneralPage() { return *m_pGeneral; }
    CExportEventsPage& GetEventsPage() { return *m_pEvents; }
    CExportGEDCOMPage9& GetGEDCOMPage9() { return *m_pGEDCOM9; }

protected:
    void OnWizardBack() override;

private:
    // Saves the pages of the shared steps and of the chosen form.
    void SaveSettings();

    QString m_strFileName;
    CSubmitter m_submitter;
    int32_t m_nFormat = ExportFormatGEDCOM;
    std::unique_ptr<CExportFormatPage> m_pFormat;
    std::unique_ptr<CExportIncludePage> m_pInclude;
    std::unique_ptr<CExportExcludePage> m_pExclude;
    std::unique_ptr<CExportGeneralPage> m_pGeneral;
    std::unique_ptr<CExportEventsPage> m_pEvents;
    std::unique_ptr<CExportGEDCOMPage6> m_pGEDCOM6;
    std::unique_ptr<CExportGEDCOMPage7> m_pGEDCOM7;
    std::unique_ptr<CExportGEDCOMPage8> m_pGEDCOM8;
    std::unique_ptr<CExportGEDCOMPage9> m_pGEDCOM9;
    // The registered forms' pages, by form.
    std::vector<std::unique_ptr<CExportWizardPage>> m_sitePages[3];
    int m_nFirst[3] = {-1, -1, -1};
    int m_nLast[3] = {-1, -1, -1};
};

// After Finish: which persons the include and exclude steps choose, and the
// run's options from the wizard (file name, submitter) and steps 4 and 5.
void GetExportSelection(CExportWizard& wizard, ExportSelectionType& selection);
void FillExportOptions(CExportWizard& wizard, ExportOptionsType& options);

} // namespace Tolvhus
