// The relationship search: all of A's descendants first, then A's siblings
// and half siblings with theirs, then the father's line and the mother's
// line. Dead ends are marked on the persons (nothing upward, nothing
// downward) so that each is explored only once in vain; the persons on the
// working path carry a mark too, so that a loop in the archive (a person who
// is his own ancestor) is cut where it closes. The marks are walk marks of
// the search's own number: a search starts and ends without clearing any.
#include "diagrams/Kinship.h"

#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Collation.h"

#include <algorithm>
#include <chrono>
#include <optional>
#include <unordered_map>
#include <utility>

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

// The walk marks of the persons (CPerson::GetWalkMarks): nothing found
// upward or downward; on the downward or the upward part of the working
// path, and met again there.
constexpr uint32_t kNothingUp = 0x1;
constexpr uint32_t kNothingDown = 0x2;
constexpr uint32_t kOnDownPath = 0x4;
constexpr uint32_t kOnUpPath = 0x8;
constexpr uint32_t kLoopDown = 0x10;
constexpr uint32_t kLoopUp = 0x20;

} // namespace

struct CKinship::HalfSiblingCache {
    std::unordered_map<CPerson*, std::vector<CPerson*>> lists;
    // Reused while a list is made.
    std::vector<BirthOrderEntry> entries;
    std::optional<QString> undatedText;
};

// 1 + the most steps with which nothing was found from a person, downward
// and upward; kNowhere when nothing is found with any number.
constexpr uint32_t kNowhere = UINT32_MAX;
struct CKinship::NearestMemo {
    std::unordered_map<const CPerson*, uint32_t> down;
    std::unordered_map<const CPerson*, uint32_t> up;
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

CKinship::~CKinship()
{
    delete m_pHalfSiblings;
}

uint64_t CKinship::GetTickCount() const
{
    using namespace std::chrono;
    return static_cast<uint64_t>(duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count());
}

bool CKinship::Compute(CPersons& persons, CPerson* a, CPerson* b)
{
    m_pPersonA = a;
    m_pPersonB = b;
    m_paths = PathList();
    if (a == b) {
        m_bComplete = true;
        return true;
    }
    m_nWalk = persons.BeginWalk();
    m_bComplete = true;
    m_nStartTick = GetTickCount();
    m_nStepsToClock = 0;
    m_hits.clear();
    bool limited = false;
    try {
        // A path is followed up to kMaxPathElements elements and one more
        // is added to it at most.
        m_work.clear();
        m_work.reserve(kMaxPathElements + 2);
        Push(a, Start);
        m_nHitLimit = kPathLimit + 1;
        SearchDown(a);
        SearchUp(a);
    } catch (const CPathLimitException&) {
        m_bComplete = false;
        limited = true;
    } catch (...) {
        // The time budget or a failure inside the walk: what was found
        // stays.
        m_bComplete = false;
    }
    bool nearest = false;
    if (limited) {
        std::vector<Path> found;
        found.swap(m_hits);
        nearest = FindNearest();
        if (!nearest)
            m_hits.swap(found);
    }
    try {
        SortPaths(nearest);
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
            // Not even room for the unsorted list: the paths already kept
            // stay, and the search counts as incomplete.
        }
    }
    m_hits.clear();
    m_work.clear();
    delete std::exchange(m_pHalfSiblings, nullptr);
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
    if (m_hits.size() > m_nHitLimit)
        throw CPathLimitException();
}

void CKinship::EndWalk(CPerson* p, uint32_t onPath, uint32_t loop, bool success)
{
    p->ClearWalkMark(m_nWalk, onPath);
    if (p->HasWalkMark(m_nWalk, loop)) {
        p->ClearWalkMark(m_nWalk, loop);
        if (success)
            m_bComplete = false;
    }
}

// A person met again below itself is not followed round the loop: the walk
// below it is the one already under way, and only when that walk finds B
// does the loop add paths.
bool CKinship::SearchDown(CPerson* p)
{
    CheckTime();
    if (!p || p->HasWalkMark(m_nWalk, kNothingDown) || !CheckDepth())
        return false;
    if (p->HasWalkMark(m_nWalk, kOnDownPath)) {
        p->SetWalkMark(m_nWalk, kLoopDown);
        return false;
    }
    p->SetWalkMark(m_nWalk, kOnDownPath);
    bool success = false;
    bool hit = false;
    if (CFamilies* families = p->GetOwnFamilies()) {
        for (CFamily* family : *families) {
            if (!family)
                continue;
            for (CPerson* child : family->GetChildren()) {
                if (!child || child == m_pPersonA || child == p)
                    continue;
                const int32_t code = child->GetSex() == CPerson::Man ? Son : Daughter;
                if (child == m_pPersonB) {
                    RecordHit(child, code);
                    hit = true;
                    break;
                }
                Push(child, code);
                if (SearchDown(child))
                    success = true;
                Pop();
            }
            if (hit)
                break;
        }
    }
    success = success || hit;
    EndWalk(p, kOnDownPath, kLoopDown, success);
    if (!success)
        p->SetWalkMark(m_nWalk, kNothingDown);
    return success;
}

const std::vector<CPerson*>& CKinship::ListedHalfSiblingsOf(CPerson* p)
{
    m_listed.clear();
    m_bListedInOrder = true;
    // The children of the own family are p and its full siblings.
    const CFamily* own = p->GetFamilyAsChild();
    for (const CPerson* parent : {p->GetFather(), p->GetMother()}) {
        if (!parent || !parent->GetOwnFamilies())
            continue;
        const size_t before = m_listed.size();
        for (const CFamily* family : *parent->GetOwnFamilies())
            if (family && family != own)
                for (CPerson* child : family->GetChildren())
                    if (child && child != p && !p->IsSiblingOf(child))
                        m_listed.push_back(child);
        if (m_listed.size() - before > 1)
            m_bListedInOrder = false;
    }
    return m_listed;
}

// The list of CPerson::GetHalfSiblings: the father's children, then the
// mother's, each sorted by birth, without p and its full siblings. Only
// the half siblings themselves are sorted: the order among them is the
// same as in the parent's whole sorted list.
const std::vector<CPerson*>& CKinship::HalfSiblingsOf(CPerson* p)
{
    static const std::vector<CPerson*> s_none;
    CFamily* own = p->GetFamilyAsChild();
    bool possible = false;
    for (const CPerson* parent : {p->GetFather(), p->GetMother()}) {
        if (!parent || !parent->GetOwnFamilies())
            continue;
        for (const CFamily* family : *parent->GetOwnFamilies())
            if (family && family != own && !family->GetChildren().IsEmpty())
                possible = true;
    }
    if (!possible)
        return s_none;
    if (!m_pHalfSiblings)
        m_pHalfSiblings = new HalfSiblingCache;
    auto found = m_pHalfSiblings->lists.find(p);
    if (found != m_pHalfSiblings->lists.end())
        return found->second;
    std::vector<CPerson*> list;
    std::vector<BirthOrderEntry>& halves = m_pHalfSiblings->entries;
    for (const CPerson* parent : {p->GetFather(), p->GetMother()}) {
        if (!parent || !parent->GetOwnFamilies())
            continue;
        halves.clear();
        for (const CFamily* family : *parent->GetOwnFamilies())
            if (family)
                for (CPerson* child : family->GetChildren())
                    if (child && child != p && !p->IsSiblingOf(child))
                        halves.push_back({child, {}, {}});
        if (halves.size() > 1 && !SortByBirthOrder(halves, m_pHalfSiblings->undatedText)) {
            CPersons persons;
            for (const BirthOrderEntry& entry : halves)
                persons.CPointerArray<CPerson>::Add(entry.person);
            persons.Sort(0, SortByBirthOrChristeningDate);
            list.insert(list.end(), persons.begin(), persons.end());
            continue;
        }
        for (const BirthOrderEntry& entry : halves)
            list.push_back(entry.person);
    }
    return m_pHalfSiblings->lists.emplace(p, std::move(list)).first->second;
}

bool CKinship::SearchSideways(CPerson* p)
{
    CheckTime();
    if (!p || !CheckDepth())
        return false;
    bool success = false;
    if (CFamily* family = p->GetFamilyAsChild()) {
        for (CPerson* s : family->GetChildren()) {
            if (s == p)
                continue;
            if (!s)
                break;
            if (s == m_pPersonA)
                continue;
            const int32_t code = s->GetSex() == CPerson::Man ? Brother : Sister;
            if (s == m_pPersonB) {
                RecordHit(s, code);
                success = true;
                break;
            }
            Push(s, code);
            if (SearchDown(s))
                success = true;
            Pop();
        }
    }
    // A half sibling's place in the birth order decides only where its
    // paths come among those of equal length: they are followed as they
    // are listed, and again in birth order when one of them leads to B.
    const std::vector<CPerson*>* halves = &ListedHalfSiblingsOf(p);
    if (halves->empty())
        return success;
    bool inOrder = m_bListedInOrder;
    if (!inOrder && std::find(halves->begin(), halves->end(), m_pPersonB) != halves->end()) {
        halves = &HalfSiblingsOf(p);
        inOrder = true;
    }
    const size_t hitsBefore = m_hits.size();
    for (size_t i = 0; i < halves->size(); ++i) {
        CPerson* h = (*halves)[i];
        if (h == m_pPersonA)
            continue;
        const int32_t code = h->GetSex() == CPerson::Man ? HalfBrother : HalfSister;
        if (h == m_pPersonB) {
            RecordHit(h, code);
            success = true;
            continue;
        }
        Push(h, code);
        const bool found = SearchDown(h);
        Pop();
        if (found && !inOrder) {
            m_hits.erase(m_hits.begin() + static_cast<ptrdiff_t>(hitsBefore), m_hits.end());
            halves = &HalfSiblingsOf(p);
            inOrder = true;
            i = SIZE_MAX; // from the first again
            continue;
        }
        if (found)
            success = true;
    }
    return success;
}

bool CKinship::SearchUp(CPerson* p)
{
    CheckTime();
    if (!p || p->HasWalkMark(m_nWalk, kNothingUp) || !CheckDepth())
        return false;
    if (p->HasWalkMark(m_nWalk, kOnUpPath)) {
        p->SetWalkMark(m_nWalk, kLoopUp);
        return false;
    }
    p->SetWalkMark(m_nWalk, kOnUpPath);
    bool success = false;
    if (p == m_pPersonB) {
        RecordHit();
        success = true;
    }
    if (SearchSideways(p))
        success = true;
    if (CPerson* father = p->GetFather()) {
        Push(father, Father);
        if (SearchUp(father))
            success = true;
        Pop();
    } else {
        CheckTime();
    }
    if (CPerson* mother = p->GetMother()) {
        Push(mother, Mother);
        if (SearchUp(mother))
            success = true;
        Pop();
    } else {
        CheckTime();
    }
    const bool found = success || p == m_pPersonB;
    EndWalk(p, kOnUpPath, kLoopUp, found);
    if (!found)
        p->SetWalkMark(m_nWalk, kNothingUp);
    return found;
}

// The nearest relations, when the walk met more paths than it keeps: every
// path of length 2, then of length up to 3, and so on, until a length
// brings the count to kNearestPaths or no path is longer. A path holds A
// only at its start and B only at its end, so that the paths from B to A
// are these read backwards: both directions list the same relations. A
// person from whom nothing was found within some number of steps is not
// followed again with as few.
bool CKinship::FindNearest()
{
    // The walk that ended left marks on the persons of its path.
    for (const RelativeType& element : m_work)
        if (element.m_pPerson)
            element.m_pPerson->ClearWalkMark(m_nWalk, kOnDownPath | kOnUpPath | kLoopDown | kLoopUp);
    std::vector<Path> listed;
    bool any = false;
    bool whole = false;
    m_nHitLimit = kMaxNearestPaths;
    try {
        NearestMemo memo;
        m_pNearest = &memo;
        for (uint32_t length = 2; length <= kMaxPathElements; ++length) {
            m_hits.clear();
            m_work.resize(1);
            m_nCutSteps = 0;
            m_bLoopCut = false;
            NearDown(m_pPersonA, length - 1);
            NearUp(m_pPersonA, length - 1);
            listed.swap(m_hits);
            any = true;
            if (m_nCutSteps == 0) {
                whole = !m_bLoopCut;
                break;
            }
            if (listed.size() >= kNearestPaths)
                break;
        }
    } catch (...) {
        // Out of time or of room: the lengths listed whole stay.
    }
    m_pNearest = nullptr;
    for (const RelativeType& element : m_work)
        if (element.m_pPerson)
            element.m_pPerson->ClearWalkMark(m_nWalk, kOnDownPath | kOnUpPath);
    m_hits.clear();
    if (!any)
        return false;
    m_hits.swap(listed);
    m_bComplete = whole;
    return true;
}

bool CKinship::NearDown(CPerson* p, uint32_t steps)
{
    CheckTime();
    CFamilies* families = p->GetOwnFamilies();
    if (steps == 0) {
        // A step not taken for want of length.
        if (families)
            for (const CFamily* family : *families)
                if (family)
                    for (const CPerson* child : family->GetChildren())
                        if (child && child != m_pPersonA && child != p) {
                            ++m_nCutSteps;
                            return false;
                        }
        return false;
    }
    if (const auto known = m_pNearest->down.find(p); known != m_pNearest->down.end() && known->second > steps) {
        if (known->second != kNowhere)
            ++m_nCutSteps;
        return false;
    }
    if (p->HasWalkMark(m_nWalk, kOnDownPath)) {
        m_bLoopCut = true;
        return false;
    }
    p->SetWalkMark(m_nWalk, kOnDownPath);
    const uint32_t cutsBefore = m_nCutSteps;
    bool success = false;
    if (families) {
        for (CFamily* family : *families) {
            if (!family)
                continue;
            for (CPerson* child : family->GetChildren()) {
                if (!child || child == m_pPersonA || child == p)
                    continue;
                const int32_t code = child->GetSex() == CPerson::Man ? Son : Daughter;
                if (child == m_pPersonB) {
                    RecordHit(child, code);
                    success = true;
                    continue;
                }
                Push(child, code);
                if (NearDown(child, steps - 1))
                    success = true;
                Pop();
            }
        }
    }
    p->ClearWalkMark(m_nWalk, kOnDownPath);
    if (!success)
        m_pNearest->down[p] = m_nCutSteps == cutsBefore ? kNowhere : steps + 1;
    return success;
}

bool CKinship::NearSideways(CPerson* p, uint32_t steps)
{
    CheckTime();
    bool success = false;
    auto across = [&](CPerson* s, int32_t man, int32_t woman) {
        if (s == m_pPersonA)
            return;
        const int32_t code = s->GetSex() == CPerson::Man ? man : woman;
        if (s == m_pPersonB) {
            RecordHit(s, code);
            success = true;
            return;
        }
        Push(s, code);
        if (NearDown(s, steps - 1))
            success = true;
        Pop();
    };
    if (CFamily* family = p->GetFamilyAsChild()) {
        for (CPerson* s : family->GetChildren()) {
            if (s == p)
                continue;
            if (!s)
                break;
            across(s, Brother, Sister);
        }
    }
    for (CPerson* h : HalfSiblingsOf(p))
        across(h, HalfBrother, HalfSister);
    return success;
}

bool CKinship::NearUp(CPerson* p, uint32_t steps)
{
    CheckTime();
    if (!p)
        return false;
    if (p == m_pPersonB) {
        RecordHit();
        return true;
    }
    if (steps == 0) {
        const CFamily* family = p->GetFamilyAsChild();
        if (p->GetFather() || p->GetMother() || (family && family->GetChildren().GetCount() > 1) ||
            !ListedHalfSiblingsOf(p).empty())
            ++m_nCutSteps;
        return false;
    }
    if (const auto known = m_pNearest->up.find(p); known != m_pNearest->up.end() && known->second > steps) {
        if (known->second != kNowhere)
            ++m_nCutSteps;
        return false;
    }
    if (p->HasWalkMark(m_nWalk, kOnUpPath)) {
        m_bLoopCut = true;
        return false;
    }
    p->SetWalkMark(m_nWalk, kOnUpPath);
    const uint32_t cutsBefore = m_nCutSteps;
    bool success = NearSideways(p, steps);
    if (CPerson* father = p->GetFather()) {
        Push(father, Father);
        if (NearUp(father, steps - 1))
            success = true;
        Pop();
    }
    if (CPerson* mother = p->GetMother()) {
        Push(mother, Mother);
        if (NearUp(mother, steps - 1))
            success = true;
        Pop();
    }
    p->ClearWalkMark(m_nWalk, kOnUpPath);
    if (!success)
        m_pNearest->up[p] = m_nCutSteps == cutsBefore ? kNowhere : steps + 1;
    return success;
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

void CKinship::SortPaths(bool inOrderFound)
{
    std::vector<uint32_t> lengths(m_hits.size());
    for (size_t i = 0; i < m_hits.size(); ++i)
        lengths[i] = m_hits[i].GetCount();
    std::vector<uint32_t> order;
    if (inOrderFound) {
        order.resize(lengths.size());
        for (size_t i = 0; i < order.size(); ++i)
            order[i] = static_cast<uint32_t>(i);
        std::stable_sort(order.begin(), order.end(), [&](uint32_t x, uint32_t y) { return lengths[x] < lengths[y]; });
    } else {
        order = ExchangeSortOrder(lengths);
    }
    PathList paths;
    paths.SetSize(static_cast<uint32_t>(order.size()));
    for (size_t i = 0; i < order.size(); ++i)
        paths.GetAt(static_cast<int64_t>(i)).MoveFrom(m_hits[order[i]]);
    m_paths.MoveFrom(paths);
}

} // namespace Tolvhus
