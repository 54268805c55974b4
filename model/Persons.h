// CPersons: a list of persons that remembers how it is sorted, so that it
// can insert a person at its place, sort itself again and find a person by
// the beginning of the name. It never owns its persons.
#pragma once

#include "foundation/Array.h"
#include "platform/Archive.h"
#include "platform/Object.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CPerson;

class CPersons : public CObject, public CPointerArray<CPerson> {
    OVL_DECLARE_SERIAL(CPersons)
public:
    CPersons() = default;
    CPersons(const CPersons& other);
    CPersons& operator=(const CPersons& other);
    ~CPersons() override = default;

    // Appends the person; unless duplicates are allowed, a person already
    // listed is not added again.
    void Add(CPerson* person, bool allowDuplicate = true);
    // Removes the first slot that is the person, the later ones moving
    // down; whether it was there, and its index in `index` (0 when not).
    bool Remove(const CPerson* person, int64_t* index = nullptr);

    // Order 0 ascending, 1 descending; kind 1 to 22 of CPerson::GetSortKey.
    void Sort(int32_t order, int32_t kind);
    void Resort() { Sort(m_nSortOrder, m_nSortKind); }
    // Sorts ascending by the kind alone (order 0 is stored with the kind):
    // persons alike in the kind keep their order in the list, whenever and
    // however the persons were made.
    void SortStable(int32_t kind);
    // Sorts into the order of children, a family's and a person's alike: by
    // the date of birth, else of christening, alone (SortStable). Children
    // whose dates do not order them keep their order in the list, which is
    // the file's or that of their adding, and stays the same when the
    // archive is saved and opened again.
    void SortAsChildren();
    void SortByThreeKeys(int32_t order, int32_t kind1, int32_t kind2, int32_t kind3);

    // The place of the key among the stored kind's keys, ascending.
    int64_t FindInsertPosition(const QString& key, int64_t first, int64_t last) const;
    // Inserts the person at its place by the stored kind; returns the index.
    int64_t InsertSorted(CPerson* person);
    // Appends the other's persons, then sorts by the stored kind.
    void Append(int32_t order, const CPersons& other);
    // Appends the persons and sorts by the stored order and kind, with the
    // result of Add of each and Resort. When this list is in that order
    // already and no added person's key equals a listed one's, only the
    // added persons are sorted and then merged in, one comparison a person.
    void AddAndResort(const CPersons& added);
    // Takes over the other's slots and sort state; the other is left empty.
    void MoveFrom(CPersons& other);
    // Type-ahead: the first person from the start whose name begins with
    // the text.
    bool FindByNamePrefix(const QString& text, int64_t start, int64_t& index) const;
    // Sets or clears the transient mark bits on every person.
    void SetMarks(uint32_t marks, bool set);
    // A number for a new walk over the persons' walk marks
    // (CPerson::GetWalkMarks), which then holds none. The numbers run
    // through every walk of the program; when they wrap round, the marks of
    // every person listed here are forgotten first.
    uint32_t BeginWalk();
    // Frees the cached bitmaps of every person's pictures (the picture
    // folder changed, or the views that showed them closed).
    void ReleasePictureCaches();

    int32_t GetSortOrder() const { return m_nSortOrder; }
    int32_t GetSortKind() const { return m_nSortKind; }

    // What a list made from this one (merged into, copied) was made from:
    // the made list still stands for this one while the state is equal.
    struct State {
        CPerson* const* Slots = nullptr;
        uint32_t Count = 0;
        int32_t SortOrder = 0;
        int32_t SortKind = 0;
        bool operator==(const State&) const = default;
    };
    State GetState() const { return {GetData(), GetCount(), m_nSortOrder, m_nSortKind}; }

    void Serialize(CArchive& ar) override;

private:
    int32_t m_nSortOrder = 0;
    int32_t m_nSortKind = 0;
};

// New empty collections; throw CException code 1 when memory runs out.
CPersons* NewPersons();
CPersons* NewPersonsWithCapacity(uint32_t capacity);

} // namespace Tolvhus
