// The rows of the almanac's name index: a name row (a canonical name on a
// date, or as a movable feast, for a span of years) or a reference row (an
// older form of a name pointing to the modern one). The texts point into
// the almanac's constant tables.
#pragma once

#include "foundation/Array.h"
#include "foundation/StringType.h"

#include <cstdint>

namespace Tolvhus {

class CAlmanacIndex {
public:
    enum : int { kName = 0, kReference = 1 };
    virtual ~CAlmanacIndex() = default;

    int m_nKind = kName;
    StringType<char16_t> m_text;
    uint8_t m_nRed = 0;

protected:
    explicit CAlmanacIndex(int kind) : m_nKind(kind) {}
};

class CAlmanacIndexName : public CAlmanacIndex {
public:
    CAlmanacIndexName() : CAlmanacIndex(kName) {}

    // Takes the other's years when the spans overlap or touch.
    bool Merge(const CAlmanacIndexName& other);

    uint8_t m_nDay = 0;   // 0 for a movable feast
    uint8_t m_nMonth = 0; // 0 for a movable feast
    int16_t m_nFirstYear = 0;
    int16_t m_nLastYear = 0;
};

class CAlmanacIndexReference : public CAlmanacIndex {
public:
    CAlmanacIndexReference() : CAlmanacIndex(kReference) {}

    StringType<char16_t> m_target; // the canonical name the form stands for
};

// The name rows of one name and date while the index is built; it does not
// own them.
class CAlmanacIndexNameArray : public CPointerArray<CAlmanacIndexName> {
public:
    // Joins the rows of equal red flag whose years overlap or touch, deleting
    // the rows taken in, until no such pair is left.
    void MergeRanges();
};

} // namespace Tolvhus
