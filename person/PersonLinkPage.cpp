/*
 * Shows a person's document links for editing and stores them when applied. The constructor maps
 * the commands; OnInitDialog copies the documents into m_links, hands that collection to the list
 * and builds the toolbar. Commands that act on links pass through RunCommand and OnNotify, which
 * marks the page and the dialog modified once the list reports a change. OnOK then puts m_links
 * into the PersonEdit.
 */
#include "person/PersonLinkPage.h"

#include "app/Doc.h"
#include "app/ProgramSettings.h"
#include "app/controls/Toolbars.h"
#include "foundation/Clipboard.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Resources.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/PersonEdit.h"
#include "person/LinkListCtrl.h"
#include "person/PersonDialog.h"
#include "person/PersonExchange.h"
#include "person/PersonIds.h"
#include "platform/ResourceScript.h"

#include <QMenu>

#include <memory>

namespace Tolvhus {

namespace {

constexpr std::pair<uint32_t, int> kViewCommands[] = {{ID_LINK_VIEW_LARGE_ICONS, CLinkListCtrl::LargeIcons},
                                                      {ID_LINK_VIEW_SMALL_ICONS, CLinkListCtrl::SmallIcons},
                                                      {ID_LINK_VIEW_LIST, CLinkListCtrl::List},
                                                      {ID_LINK_VIEW_DETAILS, CLinkListCtrl::Details}};

} // namespace

CPersonLinkPage::CPersonLinkPage() : CResizablePropertyPage(IDD_PERSON_LINKS)
{
    SubclassControl(IDC_LINK_LIST, &m_pList);
    m_pActions = new Platform::CCommandActions(this, this);

    // Both tests are lambdas, not stored values, so that each update asks for the present
    // read-only state and selection.
    const auto writable = [] { return !IsReadOnly(); };
    const auto selected = [this] { return m_pList && m_pList->GetSelectedLink() != nullptr; };
    MapCommand(ID_NEW_LINK, [this] { RunCommand([this] { return m_pList->NewLink(); }); });
    // [=] copies the test into the handler, here and below: it is a local of the constructor, and
    // a reference to it would dangle afterwards.
    MapUpdateCommandUI(ID_NEW_LINK, [=](Platform::CCmdUI* ui) { ui->Enable(writable()); });
    MapCommand(ID_REMOVE_LINK, [this] { RunCommand([this] { return m_pList->RemoveLink(); }); });
    MapUpdateCommandUI(ID_REMOVE_LINK, [=](Platform::CCmdUI* ui) { ui->Enable(writable() && selected()); });
    MapCommand(ID_EDIT_LINK, [this] { RunCommand([this] { return m_pList->EditLink(); }); });
    MapUpdateCommandUI(ID_EDIT_LINK, [=](Platform::CCmdUI* ui) { ui->Enable(writable() && selected()); });
    MapCommand(ID_OPEN_LINK, [this] {
        RunCommand([this] {
            m_pList->OpenSelectedLink();
            return false;
        });
    });
    // Needs a selection but no write access, so links can be opened in read-only mode too.
    MapUpdateCommandUI(ID_OPEN_LINK, [=](Platform::CCmdUI* ui) { ui->Enable(selected()); });
    // Copy and paste need the person exchange of the GEDCOM layer.
    MapCommand(ID_LINK_COPY, [this] {
        RunCommand([this] {
            m_pList->CopyLink();
            return false;
        });
    });
    MapUpdateCommandUI(ID_LINK_COPY, [=](Platform::CCmdUI* ui) {
        ui->Enable(GetPersonExchange() && writable() && selected());
    });
    MapCommand(ID_LINK_PASTE, [this] { RunCommand([this] { return m_pList->PasteLink(); }); });
    // Pasting needs no selection; instead the clipboard must hold the link format at the time of
    // the update.
    MapUpdateCommandUI(ID_LINK_PASTE, [=](Platform::CCmdUI* ui) {
        ui->Enable(GetPersonExchange() && writable() && ClipboardHasFormat(QString::fromUtf16(CF_OVRELUND_LINK)));
    });
    // Plain names, not a structured binding: a lambda may not capture one
    // before C++20 compilers caught up (clang 14 refuses it).
    for (const auto& entry : kViewCommands) {
        const uint32_t command = entry.first;
        const int mode = entry.second;
        // The mode is remembered before the list is tested, so the choice reaches the next page's
        // Initialize even when this page has no list. RunCommand is bypassed, as a view mode is no
        // change to the links.
        MapCommand(command, [this, mode] {
            g_nLinkPageView = mode;
            if (m_pList)
                m_pList->SetViewMode(mode);
        });
        MapUpdateCommandUI(command, [this, mode](Platform::CCmdUI* ui) {
            ui->SetCheck(m_pList && m_pList->GetViewMode() == mode ? 1 : 0);
        });
    }
}

CPersonLinkPage::~CPersonLinkPage()
{
    // The copies in m_links belong to the page: OnInitDialog released them from their unique_ptrs
    // into it.
    m_links.DeleteAll();
}

bool CPersonLinkPage::OnInitDialog()
{
    if (const Platform::CAcceleratorTable* keys =
            Platform::CResourceScripts::Instance().FindAccelerators(IDR_LINK_PAGE_KEYS))
        m_pActions->AddAccelerators(*keys);
    // Without a person or a list the page stops here and gets no toolbar, hence the test of
    // m_pToolbar in OnSize.
    if (!m_pPerson || !m_pList)
        return true;
    CMultimedia* select = nullptr;
    RunGuarded([&] {
        PersonEdit* edit = m_edit.Get(m_pPerson);
        if (!edit)
            return;
        for (const CMultimedia* item : edit->Multimedias()) {
            if (!item || !item->IsDocument())
                continue;
            // The unique_ptr owns the copy until Add has returned; were Add to throw, the copy
            // would be freed instead of leaking.
            std::unique_ptr<CMultimedia> copy(NewMultimediaCopy(*item));
            // The start link is one of the person's own objects and the list holds copies, so
            // pointers cannot match; title and file name are compared instead. If two documents
            // share both, the later one is selected.
            if (m_pStartLink && copy->GetTitle() == m_pStartLink->GetTitle() &&
                copy->GetFileName() == m_pStartLink->GetFileName())
                select = copy.get();
            m_links.Add(copy.get());
            copy.release();
        }
        m_pList->Initialize(&m_links, select, g_nLinkPageView);
        m_pList->SetChanged(false);
    });
    // Connected after the filling, so signals sent during Initialize do not reach the page.
    connect(m_pList, &CLinkListCtrl::notified, this, [this] { OnNotify(); });
    connect(m_pList, &CLinkListCtrl::activated, this, [this] { Execute(ID_OPEN_LINK); });
    connect(m_pList, &CLinkListCtrl::contextMenuAt, this, [this](const QPoint& at) { ShowContextMenu(at); });

    m_pToolbar = new CDialogToolbar(this);
    // The three lists go together by position: icon, disabled icon, command. The third of each
    // makes up the edit button.
    m_pToolbar->CreateHorizontal(
        this, *m_pActions, CDialogToolbar::CornerBottomRight,
        {IDI_NEW_ITEM, IDI_REMOVE_ITEM, IDI_PROPERTIES, IDI_OPEN_DOCUMENT},
        {IDI_NEW_ITEM_DISABLED, IDI_REMOVE_ITEM_DISABLED, IDI_PROPERTIES_DISABLED, IDI_OPEN_DOCUMENT_DISABLED},
        {ID_NEW_LINK, ID_REMOVE_LINK, ID_EDIT_LINK, ID_OPEN_LINK});
    m_pToolbar->SetToolTip(ID_NEW_LINK, LoadResString(IDS_TIP_NEW_LINK));
    m_pToolbar->SetToolTip(ID_REMOVE_LINK, LoadResString(IDS_TIP_REMOVE_LINK));
    m_pToolbar->SetToolTip(ID_EDIT_LINK, LoadResString(IDS_TIP_EDIT_LINK));
    m_pToolbar->SetToolTip(ID_OPEN_LINK, LoadResString(IDS_TIP_OPEN_LINK));
    m_pToolbar->Reposition(GetDlgItem(IDC_LINK_PAGE_TOOLBAR));
    AddAnchor(IDC_LINK_PAGE_TOOLBAR, CResizableLayout::AnchorFar, CResizableLayout::AnchorFixed);
    AddAnchor(IDC_LINK_LIST, CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    m_pActions->SetIdleUpdate(true);
    m_pActions->UpdateAll(true);
    return true;
}

// The command's bool is dropped: OnNotify asks the list itself whether anything changed.
void CPersonLinkPage::RunCommand(const std::function<bool()>& command)
{
    if (!m_pList)
        return;
    RunGuarded([&] { command(); });
    OnNotify();
}

void CPersonLinkPage::OnNotify()
{
    if (m_pList && m_pList->IsChanged())
        MarkModified();
}

void CPersonLinkPage::MarkModified()
{
    SetModified(true);
    if (CPersonDialog* dialog = CPersonDialog::Of(this))
        dialog->SetModified(true);
}

// The order matters: the links go into the edit first, then the dialog is told, and CommitOwn
// comes last so that a copy of the page's own is committed with the new links in it.
void CPersonLinkPage::OnOK()
{
    PersonEdit* edit = m_edit.Get(m_pPerson);
    if (!edit)
        return;
    RunGuarded([&] { edit->SetLinks(m_links); });
    if (m_pList)
        m_pList->SetChanged(false);
    if (CPersonDialog* dialog = CPersonDialog::Of(this))
        dialog->OnPageApplied();
    RunGuarded([&] { m_edit.CommitOwn(); });
}

bool CPersonLinkPage::OnQueryCancel()
{
    CPersonDialog* dialog = CPersonDialog::Of(this);
    return dialog ? dialog->QueryCancel() : true;
}

void CPersonLinkPage::FillContextMenu(QMenu* menu)
{
    const Platform::CMenuResource* resource = Platform::CResourceScripts::Instance().FindMenu(IDR_LINK_MENU);
    if (!resource || resource->m_items.isEmpty())
        return;
    // Only the first top-level item of the menu resource is used; its entries become the context
    // menu.
    m_pActions->FillMenu(menu, resource->m_items.first().m_items);
    m_pActions->UpdateAll(true);
}

void CPersonLinkPage::ShowContextMenu(const QPoint& global)
{
    QMenu menu(this);
    FillContextMenu(&menu);
    menu.exec(global);
}

void CPersonLinkPage::OnSize(int cx, int cy)
{
    // The base class goes first, so that the toolbar's anchored place has moved before Reposition
    // reads it.
    CResizablePropertyPage::OnSize(cx, cy);
    if (m_pToolbar)
        m_pToolbar->Reposition(GetDlgItem(IDC_LINK_PAGE_TOOLBAR));
}

} // namespace Tolvhus
