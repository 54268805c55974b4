// The calendar calculator's slowest recalculations, as typing triggers them:
// 10000 days added to 1700-01-01 in the Swedish calendar (counted one day at
// a time) and the difference of 1585-01-01 and 2099-12-31.
#include "almanac/CalendarCalculatorDialog.h"
#include "almanac/CalendarDateEdit.h"
#include "app/controls/EditControls.h"
#include "app/controls/StaticRichEdit.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

using Clock = std::chrono::steady_clock;

// Returns the mean time of a round. The round number is passed to f so that it can set a different
// value each time; rounds must be above zero because it divides the total.
template <class F> double Milliseconds(int rounds, F&& f)
{
    const Clock::time_point start = Clock::now();
    for (int i = 0; i < rounds; ++i)
        f(i);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / rounds;
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    ShowCalendarCalculator();
    CCalendarCalculatorDialog* calculator = GetCalendarCalculator();

    CCalendarCalculatorPlusPage* plus = calculator->GetPlusPage();
    plus->GetDateEdit()->setText(QStringLiteral("1700-01-01"));
    // The value alternates so that every round changes the field. Round 0 sets 9999 and the last,
    // round 49, sets 10000, so the text printed below is the result for 10000 days.
    const double add = Milliseconds(50, [&](int i) { plus->GetDaysEdit()->SetValue(int32_t(i % 2 ? 10000 : 9999)); });
    std::printf("plus 10000 days from 1700-01-01 (Swedish): %.3f ms a recalculation (goal 5 ms) -> %s\n", add,
                qPrintable(plus->GetDisplay()->GetText()));

    CCalendarCalculatorDiffPage* diff = calculator->GetDiffPage();
    // The fixed date is entered before the clock starts; only changes of the other date are timed,
    // again ending on the one named in the printout.
    diff->GetSecondDateEdit()->setText(QStringLiteral("1585-01-01"));
    const double difference = Milliseconds(50, [&](int i) {
        diff->GetDateEdit()->setText(i % 2 ? QStringLiteral("2099-12-31") : QStringLiteral("2099-12-30"));
    });
    std::printf("difference 1585-01-01 to 2099-12-31: %.3f ms a recalculation (goal 5 ms)\n", difference);
    // The dialog must go while the QApplication still exists; the page pointers above are not to
    // be used after this.
    DestroyCalendarCalculator();
    return 0;
}
