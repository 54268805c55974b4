// Where a canonical name occurs in the almanac: on which fixed days and name
// days and at which movable feasts, each with its entry, and the rule notes
// of the feasts concerned.
#pragma once

#include "almanac/tables/AlmanacName.h"
#include "foundation/Array.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

struct CAlmanacOccurrence {
    CAlmanacName m_entry;
    int32_t m_nMonth = 0;  // 1..12 for a fixed day or name day; 0 for a movable feast
    int32_t m_nDay = 0;    // 1..31, or 0 for a movable feast
    uint8_t m_nMovable = 1;
};

class CAlmanacOccurrences : public CArray<CAlmanacOccurrence> {
public:
    // Orders by first year with exchanges of pairs (not a stable order:
    // first years 1600, 1600, 1500 give the third, the second, the first).
    void SortByFirstYear();
    // Joins occurrences on the same place (movable flag, month, day), of the
    // same red flag and name, whose years overlap or touch; the first keeps
    // its period form.
    void MergeRanges();
    void RemoveAt(uint32_t index);
};

struct AlmanacNameInfoType {
    AlmanacNameInfoType() = default;
    AlmanacNameInfoType(const QString& notes, const CAlmanacOccurrences& occurrences)
        : m_notes(notes), m_occurrences(occurrences)
    {
    }

    // The distinct non-empty period forms, sorted without regard to case;
    // equal texts keep the order in which they were first seen.
    CArray<StringType<char16_t>> GetSpellings() const;

    QString m_notes; // the notes of the feasts, separated by a blank line
    CAlmanacOccurrences m_occurrences;
};

} // namespace Tolvhus
