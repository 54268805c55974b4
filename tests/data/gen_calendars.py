#!/usr/bin/env python3
"""Writes the calendar fixtures of the date tests, computed independently of
the program: Gregorian day numbers from Python's proleptic `datetime`, Julian
day numbers by counting days from Julian 0001-01-01 (day number 1721424),
Easter from dateutil, and the Swedish, Danish and Norwegian calendars by
walking day by day through their historical month lengths.

Run once from this folder:  python3 gen_calendars.py
Writes calendar_years.csv, calendar_nordic_months.csv and
calendar_nordic_easter.csv.
"""
import datetime
from dateutil.easter import easter, EASTER_JULIAN, EASTER_WESTERN

GREGORIAN_ORDINAL_OFFSET = 1721425   # date(2000, 1, 1).toordinal() + this = 2451545
JULIAN_EPOCH = 1721424               # Julian 0001-01-01
assert datetime.date(2000, 1, 1).toordinal() + GREGORIAN_ORDINAL_OFFSET == 2451545

CUMULATIVE = [0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334]


def gregorian_jdn(y, m, d):
    """Proleptic Gregorian; years below 1 shifted by whole 400-year cycles."""
    shift = 0
    while y < 1:
        y += 400
        shift += 146097
    return datetime.date(y, m, d).toordinal() + GREGORIAN_ORDINAL_OFFSET - shift


def julian_leap(y):
    return y % 4 == 0          # Python's modulo: works for years <= 0 too


def julian_jdn(y, m, d):
    """Days counted from Julian 0001-01-01 (astronomical years, year 0 leap)."""
    days = 365 * (y - 1) + (y - 1) // 4          # floor division
    days += CUMULATIVE[m - 1] + (1 if m > 2 and julian_leap(y) else 0) + d - 1
    return JULIAN_EPOCH + days


def gregorian_weekday(y, m, d):
    """0 Sunday .. 6 Saturday, from datetime."""
    return datetime.date(y, m, d).isoweekday() % 7


def write_years():
    years = list(range(-4711, 1, 11)) + list(range(1, 2100))
    with open("calendar_years.csv", "w") as f:
        f.write("# year,julian 01-01,julian 03-01,gregorian 01-01,gregorian 03-01,"
                "weekday of gregorian 01-01 (0 Sunday; -1 before year 1),"
                "julian easter,gregorian easter (day numbers; 0 = not given)\n")
        for y in years:
            wd = gregorian_weekday(y, 1, 1) if y >= 1 else -1
            je = ge = 0
            if y >= 1:
                e = easter(y, EASTER_JULIAN)            # a Julian calendar date
                je = julian_jdn(e.year, e.month, e.day)
                e = easter(y, EASTER_WESTERN)
                ge = gregorian_jdn(e.year, e.month, e.day)
            f.write(f"{y},{julian_jdn(y, 1, 1)},{julian_jdn(y, 3, 1)},"
                    f"{gregorian_jdn(y, 1, 1)},{gregorian_jdn(y, 3, 1)},{wd},{je},{ge}\n")


def february(kind, y):
    if kind == "swedish":
        if y == 1700:
            return 28                    # the Julian leap day was dropped
        if y == 1712:
            return 30                    # and given back as 30 February
        if y == 1753:
            return 17                    # 17 February followed by 1 March
    else:
        if y == 1700:
            return 18                    # 18 February followed by 1 March
    if y < 1700:
        return 29 if julian_leap(y) else 28
    return 29 if (y % 4 == 0 and y % 100 != 0) or y % 400 == 0 else 28


def month_length(kind, y, m):
    if m == 2:
        return february(kind, y)
    return 30 if m in (4, 6, 9, 11) else 31


FIRST_YEAR, LAST_YEAR = 1690, 1760


def walk(kind):
    """Day number of every day of the calendar, walked one day at a time."""
    n = julian_jdn(FIRST_YEAR, 1, 1)
    days = {}
    for y in range(FIRST_YEAR, LAST_YEAR + 1):
        for m in range(1, 13):
            for d in range(1, month_length(kind, y, m) + 1):
                days[(y, m, d)] = n
                n += 1
    return days


def write_nordic_months(swedish, danish):
    # The walks must land on the right day after each change.
    assert swedish[(1700, 2, 28)] == julian_jdn(1700, 2, 28)
    assert swedish[(1712, 3, 1)] == julian_jdn(1712, 3, 1)
    assert swedish[(1753, 2, 17)] == julian_jdn(1753, 2, 17)
    assert swedish[(1753, 3, 1)] == gregorian_jdn(1753, 3, 1)
    assert danish[(1700, 2, 18)] == julian_jdn(1700, 2, 18)
    assert danish[(1700, 3, 1)] == gregorian_jdn(1700, 3, 1)
    with open("calendar_nordic_months.csv", "w") as f:
        f.write("# year,month,swedish day number of the 1st,swedish days,"
                "danish day number of the 1st,danish days\n")
        for y in range(FIRST_YEAR, LAST_YEAR + 1):
            for m in range(1, 13):
                f.write(f"{y},{m},{swedish[(y, m, 1)]},{month_length('swedish', y, m)},"
                        f"{danish[(y, m, 1)]},{month_length('danish', y, m)}\n")


def swedish_date_of(n, swedish):
    for key, value in swedish.items():
        if value == n:
            return key
    raise KeyError(n)


def write_nordic_easter(swedish):
    # Swedish Easter: the computus in force, moved by a week where Sweden
    # kept another Sunday.
    week_earlier = {1705, 1709, 1711, 1744}
    week_later = {1802, 1805, 1818}
    # Cross-check of the rules above with the Easter dates kept in Sweden.
    kept = {1700: (4, 1), 1701: (4, 21), 1702: (4, 6), 1703: (3, 29), 1704: (4, 17), 1705: (4, 2),
            1706: (3, 25), 1707: (4, 14), 1708: (4, 5), 1709: (4, 18), 1710: (4, 10), 1711: (3, 26),
            1741: (3, 22), 1742: (3, 14), 1744: (3, 18), 1745: (4, 7), 1747: (3, 22), 1748: (4, 3),
            1750: (3, 18), 1751: (3, 31), 1752: (3, 22), 1802: (4, 25), 1805: (4, 21), 1818: (3, 29)}
    gregorian_years_1741 = {1741, 1742, 1744, 1745, 1747, 1748, 1750, 1751, 1752}
    with open("calendar_nordic_easter.csv", "w") as f:
        f.write("# year,swedish easter as year-month-day,swedish day number,danish day number\n")
        for y in range(1583, 2100):
            if y < 1741 or (y < 1753 and y not in gregorian_years_1741):
                e = easter(y, EASTER_JULIAN)
                n = julian_jdn(e.year, e.month, e.day)
            else:
                e = easter(y, EASTER_WESTERN)
                n = gregorian_jdn(e.year, e.month, e.day)
            if y in week_earlier:
                n -= 7
            if y in week_later:
                n += 7
            assert (n + 1) % 7 == 0, y       # a Sunday
            if y < FIRST_YEAR:
                sy, sm, sd = e.year, e.month, e.day      # Julian, as Sweden then
            elif y < 1753:
                sy, sm, sd = swedish_date_of(n, swedish)
            else:
                g = datetime.date.fromordinal(n - GREGORIAN_ORDINAL_OFFSET)
                sy, sm, sd = g.year, g.month, g.day
            if y in kept:
                assert (sm, sd) == kept[y], (y, sm, sd)
            if y >= 1700:
                e = easter(y, EASTER_WESTERN)
                dn = gregorian_jdn(e.year, e.month, e.day)
            else:
                e = easter(y, EASTER_JULIAN)
                dn = julian_jdn(e.year, e.month, e.day)
            f.write(f"{y},{sy:04d}-{sm:02d}-{sd:02d},{n},{dn}\n")


if __name__ == "__main__":
    write_years()
    sw = walk("swedish")
    write_nordic_months(sw, walk("danish"))
    write_nordic_easter(sw)
