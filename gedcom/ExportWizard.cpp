/*
 * Builds the export wizard's page sequence, steers Back, Next and Finish through it, and turns the
 * finished pages into settings and run options. Web-site forms put their page factories in a table
 * shared by the process, and the constructor reads it to append their pages after the fixed ones.
 * The first and last index stored per form then decide which page shows Finish and where Back
 * leads. After the modal run the wizard takes over the chosen form and saves the pages on Finish;
 * GetExportSelection and FillExportOptions read the pages afterwards, while the wizard still
 * exists.
 */
#include "gedcom/ExportWizard.h"

#include "app/WebExportHooks.h"
#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/StaticTextCtrl.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Resources.h"
#include "gedcom/ExportGEDCOMPages.h"
#include "gedcom/ExportPages.h"
#include "gedcom/GEDCOMExport.h"
#include "model/ExportOptions.h"
#include "gedcom/GedcomIds.h"
#include "platform/Window.h"

#include <QPushButton>

#include <array>

namespace Tolvhus {

namespace {

// The function-local static is built on first use, so a registration made during static
// initialisation already finds the table. Slot 0 stays empty, because RegisterSitePages accepts
// only the two web-site forms.
std::array<ExportSitePagesFactory, 3>& SitePages()
{
    static std::array<ExportSitePagesFactory, 3> factories;
    return factories;
}

} // namespace

uint32_t ExportPictureOf(int32_t format)
{
    switch (format) {
    case ExportFormatGEDCOM: return IDR_GEDCOM_WIZARD_PICTURE;
    case ExportFormatHTML: return IDR_HTML_WIZARD_PICTURE;
    case ExportFormatHTML5: return IDR_HTML5_WIZARD_PICTURE;
    default: return 0;
    }
}

// ---------------------------------------------------------------- pages

CExportWizardPage::CExportWizardPage(uint32_t templateId) : CPropertyPage(templateId)
{
    SubclassControl(IDC_WIZARD_HEADING, &m_pHeading);
    SubclassControl(IDC_WIZARD_PICTURE, &m_pPicture);
}

// The text comes from the template item with the heading's ID; without a template the control
// keeps its text and only the font changes.
void InitWizardHeading(const Platform::CPropertyPage* page, CStaticTextCtrl* heading)
{
    if (!heading)
        return;
    if (const Platform::CDialogTemplate* tmpl = page->FindTemplate()) {
        for (const Platform::CDialogItem& item : tmpl->m_items)
            if (item.m_nID == int(IDC_WIZARD_HEADING))
                heading->setText(item.m_text);
    }
    heading->SetFontScale(1.3);
    heading->SetBold(true);
}

void InitGedcomWizardPage(const Platform::CPropertyPage* page, CStaticTextCtrl* heading, CEnhMetaFileCtrl* picture)
{
    InitWizardHeading(page, heading);
    if (picture)
        picture->LoadMetaFile(IDR_GEDCOM_WIZARD_PICTURE);
}

// The cast gives null both for a page without a sheet and for one in another kind of sheet, so
// callers have to test the result.
CExportWizard* CExportWizardPage::GetWizard() const
{
    return qobject_cast<CExportWizard*>(GetSheet());
}

bool CExportWizardPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    InitWizardHeading(this, m_pHeading);
    return true;
}

uint32_t CExportWizardPage::PictureId() const
{
    const CExportWizard* wizard = GetWizard();
    return wizard ? ExportPictureOf(wizard->GetFormat()) : 0;
}

void CExportWizardPage::ShowPicture()
{
    if (!m_pPicture)
        return;
    // A form without a picture and a picture that fails to load end in the same call with 0.
    const uint32_t id = PictureId();
    if (id == 0 || !m_pPicture->LoadMetaFile(id))
        m_pPicture->LoadMetaFile(0);
}

bool CExportWizardPage::OnSetActive()
{
    CExportWizard* wizard = GetWizard();
    if (!wizard)
        return true;
    const int index = wizard->GetPageIndex(this);
    bool last = false;
    // A form without pages reports -1, and so could a page the wizard doesn't find; the test for
    // index >= 0 keeps those two from matching. The chosen form needn't be known here, since no
    // two forms share a page index.
    for (int32_t format : {ExportFormatGEDCOM, ExportFormatHTML, ExportFormatHTML5})
        last = last || (index >= 0 && index == wizard->GetLastPageOf(format));
    using Sheet = Platform::CPropertySheet;
    if (index == CExportWizard::PageFormat)
        wizard->SetWizardButtons(Sheet::PSWIZB_NEXT);
    else if (last)
        wizard->SetWizardButtons(Sheet::PSWIZB_BACK | Sheet::PSWIZB_FINISH);
    else
        wizard->SetWizardButtons(Sheet::PSWIZB_BACK | Sheet::PSWIZB_NEXT);
    if (last) {
        if (auto* finish = wizard->GetDlgItemAs<QPushButton>(Platform::ID_WIZFINISH))
            finish->setText(LoadResString(IDS_WIZARD_FINISH));
    }
    ShowPicture();
    return true;
}

// ---------------------------------------------------------------- wizard

CExportWizard::CExportWizard(const QString& caption, QWidget* parent, int startPage)
    : CSimpleWizard(caption, parent, startPage),
      m_pFormat(std::make_unique<CExportFormatPage>()),
      m_pInclude(std::make_unique<CExportIncludePage>()),
      m_pExclude(std::make_unique<CExportExcludePage>()),
      m_pGeneral(std::make_unique<CExportGeneralPage>()),
      m_pEvents(std::make_unique<CExportEventsPage>()),
      m_pGEDCOM6(std::make_unique<CExportGEDCOMPage6>()),
      m_pGEDCOM7(std::make_unique<CExportGEDCOMPage7>()),
      m_pGEDCOM8(std::make_unique<CExportGEDCOMPage8>()),
      m_pGEDCOM9(std::make_unique<CExportGEDCOMPage9>())
{
    SetWizardMode();
    // The order must match the page indexes of the enum, which other code uses to address these
    // pages. The sheet gets plain pointers; the wizard's members keep ownership.
    for (CExportWizardPage* page : std::initializer_list<CExportWizardPage*>{
             m_pFormat.get(), m_pInclude.get(), m_pExclude.get(), m_pGeneral.get(), m_pEvents.get(), m_pGEDCOM6.get(),
             m_pGEDCOM7.get(), m_pGEDCOM8.get(), m_pGEDCOM9.get()})
        AddPage(page);
    m_nFirst[ExportFormatGEDCOM] = PageGEDCOM6;
    m_nLast[ExportFormatGEDCOM] = PageGEDCOM9;
    for (int32_t format : {ExportFormatHTML, ExportFormatHTML5}) {
        // Registration is looked up once, here: a factory registered or withdrawn later doesn't
        // change this wizard.
        if (!IsFormRegistered(format))
            continue;
        m_sitePages[format] = SitePages()[size_t(format)]();
        for (const auto& page : m_sitePages[format]) {
            if (!page)
                continue;
            // The page count before AddPage is the index the new page gets. With nine fixed pages,
            // a framed site of three pages takes 9 to 11 and the HTML5 site starts at 12; without
            // the framed site it starts at 9. If the factory yields no usable page, both indexes
            // stay -1.
            if (m_nFirst[format] < 0)
                m_nFirst[format] = GetPageCount();
            m_nLast[format] = GetPageCount();
            AddPage(page.get());
        }
    }
}

// The page members are destroyed after this body but before the base sheet, so they are taken out
// while both still exist. Counting down leaves the indexes of the remaining pages unchanged.
CExportWizard::~CExportWizard()
{
    // The pages go before the sheet's windows.
    for (int i = GetPageCount() - 1; i >= 0; --i)
        RemovePage(GetPage(i));
}

void CExportWizard::RegisterSitePages(int32_t format, ExportSitePagesFactory factory)
{
    if (format == ExportFormatHTML || format == ExportFormatHTML5)
        SitePages()[size_t(format)] = std::move(factory);
}

bool CExportWizard::IsFormRegistered(int32_t format)
{
    if (format == ExportFormatGEDCOM)
        return true;
    if (format != ExportFormatHTML && format != ExportFormatHTML5)
        return false;
    // Both halves are needed: the factory supplies the pages, the hooks run the export.
    return SitePages()[size_t(format)] && GetWebExportHooks();
}

int CExportWizard::GetFirstPageOf(int32_t format) const
{
    return format >= 0 && format < 3 ? m_nFirst[format] : -1;
}

int CExportWizard::GetLastPageOf(int32_t format) const
{
    return format >= 0 && format < 3 ? m_nLast[format] : -1;
}

void CExportWizard::OnWizardBack()
{
    // The first step of a web site goes back to step 5, past the other
    // forms' pages.
    const int active = GetActiveIndex();
    Platform::CPropertyPage* page = GetActivePage();
    // The lower bound also rules out an active index of -1, which would equal the first index of a
    // form without pages.
    if (page && active >= PageFirstSite
        && (active == m_nFirst[ExportFormatHTML] || active == m_nFirst[ExportFormatHTML5])) {
        // The page is asked first, as it may refuse: -1 stays on it, 0 jumps to step 5, and
        // another value falls through to the sheet's own handling. Without the jump, Back from
        // index 9 would run into the last GEDCOM step at 8.
        const int r = page->OnWizardBack();
        if (r == -1)
            return;
        if (r == 0) {
            SetActivePage(PageEvents);
            return;
        }
    }
    CPropertySheet::OnWizardBack();
}

int CExportWizard::DoModal()
{
    const int result = CPropertySheet::DoModal();
    // Must come before SaveSettings, which picks the pages by this value and uses it as an array
    // index. It is also taken over when the user cancels.
    m_nFormat = m_pFormat->GetFormat();
    if (result == Platform::ID_WIZFINISH)
        SaveSettings();
    return result;
}

void CExportWizard::SaveSettings()
{
    std::vector<CExportWizardPage*> pages{m_pFormat.get(), m_pInclude.get(), m_pExclude.get(), m_pGeneral.get(),
                                          m_pEvents.get()};
    if (m_nFormat == ExportFormatGEDCOM) {
        pages.push_back(m_pGEDCOM6.get());
        pages.push_back(m_pGEDCOM9.get());
    } else {
        for (const auto& page : m_sitePages[m_nFormat])
            if (page)
                pages.push_back(page.get());
    }
    // The whole loop is one guarded step: if a page throws, the pages after it are not saved,
    // while those before it already are.
    RunGuarded([&] {
        for (CExportWizardPage* page : pages)
            page->SaveSettings();
    });
}

void GetExportSelection(CExportWizard& wizard, ExportSelectionType& selection)
{
    wizard.GetIncludePage().GetSelection(selection);
    wizard.GetExcludePage().GetSelection(selection);
}

// Check values count as on only when they are exactly 1. Steps 4 and 5 both have m_nIncludeNotes
// and m_nIncludeConfidentialNotes; step 4's go to the person options, step 5's to the event
// options, so the two must not be swapped.
void FillExportOptions(CExportWizard& wizard, ExportOptionsType& options)
{
    const CExportGeneralPage& general = wizard.GetGeneralPage();
    const CExportEventsPage& events = wizard.GetEventsPage();
    options.FileName = wizard.GetFileName();
    options.Submitter = wizard.GetSubmitter();
    options.IncludeReferenceNumbers = general.m_nIncludeReferenceNumbers == 1;
    options.IncludeTitles = general.m_nIncludeTitles == 1;
    options.IncludeOccupations = general.m_nIncludeOccupations == 1;
    options.IncludeNotes = general.m_nIncludeNotes == 1;
    options.IncludeConfidentialNotes = general.m_nIncludeConfidentialNotes == 1;
    options.IncludeToDoNotes = general.m_nIncludeToDoNotes == 1;
    options.IncludePlaceNotes = events.m_nIncludePlaceNotes == 1;
    options.EventClasses = events.GetEventClasses();
    options.IncludeEventNotes = events.m_nIncludeNotes == 1;
    options.IncludeEventConfidentialNotes = events.m_nIncludeConfidentialNotes == 1;
    options.IncludeCauseOfDeath = events.m_nIncludeCauseOfDeath == 1;
    options.IncludeSources = events.m_nIncludeSources == 1;
    options.IncludeSourceCitations = events.m_nIncludeSourceCitations == 1;
    options.Quality = events.m_nQuality;
}

} // namespace Tolvhus
