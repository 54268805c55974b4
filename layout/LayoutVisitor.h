// The interface through which the renderers (printer and preview, RTF, PDF)
// walk a page-layout document: one operation per element kind, reached
// through each element's Accept, and one each for a page and the document.
#pragma once

namespace Tolvhus {

class CLayout;
class CLayoutCustomElement;
class CLayoutCustomPage;
class CLayoutElement;
class CLayoutHorizontalLine;
class CLayoutImage;
class CLayoutPage;
class CLayoutParagraph;
class CLayoutTable;
class CLayoutTableCell;

class CLayoutVisitor {
public:
    CLayoutVisitor() = default;
    CLayoutVisitor(const CLayoutVisitor&) = delete;
    CLayoutVisitor& operator=(const CLayoutVisitor&) = delete;
    virtual ~CLayoutVisitor();

    virtual void VisitElement(CLayoutElement* pElement) = 0;
    virtual void VisitCustomPage(CLayoutCustomPage* pPage) = 0;
    virtual void VisitCustomElement(CLayoutCustomElement* pElement) = 0;
    virtual void VisitParagraph(CLayoutParagraph* pParagraph) = 0;
    virtual void VisitImage(CLayoutImage* pImage) = 0;
    virtual void VisitHorizontalLine(CLayoutHorizontalLine* pLine) = 0;
    virtual void VisitTable(CLayoutTable* pTable) = 0;
    virtual void VisitTableCell(CLayoutTableCell* pCell) = 0;
    virtual void VisitPage(CLayoutPage* pPage) = 0;
    virtual void VisitLayout(CLayout* pLayout) = 0;
};

} // namespace Tolvhus
