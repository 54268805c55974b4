// The main window's end is the program's end: closing it, by its close box
// or by "Avsluta", with the search window, the almanac window, the
// calculator or a popup open, closes those too; the event loop ends, the
// archive's instance entry is withdrawn and the recent-file list holds the
// archive.
#include "app/Application.h"
#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "foundation/Registry.h"
#include "model/Person.h"
#include "model/PersonPopupHooks.h"
#include "model/Persons.h"
#include "platform/InstanceRegistry.h"
#include "platform/PlatformIds.h"
#include "program/InstallParts.h"
#include "tests/app/MainWindowTestSupport.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QTimer>

#include <cstdio>
#include <cstdlib>
#include <functional>

using namespace Tolvhus;

namespace {

class Shutdown : public MainWindowTest::SettingsFixture {
protected:
    void SetUp() override
    {
        MainWindowTest::SettingsFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        instances = dir.filePath(QStringLiteral("instances"));
        Platform::CInstanceRegistry::SetFolder(instances);
        ResetProgramSettings();
        InstallAllParts();
        archive = dir.filePath(QStringLiteral("Kungligt.ovl"));
        CDoc doc;
        ASSERT_TRUE(doc.OnNewDocument());
        auto* person = new CPerson(false);
        person->SetGivenNames(QStringLiteral("Victoria"));
        person->SetSurnames(QStringLiteral("Hannover"));
        GetPersons()->InsertSorted(person);
        ASSERT_TRUE(doc.OnSaveDocument(archive));
        // No tip of the day at the start.
        MainWindowTest::Raw(QStringLiteral("Startup"))
            .SetValue(QStringLiteral("ShowTip"), Platform::REG_DWORD, MainWindowTest::Dword(0));
    }
    void TearDown() override
    {
        ResetProgramSettings();
        Platform::CInstanceRegistry::SetFolder(QString());
        MainWindowTest::SettingsFixture::TearDown();
    }

    QTemporaryDir dir;
    QString instances;
    QString archive;
};

// The shown top-level windows other than the main window, by class.
QStringList OtherShownWindows(const QWidget* main)
{
    QStringList shown;
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != main && window->isVisible())
            shown << QString::fromLatin1(window->metaObject()->className());
    }
    return shown;
}

} // namespace

TEST_F(Shutdown, ClosingTheMainWindowClosesEveryWindowAndEndsTheProgram)
{
    // A popup is modal: it is opened from the event loop, and the main
    // window closes while it is up.
    const auto popup = [](CMainFrame&) {
        QTimer::singleShot(0, [] {
            CPersons* persons = GetPersons();
            if (persons && !persons->IsEmpty())
                GetPersonPopupHooks()->ShowEventsAndNotes(200, 200, persons->GetAt(0));
        });
    };
    const auto command = [](uint32_t id) { return [id](CMainFrame& frame) { frame.GetActions().Execute(id); }; };
    struct Case {
        const char* name;
        std::function<void(CMainFrame&)> open;
        bool byExitCommand; // "Avsluta", else the close box
        int windows;        // shown besides the main window when it closes
    };
    const Case cases[] = {
        {"nothing else", [](CMainFrame&) {}, false, 0},
        {"search", command(ID_FIND), false, 1},
        {"search, by Avsluta", command(ID_FIND), true, 1},
        {"almanac window", command(ID_CALENDAR), false, 1},
        {"calculator", command(ID_CALCULATOR), true, 1},
        {"popup", popup, false, 1},
        {"all of them",
         [&](CMainFrame& frame) {
             for (uint32_t id : {ID_FIND, ID_CALENDAR, ID_CALCULATOR})
                 frame.GetActions().Execute(id);
             popup(frame);
         },
         true, 4},
    };
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The end of the program frees its caches for good, so each run is a
        // child process, which tells what it found on its error output.
        EXPECT_EXIT(
            {
                auto app = std::make_unique<CApplication>();
                if (!app->InitInstance({QStringLiteral("ovrelund"), archive}))
                    std::_Exit(2);
                CMainFrame* frame = app->GetMainFrame();
                c.open(*frame);
                QStringList atClose;
                QTimer::singleShot(300, [&] {
                    atClose = OtherShownWindows(frame);
                    if (c.byExitCommand)
                        frame->GetActions().Execute(Platform::ID_APP_EXIT);
                    else
                        frame->close();
                });
                // A window left open keeps the loop running: the child ends
                // with that.
                QTimer::singleShot(20000, [&] {
                    std::fprintf(stderr, "still running with %s\n",
                                 qPrintable(OtherShownWindows(nullptr).join(u',')));
                    std::_Exit(3);
                });
                QApplication::exec();
                const QStringList left = OtherShownWindows(nullptr);
                app->ExitInstance();
                const QStringList entries = QDir(instances).entryList(QDir::Files);
                const QString recent = RegReadString(QStringLiteral("Recent File List"), MakeStringType(u"File1"), QString());
                app.reset();
                std::fprintf(stderr, "open at the close: %s; left: %s; instance entries: %d; recent: %s\n",
                             qPrintable(atClose.join(u',')), qPrintable(left.join(u',')), int(entries.size()),
                             qPrintable(recent));
                const bool ok = atClose.size() == c.windows && left.isEmpty() && entries.isEmpty()
                                && QFileInfo(recent) == QFileInfo(archive);
                std::_Exit(ok ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}
