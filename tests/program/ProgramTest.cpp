// The whole program put together as its start does: after every installer
// each seam is filled and the map in ARCHITECTURE.md names exactly the
// seams there are; every command of the main window's menus and keys is an
// entry of the command table, enabled as the archive's state says, and a
// disabled one reaches no handler however it is clicked; a failure inside a
// command of any folder reaches the user once, as a message.
#include "app/AppIds.h"
#include "app/AppSeams.h"
#include "app/Application.h"
#include "app/CommandTable.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "foundation/Exception.h"
#include "foundation/Worker.h"
#include "gedcom/ExportWizard.h"
#include "model/FamilyArchive.h"
#include "model/ModelSeams.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "person/PersonExchange.h"
#include "reports/Report.h"
#include "platform/Command.h"
#include "platform/DC.h"
#include "platform/Dialog.h"
#include "platform/InstanceRegistry.h"
#include "platform/PlatformIds.h"
#include "platform/Print.h"
#include "platform/ResourceScript.h"
#include "program/InstallParts.h"
#include "reports/ReportIds.h"
#include "reports/TabPageReports.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <map>
#include <set>
#include <stdexcept>
#include <typeinfo>
#include <vector>

using namespace Tolvhus;

namespace {

// The seams declared above app/, beside the lists of model/ and app/.
const CSeam kHigherSeams[] = {
    {"CPersonExchange", "gedcom", [] { return GetPersonExchange() != nullptr; }},
    {"CExportWizard::RegisterSitePages", "web", [] { return CExportWizard::IsFormRegistered(ExportFormatHTML5); }},
    {"RegisterReportKind", "reports",
     [] {
         std::unique_ptr<CReport> report(CreateReport(CReport::TypeToDo));
         return report != nullptr;
     }},
};

std::vector<CSeam> AllSeams()
{
    std::vector<CSeam> all;
    for (auto list : {GetModelSeams(), GetAppSeams(), std::span<const CSeam>(kHigherSeams)})
        all.insert(all.end(), list.begin(), list.end());
    return all;
}

// The first cells of the seam map: the rows after the header "| member |"
// up to the first line that is no table row.
std::set<QString> MapMembers()
{
    QFile file(OvlTest::SourceDir() + QStringLiteral("/ARCHITECTURE.md"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(file.readAll()).split(u'\n');
    std::set<QString> members;
    bool inTable = false;
    for (const QString& line : lines) {
        if (line.startsWith(QStringLiteral("| member |"))) {
            inTable = true;
            continue;
        }
        if (!inTable)
            continue;
        if (!line.startsWith(u'|'))
            break;
        const QString first = line.section(u'|', 1, 1).trimmed();
        if (first.startsWith(QStringLiteral("---")))
            continue;
        const QRegularExpressionMatch name = QRegularExpression(QStringLiteral("^`([^`]+)`$")).match(first);
        EXPECT_TRUE(name.hasMatch()) << "a row names no member: " << line.toStdString();
        members.insert(name.captured(1));
    }
    return members;
}

// Whether a folder exists in the source tree (reports/ and web/ are planned).
bool FolderExists(const char* folder)
{
    return QDir(OvlTest::SourceDir() + u'/' + QString::fromUtf8(folder)).exists();
}

// The commands of the main window's menus and keys.
std::set<uint32_t> MenuAndKeyCommands()
{
    std::set<uint32_t> ids;
    const Platform::CResourceScripts& scripts = Platform::CResourceScripts::Instance();
    std::function<void(const QList<Platform::CMenuItem>&)> walk = [&](const QList<Platform::CMenuItem>& items) {
        for (const Platform::CMenuItem& item : items) {
            if (item.m_kind == Platform::CMenuItem::Command)
                ids.insert(item.m_nID);
            else if (item.m_kind == Platform::CMenuItem::Popup)
                walk(item.m_items);
        }
    };
    for (uint32_t menu : {IDR_MAINFRAME, IDR_PERSON_CONTEXT_MENU, IDR_NEW_FAMILY_MEMBER_MENU}) {
        const Platform::CMenuResource* resource = scripts.FindMenu(menu);
        EXPECT_NE(resource, nullptr) << menu;
        if (resource)
            walk(resource->m_items);
    }
    for (uint32_t keys : {IDR_MAINFRAME, IDR_CATALOG_KEYS}) {
        const Platform::CAcceleratorTable* table = scripts.FindAccelerators(keys);
        EXPECT_NE(table, nullptr) << keys;
        if (table)
            for (const Platform::CAccelerator& key : table->m_entries)
                ids.insert(key.m_nCommand);
    }
    return ids;
}

// The framework's help commands: the program has no help to show, and no
// folder offers them.
const std::set<uint32_t> kHelp = {ID_HELP_CONTENTS, ID_CONTEXT_HELP, 57670};

class Program : public MainWindowTest::SettingsFixture {
protected:
    void SetUp() override
    {
        MainWindowTest::SettingsFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        Platform::CInstanceRegistry::SetFolder(dir.filePath(QStringLiteral("instances")));
        LoadProgramSettings();
        g_bFrameMaximized = false;
        InstallAllParts();
        app = std::make_unique<CApplication>();
        doc = std::make_unique<CDoc>();
        ASSERT_TRUE(doc->OnNewDocument());
        frame = std::make_unique<CMainFrame>(doc.get(), app.get());
        GetCommandTable().SetRunObserver([this](uint32_t id) { ran.push_back(id); });
    }
    void TearDown() override
    {
        GetCommandTable().SetRunObserver({});
        g_bJobRunning = false;
        frame.reset();
        doc.reset();
        app.reset();
        ResetProgramSettings();
        Platform::CInstanceRegistry::SetFolder(QString());
        MainWindowTest::SettingsFixture::TearDown();
    }
    bool Enabled(uint32_t id)
    {
        Platform::CCmdUI ui(id);
        ui.DoUpdate(&frame->GetRoute(), true);
        return ui.IsEnabled();
    }

    QTemporaryDir dir;
    std::unique_ptr<CApplication> app;
    std::unique_ptr<CDoc> doc;
    std::unique_ptr<CMainFrame> frame;
    std::vector<uint32_t> ran;
};

} // namespace

TEST_F(Program, EverySeamIsFilledAndTheMapNamesEachOne)
{
    std::set<QString> names;
    for (const CSeam& seam : AllSeams()) {
        const QString name = QString::fromUtf8(seam.m_pszName);
        EXPECT_TRUE(names.insert(name).second) << "listed twice: " << seam.m_pszName;
        // A seam of a folder not built yet stays empty.
        const bool planned = !FolderExists(seam.m_pszInstaller);
        EXPECT_EQ(seam.m_pIsFilled(), !planned) << seam.m_pszName;
    }
    EXPECT_EQ(MapMembers(), names);
}

TEST_F(Program, TheStartWritesAPrintoutIntoAFileOnlyWhenWhole)
{
    // Two pages, the second of which fails: the earlier file stays as it was.
    class CFailingPages : public Platform::CPrintableView {
    public:
        bool OnPreparePrinting(Platform::CPrintInfo* info) override
        {
            info->m_nMaxPage = 2;
            return true;
        }
        void OnBeginPrinting(CDC*, Platform::CPrintInfo*) override {}
        void OnPrepareDC(CDC*, Platform::CPrintInfo*) override {}
        void OnPrint(CDC* dc, Platform::CPrintInfo* info) override
        {
            dc->Rectangle(10, 10, 200, 100);
            if (info->m_nCurPage == 2)
                throw std::runtime_error("sidan");
        }
        void OnEndPrinting(CDC*, Platform::CPrintInfo*) override {}
    };
    Platform::SetPrintFileOpener({});
    InstallAllParts();
    const QString path = dir.filePath(QStringLiteral("utskrift.pdf"));
    ASSERT_TRUE(OvlTest::WriteAll(path, "tidigare"));
    const std::unique_ptr<QPrinter> printer = Platform::MakePdfPrinter(path, 72);
    CFailingPages view;
    Platform::CPrintInfo info;
    view.OnPreparePrinting(&info);
    int told = 0;
    EXPECT_FALSE(Platform::RunPrintLoop(&view, printer.get(), info, [&](std::exception_ptr) { ++told; }));
    EXPECT_EQ(told, 1);
    EXPECT_EQ(OvlTest::ReadAll(path), "tidigare");
}

TEST_F(Program, EveryMenuAndKeyCommandIsATableEntry)
{
    const std::set<uint32_t> ids = MenuAndKeyCommands();
    ASSERT_GT(ids.size(), 60u);
    for (uint32_t id : ids)
        EXPECT_EQ(GetCommandTable().IsRegistered(id), !kHelp.contains(id)) << id;
}

TEST_F(Program, EveryMenuCommandIsEnabledAsTheArchivesStateSays)
{
    // What an empty new archive offers, by the commands' own rules; the
    // panes' commands, printer setup and the recent files depend on the
    // panes, the printer and the list, and are only checked for refusal.
    const std::set<uint32_t> empty = {
        Platform::ID_FILE_NEW, Platform::ID_FILE_OPEN, Platform::ID_FILE_SAVE_AS, ID_IMPORT, ID_ARCHIVE_SETTINGS,
        ID_OBJECTS, ID_BOOKMARKS, Platform::ID_APP_EXIT, Platform::ID_VIEW_TOOLBAR, Platform::ID_VIEW_STATUS_BAR,
        ID_VIEW_FULLSCREEN, ID_DIAGRAM_SETTINGS, ID_PROGRAM_SETTINGS, ID_NEW_PERSON, ID_CALENDAR, ID_CALCULATOR,
        ID_TIP_OF_THE_DAY, ID_SYSTEM_INFORMATION, ID_WEB_SITE, Platform::ID_APP_ABOUT, ID_SWITCH_PANE,
        ID_EDIT_EVENTS, ID_EDIT_NOTE, ID_EDIT_BIRTH, ID_EDIT_DEATH, ID_EDIT_CHRISTENING, ID_EDIT_BURIAL,
        ID_EDIT_MARRIAGE,
    };
    const std::set<uint32_t> unchecked = {
        Platform::ID_FILE_PRINT, Platform::ID_FILE_PRINT_PREVIEW, Platform::ID_FILE_PRINT_SETUP,
        Platform::ID_FILE_MRU_FIRST, ID_ZOOM_IN, ID_ZOOM_OUT, ID_COPY, ID_SAVE_AS, ID_TAB_FAMILY,
        ID_TAB_ANCESTORS, ID_TAB_DESCENDANTS, ID_TAB_REPORTS,
    };
    std::set<uint32_t> readOnly = empty;
    for (uint32_t id : {ID_IMPORT, ID_NEW_PERSON})
        readOnly.erase(id);

    struct State {
        const char* name;
        bool readOnly;
        bool job;
        const std::set<uint32_t>* enabled;
    };
    const std::set<uint32_t> none;
    const State states[] = {
        {"an empty archive", false, false, &empty},
        {"a read-only archive", true, false, &readOnly},
        {"a job runs", false, true, &none},
    };
    const std::set<uint32_t> ids = MenuAndKeyCommands();
    for (const State& state : states) {
        SCOPED_TRACE(state.name);
        SetReadOnly(state.readOnly);
        g_bJobRunning = state.job;
        for (uint32_t id : ids) {
            const bool enabled = Enabled(id);
            if (!unchecked.contains(id) || state.job) {
                EXPECT_EQ(enabled, state.enabled->contains(id)) << id;
            }
            if (enabled)
                continue;
            // A click on a disabled command, from the menu or a key, is refused.
            ran.clear();
            EXPECT_FALSE(frame->GetActions().Execute(id)) << id;
            EXPECT_TRUE(ran.empty()) << id;
        }
    }
    SetReadOnly(false);
}

TEST_F(Program, AFailureInACommandOfEachFolderReachesTheUserOnce)
{
    // A person to work on, so that every command below is enabled.
    CPerson* anna = doc->GetArchive().AddPerson(std::make_unique<CPerson>(false));
    anna->SetGivenNames(QStringLiteral("Anna"));
    doc->SetCurrentPerson(nullptr, anna);
    // The messages' owner, as the application sets it.
    Platform::SetMainWindow(frame.get());
    struct NoOwner {
        ~NoOwner() { Platform::SetMainWindow(nullptr); }
    } noOwner;

    // Each command opens a dialog of its folder; the dialog fails to open,
    // as its folder's code would fail, with the program's own exception or
    // with one the program does not know.
    struct Case {
        const char* folder;
        uint32_t id;
        const char* dialog; // the class of the dialog the command opens
        bool foreign;
    };
    const Case cases[] = {
        {"app/, the document", ID_PROGRAM_SETTINGS, "CSimplePropertySheet", false},
        {"app/, the main frame", ID_TIP_OF_THE_DAY, "CTipDialog", true},
        {"app/, the application", Platform::ID_APP_ABOUT, "CAboutDialog", false},
        {"person/", ID_NEW_PERSON, "CPersonDialog", false},
        {"diagrams/", ID_KINSHIP, "CKinshipDialog", true},
        {"gedcom/", ID_EXPORT, "CExportWizard", false},
        {"tools/", ID_SYSTEM_INFORMATION, "CSystemInfoDialog", false},
        {"tools/, through the document", ID_OBJECTS, "CObjectDialog", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder);
        ASSERT_TRUE(Enabled(c.id)) << c.id;
        QStringList opened;
        const QString text = QStringLiteral("Fel i ") + QString::fromUtf8(c.folder);
        Platform::CDialog::SetModalSlot([&](Platform::CDialog& dialog) {
            opened << QString::fromLatin1(typeid(dialog).name());
            if (c.foreign)
                throw std::runtime_error("foreign");
            throw CException(CException::FileError, text, CaptureStackTrace());
        });
        m_boxes.clear();
        ran.clear();
        EXPECT_NO_THROW(frame->GetActions().Execute(c.id));
        Platform::CDialog::SetModalSlot({});
        ASSERT_EQ(opened.size(), 1);
        EXPECT_TRUE(opened[0].contains(QString::fromLatin1(c.dialog))) << opened[0].toStdString();
        EXPECT_EQ(ran, std::vector<uint32_t>{c.id});
        EXPECT_EQ(m_boxes, QStringList{c.foreign ? QStringLiteral("Unknown exception") : text});
    }

    // The reports page runs its own commands behind the same guard.
    ASSERT_TRUE(frame->GetActions().Execute(ID_TAB_REPORTS));
    auto* reports = dynamic_cast<CTabPageReports*>(frame->GetTabView()->GetVisiblePage());
    ASSERT_NE(reports, nullptr);
    QStringList opened;
    Platform::CDialog::SetModalSlot([&](Platform::CDialog& dialog) {
        opened << QString::fromLatin1(typeid(dialog).name());
        throw CException(CException::FileError, QStringLiteral("Fel i reports/"), CaptureStackTrace());
    });
    m_boxes.clear();
    EXPECT_NO_THROW(reports->RunCommand(ID_REPORT_NEW));
    Platform::CDialog::SetModalSlot({});
    ASSERT_EQ(opened.size(), 1);
    EXPECT_TRUE(opened[0].contains(QStringLiteral("CNewReportDialog"))) << opened[0].toStdString();
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral("Fel i reports/")});
}
