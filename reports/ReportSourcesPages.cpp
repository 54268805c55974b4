/*
 * Moves the settings of the sources report between dialog controls and fields, and lets single
 * sources be ticked in a list. The two pages only exchange values: setters fill the fields
 * beforehand and getters read them afterwards. The dialog works on the sources themselves: opening
 * it turns each source's SourceChosen bit into a tick, and OK turns the ticks back into bits. In
 * between, each row carries a pointer to its source, so the sources must stay alive while the
 * dialog is open.
 */
#include "reports/ReportSourcesPages.h"

#include "app/Doc.h"
#include "app/controls/ControlSupport.h"
#include "app/controls/SimpleCheckListBox.h"
#include "model/Collections.h"
#include "model/Source.h"
#include "platform/DataExchange.h"
#include "reports/ReportSources.h"

#include <QApplication>

namespace Tolvhus {

namespace {

enum : uint32_t {
    IDD_SOURCES_FILTER = 602,
    IDD_SOURCES_CONTENTS = 431,
    IDD_SOURCES_CHOOSE = 434,
    IDC_SOURCES_SOME = 1479,
    IDC_SOURCES_EVENTS = 1586,
    IDC_SOURCES_CITATIONS = 1736,
    IDC_SOURCES_LIST = 1473,
    IDC_SOURCES_CHECK_ALL = 1471,
    IDC_SOURCES_UNCHECK_ALL = 1472,
    IDI_SOURCES = 163,
};

} // namespace

CReportSettingsSourcesFilterPage::CReportSettingsSourcesFilterPage() : CPropertyPage(IDD_SOURCES_FILTER) {}

void CReportSettingsSourcesFilterPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    // The value is the position of the selected button in the group that starts at
    // IDC_SOURCES_SOME, so 0 is that button and 1 the next. The initial -1 selects none, and
    // GetAllSources reads it as true because it is not 0.
    Platform::DDX_Radio(pDX, int(IDC_SOURCES_SOME), m_nAll);
}

CReportSettingsSourcesContentsPage::CReportSettingsSourcesContentsPage() : CPropertyPage(IDD_SOURCES_CONTENTS) {}

void CReportSettingsSourcesContentsPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    Platform::DDX_Check(pDX, int(IDC_SOURCES_EVENTS), m_bShowEvents);
    Platform::DDX_Check(pDX, int(IDC_SOURCES_CITATIONS), m_bShowCitations);
}

CReportSettingsSourcesDialog::CReportSettingsSourcesDialog(QWidget* parent)
    : CResizableDialog(IDD_SOURCES_CHOOSE, parent)
{
    SubclassControl(IDC_SOURCES_LIST, &m_pList);
    MapCommand(IDC_SOURCES_CHECK_ALL, [this] {
        if (m_pList)
            m_pList->OnCheckAll();
    });
    MapCommand(IDC_SOURCES_UNCHECK_ALL, [this] {
        if (m_pList)
            m_pList->OnUncheckAll();
    });
}

bool CReportSettingsSourcesDialog::OnInitDialog()
{
    // Qt stacks override cursors, so this call needs the matching restore below; a return in
    // between would leave the wait cursor showing.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    AddAnchor(IDC_SOURCES_LIST, CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    AddAnchor(IDC_SOURCES_CHECK_ALL, 0, CResizableLayout::AnchorFar);
    AddAnchor(IDC_SOURCES_UNCHECK_ALL, 0, CResizableLayout::AnchorFar);
    AddAnchor(Platform::IDOK, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    AddAnchor(Platform::IDCANCEL, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    CResizableDialog::OnInitDialog();
    const QIcon icon = Controls::LoadIconOfClass(IDI_SOURCES, 1);
    setWindowIcon(icon);
    if (m_pList) {
        m_pList->SetIcon(icon);
        CSources* sources = GetSources();
        for (uint32_t i = 0; sources && i < sources->GetCount(); ++i) {
            CSource* source = sources->GetAt(i);
            if (!source)
                continue;
            // Null sources are skipped, so a row number can differ from i. Pointer and tick
            // therefore go to the index AddString returned.
            const int index = m_pList->AddString(source->GetName());
            m_pList->SetItemData(index, reinterpret_cast<quintptr>(source));
            m_pList->SetCheck(index, (source->m_nFlags & CReportSources::SourceChosen) != 0 ? 1 : 0);
        }
    }
    QApplication::restoreOverrideCursor();
    return true;
}

void CReportSettingsSourcesDialog::OnOK()
{
    for (int i = 0; m_pList && i < m_pList->GetCount(); ++i) {
        auto* source = reinterpret_cast<CSource*>(m_pList->GetItemData(i));
        if (!source)
            continue;
        // Only the SourceChosen bit changes here; the other flags of the source keep their values.
        if (m_pList->GetCheck(i))
            source->m_nFlags |= CReportSources::SourceChosen;
        else
            source->m_nFlags &= ~CReportSources::SourceChosen;
    }
    CResizableDialog::OnOK();
}

} // namespace Tolvhus
