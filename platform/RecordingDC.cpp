/*
 * Turns each drawing primitive into a Record instead of output. The Draw overrides all take the
 * same path: Begin copies the state current at that moment, the override adds its own geometry or
 * text, and the result is appended, so the records stand in call order. Later changes of pen,
 * brush or font leave earlier records as they were.
 */
#include "platform/RecordingDC.h"

namespace Tolvhus {

CRecordingDC::CRecordingDC()
{
    // Defaults for a 96 dpi raster screen, on which a 12-point font is 12 * 96 / 72 = 16 pixels
    // high; SetDeviceCaps replaces single values.
    m_caps[LOGPIXELSX] = 96;
    m_caps[LOGPIXELSY] = 96;
    m_caps[HORZRES] = 1024;
    m_caps[VERTRES] = 768;
    m_caps[TECHNOLOGY] = DT_RASDISPLAY;
}

int CRecordingDC::GetDeviceCaps(int index) const
{
    auto it = m_caps.find(index);
    // An index without an entry here falls through to the base class's answer.
    return it != m_caps.end() ? it->second : CDC::GetDeviceCaps(index);
}

std::vector<CRecordingDC::Record> CRecordingDC::GetRecords(Kind kind) const
{
    std::vector<Record> out;
    for (const Record& r : m_records)
        if (r.kind == kind)
            out.push_back(r);
    return out;
}

// Must run before the override fills in its own fields. Without a current pen or brush, the
// defaults of Record stay: solid style, width 0, colour 0.
CRecordingDC::Record CRecordingDC::Begin(Kind kind) const
{
    Record r;
    r.kind = kind;
    GetCurrentLogFont(&r.font);
    if (const CPen* pen = GetCurrentPen()) {
        r.penStyle = pen->GetStyle();
        r.penWidth = pen->GetWidth();
        r.penColor = pen->GetColor();
    }
    if (const CBrush* brush = GetCurrentBrush()) {
        r.brushStyle = brush->GetStyle();
        r.brushHatch = brush->GetHatch();
        r.brushColor = brush->GetColor();
    }
    r.textColor = GetTextColor();
    r.bkColor = GetBkColor();
    r.bkMode = GetBkMode();
    return r;
}

void CRecordingDC::DrawLine(CPoint from, CPoint to)
{
    Record r = Begin(Kind::Line);
    r.points = {from, to};
    m_records.push_back(r);
}

void CRecordingDC::DrawRectangle(const CRect& rect)
{
    Record r = Begin(Kind::Rectangle);
    r.rect = rect;
    m_records.push_back(r);
}

void CRecordingDC::DrawEllipse(const CRect& rect)
{
    Record r = Begin(Kind::Ellipse);
    r.rect = rect;
    m_records.push_back(r);
}

void CRecordingDC::DrawPolygon(const CPoint* points, int count)
{
    Record r = Begin(Kind::Polygon);
    // Copies the points, since the caller's array need not outlive the call.
    r.points.assign(points, points + count);
    m_records.push_back(r);
}

void CRecordingDC::DrawPolyline(const CPoint* points, int count)
{
    Record r = Begin(Kind::Polyline);
    r.points.assign(points, points + count);
    m_records.push_back(r);
}

void CRecordingDC::DrawFill(const CRect& rect, const CBrush& brush)
{
    Record r = Begin(Kind::Fill);
    r.rect = rect;
    // The fill uses the brush passed in, so it overwrites the current brush that Begin recorded.
    r.brushStyle = brush.GetStyle();
    r.brushHatch = brush.GetHatch();
    r.brushColor = brush.GetColor();
    m_records.push_back(r);
}

void CRecordingDC::DrawTextRun(double x, double y, const QString& text, const std::vector<double>& advances,
                               const CRect* clip, const CRect* opaque)
{
    Record r = Begin(Kind::Text);
    r.x = x;
    r.y = y;
    r.text = text;
    r.advances = advances;
    // A null pointer means no clipping; the flag tells that apart from a clip rectangle that
    // happens to be empty.
    r.clipped = clip != nullptr;
    if (clip != nullptr)
        r.clipRect = *clip;
    r.opaque = opaque != nullptr;
    // The background rectangle shares the rect field that the shapes use, and is meaningful only
    // when opaque is set.
    if (opaque != nullptr)
        r.rect = *opaque;
    m_records.push_back(r);
}

void CRecordingDC::DrawImage(const CRect& dest, const QImage& source, const QRect& sourceRect)
{
    Record r = Begin(Kind::Image);
    r.rect = dest;
    // Keeps the image's size but not its pixels, so records can check placement and source area,
    // not content.
    r.imageSize = source.size();
    r.imageSource = sourceRect;
    m_records.push_back(r);
}

} // namespace Tolvhus
