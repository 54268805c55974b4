/*
 * Runs the new, open and save flows of a document and keeps its view list in step with the views'
 * back pointers. SaveModified comes first in NewDocument and OpenDocumentFile, so neither clears
 * the content before the user has answered. OnOpenDocument and OnSaveDocument then hand Serialize
 * a CArchive that works through a CProgressDevice. Failures end in ReportSaveLoadException, with a
 * reason from the error-text functions, or a general message when those return nothing. The name
 * prompt, the progress and recent-file handlers and the default extension are shared by all
 * documents.
 */
#include "platform/Document.h"

#include "platform/Archive.h"
#include "platform/MessageBoxService.h"
#include "platform/PlatformIds.h"
#include "platform/ResourceScript.h"

#include <QFile>
#include <QFileInfo>
#include <QDir>
#include <QSaveFile>

#include <cerrno>

#include <new>

namespace Tolvhus::Platform {

namespace {


// The slots are statics inside functions, so each is constructed on first use and can be set even
// while other static objects are still being initialized.
CDocument::FileNamePrompt& PromptSlot()
{
    static CDocument::FileNamePrompt prompt;
    return prompt;
}

CDocument::RecentFileHandler& RecentFileSlot()
{
    static CDocument::RecentFileHandler handler;
    return handler;
}

CDocument::ProgressHandler& ProgressSlot()
{
    static CDocument::ProgressHandler handler;
    return handler;
}

// The file as the archive reads or writes it, reporting how far it has come
// every kProgressStep bytes (the archive reads and writes in blocks).
class CProgressDevice : public QIODevice {
public:
    CProgressDevice(QIODevice* inner, qint64 total) : m_pInner(inner), m_nTotal(total)
    {
        // Takes the mode of the inner device, which must therefore be open already. Unbuffered
        // keeps QIODevice from reading ahead into a buffer of its own, which would put the two
        // positions out of step.
        open(inner->openMode() | QIODevice::Unbuffered);
    }
    // Sends the closing call only when a step was reported, so a file below kProgressStep shows no
    // progress at all. When Serialize throws, unwinding runs this before the catch block, so the
    // progress display ends before the message box appears.
    ~CProgressDevice() override
    {
        if (m_bReported && ProgressSlot())
            ProgressSlot()(100, true);
    }
    bool isSequential() const override { return m_pInner->isSequential(); }
    qint64 size() const override { return m_pInner->size(); }
    bool seek(qint64 position) override { return QIODevice::seek(position) && m_pInner->seek(position); }

protected:
    qint64 readData(char* data, qint64 maximum) override { return Step(m_pInner->read(data, maximum)); }
    qint64 writeData(const char* data, qint64 length) override { return Step(m_pInner->write(data, length)); }

private:
    // Counts the bytes moved, not the position, and passes the result on unchanged, errors (-1)
    // included. With a total of 4 MiB, the first report after exactly 1 MiB gives 1048576 * 100 /
    // 4194304 = 25.
    qint64 Step(qint64 moved)
    {
        if (moved <= 0 || !ProgressSlot())
            return moved;
        m_nDone += moved;
        if (m_nDone - m_nReportedAt >= CDocument::kProgressStep) {
            // The next step is measured from here, not from a multiple of kProgressStep, so one
            // large block gives one report, however many steps it spans.
            m_nReportedAt = m_nDone;
            m_bReported = true;
            // Bytes read again after a seek are counted twice, hence the cap at 100.
            ProgressSlot()(m_nTotal > 0 ? int(std::min<qint64>(100, m_nDone * 100 / m_nTotal)) : -1, false);
        }
        return moved;
    }

    QIODevice* m_pInner;
    qint64 m_nTotal;
    qint64 m_nDone = 0;
    qint64 m_nReportedAt = 0;
    bool m_bReported = false;
};

QString& DefaultExtensionSlot()
{
    static QString extension;
    return extension;
}

QString String(uint32_t id)
{
    return CResourceScripts::Instance().GetString(id);
}

// Replaces every %1 in the text. The inserted text is not searched again, so a file name that
// itself contains %1 comes out as it is.
QString Fill(QString text, const QString& insert)
{
    return text.replace(QStringLiteral("%1"), insert);
}

BoxButton Ask(const QString& text, BoxIcon icon, std::vector<BoxButton> buttons, BoxButton def)
{
    CBoxRequest request;
    request.owner = GetMainWindow();
    request.showWithoutOwner = true;
    request.title = String(IDS_APPLICATION_TITLE);
    request.text = text;
    request.icon = icon;
    request.buttons = std::move(buttons);
    request.defaultButton = def;
    const CBoxResult result = CMessageBoxService::Show(request);
    // A box that could not be shown counts as answered with the default button; for SaveModified
    // that is Yes, so the document is saved.
    return result.shown ? result.pressed : def;
}

} // namespace

// --- CView -----------------------------------------------------------------

CView::~CView()
{
    if (m_pDocument != nullptr)
        m_pDocument->RemoveView(this);
}

void CView::OnUpdate(CView*, int32_t, CObject*) {}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

// --- CDocument -------------------------------------------------------------

CDocument::CDocument()
{
    // Save and Save as belong to the document, as in every document program.
    MapCommand(ID_FILE_SAVE, [this] { DoFileSave(); });
    // The empty path makes DoSave ask for a name even when the document has one; the current path
    // is then the proposal.
    MapCommand(ID_FILE_SAVE_AS, [this] { DoSave(QString()); });
}

CDocument::~CDocument()
{
    // A view may outlive its document. Without this its destructor would call RemoveView on a
    // document that is gone.
    for (CView* view : m_views)
        view->m_pDocument = nullptr;
    m_views.clear();
}

void CDocument::AddView(CView* view)
{
    if (view == nullptr || m_views.contains(view))
        return;
    // A view has one document at a time. The old one must drop it here: once m_pDocument points
    // elsewhere, the view's destructor would no longer remove it from the old list.
    if (view->m_pDocument != nullptr)
        view->m_pDocument->RemoveView(view);
    m_views.append(view);
    view->m_pDocument = this;
}

void CDocument::RemoveView(CView* view)
{
    if (view == nullptr)
        return;
    m_views.removeAll(view);
    // Only the back pointer to this document is cleared, so a call with a view of another document
    // leaves that view attached there.
    if (view->m_pDocument == this)
        view->m_pDocument = nullptr;
}

void CDocument::UpdateAllViews(CView* sender, int32_t hint, CObject* data)
{
    // A view may leave the document while it is told (closing a page): walk
    // a copy and skip views that have gone.
    const QList<CView*> views = m_views;
    for (CView* view : views) {
        // The test against the live list comes before the view is touched, as the copied pointer
        // may belong to a destroyed view. A view added during the walk is not told.
        if (view != sender && m_views.contains(view))
            view->OnUpdate(sender, hint, data);
    }
}

bool CDocument::IsModified()
{
    return m_bModified;
}

void CDocument::SetModifiedFlag(bool modified)
{
    m_bModified = modified;
}

void CDocument::SetPathName(const QString& path, bool addToRecentFiles)
{
    // Made absolute so that a later change of the working directory does not move where Save
    // writes. An empty path stays empty and gives an empty title.
    m_strPathName = path.isEmpty() ? QString() : QFileInfo(path).absoluteFilePath();
    SetTitle(QFileInfo(m_strPathName).fileName());
    if (addToRecentFiles && !m_strPathName.isEmpty() && RecentFileSlot())
        RecentFileSlot()(m_strPathName);
}

void CDocument::ClearPathName()
{
    m_strPathName.clear();
}

void CDocument::SetTitle(const QString& title)
{
    m_strTitle = title;
    if (m_titleHandler)
        m_titleHandler(m_strTitle);
}

void CDocument::Serialize(CArchive&) {}

void CDocument::DeleteContents() {}

// Leaves the title alone; NewDocument and OpenDocumentFile set it just before they call this.
bool CDocument::OnNewDocument()
{
    DeleteContents();
    m_strPathName.clear();
    SetModifiedFlag(false);
    return true;
}

void CDocument::ReadFrom(QIODevice* device, const QString& path)
{
    Q_UNUSED(path);
    if (device->size() == 0)
        return; // an empty file is an empty document
    CArchive ar(device, CArchive::load);
    ar.m_pDocument = this;
    Serialize(ar);
    ar.Close();
}

bool CDocument::OnOpenDocument(const QString& path)
{
    m_bClearedByOpen = false;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ReportSaveLoadException(path, false, FileErrorText(path, file.error(), false));
        return false;
    }
    // Comes after the successful open on purpose: a missing or unreadable file returns above with
    // the old content still in place. From here on the old content is lost, which m_bClearedByOpen
    // tells OpenDocumentFile.
    DeleteContents();
    m_bClearedByOpen = true;
    SetModifiedFlag(true); // dirty while being read
    try {
        CProgressDevice progress(&file, file.size());
        ReadFrom(&progress, path);
    } catch (...) {
        // The open tells its failure in words that name the file, and the
        // document is left empty.
        const std::exception_ptr error = std::current_exception();
        // Closed before the report, so the file is not held open while the message box waits for
        // the user.
        file.close();
        ReportException(path, false, error);
        // Serialize may have filled part of the document before it threw; a half-read document
        // must not stay.
        DeleteContents();
        SetModifiedFlag(false);
        return false;
    }
    SetModifiedFlag(false);
    return true;
}

bool CDocument::OnSaveDocument(const QString& path)
{
    // A file without write permission is not replaced, whoever runs the
    // program (as a write-protected file is not replaced by anyone).
    const QFileInfo target(path);
    if (target.exists() && (target.isDir() || !(target.permissions() & QFileDevice::WriteOwner))) {
        ReportSaveLoadException(path, true, SaveErrorText(path, EACCES));
        return false;
    }
    // QSaveFile writes into a temporary file in the target's folder and
    // renames it over the target on commit: until then the old file stays.
    QSaveFile file(path);
    // Reset so that a value left by some earlier call is not taken for the reason if the open
    // fails without setting errno.
    errno = 0;
    if (!file.open(QIODevice::WriteOnly)) {
        ReportSaveLoadException(path, true, SaveFailureText(path, file, errno));
        return false;
    }
    try {
        CProgressDevice progress(&file, -1);
        CArchive ar(&progress, CArchive::store);
        ar.m_pDocument = this;
        Serialize(ar);
        // Closed inside the try and ahead of the error check and the commit, so that whatever
        // closing still writes or throws is handled before the target is replaced.
        ar.Close();
    } catch (...) {
        // Read first in the handler, since the calls below may change errno.
        const int systemError = errno;
        const std::exception_ptr error = std::current_exception();
        // A write that the system refused has its own reason.
        const bool fileFailed = file.error() != QFileDevice::NoError;
        const QString reason = fileFailed ? SaveFailureText(path, file, systemError) : QString();
        file.cancelWriting();
        file.commit(); // only removes the temporary file
        // The file's own error goes before the exception, which may be no more than a consequence
        // of it; a full disk is then reported as such.
        if (fileFailed && !reason.isEmpty())
            ReportSaveLoadException(path, true, reason);
        else
            ReportException(path, true, error);
        return false;
    }
    // Catches a write that failed without an exception. The reason must be fetched before
    // cancelWriting, which puts an error of its own into the file.
    if (file.error() != QFileDevice::NoError) {
        const QString reason = SaveFailureText(path, file, errno);
        file.cancelWriting();
        file.commit();
        ReportSaveLoadException(path, true, reason);
        return false;
    }
    errno = 0;
    if (!file.commit()) {
        ReportSaveLoadException(path, true, SaveFailureText(path, file, errno));
        return false;
    }
    // Reached only after the commit has put the new file in place; the failure returns above leave
    // the flag as it was, so the user is asked again.
    SetModifiedFlag(false);
    return true;
}

// Rethrows the stored exception just to sort it by type. A CArchiveException on reading means a
// damaged file and gets the format message; while saving it leaves the reason empty, which selects
// the general save message.
void CDocument::ReportException(const QString& path, bool saving, std::exception_ptr error)
{
    QString reason;
    try {
        std::rethrow_exception(error);
    } catch (const CArchiveException&) {
        reason = saving ? QString() : String(IDS_INVALID_FORMAT);
    } catch (...) {
        // Any other failure has no reason of its own: the report below
        // names the file all the same.
    }
    ReportSaveLoadException(path, saving, reason);
}

void CDocument::ReportSaveLoadException(const QString& path, bool saving, const QString& reason)
{
    Q_UNUSED(path);
    QString text = reason;
    if (text.isEmpty())
        text = String(saving ? IDS_FAILED_TO_SAVE_DOC : IDS_FAILED_TO_OPEN_DOC);
    Ask(text, BoxIcon::Warning, {BoxButton::Ok}, BoxButton::Ok);
}

bool CDocument::SaveModified()
{
    if (!IsModified())
        return true;
    QString name = m_strPathName.isEmpty() ? m_strTitle : QFileInfo(m_strPathName).fileName();
    if (name.isEmpty())
        name = GetDefaultTitle();
    switch (Ask(Fill(String(IDS_ASK_TO_SAVE), name), BoxIcon::Information,
                {BoxButton::Yes, BoxButton::No, BoxButton::Cancel}, BoxButton::Yes)) {
    // A save that fails, or whose name prompt is cancelled, returns false like Cancel, so the
    // caller stops and the changes are not lost.
    case BoxButton::Yes: return DoFileSave();
    case BoxButton::No: return true;
    default: return false;
    }
}

bool CDocument::NewDocument()
{
    if (!SaveModified())
        return false;
    SetTitle(GetDefaultTitle());
    if (!OnNewDocument())
        return false;
    return true;
}

bool CDocument::OpenDocumentFile(const QString& path, bool addToRecentFiles)
{
    m_bClearedByOpen = false;
    if (!SaveModified())
        return false;
    // Still true here when the user answered No; if the file then cannot be opened, the old
    // content stays and must count as unsaved.
    const bool wasModified = IsModified();
    if (!OnOpenDocument(path)) {
        if (m_bClearedByOpen) {
            // The old content is gone: go on with a new empty document.
            SetTitle(GetDefaultTitle());
            // This also clears the path, so the next Save asks for a name instead of writing an
            // empty document over the file that failed to load.
            OnNewDocument();
        } else {
            SetModifiedFlag(wasModified);
        }
        return false;
    }
    SetPathName(path, addToRecentFiles);
    return true;
}

bool CDocument::DoSave(const QString& path, bool replace)
{
    QString newName = path;
    if (newName.isEmpty()) {
        QString proposed = m_strPathName;
        if (proposed.isEmpty()) {
            proposed = m_strTitle;
            if (proposed.isEmpty())
                proposed = GetDefaultTitle();
            // Compared without regard to case: with the extension .abc, Plan becomes Plan.abc
            // while Plan.ABC stays.
            if (!DefaultExtensionSlot().isEmpty() && !proposed.endsWith(DefaultExtensionSlot(), Qt::CaseInsensitive))
                proposed += DefaultExtensionSlot();
        }
        if (!PromptSlot())
            return false;
        newName = PromptSlot()(proposed);
        if (newName.isEmpty())
            return false;
    }
    if (!OnSaveDocument(newName))
        return false;
    // The new path is bound only after the file was written; with replace false the document keeps
    // its path and title.
    if (replace)
        SetPathName(newName);
    return true;
}

bool CDocument::DoFileSave()
{
    if (m_strPathName.isEmpty())
        return DoSave(QString());
    const QFileInfo info(m_strPathName);
    // A file that has vanished from its path does not lead to the prompt; it is simply written
    // again.
    if (info.exists() && !info.isWritable())
        return DoSave(QString());
    return DoSave(m_strPathName);
}

// An empty function takes the prompt away. DoSave tests for that and then returns false as if
// cancelled.
void CDocument::SetFileNamePrompt(FileNamePrompt prompt)
{
    PromptSlot() = std::move(prompt);
}

void CDocument::SetProgressHandler(ProgressHandler handler)
{
    ProgressSlot() = std::move(handler);
}

void CDocument::SetRecentFileHandler(RecentFileHandler handler)
{
    RecentFileSlot() = std::move(handler);
}

void CDocument::SetDefaultExtension(const QString& extension)
{
    DefaultExtensionSlot() = extension;
}

QString CDocument::GetDefaultTitle()
{
    return String(IDS_UNTITLED);
}

QString SaveErrorText(const QString& path, int systemError)
{
    switch (systemError) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return String(IDS_DISK_FULL);
    case EACCES:
    case EPERM:
    case EROFS:
    case ETXTBSY:
    case EISDIR:
        return Fill(String(IDS_ACCESS_DENIED), QDir::toNativeSeparators(path));
    case ENOENT:
    case ENOTDIR:
        return Fill(String(IDS_FILE_NOT_FOUND), QDir::toNativeSeparators(path));
    // The empty result tells SaveFailureText to go on and look at the folder.
    default:
        return {};
    }
}

// Tries three sources from the most to the least certain: the text kept in the file, the errno
// passed in, the state of the folder. The result may still be empty; the general message is then
// shown.
QString SaveFailureText(const QString& path, const QFileDevice& file, int systemError)
{
    // Qt keeps the system's text of the error that stopped the file; the
    // system error is the one whose text that is (errno may have moved on).
    static const int kKnown[] = {ENOSPC, EDQUOT, EFBIG, EACCES, EPERM, EROFS, ETXTBSY, EISDIR, ENOENT, ENOTDIR};
    const QString said = file.errorString();
    for (int code : kKnown) {
        if (!said.isEmpty() && said.contains(qt_error_string(code)))
            return SaveErrorText(path, code);
    }
    QString text = SaveErrorText(path, systemError);
    if (text.isEmpty()) {
        // The folder itself may be missing or closed to writing.
        const QFileInfo folder(QFileInfo(path).absolutePath());
        if (!folder.exists())
            text = SaveErrorText(path, ENOENT);
        else if (!folder.isWritable())
            text = SaveErrorText(path, EACCES);
    }
    return text;
}

QString FileErrorText(const QString& path, int fileError, bool saving)
{
    switch (fileError) {
    case QFileDevice::NoError: return {};
    case QFileDevice::OpenError:
        // The order of the checks narrows down a plain OpenError: first a missing file, then
        // missing rights. A file that exists and can be read but still does not open is taken to
        // be in use by another program.
        if (!saving && !QFileInfo::exists(path))
            return Fill(String(IDS_FILE_NOT_FOUND), path);
        if (QFileInfo::exists(path) && !(saving ? QFileInfo(path).isWritable() : QFileInfo(path).isReadable()))
            return Fill(String(IDS_ACCESS_DENIED), path);
        return saving ? String(IDS_FAILED_TO_SAVE_DOC) : Fill(String(IDS_SHARING_VIOLATION), path);
    case QFileDevice::PermissionsError: return Fill(String(IDS_ACCESS_DENIED), path);
    case QFileDevice::ResourceError: return String(IDS_DISK_FULL);
    case QFileDevice::WriteError: return String(IDS_DISK_FULL);
    default: return {};
    }
}

} // namespace Tolvhus::Platform
