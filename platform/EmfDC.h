// CEnhMetaFileDC: a device context that records what is drawn as an
// enhanced metafile in the public MS-EMF format (the stand-in for the
// system's metafile context). Text is measured and device capabilities are
// answered as on the reference context; coordinates are recorded in logical
// units with the map mode, and the header carries the bounds of what was
// drawn in device units, the frame in hundredths of a millimetre and the
// reference device's size.
#pragma once

#include "platform/DC.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <vector>

namespace Tolvhus {

// Record types written (and read by the replayer).
enum : uint32_t {
    EMR_HEADER = 1, EMR_POLYGON = 3, EMR_POLYLINE = 4, EMR_EOF = 14, EMR_SETWINDOWEXTEX = 9,
    EMR_SETVIEWPORTEXTEX = 11, EMR_SETMAPMODE = 17, EMR_SETBKMODE = 18, EMR_SETTEXTALIGN = 22,
    EMR_SETTEXTCOLOR = 24, EMR_SETBKCOLOR = 25, EMR_MOVETOEX = 27, EMR_INTERSECTCLIPRECT = 30, EMR_SAVEDC = 33,
    EMR_RESTOREDC = 34, EMR_SELECTOBJECT = 37, EMR_CREATEPEN = 38, EMR_CREATEBRUSHINDIRECT = 39,
    EMR_DELETEOBJECT = 40, EMR_RECTANGLE = 43, EMR_CREATEPALETTE = 49, EMR_LINETO = 54,
    EMR_SETARCDIRECTION = 57, EMR_STRETCHBLT = 77, EMR_EXTCREATEFONTINDIRECTW = 82, EMR_EXTTEXTOUTW = 84,
    EMR_POLYGON16 = 86, EMR_POLYLINE16 = 87,
};
// A stock object's index in SELECTOBJECT records.
constexpr uint32_t ENHMETA_STOCK_OBJECT = 0x80000000;
enum : uint32_t { STOCK_WHITE_BRUSH = 0, STOCK_BLACK_BRUSH = 4, STOCK_NULL_BRUSH = 5, STOCK_WHITE_PEN = 6,
                  STOCK_BLACK_PEN = 7, STOCK_NULL_PEN = 8, STOCK_DEFAULT_FONT = 17 };

class CEnhMetaFileDC : public CDC {
public:
    // pReference measures and answers the device capabilities (null: the
    // screen's); frame is (0, 0, width, height) in 0.01 mm, or empty to take
    // it from the bounds; description is "application\0title\0\0" (empty:
    // none).
    CEnhMetaFileDC(const CDC* pReference, const CRect& frame, const QString& description);
    ~CEnhMetaFileDC() override;

    int GetDeviceCaps(int index) const override;
    int SetMapMode(int mode) override;
    CSize SetWindowExt(int cx, int cy) override;
    CSize SetViewportExt(int cx, int cy) override;
    CFont* SelectObject(CFont* font) override;
    CPen* SelectObject(CPen* pen) override;
    CBrush* SelectObject(CBrush* brush) override;
    COLORREF SetTextColor(COLORREF color) override;
    COLORREF SetBkColor(COLORREF color) override;
    int SetBkMode(int mode) override;
    uint32_t SetTextAlign(uint32_t align) override;
    int SaveDC() override;
    bool RestoreDC(int level) override;
    int IntersectClipRect(int l, int t, int r, int b) override;
    CPoint MoveTo(int x, int y) override;
    bool LineTo(int x, int y) override;
    bool ExtTextOut(int x, int y, uint32_t options, const CRect* rect, const QString& text,
                    const int* dx = nullptr) override;

    // Ends the recording (EOF and the header's counts) and returns the
    // metafile's bytes, as the system's GetEnhMetaFileBits gives them.
    QByteArray Close();

protected:
    void DrawRectangle(const CRect& rect) override;
    void DrawEllipse(const CRect& rect) override;
    void DrawPolygon(const CPoint* points, int count) override;
    void DrawPolyline(const CPoint* points, int count) override;
    void DrawFill(const CRect& rect, const CBrush& brush) override;
    void DrawImage(const CRect& dest, const QImage& source, const QRect& sourceRect) override;

private:
    void Record(uint32_t type, const QByteArray& data);
    void Record1(uint32_t type, uint32_t value);
    void IncludeLogical(int x, int y);
    void IncludeLogical(const CRect& rect);
    uint32_t NewHandle();
    void SelectPen(const CPen& pen);
    void SelectBrush(const CBrush& brush);
    void SelectFontRecord(const LOGFONTW& lf);
    void WritePoints(uint32_t type16, uint32_t type32, const CPoint* points, int count);

    const CDC* m_pReference;
    CRect m_frame;
    QString m_strDescription;
    QByteArray m_records;   // everything after the header
    uint32_t m_nRecords = 0;
    std::vector<bool> m_handles;  // in use, index 0 is the metafile itself
    bool m_bHasBounds = false;
    CRect m_bounds;               // device units, inclusive
    uint32_t m_nPenHandle = 0;
    uint32_t m_nBrushHandle = 0;
    uint32_t m_nFontHandle = 0;
    bool m_bClosed = false;
};

} // namespace Tolvhus
