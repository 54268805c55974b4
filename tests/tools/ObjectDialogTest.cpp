// The objects dialog offscreen: the tree's roots and how they fill, what a
// selection lists, creating, editing and deleting places and sources,
// renaming and merging, editing a person from the list, and the result the
// document gets. The place, source, citation, picture and person dialogs are
// answered by fake editors, message boxes by the box script.
#include "tests/tools/ToolTestSupport.h"

#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/PersonDialogHooks.h"
#include "app/ToolHooks.h"
#include "app/controls/LabelEdit.h"
#include "model/AutoComplete.h"
#include "model/Collections.h"
#include "model/EventType.h"
#include "model/FamilyArchive.h"
#include "model/Families.h"
#include "model/Persons.h"
#include "person/PersonListCtrl2.h"
#include "person/PhotoCtrl.h"
#include "platform/Command.h"
#include "platform/MessageBoxService.h"
#include "tests/app/AppTestSupport.h"
#include "tools/ObjectDialog.h"
#include "tools/ObjectEditors.h"
#include "tools/ObjectTreeCtrl.h"
#include "tools/ToolIds.h"
#include "tools/ToolParts.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QMenu>
#include <QTest>
#include <QTimer>

#include <deque>

using namespace Tolvhus;
using namespace ToolTest;
using Root = CObjectTreeCtrl::Root;
using AppTest::BoxButton;

namespace {

// The dialogs the objects dialog opens, answered from a script.
struct FakeEditors : CObjectEditors {
    // One queue serves both kinds of new name, and each ask takes the front entry. A test that
    // scripts two names therefore needs two asks to use them up.
    std::deque<QString> names; // new place and source names; none: cancelled
    // A handler may change the record it is given, and its result stands for OK (true) or Cancel
    // (false). A handler left unset counts as Cancel.
    std::function<bool(CPlace&)> place;
    std::function<bool(CSource&)> source;
    std::function<bool(CSourceCitation&)> citation;
    std::function<bool(CMultimedia*)> picture;
    // With the queue empty the answer is false and the name is left as it was. Otherwise the front
    // name is handed out and removed, so a later ask can't get it again.
    bool NextName(QString& name)
    {
        if (names.empty())
            return false;
        name = names.front();
        names.pop_front();
        return true;
    }
    bool AskNewPlaceName(QWidget*, QString& name) override { return NextName(name); }
    bool AskNewSourceName(QWidget*, QString& name) override { return NextName(name); }
    // The handler is tested before it is called, because calling an empty std::function throws.
    // This gives the cancelled answer when a test scripts nothing.
    bool EditPlace(QWidget*, CPlace& p) override { return place && place(p); }
    bool EditSource(QWidget*, CSource& s) override { return source && source(s); }
    bool EditCitation(QWidget*, CSourceCitation& c) override { return citation && citation(c); }
    bool EditPicture(QWidget*, CMultimedia* m) override { return picture && picture(m); }
};

// The person dialog behind the document's person editing: notes how it was
// opened and answers OK when the script changed the person.
struct FakePersonDialog : CPersonDialogHooks {
    struct Call {
        CPerson* person;
        QString caption;
        QString page;
        CEvent* event;
        CMultimedia* object;
    };
    // The calls add up until a test clears them. The entries are plain pointers and may outlive
    // their records, so they are for comparing, not for following.
    std::vector<Call> calls;
    // Runs in place of the user. It may alter or delete records of the person, and returns true if
    // the dialog is to end with OK.
    std::function<bool(CPerson*)> answer;

    int RunPersonDialog(CPerson* p, const CPersonDialogOptions& options) override
    {
        // The call is noted before the answer runs, since the answer may delete the very event or
        // object that the options name.
        calls.push_back({p, options.m_strCaption, options.m_strStartPage, options.m_pSelectedEvent,
                         options.m_pSelectedMultimedia});
        // With no answer set the dialog counts as cancelled, so opening it changes nothing by
        // itself.
        return answer && answer(p) ? Platform::IDOK : Platform::IDCANCEL;
    }
    int SelectSpouse(CPerson*, CPerson*&) override { return Platform::IDCANCEL; }
    int SelectSecondParent(CPerson*, CPerson*&) override { return Platform::IDCANCEL; }
};

// Builds a note with its text in slot 0, the slot in which the author note is read back after an
// edit.
CNote NoteOf(const QString& text)
{
    CNote note;
    note.SetText(0, text);
    return note;
}

// Holds the fakes and the dialog for each test. Records are normally made first and the dialog
// opened after them; the fakes are fields, so a test can change their script while the dialog is
// open.
class ObjectDialogTest : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        // The own event names and completion lists are reached through free functions and not
        // through the fixture, so they are emptied both before and after a test to keep names from
        // leaking into the next one.
        ClearOwnEventNames();
        ClearAutoCompleteLists();
        // From here on the program holds pointers to two fields of this fixture. TearDown must
        // take both back before the fixture goes away.
        SetObjectEditors(&editors);
        // The hooks in force before are kept, because TearDown puts them back instead of clearing
        // them.
        previousPersonDialog = SetPersonDialogHooks(&personDialog);
    }
    void TearDown() override
    {
        // The dialog goes first, while the fakes and the document it may still refer to are in
        // place.
        dialog.reset();
        SetObjectEditors(nullptr);
        SetPersonDialogHooks(previousPersonDialog);
        ClearOwnEventNames();
        ClearAutoCompleteLists();
        // Some tests end read-only. Without this the next test would start with creating and
        // renaming refused.
        SetReadOnly(false);
        AppTest::DocFixture::TearDown();
    }

    // Creates and shows the dialog on the archive as it stands. A second call would replace the
    // first dialog, which makes references taken from it invalid.
    CObjectDialog& Open()
    {
        dialog = std::make_unique<CObjectDialog>();
        // EXPECT and not ASSERT, as the ASSERT macros return without a value and can't be used in
        // a function that returns one.
        EXPECT_TRUE(dialog->Create());
        dialog->show();
        return *dialog;
    }
    CObjectTreeCtrl& Tree() { return *dialog->GetTree(); }
    CPersonListCtrl2& List() { return *dialog->GetPersonList(); }

    // Looks the name up before creating, so asking twice for one name gives the same place. A note
    // is set only when its text is not empty, so an existing note isn't cleared by leaving the
    // argument out.
    CPlace* Place(const QString& name, const QString& note = QString())
    {
        bool created = false;
        CPlace* place = GetDoc()->GetArchive().FindOrCreatePlace(name, created);
        if (!note.isEmpty())
            place->SetNote(NoteOf(note));
        return place;
    }
    // Unlike Place, this makes a new source on each call without looking the name up, so two calls
    // with one name give two sources.
    CSource* Source(const QString& name)
    {
        CSource* source = NewSource();
        source->SetName(name);
        GetSources()->Add(source);
        return source;
    }
    // Sets the event's single citation. The source may be null, which gives a citation that has a
    // reference but names no source.
    static void Cite(CEvent* event, CSource* source, const QString& reference, const QString& note = QString())
    {
        CSourceCitation citation;
        citation.SetSource(source);
        citation.SetReference(reference);
        if (!note.isEmpty())
            citation.SetNote(NoteOf(note));
        event->SetCitation(citation);
    }

    // Opens the root and selects its child of that text (the root for an
    // empty text).
    QTreeWidgetItem* Select(int root, const QString& text = QString())
    {
        // The root is selected before it is opened, and opening it is what fills it with its
        // children. Looking for the child before that would find at most the placeholder.
        QTreeWidgetItem* rootItem = Tree().GetRoot(root);
        Tree().SelectItem(rootItem);
        rootItem->setExpanded(true);
        // Only a null string means the root. An empty string that isn't null, such as one made
        // from "", goes on to the search and looks for an item without a text.
        if (text.isNull())
            return rootItem;
        // The comparison is exact and minds case, and the first match wins. Of two pictures with
        // the same file, the upper one is selected.
        for (int i = 0; i < rootItem->childCount(); ++i) {
            if (rootItem->child(i)->text(0) == text) {
                Tree().SelectItem(rootItem->child(i));
                return rootItem->child(i);
            }
        }
        // This records the failure without leaving the test, so the caller still gets the null
        // pointer back.
        ADD_FAILURE() << "no item " << text.toStdString();
        return nullptr;
    }
    // A null item gives an empty list. A child without a text gives an empty string, so a single
    // unnamed marker reads as a list of one empty entry, which differs from no children at all.
    static QStringList Texts(const QTreeWidgetItem* item)
    {
        QStringList texts;
        for (int i = 0; item && i < item->childCount(); ++i)
            texts << item->child(i)->text(0);
        return texts;
    }
    // Puts each row together as the person's name, a bar and the row's own text. A person listed
    // for a marriage gives "Anna Holm|" and the event's name; one listed without an event gives
    // "Anna Holm|".
    QStringList Rows()
    {
        QStringList rows;
        for (int i = 0; i < List().GetItemCount(); ++i)
            rows << Name(List().GetPersonAt(i)) + u'|' + List().GetRowText(i);
        return rows;
    }
    // True means that the dialog took the command, not that anything changed: an edit that is
    // cancelled, or that fails with an exception, gives true as well. A new place while read-only
    // gives false.
    bool Run(uint32_t id) { return dialog->SendCommand(id); }
    bool Enabled(uint32_t id) { return dialog->IsCommandEnabled(id); }

    FakeEditors editors;
    FakePersonDialog personDialog;
    CPersonDialogHooks* previousPersonDialog = nullptr;
    // Declared last, so it would be destroyed before the fakes above it even if TearDown had not
    // already reset it.
    std::unique_ptr<CObjectDialog> dialog;
};

} // namespace

// ---------------------------------------------------------------- opening

TEST_F(ObjectDialogTest, EmptyArchiveShowsNineClosedRootsAndNothingToDo)
{
    Open();
    ASSERT_EQ(Tree().topLevelItemCount(), 9);
    // The order counts: each name is compared with the root at the same position.
    const QStringList roots = {"Platser", "Källor", "Bilder", "Länkar", "Egna personliga händelser",
                               "Egna familjehändelser", "Titlar", "Yrken", "Dödsorsaker"};
    for (int i = 0; i < 9; ++i) {
        EXPECT_EQ(Tree().topLevelItem(i)->text(0), roots[i]);
        // A root with nothing to list has no placeholder child, and without a child the tree
        // offers no way to expand it.
        EXPECT_EQ(Tree().topLevelItem(i)->childCount(), 0) << "no expand button";
    }
    EXPECT_EQ(List().GetItemCount(), 0);
    for (uint32_t id : {ID_DELETE_OBJECT, ID_EDIT_OBJECT, ID_EDIT_PERSON, ID_OBJECT_MAKE_CURRENT})
        EXPECT_FALSE(Enabled(id)) << id;
    // Creating needs no selection and no records, so it is offered even here.
    EXPECT_TRUE(Enabled(ID_NEW_PLACE));
    EXPECT_FALSE(Tree().IsChanged());
}

// The modal run's result, and what the document does with it.
TEST_F(ObjectDialogTest, DocumentMarksTheArchiveModifiedOnlyAfterAChange)
{
    // Puts the tool side in place that answers ID_OBJECTS for the document. It is taken out again
    // at the end of the test.
    InstallToolParts();
    // Collects the hints the document sends to its views, which shows both whether an update came
    // and how many did.
    struct HintView : Platform::CView {
        void OnUpdate(Platform::CView*, int32_t hint, CObject*) override { hints << hint; }
        QList<int32_t> hints;
    } view;
    // The view is a local object, so it must be taken off the document before the function ends.
    doc->AddView(&view);
    Place(QStringLiteral("Uppsala"));
    struct Case {
        const char* name;
        bool change;
    } cases[] = {{"browsing only", false}, {"a new place", true}};
    // Browsing runs first. Both runs share one document, and the flag and the hints are reset for
    // each, so what the place made beforehand did to them doesn't count.
    for (const Case& c : cases) {
        doc->SetModifiedFlag(false);
        view.hints.clear();
        bool ran = false;
        // The command below doesn't return until the modal dialog is closed. If the script fails
        // to close it, this timer records a failure and closes the window, so the run doesn't
        // hang.
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [] {
            ADD_FAILURE() << "the dialog did not close";
            if (QWidget* w = QApplication::activeModalWidget())
                w->close();
        });
        safety.start(20000);
        // Queued before the command is sent and run by the dialog's own event loop, since nothing
        // after the command can run while the dialog is open.
        QTimer::singleShot(0, [&] {
            auto* modal = qobject_cast<CObjectDialog*>(QApplication::activeModalWidget());
            // Inside a lambda ASSERT leaves only the lambda. The flag below then stays false, and
            // the check after the command reports it.
            ASSERT_NE(modal, nullptr);
            ran = true;
            if (c.change) {
                editors.names.push_back(QStringLiteral("Enköping"));
                modal->SendCommand(ID_NEW_PLACE);
            }
            // Both runs end with reject(), so the document can't tell them apart by how the dialog
            // was closed, only by whether something was changed.
            modal->reject();
        });
        ASSERT_TRUE(doc->OnCmdMsg(ID_OBJECTS, Platform::CN_COMMAND, nullptr)) << c.name;
        // Stopped before the next round, so that a late timeout can't close a window it wasn't
        // meant for.
        safety.stop();
        EXPECT_TRUE(ran) << c.name;
        EXPECT_EQ(doc->IsModified(), c.change) << c.name;
        // A change sends exactly one HintAll, and browsing sends nothing at all.
        EXPECT_EQ(view.hints, c.change ? QList<int32_t>{HintAll} : QList<int32_t>()) << c.name;
    }
    doc->RemoveView(&view);
    SetToolHooks(nullptr);
    // The new place is in the archive although the dialog was rejected: changes take effect at
    // once and aren't undone by closing.
    EXPECT_NE(GetPlaces()->FindByName(QStringLiteral("Enköping")), nullptr);
}

// ---------------------------------------------------------------- filling

TEST_F(ObjectDialogTest, RootsListTheArchivesObjectsAndTexts)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* bo = Man(QStringLiteral("Bo"));
    // The note is what gives this place a child in the tree; the other two places have none.
    CPlace* noted = Place(QStringLiteral("Östra Ryd"), QStringLiteral("Kyrkby"));
    // Written in lower case and added after a place that sorts last, so neither the order of
    // adding nor an order by character code would give the expected list.
    Place(QStringLiteral("alby"));
    Place(QStringLiteral("Berga"));
    // Both persons have an entry for the same picture file. Pictures are listed one item for each
    // entry, so the file appears twice, while the links below are joined.
    AddFile(anna, QStringLiteral("C:\\bilder\\gård.jpg"), false);
    AddFile(bo, QStringLiteral("C:\\bilder\\gård.jpg"), false);
    // This link and the next differ only by case, in title as well as in file name, and share one
    // item. It shows the text of the first, "Brev".
    CMultimedia* link = AddFile(anna, QStringLiteral("C:\\Dok\\Brev.PDF"), true);
    link->SetTitle(QStringLiteral("Brev"));
    AddFile(bo, QStringLiteral("c:\\dok\\brev.pdf"), true)->SetTitle(QStringLiteral("BREV"));
    // No title is set, so the item shows the file name without its folder.
    AddFile(bo, QStringLiteral("C:\\dok\\karta.png"), true);

    CSource* church = Source(QStringLiteral("Kyrkbok"));
    CFamily* family = Family(bo, anna);
    CEvent* marriage = AddFamilyEvent(family, 27, Exact(1900));
    // The family is reached from both partners, so a walk over persons meets this citation twice.
    // It must still be listed once.
    Cite(marriage, church, QStringLiteral("s. 4"));
    Cite(AddEvent(anna, 1, Exact(1880)), church, QString());                            // nothing to show
    Cite(AddEvent(anna, 2, Exact(1880)), church, QString(), QStringLiteral("Läst"));     // a note only
    Cite(AddEvent(bo, 1, Exact(1878)), church, QStringLiteral("s. 1"));

    // Added in falling order, so that the sorted result "Arv", "Resa" can't come from the order of
    // adding.
    for (const QString& name : {QStringLiteral("Resa"), QStringLiteral("Arv")}) {
        CEvent* own = AddEvent(anna, 200, Exact(1901));
        own->SetText(name);
    }
    bo->SetTitle(QStringLiteral("Kyrkoherde"));
    anna->SetTitle(QStringLiteral("Fru"));
    // The roots for texts take their items from the completion lists. These must be rebuilt after
    // the records are set and before the dialog opens, or the new titles wouldn't be there.
    RebuildNameCompletionLists();
    (void)noted;

    Open();
    for (int root = 0; root < Root::RootCount; ++root) {
        // No record above gives these three roots a text, so they stay without a placeholder. The
        // other six hold one unnamed child until they are opened.
        const bool empty =
            root == Root::RootOwnFamilyEvents || root == Root::RootOccupations || root == Root::RootCausesOfDeath;
        EXPECT_EQ(Texts(Tree().GetRoot(root)), empty ? QStringList() : QStringList(QString()))
            << "a closed root holds a placeholder when it has something to list " << root;
    }

    for (int root = 0; root < Root::RootCount; ++root)
        Tree().GetRoot(root)->setExpanded(true);
    QTreeWidgetItem* places = Tree().GetRoot(Root::RootPlaces);
    EXPECT_EQ(Texts(places), QStringList({"alby", "Berga", "Östra Ryd"})) << "Swedish order, case ignored";
    // Child 2 is Östra Ryd, the place with the note. Its marker has no text of its own.
    EXPECT_EQ(Texts(places->child(2)), QStringList(QString())) << "one unnamed note marker";
    EXPECT_EQ(places->child(0)->childCount(), 0);

    EXPECT_EQ(Texts(Tree().GetRoot(Root::RootPictures)),
              QStringList({"C:\\bilder\\gård.jpg", "C:\\bilder\\gård.jpg"}));
    EXPECT_EQ(Texts(Tree().GetRoot(Root::RootLinks)), QStringList({"Brev", "karta.png"}))
        << "title and file name alike but for case: one item; no title: the file name";
    // The two link items add one icon each: three link entries were made, but two of them share an
    // item. Pictures add none.
    EXPECT_EQ(Tree().GetImages().size(), CObjectTreeCtrl::FixedImageCount + 2);

    QTreeWidgetItem* sources = Tree().GetRoot(Root::RootSources);
    ASSERT_EQ(Texts(sources), QStringList("Kyrkbok"));
    // Four citations were made. The one without reference and note is dropped, and the rest are
    // sorted by reference, with the empty text first.
    EXPECT_EQ(Texts(sources->child(0)), QStringList({"", "s. 1", "s. 4"}))
        << "the family's citation once; the empty one with a note, not the one without";

    EXPECT_EQ(Texts(Tree().GetRoot(Root::RootOwnPersonEvents)), QStringList({"Arv", "Resa"}));
    EXPECT_EQ(Texts(Tree().GetRoot(Root::RootTitles)), GetTitleList().GetList());
    EXPECT_EQ(Tree().GetRoot(Root::RootOccupations)->childCount(), 0);

    // A refill drops the links' icons and fills again only when opened.
    Tree().Refill();
    EXPECT_EQ(Tree().GetImages().size(), CObjectTreeCtrl::FixedImageCount);
    EXPECT_FALSE(Tree().IsFilled(Root::RootLinks));
}

// ---------------------------------------------------------------- selection

TEST_F(ObjectDialogTest, SelectionSetsKindKeyPictureAndPersons)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* bo = Man(QStringLiteral("Bo"));
    CPlace* church = Place(QStringLiteral("Kyrkan"), QStringLiteral("Riven"));
    CPlace* unused = Place(QStringLiteral("Ödegården"));
    CSource* book = Source(QStringLiteral("Kyrkbok"));
    CEvent* marriage = AddFamilyEvent(Family(bo, anna), 27, Exact(1900));
    // The place and the source are used only by a family event, so both partners are expected as
    // rows, each with the name of the event.
    marriage->SetPlace(church);
    Cite(marriage, book, QStringLiteral("s. 4"));
    CMultimedia* photo = AddFile(anna, QStringLiteral("C:\\bild.jpg"), false);
    CMultimedia* letter = AddFile(bo, QStringLiteral("C:\\brev.pdf"), true);
    CEvent* death = AddEvent(bo, 17, Exact(1950));
    death->SetExtraText(QStringLiteral("Lunginflammation"));
    bo->SetOccupation(QStringLiteral("Smed"));
    bo->SetTitle(QStringLiteral("Fältväbel"));
    RebuildNameCompletionLists();
    // Puts a title in the list that no person has, which gives the case below where the item
    // exists but lists nobody.
    ReplaceTitleCompletion(QStringLiteral("Ingen"), QStringLiteral("Ingen"));
    Open();

    const QString marriageName = TypeName(27);
    const QString deathName = TypeName(17);
    // One selection and what it should give. With note set, the item's first child is selected
    // instead: the note marker of a place, or a citation of a source.
    struct Case {
        int root;
        QString text;
        bool note;
        // A place and its note marker have different kinds, 1 and 2, while a source and its
        // citation share kind 3.
        int kind;
        // The key depends on the kind: the record's identity for places and sources, the number of
        // the entry for pictures and links, the text itself for the rest. A child item has the key
        // of its parent.
        QString key;
        QStringList rows;
    } cases[] = {
        {Root::RootPlaces, "Kyrkan", false, 1, CObjectTreeCtrl::IdentityKey(church->GetIdentity()),
         {"Anna Holm|" + marriageName, "Bo Holm|" + marriageName}},
        {Root::RootPlaces, "Kyrkan", true, 2, CObjectTreeCtrl::IdentityKey(church->GetIdentity()),
         {"Anna Holm|" + marriageName, "Bo Holm|" + marriageName}},
        {Root::RootSources, "Kyrkbok", false, 3, CObjectTreeCtrl::IdentityKey(book->GetIdentity()),
         {"Anna Holm|" + marriageName, "Bo Holm|" + marriageName}},
        {Root::RootSources, "Kyrkbok", true, 3, CObjectTreeCtrl::IdentityKey(book->GetIdentity()),
         {"Anna Holm|" + marriageName, "Bo Holm|" + marriageName}},
        {Root::RootPictures, "C:\\bild.jpg", false, 5, QString::number(photo->GetId()), {"Anna Holm|"}},
        {Root::RootLinks, "brev.pdf", false, 6, QString::number(letter->GetId()), {"Bo Holm|"}},
        {Root::RootOccupations, "Smed", false, 9, "Smed", {"Bo Holm|"}},
        {Root::RootTitles, "Fältväbel", false, 10, "Fältväbel", {"Bo Holm|"}},
        {Root::RootTitles, "Ingen", false, 10, "Ingen", {}},
        {Root::RootCausesOfDeath, "Lunginflammation", false, 11, "Lunginflammation", {"Bo Holm|" + deathName}},
    };
    // The order of the cases matters after the loop, where the kind left behind by the last case
    // is checked.
    for (const Case& c : cases) {
        QTreeWidgetItem* item = Select(c.root, c.text);
        ASSERT_NE(item, nullptr);
        if (c.note) {
            // Exactly one child is required, so that child(0) is certain to be the note marker or
            // the single citation.
            ASSERT_EQ(item->childCount(), 1);
            Tree().SelectItem(item->child(0));
        }
        EXPECT_EQ(Tree().GetSelectionKind(), c.kind) << c.text.toStdString();
        EXPECT_EQ(Tree().GetSelectionKey(), c.key) << c.text.toStdString();
        EXPECT_EQ(Rows(), c.rows) << c.text.toStdString();
        // The picture box holds a record only for kind 5. Going on to any other kind must empty it
        // again.
        EXPECT_EQ(dialog->GetPhotoCtrl()->GetMultimedia(), c.kind == 5 ? photo : nullptr);
        // This includes the title "Ingen", which nobody has: an empty list of persons isn't enough
        // to allow deleting.
        EXPECT_FALSE(Enabled(ID_DELETE_OBJECT)) << "in use: " << c.text.toStdString();
        EXPECT_EQ(Enabled(ID_EDIT_PERSON), !c.rows.isEmpty());
        // Relies on the order of the Root values. Places, sources and pictures can be edited; the
        // roots after them can't.
        EXPECT_EQ(Enabled(ID_EDIT_OBJECT), c.root <= Root::RootPictures) << c.text.toStdString();
    }

    // A root keeps the last kind and key and lists nobody.
    Select(Root::RootPlaces);
    // The last case was a cause of death, kind 11, and selecting a root doesn't overwrite it. The
    // kind alone therefore doesn't tell what is selected now.
    EXPECT_EQ(Tree().GetSelectionKind(), 11);
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_FALSE(Enabled(ID_DELETE_OBJECT));

    Select(Root::RootPlaces, unused->GetName());
    EXPECT_TRUE(Enabled(ID_DELETE_OBJECT));
}

TEST_F(ObjectDialogTest, PopupMenuGreysWhatTheItemDoesNotAllow)
{
    Place(QStringLiteral("Berga"));
    RebuildNameCompletionLists();
    Open();
    // Selected first, as the right click does.
    auto states = [&](QTreeWidgetItem* item) {
        // The state of the entries depends on the selection, so the item is selected before the
        // menu is filled.
        Tree().SelectItem(item);
        QMenu menu;
        Tree().FillPopupMenu(&menu, item);
        // One sign for each entry, plus when it is enabled and minus when it isn't, with
        // separators left out. A root gives "++---": the two ways of creating are open, while
        // renaming, editing and deleting need an item.
        QString s;
        for (QAction* a : menu.actions())
            if (!a->isSeparator())
                s += a->isEnabled() ? u'+' : u'-';
        return s;
    };
    // New place, new source, rename, edit, delete.
    EXPECT_EQ(states(Select(Root::RootPlaces, "Berga")), QStringLiteral("+++++"));
    EXPECT_EQ(states(Tree().GetRoot(Root::RootPictures)), QStringLiteral("++---"));
    // Set while the dialog is open: the menu and the commands must follow the state at the time of
    // asking.
    SetReadOnly(true);
    EXPECT_EQ(states(Select(Root::RootPlaces, "Berga")), QStringLiteral("---++"))
        << "read-only: no creating or renaming; editing and deleting stay";
    EXPECT_FALSE(Enabled(ID_NEW_PLACE));
    EXPECT_TRUE(Enabled(ID_EDIT_OBJECT));
}

// A family without partners is reached through no person: its event still
// keeps the place from being deleted.
TEST_F(ObjectDialogTest, DeleteOnlyWhatNoEventOfTheArchiveUses)
{
    CPlace* hidden = Place(QStringLiteral("Gömd"));
    CSource* cited = Source(QStringLiteral("Bouppteckning"));
    // With both partners null, the event can only be found by going through the families of the
    // archive, not through its persons.
    CEvent* event = AddFamilyEvent(Family(nullptr, nullptr), 27, Exact(1900));
    event->SetPlace(hidden);
    Cite(event, cited, QStringLiteral("s. 2"));
    Open();
    for (auto [root, name] : {std::pair{int(Root::RootPlaces), hidden->GetName()},
                              std::pair{int(Root::RootSources), cited->GetName()}}) {
        Select(root, name);
        // Nobody is listed, yet deleting is refused. The question of use is settled by the events
        // and not by the rows on show.
        EXPECT_EQ(List().GetItemCount(), 0);
        EXPECT_FALSE(Enabled(ID_DELETE_OBJECT)) << name.toStdString();
        // Sent although it is disabled, to check that the command itself refuses and not just the
        // button. The counts below show that both records are still there.
        Run(ID_DELETE_OBJECT);
    }
    EXPECT_EQ(GetPlaces()->GetCount(), 1u);
    EXPECT_EQ(GetSources()->GetCount(), 1u);
    EXPECT_FALSE(Tree().IsChanged());
}

TEST_F(ObjectDialogTest, DeletingAskedForANotedPlaceAndSelectsTheNeighbour)
{
    // Stands in for the message boxes as long as it lives: it records each box and answers from
    // the queue.
    AppTest::BoxScript boxes;
    Place(QStringLiteral("Alby"), QStringLiteral("Gästgiveri"));
    Place(QStringLiteral("Berga"));
    Source(QStringLiteral("Mantal"));
    Open();

    Select(Root::RootPlaces, "Alby");
    // The answer must be queued before the command, because the box is shown and answered while
    // the command runs.
    boxes.answers.push_back(BoxButton::No);
    EXPECT_TRUE(Run(ID_DELETE_OBJECT));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, LoadResString(IDS_OBJECT_DELETE_NOTED_PLACE));
    // No is the default, so pressing Enter without thinking keeps the place and its note.
    EXPECT_EQ(boxes.boxes[0].defaultButton, BoxButton::No);
    EXPECT_EQ(GetPlaces()->GetCount(), 2u);
    EXPECT_FALSE(Tree().IsChanged());

    // After the No the place is still selected, so the command can be sent again without a new
    // selection.
    boxes.answers.push_back(BoxButton::Yes);
    EXPECT_TRUE(Run(ID_DELETE_OBJECT));
    EXPECT_EQ(GetPlaces()->GetCount(), 1u);
    EXPECT_EQ(Texts(Tree().GetRoot(Root::RootPlaces)), QStringList("Berga"));
    EXPECT_EQ(Tree().GetSelectedItem()->text(0), QStringLiteral("Berga")) << "the next sibling";
    EXPECT_TRUE(Tree().IsChanged());

    Select(Root::RootSources, "Mantal");
    EXPECT_TRUE(Run(ID_DELETE_OBJECT));
    EXPECT_TRUE(GetSources()->IsEmpty());
    // Mantal was the only source, so there is no sibling to move to.
    EXPECT_EQ(Tree().GetSelectedItem(), Tree().GetRoot(Root::RootSources)) << "the last child: its root";
}

// ---------------------------------------------------------------- new places and sources

TEST_F(ObjectDialogTest, NewPlaceAndSourceRefuseAnExactDuplicate)
{
    AppTest::BoxScript boxes;
    Place(QStringLiteral("Berga"));
    Place(QStringLiteral("Alby"));
    Source(QStringLiteral("Kyrkbok"));
    Open();

    // The same name in the same case as an existing place.
    editors.names = {QStringLiteral("Berga")};
    EXPECT_TRUE(Run(ID_NEW_PLACE));
    EXPECT_EQ(boxes.Texts(), QStringList("'Berga' finns redan"));
    EXPECT_EQ(GetPlaces()->GetCount(), 2u);
    EXPECT_FALSE(Tree().IsChanged());
    // The refusal comes before the tree is touched, so the closed root isn't filled on the way.
    EXPECT_FALSE(Tree().IsFilled(Root::RootPlaces));

    // Before the root was ever opened: it opens with every place once.
    editors.names = {QStringLiteral("berga")};
    EXPECT_TRUE(Run(ID_NEW_PLACE));
    // "berga" differs from "Berga" in case only and counts as a new name, so the two places become
    // three.
    EXPECT_EQ(GetPlaces()->GetCount(), 3u);
    QTreeWidgetItem* places = Tree().GetRoot(Root::RootPlaces);
    EXPECT_TRUE(places->isExpanded());
    // The new place must not appear twice, once from filling the root and once from being added.
    // Names that differ only by case stand side by side.
    EXPECT_EQ(Texts(places), QStringList({"Alby", "Berga", "berga"}));
    ASSERT_NE(Tree().GetSelectedItem(), nullptr);
    // Compares the records and not the texts, so the item is shown to belong to the new place.
    EXPECT_EQ(CObjectTreeCtrl::PlaceOf(Tree().GetSelectedItem()), GetPlaces()->FindByName(QStringLiteral("berga")));
    EXPECT_TRUE(Tree().IsChanged());

    // The refused attempt uses up "Kyrkbok", and "Domböcker" waits in the queue for the second
    // command.
    editors.names = {QStringLiteral("Kyrkbok"), QStringLiteral("Domböcker")};
    EXPECT_TRUE(Run(ID_NEW_SOURCE));
    EXPECT_EQ(boxes.Texts().last(), QStringLiteral("'Kyrkbok' finns redan"));
    // Here the root is opened before the source is made. The new item has to go into a filled
    // list, at its sorted position and not at the end.
    Select(Root::RootSources);
    EXPECT_TRUE(Run(ID_NEW_SOURCE));
    EXPECT_EQ(Texts(Tree().GetRoot(Root::RootSources)), QStringList({"Domböcker", "Kyrkbok"}));
    EXPECT_EQ(Tree().GetSelectedItem()->text(0), QStringLiteral("Domböcker"));
    EXPECT_EQ(GetSources()->GetCount(), 2u);

    SetReadOnly(true);
    // A name is ready, so the refusal below can't be mistaken for a cancelled question.
    editors.names = {QStringLiteral("Cedervik")};
    EXPECT_FALSE(Run(ID_NEW_PLACE)) << "refused while read-only";
    EXPECT_EQ(GetPlaces()->GetCount(), 3u);
}

// ---------------------------------------------------------------- edits

TEST_F(ObjectDialogTest, EditsChangeTheRecordsAndTheirItems)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPlace* place = Place(QStringLiteral("Berga"), QStringLiteral("Torp"));
    CSource* book = Source(QStringLiteral("Kyrkbok"));
    CEvent* birth = AddEvent(anna, 1, Exact(1880));
    Cite(birth, book, QStringLiteral("s. 9"));
    CMultimedia* photo = AddFile(anna, QStringLiteral("C:\\bild.jpg"), false);
    Open();

    // Cancelled: nothing changes.
    QTreeWidgetItem* item = Select(Root::RootPlaces, "Berga");
    // No place handler is set yet, so the editor answers Cancel. The command still counts as run.
    EXPECT_TRUE(Run(ID_EDIT_OBJECT));
    EXPECT_FALSE(Tree().IsChanged());

    // The note made blank: the marker goes and the place is selected.
    Tree().SelectItem(item->child(0));
    // The note marker is selected here, and editing it opens the editor for the whole place.
    editors.place = [](CPlace& p) {
        p.SetNote(CNote());
        return true;
    };
    EXPECT_TRUE(Run(ID_EDIT_OBJECT));
    EXPECT_EQ(place->GetNote().GetText(2), QString());
    EXPECT_EQ(item->childCount(), 0);
    // The selected marker is removed by the edit, so the selection moves to its parent. The
    // place's item is kept and not rebuilt, which is why the pointer can be used again.
    EXPECT_EQ(Tree().GetSelectedItem(), item);
    EXPECT_TRUE(Tree().IsChanged());
    // Now the place itself is selected. The same editor is reached from either item.
    editors.place = [](CPlace& p) {
        p.SetNote(NoteOf(QStringLiteral("Åter")));
        return true;
    };
    EXPECT_TRUE(Run(ID_EDIT_OBJECT));
    EXPECT_EQ(item->childCount(), 1) << "a note again: the marker again";

    QTreeWidgetItem* source = Select(Root::RootSources, "Kyrkbok");
    editors.source = [](CSource& s) {
        s.SetAuthorNote(NoteOf(QStringLiteral("Pastorsämbetet")));
        return true;
    };
    EXPECT_TRUE(Run(ID_EDIT_OBJECT));
    EXPECT_EQ(book->GetAuthorNote().GetText(0), QStringLiteral("Pastorsämbetet"));

    // The child of a source is one of its citations, so the same command now goes to the citation
    // editor instead of the source editor.
    Tree().SelectItem(source->child(0));
    editors.citation = [](CSourceCitation& c) {
        c.SetReference(QStringLiteral("s. 10"));
        return true;
    };
    EXPECT_TRUE(Run(ID_EDIT_OBJECT));
    // The edit must reach the citation held by the event, and not only the text in the tree.
    EXPECT_EQ(birth->GetCitation().GetReference(), QStringLiteral("s. 10"));
    EXPECT_EQ(source->child(0)->text(0), QStringLiteral("s. 10"));

    Select(Root::RootPictures, photo->GetFile());
    CMultimedia* edited = nullptr;
    editors.picture = [&](CMultimedia* m) {
        edited = m;
        return true;
    };
    EXPECT_TRUE(Run(ID_EDIT_OBJECT));
    // Comparing pointers shows that the editor gets the archive's own entry and not a copy.
    EXPECT_EQ(edited, photo) << "the entry itself";
}

// ---------------------------------------------------------------- persons

TEST_F(ObjectDialogTest, EditPersonOpensThePageOfTheSelectionAndRebuildsTheTree)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPlace* place = Place(QStringLiteral("Berga"));
    CEvent* birth = AddEvent(anna, 1, Exact(1880));
    birth->SetPlace(place);
    CMultimedia* photo = AddFile(anna, QStringLiteral("C:\\bild.jpg"), false);
    CMultimedia* link = AddFile(anna, QStringLiteral("C:\\brev.pdf"), true);
    anna->SetTitle(QStringLiteral("Fru"));
    RebuildNameCompletionLists();
    Open();

    // The page to open and the record to point out there. An event goes to "Events", a picture to
    // "Photos" and a link to "Links"; a title names neither an event nor an object and goes to
    // "General".
    struct Case {
        int root;
        QString text;
        QString page;
        CEvent* event;
        CMultimedia* object;
    } cases[] = {
        {Root::RootPlaces, "Berga", "Events", birth, nullptr},
        {Root::RootPictures, "C:\\bild.jpg", "Photos", nullptr, photo},
        {Root::RootLinks, "brev.pdf", "Links", nullptr, link},
        {Root::RootTitles, "Fru", "General", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Emptied for each case, so that one entry means one opening.
        personDialog.calls.clear();
        Select(c.root, c.text);
        EXPECT_TRUE(Run(ID_EDIT_PERSON));
        ASSERT_EQ(personDialog.calls.size(), 1u) << c.text.toStdString();
        EXPECT_EQ(personDialog.calls[0].person, anna);
        EXPECT_EQ(personDialog.calls[0].caption, QStringLiteral("Personuppgifter - ") + anna->GetNameText().ToString())
            << "the document's caption";
        EXPECT_EQ(personDialog.calls[0].page, c.page);
        EXPECT_EQ(personDialog.calls[0].event, c.event);
        EXPECT_EQ(personDialog.calls[0].object, c.object);
    }
    // No answer is set so far, so each of these runs ended with Cancel.
    EXPECT_FALSE(doc->IsModified()) << "a cancelled person dialog changes nothing";
    // A double click on a row does the same.
    personDialog.calls.clear();
    // The list still shows the single row of the last case, Anna with her title, and the signal is
    // sent straight for that row.
    emit List().RowDoubleClicked(0);
    EXPECT_EQ(personDialog.calls.size(), 1u);

    // The person dialog deletes the picture the tree and the row name: the
    // tree comes back without it, its root selected, nobody listed.
    Select(Root::RootPictures, "C:\\bild.jpg");
    EXPECT_EQ(dialog->GetPhotoCtrl()->GetMultimedia(), photo);
    personDialog.answer = [&](CPerson* p) {
        // The picture box must have let the record go by now, since the next lines delete it and a
        // later repaint would read freed memory.
        EXPECT_EQ(dialog->GetPhotoCtrl()->GetMultimedia(), nullptr) << "let go before the person dialog";
        // Taken out of the person's collection before it is deleted, so the collection doesn't
        // keep a pointer to it. The variable must not be followed after this.
        p->GetMultimedias().Remove(photo);
        delete photo;
        return true;
    };
    EXPECT_TRUE(Run(ID_EDIT_PERSON));
    EXPECT_EQ(Tree().GetSelectedItem(), Tree().GetRoot(Root::RootPictures));
    EXPECT_EQ(Tree().GetRoot(Root::RootPictures)->childCount(), 0);
    EXPECT_EQ(dialog->GetPhotoCtrl()->GetMultimedia(), nullptr);
    EXPECT_EQ(List().GetItemCount(), 0);
    EXPECT_TRUE(doc->IsModified()) << "the document marks the archive after the person dialog";
    // Cleared, so that the check at the end speaks for the next edit alone.
    doc->SetModifiedFlag(false);

    // A changed person: the place comes back selected with its rows.
    Select(Root::RootPlaces, "Berga");
    // This replaces the earlier answer, which would otherwise run again and delete the photo a
    // second time.
    personDialog.answer = [&](CPerson* p) {
        AddEvent(p, 2, Exact(1880))->SetPlace(place);
        return true;
    };
    EXPECT_TRUE(Run(ID_EDIT_PERSON));
    ASSERT_NE(Tree().GetSelectedItem(), nullptr);
    EXPECT_EQ(CObjectTreeCtrl::PlaceOf(Tree().GetSelectedItem()), place);
    // One row for the birth and one for the event just added: a person is listed once for each
    // event at the place.
    EXPECT_EQ(List().GetItemCount(), 2);
    // The tree's own flag covers only changes made in this dialog, while the document marks itself
    // after the person dialog.
    EXPECT_FALSE(Tree().IsChanged()) << "the person dialog marks the archive itself";
    EXPECT_TRUE(doc->IsModified());

    // Ctrl+A: the person becomes current; the dialog stays.
    EXPECT_TRUE(Run(ID_OBJECT_MAKE_CURRENT));
    EXPECT_EQ(GetCurrentPerson(), anna);
    EXPECT_TRUE(dialog->isVisible());
}

// The person dialog deletes the record that the tree or the selected row
// names: the rebuilt tree and list hold nothing of it.
TEST_F(ObjectDialogTest, PersonDialogDeletingTheNamedRecordLeavesNothingPointingAtIt)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPlace* place = Place(QStringLiteral("Berga"));
    CSource* book = Source(QStringLiteral("Kyrkbok"));
    CEvent* birth = AddEvent(anna, 1, Exact(1880));
    birth->SetPlace(place);
    Cite(birth, book, QStringLiteral("s. 4"));
    CMultimedia* link = AddFile(anna, QStringLiteral("C:\\brev.pdf"), true);
    Open();

    // Selecting and removing are stored as functions, since the tree is rebuilt between the cases
    // and items found beforehand would no longer exist.
    struct Case {
        const char* what;
        std::function<QTreeWidgetItem*()> select;
        std::function<void(CPerson*)> remove;
        int root;
        // When a citation disappears its source is selected, and when a link disappears the root
        // is.
        QString selected; // the text of the item selected afterwards
    } cases[] = {
        {"the cited event",
         [&] { return Select(Root::RootSources, "Kyrkbok")->child(0); },
         [&](CPerson* p) { p->GetEvents().RemoveAndDelete(birth); }, Root::RootSources, "Kyrkbok"},
        {"the link", [&] { return Select(Root::RootLinks, "brev.pdf"); },
         [&](CPerson* p) { p->GetMultimedias().RemoveAndDelete(link); }, Root::RootLinks, "Länkar"},
    };
    // The first case deletes the birth, the only event at Berga. The checks after the loop depend
    // on it.
    for (const Case& c : cases) {
        QTreeWidgetItem* item = c.select();
        ASSERT_NE(item, nullptr) << c.what;
        Tree().SelectItem(item);
        // A row is needed here, because the person to edit is taken from the list.
        ASSERT_EQ(List().GetItemCount(), 1) << c.what;
        personDialog.answer = [&](CPerson* p) {
            c.remove(p);
            return true;
        };
        EXPECT_TRUE(Run(ID_EDIT_PERSON)) << c.what;
        ASSERT_NE(Tree().GetSelectedItem(), nullptr) << c.what;
        EXPECT_EQ(Tree().GetSelectedItem()->text(0), c.selected) << c.what;
        EXPECT_EQ(List().GetItemCount(), 0) << c.what;
        // Every item left names a record the archive still holds.
        for (int i = 0; i < Tree().GetRoot(c.root)->childCount(); ++i) {
            const QTreeWidgetItem* child = Tree().GetRoot(c.root)->child(i);
            // Kyrkbok loses its only citation in the first case, so no item below the root has a
            // child left.
            EXPECT_EQ(child->childCount(), 0) << c.what;
            // After the second case the link is deleted, so its address is only compared and never
            // followed.
            EXPECT_NE(CObjectTreeCtrl::MultimediaOf(child), static_cast<const void*>(link)) << c.what;
        }
        // Opening the links again after the refill reads only live entries.
        Tree().GetRoot(Root::RootLinks)->setExpanded(true);
    }
    EXPECT_EQ(Tree().GetRoot(Root::RootLinks)->childCount(), 0);
    Select(Root::RootPlaces, "Berga");
    EXPECT_EQ(List().GetItemCount(), 0);
    // The place was in use by the deleted birth. That it can be deleted now shows that use is
    // looked up afresh.
    EXPECT_TRUE(Enabled(ID_DELETE_OBJECT)) << "nothing uses the place any longer";
}

// The keys of the dialog's accelerator table, pressed on the tree and the
// list.
TEST_F(ObjectDialogTest, KeysRunTheDialogsCommands)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    AddEvent(anna, 1, Exact(1880))->SetPlace(Place(QStringLiteral("Berga")));
    Place(QStringLiteral("Öde"));
    Open();
    // Sends the key straight to the widget and returns when it has been handled, so the result can
    // be checked at once and doesn't depend on which widget has the focus.
    auto press = [](QWidget* target, int key, Qt::KeyboardModifiers modifiers) {
        QKeyEvent event(QEvent::KeyPress, key, modifiers);
        QCoreApplication::sendEvent(target, &event);
    };

    Select(Root::RootPlaces, "Berga");
    int placeEdits = 0;
    // Answers Cancel but counts, so that the key is seen to reach the editor without changing the
    // place.
    editors.place = [&](CPlace&) {
        ++placeEdits;
        return false;
    };
    press(&Tree(), Qt::Key_O, Qt::ControlModifier);
    EXPECT_EQ(placeEdits, 1) << "Ctrl+O edits the place";
    press(&List(), Qt::Key_E, Qt::ControlModifier);
    ASSERT_EQ(personDialog.calls.size(), 1u) << "Ctrl+E edits the person";
    EXPECT_EQ(personDialog.calls[0].person, anna);
    press(&List(), Qt::Key_A, Qt::ControlModifier);
    EXPECT_EQ(GetCurrentPerson(), anna) << "Ctrl+A makes the person current";
    EXPECT_TRUE(dialog->isVisible());

    press(&Tree(), Qt::Key_Delete, Qt::NoModifier);
    // The key follows the same rule as the command: Berga is used by the birth, so both places
    // remain.
    EXPECT_EQ(GetPlaces()->GetCount(), 2u) << "a used place stays";
    Select(Root::RootPlaces, "Öde");
    press(&Tree(), Qt::Key_Delete, Qt::NoModifier);
    EXPECT_EQ(GetPlaces()->GetCount(), 1u) << "Delete removes the unused place";
    EXPECT_TRUE(Tree().IsChanged());
}

// A failing command is shown in an error box and ends there; the dialog
// stays open and the records stay as they were.
TEST_F(ObjectDialogTest, AnExceptionInACommandIsShownAndTheDialogStays)
{
    AppTest::BoxScript boxes;
    QWidget mainWindow; // the owner of error boxes
    Platform::SetMainWindow(&mainWindow);
    // Declared after the window and therefore destroyed before it. The pointer is cleared while
    // the window still exists, even if an ASSERT leaves the test early.
    struct Restore {
        ~Restore() { Platform::SetMainWindow(nullptr); }
    } restore;
    CPlace* place = Place(QStringLiteral("Berga"));
    Open();
    Select(Root::RootPlaces, "Berga");
    // The return type has to be written out. The body only throws, so it would be taken as void,
    // which doesn't fit a handler that returns bool.
    editors.place = [](CPlace&) -> bool {
        throw CException(CException::InvalidParameter, QStringLiteral("Platsen gick inte att läsa"),
                         CaptureStackTrace());
    };
    // The exception is caught on the way, so the command counts as run and the message reaches the
    // user as a box.
    EXPECT_TRUE(Run(ID_EDIT_OBJECT));
    EXPECT_EQ(boxes.Texts(), QStringList(QStringLiteral("Platsen gick inte att läsa")));
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(place->GetName(), QStringLiteral("Berga"));
    EXPECT_FALSE(Tree().IsChanged());
    // The dialog still answers the next command.
    editors.names = {QStringLiteral("Alby")};
    EXPECT_TRUE(Run(ID_NEW_PLACE));
    EXPECT_EQ(GetPlaces()->GetCount(), 2u);
}

// Events without a place, citations without a source and places without a
// name are listed or left out, never followed.
TEST_F(ObjectDialogTest, RecordsWithoutPlaceSourceOrName)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    // Added straight to the collection, so that it has no name at all; the helper starts from a
    // name.
    CPlace* unnamed = new CPlace;
    GetPlaces()->Add(unnamed);
    CSource* book = Source(QStringLiteral("Kyrkbok"));
    CEvent* birth = AddEvent(anna, EventBirth, Exact(1880));
    birth->SetPlace(unnamed);
    // This event lacks both a place and a source to follow, although it does have a citation.
    CEvent* placeless = AddEvent(anna, 2, Exact(1880));
    Cite(placeless, nullptr, QStringLiteral("s. 7")); // a citation without a source
    Cite(AddEvent(anna, 17, Exact(1950)), book, QStringLiteral("s. 8"));
    Open();

    QTreeWidgetItem* places = Select(Root::RootPlaces);
    ASSERT_EQ(Texts(places), QStringList(QString())) << "the place without a name is listed";
    Tree().SelectItem(places->child(0));
    EXPECT_EQ(Rows(), QStringList("Anna Holm|" + TypeName(EventBirth))) << "only the event at that place";
    // Kind 1 shows that the child without a text is the place itself, and not a placeholder or a
    // note marker, which look the same in the tree.
    EXPECT_EQ(Tree().GetSelectionKind(), 1);

    QTreeWidgetItem* sources = Select(Root::RootSources);
    ASSERT_EQ(Texts(sources), QStringList("Kyrkbok"));
    EXPECT_EQ(Texts(sources->child(0)), QStringList("s. 8")) << "the citation without a source is left out";
    Tree().SelectItem(sources->child(0));
    EXPECT_EQ(Rows(), QStringList("Anna Holm|" + TypeName(17)));

    // A name given to the unnamed place is a plain rename.
    Tree().EndLabelEdit(places->child(0), QStringLiteral("Alby"));
    EXPECT_EQ(unnamed->GetName(), QStringLiteral("Alby"));
    // The event still points to the same record: the rename changed the place and didn't swap it
    // for another.
    EXPECT_EQ(birth->GetPlace(), unnamed);
}

// ---------------------------------------------------------------- renaming

TEST_F(ObjectDialogTest, RenamingPlaces)
{
    AppTest::BoxScript boxes;
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* bo = Man(QStringLiteral("Bo"));
    CPlace* a = Place(QStringLiteral("Alby"));
    CPlace* b = Place(QStringLiteral("Berga"));
    CPlace* noted = Place(QStringLiteral("Cedervik"), QStringLiteral("Säteri"));
    // The place is used in three ways: by a person's event, by a family's event and by the event
    // of a family without partners. Merging has to find them all.
    CEvent* own = AddEvent(anna, 1, Exact(1880));
    own->SetPlace(a);
    CEvent* family = AddFamilyEvent(Family(bo, anna), 27, Exact(1900));
    family->SetPlace(a);
    CEvent* orphan = AddFamilyEvent(Family(nullptr, nullptr), 27, Exact(1901));
    orphan->SetPlace(a);
    Open();

    QTreeWidgetItem* item = Select(Root::RootPlaces, "Alby");
    // Spaces at the ends are cut before comparing, so "Alby " is the name it already has. A text
    // of spaces only is dropped and doesn't clear the name.
    Tree().EndLabelEdit(item, QStringLiteral("Alby "));
    Tree().EndLabelEdit(item, QStringLiteral("   "));
    EXPECT_FALSE(Tree().IsChanged()) << "the same name, or none";
    EXPECT_EQ(a->GetName(), QStringLiteral("Alby"));

    // Different notes: refused.
    QTreeWidgetItem* cedervik = Select(Root::RootPlaces, "Cedervik");
    // Cedervik has a note and Berga has none. Joining them would leave one note for two places, so
    // a box is shown and both stay as they were.
    Tree().EndLabelEdit(cedervik, QStringLiteral("Berga"));
    EXPECT_EQ(boxes.Texts(), QStringList(LoadResString(IDS_OBJECT_PLACES_DIFFER)));
    EXPECT_EQ(noted->GetName(), QStringLiteral("Cedervik"));
    EXPECT_EQ(cedervik->text(0), QStringLiteral("Cedervik"));
    EXPECT_FALSE(Tree().IsChanged());

    // Only the case differs: a plain rename, kept in order.
    Tree().EndLabelEdit(cedervik, QStringLiteral("berga"));
    // "berga" isn't the same name as "Berga", so nothing is merged and the differing notes don't
    // matter.
    EXPECT_EQ(noted->GetName(), QStringLiteral("berga"));
    EXPECT_EQ(Texts(Tree().GetRoot(Root::RootPlaces)), QStringList({"Alby", "Berga", "berga"}));
    EXPECT_EQ(GetPlaces()->GetCount(), 3u);
    EXPECT_TRUE(Tree().IsChanged());

    // Equal notes: Alby merges into Berga, with every event.
    Tree().EndLabelEdit(Select(Root::RootPlaces, "Alby"), QStringLiteral(" Berga"));
    // The leading space is cut, so the text matches Berga exactly. Neither place has a note, and
    // of the three places two remain.
    EXPECT_EQ(GetPlaces()->GetCount(), 2u);
    EXPECT_FALSE(GetPlaces()->Contains(a));
    for (CEvent* event : {own, family, orphan})
        EXPECT_EQ(event->GetPlace(), b);
    EXPECT_EQ(Texts(Tree().GetRoot(Root::RootPlaces)), QStringList({"Berga", "berga"}));
    ASSERT_NE(Tree().GetSelectedItem(), nullptr);
    EXPECT_EQ(CObjectTreeCtrl::PlaceOf(Tree().GetSelectedItem()), b);
    // One row comes from the birth and two from the marriage. The event without partners was moved
    // as well but has nobody to list.
    EXPECT_EQ(List().GetItemCount(), 3) << "Anna's birth, the marriage for each partner";
}

TEST_F(ObjectDialogTest, MergingSourcesMovesTheirCitations)
{
    AppTest::BoxScript boxes;
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CSource* a = Source(QStringLiteral("Husförhör"));
    CSource* b = Source(QStringLiteral("Kyrkbok"));
    CSource* authored = Source(QStringLiteral("Mantal"));
    // The author note is what sets this source apart from Kyrkbok and makes the merge below
    // refuse.
    authored->SetAuthorNote(NoteOf(QStringLiteral("Länsstyrelsen")));
    CEvent* e1 = AddEvent(anna, 1, Exact(1880));
    CEvent* e2 = AddEvent(anna, 2, Exact(1880));
    CEvent* e3 = AddEvent(anna, 17, Exact(1950));
    // The references are spread over both sources and out of order: 2 and 1 on the one, 3 on the
    // other. The merged list has to be sorted anew as 1, 2, 3, not just joined.
    Cite(e1, a, QStringLiteral("s. 2"));
    Cite(e2, b, QStringLiteral("s. 3"));
    Cite(e3, a, QStringLiteral("s. 1"));
    Open();

    Tree().EndLabelEdit(Select(Root::RootSources, "Mantal"), QStringLiteral("Kyrkbok"));
    EXPECT_EQ(boxes.Texts(), QStringList(LoadResString(IDS_OBJECT_SOURCES_DIFFER)));
    EXPECT_EQ(authored->GetName(), QStringLiteral("Mantal"));

    Tree().EndLabelEdit(Select(Root::RootSources, "Husförhör"), QStringLiteral("Kyrkbok"));
    EXPECT_EQ(GetSources()->GetCount(), 2u);
    // The event that cited Kyrkbok from the start is checked too: it must be left alone.
    for (CEvent* event : {e1, e2, e3})
        EXPECT_EQ(event->GetSource(), b);
    QTreeWidgetItem* sources = Tree().GetRoot(Root::RootSources);
    EXPECT_EQ(Texts(sources), QStringList({"Kyrkbok", "Mantal"}));
    EXPECT_EQ(Texts(sources->child(0)), QStringList({"s. 1", "s. 2", "s. 3"}));
    // The surviving source is selected, since the item that was renamed is gone.
    EXPECT_EQ(Tree().GetSelectedItem(), sources->child(0));
    EXPECT_TRUE(Tree().IsChanged());
}

TEST_F(ObjectDialogTest, RenamingTextsChangesOnlyTheirOwnRecords)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CPerson* bo = Man(QStringLiteral("Bo"));
    anna->SetTitle(QStringLiteral("Mamsell"));
    bo->SetTitle(QStringLiteral("Fröken"));
    // Two death events of one person with the same cause, to show how far a rename reaches.
    CEvent* first = AddEvent(bo, 17, Exact(1950));
    first->SetExtraText(QStringLiteral("Kolera"));
    CEvent* second = AddEvent(bo, 17, Exact(1951));
    second->SetExtraText(QStringLiteral("Kolera"));
    // The same text is used for a person's event and a family's event. The two belong to separate
    // lists, and renaming one must not touch the other.
    CEvent* personal = AddEvent(anna, 200, Exact(1900));
    personal->SetText(QStringLiteral("Flytt"));
    CFamily* family = Family(bo, anna);
    CEvent* familyEvent = AddFamilyEvent(family, 201, Exact(1902));
    familyEvent->SetText(QStringLiteral("Flytt"));
    RebuildNameCompletionLists();
    // Puts an occupation in the list that no person has, for the last rename of the test.
    ReplaceOccupationCompletion(QStringLiteral("Ingen"), QStringLiteral("Lots"));
    Open();

    // A title renamed to another listed title: one item, both persons.
    Tree().EndLabelEdit(Select(Root::RootTitles, "Mamsell"), QStringLiteral("Fröken"));
    EXPECT_EQ(anna->GetTitle(), QStringLiteral("Fröken"));
    EXPECT_EQ(Texts(Tree().GetRoot(Root::RootTitles)), QStringList("Fröken"));
    // The completion list has to follow the rename, as it would otherwise go on offering
    // "Mamsell".
    EXPECT_EQ(GetTitleList().GetList(), QStringList("Fröken"));
    EXPECT_EQ(Tree().GetSelectedItem()->text(0), QStringLiteral("Fröken"));
    // Anna was renamed to the title and Bo had it before, so both are listed under the one item.
    EXPECT_EQ(List().GetItemCount(), 2);

    Tree().EndLabelEdit(Select(Root::RootOwnPersonEvents, "Flytt"), QStringLiteral("Utflyttning"));
    EXPECT_EQ(personal->GetText(), QStringLiteral("Utflyttning"));
    EXPECT_EQ(familyEvent->GetText(), QStringLiteral("Flytt")) << "a family's event keeps its text";
    EXPECT_EQ(GetOwnPersonEventNames().GetList(), QStringList("Utflyttning"));
    EXPECT_EQ(GetOwnFamilyEventNames().GetList(), QStringList("Flytt"));

    Tree().EndLabelEdit(Select(Root::RootOwnFamilyEvents, "Flytt"), QStringLiteral("Bosättning"));
    EXPECT_EQ(familyEvent->GetText(), QStringLiteral("Bosättning"));
    EXPECT_EQ(personal->GetText(), QStringLiteral("Utflyttning"));
    // The event belongs to the family, so Bo and Anna each get a row for it.
    EXPECT_EQ(List().GetItemCount(), 2) << "a row for each partner";

    Tree().EndLabelEdit(Select(Root::RootCausesOfDeath, "Kolera"), QStringLiteral("Tyfus"));
    EXPECT_EQ(first->GetExtraText(), QStringLiteral("Tyfus"));
    EXPECT_EQ(second->GetExtraText(), QStringLiteral("Kolera")) << "only the first death event";

    // Nobody uses it: still relabelled, and a change.
    Tree().EndLabelEdit(Select(Root::RootOccupations, "Lots"), QStringLiteral("Fyrvaktare"));
    EXPECT_EQ(Texts(Tree().GetRoot(Root::RootOccupations)), QStringList("Fyrvaktare"));
    EXPECT_TRUE(Tree().IsChanged());
}

// The in-place editor: F2 opens it, Enter renames without closing the
// dialog, Esc cancels; no editor while read-only.
TEST_F(ObjectDialogTest, LabelEditorTakesEnterAndEscape)
{
    Place(QStringLiteral("Alby"));
    Open();
    dialog->activateWindow();
    QTreeWidgetItem* item = Select(Root::RootPlaces, "Alby");
    Tree().setFocus();

    // Gives null when F2 opens no editor, so the result is checked before it is used.
    auto openEditor = [&]() -> CLabelEdit* {
        QTest::keyClick(&Tree(), Qt::Key_F2);
        return Tree().findChild<CLabelEdit*>();
    };
    CLabelEdit* edit = openEditor();
    ASSERT_NE(edit, nullptr);
    EXPECT_TRUE(Tree().IsEditingLabel());
    edit->setText(QStringLiteral("Delete"));
    // Delete is also the dialog's command for removing a place. Alby is unused and selected, so it
    // would be gone if the key got past the editor.
    QTest::keyClick(edit, Qt::Key_Delete); // a plain key while editing, not the command
    EXPECT_EQ(GetPlaces()->GetCount(), 1u);
    edit->setText(QStringLiteral("Backa"));
    QTest::keyClick(edit, Qt::Key_Return);
    // The edit may end a little later than the key press, so this keeps running the event loop
    // until it has, for at most five seconds.
    QTRY_VERIFY_WITH_TIMEOUT(!Tree().IsEditingLabel(), 5000);
    EXPECT_TRUE(dialog->isVisible()) << "Enter did not close the dialog";
    EXPECT_EQ(item->text(0), QStringLiteral("Backa"));
    EXPECT_EQ(GetPlaces()->GetAt(0)->GetName(), QStringLiteral("Backa"));

    // The editor is fetched again, as the earlier one belonged to an edit that has ended.
    edit = openEditor();
    ASSERT_NE(edit, nullptr);
    edit->setText(QStringLiteral("Cedervik"));
    QTest::keyClick(edit, Qt::Key_Escape);
    QTRY_VERIFY_WITH_TIMEOUT(!Tree().IsEditingLabel(), 5000);
    EXPECT_TRUE(dialog->isVisible()) << "Esc did not close the dialog";
    EXPECT_EQ(GetPlaces()->GetAt(0)->GetName(), QStringLiteral("Backa"));

    SetReadOnly(true);
    // F2 reaches the tree as before, so it is the read-only state that keeps the editor closed.
    QTest::keyClick(&Tree(), Qt::Key_F2);
    EXPECT_FALSE(Tree().IsEditingLabel());
    EXPECT_FALSE(Tree().CanEditLabel(item));
}

// Gives nearly every root something to show and saves a picture of the dialog, after checking that
// the list is laid out with room for the names.
TEST_F(ObjectDialogTest, ScreenshotWithEveryRootOpen)
{
    CPerson* anna = Woman(QStringLiteral("Anna"));
    CEvent* birth = AddEvent(anna, EventBirth, Exact(1880));
    birth->SetPlace(Place(QStringLiteral("Berga"), QStringLiteral("Torp")));
    Cite(birth, Source(QStringLiteral("Kyrkbok")), QStringLiteral("s. 4"));
    AddFile(anna, QStringLiteral("C:\\bild.jpg"), false);
    AddFile(anna, QStringLiteral("https://example.org/brev"), true)->SetTitle(QStringLiteral("Brev"));
    anna->SetTitle(QStringLiteral("Mamsell"));
    anna->SetOccupation(QStringLiteral("Sömmerska"));
    AddEvent(anna, 200, Exact(1900))->SetText(QStringLiteral("Flytt"));
    RebuildNameCompletionLists();
    Open();
    for (int root = 0; root < Root::RootCount; ++root)
        Tree().GetRoot(root)->setExpanded(true);
    // Selected after all roots are opened, so that the picture shows both a full tree and a row in
    // the list.
    Select(Root::RootPlaces, "Berga");
    dialog->resize(700, 560);
    // Lets the new size reach the child widgets. The widths measured below would otherwise be
    // those from before the resize.
    QApplication::processEvents();
    EXPECT_EQ(List().GetItemCount(), 1);
    EXPECT_GT(List().GetColumnWidth(0), List().viewport()->width() / 3) << "the person column has room";
    // An empty path means that the picture was not saved.
    EXPECT_FALSE(OvlTest::SavedScreenshot(*dialog, QStringLiteral("object-dialog.png")).isEmpty());
}
