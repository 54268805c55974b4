/*
 * Replays the records of an enhanced metafile as drawing calls on a CPDFFile. Play sizes the
 * object table from the header and walks the records in order: create records fill slots, select
 * records make a slot current, and drawing records turn the current state into PDF calls.
 * Coordinates pass through Transform and lengths through Length, both governed by the map mode in
 * force. Numeric fields read as 0 past the end of the bytes, while strings and pictures are
 * checked against the buffer first.
 */
#include "layout/EnhancedMetaFile.h"

#include "foundation/SimpleFile.h"
#include "foundation/Paths.h"
#include "foundation/pictures/JpegWriter.h"
#include "layout/PDFFile.h"
#include "platform/DC.h"
#include "platform/EmfDC.h"

#include <QtEndian>

#include <cstdlib>
#include <cstring>

namespace Tolvhus {

// The white solid brush stands in for Rectangle and Polygon while the current index names no
// brush.
CEnhancedMetaFile::CEnhancedMetaFile()
{
    m_defaultBrush.m_nKind = BrushKind;
    m_defaultBrush.m_nStyle = BS_SOLID;
    m_defaultBrush.m_color = 0xFFFFFF;
}

CEnhancedMetaFile::~CEnhancedMetaFile() = default;

// Reads little-endian whatever the host's byte order. A field outside the bytes gives 0, so a
// truncated record yields zeros instead of a read past the buffer.
uint32_t CEnhancedMetaFile::U32(qsizetype at) const
{
    if (at < 0 || at + 4 > m_bits.size())
        return 0;
    return qFromLittleEndian<uint32_t>(m_bits.constData() + at);
}

int16_t CEnhancedMetaFile::S16(qsizetype at) const
{
    if (at < 0 || at + 2 > m_bits.size())
        return 0;
    return qFromLittleEndian<int16_t>(m_bits.constData() + at);
}

// PDF counts y upwards from the bottom edge, so MM_TEXT, where y grows downwards, is flipped: page
// height 842, offset 50 and y 100 give 692. In MM_TWIPS y already points up and is negative below
// the origin, so it is added, and 20 twips make a point: (15840 - 720 - 1440) / 20 = 684.
void CEnhancedMetaFile::Transform(int32_t x, int32_t y, int32_t* px, int32_t* py) const
{
    switch (m_mode) {
    case Mode::Text:
        *px = x + m_nXOffset;
        *py = m_nPageHeight - m_nYOffset - y;
        break;
    case Mode::Twips:
        *px = (x + m_nXOffset) / 20;
        *py = (m_nPageHeight - m_nYOffset + y) / 20;
        break;
    case Mode::Other:
        *py = 0;
        break;
    }
}

// Scales as Transform does, without offset or flip; the division drops the remainder, so 50 twips
// become 2.
int32_t CEnhancedMetaFile::Length(int32_t v) const
{
    return m_mode == Mode::Text ? v : m_mode == Mode::Twips ? v / 20 : 0;
}

void CEnhancedMetaFile::Play(CPDFFile* pPDF, const QByteArray& bits, CDC* pDC, int32_t pageWidth, int32_t pageHeight,
                             int32_t xOffset, int32_t yOffset)
{
    m_bits = bits;
    const uint32_t headerSize = U32(4);
    // Bytes shorter than a header hold no records at all.
    const uint32_t records = bits.size() >= 88 ? U32(52) : 0;
    const uint32_t handles = bits.size() >= 88 ? static_cast<uint16_t>(U32(56) & 0xFFFF) : 0;
    // Replaces all slots, so objects of an earlier replay cannot be selected. Slot 0 stays unused
    // because IsValid refuses it.
    m_objects.assign(static_cast<size_t>(handles) + 1, ObjectType());
    m_nPageWidth = pageWidth;
    m_nPageHeight = pageHeight;
    m_nXOffset = xOffset;
    m_nYOffset = yOffset;

    // Record 0 is the header, so the walk starts behind it with r = 1.
    qsizetype at = headerSize;
    for (uint32_t r = 1; r < records && at + 8 <= m_bits.size(); ++r) {
        const uint32_t type = U32(at);
        const uint32_t size = U32(at + 4);
        // A record smaller than its own type and size ends the replay: a
        // size of 0 would read the same record again and again.
        if (size < 8)
            break;
        // The handlers count field offsets from p, behind type and size. Offsets stored inside a
        // record count from its start, so Text and Bitmap also get at.
        const qsizetype p = at + 8;
        switch (type) {
        case EMR_SETMAPMODE: {
            const uint32_t mode = U32(p);
            if (mode == MM_TEXT)
                m_mode = Mode::Text;
            else if (mode == MM_TWIPS)
                m_mode = Mode::Twips;
            break;
        }
        case EMR_SETTEXTALIGN: m_nTextAlign = U32(p); break;
        case EMR_SETTEXTCOLOR: m_textColor = U32(p); break;
        // The current point is kept in page units, so EMR_LINETO uses it as it stands and a later
        // change of map mode does not move it.
        case EMR_MOVETOEX: Transform(S32(p), S32(p + 4), &m_nX, &m_nY); break;
        case EMR_SELECTOBJECT: SelectObject(pPDF, pDC, U32(p)); break;
        case EMR_CREATEPEN: {
            const uint32_t index = U32(p);
            if (IsValid(index)) {
                ObjectType& o = m_objects[index];
                o = ObjectType();
                o.m_nKind = PenKind;
                o.m_nStyle = S32(p + 4);
                o.m_nWidth = S32(p + 8);
                o.m_color = U32(p + 16);
            }
            break;
        }
        case EMR_CREATEBRUSHINDIRECT: {
            const uint32_t index = U32(p);
            if (IsValid(index)) {
                ObjectType& o = m_objects[index];
                o = ObjectType();
                o.m_nKind = BrushKind;
                o.m_nStyle = S32(p + 4);
                o.m_color = U32(p + 8);
                o.m_nHatch = S32(p + 12);
            }
            break;
        }
        // Clears the slot but not the current indexes. One still pointing here makes shapes fall
        // back to the default brush, and Text draw nothing.
        case EMR_DELETEOBJECT:
            if (IsValid(U32(p)))
                m_objects[U32(p)] = ObjectType();
            break;
        case EMR_RECTANGLE: Rectangle(pPDF, p); break;
        case EMR_CREATEPALETTE:
            if (IsValid(U32(p))) {
                m_objects[U32(p)] = ObjectType();
                m_objects[U32(p)].m_nKind = PaletteKind;
            }
            break;
        case EMR_LINETO: {
            int32_t x = m_nX;
            int32_t y = m_nY;
            Transform(S32(p), S32(p + 4), &x, &y);
            pPDF->MoveTo(m_nX, m_nY);
            pPDF->LineTo(x, y);
            pPDF->Stroke();
            m_nX = x;
            m_nY = y;
            break;
        }
        case EMR_STRETCHBLT: Bitmap(pPDF, at, p, size); break;
        case EMR_EXTCREATEFONTINDIRECTW: {
            const uint32_t index = U32(p);
            if (IsValid(index)) {
                ObjectType& o = m_objects[index];
                o = ObjectType();
                o.m_nKind = FontKind;
                LOGFONTW& lf = o.m_logFont;
                lf.lfHeight = S32(p + 4);
                lf.lfWidth = S32(p + 8);
                lf.lfEscapement = S32(p + 12);
                lf.lfOrientation = S32(p + 16);
                lf.lfWeight = S32(p + 20);
                const qsizetype b = p + 24;
                // Eight one-byte fields and the 64-byte face name must all be there; otherwise
                // those members keep their defaults.
                if (b + 8 + 64 <= m_bits.size()) {
                    lf.lfItalic = m_bits[b] != 0 ? 1 : 0;
                    lf.lfUnderline = static_cast<uint8_t>(m_bits[b + 1]);
                    lf.lfStrikeOut = static_cast<uint8_t>(m_bits[b + 2]);
                    lf.lfCharSet = static_cast<uint8_t>(m_bits[b + 3]);
                    lf.lfOutPrecision = static_cast<uint8_t>(m_bits[b + 4]);
                    lf.lfClipPrecision = static_cast<uint8_t>(m_bits[b + 5]);
                    lf.lfQuality = static_cast<uint8_t>(m_bits[b + 6]);
                    lf.lfPitchAndFamily = static_cast<uint8_t>(m_bits[b + 7]);
                    for (int i = 0; i < LF_FACESIZE; ++i)
                        lf.lfFaceName[i] = static_cast<char16_t>(qFromLittleEndian<uint16_t>(m_bits.constData() + b + 8 + i * 2));
                }
            }
            break;
        }
        case EMR_EXTTEXTOUTW: Text(pPDF, pDC, at, p, size); break;
        case EMR_POLYGON16: Polygon(pPDF, p); break;
        default: break;  // other records leave no trace
        }
        at += size;
    }
    // The context's earlier font comes back before the replay's own goes.
    if (m_pFont && pDC != nullptr && pDC->GetCurrentFont() == m_pFont.get() && m_pOldFont != nullptr)
        pDC->SelectObject(m_pOldFont);
    // An empty m_pFont also makes SelectObject note the context's font afresh in a later replay.
    m_pFont.reset();
}

// Makes a table object current and passes its attributes to the PDF at once. Stock objects carry
// the high bit, so apart from the black pen they fail IsValid and change nothing.
void CEnhancedMetaFile::SelectObject(CPDFFile* pPDF, CDC* pDC, uint32_t index)
{
    if (index == (ENHMETA_STOCK_OBJECT | STOCK_BLACK_PEN)) {
        pPDF->SetDash(0, 0, 0);
        return;
    }
    if (!IsValid(index))
        return;
    const ObjectType& o = m_objects[index];
    switch (o.m_nKind) {
    case BrushKind:
        m_nBrush = index;
        // Colours hold red in the lowest byte: 0x0000FF gives 255, 0, 0.
        pPDF->SetFillColor(o.m_color & 0xFF, (o.m_color >> 8) & 0xFF, (o.m_color >> 16) & 0xFF);
        break;
    case FontKind: {
        m_nFont = index;
        if (pDC == nullptr)
            break;
        // The new font is selected before the move destroys the previous one, which must not go
        // while the context uses it. Only the first selection notes the returned font, because
        // later ones return the replay's own.
        auto font = std::make_unique<CFont>();
        font->CreateFontIndirect(o.m_logFont);
        CFont* previous = pDC->SelectObject(font.get());
        if (!m_pFont)
            m_pOldFont = previous;
        m_pFont = std::move(font);
        pPDF->SelectFont(pDC, o.m_logFont);
        break;
    }
    case PenKind: {
        m_nPen = index;
        // In twips a width up to 20 becomes 1, so that a thin pen does not divide down to 0; 45
        // becomes 2.
        if (m_mode == Mode::Text)
            pPDF->SetLineWidth(static_cast<uint32_t>(std::max(0, o.m_nWidth)));
        else if (m_mode == Mode::Twips)
            pPDF->SetLineWidth(o.m_nWidth <= 20 ? 1u : static_cast<uint32_t>(o.m_nWidth / 20));
        pPDF->SetStrokeColor(o.m_color & 0xFF, (o.m_color >> 8) & 0xFF, (o.m_color >> 16) & 0xFF);
        if (o.m_nStyle == PS_SOLID)
            pPDF->SetDash(0, 0, 0);
        else if (o.m_nStyle == PS_DOT)
            pPDF->SetDash(1, 3, 0);
        break;
    }
    default: break;
    }
}

// Anchored at the bottom left corner, as the page's y points up: left 10, top 20, right 110,
// bottom 70 on a page 800 high in MM_TEXT without offsets give x 10, y 730, 100 by 50.
void CEnhancedMetaFile::Rectangle(CPDFFile* pPDF, qsizetype p)
{
    const ObjectType& brush =
        IsValid(m_nBrush) && m_objects[m_nBrush].m_nKind == BrushKind ? m_objects[m_nBrush] : m_defaultBrush;
    const int32_t left = S32(p), top = S32(p + 4), right = S32(p + 8), bottom = S32(p + 12);
    int32_t x = 0, y = 0;
    Transform(left, bottom, &x, &y);
    const int32_t w = Length(right - left);
    const int32_t h = Length(std::abs(top - bottom));
    if (brush.m_nStyle == BS_SOLID || brush.m_nStyle == BS_HATCHED) {
        // Set again although selecting the brush did so, because Text leaves its own colour as the
        // fill colour.
        pPDF->SetFillColor(brush.m_color & 0xFF, (brush.m_color >> 8) & 0xFF, (brush.m_color >> 16) & 0xFF);
        pPDF->Rectangle(x, y, w, h);
        pPDF->FillAndStroke();
    } else {
        pPDF->Rectangle(x, y, w, h);
        pPDF->EndPath();
    }
}

// The points are pairs of signed 16-bit numbers behind the bounds and the count. The loop also
// stops at the end of the bytes, whatever the count says.
void CEnhancedMetaFile::Polygon(CPDFFile* pPDF, qsizetype p)
{
    const uint32_t count = U32(p + 16);
    if (count == 0)
        return;
    const ObjectType& brush =
        IsValid(m_nBrush) && m_objects[m_nBrush].m_nKind == BrushKind ? m_objects[m_nBrush] : m_defaultBrush;
    pPDF->SetFillColor(brush.m_color & 0xFF, (brush.m_color >> 8) & 0xFF, (brush.m_color >> 16) & 0xFF);
    for (uint32_t i = 0; i < count && p + 20 + static_cast<qsizetype>(i) * 4 + 4 <= m_bits.size(); ++i) {
        int32_t x = 0, y = 0;
        Transform(S16(p + 20 + i * 4), S16(p + 22 + i * 4), &x, &y);
        if (i == 0)
            pPDF->MoveTo(x, y);
        else
            pPDF->LineTo(x, y);
    }
    pPDF->ClosePath();
    pPDF->FillAndStroke();
}

void CEnhancedMetaFile::Text(CPDFFile* pPDF, CDC* pDC, qsizetype record, qsizetype p, uint32_t size)
{
    if (!IsValid(m_nFont) || m_objects[m_nFont].m_nKind != FontKind || pDC == nullptr)
        return;
    int32_t x = S32(p + 28);
    const int32_t y = S32(p + 32);
    const uint32_t count = U32(p + 36);
    const uint32_t offString = U32(p + 40);
    const uint32_t options = U32(p + 44);
    const int32_t clipLeft = S32(p + 48);
    const int32_t clipRight = S32(p + 56);
    // The string must lie inside both the record and the bytes. The sums are widened because a
    // large count times 2 would wrap in 32 bits.
    if (static_cast<uint64_t>(offString) + static_cast<uint64_t>(count) * 2 > size
        || record + offString + static_cast<qsizetype>(count) * 2 > m_bits.size())
        return;
    QString text(static_cast<qsizetype>(count), Qt::Uninitialized);
    for (uint32_t i = 0; i < count; ++i)
        text[i] = QChar(qFromLittleEndian<uint16_t>(m_bits.constData() + record + offString + i * 2));
    pPDF->SetFillColor(m_textColor & 0xFF, (m_textColor >> 8) & 0xFF, (m_textColor >> 16) & 0xFF);
    // Alignment shifts x before Transform, so pDC must measure in the metafile's units: x 1000 and
    // width 300 start at 700 for right, 850 for centre. TA_CENTER contains the bit of TA_RIGHT, so
    // the masked value is compared whole.
    const int32_t w = pDC->GetTextExtent(text).cx;
    if ((m_nTextAlign & 7) == TA_RIGHT)
        x -= w;
    else if ((m_nTextAlign & 7) == TA_CENTER)
        x -= w / 2;
    int32_t px = 0, py = 0;
    Transform(x, y, &px, &py);
    // A negative lfHeight is a character height, hence abs: -200 twips make size 10.
    const uint32_t fontSize = static_cast<uint32_t>(Length(std::abs(m_objects[m_nFont].m_logFont.lfHeight)));
    if ((options & ETO_CLIPPED) != 0)
        pPDF->DrawClippedText(pDC, px, py, static_cast<uint32_t>(std::max(0, Length(clipRight - clipLeft))), fontSize,
                              text);
    else
        pPDF->DrawText(pDC, px, py, fontSize, text);
}

// Converts the pixels to JPEG through a temporary file, which is read back and removed before the
// image is drawn.
void CEnhancedMetaFile::Bitmap(CPDFFile* pPDF, qsizetype record, qsizetype p, uint32_t size)
{
    const int32_t xDest = S32(p + 16);
    const int32_t yDest = S32(p + 20);
    const int32_t cxDest = S32(p + 24);
    const int32_t cyDest = S32(p + 28);
    const uint32_t offBmi = U32(p + 76);
    const uint32_t offBits = U32(p + 84);
    const uint32_t cbBits = U32(p + 88);
    const int32_t cxSrc = S32(p + 92);
    const int32_t cySrc = S32(p + 96);
    const int32_t width = S32(record + offBmi + 4);
    const int32_t height = S32(record + offBmi + 8);
    // A bitmap header may give 0 as the size of uncompressed pixels; the record's own byte count
    // serves then.
    uint32_t image = U32(record + offBmi + 20);
    if (image == 0)
        image = cbBits;
    if (cxSrc <= 0 || cySrc <= 0 || width <= 0 || height == 0 || static_cast<uint64_t>(offBits) + image > size
        || record + offBits + image > m_bits.size())
        return;
    const QString path = MakeTempFileName();
    WriteJpegFile(path, reinterpret_cast<const uint8_t*>(m_bits.constData() + record + offBits), image, 70,
                  static_cast<uint32_t>(cxSrc), static_cast<uint32_t>(cySrc));
    CSimpleFile file;
    file.Open(path, CSimpleFile::ModeBytes);
    const CArray<Byte8> jpeg = file.ReadBytes(file.GetSize());
    file.Close();
    RemoveFile(path);
    int32_t x = 0, y = 0;
    Transform(xDest, yDest, &x, &y);
    const int32_t w = Length(cxDest);
    const int32_t h = Length(std::abs(cyDest));
    // Transform gave the top edge, and the image goes in by its lower one: y 700 and h 200 give
    // 500.
    pPDF->DrawImage(reinterpret_cast<const uint8_t*>(jpeg.GetData()), jpeg.GetCount(), static_cast<uint32_t>(width),
                    static_cast<uint32_t>(std::abs(height)), x, y - h, w, h);
}

} // namespace Tolvhus
