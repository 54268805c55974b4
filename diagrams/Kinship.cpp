// The relationship search: all of A's descendants first, then A's siblings
// and half siblings with theirs, then the father's line and the mother's
// line. Each search numbers the persons it reaches and keeps their links in
// compact arrays; a person found to lead nowhere downward or upward is
// marked there, so that it is explored only once in vain, and the persons
// themselves are never written to.
#include "diagrams/Kinship.h"

#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Collation.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <utility>
#include <vector>

namespace Tolvhus {

namespace {

// One half sibling with the parts of its birth-order sort key
// (CPerson::GetSortKey): the date text, padded, then the identity as eight
// upper-case hexadecimal digits.
struct BirthOrderEntry {
    CPerson* person;
    QString dateText;
    QString key;
};

// Sorts as CPersons::Sort(0, SortByBirthOrChristeningDate) does, which
// inserts the whole keys into a tree ordered by the case-insensitive
// collation. Two keys with the same date text differ only in their
// identity digits, whose collation order is their numeric order, so only
// keys with different date texts are collated as a whole. False, with the
// order unchanged, when two keys are equal: the tree keeps only one of
// them, and the caller then sorts as CPersons does.
bool SortByBirthOrder(std::vector<BirthOrderEntry>& entries, std::optional<QString>& undatedText)
{
    // The text of a person without birth and christening is that of an
    // empty date, the same for every such person.
    for (BirthOrderEntry& entry : entries) {
        CPerson* person = entry.person;
        if (person->GetBirthOrBaptismEvent()) {
            entry.dateText = person->GetSortKindText(SortByBirthOrChristeningDate);
        } else {
            if (!undatedText)
                undatedText = person->GetSortKindText(SortByBirthOrChristeningDate);
            entry.dateText = *undatedText;
        }
    }
    auto keyOf = [](BirthOrderEntry& entry) -> const char16_t* {
        if (entry.key.isEmpty())
            entry.key = entry.person->GetSortKey(SortByBirthOrChristeningDate);
        return reinterpret_cast<const char16_t*>(entry.key.utf16());
    };
    // Mostly all date texts are the same (often all empty dates).
    bool sameDates = true;
    for (size_t i = 1; i < entries.size() && sameDates; ++i)
        sameDates = entries[i].dateText == entries[0].dateText;
    auto compare = [&](BirthOrderEntry& x, BirthOrderEntry& y) {
        if (sameDates || x.dateText == y.dateText) {
            const uint32_t a = x.person->GetIdentity(), b = y.person->GetIdentity();
            return (a > b) - (a < b);
        }
        return Platform::WcsIColl(keyOf(x), keyOf(y));
    };
    std::vector<CPerson*> unsorted;
    unsorted.reserve(entries.size());
    for (const BirthOrderEntry& entry : entries)
        unsorted.push_back(entry.person);
    std::sort(entries.begin(), entries.end(),
              [&](BirthOrderEntry& x, BirthOrderEntry& y) { return compare(x, y) < 0; });
    // Equal keys end next to each other.
    for (size_t i = 1; i < entries.size(); ++i) {
        if (compare(entries[i - 1], entries[i]) == 0) {
            for (size_t k = 0; k < entries.size(); ++k)
                entries[k].person = unsorted[k];
            return false;
        }
    }
    return true;
}

} // namespace

namespace {

constexpr uint32_t kNone = UINT32_MAX;

// A person's number in one search: open addressing on the record's address.
class NumberTable {
public:
    uint32_t Find(const CPerson* person) const
    {
        if (m_slots.empty())
            return kNone;
        for (size_t i = Home(person);; i = (i + 1) & m_nMask) {
            if (m_slots[i].person == person)
                return m_slots[i].number;
            if (!m_slots[i].person)
                return kNone;
        }
    }
    void Insert(const CPerson* person, uint32_t number)
    {
        if (2 * (m_nCount + 1) > m_slots.size())
            Grow();
        Place(person, number);
        ++m_nCount;
    }

private:
    struct Slot {
        const CPerson* person = nullptr;
        uint32_t number = 0;
    };
    size_t Home(const CPerson* person) const
    {
        const uint64_t h = (reinterpret_cast<uintptr_t>(person) >> 3) * 0x9E3779B97F4A7C15ull;
        return static_cast<size_t>(h >> 32) & m_nMask;
    }
    void Place(const CPerson* person, uint32_t number)
    {
        size_t i = Home(person);
        while (m_slots[i].person)
            i = (i + 1) & m_nMask;
        m_slots[i] = Slot{person, number};
    }
    void Grow()
    {
        std::vector<Slot> old;
        old.swap(m_slots);
        m_slots.resize(old.empty() ? 64 : 2 * old.size());
        m_nMask = m_slots.size() - 1;
        for (const Slot& slot : old)
            if (slot.person)
                Place(slot.person, slot.number);
    }

    std::vector<Slot> m_slots;
    size_t m_nMask = 0;
    size_t m_nCount = 0;
};

} // namespace

struct CKinship::Graph {
    // What is known of a node, and the state of the walk at it.
    enum : uint8_t {
        DownLinks = 0x01,    // children read
        UpLinks = 0x02,      // parents and full siblings read
        HalfLinks = 0x04,    // half siblings read
        HalvesSorted = 0x08, // half siblings in birth order
    };
    enum : uint8_t {
        DeadDown = 0x01, // nothing found below
        DeadUp = 0x02,   // nothing found upward
        OnDown = 0x04,   // on the downward part of the working path
        OnUp = 0x08,     // on the upward part of the working path
        LoopDown = 0x10, // met again below itself
        LoopUp = 0x20,   // met again above itself
    };
    struct Node {
        CPerson* person = nullptr;
        uint32_t father = kNone;
        uint32_t mother = kNone;
        // Ranges of links: the children of the own families in order; the
        // other children of the family as child up to an empty entry; the
        // half siblings, the father's before the mother's.
        uint32_t children = 0;
        uint32_t childCount = 0;
        uint32_t siblings = 0;
        uint32_t siblingCount = 0;
        uint32_t halves = 0;
        uint32_t fatherHalfCount = 0;
        uint32_t halfCount = 0;
        bool man = true;
        uint8_t read = 0;
        uint8_t state = 0;
    };

    std::vector<Node> nodes;
    std::vector<uint32_t> links;
    NumberTable numbers;
    // Reused while half siblings are put in birth order.
    std::vector<BirthOrderEntry> entries;
    std::optional<QString> undatedText;

    uint32_t NumberOf(CPerson* person)
    {
        if (!person)
            return kNone;
        uint32_t n = numbers.Find(person);
        if (n != kNone)
            return n;
        n = static_cast<uint32_t>(nodes.size());
        Node node;
        node.person = person;
        node.man = person->GetSex() == CPerson::Man;
        nodes.push_back(node);
        numbers.Insert(person, n);
        return n;
    }

    void ReadDown(uint32_t n)
    {
        if (nodes[n].read & DownLinks)
            return;
        const uint32_t begin = static_cast<uint32_t>(links.size());
        if (CFamilies* families = nodes[n].person->GetOwnFamilies())
            for (CFamily* family : *families)
                if (family)
                    for (CPerson* child : family->GetChildren())
                        if (child)
                            links.push_back(NumberOf(child));
        Node& node = nodes[n];
        node.children = begin;
        node.childCount = static_cast<uint32_t>(links.size()) - begin;
        node.read |= DownLinks;
    }

    void ReadUp(uint32_t n)
    {
        if (nodes[n].read & UpLinks)
            return;
        CPerson* person = nodes[n].person;
        const uint32_t begin = static_cast<uint32_t>(links.size());
        if (CFamily* family = person->GetFamilyAsChild()) {
            for (CPerson* sibling : family->GetChildren()) {
                if (sibling == person)
                    continue;
                if (!sibling)
                    break;
                links.push_back(NumberOf(sibling));
            }
        }
        const uint32_t father = NumberOf(person->GetFather());
        const uint32_t mother = NumberOf(person->GetMother());
        Node& node = nodes[n];
        node.siblings = begin;
        node.siblingCount = static_cast<uint32_t>(links.size()) - begin;
        node.father = father;
        node.mother = mother;
        node.read |= UpLinks;
    }

    // The half siblings as CPerson::GetHalfSiblings lists them: the other
    // children of the father's families, then of the mother's, never the
    // person or a full sibling. Left unsorted until a path needs them.
    void ReadHalves(uint32_t n)
    {
        ReadUp(n);
        if (nodes[n].read & HalfLinks)
            return;
        const CPerson* person = nodes[n].person;
        const uint32_t begin = static_cast<uint32_t>(links.size());
        auto addChildrenOf = [&](uint32_t parent) {
            if (parent == kNone)
                return;
            ReadDown(parent);
            const uint32_t from = nodes[parent].children, count = nodes[parent].childCount;
            for (uint32_t i = 0; i < count; ++i) {
                const uint32_t child = links[from + i];
                if (child != n && !person->IsSiblingOf(nodes[child].person))
                    links.push_back(child);
            }
        };
        addChildrenOf(nodes[n].father);
        const uint32_t fatherCount = static_cast<uint32_t>(links.size()) - begin;
        addChildrenOf(nodes[n].mother);
        Node& node = nodes[n];
        node.halves = begin;
        node.fatherHalfCount = fatherCount;
        node.halfCount = static_cast<uint32_t>(links.size()) - begin;
        if (node.fatherHalfCount < 2 && node.halfCount - node.fatherHalfCount < 2)
            node.read |= HalvesSorted;
        node.read |= HalfLinks;
    }

    bool HalvesContain(uint32_t n, uint32_t person) const
    {
        const Node& node = nodes[n];
        for (uint32_t i = 0; i < node.halfCount; ++i)
            if (links[node.halves + i] == person)
                return true;
        return false;
    }

    // Each parent's half siblings by birth, as CPersons::Sort orders them.
    void SortHalves(uint32_t n)
    {
        if (nodes[n].read & HalvesSorted)
            return;
        const uint32_t begin = nodes[n].halves;
        const uint32_t split = begin + nodes[n].fatherHalfCount;
        const uint32_t end = begin + nodes[n].halfCount;
        for (const auto& [from, to] : {std::pair{begin, split}, std::pair{split, end}}) {
            if (to - from < 2)
                continue;
            entries.clear();
            for (uint32_t i = from; i < to; ++i)
                entries.push_back({nodes[links[i]].person, {}, {}});
            if (SortByBirthOrder(entries, undatedText)) {
                for (uint32_t i = from; i < to; ++i)
                    links[i] = numbers.Find(entries[i - from].person);
            } else {
                CPersons persons;
                for (const BirthOrderEntry& entry : entries)
                    persons.CPointerArray<CPerson>::Add(entry.person);
                persons.Sort(0, SortByBirthOrChristeningDate);
                // The sort keeps one of two persons with equal keys; the
                // places left over stay empty.
                for (uint32_t i = from; i < to; ++i)
                    links[i] = i - from < persons.GetCount() ? numbers.Find(persons.GetAt(i - from)) : kNone;
            }
        }
        nodes[n].read |= HalvesSorted;
    }
};

CKinship::CKinship(uint64_t budgetMilliseconds) : m_nTimeBudget(budgetMilliseconds) {}

CKinship::CKinship(const CKinship& other)
    : CKinshipSearch(), m_nTimeBudget(other.m_nTimeBudget), m_pPersonA(other.m_pPersonA),
      m_pPersonB(other.m_pPersonB), m_paths(other.m_paths), m_nStartTick(other.m_nStartTick),
      m_bComplete(other.m_bComplete)
{
}

CKinship& CKinship::operator=(const CKinship& other)
{
    if (this != &other) {
        m_paths = other.m_paths;
        m_nTimeBudget = other.m_nTimeBudget;
        m_pPersonA = other.m_pPersonA;
        m_pPersonB = other.m_pPersonB;
        m_nStartTick = other.m_nStartTick;
        m_bComplete = other.m_bComplete;
    }
    return *this;
}

CKinship::~CKinship() = default;

uint64_t CKinship::GetTickCount() const
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool CKinship::Compute(CPersons& persons, CPerson* a, CPerson* b)
{
    (void)persons;
    m_pPersonA = a;
    m_pPersonB = b;
    m_paths = PathList();
    if (a == b) {
        m_bComplete = true;
        return true;
    }
    m_bComplete = true;
    m_nStartTick = GetTickCount();
    m_nStepsToClock = 0;
    m_hits.clear();
    try {
        Graph graph;
        m_pGraph = &graph;
        try {
            m_nA = graph.NumberOf(a);
            m_nB = graph.NumberOf(b);
            // A path is followed up to kMaxPathElements elements and one
            // more is added to it at most.
            m_work.clear();
            m_work.reserve(kMaxPathElements + 2);
            Push(a, Start);
            SearchDown(m_nA);
            SearchUp(m_nA);
        } catch (...) {
            // The time budget, the path limit or a failure inside the walk:
            // what was found stays.
            m_bComplete = false;
        }
        m_pGraph = nullptr;
    } catch (...) {
        m_pGraph = nullptr;
        m_bComplete = false;
    }
    try {
        SortPaths();
    } catch (...) {
        // No memory to sort: the paths stay in the order found.
        m_bComplete = false;
        try {
            PathList paths;
            for (Path& hit : m_hits)
                if (hit.GetCount() > 0)
                    paths.Add(hit);
            m_paths.MoveFrom(paths);
        } catch (...) {
        }
    }
    m_hits.clear();
    m_work.clear();
    return m_bComplete;
}

// A step takes well under a microsecond: the clock is read at the first
// step and then at every 64th, which keeps the budget to the millisecond.
void CKinship::ReadClock()
{
    m_nStepsToClock = kStepsPerClockReading - 1;
    if (GetTickCount() - m_nStartTick >= m_nTimeBudget)
        throw CTimeoutException();
}

void CKinship::RecordHit(CPerson* person, int32_t code)
{
    Path hit;
    const uint32_t n = static_cast<uint32_t>(m_work.size());
    hit.SetSize(person ? n + 1 : n);
    RelativeType* out = hit.GetData();
    std::copy(m_work.begin(), m_work.end(), out);
    if (person)
        out[n] = RelativeType{person, code};
    m_hits.push_back(std::move(hit));
}

// A person met again below itself (an archive where someone is his own
// ancestor) is not followed round the loop: the walk below it is the one
// already under way. The answer is incomplete only when that walk finds B,
// since only then does the loop add paths.
bool CKinship::SearchDown(uint32_t p)
{
    CheckTime();
    if (p == kNone)
        return false;
    Graph& g = *m_pGraph;
    if ((g.nodes[p].state & Graph::DeadDown) || !CheckDepth())
        return false;
    if (g.nodes[p].state & Graph::OnDown) {
        g.nodes[p].state |= Graph::LoopDown;
        return false;
    }
    g.ReadDown(p);
    g.nodes[p].state |= Graph::OnDown;
    bool success = false;
    const uint32_t begin = g.nodes[p].children, end = begin + g.nodes[p].childCount;
    for (uint32_t i = begin; i < end; ++i) {
        const uint32_t child = g.links[i];
        if (child == m_nA || child == p)
            continue;
        CPerson* person = g.nodes[child].person;
        const int32_t code = g.nodes[child].man ? Son : Daughter;
        if (child == m_nB) {
            RecordHit(person, code);
            success = true;
            break;
        }
        Push(person, code);
        if (SearchDown(child))
            success = true;
        Pop();
    }
    Graph::Node& node = g.nodes[p];
    node.state &= ~Graph::OnDown;
    if (node.state & Graph::LoopDown) {
        node.state &= ~Graph::LoopDown;
        if (success)
            m_bComplete = false;
    }
    if (!success)
        node.state |= Graph::DeadDown;
    return success;
}

// Full siblings in the family's order, then half siblings by birth. A half
// sibling's place in that order decides only where its paths come among
// those of equal length, so the half siblings are first followed as they
// are listed; when one of them leads to B, what they found is dropped and
// they are followed again in birth order.
bool CKinship::SearchSideways(uint32_t p)
{
    CheckTime();
    if (p == kNone || !CheckDepth())
        return false;
    Graph& g = *m_pGraph;
    g.ReadUp(p);
    bool success = false;
    const uint32_t siblings = g.nodes[p].siblings, siblingCount = g.nodes[p].siblingCount;
    for (uint32_t i = 0; i < siblingCount; ++i) {
        const uint32_t s = g.links[siblings + i];
        if (s == m_nA)
            continue;
        CPerson* person = g.nodes[s].person;
        const int32_t code = g.nodes[s].man ? Brother : Sister;
        if (s == m_nB) {
            RecordHit(person, code);
            success = true;
            break;
        }
        Push(person, code);
        if (SearchDown(s))
            success = true;
        Pop();
    }
    g.ReadHalves(p);
    if (g.nodes[p].halfCount == 0)
        return success;
    bool sorted = (g.nodes[p].read & Graph::HalvesSorted) != 0;
    if (!sorted && g.HalvesContain(p, m_nB)) {
        g.SortHalves(p);
        sorted = true;
    }
    const size_t hitsBefore = m_hits.size();
    bool halfSuccess = false;
    const uint32_t halves = g.nodes[p].halves, halfCount = g.nodes[p].halfCount;
    for (uint32_t i = 0; i < halfCount; ++i) {
        const uint32_t h = g.links[halves + i];
        if (h == kNone || h == m_nA)
            continue;
        CPerson* person = g.nodes[h].person;
        const int32_t code = g.nodes[h].man ? HalfBrother : HalfSister;
        if (h == m_nB) {
            if (m_hits.size() > kPathLimit)
                throw CTimeoutException();
            RecordHit(person, code);
            halfSuccess = true;
            continue;
        }
        Push(person, code);
        const bool found = SearchDown(h);
        Pop();
        if (found && !sorted) {
            m_hits.erase(m_hits.begin() + static_cast<ptrdiff_t>(hitsBefore), m_hits.end());
            g.SortHalves(p);
            sorted = true;
            i = UINT32_MAX; // from the first again
            continue;
        }
        if (found)
            halfSuccess = true;
    }
    return success || halfSuccess;
}

// A person met again above itself is handled as below itself.
bool CKinship::SearchUp(uint32_t p)
{
    CheckTime();
    if (p == kNone)
        return false;
    Graph& g = *m_pGraph;
    if ((g.nodes[p].state & Graph::DeadUp) || !CheckDepth())
        return false;
    if (g.nodes[p].state & Graph::OnUp) {
        g.nodes[p].state |= Graph::LoopUp;
        return false;
    }
    g.ReadUp(p);
    g.nodes[p].state |= Graph::OnUp;
    bool success = false;
    if (p == m_nB) {
        RecordHit();
        if (m_hits.size() > kPathLimit + 1)
            throw CTimeoutException();
        success = true;
    }
    if (SearchSideways(p))
        success = true;
    if (const uint32_t father = g.nodes[p].father; father != kNone) {
        Push(g.nodes[father].person, Father);
        if (SearchUp(father))
            success = true;
        Pop();
    } else {
        CheckTime();
    }
    if (const uint32_t mother = g.nodes[p].mother; mother != kNone) {
        Push(g.nodes[mother].person, Mother);
        if (SearchUp(mother))
            success = true;
        Pop();
    } else {
        CheckTime();
    }
    Graph::Node& node = g.nodes[p];
    node.state &= ~Graph::OnUp;
    if (node.state & Graph::LoopUp) {
        node.state &= ~Graph::LoopUp;
        if (success)
            m_bComplete = false;
    }
    if (p != m_nB && !success) {
        node.state |= Graph::DeadUp;
        return false;
    }
    return true;
}

// The exchange sort: for i from 0, for j after i, paths i and j change
// places when path j is shorter. Each pass i moves the chain of ever
// shorter paths after i one place along; a tree of minimum lengths finds
// each link of that chain without looking at every j.
std::vector<uint32_t> CKinship::ExchangeSortOrder(const std::vector<uint32_t>& lengths)
{
    const size_t n = lengths.size();
    std::vector<uint32_t> order(n);
    for (size_t i = 0; i < n; ++i)
        order[i] = static_cast<uint32_t>(i);
    if (n < 2)
        return order;
    size_t size = 1;
    while (size < n)
        size *= 2;
    std::vector<uint32_t> tree(2 * size, UINT32_MAX);
    for (size_t i = 0; i < n; ++i)
        tree[size + i] = lengths[i];
    for (size_t i = size - 1; i > 0; --i)
        tree[i] = std::min(tree[2 * i], tree[2 * i + 1]);
    // Stops where a minimum above stays as it was.
    auto set = [&](size_t i, uint32_t value) {
        size_t node = size + i;
        tree[node] = value;
        for (node /= 2; node > 0; node /= 2) {
            const uint32_t m = std::min(tree[2 * node], tree[2 * node + 1]);
            if (tree[node] == m)
                break;
            tree[node] = m;
        }
    };
    // The first position at or after `from` whose length is below v, or n.
    auto firstBelow = [&](size_t from, uint32_t v) -> size_t {
        if (from >= n)
            return n;
        size_t node = size + from;
        if (tree[node] < v)
            return from;
        // Climb until a right sibling subtree holds a smaller length.
        while (true) {
            if (node == 1)
                return n;
            if (node % 2 == 0 && tree[node + 1] < v) {
                node = node + 1;
                break;
            }
            node /= 2;
        }
        while (node < size)
            node = tree[2 * node] < v ? 2 * node : 2 * node + 1;
        const size_t at = node - size;
        return at < n ? at : n;
    };
    std::vector<uint32_t> keys(lengths);
    for (size_t i = 0; i + 1 < n; ++i) {
        size_t j = firstBelow(i + 1, keys[i]);
        while (j < n) {
            std::swap(keys[i], keys[j]);
            std::swap(order[i], order[j]);
            set(i, keys[i]);
            set(j, keys[j]);
            j = firstBelow(j + 1, keys[i]);
        }
    }
    return order;
}

void CKinship::SortPaths()
{
    std::vector<uint32_t> lengths(m_hits.size());
    for (size_t i = 0; i < m_hits.size(); ++i)
        lengths[i] = m_hits[i].GetCount();
    const std::vector<uint32_t> order = ExchangeSortOrder(lengths);
    PathList paths;
    paths.SetSize(static_cast<uint32_t>(order.size()));
    for (size_t i = 0; i < order.size(); ++i)
        paths.GetAt(static_cast<int64_t>(i)).MoveFrom(m_hits[order[i]]);
    m_paths.MoveFrom(paths);
}

} // namespace Tolvhus
