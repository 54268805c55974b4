/*
 * Records drawing calls as the records of a 16-bit Windows metafile and returns them as one byte
 * array. The drawing methods first bring pen, brush, font and colours up to date, then convert
 * their coordinates and hand a CRecord to Write. The recorder remembers in m_state what it has
 * already written, so unchanged settings are not repeated, and SaveDC and RestoreDC keep that
 * memory in step with the recorded saves. GetWinMetaFileBits ends the recording; Write ignores
 * whatever is drawn afterwards.
 */
#include "platform/WmfRecorder.h"

#include "platform/Archive.h"

#include <QImage>
#include <QtEndian>

#include <algorithm>
#include <cmath>

namespace Tolvhus {

// One record's function and parameters, little-endian 16-bit words.
class CWmfRecorderDC::CRecord {
public:
    // Parameters go in exactly as they are appended. For most functions the metafile format wants
    // them in the reverse of the drawing call's order, which is why callers write y before x and
    // bottom before left.
    explicit CRecord(uint16_t function) : m_nFunction(function) {}
    CRecord& U16(uint16_t v)
    {
        char b[2];
        qToLittleEndian<uint16_t>(v, b);
        m_params.append(b, 2);
        return *this;
    }
    CRecord& I16(int16_t v) { return U16(static_cast<uint16_t>(v)); }
    CRecord& U32(uint32_t v)
    {
        char b[4];
        qToLittleEndian<uint32_t>(v, b);
        m_params.append(b, 4);
        return *this;
    }
    // Bytes, padded with a zero to an even count.
    CRecord& Bytes(const QByteArray& bytes)
    {
        m_params.append(bytes);
        // Record sizes are counted in 16-bit words, so 5 bytes have to take up 6; an odd length
        // would shift every record after it.
        if (bytes.size() % 2 != 0)
            m_params.append('\0');
        return *this;
    }
    uint16_t m_nFunction;
    QByteArray m_params;
};

namespace {

constexpr uint16_t MM_ANISOTROPIC_MODE = 8;

int16_t Clamp16(double v)
{
    // A value out of range sticks to the limit instead of wrapping round: 40000 becomes 32767, not
    // -25536.
    return static_cast<int16_t>(std::clamp<double>(std::lround(v), INT16_MIN, INT16_MAX));
}

// A rectangle in the metafile's units, top above bottom.
struct Box {
    int16_t left, top, right, bottom;
};

} // namespace

// The frame is in hundredths of a millimetre, so 2540 of them, one inch, give 1440 twips. The
// reference device is kept by pointer and asked again later, so it must outlive the recorder.
CWmfRecorderDC::CWmfRecorderDC(const CRect& frame, const CDC* pReference) : m_pReference(pReference)
{
    // Hundredths of a millimetre to twips.
    m_window = CSize(static_cast<int32_t>(std::lround((frame.right - frame.left) * 14400.0 / 25400.0)),
                     static_cast<int32_t>(std::lround(std::abs(frame.bottom - frame.top) * 14400.0 / 25400.0)));
    if (pReference != nullptr)
        SetTextMeasurer(&pReference->GetTextMeasurer());
    // The caller draws in twips with y up, while the recorded mode is anisotropic, which leaves
    // the final scale to whoever plays the metafile.
    SetMapMode(MM_TWIPS);
    Write(CRecord(META_SETMAPMODE).U16(MM_ANISOTROPIC_MODE));
    Write(CRecord(META_SETWINDOWORG).I16(0).I16(0));
    Write(CRecord(META_SETWINDOWEXT).I16(Clamp16(m_window.cy)).I16(Clamp16(m_window.cx)));
    // Text is placed by the top left of its cell.
    Write(CRecord(META_SETTEXTALIGN).U16(TA_TOP | TA_LEFT));
}

CWmfRecorderDC::~CWmfRecorderDC() = default;

int CWmfRecorderDC::GetDeviceCaps(int index) const
{
    // Callers can tell that they draw into a metafile, while sizes and resolutions come from the
    // reference device if there is one.
    if (index == TECHNOLOGY)
        return DT_METAFILE;
    return m_pReference != nullptr ? m_pReference->GetDeviceCaps(index) : CDC::GetDeviceCaps(index);
}

void CWmfRecorderDC::Write(const CRecord& record)
{
    if (m_bEnded)
        return;
    // A record starts with its size in words, two words long, and its function, one word: a
    // line-to with two parameters counts 3 + 2 = 5. The largest size is kept because the file
    // header states it.
    const uint32_t words = 3 + static_cast<uint32_t>(record.m_params.size() / 2);
    char head[6];
    qToLittleEndian<uint32_t>(words, head);
    qToLittleEndian<uint16_t>(record.m_nFunction, head + 4);
    m_records.append(head, 6);
    m_records.append(record.m_params);
    m_nMaxRecord = std::max(m_nMaxRecord, words);
}

int16_t CWmfRecorderDC::X(double x) const
{
    return Clamp16(x);
}

int16_t CWmfRecorderDC::Y(double y) const
{
    // Twips with y up become twips with y down.
    return Clamp16(-y);
}

// Gives the object's index, writing its create record only the first time. The key is the
// parameters themselves, so equal pens share one entry. A player puts each new object into the
// first free slot; as none is deleted before the end, the position in m_objects is also the slot
// number.
int CWmfRecorderDC::Object(int kind, const QByteArray& key, const CRecord& create)
{
    for (size_t i = 0; i < m_objects.size(); ++i) {
        if (m_objects[i].kind == kind && m_objects[i].key == key)
            return static_cast<int>(i);
    }
    // Objects stay in the table until the end, so that a restored state
    // never selects a deleted one.
    Write(create);
    m_objects.push_back({kind, key});
    return static_cast<int>(m_objects.size() - 1);
}

// `selected` refers to a field of m_state, so after a RestoreDC the comparison is with the object
// selected at the matching save.
void CWmfRecorderDC::Select(int& selected, int index)
{
    if (selected == index)
        return;
    Write(CRecord(META_SELECTOBJECT).U16(static_cast<uint16_t>(index)));
    selected = index;
}

// No pen is recorded as a PS_NULL pen, since otherwise the previously selected one would go on
// drawing outlines.
void CWmfRecorderDC::UsePen(const CPen* pen)
{
    const int style = pen != nullptr ? pen->GetStyle() : PS_NULL;
    const int width = pen != nullptr ? pen->GetWidth() : 0;
    const COLORREF color = pen != nullptr ? pen->GetColor() : 0;
    CRecord create(META_CREATEPENINDIRECT);
    // The format stores the width as a point, whose second half is not used and is written as 0.
    create.U16(static_cast<uint16_t>(style)).I16(Clamp16(width)).I16(0).U32(color);
    Select(m_state.pen, Object(1, create.m_params, create));
}

void CWmfRecorderDC::UseBrush(const CBrush* brush)
{
    const int style = brush != nullptr ? brush->GetStyle() : BS_NULL;
    CRecord create(META_CREATEBRUSHINDIRECT);
    create.U16(static_cast<uint16_t>(style))
        .U32(brush != nullptr ? brush->GetColor() : 0)
        .U16(static_cast<uint16_t>(brush != nullptr ? brush->GetHatch() : 0));
    Select(m_state.brush, Object(2, create.m_params, create));
}

void CWmfRecorderDC::UseFont()
{
    LOGFONTW lf;
    // Without a font description nothing is selected, and the text is recorded with the font
    // chosen before.
    if (!GetCurrentLogFont(&lf))
        return;
    // The name is cut to one byte less than the field and filled up with zeros, so it stays
    // terminated and equal fonts give equal keys.
    QByteArray face = Platform::NarrowCp1252(lf.GetFaceName()).left(LF_FACESIZE - 1);
    face.append(LF_FACESIZE - face.size(), '\0');
    CRecord create(META_CREATEFONTINDIRECT);
    create.I16(Clamp16(lf.lfHeight))
        .I16(Clamp16(lf.lfWidth))
        .I16(Clamp16(lf.lfEscapement))
        .I16(Clamp16(lf.lfOrientation))
        .I16(Clamp16(lf.lfWeight));
    QByteArray flags;
    // The text is written in code page 1252, so the font is an ANSI one.
    for (uint8_t b : {lf.lfItalic, lf.lfUnderline, lf.lfStrikeOut, uint8_t(ANSI_CHARSET), lf.lfOutPrecision,
                      lf.lfClipPrecision, lf.lfQuality, lf.lfPitchAndFamily})
        flags.append(static_cast<char>(b));
    create.Bytes(flags).Bytes(face);
    Select(m_state.font, Object(3, create.m_params, create));
}

void CWmfRecorderDC::UseTextColors(bool opaque)
{
    if (m_state.textColor != GetTextColor()) {
        Write(CRecord(META_SETTEXTCOLOR).U32(GetTextColor()));
        m_state.textColor = GetTextColor();
    }
    // The background colour matters only for an opaque rectangle or opaque text. Otherwise it is
    // not written and not noted as written, so the next opaque run still picks up the change.
    if ((opaque || GetBkMode() == OPAQUE) && m_state.bkColor != GetBkColor()) {
        Write(CRecord(META_SETBKCOLOR).U32(GetBkColor()));
        m_state.bkColor = GetBkColor();
    }
    if (m_state.bkMode != GetBkMode()) {
        Write(CRecord(META_SETBKMODE).U16(static_cast<uint16_t>(GetBkMode())));
        m_state.bkMode = GetBkMode();
    }
}

int CWmfRecorderDC::SaveDC()
{
    const int level = CDC::SaveDC();
    Write(CRecord(META_SAVEDC));
    // One entry for each recorded save, so that its number matches the level RestoreDC works with.
    m_saved.push_back(m_state);
    return level;
}

bool CWmfRecorderDC::RestoreDC(int level)
{
    const int count = static_cast<int>(m_saved.size());
    // A negative level counts back from the latest save: with 3 saves, -1 means the third and -3
    // the first. A positive one names the save itself.
    const int target = level < 0 ? count + level + 1 : level;
    if (!CDC::RestoreDC(level) || target < 1 || target > count)
        return false;
    // Recorded relative to the top, as the player may have saves of its own below these. Going
    // back to save 2 of 3 writes 2 - 3 - 1 = -2.
    Write(CRecord(META_RESTOREDC).I16(static_cast<int16_t>(target - count - 1)));
    m_state = m_saved[static_cast<size_t>(target - 1)];
    // The restored save is used up along with the later ones, so the state must be copied out
    // before this.
    m_saved.resize(static_cast<size_t>(target - 1));
    return true;
}

int CWmfRecorderDC::IntersectClipRect(int l, int t, int r, int b)
{
    const int result = CDC::IntersectClipRect(l, t, r, b);
    // Flipping y swaps which edge is the larger, so the edges are sorted again and written bottom,
    // right, top, left.
    Write(CRecord(META_INTERSECTCLIPRECT)
              .I16(std::max(Y(t), Y(b)))
              .I16(std::max(X(l), X(r)))
              .I16(std::min(Y(t), Y(b)))
              .I16(std::min(X(l), X(r))));
    return result;
}

void CWmfRecorderDC::DrawLine(CPoint from, CPoint to)
{
    UsePen(GetCurrentPen());
    // In a chain of lines each starts where the last one ended, so only the first needs a move.
    if (m_state.position != from) {
        Write(CRecord(META_MOVETO).I16(Y(from.y)).I16(X(from.x)));
    }
    Write(CRecord(META_LINETO).I16(Y(to.y)).I16(X(to.x)));
    m_state.position = to;
}

namespace {

Box ToBox(int16_t x1, int16_t y1, int16_t x2, int16_t y2)
{
    // Takes the corners in any order, which evens out both the y flip and a rectangle given the
    // wrong way round.
    return {std::min(x1, x2), std::min(y1, y2), std::max(x1, x2), std::max(y1, y2)};
}

} // namespace

void CWmfRecorderDC::DrawRectangle(const CRect& rect)
{
    UsePen(GetCurrentPen());
    UseBrush(GetCurrentBrush());
    const Box b = ToBox(X(rect.left), Y(rect.top), X(rect.right), Y(rect.bottom));
    Write(CRecord(META_RECTANGLE).I16(b.bottom).I16(b.right).I16(b.top).I16(b.left));
}

void CWmfRecorderDC::DrawEllipse(const CRect& rect)
{
    UsePen(GetCurrentPen());
    UseBrush(GetCurrentBrush());
    const Box b = ToBox(X(rect.left), Y(rect.top), X(rect.right), Y(rect.bottom));
    Write(CRecord(META_ELLIPSE).I16(b.bottom).I16(b.right).I16(b.top).I16(b.left));
}

void CWmfRecorderDC::DrawPolygon(const CPoint* points, int count)
{
    UsePen(GetCurrentPen());
    UseBrush(GetCurrentBrush());
    CRecord record(META_POLYGON);
    // The count is a signed 16-bit field, so both it and the loop stop at 32767 and the number of
    // points written agrees with it.
    record.I16(static_cast<int16_t>(std::min(count, int(INT16_MAX))));
    for (int i = 0; i < count && i < INT16_MAX; ++i)
        record.I16(X(points[i].x)).I16(Y(points[i].y));
    Write(record);
}

void CWmfRecorderDC::DrawPolyline(const CPoint* points, int count)
{
    UsePen(GetCurrentPen());
    CRecord record(META_POLYLINE);
    record.I16(static_cast<int16_t>(std::min(count, int(INT16_MAX))));
    for (int i = 0; i < count && i < INT16_MAX; ++i)
        record.I16(X(points[i].x)).I16(Y(points[i].y));
    Write(record);
}

void CWmfRecorderDC::DrawFill(const CRect& rect, const CBrush& brush)
{
    // A rectangle without an outline leaves out its right and bottom edge:
    // one unit more covers the whole area.
    UsePen(nullptr);
    UseBrush(&brush);
    const Box b = ToBox(X(rect.left), Y(rect.top), X(rect.right), Y(rect.bottom));
    // An area from 0 to 100 is written as 0 to 101. The sum is made in int and capped, so an edge
    // already at 32767 does not wrap to a negative one.
    Write(CRecord(META_RECTANGLE)
              .I16(static_cast<int16_t>(std::min<int>(b.bottom + 1, INT16_MAX)))
              .I16(static_cast<int16_t>(std::min<int>(b.right + 1, INT16_MAX)))
              .I16(b.top)
              .I16(b.left));
}

void CWmfRecorderDC::DrawTextRun(double x, double y, const QString& text, const std::vector<double>& advances,
                                 const CRect* clip, const CRect* opaque)
{
    UseFont();
    UseTextColors(opaque != nullptr);
    const QByteArray bytes = Platform::NarrowCp1252(text);
    // Capped at 16383 characters, which leaves the 16-bit count in range.
    const int length = static_cast<int>(std::min<qsizetype>(bytes.size(), INT16_MAX / 2));
    uint16_t options = 0;
    // The record has room for one rectangle, so the clip wins where both are given. It is written
    // only when one of the two flags is set, as a reader expects it exactly then, and in the order
    // left, top, right, bottom.
    const CRect* rect = clip != nullptr ? clip : opaque;
    if (clip != nullptr)
        options |= ETO_CLIPPED;
    if (opaque != nullptr)
        options |= ETO_OPAQUE;
    CRecord record(META_EXTTEXTOUT);
    record.I16(Y(y)).I16(X(x)).I16(static_cast<int16_t>(length)).U16(options);
    if (rect != nullptr) {
        const Box b = ToBox(X(rect->left), Y(rect->top), X(rect->right), Y(rect->bottom));
        record.I16(b.left).I16(b.top).I16(b.right).I16(b.bottom);
    }
    record.Bytes(bytes.left(length));
    // Each character's advance, rounded on the running sum so that the line
    // keeps its measured length.
    double sum = 0;
    long placed = 0;
    for (int i = 0; i < length; ++i) {
        // Three advances of 5.4 add up to 5.4, 10.8 and 16.2, rounded to 5, 11 and 16, so 5, 6 and
        // 5 are written, 16 in all; rounding each alone would give 15. Characters beyond the list
        // get no advance.
        sum += i < static_cast<int>(advances.size()) ? advances[static_cast<size_t>(i)] : 0.0;
        const long next = std::lround(sum);
        record.I16(Clamp16(static_cast<double>(next - placed)));
        placed = next;
    }
    Write(record);
}

void CWmfRecorderDC::DrawImage(const CRect& dest, const QImage& source, const QRect& sourceRect)
{
    const QImage part = source.copy(sourceRect).convertToFormat(QImage::Format_RGB888);
    if (part.isNull() || part.width() == 0 || part.height() == 0)
        return;
    const int w = part.width();
    const int h = part.height();
    // Bitmap rows are filled up to a multiple of 4 bytes: 5 pixels take 15 bytes and a row of 16.
    const int stride = (w * 3 + 3) & ~3;
    QByteArray dib;
    dib.reserve(40 + stride * h);
    auto u32 = [&dib](uint32_t v) {
        char b[4];
        qToLittleEndian<uint32_t>(v, b);
        dib.append(b, 4);
    };
    auto u16 = [&dib](uint16_t v) {
        char b[2];
        qToLittleEndian<uint16_t>(v, b);
        dib.append(b, 2);
    };
    // The 40 bytes of a BITMAPINFOHEADER, field by field; 24 bits per pixel need no colour table,
    // so the rows follow directly.
    u32(40);
    u32(static_cast<uint32_t>(w));
    u32(static_cast<uint32_t>(h)); // bottom-up
    u16(1);
    u16(24);
    u32(0); // BI_RGB
    u32(static_cast<uint32_t>(stride * h));
    u32(0);
    u32(0);
    u32(0);
    u32(0);
    QByteArray row(stride, '\0');
    // A positive height means the lowest row comes first. The padding at the end of `row` is not
    // touched by the loop and stays zero.
    for (int r = h - 1; r >= 0; --r) {
        const uchar* line = part.constScanLine(r);
        for (int c = 0; c < w; ++c) {
            // The image holds red, green, blue; the bitmap wants blue, green, red.
            row[3 * c] = static_cast<char>(line[3 * c + 2]);
            row[3 * c + 1] = static_cast<char>(line[3 * c + 1]);
            row[3 * c + 2] = static_cast<char>(line[3 * c]);
        }
        dib.append(row);
    }
    const Box b = ToBox(X(dest.left), Y(dest.top), X(dest.right), Y(dest.bottom));
    CRecord record(META_STRETCHDIB);
    // Source and destination sizes go in separately, height before width, so the player does the
    // scaling and the pixels are stored at their own size.
    record.U32(SRCCOPY)
        .U16(0) // DIB_RGB_COLORS
        .I16(static_cast<int16_t>(h))
        .I16(static_cast<int16_t>(w))
        .I16(0)
        .I16(0)
        .I16(static_cast<int16_t>(b.bottom - b.top))
        .I16(static_cast<int16_t>(b.right - b.left))
        .I16(b.top)
        .I16(b.left)
        .Bytes(dib);
    Write(record);
}

// The first call closes the recording and builds the bytes; later calls return the same ones.
QByteArray CWmfRecorderDC::GetWinMetaFileBits()
{
    if (m_bEnded)
        return m_bits;
    // Nothing stays selected: the stock objects come back before the
    // metafile's own are deleted.
    for (size_t i = 0; i < m_objects.size(); ++i)
        Write(CRecord(META_DELETEOBJECT).U16(static_cast<uint16_t>(i)));
    Write(CRecord(META_EOF));
    // Set only after the end record, as Write drops whatever comes once it is true.
    m_bEnded = true;

    // The header is 9 words, or 18 bytes, and counts towards the size it states.
    const uint32_t words = 9 + static_cast<uint32_t>(m_records.size() / 2);
    char header[18];
    qToLittleEndian<uint16_t>(1, header);          // a metafile in memory
    qToLittleEndian<uint16_t>(9, header + 2);      // header words
    qToLittleEndian<uint16_t>(0x0300, header + 4); // version
    qToLittleEndian<uint32_t>(words, header + 6);  // size in words
    // The player makes its object table this large, so it must cover every index used in a select
    // record.
    qToLittleEndian<uint16_t>(static_cast<uint16_t>(m_objects.size()), header + 10);
    qToLittleEndian<uint32_t>(m_nMaxRecord, header + 12);
    qToLittleEndian<uint16_t>(0, header + 16);
    m_bits = QByteArray(header, 18) + m_records;
    m_records.clear();
    return m_bits;
}

} // namespace Tolvhus
