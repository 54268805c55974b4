// Small wrappers of the platform used all over the program: the wait cursor,
// the clipboard (the program's own formats and Unicode text), paths, folders
// and files, temporary file names, opening links with the desktop, monitor
// work areas, the status-bar font, and escaping text for HTML.
//
// Paths: stored paths may carry backslashes; the helpers split on both
// separators and keep the separator style of the text they are given.
#pragma once

#include "foundation/Array.h"
#include "foundation/StringType.h"
#include "platform/Gdi.h"

#include <QPoint>
#include <QRect>
#include <QString>

#include <cstdint>

class QCursor;
class QFont;
class QWidget;

namespace Tolvhus {

// Wait cursor ----------------------------------------------------------------

// A wait cursor shown while the object lives (user-interface thread only).
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// A new wait cursor on the heap; any failure throws the out-of-memory
// exception with the call stack.
CWaitCursor* NewWaitCursor();

class CWaitCursorHolder {
public:
    CWaitCursorHolder() = default;
    ~CWaitCursorHolder();
    CWaitCursorHolder(const CWaitCursorHolder&) = delete;
    CWaitCursorHolder& operator=(const CWaitCursorHolder&) = delete;
    void Begin();
    bool IsHolding() const { return m_pWaitCursor != nullptr; }

private:
    CWaitCursor* m_pWaitCursor = nullptr;
};

// Clipboard ------------------------------------------------------------------

// The program's own clipboard formats.
inline constexpr const char16_t* CF_OVRELUND_EVENT = u"Ovrelund-GEDCOM55-Event";
inline constexpr const char16_t* CF_OVRELUND_LINK = u"Ovrelund-GEDCOM55-Link";

// The MIME type that carries a registered clipboard format of that name.
QString ClipboardFormatMimeType(const QString& formatName);

// Puts the whole file on the clipboard under the format, beside the formats
// already there. File errors throw the program's exception (code 2).
void CopyFileToClipboard(QWidget* owner, const QString& path, const QString& formatName);
bool ClipboardHasFormat(const QString& formatName);
// Writes the format's data to the file (created or truncated); nothing when
// the format is absent. File errors throw the program's exception (code 2).
void PasteClipboardToFile(QWidget* owner, const QString& path, const QString& formatName);
// Empties the clipboard and puts the text on it as Unicode text.
void CopyTextToClipboard(QWidget* owner, const QString& text);
void CopyBufferToClipboard(QWidget* owner, const char16_t* text, int count);

// Paths, folders and files -----------------------------------------------------

constexpr int MAX_PATH = 260;

// The name after the folder ("." and ".." resolved); an absolute name
// stands alone. Empty when the result has more than 259 characters.
QString CombinePath(const QString& folder, const QString& name);
// Creates every missing level; true when the folder exists afterwards.
bool CreateFolderPath(const QString& path);
bool RemoveFile(const QString& path);
// True when at least one entry matches the path (wildcards * and ? allowed
// in its last part).
bool FileExists(const QString& path);
bool FolderExists(const QString& path);
QString GetCurrentFolder();
QString GetProgramPath();
QString GetDocumentsFolder();
// Splits at the last "." of the whole path, then at the last separator of
// what is before it.
void SplitPath(const QString& path, QString* folder, QString* title, QString* extension);
QString GetFileExtension(const QString& path);
QString ToUpperCopy(const QString& path);
// "ovl-", a new GUID and ".tmp" in the temporary folder.
QString MakeTempFileName();
// A folder for files with fixed names (logs, clipboard transfer files) that
// only this user can use: the user's runtime folder, else a folder of mode
// 0700 made in the temporary folder. Never the shared temporary folder
// itself, where another user could plant a link under the expected name.
// Empty when there is none to be had.
QString GetPrivateTempFolder();
// That folder followed by the name; the name alone (after a warning) when
// there is none.
QString GetTempFilePath(const QString& name);

// Links ------------------------------------------------------------------------

// Opens a file or web address with the desktop's program for it. Returns a
// value above 32 on success; 0 for a link of 2048 characters or more and a
// failure code when it cannot be opened, each after a warning owned by the
// owner.
int OpenLink(QWidget* owner, const QString& link);
bool IsWebOrMailLink(const QString& link);

// Windows, monitors, fonts ------------------------------------------------------

// The program-wide status-bar font (made on first use from the desktop's
// status-bar font); DeleteStatusFont at exit.
CFont& GetStatusFont();
void DeleteStatusFont();
// The same font as a QFont for widgets.
QFont GetStatusQFont();

QRect GetWorkAreaAtPoint(QPoint point);
QRect GetWorkAreaOfWindow(QWidget* window);
QString GetWindowClassName(QWidget* window);
void EnableControl(QWidget* window, int enable);
// Offers the command (id and notification code) to the window when it is a
// command target; nothing for a null window.
void SendCommand(QWidget* window, uint32_t id, int code, intptr_t param);
// The text a control shows (edit, label, button, combo box), else the title.
QString GetWindowText(QWidget* window);
// The window's text read as a signed or unsigned decimal number.
int GetWindowTextInt(QWidget* window);
uint32_t GetWindowTextUInt(QWidget* window);

// Sorts text views in place without regard to case, by character code after
// lower-casing (not by Swedish collation); stable.
void SortNoCase(CArray<StringType<char16_t>>& array);

// Text for HTML -------------------------------------------------------------------

QString EscapeHtml(const QString& text);

} // namespace Tolvhus
