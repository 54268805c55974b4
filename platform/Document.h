// The document and view base: a document holds the data of one open file and
// the views that show it; it tells them what changed with UpdateAllViews,
// keeps the modified flag, the path and the title, and runs new, open and
// save.
//
// Views are not widgets here: a concrete view derives from its widget class
// and from CView, and the document only calls CView's virtual functions.
//
// Saving writes the whole file to a temporary file in the target's folder
// and puts it in the target's place only when every byte was written, so a
// failed save (full disk, a crash half-way) leaves the previous file as it
// was.
#pragma once

#include "platform/Command.h"
#include "platform/Object.h"

#include <QList>
#include <QString>

#include <cstdint>
#include <exception>
#include <functional>

class QIODevice;

class QFileDevice;

namespace Tolvhus::Platform {

class CArchive;
class CDocument;

class CView : public CCmdTarget {
public:
    CView() = default;
    // Leaves its document's view list.
    ~CView() override;

    CDocument* GetDocument() const { return m_pDocument; }

    // The document changed: `sender` is the view that made the change (or
    // null), `hint` and `data` say what changed; hint 0 with no data asks
    // the view to rebuild itself entirely.
    virtual void OnUpdate(CView* sender, int32_t hint, CObject* data);
    // Once after the view was added to its document and the document was
    // loaded; the base calls OnUpdate(nullptr, 0, nullptr).
    virtual void OnInitialUpdate();

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr;
};

class CDocument : public CCmdTarget {
public:
    // The commands of the document itself.

    CDocument();
    // Detaches the views that are still attached (it does not delete them).
    ~CDocument() override;

    // Views.
    void AddView(CView* view);
    void RemoveView(CView* view);
    const QList<CView*>& GetViews() const { return m_views; }
    // Calls OnUpdate of every view except the sender.
    void UpdateAllViews(CView* sender, int32_t hint = 0, CObject* data = nullptr);

    // Modified flag.
    virtual bool IsModified();
    virtual void SetModifiedFlag(bool modified = true);

    // Path and title. SetPathName makes the path absolute, sets the title to
    // the file name and adds the path to the recent-file list when asked.
    const QString& GetPathName() const { return m_strPathName; }
    virtual void SetPathName(const QString& path, bool addToRecentFiles = true);
    void ClearPathName();
    const QString& GetTitle() const { return m_strTitle; }
    virtual void SetTitle(const QString& title);

    // The data.
    virtual void Serialize(CArchive& ar);
    virtual void DeleteContents();

    // Clears the document for a new file: DeleteContents, no path, not
    // modified.
    virtual bool OnNewDocument();
    // Opens the file for reading (others may read it too), clears the
    // document and reads it through Serialize (an empty file reads as an
    // empty document). A file that cannot be opened is reported and leaves
    // the document untouched; a failed read is reported, clears the document
    // again and returns false.
    virtual bool OnOpenDocument(const QString& path);
    // Writes the document through Serialize into a temporary file beside
    // the target and replaces the target with it; not modified afterwards.
    // A failure is reported, removes the temporary file and keeps the
    // target and the modified flag as they were.
    virtual bool OnSaveDocument(const QString& path);

    // The whole new / open / save flows of a single-document program.
    // NewDocument: asks to save a modified document, then OnNewDocument and
    // the default title. Returns false when the user cancelled.
    bool NewDocument();
    // OpenDocumentFile: asks to save a modified document, then opens. When
    // opening fails after the document was cleared, the program goes on with
    // a new empty document; when the file could not even be opened, the
    // current document stays. On success the path is bound (and added to the
    // recent-file list).
    bool OpenDocumentFile(const QString& path, bool addToRecentFiles = true);
    // DoSave: with an empty path (or for Save as) asks for a file name
    // first; `replace` binds the document to the new path.
    bool DoSave(const QString& path, bool replace = true);
    // Save: save as when the document has no path or its file is read-only.
    bool DoFileSave();
    // Asks "Spara ändringar i <title>?" for a modified document: Yes saves,
    // No goes on, Cancel stops (false).
    bool SaveModified();

    // Whether the last OnOpenDocument cleared the document before it failed.
    bool WasClearedByFailedOpen() const { return m_bClearedByOpen; }

    // The question for a file name to save under: gets the proposed path,
    // returns the chosen one (empty: cancelled). Without a prompt the save
    // is cancelled. The application installs a file dialog; tests answer.
    using FileNamePrompt = std::function<QString(const QString& proposedPath)>;
    static void SetFileNamePrompt(FileNamePrompt prompt);
    // Called with every path opened or saved under, for the recent-file list.
    using RecentFileHandler = std::function<void(const QString& path)>;
    static void SetRecentFileHandler(RecentFileHandler handler);
    // How far a long open or save has come: the percentage of the file read
    // or written (-1 while a save's size is unknown), then `done` once at
    // the end. Reported every kProgressStep bytes of a file that is larger;
    // the handler shows it and lets the windows repaint.
    using ProgressHandler = std::function<void(int percent, bool done)>;
    static void SetProgressHandler(ProgressHandler handler);
    static constexpr qint64 kProgressStep = 1 << 20;
    // The default file extension (with the dot) that the prompt proposes.
    static void SetDefaultExtension(const QString& extension);
    // The title of a document without a path ("Namnlös").
    static QString GetDefaultTitle();

    // Called whenever the title changes (the frame shows it).
    using TitleHandler = std::function<void(const QString& title)>;
    void SetTitleHandler(TitleHandler handler) { m_titleHandler = std::move(handler); }

protected:
    // Shows the message of a failed open (`saving` false) or save.
    virtual void ReportSaveLoadException(const QString& path, bool saving, const QString& reason);
    // Shows the message for an exception that ended reading or writing; the
    // base names the damaged file or the failed save.
    virtual void ReportException(const QString& path, bool saving, std::exception_ptr error);
    // Reads the opened file through a loading archive (the part of
    // OnOpenDocument after the file was opened and the document cleared).
    // Throws on a damaged stream.
    virtual void ReadFrom(QIODevice* device, const QString& path);

private:
    QList<CView*> m_views;
    QString m_strPathName;
    QString m_strTitle;
    bool m_bModified = false;
    bool m_bClearedByOpen = false;
    TitleHandler m_titleHandler;
};

// The file error texts of the platform ("Disken är full." ...), by the
// error of a QFileDevice; empty for an error without its own text.
QString FileErrorText(const QString& path, int fileError, bool saving);
// The message of a save that the system refused with the error (errno):
// full disk, access denied (write-protected file or folder), missing folder;
// empty for an error without its own text.
QString SaveErrorText(const QString& path, int systemError);
// The same for a file that failed, from the system's text it keeps, else the
// error given, else what the folder shows.
QString SaveFailureText(const QString& path, const QFileDevice& file, int systemError);

} // namespace Tolvhus::Platform
