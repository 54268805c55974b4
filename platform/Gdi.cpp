/*
 * Fills in the logical font, pen and brush objects and hands out the shared stock ones. A font
 * given by point size goes from CreatePointFont through CreatePointFontIndirect, which turns
 * tenths of a point into a logical height, to CreateFontIndirect, which stores the record.
 * Creating an object again overwrites its earlier values.
 */
#include "platform/Gdi.h"

#include "platform/DC.h"

#include <algorithm>
#include <cstdlib>

namespace Tolvhus {

QString LOGFONTW::GetFaceName() const
{
    // The bound also ends the scan when the name fills all 32 units without a zero.
    int n = 0;
    while (n < LF_FACESIZE && lfFaceName[n] != 0)
        ++n;
    return QString(reinterpret_cast<const QChar*>(lfFaceName), n);
}

void LOGFONTW::SetFaceName(const QString& face)
{
    // Clearing first keeps the tail of a longer earlier name from surviving behind a shorter one.
    std::fill(std::begin(lfFaceName), std::end(lfFaceName), char16_t(0));
    const int n = static_cast<int>(std::min<qsizetype>(face.size(), LF_FACESIZE - 1));
    for (int i = 0; i < n; ++i)
        lfFaceName[i] = face[i].unicode();
}

bool CFont::CreateFontIndirect(const LOGFONTW& lf)
{
    m_logFont = lf;
    m_bCreated = true;
    return true;
}

bool CFont::CreatePointFontIndirect(const LOGFONTW& lf, CDC* pDC)
{
    LOGFONTW font = lf;
    if (pDC != nullptr) {
        // The height is in tenths of a point. In MM_TWIPS a point is exactly
        // 20 logical units, whatever the device; elsewhere the height goes
        // through device pixels as the system does it.
        if (pDC->GetMapMode() == MM_TWIPS) {
            // Tenths of a point times 2 are twips: 120 (12 pt) becomes -240. A negative height
            // means character height, not cell height.
            font.lfHeight = -std::abs(lf.lfHeight * 2);
        } else {
            // 720 is 72 points per inch times ten, so at 96 dpi a height of 120 gives 16 pixels.
            CPoint pt(0, pDC->GetDeviceCaps(LOGPIXELSY) * lf.lfHeight / 720);
            CPoint origin(0, 0);
            pDC->DPtoLP(&pt);
            // Subtracting the converted origin cancels any window or viewport offset, which leaves
            // a length.
            pDC->DPtoLP(&origin);
            font.lfHeight = -std::abs(pt.y - origin.y);
        }
        pDC->OnFontCreated(font);
    } else {
        // With no context 96 dpi is assumed: 90 (9 pt) becomes -12.
        font.lfHeight = -std::abs(lf.lfHeight * 96 / 720);
    }
    return CreateFontIndirect(font);
}

bool CFont::CreatePointFont(int nPointSize, const QString& face, CDC* pDC)
{
    LOGFONTW lf;
    lf.lfHeight = nPointSize;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.SetFaceName(face);
    return CreatePointFontIndirect(lf, pDC);
}

bool CFont::GetLogFont(LOGFONTW* pLogFont) const
{
    // On failure the caller's record is left untouched.
    if (pLogFont == nullptr || !m_bCreated)
        return false;
    *pLogFont = m_logFont;
    return true;
}

bool CPen::CreatePen(int style, int width, COLORREF color)
{
    m_nStyle = style;
    // A negative width becomes 0.
    m_nWidth = std::max(width, 0);
    m_color = color & 0xFFFFFF;
    m_bCreated = true;
    return true;
}

bool CBrush::CreateSolidBrush(COLORREF color)
{
    m_nStyle = BS_SOLID;
    m_nHatch = 0;
    m_color = color & 0xFFFFFF;
    m_bCreated = true;
    return true;
}

bool CBrush::CreateHatchBrush(int hatch, COLORREF color)
{
    m_nStyle = BS_HATCHED;
    m_nHatch = hatch;
    m_color = color & 0xFFFFFF;
    m_bCreated = true;
    return true;
}

bool CBrush::CreateNullBrush()
{
    m_nStyle = BS_NULL;
    m_nHatch = 0;
    m_color = 0;
    m_bCreated = true;
    return true;
}

namespace {
struct Stock {
    CBrush white{RGB(255, 255, 255)};
    CBrush black{RGB(0, 0, 0)};
    CBrush null;
    CPen blackPen{PS_SOLID, 0, RGB(0, 0, 0)};
    CPen whitePen{PS_SOLID, 0, RGB(255, 255, 255)};
    CPen nullPen{PS_NULL, 0, 0};
    CFont font;
    Stock()
    {
        // A default CBrush is solid and not yet created, so the null brush needs this call.
        null.CreateNullBrush();
        LOGFONTW lf;
        lf.lfHeight = -11;
        lf.lfWeight = FW_NORMAL;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.SetFaceName(QStringLiteral("MS Shell Dlg 2"));
        font.CreateFontIndirect(lf);
    }
};
Stock& TheStock()
{
    // Built on the first call and kept until the program exits, so the pointers handed out stay
    // valid until then.
    static Stock stock;
    return stock;
}
} // namespace

CGdiObject* GetStockObject(StockObject which)
{
    Stock& s = TheStock();
    switch (which) {
    case StockObject::WhiteBrush: return &s.white;
    case StockObject::BlackBrush: return &s.black;
    case StockObject::NullBrush: return &s.null;
    case StockObject::BlackPen: return &s.blackPen;
    case StockObject::WhitePen: return &s.whitePen;
    case StockObject::NullPen: return &s.nullPen;
    case StockObject::DefaultFont: return &s.font;
    }
    return nullptr;
}

CFont* GetStockFont()
{
    return &TheStock().font;
}

CPen* GetStockPen(StockObject which)
{
    // The cast gives null when the stock object is not a pen, for example WhiteBrush.
    return dynamic_cast<CPen*>(GetStockObject(which));
}

CBrush* GetStockBrush(StockObject which)
{
    return dynamic_cast<CBrush*>(GetStockObject(which));
}

} // namespace Tolvhus
