// Today's date fixed for a test: what the program makes of today (footers,
// ages, who may be living, the years counted back from today) stays the
// same on any day the tests run.
#pragma once

#include "dates/DateToday.h"

namespace OvlTest {

// Today is 15 June 2024 while the object lives; the clock counts again
// after it.
class FixedToday {
public:
    FixedToday() { Tolvhus::SetFixedToday(2024, 6, 15); }
    ~FixedToday() { Tolvhus::SetFixedToday(0, 0, 0); }
    FixedToday(const FixedToday&) = delete;
    FixedToday& operator=(const FixedToday&) = delete;
};

} // namespace OvlTest
