// The export command: which persons and families leave the archive, the
// proposed file name, the GEDCOM export job and its failures, and the
// command from the menu over an imported real file.
#include "tests/app/AppTestSupport.h"
#include "tests/common/FileSizeLimit.h"
#include "tests/common/FixedToday.h"
#include "tests/common/SystemErrorTexts.h"
#include "tests/common/TestSupport.h"
#include "tests/gedcom/ImportSupport.h"
#include "tests/gedcom/WizardTestSupport.h"

#include "app/AppIds.h"
#include "app/GedcomHooks.h"
#include "foundation/Exception.h"
#include "foundation/ProgressDialog.h"
#include "foundation/Resources.h"
#include "gedcom/ExportWizard.h"
#include "gedcom/GEDCOMExport.h"
#include "gedcom/GedcomIds.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMWriter.h"
#include "gedcom/GedcomParts.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/ExportOptions.h"
#include "model/PersonSettings.h"
#include "platform/Command.h"
#include "platform/MessageBoxService.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <QLineEdit>
#include <QRadioButton>

using namespace Tolvhus;

namespace {

class ExportMarking : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        Platform::SetMainWindow(&m_main);
    }
    void TearDown() override
    {
        Platform::SetMainWindow(nullptr);
        AppTest::DocFixture::TearDown();
    }

    CEvent* AddEvent(CPerson* p, int32_t type, int16_t year)
    {
        CEvent* e = NewEvent(type);
        e->GetDate().SetExact(year, 6, 1);
        p->GetEvents().Add(e);
        return e;
    }
    static QStringList Marked()
    {
        QStringList names;
        for (const CPerson* p : *GetPersons())
            if (p->HasMark(CPerson::MarkExport))
                names << p->GetGivenNames();
        names.sort();
        return names;
    }
    static int ChosenFamilies()
    {
        int n = 0;
        for (const CFamily* f : *GetFamilies())
            n += (f->m_nFlags & 1) ? 1 : 0;
        return n;
    }
    void Mark(const ExportSelectionType& s, CPerson* active)
    {
        ClearExportMarks(GetPersons(), GetFamilies());
        MarkForExport(s, *GetPersons(), *GetFamilies(), active, GetSearchResult());
    }

    // An event of the type whose date `set` gives.
    static CEvent* AddDated(CPerson* p, int32_t type, const std::function<void(CDate&)>& set)
    {
        CEvent* e = NewEvent(type);
        set(e->GetDate());
        p->GetEvents().Add(e);
        return e;
    }
    CPerson* Life(CPerson* p, int16_t born, int16_t died)
    {
        AddEvent(p, EventBirth, born);
        AddEvent(p, EventDeath, died);
        return p;
    }

    // Cases of the rule "levde efter år": each builds its persons, then all
    // are marked at once with the year (the greatest ages 100) and each
    // case's persons are found kept or left out.
    struct LivedCase {
        const char* what;
        std::function<void()> build;
        QStringList kept, left;
    };
    void ExpectLivedAfter(int32_t year, std::initializer_list<LivedCase> cases)
    {
        const int32_t maxMale = g_nMaxMaleAge, maxFemale = g_nMaxFemaleAge;
        g_nMaxMaleAge = g_nMaxFemaleAge = 100;
        for (const LivedCase& c : cases)
            c.build();
        ExportSelectionType lived;
        lived.LivingAfter = true;
        lived.LivingAfterYear = year;
        Mark(lived, nullptr);
        g_nMaxMaleAge = maxMale;
        g_nMaxFemaleAge = maxFemale;
        const QStringList marked = Marked();
        for (const LivedCase& c : cases) {
            for (const QString& name : c.kept)
                EXPECT_TRUE(marked.contains(name)) << c.what << ": " << name.toStdString() << " is left out";
            for (const QString& name : c.left)
                EXPECT_FALSE(marked.contains(name)) << c.what << ": " << name.toStdString() << " is kept";
        }
    }

    QWidget m_main;
};

} // namespace

TEST_F(ExportMarking, TheActivePersonWithRelatives)
{
    // Grandparents G+H; their son F marries W; children A and B; W's
    // parents P+Q.
    CPerson* g = Man(u"Gustav"_qs);
    CPerson* h = Woman(u"Hedvig"_qs);
    CPerson* f = Man(u"Fredrik"_qs);
    CPerson* w = Woman(u"Wilma"_qs);
    CPerson* p = Man(u"Per"_qs);
    CPerson* q = Woman(u"Quinna"_qs);
    CPerson* a = Woman(u"Anna"_qs);
    CPerson* b = Man(u"Bo"_qs);
    Family(g, h, {f});
    Family(p, q, {w});
    Family(f, w, {a, b});

    struct Case {
        bool partnersAndChildren, parents;
        QStringList marked;
        int families;
    } cases[] = {
        // Own families go (two groups), not the parents' family (one child).
        {true, false, {"Anna", "Bo", "Fredrik", "Wilma"}, 1},
        {false, true, {"Fredrik", "Gustav", "Hedvig"}, 1},
        {true, true, {"Anna", "Bo", "Fredrik", "Gustav", "Hedvig", "Per", "Quinna", "Wilma"}, 3},
        {false, false, {"Fredrik"}, 0},
    };
    for (const Case& c : cases) {
        ExportSelectionType s;
        s.Selection = 1;
        s.SpousesAndChildren = c.partnersAndChildren;
        s.ParentsAndSpousesParents = c.parents;
        Mark(s, f);
        EXPECT_EQ(Marked(), c.marked) << c.partnersAndChildren << c.parents;
        EXPECT_EQ(ChosenFamilies(), c.families) << c.partnersAndChildren << c.parents;
    }

    // A stored selection of 7 marks nobody; 3 marks the descendants.
    ExportSelectionType none;
    none.Selection = 7;
    Mark(none, f);
    EXPECT_TRUE(Marked().isEmpty());
    ExportSelectionType descendants;
    descendants.Selection = 3;
    Mark(descendants, g);
    EXPECT_EQ(Marked(), (QStringList{"Anna", "Bo", "Fredrik", "Gustav"}));
}

TEST_F(ExportMarking, ExclusionsByBirthLifeAndAge)
{
    // Olof (1850, died 1920) has Nils (1901) and Karin (1899); Nils has
    // Nisse, Nisse has Gösta. The last search found everybody but Nisse.
    CPerson* olof = Man(u"Olof"_qs);
    CPerson* nils = Man(u"Nils"_qs);
    CPerson* karin = Woman(u"Karin"_qs);
    CPerson* nisse = Man(u"Nisse"_qs);
    CPerson* gosta = Man(u"Gösta"_qs);
    CPerson* nilsDaughter = Woman(u"Nora"_qs);
    AddEvent(olof, EventBirth, 1850);
    AddEvent(olof, EventDeath, 1920);
    AddEvent(nils, EventBirth, 1901);
    AddEvent(karin, EventBirth, 1899);
    Family(olof, nullptr, {nils, karin});
    Family(nils, nullptr, {nisse, nilsDaughter});
    Family(nisse, nullptr, {gosta});
    for (CPerson* p : {olof, nils, karin, gosta, nilsDaughter})
        GetSearchResult()->Add(p);

    // Born after 1900: Nils goes with his marked descendants (Nora); the
    // walk stops at the unmarked Nisse, so his son Gösta stays.
    ExportSelectionType born;
    born.Selection = 4;
    born.BornAfter = true;
    born.BornAfterYear = 1900;
    Mark(born, nullptr);
    EXPECT_EQ(Marked(), (QStringList{"Gösta", "Karin", "Olof"}));
    // "Levde efter år" 2000: a living man born 1950 goes when the maximum age
    // for men is 130; Olof, dead in 1920, stays.
    const int32_t maxMale = g_nMaxMaleAge;
    g_nMaxMaleAge = 130;
    CPerson* living = Man(u"Lars"_qs);
    AddEvent(living, EventBirth, 1950);
    ExportSelectionType lived;
    lived.LivingAfter = true;
    lived.LivingAfterYear = 2000;
    Mark(lived, nullptr);
    EXPECT_FALSE(living->HasMark(CPerson::MarkExport));
    EXPECT_TRUE(olof->HasMark(CPerson::MarkExport));
    EXPECT_FALSE(nils->HasMark(CPerson::MarkExport)) << "born 1901, no death: may have lived after 2000";
    EXPECT_FALSE(nisse->HasMark(CPerson::MarkExport)) << "with his father";
    EXPECT_FALSE(gosta->HasMark(CPerson::MarkExport)) << "and so his son";
    g_nMaxMaleAge = maxMale;

    // "Yngre än" 10: the person alone.
    CPerson* young = Woman(u"Ylva"_qs);
    AddEvent(young, EventBirth, 1900);
    AddEvent(young, EventDeath, 1905);
    CPerson* youngChild = Man(u"Yngve"_qs);
    Family(nullptr, young, {youngChild});
    ExportSelectionType age;
    age.UnderAge = true;
    age.UnderAgeYears = 10;
    Mark(age, nullptr);
    EXPECT_FALSE(young->HasMark(CPerson::MarkExport));
    EXPECT_TRUE(youngChild->HasMark(CPerson::MarkExport));
    EXPECT_TRUE(olof->HasMark(CPerson::MarkExport)) << "70 years";
    EXPECT_TRUE(nils->HasMark(CPerson::MarkExport)) << "alive: older than 10";
}

TEST_F(ExportMarking, TheArchivesOwnDatesShowWhoLivedAfterTheYear)
{
    const int32_t maxMale = g_nMaxMaleAge, maxFemale = g_nMaxFemaleAge;
    g_nMaxMaleAge = g_nMaxFemaleAge = 100;
    const auto dated = [](CEvent* e, auto set) {
        set(e->GetDate());
        return e;
    };
    // Undated parents and partners of the living.
    CPerson* anders = Man(u"Anders"_qs);
    CPerson* dora = Woman(u"Dora"_qs);
    AddEvent(dora, EventBirth, 1990);
    Family(anders, nullptr, {dora});
    CPerson* hugo = Man(u"Hugo"_qs);
    CPerson* vera = Woman(u"Vera"_qs);
    AddEvent(vera, EventBirth, 1955);
    Family(hugo, vera);
    // Open-ended dates: a marriage and a graduation "after".
    CPerson* jon = Man(u"Jon"_qs);
    CPerson* julia = Woman(u"Julia"_qs);
    CFamily* married = Family(jon, julia);
    married->GetEvents().Add(dated(NewEvent(EventMarriage), [](CDate& d) { d.SetAfter(1989, 0, 0); }));
    CPerson* greta = Woman(u"Greta"_qs);
    greta->GetEvents().Add(dated(NewEvent(EventGraduation), [](CDate& d) { d.SetAfter(1975, 0, 0); }));
    CPerson* frans = Man(u"Frans"_qs);
    frans->GetEvents().Add(dated(NewEvent(EventResidence), [](CDate& d) { d.SetFromTo(1930, 0, 0, 1940, 0, 0); }));
    AddEvent(frans, EventDeath, 1900);
    // A death before the year does not outweigh a later birth.
    CPerson* henrik = Man(u"Henrik"_qs);
    AddEvent(henrik, EventBirth, 1941);
    AddEvent(henrik, EventDeath, 1906);
    // Kept: a life that ended before the year, with children born before it
    // and a residence "before" a later year; a person without dates or
    // relatives; and an undated grandfather, since only the nearest
    // relatives count (his undated son goes with his daughter born 1990).
    CPerson* per = Man(u"Per"_qs);
    AddEvent(per, EventBirth, 1850);
    AddEvent(per, EventDeath, 1910);
    per->GetEvents().Add(dated(NewEvent(EventResidence), [](CDate& d) { d.SetBefore(1950, 0, 0); }));
    CPerson* pelle = Man(u"Pelle"_qs);
    AddEvent(pelle, EventBirth, 1880);
    AddEvent(pelle, EventDeath, 1950);
    Family(per, nullptr, {pelle});
    Man(u"Nils"_qs);
    CPerson* gamle = Man(u"Gamle"_qs);
    CPerson* son = Man(u"Sonen"_qs);
    CPerson* lilla = Woman(u"Lilla"_qs);
    AddEvent(lilla, EventBirth, 1990);
    Family(gamle, nullptr, {son});
    Family(son, nullptr, {lilla});

    ExportSelectionType lived;
    lived.LivingAfter = true;
    lived.LivingAfterYear = 1926;
    Mark(lived, nullptr);
    EXPECT_EQ(Marked(), (QStringList{"Gamle", "Nils", "Per"}));
    EXPECT_EQ(ChosenFamilies(), 0) << "Per's family goes with Pelle, who died 1950";

    // Unticked, everybody goes.
    Mark(ExportSelectionType(), nullptr);
    EXPECT_EQ(int(Marked().size()), int(GetPersons()->GetCount()));
    g_nMaxMaleAge = maxMale;
    g_nMaxFemaleAge = maxFemale;
}

// A dated death stands against what may follow it: a burial, a probate, a
// will or an event of the user's own kind after it, and the births of
// partners and children, who are judged on their own dates. The year of
// death itself counts as before the year; without a death a period counts by
// its end.
TEST_F(ExportMarking, ADatedDeathStandsAgainstWhatMayFollowIt)
{
    const auto add = &AddDated;
    const auto life = [this](CPerson* p, int16_t born, int16_t died) { return Life(p, born, died); };
    ExpectLivedAfter(1926, {
        {"a reburial after the death, and his son",
         [&] {
             CPerson* c = life(Man(u"Constantin"_qs), 1868, 1923);
             add(c, EventBurial, [](CDate& d) { d.SetExact(1936, 11, 0); });
             Family(c, nullptr, {life(Man(u"Alexander"_qs), 1893, 1920)});
         },
         {"Constantin", "Alexander"},
         {}},
        {"a probate, a will, an event of the user's own kind",
         [&] {
             add(life(Man(u"Bo"_qs), 1860, 1924), EventProbate, [](CDate& d) { d.SetExact(1928, 0, 0); });
             add(life(Woman(u"Tilda"_qs), 1860, 1925), EventWill, [](CDate& d) { d.SetExact(1930, 0, 0); });
             add(life(Man(u"Sten"_qs), 1830, 1880), EventOwnPersonal, [](CDate& d) {
                 d.SetExact(2005, 0, 0);
             })->SetText(u"Ny gravsten"_qs);
         },
         {"Bo", "Sten", "Tilda"},
         {}},
        {"a death in the year itself, and her son",
         [&] {
             CPerson* olga = Woman(u"Olga"_qs);
             AddEvent(olga, EventBirth, 1851);
             add(olga, EventDeath, [](CDate& d) { d.SetExact(1926, 6, 18); });
             Family(nullptr, olga, {life(Man(u"Georg"_qs), 1870, 1900)});
         },
         {"Olga", "Georg"},
         {}},
        {"a child born after the year",
         [&] {
             CPerson* child = Woman(u"Barnet"_qs);
             AddEvent(child, EventBirth, 1939);
             Family(nullptr, life(Woman(u"Anastasia"_qs), 1883, 1923), {child});
         },
         {"Anastasia"},
         {"Barnet"}},
        {"a son whose birth reads after his death",
         [&] { Family(life(Man(u"Henry"_qs), 1814, 1892), nullptr, {life(Man(u"Henry d.y."_qs), 1941, 1906)}); },
         {"Henry"},
         {"Henry d.y."}},
        {"events of the living after a death dated by the year",
         [&] {
             CPerson* m = life(Man(u"Mårten"_qs), 1850, 1920);
             Family(m, nullptr)->GetEvents().Add([] {
                 CEvent* e = NewEvent(EventMarriage);
                 e->GetDate().SetExact(1930, 0, 0);
                 return e;
             }());
             add(life(Man(u"Ragnar"_qs), 1850, 1920), EventResidence, [](CDate& d) { d.SetFrom(1927, 0, 0); });
         },
         {},
         {"Mårten", "Ragnar"}},
        {"periods by their end, after a day from the day after it",
         [&] {
             add(Man(u"Rudolf"_qs), EventResidence, [](CDate& d) { d.SetFromTo(1920, 0, 0, 1960, 0, 0); });
             add(Woman(u"Gunhild"_qs), EventGraduation, [](CDate& d) { d.SetAfter(1926, 12, 31); });
             add(Woman(u"Gull"_qs), EventGraduation, [](CDate& d) { d.SetAfter(1926, 12, 30); });
             add(Man(u"Tor"_qs), EventResidence, [](CDate& d) { d.SetFromTo(1900, 0, 0, 1926, 12, 31); });
         },
         {"Gull", "Tor"},
         {"Gunhild", "Rudolf"}},
        {"a death that may lie after the year keeps nobody by itself",
         [&] {
             const auto died = [&](const QString& name, auto set) {
                 CPerson* p = Man(name);
                 AddEvent(p, EventBirth, 1850);
                 add(p, EventDeath, set);
             };
             died(u"Alf"_qs, [](CDate& d) { d.SetAfter(1900, 0, 0); });
             died(u"Ivar"_qs, [](CDate& d) { d.SetBetween(1920, 0, 0, 1930, 0, 0); });
             died(u"Tage"_qs, [](CDate& d) { d.SetText(u"i unga år"_qs); });
             died(u"Bertil"_qs, [](CDate& d) { d.SetBefore(1926, 0, 0); });
             died(u"Abbe"_qs, [](CDate& d) { d.SetAbout(1926, 0, 0); });
         },
         {"Abbe", "Bertil"},
         {"Alf", "Ivar", "Tage"}},
    });
}

// The death's latest possible day decides: "between" reaches the end of its
// second date, "before" ends the day before its date, and of several deaths
// the latest counts. Against a dated death a period counts by its start;
// without one by its end, written either way round.
TEST_F(ExportMarking, TheLatestDayOfTheDeathAndPeriodsAgainstIt)
{
    const auto died = [this](const QString& name, const std::function<void(CDate&)>& set) {
        CPerson* p = Man(name);
        AddEvent(p, EventBirth, 1850);
        AddDated(p, EventDeath, set);
        return p;
    };
    const auto residence = [](int16_t from, int16_t to) {
        return [from, to](CDate& d) { d.SetFromTo(from, 0, 0, to, 0, 0); };
    };
    ExpectLivedAfter(1926, {
        {"a death between two years, the later one after the year",
         [&] {
             died(u"Axel"_qs, [](CDate& d) { d.SetBetween(1926, 0, 0, 1927, 0, 0); });
             died(u"Bror"_qs, [](CDate& d) { d.SetBetween(1920, 0, 0, 1927, 0, 0); });
             died(u"Carl"_qs, [](CDate& d) { d.SetBetween(1927, 0, 0, 1920, 0, 0); });
         },
         {},
         {"Axel", "Bror", "Carl"}},
        {"a death before the first day of the year after, or between years up to it",
         [&] {
             died(u"David"_qs, [](CDate& d) { d.SetBefore(1927, 1, 1); });
             died(u"Emil"_qs, [](CDate& d) { d.SetBefore(1927, 1, 0); });
             died(u"Erik"_qs, [](CDate& d) { d.SetBetween(1920, 0, 0, 1926, 12, 31); });
             died(u"Estimerad"_qs, [](CDate& d) { d.SetEstimated(1926, 0, 0); });
         },
         {"David", "Emil", "Erik", "Estimerad"},
         {}},
        {"a death before a later day of the year after, or estimated after the year",
         [&] {
             died(u"Filip"_qs, [](CDate& d) { d.SetBefore(1927, 1, 2); });
             died(u"Frej"_qs, [](CDate& d) { d.SetEstimated(1927, 0, 0); });
         },
         {},
         {"Filip", "Frej"}},
        {"a household-roll period that began while he lived, and his son",
         [&] {
             CPerson* father = Life(Man(u"Gustaf"_qs), 1850, 1923);
             AddDated(father, EventResidence, residence(1920, 1930));
             Family(father, nullptr, {Life(Man(u"Gunnar"_qs), 1880, 1900)});
             AddDated(Life(Man(u"Gösta"_qs), 1850, 1923), EventResidence, residence(1930, 1920));
             AddDated(Life(Man(u"Göran"_qs), 1850, 1923), EventResidence,
                      [](CDate& d) { d.SetTo(1940, 0, 0); });
         },
         {"Gunnar", "Gustaf", "Gösta", "Göran"},
         {}},
        {"a period that began after the year, against a death before it",
         [&] {
             AddDated(Life(Man(u"Harald"_qs), 1850, 1923), EventResidence, residence(1930, 1940));
             AddDated(Life(Man(u"Hilding"_qs), 1850, 1923), EventResidence, residence(1940, 1930));
         },
         {},
         {"Harald", "Hilding"}},
        {"two deaths, the later after the year, in either order",
         [&] {
             CPerson* first = Man(u"Ivar"_qs);
             AddEvent(first, EventDeath, 1900);
             AddEvent(first, EventDeath, 1950);
             CPerson* second = Man(u"Isak"_qs);
             AddEvent(second, EventDeath, 1950);
             AddEvent(second, EventDeath, 1900);
         },
         {},
         {"Isak", "Ivar"}},
        {"an undated death beside a dated one",
         [&] {
             CPerson* p = Man(u"Jakob"_qs);
             AddEvent(p, EventBirth, 1850);
             AddDated(p, EventDeath, [](CDate& d) { d.SetText(u"i unga år"_qs); });
             AddEvent(p, EventDeath, 1900);
         },
         {"Jakob"},
         {}},
        {"a period written the wrong way round, with no death",
         [&] {
             CPerson* p = Man(u"Karl"_qs);
             AddDated(p, EventResidence, residence(1960, 1920));
             AddEvent(p, EventEmigration, 1925);
         },
         {},
         {"Karl"}},
    });
}

TEST(ExportFileName, ReplacesTheArchivesExtension)
{
    EXPECT_EQ(ProposeExportFileName(u"/home/anna/Släkt/Familj.ovl"_qs), u"/home/anna/Släkt/Familj.ged"_qs);
    EXPECT_EQ(ProposeExportFileName(u"C:\\Släkt\\Familj.ovl"_qs), u"C:\\Släkt\\Familj.ged"_qs);
    EXPECT_EQ(ProposeExportFileName(QString()), u"Namnlös.ged"_qs);
}

TEST_F(ExportMarking, TheJobClearsTheMarksAndReportsAFileThatCannotBeCreated)
{
    AppTest::BoxScript boxes;
    CPerson* anna = Woman(u"Anna"_qs);
    CPerson* bo = Man(u"Bo"_qs);
    Family(bo, anna);
    ExportOptionsType options;
    for (const QString& path : {Path(u"saknas/ut.ged"_qs), dir.path()}) {
        SCOPED_TRACE(path.toStdString());
        boxes.boxes.clear();
        options.FileName = path;
        Mark(ExportSelectionType(), nullptr);
        CGEDCOMExportJob job(&options, GetPersons(), GetFamilies(), GetSources());
        EXPECT_FALSE(job.Execute(1, &options));
        EXPECT_TRUE(Marked().isEmpty());
        EXPECT_EQ(ChosenFamilies(), 0);
        ASSERT_EQ(boxes.boxes.size(), 1u);
        EXPECT_TRUE(boxes.boxes[0].text.startsWith(u"Kan inte skapa filen "_qs + path)) << boxes.boxes[0].text.toStdString();
    }

    // A character outside code page 1252 in ANSI: the information once.
    anna->SetGivenNames(u"Anna Ω"_qs);
    const int32_t set = g_gedcomOptions.CharacterSet;
    g_gedcomOptions.CharacterSet = 2;
    boxes.boxes.clear();
    options.FileName = Path(u"ansi.ged"_qs);
    Mark(ExportSelectionType(), nullptr);
    CGEDCOMExportJob job(&options, GetPersons(), GetFamilies(), GetSources());
    EXPECT_TRUE(job.Execute(1, &options));
    g_gedcomOptions.CharacterSet = set;
    EXPECT_TRUE(job.HasLostCharacters());
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.startsWith(u"Alla tecken gick inte att konvertera"_qs));
    EXPECT_TRUE(Marked().isEmpty());
}

TEST_F(ExportMarking, TheMenuCommandWritesWhatTheWriterWritesOfTheRoyalFile)
{
    const QByteArray royal = OvlTest::ReadAll(OvlTest::DataPath(u"royal92.ged"_qs));
    ASSERT_FALSE(royal.isEmpty()) << "tests/data/royal92.ged is missing";
    AppTest::BoxScript boxes;
    InstallGedcomParts();
    ASSERT_TRUE(WriteFile(Path(u"royal92.ged"_qs), royal));
    // The archive holds the royal file's records.
    CGEDCOMImportJob import(ImportJobType{Path(u"royal92.ged"_qs), false, 0, QString()});
    ASSERT_TRUE(import.Run(nullptr, 0, nullptr));
    ASSERT_TRUE(import.MergeIntoArchive());
    doc->SetCurrentPerson(nullptr, GetPersons()->GetAt(0));
    doc->GetSubmitter().SetName(u"Sven"_qs);
    // The file's submitter has an address line wider than step 7's edit,
    // which the step would break into two; this one fits.
    CAddress address(doc->GetSubmitter().GetAddress());
    address.RemoveAllLines();
    address.AddLine(u"Storgatan 1"_qs);
    doc->GetSubmitter().SetAddress(address);

    // A character outside code page 1252, and ANSI chosen in the wizard.
    GetPersons()->GetAt(1)->SetGivenNames(u"Anna Ω"_qs);
    QString proposed;
    const QString out = Path(u"menu.ged"_qs);
    SetGEDCOMSavePrompt([&](QWidget*, const QString& name) {
        proposed = name;
        return out;
    });
    int wizards = 0;
    {
        GedcomTest::ModalScript script([&](QWidget* w) {
            auto* wizard = qobject_cast<CExportWizard*>(w);
            if (!wizard)
                return;
            ++wizards;
            while (wizard->GetActiveIndex() < CExportWizard::PageGEDCOM9) {
                // Step 7 edits the wizard's copy of the submitter.
                if (wizard->GetActiveIndex() == CExportWizard::PageGEDCOM6 + 1)
                    wizard->GetPage(wizard->GetActiveIndex())
                        ->GetDlgItemAs<QLineEdit>(int(IDC_EXPORT_SUBMITTER_NAME))
                        ->setText(u"Karin"_qs);
                const int before = wizard->GetActiveIndex();
                wizard->SendCommand(Platform::ID_WIZNEXT);
                if (wizard->GetActiveIndex() == before)
                    return;
            }
            wizard->GetPage(CExportWizard::PageGEDCOM9)->GetDlgItemAs<QRadioButton>(int(IDC_EXPORT_ANSI))->click();
            wizard->SendCommand(Platform::ID_WIZFINISH);
        });
        EXPECT_TRUE(Platform::ExecuteCommand(doc.get(), ID_EXPORT));
    }
    SetGEDCOMSavePrompt(nullptr);
    SetGedcomHooks(nullptr);
    EXPECT_EQ(wizards, 1);
    EXPECT_EQ(proposed, u"Namnlös.ged"_qs);
    EXPECT_TRUE(Marked().isEmpty());
    EXPECT_EQ(ChosenFamilies(), 0);
    EXPECT_EQ(boxes.Texts(), QStringList{LoadResString(IDS_GEDCOM_CHARACTERS_LOST)});
    EXPECT_EQ(doc->GetSubmitter().GetName(), u"Sven"_qs) << "the archive's submitter stays";
    EXPECT_EQ(g_gedcomOptions.CharacterSet, 2);

    // The same options straight to the writer.
    ExportOptionsType options;
    options.FileName = Path(u"direct.ged"_qs);
    options.Submitter = doc->GetSubmitter();
    options.Submitter.SetName(u"Karin"_qs);
    for (CPerson* p : *GetPersons())
        p->SetMark(CPerson::MarkExport);
    for (CFamily* f : *GetFamilies())
        f->m_nFlags |= 1;
    {
        CSimpleFile file;
        file.Create(options.FileName, CSimpleFile::ModeBytes);
        bool lost = false;
        ASSERT_TRUE(ExportGEDCOM(&file, nullptr, &options, GetPersons(), GetFamilies(), GetSources(), &lost));
        file.Close();
    }
    const auto lines = [](const QString& path, const QString& ownPath) {
        QStringList l = QString::fromUtf8(GedcomTest::TempFiles::Read(path)).split(u"\r\n"_qs);
        // The header's date is today's.
        l.removeIf([](const QString& line) { return line.startsWith(u"1 DATE "_qs); });
        l.replaceInStrings(ownPath, u"<fil>"_qs);
        return l;
    };
    const QStringList menu = lines(out, out);
    const QStringList direct = lines(options.FileName, options.FileName);
    g_gedcomOptions = GEDCOMOptionsType();
    EXPECT_GT(menu.size(), 20000);
    EXPECT_TRUE(menu.contains(u"1 NAME Karin"_qs));
    EXPECT_EQ(menu, direct);
}

namespace {

// A progress that raises the cancel at its `at`th question (never at 0),
// or first calls `at` then.
class CCancelAtQuestion : public CProgressDialog {
public:
    explicit CCancelAtQuestion(int at, std::function<void()> then = {}) : m_at(at), m_then(std::move(then)) {}
    bool IsCancelled() const override
    {
        if (++m_asked == m_at) {
            if (m_then)
                m_then();
            const_cast<CCancelAtQuestion*>(this)->OnCancel();
        }
        return CProgressDialog::IsCancelled();
    }
    int Asked() const { return m_asked; }

private:
    int m_at;
    std::function<void()> m_then;
    mutable int m_asked = 0;
};

using OvlTest::Entries;

} // namespace

TEST_F(ExportMarking, TheExportTakesTheFileNameOnlyWhenWhole)
{
    // However the job ends before its file is whole (cancelled at its first,
    // middle or last question, a write refused part-way, a kill), the
    // earlier file stays byte for byte with its bits and nothing is left
    // beside it; into a new name, no file is left. A finished export
    // replaces the earlier file whole and keeps its bits.
    AppTest::BoxScript boxes;
    OvlTest::FixedToday today;
    for (int i = 0; i < 200; ++i) {
        CPerson* p = Man(QStringLiteral("Person%1").arg(i));
        AddEvent(p, EventBirth, int16_t(1700 + i));
    }
    QTemporaryDir folder;
    const QString path = folder.filePath(u"släkt.ged"_qs);
    const QString fresh = folder.filePath(u"ny.ged"_qs);
    const QByteArray earlier = QByteArray("0 HEAD\r\n") + QByteArray(300000, 'e');
    ExportOptionsType options;
    const auto run = [&](const QString& file, CProgressDialog* progress) {
        options.FileName = file;
        Mark(ExportSelectionType(), nullptr);
        CGEDCOMExportJob job(&options, GetPersons(), GetFamilies(), GetSources());
        return job.Run(progress, 1, &options);
    };
    const auto setEarlier = [&] {
        ASSERT_TRUE(OvlTest::WriteAll(path, earlier));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    };
    const auto unchanged = [&] {
        EXPECT_EQ(OvlTest::ReadAll(path), earlier);
        EXPECT_EQ(OvlTest::ModeOf(path) & 07777, mode_t(0640));
        EXPECT_EQ(Entries(folder.path()), QStringList{u"släkt.ged"_qs});
    };

    // The whole export (its header names the file), and how often it asks
    // about a cancel.
    CCancelAtQuestion counting(0);
    ASSERT_TRUE(run(path, &counting));
    const QByteArray whole = OvlTest::ReadAll(path);
    ASSERT_TRUE(whole.endsWith("0 TRLR\r\n"));
    ASSERT_GT(counting.Asked(), 2);
    ASSERT_TRUE(QFile::remove(path));

    for (const int at : {1, counting.Asked() / 2, counting.Asked()}) {
        SCOPED_TRACE(at);
        setEarlier();
        CCancelAtQuestion cancel(at);
        EXPECT_FALSE(run(path, &cancel));
        unchanged();
        CCancelAtQuestion cancelNew(at);
        EXPECT_FALSE(run(fresh, &cancelNew));
        EXPECT_FALSE(QFile::exists(fresh));
    }

    // Refused part-way: the message names the user's file.
    for (const QString& file : {path, fresh}) {
        SCOPED_TRACE(file.toStdString());
        setEarlier();
        try {
            OvlTest::CFileSizeLimit limit(rlim_t(whole.size() / 2));
            run(file, nullptr);
            ADD_FAILURE() << "no error";
        } catch (const CException& e) {
            EXPECT_EQ(e.GetText(), FormatResString2(40051, file, OvlTest::SystemErrorText(EFBIG)));
        }
        unchanged();
    }

    // Killed in the middle of its writing.
    setEarlier();
    EXPECT_TRUE(OvlTest::KilledInAChild([&] {
        CCancelAtQuestion kill(counting.Asked() / 2, [] { ::raise(SIGKILL); });
        run(path, &kill);
    }));
    unchanged();

    // Finished: whole, with the earlier file's bits.
    EXPECT_TRUE(run(path, nullptr));
    EXPECT_EQ(OvlTest::ReadAll(path), whole);
    EXPECT_EQ(OvlTest::ModeOf(path) & 07777, mode_t(0640));
    EXPECT_EQ(Entries(folder.path()), QStringList{u"släkt.ged"_qs});
    EXPECT_TRUE(boxes.boxes.empty());
}

TEST_F(ExportMarking, AnExportThroughALinkReplacesTheFileItNames)
{
    // The family file is a link into another folder (a synced one), to a
    // file there (0640), or, through a second, relative link, to one not
    // there yet: the file the links name is replaced whole, or made, in its
    // own folder with its bits, and the links stay as they were. A loop of
    // links is refused with the message naming the user's file.
    OvlTest::FixedToday today;
    for (int i = 0; i < 20; ++i)
        AddEvent(Man(QStringLiteral("Person%1").arg(i)), EventBirth, int16_t(1700 + i));
    ExportOptionsType options;
    const auto run = [&](const QString& file) {
        options.FileName = file;
        Mark(ExportSelectionType(), nullptr);
        CGEDCOMExportJob job(&options, GetPersons(), GetFamilies(), GetSources());
        return job.Run(nullptr, 1, &options);
    };
    QTemporaryDir folder, synced;
    const QString link = folder.filePath(u"släkt.ged"_qs);
    for (const bool there : {true, false}) {
        SCOPED_TRACE(there ? "a link to a file" : "a chain to a file not there yet");
        const QString target = synced.filePath(there ? u"släkt.ged"_qs : u"ny.ged"_qs);
        QFile::remove(link);
        if (there) {
            ASSERT_TRUE(OvlTest::WriteAll(target, QByteArray(300000, 'e')));
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
            ASSERT_TRUE(QFile::link(target, link));
        } else {
            ASSERT_TRUE(QFile::link(target, folder.filePath(u"kedja.ged"_qs)));
            ASSERT_EQ(::symlink("kedja.ged", QFile::encodeName(link).constData()), 0);
        }
        const QStringList links = Entries(folder.path());
        ASSERT_TRUE(run(link));
        const QByteArray written = OvlTest::ReadAll(target);
        EXPECT_TRUE(written.startsWith("0 HEAD\r\n"));
        EXPECT_TRUE(written.endsWith("0 TRLR\r\n"));
        if (there) {
            EXPECT_EQ(OvlTest::ModeOf(target) & 07777, mode_t(0640));
        }
        EXPECT_EQ(Entries(folder.path()), links);
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), there ? target : folder.filePath(u"kedja.ged"_qs));
    }
    EXPECT_EQ(Entries(synced.path()), QStringList({u"ny.ged"_qs, u"släkt.ged"_qs}));

    QTemporaryDir loop;
    const QString a = loop.filePath(u"a.ged"_qs);
    ASSERT_EQ(::symlink("b.ged", QFile::encodeName(a).constData()), 0);
    ASSERT_EQ(::symlink("a.ged", QFile::encodeName(loop.filePath(u"b.ged"_qs)).constData()), 0);
    try {
        run(a);
        ADD_FAILURE() << "no error";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetText(), FormatResString2(40018, a, OvlTest::SystemErrorText(ELOOP)));
    }
    EXPECT_EQ(Entries(loop.path()), QStringList({u"a.ged"_qs, u"b.ged"_qs}));
}
