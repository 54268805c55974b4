/*
 * Lets the user reorder a list of pictures. Row i of the list control shows picture i of
 * m_pictures; a move changes the picture array first, then rebuilds the rows from it and selects
 * the moved picture again. The toolbar carries the two move commands, whose update handlers decide
 * when they are enabled. m_nSelected follows the selection, so the caller can read it after the
 * dialog closes.
 */
#include "person/ArrangePhotoDialog.h"

#include "app/controls/ListControls.h"
#include "app/controls/Toolbars.h"
#include "foundation/Icons.h"
#include "foundation/Resources.h"
#include "model/Multimedia.h"
#include "person/EditPlaceDialog.h"
#include "person/PersonIds.h"

namespace Tolvhus {

CArrangePhotoDialog::CArrangePhotoDialog(QWidget* parent) : CResizableDialog(IDD_ARRANGE_PHOTOS, parent)
{
    SubclassControl(IDC_PHOTO_LIST, &m_pList);
    MapCommand(ID_MOVE_PHOTO_UP, [this] { OnMoveUp(); });
    MapCommand(ID_MOVE_PHOTO_DOWN, [this] { OnMoveDown(); });
    MapUpdateCommandUI(ID_MOVE_PHOTO_UP, [this](Platform::CCmdUI* ui) { ui->Enable(HasSelection()); });
    MapUpdateCommandUI(ID_MOVE_PHOTO_DOWN, [this](Platform::CCmdUI* ui) {
        int row = 0;
        if (m_pList)
            m_pList->GetSelectedItem(row);
        // The last row cannot move down: with three rows, row 2 fails 2 < 2 and the command is
        // disabled.
        ui->Enable(m_pList && row < m_pList->GetItemCount() - 1);
    });
    SetKickIdle(true);
}

CArrangePhotoDialog::~CArrangePhotoDialog()
{
    m_pictures.RemoveAll();
}

bool CArrangePhotoDialog::HasSelection() const
{
    int row = 0;
    return m_pList && m_pList->GetSelectedItem(row);
}

bool CArrangePhotoDialog::OnInitDialog()
{
    AddAnchor(IDC_PHOTO_LIST, kAnchorStretch, kAnchorStretch);
    AddAnchor(IDC_PHOTO_TOOLBAR, kAnchorFar, kAnchorFixed);
    AddAnchor(Platform::IDOK, kAnchorFar, kAnchorFar);
    AddAnchor(Platform::IDCANCEL, kAnchorFar, kAnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(IDI_PHOTO, 1));
    if (m_pList) {
        m_pList->SetImageList({LoadIconOfClass(IDI_PHOTO, 1)});
        m_pList->ResetSingleColumn();
        FillList();
        // Selected before the handler below is connected, so the opening selection does not run
        // it.
        m_pList->SelectItem(m_nSelected);
        connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this] {
            int row = 0;
            // m_nSelected keeps its last value while no row is selected.
            if (m_pList->GetSelectedItem(row))
                m_nSelected = row;
            EnableOkButton(this, m_bChanged);
        });
        // Ends the dialog directly and so works while OK is still disabled.
        connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { EndDialog(Platform::IDOK); });
    }
    m_pToolbar = new CDialogToolbar(this);
    m_pToolbar->CreateVertical(this, CDialogToolbar::CornerTopLeft, {IDI_MOVE_UP, IDI_MOVE_DOWN},
                               {IDI_MOVE_UP_DISABLED, IDI_MOVE_DOWN_DISABLED},
                               {ID_MOVE_PHOTO_UP, ID_MOVE_PHOTO_DOWN});
    m_pToolbar->SetToolTip(ID_MOVE_PHOTO_UP, LoadResString(IDS_TIP_MOVE_UP));
    m_pToolbar->SetToolTip(ID_MOVE_PHOTO_DOWN, LoadResString(IDS_TIP_MOVE_DOWN));
    m_pToolbar->Reposition(GetDlgItem(IDC_PHOTO_TOOLBAR));
    m_bChanged = false;
    EnableOkButton(this, false);
    OnKickIdle();
    return true;
}

void CArrangePhotoDialog::FillList()
{
    m_pList->clear();
    // A null picture still gets a row, with an empty name; skipping it would shift the later rows
    // against m_pictures.
    for (CMultimedia* picture : m_pictures)
        m_pList->InsertItem(m_pList->GetItemCount(), picture ? picture->GetFile() : QString(), 0);
}

void CArrangePhotoDialog::OnMoveUp()
{
    int row = 0;
    if (!m_pList || !m_pList->GetSelectedItem(row) || row == 0)
        return;
    // With A, B, C and row 2 selected, the array becomes A, C, B and row 1 is selected, which is C
    // again.
    m_pictures.MoveUp(m_pictures.GetAt(row));
    FillList();
    m_bChanged = true;
    m_pList->SelectItem(row - 1);
    EnableOkButton(this);
}

void CArrangePhotoDialog::OnMoveDown()
{
    int row = 0;
    if (!m_pList || !m_pList->GetSelectedItem(row) || row + 1 >= m_pList->GetItemCount())
        return;
    m_pictures.MoveDown(m_pictures.GetAt(row));
    FillList();
    // Set before SelectItem, because the selection handler passes this flag to EnableOkButton.
    m_bChanged = true;
    m_pList->SelectItem(row + 1);
    EnableOkButton(this);
}

void CArrangePhotoDialog::OnKickIdle()
{
    CResizableDialog::OnKickIdle();
    if (m_pToolbar)
        m_pToolbar->OnIdleUpdateCmdUI(true);
}

void CArrangePhotoDialog::OnSize(int cx, int cy)
{
    CResizableDialog::OnSize(cx, cy);
    // A size change may arrive before OnInitDialog has made the toolbar.
    if (m_pToolbar)
        m_pToolbar->Reposition(GetDlgItem(IDC_PHOTO_TOOLBAR));
}

} // namespace Tolvhus
