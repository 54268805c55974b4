// A picture in a page-layout document: a person's picture or link record,
// shown at the available width (or a requested one) with its aspect ratio
// kept and limited by the available height. The record is not owned; its
// full-size bitmap is released after each use and when the element goes.
#pragma once

#include "layout/LayoutElement.h"

namespace Tolvhus {

class CMultimedia;

class CLayoutImage : public CLayoutElement {
public:
    // Kept together.
    explicit CLayoutImage(CMultimedia* pPicture = nullptr);
    ~CLayoutImage() override;

    void Accept(CLayoutVisitor* pVisitor) override;
    bool IsEmpty() const override;
    LayoutRangeType GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth) override;
    CSize GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page) override;

    CMultimedia* GetPicture() const { return m_pPicture; }

    CMultimedia* m_pPicture = nullptr;
};

CLayoutImage* NewLayoutImage();
CLayoutImage* NewLayoutImage(CMultimedia* pPicture);

} // namespace Tolvhus
