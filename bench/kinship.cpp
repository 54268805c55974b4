// The relationship search on a synthetic archive of 100,000 persons (a
// 16-generation pedigree and families of one to five children whose
// partners come from the same generation, so that lines meet) and on a real
// pedigree with heavy intermarriage (royal92.ged), and the ancestor counts
// of a person with deep pedigree collapse.
#include "diagrams/AncestorCounting.h"
#include "diagrams/Kinship.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "tests/diagrams/Royal92Reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

using namespace Tolvhus;

namespace {

constexpr uint32_t kPersons = 100000;
constexpr uint32_t kPedigree = 65535;

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

struct Archive {
    CPersons persons;
    CFamilies families;
    std::vector<CPerson*> byNumber{kPersons + 1, nullptr};
    CPerson* fifthCousin = nullptr;
    CPerson* stranger = nullptr;

    ~Archive()
    {
        families.DeleteAll();
        persons.DeleteAll();
    }

    CPerson* Make(int32_t sex)
    {
        CPerson* p = NewPerson();
        p->SetGivenNames(u"Förnamn%1"_qs.arg(persons.GetCount() % 977));
        p->SetSurnames(u"Efternamn%1"_qs.arg(persons.GetCount() % 3011));
        p->SetSex(sex);
        persons.Add(p);
        return p;
    }

    CFamily* Family(CPerson* husband, CPerson* wife)
    {
        CFamily* family = NewFamily();
        family->SetHusband(husband);
        family->SetWife(wife);
        husband->AddFamily(family);
        wife->AddFamily(family);
        families.Add(family);
        return family;
    }

    static void Child(CFamily* family, CPerson* child)
    {
        family->AddChild(child);
        child->SetFamilyAsChild(family);
    }

    // Persons 1 to 65535 by Kekule number: the parents of k are 2k and
    // 2k + 1, 16 generations above person 1.
    void Build()
    {
        for (uint32_t k = 1; k <= kPedigree; ++k)
            byNumber[k] = Make(k == 1 ? CPerson::Man : int32_t(k % 2));
        for (uint32_t k = 1; 2 * k + 1 <= kPedigree; ++k)
            Child(Family(byNumber[2 * k], byNumber[2 * k + 1]), byNumber[k]);

        // A fifth cousin of person 1: a brother of ancestor 32 and five
        // generations of sons below him.
        CPerson* line = Make(CPerson::Man);
        Child(byNumber[64]->GetOwnFamilies()->GetAt(0), line);
        for (int i = 0; i < 5; ++i) {
            CFamily* family = Family(line, Make(CPerson::Woman));
            line = Make(CPerson::Man);
            Child(family, line);
        }
        fifthCousin = line;
        stranger = Make(CPerson::Woman);

        // Second marriages within one generation with one to five
        // children each, until the archive holds 100,000 persons.
        std::mt19937 random(1);
        while (persons.GetCount() + 5 < kPersons) {
            const uint32_t generation = 2 + random() % 14;
            const uint32_t first = 1u << generation;
            auto pick = [&](uint32_t sex) {
                uint32_t k = first + random() % first;
                return byNumber[(k & ~1u) | sex];
            };
            CFamily* family = Family(pick(0), pick(1));
            const uint32_t children = 1 + random() % 5;
            for (uint32_t c = 0; c < children; ++c)
                Child(family, Make(int32_t(random() % 2)));
        }
        while (persons.GetCount() < kPersons)
            Make(CPerson::Man);
    }
};

void Measure(const char* what, CPersons& persons, CPerson* a, CPerson* b)
{
    double best = 1e9;
    CKinship kinship;
    bool complete = false;
    for (int run = 0; run < 5; ++run) {
        const auto t = std::chrono::steady_clock::now();
        complete = kinship.Compute(persons, a, b);
        best = std::min(best, Milliseconds(t));
    }
    std::printf("%-40s %8.2f ms  %u paths, %s (goal < %s)\n", what, best, kinship.GetPathCount(),
                complete ? "complete" : "incomplete", persons.GetCount() > 10000 ? "50 ms" : "200 ms");
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    {
        Archive archive;
        const auto t = std::chrono::steady_clock::now();
        archive.Build();
        std::printf("build: %.0f ms, %u persons, %u families\n", Milliseconds(t), archive.persons.GetCount(),
                    archive.families.GetCount());
        Measure("B ten generations above A", archive.persons, archive.byNumber[1], archive.byNumber[1024]);
        Measure("fifth cousins", archive.persons, archive.byNumber[1], archive.fifthCousin);
        Measure("unrelated (the whole walk)", archive.persons, archive.byNumber[1], archive.stranger);
    }

    const QString royal = QStringLiteral(OVL_SOURCE_DIR "/tests/data/royal92.ged");
    DiagramTest::CGedcomLinks links;
    if (!links.Read(royal)) {
        std::fprintf(stderr, "%s cannot be read\n", qPrintable(royal));
        return 1;
    }
    Measure("royal92: Elizabeth II to Philip", links.persons, links.Person(u"@I52@"_qs), links.Person(u"@I57@"_qs));

    // The person with the deepest pedigree.
    CPerson* deepest = nullptr;
    uint32_t generations = 0;
    for (CPerson* p : links.persons) {
        const uint32_t g = GetAncestorGenerationCount(p);
        if (g > generations) {
            generations = g;
            deepest = p;
        }
    }
    double best = 1e9;
    AncestorStatisticsType s;
    for (int run = 0; run < 20; ++run) {
        const auto t = std::chrono::steady_clock::now();
        s = GetAncestorStatistics(deepest);
        best = std::min(best, Milliseconds(t));
    }
    std::printf("%-40s %8.3f ms  %u generations, %u + %u ancestors (goal < 10 ms)\n",
                "royal92: GetAncestorStatistics", best, s.m_nAncestorGenerations, s.m_nMaleAncestors,
                s.m_nFemaleAncestors);
    return 0;
}
