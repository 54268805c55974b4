// The statistics chart element: its values, its steps and its drawing on a
// recording context with fixed text metrics (every character 10 twips
// wide), and the chart page with its example.
#include "tests/reports/ReportTestSupport.h"

#include "app/controls/Pickers.h"
#include "platform/PropertySheet.h"
#include "platform/RecordingDC.h"
#include "platform/TextMeasure.h"
#include "reports/ReportStatistics.h"
#include "reports/ReportStatisticsPages.h"

#include <QAbstractButton>

#include <climits>

using namespace Tolvhus;
using Chart = CReportStatistics::CChart;
using Rec = CRecordingDC::Record;
using Kind = CRecordingDC::Kind;

namespace {

// The chart's geometry as its drawing defines it, for a rectangle and the
// fixed metrics (10 twips a character): u, the axes and the data area.
struct Geometry {
    // The y axis points upwards, so yTop is larger than yBase and h is negative. A value v
    // therefore lies at yBase - h * v / max, above the base line.
    int32_t u, x0, x1, yBase, yTop, h;
};

// For the rectangle (0, 5000, 9000, 0) and the values 10, 5, 7, 3, 1 this gives u = 200, x0 = 0 +
// 20 + 400 = 420, x1 = 9000 - 400 - 5 - 50 = 8545, yBase = 500, yTop = 4200 and h = -3700.
Geometry GeometryOf(const Chart& chart, const CRect& r, int32_t size = 100)
{
    const auto width = [](int64_t number) { return int32_t(QString::number(number).size() * 10); };
    Geometry g{};
    g.u = 2 * size;
    // INT_MIN marks a chart without values. It must not be measured as a number, so its width
    // counts as 0.
    const int32_t wLast = chart.GetLastClass() == INT_MIN ? 0 : width(chart.GetLastClass());
    const int32_t wMax = chart.GetMaxValue() == INT_MIN ? 0 : width(chart.GetMaxValue());
    g.x0 = r.left + wMax + 2 * g.u;
    g.x1 = r.right - 2 * g.u - wLast / 2 - int32_t(chart.GetXLabel().size() * 10);
    g.yBase = r.bottom + 5 * g.u / 2;
    g.yTop = r.top - 4 * g.u;
    g.h = g.yBase - g.yTop;
    return g;
}

class ChartDrawing : public ::testing::Test {
protected:
    void SetUp() override
    {
        // In MM_TWIPS y grows upwards, which is why the rectangles in these tests have a top
        // larger than their bottom.
        m_dc.SetMapMode(MM_TWIPS);
        m_dc.SetTextMeasurer(&m_fixed);
    }
    void Draw(Chart& chart, const CRect& rect)
    {
        // Earlier records are dropped, so the checks after a Draw see that drawing alone.
        m_dc.Clear();
        chart.Draw(&m_dc, &m_cache, rect);
    }
    std::vector<Rec> Of(Kind kind) const { return m_dc.GetRecords(kind); }
    // The number texts drawn at the height y (their cells' tops).
    std::vector<Rec> NumbersAt(int32_t y) const
    {
        std::vector<Rec> found;
        for (const Rec& r : Of(Kind::Text)) {
            // The flag is needed because toInt also returns 0 for a text that is no number, such
            // as a label.
            bool digits = false;
            r.text.toInt(&digits);
            if (digits && int32_t(r.y) == y)
                found.push_back(r);
        }
        return found;
    }
    // The numbers along the y axis (right-aligned left of it).
    std::vector<Rec> YNumbers(const Geometry& g) const
    {
        std::vector<Rec> found;
        for (const Rec& r : Of(Kind::Text)) {
            bool digits = false;
            r.text.toInt(&digits);
            // The first number of the x axis can begin left of x0, since it is centred on its
            // tick. Its height tells it apart from the numbers of the y axis.
            if (digits && r.x < g.x0 && int32_t(r.y) != g.yBase - g.u / 2)
                found.push_back(r);
        }
        return found;
    }

    CRecordingDC m_dc;
    CFontFactory m_cache;
    Platform::CFixedMeasurer m_fixed{10, 20};
};

// An empty list gives a chart with title, labels and appearance but no values.
Chart Filled(std::initializer_list<int32_t> values, int32_t type = 1, int32_t first = 0)
{
    Chart chart;
    // The first class comes before the values, because SetValue ignores classes below it and
    // counts its entries from it.
    chart.SetFirstClass(first);
    int32_t c = first;
    // The values go to consecutive classes: with first = 0, the list 10, 5, 7 fills the classes 0,
    // 1 and 2.
    for (const int32_t v : values)
        chart.SetValue(c++, v);
    chart.SetAppearance(type, RGB(10, 20, 30));
    chart.SetTitle(QStringLiteral("Ålder vid död"));
    chart.SetXLabel(QStringLiteral("Ålder"));
    chart.SetYLabel(QStringLiteral("Män"));
    return chart;
}

} // namespace

TEST(StatisticsChart, ValuesBelowTheFirstClassAreIgnoredAndTheArrayGrowsByAHundred)
{
    Chart chart;
    // Class -3 lies below the first class 0, so nothing is stored, no array is made and the
    // largest value stays unset.
    chart.SetValue(-3, 4);
    EXPECT_TRUE(chart.IsEmptyChart());
    EXPECT_EQ(chart.GetCapacity(), 0u);
    EXPECT_EQ(chart.GetMaxValue(), INT_MIN);

    chart.SetValue(250, 7);
    // The array reaches a hundred entries past the class that did not fit: 250 + 100 = 350.
    EXPECT_EQ(chart.GetCapacity(), 350u);
    EXPECT_EQ(chart.GetLastClass(), 250);
    EXPECT_EQ(chart.GetValue(250), 7);
    chart.SetValue(10, 2);
    EXPECT_EQ(chart.GetLastClass(), 250) << "the last class only grows";
    EXPECT_EQ(chart.GetMaxValue(), 7) << "the largest value only grows";
    EXPECT_EQ(chart.GetCapacity(), 350u);
    // Class 11 lies inside the array but was never set, so it must read 0 as well.
    EXPECT_EQ(chart.GetValue(11), 0);
    EXPECT_EQ(chart.GetValue(9999), 0) << "a class without an entry reads 0";
    // 349 is the last index of 350 entries and fits. Class 350 is the first that does not, and
    // makes the array grow to 450.
    chart.SetValue(349, 1);
    EXPECT_EQ(chart.GetCapacity(), 350u);
    chart.SetValue(350, 1);
    EXPECT_EQ(chart.GetCapacity(), 450u);

    // Relative to a first class other than 0.
    Chart months;
    months.SetFirstClass(1);
    // Class 0 is below the first class 1, so the 5 must leave no trace; the largest value further
    // down is 0, not 5.
    months.SetValue(0, 5);
    months.SetValue(12, 0);
    // Class 12 has index 12 - 1 = 11, and 11 + 100 = 111.
    EXPECT_EQ(months.GetCapacity(), 111u);
    EXPECT_EQ(months.GetLastClass(), 12);
    EXPECT_EQ(months.GetMaxValue(), 0);
}

TEST(StatisticsChart, NiceStepsRunOneTwoFive)
{
    // The step is the smallest of 1, 2, 5, 10, 20, 50 and so on that is not below x, and never
    // less than 1. Thus 5 stays 5 while 5.1 moves up to 10.
    const std::pair<double, int32_t> cases[] = {{-4, 1}, {0, 1},   {1, 1},    {1.2, 2},   {2, 2},    {2.5, 5},
                                                {5, 5},  {5.1, 10}, {10, 10}, {11, 20},   {20, 20},  {21, 50},
                                                {50, 50}, {51, 100}, {101, 200}, {499, 500}, {1001, 2000}};
    for (const auto& [x, step] : cases)
        EXPECT_EQ(Chart::GetNiceStep(x), step) << x;
}

TEST(StatisticsChart, SizeIsTheWidthAndFiveNinthsOfIt)
{
    Chart chart;
    // 9000 * 5 / 9 = 5000. The height of 100 passed in has no influence.
    EXPECT_EQ(chart.GetSize(nullptr, nullptr, {9000, 100}, {9000, 100}), CSize(9000, 5000));
    EXPECT_EQ(chart.GetWidthRange(nullptr, nullptr, 10).m_nMax, INT32_MAX);
    EXPECT_FALSE(chart.IsEmpty()) << "an empty chart is still drawn";
    EXPECT_EQ(chart.GetSplitHeight(nullptr, nullptr, 100), 0);
}

TEST_F(ChartDrawing, BarsAreThreeQuartersOfTheirClassInTheChosenBrush)
{
    const CRect rect(0, 5000, 9000, 0);
    // Types 1 and 2 share the geometry and differ only in the brush.
    for (const int32_t type : {1, 2}) {
        Chart chart = Filled({10, 5, 7, 3, 1}, type);
        Draw(chart, rect);
        const Geometry g = GeometryOf(chart, rect);
        const std::vector<Rec> rects = Of(Kind::Rectangle);
        ASSERT_FALSE(rects.empty());
        EXPECT_EQ(rects.front().rect, rect) << "the frame first";
        // The frame is a rectangle too, so it is taken off before the bars are counted.
        std::vector<Rec> bars(rects.begin() + 1, rects.end());
        ASSERT_EQ(bars.size(), 5u) << "one bar per class";
        // Kept as a fraction; here (8545 - 420) / 5 = 1625.
        const double w = double(g.x1 - g.x0) / 5;
        const int32_t values[] = {10, 5, 7, 3, 1};
        for (int i = 0; i < 5; ++i) {
            // Each edge is truncated from i * w on its own, so neighbouring classes meet exactly
            // and rounding errors do not add up along the axis.
            const int32_t xa = g.x0 + int32_t(i * w), xb = g.x0 + int32_t((i + 1) * w);
            // An eighth of the class is left free on either side. Class 0 runs from 420 to 2045,
            // so its bar runs from 623 to 1842. The value 5 of class 1 gives the top 500 + 3700 *
            // 5 / 10 = 2350.
            const CRect expected(xa + int32_t(w / 8), g.yBase - g.h * values[i] / 10, xb - int32_t(w / 8), g.yBase);
            EXPECT_EQ(bars[i].rect, expected) << "type " << type << ", class " << i;
            EXPECT_EQ(bars[i].brushColor, RGB(10, 20, 30));
            EXPECT_EQ(bars[i].brushStyle, type == 1 ? BS_SOLID : BS_HATCHED);
            if (type == 2) {
                EXPECT_EQ(bars[i].brushHatch, HS_BDIAGONAL);
            }
        }
        // The tallest bar reaches the top of the data area.
        EXPECT_EQ(bars[0].rect.top, g.yTop);
        // Bars have no dotted vertical grid; the class ticks sit in the middle.
        for (const Rec& line : Of(Kind::Line))
            if (line.penStyle == PS_DOT) {
                EXPECT_EQ(line.points[0].y, line.points[1].y) << "only horizontal grid lines for bars";
            }
        // The numbers of the x axis are found by the height of their cells, half a u below the
        // base line.
        const std::vector<Rec> ticks = NumbersAt(g.yBase - g.u / 2);
        ASSERT_FALSE(ticks.empty());
        EXPECT_EQ(ticks.front().text, u"0"_qs);
        // "0" is 10 twips wide, so its middle is x + 5. It must be at 420 + 812 = 1232.
        EXPECT_EQ(int32_t(ticks.front().x) + 5, g.x0 + int32_t(w) / 2) << "centred on the middle of class 0";
    }
}

TEST_F(ChartDrawing, LinesAreOneClosedSteppedOutlineOverADottedGrid)
{
    const CRect rect(0, 5000, 9000, 0);
    Chart chart = Filled({10, 5, 7, 3, 1}, 0);
    Draw(chart, rect);
    const Geometry g = GeometryOf(chart, rect);
    EXPECT_EQ(Of(Kind::Rectangle).size(), 1u) << "the frame only, no bars";

    // The data come last: the solid lines after the last dotted one.
    const std::vector<Rec> lines = Of(Kind::Line);
    // The grid is dotted and drawn before the data, so the last dotted line marks where the
    // outline begins.
    size_t lastDotted = 0;
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].penStyle == PS_DOT)
            lastDotted = i;
    std::vector<Rec> outline(lines.begin() + long(lastDotted) + 1, lines.end());
    ASSERT_FALSE(outline.empty());
    EXPECT_EQ(outline.front().points[0], CPoint(g.x0, g.yBase)) << "up from the x axis";
    EXPECT_EQ(outline.back().points[1], CPoint(g.x1, g.yBase)) << "back down after the last class";
    // Each line has to start where the one before it ended; a gap would mean separate strokes.
    for (size_t i = 1; i < outline.size(); ++i)
        EXPECT_EQ(outline[i].points[0], outline[i - 1].points[1]) << "one connected line";
    // Each class's level is a horizontal step across the whole class.
    const double w = double(g.x1 - g.x0) / 5;
    const int32_t values[] = {10, 5, 7, 3, 1};
    for (int i = 0; i < 5; ++i) {
        // Class 1 with the value 5 must run from (2045, 2350) to (3670, 2350).
        const CPoint from(g.x0 + int32_t(i * w), g.yBase - g.h * values[i] / 10);
        const CPoint to(g.x0 + int32_t((i + 1) * w), from.y);
        // The level is searched for, not looked up by index, because the outline also has vertical
        // parts between the levels.
        const bool found = std::any_of(outline.begin(), outline.end(),
                                       [&](const Rec& r) { return r.points[0] == from && r.points[1] == to; });
        EXPECT_TRUE(found) << "class " << i;
    }
    // Vertical dotted grid lines from the x axis to the top of the data area.
    int vertical = 0;
    for (const Rec& line : lines)
        if (line.penStyle == PS_DOT && line.points[0].x == line.points[1].x) {
            ++vertical;
            EXPECT_EQ(line.points[0].y, g.yBase);
            EXPECT_EQ(line.points[1].y, g.yTop);
        }
    EXPECT_GT(vertical, 0);
    // With lines the ticks sit on the class's left edge.
    const std::vector<Rec> ticks = NumbersAt(g.yBase - g.u / 2);
    ASSERT_FALSE(ticks.empty());
    // For bars the same number sits half a class further right.
    EXPECT_EQ(int32_t(ticks.front().x) + 5, g.x0);
}

TEST_F(ChartDrawing, TickNumbersKeepTheirDistanceAndTallerChartsShowMore)
{
    // Years 1850 to 2020 with four-digit numbers: the x step is the smallest
    // of 1, 2, 5, 10, ... that keeps the numbers twice the width of "2020"
    // apart, beginning on a multiple at or below 1850.
    Chart years = Filled({}, 0, 1850);
    // The values rise from 30 for 1850 to 540 for 2020, so the y axis has a largest value of 540.
    for (int32_t y = 1850; y <= 2020; ++y)
        years.SetValue(y, (y - 1840) * 3);
    std::vector<int32_t> ySteps;
    // The second rectangle is only taller than the first, so their y steps can be compared at the
    // end. The third is wider and allows a smaller x step.
    for (const CRect& rect : {CRect(0, 4000, 6000, 0), CRect(0, 9000, 6000, 0), CRect(0, 5000, 14000, 0)}) {
        Draw(years, rect);
        const Geometry g = GeometryOf(years, rect);
        const std::vector<Rec> ticks = NumbersAt(g.yBase - g.u / 2);
        ASSERT_GE(ticks.size(), 2u);
        // The step is read from the drawn numbers themselves and then held against the rule.
        const int32_t step = ticks[1].text.toInt() - ticks[0].text.toInt();
        EXPECT_EQ(ticks[0].text.toInt() % step, 0);
        EXPECT_LE(ticks[0].text.toInt(), 1850);
        // Together with the two checks before it, this makes the first number the last multiple of
        // the step that is not above 1850.
        EXPECT_GT(ticks[0].text.toInt() + step, 1850);
        // The rule: step × (data width) / (number of classes) at least twice
        // the width of "2020"; the next smaller step falls short of it.
        const double perClass = double(g.x1 - g.x0) / (2020 - 1850 + 1);
        // In the 6000 wide rectangle a class is 5100 / 171 = 29.8 twips wide. Step 5 gives 149
        // twips and is enough, while step 2 gives 60 and falls short of 80.
        EXPECT_GE(step * perClass, 2 * 40);
        if (step > 1) {
            // Goes one place back in the series 1, 2, 5, 10: a 5 becomes 2 and a 50 becomes 20,
            // while 10 and 20 are simply halved.
            const int32_t smaller = QString::number(step).startsWith(u'5') ? step * 2 / 5 : step / 2;
            EXPECT_LT(smaller * perClass, 2 * 40) << "step " << step;
        }
        for (size_t i = 1; i < ticks.size(); ++i)
            EXPECT_EQ(ticks[i].text.toInt() - ticks[i - 1].text.toInt(), step);

        // The y numbers are at least 3u apart, and the next smaller step
        // would bring them closer.
        const std::vector<Rec> ys = YNumbers(g);
        ASSERT_GE(ys.size(), 2u);
        const int32_t ystep = ys[1].text.toInt() - ys[0].text.toInt();
        EXPECT_EQ(ys[0].text, u"0"_qs);
        // The positions are whole twips, so the distance may come out one twip short; the + 1
        // allows for that.
        EXPECT_GE(ys[1].y - ys[0].y + 1, 3 * g.u);
        // h is negative, so it is turned round to give twips per unit. At height 4000 that is 2700
        // / 540 = 5, so 600 twips need 120 units and the step becomes 200.
        const double perUnit = double(-g.h) / years.GetMaxValue();
        if (ystep > 1) {
            const int32_t smallerY = QString::number(ystep).startsWith(u'5') ? ystep * 2 / 5 : ystep / 2;
            EXPECT_LT(smallerY * perUnit, 3 * g.u);
        }
        ySteps.push_back(ystep);
    }
    // Height 4000 gives step 200. Height 9000 has 7700 / 540 = 14.3 twips per unit and needs 42
    // units, so its step is 50.
    EXPECT_LT(ySteps[1], ySteps[0]) << "a taller chart shows more numbers";
}

TEST_F(ChartDrawing, EmptyChartsDrawFrameTitleAndAxesOnly)
{
    const CRect rect(0, 5000, 9000, 0);
    Chart empty = Filled({});
    Draw(empty, rect);
    // Without values both number widths are 0, so x0 is just the left edge plus 2u, here 400.
    const Geometry g = GeometryOf(empty, rect);
    EXPECT_EQ(Of(Kind::Rectangle).size(), 1u);
    EXPECT_EQ(Of(Kind::Polygon).size(), 2u) << "two arrowheads";
    QStringList texts;
    for (const Rec& r : Of(Kind::Text))
        texts << r.text;
    // The comparison includes the order, and a single number on either axis would make it fail.
    EXPECT_EQ(texts, (QStringList{u"Ålder vid död"_qs, u"Ålder"_qs, u"Män"_qs}));
    const std::vector<Rec> lines = Of(Kind::Line);
    ASSERT_EQ(lines.size(), 2u) << "the two axes";
    EXPECT_EQ(lines[0].points[0], CPoint(g.x0, g.yBase));
    // The axes run on past the data area: the x axis ends at 8600, and the y axis at 4400, above
    // yTop at 4200.
    EXPECT_EQ(lines[0].points[1], CPoint(rect.right - 2 * g.u, g.yBase));
    EXPECT_EQ(lines[1].points[1], CPoint(g.x0, rect.top - 3 * g.u));
    // Arrowheads: e = 2s, a = e / 3.
    const std::vector<Rec> heads = Of(Kind::Polygon);
    // a is 200 / 3 in integers, 66. The x arrowhead has its base at 8600 and its tip at 8800; the
    // y arrowhead has its base at 4334 and its tip at 4534.
    const int32_t e = 200, a = 66, xEnd = rect.right - 2 * g.u;
    EXPECT_EQ(heads[0].points, (std::vector<CPoint>{{xEnd, g.yBase - a}, {xEnd + e, g.yBase}, {xEnd, g.yBase + a}}));
    const int32_t yEnd = rect.top - 3 * g.u;
    EXPECT_EQ(heads[1].points, (std::vector<CPoint>{{g.x0 - a, yEnd - a}, {g.x0, yEnd - a + e}, {g.x0 + a, yEnd - a}}));
    EXPECT_EQ(heads[0].brushColor, RGB(0, 0, 0));

    // All zero: the x ticks too, nothing of the y axis and no data.
    Chart zeros = Filled({}, 1, 1);
    // A stored 0 still counts as a value: the last class becomes 12 and the largest value 0. The x
    // axis then has classes to number, but the y axis has no range to divide.
    zeros.SetValue(12, 0);
    Draw(zeros, rect);
    const Geometry gz = GeometryOf(zeros, rect);
    EXPECT_FALSE(NumbersAt(gz.yBase - gz.u / 2).empty());
    EXPECT_TRUE(YNumbers(gz).empty());
    EXPECT_EQ(Of(Kind::Rectangle).size(), 1u);
    for (const Rec& line : Of(Kind::Line))
        EXPECT_NE(line.penStyle, PS_DOT);
}

TEST_F(ChartDrawing, FontsFollowTheDocumentAndTheTitleIsCentred)
{
    CLayout layout;
    layout.SetFontName(QStringLiteral("Georgia"));
    layout.SetFontSize(120);
    Chart* chart = new Chart;
    chart->SetTitle(QStringLiteral("Titel"));
    chart->SetValue(0, 1);
    // The chart takes its font name and size from the layout it belongs to, so it is added before
    // it is drawn.
    layout.AddElement(chart);
    // The left edge is 100, not 0, so a title centred on the width alone would be found out.
    const CRect rect(100, 5000, 9100, 0);
    Draw(*chart, rect);
    std::vector<std::pair<int, int>> made; // height, weight
    for (const LOGFONTW& lf : m_dc.GetFontsCreated()) {
        EXPECT_EQ(lf.GetFaceName(), u"Georgia"_qs);
        made.emplace_back(lf.lfHeight, lf.lfWeight);
    }
    ASSERT_EQ(made.size(), 3u) << "title, label and number fonts";
    const std::vector<Rec> texts = Of(Kind::Text);
    ASSERT_FALSE(texts.empty());
    EXPECT_EQ(texts[0].text, u"Titel"_qs);
    // "Titel" is 50 twips wide, so its middle is x + 25 and must lie at 100 + 4500 = 4600.
    EXPECT_EQ(int32_t(texts[0].x) + 25, 100 + 9000 / 2) << "centred";
    EXPECT_EQ(int32_t(texts[0].y), 5000 - 120) << "half the size in twips below the top";
    // A font height may be negative in a LOGFONT, so the sizes are compared without their sign.
    EXPECT_GT(std::abs(texts[0].font.lfHeight), std::abs(texts.back().font.lfHeight)) << "the title is larger";
    EXPECT_EQ(texts[0].font.lfWeight, 700);
}

class StatisticsPage : public ReportTest::ReportFixture {};

// The page: "Färg..." greyed for lines, the example repainted at once.
TEST_F(StatisticsPage, ChartPageFollowsTheTypeAndColour)
{
    CReportStatistics report;
    // The report starts with lines, the type for which the colour button is disabled.
    report.SetChartType(0);
    report.SetChartColor(RGB(0, 0, 255));
    // The replacement answers at once with a red colour, so no second dialog opens. It stays in
    // force until it is reset after the sheet has closed.
    CColorButton::SetColorDialog([](QColor& colour) {
        colour = QColor(200, 0, 0);
        return true;
    });
    // Registered before EditProperties, which does not return until the sheet has been closed; the
    // function works on the sheet while it is open.
    AppTest::OnNextModal([](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(3);
        auto* page = dynamic_cast<CReportSettingsStatisticsChartPage*>(sheet->GetPage(3));
        ASSERT_NE(page, nullptr);
        CSampleChart* sample = page->GetSample();
        ASSERT_NE(sample, nullptr);
        QAbstractButton* color = page->GetDlgItemAs<QAbstractButton>(1568);
        const auto radio = [&](int id) { return page->GetDlgItemAs<QAbstractButton>(id); };
        ASSERT_TRUE(color && radio(1569) && radio(1555) && radio(1556));
        EXPECT_TRUE(radio(1569)->isChecked());
        EXPECT_FALSE(color->isEnabled()) << "no colour for lines";
        EXPECT_EQ(sample->GetChartType(), 0);
        EXPECT_TRUE(sample->isVisible()) << sample->width() << "x" << sample->height();
        // The lines button is already checked, so the round begins with another type. Every click
        // then changes the type and must cause a new painting.
        for (const auto& [id, type] : {std::pair{1556, 2}, std::pair{1555, 1}, std::pair{1569, 0}}) {
            const int before = sample->GetPaintCount();
            radio(id)->click();
            // A repaint is only queued by the click; the events have to be processed before the
            // paint count can rise.
            QApplication::processEvents();
            EXPECT_EQ(sample->GetChartType(), type);
            EXPECT_GT(sample->GetPaintCount(), before) << "repainted at once";
            EXPECT_EQ(color->isEnabled(), type != 0);
        }
        // The loop ends on lines, where the colour button is disabled and a click on it does
        // nothing. A bar type is chosen first.
        radio(1555)->click();
        AppTest::SavedScreenshot(*sheet, u"report-statistics-chart.png"_qs);
        color->click();
        EXPECT_EQ(sample->GetChartColor(), RGB(200, 0, 0));
        // OK closes the sheet, so that EditProperties returns true and the report holds the type
        // and colour chosen on the page.
        sheet->SendCommand(Platform::IDOK);
    });
    ASSERT_TRUE(report.EditProperties());
    // The dialog function is shared by all colour buttons, so it is reset and later tests do not
    // get the red answer.
    CColorButton::SetColorDialog(nullptr);
    EXPECT_EQ(report.GetChartType(), 1);
    EXPECT_EQ(report.GetChartColor(), RGB(200, 0, 0));

    // Stored and read back; a stored type outside 0 to 2 reads as lines.
    report.SaveSettings();
    CReportStatistics loaded;
    // Loading by the first report's identity makes the second report read the same stored
    // settings.
    loaded.LoadSettings(report.GetIdentity());
    EXPECT_EQ(loaded.GetChartType(), 1);
    EXPECT_EQ(loaded.GetChartColor(), RGB(200, 0, 0));
    // 7 replaces the stored 1. The loaded report still holds type 1 at this point, so the 0 below
    // must come from loading.
    RegWriteInt(report.GetSection(), MakeStringType(u"ChartType"), 7);
    loaded.LoadSettings(report.GetIdentity());
    EXPECT_EQ(loaded.GetChartType(), 0);
}
