/*
 * Runs the archive check from the sheet's Apply button and shows the remarks in a list. OnApply
 * empties the list, lets a checker fill m_rows through Run, and moves the rows into the list even
 * when the run was cut short. From a row the user can edit the person, make it the current one or
 * copy the whole list as text. After an edit only that person is checked again, and the fresh rows
 * replace the old ones. ShowResult brings the selection, the count and the "nothing found" signs
 * in line with the list after both kinds of check.
 */
#include "tools/ArchiveConsistencyResultPage.h"

#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Resources.h"
#include "foundation/Clipboard.h"
#include "foundation/WaitCursor.h"
#include "foundation/TextHelpers.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/ResourceScript.h"
#include "tools/ArchiveConsistencyDialog.h"
#include "tools/ArchiveConsistencyOptions.h"
#include "tools/ConsistencyResultList.h"
#include "tools/ToolIds.h"

#include <QLabel>

namespace Tolvhus {

namespace {

// The person dialog through the document, opened on the row's page with its
// event or picture selected; the document files the person anew after OK.
bool EditThroughDocument(CPerson* person, const QString& page, CEvent* event, CMultimedia* multimedia)
{
    // Without a person or an open document nothing is edited, and the answer is false, the same as
    // for no change.
    CDoc* doc = GetDoc();
    return person && doc && doc->EditPerson(person, QString(), page, event, multimedia);
}

ConsistencyPersonEditor& PersonEditor()
{
    // Made on first use, so it can be set at any time, without depending on the order in which
    // static objects are built.
    static ConsistencyPersonEditor editor;
    return editor;
}

} // namespace

void SetConsistencyPersonEditor(ConsistencyPersonEditor editor)
{
    // The editor set here is shared by all result pages and is used instead of the document.
    // Setting an empty one goes back to the document's dialog.
    PersonEditor() = std::move(editor);
}

CArchiveConsistencyResultPage::CArchiveConsistencyResultPage() : CResizablePropertyPage(IDD_CHECK_RESULT_PAGE)
{
    SubclassControl(int(IDC_CHECK_RESULT_LIST), &m_pList);
    MapCommand(ID_EDIT_PERSON, [this] { OnEditPerson(); });
    MapCommand(ID_CHECK_MAKE_CURRENT, [this] { OnMakeCurrentPerson(); });
    MapCommand(ID_CHECK_COPY, [this] { OnCopy(); });
    // All three commands need a selected row, copying too, although it takes every row.
    for (uint32_t id : {ID_EDIT_PERSON, ID_CHECK_MAKE_CURRENT, ID_CHECK_COPY})
        MapUpdateCommandUI(id, [this](Platform::CCmdUI* ui) { ui->Enable(HasSelection()); });
}

CArchiveConsistencyResultPage::~CArchiveConsistencyResultPage()
{
    // The worker's progress dialog is gone with its run.
    m_pProgressDialog = nullptr;
}

bool CArchiveConsistencyResultPage::HasSelection() const
{
    return m_pList && m_pList->GetSelectedRow() >= 0;
}

bool CArchiveConsistencyResultPage::OnInitDialog()
{
    // The actions come first because the toolbar is built on them. The key table is optional:
    // without it the commands still work from the toolbar.
    m_pActions = new Platform::CCommandActions(this, this);
    if (const Platform::CAcceleratorTable* keys =
            Platform::CResourceScripts::Instance().FindAccelerators(IDR_CHECK_RESULT_KEYS))
        m_pActions->AddAccelerators(*keys);
    m_pToolbar = new CAdvancedToolbar(this);
    m_pToolbar->SetToolTip(ID_EDIT_PERSON, LoadResString(IDS_CHECK_EDIT_TIP));
    m_pToolbar->SetToolTip(ID_CHECK_MAKE_CURRENT, LoadResString(IDS_CHECK_MAKE_CURRENT_TIP));
    m_pToolbar->SetToolTip(ID_CHECK_COPY, LoadResString(IDS_CHECK_COPY_TIP));
    m_pToolbar->Create(this, *m_pActions, 1,
                       {IDI_CHECK_EDIT, IDI_CHECK_MAKE_CURRENT, IDI_CHECK_COPY},
                       {IDI_CHECK_EDIT_DISABLED, IDI_CHECK_MAKE_CURRENT_DISABLED, IDI_CHECK_COPY_DISABLED},
                       {ID_EDIT_PERSON, ID_CHECK_MAKE_CURRENT, ID_CHECK_COPY}, true);
    // The buttons and keys follow the selection whenever the sheet is idle.
    m_pActions->SetIdleUpdate(true);
    m_pActions->UpdateAll(true);
    PlaceToolbar();

    if (m_pList) {
        m_pList->Initialize(QStringLiteral("Person"), QStringLiteral("Påpekande"));
        m_pList->SelectRow(0);
        connect(m_pList, &CConsistencyResultList::RowActivated, this, [this] { OnEditPerson(); });
    }
    if (auto* icon = GetDlgItemAs<QLabel>(int(IDC_CHECK_NOTHING_ICON))) {
        // The picture is loaded at a size chosen from the label's height. Both "nothing found"
        // signs stay hidden until a run has ended, so an empty list before the first check does
        // not look like a good result.
        const int edge = GetIconEdgeForSize(icon->height());
        icon->setPixmap(LoadIconAtEdge(IDI_CHECK_NOTHING_FOUND, edge).pixmap(edge, edge));
        icon->hide();
    }
    if (QWidget* text = GetDlgItem(int(IDC_CHECK_NOTHING_TEXT)))
        text->hide();
    AddAnchor(int(IDC_CHECK_TOOLBAR_FRAME), CResizableLayout::AnchorFar, CResizableLayout::AnchorFixed);
    AddAnchor(int(IDC_CHECK_RESULT_LIST), CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    AddAnchor(int(IDC_CHECK_COUNT), CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    SetModified(true);
    return true;
}

void CArchiveConsistencyResultPage::OnSize(int cx, int cy)
{
    CResizablePropertyPage::OnSize(cx, cy);
    PlaceToolbar();
}

// The toolbar sits in the bottom right corner of its frame.
void CArchiveConsistencyResultPage::PlaceToolbar()
{
    QWidget* frame = GetDlgItem(int(IDC_CHECK_TOOLBAR_FRAME));
    if (!m_pToolbar || !frame || !m_pToolbar->IsCreated())
        return;
    // The width is that of one button times the number of commands. QRect's right() and bottom()
    // name the last pixel inside, hence the + 1. With a frame from x 100 to 299 and three buttons
    // of 24, the toolbar starts at 300 - 72 = 228 and ends at 299.
    const QSize button = m_pToolbar->GetButtonSize();
    const QSize size(button.width() * int(m_pToolbar->GetCommands().size()), button.height());
    const QRect r = frame->geometry();
    m_pToolbar->setGeometry(QRect(QPoint(r.right() + 1 - size.width(), r.bottom() + 1 - size.height()), size));
    m_pToolbar->raise();
}

bool CArchiveConsistencyResultPage::OnApply()
{
    CWaitCursor wait;
    auto* sheet = dynamic_cast<CArchiveConsistencyDialog*>(GetSheet());
    if (!sheet || !m_pList)
        return true;
    // The old rows are cleared only once this page is in front. If the sheet refuses to change
    // page, no check runs and the earlier result stays.
    if (sheet->SetActivePage(sheet->GetPageIndex(this))) {
        m_pList->DeleteAllRows();
        if (QWidget* count = GetDlgItem(int(IDC_CHECK_COUNT)))
            static_cast<QLabel*>(count)->clear();
        m_rows.clear();
        // The checker writes into m_rows through a pointer and exists only for the length of the
        // run; Run does nothing without it.
        m_checker.emplace(m_pOptions, &m_rows);
        // After a cancel or a failure the rows found so far are shown.
        Execute(0, nullptr);
        // The checker goes before the rows are moved away, so it never points at a vector that has
        // been emptied under it.
        m_checker.reset();
        m_pList->SetRows(std::move(m_rows));
        // A moved-from vector has no promised content, so an empty one is put in its place for the
        // next run.
        m_rows = ConsistencyRows();
    }
    ShowResult();
    update();
    return CResizablePropertyPage::OnApply();
}

void CArchiveConsistencyResultPage::ShowResult()
{
    auto* count = GetDlgItemAs<QLabel>(int(IDC_CHECK_COUNT));
    // An empty list shows the icon and the text and clears the count; otherwise the first row is
    // selected and the two signs are hidden.
    const bool found = m_pList->GetRowCount() > 0;
    if (found)
        m_pList->SelectRow(0);
    for (int id : {int(IDC_CHECK_NOTHING_ICON), int(IDC_CHECK_NOTHING_TEXT)}) {
        if (QWidget* w = GetDlgItem(id))
            w->setVisible(!found);
    }
    if (count)
        count->setText(found ? QStringLiteral("Antal påpekanden: %1").arg(m_pList->GetRowCount()) : QString());
    if (m_pActions)
        m_pActions->UpdateAll(true);
}

bool CArchiveConsistencyResultPage::Run(CProgressDialog* dialog, int32_t, void*)
{
    // Called without a dialog or outside OnApply there is nothing to check, and that counts as
    // finished, not as cancelled.
    if (!dialog || !m_checker)
        return true;
    // The result is false only when the user cancelled. The test is asked before each person, so a
    // cancel takes effect between two persons.
    return m_checker->CheckArchive(GetPersons(), this, [this] { return IsCancelled(); });
}

void CArchiveConsistencyResultPage::OnEditPerson()
{
    RunGuarded([&] {
        const int row = m_pList ? m_pList->GetSelectedRow() : -1;
        CPerson* person = m_pList ? m_pList->GetPersonAt(row) : nullptr;
        if (!person)
            return;
        // The event and the picture are fetched before the dialog opens, because it may delete
        // them. They also choose the page, with the event first: a row with an event opens
        // "Events", one with a document "Links", one with another picture "Photos", and any other
        // row "General".
        CEvent* event = m_pList->GetRowEvent(row);
        CMultimedia* multimedia = m_pList->GetRowMultimedia(row);
        QString page = QStringLiteral("General");
        if (event)
            page = QStringLiteral("Events");
        else if (multimedia)
            page = multimedia->IsDocument() ? QStringLiteral("Links") : QStringLiteral("Photos");
        const ConsistencyPersonEditor& editor = PersonEditor();
        if (!editor && !GetDoc())
            return;
        const bool changed = editor ? editor(person, page, event, multimedia)
                                    : EditThroughDocument(person, page, event, multimedia);
        // When nothing was changed the rows still hold, and the list keeps its selection.
        if (!changed || !m_pOptions)
            return;
        // The dialog may have deleted what the rows name: the person is
        // checked again (its main-person remark kept, since that check looks
        // at the whole archive).
        ConsistencyRows fresh;
        {
            // CheckPerson leaves its visited marks behind, unlike CheckArchive, which clears them
            // itself. Left in place, they would make a later ancestor walk skip those persons.
            CArchiveConsistencyChecker checker(m_pOptions, &fresh);
            checker.CheckPerson(person);
            CArchiveConsistencyChecker::ClearMark(GetPersons(), CArchiveConsistencyChecker::MarkCheckVisited);
        }
        // A row holds no remark number, so the main-person remark is known by its text together
        // with the missing event and picture. Old rows are only compared by pointer here, since
        // what they point at may be gone.
        const QString mainRemark = LoadResString(IDS_REMARK_NO_RELATION_TO_MAIN);
        for (const CConsistencyRow& old : m_pList->GetRows()) {
            if (old.m_pPerson == person && old.m_strRemark == mainRemark && !old.m_pEvent && !old.m_pMultimedia)
                fresh.push_back(old);
        }
        m_pList->ReplaceRowsOf(person, std::move(fresh));
        ShowResult();
    });
}

void CArchiveConsistencyResultPage::OnMakeCurrentPerson()
{
    RunGuarded([&] {
        // The list keeps its rows; only the document's current person changes.
        CPerson* person = m_pList ? m_pList->GetPersonAt(m_pList->GetSelectedRow()) : nullptr;
        if (person)
            if (CDoc* doc = GetDoc())
                doc->SetCurrentPerson(nullptr, person);
    });
}

QString CArchiveConsistencyResultPage::GetCopyText() const
{
    QString text;
    if (!m_pList)
        return text;
    // Every row is copied in the order of the list, not just the selected one; rows without a
    // person are left out. A name of 13 characters gets 32 of padding and then three blanks, so
    // its remark starts at character 49. A name of 50 characters pushes it to 54.
    for (int row = 0; row < m_pList->GetRowCount(); ++row) {
        if (!m_pList->GetPersonAt(row))
            continue;
        // Padded to 45 characters; a longer name is not cut.
        text += PadText(m_pList->GetPersonText(row), 45, 0);
        text += QStringLiteral("   ");
        text += m_pList->GetRowText(row);
        text += QStringLiteral("\r\n");
    }
    return text;
}

void CArchiveConsistencyResultPage::OnCopy()
{
    RunGuarded([&] {
        CWaitCursor wait;
        const QString text = GetCopyText();
        // With no rows the clipboard keeps what it held.
        if (!text.isEmpty())
            CopyTextToClipboard(this, text);
    });
}

} // namespace Tolvhus
