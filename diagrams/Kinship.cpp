// The relationship search: all of A's descendants first, then A's siblings
// and half siblings with theirs, then the father's line and the mother's
// line. Dead ends are marked on the persons (nothing upward, nothing
// downward) so that each is explored only once in vain; the persons on the
// working path carry a mark too, so that a loop in the archive (a person who
// is his own ancestor) is cut where it closes. A dead end found while a
// loop was cut is one only while the loop's person stays on the path: it
// is not marked for good but waits (or, in the nearest relations, is not
// remembered), so that no order of children, families or parents hides a
// path beside the loop. The marks are walk marks of
// the search's own number: a search starts and ends without clearing any.
// The same walk runs over the records themselves or over the compact copy
// of their links in a CKinshipGraph (the node types and the place of the
// marks differ, nothing else).
#include "diagrams/Kinship.h"

#include "diagrams/KinshipGraph.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <algorithm>
#include <chrono>
#include <span>
#include <unordered_map>
#include <utility>

namespace Tolvhus {

namespace {

// The walk marks of the persons (CPerson::GetWalkMarks): nothing found
// upward or downward; on the downward or the upward part of the working
// path, and met again there; nothing found downward or upward while a loop
// was cut, waiting for a person it met on the path or waiting to find
// something.
constexpr uint32_t kNothingUp = 0x1;
constexpr uint32_t kNothingDown = 0x2;
constexpr uint32_t kOnDownPath = 0x4;
constexpr uint32_t kOnUpPath = 0x8;
constexpr uint32_t kLoopDown = 0x10;
constexpr uint32_t kLoopUp = 0x20;
constexpr uint32_t kWaitDown = 0x40;
constexpr uint32_t kWaitUp = 0x80;

// The links as the records hold them, marked with the persons' walk marks.
class CRecordLinks {
public:
    using Node = CPerson*;
    using Family = const CFamily*;

    explicit CRecordLinks(CPersons& persons) : m_nWalk(persons.BeginWalk()) {}
    static CPerson* PersonOf(Node p) { return p; }
    static Node NodeOf(CPerson* p) { return p; }
    static bool IsMan(Node p) { return p->GetSex() == CPerson::Man; }
    static Node Father(Node p) { return p->GetFather(); }
    static Node Mother(Node p) { return p->GetMother(); }
    static Family FamilyAsChild(Node p) { return p->GetFamilyAsChild(); }
    static std::span<CFamily* const> OwnFamilies(Node p)
    {
        const CFamilies* families = p->GetOwnFamilies();
        if (!families)
            return {};
        return {families->begin(), families->end()};
    }
    static std::span<CPerson* const> Children(Family family)
    {
        const CPersons& children = family->GetChildren();
        return {children.begin(), children.end()};
    }
    bool Has(Node p, uint32_t mark) const { return p->HasWalkMark(m_nWalk, mark); }
    void Set(Node p, uint32_t mark) { p->SetWalkMark(m_nWalk, mark); }
    void Clear(Node p, uint32_t mark) { p->ClearWalkMark(m_nWalk, mark); }

private:
    uint32_t m_nWalk;
};

// The links of a graph, by number, marked with the graph's walk marks.
class CGraphLinks {
public:
    using Node = uint32_t;
    using Family = uint32_t;

    explicit CGraphLinks(CKinshipGraph& graph) : m_graph(graph), m_nWalk(graph.BeginWalk()) {}
    CPerson* PersonOf(Node n) const { return m_graph.PersonOf(n); }
    Node NodeOf(const CPerson* p) const { return m_graph.NumberOf(p); }
    bool IsMan(Node n) const { return m_graph.IsMan(n); }
    Node Father(Node n) const { return m_graph.Father(n); }
    Node Mother(Node n) const { return m_graph.Mother(n); }
    Family FamilyAsChild(Node n) const { return m_graph.FamilyAsChild(n); }
    std::span<const uint32_t> OwnFamilies(Node n) const { return m_graph.OwnFamilies(n); }
    std::span<const uint32_t> Children(Family family) const { return m_graph.Children(family); }
    bool Has(Node n, uint32_t mark) const { return (m_graph.GetWalkMarks(m_nWalk, n) & mark) != 0; }
    void Set(Node n, uint32_t mark) { m_graph.SetWalkMarks(m_nWalk, n, m_graph.GetWalkMarks(m_nWalk, n) | mark); }
    void Clear(Node n, uint32_t mark) { m_graph.SetWalkMarks(m_nWalk, n, m_graph.GetWalkMarks(m_nWalk, n) & ~mark); }

private:
    CKinshipGraph& m_graph;
    uint32_t m_nWalk;
};

// 1 + the most steps with which nothing was found from a person, downward
// and upward; kNowhere when nothing is found with any number.
constexpr uint32_t kNowhere = UINT32_MAX;
// No loop was cut (a place on the working path).
constexpr uint32_t kNoLoop = UINT32_MAX;

} // namespace

template <class Links>
class CKinship::CWalk {
public:
    using Node = typename Links::Node;
    using Family = typename Links::Family;

    CWalk(CKinship& kinship, Links& links, Node a, Node b) : m_kinship(kinship), m_links(links), m_a(a), m_b(b) {}

    // Walks from A; the paths found are in m_hits. True when they are the
    // nearest relations (see kNearestPaths).
    bool Run();

    std::vector<Path> m_hits;

private:
    struct Element {
        Node node;
        int32_t code;
    };

    // The checks at the start of each step; false ends the step at once.
    void CheckTime()
    {
        if (m_nStepsToClock > 0)
            --m_nStepsToClock;
        else
            ReadClock();
    }
    void ReadClock();
    bool CheckDepth()
    {
        if (m_work.size() <= kMaxPathElements)
            return true;
        m_kinship.m_bComplete = false;
        return false;
    }
    // Appends the working path, with the element when it is given; more
    // than m_nHitLimit paths end the walk.
    void RecordHit(Node person = Node(), int32_t code = 0);
    // The working path never outgrows the room reserved at the start.
    void Push(Node person, int32_t code) { m_work.push_back(Element{person, code}); }
    void Pop() { m_work.pop_back(); }
    bool IsSiblingOf(Node p, Node other) const
    {
        const Family own = m_links.FamilyAsChild(p);
        if (other == p || !own)
            return false;
        const auto children = m_links.Children(own);
        return std::find(children.begin(), children.end(), other) != children.end();
    }
    // The half siblings of p as CPerson::GetHalfSiblings lists them, in
    // the order of children, made once per person and search.
    const std::vector<Node>& HalfSiblingsOf(Node p);
    // The same persons as they are listed, in a buffer that the next call
    // reuses; m_bListedInOrder when no parent gives more than one.
    const std::vector<Node>& ListedHalfSiblingsOf(Node p);
    // Ends p's walk in one direction: p leaves the working path, and a loop
    // back to p met on the way makes the answer incomplete when the walk
    // found B.
    void EndWalk(Node p, uint32_t onPath, uint32_t loop, bool success);
    // A loop is cut where it closes. What a step found nothing with while
    // a loop was cut held only while the person where the loop closed was
    // on the path: each step from p, in either walk and direction, begins
    // and ends here. BeginStep is false when the walk does not go on from
    // p: p is on that part of the path already (a loop closes at it) or
    // waits (`wait`, see Wait) for a person at `waitPlace` of the path or
    // above. EndStep takes p off the path and is true when every loop cut
    // on the way closed at p or below it, so that finding nothing from p
    // holds whatever path leads to p.
    bool BeginStep(Node p, uint32_t onPath, uint32_t loop, uint32_t wait, uint32_t waitPlace, uint32_t& outer)
    {
        if (m_links.Has(p, onPath | wait)) {
            if (m_links.Has(p, onPath)) {
                m_links.Set(p, loop);
                m_bLoopCut = true;
                LoopClosesAt(PlaceOfRepeated(p));
            } else {
                LoopClosesAt(waitPlace);
            }
            return false;
        }
        m_links.Set(p, onPath);
        outer = m_nLoopPlace;
        m_nLoopPlace = kNoLoop;
        return true;
    }
    bool EndStep(Node p, uint32_t onPath, uint32_t loop, bool success, uint32_t outer)
    {
        EndWalk(p, onPath, loop, success);
        const uint32_t here = static_cast<uint32_t>(m_work.size() - 1);
        const bool whole = m_nLoopPlace >= here;
        m_nLoopPlace = std::min(outer, whole ? kNoLoop : m_nLoopPlace);
        return whole;
    }
    void LoopClosesAt(uint32_t place) { m_nLoopPlace = std::min(m_nLoopPlace, place); }
    // The place on the working path of the person just met again there.
    uint32_t PlaceOfRepeated(Node p) const
    {
        for (size_t i = m_work.size() - 1; i-- > 0;)
            if (m_work[i].node == p)
                return static_cast<uint32_t>(i);
        return 0;
    }
    // Ends a step that found nothing while a loop was cut: p waits for
    // the next persons on its way that are on the path or waiting, and
    // finds nothing until one of them finds something.
    void Wait(Node p, std::span<const Node> next, uint32_t onPath, uint32_t wait,
              std::unordered_map<Node, std::vector<Node>>& waiting);
    // p found something: whoever waits for it may find something again.
    void Release(Node p, uint32_t wait, std::unordered_map<Node, std::vector<Node>>& waiting);
    bool SearchDown(Node p);
    bool SearchUp(Node p);
    bool SearchSideways(Node p);
    // The nearest relations (see kNearestPaths) in m_hits; false when not
    // even those of length 2 could be listed.
    bool FindNearest();
    bool NearDown(Node p, uint32_t steps);
    bool NearUp(Node p, uint32_t steps);
    bool NearSideways(Node p, uint32_t steps);

    CKinship& m_kinship;
    Links& m_links;
    const Node m_a;
    const Node m_b;
    // The path that leads to the person being examined.
    std::vector<Element> m_work;
    std::vector<Node> m_listed;
    bool m_bListedInOrder = true;
    static constexpr uint32_t kStepsPerClockReading = 64;
    uint32_t m_nStepsToClock = 0;
    size_t m_nHitLimit = 0;
    // The half siblings already put in the order of children.
    std::unordered_map<Node, std::vector<Node>> m_halfSiblings;
    // The one parent's half siblings being sorted, reused.
    CPersons m_sorting;
    // While the nearest relations are listed: the persons from whom nothing
    // was found within some number of steps, the steps not taken for want
    // of length, and whether a loop was cut.
    std::unordered_map<Node, uint32_t> m_nearDown;
    std::unordered_map<Node, uint32_t> m_nearUp;
    uint32_t m_nCutSteps = 0;
    bool m_bLoopCut = false;
    // The highest place on the working path where a loop cut since the
    // step began closes; kNoLoop when none.
    uint32_t m_nLoopPlace = kNoLoop;
    // Where the downward walk under way began.
    uint32_t m_nDownStart = 0;
    // The persons waiting for each person (kWaitDown, kWaitUp).
    std::unordered_map<Node, std::vector<Node>> m_waitingDown;
    std::unordered_map<Node, std::vector<Node>> m_waitingUp;
    std::vector<Node> m_next;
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

bool CKinship::Begin(CPerson* a, CPerson* b)
{
    m_pPersonA = a;
    m_pPersonB = b;
    m_paths = PathList();
    if (a != b)
        return false;
    m_bComplete = true;
    return true;
}

bool CKinship::Compute(CPersons& persons, CPerson* a, CPerson* b)
{
    if (Begin(a, b))
        return true;
    CRecordLinks links(persons);
    Walk(links, a, b);
    return m_bComplete;
}

bool CKinship::Compute(CKinshipGraph& graph, CPerson* a, CPerson* b)
{
    const uint32_t numberA = graph.NumberOf(a);
    const uint32_t numberB = graph.NumberOf(b);
    if ((a && !numberA) || (b && !numberB))
        return CKinship::Compute(graph.GetPersons(), a, b);
    if (Begin(a, b))
        return true;
    CGraphLinks links(graph);
    Walk(links, numberA, numberB);
    return m_bComplete;
}

template <class Links>
void CKinship::Walk(Links& links, typename Links::Node a, typename Links::Node b)
{
    m_bComplete = true;
    m_nStartTick = GetTickCount();
    std::vector<Path> hits;
    bool nearest = false;
    {
        CWalk<Links> walk(*this, links, a, b);
        nearest = walk.Run();
        hits.swap(walk.m_hits);
    }
    try {
        SortPaths(hits, nearest);
    } catch (...) {
        // No memory to sort: the paths stay in the order found.
        m_bComplete = false;
        try {
            PathList paths;
            for (Path& hit : hits)
                if (hit.GetCount() > 0)
                    paths.Add(hit);
            m_paths.MoveFrom(paths);
        } catch (...) {
            // Not even room for the unsorted list: the paths already kept
            // stay, and the search counts as incomplete.
        }
    }
}

template <class Links>
bool CKinship::CWalk<Links>::Run()
{
    bool limited = false;
    try {
        // A path is followed up to kMaxPathElements elements and one more
        // is added to it at most.
        m_work.reserve(kMaxPathElements + 2);
        Push(m_a, Start);
        m_nHitLimit = kPathLimit + 1;
        SearchDown(m_a);
        SearchUp(m_a);
    } catch (const CPathLimitException&) {
        // Too many paths: the search stops with those found, marked as
        // incomplete.
        m_kinship.m_bComplete = false;
        limited = true;
    } catch (...) {
        // The time budget or a failure inside the walk: what was found
        // stays.
        m_kinship.m_bComplete = false;
    }
    if (!limited)
        return false;
    std::vector<Path> found;
    found.swap(m_hits);
    const bool nearest = FindNearest();
    if (!nearest)
        m_hits.swap(found);
    return nearest;
}

// A step takes well under a microsecond: the clock is read at the first
// step and then at every 64th, which keeps the budget to the millisecond.
template <class Links>
void CKinship::CWalk<Links>::ReadClock()
{
    m_nStepsToClock = kStepsPerClockReading - 1;
    if (m_kinship.GetTickCount() - m_kinship.m_nStartTick >= m_kinship.m_nTimeBudget)
        throw CTimeoutException();
}

template <class Links>
void CKinship::CWalk<Links>::RecordHit(Node person, int32_t code)
{
    Path hit;
    const uint32_t n = static_cast<uint32_t>(m_work.size());
    hit.SetSize(person ? n + 1 : n);
    RelativeType* out = hit.GetData();
    for (uint32_t i = 0; i < n; ++i)
        out[i] = RelativeType{m_links.PersonOf(m_work[i].node), m_work[i].code};
    if (person)
        out[n] = RelativeType{m_links.PersonOf(person), code};
    m_hits.push_back(std::move(hit));
    if (m_hits.size() > m_nHitLimit)
        throw CPathLimitException();
}

template <class Links>
void CKinship::CWalk<Links>::EndWalk(Node p, uint32_t onPath, uint32_t loop, bool success)
{
    m_links.Clear(p, onPath);
    if (m_links.Has(p, loop)) {
        m_links.Clear(p, loop);
        if (success)
            m_kinship.m_bComplete = false;
    }
}

template <class Links>
void CKinship::CWalk<Links>::Wait(Node p, std::span<const Node> next, uint32_t onPath, uint32_t wait,
                                  std::unordered_map<Node, std::vector<Node>>& waiting)
{
    m_links.Set(p, wait);
    for (const Node n : next)
        if (n && n != p && n != m_a && m_links.Has(n, onPath | wait))
            waiting[n].push_back(p);
}

template <class Links>
void CKinship::CWalk<Links>::Release(Node p, uint32_t wait, std::unordered_map<Node, std::vector<Node>>& waiting)
{
    if (waiting.empty())
        return;
    std::vector<Node> released{p};
    while (!released.empty()) {
        const Node n = released.back();
        released.pop_back();
        const auto found = waiting.find(n);
        if (found == waiting.end())
            continue;
        std::vector<Node> waiters = std::move(found->second);
        waiting.erase(found);
        for (const Node w : waiters) {
            if (m_links.Has(w, wait)) {
                m_links.Clear(w, wait);
                released.push_back(w);
            }
        }
    }
}

// A person met again below itself is not followed round the loop: the walk
// below it is the one already under way, and only when that walk finds B
// does the loop add paths. A person below which nothing was found only
// because the loop was cut waits until a person where it closed finds
// something, and is then followed again from any other path.
template <class Links>
bool CKinship::CWalk<Links>::SearchDown(Node p)
{
    CheckTime();
    if (!p || m_links.Has(p, kNothingDown) || !CheckDepth())
        return false;
    const int32_t reachedBy = m_work.back().code;
    if (reachedBy != Son && reachedBy != Daughter)
        m_nDownStart = static_cast<uint32_t>(m_work.size() - 1);
    // Whoever a waiting person waits for is on this downward walk or waits
    // for nothing that can still find something.
    uint32_t outer = 0;
    if (!BeginStep(p, kOnDownPath, kLoopDown, kWaitDown, m_nDownStart, outer))
        return false;
    bool success = false;
    bool hit = false;
    for (const Family family : m_links.OwnFamilies(p)) {
        if (!family)
            continue;
        for (const Node child : m_links.Children(family)) {
            if (!child || child == m_a || child == p)
                continue;
            const int32_t code = m_links.IsMan(child) ? Son : Daughter;
            if (child == m_b) {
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
    success = success || hit;
    const bool whole = EndStep(p, kOnDownPath, kLoopDown, success, outer);
    if (success) {
        Release(p, kWaitDown, m_waitingDown);
    } else if (whole) {
        m_links.Set(p, kNothingDown);
    } else {
        m_next.clear();
        for (const Family family : m_links.OwnFamilies(p))
            if (family)
                for (const Node child : m_links.Children(family))
                    m_next.push_back(child);
        Wait(p, m_next, kOnDownPath, kWaitDown, m_waitingDown);
    }
    return success;
}

template <class Links>
auto CKinship::CWalk<Links>::ListedHalfSiblingsOf(Node p) -> const std::vector<Node>&
{
    m_listed.clear();
    m_bListedInOrder = true;
    // The children of the own family are p and its full siblings.
    const Family own = m_links.FamilyAsChild(p);
    for (const Node parent : {m_links.Father(p), m_links.Mother(p)}) {
        if (!parent)
            continue;
        const size_t before = m_listed.size();
        for (const Family family : m_links.OwnFamilies(parent))
            if (family && family != own)
                for (const Node child : m_links.Children(family))
                    if (child && child != p && !IsSiblingOf(p, child))
                        m_listed.push_back(child);
        if (m_listed.size() - before > 1)
            m_bListedInOrder = false;
    }
    return m_listed;
}

// The list of CPerson::GetHalfSiblings: the father's children, then the
// mother's, each in the order of children (CPersons::SortAsChildren),
// without p and its full siblings. Only the half siblings themselves are
// sorted: the sort keeps persons alike in their dates in their order, so
// the order among them is the same as in the parent's whole sorted list.
template <class Links>
auto CKinship::CWalk<Links>::HalfSiblingsOf(Node p) -> const std::vector<Node>&
{
    static const std::vector<Node> s_none;
    const Family own = m_links.FamilyAsChild(p);
    bool possible = false;
    for (const Node parent : {m_links.Father(p), m_links.Mother(p)}) {
        if (!parent)
            continue;
        for (const Family family : m_links.OwnFamilies(parent))
            if (family && family != own && !m_links.Children(family).empty())
                possible = true;
    }
    if (!possible)
        return s_none;
    auto found = m_halfSiblings.find(p);
    if (found != m_halfSiblings.end())
        return found->second;
    std::vector<Node> list;
    for (const Node parent : {m_links.Father(p), m_links.Mother(p)}) {
        if (!parent)
            continue;
        m_sorting.RemoveAll();
        for (const Family family : m_links.OwnFamilies(parent))
            if (family)
                for (const Node child : m_links.Children(family))
                    if (child && child != p && !IsSiblingOf(p, child))
                        m_sorting.CPointerArray<CPerson>::Add(m_links.PersonOf(child));
        m_sorting.SortAsChildren();
        for (CPerson* person : m_sorting)
            list.push_back(m_links.NodeOf(person));
    }
    return m_halfSiblings.emplace(p, std::move(list)).first->second;
}

template <class Links>
bool CKinship::CWalk<Links>::SearchSideways(Node p)
{
    CheckTime();
    if (!p || !CheckDepth())
        return false;
    bool success = false;
    if (const Family family = m_links.FamilyAsChild(p)) {
        for (const Node s : m_links.Children(family)) {
            if (s == p)
                continue;
            if (!s)
                break;
            if (s == m_a)
                continue;
            const int32_t code = m_links.IsMan(s) ? Brother : Sister;
            if (s == m_b) {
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
    // A half sibling's place in the order of children decides only where
    // its paths come among those of equal length: they are followed as
    // they are listed, and again in that order when one of them leads to B.
    const std::vector<Node>* halves = &ListedHalfSiblingsOf(p);
    if (halves->empty())
        return success;
    bool inOrder = m_bListedInOrder;
    if (!inOrder && std::find(halves->begin(), halves->end(), m_b) != halves->end()) {
        halves = &HalfSiblingsOf(p);
        inOrder = true;
    }
    const size_t hitsBefore = m_hits.size();
    for (size_t i = 0; i < halves->size(); ++i) {
        const Node h = (*halves)[i];
        if (h == m_a)
            continue;
        const int32_t code = m_links.IsMan(h) ? HalfBrother : HalfSister;
        if (h == m_b) {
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

template <class Links>
bool CKinship::CWalk<Links>::SearchUp(Node p)
{
    CheckTime();
    if (!p || m_links.Has(p, kNothingUp) || !CheckDepth())
        return false;
    uint32_t outer = 0;
    if (!BeginStep(p, kOnUpPath, kLoopUp, kWaitUp, 0, outer))
        return false;
    bool success = false;
    if (p == m_b) {
        RecordHit();
        success = true;
    }
    if (SearchSideways(p))
        success = true;
    const Node father = m_links.Father(p);
    if (father) {
        Push(father, Father);
        if (SearchUp(father))
            success = true;
        Pop();
    } else {
        CheckTime();
    }
    const Node mother = m_links.Mother(p);
    if (mother) {
        Push(mother, Mother);
        if (SearchUp(mother))
            success = true;
        Pop();
    } else {
        CheckTime();
    }
    const bool found = success || p == m_b;
    const bool whole = EndStep(p, kOnUpPath, kLoopUp, found, outer);
    if (found) {
        Release(p, kWaitUp, m_waitingUp);
    } else if (whole) {
        m_links.Set(p, kNothingUp);
    } else {
        const Node parents[] = {father, mother};
        Wait(p, parents, kOnUpPath, kWaitUp, m_waitingUp);
    }
    return found;
}

// The nearest relations, when the walk met more paths than it keeps: every
// path of length 2, then of length up to 3, and so on, until a length
// brings the count to kNearestPaths or no path is longer. A path holds A
// only at its start and B only at its end, so that the paths from B to A
// are these read backwards: both directions list the same relations. A
// person from whom nothing was found within some number of steps is not
// followed again with as few.
template <class Links>
bool CKinship::CWalk<Links>::FindNearest()
{
    // The walk that ended left marks on the persons of its path.
    for (const Element& element : m_work)
        if (element.node)
            m_links.Clear(element.node, kOnDownPath | kOnUpPath | kLoopDown | kLoopUp);
    std::vector<Path> listed;
    bool any = false;
    bool whole = false;
    m_nHitLimit = kMaxNearestPaths;
    try {
        m_nearDown.clear();
        m_nearUp.clear();
        for (uint32_t length = 2; length <= kMaxPathElements; ++length) {
            m_hits.clear();
            m_work.resize(1);
            m_nCutSteps = 0;
            m_bLoopCut = false;
            m_nLoopPlace = kNoLoop;
            NearDown(m_a, length - 1);
            NearUp(m_a, length - 1);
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
    for (const Element& element : m_work)
        if (element.node)
            m_links.Clear(element.node, kOnDownPath | kOnUpPath);
    m_hits.clear();
    if (!any)
        return false;
    m_hits.swap(listed);
    m_kinship.m_bComplete = whole;
    return true;
}

template <class Links>
bool CKinship::CWalk<Links>::NearDown(Node p, uint32_t steps)
{
    CheckTime();
    const auto families = m_links.OwnFamilies(p);
    if (steps == 0) {
        // A step not taken for want of length.
        for (const Family family : families)
            if (family)
                for (const Node child : m_links.Children(family))
                    if (child && child != m_a && child != p) {
                        ++m_nCutSteps;
                        return false;
                    }
        return false;
    }
    if (const auto known = m_nearDown.find(p); known != m_nearDown.end() && known->second > steps) {
        if (known->second != kNowhere)
            ++m_nCutSteps;
        return false;
    }
    uint32_t outer = 0;
    if (!BeginStep(p, kOnDownPath, kLoopDown, 0, 0, outer))
        return false;
    const uint32_t cutsBefore = m_nCutSteps;
    bool success = false;
    for (const Family family : families) {
        if (!family)
            continue;
        for (const Node child : m_links.Children(family)) {
            if (!child || child == m_a || child == p)
                continue;
            const int32_t code = m_links.IsMan(child) ? Son : Daughter;
            if (child == m_b) {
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
    if (EndStep(p, kOnDownPath, kLoopDown, success, outer) && !success)
        m_nearDown[p] = m_nCutSteps == cutsBefore ? kNowhere : steps + 1;
    return success;
}

template <class Links>
bool CKinship::CWalk<Links>::NearSideways(Node p, uint32_t steps)
{
    CheckTime();
    bool success = false;
    auto across = [&](Node s, int32_t man, int32_t woman) {
        if (s == m_a)
            return;
        const int32_t code = m_links.IsMan(s) ? man : woman;
        if (s == m_b) {
            RecordHit(s, code);
            success = true;
            return;
        }
        Push(s, code);
        if (NearDown(s, steps - 1))
            success = true;
        Pop();
    };
    if (const Family family = m_links.FamilyAsChild(p)) {
        for (const Node s : m_links.Children(family)) {
            if (s == p)
                continue;
            if (!s)
                break;
            across(s, Brother, Sister);
        }
    }
    for (const Node h : HalfSiblingsOf(p))
        across(h, HalfBrother, HalfSister);
    return success;
}

template <class Links>
bool CKinship::CWalk<Links>::NearUp(Node p, uint32_t steps)
{
    CheckTime();
    if (!p)
        return false;
    if (p == m_b) {
        RecordHit();
        return true;
    }
    if (steps == 0) {
        const Family family = m_links.FamilyAsChild(p);
        if (m_links.Father(p) || m_links.Mother(p) || (family && m_links.Children(family).size() > 1) ||
            !ListedHalfSiblingsOf(p).empty())
            ++m_nCutSteps;
        return false;
    }
    if (const auto known = m_nearUp.find(p); known != m_nearUp.end() && known->second > steps) {
        if (known->second != kNowhere)
            ++m_nCutSteps;
        return false;
    }
    uint32_t outer = 0;
    if (!BeginStep(p, kOnUpPath, kLoopUp, 0, 0, outer))
        return false;
    const uint32_t cutsBefore = m_nCutSteps;
    bool success = NearSideways(p, steps);
    if (const Node father = m_links.Father(p)) {
        Push(father, Father);
        if (NearUp(father, steps - 1))
            success = true;
        Pop();
    }
    if (const Node mother = m_links.Mother(p)) {
        Push(mother, Mother);
        if (NearUp(mother, steps - 1))
            success = true;
        Pop();
    }
    if (EndStep(p, kOnUpPath, kLoopUp, success, outer) && !success)
        m_nearUp[p] = m_nCutSteps == cutsBefore ? kNowhere : steps + 1;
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

void CKinship::SortPaths(std::vector<Path>& hits, bool inOrderFound)
{
    std::vector<uint32_t> lengths(hits.size());
    for (size_t i = 0; i < hits.size(); ++i)
        lengths[i] = hits[i].GetCount();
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
        paths.GetAt(static_cast<int64_t>(i)).MoveFrom(hits[order[i]]);
    m_paths.MoveFrom(paths);
}

} // namespace Tolvhus
