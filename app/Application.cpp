#include "app/Application.h"

#include "app/AboutDialog.h"
#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/QtCatalog.h"
#include "app/CatalogView.h"
#include "app/CommandLine.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "app/TipDialog.h"
#include "app/TabView.h"
#include "app/controls/AlmanacHooks.h"
#include "dates/TableParser.h"
#include "foundation/AVLTree.h"
#include "foundation/Exception.h"
#include "foundation/FoundationIds.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Language.h"
#include "foundation/MessageBox.h"
#include "foundation/Registry.h"
#include "foundation/Resources.h"
#include "foundation/Paths.h"
#include "foundation/Screens.h"
#include "foundation/Version.h"
#include "model/AutoComplete.h"
#include "model/EventType.h"
#include "platform/Print.h"
#include "platform/Collation.h"
#include "platform/MessageBoxService.h"
#include "platform/PlatformIds.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QLibraryInfo>
#include <QLocale>
#include <QStandardPaths>
#include <QTranslator>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>

#include <memory>
#include <new>
#include <vector>

namespace Tolvhus {

namespace {

CApplication* g_pApplication = nullptr;

const QString kRecentSection = QStringLiteral("Recent File List");

// The template's filter name ("Ovrelund Arkiv (*.ovl)"), the fourth field of string 128.
QString ArchiveFilter()
{
    const QString filter = LoadResString(IDR_MAINFRAME).section(u'\n', 3, 3);
    return filter.isEmpty() ? QStringLiteral("Ovrelund Arkiv (*.ovl)") : filter;
}

// On this system absolute paths begin with "/", which the command line also
// takes as the start of a switch. An argument that begins with "/" and has a
// second "/" or names an existing file is a path: it is handed to the parser
// as a path relative to the current folder, which it takes as a file.
QStringList ArgumentsForParsing(const QStringList& arguments, const QDir& startFolder)
{
    QStringList result = arguments;
    for (qsizetype i = 1; i < result.size(); ++i) {
        const QString& argument = result.at(i);
        if (argument.startsWith(u'/') && (argument.indexOf(u'/', 1) > 0 || QFileInfo::exists(argument))) {
            QString relative = startFolder.relativeFilePath(argument);
            if (relative.startsWith(u'-') || relative.startsWith(u'/'))
                relative.prepend(QStringLiteral("./"));
            result[i] = relative;
        }
    }
    return result;
}

// The filters of the file dialogs: archives, then every file.
QString OpenFilters()
{
    return ArchiveFilter() + QStringLiteral(";;") + LoadResString(Platform::IDS_ALL_FILES_FILTER);
}

// Qt's Swedish translation as Debian ships it names the standard buttons
// under the button box; Qt asks for them under the platform theme.
class CQtTranslator : public QTranslator {
public:
    QString translate(const char* context, const char* source, const char* disambiguation, int n) const override
    {
        QString text = QTranslator::translate(context, source, disambiguation, n);
        if (text.isEmpty() && context && qstrcmp(context, "QPlatformTheme") == 0)
            text = QTranslator::translate("QDialogButtonBox", source, disambiguation, n);
        return text;
    }
};

bool& QtCatalogsInstalled()
{
    static bool installed = false;
    return installed;
}

// Windows' file dialogs leave the process in the folder the user chose, and
// the next dialog starts there; Qt's do not, so a chosen file's folder is
// made the current one here (the settings keep it for the next start).
class CChosenFolderKeeper : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::Hide) {
            auto* dialog = qobject_cast<QFileDialog*>(watched);
            if (dialog && dialog->result() == QDialog::Accepted && dialog->fileMode() != QFileDialog::Directory
                && !dialog->selectedFiles().isEmpty())
                QDir::setCurrent(QFileInfo(dialog->selectedFiles().first()).absolutePath());
        }
        return false;
    }
};

} // namespace

QString WithArchiveExtension(const QString& path)
{
    if (path.isEmpty() || path.endsWith(QStringLiteral(".ovl"), Qt::CaseInsensitive))
        return path;
    return path + QStringLiteral(".ovl");
}

QString CApplication::PromptArchiveName(QWidget* parent, const QString& proposed)
{
    QFileDialog dialog(parent, LoadResString(Platform::IDS_SAVE_FILE), proposed, ArchiveFilter());
    dialog.setObjectName(QStringLiteral("SaveArchiveDialog"));
    // Qt's own dialog, which speaks the program's language.
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // A name typed without an ending gets ".ovl" before the dialog asks
    // about replacing a file of that name.
    dialog.setDefaultSuffix(QStringLiteral("ovl"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    const QString chosen = dialog.selectedFiles().first();
    const QString path = WithArchiveExtension(chosen);
    // Another ending was typed: the archive still ends in ".ovl", and a file
    // of that name is replaced only when the user says so.
    if (path != chosen && QFileInfo::exists(path)
        && AskYesNoFor(parent, FormatResString1(Platform::IDS_REPLACE_FILE, QDir::toNativeSeparators(path)), 1)
               != 0)
        return {};
    return path;
}

QString CApplication::PromptOpenArchive(QWidget* parent)
{
    QFileDialog dialog(parent, LoadResString(Platform::IDS_OPEN_FILE), QString(), OpenFilters());
    dialog.setObjectName(QStringLiteral("OpenArchiveDialog"));
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

bool CApplication::InstallQtTranslation()
{
    if (QtCatalogsInstalled())
        return true;
    QtCatalogsInstalled() = true;
    // Qt's Swedish catalogs as Qt looks for them: the combined one and that
    // of the base modules (core, widgets, printing), whichever are there.
    const QLocale swedish(QLocale::Swedish, QLocale::Sweden);
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // The translators live as long as the program: the application only
    // refers to them.
    static std::vector<std::unique_ptr<QTranslator>> s_translators;
    bool found = false;
    for (const QString& catalog : {QStringLiteral("qt"), QStringLiteral("qtbase")}) {
        auto translator = std::make_unique<CQtTranslator>();
        if (translator->load(swedish, catalog, QStringLiteral("_"), folder)) {
            QCoreApplication::installTranslator(translator.get());
            s_translators.push_back(std::move(translator));
            found = true;
        }
    }
    // The program's own, asked first: what those lack or get wrong.
    s_translators.push_back(std::make_unique<CQtCatalog>());
    QCoreApplication::installTranslator(s_translators.back().get());
    // Dates and numbers in Qt's windows (the file dialogs' lists) in Swedish.
    QLocale::setDefault(swedish);
    return found;
}

QString CApplication::GetDocumentsFolder()
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

bool AnswerInformationSwitch(const QStringList& arguments, QString& text)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments.at(i);
        if (argument == QStringLiteral("--version")) {
            text = GetProductNameAndVersion() + u'\n';
            return true;
        }
        if (argument == QStringLiteral("--help")) {
            text = QStringLiteral("Användning: ovrelund [släktarkiv.ovl] [-calendar]\n"
                                  "\n"
                                  "  släktarkiv.ovl  öppnar släktarkivet\n"
                                  "  -calendar       visar bara almanackan (även /calendar, förkortat -c)\n"
                                  "  --help          visar denna hjälp\n"
                                  "  --version       visar programmets version\n");
            return true;
        }
    }
    return false;
}

CApplication* CApplication::Instance()
{
    return g_pApplication;
}

CApplication::CApplication()
{
    g_pApplication = this;
    SetUpIconTheme();
    // The application's commands are entries of the command table.
    CCommandTable& table = GetCommandTable();
    auto own = [&](uint32_t id, CCommandTable::Handler run, CCommandTable::Rule available = {},
                   CCommandTable::Update update = {}) {
        table.Register(id, std::move(run), std::move(available), std::move(update), this);
    };
    own(Platform::ID_FILE_NEW, [this] { OnFileNew(); });
    own(Platform::ID_FILE_OPEN, [this] { OnFileOpen(); });
    own(Platform::ID_FILE_PRINT_SETUP, [this] { OnFilePrintSetup(); }, [this] { return GetPrinterDefaults() != nullptr; });
    own(Platform::ID_APP_EXIT, [this] {
        if (m_pFrame)
            m_pFrame->close();
    });
    own(Platform::ID_APP_ABOUT, [this] { OnAbout(); });
    for (int index = 0; index < kRecentFiles; ++index) {
        const uint32_t id = Platform::ID_FILE_MRU_FIRST + uint32_t(index);
        own(
            id, [this, id] { OnOpenRecentFile(id); }, [this, index] { return index < m_recent.GetCount(); },
            [this](Platform::CCmdUI* ui) { OnUpdateRecentFile(ui); });
    }
}

CApplication::~CApplication()
{
    GetCommandTable().UnregisterAll(this);
    Platform::CDocument::SetRecentFileHandler({});
    Platform::CDocument::SetFileNamePrompt({});
    if (Platform::GetMainWindow() == m_pFrame.get())
        Platform::SetMainWindow(nullptr);
    // The frame detaches its views from the document before either goes.
    m_pFrame.reset();
    m_pDoc.reset();
    if (g_pApplication == this)
        g_pApplication = nullptr;
}

int32_t CApplication::SetInterfaceLanguage(const QString& languageName)
{
    const bool swedish = languageName == QStringLiteral("Swedish");
    Platform::SetCollationLocale(swedish ? QStringLiteral("sv-SE") : QStringLiteral("en-US"));
    g_nProgramLanguage = swedish ? CLanguage::Swedish : CLanguage::English;
    return g_nProgramLanguage;
}

bool CApplication::InitInstance(const QStringList& arguments)
{
    // A file named on the command line is found from the folder the program
    // was started in, before the settings change the current folder.
    const QDir startFolder = QDir::current();
    RegInitApplication();

    m_recent.ReadList(RegOpenSection(kRecentSection));
    m_nPreviewPages = RegReadInt(QStringLiteral("Settings"), MakeStringType(u"PreviewPages"), 0);

    // Until the user has chosen a folder, the file dialogs start in the
    // documents folder, not in the folder the program was started from.
    if (RegReadString(QStringLiteral("Startup"), MakeStringType(u"CurrentDirectory"), QString()).isEmpty())
        QDir::setCurrent(GetDocumentsFolder());
    static CChosenFolderKeeper* keeper = nullptr;
    if (!keeper) {
        keeper = new CChosenFolderKeeper(QCoreApplication::instance());
        QCoreApplication::instance()->installEventFilter(keeper);
    }
    RunGuarded([&] { LoadProgramSettings(); });

    SetInterfaceLanguage(LoadResString(IDS_LANGUAGE));
    // Qt's own dialogs and buttons speak the program's language, whatever
    // the machine's locale.
    if (g_nProgramLanguage == CLanguage::Swedish)
        InstallQtTranslation();

    CCommandLine commandLine;
    bool parsed = false;
    RunGuarded([&] {
        commandLine.AddSwitch(QStringLiteral("calendar"));
        parsed = commandLine.Parse(ArgumentsForParsing(arguments, startFolder));
    });
    m_bCalendarRequested = parsed && commandLine.HasSwitch(QStringLiteral("calendar"));
    // The almanac window alone, as the main window, when the almanac layer
    // is installed; without it the program starts with its main window.
    if (m_bCalendarRequested) {
        if (CAlmanacHooks* almanac = GetAlmanacHooks()) {
            RunGuarded([&] { almanac->ShowCalendarWindow(nullptr, 0, 0, 0); });
            return true;
        }
    }

    Platform::CDocument::SetDefaultExtension(QStringLiteral(".ovl"));
    Platform::CDocument::SetRecentFileHandler([this](const QString& path) { AddToRecentFileList(path); });
    Platform::CDocument::SetFileNamePrompt(
        [this](const QString& proposed) { return PromptArchiveName(m_pFrame.get(), proposed); });

    try {
        m_pDoc = std::make_unique<CDoc>();
        m_pFrame = std::make_unique<CMainFrame>(m_pDoc.get(), this);
        m_pFrame->SetFileDropHandler([this](const QString& path) { OpenDocumentFile(path); });
        Platform::SetMainWindow(m_pFrame.get());
        if (m_bShowMainWindow) {
            if (g_bFrameMaximized)
                m_pFrame->showMaximized();
            else
                m_pFrame->show();
        }

        QString file = commandLine.GetFile(0);
        if (!file.isEmpty())
            file = QDir::cleanPath(startFolder.absoluteFilePath(file));
        bool opened = false;
        if (!file.isEmpty()) {
            opened = OpenDocumentFile(file) != nullptr;
        } else if (g_bAutoOpen) {
            const QString last = m_recent.GetAt(0);
            if (!last.isEmpty())
                opened = OpenDocumentFile(last) != nullptr;
        }
        if (!opened)
            NewDocument();

        // The tip of the day, when the user keeps it at start-up.
        CTipDialog tip(m_pFrame.get());
        if (IsTipShownAtStartup())
            tip.DoModal();
    } catch (const std::bad_alloc&) {
        ShowOutOfMemoryMessage();
        return false;
    } catch (const CException&) {
        // Without its window and document the program cannot run: start-up
        // ends here, and any failure of the program's own is told as the
        // lack of memory it almost always is at this point.
        ShowOutOfMemoryMessage();
        return false;
    }
    return true;
}

// The one printer source that the print loop uses too.
QPrinter* CApplication::GetPrinterDefaults()
{
    return Platform::GetDefaultPrinter();
}

void CApplication::SetPrinterDefaults(std::unique_ptr<QPrinter> printer)
{
    Platform::SetDefaultPrinter(std::move(printer));
}

void CApplication::SetPrinterOrientation(int32_t orientation)
{
    QPrinter* printer = GetPrinterDefaults();
    if (printer == nullptr)
        return;
    printer->setPageOrientation(orientation == kLandscape ? QPageLayout::Landscape : QPageLayout::Portrait);
}

void CApplication::OnFilePrintSetup()
{
    QPrinter* printer = GetPrinterDefaults();
    if (printer == nullptr)
        return;
    QPageSetupDialog dialog(printer, Platform::GetMainWindow());
    dialog.exec();
}

void CApplication::OnAbout()
{
    CAboutDialog about(Platform::GetMainWindow());
    about.DoModal();
}

int CApplication::ExitInstance()
{
    // The main window has closed: it goes with its views and the document
    // before the shared pools they draw from are freed.
    if (Platform::GetMainWindow() == m_pFrame.get())
        Platform::SetMainWindow(nullptr);
    m_pFrame.reset();
    m_pDoc.reset();
    SaveProgramSettings();
    if (CAlmanacHooks* almanac = GetAlmanacHooks())
        almanac->DestroyCalendarCalculator();
    WriteRecentFileList();
    FreeTableParserNodes();
    ClearOwnEventNames();
    ClearAutoCompleteLists();
    CAVLTree::FreeNodePool();
    DeleteStatusFont();
    return 0;
}

void CApplication::InitialUpdateViews()
{
    if (!m_pDoc)
        return;
    for (Platform::CView* view : m_pDoc->GetViews())
        view->OnInitialUpdate();
    if (m_pFrame)
        m_pFrame->UpdateFrameTitle();
}

CDoc* CApplication::OpenDocumentFile(const QString& path)
{
    if (!m_pDoc)
        return nullptr;
    const bool opened = m_pDoc->OpenDocumentFile(path);
    if (opened)
        m_pDoc->UpdateTitle();
    // A failed open that left the archive as it was leaves the views, and
    // with them the current person and the history, alone.
    if (opened || m_pDoc->WasClearedByFailedOpen())
        InitialUpdateViews();
    return opened ? m_pDoc.get() : nullptr;
}

bool CApplication::NewDocument()
{
    if (!m_pDoc)
        return false;
    const bool made = m_pDoc->NewDocument();
    if (made) {
        m_pDoc->UpdateTitle();
        InitialUpdateViews();
    }
    return made;
}

void CApplication::OnFileNew()
{
    NewDocument();
}

void CApplication::OnFileOpen()
{
    const QString path = m_openPrompt ? m_openPrompt() : PromptOpenArchive(m_pFrame.get());
    if (!path.isEmpty())
        OpenDocumentFile(path);
}

void CApplication::OnOpenRecentFile(uint32_t id)
{
    const int index = int(id - Platform::ID_FILE_MRU_FIRST);
    const QString path = m_recent.GetAt(index);
    if (path.isEmpty())
        return;
    if (!OpenDocumentFile(path) && !FileExists(path))
        m_recent.Remove(index);
}

void CApplication::OnUpdateRecentFile(Platform::CCmdUI* ui)
{
    const int index = int(ui->m_nID - Platform::ID_FILE_MRU_FIRST);
    if (index < m_recent.GetCount()) {
        ui->SetText(m_recent.GetMenuText(index));
        ui->Enable(true);
    } else {
        if (index == 0)
            ui->SetText(QStringLiteral("Senaste fil"));
        ui->Enable(false);
    }
}

void CApplication::AddToRecentFileList(const QString& path)
{
    m_recent.Add(path);
}

void CApplication::WriteRecentFileList()
{
    m_recent.WriteList(RegOpenSection(kRecentSection));
}

void CApplication::ClearRecentFileList()
{
    while (m_recent.GetCount() > 1)
        m_recent.Remove(m_recent.GetCount() - 1);
    WriteRecentFileList();
    m_recent.ReadList(RegOpenSection(kRecentSection));
}

} // namespace Tolvhus
