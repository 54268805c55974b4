// What the person record asks of the popups beside the pointer and of the
// relationship search: narrow hooks that the person-editing and kinship
// layers implement, so that the records never include a window. While no
// popup hooks are installed nothing opens; while no relationship search is
// installed every search finds nothing.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>

namespace Tolvhus {

class CMultimedias;
class CNote;
class CPerson;
class CPersons;

// The six popups. Each call builds the popup without a parent, gives it
// its content, shows it modally at the screen point and destroys it.
class CPersonPopupHooks {
public:
    virtual ~CPersonPopupHooks() = default;

    virtual void ShowEventsAndNotes(int32_t x, int32_t y, CPerson* person) = 0;
    virtual void ShowStatistics(int32_t x, int32_t y, CPerson* person) = 0;
    // The popup keeps the pictures (photos) or the links among the items.
    virtual void ShowPhotos(int32_t x, int32_t y, const CMultimedias& items) = 0;
    virtual void ShowLinks(int32_t x, int32_t y, const CMultimedias& items) = 0;
    virtual void ShowToDo(int32_t x, int32_t y, const CNote& note) = 0;
    // Two relationship texts and whether the search was complete.
    virtual void ShowKinship(int32_t x, int32_t y, const QString& text1, const QString& text2, int32_t complete) = 0;
};

CPersonPopupHooks* SetPersonPopupHooks(CPersonPopupHooks* hooks);
CPersonPopupHooks* GetPersonPopupHooks();

// One relationship search.
class CKinshipSearch {
public:
    virtual ~CKinshipSearch() = default;
    // Finds the relationships from a to b among the persons; false when the
    // search was incomplete.
    virtual bool Compute(CPersons& persons, CPerson* a, CPerson* b) = 0;
    // The wording of at most n of the relationships found.
    virtual QString GetText(int32_t n) const = 0;
};

// Makes relationship searches with a time budget in milliseconds.
class CKinshipFactory {
public:
    virtual ~CKinshipFactory() = default;
    virtual std::unique_ptr<CKinshipSearch> MakeKinship(uint32_t budgetMilliseconds) = 0;
};

CKinshipFactory* SetKinshipFactory(CKinshipFactory* factory);
CKinshipFactory* GetKinshipFactory();

// The time budget of the relationship search behind the kinship popup.
constexpr uint32_t kKinshipBudgetMilliseconds = 100000;

} // namespace Tolvhus
