// The document's person commands sent through the main window's route, as a
// menu, a key or a toolbar button sends them: when each is enabled, what the
// person dialog, the event dialog and the choices are asked, what OK keeps
// and that Cancel leaves nothing behind, deleting, moving among persons,
// bookmarks, the main person and the marks.
#include "app/AppIds.h"
#include "app/MainFrame.h"
#include "app/PersonDialogHooks.h"
#include "app/ProgramSettings.h"
#include "foundation/Exception.h"
#include "foundation/Worker.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/InstalledArchive.h"
#include "platform/Command.h"
#include "platform/PlatformIds.h"
#include "platform/Window.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/FakeLayers.h"
#include "tests/app/MainWindowTestSupport.h"

#include <QCheckBox>

#include <functional>
#include <map>
#include <set>

using namespace Tolvhus;
using AppTest::BoxScript;
using Platform::BoxButton;

namespace {

class HintView : public Platform::CView {
public:
    void OnUpdate(Platform::CView*, int32_t hint, CObject* data) override
    {
        auto* h = dynamic_cast<CUpdateHint*>(data);
        hints << hint;
        persons << (h ? h->m_pData : nullptr);
        // A deleted person can still be read when its hint arrives.
        if (hint == HintPersonDeleted && h && h->m_pData)
            deletedName = h->m_pData->GetGivenNames();
    }
    void Clear()
    {
        hints.clear();
        persons.clear();
    }
    QList<int32_t> hints;
    QList<CPerson*> persons;
    QString deletedName;
};

// Stands in for the person layer: notes what each dialog was asked and
// answers OK (after `onOk` worked on the person or event) or Cancel.
class FakeDialogs : public CPersonDialogHooks {
public:
    struct Call {
        QString caption;
        QString startPage;
        CEvent* event;
        bool sex, parents, families;
    };
    FakeDialogs() { m_pPrevious = SetPersonDialogHooks(this); }
    ~FakeDialogs() override { SetPersonDialogHooks(m_pPrevious); }
    int RunPersonDialog(CPerson* person, const CPersonDialogOptions& o) override
    {
        calls.push_back({o.m_strCaption, o.m_strStartPage, o.m_pSelectedEvent, o.m_bAllowSexChange,
                         o.m_bAllowParentChange, o.m_bAllowFamilyChange});
        if (!ok)
            return Platform::IDCANCEL;
        if (onOk)
            onOk(person);
        return Platform::IDOK;
    }
    int SelectSpouse(CPerson*, CPerson*& spouse) override
    {
        ++spouseAsked;
        spouse = chosen;
        return chosen ? Platform::IDOK : Platform::IDCANCEL;
    }
    int SelectSecondParent(CPerson*, CPerson*& second) override
    {
        ++secondParentAsked;
        second = chosen;
        return secondParentOk ? Platform::IDOK : Platform::IDCANCEL;
    }
    int EditEvent(CEvent& event, const QString& caption) override
    {
        eventCaptions << caption;
        editedDates << event.GetDate().GetSortKey();
        if (!ok)
            return Platform::IDCANCEL;
        event.SetDate(Year(1900));
        return Platform::IDOK;
    }
    QStringList Captions() const
    {
        QStringList texts;
        for (const Call& c : calls)
            texts << c.caption;
        return texts;
    }
    static CDate Year(int16_t year)
    {
        CDate date;
        date.SetExact(year, 5, 1);
        return date;
    }

    bool ok = false;
    std::function<void(CPerson*)> onOk;
    std::vector<Call> calls;
    QStringList eventCaptions;
    QStringList editedDates;
    CPerson* chosen = nullptr;
    bool secondParentOk = false;
    int spouseAsked = 0;
    int secondParentAsked = 0;

private:
    CPersonDialogHooks* m_pPrevious = nullptr;
};

class FakeChangeSex : public CPersonDialogHooks {
public:
    FakeChangeSex() { m_pPrevious = SetPersonDialogHooks(this); }
    ~FakeChangeSex() override { SetPersonDialogHooks(m_pPrevious); }
    bool ConfirmChangeSex(const CPersons&) override { return confirm; }
    int RunPersonDialog(CPerson*, const CPersonDialogOptions&) override { return AnswerCancel; }
    int SelectSpouse(CPerson*, CPerson*&) override { return AnswerCancel; }
    int SelectSecondParent(CPerson*, CPerson*&) override { return AnswerCancel; }
    bool confirm = false;

private:
    CPersonDialogHooks* m_pPrevious = nullptr;
};

// A document in a main window, whose route the commands take.
class PersonCommands : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegInitApplication();
        AppTest::DocFixture::SetUp();
        LoadProgramSettings();
        frame = std::make_unique<CMainFrame>(doc.get(), nullptr);
        Platform::SetMainWindow(frame.get()); // the owner of the questions
        // The window's own views follow the selection themselves; the test
        // watches with a view of its own.
        const QList<Platform::CView*> views = doc->GetViews();
        for (Platform::CView* v : views)
            doc->RemoveView(v);
        doc->AddView(&view);
    }
    void TearDown() override
    {
        g_bJobRunning = false;
        SetReadOnly(false);
        doc->RemoveView(&view);
        Platform::SetMainWindow(nullptr);
        frame.reset();
        AppTest::DocFixture::TearDown();
        ResetProgramSettings();
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegExitApplication();
    }
    Platform::CCmdTarget* Route() { return &frame->GetRoute(); }
    bool Enabled(uint32_t id)
    {
        Platform::CCmdUI ui(id);
        ui.DoUpdate(Route(), true);
        return ui.IsEnabled();
    }
    QString TextOf(uint32_t id)
    {
        Platform::CCmdUI ui(id);
        ui.DoUpdate(Route(), true);
        return ui.GetText();
    }
    bool Run(uint32_t id) { return Platform::ExecuteCommand(Route(), id); }
    QByteArray Saved() const
    {
        return ModelTest::Store([&](CArchive& ar) { doc->Serialize(ar); });
    }
    static void Born(CPerson* person, int16_t year)
    {
        CEvent* event = NewEvent(EventBirth);
        event->SetDate(FakeDialogs::Year(year));
        person->GetEvents().Add(event);
    }

    std::unique_ptr<CMainFrame> frame;
    HintView view;
};

} // namespace

TEST_F(PersonCommands, EveryRuleOverTheArchiveStates)
{
    QStringList calls;
    AppTest::FakeGedcom gedcom(calls);
    AppTest::FakeTools tools(calls);
    AppTest::FakeKinship kinship(calls);
    // What a layer or a setting offers whenever it is installed.
    const std::set<uint32_t> always = {ID_ARCHIVE_SETTINGS, ID_OBJECTS};
    const std::set<uint32_t> withPersons = {ID_FIND, ID_CHECK_ARCHIVE};
    const std::set<uint32_t> current = {ID_EXPORT, ID_KINSHIP, ID_EDIT_PERSON};
    const std::set<uint32_t> changing = {ID_IMPORT,       ID_NEW_PERSON,    ID_MAINTAIN_ARCHIVE,  ID_CHANGE_SEX,
                                         ID_NEW_MOTHER,   ID_NEW_PARTNER,   ID_NEW_SON,           ID_NEW_DAUGHTER,
                                         ID_DELETE_PERSON, ID_NEW_FAMILY_MEMBER, ID_TOGGLE_BOOKMARK,
                                         ID_MAKE_MAIN_PERSON, ID_NO_MAIN_PERSON};
    auto join = [](std::initializer_list<std::set<uint32_t>> sets, std::set<uint32_t> more = {},
                   std::set<uint32_t> less = {}) {
        std::set<uint32_t> all = more;
        for (const auto& s : sets)
            all.insert(s.begin(), s.end());
        for (uint32_t id : less)
            all.erase(id);
        return all;
    };
    auto check = [&](const char* state, const std::set<uint32_t>& enabled) {
        SCOPED_TRACE(state);
        for (const CDoc::CommandRule& rule : CDoc::GetCommandRules())
            EXPECT_EQ(Enabled(rule.m_nID), enabled.contains(rule.m_nID)) << rule.m_nID;
    };

    check("a new empty archive", join({always}, {ID_IMPORT, ID_NEW_PERSON}));
    CPerson* anna = Woman(u"Anna"_qs);
    doc->SetCurrentPerson(nullptr, anna);
    check("a current person without parents", join({always, withPersons, current, changing}, {ID_NEW_FATHER}));
    CPerson* karl = Man(u"Karl"_qs);
    Family(karl, nullptr, {anna});
    check("a father only",
          join({always, withPersons, current, changing}, {ID_NEW_BROTHER, ID_NEW_SISTER}));

    // The marked person is the active one; the current stays.
    doc->SetMarkedPerson(karl);
    check("Karl marked", join({always, withPersons, current, changing}, {ID_GO_MARKED, ID_NEW_FATHER}));
    EXPECT_TRUE(Run(ID_GO_MARKED));
    EXPECT_EQ(GetCurrentPerson(), karl);
    EXPECT_FALSE(Enabled(ID_GO_MARKED));

    // Nobody marked: the main-person item is disabled although a current
    // person exists; the item names what it does.
    doc->SetMarkedPerson(nullptr);
    EXPECT_FALSE(Enabled(ID_MAKE_MAIN_PERSON));
    EXPECT_FALSE(Enabled(ID_NO_MAIN_PERSON));
    doc->SetMarkedPerson(karl);
    EXPECT_EQ(TextOf(ID_MAKE_MAIN_PERSON), u"Gör till &huvudperson"_qs);
    EXPECT_EQ(TextOf(ID_NO_MAIN_PERSON), u"Gör till inte längre &huvudperson"_qs);

    // The history, the main person, a bookmark, a colour mark, a change, an import.
    doc->SetCurrentPerson(nullptr, anna);
    doc->SetMainPerson(anna, false);
    GetBookmarks()->Add(karl);
    anna->SetFlags(CPerson::FlagColour);
    doc->SetModifiedFlag(true);
    gedcom.m_bHasInformation = true;
    const auto full = join({always, withPersons, current, changing},
                           {ID_NEW_BROTHER, ID_NEW_SISTER, ID_GO_PREVIOUS, ID_GO_MAIN_PERSON, ID_NEXT_BOOKMARK,
                            ID_CLEAR_COLOUR_MARK, Platform::ID_FILE_SAVE, ID_GEDCOM_INFORMATION});
    check("everything at hand", full);
    // Back to Karl, who has no parents and no colour mark.
    EXPECT_TRUE(Run(ID_GO_PREVIOUS));
    EXPECT_EQ(GetCurrentPerson(), karl);
    check("back in the history", join({full}, {ID_GO_NEXT, ID_NEW_FATHER},
                                      {ID_CLEAR_COLOUR_MARK, ID_NEW_BROTHER, ID_NEW_SISTER}));
    EXPECT_TRUE(Run(ID_GO_NEXT));

    // Read-only: nothing that changes the archive; editing (a dialog that
    // cannot be confirmed), search, export and moving about stay.
    SetReadOnly(true);
    const auto readOnly = join({always, withPersons, current},
                               {ID_GO_PREVIOUS, ID_GO_MAIN_PERSON, ID_NEXT_BOOKMARK, Platform::ID_FILE_SAVE,
                                ID_GEDCOM_INFORMATION});
    check("read-only", readOnly);
    // A refused command changes nothing and opens nothing.
    FakeDialogs dialogs;
    dialogs.ok = true;
    BoxScript boxes;
    const QByteArray before = Saved();
    for (const CDoc::CommandRule& rule : CDoc::GetCommandRules())
        if (!readOnly.contains(rule.m_nID)) {
            EXPECT_FALSE(Run(rule.m_nID)) << rule.m_nID;
        }
    EXPECT_EQ(Saved(), before);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_TRUE(boxes.boxes.empty());
    EXPECT_EQ(calls, QStringList());

    // While a job changes the archive every rule says no.
    SetReadOnly(false);
    g_bJobRunning = true;
    check("a job runs", {});
    g_bJobRunning = false;

    // A read-only archive without persons: not even a new person or import.
    doc->DeleteContents();
    doc->SetModifiedFlag(false);
    SetReadOnly(true);
    check("read-only and empty", always);
}

TEST_F(PersonCommands, CancelOfEveryCreatingCommandLeavesNoTrace)
{
    FakeDialogs dialogs;
    CPerson* karl = Man(u"Karl"_qs);
    CPerson* maria = Woman(u"Maria"_qs);
    CPerson* anna = Woman(u"Anna"_qs);
    CPerson* erik = Man(u"Erik"_qs);
    Family(karl, maria, {anna, erik});
    CPerson* berit = Woman(u"Berit"_qs);
    doc->SetCurrentPerson(nullptr, berit);
    doc->SetCurrentPerson(nullptr, anna);
    doc->SetModifiedFlag(false);
    view.Clear();
    const QByteArray before = Saved();
    auto cancelled = [&](uint32_t id) {
        EXPECT_TRUE(Run(id)) << id;
        EXPECT_EQ(Saved(), before) << id;
    };
    for (uint32_t id : {ID_NEW_PERSON, ID_NEW_PARTNER, ID_NEW_SON, ID_NEW_DAUGHTER, ID_NEW_BROTHER, ID_NEW_SISTER})
        cancelled(id);
    // Berit has neither parent; Karl and Maria are a couple already.
    doc->SetMarkedPerson(berit);
    cancelled(ID_NEW_FATHER);
    cancelled(ID_NEW_MOTHER);
    doc->SetMarkedPerson(karl);
    cancelled(ID_NEW_DAUGHTER);
    EXPECT_TRUE(view.hints.isEmpty());
    EXPECT_FALSE(doc->IsModified());
    EXPECT_EQ(dialogs.Captions(),
              QStringList({u"Ny person"_qs, u"Ny make/partner till Anna Holm"_qs, u"Ny son till Anna Holm"_qs,
                           u"Ny dotter till Anna Holm"_qs, u"Ny bror till Anna Holm"_qs,
                           u"Ny syster till Anna Holm"_qs, u"Far till Berit Holm"_qs, u"Mor till Berit Holm"_qs,
                           u"Ny dotter till Karl Holm och Maria Holm"_qs}));
    for (const FakeDialogs::Call& c : dialogs.calls) {
        EXPECT_EQ(c.startPage, u"Name"_qs);
        // Only the new person may change its sex, parents and families.
        const bool all = c.caption == u"Ny person"_qs;
        EXPECT_EQ(c.sex && c.parents && c.families, all) << c.caption.toStdString();
        EXPECT_EQ(c.sex || c.parents || c.families, all) << c.caption.toStdString();
    }

    // With two families the second parent is chosen first; Cancel there
    // opens no person dialog.
    Family(karl, berit);
    const QByteArray withTwo = Saved();
    dialogs.calls.clear();
    EXPECT_TRUE(Run(ID_NEW_SON));
    EXPECT_EQ(dialogs.secondParentAsked, 1);
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_EQ(Saved(), withTwo);
    // A daughter of a parent without a family: Cancel takes away the family
    // made for her.
    doc->SetMarkedPerson(erik);
    dialogs.chosen = nullptr;
    EXPECT_TRUE(Run(ID_NEW_DAUGHTER));
    EXPECT_EQ(dialogs.Captions().last(), u"Ny dotter till Erik Holm"_qs);
    EXPECT_EQ(Saved(), withTwo);
}

TEST_F(PersonCommands, OkKeepsTheNewPersonWithItsLinksAndMarks)
{
    FakeDialogs dialogs;
    dialogs.ok = true;
    CPerson* main = Woman(u"Anna"_qs);
    CPerson* karl = Man(u"Karl"_qs);
    CPerson* elder = Woman(u"Eva"_qs);
    CPerson* younger = Man(u"Olof"_qs);
    Born(elder, 1840);
    Born(younger, 1860);
    Born(main, 1845);
    Family(karl, nullptr, {younger, main, elder});
    doc->SetMainPerson(main, false);
    doc->SetCurrentPerson(nullptr, main);
    const uint32_t historyBefore = doc->GetHistory().GetCount();

    // A new person: hint 4, then current and marked with hint 3; no step of
    // the history. Its name gives its place.
    view.Clear();
    dialogs.onOk = [](CPerson* p) { p->SetGivenNames(u"Aaron"_qs); };
    EXPECT_TRUE(Run(ID_NEW_PERSON));
    CPerson* added = GetCurrentPerson();
    ASSERT_NE(added, nullptr);
    EXPECT_EQ(added->GetGivenNames(), u"Aaron"_qs);
    EXPECT_EQ(GetMarkedPerson(), added);
    EXPECT_EQ(view.hints, QList<int32_t>({HintPersonCreated, HintCurrentPerson}));
    EXPECT_EQ(view.persons, QList<CPerson*>({added, added}));
    EXPECT_EQ(doc->GetHistory().GetCount(), historyBefore);
    EXPECT_EQ(GetPersons()->GetAt(0), added);
    EXPECT_TRUE(doc->IsModified());

    // A sister of the main person is no descendant; she joins her siblings
    // in the order of birth.
    doc->SetCurrentPerson(nullptr, main);
    view.Clear();
    dialogs.onOk = [](CPerson* p) { Born(p, 1850); };
    EXPECT_TRUE(Run(ID_NEW_SISTER));
    ASSERT_EQ(view.hints, QList<int32_t>({HintFamilyMemberCreated}));
    CPerson* sister = view.persons.first();
    EXPECT_EQ(sister->GetSex(), CPerson::Woman);
    EXPECT_EQ(sister->GetFather(), karl);
    EXPECT_FALSE(sister->HasMark(CPerson::MarkDescendantOfMain));
    const CPersons& children = karl->GetOwnFamilies()->GetAt(0)->GetChildren();
    ASSERT_EQ(children.GetCount(), 4u);
    EXPECT_EQ(children.GetAt(0), elder);
    EXPECT_EQ(children.GetAt(2), sister);
    EXPECT_EQ(children.GetAt(3), younger);

    // A son of the main person, who has one family without a partner: she
    // alone is his parent, and he descends from her; so does his sister.
    Family(nullptr, main);
    dialogs.onOk = nullptr;
    view.Clear();
    EXPECT_TRUE(Run(ID_NEW_SON));
    EXPECT_EQ(dialogs.Captions().last(), u"Ny son till Anna Holm"_qs);
    CPerson* son = view.persons.first();
    EXPECT_EQ(son->GetMother(), main);
    EXPECT_EQ(son->GetFather(), nullptr);
    EXPECT_TRUE(son->HasMark(CPerson::MarkDescendantOfMain));
    doc->SetCurrentPerson(nullptr, son);
    view.Clear();
    EXPECT_TRUE(Run(ID_NEW_SISTER));
    EXPECT_TRUE(view.persons.first()->HasMark(CPerson::MarkDescendantOfMain));

    // A partner has the other sex and one new family with him.
    doc->SetCurrentPerson(nullptr, karl);
    dialogs.onOk = [](CPerson* p) {
        p->SetGivenNames(u"Lisa"_qs);
        p->SetSurnames(u"Berg"_qs);
    };
    view.Clear();
    EXPECT_TRUE(Run(ID_NEW_PARTNER));
    CPerson* wife = view.persons.first();
    EXPECT_EQ(wife->GetSex(), CPerson::Woman);
    EXPECT_TRUE(karl->IsPartnerOf(wife));
    EXPECT_EQ(dialogs.Captions().last(), u"Ny maka/partner till Karl Holm"_qs);
    // Their daughter: the father first in the caption.
    doc->SetCurrentPerson(nullptr, wife);
    dialogs.chosen = karl;
    dialogs.secondParentOk = true;
    Family(nullptr, wife); // a second family: the choice is asked
    dialogs.onOk = nullptr;
    view.Clear();
    EXPECT_TRUE(Run(ID_NEW_DAUGHTER));
    EXPECT_EQ(dialogs.secondParentAsked, 1);
    EXPECT_EQ(dialogs.Captions().last(), u"Ny dotter till Karl Holm och Lisa Berg"_qs);
    CPerson* daughter = view.persons.first();
    EXPECT_EQ(daughter->GetFather(), karl);
    EXPECT_EQ(daughter->GetMother(), wife);
    EXPECT_TRUE(GetPersons()->Contains(daughter));

    // A person who has a father gets no second one.
    EXPECT_FALSE(doc->CreateFather(main));
    EXPECT_EQ(main->GetFather(), karl);
}

TEST_F(PersonCommands, DeleteAsksThenForgetsThePersonEverywhere)
{
    FakeDialogs dialogs;
    CPerson* anna = Woman(u"Anna"_qs);
    CPerson* bo = Man(u"Bo"_qs);
    CPerson* father = Man(u"Karl"_qs);
    Family(father, nullptr, {anna, bo});
    SetIndexingMode(IndexingHager);
    doc->SetCurrentPerson(nullptr, bo);
    doc->SetCurrentPerson(nullptr, anna);
    doc->SetMainPerson(anna, false);
    ASSERT_FALSE(father->GetReferenceNumber().isEmpty());
    RemoveBookmark(bo);
    RemoveBookmark(anna);
    SetBookmarkPosition(anna);
    GetSearchResult()->Add(anna);
    doc->SetModifiedFlag(false);

    BoxScript boxes;
    boxes.answers = {BoxButton::No};
    view.Clear();
    EXPECT_TRUE(Run(ID_DELETE_PERSON));
    EXPECT_TRUE(GetPersons()->Contains(anna));
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_EQ(boxes.boxes[0].text, u"Vill du ta bort Anna Holm?"_qs);
    EXPECT_EQ(boxes.boxes[0].defaultButton, BoxButton::No);
    EXPECT_TRUE(view.hints.isEmpty());
    EXPECT_FALSE(doc->IsModified());

    boxes.answers = {BoxButton::Yes};
    EXPECT_TRUE(Run(ID_DELETE_PERSON));
    EXPECT_FALSE(GetPersons()->Contains(anna));
    EXPECT_FALSE(GetSearchResult()->Contains(anna));
    ASSERT_EQ(GetBookmarks()->GetCount(), 1u);
    EXPECT_EQ(GetBookmarks()->GetAt(0), bo);
    EXPECT_EQ(GetBookmarkPosition(), nullptr);
    for (uint32_t i = 0; i < doc->GetHistory().GetCount(); ++i)
        EXPECT_NE(doc->GetHistory().GetAt(i), anna);
    EXPECT_EQ(GetCurrentPerson(), nullptr);
    EXPECT_EQ(GetMarkedPerson(), nullptr);
    EXPECT_EQ(GetMainPerson(), nullptr);
    EXPECT_EQ(bo->GetFather(), father);
    // Numbers counted from the person who is gone go with her.
    EXPECT_TRUE(father->GetReferenceNumber().isEmpty());
    EXPECT_EQ(view.hints, QList<int32_t>({HintPersonDeleted}));
    EXPECT_EQ(view.deletedName, u"Anna"_qs);
    EXPECT_TRUE(doc->IsModified());

    // "Visa inte igen" ticked with Yes: the next deletion asks nothing.
    QStringList asked;
    Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
        asked << box.text();
        if (box.checkBox())
            box.checkBox()->setChecked(true);
        Platform::CMessageBoxService::FindButton(box, BoxButton::Yes)->click();
    });
    doc->SetCurrentPerson(nullptr, bo);
    EXPECT_TRUE(Run(ID_DELETE_PERSON));
    EXPECT_TRUE(asked.contains(u"Vill du ta bort Bo Holm?"_qs));
    doc->SetCurrentPerson(nullptr, father);
    EXPECT_TRUE(Run(ID_DELETE_PERSON));
    EXPECT_FALSE(asked.contains(u"Vill du ta bort Karl Holm?"_qs));
    EXPECT_TRUE(GetPersons()->IsEmpty());
    EXPECT_TRUE(GetBookmarks()->IsEmpty());
}

TEST_F(PersonCommands, EditingTheActivePerson)
{
    FakeDialogs dialogs;
    CPerson* anna = Woman(u"Anna"_qs);
    CPerson* karl = Man(u"Karl"_qs);
    CPerson* per = Man(u"Per"_qs);
    Family(per, nullptr, {karl});
    SetIndexingMode(IndexingHager);
    doc->SetMainPerson(karl, false);
    doc->SetCurrentPerson(nullptr, anna);
    doc->SetModifiedFlag(false);

    // The three pages by command; the sex may change only without families.
    for (uint32_t id : {ID_EDIT_PERSON, ID_EDIT_EVENTS, ID_EDIT_NOTE})
        EXPECT_TRUE(Run(id));
    doc->SetCurrentPerson(nullptr, per);
    EXPECT_TRUE(Run(ID_EDIT_PERSON));
    ASSERT_EQ(dialogs.calls.size(), 4u);
    const char16_t* pages[] = {u"Name", u"Events", u"Note", u"Name"};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(dialogs.calls[i].startPage, QString::fromUtf16(pages[i]));
        EXPECT_EQ(dialogs.calls[i].sex, i < 3);
        EXPECT_TRUE(dialogs.calls[i].parents && dialogs.calls[i].families);
    }
    EXPECT_EQ(dialogs.calls[0].caption, u"Personuppgifter - Anna Holm"_qs);
    EXPECT_EQ(dialogs.calls[3].caption, u"Personuppgifter - Per Holm"_qs);
    EXPECT_FALSE(doc->IsModified());

    // OK with a new name: the person takes its new place, hint 6; the
    // marks and numbers are not computed again.
    per->SetReferenceNumber(u"X"_qs);
    dialogs.ok = true;
    dialogs.onOk = [](CPerson* p) { p->SetGivenNames(u"Zeta"_qs); };
    doc->SetCurrentPerson(nullptr, anna);
    view.Clear();
    EXPECT_TRUE(Run(ID_EDIT_PERSON));
    EXPECT_EQ(GetPersons()->GetAt(GetPersons()->GetCount() - 1), anna);
    EXPECT_EQ(view.hints, QList<int32_t>({HintPersonEdited}));
    EXPECT_TRUE(doc->IsModified());
    EXPECT_EQ(per->GetReferenceNumber(), u"X"_qs);
    // A new mother of the main person: marks and numbers anew.
    dialogs.onOk = [&](CPerson* p) { p->SetMother(anna, LinkBreakEmptyCouple); };
    EXPECT_TRUE(doc->EditPerson(karl));
    EXPECT_TRUE(anna->HasMark(CPerson::MarkAncestorOfMain));
    EXPECT_FALSE(anna->GetReferenceNumber().isEmpty());
    EXPECT_NE(per->GetReferenceNumber(), u"X"_qs);
    EXPECT_FALSE(doc->EditPerson(nullptr));
}

TEST_F(PersonCommands, QuickEditsOfEventsAndTheMarriage)
{
    FakeDialogs dialogs;
    dialogs.ok = true;
    CPerson* anna = Woman(u"Anna"_qs);
    CPerson* per = Man(u"Per"_qs);
    CPerson* nils = Man(u"Nils"_qs);
    Born(anna, 1850);
    Born(anna, 1851);
    doc->SetCurrentPerson(nullptr, anna);
    anna->SetLastChanged(CDate());
    view.Clear();

    // F6: the first birth in the person's order.
    EXPECT_TRUE(Run(ID_EDIT_BIRTH));
    EXPECT_EQ(dialogs.eventCaptions.last(), u"Födelse - Anna Holm"_qs);
    EXPECT_EQ(dialogs.editedDates.last(), FakeDialogs::Year(1850).GetSortKey());
    ASSERT_EQ(anna->GetEvents().GetCount(), 2u);
    EXPECT_EQ(anna->GetEvents().GetAt(1)->GetDate().GetSortKey(), FakeDialogs::Year(1900).GetSortKey());
    EXPECT_EQ(anna->GetLastChanged().GetSortKey(), CDate::Today().GetSortKey());
    EXPECT_EQ(view.hints, QList<int32_t>({HintPersonEdited}));
    // F7 without a death: OK appends one; Shift+F7 cancelled adds nothing.
    EXPECT_TRUE(Run(ID_EDIT_DEATH));
    ASSERT_EQ(anna->GetEvents().GetCount(), 3u);
    int deaths = 0;
    for (CEvent* e : anna->GetEvents())
        deaths += e->GetType() == EventDeath;
    EXPECT_EQ(deaths, 1);
    dialogs.ok = false;
    EXPECT_TRUE(Run(ID_EDIT_BURIAL));
    EXPECT_TRUE(Run(ID_EDIT_CHRISTENING));
    EXPECT_EQ(anna->GetEvents().GetCount(), 3u);
    QStringList captions;
    for (int32_t type : {EventDeath, EventBurial, EventChristening})
        captions << CEvent(type).GetTypeName(CLanguage()) + u" - Anna Holm"_qs;
    EXPECT_EQ(dialogs.eventCaptions.mid(1), captions);
    EXPECT_FALSE(doc->EditPersonEvent(EventMarriage));
    EXPECT_FALSE(doc->EditMarriage(EventBirth));

    // F9: no partner does nothing; two partners ask, and Cancel changes
    // nothing; the family's event and date with "<type> <partner>".
    dialogs.ok = true;
    const int asked = dialogs.eventCaptions.size();
    EXPECT_TRUE(Run(ID_EDIT_MARRIAGE));
    EXPECT_EQ(dialogs.eventCaptions.size(), asked);
    CFamily* withPer = Family(per, anna);
    Family(nils, anna);
    const QByteArray before = Saved();
    EXPECT_TRUE(Run(ID_EDIT_MARRIAGE));
    EXPECT_EQ(dialogs.spouseAsked, 1);
    EXPECT_EQ(Saved(), before);
    dialogs.chosen = per;
    withPer->SetLastChanged(CDate());
    anna->SetLastChanged(CDate());
    EXPECT_TRUE(Run(ID_EDIT_MARRIAGE));
    EXPECT_EQ(dialogs.eventCaptions.last(), u"Vigsel Per Holm"_qs);
    ASSERT_EQ(withPer->GetEvents().GetCount(), 1u);
    EXPECT_EQ(withPer->GetEvents().GetAt(0)->GetType(), EventMarriage);
    EXPECT_EQ(withPer->GetLastChanged().GetSortKey(), CDate::Today().GetSortKey());
    EXPECT_TRUE(anna->GetLastChanged().IsEmpty());
}

TEST_F(PersonCommands, MovingAmongPersonsAndBookmarks)
{
    CPerson* a = Woman(u"A"_qs);
    CPerson* b = Woman(u"B"_qs);
    CPerson* c = Woman(u"C"_qs);
    CPerson* main = Man(u"M"_qs);
    doc->SetMainPerson(main, false);
    doc->SetCurrentPerson(nullptr, a);
    doc->SetMarkedPerson(b);
    const CBrowseHistory& history = doc->GetHistory();

    // A and Alt+Home add to the history; Alt+Left/Right do not.
    EXPECT_TRUE(Run(ID_GO_MARKED));
    EXPECT_TRUE(Run(ID_GO_MAIN_PERSON));
    EXPECT_EQ(GetCurrentPerson(), main);
    EXPECT_EQ(GetMarkedPerson(), main);
    EXPECT_EQ(history.GetCount(), 3u);
    EXPECT_TRUE(Run(ID_GO_PREVIOUS));
    EXPECT_EQ(GetCurrentPerson(), b);
    EXPECT_TRUE(Run(ID_GO_NEXT));
    EXPECT_EQ(GetCurrentPerson(), main);
    EXPECT_EQ(history.GetCount(), 3u);

    // Ctrl+F2 toggles the bookmark: the flag, hint 8, modified.
    doc->SetModifiedFlag(false);
    view.Clear();
    for (CPerson* p : {a, b, c}) {
        doc->SetCurrentPerson(nullptr, p);
        EXPECT_TRUE(Run(ID_TOGGLE_BOOKMARK));
        EXPECT_TRUE(p->GetFlags() & CPerson::FlagBookmark);
    }
    EXPECT_EQ(view.hints.count(HintBookmarkToggled), 3);
    EXPECT_TRUE(doc->IsModified());

    // F2 goes round: 1, 2, 3, 1, each a step of the history.
    QList<CPerson*> visited;
    const uint32_t steps = history.GetCount();
    for (int i = 0; i < 4; ++i) {
        EXPECT_TRUE(Run(ID_NEXT_BOOKMARK));
        visited << GetCurrentPerson();
        EXPECT_EQ(GetMarkedPerson(), GetCurrentPerson());
    }
    EXPECT_EQ(visited, QList<CPerson*>({a, b, c, a}));
    EXPECT_EQ(history.GetCount(), steps + 4);
    // Toggling the bookmark under the cursor empties it; the next F2
    // starts at the first bookmark. So does a cursor whose person left the list.
    EXPECT_TRUE(Run(ID_NEXT_BOOKMARK)); // b
    EXPECT_TRUE(Run(ID_TOGGLE_BOOKMARK));
    EXPECT_FALSE(b->GetFlags() & CPerson::FlagBookmark);
    EXPECT_EQ(GetBookmarkPosition(), nullptr);
    EXPECT_TRUE(Run(ID_NEXT_BOOKMARK));
    EXPECT_EQ(GetCurrentPerson(), a);
    GetBookmarks()->Remove(a);
    EXPECT_TRUE(Run(ID_NEXT_BOOKMARK));
    EXPECT_EQ(GetCurrentPerson(), c);
}

TEST_F(PersonCommands, MainPersonColourMarkAndSex)
{
    CPerson* anna = Woman(u"Anna"_qs);
    CPerson* karl = Man(u"Karl"_qs);
    Family(karl, nullptr, {anna});
    doc->SetCurrentPerson(nullptr, anna);
    doc->SetModifiedFlag(false);
    BoxScript boxes;

    // 40126 with No as default; No leaves everything.
    boxes.answers = {BoxButton::No, BoxButton::Yes};
    EXPECT_TRUE(Run(ID_MAKE_MAIN_PERSON));
    EXPECT_EQ(GetMainPerson(), nullptr);
    EXPECT_FALSE(doc->IsModified());
    view.Clear();
    SetIndexingMode(IndexingNone);
    EXPECT_TRUE(Run(ID_MAKE_MAIN_PERSON));
    EXPECT_EQ(GetMainPerson(), anna);
    EXPECT_EQ(view.hints, QList<int32_t>({HintAll}));
    EXPECT_TRUE(doc->IsModified());
    ASSERT_EQ(boxes.boxes.size(), 2u);
    EXPECT_EQ(boxes.boxes[0].text, u"Vill du göra Anna Holm till huvudperson i släktarkivet?"_qs);
    EXPECT_EQ(boxes.boxes[0].defaultButton, BoxButton::No);

    // Unmaking: numbers kept without an indexing mode, cleared under Hager
    // and Kekule.
    for (int32_t mode : {IndexingNone, IndexingHager, IndexingKekule}) {
        SCOPED_TRACE(mode);
        SetIndexingMode(mode);
        doc->SetMainPerson(anna, false);
        karl->SetReferenceNumber(u"2"_qs);
        boxes.answers = {BoxButton::Yes};
        view.Clear();
        EXPECT_TRUE(Run(ID_NO_MAIN_PERSON));
        EXPECT_EQ(GetMainPerson(), nullptr);
        EXPECT_EQ(view.hints, QList<int32_t>({HintAll}));
        EXPECT_EQ(karl->GetReferenceNumber().isEmpty(), mode != IndexingNone);
    }
    EXPECT_EQ(boxes.boxes.back().text, u"Vill du göra så att Anna Holm inte längre är huvudperson i släktarkivet?"_qs);

    // The colour mark: bit 0 only, hint 6.
    anna->SetFlags(CPerson::FlagColour | CPerson::FlagBookmark);
    view.Clear();
    EXPECT_TRUE(Run(ID_CLEAR_COLOUR_MARK));
    EXPECT_EQ(int(anna->GetFlags()), int(CPerson::FlagBookmark));
    EXPECT_EQ(view.hints, QList<int32_t>({HintPersonEdited}));
    EXPECT_FALSE(Enabled(ID_CLEAR_COLOUR_MARK));

    // Changing the sex: hint 6 only when confirmed.
    FakeChangeSex changeSex;
    view.Clear();
    EXPECT_TRUE(Run(ID_CHANGE_SEX));
    EXPECT_EQ(anna->GetSex(), CPerson::Woman);
    EXPECT_TRUE(view.hints.isEmpty());
    changeSex.confirm = true;
    EXPECT_TRUE(Run(ID_CHANGE_SEX));
    EXPECT_EQ(anna->GetSex(), CPerson::Man);
    EXPECT_EQ(view.hints, QList<int32_t>({HintPersonEdited}));
}

TEST_F(PersonCommands, FailuresAreShownAndKeepTheStepsDone)
{
    // The dialog fails: the error is shown, the program goes on, and the
    // steps before stay (the new person is in the collection).
    class FailingDialogs : public FakeDialogs {
    public:
        int RunPersonDialog(CPerson*, const CPersonDialogOptions&) override
        {
            throw CException(5, u"Trasig"_qs, CaptureStackTrace());
        }
    } dialogs;
    BoxScript boxes;
    EXPECT_TRUE(Run(ID_NEW_PERSON));
    EXPECT_EQ(boxes.Texts(), QStringList({u"Trasig"_qs}));
    EXPECT_EQ(GetPersons()->GetCount(), 1u);
}
