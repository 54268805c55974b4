// Typed date examples, written once with placeholders and rendered in each of
// the seven input formats; shared by the grammar and the parsing tests.
#pragma once

#include "foundation/StringType.h"

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace OvlDateTest {

// The length is passed explicitly, so a text with a zero unit inside, such as the seven units of
// 1900\0 x in the garbage test, is handed over at its full size. Callers keep the string in a
// variable until the match and the checks after it are done.
inline Tolvhus::StringType<char16_t> View(const std::u16string& text)
{
    return Tolvhus::StringType<char16_t>(text.data(), static_cast<int32_t>(text.size()));
}

// Makes a text printable for failure messages. Each unit from 0x80 up becomes one question mark,
// so från reads fr?n. Different texts can come out alike, so the result is no use for comparing.
inline std::string Narrow(const std::u16string& text)
{
    std::string out;
    for (char16_t c : text)
        out += c < 0x80 ? char(c) : '?';
    return out;
}

// A zero month means a year alone, a zero day a month and year. Dates before Christ keep a
// positive year here and have an era word beside them, as 44 with fk.
struct DateParts {
    int32_t year = 0;
    int32_t month = 0;
    int32_t day = 0;
};

// One date as typed in an input format, month and day with two digits.
inline std::u16string RenderDate(const DateParts& d, int32_t format)
{
    // Three ints of at most eleven characters and two separators need 35 places, so no form is cut
    // short.
    char buffer[64];
    const int y = d.year, m = d.month, dd = d.day;
    // Format 6 has no separators, so the year must be padded to four digits for the parts to be
    // told apart: year 44, month 3, day 15 gives 00440315, where format 0 gives 44-03-15.
    if (format == 6) {
        // The month is tested before the day, here and below, so a day without a month is dropped.
        if (m == 0)
            std::snprintf(buffer, sizeof buffer, "%04d", y);
        else if (dd == 0)
            std::snprintf(buffer, sizeof buffer, "%04d%02d", y, m);
        else
            std::snprintf(buffer, sizeof buffer, "%04d%02d%02d", y, m, dd);
    } else if (m == 0) {
        std::snprintf(buffer, sizeof buffer, "%d", y);
    } else if (dd == 0) {
        // Indexed by format, which must be 0 to 5 here. Formats 0, 1 and 5 put the year first and
        // the others the month, so a changed entry needs the condition below changed with it: both
        // arguments are ints, and a wrong order would compile and swap them. May 1900 gives 1900
        // 05 in format 1 and 05.1900 in format 4.
        static const char* const monthForms[] = {"%d-%02d", "%d %02d", "%02d-%d", "%02d %d", "%02d.%d", "%d.%02d"};
        if (format == 0 || format == 1 || format == 5)
            std::snprintf(buffer, sizeof buffer, monthForms[format], y, m);
        else
            std::snprintf(buffer, sizeof buffer, monthForms[format], m, y);
    } else {
        // Format 1 starts with the year but puts the day before the month, so 12 May 1900 is 1900
        // 12/05. Format 0 is handled by the default.
        switch (format) {
        case 1: std::snprintf(buffer, sizeof buffer, "%d %02d/%02d", y, dd, m); break;
        case 2: std::snprintf(buffer, sizeof buffer, "%02d-%02d-%d", dd, m, y); break;
        case 3: std::snprintf(buffer, sizeof buffer, "%02d/%02d %d", dd, m, y); break;
        case 4: std::snprintf(buffer, sizeof buffer, "%02d.%02d.%d", dd, m, y); break;
        case 5: std::snprintf(buffer, sizeof buffer, "%d.%02d.%02d", y, m, dd); break;
        default: std::snprintf(buffer, sizeof buffer, "%d-%02d-%02d", y, m, dd); break;
        }
    }
    // The buffer holds only ASCII, so widening char by char gives correct UTF-16.
    return std::u16string(buffer, buffer + std::char_traits<char>::length(buffer));
}

// What the grammar should leave after a match. Eras are in lower case, F.Kr. becoming f.kr., and
// the text comes without its parentheses. Parts that were not typed stay zero or empty.
struct ExpectedMatch {
    DateParts date1;
    DateParts date2;
    std::u16string era;
    std::u16string era2;
    std::u16string text;
};

// A typed text with "%1" and "%2" standing for the two dates.
struct DateExample {
    // A pattern without placeholders, such as 1234567890, is the same text in each format.
    std::u16string pattern;
    DateParts date1 = {};
    DateParts date2 = {};
    int32_t alternative = -1;  // grammar alternative, -1 for no match
    std::u16string era = u"";
    std::u16string era2 = u"";
    std::u16string text = u"";
    // Where parsing succeeds, the table's kind is the alternative plus one. An alternative of 0 or
    // more with kind -1 is a text the grammar accepts but parsing refuses, as mellan 1910 och
    // 1900.
    int32_t kind = -1;         // date kind after parsing, -1 when parsing fails

    // Goes through the pattern once and never rescans inserted dates. In format 4, från %1 till %2
    // with 12 May and 1 June 1900 becomes från 12.05.1900 till 01.06.1900.
    std::u16string Render(int32_t format) const
    {
        std::u16string out;
        for (std::size_t i = 0; i < pattern.size(); ++i) {
            if (pattern[i] == u'%' && i + 1 < pattern.size() && (pattern[i + 1] == u'1' || pattern[i + 1] == u'2')) {
                out += RenderDate(pattern[i + 1] == u'1' ? date1 : date2, format);
                // Steps over the digit of the placeholder; otherwise %1 with 1900 would give
                // 19001.
                ++i;
            } else {
                out += pattern[i];
            }
        }
        return out;
    }

    // The fields the grammar leaves: only those of the dates the pattern types.
    ExpectedMatch Expected() const
    {
        // A refused text must leave nothing behind, even when the row has a date: o %1 with 1900
        // expects year 0.
        if (alternative < 0)
            return {};
        const bool hasFirst = pattern.find(u"%1") != std::u16string::npos;
        const bool hasSecond = pattern.find(u"%2") != std::u16string::npos;
        return {hasFirst ? date1 : DateParts{}, hasSecond ? date2 : DateParts{}, era, era2, text};
    }
};

// The list is built on the first call and shared by later ones, so the returned reference stays
// valid. Each row must hold in all seven formats; forms peculiar to one format belong in the
// grammar test.
inline const std::vector<DateExample>& DateExamples()
{
    const DateParts d1900 = {1900, 0, 0}, d1910 = {1910, 0, 0};
    const DateParts may1900 = {1900, 5, 0}, may12 = {1900, 5, 12};
    // The rows fix several limits: year 4999 passes and 5000 does not, a free text may have 36
    // units but not 37, and its leading blanks go while trailing ones stay. 31 February is
    // accepted. A range may have equal ends, and a month followed by its own year passes, but an
    // end before the start fails in parsing.
    static const std::vector<DateExample> examples = {
        // Exact dates: a year alone, a month and year, a full date.
        {.pattern = u"%1", .date1 = d1900, .alternative = 0, .kind = 1},
        {.pattern = u"%1", .date1 = may1900, .alternative = 0, .kind = 1},
        {.pattern = u"%1", .date1 = may12, .alternative = 0, .kind = 1},
        {.pattern = u"  %1  ", .date1 = may12, .alternative = 0, .kind = 1},
        {.pattern = u"%1", .date1 = {1900, 2, 31}, .alternative = 0, .kind = 1},
        {.pattern = u"%1", .date1 = {4999, 12, 31}, .alternative = 0, .kind = 1},
        // Qualifier words, full and shortened; no blank is needed after a word.
        {.pattern = u"från %1", .date1 = may12, .alternative = 1, .kind = 2},
        {.pattern = u"FR %1", .date1 = d1900, .alternative = 1, .kind = 2},
        {.pattern = u"till %1", .date1 = d1900, .alternative = 2, .kind = 3},
        {.pattern = u"t%1", .date1 = d1900, .alternative = 2, .kind = 3},
        {.pattern = u"fr %1 t %2", .date1 = d1900, .date2 = d1910, .alternative = 3, .kind = 4},
        {.pattern = u"från %1 till %2", .date1 = may12, .date2 = {1900, 6, 1}, .alternative = 3, .kind = 4},
        {.pattern = u"före %1", .date1 = d1900, .alternative = 4, .kind = 5},
        {.pattern = u"FÖR %1", .date1 = may1900, .alternative = 4, .kind = 5},
        {.pattern = u"efter %1", .date1 = d1900, .alternative = 5, .kind = 6},
        {.pattern = u"e %1", .date1 = d1900, .alternative = 5, .kind = 6},
        {.pattern = u"mellan %1 och %2", .date1 = d1900, .date2 = d1910, .alternative = 6, .kind = 7},
        {.pattern = u"m %1 o %2", .date1 = may12, .date2 = may12, .alternative = 6, .kind = 7},
        {.pattern = u"mellan %1 och %2", .date1 = {1900, 5, 0}, .date2 = d1900, .alternative = 6, .kind = 7},
        {.pattern = u"mellan %1 och %2", .date1 = d1910, .date2 = d1900, .alternative = 6, .kind = -1},
        {.pattern = u"från %1 till %2", .date1 = {1900, 6, 0}, .date2 = may1900, .alternative = 3, .kind = -1},
        {.pattern = u"mellan %1 och %2", .date1 = may12, .date2 = {1900, 5, 11}, .alternative = 6, .kind = -1},
        {.pattern = u"omkring %1", .date1 = d1900, .alternative = 7, .kind = 8},
        {.pattern = u"om %1", .date1 = d1900, .alternative = 7, .kind = 8},
        {.pattern = u"beräknat %1", .date1 = d1900, .alternative = 8, .kind = 9},
        {.pattern = u"b %1", .date1 = d1900, .alternative = 8, .kind = 9},
        {.pattern = u"o %1", .date1 = d1900, .alternative = -1},
        // Before Christ after each date.
        {.pattern = u"efter %1 fkr", .date1 = d1900, .alternative = 5, .era = u"fkr", .kind = 6},
        {.pattern = u"%1 F.Kr.", .date1 = d1900, .alternative = 0, .era = u"f.kr.", .kind = 1},
        {.pattern = u"%1fk", .date1 = {44, 3, 15}, .alternative = 0, .era = u"fk", .kind = 1},
        {.pattern = u"mellan %1 fkr och %2 f.k", .date1 = {50, 0, 0}, .date2 = {44, 0, 0}, .alternative = 6,
         .era = u"fkr", .era2 = u"f.k", .kind = 7},
        // Free texts.
        {.pattern = u"tolkat %1 (enligt kyrkboken)", .date1 = d1900, .alternative = 9, .text = u"enligt kyrkboken",
         .kind = 10},
        {.pattern = u"to %1 (x)", .date1 = d1900, .alternative = 9, .text = u"x", .kind = 10},
        {.pattern = u"tolkat %1", .date1 = d1900, .alternative = -1},
        {.pattern = u"(okänt år)", .alternative = 10, .text = u"okänt år", .kind = 11},
        {.pattern = u"()", .alternative = 10, .kind = 11},
        {.pattern = u"(   två blanka  )", .alternative = 10, .text = u"två blanka  ", .kind = 11},
        {.pattern = u"(" + std::u16string(36, u'x') + u")", .alternative = 10, .text = std::u16string(36, u'x'),
         .kind = 11},
        {.pattern = u"(" + std::u16string(37, u'x') + u")", .alternative = -1},
        {.pattern = u"abc)", .alternative = -1},
        // Parts out of range.
        {.pattern = u"%1", .date1 = {1900, 13, 1}, .alternative = -1},
        {.pattern = u"%1", .date1 = {1900, 1, 32}, .alternative = -1},
        {.pattern = u"%1", .date1 = {5000, 0, 0}, .alternative = -1},
        {.pattern = u"%1", .date1 = {1900, 0, 0}, .alternative = 0, .kind = 1},
        {.pattern = u"1234567890", .alternative = -1},
        {.pattern = u"1900 x", .alternative = -1},
        {.pattern = u"%1\r", .date1 = may12, .alternative = 0, .kind = 1},
        {.pattern = u"%1\nx", .date1 = may12, .alternative = -1},
    };
    return examples;
}

} // namespace OvlDateTest
