/*
 * Connects the shared wizard steps to the HTML5 site's options and registry section. The base
 * pages run the dialogs; the overrides here supply starting values through GetOptionValues and put
 * the page's members back through CopyToOptions. GetHTML5Options is the state these pages share,
 * so a value copied by one step is visible to whatever reads the options next. Step 9 also handles
 * four list switches of its own, which pass through reading, dialog exchange, copying and writing.
 */
#include "web/html5/ExportHTML5Pages.h"

#include "foundation/Registry.h"
#include "gedcom/GedcomIds.h"
#include "platform/DataExchange.h"
#include "web/frames/WebWizardIds.h"
#include "web/html5/HTML5Options.h"

namespace Tolvhus {

namespace {

const QString kSection = QStringLiteral("ExportHTML5");

// Bundles what the four steps have in common, so that they differ only in their dialog template.
SiteStepType Step(uint32_t templateId)
{
    return SiteStepType{templateId, kSection, IDR_HTML5_WIZARD_PICTURE};
}

// Stores the proposal in the options as well as returning it. Page 10 calls this for a base
// constructor argument, so the options already hold the folder when that constructor starts.
QString ProposeFolder()
{
    HTML5OptionsType& options = GetHTML5Options();
    options.OutputFolder = ProposeHTML5OutputFolder();
    return options.OutputFolder;
}

} // namespace

// ---------------------------------------------------------------- step 6

CExportHTML5Page6::CExportHTML5Page6()
    : CSitePhotosPage(Step(IDD_EXPORT_HTML5_PICTURES), {100, 1000, 100, 1500}, false)
{
}

SitePhotoValues CExportHTML5Page6::GetOptionValues() const
{
    return PhotoValuesOf(GetHTML5Options());
}

// The counterpart of GetOptionValues: m_values holds the page's state in the same SitePhotoValues
// form.
void CExportHTML5Page6::CopyToOptions()
{
    CopyPhotoValues(m_values, GetHTML5Options());
}

// ---------------------------------------------------------------- step 7

CExportHTML5Page7::CExportHTML5Page7() : CSiteChartsPage(Step(IDD_EXPORT_HTML5_CHARTS)) {}

void CExportHTML5Page7::GetOptionValues(int32_t& chart, int32_t& generations) const
{
    chart = GetHTML5Options().PedigreeChart;
    generations = GetHTML5Options().MaxPedigreeChartGenerations;
}

void CExportHTML5Page7::CopyToOptions()
{
    // The chart choice comes from GetSavedChart rather than straight from a member, unlike the
    // generation count.
    GetHTML5Options().PedigreeChart = GetSavedChart();
    GetHTML5Options().MaxPedigreeChartGenerations = m_nMaxPedigreeChartGenerations;
}

// ---------------------------------------------------------------- step 9

CExportHTML5Page9::CExportHTML5Page9() : CSiteTitlePage(Step(IDD_EXPORT_HTML5_TITLE)) {}

void CExportHTML5Page9::GetOptionValues(QString& title, QString& homePage, QString& email) const
{
    const HTML5OptionsType& o = GetHTML5Options();
    title = o.Title;
    homePage = o.HomePage;
    email = o.EmailAddress;
}

// The base reads its own values first; the four switches are added here. The current options serve
// as defaults, so a switch that was never stored keeps its option value.
void CExportHTML5Page9::ReadStoredValues()
{
    CSiteTitlePage::ReadStoredValues();
    const HTML5OptionsType& o = GetHTML5Options();
    m_bShowPlacesList = RegReadBool(kSection, MakeStringType(u"ShowPlacesList"), o.ShowPlacesList);
    m_bShowOccupationsList = RegReadBool(kSection, MakeStringType(u"ShowOccupationsList"), o.ShowOccupationsList);
    m_bShowCauseOfDeathsList =
        RegReadBool(kSection, MakeStringType(u"ShowCauseOfDeathsList"), o.ShowCauseOfDeathsList);
    m_bShowPhotosList = RegReadBool(kSection, MakeStringType(u"ShowPhotosList"), o.ShowPhotosList);
}

// One set of calls serves both directions, as pDX decides whether a box is filled from its member
// or the member from its box.
void CExportHTML5Page9::DoDataExchange(Platform::CDataExchange* pDX)
{
    CSiteTitlePage::DoDataExchange(pDX);
    Platform::DDX_Check(pDX, int(IDC_WEB_PLACES_LIST), m_bShowPlacesList);
    Platform::DDX_Check(pDX, int(IDC_WEB_OCCUPATIONS_LIST), m_bShowOccupationsList);
    Platform::DDX_Check(pDX, int(IDC_WEB_CAUSES_OF_DEATH_LIST), m_bShowCauseOfDeathsList);
    Platform::DDX_Check(pDX, int(IDC_WEB_PHOTOS_LIST), m_bShowPhotosList);
}

// A new switch on this page needs a line here too, or the choice would reach the registry but not
// the options.
void CExportHTML5Page9::CopyToOptions()
{
    HTML5OptionsType& o = GetHTML5Options();
    o.Title = m_strTitle;
    o.HomePage = m_strHomePage;
    o.EmailAddress = m_strEmailAddress;
    o.ShowPlacesList = m_bShowPlacesList;
    o.ShowOccupationsList = m_bShowOccupationsList;
    o.ShowCauseOfDeathsList = m_bShowCauseOfDeathsList;
    o.ShowPhotosList = m_bShowPhotosList;
}

// The value names must match those in ReadStoredValues, or a choice would not be found again.
void CExportHTML5Page9::WriteStoredValues()
{
    CSiteTitlePage::WriteStoredValues();
    RegWriteBool(kSection, MakeStringType(u"ShowPlacesList"), m_bShowPlacesList);
    RegWriteBool(kSection, MakeStringType(u"ShowOccupationsList"), m_bShowOccupationsList);
    RegWriteBool(kSection, MakeStringType(u"ShowCauseOfDeathsList"), m_bShowCauseOfDeathsList);
    RegWriteBool(kSection, MakeStringType(u"ShowPhotosList"), m_bShowPhotosList);
}

// ---------------------------------------------------------------- step 10

CExportHTML5Page10::CExportHTML5Page10() : CSiteFolderPage(Step(IDD_EXPORT_HTML5_FOLDER), ProposeFolder()) {}

// Language, start page, folder and cleaning flag must stay in step with CopyToOptions below, which
// returns the same four.
void CExportHTML5Page10::GetOptionValues(int32_t& language, QString& startPage, QString& folder, bool& clean) const
{
    const HTML5OptionsType& o = GetHTML5Options();
    language = o.Language;
    startPage = o.StartPage;
    folder = o.OutputFolder;
    clean = o.CleanOutputFolder;
}

void CExportHTML5Page10::CopyToOptions()
{
    HTML5OptionsType& o = GetHTML5Options();
    o.Language = m_nLanguage;
    o.StartPage = m_strStartPage;
    o.OutputFolder = m_strOutputFolder;
    o.CleanOutputFolder = m_bCleanOutputFolder;
}

} // namespace Tolvhus
