// The almanac window's views as the user meets them: a 31-day month filled
// and drawn row by row (names, feasts, moon phases, week numbers), the name
// index built, sorted and drawn for the first time, and the year's feast
// days filled. Goals: the month under 5 ms, the index and the feasts under
// 50 ms each.
#include "almanac/AlmanacIds.h"
#include "almanac/CalendarAlmanacView.h"
#include "almanac/CalendarFeastsView.h"
#include "almanac/CalendarFrame.h"
#include "almanac/CalendarIndexView.h"
#include "platform/AppIdentity.h"
#include "platform/PainterDC.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

using Clock = std::chrono::steady_clock;

double Milliseconds(Clock::time_point start)
{
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // The window keeps its layout in settings of its own.
    Platform::SetAppIdentity({QStringLiteral("OvrelundBench"), QStringLiteral("Tolvhus"), QStringLiteral("OvrelundBench")});
    QWidget owner;
    CCalendarFrame* window = ShowCalendarWindow(&owner, 2025, 1, 1);
    CAlmanac* almanac = window->GetAlmanac();
    CCalendarAlmanacListBox* month = window->GetMonthView()->GetList();

    // A month of 31 days in another year each round, so that every round
    // computes its year too; drawn row by row on a picture as the list does.
    const int rounds = 40;
    CImageDC dc(400, 2000);
    auto drawMonth = [&](int round, double& filling) {
        const Clock::time_point fill = Clock::now();
        month->FillMonth(almanac->DateToDayNumber({1900 + round * 3, 7, 15}), almanac, false);
        filling += Milliseconds(fill);
        int y = 0;
        for (int row = 0; row < month->count(); ++row) {
            const int h = month->GetRowHeight(row);
            month->DrawRow(&dc, CRect(0, y, 400, y + h), RGB(163, 21, 21), month->GetItemData(row));
            y += h;
        }
    };
    // The first month loads the fonts and the moon icons.
    double filling = 0;
    Clock::time_point start = Clock::now();
    drawMonth(-1, filling);
    const double first = Milliseconds(start);
    double worst = 0;
    filling = 0;
    start = Clock::now();
    for (int r = 0; r < rounds; ++r) {
        const Clock::time_point one = Clock::now();
        drawMonth(r, filling);
        worst = std::max(worst, Milliseconds(one));
    }
    std::printf("month of 31 days filled and drawn: %.3f ms on average (filling %.3f ms), %.3f ms at worst, "
                "the very first %.1f ms (goal 5 ms)\n",
                Milliseconds(start) / rounds, filling / rounds, worst, first);

    // The name index: built, sorted, the first row selected and the rows
    // the list shows drawn.
    window->resize(420, 700);
    window->Execute(ID_CALENDAR_INDEX_VIEW);
    CCalendarIndexView* index = window->GetIndexView();
    const int indexRounds = 10;
    worst = 0;
    start = Clock::now();
    for (int r = 0; r < indexRounds; ++r) {
        const Clock::time_point one = Clock::now();
        index->BuildIndex();
        index->GetList()->SortItems();
        index->GetList()->SelectItem(0);
        index->GetList()->viewport()->grab();
        worst = std::max(worst, Milliseconds(one));
    }
    std::printf("name index of %d rows built, sorted and drawn: %.2f ms on average, %.2f ms at worst (goal 50 ms)\n",
                index->GetList()->GetItemCount(), Milliseconds(start) / indexRounds, worst);

    // The feast days of a year, another year each round.
    CCalendarFeastListCtrl* feasts = window->GetFeastsView()->GetList();
    worst = 0;
    start = Clock::now();
    int rows = 0;
    for (int r = 0; r < rounds; ++r) {
        const Clock::time_point one = Clock::now();
        int32_t out = 0;
        feasts->FillYear(almanac, almanac->DateToDayNumber({1700 + r * 7, 3, 1}), out);
        rows += feasts->GetItemCount();
        worst = std::max(worst, Milliseconds(one));
    }
    std::printf("feast days of a year filled (%d rows on average): %.2f ms on average, %.2f ms at worst (goal 50 ms)\n",
                rows / rounds, Milliseconds(start) / rounds, worst);
    window->close();
    Platform::ClearAppIdentity();
    return 0;
}
