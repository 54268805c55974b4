// A device context that records what is drawn on it as a Windows metafile
// (MS-WMF, the 16-bit format that RTF files carry pictures in): the header,
// the window origin and extent, pens, brushes and fonts made, selected and
// deleted, lines, rectangles, ellipses, polygons, polylines, text with its
// character advances, pictures as device-independent bitmaps, clipping,
// saved states, and the end record.
//
// The caller draws in MM_TWIPS (y up); the metafile's units are twips with
// y down, its window the frame given in hundredths of a millimetre, so that
// a reader scales it to the frame (MM_ANISOTROPIC). Coordinates are 16-bit:
// a whole A4 page fits. Text is written in code page 1252.
#pragma once

#include "platform/DC.h"

#include <QByteArray>

#include <cstdint>
#include <vector>

namespace Tolvhus {

class CWmfRecorderDC : public CDC {
public:
    // The frame (0.01 mm) gives the window's size. The reference context,
    // when given, answers the device capabilities and measures the text.
    explicit CWmfRecorderDC(const CRect& frame, const CDC* pReference = nullptr);
    ~CWmfRecorderDC() override;

    int GetDeviceCaps(int index) const override;
    int SaveDC() override;
    bool RestoreDC(int level) override;
    int IntersectClipRect(int l, int t, int r, int b) override;

    // Ends the recording (the objects are deleted and the end record
    // written) and returns the metafile's bytes; later calls return the same
    // bytes, and drawing after it is not recorded.
    QByteArray GetWinMetaFileBits();

    // The window's size in twips.
    CSize GetWindowSize() const { return m_window; }

    // The function numbers of the records written.
    enum : uint16_t {
        META_EOF = 0x0000, META_SAVEDC = 0x001E, META_SETBKMODE = 0x0102, META_SETMAPMODE = 0x0103,
        META_RESTOREDC = 0x0127, META_SELECTOBJECT = 0x012D, META_SETTEXTALIGN = 0x012E,
        META_DELETEOBJECT = 0x01F0, META_SETBKCOLOR = 0x0201, META_SETTEXTCOLOR = 0x0209,
        META_SETWINDOWORG = 0x020B, META_SETWINDOWEXT = 0x020C, META_CREATEPENINDIRECT = 0x02FA,
        META_CREATEFONTINDIRECT = 0x02FB, META_CREATEBRUSHINDIRECT = 0x02FC, META_LINETO = 0x0213,
        META_MOVETO = 0x0214, META_POLYGON = 0x0324, META_POLYLINE = 0x0325, META_INTERSECTCLIPRECT = 0x0416,
        META_ELLIPSE = 0x0418, META_RECTANGLE = 0x041B, META_EXTTEXTOUT = 0x0A32, META_STRETCHDIB = 0x0F43,
    };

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
    // An object of the metafile's table: its kind and what it was made of.
    struct ObjectType {
        int kind = 0; // 1 pen, 2 brush, 3 font
        QByteArray key;
    };
    // What the metafile has selected and set, as the reader will see it.
    struct StateType {
        int pen = -1;
        int brush = -1;
        int font = -1;
        int64_t textColor = -1;
        int64_t bkColor = -1;
        int bkMode = -1;
        CPoint position{INT32_MIN, INT32_MIN};
    };

    class CRecord;
    void Write(const CRecord& record);
    int16_t X(double x) const;
    int16_t Y(double y) const;
    int Object(int kind, const QByteArray& key, const CRecord& create);
    void UsePen(const CPen* pen);
    void UseBrush(const CBrush* brush);
    void UseFont();
    void UseTextColors(bool opaque);
    void Select(int& selected, int index);

    const CDC* m_pReference;
    CSize m_window;
    QByteArray m_records;
    uint32_t m_nMaxRecord = 0;
    std::vector<ObjectType> m_objects;
    StateType m_state;
    std::vector<StateType> m_saved;
    bool m_bEnded = false;
    QByteArray m_bits;
};

} // namespace Tolvhus
