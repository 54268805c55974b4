// One year-ranged entry of an almanac table: a name on a name day, a fixed
// feast, a movable feast's name for a span of years, or a month or weekday
// heading. Entries point at constant program text and own nothing.
#pragma once

#include "foundation/StringType.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CAlmanac;

// A text of one day as the almanac shows it.
struct CAlmanacText {
    StringType<char16_t> m_text;
    uint8_t m_nRed = 0;       // copied from the entry
    uint8_t m_nCanonical = 0; // 1 when canonical names were asked for
};

class CAlmanacName {
public:
    // First and last year 0, black, no name number, no period form.
    constexpr CAlmanacName() = default;
    constexpr CAlmanacName(int16_t firstYear, int16_t lastYear, uint8_t red, int32_t nameNumber,
                           StringType<char16_t> periodForm)
        : m_nFirstYear(firstYear), m_nLastYear(lastYear), m_nRed(red), m_nNameNumber(nameNumber),
          m_periodForm(periodForm)
    {
    }
    // Every copy is a plain entry: the kind of the source survives only in
    // its red flag.
    constexpr CAlmanacName(const CAlmanacName& other) noexcept = default;
    constexpr CAlmanacName& operator=(const CAlmanacName& other) noexcept = default;
    virtual ~CAlmanacName() = default;

    // Inclusive at both ends; an entry running backwards applies in no year.
    bool AppliesIn(int32_t year) const
    {
        const auto y = static_cast<int16_t>(year);
        return m_nFirstYear <= y && y <= m_nLastYear;
    }

    // The period form, or with the canonical flag (or without a period form)
    // the almanac's canonical name of the number; empty for no number. The
    // red flag travels with the text. (Defined with the almanac.)
    CAlmanacText GetText(const CAlmanac& almanac, bool canonical) const;

    // Joins the other entry's years into this one's when the two spans
    // overlap or touch; false and nothing changed otherwise.
    bool Merge(const CAlmanacName& other);

    // "1953" for a single year, else "1585 - 1701".
    QString FormatYearRange() const;

    int16_t m_nFirstYear = 0;
    int16_t m_nLastYear = 0;
    uint8_t m_nRed = 0;
    int32_t m_nNameNumber = -1;
    StringType<char16_t> m_periodForm;
};

// The two kinds in which the tables are written; they differ only in the
// red flag their constructors set.
class CAlmanacSwedishBlackName : public CAlmanacName {
public:
    // An entry that only marks a period: no name number, no period form.
    constexpr CAlmanacSwedishBlackName(int16_t firstYear, int16_t lastYear)
        : CAlmanacName(firstYear, lastYear, 0, -1, {})
    {
    }
    constexpr CAlmanacSwedishBlackName(int16_t firstYear, int16_t lastYear, int32_t nameNumber,
                                       StringType<char16_t> periodForm = {})
        : CAlmanacName(firstYear, lastYear, 0, nameNumber, periodForm)
    {
    }
};

class CAlmanacSwedishRedName : public CAlmanacName {
public:
    constexpr CAlmanacSwedishRedName(int16_t firstYear, int16_t lastYear, int32_t nameNumber,
                                     StringType<char16_t> periodForm = {})
        : CAlmanacName(firstYear, lastYear, 1, nameNumber, periodForm)
    {
    }
};

} // namespace Tolvhus
