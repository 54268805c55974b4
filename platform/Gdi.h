// Drawing objects with the meaning of the Windows graphics interface: the
// logical font record, pens, brushes and fonts that a device context selects,
// and the constants of map modes, text alignment, DrawText and device caps.
#pragma once

#include "platform/Geometry.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CDC;

// Map modes.
enum : int { MM_TEXT = 1, MM_LOMETRIC = 2, MM_HIMETRIC = 3, MM_LOENGLISH = 4, MM_HIENGLISH = 5,
             MM_TWIPS = 6, MM_ISOTROPIC = 7, MM_ANISOTROPIC = 8 };

// Background modes.
enum : int { TRANSPARENT = 1, OPAQUE = 2 };

// Text alignment (SetTextAlign).
enum : uint32_t { TA_NOUPDATECP = 0, TA_UPDATECP = 1, TA_LEFT = 0, TA_RIGHT = 2, TA_CENTER = 6,
                  TA_TOP = 0, TA_BOTTOM = 8, TA_BASELINE = 24 };

// ExtTextOut options.
enum : uint32_t { ETO_OPAQUE = 2, ETO_CLIPPED = 4 };

// DrawText flags.
enum : uint32_t {
    DT_TOP = 0x0, DT_LEFT = 0x0, DT_CENTER = 0x1, DT_RIGHT = 0x2, DT_VCENTER = 0x4, DT_BOTTOM = 0x8,
    DT_WORDBREAK = 0x10, DT_SINGLELINE = 0x20, DT_EXPANDTABS = 0x40, DT_NOCLIP = 0x100,
    DT_EXTERNALLEADING = 0x200, DT_CALCRECT = 0x400, DT_NOPREFIX = 0x800, DT_EDITCONTROL = 0x2000,
    DT_PATH_ELLIPSIS = 0x4000, DT_END_ELLIPSIS = 0x8000, DT_WORD_ELLIPSIS = 0x40000,
};

// Pen styles.
enum : int { PS_SOLID = 0, PS_DASH = 1, PS_DOT = 2, PS_DASHDOT = 3, PS_DASHDOTDOT = 4, PS_NULL = 5,
             PS_INSIDEFRAME = 6 };

// Brush styles and hatches.
enum : int { BS_SOLID = 0, BS_NULL = 1, BS_HOLLOW = 1, BS_HATCHED = 2 };
enum : int { HS_HORIZONTAL = 0, HS_VERTICAL = 1, HS_FDIAGONAL = 2, HS_BDIAGONAL = 3, HS_CROSS = 4,
             HS_DIAGCROSS = 5 };

// Font weights and character sets.
enum : int32_t { FW_DONTCARE = 0, FW_NORMAL = 400, FW_BOLD = 700 };
enum : uint8_t { ANSI_CHARSET = 0, DEFAULT_CHARSET = 1 };

// Device capabilities (GetDeviceCaps).
enum : int { TECHNOLOGY = 2, HORZSIZE = 4, VERTSIZE = 6, HORZRES = 8, VERTRES = 10, BITSPIXEL = 12,
             LOGPIXELSX = 88, LOGPIXELSY = 90, PHYSICALWIDTH = 110, PHYSICALHEIGHT = 111,
             PHYSICALOFFSETX = 112, PHYSICALOFFSETY = 113 };
enum : int { DT_RASDISPLAY = 1, DT_RASPRINTER = 2, DT_METAFILE = 5 };

// Raster operations of StretchBlt and BitBlt (only copying is drawn).
enum : uint32_t { SRCCOPY = 0x00CC0020 };

constexpr int LF_FACESIZE = 32;

// The logical font record: every member, the face as 32 UTF-16 units with
// zeros after the name, so that two records can be compared byte for byte.
struct LOGFONTW {
    int32_t lfHeight = 0;
    int32_t lfWidth = 0;
    int32_t lfEscapement = 0;
    int32_t lfOrientation = 0;
    int32_t lfWeight = 0;
    uint8_t lfItalic = 0;
    uint8_t lfUnderline = 0;
    uint8_t lfStrikeOut = 0;
    uint8_t lfCharSet = 0;
    uint8_t lfOutPrecision = 0;
    uint8_t lfClipPrecision = 0;
    uint8_t lfQuality = 0;
    uint8_t lfPitchAndFamily = 0;
    char16_t lfFaceName[LF_FACESIZE] = {};

    // The face as text, up to its first zero.
    QString GetFaceName() const;
    // Sets the face, cut to 31 units, the rest of the buffer zeroed.
    void SetFaceName(const QString& face);
};
static_assert(sizeof(LOGFONTW) == 92, "LOGFONTW must have no padding");

// What GetTextMetrics reports, in logical units.
struct TEXTMETRICW {
    int32_t tmHeight = 0;
    int32_t tmAscent = 0;
    int32_t tmDescent = 0;
    int32_t tmInternalLeading = 0;
    int32_t tmExternalLeading = 0;
    int32_t tmAveCharWidth = 0;
    int32_t tmMaxCharWidth = 0;
    int32_t tmWeight = 0;
    uint8_t tmItalic = 0;
    uint8_t tmUnderlined = 0;
    // Low bit set for a proportional font; the family in the high nibble:
    // 0x10 roman (serif), 0x20 swiss (sans serif), 0x30 modern (fixed pitch).
    uint8_t tmPitchAndFamily = 0;
};

// Pitch and family values of tmPitchAndFamily.
enum : uint8_t { TMPF_FIXED_PITCH = 0x01, FF_DONTCARE = 0x00, FF_ROMAN = 0x10, FF_SWISS = 0x20,
                 FF_MODERN = 0x30, FF_SCRIPT = 0x40, FF_DECORATIVE = 0x50 };

// The outline metrics of a scalable font in logical units of the font's em
// (what GetOutlineTextMetrics reports): vertical values grow upwards from the
// base line, so the descent and the underscore position are negative.
struct OUTLINETEXTMETRICW {
    TEXTMETRICW otmTextMetrics;
    // Bit 0 set: the font's licence forbids embedding it in a document.
    uint32_t otmfsType = 0;
    // The OS/2 selection bits (bit 0 italic, bit 5 bold).
    uint32_t otmfsSelection = 0;
    uint32_t otmEMSquare = 0;
    int32_t otmAscent = 0;
    int32_t otmDescent = 0;
    uint32_t otmsCapEmHeight = 0;
    uint32_t otmsXHeight = 0;
    // The font's bounding box: left, top, right, bottom (top above bottom).
    CRect otmrcFontBox;
    // Tenths of a degree, negative for a slant to the right.
    int32_t otmItalicAngle = 0;
    int32_t otmsUnderscoreSize = 0;
    int32_t otmsUnderscorePosition = 0;
};

// Base of the objects a device context selects.
class CGdiObject {
public:
    virtual ~CGdiObject() = default;
    // True once the object was created (a stock object always is).
    bool IsCreated() const { return m_bCreated; }
    void DeleteObject() { m_bCreated = false; }

protected:
    bool m_bCreated = false;
};

class CFont : public CGdiObject {
public:
    CFont() = default;
    // Creates the font from the record as it stands (height in logical units
    // of the context it will be selected into).
    bool CreateFontIndirect(const LOGFONTW& lf);
    // Creates the font from a record whose height is in tenths of a point,
    // converted to logical units of the given context.
    bool CreatePointFontIndirect(const LOGFONTW& lf, CDC* pDC);
    // A font of the given size (tenths of a point) and face on the context.
    bool CreatePointFont(int nPointSize, const QString& face, CDC* pDC);
    bool GetLogFont(LOGFONTW* pLogFont) const;
    const LOGFONTW& GetLogFontRef() const { return m_logFont; }

private:
    LOGFONTW m_logFont;
};

class CPen : public CGdiObject {
public:
    CPen() = default;
    CPen(int style, int width, COLORREF color) { CreatePen(style, width, color); }
    bool CreatePen(int style, int width, COLORREF color);
    int GetStyle() const { return m_nStyle; }
    int GetWidth() const { return m_nWidth; }
    COLORREF GetColor() const { return m_color; }

private:
    int m_nStyle = PS_SOLID;
    int m_nWidth = 0;
    COLORREF m_color = 0;
};

class CBrush : public CGdiObject {
public:
    CBrush() = default;
    explicit CBrush(COLORREF color) { CreateSolidBrush(color); }
    CBrush(int hatch, COLORREF color) { CreateHatchBrush(hatch, color); }
    bool CreateSolidBrush(COLORREF color);
    bool CreateHatchBrush(int hatch, COLORREF color);
    bool CreateNullBrush();
    int GetStyle() const { return m_nStyle; }
    int GetHatch() const { return m_nHatch; }
    COLORREF GetColor() const { return m_color; }

private:
    int m_nStyle = BS_SOLID;
    int m_nHatch = 0;
    COLORREF m_color = 0;
};

// Stock objects shared by every context; never deleted.
enum class StockObject { WhiteBrush, BlackBrush, NullBrush, BlackPen, WhitePen, NullPen, DefaultFont };
CGdiObject* GetStockObject(StockObject which);
CFont* GetStockFont();
CPen* GetStockPen(StockObject which);
CBrush* GetStockBrush(StockObject which);

} // namespace Tolvhus
