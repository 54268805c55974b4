/*
 * Carries the settings of the ancestors, descendants and cousins reports between the reports and
 * their property pages. For the contents pages, LoadFrom fills the page's fields from a report,
 * the dialog edits them, and StoreTo writes them back. Most fields pass through DoDataExchange,
 * but the choice of sources is two flags shown as three radio buttons, which OnInitDialog sets and
 * OnOK reads. LoadFrom therefore has to come before the page opens and StoreTo after its OnOK.
 */
#include "reports/ReportGenealogyPages.h"

#include "app/SettingsPageHelpers.h"
#include "platform/DataExchange.h"
#include "reports/ReportPersonEntries.h"

namespace Tolvhus {

using namespace SettingsPages;

namespace {

// The contents dialogs share one set of control numbers, because a single base class exchanges the
// controls for all of them.
enum : uint32_t {
    IDD_ANCESTORS_FILTER = 660,
    IDD_DESCENDANTS_FILTER = 659,
    IDD_COUSINS_FILTER = 947,
    IDD_ANCESTORS_CONTENTS = 523,
    IDD_DESCENDANTS_CONTENTS = 543,
    IDD_COUSINS_CONTENTS = 944,
    IDC_MAX_GENERATIONS = 1105,
    IDC_SHOW_FIRST_COUSINS = 1854,
    IDC_SHOW_SECOND_COUSINS = 1855,
    IDC_SHOW_THIRD_COUSINS = 1856,
    IDC_SHOW_FOURTH_COUSINS = 1857,
    IDC_SHOW_HALF_COUSINS = 1853,
    IDC_NO_SOURCES = 1749,
    IDC_SOURCES = 1452,
    IDC_SOURCES_CITATIONS = 1736,
    IDC_BIRTH_DEATH_ONLY = 1583,
    IDC_SHOW_ONE_ID = 1192,
    IDC_SHOW_AGE = 1191,
    IDC_SHOW_PHOTO = 1451,
    IDC_SHOW_CHILDREN = 1585,
    IDC_PERSONAL_NOTES = 1587,
    IDC_FAMILY_NOTES = 1590,
    IDC_EVENT_NOTES = 1589,
    IDC_CONFIDENTIAL_NOTES = 1630,
};

} // namespace

// The derived page chooses the dialog through the id; the field and its check are the same for
// ancestors and descendants.
CReportSettingsMaxGenerationsPage::CReportSettingsMaxGenerationsPage(uint32_t id) : CPropertyPage(id) {}

void CReportSettingsMaxGenerationsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    Platform::DDX_Text(pDX, int(IDC_MAX_GENERATIONS), m_nMaxGenerations);
    // At least one generation is required: 1 and 999 pass, 0 and 1000 do not. The check follows
    // the transfer because it tests the value just moved.
    Platform::DDV_MinMaxInt(pDX, m_nMaxGenerations, 1, 999);
}

CReportSettingsAncestorsFilterPage::CReportSettingsAncestorsFilterPage()
    : CReportSettingsMaxGenerationsPage(IDD_ANCESTORS_FILTER)
{
}

CReportSettingsDescendantsFilterPage::CReportSettingsDescendantsFilterPage()
    : CReportSettingsMaxGenerationsPage(IDD_DESCENDANTS_FILTER)
{
}

CReportSettingsCousinsFilterPage::CReportSettingsCousinsFilterPage() : CPropertyPage(IDD_COUSINS_FILTER) {}

void CReportSettingsCousinsFilterPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    // The boxes are independent of each other, so any combination of cousin degrees can be stored.
    Platform::DDX_Check(pDX, int(IDC_SHOW_FIRST_COUSINS), m_nFirst);
    Platform::DDX_Check(pDX, int(IDC_SHOW_SECOND_COUSINS), m_nSecond);
    Platform::DDX_Check(pDX, int(IDC_SHOW_THIRD_COUSINS), m_nThird);
    Platform::DDX_Check(pDX, int(IDC_SHOW_FOURTH_COUSINS), m_nFourth);
    Platform::DDX_Check(pDX, int(IDC_SHOW_HALF_COUSINS), m_nHalf);
}

CReportSettingsEntryContentsPage::CReportSettingsEntryContentsPage(uint32_t id) : CPropertyPage(id)
{
    // One handler serves the three boxes, as it works out the state from all of them and need not
    // know which was clicked.
    for (const uint32_t box : {IDC_PERSONAL_NOTES, IDC_FAMILY_NOTES, IDC_EVENT_NOTES})
        MapCommand(box, [this] { UpdateConfidentialCheck(); });
}

// A new option needs a line here, one in StoreTo and a control exchange. The m_nShowOneID field of
// the ancestors page is not copied by either method.
void CReportSettingsEntryContentsPage::LoadFrom(const CReportPersonEntries& report)
{
    SetShowSources(report.GetShowSources());
    SetShowSourceCitations(report.GetShowSourceCitations());
    SetShowAllEvents(report.GetShowAllEvents());
    SetShowAge(report.GetShowAge());
    SetShowPhoto(report.GetShowPhoto());
    SetShowChildren(report.GetShowChildren());
    SetShowPersonalNotes(report.GetShowPersonalNotes());
    SetShowFamilyNotes(report.GetShowFamilyNotes());
    SetShowEventNotes(report.GetShowEventNotes());
    SetShowConfidentialNotes(report.GetShowConfidentialNotes());
}

// Reads the page's fields, not its controls, so edits count only once they have been transferred.
void CReportSettingsEntryContentsPage::StoreTo(CReportPersonEntries& report) const
{
    report.SetShowSources(GetShowSources());
    report.SetShowSourceCitations(GetShowSourceCitations());
    report.SetShowAllEvents(GetShowAllEvents());
    report.SetShowAge(GetShowAge());
    report.SetShowPhoto(GetShowPhoto());
    report.SetShowChildren(GetShowChildren());
    report.SetShowPersonalNotes(GetShowPersonalNotes());
    report.SetShowFamilyNotes(GetShowFamilyNotes());
    report.SetShowEventNotes(GetShowEventNotes());
    report.SetShowConfidentialNotes(GetShowConfidentialNotes());
}

void CReportSettingsEntryContentsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    // As in MFC, the radio value is the position in the group that starts at the named button: 0
    // means births and deaths only, 1 the button after it.
    Platform::DDX_Radio(pDX, int(IDC_BIRTH_DEATH_ONLY), m_nShowAllEvents);
    Platform::DDX_Check(pDX, int(IDC_SHOW_AGE), m_nShowAge);
    Platform::DDX_Check(pDX, int(IDC_SHOW_PHOTO), m_nShowPhoto);
    Platform::DDX_Check(pDX, int(IDC_SHOW_CHILDREN), m_nShowChildren);
    Platform::DDX_Check(pDX, int(IDC_PERSONAL_NOTES), m_nShowPersonalNotes);
    Platform::DDX_Check(pDX, int(IDC_FAMILY_NOTES), m_nShowFamilyNotes);
    Platform::DDX_Check(pDX, int(IDC_EVENT_NOTES), m_nShowEventNotes);
    Platform::DDX_Check(pDX, int(IDC_CONFIDENTIAL_NOTES), m_nShowConfidentialNotes);
}

bool CReportSettingsEntryContentsPage::OnInitDialog()
{
    // The base class comes first: it puts the fields into the controls, and the update below reads
    // the note boxes from the controls.
    CPropertyPage::OnInitDialog();
    UpdateConfidentialCheck();
    // Citations count only together with sources: with sources off and citations on, the page
    // shows no sources, and OnOK then clears both flags.
    uint32_t radio = IDC_NO_SOURCES;
    if (m_bShowSources && m_bShowSourceCitations)
        radio = IDC_SOURCES_CITATIONS;
    else if (m_bShowSources)
        radio = IDC_SOURCES;
    SetChecked(this, radio, true);
    return true;
}

void CReportSettingsEntryContentsPage::OnOK()
{
    // Read in this order, a later checked radio winning.
    if (IsChecked(this, IDC_NO_SOURCES))
        m_bShowSources = m_bShowSourceCitations = 0;
    if (IsChecked(this, IDC_SOURCES)) {
        m_bShowSources = 1;
        m_bShowSourceCitations = 0;
    }
    if (IsChecked(this, IDC_SOURCES_CITATIONS))
        m_bShowSources = m_bShowSourceCitations = 1;
    // The source flags are settled before the base class completes the OK. If no radio is checked
    // they keep the values they had.
    CPropertyPage::OnOK();
}

// Confidential notes can be chosen only while at least one kind of note is shown. Clearing the
// last of the three boxes also removes the confidential tick, so a hidden choice is not stored;
// ticking a box again enables the control but does not bring the tick back.
void CReportSettingsEntryContentsPage::UpdateConfidentialCheck()
{
    const bool notes =
        IsChecked(this, IDC_PERSONAL_NOTES) || IsChecked(this, IDC_FAMILY_NOTES) || IsChecked(this, IDC_EVENT_NOTES);
    Enable(this, IDC_CONFIDENTIAL_NOTES, notes);
    if (!notes)
        SetChecked(this, IDC_CONFIDENTIAL_NOTES, false);
}

CReportSettingsAncestorsContentsPage::CReportSettingsAncestorsContentsPage()
    : CReportSettingsEntryContentsPage(IDD_ANCESTORS_CONTENTS)
{
}

void CReportSettingsAncestorsContentsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    // The base call exchanges the shared controls; without it only the ID box would be
    // transferred.
    CReportSettingsEntryContentsPage::DoDataExchange(pDX);
    Platform::DDX_Check(pDX, int(IDC_SHOW_ONE_ID), m_nShowOneID);
}

// This page and the cousins page supply just a dialog id and rely on the base class for the rest.
CReportSettingsDescendantsContentsPage::CReportSettingsDescendantsContentsPage()
    : CReportSettingsEntryContentsPage(IDD_DESCENDANTS_CONTENTS)
{
}

CReportSettingsCousinsContentsPage::CReportSettingsCousinsContentsPage()
    : CReportSettingsEntryContentsPage(IDD_COUSINS_CONTENTS)
{
}

} // namespace Tolvhus
