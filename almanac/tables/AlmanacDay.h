// One record of an almanac table: a text (a day's Latin saint name, a
// feast's rule note, a fixed day's note, or nothing) and its year-ranged
// entries in table order. Every table of the almanac is an array of these
// records; the containers below carry what the almanac hands to its views.
#pragma once

#include "almanac/tables/AlmanacName.h"
#include "foundation/Array.h"

#include <cstdint>

namespace Tolvhus {

class CAlmanac;

// A copy of a record's entries.
class CAlmanacNames : public CArray<CAlmanacName> {
};

// The texts of one day in the order in which they are shown.
class CAlmanacTexts : public CArray<CAlmanacText> {
};

class CAlmanacDay;

// The records that apply to a day; the records belong to their tables.
class CAlmanacDays : public CPointerArray<const CAlmanacDay> {
};

class CAlmanacDay {
public:
    // An empty record: no text, no entries, nothing allocated.
    constexpr CAlmanacDay() = default;

    // A record of the text and the given entries, each copied as a plain
    // entry into an array of exactly N. A failed allocation here happens
    // only while a table is built, and nothing there could recover: the
    // program ends.
    template <uint32_t N>
    CAlmanacDay(StringType<char16_t> text, const CAlmanacName (&entries)[N]) noexcept : m_text(text)
    {
        m_entries.SetSize(N, false);
        for (uint32_t i = 0; i < N; ++i)
            m_entries[i] = entries[i];
    }

    // A record with an empty text and one entry.
    explicit CAlmanacDay(const CAlmanacName& entry) noexcept : CAlmanacDay({}, {entry}) {}

    CAlmanacDay(CAlmanacDay&&) noexcept = default;
    CAlmanacDay& operator=(CAlmanacDay&&) noexcept = default;
    CAlmanacDay(const CAlmanacDay&) = delete;
    CAlmanacDay& operator=(const CAlmanacDay&) = delete;

    // A copy of the entries, in order.
    CAlmanacNames GetNames() const;

    // The texts of the entries that apply in the year, in entry order, one
    // per applying entry. (Defined with the almanac.)
    CAlmanacTexts GetTexts(const CAlmanac& almanac, int32_t year, bool canonical) const;

    StringType<char16_t> GetText() const { return m_text; }
    const CArray<CAlmanacName>& GetEntries() const { return m_entries; }
    uint32_t GetEntryCount() const { return m_entries.GetCount(); }
    bool IsEmpty() const { return m_text.IsEmpty() && m_entries.IsEmpty(); }

private:
    StringType<char16_t> m_text;
    CArray<CAlmanacName> m_entries;
};

// Record index of a month array of 31 records; an index above 30 gives the
// first record.
const CAlmanacDay* GetMonthDayRecord(const CAlmanacDay* month, uint32_t index);

} // namespace Tolvhus
