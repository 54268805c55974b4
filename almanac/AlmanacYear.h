// What the almanac computes for one year: the day number of 1 January, the
// feast codes of every day and the moon phase of every day. The base class
// computes the moon phases (Jean Meeus, Astronomical Algorithms, 1st
// edition, chapter 47); the Swedish year adds the feast codes, the Danish
// year nothing. Years are made only by CreateAlmanacYearSwedish and
// CreateAlmanacYearDanish.
#pragma once

#include "almanac/tables/AlmanacDay.h"
#include "foundation/Array.h"

#include <cstdint>

namespace Tolvhus {

class CAlmanac;

class CAlmanacYear {
public:
    // Day slots from 1 January on; enough for every year of the Swedish
    // calendar, the 367 days of 1712 included.
    static constexpr int32_t DaySlots = 372;

    enum : uint8_t { NewMoon = 0, FirstQuarter = 1, FullMoon = 2, LastQuarter = 3, NoPhase = 4 };

    // One phase of one lunation: the local day and hour.
    struct PhaseMoment {
        int32_t m_nDayNumber = 0;
        int32_t m_nHour = 0;
    };

    virtual ~CAlmanacYear();

    // Stores the almanac and the year, finds 1 January in the almanac's
    // calendar and computes the moon phases.
    virtual void Compute(const CAlmanac* almanac, int32_t year);

    // The record of a feast code.
    virtual const CAlmanacDay* GetFeast(uint32_t code) const = 0;

    // Appends the code to the day's list; a day outside the window is ignored.
    void AddCode(int32_t dayNumber, uint32_t code);
    // The code list of a day index 0..371; empty for any other index.
    const CArray<uint32_t>& GetCodes(int32_t dayIndex) const;
    // The texts of the day's codes, code by code in list order.
    CAlmanacTexts GetTexts(int32_t dayNumber, bool canonical) const;
    // The records of the day's codes, in list order.
    CAlmanacDays GetFeastDays(int32_t dayNumber) const;
    // 0 new moon, 1 first quarter, 2 full moon, 3 last quarter, 4 none.
    uint8_t GetMoonPhase(int32_t dayNumber) const;

    // Weekday searches in the almanac's calendar; the day itself counts.
    int32_t SundayOnOrAfter(int32_t dayNumber) const;
    int32_t SaturdayOnOrAfter(int32_t dayNumber) const;
    int32_t SundayOnOrBefore(int32_t dayNumber) const;

    void ComputeMoonPhases();
    // k0 counts lunations from the new moon of 6 January 2000; phase 0..3.
    PhaseMoment ComputePhase(int32_t k0, int32_t phase) const;

    const CAlmanac* GetAlmanac() const { return m_pAlmanac; }
    int32_t GetYearNumber() const { return m_nYear; }
    int32_t GetFirstDay() const { return m_nFirstDay; }

protected:
    CAlmanacYear();
    CAlmanacYear(const CAlmanacYear&) = delete;
    CAlmanacYear& operator=(const CAlmanacYear&) = delete;

    // Index of a day number in the window, or -1.
    int32_t DayIndex(int32_t dayNumber) const;

    const CAlmanac* m_pAlmanac = nullptr;
    int32_t m_nYear = 0;
    int32_t m_nFirstDay = 0;
    CArray<CArray<uint32_t>> m_codes;
    uint8_t m_phases[DaySlots] = {};
};

} // namespace Tolvhus
