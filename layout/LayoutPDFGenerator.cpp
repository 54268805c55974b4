/*
 * Draws layout pages into a PDF file through a pen, m_x and m_y, that the Visit methods share.
 * SetPageLayout must come before Open, which fixes the file's page size from it; the pages follow,
 * and Close completes the file. VisitPage sets the pen at the margins and moves it down by each
 * element's stored height, so the elements must have been measured before. The pen stays in twips,
 * and positions become points on their way to the PDF file.
 */
#include "layout/LayoutPDFGenerator.h"

#include "foundation/FontCache.h"
#include "foundation/RichText.h"
#include "foundation/SimpleFile.h"
#include "foundation/SystemHelpers.h"
#include "layout/EnhancedMetaFile.h"
#include "layout/LayoutCustomPage.h"
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutImage.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "layout/TableDrawing.h"
#include "model/Multimedia.h"
#include "platform/DC.h"
#include "platform/EmfDC.h"

namespace Tolvhus {

CLayoutPDFGenerator::CLayoutPDFGenerator() = default;

CLayoutPDFGenerator::~CLayoutPDFGenerator() = default;

void CLayoutPDFGenerator::SetPageLayout(int32_t width, int32_t height, int32_t left, int32_t right, int32_t top,
                                        int32_t bottom)
{
    m_nPageWidth = width;
    m_nPageHeight = height;
    m_nLeftMargin = left;
    m_nRightMargin = right;
    m_nTopMargin = top;
    m_nBottomMargin = bottom;
}

void CLayoutPDFGenerator::Open(CDC* pDC, const QString& path, uint32_t pageCount)
{
    m_pDC = pDC;
    m_pdf.Open(path, static_cast<uint32_t>(ToPoints(m_nPageWidth)), static_cast<uint32_t>(ToPoints(m_nPageHeight)),
               pageCount, false);
}

void CLayoutPDFGenerator::Close(bool& fontNotEmbedded)
{
    // The fonts are read from their own tables: a file opened without a
    // reference context (which drew no text) is completed all the same.
    m_pdf.Close(m_pDC, fontNotEmbedded);
}

void CLayoutPDFGenerator::VisitElement(CLayoutElement*) {}

void CLayoutPDFGenerator::VisitLayout(CLayout*) {}

void CLayoutPDFGenerator::VisitPage(CLayoutPage* pPage)
{
    m_pdf.BeginPage();
    m_x = m_nLeftMargin;
    // Vertical positions run negative downwards from the paper's top. With a page height of 15840
    // and a top margin of 1440 the pen starts at -1440, which ToPageY turns into 720 points above
    // the bottom.
    m_y = -m_nTopMargin;
    for (uint32_t i = 0; i < pPage->GetCount(); ++i) {
        CLayoutElement* pElement = pPage->GetAt(i);
        if (pElement == nullptr)
            continue;
        pElement->Accept(this);
        // The pen moves here and not in the Visit methods, so an element that returns without
        // drawing still takes up its height.
        m_y -= pElement->m_nHeight;
    }
    m_pdf.EndPage();
}

void CLayoutPDFGenerator::VisitParagraph(CLayoutParagraph* pParagraph)
{
    if (m_pDC == nullptr || pParagraph->m_text.GetCount() == 0)
        return;
    const CText runs = pParagraph->m_text;
    CFontFactory cache;
    CFont* pOldFont = m_pDC->GetCurrentFont();
    const bool splittable = pParagraph->m_bSplittable != 0;
    const int32_t left = m_x;
    const int32_t right = m_x + pParagraph->m_nWidth;
    int32_t x = m_x;
    int32_t y = m_y;
    for (uint32_t i = 0; i < runs.GetCount(); ++i) {
        // A copy of the run, so the smaller superscript size and the link's underline set below do
        // not reach the paragraph.
        CTextItem run = runs.GetAt(i);
        int32_t size = run.GetFontSize(0);
        if (run.GetSuperscript(false)) {
            // Sizes are in tenths of a point: a superscript in 120 becomes 72, which the division
            // by 10 further down truncates to 7 points.
            size = size * 3 / 5;
            run.m_nSize = size;
        }
        // A link needs the bounds that line breaking yields, so in a paragraph that is not
        // splittable its text is drawn as ordinary text.
        const bool link = splittable && run.GetHyperlink(false);
        if (link)
            run.m_underline.Set(true);
        // The size and underline must be set by now, since the font selected here is read back to
        // choose the PDF font.
        run.GetFont(m_pDC, &cache);
        LOGFONTW lf;
        if (m_pDC->GetCurrentLogFont(&lf))
            m_pdf.SelectFont(m_pDC, lf);
        const uint32_t points = static_cast<uint32_t>(std::max(0, size / 10));
        if (splittable) {
            // Fresh for each run, so that a link's annotation covers its own run and not the text
            // before it.
            CRect bounds(0, 0, 0, 0);
            // x and y carry over from run to run, so the next run goes on where this one ended.
            const CArray<CTextItem::CPiece> pieces = run.BreakLines(m_pDC, left, right, x, y, bounds);
            if (link)
                m_pdf.AddLink(ToPoints(bounds.left), ToPageY(bounds.bottom), ToPoints(bounds.right), ToPageY(bounds.top),
                              run.GetText());
            for (uint32_t k = 0; k < pieces.GetCount(); ++k) {
                const CTextItem::CPiece& piece = pieces.GetAt(k);
                if (link)
                    m_pdf.DrawLinkText(m_pDC, ToPoints(piece.m_nX), ToPageY(piece.m_nY), points, piece.m_strText);
                else
                    m_pdf.DrawText(m_pDC, ToPoints(piece.m_nX), ToPageY(piece.m_nY), points, piece.m_strText);
            }
        } else {
            m_pdf.DrawText(m_pDC, ToPoints(x), ToPageY(y), points, run.GetText());
            // Without line breaking the runs stand side by side on one line, and the pen is
            // advanced by hand.
            x += m_pDC->GetTextExtent(run.GetText()).cx;
        }
    }
    // The paragraph's fonts go with its cache: the context's font comes back.
    if (pOldFont != nullptr)
        m_pDC->SelectObject(pOldFont);
}

void CLayoutPDFGenerator::VisitImage(CLayoutImage* pImage)
{
    CMultimedia* pPicture = pImage->m_pPicture;
    if (m_pDC == nullptr || pPicture == nullptr)
        return;
    const int32_t w = ToPoints(pImage->m_nWidth);
    const int32_t h = ToPoints(pImage->m_nHeight);
    if (!pPicture->LoadPicture(m_pDC))
        return;
    const QString path = MakeTempFileName();
    // Removes the temporary file and releases the bitmap on every way out from here on, including
    // the early return when nothing was written.
    struct Cleanup {
        QString path;
        CMultimedia* pPicture;
        ~Cleanup()
        {
            RemoveFile(path);
            pPicture->FreePicture();
        }
    } cleanup{path, pPicture};
    // The size in points serves as the pixel limit: 1440 by 720 twips allow 72 by 36 pixels. At
    // least 1 is asked for, as a very small picture truncates to 0 points.
    const PictureSizeType written =
        pPicture->SavePictureAsJpeg(path, 80, {static_cast<uint32_t>(std::max(w, 1)), static_cast<uint32_t>(std::max(h, 1))});
    if (written.nWidth == 0 || written.nHeight == 0)
        return;
    CSimpleFile file;
    file.Open(path, CSimpleFile::ModeBytes);
    const CArray<Byte8> bytes = file.ReadBytes(file.GetSize());
    file.Close();
    // The image is placed by its lower left corner, so its height is taken off the top position.
    m_pdf.DrawImage(reinterpret_cast<const uint8_t*>(bytes.GetData()), bytes.GetCount(), written.nWidth,
                    written.nHeight, ToPoints(m_x), ToPageY(m_y) - h, w, h);
}

void CLayoutPDFGenerator::VisitHorizontalLine(CLayoutHorizontalLine* pLine)
{
    // The line runs along the bottom edge of its element.
    const int32_t b = m_y - pLine->m_nHeight;
    m_pdf.MoveTo(ToPoints(m_x), ToPageY(b));
    m_pdf.LineTo(ToPoints(m_x + pLine->m_nWidth), ToPageY(b));
    m_pdf.Stroke();
}

void CLayoutPDFGenerator::VisitTable(CLayoutTable* pTable)
{
    DrawTableCells(*pTable, *this, m_x, m_y, [this](const CTableCellBorder& c) {
        const int32_t l = ToPoints(c.left);
        const int32_t r = ToPoints(c.right);
        const int32_t t = ToPageY(c.top);
        const int32_t b = ToPageY(c.bottom);
        // Each cell draws its right and bottom edges; the left and top ones are added just in the
        // first column and row. Neighbours thus share an edge that is drawn once.
        if (c.firstColumn) {
            m_pdf.MoveTo(l, t);
            m_pdf.LineTo(l, b);
        }
        if (c.firstRow) {
            m_pdf.MoveTo(l, t);
            m_pdf.LineTo(r, t);
        }
        m_pdf.MoveTo(r, t);
        m_pdf.LineTo(r, b);
        m_pdf.MoveTo(l, b);
        m_pdf.LineTo(r, b);
        m_pdf.Stroke();
    });
}

void CLayoutPDFGenerator::VisitTableCell(CLayoutTableCell* pCell)
{
    DrawTableCellElements(*pCell, *this, m_x, m_y);
}

// Custom elements and pages are drawn into an enhanced metafile in twips and
// replayed at the pen.
void CLayoutPDFGenerator::PlayCustom(CLayoutCustomElement* pElement, const CRect& drawRect)
{
    if (m_pDC == nullptr)
        return;
    // The frame is in hundredths of a millimetre: 1440 twips, one inch, give 2540. The product is
    // taken in 64 bits because 32 would overflow above about 84,500 twips.
    const CRect frame(0, 0, static_cast<int32_t>(static_cast<int64_t>(pElement->m_nWidth) * 25400 / 14400),
                      static_cast<int32_t>(static_cast<int64_t>(pElement->m_nHeight) * 25400 / 14400));
    QByteArray bits;
    {
        CEnhMetaFileDC metafile(m_pDC, frame, QString());
        metafile.SetMapMode(MM_TWIPS);
        metafile.SetBkMode(TRANSPARENT);
        CFontFactory cache;
        pElement->Draw(&metafile, &cache, drawRect);
        // The cache is destroyed at the end of this block, before the metafile context, so its
        // fonts must no longer be selected there.
        metafile.SelectStockObject(StockObject::DefaultFont);
        bits = metafile.Close();
    }
    CEnhancedMetaFile player;
    // The pen is negative below the paper's top; the player is given that distance as a positive
    // number.
    player.Play(&m_pdf, bits, m_pDC, m_nPageWidth, m_nPageHeight, m_x, -m_y);
}

void CLayoutPDFGenerator::VisitCustomElement(CLayoutCustomElement* pElement)
{
    // The drawing starts at its own origin because the replay adds the pen's position. The bottom
    // is negative since y grows upwards in MM_TWIPS.
    PlayCustom(pElement, CRect(0, 0, pElement->m_nWidth, -pElement->m_nHeight));
}

void CLayoutPDFGenerator::VisitCustomPage(CLayoutCustomPage* pPage)
{
    // The area between the margins: a width of 12240 with 1440 on both sides leaves 9360.
    PlayCustom(pPage, CRect(0, 0, m_nPageWidth - m_nLeftMargin - m_nRightMargin,
                            -(m_nPageHeight - m_nTopMargin - m_nBottomMargin)));
}

} // namespace Tolvhus
