/*
 * Binds four shared wizard steps to the framed site's option record and its registry section.
 * Step() packs dialog id, section and picture for the base constructors. The overrides then move
 * values both ways: GetOptionValues hands the record's values to the shared step, and
 * CopyToOptions puts the step's members back into the one record behind GetHTMLOptions(). Step 9
 * has a value of its own, the catalog width, so it extends reading, dialog exchange and writing,
 * calling the shared version first each time.
 */
#include "web/frames/ExportHTMLPages.h"

#include "foundation/Registry.h"
#include "gedcom/GedcomIds.h"
#include "platform/DataExchange.h"
#include "web/frames/FramedOptions.h"
#include "web/frames/WebWizardIds.h"

namespace Tolvhus {

namespace {

const QString kSection = QStringLiteral("ExportHTML");

SiteStepType Step(uint32_t templateId)
{
    return SiteStepType{templateId, kSection, IDR_HTML_WIZARD_PICTURE};
}

// Stores the proposal in the record as well, because step 10's GetOptionValues takes the folder
// from there. It runs while the base's arguments are built, so merely creating the page changes
// OutputFolder.
QString ProposeFolder()
{
    HTMLOptionsType& options = GetHTMLOptions();
    options.OutputFolder = ProposeFramedOutputFolder();
    return options.OutputFolder;
}

} // namespace

// ---------------------------------------------------------------- step 6

CExportHTMLPage6::CExportHTMLPage6() : CSitePhotosPage(Step(IDD_EXPORT_HTML_PICTURES), {10, 500, 10, 500}, true) {}

SitePhotoValues CExportHTMLPage6::GetOptionValues() const
{
    return PhotoValuesOf(GetHTMLOptions());
}

void CExportHTMLPage6::CopyToOptions()
{
    CopyPhotoValues(m_values, GetHTMLOptions());
}

// ---------------------------------------------------------------- step 7

CExportHTMLPage7::CExportHTMLPage7() : CSiteChartsPage(Step(IDD_EXPORT_HTML_CHARTS)) {}

void CExportHTMLPage7::GetOptionValues(int32_t& chart, int32_t& generations) const
{
    chart = GetHTMLOptions().PedigreeChart;
    generations = GetHTMLOptions().MaxPedigreeChartGenerations;
}

void CExportHTMLPage7::CopyToOptions()
{
    GetHTMLOptions().PedigreeChart = GetSavedChart();
    GetHTMLOptions().MaxPedigreeChartGenerations = m_nMaxPedigreeChartGenerations;
}

// ---------------------------------------------------------------- step 9

CExportHTMLPage9::CExportHTMLPage9() : CSiteTitlePage(Step(IDD_EXPORT_HTML_TITLE)) {}

void CExportHTMLPage9::GetOptionValues(QString& title, QString& homePage, QString& email) const
{
    const HTMLOptionsType& o = GetHTMLOptions();
    title = o.Title;
    homePage = o.HomePage;
    email = o.EmailAddress;
}

void CExportHTMLPage9::ReadStoredValues()
{
    CSiteTitlePage::ReadStoredValues();
    // GetOptionValues has no parameter for the width, so its default is taken from the record
    // here.
    m_nCatalogWidth = RegReadInt(kSection, MakeStringType(u"CatalogWidth"), GetHTMLOptions().CatalogWidth);
}

void CExportHTMLPage9::DoDataExchange(Platform::CDataExchange* pDX)
{
    CSiteTitlePage::DoDataExchange(pDX);
    Platform::DDX_Text(pDX, int(IDC_WEB_CATALOG_WIDTH), m_nCatalogWidth);
    // Must stay right after the DDX_Text line: as in MFC, the check concerns the value just
    // exchanged. Both limits are allowed: 180 passes, 179 does not.
    Platform::DDV_MinMaxInt(pDX, m_nCatalogWidth, 180, 500);
}

void CExportHTMLPage9::CopyToOptions()
{
    HTMLOptionsType& o = GetHTMLOptions();
    o.Title = m_strTitle;
    o.HomePage = m_strHomePage;
    o.EmailAddress = m_strEmailAddress;
    o.CatalogWidth = m_nCatalogWidth;
}

void CExportHTMLPage9::WriteStoredValues()
{
    CSiteTitlePage::WriteStoredValues();
    RegWriteInt(kSection, MakeStringType(u"CatalogWidth"), m_nCatalogWidth);
}

// ---------------------------------------------------------------- step 10

CExportHTMLPage10::CExportHTMLPage10() : CSiteFolderPage(Step(IDD_EXPORT_HTML_FOLDER), ProposeFolder()) {}

void CExportHTMLPage10::GetOptionValues(int32_t& language, QString& startPage, QString& folder, bool& clean) const
{
    const HTMLOptionsType& o = GetHTMLOptions();
    language = o.Language;
    startPage = o.StartPage;
    folder = o.OutputFolder;
    clean = o.CleanOutputFolder;
}

void CExportHTMLPage10::CopyToOptions()
{
    HTMLOptionsType& o = GetHTMLOptions();
    o.Language = m_nLanguage;
    o.StartPage = m_strStartPage;
    o.OutputFolder = m_strOutputFolder;
    o.CleanOutputFolder = m_bCleanOutputFolder;
}

} // namespace Tolvhus
