// Helpers of the date tests: a date of any kind, and a check of all fields.
#pragma once

#include "dates/Date.h"

#include <gtest/gtest.h>

#include <QString>

namespace DateTest {

// A date of the kind with the given fields; interpreted and text-only dates
// take the text.
inline Tolvhus::CDate MakeDate(int32_t kind, int16_t y, uint8_t m = 0, uint8_t d = 0, int16_t y2 = 0,
                               uint8_t m2 = 0, uint8_t d2 = 0, const QString& text = QStringLiteral("x"))
{
    using Tolvhus::CDate;
    CDate date;
    switch (kind) {
    case CDate::Exact: date.SetExact(y, m, d); break;
    case CDate::From: date.SetFrom(y, m, d); break;
    case CDate::To: date.SetTo(y, m, d); break;
    case CDate::FromTo: date.SetFromTo(y, m, d, y2, m2, d2); break;
    case CDate::Before: date.SetBefore(y, m, d); break;
    case CDate::After: date.SetAfter(y, m, d); break;
    case CDate::Between: date.SetBetween(y, m, d, y2, m2, d2); break;
    case CDate::About: date.SetAbout(y, m, d); break;
    case CDate::Estimated: date.SetEstimated(y, m, d); break;
    case CDate::Interpreted: date.SetInterpreted(y, m, d, text); break;
    case CDate::TextOnly: date.SetText(text); break;
    default: break;
    }
    return date;
}

inline void ExpectFields(const Tolvhus::CDate& d, int32_t kind, int16_t y, uint8_t m, uint8_t day, int16_t y2,
                         uint8_t m2, uint8_t d2, const QString& text)
{
    EXPECT_EQ(d.GetKind(), kind);
    EXPECT_EQ(d.GetYear(), y);
    EXPECT_EQ(d.GetMonth(), m);
    EXPECT_EQ(d.GetDay(), day);
    EXPECT_EQ(d.GetSecondYear(), y2);
    EXPECT_EQ(d.GetSecondMonth(), m2);
    EXPECT_EQ(d.GetSecondDay(), d2);
    EXPECT_EQ(d.GetText(), text);
}

} // namespace DateTest
