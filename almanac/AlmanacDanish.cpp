/*
 * Supplies the Danish month and weekday names, date limits and time offset, and answers each table
 * lookup with an empty record, so the shared code in CAlmanac runs unchanged and finds no names or
 * feasts. PrepareYear builds a CAlmanacYearDanish through CreateAlmanacYearDanish and stores it as
 * the cached year, from which the moon phases are read. The records and names are constants, so
 * the pointers and texts handed out stay valid.
 */
#include "almanac/AlmanacDanish.h"

#include <memory>

namespace Tolvhus {

namespace {

// The empty tables, all constant-initialised.
constinit const CAlmanacDay s_nameDays[12][31];
// 12 * 31 records, one for each value of the fixed-day index.
constinit const CAlmanacDay s_fixedDays[372];
constinit const CAlmanacDay s_movableFeast;

constexpr StringType<char16_t> s_monthNames[12] = {
    MakeStringType(u"Januar"),
    MakeStringType(u"Februar"),
    MakeStringType(u"Marts"),
    MakeStringType(u"April"),
    MakeStringType(u"Maj"),
    MakeStringType(u"Juni"),
    MakeStringType(u"Juli"),
    MakeStringType(u"August"),
    MakeStringType(u"September"),
    MakeStringType(u"Oktober"),
    MakeStringType(u"November"),
    MakeStringType(u"December"),
};
// Starts with Sunday, since weekday 0 is Sunday.
constexpr StringType<char16_t> s_weekdayNames[7] = {
    MakeStringType(u"Søndag"),
    MakeStringType(u"Mandag"),
    MakeStringType(u"Tirsdag"),
    MakeStringType(u"Onsdag"),
    MakeStringType(u"Torsdag"),
    MakeStringType(u"Fredag"),
    MakeStringType(u"Lørdag"),
};

} // namespace

CAlmanacDanish::CAlmanacDanish(CCalendar* calendar) : CAlmanac(calendar) {}

StringType<char16_t> CAlmanacDanish::GetCountryName() const
{
    return MakeStringType(u"Danmark");
}

CCalendarDate CAlmanacDanish::GetMinDate() const
{
    return {1500, 1, 1};
}

CCalendarDate CAlmanacDanish::GetMaxDate() const
{
    return {2005, 12, 31};
}

int32_t CAlmanacDanish::GetTimeZoneOffset() const
{
    return 1;
}

bool CAlmanacDanish::IsLeapDay(const CCalendarDate&) const
{
    // With no leap day, no date counts as shifted by one either.
    return false;
}

bool CAlmanacDanish::IsShiftedByLeapDay(const CCalendarDate&) const
{
    return false;
}

StringType<char16_t> CAlmanacDanish::GetMonthHeading(int32_t month, int32_t) const
{
    return GetMonthName(month);
}

StringType<char16_t> CAlmanacDanish::GetMonthName(int32_t month) const
{
    // Months count from 1 and the array from 0; a month outside 1 to 12 gives an empty text.
    return month < 1 || month > 12 ? StringType<char16_t>() : s_monthNames[month - 1];
}

StringType<char16_t> CAlmanacDanish::GetMonthAbbreviation(int32_t month) const
{
    // The first three characters, so "Januar" gives "Jan". The shortest name, "Maj", has exactly
    // three.
    return month < 1 || month > 12 ? StringType<char16_t>() : StringType<char16_t>(s_monthNames[month - 1].GetData(), 3);
}

int32_t CAlmanacDanish::GetWeekNumber(int32_t) const
{
    return 0;
}

bool CAlmanacDanish::HasWeekNumbers(int32_t) const
{
    return true;
}

int32_t CAlmanacDanish::GetLastDayOfWeek(int32_t) const
{
    return 0;
}

StringType<char16_t> CAlmanacDanish::GetWeekdayHeading(int32_t weekday, int32_t) const
{
    return GetWeekdayName(weekday);
}

StringType<char16_t> CAlmanacDanish::GetWeekdayName(int32_t weekday) const
{
    return weekday < 0 || weekday > 6 ? StringType<char16_t>() : s_weekdayNames[weekday];
}

StringType<char16_t> CAlmanacDanish::GetWeekdayAbbreviation(int32_t weekday) const
{
    // The first two UTF-16 units, in which ø counts as one: "Søndag" gives "Sø".
    return weekday < 0 || weekday > 6 ? StringType<char16_t>() : StringType<char16_t>(s_weekdayNames[weekday].GetData(), 2);
}

StringType<char16_t> CAlmanacDanish::GetCanonicalName(int32_t nameNumber) const
{
    return nameNumber == 0 ? MakeStringType(u"Abbe") : StringType<char16_t>();
}

CAlmanacTexts CAlmanacDanish::GetNameDayTexts(int32_t, bool) const
{
    return {};
}

const CAlmanacDay* CAlmanacDanish::GetNameDay(int32_t month, int32_t day) const
{
    if (month < 1 || month > 12 || day < 1 || day > 31)
        return nullptr;
    // The test above admits day 31 in every month, so 30 February also gets a record.
    return &s_nameDays[month - 1][day - 1];
}

const CAlmanacDay* CAlmanacDanish::GetFixedDay(uint32_t index) const
{
    // The index is unsigned, so a negative value converted to it is large and also lands on record
    // 0.
    return &s_fixedDays[index >= 372 ? 0 : index];
}

const CAlmanacDay* CAlmanacDanish::GetMovableFeast(uint32_t) const
{
    return &s_movableFeast;
}

void CAlmanacDanish::PrepareYear(int32_t year)
{
    CAlmanacYear* computed = CreateAlmanacYearDanish(this, year);
    // The old year is deleted only after the new one is complete. If creating it throws, the
    // cached year stays as it was.
    delete m_pYear;
    m_pYear = computed;
}

const CAlmanacDay* CAlmanacYearDanish::GetFeast(uint32_t) const
{
    return &s_movableFeast;
}

CAlmanacYear* CreateAlmanacYearDanish(const CAlmanac* almanac, int32_t year)
{
    // The constructor is private and open to this friend function, which std::make_unique could
    // not use. The unique_ptr frees the year if Compute throws.
    std::unique_ptr<CAlmanacYearDanish> created(new CAlmanacYearDanish);
    created->Compute(almanac, year);
    // Ownership passes to the caller; PrepareYear stores the pointer in m_pYear.
    return created.release();
}

} // namespace Tolvhus
