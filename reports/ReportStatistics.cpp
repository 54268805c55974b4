/*
 * Counts the selected persons and families into charts and appends these, with summary and
 * frequency tables, to a layout in a fixed order. A chart stores its counts relative to its first
 * class, so that class must be set before anything is counted. Each count also updates the last
 * class and the largest value, and drawing derives both axes from these fields. Drawing reads them
 * late, which lets a chart already in the layout still be rescaled to match its partner. Chart
 * type and colour live in the report, are kept in the registry and are handed to each chart on
 * creation.
 */
#include "reports/ReportStatistics.h"

#include "app/Doc.h"
#include "dates/Calendar.h"
#include "dates/Date.h"
#include "foundation/Exception.h"
#include "foundation/Language.h"
#include "foundation/Registry.h"
#include "foundation/TextHelpers.h"
#include "layout/Layout.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/PersonSettings.h"
#include "platform/DC.h"
#include "platform/Gdi.h"
#include "reports/ReportStatisticsPages.h"

#include <algorithm>
#include <new>

namespace Tolvhus {

namespace {

constexpr int32_t kBirth = 6;
constexpr int32_t kDeath = 17;
constexpr int32_t kMarriage = 39;

// The remainder takes the sign of the value in C++, so a negative rest needs one more step down.
// With step 5, 7 has rest 2 and gives 5, while -7 has rest -2 and gives -7 + 2 - 5 = -10. The step
// must not be 0; GetNiceStep returns at least 1.
int32_t FloorToMultiple(int32_t value, int32_t step)
{
    const int32_t rest = value % step;
    return rest < 0 ? value - rest - step : value - rest;
}

} // namespace

// The chart ------------------------------------------------------------------

CReportStatistics::CChart::CChart()
{
    m_bKeepTogether = 1;
}

CReportStatistics::CChart::~CChart() = default;

LayoutRangeType CReportStatistics::CChart::GetWidthRange(CDC*, CFontFactory*, int32_t)
{
    // Any width is accepted, as Draw works out its scales from the rectangle it is given.
    return {0, INT32_MAX};
}

CSize CReportStatistics::CChart::GetSize(CDC*, CFontFactory*, CSize available, CSize)
{
    // The product is formed in 64 bits so that a large width cannot overflow before the division;
    // 900 gives 500. The size does not depend on the values, so changing them after the chart was
    // appended does not alter it.
    return {available.cx, static_cast<int32_t>(static_cast<int64_t>(available.cx) * 5 / 9)};
}

void CReportStatistics::CChart::SetValue(int32_t nClass, int32_t nValue)
{
    if (nClass < m_nFirstClass)
        return;
    // Entries are found by their distance from m_nFirstClass. SetFirstClass moves no entries, so
    // changing it after counting would assign the stored values to other classes.
    const int64_t index = static_cast<int64_t>(nClass) - m_nFirstClass;
    if (index >= static_cast<int64_t>(m_values.size())) {
        try {
            // Leaves room for 99 classes beyond the new one, so that counting upward does not
            // resize every time. Index 130 gives 230 entries, the new ones being 0.
            m_values.resize(static_cast<size_t>(index + 100), 0);
        } catch (const std::bad_alloc&) {
            ThrowOutOfMemory();
        } catch (const std::length_error&) {
            ThrowOutOfMemory();
        }
    }
    // Both limits only grow here: overwriting an entry with a smaller value does not lower
    // m_nMaxValue. Writing 0 is enough to extend the range, which Build and ApplyPairRule use to
    // add classes without counts.
    m_nLastClass = std::max(m_nLastClass, nClass);
    m_nMaxValue = std::max(m_nMaxValue, nValue);
    m_values[static_cast<size_t>(index)] = nValue;
}

int32_t CReportStatistics::CChart::GetValue(int32_t nClass) const
{
    if (nClass < m_nFirstClass)
        return 0;
    const int64_t index = static_cast<int64_t>(nClass) - m_nFirstClass;
    return index < static_cast<int64_t>(m_values.size()) ? m_values[static_cast<size_t>(index)] : 0;
}

int32_t CReportStatistics::CChart::GetNiceStep(double x)
{
    int32_t step = 1;
    // Tries 1, 2 and 5 times each power of ten: 3 gives 5, and 12 passes 10 and gives 20. An x of
    // 1 or less skips the loop and gives 1. The last decade is 100,000,000, so no product
    // overflows and a larger x gets 500,000,000.
    for (int32_t decade = 1; step < x && decade <= INT32_MAX / 10; decade *= 10) {
        for (const int32_t factor : {1, 2, 5}) {
            step = decade * factor;
            if (step >= x)
                return step;
        }
    }
    return step;
}

int32_t CReportStatistics::CChart::GetEffectiveFontSize() const
{
    return GetFontSize(100);
}

void CReportStatistics::CChart::DrawArrow(CDC* pDC, CPoint from, CPoint to) const
{
    pDC->MoveTo(from);
    pDC->LineTo(to);
    const int32_t e = 2 * GetEffectiveFontSize();
    const int32_t a = e / 3;
    CBrush black(RGB(0, 0, 0));
    CBrush* old = pDC->SelectObject(&black);
    CPoint points[3];
    // Only two directions are handled: a level line gets a head pointing right, any other line one
    // pointing to larger y. The head extends past the end point, so callers must leave room for
    // it. With a font size of 100, e is 200 and a is 66.
    if (from.y == to.y) {
        points[0] = CPoint(to.x, to.y - a);
        points[1] = CPoint(to.x + e, to.y);
        points[2] = CPoint(to.x, to.y + a);
    } else {
        points[0] = CPoint(to.x - a, to.y - a);
        points[1] = CPoint(to.x, to.y - a + e);
        points[2] = CPoint(to.x + a, to.y - a);
    }
    pDC->Polygon(points, 3);
    // The brush is a local object and must be out of the context before it is destroyed.
    pDC->SelectObject(old);
}

void CReportStatistics::CChart::Draw(CDC* pDC, CFontFactory*, const CRect& rect)
{
    const int32_t L = rect.left, T = rect.top, R = rect.right, B = rect.bottom;
    pDC->Rectangle(L, T, R, B);

    const int32_t s = GetEffectiveFontSize();
    const QString face = GetFontFace(QStringLiteral("Arial"));
    // The unit for margins, ticks and gaps, so that the whole frame of the chart scales with the
    // font size.
    const int32_t u = 2 * s;

    LOGFONTW lf;
    lf.SetFaceName(face);
    lf.lfWeight = 700;
    lf.lfHeight = s * 13 / 11;
    CFont titleFont;
    titleFont.CreatePointFontIndirect(lf, pDC);
    lf.lfHeight = s;
    CFont labelFont;
    labelFont.CreatePointFontIndirect(lf, pDC);
    CFont numberFont;
    numberFont.CreatePointFont(s, face, pDC);

    CFont* oldFont = pDC->SelectObject(&titleFont);
    const uint32_t oldAlign = pDC->SetTextAlign(TA_CENTER);
    pDC->TextOut(L + (R - L) / 2, T - u / 2, m_strTitle);

    pDC->SelectObject(&numberFont);
    // Extents depend on the selected font, so the numbers are measured with numberFont and the
    // axis label with labelFont. A chart without values still has INT_MIN in these fields and
    // takes width 0 instead of formatting that number.
    const int32_t wLast = m_nLastClass == INT_MIN ? 0 : pDC->GetTextExtent(FormatInteger(m_nLastClass, 0, 0, false)).cx;
    const int32_t wMax = m_nMaxValue == INT_MIN ? 0 : pDC->GetTextExtent(FormatInteger(m_nMaxValue, 0, 0, false)).cx;
    pDC->SelectObject(&labelFont);
    const int32_t wX = pDC->GetTextExtent(m_strXLabel).cx;

    // The left margin holds the widest value number, the right one the axis label and the half of
    // the last class number that may stick out past its tick.
    const int32_t x0 = L + wMax + 2 * u;
    const int32_t x1 = R - 2 * u - wLast / 2 - wX;
    const int32_t yBase = B + 5 * u / 2;
    const int32_t yTop = T - 4 * u;
    // The code expects y to grow upward, so the base line has the smaller y and h is negative when
    // there is room for the plot.
    const int32_t h = yBase - yTop;
    const int64_t width = static_cast<int64_t>(x1) - x0;

    DrawArrow(pDC, CPoint(x0, yBase), CPoint(R - 2 * u, yBase));
    pDC->SetTextAlign(TA_RIGHT);
    pDC->TextOut(R - u, yBase - u / 2, m_strXLabel);
    pDC->SelectObject(&numberFont);

    CPen dotted(PS_DOT, 1, RGB(0, 0, 0));
    // Also guards the divisions below: width and the class count are above 0 wherever they are
    // used as divisors.
    const bool hasClasses = m_nLastClass != INT_MIN && m_nLastClass >= m_nFirstClass && width > 0;
    int32_t start = 0;
    if (hasClasses) {
        const int64_t n = static_cast<int64_t>(m_nLastClass) - m_nFirstClass + 1;
        // Chooses the step so that each number gets at least twice the width of the last one. With
        // 100 classes, a number width of 300 and a plot width of 6000, the quotient is 10 and so
        // is the step, which spans 600.
        const int32_t step = GetNiceStep(static_cast<double>(n * wLast * 2) / static_cast<double>(width));
        // Starting at a multiple of the step puts round numbers on the axis: 1873 with step 20
        // starts at 1860. The added classes lie below the first one, and GetValue returns 0 for
        // them.
        start = FloorToMultiple(m_nFirstClass, step);
        const int64_t cnt = static_cast<int64_t>(m_nLastClass) - start + 1;
        const int32_t colW = static_cast<int32_t>(width / cnt);
        pDC->SetTextAlign(TA_CENTER);
        for (int64_t v = start; v <= m_nLastClass; v += step) {
            // Multiplying before dividing keeps rounding errors from adding up across the columns.
            // Bars have their number under the middle of the column, the outline under its left
            // edge.
            const int32_t x = x0 + static_cast<int32_t>((v - start) * width / cnt) + (m_nType != 0 ? colW / 2 : 0);
            pDC->MoveTo(x, yBase - u / 2);
            pDC->LineTo(x, yBase);
            pDC->TextOut(x, yBase - u / 2, FormatInteger(static_cast<int32_t>(v), 0, 0, false));
        }
        if (m_nType == 0) {
            CPen* oldPen = pDC->SelectObject(&dotted);
            for (int64_t k = 2 * static_cast<int64_t>(start); k <= 2 * static_cast<int64_t>(m_nLastClass); k += step) {
                const int32_t x = x0 + colW / 2 + static_cast<int32_t>((k - 2 * static_cast<int64_t>(start)) * width / (2 * cnt));
                pDC->MoveTo(x, yBase);
                pDC->LineTo(x, yTop);
            }
            pDC->SelectObject(oldPen);
        }
    }

    // Ends one unit above yTop, the height of the largest value, so the arrowhead stays clear of
    // the plot.
    DrawArrow(pDC, CPoint(x0, yBase), CPoint(x0, T - 3 * u));
    pDC->SelectObject(&labelFont);
    pDC->SetTextAlign(TA_LEFT);
    pDC->TextOut(L + u, T - u, m_strYLabel);
    pDC->SelectObject(&numberFont);

    const int32_t max = m_nMaxValue;
    if (max > 0 && h < 0) {
        // Keeps the value numbers at least three units apart. With a maximum of 40, u 200 and h
        // -6000, the quotient is 4 and the step 5, which gives a distance of 750.
        const int32_t ystep = GetNiceStep(static_cast<double>(static_cast<int64_t>(max) * 3 * u) / -h);
        pDC->SetTextAlign(TA_RIGHT);
        for (int64_t v = 0; v <= max; v += ystep) {
            // Because h is negative, subtracting moves up: 0 lands on yBase and the maximum
            // exactly on yTop.
            const int32_t y = yBase - static_cast<int32_t>(h * v / max);
            pDC->MoveTo(x0 - u / 2, y);
            pDC->LineTo(x0, y);
            pDC->TextOut(x0 - u, y + u / 2, FormatInteger(static_cast<int32_t>(v), 0, 0, false));
        }
        CPen* oldPen = pDC->SelectObject(&dotted);
        for (int64_t k = 0; k <= 2 * static_cast<int64_t>(max); k += ystep) {
            const int32_t y = yBase - static_cast<int32_t>(h * k / (2 * static_cast<int64_t>(max)));
            pDC->MoveTo(x0, y);
            pDC->LineTo(x1, y);
        }
        pDC->SelectObject(oldPen);
    }
    // The three fonts are local, so the earlier font must be back in the context before they go
    // out of scope.
    pDC->SelectObject(oldFont);

    if (max > 0 && hasClasses) {
        CBrush solid(m_color);
        CBrush hatched(HS_BDIAGONAL, m_color);
        CBrush* oldBrush = nullptr;
        bool selected = false;
        if (m_nType == 1 || m_nType == 2) {
            oldBrush = pDC->SelectObject(m_nType == 1 ? &solid : &hatched);
            selected = true;
        }
        const double w = static_cast<double>(width) / (static_cast<double>(m_nLastClass) - start + 1);
        // An eighth of the column stays free on either side of a bar; a column 80 wide has a bar
        // 60 wide.
        const int32_t inset = static_cast<int32_t>(w * 0.125);
        for (int64_t i = start; i <= m_nLastClass; ++i) {
            const int32_t xa = x0 + static_cast<int32_t>(static_cast<double>(i - start) * w);
            // The same formula gives the left edge of the next column, so neighbouring steps of
            // the outline meet without a gap.
            const int32_t xb = x0 + static_cast<int32_t>(static_cast<double>(i - start + 1) * w);
            const int32_t value = GetValue(static_cast<int32_t>(i));
            const int32_t yv = yBase - static_cast<int32_t>(static_cast<int64_t>(h) * value / max);
            if (m_nType == 0) {
                // The outline rises from the base line at the first class, continues from the
                // context's current position, and drops back at the last class. Nothing may move
                // that position between the rounds of the loop.
                if (i == start) {
                    pDC->MoveTo(xa, yBase);
                    pDC->LineTo(xa, yv);
                }
                pDC->LineTo(xa, yv);
                pDC->LineTo(xb, yv);
                if (i == m_nLastClass)
                    pDC->LineTo(xb, yBase);
            } else if (m_nType == 1 || m_nType == 2) {
                pDC->Rectangle(xa + inset, yv, xb - inset, yBase);
            }
        }
        if (selected)
            pDC->SelectObject(oldBrush);
    }
    pDC->SetTextAlign(oldAlign);
}

// The chart kinds -------------------------------------------------------------

void CReportStatistics::CAgeChart::Fill(const CPersons& persons, int32_t sex, int32_t maxAge)
{
    for (const CPerson* person : persons) {
        // Persons fall into two groups only, sex 0 and everything else.
        if (person == nullptr || (person->GetSex() == 0) != (sex == 0))
            continue;
        int32_t figures[6];
        person->GetStatisticsFigures(figures);
        // The upper limit is exclusive and age 0 counts: with a maximum of 110, ages 0 to 109 are
        // taken. A negative figure is left out.
        if (figures[0] >= 0 && figures[0] < maxAge)
            Count(figures[0]);
    }
}

namespace {

// Shared by the three charts that differ only in which figure they count. Both limits are
// exclusive, unlike the lower one of CAgeChart: limits 15 and 60 take ages 16 to 59.
void FillBetween(CReportStatistics::CChart& chart, const CPersons& persons, int32_t sex, int32_t figure,
                 int32_t minAge, int32_t maxAge)
{
    for (const CPerson* person : persons) {
        if (person == nullptr || (person->GetSex() == 0) != (sex == 0))
            continue;
        int32_t figures[6];
        person->GetStatisticsFigures(figures);
        const int32_t age = figures[figure];
        if (age >= 0 && minAge < age && age < maxAge)
            chart.Count(age);
    }
}

} // namespace

void CReportStatistics::CFirstMarriageChart::Fill(const CPersons& persons, int32_t sex, int32_t minAge, int32_t maxAge)
{
    FillBetween(*this, persons, sex, 1, minAge, maxAge);
}

void CReportStatistics::CFirstChildChart::Fill(const CPersons& persons, int32_t sex, int32_t minAge, int32_t maxAge)
{
    FillBetween(*this, persons, sex, 2, minAge, maxAge);
}

void CReportStatistics::CLastChildChart::Fill(const CPersons& persons, int32_t sex, int32_t minAge, int32_t maxAge)
{
    FillBetween(*this, persons, sex, 3, minAge, maxAge);
}

void CReportStatistics::CLifeSpanChart::Fill(const CPersons& persons, int32_t maxMaleAge, int32_t maxFemaleAge)
{
    const CCalendarSwedish calendar;
    const CDate minDate = CDate::GetMinDate();
    const CDate maxDate = CDate::GetMaxDate();
    struct Span {
        const CPerson* person;
        int32_t birth;
    };
    // Two passes are needed: the earliest birth year must be the first class before counting
    // starts, since SetValue ignores classes below it.
    std::vector<Span> spans;
    int32_t first = INT32_MAX;
    for (const CPerson* person : persons) {
        if (person == nullptr)
            continue;
        const CDate birth = person->GetEventDate(kBirth).GetEarliestDate(calendar);
        // A birth whose earliest possible date is not after the minimum date has no usable
        // starting year, so the person is left out.
        if (birth.GetKind() == CDate::Empty || !IsDateBefore(minDate, birth))
            continue;
        spans.push_back({person, birth.GetYear()});
        first = std::min<int32_t>(first, birth.GetYear());
    }
    if (spans.empty())
        return;
    SetFirstClass(first);
    const int32_t thisYear = CDate::Today().GetYear();
    for (const Span& span : spans) {
        const CDate death = span.person->GetEventDate(kDeath).GetLatestDate(calendar);
        int32_t end = 0;
        if (death.GetKind() == CDate::Empty)
            end = thisYear;
        else if (IsDateBefore(death, maxDate))
            end = death.GetYear();
        else
            end = maxDate.GetYear();
        // Caps the span when the death date is missing or open-ended. With a maximum of 110, a man
        // born in 1850 without a death date counts in 1850 to 1959 at most.
        const int32_t limit = span.birth + (span.person->GetSex() == 0 ? maxMaleAge : maxFemaleAge);
        end = std::min(end, limit);
        // The end year itself is not counted: 1850 to 1920 gives 1850 to 1919. An end at or before
        // the birth year counts nothing.
        for (int32_t year = span.birth; year < end; ++year)
            Count(year);
    }
}

// The report -------------------------------------------------------------------

CReportStatistics::CReportStatistics()
{
    SetType(TypeStatistics);
    m_nPersonFilter = FilterAll;
    m_nOrientation = 0;
    SetName(GetReportTypeName(TypeStatistics, g_nProgramLanguage));
}

void CReportStatistics::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
    const QString section = GetSection();
    // The current value is passed as the default. The type goes through ToEnum0To2 on loading and
    // on saving, because Draw plots values only for types 0, 1 and 2.
    m_nChartType = ToEnum0To2(RegReadInt(section, MakeStringType(u"ChartType"), m_nChartType));
    m_chartColor = static_cast<COLORREF>(RegReadInt(section, MakeStringType(u"ChartColor"), static_cast<int32_t>(m_chartColor)));
}

void CReportStatistics::SaveSettings()
{
    SaveBaseSettings();
    const QString section = GetSection();
    RegWriteInt(section, MakeStringType(u"ChartType"), ToEnum0To2(m_nChartType));
    RegWriteInt(section, MakeStringType(u"ChartColor"), static_cast<int32_t>(m_chartColor));
}

bool CReportStatistics::EditProperties()
{
    CReportSettingsStatisticsChartPage chart;
    chart.SetChartType(m_nChartType);
    chart.SetChartColor(m_chartColor);
    // The page works on copies; the report's own type and colour change only when the sheet calls
    // this function.
    return RunPropertiesSheet(true, true, m_nLanguage, {&chart}, [&] {
        m_nChartType = chart.GetChartType();
        m_chartColor = chart.GetChartColor();
    });
}

void CReportStatistics::AddHeading(CLayout* layout) const
{
    AddTitle(layout);
    AddSubtitle(layout);
    layout->AddEmptyParagraphs(2, false);
}

// Draw takes its scales from these three fields, so equal fields give equal axes. If one chart
// ends at class 95 with maximum 7 and the other at 102 with maximum 9, the first gets a 0 at 102
// and both get 9. In Build both charts of a pair already start at the same class, so no entries
// shift.
void CReportStatistics::ApplyPairRule(CChart* a, CChart* b)
{
    if (a->IsEmptyChart() && b->IsEmptyChart())
        return;
    const int32_t first = std::min(a->GetFirstClass(), b->GetFirstClass());
    a->SetFirstClass(first);
    b->SetFirstClass(first);
    const int32_t last = std::max(a->GetLastClass(), b->GetLastClass());
    if (a->GetLastClass() < last)
        a->SetValue(last, 0);
    if (b->GetLastClass() < last)
        b->SetValue(last, 0);
    const int32_t max = std::max(a->GetMaxValue(), b->GetMaxValue());
    a->SetMaxValue(max);
    b->SetMaxValue(max);
}

void CReportStatistics::AddChart(CLayout* layout, CChart* chart, int32_t title, int32_t yLabel, int32_t xLabel,
                                 bool blanks) const
{
    // The three numbers are looked up in the language of the report, not in the program language
    // that the constructor uses for the report's name.
    const CLanguage language(m_nLanguage);
    chart->SetTitle(language.GetWord(title));
    chart->SetYLabel(language.GetWord(yLabel));
    chart->SetXLabel(language.GetWord(xLabel));
    layout->AddElement(chart, false);
    if (blanks)
        layout->AddEmptyParagraphs(3, false);
}

void CReportStatistics::Build(CLayout* layout, CPersons* selected)
{
    CPersons none;
    const CPersons& persons = selected ? *selected : none;
    AddHeading(layout);
    // Sets the total that the SetProgress calls below count towards, ending with 12.
    SetStep(12, QString());
    AddSummaryTables(layout, persons);

    // Each chart belongs to the document once appended.
    const auto make = [this]<class T>(T* chart) {
        chart->SetAppearance(m_nChartType, m_chartColor);
        return chart;
    };
    bool cancelled = false;
    // A cancellation sticks: once seen, the state is not asked for again and every later chart is
    // skipped. The tables at the end do not depend on it.
    const auto goOn = [&] {
        if (!cancelled && IsCancelled())
            cancelled = true;
        return !cancelled;
    };

    struct AgePair {
        int32_t kind; // 0 age at death, 1 first marriage, 2 first child, 3 last child
        int32_t menTitle, womenTitle;
        int32_t minMen, maxMen, minWomen, maxWomen;
    };
    // The age limits are read from the global settings on each run. The lower limits of kind 0 are
    // not used, as CAgeChart::Fill takes only a maximum.
    const AgePair pairs[] = {
        {0, 123, 211, 0, g_nMaxMaleAge, 0, g_nMaxFemaleAge},
        {1, 125, 213, g_nMinMaleAgeAtMarriage, g_nMaxMaleAgeAtMarriage, g_nMinFemaleAgeAtMarriage,
         g_nMaxFemaleAgeAtMarriage},
        {2, 124, 212, g_nMinMaleAgeAtChildbirth, g_nMaxMaleAgeAtChildbirth, g_nMinFemaleAgeAtChildbirth,
         g_nMaxFemaleAgeAtChildbirth},
        {3, 126, 214, g_nMinMaleAgeAtChildbirth, g_nMaxMaleAgeAtChildbirth, g_nMinFemaleAgeAtChildbirth,
         g_nMaxFemaleAgeAtChildbirth},
    };
    // Fill is not virtual and its parameters differ, so each case must call it on the concrete
    // type before returning the base pointer.
    const auto makeAgeChart = [&](int32_t kind, int32_t sex, int32_t minAge, int32_t maxAge) -> CChart* {
        switch (kind) {
        case 0: {
            auto* c = make(NewLayoutObject<CAgeChart>());
            c->Fill(persons, sex, maxAge);
            return c;
        }
        case 1: {
            auto* c = make(NewLayoutObject<CFirstMarriageChart>());
            c->Fill(persons, sex, minAge, maxAge);
            return c;
        }
        case 2: {
            auto* c = make(NewLayoutObject<CFirstChildChart>());
            c->Fill(persons, sex, minAge, maxAge);
            return c;
        }
        default: {
            auto* c = make(NewLayoutObject<CLastChildChart>());
            c->Fill(persons, sex, minAge, maxAge);
            return c;
        }
        }
    };

    int32_t progress = 0;
    for (const AgePair& pair : pairs) {
        // The very first chart is made without asking for cancellation. Later checks stand before
        // each chart, so a men's chart may remain without its partner and then keeps its own
        // scale.
        if (progress > 0 && !goOn())
            break;
        CChart* men = makeAgeChart(pair.kind, 0, pair.minMen, pair.maxMen);
        AddChart(layout, men, pair.menTitle, 122, 2);
        SetProgress(++progress);
        if (!goOn())
            break;
        CChart* women = makeAgeChart(pair.kind, 1, pair.minWomen, pair.maxWomen);
        // The men's chart is already in the layout here; the pointer is still used to put both
        // charts on one scale.
        ApplyPairRule(men, women);
        AddChart(layout, women, pair.womenTitle, 210, 2);
        SetProgress(++progress);
    }

    if (goOn()) {
        auto* births = make(NewLayoutObject<CBirthMonthChart>());
        births->SetFirstClass(1);
        // Makes all twelve months appear even when some have no counts. The first class must be 1
        // before this, so that month 12 is stored as the twelfth entry.
        births->SetValue(12, 0);
        for (const CPerson* person : persons) {
            const CDate date = person ? person->GetEventDate(kBirth) : CDate();
            // A date can be exact and still lack a month, which is then 0 and not counted.
            if (date.GetKind() == CDate::Exact && date.GetMonth() != 0)
                births->Count(date.GetMonth());
        }
        AddChart(layout, births, 141, 164, 128);
        SetProgress(9);
        if (goOn()) {
            auto* deaths = make(NewLayoutObject<CDeathMonthChart>());
            deaths->SetFirstClass(1);
            deaths->SetValue(12, 0);
            for (const CPerson* person : persons) {
                const CDate date = person ? person->GetEventDate(kDeath) : CDate();
                if (date.GetKind() == CDate::Exact && date.GetMonth() != 0)
                    deaths->Count(date.GetMonth());
            }
            ApplyPairRule(births, deaths);
            AddChart(layout, deaths, 142, 164, 128);
            SetProgress(10);
        }
    }
    if (goOn()) {
        auto* marriages = make(NewLayoutObject<CMarriageMonthChart>());
        marriages->SetFirstClass(1);
        marriages->SetValue(12, 0);
        for (const CPerson* person : persons) {
            // Families are reached only through persons of sex 0, so a marriage is not counted a
            // second time through the other spouse.
            if (person == nullptr || person->GetSex() != 0 || person->GetOwnFamilies() == nullptr)
                continue;
            for (const CFamily* family : *person->GetOwnFamilies()) {
                const CDate date = family ? family->GetEventDate(kMarriage) : CDate();
                if (date.GetKind() == CDate::Exact && date.GetMonth() != 0)
                    marriages->Count(date.GetMonth());
            }
        }
        AddChart(layout, marriages, 143, 120, 128);
        SetProgress(10);
    }
    if (goOn()) {
        auto* children = make(NewLayoutObject<CChildrenChart>());
        if (CFamilies* families = GetFamilies()) {
            for (const CFamily* family : *families) {
                if (family == nullptr)
                    continue;
                const CPerson* husband = family->GetHusband();
                const CPerson* wife = family->GetWife();
                // Goes through all families rather than the selected persons, so a family with
                // both spouses marked counts once. This relies on ReportMark being set on the
                // selected persons beforehand. A childless family counts in class 0.
                if ((husband && husband->HasMark(ReportMark)) || (wife && wife->HasMark(ReportMark)))
                    children->Count(static_cast<int32_t>(family->GetChildren().GetCount()));
            }
        }
        AddChart(layout, children, 149, 96, 44);
        SetProgress(11);
    }
    if (goOn()) {
        auto* lifespans = make(NewLayoutObject<CLifeSpanChart>());
        // Replaces the type set by make: this chart is drawn as an outline whatever type the
        // settings hold, and an outline does not use the colour.
        lifespans->SetAppearance(0, m_chartColor);
        lifespans->Fill(persons, g_nMaxMaleAge, g_nMaxFemaleAge);
        AddChart(layout, lifespans, 111, 164, 215, false);
    }
    SetProgress(12);

    AddTitlesTable(layout, persons);
    AddOccupationsTable(layout, persons);
    AddCausesOfDeathTable(layout, persons);
    AddNamesTable(layout, persons);
}

} // namespace Tolvhus
