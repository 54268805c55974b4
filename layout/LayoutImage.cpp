/*
 * Measures a picture element by scaling its natural size into the space offered, and passes it to
 * a visitor for drawing. Without a picture the element measures as zero.
 */
#include "layout/LayoutImage.h"

#include "layout/LayoutVisitor.h"
#include "model/Multimedia.h"

namespace Tolvhus {

CLayoutImage::CLayoutImage(CMultimedia* pPicture) : m_pPicture(pPicture)
{
    m_bKeepTogether = 1;
}

CLayoutImage::~CLayoutImage()
{
    if (m_pPicture != nullptr)
        m_pPicture->FreePicture();
}

void CLayoutImage::Accept(CLayoutVisitor* pVisitor)
{
    if (pVisitor != nullptr)
        pVisitor->VisitImage(this);
}

bool CLayoutImage::IsEmpty() const
{
    return false;
}

LayoutRangeType CLayoutImage::GetWidthRange(CDC*, CFontFactory*, int32_t)
{
    if (m_pPicture == nullptr)
        return {};
    if (m_nWidth != 0)
        return {m_nWidth, m_nWidth};
    // The minimum is 0 because GetSize can shrink the picture to the width offered.
    return {0, static_cast<int32_t>(m_pPicture->GetPictureSize().nWidth)};
}

CSize CLayoutImage::GetSize(CDC*, CFontFactory*, CSize available, CSize)
{
    if (m_pPicture == nullptr)
        return {};
    const PictureSizeType natural = m_pPicture->GetPictureSize();
    CSize size;
    // A picture without a readable size (a missing file) takes no room.
    if (natural.nWidth != 0 && natural.nHeight != 0) {
        const int64_t cx = natural.nWidth;
        const int64_t cy = natural.nHeight;
        int64_t w = m_nWidth != 0 ? m_nWidth : available.cx;
        int64_t h = cy * w / cx;
        // When the height is the limit, the width is worked back from it to keep the ratio: a 400
        // by 300 picture in 2000 by 1200 first gets a height of 1500, then 1200 with a width of
        // 1600.
        if (available.cy < h) {
            h = available.cy;
            w = h * cx / cy;
        }
        size = CSize(static_cast<int32_t>(w), static_cast<int32_t>(h));
    }
    m_pPicture->FreePicture();
    return size;
}

CLayoutImage* NewLayoutImage()
{
    return NewLayoutObject<CLayoutImage>();
}

CLayoutImage* NewLayoutImage(CMultimedia* pPicture)
{
    return NewLayoutObject<CLayoutImage>(pPicture);
}

} // namespace Tolvhus
