/*
 * Carries out the drawing calls of a device context on a QPainter. Each shape method maps its
 * logical coordinates through ToDevice and sets the painter's pen, brush or both from the
 * context's current objects just before it draws, so nothing relies on what an earlier call left
 * there. Text and images change more of the painter's state and so run between save and restore.
 * The drawing methods do not check m_pPainter: a painter must be set before the first of them
 * runs. CImageDC owns both picture and painter and hands the painter over through SetPainter once
 * the picture exists.
 */
#include "platform/PainterDC.h"

#include <QFont>
#include <QGlyphRun>
#include <QHash>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPrinter>
#include <QRawFont>
#include <QThread>

#include <cmath>
#include <memory>

namespace Tolvhus {

namespace {

QColor ToColor(COLORREF c)
{
    return QColor(GetRValue(c), GetGValue(c), GetBValue(c));
}

// The font file the measurer uses for a logical font, as a QRawFont (kept
// per thread: raw fonts are not shared between threads).
QRawFont RawFontFor(const LOGFONTW& lf)
{
    // The size is no part of the key: one entry serves every size of a face, and the caller sets
    // the size on the copy it gets.
    thread_local QHash<QString, QRawFont> cache;
    // Just two weights are told apart: 500 is looked up as normal, 600 and 700 as bold.
    const bool bold = lf.lfWeight >= 600;
    const bool italic = lf.lfItalic != 0;
    const QString key = lf.GetFaceName() + QLatin1Char('\x01') + QLatin1Char(bold ? '1' : '0') +
                        QLatin1Char(italic ? '1' : '0');
    auto it = cache.find(key);
    if (it == cache.end()) {
        QFont font(lf.GetFaceName());
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        font.setItalic(italic);
        font.setPixelSize(100);
        font.setKerning(false);
        // Glyph indexes mean something in one font file only, so Qt must not bring in other fonts
        // for characters this one lacks.
        font.setStyleStrategy(QFont::NoFontMerging);
        it = cache.insert(key, QRawFont::fromFont(font));
    }
    return it.value();
}

} // namespace

CPainterDC::CPainterDC(QPainter* painter) : m_pPainter(painter)
{
    if (painter != nullptr && painter->device() != nullptr &&
        painter->device()->devType() == QInternal::Printer)
        m_pPrinter = static_cast<QPrinter*>(painter->device());
}

CPainterDC::~CPainterDC() = default;

// The old printer is cleared first: after a change from a printer to a picture, GetDeviceCaps
// would otherwise go on asking the printer. The device type is tested because the cast itself
// checks nothing.
void CPainterDC::SetPainter(QPainter* painter)
{
    m_pPainter = painter;
    m_pPrinter = nullptr;
    if (painter != nullptr && painter->device() != nullptr &&
        painter->device()->devType() == QInternal::Printer)
        m_pPrinter = static_cast<QPrinter*>(painter->device());
}

// Without a painter or device the base class answers, as it does for an index not listed here.
int CPainterDC::GetDeviceCaps(int index) const
{
    const QPaintDevice* dev = m_pPainter != nullptr ? m_pPainter->device() : nullptr;
    if (dev == nullptr)
        return CDC::GetDeviceCaps(index);
    switch (index) {
    case LOGPIXELSX: return m_pPrinter ? m_pPrinter->resolution() : dev->logicalDpiX();
    case LOGPIXELSY: return m_pPrinter ? m_pPrinter->resolution() : dev->logicalDpiY();
    case HORZRES: return dev->width();
    case VERTRES: return dev->height();
    case HORZSIZE: return dev->widthMM();
    case VERTSIZE: return dev->heightMM();
    case BITSPIXEL: return dev->depth();
    case TECHNOLOGY: return m_pPrinter ? DT_RASPRINTER : DT_RASDISPLAY;
    // The physical sizes are those of the whole sheet, the offsets where its printable part
    // begins. A screen or picture has no margins, so its offsets are 0 and its physical size is
    // its plain size.
    case PHYSICALWIDTH:
        return m_pPrinter ? static_cast<int>(m_pPrinter->paperRect(QPrinter::DevicePixel).width()) : dev->width();
    case PHYSICALHEIGHT:
        return m_pPrinter ? static_cast<int>(m_pPrinter->paperRect(QPrinter::DevicePixel).height()) : dev->height();
    case PHYSICALOFFSETX:
        return m_pPrinter ? static_cast<int>(m_pPrinter->pageRect(QPrinter::DevicePixel).left()) : 0;
    case PHYSICALOFFSETY:
        return m_pPrinter ? static_cast<int>(m_pPrinter->pageRect(QPrinter::DevicePixel).top()) : 0;
    default: return CDC::GetDeviceCaps(index);
    }
}

QPointF CPainterDC::ToDevice(double x, double y) const
{
    double dx = 0;
    double dy = 0;
    LogicalToDevice(x, y, &dx, &dy);
    return QPointF(dx, dy);
}

// Where the mapping's y axis points up, the top comes out below the bottom: at a y scale of -1, 0
// to 100 becomes 0 to -100. Normalizing makes that a rectangle from -100 to 0 with a positive
// height.
QRectF CPainterDC::ToDevice(const CRect& rect) const
{
    return QRectF(ToDevice(rect.left, rect.top), ToDevice(rect.right, rect.bottom)).normalized();
}

void CPainterDC::ApplyPen()
{
    const CPen* pen = GetCurrentPen();
    if (pen == nullptr || pen->GetStyle() == PS_NULL) {
        m_pPainter->setPen(Qt::NoPen);
        return;
    }
    QPen qpen(ToColor(pen->GetColor()));
    // A pen of width 0 or 1 that maps to a pixel or less is drawn one pixel wide, whatever
    // transformation the painter has. Width 1 at a scale of 4 takes the other branch and becomes 4
    // pixels. The x scale sets the width for lines in every direction.
    if (pen->GetWidth() <= 1 && std::abs(GetScaleX()) * pen->GetWidth() <= 1.0) {
        qpen.setCosmetic(true);
        qpen.setWidth(1);
    } else {
        qpen.setWidthF(pen->GetWidth() * std::abs(GetScaleX()));
    }
    switch (pen->GetStyle()) {
    case PS_DASH: qpen.setStyle(Qt::DashLine); break;
    case PS_DOT: qpen.setStyle(Qt::DotLine); break;
    case PS_DASHDOT: qpen.setStyle(Qt::DashDotLine); break;
    case PS_DASHDOTDOT: qpen.setStyle(Qt::DashDotDotLine); break;
    default: qpen.setStyle(Qt::SolidLine); break;
    }
    // Flat caps end a line at its end points; Qt's default square cap would lengthen it by half
    // the pen's width at both ends.
    qpen.setCapStyle(Qt::FlatCap);
    qpen.setJoinStyle(Qt::MiterJoin);
    m_pPainter->setPen(qpen);
}

void CPainterDC::ApplyBrush(const CBrush* brush)
{
    if (brush == nullptr || brush->GetStyle() == BS_NULL) {
        m_pPainter->setBrush(Qt::NoBrush);
        return;
    }
    if (brush->GetStyle() == BS_HATCHED) {
        Qt::BrushStyle style = Qt::HorPattern;
        switch (brush->GetHatch()) {
        case HS_VERTICAL: style = Qt::VerPattern; break;
        case HS_FDIAGONAL: style = Qt::FDiagPattern; break;
        case HS_BDIAGONAL: style = Qt::BDiagPattern; break;
        case HS_CROSS: style = Qt::CrossPattern; break;
        case HS_DIAGCROSS: style = Qt::DiagCrossPattern; break;
        default: break;
        }
        m_pPainter->setBrush(QBrush(ToColor(brush->GetColor()), style));
        // The background shows between the hatch lines: filled with the background colour in
        // OPAQUE mode, left as it was otherwise.
        m_pPainter->setBackground(QBrush(ToColor(GetBkColor())));
        m_pPainter->setBackgroundMode(GetBkMode() == OPAQUE ? Qt::OpaqueMode : Qt::TransparentMode);
        return;
    }
    m_pPainter->setBrush(QBrush(ToColor(brush->GetColor())));
}

// The context's clip replaces the painter's whole clip. It is in device pixels already and is not
// mapped again.
void CPainterDC::ClipChanged()
{
    if (m_pPainter == nullptr)
        return;
    if (m_bClip)
        m_pPainter->setClipRect(m_clipDevice);
    else
        m_pPainter->setClipping(false);
}

void CPainterDC::DrawLine(CPoint from, CPoint to)
{
    ApplyPen();
    m_pPainter->drawLine(ToDevice(from.x, from.y), ToDevice(to.x, to.y));
}

void CPainterDC::DrawRectangle(const CRect& rect)
{
    const QRectF r = ToDevice(rect);
    const CBrush* brush = GetCurrentBrush();
    if (brush != nullptr && brush->GetStyle() != BS_NULL) {
        ApplyBrush(brush);
        m_pPainter->setPen(Qt::NoPen);
        m_pPainter->drawRect(r);
    }
    ApplyPen();
    m_pPainter->setBrush(Qt::NoBrush);
    if (m_pPainter->pen().style() != Qt::NoPen) {
        // The outline is moved in by half its width, so that it stays inside the rectangle: from
        // 10 to 20 with a pen of 2, the line runs along 11 and 19 and covers 10 to 20. DrawEllipse
        // makes no such shift, so half of its outline lies outside.
        const double w = m_pPainter->pen().isCosmetic() ? 1.0 : m_pPainter->pen().widthF();
        m_pPainter->drawRect(r.adjusted(w / 2, w / 2, -w / 2, -w / 2));
    }
}

void CPainterDC::DrawEllipse(const CRect& rect)
{
    ApplyBrush(GetCurrentBrush());
    ApplyPen();
    m_pPainter->drawEllipse(ToDevice(rect));
}

void CPainterDC::DrawPolygon(const CPoint* points, int count)
{
    QPolygonF poly;
    for (int i = 0; i < count; ++i)
        poly << ToDevice(points[i].x, points[i].y);
    ApplyBrush(GetCurrentBrush());
    ApplyPen();
    // With the odd-even rule, an area the outline winds around twice, such as the middle of a
    // five-pointed star, stays unfilled.
    m_pPainter->drawPolygon(poly, Qt::OddEvenFill);
}

void CPainterDC::DrawPolyline(const CPoint* points, int count)
{
    QPolygonF poly;
    for (int i = 0; i < count; ++i)
        poly << ToDevice(points[i].x, points[i].y);
    ApplyPen();
    m_pPainter->drawPolyline(poly);
}

void CPainterDC::DrawFill(const CRect& rect, const CBrush& brush)
{
    ApplyBrush(&brush);
    m_pPainter->setPen(Qt::NoPen);
    m_pPainter->drawRect(ToDevice(rect));
}

// Needs at least one advance for each UTF-16 unit of the text, in logical units. The return for a
// missing font comes before save, so that save and restore stay paired.
void CPainterDC::DrawTextRun(double x, double y, const QString& text, const std::vector<double>& advances,
                             const CRect* clip, const CRect* opaque)
{
    LOGFONTW lf;
    if (!GetCurrentLogFont(&lf))
        return;
    m_pPainter->save();
    if (clip != nullptr) {
        const QRectF c = ToDevice(*clip);
        // Intersecting keeps the text inside the context's own clip as well; without one, the
        // given rectangle is the whole clip.
        m_pPainter->setClipRect(c, m_bClip ? Qt::IntersectClip : Qt::ReplaceClip);
    }
    if (opaque != nullptr)
        m_pPainter->fillRect(ToDevice(*opaque), ToColor(GetBkColor()));

    const TEXTMETRICW tm = GetTextMeasurer().GetTextMetrics(lf);
    // The sign that moves down the page in logical units. With y pointing up, text at y = -100
    // with an ascent of 20 has its baseline at -120.
    const double down = GetScaleY() < 0 ? -1.0 : 1.0;
    double width = 0;
    for (double a : advances)
        width += a;
    if (GetBkMode() == OPAQUE && !text.isEmpty()) {
        const QRectF cell(ToDevice(x, y), ToDevice(x + width, y + down * tm.tmHeight));
        m_pPainter->fillRect(cell.normalized(), ToColor(GetBkColor()));
    }

    QRawFont raw = RawFontFor(lf);
    if (raw.isValid() && !text.isEmpty()) {
        const auto font = Platform::CFontMeasurer::FontOf(lf);
        const double em = Platform::CFontMeasurer::GetEmSize(lf, *font);
        // The em size is logical and the glyphs are drawn in pixels: an em of 12 at a y scale of 2
        // gives 24. Only this copy changes, not the cached font.
        raw.setPixelSize(em * std::abs(GetScaleY()));
        QList<quint32> glyphs;
        QList<QPointF> positions;
        double pen = x;
        const double baseline = y + down * tm.tmAscent;
        // Characters are looked up one at a time, with no shaping across them. A surrogate pair at
        // index 3 is looked up as one character, moves the pen by advances 3 and 4, and the loop
        // goes on at 5. The pen moves even where no glyph was found, so later glyphs keep their
        // places.
        for (qsizetype i = 0; i < text.size(); ++i) {
            qsizetype len = 1;
            if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
                len = 2;
            const QList<quint32> g = raw.glyphIndexesForString(text.mid(i, len));
            if (!g.isEmpty()) {
                glyphs << g.first();
                positions << ToDevice(pen, baseline);
            }
            for (qsizetype k = 0; k < len; ++k)
                pen += advances[static_cast<size_t>(i + k)];
            i += len - 1;
        }
        QGlyphRun run;
        run.setRawFont(raw);
        run.setGlyphIndexes(glyphs);
        run.setPositions(positions);
        run.setStrikeOut(lf.lfStrikeOut != 0);
        m_pPainter->setPen(ToColor(GetTextColor()));
        // The positions are device pixels already, hence the origin at (0, 0).
        m_pPainter->drawGlyphRun(QPointF(0, 0), run);
        // The underline from the font's own position and thickness, under
        // the run's own extent (the glyph run's underline does not follow
        // glyphs placed one by one on every paint engine).
        if (lf.lfUnderline != 0) {
            const double scale = em / font->GetUnitsPerEm();
            // A negative underline position lies below the baseline: -200 units with an em of 20
            // and 2000 units per em puts the bar's top 2 logical units below it.
            const double top = baseline - down * font->GetUnderlinePosition() * scale;
            const double thickness = font->GetUnderlineThickness() * scale;
            const QRectF line(ToDevice(x, top), ToDevice(x + width, top + down * thickness));
            QRectF bar = line.normalized();
            // A bar thinner than a pixel would be drawn faint or not at all.
            if (bar.height() < 1.0)
                bar.setHeight(1.0);
            m_pPainter->fillRect(bar, ToColor(GetTextColor()));
        }
    }
    m_pPainter->restore();
}

void CPainterDC::DrawImage(const CRect& dest, const QImage& source, const QRect& sourceRect)
{
    m_pPainter->save();
    m_pPainter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    m_pPainter->drawImage(ToDevice(dest), source, sourceRect);
    m_pPainter->restore();
}

// The painter is declared after the image it draws on, so it is also destroyed first.
struct CImageDC::Impl {
    QImage image;
    std::unique_ptr<QPainter> painter;
};

namespace {
QPainter* MakeImagePainter(QImage& image)
{
    return new QPainter(&image);
}
} // namespace

// The base starts with no painter, since the picture is made only here; SetPainter must come last.
CImageDC::CImageDC(int width, int height, int dpi)
    : CPainterDC(nullptr), m_pImpl(std::make_unique<Impl>())
{
    // A picture with a side of 0 would be null and no painter could begin on it, so each side is
    // at least 1.
    m_pImpl->image = QImage(std::max(width, 1), std::max(height, 1), QImage::Format_ARGB32_Premultiplied);
    // Qt keeps the resolution in dots per metre: 96 dpi becomes 3779.5, rounded to 3780, which
    // reads back as 96.
    const int dpm = static_cast<int>(std::lround(dpi / 0.0254));
    m_pImpl->image.setDotsPerMeterX(dpm);
    m_pImpl->image.setDotsPerMeterY(dpm);
    m_pImpl->image.fill(Qt::white);
    m_pImpl->painter.reset(MakeImagePainter(m_pImpl->image));
    SetPainter(m_pImpl->painter.get());
}

CImageDC::~CImageDC()
{
    // The painter ends before its picture goes.
    m_pImpl->painter.reset();
}

QImage CImageDC::GetImage()
{
    // Ending the painter completes the drawing before the copy is taken. Beginning again resets
    // the painter's state, so the clip has to be set anew; pens and brushes are set by the next
    // drawing call. The copy shares no pixels with the picture, and later drawing does not alter
    // it.
    m_pImpl->painter->end();
    QImage copy = m_pImpl->image.copy();
    m_pImpl->painter->begin(&m_pImpl->image);
    ClipChanged();
    return copy;
}

} // namespace Tolvhus
