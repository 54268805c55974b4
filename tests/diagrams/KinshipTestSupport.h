// Helpers of the relationship tests: a path as its codes and persons, and a
// check that the search left no scratch marks behind.
#pragma once

#include "diagrams/Kinship.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <gtest/gtest.h>

#include <ostream>
#include <utility>
#include <vector>

// Texts read plainly in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace DiagramTest {

// A kinship whose clock moves one millisecond at every reading (the search
// reads it at its first step and then every 64 steps).
class SteppingKinship : public Tolvhus::CKinship {
public:
    explicit SteppingKinship(uint64_t budget) : CKinship(budget) {}

protected:
    uint64_t GetTickCount() const override { return m_nNow++; }

private:
    mutable uint64_t m_nNow = 1000;
};

using Step = std::pair<Tolvhus::CPerson*, int32_t>;

inline std::vector<Step> Steps(const Tolvhus::CKinship::Path& path)
{
    std::vector<Step> steps;
    for (const auto& element : path)
        steps.emplace_back(element.m_pPerson, element.m_nRelation);
    return steps;
}

inline std::vector<int32_t> Codes(const Tolvhus::CKinship::Path& path)
{
    std::vector<int32_t> codes;
    for (const auto& element : path)
        codes.push_back(element.m_nRelation);
    return codes;
}

// A path of the codes after the start element, persons left null.
inline Tolvhus::CKinship::Path PathOf(std::initializer_list<int32_t> codes)
{
    Tolvhus::CKinship::Path path;
    path.Add({nullptr, 0});
    for (int32_t code : codes)
        path.Add({nullptr, code});
    return path;
}

inline void ExpectMarksClear(const Tolvhus::CPersons& persons)
{
    // The search keeps its marks as walk marks: the transient marks that
    // other walks use stay as they were (none in these archives).
    for (const Tolvhus::CPerson* person : persons)
        ASSERT_EQ(person->GetMarks(), 0u) << person->GetGivenNames().toStdString() << " keeps a mark";
}

// Every path is ups, at most one sideways step, then downs.
inline void ExpectWellShaped(const Tolvhus::CKinship& kinship)
{
    for (uint32_t i = 0; i < kinship.GetPathCount(); ++i) {
        const auto codes = Codes(kinship.GetPath(i));
        ASSERT_FALSE(codes.empty());
        EXPECT_EQ(codes[0], 0);
        EXPECT_EQ(kinship.GetPath(i)[0].m_pPerson, kinship.GetPersonA());
        EXPECT_EQ(kinship.GetPath(i)[codes.size() - 1].m_pPerson, kinship.GetPersonB());
        int phase = 0; // 0 up, 1 after the sideways step or going down
        for (size_t k = 1; k < codes.size(); ++k) {
            const int32_t c = codes[k];
            if (c == 1 || c == 2) {
                EXPECT_EQ(phase, 0) << "path " << i << " goes up after going across or down";
            } else if (c >= 5 && c <= 8) {
                EXPECT_EQ(phase, 0) << "path " << i << " has a second sideways step";
                phase = 1;
            } else {
                EXPECT_TRUE(c == 3 || c == 4) << "code " << c;
                phase = 1;
            }
        }
    }
}

} // namespace DiagramTest
