/*
 * Sorts, searches and reorders lists of record pointers, which may contain null slots. Each sort
 * goes through one helper that puts the records in a string tree under a computed key and has the
 * tree fill the array again in its order. The name searches compare exactly and return the first
 * match. Place lists read from archives below "2.2" are also stripped of repeated pointers.
 */
#include "model/Collections.h"

#include "dates/Calendar.h"
#include "foundation/AVLTree.h"
#include "dates/ArchiveVersion.h"
#include "platform/Collation.h"

#include <memory>
#include <unordered_set>

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CEvents, CObject, 1)
OVL_IMPLEMENT_SERIAL(CPlaces, CObject, 1)
OVL_IMPLEMENT_SERIAL(CSources, CObject, 1)
OVL_IMPLEMENT_SERIAL(CMultimedias, CObject, 1)
OVL_IMPLEMENT_SERIAL(CPhotos, CObject, 1)

namespace {

int CompareCaseInsensitive(const char16_t* a, const char16_t* b)
{
    return Platform::WcsIColl(a, b);
}

int CompareCaseSensitive(const char16_t* a, const char16_t* b)
{
    return Platform::WcsColl(a, b);
}

// Sorts the array by the keys through a sorted string set.
template <typename T, typename KeyOf>
void SortByKeys(CPointerArray<T>& array, CAVLTree::CompareFunction compare, int order, KeyOf keyOf)
{
    // The key is computed once per record, and null slots never enter the tree.
    CAVLTree tree(compare);
    for (T* p : array)
        if (p)
            tree.Insert(keyOf(*p), p);
    tree.GetDataArray(order, array);
}

} // namespace

void CEvents::Sort(int order)
{
    if (GetCount() < 2)
        return;
    SortByKeys(*this, &CompareCaseInsensitive, order, [](const CEvent& e) { return e.GetSortKey(); });
}

void CEvents::SortByDate(int order)
{
    if (GetCount() < 2)
        return;
    SortByKeys(*this, &CompareCaseInsensitive, order, [](const CEvent& e) {
        // On the same date a birth comes first through its 'A'. The identity at the end keeps the
        // keys of two events with equal dates apart.
        return e.GetDate().GetSortKey() + (e.GetType() == EventBirth ? u'A' : u'B')
               + FormatIdentity(e.GetIdentity());
    });
}

CEvent* CEvents::FindLatestEvent() const
{
    const CCalendarSwedish swedish;
    CDate best = CDate::GetMinDate();
    const CDate limit = CDate::GetMaxDate();
    CEvent* result = nullptr;
    for (CEvent* event : *this) {
        if (!event)
            continue;
        const CDate latest = event->GetDate().GetLatestDate(swedish);
        // Both comparisons are strict: a latest date at or beyond the maximum does not count, and
        // of two events with the same latest date the one listed first stays the result.
        if (latest.IsEmpty() || !IsDateBefore(latest, limit) || !IsDateBefore(best, latest))
            continue;
        best = latest;
        result = event;
    }
    return result;
}

CPlace* CPlaces::FindByName(const QString& name) const
{
    for (CPlace* place : *this)
        if (place && place->GetName() == name)
            return place;
    return nullptr;
}

void CPlaces::Sort(int order)
{
    SortByKeys(*this, &CompareCaseSensitive, order, [](const CPlace& p) { return p.GetUniqueSortKey(); });
}

void CPlaces::Serialize(CArchive& ar)
{
    SerializePointerArray(ar, *this);
    if (ar.IsStoring() || !ArchiveVersionBelow(u"2.2"))
        return;
    // Old archives could list a place more than once: keep the first.
    RemoveRepeatedSlots(*this);
}

std::vector<bool> FindFirstOccurrences(const void* const* pointers, uint32_t count, bool dropNull)
{
    std::vector<bool> keep(count, false);
    std::unordered_set<const void*> seen;
    seen.reserve(count);
    // insert reports false for a pointer already seen. The slots A, null, A, null give keep, keep,
    // drop, drop; with dropNull the null test fails first and only slot 0 is kept.
    for (uint32_t i = 0; i < count; ++i)
        keep[i] = (pointers[i] != nullptr || !dropNull) && seen.insert(pointers[i]).second;
    return keep;
}

CSource* CSources::FindByName(const QString& name) const
{
    for (CSource* source : *this)
        if (source && source->GetName() == name)
            return source;
    return nullptr;
}

void CSources::Sort(int order)
{
    if (GetCount() < 2)
        return;
    SortByKeys(*this, &CompareCaseSensitive, order, [](const CSource& s) { return s.GetUniqueSortKey(); });
}

CMultimedias& CMultimedias::operator=(const CMultimedias& other)
{
    // Without this test RemoveAll would empty the very list that is to be copied.
    if (this == &other)
        return *this;
    RemoveAll();
    const uint32_t m = other.GetCount();
    // Sizing up first and then down to m leaves spare room for later additions: 3 records coming
    // into a list without capacity size it to 6, then to 3.
    if (GetCapacity() == 0 && m > 0)
        SetSize(2 * m);
    else if (GetCapacity() < m)
        SetSize(2 * m + 2);
    SetSize(m);
    for (uint32_t i = 0; i < m; ++i)
        SetAt(i, other.GetAt(i));
    return *this;
}

int64_t CMultimedias::MoveUp(const CMultimedia* item)
{
    const int64_t i = Find(item);
    if (i < 0)
        return GetCount();
    if (i > 0) {
        CMultimedia* before = GetAt(i - 1);
        SetAt(i - 1, GetAt(i));
        SetAt(i, before);
    }
    // This is the place before the move: an item at 2 now stands at 1, yet 2 is returned. An item
    // at 0 stays there, and one not in the list gives the count.
    return i;
}

int64_t CMultimedias::MoveDown(const CMultimedia* item)
{
    const int64_t i = Find(item);
    if (i < 0)
        return GetCount();
    if (i + 1 < GetCount()) {
        CMultimedia* after = GetAt(i + 1);
        SetAt(i + 1, GetAt(i));
        SetAt(i, after);
    }
    return i;
}

void CMultimedias::FreePictures()
{
    // Documents are passed over, so only the other items give up their pictures.
    for (CMultimedia* item : *this)
        if (item && !item->IsDocument())
            item->FreePicture();
}

} // namespace Tolvhus
