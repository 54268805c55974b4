// What a print job tells the view that prints: the pages, the page being
// printed, whether it is a preview and the area to draw in.
#pragma once

#include <QRect>

#include <cstdint>

class QPrinter;

namespace Tolvhus::Platform {

struct CPrintInfo {
    QPrinter* m_pPrinter = nullptr; // the printer of the job (the preview's too)
    bool m_bPreview = false;
    bool m_bContinuePrinting = true; // a page's OnPrepareDC may end the job
    uint32_t m_nMinPage = 1;
    uint32_t m_nMaxPage = 0xFFFF;
    uint32_t m_nCurPage = 1;
    uint32_t m_nNumPreviewPages = 1;
    QRect m_rectDraw;                // the printable area of the current page
};

} // namespace Tolvhus::Platform
