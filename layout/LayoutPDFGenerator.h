// CLayoutPDFGenerator: writes the pages of a paginated layout document into
// a PDF/A file, placing the elements as the layout printer does with the
// stored measurements in twips and converting every position to whole
// points. Text goes through the PDF fonts, pictures become inline JPEG
// images of at most one pixel per point, links become annotations.
#pragma once

#include "layout/LayoutVisitor.h"
#include "layout/PDFFile.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CDC;
class CLayoutCustomElement;
struct CRect;

class CLayoutPDFGenerator : public CLayoutVisitor {
public:
    CLayoutPDFGenerator();
    ~CLayoutPDFGenerator() override;

    // Paper size and margins in twips.
    void SetPageLayout(int32_t width, int32_t height, int32_t left, int32_t right, int32_t top, int32_t bottom);
    void SetLandscape(bool landscape) { m_bLandscape = landscape ? 1 : 0; }
    void SetTitle(const QString& text) { m_pdf.SetTitle(text); }
    void SetAuthor(const QString& text) { m_pdf.SetAuthor(text); }
    void SetCreator(const QString& text) { m_pdf.SetCreator(text); }
    void SetProducer(const QString& text) { m_pdf.SetProducer(text); }

    // The reference context (in MM_TWIPS) measures and selects the fonts.
    void Open(CDC* pDC, const QString& path, uint32_t pageCount);
    // fontNotEmbedded comes back set when a font could not be embedded (the
    // caller shows message 40061).
    void Close(bool& fontNotEmbedded);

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

    CPDFFile& GetPDFFile() { return m_pdf; }
    bool IsLandscape() const { return m_bLandscape != 0; }

    // A horizontal position or length in twips as points; a vertical
    // position (0 at the paper's top, negative downwards) as points from
    // the paper's bottom. Truncated toward zero.
    static int32_t ToPoints(int32_t twips) { return static_cast<int32_t>(static_cast<int64_t>(twips) * 72 / 1440); }
    int32_t ToPageY(int32_t y) const { return ToPoints(m_nPageHeight + y); }

private:
    void PlayCustom(CLayoutCustomElement* pElement, const CRect& drawRect);

    CDC* m_pDC = nullptr;
    int32_t m_nPageWidth = 0;
    int32_t m_nPageHeight = 0;
    int32_t m_nLeftMargin = 0;
    int32_t m_nRightMargin = 0;
    int32_t m_nTopMargin = 0;
    int32_t m_nBottomMargin = 0;
    uint8_t m_bLandscape = 0;
    CPDFFile m_pdf;
    int32_t m_x = 0;
    int32_t m_y = 0;
};

} // namespace Tolvhus
