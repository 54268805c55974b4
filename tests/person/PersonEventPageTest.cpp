// The events page on its own in a property sheet: the working list of the
// person's and its families' events, the list's order and cells, the
// commands and their enabling rules, and writing back on OK and Apply.
#include "EventEditTestSupport.h"
#include "PersonEditingTestSupport.h"

#include "app/controls/EditControls.h"
#include "app/controls/ListControls.h"
#include "app/controls/Toolbars.h"
#include "model/AutoComplete.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "app/PersonDialogHooks.h"
#include "model/Families.h"
#include "model/Family.h"
#include "person/EditEventDialog.h"
#include "person/EventListCtrl.h"
#include "person/NewEventDialog.h"
#include "person/PersonDialog.h"
#include "person/PersonEventPage.h"
#include "person/PersonIds.h"
#include "person/PersonParts.h"
#include "platform/PropertySheet.h"
#include "tests/common/TestSupport.h"

#include <QAction>
#include <QApplication>
#include <QHeaderView>
#include <QMenu>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

using namespace Tolvhus;
using namespace EventTest;
using AppTest::BoxScript;
using Platform::BoxButton;

namespace {

// Anna with a birth, a residence and a death; married to Per (a marriage
// and a divorce) and in a family without a partner (an engagement).
class EventPageTest : public EditFixture {
protected:
    // The residence is added before the birth, so the order the events were added in differs from
    // their date order, and the tests of sorting and of the first selection depend on that
    // difference. Column widths outlive the list that set them; without the reset the 2:1:2 check
    // would depend on which tests ran before it.
    void SetUp() override
    {
        EditFixture::SetUp();
        CEventListCtrl::ResetColumnWidths();
        anna = Woman(QStringLiteral("Anna"));
        per = Man(QStringLiteral("Per"));
        // The first argument is the husband and the second the wife, so a null first argument
        // gives Anna a family without a partner.
        withPer = Family(per, anna);
        alone = Family(nullptr, anna);
        residence = AddEvent(anna->GetEvents(), EventResidence, "1880", uppsala);
        birth = AddEvent(anna->GetEvents(), EventBirth, "1850-03-04", uppsala);
        death = AddEvent(anna->GetEvents(), EventDeath, "1920");
        marriage = AddEvent(withPer->GetEvents(), EventMarriage, "1875");
        divorce = AddEvent(withPer->GetEvents(), EventDivorce, "1890");
        engagement = AddEvent(alone->GetEvents(), EventEngagement, "1872");
    }
    // The sheet was given a raw pointer to the page, so it is destroyed first, while the page
    // still exists. The autocomplete lists are reached through free functions and would otherwise
    // carry entries, such as a cause of death written on OK, into the next test.
    void TearDown() override
    {
        sheet.reset();
        page.reset();
        ClearOwnEventNames();
        ClearAutoCompleteLists();
        EditFixture::TearDown();
    }

    // Shows the page alone in a sheet and fetches its list once the sheet is created. The person
    // and the wanted event are set before that. The argument is an event of the archive although
    // the list holds copies; with null the page selects the first event of its working list.
    void Open(CEvent* selected = nullptr)
    {
        page = std::make_unique<CPersonEventPage>();
        page->SetPerson(anna);
        page->SetSelectedEvent(selected);
        sheet = std::make_unique<Platform::CPropertySheet>(QStringLiteral("Personuppgifter"));
        sheet->AddPage(page.get());
        sheet->show();
        ASSERT_TRUE(sheet->Create());
        list = page->GetList();
        ASSERT_NE(list, nullptr);
    }
    // Reads one column from top to bottom as displayed, so an index into the result is also a row
    // number of the list.
    QStringList Column(int column) const
    {
        QStringList texts;
        for (int row = 0; row < list->GetItemCount(); ++row)
            texts << list->GetCellText(row, column);
        return texts;
    }
    // Asks the page for the command's state without carrying the command out. Each call makes a
    // new CCmdUI, so no answer is left over from an earlier question.
    bool Enabled(uint32_t command)
    {
        Platform::CCmdUI ui(command);
        ui.DoUpdate(page.get(), true);
        return ui.IsEnabled();
    }
    // Returns the page's working copy, which is a different object from the fixture's event
    // pointers. Tests therefore compare event types and not addresses.
    CEvent* Selected() const { return list->GetSelectedEvent(); }

    CPerson *anna = nullptr, *per = nullptr;
    CFamily *withPer = nullptr, *alone = nullptr;
    // These point at the archive's events as SetUp made them. Writing back replaces those events
    // with new objects, so after OK or Apply the tests use such a pointer for an address
    // comparison and do not read through it.
    CEvent *residence, *birth, *death, *marriage, *divorce, *engagement;
    std::unique_ptr<CPersonEventPage> page;
    std::unique_ptr<Platform::CPropertySheet> sheet;
    CEventListCtrl* list = nullptr;
};

} // namespace

// The working list joins three events of Anna's own, two of the family with Per and one of the
// family without a partner, which makes six. The page works on copies so that nothing reaches the
// archive before OK or Apply.
TEST_F(EventPageTest, ListsCopiesInTheEventOrder)
{
    Open();
    // Copies, not the archive's events.
    ASSERT_EQ(page->GetWorkingEvents().GetCount(), 6u);
    for (CEvent* e : page->GetWorkingEvents())
        EXPECT_FALSE(anna->GetEvents().Contains(e) || withPer->GetEvents().Contains(e));
    EXPECT_EQ(list->headerItem()->text(0), QString::fromUtf8("Händelse"));
    EXPECT_EQ(list->headerItem()->text(1), QStringLiteral("Datum"));
    EXPECT_EQ(list->headerItem()->text(2), QStringLiteral("Plats"));
    // By date: birth 1850, engagement 1872, marriage 1875, residence 1880, divorce 1890, death
    // 1920. Personal and family events are mixed in one order, and a family event shows the
    // partner's name when there is one.
    EXPECT_EQ(Column(0), (QStringList{QString::fromUtf8("Födelse"), QString::fromUtf8("Förlovning"),
                                      QStringLiteral("Vigsel Per Holm"), QStringLiteral("Bosatt"),
                                      QString::fromUtf8("Skilsmässa Per Holm"), QString::fromUtf8("Död")}));
    // The birth and the residence were given a place, and they sort to rows 0 and 3.
    EXPECT_EQ(Column(2), (QStringList{"Uppsala", "", "", "Uppsala", "", ""}));
    EXPECT_EQ(Column(1)[0], birth->GetDateText(CLanguage()));
    // The first event of the working list (the residence) is selected, wherever it sorts.
    EXPECT_EQ(Selected()->GetType(), EventResidence);
    // The archive's family events carry the other partner now.
    EXPECT_EQ(marriage->m_pPartner, per);
    EXPECT_EQ(engagement->m_pPartner, nullptr);
    EXPECT_FALSE(SavedScreenshot(*sheet, QStringLiteral("person-events-page.png")).isEmpty());

    // The first list of the run splits its width 2:1:2; a later one takes
    // the widths the last one closed with.
    const int w = list->width() - 2 * list->frameWidth();
    // The division is in whole pixels and multiplies first: a width of 503 gives 1006 / 5 = 201
    // here and 100 for the date column. Writing 2 * (w / 5) would give 200 and miss by one.
    EXPECT_EQ(list->columnWidth(0), 2 * w / 5);
    EXPECT_EQ(list->columnWidth(1), w / 5);
    list->setColumnWidth(1, 77);
    // Both go before the next Open, which assigns the page before the sheet; otherwise the old
    // page would be destroyed while the old sheet still referred to it. Closing the list is also
    // what hands its widths on to the next one.
    sheet.reset();
    page.reset();
    Open(divorce);
    EXPECT_EQ(list->columnWidth(1), 77);
    EXPECT_EQ(Selected()->GetType(), EventDivorce);
}

TEST_F(EventPageTest, EnablingRulesOfTheCommands)
{
    Open();
    EXPECT_TRUE(Enabled(ID_NEW_EVENT));
    EXPECT_TRUE(Enabled(ID_DELETE_EVENT));
    EXPECT_TRUE(Enabled(ID_EDIT_EVENT));
    EXPECT_TRUE(Enabled(ID_CHANGE_EVENT_TYPE));
    // Copy and paste are disabled here even though an event is selected and the document can be
    // edited.
    EXPECT_FALSE(Enabled(ID_EVENT_COPY));
    EXPECT_FALSE(Enabled(ID_EVENT_PASTE));
    // Without a selection New stays enabled, since it needs no event to act on, while the other
    // three commands do.
    list->clearSelection();
    EXPECT_TRUE(Enabled(ID_NEW_EVENT));
    EXPECT_FALSE(Enabled(ID_DELETE_EVENT));
    EXPECT_FALSE(Enabled(ID_EDIT_EVENT));
    EXPECT_FALSE(Enabled(ID_CHANGE_EVENT_TYPE));
    // A disabled command is not carried out by its key either.
    EXPECT_FALSE(page->Execute(ID_DELETE_EVENT));
    // Sends the same command by its key, a second route besides Execute. The count of six shows
    // that neither route deleted anything.
    QTest::keyClick(list, Qt::Key_Delete);
    EXPECT_EQ(page->GetWorkingEvents().GetCount(), 6u);

    // An enabled command runs from its key: Delete asks, Enter edits.
    list->SelectItem(0);
    {
        BoxScript boxes;
        // One recorded box proves that the key reached the command. Answering No keeps all six
        // events, so the rest of the test still has rows to select.
        boxes.answers = {BoxButton::No};
        QTest::keyClick(list, Qt::Key_Delete);
        EXPECT_EQ(boxes.boxes.size(), 1u);
    }
    bool edited = false;
    // The answer is registered before the key press, because the modal dialog runs its own event
    // loop and the test cannot step in once it is open.
    OnNextModal([&edited](Platform::CDialog& dialog) {
        edited = true;
        dialog.SendCommand(Platform::IDCANCEL);
    });
    QTest::keyClick(list, Qt::Key_Return);
    // Waits for two things: that the answer ran and that the dialog is gone. Waiting for the flag
    // alone could let the test go on with the dialog still in front.
    EXPECT_TRUE(QTest::qWaitFor([&] { return edited && !QApplication::activeModalWidget(); }));

    SetReadOnly(true);
    // A row is selected again so that the disabled commands below are due to the read-only state
    // and not to a missing selection.
    list->SelectItem(0);
    EXPECT_FALSE(Enabled(ID_NEW_EVENT));
    EXPECT_FALSE(Enabled(ID_DELETE_EVENT));
    EXPECT_TRUE(Enabled(ID_EDIT_EVENT));
    EXPECT_FALSE(Enabled(ID_CHANGE_EVENT_TYPE));
    QMenu menu;
    page->FillContextMenu(&menu);
    QStringList greyed;
    for (QAction* action : menu.actions())
        if (!action->isSeparator() && !action->isEnabled())
            greyed << action->text();
    // Edit is the command absent from this list: it stays enabled in a read-only document.
    // Separators were skipped above because they are actions too, but carry no command.
    EXPECT_EQ(greyed, (QStringList{QString::fromUtf8("&Ny händelse...\tCtrl+N"), "Ta &bort\tDelete",
                                   QString::fromUtf8("&Ändra typ..."), "K&opiera\tCtrl+C", "K&listra in\tCtrl+V"}));
    SetReadOnly(false);

    ASSERT_NE(page->GetToolbar(), nullptr);
    EXPECT_EQ(page->GetToolbar()->GetCommands(),
              (QList<uint32_t>{ID_NEW_EVENT, ID_DELETE_EVENT, ID_EDIT_EVENT, ID_CHANGE_EVENT_TYPE}));
    bool handled = false;
    EXPECT_EQ(page->GetToolbar()->GetToolTipText(ID_CHANGE_EVENT_TYPE, handled),
              QString::fromUtf8("Ändra typ av händelse (Ctrl+T)"));
}

// One working list is carried through all the commands, so each step depends on the rows the one
// before left: 6 events, 7 after New, still 7 after the edit, the retyping and the refused
// deletion, then 6 and 5.
TEST_F(EventPageTest, NewEditDeleteAndChangeType)
{
    Open();
    // New: the dialog offers the family types (Anna has partners); OK appends.
    OnNextModal([](Platform::CDialog& dialog) {
        auto& d = static_cast<CNewEventDialog&>(dialog);
        EXPECT_EQ(d.windowTitle(), QString::fromUtf8("Ny händelse - Anna Holm"));
        EXPECT_TRUE(d.GetListedTypes().contains(EventMarriage));
        EXPECT_FALSE(d.GetListedTypes().contains(EventBirth));
        d.GetDateField()->setText(QStringLiteral("1860"));
        dialog.SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(page->Execute(ID_NEW_EVENT));
    EXPECT_EQ(page->GetWorkingEvents().GetCount(), 7u);
    // The answer above set just a date and chose no type, so a christening is what the dialog
    // starts with here. Its year 1860 places it between the birth in 1850 and the engagement in
    // 1872, at row 1.
    EXPECT_EQ(Selected()->GetType(), EventChristening);
    EXPECT_EQ(Column(0)[1], QStringLiteral("Dop"));
    EXPECT_TRUE(page->IsModified());

    // Edit: "<type> - <person>", or "<type> <partner>" for a family event.
    list->SelectItem(2);
    OnNextModal([](Platform::CDialog& dialog) {
        EXPECT_EQ(dialog.windowTitle(), QString());
        static_cast<CEditEventDialog&>(dialog).GetDateField()->setText(QStringLiteral("1900"));
        dialog.SendCommand(Platform::IDOK);
    });
    // The engagement's family has no partner: no caption at all.
    ASSERT_EQ(Selected()->GetType(), EventEngagement);
    ASSERT_TRUE(page->Execute(ID_EDIT_EVENT));
    // Moved from 1872 to 1900, the engagement now follows the divorce of 1890 and precedes the
    // death of 1920. It goes from row 2 to row 5, and the selection follows the event to its new
    // row.
    EXPECT_EQ(Selected()->GetDate().GetYear(), 1900);
    EXPECT_EQ(Column(0)[5], QString::fromUtf8("Förlovning")); // sorted again

    // Change type: the birth type is not offered (there is one); no new sorting.
    list->SelectItem(1);
    ASSERT_EQ(Selected()->GetType(), EventChristening);
    OnNextModal([](Platform::CDialog& dialog) {
        auto& d = static_cast<CSelectEventTypeDialog&>(dialog);
        EXPECT_FALSE(d.GetListedTypes().contains(EventBirth));
        EXPECT_FALSE(d.GetListedTypes().contains(EventDeath));
        // The position in the listed types is used as a row number, which requires that both run
        // in the same order.
        d.GetTypeList()->SelectItem(d.GetListedTypes().indexOf(EventWill));
        dialog.SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(page->Execute(ID_CHANGE_EVENT_TYPE));
    EXPECT_EQ(Column(0)[1], QStringLiteral("Testamente"));

    // Delete asks, No by default; the row before is selected afterwards.
    BoxScript boxes;
    // The answers are used in turn. No keeps seven events, the first Yes removes the will at row 1
    // and selects the birth at row 0, and the second Yes removes the birth itself, leaving five.
    boxes.answers = {BoxButton::No, BoxButton::Yes, BoxButton::Yes};
    ASSERT_TRUE(page->Execute(ID_DELETE_EVENT));
    EXPECT_EQ(page->GetWorkingEvents().GetCount(), 7u);
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, QStringLiteral("Vill du ta bort händelsen?"));
    EXPECT_EQ(boxes.boxes[0].defaultButton, BoxButton::No);
    page->Execute(ID_DELETE_EVENT);
    EXPECT_EQ(page->GetWorkingEvents().GetCount(), 6u);
    EXPECT_EQ(Selected()->GetType(), EventBirth);
    page->Execute(ID_DELETE_EVENT); // the first row: the new first row follows
    EXPECT_EQ(list->GetItemCount(), 5);
    EXPECT_EQ(Selected(), list->GetEventAt(0));
}

// Follows the whole way back: the page's copies replace the events of the person and of each
// family, the change date and the order of siblings are updated, and the result is checked again
// after a save and a reload.
TEST_F(EventPageTest, OkWritesTheWorkingListBack)
{
    CPerson* child = Woman(QStringLiteral("Britta"));
    CPerson* elder = Man(QStringLiteral("Carl"));
    AddEvent(child->GetEvents(), EventBirth, "1852");
    AddEvent(elder->GetEvents(), EventBirth, "1848");
    // The children are given as 1852, 1850, 1848, so the order by birth checked below can come
    // about only by sorting.
    CFamily* parents = Family(nullptr, nullptr, {child, anna, elder});
    // Set before Open, because the page copies the events when it opens; the copy of the death
    // must carry the text for OK to add it to the causes of death.
    death->SetExtraText(QStringLiteral("Lungsot"));
    Open();
    BoxScript boxes;
    boxes.answers = {BoxButton::Yes};
    // Remove the divorce.
    list->SelectEvent([&] {
        for (CEvent* e : page->GetWorkingEvents())
            if (e->GetType() == EventDivorce)
                return e;
        return static_cast<CEvent*>(nullptr);
    }());
    ASSERT_TRUE(page->Execute(ID_DELETE_EVENT));
    sheet->SendCommand(Platform::IDOK);
    ASSERT_EQ(sheet->result(), Platform::IDOK);

    ASSERT_EQ(anna->GetEvents().GetCount(), 3u);
    // The residence was first in the archive before; the birth takes its place because the events
    // are written back in sorted order.
    EXPECT_EQ(anna->GetEvents().GetAt(0)->GetType(), EventBirth); // sorted
    EXPECT_FALSE(anna->GetEvents().Contains(birth));              // new objects
    ASSERT_EQ(withPer->GetEvents().GetCount(), 1u);
    EXPECT_EQ(withPer->GetEvents().GetAt(0)->GetType(), EventMarriage);
    ASSERT_EQ(alone->GetEvents().GetCount(), 1u);
    EXPECT_EQ(alone->GetEvents().GetAt(0)->GetType(), EventEngagement);
    EXPECT_EQ(anna->GetLastChanged().GetSortKey(), CDate::Today().GetSortKey());
    // The children of Anna's parents by birth: Carl 1848, Anna 1850, Britta 1852.
    EXPECT_EQ(parents->GetChildren().GetAt(0), elder);
    EXPECT_EQ(parents->GetChildren().GetAt(1), anna);
    EXPECT_TRUE(GetCausesOfDeath().GetList().contains(QStringLiteral("Lungsot")));

    // The events written back survive saving and reading the archive.
    const QString path = Path(QStringLiteral("events.ovl"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(doc->OnOpenDocument(path));
    // Anna is looked up by name in the document just read, since the pointers from before belong
    // to the objects it replaced.
    CPerson* read = nullptr;
    for (CPerson* p : *GetPersons())
        if (p->GetGivenNames() == QStringLiteral("Anna"))
            read = p;
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->GetEvents().GetCount(), 3u);
    int familyEvents = 0;
    for (CFamily* family : *read->GetOwnFamilies())
        familyEvents += int(family->GetEvents().GetCount());
    // The marriage and the engagement remain; the divorce deleted above must not come back from
    // the file.
    EXPECT_EQ(familyEvents, 2);
}

// Apply writes back and leaves the sheet open, so the page must go on working although the
// archive's events are new objects by then. Anna's own events go from 3 to 2 on Apply and to 1 on
// OK.
TEST_F(EventPageTest, ApplyThenMoreEditsThenOkWritesAgain)
{
    Open();
    BoxScript boxes;
    boxes.answers = {BoxButton::Yes, BoxButton::Yes};
    // The death of 1920 is the latest event and therefore sorts last.
    list->SelectEvent(list->GetEventAt(list->GetItemCount() - 1)); // the death
    ASSERT_TRUE(page->Execute(ID_DELETE_EVENT));
    ASSERT_TRUE(sheet->SendCommand(Platform::ID_APPLY_NOW));
    EXPECT_EQ(anna->GetEvents().GetCount(), 2u);
    EXPECT_FALSE(anna->GetEvents().Contains(birth)); // new objects
    list->SelectItem(0); // the birth
    ASSERT_TRUE(page->Execute(ID_DELETE_EVENT));
    sheet->SendCommand(Platform::IDOK);
    ASSERT_EQ(anna->GetEvents().GetCount(), 1u);
    EXPECT_EQ(anna->GetEvents().GetAt(0)->GetType(), EventResidence);
}

// Both families have a null partner, so the partner cannot tell their events apart. The page has
// to remember which family each event came from, or the engagement and the banns would end up in
// the same one.
TEST_F(EventPageTest, EventsOfSeveralPartnerlessFamiliesGoBackToTheirOwn)
{
    CFamily* alsoAlone = Family(nullptr, anna);
    AddEvent(alsoAlone->GetEvents(), EventMarriageBanns, "1871");
    Open();
    // OK writes back here without any edit having been made.
    sheet->SendCommand(Platform::IDOK);
    ASSERT_EQ(alone->GetEvents().GetCount(), 1u);
    EXPECT_EQ(alone->GetEvents().GetAt(0)->GetType(), EventEngagement);
    ASSERT_EQ(alsoAlone->GetEvents().GetCount(), 1u);
    EXPECT_EQ(alsoAlone->GetEvents().GetAt(0)->GetType(), EventMarriageBanns);
}

TEST_F(EventPageTest, RemovedFamilyLosesItsEventsWhenThePageComesBack)
{
    // Stands for a list of families that is edited elsewhere in the dialog while the archive stays
    // unchanged. The page is given its address, so the later removal is visible to the page; Open
    // is not used because it sets no such list.
    CFamilies working;
    working.Add(withPer);
    working.Add(alone);
    page = std::make_unique<CPersonEventPage>();
    page->SetPerson(anna);
    page->SetFamilies(&working);
    auto other = std::make_unique<Platform::CPropertyPage>(IDD_EDIT_PLACE);
    sheet = std::make_unique<Platform::CPropertySheet>(QStringLiteral("Personuppgifter"));
    sheet->AddPage(page.get());
    sheet->AddPage(other.get());
    sheet->show();
    sheet->Create();
    list = page->GetList();
    EXPECT_EQ(list->GetItemCount(), 6);
    // The general page takes the family with Per away.
    working.Remove(withPer);
    // Leaving the page and coming back makes it compare its events with the families again. The
    // marriage and the divorce go with the removed family, 6 - 2 = 4, while the engagement and
    // Anna's three own events stay.
    sheet->SetActivePage(1);
    sheet->SetActivePage(0);
    EXPECT_EQ(list->GetItemCount(), 4);
    EXPECT_FALSE(Column(0).join(u',').contains(QStringLiteral("Vigsel")));
    sheet->SendCommand(Platform::IDOK);
    EXPECT_EQ(alone->GetEvents().GetCount(), 1u);
    EXPECT_EQ(anna->GetEvents().GetCount(), 3u);
    // The second page is a local of this test and the sheet has a raw pointer to it, so the sheet
    // is destroyed before the local goes out of scope.
    sheet.reset();
}

// Saves the archive before and after and compares the files byte for byte, so a change that
// reaches any saved part of the archive shows, not just one in the events.
TEST_F(EventPageTest, CancelLeavesTheArchiveAsItWasSaved)
{
    const QString first = Path(QStringLiteral("a.ovl"));
    const QString second = Path(QStringLiteral("b.ovl"));
    ASSERT_TRUE(doc->OnSaveDocument(first));
    Open();
    BoxScript boxes;
    boxes.answers = {BoxButton::Yes};
    OnNextModal([](Platform::CDialog& dialog) {
        static_cast<CEditEventDialog&>(dialog).GetDateField()->setText(QStringLiteral("1700"));
        dialog.SendCommand(Platform::IDOK);
    });
    // Both commands act on the residence, which Open selected as the first event of the working
    // list: its year is changed to 1700 and then it is deleted, all in the copy.
    page->Execute(ID_EDIT_EVENT);
    page->Execute(ID_DELETE_EVENT);
    sheet->SendCommand(Platform::IDCANCEL);
    ASSERT_TRUE(doc->OnSaveDocument(second));
    EXPECT_EQ(OvlTest::ReadAll(first), OvlTest::ReadAll(second));
}

TEST_F(EventPageTest, AnEventOfATypeWithoutANameCanBeEditedAndRetyped)
{
    CEvent* odd = AddEvent(anna->GetEvents(), 50, "1860");
    Q_UNUSED(odd);
    Open();
    // The row is searched for by type, because the list is sorted and the name cell of this event
    // is empty.
    int row = -1;
    for (int i = 0; i < list->GetItemCount(); ++i)
        if (list->GetEventAt(i)->GetType() == 50)
            row = i;
    ASSERT_GE(row, 0);
    EXPECT_EQ(list->GetCellText(row, 0), QString());
    list->SelectItem(row);
    OnNextModal([](Platform::CDialog& dialog) {
        int selected = -1;
        // The current type is not among those offered, so no row is selected at first. The test
        // has to choose one before OK; row 0 is the adoption.
        EXPECT_FALSE(static_cast<CSelectEventTypeDialog&>(dialog).GetTypeList()->GetSelectedItem(selected));
        static_cast<CSelectEventTypeDialog&>(dialog).GetTypeList()->SelectItem(0);
        dialog.SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(page->Execute(ID_CHANGE_EVENT_TYPE));
    EXPECT_EQ(list->GetSelectedEvent()->GetType(), EventAdoption);
}

// In the whole person dialog a family without the other partner keeps
// exactly the edits of the events page: one event deleted, one edited, one
// added, the tabs switched back and forth, OK, saved and read again.
TEST_F(EventPageTest, PartnerlessFamilyKeepsExactlyTheEditsOfTheDialog)
{
    CPerson* britta = Woman(QStringLiteral("Britta"));
    // Hides the fixture's family of the same name: this one is Britta's, and Anna's is not touched
    // by the test.
    CFamily* alone = Family(nullptr, britta);
    AddEvent(alone->GetEvents(), EventMarriageBanns, "1871");
    AddEvent(alone->GetEvents(), EventEngagement, "1872");
    // The hooks are global to the program, so the previous ones are kept and put back after the
    // dialog has closed.
    CPersonDialogHooks* previous = GetPersonDialogHooks();
    InstallPersonParts();
    CPersonDialogOptions options;
    options.m_strStartPage = QStringLiteral("Events");
    BoxScript boxes;
    boxes.answers = {BoxButton::Yes};
    // Writes each event as type/year and sorts the texts, so that lists can be compared whatever
    // order their events stand in. Duplicates are kept, so an event written twice would show.
    const auto typesAndYears = [](const CEvents& events) {
        QStringList listed;
        for (const CEvent* event : events)
            listed << QString::number(event->GetType()) + u'/' + QString::number(event->GetDate().GetYear());
        listed.sort();
        return listed;
    };
    // Compared directly with sorted lists, so these entries must themselves stand in text order.
    const QStringList expected = {QString::number(EventEngagement) + QStringLiteral("/1874"),
                                  QString::number(EventMarriage) + QStringLiteral("/1875")};
    // The call blocks while the dialog is open, and the answer runs from the dialog's event loop.
    // An ASSERT that fails inside the answer ends just the answer; the dialog then stays up until
    // AnswerModal cancels it after its time limit.
    const int result = PersonTest::AnswerModal<int>(
        [&] { return RunPersonDialog(britta, options); },
        [&](Platform::CDialog& d) {
            auto& dialog = static_cast<CPersonDialog&>(d);
            auto* events = dynamic_cast<CPersonEventPage*>(dialog.GetActivePage());
            ASSERT_NE(events, nullptr);
            CEventListCtrl* rows = events->GetList();
            const auto select = [&](int32_t type) { return PersonTest::SelectEventOfType(rows, type); };
            ASSERT_EQ(rows->GetItemCount(), 2);
            ASSERT_TRUE(select(EventMarriageBanns));
            ASSERT_TRUE(events->Execute(ID_DELETE_EVENT));
            ASSERT_TRUE(select(EventEngagement));
            // AnswerModal answers a single dialog, the outer one, so each dialog opened from
            // within it needs its own answer, registered before the command that opens it.
            OnNextModal([](Platform::CDialog& edit) {
                static_cast<CEditEventDialog&>(edit).GetDateField()->setText(QStringLiteral("1874"));
                edit.SendCommand(Platform::IDOK);
            });
            ASSERT_TRUE(events->Execute(ID_EDIT_EVENT));
            // The family events are offered; the new marriage has no partner
            // and goes to the family without one.
            OnNextModal([](Platform::CDialog& made) {
                auto& added = static_cast<CNewEventDialog&>(made);
                CAdvancedListCtrl* types = added.GetTypeList();
                // Finds the row by the type stored as its item data, not by its text. Selecting
                // the row changes the dialog's event at once, which the two checks after the loop
                // read before OK.
                for (int row = 0; row < types->GetItemCount(); ++row)
                    if (int32_t(types->GetItemData(row)) == EventMarriage)
                        types->SelectItem(row);
                EXPECT_EQ(added.GetEvent().GetType(), EventMarriage);
                EXPECT_EQ(added.GetEvent().m_pPartner, nullptr);
                added.GetDateField()->setText(QStringLiteral("1875"));
                made.SendCommand(Platform::IDOK);
            });
            ASSERT_TRUE(events->Execute(ID_NEW_EVENT));
            EXPECT_EQ(typesAndYears(events->GetWorkingEvents()), expected);
            // The page checks its events against the families when it is shown again. The deleted
            // banns must not return, and the new marriage must be neither dropped nor doubled.
            dialog.SetActivePage(0);
            dialog.SetActivePage(1);
            EXPECT_EQ(typesAndYears(events->GetWorkingEvents()), expected);
            EXPECT_EQ(rows->GetItemCount(), 2);
            dialog.SendCommand(Platform::IDOK);
        });
    SetPersonDialogHooks(previous);
    EXPECT_EQ(result, Platform::IDOK);
    EXPECT_EQ(typesAndYears(alone->GetEvents()), expected);
    // The new marriage went to the family and not to Britta's own events.
    EXPECT_TRUE(britta->GetEvents().IsEmpty());

    const QString path = Path(QStringLiteral("alone.ovl"));
    ASSERT_TRUE(doc->OnSaveDocument(path));
    ASSERT_TRUE(doc->OnOpenDocument(path));
    CPerson* read = nullptr;
    for (CPerson* p : *GetPersons())
        if (p->GetGivenNames() == QStringLiteral("Britta"))
            read = p;
    ASSERT_NE(read, nullptr);
    // Still one family: the marriage joined the existing family without a partner and did not
    // create another.
    ASSERT_EQ(read->GetOwnFamilies()->GetCount(), 1u);
    CFamily* readFamily = read->GetOwnFamilies()->GetAt(0);
    EXPECT_EQ(readFamily->GetHusband(), nullptr);
    EXPECT_EQ(typesAndYears(readFamily->GetEvents()), expected);
    EXPECT_TRUE(read->GetEvents().IsEmpty());
}
