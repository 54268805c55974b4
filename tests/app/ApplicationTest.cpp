/*
 * Runs the application object inside the test process: a test starts it with a chosen command line
 * and then looks at the main window, the document, the catalog and the stored settings. The
 * fixture first writes a small archive through a document of its own, and Start then builds the
 * application and passes it the arguments. Modal windows block the code that opens them, so timers
 * set going beforehand inspect and close them. ExitInstance is called only in child processes,
 * because shut-down frees caches that later tests need. The tests without the fixture call single
 * functions directly.
 */
#include "app/AboutDialog.h"
#include "app/Application.h"
#include "app/AppIds.h"
#include "app/CatalogListCtrl.h"
#include "app/CatalogView.h"
#include "app/Doc.h"
#include "app/FlatSplitter.h"
#include "app/InvertedTabCtrl.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "app/TipDialog.h"
#include "app/controls/StaticRichEdit.h"
#include "app/controls/StaticTextCtrl.h"
#include "foundation/Language.h"
#include "platform/Collation.h"
#include "platform/MessageBoxService.h"
#include "platform/Print.h"
#include "platform/PlatformIds.h"
#include "tests/app/FakeLayers.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/common/WindowChecks.h"

#include <QAction>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStyle>
#include <QTimer>
#include <QHeaderView>
#include <QMessageBox>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTemporaryDir>
#include <QUrl>

#include <cstdlib>
#include <functional>

using namespace Tolvhus;

namespace {

// Owns the temporary folder, an archive of three persons and the application, which stays empty
// until a test makes one. The current folder, the program settings and the collation belong to the
// whole process, so TearDown puts them back for the next test.
class Application : public MainWindowTest::SettingsFixture {
protected:
    void SetUp() override
    {
        MainWindowTest::SettingsFixture::SetUp();
        ASSERT_TRUE(m_dir.isValid());
        // Starting the program can change the current folder, so the one in force before is kept
        // for TearDown.
        m_folder = QDir::currentPath();
        ResetProgramSettings();
        archive = WriteArchive(QStringLiteral("Familj.ovl"),
                               {{"Anna", "Berg", 1850, 1920}, {"Bo", "Ek", 1870, 1940}, {"Carl", "Al", 1860, 1900}});
    }
    void TearDown() override
    {
        // The application goes first, so that it is not still alive while the settings and the
        // collation are reset under it.
        app.reset();
        QDir::setCurrent(m_folder);
        ResetProgramSettings();
        Platform::SetCollationLocale(QStringLiteral("sv-SE"));
        MainWindowTest::SettingsFixture::TearDown();
    }

    struct Row {
        const char* given;
        const char* surname;
        int birth;
        int death;
    };
    // An archive file written by the document itself.
    QString WriteArchive(const QString& name, std::initializer_list<Row> rows)
    {
        const QString path = m_dir.filePath(name);
        // GetPersons below takes no document, so the collections are shared by the process. Call
        // this only while no application is running, or these persons meet those of its open
        // archive.
        CDoc doc;
        doc.OnNewDocument();
        for (const Row& r : rows) {
            auto* person = new CPerson(false);
            person->SetGivenNames(QString::fromUtf8(r.given));
            person->SetSurnames(QString::fromUtf8(r.surname));
            MainWindowTest::People::AddDated(person, EventBirth, r.birth);
            MainWindowTest::People::AddDated(person, EventDeath, r.death);
            GetPersons()->InsertSorted(person);
        }
        // An EXPECT, since the ASSERT macros return without a value and cannot stand in a function
        // that returns a string.
        EXPECT_TRUE(doc.OnSaveDocument(path));
        return path;
    }

    // Callers pass just what follows the program's name, which is put in front here as in argv.
    // ShowTip is stored before the application exists, so the value is in place when InitInstance
    // runs. Returns the result of InitInstance, which is true even where an archive could not be
    // opened.
    bool Start(QStringList arguments)
    {
        arguments.prepend(QStringLiteral("ovrelund"));
        // The tip of the day opens at start-up only where a test asks for it.
        MainWindowTest::Raw(QStringLiteral("Startup"))
            .SetValue(QStringLiteral("ShowTip"), Platform::REG_DWORD, MainWindowTest::Dword(tipAtStartup ? 1 : 0));
        // The new application is built before the assignment destroys an old one. Tests that start
        // twice therefore call app.reset() first, so that two never exist side by side.
        app = std::make_unique<CApplication>();
        return app->InitInstance(arguments);
    }
    // Needs a main frame, so it must not be called when the almanac window runs alone and
    // GetMainFrame returns null.
    int CatalogRows() const { return app->GetMainFrame()->GetCatalogView()->GetPersonCount(); }

    QTemporaryDir m_dir;
    QString m_folder;
    QString archive;
    bool tipAtStartup = false;
    std::unique_ptr<CApplication> app;
};

} // namespace

TEST_F(Application, StartsWithTheArchiveOfTheCommandLineAndSavesTheSettingsAtExit)
{
    ASSERT_TRUE(QFileInfo(archive).size() > 0);
    ASSERT_TRUE(Start({archive}));
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'|').toStdString();
    CDoc* doc = app->GetDocument();
    ASSERT_NE(doc, nullptr);
    // Canonical paths are compared because the temporary folder may be reached through a symbolic
    // link, which gives one file two spellings.
    EXPECT_EQ(QFileInfo(doc->GetPathName()).canonicalFilePath(), QFileInfo(archive).canonicalFilePath());
    EXPECT_EQ(CatalogRows(), 3);
    EXPECT_EQ(app->GetMainFrame()->windowTitle(), doc->GetFrameTitle());
    EXPECT_TRUE(app->GetMainFrame()->windowTitle().startsWith(QStringLiteral("Ovrelund - ")));
    EXPECT_TRUE(app->GetMainFrame()->windowTitle().contains(QStringLiteral("Familj.ovl")));
    // The catalog selected a row and made its person current.
    EXPECT_NE(GetCurrentPerson(), nullptr);
    EXPECT_EQ(app->GetMainFrame()->GetCatalogView()->GetCatalogList()->GetSelectedPerson(), GetCurrentPerson());
    EXPECT_EQ(g_nProgramLanguage, CLanguage::Swedish);
    EXPECT_EQ(Platform::GetCollationLocale(), QStringLiteral("sv-SE"));
    ASSERT_EQ(app->GetRecentFileList().GetCount(), 1);

    EXPECT_TRUE(app->GetMainFrame()->close());
    // The value must still be absent after the window has closed; finding it in the child below
    // then proves that ExitInstance wrote it.
    EXPECT_FALSE(MainWindowTest::Raw(QStringLiteral("Startup")).QueryValue(QStringLiteral("AutoOpen"), nullptr, nullptr));

    // Shut-down frees the program's caches for good, so it runs in a child
    // process; the child reports by its exit code what it found stored.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // In the "threadsafe" style the child runs this test again from its beginning up to this
    // statement, so it has its own application and its own temporary folder. What it changes in
    // memory never reaches the parent, so the exit code carries the result. std::_Exit leaves
    // without running static destructors after the caches are freed.
    EXPECT_EXIT(
        {
            const QString mostRecent = app->GetRecentFileList().GetAt(0);
            app->ExitInstance();
            bool found = false;
            const bool saved = MainWindowTest::ReadDword(QStringLiteral("Startup"), QStringLiteral("AutoOpen"), &found) == 1
                               && found && MainWindowTest::ReadDword(QStringLiteral("Program"), QStringLiteral("InputSupport")) == 2
                               && MainWindowTest::ReadDword(QStringLiteral("Geometry"), QStringLiteral("FrameWidth")) > 0;
            const bool recent = RegReadString(QStringLiteral("Recent File List"), MakeStringType(u"File1"), QString())
                                == mostRecent;
            const bool closed = app->GetMainFrame() == nullptr && app->GetDocument() == nullptr;
            // The application object goes last, as at the end of the program.
            app.reset();
            std::_Exit(saved && recent && closed ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Application, TheCommandLineDecidesWhatOpens)
{
    // The most recent archive, for the cases that fall back on Startup\AutoOpen.
    const QString other = WriteArchive(QStringLiteral("Annat.ovl"), {{"Dora", "Dal", 1880, 1950}});
    struct Case {
        QStringList arguments;
        int rows;           // persons shown
        bool calendar;      // the calendar switch was recognised
    };
    // The number of rows tells which archive opened: 3 for Familj.ovl, named on the command line,
    // and 1 for Annat.ovl, the most recent one. With "/x" in front of the file, parsing ends
    // before the name is read, so that case shows 1.
    const Case cases[] = {
        {{archive}, 3, false},
        {{archive, QStringLiteral("/x")}, 3, false},        // the unknown switch ends parsing after the file
        {{QStringLiteral("/x"), archive}, 1, false},        // no file: the most recent archive
        {{QStringLiteral("-calendar")}, 1, true},
        {{QStringLiteral("/CALENDAR")}, 1, true},
        {{QStringLiteral("/cal")}, 1, true},
        {{QStringLiteral("-c=2024")}, 1, true},
        {{}, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.arguments.join(u' ').toStdString());
        // Written anew for each case, since a start that opened Familj.ovl may leave it as the
        // most recent archive. The cases that fall back on it would then show 3 rows instead of 1.
        RegWriteString(QStringLiteral("Recent File List"), MakeStringType(u"File1"), other);
        ResetProgramSettings();
        ASSERT_TRUE(Start(c.arguments));
        EXPECT_EQ(CatalogRows(), c.rows);
        EXPECT_EQ(app->IsCalendarRequested(), c.calendar);
        app.reset();
    }
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'|').toStdString();
}

TEST_F(Application, WithTheAlmanacInstalledTheCalendarSwitchStartsTheAlmanacWindowAlone)
{
    // Declared outside the block so that it outlives the fake, which writes its calls into it.
    QStringList calls;
    {
        // Has to exist before Start, which then finds an almanac and shows its window instead of
        // the main one.
        AppTest::FakeAlmanac almanac(calls);
        ASSERT_TRUE(Start({QStringLiteral("/calendar"), archive}));
        // The archive after the switch is not opened either: in this mode there is no document and
        // no frame.
        EXPECT_EQ(app->GetDocument(), nullptr);
        EXPECT_EQ(app->GetMainFrame(), nullptr);
        // Start stored ShowTip as 0. With the flag turned on only in memory, the 1 that the child
        // reads can come only from ExitInstance writing the settings.
        g_bShowTip = true;
        EXPECT_EQ(calls, QStringList({"ShowCalendarWindow alone"}));
        // Shut-down frees the program's caches for good, so it runs in a
        // child; it closes the calculator and writes the settings also in
        // this mode.
        GTEST_FLAG_SET(death_test_style, "threadsafe");
        // The list is compared inside the child, because the call that ExitInstance adds to it
        // there never shows in the parent's list.
        EXPECT_EXIT(
            {
                const bool exited = app->ExitInstance() == 0;
                const bool closed = calls == QStringList({"ShowCalendarWindow alone", "DestroyCalendarCalculator"});
                const bool saved =
                    MainWindowTest::ReadDword(QStringLiteral("Startup"), QStringLiteral("ShowTip")) == 1;
                std::_Exit(exited && closed && saved ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
    }
}

TEST_F(Application, TheTipOfTheDayOpensAfterStartUpWhenItIsOnAndFromTheHelpMenu)
{
    // Each modal tip is closed with "Stäng" once it is up; a tip left open
    // fails the test instead of hanging it.
    QStringList shown;
    // The first tip is opened and closed within Start, so polling has to begin before it. The
    // timer is not stopped after one tip, as the menu command opens a second.
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* tip = qobject_cast<CTipDialog*>(QApplication::activeModalWidget());
        // A dialog can be the active modal widget before it is on the screen; the next tick tries
        // again.
        if (!tip || !tip->isVisible())
            return;
        // The first line of the text carries the tip's number and the total, as in "1 (21)".
        shown << tip->GetTextCtrl()->GetText().section(QStringLiteral("\r\n"), 0, 0);
        tip->SendCommand(Platform::IDOK);
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        ADD_FAILURE() << "the tip of the day was not closed";
        // Rejects any modal dialog, not just a tip, so that an unexpected box cannot block the
        // test either.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    poll.start();
    safety.start(20000);

    tipAtStartup = true;
    ASSERT_TRUE(Start({archive}));
    EXPECT_EQ(shown, QStringList{QStringLiteral("1 (21)")});
    EXPECT_EQ(g_nCurrentTipNo, 1);
    ASSERT_NE(app->GetMainFrame(), nullptr);
    EXPECT_TRUE(app->GetMainFrame()->GetActions().Execute(ID_TIP_OF_THE_DAY));
    // The menu goes on from the tip shown at the start, so number 2 follows. Comparing the whole
    // list also shows that each tip was answered once.
    EXPECT_EQ(shown, (QStringList{QStringLiteral("1 (21)"), QStringLiteral("2 (21)")}));
    EXPECT_TRUE(g_bShowTip);
    safety.stop();
}

TEST_F(Application, TheHelpMenuOpensTheAboutBoxOverTheMainWindow)
{
    ASSERT_TRUE(Start({archive}));
    QWidget* owner = nullptr;
    QString version;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* about = qobject_cast<CAboutDialog*>(QApplication::activeModalWidget());
        if (!about || !about->isVisible())
            return;
        // One box is expected, so polling ends here. Owner and version are copied out now, because
        // the box may no longer exist when Execute returns.
        poll.stop();
        owner = about->parentWidget();
        version = about->GetVersionCtrl()->text();
        about->SendCommand(Platform::IDCANCEL);
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        ADD_FAILURE() << "the about box was not closed";
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    poll.start();
    safety.start(20000);
    // Returns only after the box has closed, so the copied values are ready to be checked below.
    EXPECT_TRUE(app->GetMainFrame()->GetActions().Execute(Platform::ID_APP_ABOUT));
    safety.stop();
    EXPECT_EQ(owner, app->GetMainFrame());
    EXPECT_EQ(version, QStringLiteral("Version 4.10"));
}

TEST_F(Application, WithoutARecentArchiveOrWithAutoOpenOffANewEmptyArchiveStarts)
{
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(CatalogRows(), 0);
    EXPECT_TRUE(app->GetDocument()->GetPathName().isEmpty());
    app.reset();

    // A recent archive now exists, so only the AutoOpen value can keep it from opening. If that
    // value were ignored, the catalog would show 3 rows.
    RegWriteString(QStringLiteral("Recent File List"), MakeStringType(u"File1"), archive);
    RegWriteBool(QStringLiteral("Startup"), MakeStringType(u"AutoOpen"), false);
    ASSERT_TRUE(Start({}));
    EXPECT_EQ(CatalogRows(), 0);
    EXPECT_FALSE(app->GetDocument()->IsModified());
    EXPECT_TRUE(m_boxes.isEmpty());
}

TEST_F(Application, AnArchiveThatCannotBeOpenedLeavesANewEmptyOne)
{
    // A missing file does not stop the start: InitInstance still returns true, and one message box
    // tells of the failure.
    ASSERT_TRUE(Start({m_dir.filePath(QStringLiteral("saknas.ovl"))}));
    EXPECT_EQ(m_boxes.size(), 1);
    EXPECT_EQ(CatalogRows(), 0);
    EXPECT_TRUE(app->GetDocument()->GetPathName().isEmpty());
}

TEST_F(Application, AFailedOpenKeepsTheCurrentPersonHistoryAndSelection)
{
    // Written before the program starts: the document's state is the program's.
    const QString other = WriteArchive(QStringLiteral("Annan.ovl"), {{"Dora", "Dal", 1880, 1950}});
    ASSERT_TRUE(Start({archive}));
    CDoc* doc = app->GetDocument();
    CCatalogListCtrl* list = app->GetMainFrame()->GetCatalogView()->GetCatalogList();
    // A person other than the first row is current.
    CPerson* last = list->GetPersons().GetAt(2);
    ASSERT_NE(last, nullptr);
    doc->SetCurrentPerson(nullptr, last);
    ASSERT_EQ(list->GetSelectedPerson(), last);
    // A failed open must not add to the history, so its length is compared after each case.
    const uint32_t entries = doc->GetHistory().GetCount();

    struct Case {
        const char* what;
        QString path;
        bool modified; // the save question is answered with Cancel
    };
    const Case cases[] = {
        {"a missing file", m_dir.filePath(QStringLiteral("saknas.ovl")), false},
        {"a folder", m_dir.path(), false},
        {"Cancel on the save question", other, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        m_boxes.clear();
        // With the flag set, opening first asks whether to save, and that question is the one box
        // expected. For the other cases the flag is cleared, so their one box is the message about
        // the path.
        doc->SetModifiedFlag(c.modified);
        EXPECT_EQ(app->OpenDocumentFile(c.path), nullptr);
        EXPECT_EQ(m_boxes.size(), 1);
        EXPECT_EQ(GetCurrentPerson(), last);
        EXPECT_EQ(list->GetSelectedPerson(), last);
        EXPECT_EQ(doc->GetHistory().GetCount(), entries);
        // The length alone would not notice a move back or forward, so the entry at the current
        // position is compared too.
        EXPECT_EQ(doc->GetHistory().GetAt(doc->GetHistory().GetPosition()), last);
        EXPECT_EQ(CatalogRows(), 3);
        EXPECT_EQ(doc->GetPathName(), archive);
    }

    // A file that cleared the archive before it failed leaves a new empty one.
    const QString broken = m_dir.filePath(QStringLiteral("Trasig.ovl"));
    QFile file(broken);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Plain text that can be opened and read but is no archive, so the failure comes later than
    // for a missing file, when the old contents are already gone.
    file.write(QByteArray("inget arkiv alls"));
    // Closed before the open below, so that the buffered bytes are in the file by then.
    file.close();
    // Without this the save question could come first and end the attempt before the file is read.
    doc->SetModifiedFlag(false);
    EXPECT_EQ(app->OpenDocumentFile(broken), nullptr);
    EXPECT_EQ(CatalogRows(), 0);
    EXPECT_EQ(GetCurrentPerson(), nullptr);
    EXPECT_TRUE(doc->GetPathName().isEmpty());
}

TEST_F(Application, ADroppedFileOpensAsTheArchive)
{
    ASSERT_TRUE(Start({}));
    EXPECT_TRUE(app->GetMainFrame()->acceptDrops());
    // Hands over the list of addresses that a drop would deliver, so no drag has to be simulated.
    app->GetMainFrame()->OpenDroppedFiles({QUrl::fromLocalFile(archive)});
    EXPECT_TRUE(m_boxes.isEmpty()) << m_boxes.join(u'|').toStdString();
    EXPECT_EQ(CatalogRows(), 3);
    EXPECT_TRUE(app->GetMainFrame()->windowTitle().contains(QStringLiteral("Familj.ovl")));
}

TEST_F(Application, ClearingTheRecentListKeepsOnlyTheMostRecent)
{
    const QString other = WriteArchive(QStringLiteral("Annat.ovl"), {{"Dora", "Dal", 1880, 1950}});
    ASSERT_TRUE(Start({other}));
    // Opened second, so Familj.ovl becomes the most recent and Annat.ovl moves to the second
    // place.
    app->OpenDocumentFile(archive);
    ASSERT_EQ(app->GetRecentFileList().GetCount(), 2);
    // The File menu lists both, the most recent first.
    app->GetMainFrame()->UpdateCommandStates();
    QAction* first = app->GetMainFrame()->GetActions().Action(Platform::ID_FILE_MRU_FIRST);
    // The entries have consecutive command numbers from ID_FILE_MRU_FIRST on, so + 1 is the second
    // archive. With two archives in the list, the entry at + 2 has to be hidden.
    QAction* second = app->GetMainFrame()->GetActions().Action(Platform::ID_FILE_MRU_FIRST + 1);
    QAction* third = app->GetMainFrame()->GetActions().Action(Platform::ID_FILE_MRU_FIRST + 2);
    EXPECT_TRUE(first->text().startsWith(QStringLiteral("&1 ")));
    EXPECT_TRUE(first->text().endsWith(QStringLiteral("Familj.ovl")));
    EXPECT_TRUE(second->isVisible() && second->isEnabled());
    EXPECT_TRUE(second->text().endsWith(QStringLiteral("Annat.ovl")));
    EXPECT_FALSE(third->isVisible());
    // Choosing an entry opens it.
    EXPECT_TRUE(app->GetMainFrame()->GetActions().Execute(Platform::ID_FILE_MRU_FIRST + 1));
    // One row means Annat.ovl, with Dora alone in it; Familj.ovl would give 3.
    EXPECT_EQ(CatalogRows(), 1);
    // Choosing Annat.ovl made it the most recent, so Familj.ovl is opened once more to come first
    // before the list is cleared.
    app->OpenDocumentFile(archive);

    app->ClearRecentFileList();
    EXPECT_EQ(app->GetRecentFileList().GetCount(), 1);
    // The stored list has to shrink along with the one in memory, or the removed archive could
    // come back at the next start.
    EXPECT_TRUE(RegReadString(QStringLiteral("Recent File List"), MakeStringType(u"File2"), QString()).isEmpty());
    EXPECT_FALSE(RegReadString(QStringLiteral("Recent File List"), MakeStringType(u"File1"), QString()).isEmpty());
}

TEST(InterfaceLanguage, OnlyTheExactNameSelectsSwedish)
{
    // The name is compared with regard to case: "swedish" is not recognised and gives English, and
    // the collation follows the language.
    EXPECT_EQ(CApplication::SetInterfaceLanguage(QStringLiteral("swedish")), CLanguage::English);
    EXPECT_EQ(Platform::GetCollationLocale(), QStringLiteral("en-US"));
    // Coming last, this leaves the language and the collation, which belong to the whole process,
    // on Swedish.
    EXPECT_EQ(CApplication::SetInterfaceLanguage(QStringLiteral("Swedish")), CLanguage::Swedish);
    EXPECT_EQ(Platform::GetCollationLocale(), QStringLiteral("sv-SE"));
    EXPECT_EQ(g_nProgramLanguage, CLanguage::Swedish);
}

// A picture of the main window with a small archive, for a human look.
TEST_F(Application, PrinterOrientationIsStoredInThePrinterDefaults)
{
    // InitInstance is not called, as the printer defaults can be set on the bare application
    // object.
    app = std::make_unique<CApplication>();
    auto printer = std::make_unique<QPrinter>();
    // PDF output needs no printer on the machine that runs the test.
    printer->setOutputFormat(QPrinter::PdfFormat);
    // The application takes over the printer below, and this plain pointer keeps pointing at the
    // same object. It must not be used after SetPrinterDefaults(nullptr).
    QPrinter* defaults = printer.get();
    app->SetPrinterDefaults(std::move(printer));
    ASSERT_EQ(app->GetPrinterDefaults(), defaults);
    app->SetPrinterOrientation(CApplication::kLandscape);
    EXPECT_EQ(defaults->pageLayout().orientation(), QPageLayout::Landscape);
    app->SetPrinterOrientation(CApplication::kPortrait);
    EXPECT_EQ(defaults->pageLayout().orientation(), QPageLayout::Portrait);
    // Without printer defaults the printer set-up is not offered.
    app->SetPrinterDefaults(nullptr);
    // Checked only on a machine without a default printer, since the command may well be offered
    // where there is one.
    if (QPrinterInfo::defaultPrinter().isNull()) {
        Platform::CCmdUI ui(Platform::ID_FILE_PRINT_SETUP);
        ui.DoUpdate(app.get(), true);
        EXPECT_FALSE(ui.IsEnabled());
    }
}

TEST_F(Application, ThePageSetupShowsNoEnglish)
{
    ASSERT_TRUE(Start({archive}));
    app->SetPrinterDefaults(Platform::MakePdfPrinter(m_dir.filePath(QStringLiteral("sida.pdf")), 300));
    // Starts with a note instead of an empty list, so the test also fails when no dialog opened:
    // only the timer's function replaces it with the texts found.
    QStringList english{QStringLiteral("(no page setup opened)")};
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, &english] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* setup = qobject_cast<QPageSetupDialog*>(window); setup && setup->isVisible()) {
                timer->stop();
                timer->deleteLater();
                // Collected before the dialog is rejected, while its texts are still visible.
                english = OvlTest::VisibleEnglishTexts(*setup);
                setup->reject();
            }
        }
    });
    timer->start();
    app->GetMainFrame()->GetActions().Execute(Platform::ID_FILE_PRINT_SETUP);
    EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();
}

TEST_F(Application, ScreenshotOfTheMainWindow)
{
    // A fresh configuration opens the window maximised, so this is turned off to let the width and
    // height below take effect.
    RegWriteBool(QStringLiteral("Geometry"), MakeStringType(u"FrameMaximized"), false);
    RegWriteInt(QStringLiteral("Geometry"), MakeStringType(u"FrameWidth"), 1000);
    RegWriteInt(QStringLiteral("Geometry"), MakeStringType(u"FrameHeight"), 640);
    ASSERT_TRUE(Start({archive}));
    CMainFrame* frame = app->GetMainFrame();
    frame->GetSplitter()->setSizes({560, 440});
    frame->GetCatalogView()->GetCatalogList()->SelectItem(1);
    frame->UpdateCommandStates();
    frame->UpdateStatusPanes();
    // Lets pending layout and paint events run before the picture is taken.
    QCoreApplication::processEvents();
    const QImage picture = frame->grab().toImage();
    ASSERT_FALSE(picture.isNull());
    // The picture counts device pixels: at a ratio of 2, a window of 1000 x 640 gives 2000 x 1280.
    EXPECT_EQ(picture.size(), frame->size() * frame->devicePixelRatio());
    EXPECT_FALSE(OvlTest::SavedScreenshot(*frame, QStringLiteral("main-window.png")).isEmpty());
}


TEST_F(Application, OnFirstOpenTheCatalogShowsWholeNamesAndKeepsReadableWidths)
{
    // A fresh configuration, a window of 1280 x 800.
    RegWriteBool(QStringLiteral("Geometry"), MakeStringType(u"FrameMaximized"), false);
    RegWriteInt(QStringLiteral("Geometry"), MakeStringType(u"FrameWidth"), 1280);
    RegWriteInt(QStringLiteral("Geometry"), MakeStringType(u"FrameHeight"), 800);
    const QString longName = WriteArchive(QStringLiteral("Lång.ovl"),
                                          {{"Karl Johan", "Ericson Lindberg", 1850, 1920},
                                           {"Bo", "Ek", 1870, 1940}});
    ASSERT_TRUE(Start({longName}));
    CMainFrame* frame = app->GetMainFrame();
    QCoreApplication::processEvents();
    CCatalogListCtrl* list = frame->GetCatalogView()->GetCatalogList();
    const int minimum = GetCatalogMinimumColumnWidth();
    // Becomes the width of the widest name in column 0 over the persons in the list, measured with
    // the list's own cell measure.
    int needed = 0;
    for (CPerson* person : list->GetPersons())
        needed = std::max(needed, list->MeasureCell(0, person));
    auto nameShownWhole = [&] {
        // Column 0 holds the longest name and lies wholly inside the pane.
        const int left = list->header()->sectionViewportPosition(0);
        // The left edge is relative to the viewport. In a viewport 400 wide, a column 180 wide
        // starting at 0 ends at 180 and fits; starting at 250 it would end at 430 and be cut off.
        return list->GetColumnWidth(0) >= needed && left + list->GetColumnWidth(0) <= list->viewport()->width();
    };
    EXPECT_TRUE(nameShownWhole()) << list->GetColumnWidth(0) << " of " << list->viewport()->width();
    for (int c = 0; c < 9; ++c)
        EXPECT_GT(list->GetColumnWidth(c), minimum) << c;
    // Both tabs show their whole captions.
    CInvertedTabCtrl* tabs = frame->GetCatalogView()->GetTabCtrl();
    for (int i = 0; i < tabs->count(); ++i)
        EXPECT_LE(tabs->tabRect(i).right(), tabs->width()) << i;

    EXPECT_FALSE(OvlTest::SavedScreenshot(*frame, QStringLiteral("catalog-first-open.png")).isEmpty());

    // A small window narrows the last columns first; the name stays whole and
    // nothing is saved narrower than the minimum.
    frame->resize(700, 500);
    QCoreApplication::processEvents();
    // The name column must still hold the longest name at 700 pixels, so the other columns have to
    // give up the room.
    EXPECT_GE(list->GetColumnWidth(0), needed);
    frame->close();
    // Shut-down frees the program's caches for good, so it runs in a child;
    // its exit code is 10 + the first column saved too narrow, or 9 when the
    // catalog's width was not saved.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    EXPECT_EXIT(
        {
            app->ExitInstance();
            for (int c = 0; c < 9; ++c) {
                // The first column found too narrow decides: column 3 ends the child with 13. The
                // codes 10 to 18 cannot be mistaken for the 9 of the missing width.
                if (MainWindowTest::ReadDword(QStringLiteral("Catalog"), QStringLiteral("ColumnWidth%1").arg(c)) < minimum)
                    std::_Exit(10 + c);
            }
            std::_Exit(MainWindowTest::ReadDword(QStringLiteral("Catalog"), QStringLiteral("WindowWidth")) > 170 ? 0 : 9);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(Application, OnFirstStartTheMaximisedWindowNarrowsTheColumnsOnlyAsFarAsItsOwnSizeNeeds)
{
    // A fresh configuration: the window opens maximised. It must not pass
    // through a small size first (as a window manager maximises a window
    // after it appeared), which would narrow the columns for good.
    ASSERT_TRUE(Start({archive}));
    CMainFrame* frame = app->GetMainFrame();
    // Read before any events are handled, so this is the width that the start itself gave the
    // window.
    const int firstWidth = frame->width();
    QCoreApplication::processEvents();
    EXPECT_TRUE(frame->isMaximized());
    // A smaller first width would mean that the window grew to its full size only after it was
    // shown.
    EXPECT_GE(firstWidth, frame->width());
    CCatalogListCtrl* list = frame->GetCatalogView()->GetCatalogList();
    const int scroll = list->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // Takes one pixel and the width of a scroll bar off the splitter's width, twice. With a
    // splitter of 1280 and a scroll bar of 16 this leaves 1280 - 34 = 1246.
    const int available = frame->GetSplitter()->width() - 2 * (1 + scroll);
    int full = 0;
    int shown = 0;
    for (int c = 0; c < 9; ++c) {
        full += CCatalogView::MeasureDefaultColumnWidth(c);
        shown += list->GetColumnWidth(c);
    }
    // The columns keep their whole widths, or fill the room there is.
    EXPECT_GE(shown, std::min(full, available)) << shown << " of " << full << " in " << available;
    EXPECT_FALSE(OvlTest::SavedScreenshot(*frame, QStringLiteral("catalog-first-start-maximised.png")).isEmpty());
}

namespace {

// Runs f on the file dialog once it is open (the dialogs are modal).
void WhenFileDialogOpens(std::function<void(QFileDialog*)> f)
{
    // The command that opens the dialog does not return until the dialog is closed, so callers use
    // this function first and run the command afterwards.
    auto* timer = new QTimer;
    timer->setInterval(20);
    QObject::connect(timer, &QTimer::timeout, [timer, f] {
        QFileDialog* dialog = nullptr;
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<QFileDialog*>(window); d && d->isVisible())
                dialog = d;
        }
        if (dialog) {
            // Stopped before f runs, because f may run an event loop of its own, where the timer
            // would fire again and call f a second time.
            timer->stop();
            timer->deleteLater();
            f(dialog);
        }
    });
    timer->start();
}

} // namespace

TEST_F(Application, QtsOwnDialogsSpeakSwedishAndTheFileDialogsCarryTheirCaptionsFiltersAndEnding)
{
    const QString folder = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    // Either of the two file names will do. Without both, the test is skipped and not failed,
    // since Qt's own button texts depend on these files.
    if (!QFileInfo::exists(folder + QStringLiteral("/qtbase_sv.qm")) && !QFileInfo::exists(folder + QStringLiteral("/qt_sv.qm")))
        GTEST_SKIP() << "Qt's Swedish translation is not installed (Debian package qt6-translations-l10n)";
    ASSERT_TRUE(Start({archive}));
    // Built after Start, because the button texts are translated when the buttons are made and the
    // program's translation has to be in place by then.
    QMessageBox box(QMessageBox::Question, QString(), QString(), QMessageBox::Yes | QMessageBox::No | QMessageBox::Cancel);
    // The ampersand marks the access key and is taken out before the comparison.
    EXPECT_EQ(box.button(QMessageBox::Yes)->text().remove(u'&'), QStringLiteral("Ja"));
    EXPECT_EQ(box.button(QMessageBox::No)->text().remove(u'&'), QStringLiteral("Nej"));
    EXPECT_EQ(box.button(QMessageBox::Cancel)->text().remove(u'&'), QStringLiteral("Avbryt"));

    CMainFrame* frame = app->GetMainFrame();
    QString caption;
    QStringList filters;
    WhenFileDialogOpens([&](QFileDialog* dialog) {
        caption = dialog->windowTitle();
        filters = dialog->nameFilters();
        dialog->reject();
    });
    // Returns once the dialog is rejected, so caption and filters are filled in when they are
    // compared.
    frame->GetActions().Execute(Platform::ID_FILE_OPEN);
    EXPECT_EQ(caption, QStringLiteral("Öppna"));
    EXPECT_EQ(filters, QStringList({QStringLiteral("Ovrelund Arkiv (*.ovl)"), QStringLiteral("Alla filer (*.*)")}));

    // Save as: a name typed without the ending is saved with it.
    const QString typed = m_dir.filePath(QStringLiteral("Kopia"));
    WhenFileDialogOpens([&](QFileDialog* dialog) {
        caption = dialog->windowTitle();
        // Typed into the name field once the folder is listed: the listing
        // selects the proposed file again when it arrives.
        QEventLoop listed;
        // The longest wait, for the case that the folder was already listed before the connection
        // below is made. Otherwise the loop ends 100 milliseconds after the listing arrives.
        QTimer::singleShot(1500, &listed, &QEventLoop::quit);
        if (auto* model = dialog->findChild<QFileSystemModel*>())
            QObject::connect(model, &QFileSystemModel::directoryLoaded, &listed,
                             [&listed] { QTimer::singleShot(100, &listed, &QEventLoop::quit); });
        // Runs inside the dialog's own modal loop, so the dialog keeps working while the test
        // waits.
        listed.exec();
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        name->setText(typed);
        // A question the test did not expect fails the test instead of
        // waiting for an answer for ever.
        QTimer::singleShot(2000, dialog, [] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                ADD_FAILURE() << "unexpected question: " << box->text().toStdString();
                box->reject();
            }
        });
        // QFileDialog keeps accept protected, so it is called by name. The dialog lives in this
        // thread, so the call has finished when the next line looks at the dialog.
        QMetaObject::invokeMethod(dialog, "accept");
        // A dialog that refuses the name stays open, and Execute below would then wait for ever
        // unless it is rejected here.
        if (dialog->isVisible()) {
            ADD_FAILURE() << "the dialog did not take the name";
            dialog->reject();
        }
    });
    frame->GetActions().Execute(Platform::ID_FILE_SAVE_AS);
    EXPECT_EQ(caption, QStringLiteral("Spara som"));
    EXPECT_TRUE(QFileInfo::exists(typed + QStringLiteral(".ovl")));
    // Together with the line before, this shows that the ending became part of the name and that
    // no second file was written without it.
    EXPECT_FALSE(QFileInfo::exists(typed));
    EXPECT_EQ(app->GetDocument()->GetPathName(), typed + QStringLiteral(".ovl"));
}

TEST(ArchiveExtension, ASavedArchiveAlwaysEndsInOvl)
{
    // The ending is recognised in capitals too, so ".OVL" stays as typed. Any other ending counts
    // as part of the name: "Familj.bak" becomes "Familj.bak.ovl". An empty path stays empty and
    // does not turn into a file called ".ovl".
    const std::pair<const char*, const char*> cases[] = {
        {"/a/Familj", "/a/Familj.ovl"},       {"/a/Familj.ovl", "/a/Familj.ovl"},
        {"/a/Familj.OVL", "/a/Familj.OVL"},   {"/a/Familj.bak", "/a/Familj.bak.ovl"},
        {"", ""},
    };
    for (const auto& [in, out] : cases)
        EXPECT_EQ(WithArchiveExtension(QString::fromUtf8(in)), QString::fromUtf8(out)) << in;
}

TEST_F(Application, ARelativePathIsFoundFromTheStartFolderAndAFolderIsNoArchive)
{
    // The settings move the current folder elsewhere while the program starts.
    const QString elsewhere = m_dir.filePath(QStringLiteral("annan"));
    ASSERT_TRUE(QDir().mkpath(elsewhere));
    RegWriteString(QStringLiteral("Startup"), MakeStringType(u"CurrentDirectory"), elsewhere);
    // The bare name used below leads to the archive only from this folder, as the other folder is
    // empty.
    ASSERT_TRUE(QDir::setCurrent(m_dir.path()));
    ASSERT_TRUE(Start({QStringLiteral("Familj.ovl")}));
    EXPECT_EQ(CatalogRows(), 3);
    EXPECT_EQ(app->GetDocument()->GetPathName(), archive);
    // The program did move to the stored folder, so the relative path must have been resolved
    // against the folder it was started from.
    EXPECT_EQ(QDir::currentPath(), elsewhere);
    app.reset();

    // A folder named like an archive is refused as no archive of the program.
    ASSERT_TRUE(QDir().mkpath(m_dir.filePath(QStringLiteral("Mapp.ovl"))));
    ASSERT_TRUE(Start({m_dir.filePath(QStringLiteral("Mapp.ovl"))}));
    EXPECT_EQ(CatalogRows(), 0);
    // The list is not cleared between the two starts, so comparing all of it also shows that the
    // first one raised no box.
    EXPECT_EQ(m_boxes, QStringList{QStringLiteral(
                           "Denna fil verkar inte ha skapats av Ovrelund och innehållet kan därför inte läsas.")});
}

TEST(InformationSwitches, HelpAndVersionAnswerOnStandardOutput)
{
    QString text;
    EXPECT_TRUE(AnswerInformationSwitch({QStringLiteral("ovrelund"), QStringLiteral("--help")}, text));
    EXPECT_TRUE(text.contains(QStringLiteral("-calendar"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("--version")));
    // The switch is also found after a file name, not just in the first place.
    EXPECT_TRUE(AnswerInformationSwitch({QStringLiteral("ovrelund"), QStringLiteral("a.ovl"), QStringLiteral("--version")}, text));
    EXPECT_TRUE(text.startsWith(QStringLiteral("Ovrelund "))) << text.toStdString();
    EXPECT_TRUE(text.contains(QRegularExpression(QStringLiteral("\\d+\\.\\d+")))) << text.toStdString();
    // Near misses are not answered: the form with a slash and a longer word that begins with the
    // switch both give false, as do an archive name and the calendar switch.
    for (const char* other : {"a.ovl", "-calendar", "/help", "--helpme"})
        EXPECT_FALSE(AnswerInformationSwitch({QStringLiteral("ovrelund"), QString::fromUtf8(other)}, text)) << other;
}

TEST_F(Application, FileDialogsStartInTheDocumentsFolderUntilTheUserChoosesOne)
{
    ASSERT_TRUE(Start({archive}));
    // With no folder chosen yet, the start makes the documents folder the current one, and the
    // file dialog below opens there.
    EXPECT_EQ(QDir::currentPath(), QDir(CApplication::GetDocumentsFolder()).absolutePath());
    QString shown;
    WhenFileDialogOpens([&](QFileDialog* dialog) {
        shown = dialog->directory().absolutePath();
        dialog->reject();
    });
    app->GetMainFrame()->GetActions().Execute(Platform::ID_FILE_OPEN);
    EXPECT_EQ(shown, QDir(CApplication::GetDocumentsFolder()).absolutePath());

    // A file chosen in another folder: the next dialog starts there, and so
    // does the program next time.
    {
        QFileDialog chooser(app->GetMainFrame(), QString(), m_dir.path());
        // Qt's own widget dialog is needed, because the test selects and accepts the file from
        // code, with no user at a system dialog.
        chooser.setOption(QFileDialog::DontUseNativeDialog);
        chooser.selectFile(archive);
        chooser.show();
        // QFileDialog keeps done protected while QDialog has it public, so the call goes through
        // the base class. The function is virtual, so QFileDialog's version still runs.
        static_cast<QDialog&>(chooser).done(QDialog::Accepted);
    }
    EXPECT_EQ(QDir::currentPath(), QDir(m_dir.path()).absolutePath());
    // Shut-down frees the program's caches for good (a later test of this
    // process would parse dates with freed grammars), so the next start runs
    // in a child; its exit code is 0 when it starts in the chosen folder.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // ExitInstance comes first so that the folder gets stored. The child then goes back to the
    // folder the test began in, so the second start can know the chosen folder only from the
    // settings.
    EXPECT_EXIT(
        {
            app->ExitInstance();
            app.reset();
            QDir::setCurrent(m_folder);
            const bool started = Start({archive});
            std::_Exit(started && QDir::currentPath() == QDir(m_dir.path()).absolutePath() ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}
