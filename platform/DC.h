// The drawing interface with the meaning of the Windows device context: a map
// mode (MM_TEXT, MM_TWIPS, and the scalable modes for metafiles), selected
// pen, brush and font, text colour, background and alignment, a current
// position, a clip rectangle, and the drawing calls the program uses.
//
// CDC keeps all of that state and does the arithmetic (coordinates, text
// measurement, DrawText's line layout); a backend draws the primitives. Text
// is measured by a device-independent measurer (TextMeasure.h), never by the
// device, so the same text breaks the same way on every device.
//
// Backends: CPainterDC (QPainter on a widget, printer or picture), the
// recording fake for tests (RecordingDC.h), and later metafile recorders.
#pragma once

#include "platform/Gdi.h"
#include "platform/Geometry.h"
#include "platform/TextMeasure.h"

#include <QImage>
#include <QRect>
#include <QString>
#include <QStringView>

#include <vector>

namespace Tolvhus {

class CDC {
public:
    CDC();
    virtual ~CDC();
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;

    // Device ------------------------------------------------------------------
    // LOGPIXELSX/Y, HORZRES/VERTRES (device pixels), PHYSICAL*, TECHNOLOGY ...
    virtual int GetDeviceCaps(int index) const;
    bool IsPrinting() const { return GetDeviceCaps(TECHNOLOGY) == DT_RASPRINTER; }

    // Coordinates -------------------------------------------------------------
    virtual int SetMapMode(int mode);
    int GetMapMode() const { return m_nMapMode; }
    virtual CPoint SetWindowOrg(int x, int y);
    virtual CPoint SetViewportOrg(int x, int y);
    CPoint GetWindowOrg() const { return m_windowOrg; }
    CPoint GetViewportOrg() const { return m_viewportOrg; }
    // Only in MM_ISOTROPIC and MM_ANISOTROPIC, as with GDI.
    virtual CSize SetWindowExt(int cx, int cy);
    virtual CSize SetViewportExt(int cx, int cy);
    CSize GetWindowExt() const;
    CSize GetViewportExt() const;
    void LPtoDP(CPoint* points, int count = 1) const;
    void DPtoLP(CPoint* points, int count = 1) const;
    void LPtoDP(CRect* rect) const;
    void DPtoLP(CRect* rect) const;
    void LPtoDP(CSize* size) const;
    void DPtoLP(CSize* size) const;
    // Exact (unrounded) device coordinates of a logical point, for backends.
    void LogicalToDevice(double lx, double ly, double* dx, double* dy) const;
    // Device units per logical unit along x and y (y negative when the
    // logical y axis points up).
    double GetScaleX() const;
    double GetScaleY() const;

    // Selected objects --------------------------------------------------------
    virtual CFont* SelectObject(CFont* font);
    virtual CPen* SelectObject(CPen* pen);
    virtual CBrush* SelectObject(CBrush* brush);
    CGdiObject* SelectStockObject(StockObject which);
    CFont* GetCurrentFont() const { return m_pFont; }
    CPen* GetCurrentPen() const { return m_pPen; }
    CBrush* GetCurrentBrush() const { return m_pBrush; }
    // The logical font of the selected font; false when none is selected.
    bool GetCurrentLogFont(LOGFONTW* lf) const;

    virtual COLORREF SetTextColor(COLORREF color);
    virtual COLORREF SetBkColor(COLORREF color);
    virtual int SetBkMode(int mode);
    virtual uint32_t SetTextAlign(uint32_t align);
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetBkColor() const { return m_bkColor; }
    int GetBkMode() const { return m_nBkMode; }
    uint32_t GetTextAlign() const { return m_nTextAlign; }

    // Saves the state (objects, colours, mapping, clip); RestoreDC(-1) takes
    // back the last save. Returns the save level, 0 on failure.
    virtual int SaveDC();
    virtual bool RestoreDC(int level);

    // Clipping ----------------------------------------------------------------
    // The clip box in logical units (the device's area when nothing clips).
    virtual int GetClipBox(CRect* rect) const;
    virtual int IntersectClipRect(int l, int t, int r, int b);
    int IntersectClipRect(const CRect& r) { return IntersectClipRect(r.left, r.top, r.right, r.bottom); }
    virtual void SelectClipRgn(std::nullptr_t);

    // Lines and shapes (in the selected pen and brush) ------------------------
    virtual CPoint MoveTo(int x, int y);
    CPoint MoveTo(CPoint p) { return MoveTo(p.x, p.y); }
    virtual bool LineTo(int x, int y);
    bool LineTo(CPoint p) { return LineTo(p.x, p.y); }
    CPoint GetCurrentPosition() const { return m_currentPos; }
    virtual bool Rectangle(int l, int t, int r, int b);
    bool Rectangle(const CRect& r) { return Rectangle(r.left, r.top, r.right, r.bottom); }
    virtual bool Ellipse(int l, int t, int r, int b);
    virtual bool Polygon(const CPoint* points, int count);
    virtual bool Polyline(const CPoint* points, int count);
    // Fills with a colour, no pen (sets the background colour as MFC does).
    virtual void FillSolidRect(const CRect& rect, COLORREF color);
    virtual void FillRect(const CRect& rect, CBrush* brush);

    // Text ------------------------------------------------------------------
    bool TextOut(int x, int y, const QString& text);
    // Draws the text at the point with the current alignment; ETO_CLIPPED
    // clips to the rectangle, ETO_OPAQUE fills it with the background colour.
    // dx gives the advance of each character (null: the font's own advances).
    virtual bool ExtTextOut(int x, int y, uint32_t options, const CRect* rect, const QString& text,
                            const int* dx = nullptr);
    // Lays the text out in the rectangle with the DT_ flags and draws it
    // (or, with DT_CALCRECT, only computes the rectangle). Returns the
    // height of the text.
    int DrawText(const QString& text, CRect* rect, uint32_t format);

    // Measured in the selected font, independent of the device.
    CSize GetTextExtent(QStringView text) const;
    CSize GetTextExtent(const QString& text) const { return GetTextExtent(QStringView(text)); }
    bool GetTextMetrics(TEXTMETRICW* tm) const;
    // The outline metrics of the selected font in logical units; false when
    // no font is selected or its font could not be loaded.
    bool GetOutlineTextMetrics(OUTLINETEXTMETRICW* otm) const;
    // The tables of the selected font (glyph indices, advances, the font
    // program); null when no font is selected.
    std::shared_ptr<const Platform::CFontData> GetCurrentFontData() const;
    // Replaces the measurer (tests use a fixed one); null restores the
    // fonts' own metrics.
    void SetTextMeasurer(const Platform::ITextMeasurer* measurer);
    const Platform::ITextMeasurer& GetTextMeasurer() const { return *m_pMeasurer; }

    // Pictures ----------------------------------------------------------------
    // Copies the source rectangle of the picture into the destination
    // rectangle (logical units), stretched.
    virtual bool StretchBlt(int x, int y, int cx, int cy, const QImage& source, int xSrc, int ySrc,
                            int cxSrc, int cySrc, uint32_t rop = SRCCOPY);
    bool BitBlt(int x, int y, int cx, int cy, const QImage& source, int xSrc, int ySrc,
                uint32_t rop = SRCCOPY);

    // Told when a font is created for this context (the recording fake
    // counts creations).
    virtual void OnFontCreated(const LOGFONTW& lf);

protected:
    // Primitives a backend draws; coordinates are logical, the state above
    // is current when they are called.
    virtual void DrawLine(CPoint from, CPoint to);
    virtual void DrawRectangle(const CRect& rect);
    virtual void DrawEllipse(const CRect& rect);
    virtual void DrawPolygon(const CPoint* points, int count);
    virtual void DrawPolyline(const CPoint* points, int count);
    virtual void DrawFill(const CRect& rect, const CBrush& brush);
    // Text whose top-left (cell top) is at (x, y) in logical units, each
    // character's advance in logical units given; clip is null or the
    // clipping rectangle; opaque rectangle filled first when given.
    virtual void DrawTextRun(double x, double y, const QString& text, const std::vector<double>& advances,
                             const CRect* clip, const CRect* opaque);
    virtual void DrawImage(const CRect& dest, const QImage& source, const QRect& sourceRect);
    // Called when the clip rectangle changed (device rectangle, or empty for
    // none).
    virtual void ClipChanged();
    // Leaves the context without a current font (only fakes use this).
    void ForgetFont() { m_pFont = nullptr; }

    // The clip in device units, when m_bClip is set.
    bool m_bClip = false;
    QRect m_clipDevice;

private:
    struct State {
        int mapMode;
        CPoint windowOrg, viewportOrg;
        CSize windowExt, viewportExt;
        CFont* font;
        CPen* pen;
        CBrush* brush;
        COLORREF textColor, bkColor;
        int bkMode;
        uint32_t textAlign;
        bool clipped;
        QRect clip;
    };
    void DrawTextLine(int x, int y, const QString& text, const CRect& clip, bool clipped);

    int m_nMapMode = MM_TEXT;
    CPoint m_windowOrg;
    CPoint m_viewportOrg;
    CSize m_windowExt{1, 1};
    CSize m_viewportExt{1, 1};
    CFont* m_pFont = nullptr;
    CPen* m_pPen = nullptr;
    CBrush* m_pBrush = nullptr;
    COLORREF m_textColor = 0;
    COLORREF m_bkColor = 0xFFFFFF;
    int m_nBkMode = OPAQUE;
    uint32_t m_nTextAlign = 0;
    CPoint m_currentPos;
    std::vector<State> m_saved;
    const Platform::ITextMeasurer* m_pMeasurer;
};

} // namespace Tolvhus
