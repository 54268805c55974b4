/*
 * Records drawing calls as an enhanced metafile (EMF) in memory. Each recorded call appends a
 * little-endian record to m_records, and the state calls also go to CDC, whose mapping, font and
 * current position later calls rely on. Pens, brushes and fonts become numbered handles, created
 * and then selected by records. What is drawn widens m_bounds in device units, so the mapping must
 * be set before drawing. Close ends the stream and builds the header last, as its sizes and counts
 * are known only then. The reference DC supplies the device measures and must live until Close.
 */
#include "platform/EmfDC.h"

#include <QFile>
#include <QImage>
#include <QPainter>
#include <QtEndian>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tolvhus {

namespace {

void Put32(QByteArray& b, uint32_t v)
{
    char le[4];
    qToLittleEndian<uint32_t>(v, le);
    b.append(le, 4);
}

void PutS32(QByteArray& b, int32_t v)
{
    Put32(b, static_cast<uint32_t>(v));
}

void Put16(QByteArray& b, uint16_t v)
{
    char le[2];
    qToLittleEndian<uint16_t>(v, le);
    b.append(le, 2);
}

void PutFloat(QByteArray& b, float f)
{
    // Copies the bit pattern of the float; a cast would store the number converted to an integer.
    uint32_t v = 0;
    std::memcpy(&v, &f, 4);
    Put32(b, v);
}

void PutRect(QByteArray& b, const CRect& r)
{
    PutS32(b, r.left);
    PutS32(b, r.top);
    PutS32(b, r.right);
    PutS32(b, r.bottom);
}

// Pads relative to the start of the buffer: 6 bytes become 8, while 8 stay 8. Callers must have an
// aligned amount in front of the buffer for this to hold in the file.
void Pad4(QByteArray& b)
{
    while (b.size() % 4 != 0)
        b.append('\0');
}

} // namespace

CEnhMetaFileDC::CEnhMetaFileDC(const CDC* pReference, const CRect& frame, const QString& description)
    : m_pReference(pReference), m_frame(frame), m_strDescription(description)
{
    // Entry 0 stands for the metafile itself, so the first created object gets handle 1 and 0 is
    // free to mean that nothing was selected.
    m_handles.push_back(true);
    if (pReference != nullptr)
        SetTextMeasurer(&pReference->GetTextMeasurer());
}

CEnhMetaFileDC::~CEnhMetaFileDC() = default;

int CEnhMetaFileDC::GetDeviceCaps(int index) const
{
    if (index == TECHNOLOGY)
        return DT_METAFILE;
    // All other measures come from the reference device, so callers lay out as if they drew on it.
    return m_pReference != nullptr ? m_pReference->GetDeviceCaps(index) : CDC::GetDeviceCaps(index);
}

// The stored size covers the type and size fields and the padding: 4 bytes of data give a record
// of 12. After Close the call does nothing, so the finished stream cannot grow.
void CEnhMetaFileDC::Record(uint32_t type, const QByteArray& data)
{
    if (m_bClosed)
        return;
    QByteArray padded = data;
    Pad4(padded);
    Put32(m_records, type);
    Put32(m_records, static_cast<uint32_t>(padded.size() + 8));
    m_records.append(padded);
    ++m_nRecords;
}

void CEnhMetaFileDC::Record1(uint32_t type, uint32_t value)
{
    QByteArray d;
    Put32(d, value);
    Record(type, d);
}

// Converts with the mapping in force at the moment of the call. The first point sets the bounds;
// starting from an empty rectangle at the origin would wrongly draw 0,0 into them.
void CEnhMetaFileDC::IncludeLogical(int x, int y)
{
    CPoint p(x, y);
    LPtoDP(&p);
    if (!m_bHasBounds) {
        m_bounds = CRect(p.x, p.y, p.x, p.y);
        m_bHasBounds = true;
        return;
    }
    m_bounds.left = std::min(m_bounds.left, p.x);
    m_bounds.right = std::max(m_bounds.right, p.x);
    m_bounds.top = std::min(m_bounds.top, p.y);
    m_bounds.bottom = std::max(m_bounds.bottom, p.y);
}

// Two opposite corners are enough: the minimum and maximum sort them, also when the mapping turns
// the y axis over.
void CEnhMetaFileDC::IncludeLogical(const CRect& rect)
{
    IncludeLogical(rect.left, rect.top);
    IncludeLogical(rect.right, rect.bottom);
}

// Handles are not reused, so the size of m_handles is also the handle count that Close writes,
// entry 0 included.
uint32_t CEnhMetaFileDC::NewHandle()
{
    m_handles.push_back(true);
    return static_cast<uint32_t>(m_handles.size() - 1);
}

int CEnhMetaFileDC::SetMapMode(int mode)
{
    const int old = CDC::SetMapMode(mode);
    // CDC returns 0 for a mode it refuses; such a mode is not recorded, so the file and the base
    // keep the same mapping.
    if (old != 0)
        Record1(EMR_SETMAPMODE, static_cast<uint32_t>(mode));
    return old;
}

CSize CEnhMetaFileDC::SetWindowExt(int cx, int cy)
{
    const CSize old = CDC::SetWindowExt(cx, cy);
    QByteArray d;
    PutS32(d, cx);
    PutS32(d, cy);
    Record(EMR_SETWINDOWEXTEX, d);
    return old;
}

CSize CEnhMetaFileDC::SetViewportExt(int cx, int cy)
{
    const CSize old = CDC::SetViewportExt(cx, cy);
    QByteArray d;
    PutS32(d, cx);
    PutS32(d, cy);
    Record(EMR_SETVIEWPORTEXTEX, d);
    return old;
}

void CEnhMetaFileDC::SelectPen(const CPen& pen)
{
    // Stock pens are recognized by address, not by looks. They need no create record, as a player
    // knows them by number under the stock flag; a black pen made by the program gets a handle of
    // its own.
    if (&pen == GetStockPen(StockObject::BlackPen) || &pen == GetStockPen(StockObject::NullPen)
        || &pen == GetStockPen(StockObject::WhitePen)) {
        const uint32_t stock = &pen == GetStockPen(StockObject::BlackPen)  ? STOCK_BLACK_PEN
                               : &pen == GetStockPen(StockObject::NullPen) ? STOCK_NULL_PEN
                                                                           : STOCK_WHITE_PEN;
        m_nPenHandle = ENHMETA_STOCK_OBJECT | stock;
        Record1(EMR_SELECTOBJECT, m_nPenHandle);
        return;
    }
    const uint32_t handle = NewHandle();
    QByteArray d;
    Put32(d, handle);
    Put32(d, static_cast<uint32_t>(pen.GetStyle()));
    PutS32(d, pen.GetWidth());
    // The pen width is stored as a point, of which only x counts.
    PutS32(d, 0);
    Put32(d, pen.GetColor());
    Record(EMR_CREATEPEN, d);
    m_nPenHandle = handle;
    Record1(EMR_SELECTOBJECT, handle);
}

// Only the null brush is written as a stock object; any other brush, stock or not, gets a create
// record with its style, colour and hatch.
void CEnhMetaFileDC::SelectBrush(const CBrush& brush)
{
    if (&brush == GetStockBrush(StockObject::NullBrush)) {
        m_nBrushHandle = ENHMETA_STOCK_OBJECT | STOCK_NULL_BRUSH;
        Record1(EMR_SELECTOBJECT, m_nBrushHandle);
        return;
    }
    const uint32_t handle = NewHandle();
    QByteArray d;
    Put32(d, handle);
    Put32(d, static_cast<uint32_t>(brush.GetStyle()));
    Put32(d, brush.GetColor());
    Put32(d, static_cast<uint32_t>(brush.GetHatch()));
    Record(EMR_CREATEBRUSHINDIRECT, d);
    m_nBrushHandle = handle;
    Record1(EMR_SELECTOBJECT, handle);
}

void CEnhMetaFileDC::SelectFontRecord(const LOGFONTW& lf)
{
    const uint32_t handle = NewHandle();
    QByteArray d;
    Put32(d, handle);
    d.append(reinterpret_cast<const char*>(&lf), sizeof(lf));  // little-endian like the format
    Record(EMR_EXTCREATEFONTINDIRECTW, d);
    m_nFontHandle = handle;
    Record1(EMR_SELECTOBJECT, handle);
}

CFont* CEnhMetaFileDC::SelectObject(CFont* font)
{
    CFont* old = CDC::SelectObject(font);
    LOGFONTW lf;
    // A null font, or one that yields no LOGFONTW, leaves no record, and the font recorded before
    // stays in force in the file.
    if (font != nullptr && font->GetLogFont(&lf))
        SelectFontRecord(lf);
    return old;
}

CPen* CEnhMetaFileDC::SelectObject(CPen* pen)
{
    CPen* old = CDC::SelectObject(pen);
    if (pen != nullptr)
        SelectPen(*pen);
    return old;
}

CBrush* CEnhMetaFileDC::SelectObject(CBrush* brush)
{
    CBrush* old = CDC::SelectObject(brush);
    if (brush != nullptr)
        SelectBrush(*brush);
    return old;
}

COLORREF CEnhMetaFileDC::SetTextColor(COLORREF color)
{
    // The record keeps just the three colour bytes, so 0x02FF8040 is stored as 0x00FF8040; the
    // base gets the value unmasked.
    Record1(EMR_SETTEXTCOLOR, color & 0xFFFFFF);
    return CDC::SetTextColor(color);
}

COLORREF CEnhMetaFileDC::SetBkColor(COLORREF color)
{
    Record1(EMR_SETBKCOLOR, color & 0xFFFFFF);
    return CDC::SetBkColor(color);
}

int CEnhMetaFileDC::SetBkMode(int mode)
{
    Record1(EMR_SETBKMODE, static_cast<uint32_t>(mode));
    return CDC::SetBkMode(mode);
}

uint32_t CEnhMetaFileDC::SetTextAlign(uint32_t align)
{
    Record1(EMR_SETTEXTALIGN, align);
    return CDC::SetTextAlign(align);
}

int CEnhMetaFileDC::SaveDC()
{
    Record(EMR_SAVEDC, {});
    return CDC::SaveDC();
}

bool CEnhMetaFileDC::RestoreDC(int level)
{
    QByteArray d;
    PutS32(d, level);
    Record(EMR_RESTOREDC, d);
    return CDC::RestoreDC(level);
}

int CEnhMetaFileDC::IntersectClipRect(int l, int t, int r, int b)
{
    QByteArray d;
    PutRect(d, CRect(l, t, r, b));
    Record(EMR_INTERSECTCLIPRECT, d);
    return CDC::IntersectClipRect(l, t, r, b);
}

// The bounds are not widened here, because a move draws nothing; LineTo adds both ends of its
// line.
CPoint CEnhMetaFileDC::MoveTo(int x, int y)
{
    QByteArray d;
    PutS32(d, x);
    PutS32(d, y);
    Record(EMR_MOVETOEX, d);
    return CDC::MoveTo(x, y);
}

bool CEnhMetaFileDC::LineTo(int x, int y)
{
    // Must be read before CDC::LineTo below moves the current position to the end point.
    const CPoint from = GetCurrentPosition();
    IncludeLogical(from.x, from.y);
    IncludeLogical(x, y);
    QByteArray d;
    PutS32(d, x);
    PutS32(d, y);
    Record(EMR_LINETO, d);
    return CDC::LineTo(x, y);
}

void CEnhMetaFileDC::DrawRectangle(const CRect& rect)
{
    IncludeLogical(rect);
    QByteArray d;
    PutRect(d, rect);
    Record(EMR_RECTANGLE, d);
}

void CEnhMetaFileDC::DrawEllipse(const CRect& rect)
{
    // Not read back by the program's own replayer; recorded as its box's
    // bounds only.
    IncludeLogical(rect);
}

// Chooses between the 16-bit and the 32-bit form of the same record. All points must fit in 16
// bits for the short form, hence the full pass before anything is written: three points take 12
// bytes instead of 24, but a single x of 40000 makes all of them 32-bit. No record is written for
// a null pointer or a count below 1.
void CEnhMetaFileDC::WritePoints(uint32_t type16, uint32_t type32, const CPoint* points, int count)
{
    if (points == nullptr || count <= 0)
        return;
    CRect box(points[0].x, points[0].y, points[0].x, points[0].y);
    bool small = true;
    for (int i = 0; i < count; ++i) {
        IncludeLogical(points[i].x, points[i].y);
        box.left = std::min(box.left, points[i].x);
        box.right = std::max(box.right, points[i].x);
        box.top = std::min(box.top, points[i].y);
        box.bottom = std::max(box.bottom, points[i].y);
        small = small && points[i].x >= -32768 && points[i].x <= 32767 && points[i].y >= -32768 && points[i].y <= 32767;
    }
    QByteArray d;
    PutRect(d, box);
    Put32(d, static_cast<uint32_t>(count));
    for (int i = 0; i < count; ++i) {
        if (small) {
            // Goes through int16_t to keep the sign in two's complement: -5 is stored as 0xFFFB.
            Put16(d, static_cast<uint16_t>(static_cast<int16_t>(points[i].x)));
            Put16(d, static_cast<uint16_t>(static_cast<int16_t>(points[i].y)));
        } else {
            PutS32(d, points[i].x);
            PutS32(d, points[i].y);
        }
    }
    Record(small ? type16 : type32, d);
}

void CEnhMetaFileDC::DrawPolygon(const CPoint* points, int count)
{
    WritePoints(EMR_POLYGON16, EMR_POLYGON, points, count);
}

void CEnhMetaFileDC::DrawPolyline(const CPoint* points, int count)
{
    WritePoints(EMR_POLYLINE16, EMR_POLYLINE, points, count);
}

void CEnhMetaFileDC::DrawFill(const CRect& rect, const CBrush& brush)
{
    // A rectangle in the brush without an outline, the selections restored.
    const uint32_t pen = m_nPenHandle;
    const uint32_t oldBrush = m_nBrushHandle;
    SelectBrush(brush);
    // Written directly rather than through SelectPen, so m_nPenHandle still names the caller's
    // pen.
    Record1(EMR_SELECTOBJECT, ENHMETA_STOCK_OBJECT | STOCK_NULL_PEN);
    DrawRectangle(rect);
    // Handle 0 means that nothing was selected so far; the black pen and white brush put back then
    // are those a new device context starts with.
    Record1(EMR_SELECTOBJECT, pen != 0 ? pen : (ENHMETA_STOCK_OBJECT | STOCK_BLACK_PEN));
    Record1(EMR_SELECTOBJECT, oldBrush != 0 ? oldBrush : (ENHMETA_STOCK_OBJECT | STOCK_WHITE_BRUSH));
    m_nPenHandle = pen;
    // SelectBrush above overwrote this field. It gets the old value back, 0 included, so that the
    // next fill restores the right brush.
    m_nBrushHandle = oldBrush;
}

bool CEnhMetaFileDC::ExtTextOut(int x, int y, uint32_t options, const CRect* rect, const QString& text, const int* dx)
{
    LOGFONTW lf;
    // Without a font the text cannot be measured; nothing is recorded and the caller gets false.
    if (!GetCurrentLogFont(&lf))
        return false;
    const CSize extent = GetTextExtent(text);
    // With a negative y scale logical y grows upwards, so the text reaches towards smaller y
    // values.
    const double down = GetScaleY() < 0 ? -1.0 : 1.0;
    IncludeLogical(x, y);
    IncludeLogical(x + extent.cx, y + static_cast<int>(down * extent.cy));
    std::vector<int32_t> advances;
    if (dx != nullptr) {
        // The caller's array must hold one advance for every UTF-16 unit of the text.
        advances.assign(dx, dx + text.size());
    } else {
        // Whole logical units that add up to the measured extent.
        double sum = 0;
        int32_t placed = 0;
        for (double a : GetTextMeasurer().GetCharAdvances(lf, text)) {
            sum += a;
            // Rounds the running sum, not each advance, so the errors do not pile up. Three
            // advances of 3.4 give sums of 3, 7 and 10, hence steps of 3, 4 and 3; rounded singly
            // they would add up to 9.
            const int32_t next = static_cast<int32_t>(std::lround(sum));
            advances.push_back(next - placed);
            placed = next;
        }
    }
    const uint32_t n = static_cast<uint32_t>(text.size());
    // Offsets count from the start of the record: 8 bytes of type and size, then the 68 bytes of
    // fields written below before the string.
    const uint32_t offString = 76;
    // Rounds the string up to whole 4-byte units, as Pad4 does below; the two must agree or the
    // offset of the advances is wrong. Three characters take 6 bytes, rounded to 8, so the
    // advances start at 84.
    const uint32_t stringBytes = (n * 2 + 3) / 4 * 4;
    QByteArray d;
    PutRect(d, m_bHasBounds ? m_bounds : CRect());  // bounds: not used by readers
    Put32(d, 1);                                    // GM_COMPATIBLE
    PutFloat(d, 1.0f);
    PutFloat(d, 1.0f);
    PutS32(d, x);
    PutS32(d, y);
    Put32(d, n);
    Put32(d, offString);
    Put32(d, options);
    PutRect(d, rect != nullptr ? *rect : CRect());
    Put32(d, offString + stringBytes);
    for (QChar c : text)
        Put16(d, c.unicode());
    Pad4(d);
    for (int32_t a : advances)
        PutS32(d, a);
    Record(EMR_EXTTEXTOUTW, d);
    return true;
}

void CEnhMetaFileDC::DrawImage(const CRect& dest, const QImage& source, const QRect& sourceRect)
{
    // A null sourceRect copies the whole image. A null source gives a null part, and nothing is
    // recorded.
    QImage part = source.copy(sourceRect);
    if (part.isNull())
        return;
    if (part.hasAlphaChannel()) {
        // The bitmap records keep no transparency: what is transparent
        // shows white, as on paper, instead of black.
        QImage opaque(part.size(), QImage::Format_RGB32);
        opaque.fill(Qt::white);
        QPainter painter(&opaque);
        painter.drawImage(0, 0, part);
        painter.end();
        part = opaque;
    } else {
        // RGB32 has four bytes a pixel in the order that a 32-bit bitmap uses on a little-endian
        // machine, so the rows can be copied as they are.
        part = part.convertToFormat(QImage::Format_RGB32);
    }
    IncludeLogical(dest);
    const uint32_t w = static_cast<uint32_t>(part.width());
    const uint32_t h = static_cast<uint32_t>(part.height());
    // Rows of 4-byte pixels are aligned by themselves and need no padding: 2 by 3 pixels take 24
    // bytes.
    const uint32_t bitsSize = w * h * 4;
    QByteArray d;
    PutRect(d, dest);
    PutS32(d, dest.left);
    PutS32(d, dest.top);
    PutS32(d, dest.right - dest.left);
    PutS32(d, dest.bottom - dest.top);
    Put32(d, SRCCOPY);
    PutS32(d, 0);
    PutS32(d, 0);
    // The identity transform for the source.
    for (float f : {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f})
        PutFloat(d, f);
    Put32(d, 0xFFFFFF);
    Put32(d, 0);      // DIB_RGB_COLORS
    // The 8 bytes of type and size and the 100 bytes of fields up to the bitmap header. The header
    // takes 40 more, which puts the pixels at 148; a field added here shifts both offsets.
    Put32(d, 108);    // bitmap header offset
    Put32(d, 40);
    Put32(d, 148);    // bits offset
    Put32(d, bitsSize);
    PutS32(d, static_cast<int32_t>(w));
    PutS32(d, static_cast<int32_t>(h));
    // BITMAPINFOHEADER: 32-bit BI_RGB, bottom-up.
    Put32(d, 40);
    PutS32(d, static_cast<int32_t>(w));
    PutS32(d, static_cast<int32_t>(h));
    Put16(d, 1);
    Put16(d, 32);
    Put32(d, 0);
    Put32(d, bitsSize);
    PutS32(d, 0);
    PutS32(d, 0);
    Put32(d, 0);
    Put32(d, 0);
    // A positive height means that the bottom row comes first, so the rows are written from the
    // last to the first.
    for (int row = static_cast<int>(h) - 1; row >= 0; --row)
        d.append(reinterpret_cast<const char*>(part.constScanLine(row)), static_cast<qsizetype>(w) * 4);
    Record(EMR_STRETCHBLT, d);
}

// May be called again: the end record is added once, and the header is built anew from the same
// data.
QByteArray CEnhMetaFileDC::Close()
{
    if (!m_bClosed) {
        QByteArray eof;
        Put32(eof, 0);
        // Without palette entries these are just the offset where they would begin and, last, the
        // size of this record, 8 + 12 = 20.
        Put32(eof, 16);
        Put32(eof, 20);
        Record(EMR_EOF, eof);
        // Set after the end record, because Record refuses everything once this is true.
        m_bClosed = true;
    }
    QByteArray description;
    for (QChar c : m_strDescription)
        Put16(description, c.unicode());
    const uint32_t nDescription = static_cast<uint32_t>(m_strDescription.size());
    Pad4(description);
    // The fixed header is 108 bytes and the padded description follows it. Five characters make 10
    // bytes, padded to 12, for a header of 120.
    const uint32_t headerSize = 108 + static_cast<uint32_t>(description.size());
    // At least 1, as both values are divisors below.
    const int horzRes = std::max(1, GetDeviceCaps(HORZRES));
    const int vertRes = std::max(1, GetDeviceCaps(VERTRES));
    const int horzSize = GetDeviceCaps(HORZSIZE);
    const int vertSize = GetDeviceCaps(VERTSIZE);
    // With nothing drawn the bounds are written inverted, right and bottom before left and top,
    // which marks them as empty.
    const CRect bounds = m_bHasBounds ? m_bounds : CRect(0, 0, -1, -1);
    CRect frame = m_frame;
    if (frame.right == frame.left && frame.bottom == frame.top && m_bHasBounds)
        frame = CRect(bounds.left * horzSize * 100 / horzRes, bounds.top * vertSize * 100 / vertRes,
                      bounds.right * horzSize * 100 / horzRes, bounds.bottom * vertSize * 100 / vertRes);
    QByteArray header;
    Put32(header, EMR_HEADER);
    Put32(header, headerSize);
    PutRect(header, bounds);
    PutRect(header, frame);
    Put32(header, 0x464D4520);  // " EMF"
    Put32(header, 0x10000);
    Put32(header, headerSize + static_cast<uint32_t>(m_records.size()));
    // The header counts as a record too, but it does not pass through Record.
    Put32(header, m_nRecords + 1);
    Put16(header, static_cast<uint16_t>(m_handles.size()));
    Put16(header, 0);
    // Counts characters, without the padding that the header size includes.
    Put32(header, nDescription);
    Put32(header, nDescription != 0 ? 108 : 0);
    Put32(header, 0);
    PutS32(header, horzRes);
    PutS32(header, vertRes);
    PutS32(header, horzSize);
    PutS32(header, vertSize);
    Put32(header, 0);
    Put32(header, 0);
    Put32(header, 0);
    // The device size once more, in micrometres.
    PutS32(header, horzSize * 1000);
    PutS32(header, vertSize * 1000);
    header.append(description);
    return header + m_records;
}

} // namespace Tolvhus
