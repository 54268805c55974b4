// A device context that draws nothing and records every call, for tests of
// drawing code: each primitive with its logical coordinates and the state
// (font, pen, brush, colours) that was current. Device capabilities are set
// by the test; text is measured by the fonts' own metrics unless the test
// gives a fixed measurer.
#pragma once

#include "platform/DC.h"

#include <QString>

#include <map>
#include <vector>

namespace Tolvhus {

class CRecordingDC : public CDC {
public:
    enum class Kind { Line, Rectangle, Ellipse, Polygon, Polyline, Fill, Text, Image };

    struct Record {
        Kind kind = Kind::Line;
        std::vector<CPoint> points;  // line ends, polygon points
        CRect rect;                  // rectangle, ellipse, fill, image destination
        QString text;
        double x = 0;                // text: the cell's top-left in logical units
        double y = 0;
        std::vector<double> advances;
        bool clipped = false;        // text: clipped to clipRect
        CRect clipRect;
        bool opaque = false;
        LOGFONTW font;
        int penStyle = PS_SOLID;
        int penWidth = 0;
        COLORREF penColor = 0;
        int brushStyle = BS_SOLID;
        int brushHatch = 0;
        COLORREF brushColor = 0;
        COLORREF textColor = 0;
        COLORREF bkColor = 0;
        int bkMode = OPAQUE;
        QSize imageSize;
        QRect imageSource;
    };

    CRecordingDC();

    int GetDeviceCaps(int index) const override;
    void SetDeviceCaps(int index, int value) { m_caps[index] = value; }

    // Deselects the font so that the context has no current font at all.
    void ClearCurrentFont() { ForgetFont(); }

    void OnFontCreated(const LOGFONTW& lf) override { m_fontsCreated.push_back(lf); }

    const std::vector<Record>& GetRecords() const { return m_records; }
    std::vector<Record> GetRecords(Kind kind) const;
    const std::vector<LOGFONTW>& GetFontsCreated() const { return m_fontsCreated; }
    void Clear() { m_records.clear(); m_fontsCreated.clear(); }

protected:
    void DrawLine(CPoint from, CPoint to) override;
    void DrawRectangle(const CRect& rect) override;
    void DrawEllipse(const CRect& rect) override;
    void DrawPolygon(const CPoint* points, int count) override;
    void DrawPolyline(const CPoint* points, int count) override;
    void DrawFill(const CRect& rect, const CBrush& brush) override;
    void DrawTextRun(double x, double y, const QString& text, const std::vector<double>& advances,
                     const CRect* clip, const CRect* opaque) override;
    void DrawImage(const CRect& dest, const QImage& source, const QRect& sourceRect) override;

private:
    Record Begin(Kind kind) const;

    std::map<int, int> m_caps;
    std::vector<Record> m_records;
    std::vector<LOGFONTW> m_fontsCreated;
};

} // namespace Tolvhus
