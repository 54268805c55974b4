#include "PersonTestSupport.h"

#include "foundation/MessageBox.h"
#include "model/Event.h"
#include "model/PersonDialogHooks.h"
#include "model/RelativesMemo.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QPushButton>
#include <QMessageBox>
#include <QWidget>

#include <deque>
#include <memory>

using namespace Tolvhus;
using namespace ModelTest;
using Platform::BoxButton;
using Platform::CMessageBoxService;

namespace {

// Questions answered by script; the texts asked are kept.
class ScriptedQuestions {
public:
    // Boxes are answered in the order of the given list. The responder captures this object, so it
    // must stay in place while installed and must not be copied or moved.
    explicit ScriptedQuestions(std::deque<BoxButton> answers) : m_answers(std::move(answers))
    {
        m_main = std::make_unique<QWidget>();
        Platform::SetMainWindow(m_main.get());
        CMessageBoxService::SetResponder([this](QMessageBox& box) {
            asked.push_back(box.text());
            // A question beyond the script fails the test, but No is still clicked so that the box
            // closes and the test can finish. An empty script thus means that no question may
            // come.
            if (m_answers.empty()) {
                ADD_FAILURE() << "unexpected question: " << box.text().toStdString();
                CMessageBoxService::FindButton(box, BoxButton::No)->click();
                return;
            }
            // The default button is noted apart from the scripted click, so a test can check what
            // a plain Enter would have chosen.
            defaults.push_back(CMessageBoxService::ButtonOf(box, box.defaultButton()));
            CMessageBoxService::FindButton(box, m_answers.front())->click();
            m_answers.pop_front();
        });
    }
    ~ScriptedQuestions()
    {
        // The responder goes first because it uses this object, then the window pointer, before
        // m_main deletes the widget. Answers left over fail the test: a question that was expected
        // did not come.
        CMessageBoxService::SetResponder(nullptr);
        Platform::SetMainWindow(nullptr);
        EXPECT_TRUE(m_answers.empty()) << "a scripted answer was not asked for";
    }

    std::vector<QString> asked;
    std::vector<BoxButton> defaults;

private:
    std::deque<BoxButton> m_answers;
    std::unique_ptr<QWidget> m_main;
};

// The change-sex dialog answered by script.
class ScriptedChangeSex : public CPersonDialogHooks {
public:
    // The earlier hooks are kept and restored by the destructor, so two such objects may follow
    // each other but their lifetimes must nest.
    explicit ScriptedChangeSex(bool confirm) : m_bConfirm(confirm) { m_previous = SetPersonDialogHooks(this); }
    ~ScriptedChangeSex() override { SetPersonDialogHooks(m_previous); }
    bool ConfirmChangeSex(const CPersons& persons) override
    {
        // Stores a copy of the list, so it can be examined after ChangeSex has returned. It is
        // recorded for a refused change as well.
        shown.push_back(persons);
        return m_bConfirm;
    }
    // The remaining dialogs answer Cancel, so a test that reaches one by mistake changes nothing
    // through it.
    int RunPersonDialog(CPerson*, const CPersonDialogOptions&) override { return AnswerCancel; }
    int SelectSpouse(CPerson*, CPerson*&) override { return AnswerCancel; }
    int SelectSecondParent(CPerson*, CPerson*&) override { return AnswerCancel; }
    std::vector<CPersons> shown;

private:
    bool m_bConfirm;
    CPersonDialogHooks* m_previous = nullptr;
};

// Gives a family content of its own. That decides whether a couple's family may disappear when its
// last child leaves.
void AddEvent(CFamily* family, int32_t type)
{
    family->GetEvents().Add(NewEvent(type));
}

// Only the year matters to most callers: it sets the place of a person in lists sorted by birth.
void AddBirth(CPerson* person, int16_t year, uint8_t month = 1, uint8_t day = 1)
{
    CEvent* event = NewEvent(EventBirth);
    event->GetDate().SetExact(year, month, day);
    person->GetEvents().Add(event);
}

TEST(PersonParents, SettingThePresentFatherChangesNothing)
{
    TestArchive a;
    CPerson* h = a.Man(u"Per"_qs);
    CPerson* w = a.Woman(u"Anna"_qs);
    CPerson* c = a.Man(u"Olof"_qs);
    CFamily* f = a.Family(h, w, {c});
    // The return value is false because the father is already this person, and no family is made
    // or moved.
    EXPECT_FALSE(c->SetFather(h, 0));
    EXPECT_FALSE(c->SetMother(w, 0));
    EXPECT_EQ(c->GetFamilyAsChild(), f);
    EXPECT_EQ(a.families.GetCount(), 1u);

    CPerson* lone = a.Man(u"Nils"_qs);
    // Clearing a parent that is not there returns true, unlike setting the present one, yet it
    // creates no family. True therefore does not prove that the graph changed.
    EXPECT_TRUE(lone->SetFather(nullptr, 0));
    EXPECT_TRUE(lone->SetMother(nullptr, 2));
    EXPECT_EQ(lone->GetFamilyAsChild(), nullptr);
    EXPECT_EQ(a.families.GetCount(), 1u);
    ExpectConsistent(a);
}

// Clearing the father of the only child of a couple whose family has no
// content, in every mode, with and without a family of the mother alone.
struct ClearFatherCase {
    const char* name;
    // In the cases below 0 breaks the couple, 1 keeps it and 2 asks. The value 7 behaves like 0,
    // so an unknown mode breaks without a question.
    int32_t mode;
    bool motherAlone;           // the mother has a family without husband
    std::deque<BoxButton> answers;
    bool coupleKept;            // the couple's family survives, childless
    bool childInMotherAlone;    // the child ends in the mother's earlier family
};

class ClearFather : public ::testing::TestWithParam<ClearFatherCase> {};

TEST_P(ClearFather, MovesTheChildAndBreaksOrKeepsTheCouple)
{
    const ClearFatherCase& k = GetParam();
    TestArchive a;
    // For the cases without answers this object also proves that the mode stays silent, since any
    // question would fail the test.
    ScriptedQuestions questions(k.answers);
    CPerson* h = a.Man(u"Per"_qs);
    // The star is part of the stored name but must not appear in the question, which reads "Anna
    // Holm".
    CPerson* w = a.Woman(u"Anna*"_qs);
    CPerson* c = a.Man(u"Olof"_qs);
    CFamily* alone = k.motherAlone ? a.Family(nullptr, w) : nullptr;
    CFamily* f = a.Family(h, w, {c});

    EXPECT_TRUE(c->SetFather(nullptr, k.mode));
    ExpectConsistent(a);
    EXPECT_EQ(c->GetFather(), nullptr);
    EXPECT_EQ(c->GetMother(), w);
    // The list is checked first because f may be gone, and then its husband must not be read. The
    // husband is needed as well: f can survive as the mother's own family, which does not count as
    // keeping the couple.
    EXPECT_EQ(a.families.Contains(f) && f->GetHusband() == h, k.coupleKept);
    if (k.coupleKept) {
        EXPECT_TRUE(f->GetChildren().IsEmpty());
        EXPECT_TRUE(h->IsPartnerOf(w));
    } else {
        EXPECT_FALSE(h->IsPartnerOf(w));
        // When the couple is broken the father ends without any family of his own; no empty one
        // may stay behind.
        EXPECT_TRUE(h->GetOwnFamilies()->IsEmpty());
    }
    if (k.childInMotherAlone) {
        EXPECT_EQ(c->GetFamilyAsChild(), alone);
    } else if (!k.motherAlone && !k.coupleKept) {
        // With mode 0 and no other family of the mother, the husband is taken out of f and the
        // child stays where it is. If the couple is kept, f stays with them and the child needs
        // another family.
        EXPECT_EQ(c->GetFamilyAsChild(), f) << "the couple's family becomes the mother's own";
    }
    // Holds in every case, whichever family the child ended in.
    EXPECT_EQ(c->GetFamilyAsChild()->GetHusband(), nullptr);
    if (!k.answers.empty()) {
        ASSERT_EQ(questions.asked.size(), 1u);
        EXPECT_EQ(questions.asked[0],
                  u"Per Holm och Anna Holm saknar nu gemensamma barn.\n"
                  u"Vill du bryta kopplingen mellan dessa makar/partners?"_qs);
        // The default is No, so a hasty key press keeps the couple together.
        EXPECT_EQ(questions.defaults[0], BoxButton::No);
    }
}

// Each mode runs with and without the mother's earlier family, except 7, which has one case. The
// first text becomes part of the test name, so it must be unique and use only letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Modes, ClearFather,
    ::testing::Values(ClearFatherCase{"Break_MotherAlone", 0, true, {}, false, true},
                      ClearFatherCase{"Break_NoMotherAlone", 0, false, {}, false, false},
                      ClearFatherCase{"OtherModeBreaks", 7, true, {}, false, true},
                      ClearFatherCase{"Keep_MotherAlone", 1, true, {}, true, true},
                      ClearFatherCase{"Keep_NoMotherAlone", 1, false, {}, true, false},
                      ClearFatherCase{"AskYes_MotherAlone", 2, true, {BoxButton::Yes}, false, true},
                      ClearFatherCase{"AskNo_MotherAlone", 2, true, {BoxButton::No}, true, true},
                      ClearFatherCase{"AskYes_NoMotherAlone", 2, false, {BoxButton::Yes}, false, false},
                      ClearFatherCase{"AskNo_NoMotherAlone", 2, false, {BoxButton::No}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(PersonParents, ACoupleWithAMarriageKeepsItsFamilyInEveryMode)
{
    for (const int32_t mode : {0, 1, 2}) {
        TestArchive a;
        // The empty script shows that mode 2 does not ask here either: the marriage settles the
        // matter before any question.
        ScriptedQuestions none({});
        CPerson* h = a.Man(u"Per"_qs);
        CPerson* w = a.Woman(u"Anna"_qs);
        CPerson* c = a.Man(u"Olof"_qs);
        CFamily* f = a.Family(h, w, {c});
        AddEvent(f, EventMarriage);
        EXPECT_TRUE(c->SetFather(nullptr, mode));
        ExpectConsistent(a);
        EXPECT_TRUE(f->GetChildren().IsEmpty()) << mode;
        EXPECT_EQ(f->GetHusband(), h);
        EXPECT_EQ(f->GetWife(), w);
        ASSERT_NE(c->GetFamilyAsChild(), f);
        EXPECT_EQ(c->GetMother(), w);
        EXPECT_EQ(c->GetFather(), nullptr);
        // The couple's family, now childless, and a new one holding the mother and the child.
        EXPECT_EQ(a.families.GetCount(), 2u);
    }
}

TEST(PersonParents, ClearingTheMotherMirrorsTheFather)
{
    TestArchive a;
    CPerson* h = a.Man(u"Per"_qs);
    CPerson* w = a.Woman(u"Anna"_qs);
    CPerson* c = a.Woman(u"Karin"_qs);
    CFamily* fatherAlone = a.Family(h, nullptr);
    CFamily* f = a.Family(h, w, {c});
    // The father already has a family without a wife, so the child moves there. The couple's
    // family has no content left and mode 0 removes it.
    EXPECT_TRUE(c->SetMother(nullptr, 0));
    ExpectConsistent(a);
    EXPECT_FALSE(a.families.Contains(f));
    EXPECT_EQ(c->GetFamilyAsChild(), fatherAlone);
    EXPECT_EQ(c->GetFather(), h);
}

TEST(PersonParents, ANewFatherJoinsTheMothersFamilyOrTheCouplesFamily)
{
    {
        TestArchive a;
        CPerson* w = a.Woman(u"Anna"_qs);
        CPerson* c = a.Man(u"Olof"_qs);
        CPerson* h = a.Man(u"Per"_qs);
        CFamily* alone = a.Family(nullptr, w, {c});
        // The child is alone in the mother's family, so the father is put into that same family;
        // the pointer and the count of 1 stay as they were.
        EXPECT_TRUE(c->SetFather(h, 0));
        ExpectConsistent(a);
        EXPECT_EQ(c->GetFamilyAsChild(), alone);
        EXPECT_EQ(alone->GetHusband(), h);
        EXPECT_TRUE(h->IsPartnerOf(w));
        EXPECT_EQ(a.families.GetCount(), 1u);
    }
    {
        TestArchive a;
        CPerson* w = a.Woman(u"Anna"_qs);
        CPerson* c = a.Man(u"Olof"_qs);
        CPerson* h = a.Man(u"Per"_qs);
        CFamily* alone = a.Family(nullptr, w, {c});
        CFamily* couple = a.Family(h, w);
        // The couple already has a family, so the child moves there. The mother's former one would
        // be left empty and is removed, which leaves her with a single family.
        EXPECT_TRUE(c->SetFather(h, 0));
        ExpectConsistent(a);
        EXPECT_FALSE(a.families.Contains(alone));
        EXPECT_EQ(c->GetFamilyAsChild(), couple);
        EXPECT_EQ(w->GetOwnFamilies()->GetCount(), 1u);
    }
    {
        // The mother's family has other children: a new couple's family.
        TestArchive a;
        CPerson* w = a.Woman(u"Anna"_qs);
        CPerson* c = a.Man(u"Olof"_qs);
        CPerson* s = a.Woman(u"Stina"_qs);
        CPerson* h = a.Man(u"Per"_qs);
        CFamily* alone = a.Family(nullptr, w, {c, s});
        // Stina must not get a father just because her brother does. She stays in the mother's
        // family and Olof moves to a new one with Per and Anna, which makes two.
        EXPECT_TRUE(c->SetFather(h, 0));
        ExpectConsistent(a);
        EXPECT_EQ(alone->GetChildren().GetCount(), 1u);
        EXPECT_EQ(c->GetFather(), h);
        EXPECT_EQ(c->GetMother(), w);
        EXPECT_EQ(s->GetFather(), nullptr);
        EXPECT_EQ(a.families.GetCount(), 2u);
    }
    {
        // Without a mother: the father's family without wife, else a new one.
        TestArchive a;
        CPerson* h = a.Man(u"Per"_qs);
        CPerson* c1 = a.Man(u"Olof"_qs);
        CPerson* c2 = a.Man(u"Nils"_qs);
        // The first child makes a family for the father alone. The second finds it and joins, so
        // there is one family and the two are siblings.
        EXPECT_TRUE(c1->SetFather(h, 0));
        EXPECT_TRUE(c2->SetFather(h, 0));
        ExpectConsistent(a);
        EXPECT_EQ(a.families.GetCount(), 1u);
        EXPECT_EQ(c1->GetFamilyAsChild(), c2->GetFamilyAsChild());
        EXPECT_TRUE(c1->IsSiblingOf(c2));
        // Exchanging the father: the only-child family of the old father goes.
        CPerson* other = a.Man(u"Erik"_qs);
        // Only c1 gets the new father. The family was shared with c2, so writing the new husband
        // into it would have changed both children.
        EXPECT_TRUE(c1->SetFather(other, 1));
        ExpectConsistent(a);
        EXPECT_EQ(c1->GetFather(), other);
        EXPECT_EQ(c2->GetFather(), h);
        // Both children now lack parents altogether. A family without parents that holds one child
        // or none has no purpose, so the count falls to 0.
        EXPECT_TRUE(c1->SetFather(nullptr, 0));
        c2->SetFather(nullptr, 0);
        ExpectConsistent(a);
        EXPECT_EQ(a.families.GetCount(), 0u);
    }
}

TEST(PersonParents, CreateAndFindFamilies)
{
    TestArchive a;
    CPerson* h = a.Man(u"Per"_qs);
    CPerson* w = a.Woman(u"Anna"_qs);
    EXPECT_FALSE(h->CreateFamilyWith(nullptr));
    // Called on the woman, yet the roles come out right: the man is the husband. The caller's sex
    // decides the place, not who is asked.
    EXPECT_TRUE(w->CreateFamilyWith(h));
    EXPECT_FALSE(h->CreateFamilyWith(w)) << "already partners";
    ExpectConsistent(a);
    CFamily* f = h->FindFamilyWith(w);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->GetHusband(), h);
    EXPECT_EQ(f->GetWife(), w);
    EXPECT_EQ(w->FindFamilyWith(h), f);
    EXPECT_TRUE(h->HasNoChildrenWith(w));
    EXPECT_FALSE(h->HasNoChildrenWith(nullptr));
    // True for a woman he has no family with, but false for null just above. The null answer says
    // nothing about children.
    EXPECT_TRUE(h->HasNoChildrenWith(a.Woman(u"Stina"_qs)));
    // Without a mother the child joins a family of the father alone; with
    // the mother set as well, that family goes and the couple's takes it.
    CPerson* c = a.Man(u"Olof"_qs);
    EXPECT_TRUE(c->SetFather(h, 0));
    CFamily* fatherAlone = c->GetFamilyAsChild();
    ASSERT_NE(fatherAlone, nullptr);
    EXPECT_NE(fatherAlone, f);
    EXPECT_EQ(fatherAlone->GetWife(), nullptr);
    // The child is in the father's own family and not in f, so the couple still counts as
    // childless until the mother is set.
    EXPECT_TRUE(h->HasNoChildrenWith(w));
    EXPECT_TRUE(c->SetMother(w, 0));
    ExpectConsistent(a);
    EXPECT_FALSE(a.families.Contains(fatherAlone));
    EXPECT_EQ(c->GetFamilyAsChild(), f);
    EXPECT_FALSE(h->HasNoChildrenWith(w));
    EXPECT_TRUE(h->HasChild(c));
    EXPECT_TRUE(h->HasChildren());
    EXPECT_TRUE(w->HasPartner());

    // Made directly and not through the archive, it has no list to put families in. All three
    // calls must cope with that, and HasNoChildrenWith answers false although there are no
    // children.
    CPerson withoutList(true);
    EXPECT_FALSE(withoutList.CreateFamilyWith(w));
    EXPECT_EQ(withoutList.FindFamilyWith(w), nullptr);
    EXPECT_FALSE(withoutList.HasNoChildrenWith(w));
}

// Deleting persons in the three modes leaves a graph without dangling links.
TEST(PersonRemoveAllLinks, DeletingAChildInEachMode)
{
    struct Case {
        int32_t mode;
        std::deque<BoxButton> answers;
        bool coupleKept;
    };
    for (const Case& k : {Case{0, {}, false}, Case{1, {}, true}, Case{2, {BoxButton::Yes}, false},
                          Case{2, {BoxButton::No}, true}}) {
        TestArchive a;
        // Created anew for every case, so its destructor checks each round that the question in
        // mode 2 really came.
        ScriptedQuestions questions(k.answers);
        CPerson* h = a.Man(u"Per"_qs);
        CPerson* w = a.Woman(u"Anna"_qs);
        CPerson* c = a.Man(u"Olof"_qs);
        CFamily* f = a.Family(h, w, {c});
        // The pointer c must not be used after this. The mode has the same meaning as when a
        // father is cleared, here applied to the parents who are left.
        a.DeletePerson(c, k.mode);
        ExpectConsistent(a);
        EXPECT_EQ(a.families.Contains(f), k.coupleKept) << k.mode;
        EXPECT_EQ(h->IsPartnerOf(w), k.coupleKept) << k.mode;
        // A family is left only if the couple is kept. No parent gets a family alone, since there
        // is no child to hold.
        EXPECT_EQ(a.families.GetCount(), k.coupleKept ? 1u : 0u);
    }
}

TEST(PersonRemoveAllLinks, DeletingAPartnerKeepsTheChildrenWithTheOtherParent)
{
    TestArchive a;
    CPerson* gf = a.Man(u"Anders"_qs);
    CPerson* h = a.Man(u"Per"_qs);
    CPerson* w = a.Woman(u"Anna"_qs);
    CPerson* w2 = a.Woman(u"Greta"_qs);
    CPerson* c1 = a.Man(u"Olof"_qs);
    CPerson* c2 = a.Woman(u"Karin"_qs);
    CPerson* c3 = a.Woman(u"Lisa"_qs);
    // The person to delete stands in four families: as a child, in a marriage with two children,
    // with a second partner and alone. Each needs its own handling.
    a.Family(gf, nullptr, {h});
    CFamily* f = a.Family(h, w, {c1, c2});
    AddEvent(f, EventMarriage);
    a.Family(h, w2, {c3});
    a.Family(h, nullptr);
    // The marriage does not save the couple here, as one of the partners is going. The children
    // must stay with their mothers.
    a.DeletePerson(h, 0);
    ExpectConsistent(a);
    EXPECT_EQ(c1->GetMother(), w);
    EXPECT_EQ(c2->GetMother(), w);
    EXPECT_TRUE(c1->IsSiblingOf(c2));
    EXPECT_EQ(c3->GetMother(), w2);
    EXPECT_EQ(c1->GetFather(), nullptr);
    EXPECT_FALSE(gf->HasChildren());
    // The grandfather's family held only the deleted son, so it disappears and his list is emptied
    // too.
    EXPECT_EQ(gf->GetOwnFamilies()->GetCount(), 0u);
    for (CFamily* family : a.families)
        EXPECT_EQ(family->GetHusband(), nullptr);
    // What is left is Anna with Olof and Karin, and Greta with Lisa.
    EXPECT_EQ(a.families.GetCount(), 2u);
}

TEST(PersonRemoveAllLinks, DeletingEveryoneLeavesNoFamily)
{
    TestArchive a;
    std::vector<CPerson*> people;
    CPerson* h = a.Man(u"Per"_qs);
    CPerson* w = a.Woman(u"Anna"_qs);
    CPerson* c = a.Man(u"Olof"_qs);
    CPerson* g = a.Woman(u"Stina"_qs);
    a.Family(h, w, {c});
    // Olof is now both a child in one family and a husband in another, so deleting him has to undo
    // links in two directions.
    a.Family(c, g);
    a.Family(nullptr, g);
    // The first person is removed again and again, and the graph is checked after every step, so
    // an error shows at the deletion that caused it.
    while (!a.persons.IsEmpty()) {
        a.DeletePerson(a.persons.GetAt(0), 0);
        ExpectConsistent(a);
    }
    EXPECT_EQ(a.families.GetCount(), 0u);
}

TEST(PersonChangeSex, SwapsTheRolesInEveryConnectedFamily)
{
    TestArchive a;
    CPerson* man = a.Man(u"Per"_qs);
    CPerson* wife = a.Woman(u"Anna"_qs);
    CPerson* second = a.Man(u"Erik"_qs);
    CPerson* child = a.Man(u"Olof"_qs);
    CFamily* f1 = a.Family(man, wife, {child});
    // Erik is linked to Per only through Anna. Changing Per forces Anna to change, which in turn
    // forces Erik; otherwise a family would have two partners of one sex.
    CFamily* f2 = a.Family(second, wife);
    CDate old;
    // An old date makes the stamp set by the change visible, as the year then differs from
    // today's.
    old.SetExact(1990, 1, 1);
    for (CPerson* p : {man, wife, second})
        p->SetLastChanged(old);
    f1->SetLastChanged(old);
    f2->SetLastChanged(old);
    {
        // Lives in its own block so that the hooks are restored before the confirming ones are
        // installed. The dialog sees all three persons, but refusing leaves every sex and role
        // untouched.
        ScriptedChangeSex cancel(false);
        EXPECT_FALSE(man->ChangeSex());
        ASSERT_EQ(cancel.shown.size(), 1u);
        EXPECT_EQ(cancel.shown[0].GetCount(), 3u);
        EXPECT_EQ(cancel.shown[0].GetAt(0), man);
        EXPECT_EQ(man->GetSex(), CPerson::Man);
        EXPECT_EQ(f1->GetHusband(), man);
    }
    ScriptedChangeSex confirm(true);
    EXPECT_TRUE(man->ChangeSex());
    ASSERT_EQ(confirm.shown.size(), 1u);
    // The list starts with the person asked for and goes outwards through the partners. The child
    // is missing because it is not a partner in any of these families.
    const CPersons& shown = confirm.shown[0];
    ASSERT_EQ(shown.GetCount(), 3u);
    EXPECT_EQ(shown.GetAt(0), man);
    EXPECT_EQ(shown.GetAt(1), wife);
    EXPECT_EQ(shown.GetAt(2), second);
    EXPECT_EQ(man->GetSex(), CPerson::Woman);
    EXPECT_EQ(wife->GetSex(), CPerson::Man);
    EXPECT_EQ(second->GetSex(), CPerson::Woman);
    EXPECT_EQ(child->GetSex(), CPerson::Man);
    // The persons stay in the same family objects and only change places. Anna was the wife in
    // both families and is now the husband in both, and so the child's father.
    EXPECT_EQ(f1->GetHusband(), wife);
    EXPECT_EQ(f1->GetWife(), man);
    EXPECT_EQ(f2->GetHusband(), wife);
    EXPECT_EQ(f2->GetWife(), second);
    EXPECT_EQ(child->GetFather(), wife);
    const CDate today = CDate::Today();
    for (CPerson* p : {man, wife, second})
        EXPECT_EQ(p->GetLastChanged().GetYear(), today.GetYear());
    EXPECT_EQ(f1->GetLastChanged().GetDay(), today.GetDay());
    EXPECT_EQ(f2->GetLastChanged().GetYear(), today.GetYear());
    ExpectConsistent(a);
}

TEST(PersonChangeSex, APersonWithoutFamiliesTogglesAndNoDialogMeansCancel)
{
    TestArchive a;
    CPerson* p = a.Man(u"Per"_qs);
    // No dialog hooks are installed yet, which counts as a refusal, even though nobody else would
    // be affected.
    EXPECT_FALSE(p->ChangeSex()) << "no dialog to confirm";
    EXPECT_EQ(p->GetSex(), CPerson::Man);
    ScriptedChangeSex confirm(true);
    EXPECT_TRUE(p->ChangeSex());
    EXPECT_EQ(p->GetSex(), CPerson::Woman);
    // A second change brings the first value back, so the call switches and does not set a fixed
    // sex.
    EXPECT_TRUE(p->ChangeSex());
    EXPECT_EQ(p->GetSex(), CPerson::Man);
}

TEST(PersonRelatives, ChildrenSiblingsHalfSiblingsAndGrandchildren)
{
    TestArchive a;
    CPerson* h = a.Man(u"Per"_qs);
    CPerson* w1 = a.Woman(u"Anna"_qs);
    CPerson* w2 = a.Woman(u"Greta"_qs);
    CPerson* late = a.Man(u"Late"_qs);
    CPerson* early = a.Man(u"Early"_qs);
    CPerson* half = a.Woman(u"Half"_qs);
    CPerson* grand = a.Man(u"Grand"_qs);
    AddBirth(late, 1880);
    AddBirth(early, 1870);
    AddBirth(half, 1875);
    // The later child is put in first, so the order in the result can only come from the birth
    // years.
    a.Family(h, w1, {late, early});
    a.Family(h, w2, {half});
    a.Family(early, nullptr, {grand});

    const CPersons children = h->GetChildren();
    ASSERT_EQ(children.GetCount(), 3u);
    // Children of both wives are merged by birth: 1870, 1875, 1880. The half-sister therefore
    // lands between the two full brothers.
    EXPECT_EQ(children.GetAt(0), early);
    EXPECT_EQ(children.GetAt(1), half);
    EXPECT_EQ(children.GetAt(2), late);
    const CPersons siblings = late->GetSiblings();
    // Half-siblings and the person himself are left out; only the brother with the same parents
    // counts.
    ASSERT_EQ(siblings.GetCount(), 1u);
    EXPECT_EQ(siblings.GetAt(0), early);
    const CPersons halves = late->GetHalfSiblings();
    ASSERT_EQ(halves.GetCount(), 1u);
    EXPECT_EQ(halves.GetAt(0), half);
    // One full sibling and one half-sibling.
    EXPECT_EQ(late->GetAllSiblings().GetCount(), 2u);
    const CPersons grandchildren = h->GetGrandchildren();
    ASSERT_EQ(grandchildren.GetCount(), 1u);
    EXPECT_EQ(grandchildren.GetAt(0), grand);
    const CPersons partners = h->GetPartners();
    ASSERT_EQ(partners.GetCount(), 2u);
    EXPECT_EQ(partners.GetAt(0), w1);
    EXPECT_TRUE(h->IsPaternalGrandparentOf(grand));
    EXPECT_TRUE(w1->IsPaternalGrandparentOf(grand)) << "a woman is checked as the wife";
    // Greta is a partner of the grandfather but not a parent of the child's father, so she does
    // not count.
    EXPECT_FALSE(w2->IsPaternalGrandparentOf(grand));
    EXPECT_FALSE(grand->IsPaternalGrandparentOf(grand));
    // The child has no mother in the graph, so there is no line to follow on that side.
    EXPECT_FALSE(h->IsMaternalGrandparentOf(grand));
    EXPECT_FALSE(late->IsSiblingOf(late));
    EXPECT_TRUE(late->IsSiblingOf(early));

    // With the memo of a job the lists are the same, the father's children
    // in birth order without the full siblings.
    CRelativesMemo memo;
    const std::pair<CPerson*, std::vector<CPerson*>> expected[] = {
        {late, {half}}, {early, {half}}, {half, {early, late}}, {grand, {}}};
    // The second round repeats the same questions, so an answer that depended on having been asked
    // before would differ between the rounds.
    for (int round = 0; round < 2; ++round)
        for (const auto& [person, halfSiblings] : expected) {
            const CPersons list = person->GetHalfSiblings();
            EXPECT_EQ(std::vector<CPerson*>(list.begin(), list.end()), halfSiblings) << round;
        }
}

TEST(PersonRelatives, CousinsFathersSideFirstAndNoneWithoutParents)
{
    TestArchive a;
    CPerson* gf = a.Man(u"Gf"_qs);
    CPerson* father = a.Man(u"Father"_qs);
    CPerson* uncle1 = a.Man(u"Uncle1"_qs);
    CPerson* uncle2 = a.Man(u"Uncle2"_qs);
    CPerson* mother = a.Woman(u"Mother"_qs);
    CPerson* aunt = a.Woman(u"Aunt"_qs);
    CPerson* me = a.Man(u"Me"_qs);
    a.Family(gf, nullptr, {father, uncle1, uncle2});
    // A family may have no parents at all. It serves here to make mother and aunt siblings, which
    // the cousin search needs.
    a.Family(nullptr, nullptr, {mother, aunt});
    a.Family(father, mother, {me});
    std::vector<CPerson*> fathersSide;
    // Two uncles with two children each give four cousins on the father's side.
    for (CPerson* uncle : {uncle1, uncle2}) {
        CPerson* c1 = a.Man(u"C"_qs);
        CPerson* c2 = a.Man(u"D"_qs);
        a.Family(uncle, nullptr, {c1, c2});
        fathersSide.push_back(c1);
        fathersSide.push_back(c2);
    }
    CPerson* mothersSide = a.Woman(u"E"_qs);
    a.Family(nullptr, aunt, {mothersSide});

    const CPersons cousins = me->GetFirstCousins();
    ASSERT_EQ(cousins.GetCount(), 5u);
    // The first four places must hold cousins from the father's side, but their order among
    // themselves is left open because no births are given. The aunt's child comes fifth.
    for (uint32_t i = 0; i < 4; ++i)
        EXPECT_TRUE(std::find(fathersSide.begin(), fathersSide.end(), cousins.GetAt(i)) != fathersSide.end());
    EXPECT_EQ(cousins.GetAt(4), mothersSide);
    // He has no parents, so there is no ancestor to start from, and the answer is an empty list.
    EXPECT_EQ(gf->GetFourthCousins().GetCount(), 0u);
    EXPECT_EQ(me->GetSecondCousins().GetCount(), 0u);
    EXPECT_EQ(me->GetHalfFirstCousins().GetCount(), 0u);
}

TEST(PersonRelatives, MarkDescendantsEndsOnACycle)
{
    TestArchive a;
    CPerson* p = a.Man(u"P"_qs);
    CPerson* q = a.Woman(u"Q"_qs);
    CPerson* r = a.Man(u"R"_qs);
    CFamily* f = a.Family(p, nullptr, {q});
    a.Family(nullptr, q, {r});
    // A damaged graph: r is the father of p's family as well.
    CFamily* loop = a.Family(r, nullptr);
    // The child is added straight to the family, which closes the ring: p has the child q, q has
    // r, and r has p again.
    loop->AddChild(p);
    // The marks are cleared first, so those found afterwards come from this walk.
    a.persons.SetMarks(CPerson::MarkDownward, false);
    // Must return although the descendants lead back to p, and must still reach all three persons.
    p->MarkDescendants();
    for (CPerson* person : {p, q, r})
        EXPECT_TRUE(person->HasMark(CPerson::MarkDownward));
    (void)f;
    // Opens the ring before the archive is torn down.
    loop->GetChildren().RemoveAll();
}

} // namespace
