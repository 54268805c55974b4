/*
 * Collects the pictures of a set of persons into entries, one for each distinct picture, and sorts
 * them. The constructor does the whole job: a hash from picture key to entry index finds pictures
 * already met, and one of the two sorts follows once the list is complete. The sort by date needs
 * a date for each entry, so a picture without one gets an estimate from the events of its persons
 * and their close relatives. Sort keys are computed once per entry and travel with the entries
 * through the exchanges.
 */
#include "reports/PhotoEntries.h"

#include "dates/Calendar.h"
#include "dates/Date.h"
#include "model/Event.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <QHash>
#include <QString>

#include <tuple>
#include <vector>

namespace Tolvhus {

namespace {

// Only years are compared, so an event in the default's own year leaves the default in place: with
// a default of 3 May 2024, an event in February 2024 changes nothing. A null person, such as an
// unknown father, gives the default.
CDate GetEarliestEventDate(const CPerson* person, const CDate& defaultDate)
{
    CDate result(defaultDate);
    if (!person)
        return result;
    for (const CEvent* event : person->GetEvents()) {
        if (event && !event->GetDate().IsEmpty() && event->GetDate().GetYear() < result.GetYear())
            result.Copy(event->GetDate());
    }
    return result;
}

CDate GetEarliestEventDateOf(const CPersons& persons, const CDate& defaultDate)
{
    CDate result(defaultDate);
    for (const CPerson* person : persons) {
        const CDate date = GetEarliestEventDate(person, defaultDate);
        if (IsDateBefore(date, result))
            result.Copy(date);
    }
    return result;
}

// The year moved by the offset, as a date of that year alone.
CDate ShiftedYear(const CDate& date, int offset, const CDate& defaultDate)
{
    // A date no earlier than the default means that no event was found to go by, so the default is
    // returned unshifted. Otherwise a child's 1950 with offset -25 gives 1925, with month and day
    // 0.
    if (!IsDateBefore(date, defaultDate))
        return CDate(defaultDate);
    CDate shifted;
    shifted.SetExact(static_cast<int16_t>(date.GetYear() + offset), 0, 0);
    return shifted;
}

// What the date comparison looks at, taken once per entry.
struct DateKey {
    bool has = false;
    std::tuple<int, int, int> early;
    std::tuple<int, int, int> late;
    QString text;
};

DateKey MakeDateKey(const CDate& date)
{
    const CCalendarSwedish calendar;
    DateKey key;
    const CDate early = date.GetEarliestDate(calendar);
    key.has = early.GetKind() != CDate::Empty;
    key.text = date.GetText();
    if (key.has) {
        const CDate late = date.GetLatestDate(calendar);
        key.early = {early.GetYear(), early.GetMonth(), early.GetDay()};
        key.late = {late.GetYear(), late.GetMonth(), late.GetDay()};
    }
    return key;
}

// The order of IsDateBefore.
bool IsKeyBefore(const DateKey& a, const DateKey& b)
{
    // Entries without a date come before dated ones and are ordered among themselves by their
    // text.
    if (!a.has)
        return b.has || QString::compare(a.text, b.text, Qt::CaseSensitive) < 0;
    if (!b.has)
        return false;
    if (a.early != b.early)
        return a.early < b.early;
    return a.late < b.late;
}

// The exchange sort: entry a swaps with every later entry that comes
// before it.
template <typename Key, typename Less>
void ExchangeSort(CArray<PhotoEntryType>& entries, std::vector<Key>& keys, Less less)
{
    // After pass a, position a holds its final entry. Equal keys may change their order: 2, 2', 1
    // becomes 1, 2', 2. The test a + 1 < n also holds for an empty list, where n - 1 would wrap
    // around.
    const uint32_t n = entries.GetCount();
    for (uint32_t a = 0; a + 1 < n; ++a) {
        for (uint32_t i = a + 1; i < n; ++i) {
            if (less(keys[i], keys[a])) {
                std::swap(entries[a], entries[i]);
                std::swap(keys[a], keys[i]);
            }
        }
    }
}

} // namespace

CDate EstimatePhotoDate(const PhotoEntryType& entry, const CDate& defaultDate)
{
    CDate result(defaultDate);
    if (!entry.Persons)
        return result;
    for (const CPerson* person : *entry.Persons) {
        if (!person)
            continue;
        const CDate candidates[] = {
            GetEarliestEventDate(person, defaultDate),
            GetEarliestEventDateOf(person->GetPartners(), defaultDate),
            GetEarliestEventDateOf(person->GetSiblings(), defaultDate),
            ShiftedYear(GetEarliestEventDateOf(person->GetChildren(), defaultDate), -25, defaultDate),
            ShiftedYear(GetEarliestEventDate(person->GetFather(), defaultDate), 25, defaultDate),
            ShiftedYear(GetEarliestEventDate(person->GetMother(), defaultDate), 25, defaultDate),
        };
        // The candidates stand in order of preference. The first one before the result so far is
        // taken and the person's others are passed over: own events from 1950 win over a sibling's
        // from 1940. The next person must then suggest something before 1950.
        for (const CDate& candidate : candidates) {
            if (IsDateBefore(candidate, result)) {
                result.Copy(candidate);
                break;
            }
        }
    }
    return result;
}

CPhotoEntries::CPhotoEntries(const CPersons& persons, bool firstPhotoOnly, int32_t sortOrder, bool oneOccurrence)
{
    QHash<QString, uint32_t> byKey;
    std::vector<CMultimedia*> pictures;
    for (CPerson* person : persons) {
        if (!person)
            continue;
        pictures.clear();
        if (firstPhotoOnly) {
            if (CMultimedia* first = person->GetFirstPhoto())
                pictures.push_back(first);
        } else {
            for (CMultimedia* item : person->GetMultimedias())
                if (item && !item->IsDocument())
                    pictures.push_back(item);
        }
        for (CMultimedia* picture : pictures) {
            const QString key = picture->GetFile() + picture->GetDate().GetSortKey() + picture->GetNote().GetText(NoteBoth);
            const auto found = byKey.constFind(key);
            if (found == byKey.cend()) {
                PhotoEntryType entry;
                entry.Picture = picture;
                entry.Persons = new CPersons;
                Add(entry);
                byKey.insert(key, GetCount() - 1);
                // The stored entry points to the same list, so the person added here shows up in
                // it.
                entry.Persons->Add(person);
            } else if (!oneOccurrence) {
                CPersons* listed = GetAt(found.value()).Persons;
                // From the eleventh person on, the picture keeps its entry but the person is not
                // listed.
                if (listed->GetCount() < MaxPersons)
                    listed->Add(person);
            }
        }
    }
    if (sortOrder == 1)
        SortByName();
    else
        SortByDate();
}

CPhotoEntries::~CPhotoEntries()
{
    for (PhotoEntryType& entry : *this) {
        delete entry.Persons;
        // Still null after a sort by name, which delete accepts.
        delete entry.SortDate;
        entry.Persons = nullptr;
        entry.SortDate = nullptr;
    }
}

void CPhotoEntries::SortByDate()
{
    // Taken once, so that all estimates share one default even if midnight passes during the sort.
    const CDate today = CDate::Today();
    std::vector<DateKey> keys;
    keys.reserve(GetCount());
    for (PhotoEntryType& entry : *this) {
        const CDate& own = entry.Picture->GetDate();
        entry.SortDate = new CDate(own.GetKind() == CDate::Empty ? EstimatePhotoDate(entry, today) : own);
        keys.push_back(MakeDateKey(*entry.SortDate));
    }
    ExchangeSort(*this, keys, IsKeyBefore);
}

void CPhotoEntries::SortByName()
{
    std::vector<QString> keys;
    keys.reserve(GetCount());
    // An empty key sorts first.
    for (const PhotoEntryType& entry : *this)
        keys.push_back(entry.Persons->GetCount() > 0 && entry.Persons->GetAt(0) ? entry.Persons->GetAt(0)->GetSortKey(1)
                                                                                  : QString());
    ExchangeSort(*this, keys, [](const QString& a, const QString& b) { return QString::compare(a, b) < 0; });
}

} // namespace Tolvhus
