// The device context over QPainter: a widget on the screen, a printer page or
// a picture. Logical coordinates are turned into the device's pixels by the
// context's mapping; text is placed glyph by glyph at the advances that the
// device-independent measurer gives, so that what is drawn matches what was
// measured on every device.
#pragma once

#include <memory>

#include "platform/DC.h"

class QPainter;
class QPaintDevice;
class QPrinter;

namespace Tolvhus {

class CPainterDC : public CDC {
public:
    // Draws with a painter that is active on its device; the painter is not
    // owned. Its own transformation (if any) applies on top of the mapping.
    explicit CPainterDC(QPainter* painter);
    ~CPainterDC() override;

    int GetDeviceCaps(int index) const override;
    QPainter* GetPainter() const { return m_pPainter; }

protected:
    void SetPainter(QPainter* painter);
    void DrawLine(CPoint from, CPoint to) override;
    void DrawRectangle(const CRect& rect) override;
    void DrawEllipse(const CRect& rect) override;
    void DrawPolygon(const CPoint* points, int count) override;
    void DrawPolyline(const CPoint* points, int count) override;
    void DrawFill(const CRect& rect, const CBrush& brush) override;
    void DrawTextRun(double x, double y, const QString& text, const std::vector<double>& advances,
                     const CRect* clip, const CRect* opaque) override;
    void DrawImage(const CRect& dest, const QImage& source, const QRect& sourceRect) override;
    void ClipChanged() override;

private:
    QPointF ToDevice(double x, double y) const;
    QRectF ToDevice(const CRect& rect) const;
    void ApplyPen();
    void ApplyBrush(const CBrush* brush);

    QPainter* m_pPainter;
    QPrinter* m_pPrinter = nullptr;
};

// A context that draws on a picture of its own (32-bit, white at first), in
// the screen's resolution unless given.
class CImageDC : public CPainterDC {
public:
    CImageDC(int width, int height, int dpi = 96);
    ~CImageDC() override;
    // The picture as drawn so far.
    QImage GetImage();

private:
    struct Impl;
    std::unique_ptr<Impl> m_pImpl;
};

} // namespace Tolvhus
