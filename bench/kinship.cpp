// The relationship search on a synthetic archive of 100,000 persons (a
// 16-generation pedigree and families of one to five children whose
// partners come from the same generation, so that lines meet) and on a real
// pedigree with heavy intermarriage (royal92.ged), and the ancestor counts
// of a person with deep pedigree collapse. Each search runs over the records
// themselves, over a graph of their links made once (the kinship dialog,
// the cousins report) and over a graph kept from one search to the next and
// checked against the records before each (the kinship popup).
#include "diagrams/AncestorCounting.h"
#include "diagrams/KeptKinshipGraph.h"
#include "diagrams/Kinship.h"
#include "diagrams/KinshipGraph.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "tests/diagrams/Royal92Reader.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QHash>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <memory>
#include <random>
#include <string_view>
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

// Processor time of this thread: on a loaded machine the wall clock also
// counts the time the search waits for a processor.
double ThreadMilliseconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

// The best of 15 searches over the records, over the graph and as the
// kinship popup searches (a new search each time, over a graph kept from
// the search before and checked against the records first).
void Measure(const char* what, CPersons& persons, CKinshipGraph& graph, CPerson* a, CPerson* b, const char* goal)
{
    CKeptKinshipGraph kept;
    {
        // The first popup makes the kept graph.
        const auto t = std::chrono::steady_clock::now();
        const double cpu = ThreadMilliseconds();
        CKeptGraphKinship(kept, kKinshipBudgetMilliseconds).Compute(persons, a, b);
        std::printf("%-40s %-8s %8.2f ms (processor %6.2f ms)  graph made\n", what, "1st pop", Milliseconds(t),
                    ThreadMilliseconds() - cpu);
    }
    for (const char* over : {"records", "graph", "popup"}) {
        double best = 1e9, bestCpu = 1e9;
        uint32_t paths = 0;
        bool complete = false;
        for (int run = 0; run < 15; ++run) {
            const auto t = std::chrono::steady_clock::now();
            const double cpu = ThreadMilliseconds();
            if (over[0] == 'p') {
                CKeptGraphKinship kinship(kept, kKinshipBudgetMilliseconds);
                complete = kinship.Compute(persons, a, b);
                paths = kinship.GetPathCount();
            } else {
                CKinship kinship;
                complete = over[0] == 'g' ? kinship.Compute(graph, a, b) : kinship.Compute(persons, a, b);
                paths = kinship.GetPathCount();
            }
            bestCpu = std::min(bestCpu, ThreadMilliseconds() - cpu);
            best = std::min(best, Milliseconds(t));
        }
        std::printf("%-40s %-8s %8.2f ms (processor %6.2f ms)  %u paths, %s (goal < %s)\n", what, over, best, bestCpu,
                    paths, complete ? "complete" : "incomplete", goal);
    }
    if (kept.GetGraphsMade() != 1)
        std::printf("  the kept graph was made %u times\n", kept.GetGraphsMade());
}

// Makes the graph of the persons as the kinship dialog does when it opens.
std::unique_ptr<CKinshipGraph> MakeGraph(const char* what, CPersons& persons)
{
    double best = 1e9, bestCpu = 1e9;
    std::unique_ptr<CKinshipGraph> graph;
    for (int run = 0; run < 5; ++run) {
        graph.reset();
        const auto t = std::chrono::steady_clock::now();
        const double cpu = ThreadMilliseconds();
        graph = std::make_unique<CKinshipGraph>(persons);
        bestCpu = std::min(bestCpu, ThreadMilliseconds() - cpu);
        best = std::min(best, Milliseconds(t));
    }
    std::printf("%-49s %8.2f ms (processor %6.2f ms)  %u persons\n", what, best, bestCpu, graph->GetPersonCount());
    return graph;
}

// With --answers: one line per pair of a fixed sample (completeness, path
// count, a digest of every path and of the text), so that two builds can be
// compared line by line. With a graph the searches run over it, with a
// kept graph as the kinship popup's do.
void PrintAnswers(const char* archive, CPersons& persons, CKinshipGraph* graph, CKeptKinshipGraph* kept,
                  const std::vector<std::pair<uint32_t, uint32_t>>& pairs)
{
    QHash<const CPerson*, uint32_t> number;
    for (uint32_t i = 0; i < persons.GetCount(); ++i)
        number.insert(persons.GetAt(i), i);
    for (const auto& [i, j] : pairs) {
        std::unique_ptr<CKinship> search = kept ? std::make_unique<CKeptGraphKinship>(*kept, kKinshipBudgetMilliseconds)
                                                : std::make_unique<CKinship>();
        CKinship& kinship = *search;
        const bool complete = graph ? kinship.Compute(*graph, persons.GetAt(i), persons.GetAt(j))
                                    : kinship.Compute(persons, persons.GetAt(i), persons.GetAt(j));
        uint64_t digest = 1469598103934665603ull;
        auto mix = [&](uint64_t v) { digest = (digest ^ v) * 1099511628211ull; };
        for (const CKinship::Path& path : kinship.GetPaths()) {
            mix(path.GetCount());
            for (const CKinship::RelativeType& element : path) {
                mix(number.value(element.m_pPerson, UINT32_MAX));
                mix(uint32_t(element.m_nRelation));
            }
        }
        std::printf("%s %u %u: %s %u paths %016llx text %08x %08x\n", archive, i, j, complete ? "complete" : "incomplete",
                    kinship.GetPathCount(), static_cast<unsigned long long>(digest),
                    static_cast<unsigned>(qHash(kinship.GetText(18u))),
                    static_cast<unsigned>(qHash(kinship.GetText(9999999u))));
    }
}

std::vector<std::pair<uint32_t, uint32_t>> SamplePairs(uint32_t n, uint32_t count, uint32_t seed)
{
    std::mt19937 random(seed);
    std::vector<std::pair<uint32_t, uint32_t>> pairs;
    for (uint32_t k = 0; k < count; ++k)
        pairs.emplace_back(random() % n, random() % n);
    return pairs;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    // --answers prints the answers of the searches over the records,
    // --answers graph those over the graph, --answers popup those of the
    // kinship popup's searches.
    const bool answers = argc > 1 && std::string_view(argv[1]) == "--answers";
    const bool graphAnswers = answers && argc > 2 && std::string_view(argv[2]) == "graph";
    const bool popupAnswers = answers && argc > 2 && std::string_view(argv[2]) == "popup";
    CKeptKinshipGraph kept;
    {
        Archive archive;
        const auto t = std::chrono::steady_clock::now();
        archive.Build();
        std::printf("build: %.0f ms, %u persons, %u families\n", Milliseconds(t), archive.persons.GetCount(),
                    archive.families.GetCount());
        std::unique_ptr<CKinshipGraph> graph = MakeGraph("graph of 100,000 persons", archive.persons);
        if (answers)
            PrintAnswers("generated", archive.persons, graphAnswers ? graph.get() : nullptr,
                         popupAnswers ? &kept : nullptr, SamplePairs(archive.persons.GetCount(), 300, 5));
        {
            // What each popup adds to its search over the graph.
            double best = 1e9, bestCpu = 1e9;
            bool matches = false;
            for (int run = 0; run < 15; ++run) {
                const auto t = std::chrono::steady_clock::now();
                const double cpu = ThreadMilliseconds();
                matches = graph->Matches(archive.persons);
                bestCpu = std::min(bestCpu, ThreadMilliseconds() - cpu);
                best = std::min(best, Milliseconds(t));
            }
            std::printf("%-49s %8.2f ms (processor %6.2f ms)  %s\n", "graph checked against the records", best, bestCpu, matches ? "matches" : "DIFFERS");
        }
        Measure("B ten generations above A", archive.persons, *graph, archive.byNumber[1], archive.byNumber[1024],
                "10 ms");
        Measure("fifth cousins", archive.persons, *graph, archive.byNumber[1], archive.fifthCousin, "10 ms");
        Measure("unrelated (the whole walk)", archive.persons, *graph, archive.byNumber[1], archive.stranger, "10 ms");
    }

    const QString royal = QStringLiteral(OVL_SOURCE_DIR "/tests/data/royal92.ged");
    DiagramTest::CGedcomLinks links;
    if (!links.Read(royal)) {
        std::fprintf(stderr, "%s cannot be read\n", qPrintable(royal));
        return 1;
    }
    std::unique_ptr<CKinshipGraph> graph = MakeGraph("graph of royal92", links.persons);
    if (answers)
        PrintAnswers("royal92", links.persons, graphAnswers ? graph.get() : nullptr, popupAnswers ? &kept : nullptr,
                     SamplePairs(links.persons.GetCount(), 1500, 9));
    Measure("royal92: Elizabeth II to Philip", links.persons, *graph, links.Person(u"@I52@"_qs),
            links.Person(u"@I57@"_qs), "50 ms");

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
