#include "model/Persons.h"

#include "foundation/Exception.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/PersonsMerge.h"
#include "platform/Collation.h"
#include "platform/Parts.h"


#include <algorithm>
#include <atomic>
#include <functional>
#include <numeric>
#include <unordered_map>
#include <vector>

#include <new>

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CPersons, CObject, 1)

namespace {

int CompareKeys(const char16_t* a, const char16_t* b)
{
    return Platform::WcsIColl(a, b);
}

} // namespace

CPersons::CPersons(const CPersons& other)
    : CObject(other), CPointerArray<CPerson>(other), m_nSortOrder(other.m_nSortOrder),
      m_nSortKind(other.m_nSortKind)
{
}

CPersons& CPersons::operator=(const CPersons& other)
{
    if (this != &other) {
        CPointerArray<CPerson>::operator=(other);
        m_nSortOrder = other.m_nSortOrder;
        m_nSortKind = other.m_nSortKind;
    }
    return *this;
}

void CPersons::Add(CPerson* person, bool allowDuplicate)
{
    if (!allowDuplicate && Contains(person))
        return;
    CPointerArray<CPerson>::Add(person);
}

bool CPersons::Remove(const CPerson* person, int64_t* index)
{
    const int64_t at = Find(person);
    if (index)
        *index = at < 0 ? 0 : at;
    if (at < 0)
        return false;
    RemoveAt(at);
    return true;
}

// The direction of the neighbours' keys from listed[from - 1] to
// listed[to - 1]: the sign of every comparison of one key with the next
// when all are the same and not 0, else 0. Only two keys are held at a
// time. Gives up early with 0 once `stop` is set.
static int DirectionOfNeighbours(const std::vector<CPerson*>& listed, size_t from, size_t to,
                                 const std::function<QString(const CPerson&)>& keyOf, const std::atomic<bool>& stop)
{
    // Keys are compared up to a first null unit, as zero-terminated texts.
    auto view = [](const QString& key) { return QStringView(reinterpret_cast<const char16_t*>(key.utf16())); };
    QString previous = keyOf(*listed[from - 1]);
    int direction = 0;
    for (size_t i = from; i < to; ++i) {
        if ((i & 1023) == 0 && stop.load(std::memory_order_relaxed))
            return 0;
        QString key = keyOf(*listed[i]);
        const int cmp = Platform::WcsIColl(view(previous), view(key));
        if (cmp == 0 || (direction != 0 && cmp != direction))
            return 0;
        direction = cmp;
        previous = std::move(key);
    }
    return direction;
}

// Whether the persons' keys are strictly ascending (1) or strictly
// descending (-1) already, found with one comparison a key; 0 for any other
// keys. An archive lists its persons in order, so opening one does not sort
// them again. A long list whose keys may be made on several threads at
// once (`parallel`) is checked in parts side by side: making a key reads a
// person and its events from memory, and the parts wait for memory
// together.
static int DirectionOfMonotoneKeys(const std::vector<CPerson*>& listed,
                                   const std::function<QString(const CPerson&)>& keyOf, bool parallel)
{
    if (listed.size() < 2)
        return 0;
    constexpr size_t kNeighboursAPart = 50000;
    const size_t neighbours = listed.size() - 1;
    const size_t parts = parallel ? Platform::PartsFor(neighbours, kNeighboursAPart) : 1;
    std::atomic<bool> stop{false};
    std::vector<int> directions(parts, 0);
    Platform::RunPartsAtOnce(parts, [&](size_t part) {
        directions[part] = DirectionOfNeighbours(listed, 1 + neighbours * part / parts,
                                                 1 + neighbours * (part + 1) / parts, keyOf, stop);
        // A part that finds no order stops the others early.
        if (directions[part] == 0)
            stop.store(true, std::memory_order_relaxed);
    });
    for (int direction : directions)
        if (direction == 0 || direction != directions[0])
            return 0;
    return directions[0] > 0 ? -1 : 1;
}

// Keys are compared up to a first null unit, as zero-terminated texts.
static std::vector<QStringView> KeyViews(const std::vector<QString>& keys)
{
    std::vector<QStringView> views;
    views.reserve(keys.size());
    for (const QString& key : keys)
        views.emplace_back(reinterpret_cast<const char16_t*>(key.utf16()));
    return views;
}

// The places in `listed` of its persons in the order of their keys (views[i]
// is listed[i]'s), as sorting gives them: each person once in the order of
// its first key, followed by its repeats unless they are dropped.
static std::vector<uint32_t> PlacesInKeyOrder(const std::vector<CPerson*>& listed, const std::vector<QStringView>& views,
                                              int32_t order, bool dropRepeats)
{
    std::vector<bool> repeat;
    const std::vector<uint32_t> ascending = Platform::SortByWcsIColl(views, &repeat);
    // Each person once, in the order of its first key, with the number
    // of its repeats. Only a run of equal keys can hold a repeat; the
    // persons of a run longer than one are looked up by address.
    std::vector<std::pair<uint32_t, uint32_t>> firsts;
    std::unordered_map<const CPerson*, size_t> inRun;
    size_t runStart = 0;
    for (size_t i = 0; i < ascending.size(); ++i) {
        const CPerson* person = listed[ascending[i]];
        if (!repeat[i]) {
            runStart = firsts.size();
            if (!inRun.empty())
                inRun = {}; // a cleared map would keep the buckets of a long run
            firsts.emplace_back(ascending[i], 0);
            continue;
        }
        if (inRun.empty())
            inRun.emplace(listed[firsts[runStart].first], runStart);
        const auto [at, added] = inRun.try_emplace(person, firsts.size());
        if (added)
            firsts.emplace_back(ascending[i], 0);
        else
            ++firsts[at->second].second;
    }
    if (order == 1)
        std::reverse(firsts.begin(), firsts.end());
    std::vector<uint32_t> places;
    places.reserve(listed.size());
    for (const auto& [at, repeats] : firsts) {
        places.push_back(at);
        if (!dropRepeats)
            places.insert(places.end(), repeats, at);
    }
    return places;
}

// Lists up to this long are sorted by SortFewPersons.
constexpr uint32_t kFewPersons = 64;

// Whether the keys are strictly ascending (1) or strictly descending (-1),
// else 0, as DirectionOfMonotoneKeys finds it.
static int DirectionOfKeys(const std::vector<QString>& keys)
{
    // Keys are compared up to a first null unit, as zero-terminated texts.
    auto view = [](const QString& key) { return QStringView(reinterpret_cast<const char16_t*>(key.utf16())); };
    int direction = 0;
    for (size_t i = 1; i < keys.size(); ++i) {
        const int cmp = Platform::WcsIColl(view(keys[i - 1]), view(keys[i]));
        if (cmp == 0 || (direction != 0 && cmp != direction))
            return 0;
        direction = cmp;
    }
    return direction == 0 ? 0 : direction > 0 ? -1 : 1;
}

// SortPersons of a short list: each person's key is made once, for the
// check whether the keys are in order already and for sorting them. The
// result is SortPersons's.
static void SortFewPersons(CPersons& persons, int32_t order, bool dropRepeats,
                           const std::function<QString(const CPerson&)>& keyOf)
{
    std::vector<CPerson*> listed;
    listed.reserve(persons.GetCount());
    for (CPerson* person : persons)
        if (person)
            listed.push_back(person);
    std::vector<QString> keys;
    keys.reserve(listed.size());
    for (const CPerson* person : listed)
        keys.push_back(keyOf(*person));
    const int monotone = DirectionOfKeys(keys);
    uint32_t n = 0;
    if (listed.size() <= 1 || monotone != 0) {
        // Strictly ordered keys are distinct: no person is listed twice.
        if ((monotone < 0) != (order == 1))
            std::reverse(listed.begin(), listed.end());
        for (CPerson* person : listed)
            persons.SetAt(n++, person);
    } else {
        for (uint32_t at : PlacesInKeyOrder(listed, KeyViews(keys), order, dropRepeats))
            persons.SetAt(n++, listed[at]);
    }
    persons.SetSize(n);
}

// Sorts by the keys in the locale's order without regard to case. Empty
// slots are dropped. A person listed more than once is listed once when
// sorting by the name (kind 1); by other kinds its repeats stay together at
// its place. Keys carry the person's identity, so equal keys are normally
// one person listed twice; but keys compare only up to a null unit, and a
// name read from a damaged file can hold one: two persons whose keys are
// equal up to it both stay. Persons of equal keys (the keys of SortStable
// carry no identity) keep their order in the list.
static void SortPersons(CPersons& persons, int32_t order, bool dropRepeats,
                        const std::function<QString(const CPerson&)>& keyOf, bool parallel = false)
{
    if (persons.GetCount() <= 1) {
        // Nothing to compare: only an empty slot goes.
        if (persons.GetCount() == 1 && !persons.GetAt(0))
            persons.SetSize(0);
        return;
    }
    if (persons.GetCount() <= kFewPersons) {
        SortFewPersons(persons, order, dropRepeats, keyOf);
        return;
    }
    std::vector<CPerson*> listed;
    listed.reserve(size_t(persons.GetCount()));
    for (CPerson* person : persons)
        if (person)
            listed.push_back(person);
    std::vector<CPerson*> sorted;
    const int monotone = DirectionOfMonotoneKeys(listed, keyOf, parallel);
    if (listed.size() <= 1 || monotone != 0) {
        // Strictly ordered keys are distinct: no person is listed twice.
        sorted = std::move(listed);
        if ((monotone < 0) != (order == 1))
            std::reverse(sorted.begin(), sorted.end());
    } else {
        std::vector<QString> keys;
        keys.reserve(listed.size());
        for (const CPerson* person : listed)
            keys.push_back(keyOf(*person));
        sorted.reserve(listed.size());
        for (uint32_t at : PlacesInKeyOrder(listed, KeyViews(keys), order, dropRepeats))
            sorted.push_back(listed[at]);
    }
    uint32_t n = 0;
    for (CPerson* person : sorted)
        persons.SetAt(n++, person);
    persons.SetSize(n);
}

void CPersons::Sort(int32_t order, int32_t kind)
{
    m_nSortOrder = order;
    m_nSortKind = kind;
    // The name key reads only the person and its events: it may be made on
    // several threads at once.
    SortPersons(*this, order, kind == 1, [kind](const CPerson& p) { return p.GetSortKey(kind); }, kind == SortByName);
}

void CPersons::SortStable(int32_t kind)
{
    m_nSortOrder = 0;
    m_nSortKind = kind;
    // Without the identity persons alike in the kind have equal keys, which
    // the sort keeps in their order; equal keys are two persons, both kept.
    SortPersons(*this, 0, false, [kind](const CPerson& p) { return p.GetSortKeyWithoutIdentity(kind); });
}

void CPersons::SortAsChildren()
{
    SortStable(SortByBirthOrChristeningDate);
}

void CPersons::SortByThreeKeys(int32_t order, int32_t kind1, int32_t kind2, int32_t kind3)
{
    SortPersons(*this, order, false,
                [=](const CPerson& p) { return p.GetSortKey3(kind1, kind2, kind3); });
}

int64_t CPersons::FindInsertPosition(const QString& key, int64_t first, int64_t last) const
{
    const char16_t* k = reinterpret_cast<const char16_t*>(key.utf16());
    for (;;) {
        if (last < first)
            return first;
        if (first == last) {
            const CPerson* person = GetAt(first);
            if (!person)
                return 0;
            const QString other = person->GetSortKey(m_nSortKind);
            return CompareKeys(k, reinterpret_cast<const char16_t*>(other.utf16())) > 0 ? first + 1 : first;
        }
        const int64_t middle = first + (last - first) / 2;
        const CPerson* person = GetAt(middle);
        if (!person)
            return 0;
        const QString other = person->GetSortKey(m_nSortKind);
        if (CompareKeys(k, reinterpret_cast<const char16_t*>(other.utf16())) <= 0)
            last = middle - 1;
        else
            first = middle + 1;
    }
}

int64_t CPersons::InsertSorted(CPerson* person)
{
    if (!person)
        return 0;
    if (IsEmpty()) {
        InsertAt(0, person);
        return 0;
    }
    const int64_t at = FindInsertPosition(person->GetSortKey(m_nSortKind), 0, int64_t(GetCount()) - 1);
    InsertAt(at, person);
    return at;
}

void CPersons::Append(int32_t order, const CPersons& other)
{
    const uint32_t m = other.GetCount();
    const uint32_t count = GetCount();
    if (m > 0 && GetCapacity() < count + m) {
        SetSize(GetCapacity() == 0 ? 2 * m : 2 * (count + m) + 2);
        SetSize(count);
    }
    for (uint32_t i = 0; i < m; ++i)
        CPointerArray<CPerson>::Add(other.GetAt(i));
    Sort(order, m_nSortKind);
}

void CPersons::AddAndResort(const CPersons& added)
{
    CPersons merged;
    MergeSortedPersons(*this, added, merged);
    MoveFrom(merged);
}

void MergeSortedPersons(const CPersons& listed, const CPersons& added, CPersons& merged)
{
    auto addAllAndSort = [&] {
        merged = listed;
        for (CPerson* person : added)
            merged.Add(person);
        merged.Resort();
    };
    const int32_t kind = listed.GetSortKind();
    const int32_t sortOrder = listed.GetSortOrder();
    std::vector<CPerson*> fresh;
    fresh.reserve(added.GetCount());
    for (CPerson* person : added)
        if (person)
            fresh.push_back(person);
    if (fresh.empty()) {
        addAllAndSort();
        return;
    }
    // Each new person's key is made once, for sorting the new persons and
    // for merging them. Keys are compared up to a first null unit, as
    // zero-terminated texts.
    auto view = [](const QString& key) { return QStringView(reinterpret_cast<const char16_t*>(key.utf16())); };
    // Many name keys are made in parts side by side, as the open's order
    // check makes them: a name key reads only the person and its events.
    // Each part writes its keys, each ended by a null unit, into a block
    // of its own made here beforehand, so that the keys lie in this
    // thread's memory as the keys of one part would.
    constexpr size_t kKeysAPart = 7500;
    const size_t parts = kind == SortByName ? Platform::PartsFor(fresh.size(), kKeysAPart) : 1;
    std::vector<std::vector<char16_t>> blocks(parts);
    std::vector<size_t> keyAt(fresh.size());
    for (size_t part = 0; part < parts; ++part)
        blocks[part].reserve((fresh.size() / parts + 1) * 64);
    Platform::RunPartsAtOnce(parts, [&](size_t part) {
        std::vector<char16_t>& block = blocks[part];
        for (size_t i = fresh.size() * part / parts; i < fresh.size() * (part + 1) / parts; ++i) {
            const QString key = fresh[i]->GetSortKey(kind);
            const char16_t* units = reinterpret_cast<const char16_t*>(key.utf16());
            keyAt[i] = block.size();
            block.insert(block.end(), units, units + key.size());
            block.push_back(0);
        }
    });
    std::vector<QStringView> keys(fresh.size());
    for (size_t part = 0; part < parts; ++part)
        for (size_t i = fresh.size() * part / parts; i < fresh.size() * (part + 1) / parts; ++i)
            keys[i] = QStringView(blocks[part].data() + keyAt[i]);
    // The new persons in the order Sort gives them: as they stand (or
    // reversed) when their keys are strictly ordered already.
    int direction = 0;
    for (size_t i = 1; i < keys.size(); ++i) {
        const int cmp = Platform::WcsIColl(keys[i - 1], keys[i]);
        if (cmp == 0 || (direction != 0 && cmp != direction)) {
            direction = 0;
            break;
        }
        direction = cmp;
    }
    std::vector<uint32_t> places;
    if (fresh.size() <= 1 || direction != 0) {
        places.resize(fresh.size());
        std::iota(places.begin(), places.end(), 0u);
        if ((direction > 0) != (sortOrder == 1))
            std::reverse(places.begin(), places.end());
    } else {
        places = PlacesInKeyOrder(fresh, keys, sortOrder, kind == SortByName);
    }
    // The sign of the comparison of a key with the next one in the order.
    const int inOrder = sortOrder == 1 ? 1 : -1;
    std::vector<CPerson*> order;
    order.reserve(size_t(listed.GetCount()) + places.size());
    size_t next = 0;
    QString previous;
    bool first = true;
    for (CPerson* person : listed) {
        if (!person)
            continue; // sorting drops empty slots
        QString key = person->GetSortKey(kind);
        if (!first && Platform::WcsIColl(view(previous), view(key)) != inOrder) {
            addAllAndSort();
            return;
        }
        for (; next < places.size(); ++next) {
            const int cmp = Platform::WcsIColl(keys[places[next]], view(key));
            if (cmp == 0) {
                addAllAndSort();
                return;
            }
            if (cmp != inOrder)
                break;
            order.push_back(fresh[places[next]]);
        }
        order.push_back(person);
        previous = std::move(key);
        first = false;
    }
    for (; next < places.size(); ++next)
        order.push_back(fresh[places[next]]);
    // A copy takes the list's sort order and kind.
    merged = listed;
    merged.SetSize(uint32_t(order.size()));
    uint32_t n = 0;
    for (CPerson* person : order)
        merged.SetAt(n++, person);
}

void CPersons::MoveFrom(CPersons& other)
{
    if (this == &other)
        return;
    CPointerArray<CPerson>::operator=(std::move(static_cast<CPointerArray<CPerson>&>(other)));
    m_nSortOrder = other.m_nSortOrder;
    m_nSortKind = other.m_nSortKind;
}

bool CPersons::FindByNamePrefix(const QString& text, int64_t start, int64_t& index) const
{
    int64_t from = 0;
    if (text.size() > 1 && start >= 0 && start < GetCount())
        from = start;
    const char16_t* t = reinterpret_cast<const char16_t*>(text.utf16());
    for (int64_t i = from; i < GetCount(); ++i) {
        const CPerson* person = GetAt(i);
        if (!person)
            continue;
        const QString prefix = person->GetNamePrefix(int32_t(text.size()));
        if (CompareKeys(reinterpret_cast<const char16_t*>(prefix.utf16()), t) == 0) {
            index = i;
            return true;
        }
    }
    index = GetCount();
    return false;
}

void CPersons::SetMarks(uint32_t marks, bool set)
{
    for (CPerson* person : *this) {
        if (!person)
            continue;
        if (set)
            person->SetMark(marks);
        else
            person->ClearMark(marks);
    }
}

uint32_t CPersons::BeginWalk()
{
    static std::atomic<uint32_t> s_nLastWalk{0};
    uint32_t walk = s_nLastWalk.fetch_add(1, std::memory_order_relaxed) + 1;
    if (walk == 0) {
        for (CPerson* person : *this)
            if (person)
                person->ForgetWalks();
        walk = s_nLastWalk.fetch_add(1, std::memory_order_relaxed) + 1;
    }
    return walk;
}

void CPersons::ReleasePictureCaches()
{
    // Nothing to release: the persons are not even visited.
    if (!CMultimedia::AnyCachesHeld())
        return;
    for (CPerson* person : *this)
        if (person)
            person->ReleasePictureCaches();
}

void CPersons::Serialize(CArchive& ar)
{
    SerializePointerArray(ar, *this);
}

CPersons* NewPersons()
{
    CPersons* persons = new (std::nothrow) CPersons;
    if (!persons)
        ThrowOutOfMemory();
    return persons;
}

CPersons* NewPersonsWithCapacity(uint32_t capacity)
{
    CPersons* persons = NewPersons();
    try {
        persons->SetSize(capacity);
        persons->SetSize(0);
    } catch (...) {
        delete persons;
        throw;
    }
    return persons;
}

} // namespace Tolvhus
