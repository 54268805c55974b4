// The record collections: serializable lists of records that do not own
// them. Each is stored as a 32-bit count and one object reference a slot.
#pragma once

#include "foundation/Array.h"

#include <algorithm>
#include "model/Event.h"
#include "model/Multimedia.h"
#include "model/Place.h"
#include "model/Source.h"

namespace Tolvhus {

// Slots reserved at once while a collection is read; a count beyond it (in a
// damaged file) grows the array as the elements actually arrive instead of
// reserving memory for elements that are not there.
inline constexpr uint32_t kMaxReservedSlots = 1u << 20;

// Writes the count and an object reference a slot, or reads them back, each
// of the element's class.
template <typename T>
void SerializePointerArray(CArchive& ar, CPointerArray<T>& array)
{
    if (ar.IsStoring()) {
        ar << array.GetCount();
        for (T* p : array)
            ar.WriteObject(p);
        return;
    }
    uint32_t count = 0;
    ar >> count;
    array.RemoveAll();
    array.SetSize(std::min(count, kMaxReservedSlots));
    for (uint32_t i = 0; i < count; ++i) {
        T* p = nullptr;
        ar >> p;
        if (i >= array.GetCount())
            array.SetSize(i + 1);
        array.SetAt(i, p);
    }
}

class CEvents : public CObject, public CPointerArray<CEvent> {
    OVL_DECLARE_SERIAL(CEvents)
public:
    // Order 0 ascending, 1 descending.
    void Sort(int order = 0);
    void SortByDate(int order = 0);
    CEvent* FindLatestEvent() const;
    void Serialize(CArchive& ar) override { SerializePointerArray(ar, *this); }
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
    void Serialize(CArchive& ar) override { SerializePointerArray(ar, *this); }
};

// The picture list of archives of version "0.5"; only read.
class CPhotos : public CObject, public CPointerArray<CPhoto> {
    OVL_DECLARE_SERIAL(CPhotos)
public:
    void Serialize(CArchive& ar) override { SerializePointerArray(ar, *this); }
};

} // namespace Tolvhus
