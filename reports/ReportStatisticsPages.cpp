/*
 * Draws a small sample chart and keeps it in step with the chart type and bar colour chosen on a
 * settings page. A change of radio button or colour reaches the page's handler, which reads the
 * control, hands the value to the sample and asks it to repaint. The sample just stores the two
 * values and applies them to its chart at the next drawing.
 */
#include "reports/ReportStatisticsPages.h"

#include "app/SettingsPageHelpers.h"
#include "app/controls/Pickers.h"
#include "foundation/FontCache.h"
#include "foundation/Resources.h"
#include "platform/DataExchange.h"
#include "platform/PainterDC.h"

#include <QPainter>

namespace Tolvhus {

using namespace SettingsPages;

namespace {

enum : uint32_t {
    IDD_STATISTICS_CHART = 513,
    IDC_CHART_LINES = 1569,
    IDC_CHART_FILLED = 1555,
    IDC_CHART_PATTERN = 1556,
    IDC_CHART_COLOR = 1568,
    IDC_CHART_SAMPLE = 1195,
    IDS_CHART_EXAMPLE = 43440,
};

} // namespace

CSampleChart::CSampleChart(QWidget* parent) : QWidget(parent)
{
    const int32_t values[] = {10, 5, 7, 3, 1};
    for (int32_t i = 0; i < 5; ++i)
        m_chart.SetValue(i, values[i]);
    m_chart.SetTitle(LoadResString(IDS_CHART_EXAMPLE));
    m_chart.SetFontName(QStringLiteral("Arial"));
    m_chart.SetFontSize(80);
}

void CSampleChart::DrawChart(CDC* pDC, const CRect& rect)
{
    // Type and colour go to the chart at each drawing, so after a setter the caller must still
    // call update() to see the change.
    m_chart.SetAppearance(m_nChartType, m_color);
    CFontFactory cache;
    m_chart.Draw(pDC, &cache, rect);
}

void CSampleChart::paintEvent(QPaintEvent*)
{
    ++m_nPaints;
    QPainter painter(this);
    painter.fillRect(rect(), Qt::white);
    CPainterDC dc(&painter);
    // The mapping mode must be set before DPtoLP, which turns the widget's pixels into the twips
    // DrawChart expects.
    dc.SetMapMode(MM_TWIPS);
    CRect client(0, 0, width(), height());
    dc.DPtoLP(&client);
    DrawChart(&dc, client);
}

CReportSettingsStatisticsChartPage::CReportSettingsStatisticsChartPage() : CPropertyPage(IDD_STATISTICS_CHART)
{
    SubclassControl(int(IDC_CHART_COLOR), &m_pColor);
    SubclassControl(int(IDC_CHART_SAMPLE), &m_pSample);
    for (const uint32_t id : {IDC_CHART_LINES, IDC_CHART_FILLED, IDC_CHART_PATTERN})
        MapCommand(id, [this] { OnChartTypeChanged(); });
    MapCommand(IDC_CHART_COLOR, [this] { OnColorChanged(); });
}

void CReportSettingsStatisticsChartPage::DoDataExchange(Platform::CDataExchange* pDX)
{
    Platform::DDX_Radio(pDX, int(IDC_CHART_LINES), m_nChartType);
}

bool CReportSettingsStatisticsChartPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    if (m_pSample) {
        m_pSample->SetChartType(ToEnum0To2(m_nChartType));
        m_pSample->SetChartColor(m_color);
    }
    if (m_pColor)
        m_pColor->SetColor(m_color);
    EnableColor();
    return true;
}

void CReportSettingsStatisticsChartPage::EnableColor()
{
    // Type 0 turns the colour button off; types 1 and 2 turn it on.
    Enable(this, IDC_CHART_COLOR, ToEnum0To2(m_nChartType) != 0);
}

void CReportSettingsStatisticsChartPage::OnChartTypeChanged()
{
    // Reads the radio buttons into m_nChartType first; without it the sample and the colour button
    // would follow the previous choice.
    UpdateData(true);
    if (m_pSample) {
        m_pSample->SetChartType(ToEnum0To2(m_nChartType));
        m_pSample->update();
    }
    EnableColor();
}

void CReportSettingsStatisticsChartPage::OnColorChanged()
{
    if (m_pColor)
        m_color = m_pColor->GetColor();
    if (m_pSample) {
        m_pSample->SetChartColor(m_color);
        m_pSample->update();
    }
}

} // namespace Tolvhus
