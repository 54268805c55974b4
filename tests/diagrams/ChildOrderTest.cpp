// A person's children come in the order of its families: those whose dates
// do not order them as their family lists them, whenever the persons were
// made, and so again after the archive is saved and opened. The half
// siblings, the descendant diagram and the relationship search follow it.
#include "tests/app/AppTestSupport.h"
#include "tests/diagrams/DiagramTestSupport.h"
#include "tests/diagrams/KinshipTestSupport.h"

#include "diagrams/DiagramDescendants.h"
#include "diagrams/Kinship.h"
#include "diagrams/KinshipGraph.h"
#include "model/EventType.h"

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace DiagramTest;

namespace {

class ChildOrder : public AppTest::DocFixture {
protected:
    static CPerson* Find(const QString& given)
    {
        for (CPerson* person : *GetPersons())
            if (person->GetGivenNames() == given)
                return person;
        ADD_FAILURE() << "no " << given.toStdString();
        return nullptr;
    }
    static QStringList Names(const CPersons& persons)
    {
        QStringList names;
        for (const CPerson* person : persons)
            names << person->GetGivenNames();
        return names;
    }

    SettingsScope scope;
};

TEST_F(ChildOrder, ChildrenTheirDatesDoNotOrderComeAsTheFamilyListsThemAlsoAfterSaveAndOpen)
{
    // Fredrik's first family lists Bo, Anna and the dated Dan, made in the
    // reverse order; his second family has Per. Stina is a grandchild of
    // both Bo and Anna, so that Per is related to her through either.
    CPerson* anna = Woman(u"Anna"_qs);
    CPerson* bo = Man(u"Bo"_qs);
    CPerson* dan = Man(u"Dan"_qs);
    dan->GetEvents().Add(Dated(EventBirth, 1920));
    CPerson* fredrik = Man(u"Fredrik"_qs);
    CPerson* per = Man(u"Per"_qs);
    Family(fredrik, Woman(u"Wera"_qs), {bo, anna, dan})->SortChildren();
    Family(fredrik, Woman(u"Vilma"_qs), {per});
    CPerson* olle = Man(u"Olle"_qs);
    Family(bo, Woman(u"Cilla"_qs), {olle});
    CPerson* ulla = Woman(u"Ulla"_qs);
    Family(Man(u"Gustav"_qs), anna, {ulla});
    Family(olle, ulla, {Woman(u"Stina"_qs)});

    const auto expectTheFamilysOrder = [&](const char* when) {
        SCOPED_TRACE(when);
        CPerson* fredrik = Find(u"Fredrik"_qs);
        CPerson* per = Find(u"Per"_qs);
        CPerson* stina = Find(u"Stina"_qs);
        ASSERT_TRUE(fredrik && per && stina);
        const QStringList children{u"Dan"_qs, u"Bo"_qs, u"Anna"_qs, u"Per"_qs};
        EXPECT_EQ(Names(fredrik->GetChildren()), children);
        EXPECT_EQ(Names(per->GetHalfSiblings()), children.mid(0, 3));

        FixedDC f;
        CDiagramDescendants diagram;
        diagram.Layout(DiagramScreen, &f.dc, fredrik);
        QStringList boxes;
        for (const CDiagramBoxDescendants* box : diagram.GetGeneration(1))
            boxes << box->m_pPerson->GetGivenNames();
        EXPECT_EQ(boxes, children);

        // The path through the half brother Bo comes first, over the records
        // and over a copy of their links alike, and so does its phrase.
        CPerson* bo = Find(u"Bo"_qs);
        CPerson* anna = Find(u"Anna"_qs);
        const std::vector<Step> throughBo{
            {per, 0}, {bo, CKinship::HalfBrother}, {Find(u"Olle"_qs), CKinship::Son}, {stina, CKinship::Daughter}};
        const std::vector<Step> throughAnna{{per, 0},
                                            {anna, CKinship::HalfSister},
                                            {Find(u"Ulla"_qs), CKinship::Daughter},
                                            {stina, CKinship::Daughter}};
        CKinshipGraph graph(*GetPersons());
        CKinship overRecords, overGraph;
        ASSERT_TRUE(overRecords.Compute(*GetPersons(), per, stina));
        ASSERT_TRUE(overGraph.Compute(graph, per, stina));
        for (const CKinship* kinship : {&overRecords, &overGraph}) {
            ASSERT_EQ(kinship->GetPathCount(), 2u);
            EXPECT_EQ(Steps(kinship->GetPath(0)), throughBo);
            EXPECT_EQ(Steps(kinship->GetPath(1)), throughAnna);
        }
        const QString text = overRecords.GetText(2u);
        const qsizetype first = text.indexOf(CKinship::GetRelationName(overRecords.GetPath(0)));
        const qsizetype second = text.indexOf(CKinship::GetRelationName(overRecords.GetPath(1)));
        EXPECT_TRUE(first >= 0 && second > first) << text.toStdString();
    };

    expectTheFamilysOrder("as made");
    const QString path = Path(u"Barn.ovl"_qs);
    ASSERT_TRUE(doc->DoSave(path));
    ASSERT_TRUE(doc->OnNewDocument());
    ASSERT_TRUE(doc->OnOpenDocument(path));
    expectTheFamilysOrder("after save and open");
}

} // namespace
