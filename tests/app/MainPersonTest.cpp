// The main person's marks, the marking walks and the Hager and Kekule
// reference numbers.
#include "AppTestSupport.h"

#include "model/PersonMarking.h"
#include "model/PersonNames.h"

using namespace Tolvhus;
using namespace AppTest;

namespace {

// Anna's parents Per and Karin; Karin's parents Olof and Greta; Anna's
// children Lisa and Nils with Erik; Lisa's son Jon.
class MainPersonTest : public DocFixture {
protected:
    // Families are made in a fixed order because tests later reach them by index: 0 is Per and
    // Karin, 1 Olof and Greta, 2 Erik and Anna, 3 Lisa alone. A family put in between would send
    // their added children to the wrong parents.
    void SetUp() override
    {
        DocFixture::SetUp();
        anna = Woman(QStringLiteral("Anna"));
        per = Man(QStringLiteral("Per"));
        karin = Woman(QStringLiteral("Karin"));
        olof = Man(QStringLiteral("Olof"));
        greta = Woman(QStringLiteral("Greta"));
        erik = Man(QStringLiteral("Erik"));
        lisa = Woman(QStringLiteral("Lisa"));
        nils = Man(QStringLiteral("Nils"));
        jon = Man(QStringLiteral("Jon"));
        Family(per, karin, {anna});
        Family(olof, greta, {karin});
        Family(erik, anna, {lisa, nils});
        Family(nullptr, lisa, {jon});
        // Building the tree must not count as a change, so that a test can tell from the flag what
        // its own calls did.
        doc->SetModifiedFlag(false);
    }
    // Gives one line such as "Anna=1 Per=2", so a whole numbering is compared at once. A person
    // without a number shows as "Erik=".
    QString Numbers() const
    {
        QStringList out;
        for (CPerson* p : {anna, per, karin, olof, greta, erik, lisa})
            out.append(p->GetGivenNames() + u'=' + p->GetReferenceNumber());
        return out.join(u' ');
    }
    CPerson *anna, *per, *karin, *olof, *greta, *erik, *lisa, *nils, *jon;
};

} // namespace

TEST_F(MainPersonTest, MainPersonMarksAncestorsAndDescendants)
{
    doc->SetMainPerson(anna, false);
    EXPECT_EQ(GetMainPerson(), anna);
    // Mask 6 keeps both main-person bits, so equality also proves that the opposite mark is
    // absent.
    for (CPerson* p : {per, karin, olof, greta})
        EXPECT_EQ(p->GetMarks() & 6, CPerson::MarkAncestorOfMain) << p->GetGivenNames().toStdString();
    for (CPerson* p : {lisa, nils, jon})
        EXPECT_EQ(p->GetMarks() & 6, CPerson::MarkDescendantOfMain) << p->GetGivenNames().toStdString();
    // The main person is neither her own ancestor nor descendant, and a partner such as Erik gets
    // no mark by marriage.
    EXPECT_EQ(anna->GetMarks(), 0u);
    EXPECT_EQ(erik->GetMarks(), 0u);
    // No walk bits are left behind.
    for (CPerson* p : *GetPersons())
        EXPECT_EQ(p->GetMarks() & 0x78, 0u);

    // Another main person moves the marks; none clears them.
    doc->SetMainPerson(lisa, false);
    // Seen from Lisa, her mother Anna becomes an ancestor, while her brother Nils must lose the
    // mark he had as Anna's child.
    EXPECT_TRUE(anna->HasMark(CPerson::MarkAncestorOfMain));
    EXPECT_FALSE(nils->HasMark(CPerson::MarkDescendantOfMain));
    EXPECT_TRUE(jon->HasMark(CPerson::MarkDescendantOfMain));
    // Written after the last walk, so it survives only if taking away the main person leaves the
    // numbers alone.
    per->SetReferenceNumber(QStringLiteral("kvar"));
    doc->SetMainPerson(nullptr, false);
    EXPECT_EQ(GetMainPerson(), nullptr);
    for (CPerson* p : *GetPersons())
        EXPECT_EQ(p->GetMarks() & 6, 0u);
    EXPECT_EQ(per->GetReferenceNumber(), QStringLiteral("kvar"));
}

TEST_F(MainPersonTest, NumbersOfEachIndexingMode)
{
    // A father gets index 2n-1 and a mother 2n, where n is the child's index. Karin is 2 in
    // generation I, so Olof is 3 and Greta 4 in generation II. Kekule adds the index less one to 2
    // to the power of the generation: Olof is 4 + 3 - 1 = 6.
    const struct {
        int32_t mode;
        const char* numbers;
    } cases[] = {
        {IndexingHager, "Anna= Per=I:1 Karin=I:2 Olof=II:3 Greta=II:4 Erik= Lisa="},
        {IndexingKekule, "Anna=1 Per=2 Karin=3 Olof=6 Greta=7 Erik= Lisa="},
    };
    for (const auto& c : cases) {
        SetIndexingMode(c.mode);
        // Without this the second mode would find the flag still set by the first.
        doc->SetModifiedFlag(false);
        // Erik is no ancestor and gets no new number, so the old text disappears only if numbering
        // first clears everybody.
        erik->SetReferenceNumber(QStringLiteral("gammalt"));
        doc->SetMainPerson(anna, false);
        EXPECT_EQ(Numbers(), QString::fromLatin1(c.numbers)) << c.mode;
        EXPECT_TRUE(doc->IsModified());
    }
}

TEST_F(MainPersonTest, WithoutIndexingNumbersStayAndNothingIsModified)
{
    SetIndexingMode(IndexingNone);
    per->SetReferenceNumber(QStringLiteral("17"));
    doc->SetMainPerson(anna, false);
    EXPECT_EQ(per->GetReferenceNumber(), QStringLiteral("17"));
    EXPECT_TRUE(per->HasMark(CPerson::MarkAncestorOfMain));
    // The marks alone do not count as a change to the archive; only renumbering does.
    EXPECT_FALSE(doc->IsModified());
    // Clearing also respects the mode: without indexing, numbers are the user's own text and stay.
    doc->ClearReferenceNumbers();
    EXPECT_EQ(per->GetReferenceNumber(), QStringLiteral("17"));
}

TEST_F(MainPersonTest, PedigreeCollapseGivesOneNumberPerLineUnlessForbidden)
{
    // Per's mother Maja is Karin's sister: their father Olof is both the
    // father's mother's father and the mother's father.
    CPerson* maja = Woman(QStringLiteral("Maja"));
    // The link has two ends, the family's list of children and the child's own family. Both must
    // be set, since walks upwards and downwards start from different ends.
    GetFamilies()->GetAt(1)->AddChild(maja);
    maja->SetFamilyAsChild(GetFamilies()->GetAt(1));
    Family(nullptr, maja, {per});
    SetIndexingMode(IndexingHager);
    SetOneReferenceNumberPerPerson(false);
    doc->SetMainPerson(anna, false);
    // Through Per (I:1) Maja is II:2 and her father III:3; through Karin (I:2) he is II:3. The
    // father's side is walked first, which decides the order.
    EXPECT_EQ(olof->GetReferenceNumber(), QStringLiteral("III:3, II:3"));
    SetOneReferenceNumberPerPerson(true);
    doc->RegenerateReferenceNumbers();
    // The first number found is kept, not the one of the shortest line.
    EXPECT_EQ(olof->GetReferenceNumber(), QStringLiteral("III:3"));
}

TEST_F(MainPersonTest, LongReferenceNumbersStopGrowing)
{
    SetIndexingMode(IndexingKekule);
    SetOneReferenceNumberPerPerson(false);
    doc->SetMainPerson(anna, false);
    const QString longText(199, u'9');
    per->SetReferenceNumber(longText);
    // Generation 1 and index 1 give 2 + 1 - 1 = 2. The 199 characters still accept an addition and
    // become 202; the second call then adds nothing.
    doc->AssignKekuleNumbers(per, 1, 1);
    EXPECT_EQ(per->GetReferenceNumber(), longText + QStringLiteral(", 2"));
    doc->AssignKekuleNumbers(per, 1, 1);
    EXPECT_EQ(per->GetReferenceNumber(), longText + QStringLiteral(", 2"));
}

TEST_F(MainPersonTest, OwnAncestorLoopEnds)
{
    // Olof is made Anna's son as well as her grandfather.
    GetFamilies()->GetAt(2)->AddChild(olof);
    // The loop runs Anna, Karin, Olof and back to Anna, so a walk without a stop of its own would
    // never return.
    olof->SetFamilyAsChild(GetFamilies()->GetAt(2));
    for (int32_t mode : {IndexingHager, IndexingKekule}) {
        SetIndexingMode(mode);
        doc->SetMainPerson(anna, false);
        EXPECT_FALSE(olof->GetReferenceNumber().isEmpty());
        // Both marks can stand on one person: Olof is reached upwards through Karin and downwards
        // as Anna's child.
        EXPECT_TRUE(olof->HasMark(CPerson::MarkAncestorOfMain));
        EXPECT_TRUE(olof->HasMark(CPerson::MarkDescendantOfMain));
    }
}

TEST_F(MainPersonTest, VeryLongLinesEndAtAThousandGenerations)
{
    // Each person the father of the one before: 1500 generations above Nils.
    CPerson* child = nils;
    // Entry i is generation i + 1 above Nils, so line[998] is generation 999.
    std::vector<CPerson*> line;
    for (int i = 0; i < 1500; ++i) {
        CPerson* father = Man(QStringLiteral("F%1").arg(i));
        Family(father, nullptr, {});
        GetFamilies()->GetAt(GetFamilies()->GetCount() - 1)->AddChild(child);
        child->SetFamilyAsChild(GetFamilies()->GetAt(GetFamilies()->GetCount() - 1));
        line.push_back(father);
        child = father;
    }
    SetIndexingMode(IndexingHager);
    doc->SetMainPerson(nils, false);
    EXPECT_EQ(line[0]->GetReferenceNumber(), QStringLiteral("I:1"));
    // The father's line always has index 1, but from generation 64 on the index is replaced by
    // asterisks.
    EXPECT_EQ(line[998]->GetReferenceNumber(), QStringLiteral("CMXCIX:**********"));
    // Nils counts as the first of the thousand, so generation 1000 above him is already outside,
    // for numbers and marks alike.
    EXPECT_EQ(line[999]->GetReferenceNumber(), QString());
    EXPECT_TRUE(line[998]->HasMark(CPerson::MarkAncestorOfMain));
    EXPECT_FALSE(line[999]->HasMark(CPerson::MarkAncestorOfMain));
}

TEST_F(MainPersonTest, WalksStopAtTheirMaximum)
{
    // The maximum counts the start person: 1 marks Anna alone and 2 adds her parents.
    const struct {
        int32_t max;
        std::vector<CPerson*> marked;
    } cases[] = {
        {1, {anna}},
        {2, {anna, per, karin}},
        {3, {anna, per, karin, olof, greta}},
    };
    for (const auto& c : cases) {
        // Walks only add marks, so those of the row before must go first.
        GetPersons()->SetMarks(CPerson::MarkReport, false);
        MarkAncestors(anna, CPerson::MarkReport, {}, c.max);
        for (CPerson* p : *GetPersons()) {
            const bool expected = std::find(c.marked.begin(), c.marked.end(), p) != c.marked.end();
            EXPECT_EQ(p->HasMark(CPerson::MarkReport), expected) << c.max << " " << p->GetGivenNames().toStdString();
        }
    }
    GetPersons()->SetMarks(CPerson::MarkReport, false);
    // Two generations are Anna and her children, which leaves out Jon. With false, partners such
    // as Erik are not marked.
    MarkDescendants(anna, CPerson::MarkReport, false, 2);
    EXPECT_TRUE(lisa->HasMark(CPerson::MarkReport));
    EXPECT_FALSE(jon->HasMark(CPerson::MarkReport));
    EXPECT_FALSE(erik->HasMark(CPerson::MarkReport));
    // A missing start person must be accepted with options set too; returning is the whole test.
    MarkAncestors(nullptr, CPerson::MarkReport, {true, true, true, true}, 10);
}

TEST_F(MainPersonTest, WalkOptionsAddTheirRelatives)
{
    // Karin's brother Bo and his wife Ulla; Bo's son Ivar.
    CPerson* bo = Man(QStringLiteral("Bo"));
    CPerson* ulla = Woman(QStringLiteral("Ulla"));
    CPerson* ivar = Man(QStringLiteral("Ivar"));
    GetFamilies()->GetAt(1)->AddChild(bo);
    bo->SetFamilyAsChild(GetFamilies()->GetAt(1));
    Family(bo, ulla, {ivar});

    // Reading also clears the mark, so each walk starts clean and its result can be read only
    // once.
    auto marked = [&] {
        QStringList names;
        for (CPerson* p : *GetPersons())
            if (p->HasMark(CPerson::MarkExport))
                names.append(p->GetGivenNames());
        names.sort();
        GetPersons()->SetMarks(CPerson::MarkExport, false);
        return names.join(u' ');
    };
    MarkAncestors(karin, CPerson::MarkExport, {}, 1000);
    EXPECT_EQ(marked(), QStringLiteral("Greta Karin Olof"));
    // Ivar and Anna stay out, because this option does not go on to the children.
    AncestorMarkOptionsType siblings;
    siblings.m_bSiblings = true;
    MarkAncestors(karin, CPerson::MarkExport, siblings, 1000);
    // Siblings with their partners (and the person's own partner).
    EXPECT_EQ(marked(), QStringLiteral("Bo Greta Karin Olof Per Ulla"));
    // Going down from Olof and Greta reaches all twelve persons; Per and Erik come in only as
    // partners.
    AncestorMarkOptionsType descendants;
    descendants.m_bAncestorsDescendants = true;
    MarkAncestors(karin, CPerson::MarkExport, descendants, 1000);
    // Every ancestor's descendants, with partners.
    EXPECT_EQ(marked(), QStringLiteral("Anna Bo Erik Greta Ivar Jon Karin Lisa Nils Olof Per Ulla"));
    MarkDescendants(anna, CPerson::MarkExport, true, 1000);
    EXPECT_EQ(marked(), QStringLiteral("Anna Erik Jon Lisa Nils"));
    EXPECT_EQ(anna->GetMarks(), 0u);
}

TEST_F(MainPersonTest, HintIsSentWhenAsked)
{
    struct View : Platform::CView {
        void OnUpdate(Platform::CView*, int32_t hint, CObject* data) override
        {
            // A kind of -1 tells a missing or foreign hint object from a real one.
            auto* h = dynamic_cast<CUpdateHint*>(data);
            hints.push_back({hint, h ? h->m_nKind : -1});
        }
        std::vector<std::pair<int32_t, int32_t>> hints;
    } view;
    doc->AddView(&view);
    doc->SetMainPerson(anna, false);
    EXPECT_TRUE(view.hints.empty());
    // The person is already the main person, yet the hint is still sent.
    doc->SetMainPerson(anna, true);
    ASSERT_EQ(view.hints.size(), 1u);
    EXPECT_EQ(view.hints[0], std::make_pair(int32_t(HintAll), int32_t(HintAll)));
    doc->RemoveView(&view);
}

TEST(ReferenceNumberText, HagerAndKekule)
{
    // Kekule ends first: 2 to the power of 62 is still written out, but generation 63 gives
    // asterisks. Hager lasts one generation more, as the last index of generation 63 still fits in
    // 64 bits and that of 64 does not. Generation 0 is the main person, with no Hager number but
    // Kekule 1.
    const struct {
        uint32_t generation;
        uint64_t index;
        const char* hager;
        const char* kekule;
    } cases[] = {
        {0, 1, "", "1"},
        {1, 1, "I:1", "2"},
        {1, 2, "I:2", "3"},
        {2, 3, "II:3", "6"},
        {3, 8, "III:8", "15"},
        {62, 1, "LXII:1", "4611686018427387904"},
        {63, 1, "LXIII:1", ":**********"},
        {64, 0, "LXIV:**********", ":**********"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(FormatHagerNumber(c.generation, c.index), QString::fromLatin1(c.hager)) << c.generation;
        EXPECT_EQ(FormatKekuleNumber(c.generation, c.index), QString::fromLatin1(c.kekule)) << c.generation;
    }
}
