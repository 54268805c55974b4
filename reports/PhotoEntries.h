// The distinct pictures of a set of persons, each with the persons shown on
// it, sorted by date or by the first person's name. The photo album and the
// HTML5 site's photo pages list them.
#pragma once

#include "foundation/Array.h"

#include <cstdint>

namespace Tolvhus {

class CDate;
class CMultimedia;
class CPerson;
class CPersons;

struct PhotoEntryType {
    CMultimedia* Picture = nullptr; // not owned
    CPersons* Persons = nullptr;    // owned; at most ten, in the order met
    CDate* SortDate = nullptr;      // owned; set by the sort by date
};

class CPhotoEntries : public CArray<PhotoEntryType> {
public:
    // A picture is the same entry when its stored path, date and note (with
    // the confidential part) are the same. Sort order 0 by date, 1 by the
    // first person's name; with one occurrence only the first person met is
    // listed.
    CPhotoEntries(const CPersons& persons, bool firstPhotoOnly, int32_t sortOrder, bool oneOccurrence);
    ~CPhotoEntries() override;
    CPhotoEntries(const CPhotoEntries&) = delete;
    CPhotoEntries& operator=(const CPhotoEntries&) = delete;

    static constexpr uint32_t MaxPersons = 10;

private:
    void SortByDate();
    void SortByName();
};

// The date a picture was probably taken when it has none: the earliest of
// what its persons' events, their partners', siblings', children's (25 years
// back) and parents' (25 years on) suggest, else the default.
CDate EstimatePhotoDate(const PhotoEntryType& entry, const CDate& defaultDate);

} // namespace Tolvhus
