// The reports page of the tab view: the saved and default reports, new
// reports from templates, deleting, the views, the toolbar, the keys,
// printing and the preview of the selected report.
#include "foundation/Icons.h"
#include "foundation/ProgressDialog.h"
#include "tests/reports/ReportTestSupport.h"

#include "app/AppIds.h"
#include "app/TabView.h"
#include "app/controls/Toolbars.h"
#include "model/Submitter.h"
#include "platform/PlatformIds.h"
#include "reports/ReportIds.h"
#include "reports/ReportKinds.h"
#include "reports/ReportList.h"
#include "reports/TabPageReports.h"
#include "tests/app/FakeLayers.h"
#include "tests/app/MainWindowTestSupport.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QTest>
#include <QElapsedTimer>
#include <QTimer>
#include <QTreeView>

#include <vector>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// Drives the reports page through a real tab view and checks what the list shows against what the
// settings store holds. Open() builds a fresh view over whatever earlier steps saved, so a second
// Open() within a test plays the part of a restart. The page and list pointers belong to the
// current view and are fetched anew by Open(). Commands run synchronously through RunCommand or
// TranslateKey, so a dialog or message box they raise must have its answer installed beforehand.
// The second fixture further down runs the same page inside the main window, where key routing and
// focus matter.
class ReportPage : public ReportFixture {
protected:
    void SetUp() override
    {
        ReportFixture::SetUp();
        // The list keeps its view mode under this key. Without the deletion, a view set by one
        // test would be the starting view of the next.
        RegOpenAppKey().DeleteTree(u"ReportList"_qs);
        Platform::SetDefaultPrinter(Platform::MakePdfPrinter(dir.filePath(u"utskrift.pdf"_qs), 150));
    }
    void TearDown() override
    {
        // The view goes first, while the pages, the document and the settings set up by the base
        // fixture still exist. From here on page and list must not be used.
        view.reset();
        CTabView::UnregisterPages();
        // The chooser is set through a static function and outlives a test, while the lambdas
        // given to it capture locals by reference. Leaving one in place would let a later test
        // call into a finished one.
        CNewReportDialog::SetChooser(nullptr);
        Platform::SetDefaultPrinter(nullptr);
        ReportFixture::TearDown();
    }
    // The page's tests run over the to-do and birthdays kinds only, whatever
    // other kinds the folder installs.
    static void InstallTwoKinds()
    {
        InstallReportParts();
        // This has to come after InstallReportParts(), which may have registered kinds of its own.
        // Clearing first would leave those in and change the number of default reports the tests
        // count.
        UnregisterReportKinds();
        RegisterReportKind(CReport::TypeToDo, [] { return static_cast<CReport*>(new CReportToDo); });
        RegisterReportKind(CReport::TypeBirthdays, [] { return static_cast<CReport*>(new CReportBirthdays); });
    }
    // A new tab view with the reports page shown (as a start of the program).
    CTabPageReports* Open()
    {
        // Destroying the old view before making the next one gives its list the chance to store
        // its state, as closing the program would.
        view.reset();
        CTabView::UnregisterPages();
        // The registration precedes the construction, so that the new view finds the reports page
        // and exactly these two kinds.
        InstallTwoKinds();
        view = std::make_unique<CTabView>();
        view->resize(640, 480);
        view->OnUpdate(nullptr, 0, nullptr);
        view->ShowPage(CTabView::PageReports);
        view->show();
        // Lets the pending show and layout events run, so that sizes such as the column widths are
        // those of a shown window.
        QApplication::processEvents();
        // If the page is absent or of another class, the cast gives null, list becomes null too
        // and Open() returns null. That is why the tests wrap it in ASSERT_TRUE before touching
        // either pointer.
        page = qobject_cast<CTabPageReports*>(view->GetPage(CTabView::PageReports));
        list = page ? page->GetList() : nullptr;
        return page;
    }
    QStringList Names() const
    {
        // The names come in row order, so comparing the result checks the sorting as well as the
        // contents.
        QStringList names;
        for (int row = 0; row < list->GetItemCount(); ++row)
            names.append(list->GetItemText(row, 0));
        return names;
    }
    // A saved report has one subkey here, named by its identity. Subkeys that the page does not
    // load are counted as well.
    static QStringList Subkeys() { return RegEnumSubkeys(u"Reports"_qs).GetList(); }

    std::unique_ptr<CTabView> view;
    CTabPageReports* page = nullptr;
    CReportListControl* list = nullptr;
};

TEST_F(ReportPage, FirstStartMakesADefaultOfEveryInstalledKindAndARestartLoadsThem)
{
    ASSERT_TRUE(Open());
    EXPECT_EQ(Names(), (QStringList{u"Att göra"_qs, u"Födelsedagar"_qs}));
    EXPECT_EQ(list->GetSelectedIndex(), 0);
    EXPECT_EQ(Subkeys().size(), 2) << "each saved at once";
    AppTest::SavedScreenshot(*view, u"report-page.png"_qs);

    // A saved report keeps its values; a kind not installed stays untouched.
    auto* todo = dynamic_cast<CReportToDo*>(list->GetReport(0));
    ASSERT_NE(todo, nullptr);
    todo->SetDescription(u"Mina frågor"_qs);
    todo->SetMargins(30, 10, 15, 10);
    // The setters change only the object in memory. The next Open() reads the store, so the values
    // must be written out before it.
    todo->SaveSettings();
    RegWriteInt(u"Reports\\20240101000000ABCDEF01"_qs, MakeStringType(u"Type"), 0);
    RegWriteString(u"Reports\\20240101000000ABCDEF01"_qs, MakeStringType(u"Name"), u"Personakt"_qs);
    RegWriteInt(u"Reports\\"_qs + QString(101, u'7'), MakeStringType(u"Type"), 11);

    ASSERT_TRUE(Open());
    EXPECT_EQ(Names(), (QStringList{u"Att göra"_qs, u"Födelsedagar"_qs}));
    // Column 1 shows the description, column 0 the name.
    EXPECT_EQ(list->GetItemText(0, 1), u"Mina frågor"_qs);
    EXPECT_EQ(list->GetReport(0)->GetLeftMargin(), 30);
    // Two defaults plus the two subkeys written by hand make 4. A fifth would mean that a default
    // had been made again although a report of its kind was loaded.
    EXPECT_EQ(Subkeys().size(), 4) << "the other kind's and the long name's subkeys stay, nothing new";

    // Deleting the only birthdays report brings a new default one next time.
    AppTest::BoxScript boxes;
    // The script must be in place before the command, because the confirmation box is asked and
    // answered inside RunCommand.
    boxes.answers = {Platform::BoxButton::Yes};
    list->SelectItem(1);
    // The identity is copied now, since the report in row 1 is gone once the command has run.
    const QString deleted = list->GetReport(1)->GetIdentity();
    page->RunCommand(ID_REPORT_DELETE);
    EXPECT_FALSE(Subkeys().contains(deleted));
    ASSERT_TRUE(Open());
    EXPECT_EQ(Names(), (QStringList{u"Att göra"_qs, u"Födelsedagar"_qs}));
    // A different identity shows that this is a newly made report, not the deleted one come back
    // from the store.
    EXPECT_NE(list->GetReport(1)->GetIdentity(), deleted);
}

TEST_F(ReportPage, UniqueNamesAndSortingWithoutCase)
{
    ASSERT_TRUE(Open());
    struct Case {
        QString name;
        QString unique;
    };
    // Uniqueness is case-sensitive although sorting is not. The first "Anor" is free and stays,
    // the second becomes "Anor(1)", the third finds both taken and becomes "Anor(2)", while "anor"
    // collides with none of them and keeps its name.
    for (const Case& c : {Case{u"Anor"_qs, u"Anor"_qs}, Case{u"Anor"_qs, u"Anor(1)"_qs}, Case{u"Anor"_qs, u"Anor(2)"_qs},
                          Case{u"anor"_qs, u"anor"_qs}}) {
        const QString unique = list->MakeUniqueName(c.name);
        EXPECT_EQ(unique, c.unique);
        auto* report = new CReportToDo;
        report->SetName(unique);
        // The report has to be listed before the next round, because MakeUniqueName compares with
        // the names in the list. The list takes over the raw pointer, so the test does not delete
        // it.
        list->AddReport(report);
    }
    EXPECT_EQ(Names(), (QStringList{u"Anor"_qs, u"anor"_qs, u"Anor(1)"_qs, u"Anor(2)"_qs, u"Att göra"_qs,
                                    u"Födelsedagar"_qs}));
}

TEST_F(ReportPage, ANewReportIsListedSelectedEditedAndSavedEvenWhenTheSheetIsCancelled)
{
    SetUpIconTheme(); // as the program does at start-up: the pages' icons
    ASSERT_TRUE(Open());
    int templates = 0;
    // The chooser takes the place of running the dialog modally. It creates the dialog, picks a
    // row and returns the kind of the new report; -1 stands for a cancelled dialog.
    CNewReportDialog::SetChooser([&](CNewReportDialog& dialog) {
        dialog.Create();
        templates = dialog.GetTemplateCount();
        AppTest::SavedScreenshot(dialog, u"report-new.png"_qs);
        dialog.ChooseRow(1, true);
        return dialog.GetKind();
    });
    bool sheetShown = false;
    // Set before the command, because the properties sheet runs its own event loop and RunCommand
    // returns only when the sheet has closed.
    AppTest::OnNextModal([&](QWidget& sheet) {
        sheetShown = true;
        AppTest::SavedScreenshot(sheet, u"report-properties-general.png"_qs);
        static_cast<QDialog&>(sheet).reject();
    });
    const int before = int(Subkeys().size());
    page->RunCommand(ID_REPORT_NEW);
    EXPECT_EQ(templates, 2) << "only the installed kinds";
    EXPECT_TRUE(sheetShown);
    ASSERT_EQ(list->GetItemCount(), 3);
    // The default birthdays report already has the plain name, so the new one gets "(1)".
    EXPECT_EQ(list->GetItemText(2, 0), u"Födelsedagar(1)"_qs) << "at the end until the next sort";
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_EQ(list->GetReport(2)->GetType(), CReport::TypeBirthdays);
    // The sheet was rejected, yet there is one subkey more: the report is saved independently of
    // how the sheet ends.
    EXPECT_EQ(int(Subkeys().size()), before + 1);

    // Cancelled in the template dialog: nothing.
    CNewReportDialog::SetChooser([](CNewReportDialog&) { return -1; });
    page->RunCommand(ID_REPORT_NEW);
    EXPECT_EQ(list->GetItemCount(), 3);
}

TEST_F(ReportPage, TheTemplateIsTheOneTheKeyboardOrTheMouseChose)
{
    ASSERT_TRUE(Open());
    // The templates are "Att göra" (row 0, highlighted when the dialog
    // opens) and "Födelsedagar" (row 1).
    using Choose = std::function<void(CNewReportDialog&, QListView&)>;
    // The keys are copied into a vector held by the returned function. The array behind an
    // initializer_list lasts only for the expression that creates it, whereas the function runs
    // later, from the loop over the cases.
    const auto keys = [](std::initializer_list<Qt::Key> list) {
        return [keys = std::vector<Qt::Key>(list)](CNewReportDialog&, QListView& templates) {
            for (Qt::Key key : keys)
                QTest::keyClick(&templates, key);
        };
    };
    const auto ok = [](CNewReportDialog& dialog) { dialog.GetDlgItemAs<QAbstractButton>(Platform::IDOK)->click(); };
    // Gives the middle of a row in viewport coordinates, which is why the clicks below are sent to
    // the viewport and not to the list view itself.
    const auto at = [](QListView& templates, int row) {
        return templates.visualRect(templates.model()->index(row, 0)).center();
    };
    struct Case {
        const char* how;
        Choose choose;
        int kind;
    };
    const Case cases[] = {
        {"arrow and Enter", keys({Qt::Key_Right, Qt::Key_Return}), CReport::TypeBirthdays},
        {"arrow and keypad Enter", keys({Qt::Key_Right, Qt::Key_Enter}), CReport::TypeBirthdays},
        {"arrows there and back, Enter", keys({Qt::Key_Right, Qt::Key_Left, Qt::Key_Return}), CReport::TypeToDo},
        {"arrow and OK",
         [&](CNewReportDialog& dialog, QListView& templates) {
             QTest::keyClick(&templates, Qt::Key_Right);
             ok(dialog);
         },
         CReport::TypeBirthdays},
        {"click and OK",
         [&](CNewReportDialog& dialog, QListView& templates) {
             QTest::mouseClick(templates.viewport(), Qt::LeftButton, {}, at(templates, 1));
             ok(dialog);
         },
         CReport::TypeBirthdays},
        {"click, then arrow and Enter",
         [&](CNewReportDialog&, QListView& templates) {
             // The click moves the choice to row 1 and the arrow takes it back to row 0, so the
             // expected kind is the to-do report. A dialog that remembered only the click would
             // give birthdays.
             QTest::mouseClick(templates.viewport(), Qt::LeftButton, {}, at(templates, 1));
             QTest::keyClick(&templates, Qt::Key_Left);
             QTest::keyClick(&templates, Qt::Key_Return);
         },
         CReport::TypeToDo},
        {"double-click",
         [&](CNewReportDialog&, QListView& templates) {
             // A real double-click begins with a single click, so one is sent first and the row is
             // already current when the double-click arrives.
             QTest::mouseClick(templates.viewport(), Qt::LeftButton, {}, at(templates, 1));
             QTest::mouseDClick(templates.viewport(), Qt::LeftButton, {}, at(templates, 1));
         },
         CReport::TypeBirthdays},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.how);
        CNewReportDialog::SetChooser([&](CNewReportDialog& dialog) {
            // Two scripts are chained. This one runs when the template dialog opens, and it sets
            // the next from inside, so that the second meets the properties sheet that opens after
            // the dialog has closed.
            AppTest::OnNextModal([&](QWidget&) {
                auto* templates = dialog.findChild<QListView*>();
                ASSERT_NE(templates, nullptr);
                templates->setFocus();
                // The choice is made before the fallback timer is started. The timer has the
                // dialog as its context object, so Qt drops it if the dialog is destroyed before
                // the three seconds are over.
                c.choose(dialog, *templates);
                // A dialog that the choice left open fails the case, not the run.
                QTimer::singleShot(3000, &dialog, [&dialog] { dialog.reject(); });
                // The properties sheet of the new report follows.
                AppTest::OnNextModal([](QWidget& sheet) { static_cast<QDialog&>(sheet).reject(); });
            });
            // A result other than IDOK becomes -1, so no report is made and the count check below
            // ends the test.
            return dialog.DoModal() == Platform::IDOK ? dialog.GetKind() : -1;
        });
        const int before = list->GetItemCount();
        page->RunCommand(ID_REPORT_NEW);
        ASSERT_EQ(list->GetItemCount(), before + 1);
        // New reports are appended without sorting, so the old count is the new row. The list
        // starts with 2 reports; the third case finds 4 and its to-do report lands in row 4,
        // behind the birthdays reports and not beside the first to-do report.
        EXPECT_EQ(list->GetReport(before)->GetType(), c.kind);
    }
}

TEST_F(ReportPage, DeletingAsksAndNoKeepsTheReport)
{
    ASSERT_TRUE(Open());
    const QString identity = list->GetReport(0)->GetIdentity();
    {
        // The block limits this script to the first question, so that the second deletion starts
        // with its own answers and its own record of boxes.
        AppTest::BoxScript boxes;
        boxes.answers = {Platform::BoxButton::No};
        // TranslateKey runs the command itself and then returns its id. The box has therefore been
        // shown and answered when the call returns.
        EXPECT_EQ(page->TranslateKey(Qt::Key_Delete, Qt::NoModifier), ID_REPORT_DELETE);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_EQ(boxes.boxes[0].text, u"Vill du ta bort rapporten?"_qs);
        // With No as the default button, an Enter pressed out of habit keeps the report.
        EXPECT_EQ(boxes.boxes[0].defaultButton, Platform::BoxButton::No);
    }
    EXPECT_EQ(list->GetItemCount(), 2);
    EXPECT_TRUE(Subkeys().contains(identity));
    {
        AppTest::BoxScript boxes;
        boxes.answers = {Platform::BoxButton::Yes};
        page->RunCommand(ID_REPORT_DELETE);
    }
    EXPECT_EQ(list->GetItemCount(), 1);
    EXPECT_FALSE(Subkeys().contains(identity));
}

TEST_F(ReportPage, TheViewAndTheColumnWidthsSurviveARestart)
{
    const std::vector<std::pair<int, int>> cases = {{3, 3}, {2, 2}, {1, 1}, {0, 0}};
    // Within this loop the name view means the mode and hides the fixture's member, while Open()
    // still works on the member. Successive modes differ, so a mode that was not stored would show
    // up as the one before it.
    for (const auto& [view, expected] : cases) {
        ASSERT_TRUE(Open());
        list->SetView(view);
        ASSERT_TRUE(Open());
        EXPECT_EQ(list->GetViewMode(), expected);
    }
    // A stored view out of range or of another type reads 0.
    RegWriteInt(u"ReportList"_qs, MakeStringType(u"View"), 7);
    view.reset();
    // Written again now that the view is gone, so that nothing the closing list stores can replace
    // the out-of-range value before the next start reads it.
    RegWriteInt(u"ReportList"_qs, MakeStringType(u"View"), 7);
    ASSERT_TRUE(Open());
    EXPECT_EQ(list->GetViewMode(), 0);
    view.reset();
    // The text "3" would be a valid mode as a number. Reading 0 shows that the stored type counts
    // and that the text is not converted.
    RegWriteString(u"ReportList"_qs, MakeStringType(u"View"), u"3"_qs);
    ASSERT_TRUE(Open());
    EXPECT_EQ(list->GetViewMode(), 0);

    // Column 0 starts at 200, column 1 fills the list less 204; a resized
    // width is kept.
    EXPECT_EQ(list->GetDetailsView()->columnWidth(0), 200);
    // The 204 is column 0's width of 200 and 4 more, so a list 600 wide gives 396 here.
    EXPECT_EQ(list->GetDetailsView()->columnWidth(1), list->width() - 204);
    list->GetDetailsView()->setColumnWidth(0, 260);
    ASSERT_TRUE(Open());
    EXPECT_EQ(list->GetDetailsView()->columnWidth(0), 260);
}

TEST_F(ReportPage, ToolbarButtonsFollowTheSelectionAndTheDiagramCommandsAreOff)
{
    ASSERT_TRUE(Open());
    CDialogToolbar* toolbar = page->GetToolbar();
    ASSERT_NE(toolbar, nullptr);
    // The order matters beyond the buttons' places: the lists of states below are compared
    // position by position with these six commands.
    ASSERT_EQ(toolbar->GetCommands(),
              (QList<uint32_t>{ID_REPORT_NEW, ID_REPORT_DELETE, ID_REPORT_PROPERTIES, Platform::ID_FILE_PRINT,
                               Platform::ID_FILE_PRINT_PREVIEW, ID_REPORT_SAVE_AS}));
    auto enabled = [&] {
        // The states are brought up to date on request, so without this call the actions would
        // still show those from before the selection changed.
        page->UpdateToolbar();
        QList<bool> states;
        for (QAction* action : toolbar->actions())
            states.append(action->isEnabled());
        return states;
    };
    EXPECT_EQ(enabled(), (QList<bool>{true, true, true, true, true, true}));
    list->GetItemView()->selectionModel()->clear();
    // Without a selection New, Print and Preview stay on, while Delete, Properties and Save as go
    // off.
    EXPECT_EQ(enabled(), (QList<bool>{true, false, false, true, true, false}));
    bool handled = false;
    EXPECT_EQ(toolbar->GetToolTipText(ID_REPORT_NEW, handled), u"Skapa en ny rapport (Ctrl+N)"_qs);
    // The tab view's diagram commands are disabled on this page.
    for (uint32_t id : {ID_ZOOM_IN, ID_COPY, ID_SAVE_AS, ID_SHOW_KINSHIP, ID_SHOW_TODO}) {
        // The question is put to the tab view and not to the page, since these commands belong to
        // the diagram pages.
        Platform::CCmdUI ui(id);
        ui.DoUpdate(view.get(), false);
        EXPECT_FALSE(ui.IsEnabled()) << id;
    }
}

TEST_F(ReportPage, KeysRunTheirCommandsInTheTablesOrder)
{
    ASSERT_TRUE(Open());
    // Ctrl+N thus ends as a cancelled dialog, and the list is unchanged for the keys that follow.
    CNewReportDialog::SetChooser([](CNewReportDialog&) { return -1; });
    // The third value is what TranslateKey must return. It is 0 for a key without an entry, as for
    // a plain X.
    const std::vector<std::tuple<int, Qt::KeyboardModifiers, uint32_t>> cases = {
        {Qt::Key_N, Qt::ControlModifier, ID_REPORT_NEW},
        {Qt::Key_S, Qt::ControlModifier, Platform::ID_FILE_SAVE}, // the first entry wins
        {Qt::Key_E, Qt::ControlModifier, ID_REPORT_PROPERTIES},
        {Qt::Key_P, Qt::ControlModifier, Platform::ID_FILE_PRINT},
        {Qt::Key_G, Qt::ControlModifier, Platform::ID_FILE_PRINT_PREVIEW},
        {Qt::Key_Tab, Qt::NoModifier, 33040},
        {Qt::Key_X, Qt::NoModifier, 0},
    };
    PrintTest::CAnsweringDialogs dialogs;
    // The print dialog is answered with a refusal, so nothing is printed, but the question is
    // still counted.
    dialogs.m_bPrint = false;
    for (const auto& [key, modifiers, command] : cases) {
        // The script is set only for the key that opens the sheet. Set for the others too, it
        // would stay pending and catch a window it was not meant for.
        if (command == ID_REPORT_PROPERTIES)
            AppTest::OnNextModal([](QWidget& sheet) { static_cast<QDialog&>(sheet).reject(); });
        EXPECT_EQ(page->TranslateKey(key, modifiers), command) << key;
    }
    EXPECT_EQ(dialogs.m_nAsked, 1) << "Ctrl+P reached the print dialog";
    EXPECT_EQ(dialogs.m_nPreviews, 1) << "Ctrl+G reached the preview";
}

namespace {

// The page in the program's main window, as a start of the program leaves
// it. Keys are pressed as the platform delivers them, to whatever the
// window's focus is on.
class ReportPageInMainWindow : public ReportPage {
protected:
    void SetUp() override
    {
        // The base sets up the store and the printer but opens no view. Here the page lives in the
        // frame's tab view, the member view stays empty, and Open() is not used.
        ReportPage::SetUp();
        CTabView::UnregisterPages();
        InstallTwoKinds();
        AddPerson(u"Karl"_qs, CPerson::Man); // someone to search for
        // The frame is given a plain pointer to the fixture's document, so it must be destroyed
        // before the document.
        frame = MainWindowTest::ShowMainFrame(doc.get(), CTabView::PageReports);
        page = qobject_cast<CTabPageReports*>(frame->GetTabView()->GetPage(CTabView::PageReports));
        list = page ? page->GetList() : nullptr;
    }
    void TearDown() override
    {
        // The frame goes before the base's teardown, because it still refers to the document held
        // there.
        frame.reset();
        ResetProgramSettings();
        ReportPage::TearDown();
    }

    // "+" on the page's toolbar, and Esc in the template dialog it opens.
    void CancelANewReport()
    {
        bool shown = false;
        AppTest::OnNextModal([&](QWidget& dialog) {
            shown = qobject_cast<CNewReportDialog*>(&dialog) != nullptr;
            // Sent to the dialog's window and not to a widget, so that Qt passes the Esc to
            // whatever has the focus, as with a real key press.
            QTest::keyClick(dialog.windowHandle(), Qt::Key_Escape);
        });
        // Button 0 is New, the first of the toolbar's commands. The click returns only after the
        // dialog has closed. The chooser must be unset, or no dialog would open at all.
        QTest::mouseClick(page->GetToolbar()->GetButton(0), Qt::LeftButton);
        EXPECT_TRUE(shown) << "the template dialog";
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    }
    // Presses the key in the main window; every modal window it opens is
    // noted by its class and cancelled.
    QStringList Press(Qt::Key key, Qt::KeyboardModifiers modifiers)
    {
        QStringList modals;
        // A QTimer keeps firing inside the event loop of a modal window. The key press below can
        // therefore block in a dialog until this timer notes its class and rejects it, and only
        // then does the call return.
        QTimer poll;
        poll.setInterval(10);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            if (auto* modal = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
                modals << QString::fromLatin1(modal->metaObject()->className());
                modal->reject();
            }
        });
        poll.start();
        // The key goes to the main window's handle and from there to the focus widget, so the test
        // covers the focus as well as the key table.
        QTest::keyClick(frame->windowHandle(), key, modifiers);
        return modals;
    }

    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(ReportPageInMainWindow, SearchAndPropertiesKeysWorkAfterTheNewReportDialogIsCancelled)
{
    ASSERT_NE(page, nullptr);
    QStringList calls;
    AppTest::FakeTools tools(calls);
    CancelANewReport();
    EXPECT_TRUE(Press(Qt::Key_F, Qt::ControlModifier).isEmpty());
    EXPECT_EQ(calls, QStringList{u"ShowFindDialog"_qs}) << "Ctrl+F: the search";
    // The sheet needs a selected report. The one selected at the start must therefore still be
    // selected after the cancelled dialog.
    EXPECT_EQ(Press(Qt::Key_E, Qt::ControlModifier), QStringList{u"Tolvhus::CSimplePropertySheet"_qs})
        << "Ctrl+E: the selected report's properties";
}

TEST_F(ReportPageInMainWindow, EveryKeyWorksWhereverACancelledDialogLeavesTheFocus)
{
    ASSERT_NE(page, nullptr);
    QList<uint32_t> noted;
    MainWindowTest::CNotingRoute route(noted);
    // Commands that reach the frame's actions are recorded in noted through this route. Delete,
    // New and Properties are recorded by other means: the message box, the chooser and the class
    // of the window opened.
    frame->GetActions().SetRoute(&route);
    // The page's own commands are seen by what they open.
    Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
        noted << ID_REPORT_DELETE;
        // Answering No keeps the report, so the second pass over the keys finds the same list and
        // selection.
        Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::No)->click();
    });
    struct Key {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        uint32_t command;
    };
    const Key keys[] = {
        // The page's keys.
        {Qt::Key_F, Qt::ControlModifier, ID_FIND},
        {Qt::Key_F3, Qt::NoModifier, ID_FIND},
        {Qt::Key_E, Qt::ControlModifier, ID_REPORT_PROPERTIES},
        {Qt::Key_N, Qt::ControlModifier, ID_REPORT_NEW},
        {Qt::Key_Delete, Qt::NoModifier, ID_REPORT_DELETE},
        {Qt::Key_O, Qt::ControlModifier, Platform::ID_FILE_OPEN},
        {Qt::Key_S, Qt::ControlModifier, Platform::ID_FILE_SAVE},
        {Qt::Key_P, Qt::ControlModifier, Platform::ID_FILE_PRINT},
        {Qt::Key_G, Qt::ControlModifier, Platform::ID_FILE_PRINT_PREVIEW},
        {Qt::Key_F1, Qt::NoModifier, 57670}, // help
        {Qt::Key_F1, Qt::ShiftModifier, ID_CONTEXT_HELP},
        // (Alt+R is the "Rapporter" tab's own mnemonic.)
        {Qt::Key_N, Qt::AltModifier, ID_TAB_ANCESTORS},
        {Qt::Key_S, Qt::AltModifier, ID_TAB_ANCESTORS},
        {Qt::Key_T, Qt::AltModifier, ID_TAB_DESCENDANTS},
        {Qt::Key_F, Qt::AltModifier, ID_TAB_FAMILY},
        {Qt::Key_B, Qt::AltModifier, 32929},
        {Qt::Key_F11, Qt::NoModifier, ID_VIEW_FULLSCREEN},
        {Qt::Key_Tab, Qt::NoModifier, ID_SWITCH_PANE},
        // The main window's keys.
        {Qt::Key_A, Qt::ControlModifier, ID_CALENDAR},
        {Qt::Key_K, Qt::ControlModifier, ID_CALCULATOR},
        {Qt::Key_B, Qt::ControlModifier, ID_BOOKMARKS},
    };
    // Where the focus is when "+" is clicked: on the page, as the tab view
    // leaves it, or in the list, as a click on a report leaves it.
    for (QWidget* focus : {static_cast<QWidget*>(page), static_cast<QWidget*>(list->GetItemView())}) {
        SCOPED_TRACE(focus->metaObject()->className());
        focus->setFocus();
        CNewReportDialog::SetChooser(nullptr);
        CancelANewReport();
        // This is the precondition of the pass: the cancelled dialog must hand the focus back to
        // where it was, or the keys would be tested from another place.
        ASSERT_EQ(frame->focusWidget(), focus);
        // From here Ctrl+N is noted without opening a dialog, and -1 makes sure that no report is
        // added.
        CNewReportDialog::SetChooser([&](CNewReportDialog&) {
            noted << ID_REPORT_NEW;
            return -1;
        });
        for (const Key& k : keys) {
            SCOPED_TRACE(QKeySequence(k.modifiers | k.key).toString().toStdString());
            noted.clear();
            const QStringList modals = Press(k.key, k.modifiers);
            if (k.command == ID_REPORT_PROPERTIES && modals == QStringList{u"Tolvhus::CSimplePropertySheet"_qs})
                noted << ID_REPORT_PROPERTIES;
            else
                EXPECT_TRUE(modals.isEmpty()) << modals.join(u' ').toStdString();
            // The whole list is compared, so a key handled twice, by the page and by the main
            // window, fails just as one that is not handled.
            EXPECT_EQ(noted, QList<uint32_t>{k.command});
        }
    }
    // The responder captures the local noted and would outlive it, so it is removed before the
    // test ends.
    Platform::CMessageBoxService::SetResponder({});
}

TEST_F(ReportPage, EscAndEnterLeaveThePageAsItIs)
{
    ASSERT_TRUE(Open());
    // The list's parent is the surface the page's contents stand on. Qt passes a key that a widget
    // does not accept on to its parent, so keys from the list can arrive here.
    QWidget* surface = list->parentWidget();
    ASSERT_NE(surface, nullptr);
    const int reports = list->GetItemCount();
    // Pressed in the list, or reaching the page as an Esc meant for a
    // message box that has just closed.
    for (QWidget* target : {static_cast<QWidget*>(list->GetItemView()), surface}) {
        for (int key : {Qt::Key_Escape, Qt::Key_Return, Qt::Key_Enter}) {
            // Sent straight to the target, whatever has the focus. A QDialog closes on Esc by
            // default, and the surface must not do so.
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
            QApplication::sendEvent(target, &press);
            // Gives a hide or close that was only queued the time to happen before visibility is
            // checked.
            QApplication::processEvents();
            EXPECT_TRUE(surface->isVisible()) << key;
            EXPECT_TRUE(list->isVisible()) << key;
            EXPECT_TRUE(page->GetToolbar() && page->GetToolbar()->isVisible()) << key;
        }
    }
    EXPECT_EQ(list->GetItemCount(), reports);
}

TEST_F(ReportPage, ADoubleClickPreviewsTheReportAndTheSecondPaintDrawsTheSamePages)
{
    // Thirty people with a question each make the report longer than one page, which the page
    // count check below relies on.
    for (int i = 0; i < 30; ++i)
        SetToDo(AddPerson(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), 0, u"Ek"_qs), u"Fråga"_qs);
    ASSERT_TRUE(Open());
    list->SelectItem(0);
    auto* report = list->GetReport(0);
    ASSERT_EQ(report->GetType(), CReport::TypeToDo);
    PrintTest::CAnsweringDialogs dialogs;
    QList<int> pages;
    CLayout* built = nullptr;
    // Stands in for the preview window: it receives the function that paints the report and calls
    // it twice, as a window that is repainted would.
    dialogs.m_previewTarget = [&](const std::function<void(QPrinter*)>& paint) {
        for (int pass = 0; pass < 2; ++pass) {
            const QString file = dir.filePath(QStringLiteral("vorschau%1.pdf").arg(pass));
            auto printer = Platform::MakePdfPrinter(file, 100);
            paint(printer.get());
            // Destroying the printer finishes the PDF, so the pages can be counted only after
            // this.
            printer.reset();
            pages.append(PrintTest::PdfPageCount(file));
            if (pass == 0)
                built = report->GetLayout();
            else
                EXPECT_EQ(report->GetLayout(), built) << "no new build for the second paint";
        }
    };
    // This is the signal the page answers to on a double-click; it is sent directly, without mouse
    // events.
    emit list->activated();
    EXPECT_EQ(dialogs.m_nPreviews, 1);
    ASSERT_EQ(pages.size(), 2);
    EXPECT_GT(pages[0], 1);
    EXPECT_EQ(pages[1], pages[0]);

    // A failure while preparing is shown and nothing starts.
    class CRefusing : public CReportToDo {
    public:
        bool PrepareBuild() override { throw CException(0, u"Ingen förberedelse"_qs, CaptureStackTrace()); }
    };
    auto* refusing = new CRefusing;
    // The name sorts before "Att göra", so AddReport puts this report in row 0, where
    // SelectItem(0) finds it.
    refusing->SetName(u"AAA"_qs);
    list->AddReport(refusing);
    list->SelectItem(0);
    AppTest::BoxScript boxes;
    page->RunCommand(Platform::ID_FILE_PRINT_PREVIEW);
    // The count is still that of the first preview, so the exception ended the command before a
    // preview began.
    EXPECT_EQ(dialogs.m_nPreviews, 1);
    EXPECT_EQ(boxes.Texts(), QStringList{u"Ingen förberedelse"_qs});
}

// What a preview's progress is told; it reads cancelled once `stopAfter`
// pages are drawn (0: never).
struct ProgressRecord {
    // Counts the calls of the factory, which shall make one progress object for a preview.
    int made = 0;
    uint32_t pages = 0;
    // Holds the page numbers as they were reported, so that gaps, repeats and wrong order show.
    QList<uint32_t> drawn;
};
class CRecordingProgress : public Platform::CPreviewProgress {
public:
    CRecordingProgress(ProgressRecord& record, uint32_t stopAfter) : m_record(record), m_nStopAfter(stopAfter) {}
    void Begin(uint32_t pages) override { m_record.pages = pages; }
    void PageDrawn(uint32_t drawn) override { m_record.drawn.append(drawn); }
    bool IsCancelled() const override
    {
        // With a limit of 1 this is false before the first page, when the list is empty and back()
        // must not be called, and true once page 1 is reported. A limit of 0 is ruled out first.
        return m_nStopAfter != 0 && !m_record.drawn.isEmpty() && m_record.drawn.back() >= m_nStopAfter;
    }

private:
    // A reference, because the progress object is handed over in a unique_ptr and may be gone when
    // the test reads the record.
    ProgressRecord& m_record;
    uint32_t m_nStopAfter;
};

TEST_F(ReportPage, ThePreviewReportsEveryPageItDrawsAndStopsWhenTheUserStopsIt)
{
    for (int i = 0; i < 30; ++i)
        SetToDo(AddPerson(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), 0, u"Ek"_qs), u"Fråga"_qs);
    ASSERT_TRUE(Open());
    list->SelectItem(0);
    CReport* report = list->GetReport(0);
    PrintTest::CAnsweringDialogs dialogs;
    dialogs.m_previewTarget = [&](const std::function<void(QPrinter*)>& paint) {
        auto printer = Platform::MakePdfPrinter(dir.filePath(u"vorschau.pdf"_qs), 100);
        paint(printer.get());
    };
    for (uint32_t stopAfter : {0u, 1u}) {
        ProgressRecord record;
        // The factory is replaced in each round, since the record it captures by reference lives
        // only for that round.
        Platform::SetPreviewProgress([&record, stopAfter] {
            ++record.made;
            return std::unique_ptr<Platform::CPreviewProgress>(new CRecordingProgress(record, stopAfter));
        });
        // The counter runs on across both rounds, so the check uses the difference.
        const int closed = dialogs.m_nClosed;
        page->RunCommand(Platform::ID_FILE_PRINT_PREVIEW);
        ASSERT_NE(report->GetLayout(), nullptr);
        // The layout is built by the preview command, so the page count is read only after it. The
        // total told to the progress must be the full count even when the drawing is stopped.
        const uint32_t pages = uint32_t(report->GetLayout()->GetPageCount());
        ASSERT_GT(pages, 1u);
        EXPECT_EQ(record.made, 1) << stopAfter;
        EXPECT_EQ(record.pages, pages) << stopAfter;
        // For a report of 3 pages this gives 1, 2, 3 when nothing stops it, and only 1 when it is
        // stopped after the first page.
        QList<uint32_t> expected;
        for (uint32_t n = 1; n <= (stopAfter ? stopAfter : pages); ++n)
            expected.append(n);
        EXPECT_EQ(record.drawn, expected) << stopAfter;
        // A stopped preview closes; a whole one stays open.
        EXPECT_EQ(dialogs.m_nClosed - closed, stopAfter ? 1 : 0);
    }
    Platform::SetPreviewProgress({});
}

TEST_F(ReportPage, TheRealPreviewShowsTheStripWhileItDrawsAndEscInItClosesThePreview)
{
    for (int i = 0; i < 60; ++i)
        SetToDo(AddPerson(QStringLiteral("P%1").arg(i, 2, 10, QLatin1Char('0')), 0, u"Ek"_qs), u"Fråga"_qs);
    ASSERT_TRUE(Open());
    list->SelectItem(0);
    Platform::SetPreviewProgress([] { return std::unique_ptr<Platform::CPreviewProgress>(new CPreviewProgressStrip(0)); });
    // The user presses Esc in the strip as soon as it shows; the preview
    // must then close by itself.
    bool stripSeen = false;
    bool closedByTest = false;
    QTimer watch;
    QElapsedTimer running;
    running.start();
    // RunCommand blocks while the preview is open, so the user's part is played from a timer,
    // which also fires in the nested event loops.
    QObject::connect(&watch, &QTimer::timeout, [&] {
        QWidget* modal = QApplication::activeModalWidget();
        // stripSeen makes this happen once: a single Esc must be enough to close both the strip
        // and the preview.
        if (auto* strip = qobject_cast<CProgressDialog*>(modal); strip && !stripSeen) {
            stripSeen = true;
            QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
            QApplication::sendEvent(strip, &esc);
        } else if (auto* dialog = qobject_cast<QDialog*>(modal); dialog && running.elapsed() > 20000) {
            // Reached only when a dialog is still open after 20 seconds. It is closed so that the
            // run does not hang, and the flag turns that into a failure.
            closedByTest = true;
            dialog->reject();
        }
    });
    watch.start(1);
    EXPECT_TRUE(page->RunCommand(Platform::ID_FILE_PRINT_PREVIEW));
    watch.stop();
    Platform::SetPreviewProgress({});
    EXPECT_TRUE(stripSeen);
    EXPECT_FALSE(closedByTest) << "the preview stayed open after Esc";
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_F(ReportPage, SaveAsPassesTheProductAndTheSubmitterAndNeedsADocument)
{
    doc->GetSubmitter().SetName(u"Karin Ek"_qs);
    ASSERT_TRUE(Open());
    int asked = 0;
    const QString pdf = dir.filePath(u"lista.pdf"_qs);
    // Takes the place of the file dialog: it fills in the path and the filter, and true means that
    // the user accepted. Filter 2 is PDF.
    CReport::SetSaveDialog([&](QWidget*, const QString&, QString& path, int& filter) {
        ++asked;
        path = pdf;
        filter = 2;
        return true;
    });
    {
        AppTest::BoxScript boxes;
        // After saving, the program asks whether to open the file. No keeps another program from
        // starting.
        boxes.answers = {Platform::BoxButton::No};
        page->RunCommand(ID_REPORT_SAVE_AS);
    }
    EXPECT_EQ(asked, 1);
    const QByteArray bytes = OvlTest::ReadAll(pdf);
    // The bytes are searched as they stand, which works because this metadata is in the file as
    // plain text.
    EXPECT_TRUE(bytes.contains("<rdf:li>Karin Ek</rdf:li>")) << "the submitter is the author";
    EXPECT_TRUE(bytes.contains(GetProductNameAndVersion().toUtf8())) << "the product is the creator";
    // Without the document the command must end before the file dialog, so the count of questions
    // stays at 1.
    doc.reset();
    page->RunCommand(ID_REPORT_SAVE_AS);
    EXPECT_EQ(asked, 1) << "nothing without a document";
}

TEST_F(ReportPage, SaveAsWritesTheKindTheNameEndsInWhateverTheFilter)
{
    ASSERT_TRUE(Open());
    constexpr const char* kPdf = "%PDF-";
    constexpr const char* kRtf = "{\\rtf";
    // A name ending in .pdf or .rtf, in upper or lower case, decides the kind, and those rows
    // carry the other kind's filter to show it. Other names follow the filter, 1 for RTF and 2 for
    // PDF, and are kept as typed: "x" with filter 2 gives a PDF named just "x".
    const struct {
        const char* typed;
        int filter;
        const char* written;
        const char* start;
    } cases[] = {
        {"x.pdf", 1, "x.pdf", kPdf}, {"x.rtf", 2, "x.rtf", kRtf}, {"X.PDF", 1, "X.PDF", kPdf},
        {"x.Rtf", 2, "x.Rtf", kRtf}, {"x", 1, "x", kRtf},         {"x", 2, "x", kPdf},
        {"x.txt", 1, "x.txt", kRtf}, {"x.txt", 2, "x.txt", kPdf},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.typed) + " filter " + std::to_string(c.filter));
        // A new folder for each case lets the test demand that exactly one file is there, so an
        // extra file with an added ending would be noticed.
        QTemporaryDir folder;
        ASSERT_TRUE(folder.isValid());
        // Sets the other filter, 1 for 2 and 2 for 1, so that the last check cannot pass on a
        // value left from before.
        CReport::SetSaveFilterIndex(3 - c.filter);
        CReport::SetSaveDialog([&](QWidget*, const QString&, QString& path, int& filter) {
            path = folder.filePath(QString::fromUtf8(c.typed));
            filter = c.filter;
            return true;
        });
        AppTest::BoxScript boxes;
        boxes.answers = {Platform::BoxButton::No};
        page->RunCommand(ID_REPORT_SAVE_AS);
        const QString written = QString::fromUtf8(c.written);
        EXPECT_EQ(OvlTest::Entries(folder.path()), QStringList{written});
        EXPECT_TRUE(OvlTest::ReadAll(folder.filePath(written)).startsWith(c.start));
        EXPECT_EQ(boxes.Texts(), QStringList{u"Klart!\n\nVill du öppna filen "_qs + written + u" nu?"_qs});
        EXPECT_EQ(CReport::GetSaveFilterIndex(), c.filter) << "the filter chosen is remembered";
    }
}

// A kind whose saved values cannot be read.
class CUnreadable : public CReportToDo {
public:
    void LoadSettings(const QString&) override
    {
        throw CException(3, u"Rapporten kunde inte läsas"_qs, CaptureStackTrace());
    }
};

TEST_F(ReportPage, AFailureWhileLoadingIsShownAndTheDefaultsAreStillMade)
{
    CReportToDo saved;
    // Puts a to-do report in the store, so that the view made below has something whose loading
    // fails.
    saved.SaveSettings();
    InstallReportParts();
    // Must exist before the view is made, because the box appears while the page loads its
    // reports.
    AppTest::BoxScript boxes;
    view.reset();
    CTabView::UnregisterPages();
    InstallTwoKinds();
    // Has to follow InstallTwoKinds(), which clears the kinds and registers the normal to-do
    // report. This later registration takes its place. Open() would undo it, so the view is built
    // by hand here.
    RegisterReportKind(CReport::TypeToDo, [] { return static_cast<CReport*>(new CUnreadable); });
    view = std::make_unique<CTabView>();
    view->OnUpdate(nullptr, 0, nullptr);
    page = qobject_cast<CTabPageReports*>(view->GetPage(CTabView::PageReports));
    ASSERT_NE(page, nullptr);
    list = page->GetList();
    EXPECT_EQ(boxes.Texts(), QStringList{u"Rapporten kunde inte läsas"_qs});
    // The to-do kind was found in the store and counts as seen although its report failed to load,
    // so only birthdays gets a default.
    EXPECT_EQ(Names(), QStringList{u"Födelsedagar"_qs}) << "the kind not seen gets its default";
    EXPECT_TRUE(Subkeys().contains(saved.GetIdentity())) << "the unreadable report stays saved";
}

TEST_F(ReportPage, TheContextMenuChecksTheViewAndARenameSortsOnlyLater)
{
    ASSERT_TRUE(Open());
    list->SetView(2);
    QStringList checked;
    auto chooseFromMenu = [&](uint32_t command) {
        // The menu runs its own event loop and ShowContextMenu returns only when it closes. The
        // choice is therefore scheduled first and made from within that loop.
        QTimer::singleShot(50, [&checked, command] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                ADD_FAILURE() << "no context menu";
                return;
            }
            QAction* target = nullptr;
            // The view commands are in submenus, so the menus below the top one are searched.
            for (QMenu* m : menu->findChildren<QMenu*>())
                for (QAction* a : m->actions()) {
                    if (a->isChecked())
                        checked.append(a->text());
                    if (a->data().toUInt() == command)
                        target = a;
                }
            // The menu is closed before the command is triggered, so that the command does not run
            // under an open popup.
            menu->close();
            if (target)
                target->trigger();
        });
        list->ShowContextMenu(QPoint(10, 10));
    };
    chooseFromMenu(ID_REPORT_VIEW_DETAILS);
    // The check marks are read before the command runs, so they show the old view: "Lista" for
    // view 2, although the view is 3 afterwards.
    EXPECT_EQ(checked, QStringList{u"&Lista"_qs});
    EXPECT_EQ(list->GetViewMode(), 3);
    checked.clear();
    chooseFromMenu(ID_REPORT_VIEW_LARGE);
    EXPECT_EQ(checked, QStringList{u"&Detaljerad lista"_qs});
    EXPECT_EQ(list->GetViewMode(), 0);

    // A rename through the properties keeps the place until the next sort.
    list->SelectItem(0);
    // Plays the user in the sheet: types a new name on the first page and presses OK, which
    // applies it to the selected report.
    AppTest::OnNextModal([](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        sheet->GetPage(0)->GetDlgItemAs<QLineEdit>(int(IDC_REPORT_NAME))->setText(u"Öppna frågor"_qs);
        sheet->SendCommand(Platform::IDOK);
    });
    page->RunCommand(ID_REPORT_PROPERTIES);
    // The renamed report is still in row 0, although Ö sorts after F. Setting the view sorts the
    // list and moves it to the end.
    EXPECT_EQ(Names(), (QStringList{u"Öppna frågor"_qs, u"Födelsedagar"_qs}));
    list->SetView(1);
    EXPECT_EQ(Names(), (QStringList{u"Födelsedagar"_qs, u"Öppna frågor"_qs}));
}

} // namespace
