/*
 * Edits a private list of persons while a list control shows it. Row i of the control stands for
 * entry i of m_persons, so each editing command has to change both alike: a move swaps two entries
 * and refills the control, a removal takes the same index out of each. Every such change goes
 * through SetChanged, which enables OK. Making a person current is different: it acts on the
 * document at once and does not count as a change.
 */
#include "tools/BookmarksDialog.h"

#include "app/Doc.h"
#include "app/PersonCell.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Resources.h"
#include "person/PersonListCtrl.h"
#include "tools/ToolIds.h"

#include <algorithm>
#include <functional>

namespace Tolvhus {

namespace {

// Serves both directions, into the dialog and out of it, so the edited list and the caller's
// collection are separate lists. Their entries are pointers to the same persons.
void CopyPersons(CPersons& to, const CPersons& from)
{
    to.RemoveAll();
    to.SetSize(2 * from.GetCount());
    to.SetSize(0);
    to = from;
}

} // namespace

CBookmarksDialog::CBookmarksDialog(QWidget* parent) : CResizableDialog(IDD_BOOKMARKS, parent)
{
    SubclassControl(int(IDC_BOOKMARK_LIST), &m_pList);
    MapCommands();
    SetKickIdle(true);
}

CBookmarksDialog::~CBookmarksDialog()
{
    m_persons.RemoveAll();
}

void CBookmarksDialog::SetPersons(const CPersons& persons)
{
    CopyPersons(m_persons, persons);
}

void CBookmarksDialog::GetPersons(CPersons& persons) const
{
    CopyPersons(persons, m_persons);
}

void CBookmarksDialog::MapCommands()
{
    MapCommand(ID_BOOKMARK_MOVE_UP, [this] { OnMoveUp(); });
    MapCommand(ID_BOOKMARK_MOVE_DOWN, [this] { OnMoveDown(); });
    MapCommand(ID_BOOKMARK_REMOVE, [this] { OnRemove(); });
    MapCommand(IDC_BOOKMARK_REMOVE_ALL, [this] { OnRemoveAll(); });
    MapCommand(ID_BOOKMARK_MAKE_CURRENT, [this] { OnMakeCurrent(); });

    // The result of GetSelectedRow is not used: the rule relies on the row being 0 without a
    // selection, which fails the test just as the top row does.
    MapUpdateCommandUI(ID_BOOKMARK_MOVE_UP, [this](Platform::CCmdUI* ui) {
        int row = 0;
        GetSelectedRow(row);
        ui->Enable(!IsReadOnly() && row > 0);
    });
    MapUpdateCommandUI(ID_BOOKMARK_MOVE_DOWN, [this](Platform::CCmdUI* ui) {
        // Without a selected row the button keeps its state; the command
        // does nothing then.
        int row = 0;
        if (!GetSelectedRow(row) || m_pList->GetItemCount() == 0)
            return;
        ui->Enable(!IsReadOnly() && row + 1 < m_pList->GetItemCount());
    });
    // Shared by both removal commands, so the button for removing all is also greyed without a
    // selected row, although OnRemoveAll itself asks for none.
    const auto removeRule = [this](Platform::CCmdUI* ui) {
        int row = 0;
        ui->Enable(!IsReadOnly() && GetSelectedRow(row));
    };
    MapUpdateCommandUI(ID_BOOKMARK_REMOVE, removeRule);
    MapUpdateCommandUI(IDC_BOOKMARK_REMOVE_ALL, removeRule);
    // Works in a read-only archive too, since it leaves the bookmarks alone.
    MapUpdateCommandUI(ID_BOOKMARK_MAKE_CURRENT, [this](Platform::CCmdUI* ui) {
        int row = 0;
        ui->Enable(GetSelectedRow(row));
    });
}

// Row is set to 0 first, so that a caller that ignores the result has a defined value even without
// a list control. True also tells the caller that m_pList is not null.
bool CBookmarksDialog::GetSelectedRow(int& row) const
{
    row = 0;
    return m_pList && m_pList->GetSelectedItem(row);
}

void CBookmarksDialog::SetChanged()
{
    m_bChanged = true;
    if (QWidget* ok = GetDlgItem(Platform::IDOK))
        ok->setEnabled(true);
}

bool CBookmarksDialog::OnInitDialog()
{
    AddAnchor(int(IDC_BOOKMARK_LIST), CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    AddAnchor(int(IDC_BOOKMARK_TOOLBAR_FRAME), CResizableLayout::AnchorFar, CResizableLayout::AnchorFixed);
    AddAnchor(int(IDC_BOOKMARK_REMOVE_ALL), CResizableLayout::AnchorFixed, CResizableLayout::AnchorFar);
    AddAnchor(Platform::IDOK, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    AddAnchor(Platform::IDCANCEL, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(IDI_BOOKMARKS, 1));

    if (m_pList) {
        RunGuarded([&] {
            const CPersonCellSlots cellSlots = CatalogPersonCellSlots();
            m_pList->Reset(QStringLiteral("Bokmärke"), CPersonListCtrl::NoPersonNone, false,
                           cellSlots.m_bRelation, cellSlots.m_bSex);
            LoadAccelerators(IDR_BOOKMARK_KEYS);
            // An empty list has no row 0 to select.
            if (!m_persons.IsEmpty()) {
                m_pList->SetPersons(m_persons);
                m_pList->SelectItem(0);
            }
        });
        // Selecting a row must not enable OK by itself: the button follows m_bChanged and stays
        // grey until something was moved or removed.
        connect(m_pList, &CSingleSelectionListView::RowSelected, this, [this] {
            if (QWidget* ok = GetDlgItem(Platform::IDOK))
                ok->setEnabled(m_bChanged);
        });
        connect(m_pList, &CSingleSelectionListView::RowDoubleClicked, this, [this] { OnMakeCurrent(); });
    }

    m_pToolbar = new CDialogToolbar(this);
    m_pToolbar->CreateVertical(
        this, CDialogToolbar::CornerTopLeft, {IDI_BOOKMARK_MOVE_UP, IDI_BOOKMARK_MOVE_DOWN, IDI_BOOKMARK_REMOVE, IDI_BOOKMARK_MAKE_CURRENT},
        {IDI_BOOKMARK_MOVE_UP_DISABLED, IDI_BOOKMARK_MOVE_DOWN_DISABLED, IDI_BOOKMARK_REMOVE_DISABLED,
         IDI_BOOKMARK_MAKE_CURRENT_DISABLED},
        {ID_BOOKMARK_MOVE_UP, ID_BOOKMARK_MOVE_DOWN, ID_BOOKMARK_REMOVE, ID_BOOKMARK_MAKE_CURRENT});
    m_pToolbar->Reposition(GetDlgItem(int(IDC_BOOKMARK_TOOLBAR_FRAME)));
    m_pToolbar->SetToolTip(ID_BOOKMARK_MOVE_UP, LoadResString(IDS_BOOKMARK_MOVE_UP_TIP));
    m_pToolbar->SetToolTip(ID_BOOKMARK_MOVE_DOWN, LoadResString(IDS_BOOKMARK_MOVE_DOWN_TIP));
    m_pToolbar->SetToolTip(ID_BOOKMARK_REMOVE, LoadResString(IDS_BOOKMARK_REMOVE_TIP));
    m_pToolbar->SetToolTip(ID_BOOKMARK_MAKE_CURRENT, LoadResString(IDS_BOOKMARK_MAKE_CURRENT_TIP));

    // Comes after the list was filled and its first row selected, so nothing done during the
    // set-up counts as a change.
    m_bChanged = false;
    if (QWidget* ok = GetDlgItem(Platform::IDOK))
        ok->setEnabled(false);
    // Applies the update rules once now, so the buttons do not wait for the first idle moment to
    // get their states.
    OnKickIdle();
    return true;
}

void CBookmarksDialog::RefillList()
{
    if (!m_pList)
        return;
    // Read before the control is emptied, since afterwards there is no selection left to ask for.
    int row = 0;
    GetSelectedRow(row);
    m_pList->RemoveAll();
    if (m_persons.IsEmpty())
        return;
    m_pList->SetPersons(m_persons);
    // With row 4 selected before and three persons left, min(4, 2) selects row 2. The list is not
    // empty here, so the result is never below 0.
    m_pList->SelectItem(std::min(row, int(m_persons.GetCount()) - 1));
}

void CBookmarksDialog::OnMoveUp()
{
    int row = 0;
    if (IsReadOnly() || !GetSelectedRow(row) || row == 0)
        return;
    RunGuarded([&] {
        // With A, B, C and row 2 selected, entries 1 and 2 change places, which gives A, C, B, and
        // row 1 becomes the selected one.
        CPerson* above = m_persons.GetAt(row - 1);
        m_persons.SetAt(row - 1, m_persons.GetAt(row));
        m_persons.SetAt(row, above);
        RefillList();
        // RefillList selected the old row number, where the neighbour now stands. The selection
        // has to follow the moved person, so that repeating the command moves the same one on.
        m_pList->SelectItem(row - 1);
        SetChanged();
    });
}

void CBookmarksDialog::OnMoveDown()
{
    int row = 0;
    // The last row cannot move down: with three rows, row 2 gives 2 + 1 >= 3. The test comes after
    // GetSelectedRow because only its success shows that m_pList may be used.
    if (IsReadOnly() || !GetSelectedRow(row) || row + 1 >= m_pList->GetItemCount())
        return;
    CPerson* below = m_persons.GetAt(row + 1);
    m_persons.SetAt(row + 1, m_persons.GetAt(row));
    m_persons.SetAt(row, below);
    RunGuarded([&] { RefillList(); });
    // The person has moved whatever the list showed.
    m_pList->SelectItem(row + 1);
    SetChanged();
}

void CBookmarksDialog::OnRemove()
{
    int row = 0;
    if (IsReadOnly() || !GetSelectedRow(row))
        return;
    // The same index leaves both lists, which keeps rows and entries in step without a refill.
    m_persons.RemoveAt(row);
    m_pList->RemoveAt(row);
    SetChanged();
}

void CBookmarksDialog::OnRemoveAll()
{
    if (IsReadOnly())
        return;
    RunGuarded([&] {
        m_persons.RemoveAll();
        if (m_pList)
            m_pList->RemoveAll();
        SetChanged();
    });
}

void CBookmarksDialog::OnMakeCurrent()
{
    RunGuarded([&] {
        // A double click comes here directly, not through the command and its update rule, so the
        // selected person is tested again.
        CPerson* person = m_pList ? m_pList->GetSelectedPerson() : nullptr;
        if (person && GetDoc())
            GetDoc()->SetCurrentPerson(nullptr, person);
    });
}

void CBookmarksDialog::OnKickIdle()
{
    CResizableDialog::OnKickIdle();
    // The toolbar is made late in OnInitDialog, so an idle call before that finds none.
    if (m_pToolbar)
        m_pToolbar->OnIdleUpdateCmdUI(true);
    UpdateDialogControls(this, false);
}

void CBookmarksDialog::OnSize(int cx, int cy)
{
    // The base class goes first: the toolbar is laid on its frame control, which must have been
    // moved to its new place by then.
    CResizableDialog::OnSize(cx, cy);
    if (m_pToolbar)
        m_pToolbar->Reposition(GetDlgItem(int(IDC_BOOKMARK_TOOLBAR_FRAME)));
}

} // namespace Tolvhus
