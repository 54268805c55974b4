// The statistics report's chart page: the chart type ("Linjer", "Fyllda",
// "Mönster") and the bars' colour, with a small example chart that follows
// the choice at once.
#pragma once

#include "foundation/TextHelpers.h"
#include "platform/PropertySheet.h"
#include "reports/ReportStatistics.h"

#include <QWidget>

namespace Tolvhus {

class CColorButton;

// An example chart of five classes drawn in the chosen type and colour.
class CSampleChart : public QWidget {
    Q_OBJECT
public:
    explicit CSampleChart(QWidget* parent = nullptr);
    void SetChartType(int32_t type) { m_nChartType = type; }
    void SetChartColor(COLORREF color) { m_color = color; }
    int32_t GetChartType() const { return m_nChartType; }
    COLORREF GetChartColor() const { return m_color; }
    // Draws the example into the rectangle of the context (in twips).
    void DrawChart(CDC* pDC, const CRect& rect);
    // The times the control painted itself.
    int GetPaintCount() const { return m_nPaints; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CReportStatistics::CChart m_chart;
    int32_t m_nChartType = 1;
    COLORREF m_color = 0;
    int m_nPaints = 0;
};

class CReportSettingsStatisticsChartPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsStatisticsChartPage();

    void SetChartType(int32_t type) { m_nChartType = ToEnum0To2(type); }
    int32_t GetChartType() const { return ToEnum0To2(m_nChartType); }
    void SetChartColor(COLORREF color) { m_color = color; }
    COLORREF GetChartColor() const { return m_color; }

    CSampleChart* GetSample() const { return m_pSample; }
    CColorButton* GetColorButton() const { return m_pColor; }

    void OnChartTypeChanged();
    void OnColorChanged();

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    bool OnInitDialog() override;

private:
    void EnableColor();

    CColorButton* m_pColor = nullptr;
    CSampleChart* m_pSample = nullptr;
    COLORREF m_color = 0;
    int m_nChartType = -1;
};

} // namespace Tolvhus
