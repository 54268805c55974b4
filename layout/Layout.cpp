#include "layout/Layout.h"

#include "foundation/ProgressDialog.h"
#include "layout/LayoutElement.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutVisitor.h"
#include "platform/DC.h"

#include <cstdlib>
#include <limits>

namespace Tolvhus {

namespace {

// Selects the context's font again when a pass ends: the fonts that the
// pass selected belong to a cache that may go before the context does.
class CKeepFont {
public:
    explicit CKeepFont(CDC* pDC) : m_pDC(pDC), m_pFont(pDC->GetCurrentFont()) {}
    ~CKeepFont()
    {
        if (m_pFont != nullptr)
            m_pDC->SelectObject(m_pFont);
    }
    CKeepFont(const CKeepFont&) = delete;
    CKeepFont& operator=(const CKeepFont&) = delete;

private:
    CDC* m_pDC;
    CFont* m_pFont;
};

} // namespace

CLayout::CLayout()
{
    m_strFace = QStringLiteral("Arial");
    m_nSize = 80;
    SetBold(false);
    SetUnderline(false);
    SetItalic(false);
}

CLayout::~CLayout()
{
    m_elements.DeleteAll();
    ClearPages();
}

void CLayout::ClearPages()
{
    m_pages.DeleteAll();
}

void CLayout::AddElement(CLayoutElement* pElement, bool bKeepWithNext)
{
    if (pElement == nullptr)
        return;
    try {
        m_elements.Add(pElement);
    } catch (...) {
        delete pElement;
        throw;
    }
    pElement->m_bKeepWithNext = bKeepWithNext ? 1 : 0;
    pElement->SetParent(this);
    if (m_bPageBreakPending) {
        pElement->m_bPageBreakBefore = 1;
        m_bPageBreakPending = 0;
    }
}

void CLayout::AddEmptyParagraphs(int32_t nCount, bool bKeepWithNext)
{
    for (int32_t i = 0; i < nCount; ++i)
        AddElement(NewLayoutParagraph(), bKeepWithNext);
}

void CLayout::Accept(CLayoutVisitor* pVisitor)
{
    if (pVisitor != nullptr)
        pVisitor->VisitLayout(this);
}

bool CLayout::MeasureElements(CDC* pDC, CFontFactory* pCache, const CRect& area, CProgressDialog* pProgress)
{
    const uint32_t n = m_elements.GetCount();
    if (pProgress != nullptr)
        pProgress->SetStep(n, QString());
    const CSize page(area.Width(), std::abs(area.Height()));
    const CSize available(area.Width(), std::numeric_limits<int32_t>::max());
    for (uint32_t i = 0; i < n; ++i) {
        CLayoutElement* pElement = m_elements.GetAt(i);
        if (pElement != nullptr) {
            const CSize size = pElement->GetSize(pDC, pCache, available, page);
            pElement->m_nWidth = size.cx;
            pElement->m_nHeight = size.cy;
        }
        if (pProgress != nullptr) {
            pProgress->SetProgress(i);
            if (pProgress->IsCancelled())
                return false;
        }
    }
    return true;
}

bool CLayout::Measure(CDC* pDC, CFontFactory* pCache, const CRect& area, CProgressDialog* pProgress)
{
    CKeepFont keep(pDC);
    return MeasureElements(pDC, pCache, area, pProgress);
}

bool CLayout::Paginate(CDC* pDC, CFontFactory* pCache, const CRect& area, CProgressDialog* pProgress)
{
    CKeepFont keep(pDC);
    ClearPages();
    const uint32_t n = m_elements.GetCount();
    if (!MeasureElements(pDC, pCache, area, pProgress))
        return false;

    const int64_t top = area.top;
    const int64_t bottom = area.bottom;
    int64_t y = top;
    CLayoutPage* pPage = nullptr;
    bool bPageEmpty = true;
    bool bFirstOnPage = true;
    auto newPage = [&] {
        pPage = NewLayoutPage();
        try {
            m_pages.Add(pPage);
        } catch (...) {
            delete pPage;
            throw;
        }
        y = top;
        bPageEmpty = bFirstOnPage = true;
    };
    auto place = [&](CLayoutElement* pElement) {
        pPage->m_elements.Add(pElement);
        y -= pElement->m_nHeight;
        bPageEmpty = bFirstOnPage = false;
    };

    newPage();
    if (pProgress != nullptr)
        pProgress->SetStep(n, QString());
    int64_t nChainEnd = -1; // the last element of the chain last measured
    for (uint32_t i = 0; i < m_elements.GetCount(); ++i) {
        CLayoutElement* pElement = m_elements.GetAt(i);
        if (pElement != nullptr) {
            if (pElement->m_bPageBreakBefore && !bPageEmpty)
                newPage();
            if (pElement->m_bKeepWithNext && int64_t(i) > nChainEnd) {
                // The chain of elements that keep with the next one, with the
                // kept-together element that ends it, starts a page when it
                // does not fit on this one. Its later members are not asked
                // again: a chain taller than a page stays together from
                // where it began instead of leaving a page for each member.
                int64_t chain = pElement->m_nHeight;
                uint32_t j = i + 1;
                for (; j < m_elements.GetCount(); ++j) {
                    CLayoutElement* pNext = m_elements.GetAt(j);
                    CLayoutElement* pPrevious = m_elements.GetAt(j - 1);
                    if (pNext == nullptr || pPrevious == nullptr || !pNext->m_bKeepTogether ||
                        !pPrevious->m_bKeepWithNext)
                        break;
                    chain += pNext->m_nHeight;
                }
                nChainEnd = j - 1;
                if (y - chain < bottom && !bPageEmpty)
                    newPage();
            }
            bool bCarried = false;
            for (;;) {
                if (y - pElement->m_nHeight >= bottom) {
                    place(pElement);
                    break;
                }
                CLayoutElement* pRest = nullptr;
                if (y > bottom)
                    pRest = pElement->Split(pDC, pCache, static_cast<int32_t>(y - bottom), bFirstOnPage);
                if (pRest != nullptr) {
                    try {
                        m_elements.InsertAt(i + 1, pRest);
                    } catch (...) {
                        delete pRest;
                        throw;
                    }
                    pPage->m_elements.Add(pElement);
                    newPage();
                    break;
                }
                if (bPageEmpty) {
                    // Cannot be cut and taller than the page: it stands
                    // alone and runs past the bottom.
                    place(pElement);
                    break;
                }
                // Nothing of it stays on this page: the elements at the
                // page's foot that keep with it (a heading, a label) go
                // along to the next page, unless they are all the page
                // holds. Not for a member of a chain measured above (which
                // stays where it began), and once for each element, so that
                // nothing goes round.
                CPointerArray<CLayoutElement> carried;
                const uint32_t onPage = pPage->m_elements.GetCount();
                if (!bCarried && int64_t(i) > nChainEnd) {
                    uint32_t k = onPage;
                    while (k > 1 && pPage->m_elements.GetAt(k - 1)->m_bKeepWithNext)
                        --k;
                    if (k > 0 && k < onPage) {
                        for (uint32_t c = k; c < onPage; ++c)
                            carried.Add(pPage->m_elements.GetAt(c));
                        pPage->m_elements.SetSize(k);
                    }
                    bCarried = true;
                }
                newPage();
                for (CLayoutElement* pCarried : carried)
                    place(pCarried);
            }
        }
        if (pProgress != nullptr) {
            pProgress->SetProgress(i);
            if (pProgress->IsCancelled()) {
                ClearPages();
                return false;
            }
        }
    }
    return true;
}

} // namespace Tolvhus
