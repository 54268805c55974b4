/*
 * Edits one document link, held either as a file path or as a web or mail address, together with
 * its description. OnInitDialog puts the stored link into the field that suits it, and from then
 * on the texts of the two fields decide which of them is enabled. The members keep the caller's
 * values until OnOK, which resolves a typed path to an existing file or checks the address and
 * only then writes link and description back. The caller therefore sets its values before the
 * dialog is shown and reads them after IDOK.
 */
#include "person/EditLinkDialog.h"

#include "app/ProgramSettings.h"
#include "app/controls/Toolbars.h"
#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/Paths.h"
#include "person/EditPlaceDialog.h"
#include "person/PersonIds.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>

namespace Tolvhus {

CEditLinkDialog::CEditLinkDialog(QWidget* parent) : CResizableDialog(IDD_EDIT_LINK, parent)
{
    MapCommand(ID_CHOOSE_LINK_FILE, [this] { OnChooseFile(); });
    // Uses the same condition as EnableFields does for the whole toolbar: text in the address
    // field rules out choosing a file.
    MapUpdateCommandUI(ID_CHOOSE_LINK_FILE, [this](Platform::CCmdUI* ui) {
        const auto* web = GetDlgItemAs<QLineEdit>(IDC_LINK_ADDRESS);
        ui->Enable(!web || web->text().isEmpty());
    });
    SetKickIdle(true);
}

CEditLinkDialog::~CEditLinkDialog() = default;

bool CEditLinkDialog::OnInitDialog()
{
    AddAnchor(IDC_LINK_FILE, kAnchorStretch, kAnchorFixed);
    AddAnchor(IDC_LINK_TOOLBAR, kAnchorFar, kAnchorFixed);
    AddAnchor(IDC_LINK_ADDRESS, kAnchorStretch, kAnchorFixed);
    AddAnchor(IDC_NAME_FIELD, kAnchorStretch, kAnchorFixed);
    AddAnchor(Platform::IDOK, kAnchorFar, kAnchorFar);
    AddAnchor(Platform::IDCANCEL, kAnchorFar, kAnchorFar);
    AddAnchor(IDC_EDIT_HELP, kAnchorFar, kAnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(IDI_DATE_DIALOG, 1));
    setWindowTitle(m_strCaption);

    m_pToolbar = new CDialogToolbar(this);
    m_pToolbar->CreateHorizontal(this, CDialogToolbar::CornerTopLeft, {IDI_CHOOSE_FILE}, {IDI_CHOOSE_FILE_DISABLED},
                                 {ID_CHOOSE_LINK_FILE});
    m_pToolbar->SetToolTip(ID_CHOOSE_LINK_FILE, LoadResString(IDS_TIP_CHOOSE_FILE));
    m_pToolbar->Reposition(GetDlgItem(IDC_LINK_TOOLBAR));
    LoadAccelerators(IDR_EDIT_LINK_KEYS);

    auto* file = GetDlgItemAs<QLineEdit>(IDC_LINK_FILE);
    auto* web = GetDlgItemAs<QLineEdit>(IDC_LINK_ADDRESS);
    if (auto* description = GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD))
        description->setText(m_strDescription);
    // Whatever is not recognised as a web or mail address is taken as a file path, so the link
    // lands in one field and the other stays empty.
    if (IsWebOrMailLink(m_strLink)) {
        if (web)
            web->setText(m_strLink);
    } else if (file) {
        file->setText(m_strLink);
    }
    // Connected after the fields are filled, so filling them does not run the slot; the call to
    // EnableFields below sets the first state instead.
    for (QLineEdit* field : {file, web})
        if (field)
            connect(field, &QLineEdit::textChanged, this, [this] { EnableFields(); });
    EnableFields();
    OnKickIdle();
    return true;
}

void CEditLinkDialog::EnableFields()
{
    auto* file = GetDlgItemAs<QLineEdit>(IDC_LINK_FILE);
    auto* web = GetDlgItemAs<QLineEdit>(IDC_LINK_ADDRESS);
    // A field is disabled by text in the other one, not by its own, so the user can clear the
    // filled field and have both available again.
    const bool hasFile = file && !file->text().isEmpty();
    const bool hasWeb = web && !web->text().isEmpty();
    for (int id : {int(IDC_LINK_FILE_LABEL), int(IDC_LINK_FILE)})
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(!hasWeb);
    for (int id : {int(IDC_LINK_ADDRESS_LABEL), int(IDC_LINK_ADDRESS)})
        if (QWidget* w = GetDlgItem(id))
            w->setEnabled(!hasFile);
    if (m_pToolbar)
        m_pToolbar->setEnabled(!hasWeb);
}

QString CEditLinkDialog::ChooseFile(const QString& name, const QString& folder)
{
    // A path already in the file field is the starting point; otherwise the chooser opens in the
    // folder used last.
    return QFileDialog::getOpenFileName(this, QString(), name.isEmpty() ? folder : name,
                                        QStringLiteral("Alla filer (*)"));
}

void CEditLinkDialog::OnChooseFile()
{
    auto* file = GetDlgItemAs<QLineEdit>(IDC_LINK_FILE);
    if (!file)
        return;
    const QString chosen = ChooseFile(file->text(), g_strLinkPageDirectory);
    if (chosen.isEmpty())
        return;
    const QFileInfo info(chosen);
    file->setText(QDir::toNativeSeparators(info.absoluteFilePath()));
    g_strLinkPageDirectory = QDir::toNativeSeparators(info.absolutePath());
    // A description already entered is kept. completeBaseName drops just the last suffix, so
    // "census.1890.pdf" suggests "census.1890".
    if (auto* description = GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD); description && description->text().isEmpty())
        description->setText(info.completeBaseName());
}

QString CEditLinkDialog::FindTypedFile(const QString& typed)
{
    if (typed.isEmpty())
        return {};
    // A relative path is resolved against the process's current directory; an absolute one is used
    // as it is.
    const QFileInfo info(QDir::current(), typed);
    const QDir folder(info.absolutePath());
    const QString name = info.fileName();
    // A path that ends in a separator has no file name and finds nothing.
    if (!folder.exists() || name.isEmpty())
        return {};
    // Wildcards work in the last part of the path only. Matching and sorting both ignore case
    // here: "scan*.jpg" with Scan2.jpg and scan10.jpg present gives scan10.jpg, since "1" sorts
    // before "2".
    if (name.contains(u'*') || name.contains(u'?')) {
        const QStringList matches =
            folder.entryList({name}, QDir::Files | QDir::Hidden | QDir::System, QDir::Name | QDir::IgnoreCase);
        return matches.isEmpty() ? QString() : folder.absoluteFilePath(matches.first());
    }
    // Tried before the search below, so that a name typed exactly is not lost to another spelling
    // that sorts earlier.
    if (QFileInfo(folder.absoluteFilePath(name)).isFile())
        return folder.absoluteFilePath(name);
    // This sort heeds case and puts capitals first: if PHOTO.jpg and Photo.jpg both exist, typing
    // "photo.jpg" gives PHOTO.jpg.
    const QStringList entries = folder.entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
    for (const QString& entry : entries)
        if (entry.compare(name, Qt::CaseInsensitive) == 0)
            return folder.absoluteFilePath(entry);
    return {};
}

void CEditLinkDialog::OnOK()
{
    auto* file = GetDlgItemAs<QLineEdit>(IDC_LINK_FILE);
    auto* web = GetDlgItemAs<QLineEdit>(IDC_LINK_ADDRESS);
    const auto* description = GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD);
    // The file field is looked at first. Each failure returns before any member is written, so the
    // dialog stays open with the old link; two empty fields end in the address message.
    if (file && !file->text().isEmpty()) {
        const QString found = FindTypedFile(file->text());
        if (found.isEmpty()) {
            ShowInfoBoxFor(this, LoadResString(IDS_FILE_NOT_FOUND));
            return;
        }
        file->setText(found);
        m_strLink = found;
    } else if (web && IsWebOrMailLink(web->text())) {
        m_strLink = web->text();
    } else {
        ShowInfoBoxFor(this, LoadResString(IDS_INVALID_WEB_ADDRESS));
        return;
    }
    m_strDescription = description ? description->text() : QString();
    EndDialog(Platform::IDOK);
}

void CEditLinkDialog::OnKickIdle()
{
    CResizableDialog::OnKickIdle();
    if (m_pToolbar)
        m_pToolbar->OnIdleUpdateCmdUI(true);
}

void CEditLinkDialog::OnSize(int cx, int cy)
{
    CResizableDialog::OnSize(cx, cy);
    // The base class goes first because the toolbar is placed on its placeholder control, which
    // resizing may move. The toolbar is null until OnInitDialog has made it.
    if (m_pToolbar)
        m_pToolbar->Reposition(GetDlgItem(IDC_LINK_TOOLBAR));
}

} // namespace Tolvhus
