// CDiagramBox: a person's box in a diagram, sized from the diagram font and
// the display switches, drawn on the screen (mode 0), a printer (1) or a
// metafile (2), with a column of indicator cells at its right that open
// the person's popups. CDiagramLine: a horizontal or vertical connector.
// Sizes are in the device units of the context the box is set up on, with
// the diagram font selected; h is that font's text height.
#pragma once

#include "platform/Gdi.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace Tolvhus {

class CDC;
class CFontFactory;
class CListViewTheme;
class CLanguage;
class CPerson;

enum DiagramMode : int32_t { DiagramScreen = 0, DiagramPrinter = 1, DiagramMetafile = 2 };

// The colour of box frames and lines (red, green and blue 120).
inline constexpr COLORREF kDiagramLineColor = 0x787878;

class CDiagramBox {
public:
    CDiagramBox() = default;
    virtual ~CDiagramBox() = default;
    CDiagramBox(const CDiagramBox&) = delete;
    CDiagramBox& operator=(const CDiagramBox&) = delete;

    void Setup(CPerson* person, bool male, int32_t mode, CDC* pDC, int32_t x, int32_t y, int32_t level);

    // Mode 0: the box with its bookmark room above, the indicator column
    // and one cell below; modes 1 and 2: the box alone; else empty.
    CRect GetRect(int32_t mode, int32_t dx = 0, int32_t dy = 0) const;
    // Draws when the mode's rectangle meets the clip rectangle (mode 2
    // always). The theme may be null (the active box then takes the
    // system's selection colours).
    void Draw(int32_t mode, const CListViewTheme* theme, CDC* pDC, CFontFactory* fonts, int32_t dx, int32_t dy,
              const CRect& clip) const;

    // Points in diagram coordinates.
    bool HitTest(CPoint point) const;
    bool IsOnKinshipMark(CPoint point) const;
    bool IsOnEventsMark(CPoint point) const;
    bool IsOnPhotoMark(CPoint point) const;
    bool IsOnLinksMark(CPoint point) const;
    bool IsOnToDoMark(CPoint point) const;
    CPoint GetPopupAnchor() const { return CPoint(m_nX + m_nWidth + 2 * m_nCellSize, m_nY); }
    CPoint GetPosition() const { return CPoint(m_nX, m_nY); }
    // Repaints the box's area of the window at once.
    void Redraw(QWidget* window, int32_t dx, int32_t dy) const;
    void SetText(const QString& text) { m_strText = text; }

    int32_t m_nX = 0;
    int32_t m_nY = 0;
    int32_t m_nWidth = 0;
    int32_t m_nHeight = 0;
    int32_t m_nTextMargin = 0;
    int32_t m_nSecondMargin = 0;
    int32_t m_nPenWidth = 0;
    int32_t m_nPhotoWidth = 0;
    int32_t m_nCellSize = 0;
    int32_t m_nBookmarkSize = 0;
    int32_t m_nLevel = 0;
    CPerson* m_pPerson = nullptr;
    uint8_t m_bMale = 1;
    QString m_strText;

private:
    void DrawBox(int32_t mode, const CListViewTheme* theme, CDC* pDC, CFontFactory* fonts, int32_t dx,
                 int32_t dy) const;
    void DrawIndicators(CDC* pDC, const CRect& textArea) const;
    void DrawTexts(int32_t mode, CDC* pDC, const CRect& textArea, CFontFactory* fonts) const;
    // Cell k of the indicator column; rows 1 to 4 reach one unit deeper.
    CRect CellRect(int k) const;
};

class CDiagramLine {
public:
    CDiagramLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t key)
        : m_nX1(x1), m_nY1(y1), m_nX2(x2), m_nY2(y2), m_nKey(key)
    {
    }
    // Horizontal and vertical lines only, clipped to the clip rectangle.
    void Draw(CDC* pDC, int32_t dx, int32_t dy, int32_t penWidth, const CRect& clip) const;
    CRect GetRect() const;

    int32_t m_nX1, m_nY1, m_nX2, m_nY2, m_nKey;
};

// Measuring, with the diagram font selected.
int32_t GetDiagramLineHeight(CDC* pDC);
int32_t GetDiagramPenWidth(CDC* pDC);
int32_t GetDiagramBoxHeight(CDC* pDC);
int32_t GetDiagramGap(CDC* pDC);
int32_t GetDiagramTextWidth(int32_t mode, CDC* pDC, CPerson* person);
int32_t GetDiagramPhotoWidth(CPerson* person, int32_t boxHeight);
int32_t GetDiagramBoxWidth(int32_t mode, CDC* pDC, CPerson* person);

// The birth, death and years lines of a box (also the web pages' boxes).
// A null language stands for the interface language.
QString GetDiagramBirthText(const CPerson* person, int32_t minimumQuality, const CLanguage* language = nullptr);
QString GetDiagramDeathText(const CPerson* person, int32_t minimumQuality, const CLanguage* language = nullptr);
QString GetDiagramYearsText(const CPerson* person, int32_t minimumQuality, const CLanguage* language = nullptr);

// Creates the diagram font (FontSize points, FontFace) for the context.
bool CreateDiagramFont(CFont& font, CDC* pDC);

} // namespace Tolvhus
