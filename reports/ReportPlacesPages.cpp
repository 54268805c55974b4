/*
 * Runs the two settings pages of the places report and the dialog in which its places are ticked.
 * The pages only hold copies of the report's flags: the report fills them before the sheet opens
 * and reads them after OK. The dialog instead works straight on the places, reading their chosen
 * bit when it opens and writing it on OK.
 */
#include "reports/ReportPlacesPages.h"

#include "app/Doc.h"
#include "app/SettingsPageHelpers.h"
#include "app/controls/ControlSupport.h"
#include "app/controls/SimpleCheckListBox.h"
#include "model/Collections.h"
#include "model/Place.h"
#include "reports/ReportPlaces.h"

#include <QApplication>
#include "platform/DataExchange.h"

namespace Tolvhus {

using namespace SettingsPages;

namespace {

enum : uint32_t {
    IDD_PLACES_FILTER = 430,
    IDD_PLACES_CONTENTS = 601,
    IDC_PLACES_SOME = 1477,
    IDC_PLACES_NOTES = 1590,
    IDC_PLACES_EVENTS = 1586,
    IDC_PLACES_EVENT_NOTES = 1589,
    IDC_PLACES_CONFIDENTIAL = 1760,
    IDC_PLACES_NO_SOURCES = 1749,
    IDC_PLACES_SOURCES = 1452,
    IDC_PLACES_CITATIONS = 1736,
    IDD_PLACES_CHOOSE = 433,
    IDC_PLACES_LIST = 1387,
    IDC_PLACES_CHECK_ALL = 1471,
    IDC_PLACES_UNCHECK_ALL = 1472,
    IDI_PLACES = 757,
};

} // namespace

CReportSettingsPlacesFilterPage::CReportSettingsPlacesFilterPage() : CPropertyPage(IDD_PLACES_FILTER) {}

void CReportSettingsPlacesFilterPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    // The radio value is the button's index from the named one on: 0 prints the chosen places, 1
    // all of them. The member starts at -1, no button, so SetAllPlaces must be called before the
    // page is shown.
    Platform::DDX_Radio(pDX, int(IDC_PLACES_SOME), m_nAll);
}

CReportSettingsPlacesContentsPage::CReportSettingsPlacesContentsPage() : CPropertyPage(IDD_PLACES_CONTENTS)
{
    // Only these two boxes govern other controls, so only their clicks need to refresh the states.
    MapCommand(IDC_PLACES_EVENTS, [this] { UpdateStates(); });
    MapCommand(IDC_PLACES_EVENT_NOTES, [this] { UpdateStates(); });
}

void CReportSettingsPlacesContentsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    Platform::DDX_Check(pDX, int(IDC_PLACES_NOTES), m_bShowNotes);
    Platform::DDX_Check(pDX, int(IDC_PLACES_EVENTS), m_bShowEvents);
    Platform::DDX_Check(pDX, int(IDC_PLACES_EVENT_NOTES), m_bShowEventNotes);
    Platform::DDX_Check(pDX, int(IDC_PLACES_CONFIDENTIAL), m_bShowConfidential);
    // Three radios stand for two flags: 0 no sources, 1 sources, 2 sources with citations. Both
    // flags on give 2, and 2 read back sets both again.
    int sources = m_bShowSources ? (m_bShowCitations ? 2 : 1) : 0;
    Platform::DDX_Radio(pDX, int(IDC_PLACES_NO_SOURCES), sources);
    // These lines run in both directions of the exchange. Citations on with sources off becomes 0,
    // and so both flags end up off as soon as the page is loaded.
    m_bShowSources = sources >= 1 ? 1 : 0;
    m_bShowCitations = sources == 2 ? 1 : 0;
}

bool CReportSettingsPlacesContentsPage::OnInitDialog()
{
    // The base class must fill the controls first, because UpdateStates reads the boxes and not
    // the members.
    CPropertyPage::OnInitDialog();
    UpdateStates();
    return true;
}

void CReportSettingsPlacesContentsPage::UpdateStates()
{
    // Greying out clears no ticks, so a disabled option keeps its value and is still stored on OK.
    // Confidential notes need both boxes above them; the sources need only the events.
    const bool events = IsChecked(this, IDC_PLACES_EVENTS);
    const bool notes = IsChecked(this, IDC_PLACES_EVENT_NOTES);
    Enable(this, IDC_PLACES_EVENT_NOTES, events);
    Enable(this, IDC_PLACES_CONFIDENTIAL, events && notes);
    for (const uint32_t id : {IDC_PLACES_NO_SOURCES, IDC_PLACES_SOURCES, IDC_PLACES_CITATIONS})
        Enable(this, id, events);
}

CReportSettingsPlacesDialog::CReportSettingsPlacesDialog(QWidget* parent) : CResizableDialog(IDD_PLACES_CHOOSE, parent)
{
    SubclassControl(IDC_PLACES_LIST, &m_pList);
    MapCommand(IDC_PLACES_CHECK_ALL, [this] {
        if (m_pList)
            m_pList->OnCheckAll();
    });
    MapCommand(IDC_PLACES_UNCHECK_ALL, [this] {
        if (m_pList)
            m_pList->OnUncheckAll();
    });
}

bool CReportSettingsPlacesDialog::OnInitDialog()
{
    // Qt stacks override cursors, so this call must be matched by the restore at the end. An early
    // return in between would leave the wait cursor on.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AddAnchor(IDC_PLACES_LIST, CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    AddAnchor(IDC_PLACES_CHECK_ALL, 0, CResizableLayout::AnchorFar);
    AddAnchor(IDC_PLACES_UNCHECK_ALL, 0, CResizableLayout::AnchorFar);
    AddAnchor(Platform::IDOK, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    AddAnchor(Platform::IDCANCEL, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    CResizableDialog::OnInitDialog();
    const QIcon icon = Controls::LoadIconOfClass(IDI_PLACES, 1);
    setWindowIcon(icon);
    if (m_pList) {
        m_pList->SetIcon(icon);
        CPlaces* places = GetPlaces();
        for (uint32_t i = 0; places && i < places->GetCount(); ++i) {
            CPlace* place = places->GetAt(i);
            if (!place)
                continue;
            const int index = m_pList->AddString(place->GetDisplayName());
            // The place travels with its row as item data, so OnOK finds it whatever the row order
            // is.
            m_pList->SetItemData(index, reinterpret_cast<quintptr>(place));
            m_pList->SetCheck(index, (place->m_nFlags & CReportPlaces::PlaceChosen) != 0 ? 1 : 0);
        }
        // Sorting waits until all rows are in, since the index from AddString must still fit when
        // the data and the tick are set.
        m_pList->sortItems();
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void CReportSettingsPlacesDialog::OnOK()
{
    // The chosen bits change only here, which is why Cancel needs no undoing. Setting or clearing
    // the one bit leaves the others alone: flags of 5 become 4 when the place is unticked.
    for (int i = 0; m_pList && i < m_pList->GetCount(); ++i) {
        auto* place = reinterpret_cast<CPlace*>(m_pList->GetItemData(i));
        if (!place)
            continue;
        if (m_pList->GetCheck(i))
            place->m_nFlags |= CReportPlaces::PlaceChosen;
        else
            place->m_nFlags &= ~CReportPlaces::PlaceChosen;
    }
    CResizableDialog::OnOK();
}

} // namespace Tolvhus
