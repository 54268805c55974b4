// The search routines of the text, date and changes pages over persons made
// in code.
#include "tests/tools/ToolTestSupport.h"

#include "model/Note.h"
#include "model/Place.h"
#include "model/Source.h"
#include "tools/PersonSearch.h"
#include "tools/StringQuery.h"

#include <gtest/gtest.h>

#include <functional>

using namespace Tolvhus;
using namespace ToolTest;
using ModelTest::TestArchive;

namespace {

// Slot 0 takes the ordinary text and slot 1 the confidential one. The search tells them apart:
// "hemligt" in slot 1 of a family note is found through ConfidentialNotes and not through Notes.
CNote Note(const QString& text, const QString& confidential = QString())
{
    CNote note;
    note.SetText(0, text);
    note.SetText(1, confidential);
    return note;
}

// Keeps the order in which the hits are iterated. QList compares element by element, so every
// expectation below fixes the order of the hits as well as their identity, and expected lists must
// follow the order in which the persons were made.
QList<CPerson*> Found(const CPersons& hits)
{
    QList<CPerson*> list;
    for (CPerson* p : hits)
        list << p;
    return list;
}

// Runs a whole text search, from the query string to the list of hits. The null progress means
// nothing can cancel it, so the search has to return true even when nobody is found.
QList<CPerson*> Text(const QString& words, const CFindTextSettings& settings, const CPersons& candidates)
{
    CStringQuery query;
    query.Parse(words);
    CPersons hits;
    EXPECT_TRUE(SearchText(query, settings, candidates, hits, nullptr));
    return Found(hits);
}

// Every class is built as ticked. An empty list gives no classes at all, which the searches below
// treat as "find nobody" and not as "any type".
CEventClasses Types(std::initializer_list<int32_t> types)
{
    CEventClasses classes;
    for (int32_t type : types)
        classes.Add(CEventClass{type, QString(), true});
    return classes;
}


} // namespace

// A query must be met within one single field. Anna has "Anna" in her name and "Stockholm" in her
// note, which is not enough together, while Per has both words in his note.
TEST(PersonSearch, EachFieldIsMatchedAlone)
{
    TestArchive a;
    CPerson* anna = a.Woman("Anna");
    anna->SetNote(Note(QStringLiteral("Flyttade till Stockholm")));
    CPerson* stockholm = a.Man("Per");
    stockholm->SetNote(Note(QStringLiteral("Anna och Per i Stockholm")));
    CFindTextSettings settings;
    // The notes are not searched by default, so at this point neither person offers both words.
    EXPECT_EQ(Text(QStringLiteral("Anna Stockholm"), settings, a.persons), QList<CPerson*>{});
    settings.m_bPersonFields[CFindTextSettings::Notes] = true;
    EXPECT_EQ(Text(QStringLiteral("Anna Stockholm"), settings, a.persons), QList<CPerson*>{stockholm});
    EXPECT_EQ(Text(QStringLiteral("Anna"), settings, a.persons), (QList<CPerson*>{anna, stockholm}));
    // The name boxes start out ticked and have to be cleared by hand to get settings that search
    // no field.
    CFindTextSettings none;
    none.m_bPersonFields[CFindTextSettings::GivenNames] = false;
    none.m_bPersonFields[CFindTextSettings::Surnames] = false;
    EXPECT_EQ(Text(QStringLiteral("Anna"), none, a.persons), QList<CPerson*>{});
}

TEST(PersonSearch, FamilyNotesPicturesAndToDo)
{
    TestArchive a;
    CPerson* husband = a.Man("Bo");
    CPerson* wife = a.Woman("Eva");
    CPerson* other = a.Man("Olle");
    // The note belongs to the family and to neither partner alone, yet a match in it yields both
    // husband and wife.
    a.Family(husband, wife)->SetNote(Note(QStringLiteral("bröllop"), QStringLiteral("hemligt")));
    // Both files hang on the same person and both have a note, but only the one added with false
    // answers to PictureTexts. "brevväxling" on the other one must stay unfound.
    CMultimedia* picture = AddFile(other, QStringLiteral("bild.jpg"), false);
    picture->SetNote(Note(QStringLiteral("porträtt")));
    CMultimedia* link = AddFile(other, QStringLiteral("brev.pdf"), true);
    link->SetNote(Note(QStringLiteral("brevväxling")));
    other->SetToDoNote(Note(QStringLiteral("leta"), QStringLiteral("kyrkbok")));

    struct Case {
        CFindTextSettings::PersonField field;
        const char* words;
        QList<CPerson*> found;
    };
    const Case cases[] = {
        {CFindTextSettings::Notes, "bröllop", {husband, wife}},
        {CFindTextSettings::Notes, "hemligt", {}},
        {CFindTextSettings::ConfidentialNotes, "hemligt", {husband, wife}},
        {CFindTextSettings::PictureTexts, "porträtt", {other}},
        {CFindTextSettings::PictureTexts, "brevväxling", {}},
        {CFindTextSettings::ToDo, "kyrkbok", {other}},
    };
    for (const Case& c : cases) {
        // Fresh settings for each case, so that no box from an earlier row stays ticked. The name
        // boxes are still on by default, which does no harm because none of the words occurs in a
        // name.
        CFindTextSettings settings;
        settings.m_bPersonFields[c.field] = true;
        EXPECT_EQ(Text(QString::fromUtf8(c.words), settings, a.persons), c.found) << c.words;
    }
}

// Two conditions must hold before an event is read: a box for the part of the event to search, and
// a ticked type that the event belongs to. The steps below take away one of them at a time.
TEST(PersonSearch, EventFieldsNeedABoxAndAType)
{
    TestArchive a;
    CPerson* person = a.Man("Karl");
    CEvent* birth = AddEvent(person, EventBirth, Exact(1800));
    birth->SetNote(Note(QStringLiteral("född i stugan")));
    CFindTextSettings settings;
    settings.m_eventTypes = Types({EventBirth});
    EXPECT_EQ(Text(QStringLiteral("stugan"), settings, a.persons), QList<CPerson*>{}) << "no event box ticked";
    settings.m_bEventFields[CFindTextSettings::EventNote] = true;
    EXPECT_EQ(Text(QStringLiteral("stugan"), settings, a.persons), QList<CPerson*>{person});
    // The note box is still ticked, but the only event is a birth, so ticking deaths alone leaves
    // nothing to search.
    settings.m_eventTypes = Types({EventDeath});
    EXPECT_EQ(Text(QStringLiteral("stugan"), settings, a.persons), QList<CPerson*>{});
    settings.m_eventTypes = CEventClasses();
    EXPECT_EQ(Text(QStringLiteral("stugan"), settings, a.persons), QList<CPerson*>{}) << "no type ticked";
}

TEST(PersonSearch, DatePeriods)
{
    TestArchive a;
    CPerson* undated = a.Man("Odaterad");
    // An event without a date is a hit only when both ends of the period are open. As soon as
    // either limit is set, this person drops out.
    AddEvent(undated, EventBirth, CDate());
    CPerson* newYearsEve = a.Man("Nyår");
    AddEvent(newYearsEve, EventBirth, Exact(1850, 12, 31));
    CPerson* later = a.Man("Senare");
    AddEvent(later, EventBirth, Exact(1851, 1, 1));
    CPerson* christened = a.Man("Döpt");
    AddEvent(christened, EventChristening, Exact(1850, 6, 1));
    // A year alone begins on 1 January and ends on 31 December.
    CPerson* yearOnly = a.Man("Årtal");
    AddEvent(yearOnly, EventBurial, Exact(1850));

    struct Case {
        CDate start;
        CDate end;
        std::initializer_list<int32_t> types;
        QList<CPerson*> found;
    };
    // An empty CDate leaves its side open, and a limit given as a year is widened to the whole
    // year: an end of 1850 still takes in 31 December 1850. An event dated by year must fit in the
    // period with its whole span. The burial of 1850 therefore fails against an end of 1 January
    // 1850, because it runs on to 31 December, and against a start of 31 December, because it
    // begins on 1 January.
    const Case cases[] = {
        {CDate(), CDate(), {EventBirth}, {undated, newYearsEve, later}},
        {CDate(), Exact(1850), {EventBirth}, {newYearsEve}},
        {Exact(1851), CDate(), {EventBirth}, {later}},
        {Exact(1850, 12, 31), Exact(1850, 12, 31), {EventBirth, EventChristening}, {newYearsEve}},
        {CDate(), Exact(1850), {EventBirth, EventChristening}, {newYearsEve, christened}},
        {CDate(), CDate(), {}, {}},
        {CDate(), Exact(1850), {EventBurial}, {yearOnly}},
        {Exact(1850, 1, 1), CDate(), {EventBurial}, {yearOnly}},
        {CDate(), Exact(1850, 1, 1), {EventBurial}, {}},
        {Exact(1850, 12, 31), CDate(), {EventBurial}, {}},
    };
    for (const Case& c : cases) {
        CFindDateSettings settings{c.start, c.end, Types(c.types)};
        CPersons hits;
        EXPECT_TRUE(SearchDates(settings, a.persons, hits, nullptr));
        EXPECT_EQ(Found(hits), c.found) << c.start.GetYear() << "-" << c.end.GetYear();
    }
}

TEST(PersonSearch, ChangesAreNotWidened)
{
    TestArchive a;
    CPerson* may = a.Man("Maj");
    may->SetLastChanged(Exact(1850, 5, 5));
    CPerson* january = a.Man("Januari");
    january->SetLastChanged(Exact(1850, 1, 1));
    CPersons hits;
    // SearchDates would stretch this end to 31 December and let in both persons. Here 1 January
    // 1850 is within the limit and 5 May is past it.
    EXPECT_TRUE(SearchChanges(CDate(), Exact(1850), a.persons, hits, nullptr));
    EXPECT_EQ(Found(hits), QList<CPerson*>{january}) << "an end of 1850 is 1850 itself, not its last day";
    // The collection is used again, so it is emptied to keep january from the first run out of the
    // second expectation.
    hits.RemoveAll();
    EXPECT_TRUE(SearchChanges(Exact(1850, 2, 1), CDate(), a.persons, hits, nullptr));
    EXPECT_EQ(Found(hits), QList<CPerson*>{may});
}

// Ten persons who all meet the settings of all five routines: the name Anna, a dated birth, no
// parents and no death. The number of hits then tells exactly how far a routine came before it
// stopped.
TEST(PersonSearch, EveryRoutineStopsAtTheCandidateInHand)
{
    TestArchive a;
    for (int i = 0; i < 10; ++i) {
        CPerson* p = a.Man(QStringLiteral("Anna%1").arg(i));
        p->SetGivenNames(QStringLiteral("Anna"));
        AddEvent(p, EventBirth, Exact(1850, 1, 1));
    }
    struct Stop : CSearchProgress {
        void SetStep(uint32_t total) override { steps = total; }
        void SetProgress(uint32_t done) override { last = done; }
        // True on the fifth call only. A routine that ignored that one answer would run on to the
        // end and collect all ten hits.
        bool IsCancelled() override { return calls++ == 4; }
        uint32_t steps = 0, last = 0;
        int calls = 0;
    };
    // Each routine with settings that every candidate meets.
    CStringQuery query;
    query.Parse(QStringLiteral("anna"));
    CFindDateSettings births{CDate(), CDate(), Types({EventBirth})};
    CFindRelationsSettings orphans;
    orphans.m_bStatements[CFindRelationsSettings::NoParents] = true;
    // With m_bEventExists left at its default this asks for persons who have no death, which is
    // true of all ten.
    CFindMissingSettings noDeath;
    noDeath.m_eventTypes = Types({EventDeath});
    using Routine = std::function<bool(CPersons&, CSearchProgress*)>;
    const std::pair<const char*, Routine> routines[] = {
        {"text", [&](CPersons& hits, CSearchProgress* p) { return SearchText(query, CFindTextSettings(), a.persons, hits, p); }},
        {"dates", [&](CPersons& hits, CSearchProgress* p) { return SearchDates(births, a.persons, hits, p); }},
        {"relations", [&](CPersons& hits, CSearchProgress* p) { return SearchRelations(orphans, a.persons, hits, p); }},
        {"changes", [&](CPersons& hits, CSearchProgress* p) { return SearchChanges(CDate(), CDate(), a.persons, hits, p); }},
        {"missing", [&](CPersons& hits, CSearchProgress* p) { return SearchMissing(noDeath, a.persons, hits, p); }},
    };
    for (const auto& [name, routine] : routines) {
        SCOPED_TRACE(name);
        CPersons all;
        // The run without progress shows first that all ten are hits, so the four hits further
        // down can only be due to the stop. A failed ASSERT leaves the whole test, including the
        // routines still to come.
        ASSERT_TRUE(routine(all, nullptr));
        ASSERT_EQ(all.GetCount(), 10u);
        // The counters must start from zero for each routine, or the fifth call would already be
        // used up.
        Stop stop;
        CPersons hits;
        // A cancelled search returns false but keeps what it had found. Candidates 0 to 3 pass the
        // first four polls, giving four hits and a last reported progress of 3; the fifth poll
        // stops the search before candidate 4 is reported or added.
        EXPECT_FALSE(routine(hits, &stop));
        EXPECT_EQ(stop.steps, 10u);
        EXPECT_EQ(hits.GetCount(), 4u);
        EXPECT_EQ(stop.last, 3u);
    }
}

// Siblings are compared pair by pair with a tolerance in days, so the relation does not carry
// over. 1 and 3 March are two days apart and count, 3 and 4 March count, but 1 and 4 March are
// three days apart and do not.
TEST(PersonSearch, MultipleBirthsWithinTheTolerance)
{
    TestArchive a;
    auto child = [&](const char* name, const CDate& birth) {
        CPerson* p = a.Man(QString::fromUtf8(name));
        AddEvent(p, EventBirth, birth);
        return p;
    };
    CPerson* first = child("Ett", Exact(1850, 3, 1));
    CPerson* third = child("Tre", Exact(1850, 3, 3));
    CPerson* fourth = child("Fyra", Exact(1850, 3, 4));
    // A birth without a day can't be measured in days. It has no multiple birth siblings itself
    // and adds nothing to the counts of the others.
    CPerson* noDay = child("Ingen dag", Exact(1850, 3));
    CDate about;
    // The day given is the same as that of the first child, so it is the "about" alone that keeps
    // this birth out of the counts.
    about.SetAbout(1850, 3, 1);
    CPerson* approximate = child("Omkring", about);
    a.Family(a.Man("Far"), a.Woman("Mor"), {first, third, fourth, noDay, approximate});
    const int32_t days = 2;
    EXPECT_EQ(CountMultipleBirthSiblings(first, days), 1u) << "3 March only";
    EXPECT_EQ(CountMultipleBirthSiblings(third, days), 2u) << "1 and 4 March";
    EXPECT_EQ(CountMultipleBirthSiblings(fourth, days), 1u);
    EXPECT_EQ(CountMultipleBirthSiblings(noDay, days), 0u);
    EXPECT_EQ(CountMultipleBirthSiblings(approximate, days), 0u);

    CPerson* a1 = child("A", Exact(1900, 1, 1));
    CPerson* a2 = child("B", Exact(1900, 1, 1));
    CPerson* a3 = child("C", Exact(1900, 1, 1));
    // The family has no partners, yet its children still count as siblings of each other.
    a.Family(nullptr, nullptr, {a1, a2, a3});
    CFindRelationsSettings settings;
    settings.m_bStatements[CFindRelationsSettings::Triplet] = true;
    CPersons hits;
    // SearchRelations is given no tolerance, and the result pins the one it uses at two days. With
    // one day the child of 3 March would have only one sibling left, and with three days those of
    // 1 and 4 March would have two each and be found too.
    EXPECT_TRUE(SearchRelations(settings, a.persons, hits, nullptr));
    EXPECT_EQ(Found(hits), (QList<CPerson*>{third, a1, a2, a3})) << "3 March has two within two days";
    settings.m_bStatements[CFindRelationsSettings::Triplet] = false;
    // Twin means exactly one such sibling, so the child of 3 March, who has two, is not among the
    // hits.
    settings.m_bStatements[CFindRelationsSettings::Twin] = true;
    hits.RemoveAll();
    SearchRelations(settings, a.persons, hits, nullptr);
    EXPECT_EQ(Found(hits), (QList<CPerson*>{first, fourth}));
    // Ticked statements must all hold for the same person, and a twin has a sibling by definition.
    settings.m_bStatements[CFindRelationsSettings::NoSiblings] = true;
    hits.RemoveAll();
    SearchRelations(settings, a.persons, hits, nullptr);
    EXPECT_EQ(Found(hits), QList<CPerson*>{}) << "both ticked find nobody";
}

TEST(PersonSearch, RelationStatements)
{
    TestArchive a;
    CPerson* alone = a.Man("Ensam");
    CPerson* single = a.Man("Ogift");
    a.Family(single, nullptr); // a family that holds him as its only partner
    CPerson* father = a.Man("Far");
    CPerson* mother = a.Woman("Mor");
    CPerson* son = a.Man("Son");
    CPerson* halfOrphan = a.Woman("Dotter");
    a.Family(father, mother, {son});
    // A second family for the mother, without a partner. It gives the daughter one parent, while
    // the mother still counts as having a partner through the first family.
    a.Family(nullptr, mother, {halfOrphan});
    using S = CFindRelationsSettings;
    struct Case {
        std::initializer_list<int32_t> statements;
        QList<CPerson*> found;
    };
    // All statements of a row must be true of a person. Being in a family is not the same as
    // having a partner, so "Ogift" is found beside "Ensam" in the first row. NoPartner with
    // HasChildren finds nobody, because the mother has the father in her other family. No
    // statement at all finds nobody rather than everybody.
    const Case cases[] = {
        {{S::NoParents, S::NoChildren, S::NoPartner, S::NoSiblings}, {alone, single}},
        {{S::HasPartner}, {father, mother}},
        {{S::NoPartner, S::HasChildren}, {}},
        {{S::BothParents}, {son}},
        {{S::OneParent}, {halfOrphan}},
        {{S::HasChildren, S::NoParents}, {father, mother}},
        {{}, {}},
    };
    for (const Case& c : cases) {
        S settings;
        for (int32_t s : c.statements)
            settings.m_bStatements[s] = true;
        CPersons hits;
        EXPECT_TRUE(SearchRelations(settings, a.persons, hits, nullptr));
        EXPECT_EQ(Found(hits), c.found) << c.statements.size();
    }
}

namespace {

// The flag picks one of two questions. False asks who lacks an event of some ticked type; true
// asks who has an event of a ticked type that lacks all the listed details at once.
QList<CPerson*> Missing(bool exists, std::initializer_list<int> details, std::initializer_list<int32_t> types,
                        const CPersons& candidates)
{
    CFindMissingSettings settings;
    settings.m_bEventExists = exists;
    for (int d : details)
        settings.m_bDetails[d] = true;
    settings.m_eventTypes = Types(types);
    CPersons hits;
    EXPECT_TRUE(SearchMissing(settings, candidates, hits, nullptr));
    return Found(hits);
}

} // namespace

TEST(PersonSearch, MissingEventsAndMissingDetails)
{
    using S = CFindMissingSettings;
    TestArchive a;
    // The place and the source are handed on by address, so both are kept alive for the whole
    // test.
    CPlace uppsala;
    uppsala.SetName(QStringLiteral("Uppsala"));
    CSource source;
    CSourceCitation citation;
    citation.SetSource(&source);

    CPerson* none = a.Woman("Ingen");
    CPerson* year = a.Woman("Årtal");
    AddEvent(year, EventBirth, Exact(1850));
    AddEvent(year, EventDeath, Exact(1900, 3, 1));
    CPerson* full = a.Man("Hel");
    CEvent* birth = AddEvent(full, EventBirth, Exact(1850, 5, 5));
    birth->SetPlace(&uppsala);
    birth->SetCitation(citation);
    birth->SetNote(Note(QStringLiteral("född hemma")));
    // For a death the extra text is the cause, which is why this person is not found by
    // NoCauseOfDeath among deaths and the one called "Årtal" is.
    AddEvent(full, EventDeath, Exact(1910, 1, 2))->SetExtraText(QStringLiteral("lunginflammation"));
    // Two births: one without a place, the other without a source.
    CPerson* two = a.Man("Två");
    // Each birth lacks one detail and has the other. Asking for NoPlace and NoSource together must
    // leave this person out, since the lacks of two events are not added up.
    AddEvent(two, EventBirth, Exact(1851, 1, 1))->SetCitation(citation);
    AddEvent(two, EventBirth, Exact(1851, 1, 2))->SetPlace(&uppsala);
    CPerson* undated = a.Man("Odaterad");
    // The birth exists although it has no date, so this person does not lack a birth. The missing
    // date counts as NoDate and not as InexactDate.
    AddEvent(undated, EventBirth, CDate());

    const struct {
        bool exists;
        std::initializer_list<int> details;
        std::initializer_list<int32_t> types;
        QList<CPerson*> found;
    } cases[] = {
        // Either ticked type missing is enough.
        {false, {}, {EventBirth, EventDeath}, {none, two, undated}},
        {false, {}, {EventBirth}, {none}},
        // The event exists: without details every person with one.
        {true, {}, {EventBirth}, {year, full, two, undated}},
        {true, {S::InexactDate}, {EventBirth}, {year}},
        {true, {S::NoDate}, {EventBirth}, {undated}},
        // One and the same event must lack both.
        {true, {S::NoPlace, S::NoSource}, {EventBirth}, {year, undated}},
        {true, {S::NoNotes}, {EventBirth}, {year, two, undated}},
        // Only deaths carry a cause: any birth lacks it.
        {true, {S::NoCauseOfDeath}, {EventBirth}, {year, full, two, undated}},
        {true, {S::NoCauseOfDeath}, {EventDeath}, {year}},
        // No type ticked: nobody.
        {false, {}, {}, {}},
        {true, {}, {}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.exists ? "exists" : "absent") << " " << c.details.size() << " details, "
                                        << c.types.size() << " types");
        EXPECT_EQ(Missing(c.exists, c.details, c.types, a.persons), c.found);
    }
    // An unticked type in the list counts for nothing.
    CFindMissingSettings settings;
    settings.m_eventTypes = Types({EventBirth});
    // The same search with the birth ticked finds the person without events, so the empty result
    // below comes from this tick alone.
    settings.m_eventTypes[0].m_bSelected = false;
    CPersons hits;
    EXPECT_TRUE(SearchMissing(settings, a.persons, hits, nullptr));
    EXPECT_TRUE(hits.IsEmpty());
}
