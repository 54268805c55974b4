// An almanac for record tests: only the canonical names are real.
#pragma once

#include "almanac/Almanac.h"
#include "almanac/AlmanacNameList.h"

#include <QString>

#include <ostream>

namespace AlmanacTest {

// Gives record code an almanac whose one working answer is GetCanonicalName, which reads the
// program's own name list by number. The remaining queries return an empty text, a default date, a
// null record, zero or false, and PrepareYear does nothing. The class adds no state, so a single
// constant instance can serve any number of calls and years. Str turns the text views that the
// records hand back into QStrings, and PrintTo lets a failed comparison show them as readable
// text.
class CNamesOnlyAlmanac : public Tolvhus::CAlmanac {
public:
    CNamesOnlyAlmanac() : CAlmanac(nullptr) {}

    using Text = Tolvhus::StringType<char16_t>;
    Text GetCountryName() const override { return {}; }
    Tolvhus::CCalendarDate GetMinDate() const override { return {}; }
    Tolvhus::CCalendarDate GetMaxDate() const override { return {}; }
    int32_t GetTimeZoneOffset() const override { return 0; }
    bool IsLeapDay(const Tolvhus::CCalendarDate&) const override { return false; }
    bool IsShiftedByLeapDay(const Tolvhus::CCalendarDate&) const override { return false; }
    Text GetMonthHeading(int32_t, int32_t) const override { return {}; }
    Text GetMonthName(int32_t) const override { return {}; }
    Text GetMonthAbbreviation(int32_t) const override { return {}; }
    int32_t GetWeekNumber(int32_t) const override { return 0; }
    bool HasWeekNumbers(int32_t) const override { return false; }
    int32_t GetLastDayOfWeek(int32_t) const override { return 0; }
    Text GetWeekdayHeading(int32_t, int32_t) const override { return {}; }
    Text GetWeekdayName(int32_t) const override { return {}; }
    Text GetWeekdayAbbreviation(int32_t) const override { return {}; }
    Text GetCanonicalName(int32_t number) const override { return Tolvhus::GetAlmanacName(number); }
    Tolvhus::CAlmanacTexts GetNameDayTexts(int32_t, bool) const override { return {}; }
    const Tolvhus::CAlmanacDay* GetNameDay(int32_t, int32_t) const override { return nullptr; }
    const Tolvhus::CAlmanacDay* GetFixedDay(uint32_t) const override { return nullptr; }
    const Tolvhus::CAlmanacDay* GetMovableFeast(uint32_t) const override { return nullptr; }
    void PrepareYear(int32_t) override {}
};

// The view's characters as a QString.
inline QString Str(Tolvhus::StringType<char16_t> text)
{
    // The cast relies on QChar and char16_t having the same size and layout. QString copies
    // exactly GetLength() characters, so the result outlives the view and needs no closing zero. A
    // null view gives a null QString, which compares equal to an empty one.
    return QString(reinterpret_cast<const QChar*>(text.GetData()), text.GetLength());
}

} // namespace AlmanacTest

// Readable QStrings in failure messages.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}
