// What the person record asks of the popups beside the pointer, of the
// relationship search and of the relative counting: narrow hooks that the person-editing and kinship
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

// A person's ancestors through all lines: father links, mother links and
// the number of generations.
struct AncestorStatisticsType {
    uint32_t m_nMaleAncestors = 0;
    uint32_t m_nFemaleAncestors = 0;
    uint32_t m_nAncestorGenerations = 0;
};

// A person's relatives by kind, in the order the statistics popup shows them.
struct RelativeStatisticsType {
    uint32_t m_nSiblings = 0;
    uint32_t m_nHalfSiblings = 0;
    uint32_t m_nFirstCousins = 0;
    uint32_t m_nHalfFirstCousins = 0;
    uint32_t m_nSecondCousins = 0;
    uint32_t m_nHalfSecondCousins = 0;
    uint32_t m_nThirdCousins = 0;
    uint32_t m_nHalfThirdCousins = 0;
    uint32_t m_nFourthCousins = 0;
    uint32_t m_nHalfFourthCousins = 0;
    uint32_t m_nChildren = 0;
    uint32_t m_nGrandchildren = 0;
    uint32_t m_nGreatGrandchildren = 0;
    uint32_t m_nDescendants = 0;
    uint32_t m_nDescendantGenerations = 0;
};

// The counts of ancestors and relatives that the statistics popup shows.
class CRelativeCounting {
public:
    virtual ~CRelativeCounting() = default;
    virtual AncestorStatisticsType GetAncestorStatistics(CPerson* person) = 0;
    virtual RelativeStatisticsType GetRelativeStatistics(CPerson* person) = 0;
    virtual uint32_t GetAncestorGenerationCount(CPerson* person) = 0;
    // Ancestor positions of generation g (parents 1) that hold a person.
    virtual uint32_t CountAncestorsInGeneration(CPerson* person, uint32_t generation) = 0;
    // Different persons among those positions.
    virtual uint32_t CountDistinctAncestorsInGeneration(CPerson* person, CPersons& persons,
                                                        uint32_t generation) = 0;
};

// Installs the counting (null removes it); returns the previous one.
CRelativeCounting* SetRelativeCounting(CRelativeCounting* counting);
CRelativeCounting* GetRelativeCounting();

} // namespace Tolvhus
