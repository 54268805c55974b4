// The program's application object: start-up (registry, settings, interface
// language, command line, the archive to open, the main window) and
// shut-down, the application-level commands and the recent-file list.
#pragma once

#include "platform/Command.h"
#include "platform/RecentFileList.h"

#include <QString>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>

class QPrinter;
class QWidget;

namespace Tolvhus {

class CDoc;
class CMainFrame;

// The path with ".ovl" appended unless it already ends so (in any case).
QString WithArchiveExtension(const QString& path);

// "--help" and "--version" among the arguments (the first is the program):
// true with the text to print on standard output; the program then ends
// without a window.
bool AnswerInformationSwitch(const QStringList& arguments, QString& text);

class CApplication : public Platform::CCmdTarget {
public:
    enum : int { kRecentFiles = 15, kRecentDisplayLength = 30 };

    CApplication();
    ~CApplication() override;

    // The one application object while it exists.
    static CApplication* Instance();

    // Start-up over the program's arguments (the first is the program
    // itself). False ends the program at once.
    bool InitInstance(const QStringList& arguments);
    // Shut-down; returns the exit code.
    int ExitInstance();

    // Opens an archive and titles the window; null when it was not opened.
    CDoc* OpenDocumentFile(const QString& path);
    // A new empty archive.
    bool NewDocument();
    void AddToRecentFileList(const QString& path);
    // Keeps only the most recent entry, writes the list and reads it back.
    void ClearRecentFileList();
    Platform::CRecentFileList& GetRecentFileList() { return m_recent; }

    CDoc* GetDocument() const { return m_pDoc.get(); }
    CMainFrame* GetMainFrame() const { return m_pFrame.get(); }

    // The default printer's settings that printing starts from; null when
    // no printer is installed. Made from the default printer on first use.
    QPrinter* GetPrinterDefaults();
    // Replaces them (tests print into files).
    void SetPrinterDefaults(std::unique_ptr<QPrinter> printer);
    // Stores the orientation (1 portrait, 2 landscape) in the printer
    // defaults; nothing without them.
    enum : int32_t { kPortrait = 1, kLandscape = 2 };
    void SetPrinterOrientation(int32_t orientation);

    // Whether the command line asked for the calendar alone.
    bool IsCalendarRequested() const { return m_bCalendarRequested; }
    // The print preview's page count of the standard profile settings.
    int32_t GetPreviewPages() const { return m_nPreviewPages; }

    // Whether the main window shows itself (tests keep it hidden).
    void SetShowMainWindow(bool show) { m_bShowMainWindow = show; }
    // The question for a file to open; the default shows a file dialog.
    using OpenPrompt = std::function<QString()>;
    void SetOpenPrompt(OpenPrompt prompt) { m_openPrompt = std::move(prompt); }

    // The file dialogs of Save as and Open, with their captions and filters;
    // empty when cancelled. A saved archive's name always ends in ".ovl".
    static QString PromptArchiveName(QWidget* parent, const QString& proposed);
    static QString PromptOpenArchive(QWidget* parent);
    // Loads Qt's Swedish translation (file dialogs, standard buttons) once;
    // false when it is not installed.
    static bool InstallQtTranslation();
    // The folder the file dialogs start in before the user has chosen one:
    // the user's documents folder, else the home folder.
    static QString GetDocumentsFolder();

    // Reads string 43319 and sets the collation locale and the interface
    // language from it: Swedish only when it reads exactly "Swedish".
    static int32_t SetInterfaceLanguage(const QString& languageName);

private:
    void OnFileOpen();
    void OnFileNew();
    void OnFilePrintSetup();
    // Shows the about box over the main window.
    void OnAbout();
    void OnOpenRecentFile(uint32_t id);
    void OnUpdateRecentFile(Platform::CCmdUI* ui);
    void InitialUpdateViews();
    void WriteRecentFileList();

    std::unique_ptr<CDoc> m_pDoc;
    std::unique_ptr<CMainFrame> m_pFrame;
    Platform::CRecentFileList m_recent{kRecentFiles, kRecentDisplayLength};
    int32_t m_nPreviewPages = 0;
    bool m_bCalendarRequested = false;
    bool m_bShowMainWindow = true;
    OpenPrompt m_openPrompt;
};

} // namespace Tolvhus
