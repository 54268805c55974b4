// The descendant and family diagrams: the descendant layout of ten
// generations over a synthetic tree of about 5,000 descendants (families of
// one to five children), and of trees twice and four times as large to
// show that the shifting steps stay linear; the family layout of a person
// with 12 siblings who married three times each.
#include "BenchArchive.h"
#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "diagrams/DiagramDescendants.h"
#include "diagrams/DiagramFamily.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/InstanceRegistry.h"

#include <QApplication>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>

using namespace Tolvhus;

namespace {

double Milliseconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - since).count();
}

uint32_t g_seed = 12345;
uint32_t Next()
{
    g_seed = g_seed * 1103515245u + 12345u;
    return (g_seed >> 16) & 0x7FFF;
}

CPerson* MakePerson(int32_t sex, int16_t year)
{
    static uint32_t counter = 0;
    ++counter;
    CPerson* p = NewPerson();
    p->SetGivenNames(QStringLiteral("Förnamn%1").arg(counter % 977));
    p->SetSurnames(QStringLiteral("Efternamn%1").arg(counter % 3011));
    p->SetSex(sex);
    CEvent* birth = NewEvent(EventBirth);
    birth->GetDate().SetExact(year, uint8_t(1 + counter % 12), uint8_t(1 + counter % 28));
    p->GetEvents().Add(birth);
    GetPersons()->Add(p);
    return p;
}

CFamily* MakeFamily(CPerson* husband, CPerson* wife)
{
    CFamily* family = NewFamily();
    family->SetHusband(husband);
    family->SetWife(wife);
    if (husband)
        husband->AddFamily(family);
    if (wife)
        wife->AddFamily(family);
    GetFamilies()->Add(family);
    return family;
}

void AddChild(CFamily* family, CPerson* child)
{
    family->AddChild(child);
    child->SetFamilyAsChild(family);
}

// A tree below the root, generation by generation, until about `wanted`
// descendants within ten generations: the root has one child per 1,000
// wanted, the others one to five children or, one in four, none.
CPerson* BuildTree(uint32_t wanted)
{
    CPerson* root = MakePerson(CPerson::Man, 1600);
    std::vector<CPerson*> generation{root};
    uint32_t count = 0;
    for (int g = 1; g < 10 && count < wanted; ++g) {
        std::vector<CPerson*> next;
        for (CPerson* parent : generation) {
            if (count >= wanted || (parent != root && Next() % 4 == 0))
                continue;
            CFamily* family = MakeFamily(parent, nullptr);
            const uint32_t children = parent == root ? wanted / 1000 : 1 + Next() % 5;
            for (uint32_t c = 0; c < children && count < wanted; ++c, ++count) {
                CPerson* child = MakePerson(int32_t(Next() % 2), int16_t(1600 + 25 * g + int(c)));
                AddChild(family, child);
                next.push_back(child);
            }
        }
        if (next.empty())
            break;
        generation = std::move(next);
    }
    return root;
}

double Best(const std::function<void()>& run)
{
    double best = 1e9;
    for (int i = 0; i < 5; ++i) {
        const auto t = std::chrono::steady_clock::now();
        run();
        best = std::min(best, Milliseconds(t));
    }
    return best;
}

} // namespace

int main(int argc, char** argv)
{
    BenchArchive bench(argc, argv);
    CDoc& doc = bench.doc;
    g_diagramSettings.m_strFontFace = QStringLiteral("Liberation Sans");
    g_diagramSettings.m_nFontSize = 9;
    g_diagramSettings.m_nMaxGenerations = 10;

    CDiagramDescendants descendants;
    descendants.resize(1920, 1080);
    for (const uint32_t size : {5000u, 10000u, 20000u}) {
        CPerson* root = BuildTree(size);
        doc.SetCurrentPerson(nullptr, root);
        const double ms = Best([&] { descendants.OnUpdate(nullptr); });
        std::printf("descendant layout, 10 generations: %8.2f ms, %u boxes, %u lines%s\n", ms,
                    descendants.GetBoxes().GetCount(), descendants.GetLines().GetCount(),
                    size == 5000u ? " (goal < 50 ms)" : "");
    }

    // 13 children of one couple, each married three times with two
    // children in each marriage.
    CPerson* father = MakePerson(CPerson::Man, 1800);
    CPerson* mother = MakePerson(CPerson::Woman, 1802);
    CFamily* parents = MakeFamily(father, mother);
    CPerson* current = nullptr;
    for (int i = 0; i < 13; ++i) {
        CPerson* child = MakePerson(i % 2, int16_t(1825 + i));
        AddChild(parents, child);
        if (!current)
            current = child;
        for (int m = 0; m < 3; ++m) {
            CPerson* partner = MakePerson(1 - i % 2, int16_t(1826 + i));
            CFamily* family = i % 2 == 0 ? MakeFamily(child, partner) : MakeFamily(partner, child);
            for (int c = 0; c < 2; ++c)
                AddChild(family, MakePerson(c, int16_t(1850 + 3 * m + c)));
        }
    }
    doc.SetCurrentPerson(nullptr, current);
    CDiagramFamily family;
    family.resize(1920, 1080);
    const double ms = Best([&] { family.OnUpdate(nullptr); });
    std::printf("family layout, 12 siblings married three times: %8.2f ms, %u boxes (goal < 5 ms)\n", ms,
                family.GetBoxes().GetCount());
    return 0;
}
