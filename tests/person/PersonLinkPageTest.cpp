// The links page in a property sheet: the link list's views, its commands
// and their enabling rules, renaming, dropped files and dragging, and
// writing back on OK.
#include "EventEditTestSupport.h"
#include "PersonEditingTestSupport.h"

#include "app/ProgramSettings.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "person/LinkListCtrl.h"
#include "person/PersonDialog.h"
#include "person/PersonIds.h"
#include "person/PersonParts.h"
#include "person/PersonPhotoPage.h"
#include "person/PersonLinkPage.h"
#include "platform/PropertySheet.h"

#include <QAbstractItemView>
#include <QAction>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QTest>
#include <QUrl>

#include <gtest/gtest.h>

#include <memory>

using namespace Tolvhus;
using namespace EventTest;
using AppTest::BoxScript;
using Platform::BoxButton;

namespace {

// The document flag decides where an item shows up. The links page lists items that have it set,
// so an item added with document false serves as a picture that has to stay out of the list. The
// returned pointer is the stored object itself, which lets a test tell it from the copies the page
// works on.
CMultimedia* AddItem(CPerson* person, const QString& title, const QString& file, bool document)
{
    CMultimedia* item = NewMultimedia();
    item->SetDocumentFlag(document ? 1 : 0);
    item->SetTitle(title);
    item->SetFile(file);
    person->GetMultimedias().Add(item);
    return item;
}

// Records what the desktop was asked to open.
class UrlRecorder : public QObject {
    Q_OBJECT
public:
    UrlRecorder()
    {
        // QDesktopServices keeps one handler per scheme for the whole process, so each scheme has
        // to be claimed by itself. The slot is looked up by its name as a string; renaming Open
        // without changing this string would still compile but record nothing.
        for (const char* scheme : {"file", "https", "http", "mailto"})
            QDesktopServices::setUrlHandler(QString::fromLatin1(scheme), this, "Open");
    }
    // Takes back the same schemes the constructor claimed, so that later tests do not have their
    // links recorded here. The two scheme lists have to stay alike.
    ~UrlRecorder() override
    {
        for (const char* scheme : {"file", "https", "http", "mailto"})
            QDesktopServices::unsetUrlHandler(QString::fromLatin1(scheme));
    }
    QList<QUrl> opened;

public slots:
    void Open(const QUrl& url) { opened << url; }
};

// Anna's stored items are link, picture, link. The picture in the middle makes row numbers and
// stored positions differ: Brevet is row 1 on the page but item 2 in her list.
class LinkPageTest : public EditFixture {
protected:
    void SetUp() override
    {
        EditFixture::SetUp();
        // The view is a program-wide setting that the page reads when it opens, so it is set
        // before any call of Open and does not depend on what an earlier test left behind.
        g_nLinkPageView = CLinkListCtrl::Details;
        anna = Woman(QStringLiteral("Anna"));
        AddItem(anna, QStringLiteral("Hemsida"), QStringLiteral("https://example.org"), true);
        picture = AddItem(anna, QString(), QStringLiteral("stor.bmp"), false);
        letter = AddItem(anna, QStringLiteral("Brevet"), Path(QStringLiteral("brev.txt")), true);
        // The file is really written, because one test checks that it is still on disk after its
        // link has been removed.
        ASSERT_TRUE(WriteFile(Path(QStringLiteral("brev.txt")), "Kära Anna"));
    }
    void TearDown() override
    {
        // The sheet holds a bare pointer to a page that the fixture owns, so the sheet goes first
        // and is not left pointing at a destroyed page.
        sheet.reset();
        page.reset();
        // Read-only mode and the stored view are shared by the whole program. They are put back
        // here, not in the tests, so that a test leaving early through a failed ASSERT is covered
        // too.
        SetReadOnly(false);
        g_nLinkPageView = 0;
        EditFixture::TearDown();
    }
    // Person and start link are set before the sheet is created, and the list control is fetched
    // after Create. A test that calls this twice must reset the sheet and then the page in
    // between: assigning the new page destroys the old one while the old sheet still refers to it.
    void Open(CPerson* person, CMultimedia* start = nullptr)
    {
        page = std::make_unique<CPersonLinkPage>();
        page->SetPerson(person);
        page->SetStartLink(start);
        sheet = std::make_unique<Platform::CPropertySheet>(QStringLiteral("Personuppgifter"));
        sheet->AddPage(page.get());
        sheet->show();
        ASSERT_TRUE(sheet->Create());
        list = page->GetList();
        ASSERT_NE(list, nullptr);
    }
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts << list->GetItemText(row, column);
        return texts;
    }
    QStringList Titles(const CMultimedias& items) const
    {
        QStringList titles;
        for (const CMultimedia* item : items)
            titles << item->GetTitle();
        return titles;
    }
    // The context menu's enabled items by command.
    QHash<uint32_t, bool> MenuStates()
    {
        // The menu is built anew on every call, so the states follow the current selection and
        // read-only mode. Callers read the result with value(), which gives false for a command
        // that is not in the menu as well as for a greyed one.
        QMenu menu;
        page->FillContextMenu(&menu);
        QHash<uint32_t, bool> states;
        for (QAction* action : menu.actions())
            if (!action->isSeparator())
                states.insert(action->data().toUInt(), action->isEnabled());
        return states;
    }
    // Answers the next link dialog with a file, an address and a description.
    void AnswerLinkDialog(const QString& file, const QString& address, const QString& description)
    {
        // Has to be called before the command that opens the dialog, since that command does not
        // return until the dialog is closed. The texts are captured by value because the answer
        // runs after this function has returned.
        OnNextModal([=](Platform::CDialog& dialog) {
            dialog.GetDlgItemAs<QLineEdit>(IDC_LINK_FILE)->setText(file);
            dialog.GetDlgItemAs<QLineEdit>(IDC_LINK_ADDRESS)->setText(address);
            dialog.GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD)->setText(description);
            dialog.SendCommand(Platform::IDOK);
        });
    }
    void Drop(const QStringList& paths)
    {
        auto* data = new QMimeData;
        QList<QUrl> urls;
        for (const QString& path : paths)
            urls << QUrl::fromLocalFile(path);
        data->setUrls(urls);
        // The drop event borrows the mime data without owning it, so the data is deleted after the
        // handler has returned. The handler is called directly, with no drag session of the window
        // system involved.
        QDropEvent drop(QPointF(5, 5), Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        list->OnDropFiles(&drop);
        delete data;
    }
    void Drag(int fromRow, const QPoint& to)
    {
        QAbstractItemView* view = list->GetView();
        // All positions are in viewport coordinates, as visualRect gives them, and the events go
        // to the viewport, not to the view itself.
        const QPoint from = view->visualRect(view->model()->index(fromRow, 0)).center();
        QTest::mousePress(view->viewport(), Qt::LeftButton, {}, from);
        // Away far enough to start the drag, then to the target.
        for (const QPoint& at : {from + QPoint(0, QApplication::startDragDistance() + 8), to}) {
            // Built by hand so that the event reports the left button as held during the move; the
            // changed button is NoButton, as for any mouse move. With a start distance of 10 the
            // first move lands 18 pixels below the row's centre, enough to count as a drag.
            QMouseEvent move(QEvent::MouseMove, QPointF(at), view->viewport()->mapToGlobal(QPointF(at)),
                             Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
            QCoreApplication::sendEvent(view->viewport(), &move);
        }
        QTest::mouseRelease(view->viewport(), Qt::LeftButton, {}, to);
    }

    CPerson* anna = nullptr;
    // The stored originals, not the page's copies.
    CMultimedia *picture = nullptr, *letter = nullptr;
    // Declared before the sheet: members are destroyed in reverse order, so the sheet goes first
    // here as well.
    std::unique_ptr<CPersonLinkPage> page;
    std::unique_ptr<Platform::CPropertySheet> sheet;
    CLinkListCtrl* list = nullptr;
};

} // namespace

TEST_F(LinkPageTest, ShowsCopiesOfTheLinksInTheStoredView)
{
    Open(anna, letter);
    // The picture without a title is missing, so the two links are rows 0 and 1.
    EXPECT_EQ(Column(0), (QStringList{"Hemsida", "Brevet"}));
    EXPECT_EQ(Column(1), (QStringList{"https://example.org", Path(QStringLiteral("brev.txt"))}));
    EXPECT_EQ(list->GetView()->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Beskrivning"));
    EXPECT_EQ(list->GetView()->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Filnamn"));
    EXPECT_EQ(list->GetViewMode(), CLinkListCtrl::Details);
    // The start link was given as the stored object, but the selection is its counterpart in the
    // working list. Edits made on the page therefore do not touch the person before OK.
    EXPECT_EQ(list->GetSelectedLink(), page->GetWorkingList().GetAt(1));
    EXPECT_NE(list->GetSelectedLink(), letter);
    EXPECT_FALSE(SavedScreenshot(*sheet, QStringLiteral("person-links-page.png")).isEmpty());

    // Without the GEDCOM layer's exchange there is no copy and paste.
    EXPECT_FALSE(MenuStates().value(ID_LINK_COPY));
    EXPECT_FALSE(MenuStates().value(ID_LINK_PASTE));
    EXPECT_TRUE(MenuStates().value(ID_EDIT_LINK));
    // The context menu switches the view and remembers it.
    EXPECT_TRUE(MenuStates().value(ID_LINK_VIEW_DETAILS));
    EXPECT_TRUE(page->Execute(ID_LINK_VIEW_SMALL_ICONS));
    EXPECT_EQ(g_nLinkPageView, CLinkListCtrl::SmallIcons);
    EXPECT_EQ(list->GetViewMode(), CLinkListCtrl::SmallIcons);
    // Filled again here because MenuStates reports whether an item is enabled, not whether it is
    // checked.
    QMenu menu;
    page->FillContextMenu(&menu);
    for (QAction* action : menu.actions())
        if (action->data().toUInt() == ID_LINK_VIEW_SMALL_ICONS || action->data().toUInt() == ID_LINK_VIEW_DETAILS) {
            EXPECT_EQ(action->isChecked(), action->data().toUInt() == ID_LINK_VIEW_SMALL_ICONS);
        }
    EXPECT_TRUE(page->Execute(ID_LINK_VIEW_LARGE_ICONS));
    EXPECT_FALSE(SavedScreenshot(*sheet, QStringLiteral("person-links-page-icons.png")).isEmpty());
}

TEST_F(LinkPageTest, ContextMenuGreysByReadOnlyAndSelection)
{
    CPerson* eva = Woman(QStringLiteral("Eva"));
    // Eva has an item, but it is a picture, so her link list is empty and nothing can be selected.
    // A new link needs no selection and stays enabled.
    AddItem(eva, QString(), QStringLiteral("bild.jpg"), false);
    Open(eva);
    EXPECT_EQ(list->GetItemCount(), 0);
    auto states = MenuStates();
    EXPECT_TRUE(states.value(ID_NEW_LINK));
    for (uint32_t command : {ID_REMOVE_LINK, ID_EDIT_LINK, ID_OPEN_LINK})
        EXPECT_FALSE(states.value(command)) << command;
    sheet.reset();
    page.reset();

    SetReadOnly(true);
    UrlRecorder desktop;
    Open(anna);
    states = MenuStates();
    for (uint32_t command : {ID_NEW_LINK, ID_REMOVE_LINK, ID_EDIT_LINK, ID_LINK_COPY, ID_LINK_PASTE})
        EXPECT_FALSE(states.value(command)) << command;
    // No start link was given, yet opening is enabled and leads to the first link, so the page
    // selects row 0 by itself. Opening changes nothing and is allowed in read-only mode.
    EXPECT_TRUE(states.value(ID_OPEN_LINK));
    EXPECT_TRUE(page->Execute(ID_OPEN_LINK));
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl(QStringLiteral("https://example.org")));
    // Dropping, dragging and renaming do nothing.
    Drop({Path(QStringLiteral("brev.txt"))});
    // Three pixels above the viewport's lower edge lies below the two rows, a place that would
    // move row 0 to the end if dragging were allowed.
    Drag(0, QPoint(5, list->GetView()->viewport()->height() - 3));
    EXPECT_FALSE(list->RenameItem(0, QStringLiteral("Ny")));
    EXPECT_FALSE(list->EditLabel(0));
    EXPECT_EQ(Column(0), (QStringList{"Hemsida", "Brevet"}));
    EXPECT_FALSE(list->IsChanged());
}

TEST_F(LinkPageTest, NewEditRemoveAndOpen)
{
    Open(anna);
    // The scheme is in capitals and the address still has to be accepted; otherwise no third row
    // would appear.
    AnswerLinkDialog(QString(), QStringLiteral("MAILTO:anna@example.org"), QStringLiteral("Post"));
    EXPECT_TRUE(page->Execute(ID_NEW_LINK));
    EXPECT_EQ(Column(0), (QStringList{"Hemsida", "Brevet", "Post"}));
    EXPECT_EQ(list->GetSelectedIndex(), 2);
    EXPECT_TRUE(page->IsModified());
    // Two copied links and the new one. The picture is not part of the working list.
    EXPECT_EQ(page->GetWorkingList().GetCount(), 3u);

    // Adding moved the selection to the new row 2; edit, open and remove all act on the selected
    // row.
    list->SelectItem(1);
    OnNextModal([this](Platform::CDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Redigera länk"));
        EXPECT_EQ(dialog.GetDlgItemAs<QLineEdit>(IDC_LINK_FILE)->text(), Path(QStringLiteral("brev.txt")));
        dialog.GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD)->setText(QStringLiteral("Brev 1899"));
        dialog.SendCommand(Platform::IDOK);
    });
    EXPECT_TRUE(page->Execute(ID_EDIT_LINK));
    EXPECT_EQ(Column(0)[1], QStringLiteral("Brev 1899"));
    EXPECT_EQ(page->GetWorkingList().GetAt(1)->GetTitle(), QStringLiteral("Brev 1899"));

    UrlRecorder desktop;
    emit list->activated(); // a double click
    ASSERT_EQ(desktop.opened.size(), 1);
    EXPECT_EQ(desktop.opened[0], QUrl::fromLocalFile(Path(QStringLiteral("brev.txt"))));

    BoxScript boxes;
    // Answers are used in order. The first removal is declined and leaves three rows, the second
    // is confirmed. Execute returns true both times, so its result tells that the command was
    // handled, not that a link went away.
    boxes.answers = {BoxButton::No, BoxButton::Yes};
    EXPECT_TRUE(page->Execute(ID_REMOVE_LINK));
    EXPECT_EQ(list->GetItemCount(), 3);
    EXPECT_TRUE(page->Execute(ID_REMOVE_LINK));
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Vill du ta bort länken?"));
    EXPECT_EQ(boxes.boxes[0].defaultButton, BoxButton::No);
    EXPECT_EQ(Titles(page->GetWorkingList()), (QStringList{"Hemsida", "Post"}));
    // Removing a link drops the reference and leaves the file alone.
    EXPECT_TRUE(QFile::exists(Path(QStringLiteral("brev.txt"))));
}

TEST_F(LinkPageTest, RenameDropAndDrag)
{
    Open(anna);
    // An empty title is allowed and reaches the working copy at once.
    EXPECT_TRUE(list->RenameItem(0, QString()));
    EXPECT_TRUE(page->GetWorkingList().GetAt(0)->GetTitle().isEmpty());
    EXPECT_TRUE(page->IsModified());

    // A dot in a folder's name does not shorten the title.
    QDir().mkpath(Path(QStringLiteral("Släkt.1900")));
    const QString brev = Path(QStringLiteral("Släkt.1900/Brev.docx"));
    ASSERT_TRUE(WriteFile(brev, "docx"));
    ASSERT_TRUE(WriteFile(Path(QStringLiteral("Släkt.1900/README")), "x"));
    // The title is the file name without its extension: Släkt.1900/Brev.docx gives Brev. README
    // has no extension, so the last dot in its path belongs to the folder, and cutting there would
    // leave Släkt. Dropped files are added at the end in the order given, and the last one is
    // selected.
    Drop({brev, Path(QStringLiteral("Släkt.1900/README"))});
    EXPECT_EQ(Column(0), (QStringList{"", "Brevet", "Brev", "README"}));
    EXPECT_EQ(Column(1)[2], brev);
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    EXPECT_EQ(page->GetWorkingList().GetCount(), 4u);

    // Onto empty space below the items: to the end.
    list->SetViewMode(CLinkListCtrl::Details);
    list->SetChanged(false);
    // Row 0, the link whose title was emptied, moves to index 3 and the other three move up one
    // step. The working list has to follow the same order, and the selection follows the moved
    // row.
    Drag(0, QPoint(5, list->GetView()->viewport()->height() - 3));
    EXPECT_EQ(Column(0), (QStringList{"Brevet", "Brev", "README", ""}));
    EXPECT_EQ(Titles(page->GetWorkingList()), (QStringList{"Brevet", "Brev", "README", ""}));
    EXPECT_EQ(list->GetSelectedIndex(), 3);
    // Onto its own place: the order stays, a change all the same.
    list->SetChanged(false);
    const QRect second = list->GetView()->visualRect(list->GetView()->model()->index(1, 0));
    // The pointer first leaves the row to get past the start distance and then comes back to it,
    // so a real drag ends on its own row.
    Drag(1, second.center() + QPoint(0, 1));
    EXPECT_EQ(Column(0), (QStringList{"Brevet", "Brev", "README", ""}));
    EXPECT_TRUE(list->IsChanged());
    // Up onto the first row.
    Drag(2, list->GetView()->visualRect(list->GetView()->model()->index(0, 0)).center());
    // The dragged row takes the place of the row it is dropped on: README goes from 2 to 0, and
    // Brevet and Brev move down one step.
    EXPECT_EQ(Column(0), (QStringList{"README", "Brevet", "Brev", ""}));
}

TEST_F(LinkPageTest, OkPutsTheLinksAfterThePictures)
{
    Open(anna);
    // Nothing was edited, yet OK writes the list back. Stored order Hemsida, picture, Brevet
    // becomes picture, Hemsida, Brevet, and the person's date of change is set to today.
    sheet->SendCommand(Platform::IDOK);
    const CMultimedias& items = anna->GetMultimedias();
    ASSERT_EQ(items.GetCount(), 3u);
    // Compared by pointer: the picture has to remain the same object, while the links are compared
    // by title.
    EXPECT_EQ(items.GetAt(0), picture);
    EXPECT_EQ(Titles(items), (QStringList{"", "Hemsida", "Brevet"}));
    EXPECT_EQ(anna->GetLastChanged().FormatForInput(CLanguage()), CDate::Today().FormatForInput(CLanguage()));
}

// Both pages in the person dialog, as the program registers them.
TEST_F(LinkPageTest, PersonDialogWritesThePicturesThenTheLinks)
{
    InstallPersonParts();
    // Links first in the stored list.
    CMultimedias& items = anna->GetMultimedias();
    // The same pointer is taken out and added again at the end, which relies on RemoveAt not
    // deleting the item. The order is now Hemsida, Brevet, picture.
    items.RemoveAt(items.Find(picture));
    items.Add(picture);
    const auto run = [this](const QString& startPage, CMultimedia* start, bool ok) {
        CPersonDialog dialog(QStringLiteral("Personuppgifter"));
        dialog.SetPerson(anna);
        dialog.SetStartPage(startPage);
        dialog.SetSelectedMultimedia(start);
        // DoModal blocks, so the second function does its work while the dialog is open. The value
        // returned is the dialog's own result.
        return PersonTest::AnswerModal<int>([&] { return dialog.DoModal(); }, [&](Platform::CDialog& d) {
            auto& sheet = static_cast<CPersonDialog&>(d);
            auto* links = dynamic_cast<CPersonLinkPage*>(sheet.GetActivePage());
            ASSERT_NE(links, nullptr);
            // Compared by title because the list selects a copy of the start link, not the object
            // itself.
            EXPECT_EQ(links->GetList()->GetSelectedLink()->GetTitle(), start->GetTitle());
            links->GetList()->RenameItem(0, QStringLiteral("Webben"));
            EXPECT_TRUE(sheet.IsPersonModified());
            // The photo page is the tab just before the links. Leaving the links page before OK or
            // Cancel shows that its edits count even when it is not the active page.
            sheet.SetActivePage(sheet.GetActiveIndex() - 1);
            EXPECT_NE(dynamic_cast<CPersonPhotoPage*>(sheet.GetActivePage()), nullptr);
            sheet.SendCommand(ok ? Platform::IDOK : Platform::IDCANCEL);
        });
    };
    BoxScript boxes;
    // Cancelling with a modified person raises a question, and this one answer is for the first
    // run.
    boxes.answers = {BoxButton::No}; // do not save
    EXPECT_EQ(run(QStringLiteral("Links"), letter, false), Platform::IDCANCEL);
    // The rename was made on a copy, so after Cancel both titles and order are as before. The
    // stored link is therefore still there to start the second run.
    EXPECT_EQ(Titles(items), (QStringList{"Hemsida", "Brevet", ""}));
    EXPECT_EQ(items.GetAt(2), picture);

    EXPECT_EQ(run(QStringLiteral("Links"), letter, true), Platform::IDOK);
    // The picture was stored last but is written first, followed by the links in page order, now
    // with the new title.
    EXPECT_EQ(Titles(items), (QStringList{"", "Webben", "Brevet"}));
    EXPECT_FALSE(items.GetAt(0)->IsDocument());
    // Registered pages belong to the program, not to the dialog, so both tabs are cleared for the
    // tests that follow.
    for (int tab : {CPersonDialog::TabPhotos, CPersonDialog::TabLinks})
        CPersonDialog::RegisterPage(tab, QString(), nullptr);
}

#include "PersonLinkPageTest.moc"
