// The record collections: serializable lists of records that do not own
// them. Each is stored as a 32-bit count and one object reference a slot.
#pragma once

#include "foundation/Array.h"

#include <algorithm>
#include <vector>
#include "model/Event.h"
#include "model/Multimedia.h"
#include "model/Place.h"
#include "model/Source.h"

namespace Tolvhus {

// Slots reserved at once while a collection is read; a count beyond it (in a
// damaged file) grows the array as the elements actually arrive, doubling,
// instead of reserving memory for elements that are not there.
inline constexpr uint32_t kMaxReservedSlots = 1u << 20;

// Reading a collection: empties it and reserves room for its count, or for as
// many elements as the bytes left in the stream can hold (each takes at least
// the two bytes of a null reference), whichever is less.
template <typename T>
void PrepareToRead(CArchive& ar, CPointerArray<T>& array, uint32_t count)
{
    array.RemoveAll();
    uint32_t reserve = std::min(count, kMaxReservedSlots);
    if (const qint64 left = ar.GetBytesLeft(); left >= 0)
        reserve = uint32_t(std::min<qint64>(reserve, left / 2));
    if (array.GetCapacity() < reserve) {
        array.SetSize(reserve);
        array.SetSize(0);
    }
}

// Writes the count and an object reference a slot, or reads them back, each
// of the element's class; the elements of a list that owns them must be new
// in the stream.
template <typename T>
void SerializePointerArray(CArchive& ar, CPointerArray<T>& array, bool owned = false)
{
    if (ar.IsStoring()) {
        ar << array.GetCount();
        for (T* p : array)
            ar.WriteObject(p);
        return;
    }
    uint32_t count = 0;
    ar >> count;
    PrepareToRead(ar, array, count);
    for (uint32_t i = 0; i < count; ++i) {
        T* p = nullptr;
        if (owned)
            ReadOwned(ar, p);
        else
            ar >> p;
        array.Add(p);
    }
}

// The same in steps (CArchive::SerializeInSteps), for collections of records
// that refer to one another: the first call also handles the count, each call
// one element, whose reference ends the step. Returns false, having handled
// nothing, once every element is done; the caller's step may then go on.
template <typename T>
bool SerializePointerArrayStep(CArchive& ar, CPointerArray<T>& array, CArchiveStep& step)
{
    if (!step.m_bCounted) {
        step.m_bCounted = true;
        step.m_nIndex = 0;
        if (ar.IsStoring()) {
            step.m_nCount = array.GetCount();
            ar << step.m_nCount;
        } else {
            ar >> step.m_nCount;
            PrepareToRead(ar, array, step.m_nCount);
        }
    }
    if (step.m_nIndex >= step.m_nCount)
        return false;
    if (ar.IsStoring()) {
        ar.WriteObjectEndingStep(array.GetAt(step.m_nIndex++));
    } else {
        T* p = nullptr;
        ReadEndingStep(ar, p);
        array.Add(p);
        ++step.m_nIndex;
    }
    return true;
}

// Which slots hold the first occurrence of their pointer (and, with
// `dropNull`, a pointer at all), in one pass.
std::vector<bool> FindFirstOccurrences(const void* const* pointers, uint32_t count, bool dropNull);

// Removes the slots that repeat an earlier slot's pointer (and, with
// `dropNull`, the empty slots); the rest keep their order.
template <typename T>
void RemoveRepeatedSlots(CPointerArray<T>& array, bool dropNull = false)
{
    const std::vector<bool> keep = FindFirstOccurrences(
        reinterpret_cast<const void* const*>(array.GetData()), array.GetCount(), dropNull);
    uint32_t n = 0;
    for (uint32_t i = 0; i < array.GetCount(); ++i) {
        if (keep[i])
            array.SetAt(n++, array.GetAt(i));
    }
    array.SetSize(n);
}

class CEvents : public CObject, public CPointerArray<CEvent> {
    OVL_DECLARE_SERIAL(CEvents)
public:
    // Order 0 ascending, 1 descending.
    void Sort(int order = 0);
    void SortByDate(int order = 0);
    CEvent* FindLatestEvent() const;
    // The events belong to their person or family.
    void Serialize(CArchive& ar) override { SerializePointerArray(ar, *this, true); }
};

class CPlaces : public CObject, public CPointerArray<CPlace> {
    OVL_DECLARE_SERIAL(CPlaces)
public:
    CPlace* FindByName(const QString& name) const;
    void Sort(int order = 0);
    void Serialize(CArchive& ar) override;
};

class CSources : public CObject, public CPointerArray<CSource> {
    OVL_DECLARE_SERIAL(CSources)
public:
    CSource* FindByName(const QString& name) const;
    void Sort(int order = 0);
    void Serialize(CArchive& ar) override { SerializePointerArray(ar, *this); }
};

class CMultimedias : public CObject, public CPointerArray<CMultimedia> {
    OVL_DECLARE_SERIAL(CMultimedias)
public:
    CMultimedias() = default;
    CMultimedias(const CMultimedias& other) : CObject(other), CPointerArray<CMultimedia>() { *this = other; }
    // Shares the other list's records.
    CMultimedias& operator=(const CMultimedias& other);
    int64_t MoveUp(const CMultimedia* item);
    int64_t MoveDown(const CMultimedia* item);
    void FreePictures();
    // The records belong to their person.
    void Serialize(CArchive& ar) override { SerializePointerArray(ar, *this, true); }
};

// The picture list of archives of version "0.5"; only read.
class CPhotos : public CObject, public CPointerArray<CPhoto> {
    OVL_DECLARE_SERIAL(CPhotos)
public:
    void Serialize(CArchive& ar) override { SerializePointerArray(ar, *this, true); }
};

} // namespace Tolvhus
