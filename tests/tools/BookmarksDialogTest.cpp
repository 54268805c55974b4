// The bookmarks dialog offscreen: its update rules, reordering and removing
// on the copy, making a bookmarked person current while it stays open, and
// the bookmarks command that takes the copy back.
#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/ToolHooks.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Registry.h"
#include "person/PersonListCtrl.h"
#include "platform/Document.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tools/BookmarksDialog.h"
#include "tools/ToolIds.h"
#include "tools/ToolParts.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>

using namespace Tolvhus;

namespace {

// Records the hints of the document's updates in order. Tests compare the whole list, so a missing
// update and a superfluous one both fail.
class HintView : public Platform::CView {
public:
    void OnUpdate(Platform::CView*, int32_t hint, CObject*) override { hints << hint; }
    QList<int32_t> hints;
};

// Copies into a QList so that order and identity can be compared in one expectation; the persons
// are compared by pointer.
QList<CPerson*> ListOf(const CPersons& persons)
{
    QList<CPerson*> list;
    for (CPerson* p : persons)
        list << p;
    return list;
}

// Reads the rows of the list control, not the dialog's own copy, so a move that changed the copy
// without refreshing the list would show up here.
QList<CPerson*> Shown(const CBookmarksDialog& dialog)
{
    QList<CPerson*> list;
    for (int row = 0; row < dialog.GetList()->GetItemCount(); ++row)
        list << dialog.GetList()->GetPersonAt(row);
    return list;
}

int SelectedRow(const CBookmarksDialog& dialog)
{
    int row = 0;
    return dialog.GetList()->GetSelectedItem(row) ? row : -1;
}

// Whether the update rule enables the command; -1 when it leaves it alone.
int Rule(CBookmarksDialog& dialog, uint32_t command)
{
    // A rule that sets no state has to be told apart from one that disables: WasEnableChanged()
    // false gives -1, otherwise the result is 0 or 1.
    Platform::CCmdUI ui(command);
    ui.DoUpdate(&dialog, true);
    return ui.WasEnableChanged() ? int(ui.IsEnabled()) : -1;
}

// OK is enabled once the copy has been edited, so the tests read this as "something was changed".
bool OkEnabled(const CBookmarksDialog& dialog)
{
    return dialog.GetDlgItem(Platform::IDOK)->isEnabled();
}

// Runs the modal dialog of `open` and lets `answer` act on it once it is up;
// a dialog still open after ten seconds fails the test and is closed.
void AnswerModal(const std::function<void()>& open, const std::function<void(Platform::CDialog&)>& answer)
{
    // `open` blocks in the dialog's own event loop, so the answer has to come from a timer that
    // fires inside that loop. Until a CDialog is the active modal window the poll just tries again
    // 5 ms later.
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Platform::CDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        // Set before `answer` runs: if the answer opens an event loop of its own, the poll goes on
        // firing and would otherwise answer a second time.
        answered = true;
        answer(*dialog);
    });
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [&] {
        ADD_FAILURE() << "the modal dialog was not answered";
        // Casts to QDialog, wider than the CDialog above, so that a message box blocking the test
        // is closed as well.
        if (auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            dialog->reject();
    });
    poll.start();
    safety.start(10000);
    open();
    poll.stop();
    safety.stop();
    EXPECT_TRUE(answered) << "no modal dialog was shown";
}

// A dialog whose list fails to refill once.
class CFailingBookmarksDialog : public CBookmarksDialog {
public:
    // Works once: the flag is cleared as the exception is thrown, and the next refill goes to the
    // base class again.
    bool fail = false;

protected:
    void RefillList() override
    {
        if (std::exchange(fail, false))
            throw CException(CException::InvalidParameter, QStringLiteral("refill"), CaptureStackTrace());
        CBookmarksDialog::RefillList();
    }
};

// Gives each test four persons, three of them bookmarked, and a view that listens to the document.
// The dialog is owned here so that TearDown can destroy it while the document and its persons
// still exist.
class BookmarksFixture : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        // Removes settings an earlier run may have left in the registry, before
        // RegInitApplication; TearDown removes this test's own.
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegInitApplication();
        Platform::SetMainWindow(&mainWindow); // the owner of error boxes
        // Keeps message boxes from blocking: the text is noted in `boxes` and the box is rejected
        // at once.
        Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
            boxes << box.text();
            box.reject();
        });
        for (const char* name : {"Anna", "Bo", "Cilla", "David"}) {
            CPerson* p = AddPerson(QString::fromLatin1(name), CPerson::Woman);
            persons << p;
        }
        // Bookmarked in an order of their own: David, Anna, Cilla.
        for (CPerson* p : {persons[3], persons[0], persons[2]}) {
            // A bookmark is held in two places, the ordered list and a flag on the person. Both
            // are set here, because the tests check that the command keeps them in step.
            GetBookmarks()->Add(p);
            p->SetFlags(p->GetFlags() | CPerson::FlagBookmark);
        }
        doc->AddView(&view);
        // Cleared last, so that IsModified() later reflects the test's own actions and not the
        // set-up.
        doc->SetModifiedFlag(false);
    }
    void TearDown() override
    {
        // The dialog goes first, as it holds pointers to the document's persons. View, responder
        // and main window are then detached because they refer to members of this fixture, which
        // is about to be destroyed.
        dialog.reset();
        doc->RemoveView(&view);
        SetReadOnly(false);
        Platform::CMessageBoxService::SetResponder({});
        Platform::SetMainWindow(nullptr);
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegExitApplication();
        AppTest::DocFixture::TearDown();
    }

    // Opens the dialog modeless, so the test goes on at once and can call its handlers directly.
    // The fixture keeps ownership; a second Open() destroys the previous dialog, and references to
    // it are then invalid.
    template <class Dialog = CBookmarksDialog> Dialog& Open()
    {
        auto* d = new Dialog;
        dialog.reset(d);
        // The dialog gets the archive's bookmarks before its window is created, so the list can be
        // filled at creation.
        d->SetPersons(*GetBookmarks());
        EXPECT_TRUE(d->Create());
        d->show();
        return *d;
    }

    QList<CPerson*> persons;
    QWidget mainWindow;
    HintView view;
    QStringList boxes;
    std::unique_ptr<CBookmarksDialog> dialog;
};

} // namespace

// The starting state the other tests build on: David, Anna, Cilla in bookmark order, row 0
// selected, nothing changed yet.
TEST_F(BookmarksFixture, OpensOnTheCopyWithTheFirstRowSelectedAndOkDisabled)
{
    CBookmarksDialog& d = Open();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Bokmärken"));
    EXPECT_FALSE(d.windowIcon().isNull());
    EXPECT_EQ(Shown(d), (QList<CPerson*>{persons[3], persons[0], persons[2]}));
    EXPECT_EQ(SelectedRow(d), 0);
    EXPECT_FALSE(OkEnabled(d));
    EXPECT_EQ(d.GetList()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Bokmärke"));

    CDialogToolbar* toolbar = d.GetToolbar();
    ASSERT_NE(toolbar, nullptr);
    EXPECT_TRUE(toolbar->IsCreated());
    EXPECT_FALSE(toolbar->IsHorizontal());
    EXPECT_EQ(toolbar->GetCommands(), (QList<uint32_t>{ID_BOOKMARK_MOVE_UP, ID_BOOKMARK_MOVE_DOWN, ID_BOOKMARK_REMOVE,
                                                        ID_BOOKMARK_MAKE_CURRENT}));
    const struct {
        uint32_t command;
        const char16_t* tip;
    } tips[] = {{ID_BOOKMARK_MOVE_UP, u"Flytta upp"},
                {ID_BOOKMARK_MOVE_DOWN, u"Flytta ner"},
                {ID_BOOKMARK_REMOVE, u"Ta bort (Delete)"},
                {ID_BOOKMARK_MAKE_CURRENT, u"Gör den markerade personen till aktuell person (Ctrl+A)"}};
    for (const auto& t : tips) {
        bool handled = false;
        EXPECT_EQ(toolbar->GetToolTipText(t.command, handled), QString::fromUtf16(t.tip));
    }
    // The toolbar sits inside its frame.
    const QRect frame = d.GetDlgItem(int(IDC_BOOKMARK_TOOLBAR_FRAME))->geometry();
    EXPECT_TRUE(frame.contains(toolbar->geometry().topLeft()));

    EXPECT_FALSE(OvlTest::SavedScreenshot(d, QStringLiteral("bookmarks.png")).isEmpty());
}

// Runs each combination of rows, selection and read-only against a fresh dialog. With three rows,
// row 0 cannot go up and row 2 cannot go down; a read-only archive leaves only making a person
// current.
TEST_F(BookmarksFixture, UpdateRules)
{
    const struct {
        int rows;
        int selected; // -1: none
        bool readOnly;
        // Without a selection the move-down rule sets no state at all, hence -1, whereas the other
        // four commands are disabled.
        int up, down, remove, removeAll, makeCurrent; // -1: left alone
    } cases[] = {
        {3, 0, false, 0, 1, 1, 1, 1},
        {3, 1, false, 1, 1, 1, 1, 1},
        {3, 2, false, 1, 0, 1, 1, 1},
        {3, -1, false, 0, -1, 0, 0, 0},
        {3, 1, true, 0, 0, 0, 0, 1},
        {3, -1, true, 0, -1, 0, 0, 0},
        {0, -1, false, 0, -1, 0, 0, 0}, // empties the bookmarks: last
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.rows << " rows, row " << c.selected << (c.readOnly ? " read-only" : ""));
        if (c.rows == 0)
            GetBookmarks()->RemoveAll();
        CBookmarksDialog& d = Open();
        if (c.selected < 0)
            d.GetList()->ClearSelection();
        else
            d.GetList()->SelectItem(c.selected);
        // Switched after the dialog is open, so the rules and handlers must ask for the state each
        // time they run.
        SetReadOnly(c.readOnly);
        EXPECT_EQ(Rule(d, ID_BOOKMARK_MOVE_UP), c.up);
        EXPECT_EQ(Rule(d, ID_BOOKMARK_MOVE_DOWN), c.down);
        EXPECT_EQ(Rule(d, ID_BOOKMARK_REMOVE), c.remove);
        EXPECT_EQ(Rule(d, IDC_BOOKMARK_REMOVE_ALL), c.removeAll);
        EXPECT_EQ(Rule(d, ID_BOOKMARK_MAKE_CURRENT), c.makeCurrent);
        // The commands themselves refuse what the rules disable.
        const QList<CPerson*> before = Shown(d);
        // The handlers are called directly, past any disabled button, so they need checks of their
        // own. The rows must stay the same and OK must stay disabled.
        if (c.readOnly || c.selected < 0) {
            d.OnMoveUp();
            d.OnMoveDown();
            d.OnRemove();
            if (c.readOnly)
                d.OnRemoveAll();
            EXPECT_EQ(Shown(d), before);
            EXPECT_FALSE(OkEnabled(d));
        }
        // Back to writable before the next case opens its dialog or empties the bookmarks.
        SetReadOnly(false);
    }
}

TEST_F(BookmarksFixture, MovingAndRemovingEditTheCopyAndEnableOk)
{
    CBookmarksDialog& d = Open();
    CPerson* david = persons[3];
    CPerson* anna = persons[0];
    CPerson* cilla = persons[2];

    d.GetList()->SelectItem(0);
    d.OnMoveDown();
    EXPECT_EQ(Shown(d), (QList<CPerson*>{anna, david, cilla}));
    // The selection follows the moved person: David went from row 0 to row 1, so a repeated
    // command goes on moving him.
    EXPECT_EQ(SelectedRow(d), 1);
    EXPECT_TRUE(OkEnabled(d));
    d.OnMoveUp();
    EXPECT_EQ(Shown(d), (QList<CPerson*>{david, anna, cilla}));
    EXPECT_EQ(SelectedRow(d), 0);
    // Moving past either end does nothing.
    d.OnMoveUp();
    d.GetList()->SelectItem(2);
    d.OnMoveDown();
    // Two attempts past the ends, up from row 0 and down from row 2, have left the order as it
    // was.
    EXPECT_EQ(Shown(d), (QList<CPerson*>{david, anna, cilla}));

    // Removing row 2 selects row 1; removing row 0 selects the new row 0.
    d.OnRemove();
    EXPECT_EQ(Shown(d), (QList<CPerson*>{david, anna}));
    EXPECT_EQ(SelectedRow(d), 1);
    d.GetList()->SelectItem(0);
    d.OnRemove();
    EXPECT_EQ(Shown(d), QList<CPerson*>{anna});
    EXPECT_EQ(SelectedRow(d), 0);

    // The archive's list is untouched until the command takes the copy back.
    EXPECT_EQ(ListOf(*GetBookmarks()), (QList<CPerson*>{david, anna, cilla}));
    // The edited copy is fetched separately from the archive's list: one person here, still three
    // there.
    CPersons result;
    d.GetPersons(result);
    EXPECT_EQ(ListOf(result), QList<CPerson*>{anna});
}

TEST_F(BookmarksFixture, AFailedRefillIsShownAndTheMoveStillCounts)
{
    auto& d = Open<CFailingBookmarksDialog>();
    d.GetList()->SelectItem(0);
    // Armed after opening, so the exception strikes in the refill that belongs to the move.
    d.fail = true;
    d.OnMoveDown();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("refill")});
    // The failed refill must not cut the move short: the selection still goes to row 1 and OK is
    // still enabled.
    EXPECT_EQ(SelectedRow(d), 1);
    EXPECT_TRUE(OkEnabled(d));
    CPersons result;
    d.GetPersons(result);
    // Taken from the copy, where David and Anna have changed places although the list could not be
    // redrawn.
    EXPECT_EQ(ListOf(result), (QList<CPerson*>{persons[0], persons[3], persons[2]}));
}

TEST_F(BookmarksFixture, MakeCurrentKeepsTheDialogAndItsList)
{
    CBookmarksDialog& d = Open();
    const QList<CPerson*> shown = Shown(d);
    d.GetList()->SelectItem(2);
    view.hints.clear();
    // Ctrl+A through the dialog's keys.
    QKeyEvent ctrlA(QEvent::KeyPress, Qt::Key_A, Qt::ControlModifier, QStringLiteral("a"));
    // Sent to the list and not to the dialog itself, so the shortcut has to work while the list
    // receives the keys.
    QCoreApplication::sendEvent(d.GetList(), &ctrlA);
    EXPECT_EQ(GetCurrentPerson(), persons[2]);
    EXPECT_EQ(GetMarkedPerson(), persons[2]);
    EXPECT_EQ(view.hints, QList<int32_t>{HintCurrentPerson});
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(Shown(d), shown);
    // Making a person current acts on the document straight away but does not edit the copy, so
    // there is nothing for OK to take back.
    EXPECT_FALSE(OkEnabled(d));

    // A double-click on a row (which selects it) does the same.
    d.GetList()->SelectItem(0);
    // The signal emitted by hand does not select the row as a real double-click does, which is why
    // the row is selected first.
    emit d.GetList()->RowDoubleClicked(0);
    EXPECT_EQ(GetCurrentPerson(), persons[3]);
    // One history entry for each change of person: Cilla by the keys, David by the double-click.
    EXPECT_EQ(doc->GetHistory().GetCount(), 2);
}

TEST_F(BookmarksFixture, TheCommandTakesTheCopyBackAfterOk)
{
    InstallToolParts();
    // Bo has the flag without being in the list. Taking the copy back has to clear it, so the
    // flags must be made to match the list, not merely updated for the persons removed.
    persons[1]->SetFlags(persons[1]->GetFlags() | CPerson::FlagBookmark); // a stray bit
    AnswerModal([&] { EXPECT_TRUE(Platform::ExecuteCommand(doc.get(), ID_BOOKMARKS)); },
                [&](Platform::CDialog& d) {
                    auto& bookmarks = static_cast<CBookmarksDialog&>(d);
                    // David, Anna, Cilla becomes Anna, David, Cilla; removing row 2 then leaves
                    // Anna and David, in that order.
                    bookmarks.GetList()->SelectItem(0);
                    bookmarks.OnMoveDown();
                    bookmarks.GetList()->SelectItem(2);
                    bookmarks.OnRemove();
                    d.EndDialog(Platform::IDOK);
                });
    EXPECT_EQ(ListOf(*GetBookmarks()), (QList<CPerson*>{persons[0], persons[3]}));
    for (CPerson* p : persons)
        EXPECT_EQ(bool(p->GetFlags() & CPerson::FlagBookmark), p == persons[0] || p == persons[3]) << persons.indexOf(p);
    EXPECT_TRUE(doc->IsModified());
    // One update for the whole change, not one per bookmark.
    EXPECT_EQ(view.hints, QList<int32_t>{HintAll});

    // "Ta bort alla" and OK: no bookmark and no bit is left.
    view.hints.clear();
    AnswerModal([&] { Platform::ExecuteCommand(doc.get(), ID_BOOKMARKS); },
                [&](Platform::CDialog& d) {
                    // Sent as a command, the way the button does it, and not by calling the
                    // handler. This run starts from the two bookmarks the first one left.
                    d.SendCommand(IDC_BOOKMARK_REMOVE_ALL);
                    d.EndDialog(Platform::IDOK);
                });
    EXPECT_TRUE(GetBookmarks()->IsEmpty());
    for (CPerson* p : persons)
        EXPECT_FALSE(p->GetFlags() & CPerson::FlagBookmark);
    EXPECT_EQ(view.hints, QList<int32_t>{HintAll});
    // This fixture's TearDown does not reset the hooks, so the tests that install them clear them
    // at the end.
    SetToolHooks(nullptr);
}

TEST_F(BookmarksFixture, CancelKeepsTheBookmarksAndThePersonMadeCurrent)
{
    InstallToolParts();
    AnswerModal([&] { Platform::ExecuteCommand(doc.get(), ID_BOOKMARKS); },
                [&](Platform::CDialog& d) {
                    auto& bookmarks = static_cast<CBookmarksDialog&>(d);
                    bookmarks.GetList()->SelectItem(1);
                    bookmarks.OnRemove();
                    // After row 1 is removed David is still in row 0, so he becomes current. That
                    // takes effect at once and is not undone by Cancel, unlike the removal.
                    emit bookmarks.GetList()->RowDoubleClicked(0);
                    d.EndDialog(Platform::IDCANCEL);
                });
    EXPECT_EQ(GetCurrentPerson(), persons[3]);
    EXPECT_EQ(ListOf(*GetBookmarks()), (QList<CPerson*>{persons[3], persons[0], persons[2]}));
    // Changing the current person alone does not count as a change to the archive.
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(view.hints, QList<int32_t>{HintCurrentPerson});
    SetToolHooks(nullptr);
}

TEST_F(BookmarksFixture, ReadOnlyArchiveOnlyMakesCurrent)
{
    SetReadOnly(true);
    CBookmarksDialog& d = Open();
    d.GetList()->SelectItem(1);
    // Applies the update rules now, so the state of the remove-all button can be checked below
    // without waiting for the dialog to refresh it.
    d.UpdateDialogControls(&d, false);
    d.OnMoveUp();
    d.OnRemove();
    d.OnRemoveAll();
    EXPECT_EQ(Shown(d), (QList<CPerson*>{persons[3], persons[0], persons[2]}));
    EXPECT_FALSE(OkEnabled(d));
    EXPECT_FALSE(d.GetDlgItem(int(IDC_BOOKMARK_REMOVE_ALL))->isEnabled());
    // Still allowed when read-only: row 1 is Anna, and she becomes current.
    d.OnMakeCurrent();
    EXPECT_EQ(GetCurrentPerson(), persons[0]);
}
