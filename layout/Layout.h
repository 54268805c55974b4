// A page-layout document: the device-independent form of every report. A
// flat list of elements (owned) whose attributes inherit from the document's
// own (Arial 8 pt, bold, underline and italic off), measured against a
// context in twips and cut into pages; the renderers walk it through
// CLayoutVisitor.
//
// Built, measured and paginated on the report job's worker thread, drawn on
// the user-interface thread afterwards; never used by two threads at once.
#pragma once

#include "foundation/Array.h"
#include "foundation/TextAttributes.h"
#include "platform/Geometry.h"

#include <cstdint>

namespace Tolvhus {

class CDC;
class CFontFactory;
class CLayoutElement;
class CLayoutPage;
class CLayoutVisitor;
class CProgressDialog;

class CLayout : public CTextAttributes {
public:
    CLayout();
    CLayout(const CLayout&) = delete;
    CLayout& operator=(const CLayout&) = delete;
    // Deletes every element, remainders of cut elements included, then the
    // pages.
    ~CLayout() override;

    // Appends the element (null is ignored) as a child of the document with
    // its keep-with-next flag; a pending page break becomes the element's
    // page-break-before flag.
    void AddElement(CLayoutElement* pElement, bool bKeepWithNext = false);
    // Appends blank lines, each as AddElement does.
    void AddEmptyParagraphs(int32_t nCount, bool bKeepWithNext = false);
    // The visitor's document operation; nothing for a null visitor.
    void Accept(CLayoutVisitor* pVisitor);

    // Measures every element for the width of the page area and stores its
    // size. False when cancelled (the sizes measured so far stay).
    bool Measure(CDC* pDC, CFontFactory* pCache, const CRect& area, CProgressDialog* pProgress);
    // Measures again and places the elements on pages of the area (top above
    // bottom), cutting elements at the bottom where they allow it; the
    // remainders join the element list after their element. False when
    // cancelled, and then without pages.
    bool Paginate(CDC* pDC, CFontFactory* pCache, const CRect& area, CProgressDialog* pProgress);
    // Deletes the pages (not the elements).
    void ClearPages();

    uint32_t GetElementCount() const { return m_elements.GetCount(); }
    CLayoutElement* GetElement(int64_t i) const { return m_elements.GetAt(i); }
    uint32_t GetPageCount() const { return m_pages.GetCount(); }
    CLayoutPage* GetPage(int64_t i) const { return m_pages.GetAt(i); }

    CPointerArray<CLayoutElement> m_elements; // owned
    CPointerArray<CLayoutPage> m_pages;       // owned; they refer to the elements
    // The next element added begins a new page.
    uint8_t m_bPageBreakPending = 0;

private:
    bool MeasureElements(CDC* pDC, CFontFactory* pCache, const CRect& area, CProgressDialog* pProgress);
};

} // namespace Tolvhus
