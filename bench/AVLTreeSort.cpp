// Sorting a large collection through the sorted string set, as the record
// collections do: every record's sort text (name words and an 8-digit
// identity) inserted into a tree, the data read back in order. Run with each
// comparison, twice: the second tree finds the nodes the free list keeps
// (4,096 of the first tree's 100,000).
#include "foundation/AVLTree.h"
#include "foundation/TextHelpers.h"

#include <QRandomGenerator>
#include <QStringList>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

int main()
{
    const int count = 100000;
    const QStringList given = {u"Anna"_qs, u"Åsa"_qs, u"Örjan"_qs, u"Per"_qs, u"Karl-Erik"_qs,
                               u"Märta"_qs, u"olof"_qs, u"Ulla"_qs};
    const QStringList surnames = {u"Andersson"_qs, u"Öberg"_qs, u"Ekström"_qs, u"Zetterlund"_qs,
                                  u"Åkesson"_qs, u"Lindqvist"_qs, u"von Ähren"_qs};
    QRandomGenerator random(1053);
    QStringList keys;
    keys.reserve(count);
    for (int i = 0; i < count; ++i) {
        keys.append(surnames[random.bounded(surnames.size())] + u' ' + given[random.bounded(given.size())] +
                    u' ' + FormatInteger(random.bounded(1500, 2020), 0, 4, true) + FormatInteger(i, 1, 8, true));
    }

    struct Kind {
        const char* name;
        bool caseSensitive;
        bool locale;
    };
    const Kind kinds[] = {{"_wcsicoll", false, true}, {"wcscoll", true, true}, {"wcscmp", true, false},
                          {"_wcsicmp", false, false}};
    for (const Kind& kind : kinds) {
        for (int round = 1; round <= 2; ++round) {
            const auto start = std::chrono::steady_clock::now();
            auto tree = NewAVLTree(kind.caseSensitive, kind.locale);
            for (const QString& key : keys)
                tree->Insert(key, nullptr);
            CPointerArray<void> data;
            tree->GetDataArray(0, data);
            const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            std::printf("%-10s round %d: %d keys sorted in %.1f ms\n", kind.name, round, int(tree->GetCount()), ms);
        }
    }
    CAVLTree::FreeNodePool();
    return 0;
}
