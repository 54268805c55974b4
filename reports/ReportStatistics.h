// The statistics report: counts, average ages and early deaths of the
// selected persons, thirteen charts (ages at death, first marriage, first
// and last child for men and women; months of birth, death and marriage;
// children per family; persons alive per year) and the frequency tables of
// titles, occupations, causes of death and names.
#pragma once

#include "foundation/AVLTree.h"
#include "layout/LayoutCustomElement.h"
#include "platform/Geometry.h"
#include "reports/Report.h"

#include <QString>

#include <climits>
#include <cstdint>
#include <vector>

namespace Tolvhus {

class CEvent;
class CLayoutTable;

class CReportStatistics : public CReport {
public:
    // A chart element: integer values over a range of integer classes, drawn
    // as a framed chart with a title, two labelled axes, tick numbers, dotted
    // grid lines and a stepped outline (type 0) or bars (1 filled, 2
    // patterned). It draws into any context, so every output shows the same.
    class CChart : public CLayoutCustomElement {
    public:
        CChart();
        ~CChart() override;

        LayoutRangeType GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth) override;
        // The available width, and five ninths of it as the height.
        CSize GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page) override;
        void Draw(CDC* pDC, CFontFactory* pCache, const CRect& rect) override;

        // Sets the value of a class; a class below the first one is ignored.
        void SetValue(int32_t nClass, int32_t nValue);
        // 0 for a class without an entry.
        int32_t GetValue(int32_t nClass) const;
        void SetAppearance(int32_t type, COLORREF color)
        {
            m_nType = type;
            m_color = color;
        }
        void SetTitle(const QString& text) { m_strTitle = text; }
        void SetXLabel(const QString& text) { m_strXLabel = text; }
        void SetYLabel(const QString& text) { m_strYLabel = text; }
        void SetFirstClass(int32_t nClass) { m_nFirstClass = nClass; }
        void SetMaxValue(int32_t nValue) { m_nMaxValue = nValue; }

        int32_t GetType() const { return m_nType; }
        COLORREF GetColor() const { return m_color; }
        const QString& GetTitle() const { return m_strTitle; }
        const QString& GetXLabel() const { return m_strXLabel; }
        const QString& GetYLabel() const { return m_strYLabel; }
        int32_t GetFirstClass() const { return m_nFirstClass; }
        // INT_MIN while nothing was written.
        int32_t GetLastClass() const { return m_nLastClass; }
        int32_t GetMaxValue() const { return m_nMaxValue; }
        // The entries the value array has room for.
        uint32_t GetCapacity() const { return static_cast<uint32_t>(m_values.size()); }
        bool IsEmptyChart() const { return m_nLastClass == INT_MIN; }

        // The smallest of 1, 2, 5, 10, 20, 50, ... that is not below x.
        static int32_t GetNiceStep(double x);
        // An axis line with a black arrowhead at its end.
        void DrawArrow(CDC* pDC, CPoint from, CPoint to) const;

        // Counts one more into the class.
        void Count(int32_t nClass) { SetValue(nClass, GetValue(nClass) + 1); }

    private:
        int32_t GetEffectiveFontSize() const;

        int32_t m_nType = 1;
        COLORREF m_color = 0;
        QString m_strTitle;
        QString m_strXLabel;
        QString m_strYLabel;
        int32_t m_nFirstClass = 0;
        int32_t m_nLastClass = INT_MIN;
        int32_t m_nMaxValue = INT_MIN;
        std::vector<int32_t> m_values;
    };

    // The chart kinds only name what a chart shows.
    class CAgeChart : public CChart {
    public:
        // Ages at death a with 0 <= a < max of the persons of the sex.
        void Fill(const CPersons& persons, int32_t sex, int32_t maxAge);
    };
    class CFirstMarriageChart : public CChart {
    public:
        void Fill(const CPersons& persons, int32_t sex, int32_t minAge, int32_t maxAge);
    };
    class CFirstChildChart : public CChart {
    public:
        void Fill(const CPersons& persons, int32_t sex, int32_t minAge, int32_t maxAge);
    };
    class CLastChildChart : public CChart {
    public:
        void Fill(const CPersons& persons, int32_t sex, int32_t minAge, int32_t maxAge);
    };
    class CBirthMonthChart : public CChart {};
    class CDeathMonthChart : public CChart {};
    class CMarriageMonthChart : public CChart {};
    class CChildrenChart : public CChart {};
    class CLifeSpanChart : public CChart {
    public:
        // Every year from a person's birth to the year before the death (or
        // today), at most the sex's maximum age.
        void Fill(const CPersons& persons, int32_t maxMaleAge, int32_t maxFemaleAge);
    };

    CReportStatistics();

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    void Build(CLayout* layout, CPersons* selected) override;

    int32_t GetChartType() const { return m_nChartType; }
    void SetChartType(int32_t type) { m_nChartType = type; }
    COLORREF GetChartColor() const { return m_chartColor; }
    void SetChartColor(COLORREF color) { m_chartColor = color; }

    void AddHeading(CLayout* layout) const;
    void AddSummaryTables(CLayout* layout, const CPersons& persons);
    void AddTitlesTable(CLayout* layout, const CPersons& persons) const;
    void AddOccupationsTable(CLayout* layout, const CPersons& persons) const;
    void AddCausesOfDeathTable(CLayout* layout, const CPersons& persons) const;
    void AddNamesTable(CLayout* layout, const CPersons& persons) const;
    void AddAverageRow(CLayoutTable* table, int32_t row, const QString& label, double men, double women) const;
    void AddPercentRow(CLayoutTable* table, int32_t row, const QString& label, int32_t count, double fraction) const;

    // Counts the event's note, marks its place and cited source as used and
    // counts the citation when it has details or a note.
    static void CountEventDetails(const CEvent* event, int32_t& notes, int32_t& confidentialNotes,
                                  int32_t& citations);
    // Larger counts first, equal counts in the collation order of the texts.
    static void SortByCount(CPointerArray<CAVLTree::CNode>& nodes);

    // The two charts of a pair on one scale: the smaller first class, the
    // larger last class and the larger largest value for both.
    static void ApplyPairRule(CChart* a, CChart* b);

private:
    void AddChart(CLayout* layout, CChart* chart, int32_t title, int32_t yLabel, int32_t xLabel,
                  bool blanks = true) const;

    int32_t m_nChartType = 1;
    COLORREF m_chartColor = 0;
};

} // namespace Tolvhus
