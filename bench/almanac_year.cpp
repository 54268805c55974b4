// The Swedish almanac as its views ask it: for every day of a year the
// name-day texts, feast texts, movable feasts, moon phase and week number;
// the computation of one year alone; and every almanac year from 1585 to
// 2100 in turn. Also reports the start-up cost of the constant tables.
#include "almanac/AlmanacSwedish.h"
#include "almanac/AlmanacTables.h"
#include "almanac/tables/NameDayTables.h"
#include "dates/Calendar.h"

#include <chrono>
#include <cstdint>
#include <cstdio>

using namespace Tolvhus;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main()
{
    Clock::time_point start = Clock::now();
    AlmanacNameDayMonths(1);
    const double nameDays = Milliseconds(start);
    start = Clock::now();
    AlmanacFixedDays();
    AlmanacMonthHeadings();
    AlmanacWeekdayNames();
    AlmanacMovableFeasts();
    std::printf("building the tables: name days %.3f ms, other tables %.3f ms\n", nameDays, Milliseconds(start));

    CAlmanacSwedish almanac(new CCalendarSwedish);
    const int rounds = 20;
    for (int32_t year : {1700, 1753, 2026}) {
        const int32_t first = almanac.DateToDayNumber({year, 1, 1});
        const int32_t last = almanac.DateToDayNumber({year, 12, 31});
        uint64_t texts = 0;
        start = Clock::now();
        for (int r = 0; r < rounds; ++r) {
            almanac.PrepareYear(year - 1); // start from another cached year
            for (int32_t day = first; day <= last; ++day) {
                texts += almanac.GetNameDayTexts(day, false).GetCount();
                texts += almanac.GetFeastTexts(day, false).GetCount();
                texts += almanac.GetMovableFeasts(day).GetCount();
                texts += almanac.GetMoonPhase(day);
                texts += almanac.GetWeekNumber(day);
            }
        }
        const double whole = Milliseconds(start) / rounds;
        start = Clock::now();
        for (int r = 0; r < rounds; ++r)
            almanac.PrepareYear(year);
        std::printf("year %d: every day as the views ask %.3f ms (goal 5 ms), PrepareYear %.3f ms [%llu]\n", year,
                    whole, Milliseconds(start) / rounds, static_cast<unsigned long long>(texts));
    }

    start = Clock::now();
    for (int32_t year = 1585; year <= 2100; ++year)
        almanac.PrepareYear(year);
    const double all = Milliseconds(start);
    std::printf("every year 1585-2100 (516 years): %.1f ms, %.3f ms a year\n", all, all / 516);
    return 0;
}
