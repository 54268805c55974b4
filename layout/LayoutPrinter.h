// CLayoutPrinter: draws one page of a paginated layout document on a device
// context (a printer page or the print preview) in MM_TWIPS, placing each
// element at the stored sizes of the measurement, so that the page shows
// the same line breaks as were measured.
#pragma once

#include "layout/LayoutVisitor.h"
#include "platform/Geometry.h"

#include <cstdint>
#include <memory>

namespace Tolvhus {

class CDC;
class CFontFactory;

class CLayoutPrinter : public CLayoutVisitor {
public:
    // The area is the printable area inside the margins in the context's
    // logical units (top above bottom). Nothing is drawn without a context.
    CLayoutPrinter(CDC* pDC, const CRect& area);
    ~CLayoutPrinter() override;

    void VisitElement(CLayoutElement* pElement) override;
    void VisitCustomPage(CLayoutCustomPage* pPage) override;
    void VisitCustomElement(CLayoutCustomElement* pElement) override;
    void VisitParagraph(CLayoutParagraph* pParagraph) override;
    void VisitImage(CLayoutImage* pImage) override;
    void VisitHorizontalLine(CLayoutHorizontalLine* pLine) override;
    void VisitTable(CLayoutTable* pTable) override;
    void VisitTableCell(CLayoutTableCell* pCell) override;
    void VisitPage(CLayoutPage* pPage) override;
    void VisitLayout(CLayout* pLayout) override;

    // Where the next element's top-left corner goes.
    CPoint GetPen() const { return CPoint(m_x, m_y); }

    // The colour of link runs: RGB(0, 0, 238).
    static constexpr uint32_t LinkColor = 0xEE0000;

private:
    CDC* m_pDC;
    std::unique_ptr<CFontFactory> m_pCache;
    CRect m_area;
    int32_t m_x = 0;
    int32_t m_y = 0;
};

} // namespace Tolvhus
