// A paragraph of rich text in a page-layout document: its runs inherit from
// the paragraph, which may break its text into lines (splittable) and may be
// cut across pages unless it is kept together.
#pragma once

#include "foundation/RichText.h"
#include "foundation/StringType.h"
#include "layout/LayoutElement.h"

#include <QString>

namespace Tolvhus {

class CLayoutParagraph : public CLayoutElement {
public:
    // Splittable and kept together, without runs.
    CLayoutParagraph();
    // The same attributes, parent, flags, size and splittable flag, and a
    // copy of every run with the copy as its parent.
    CLayoutParagraph(const CLayoutParagraph& other);
    ~CLayoutParagraph() override;

    void Accept(CLayoutVisitor* pVisitor) override;
    // True when every run's text is empty, also with no runs.
    bool IsEmpty() const override;
    LayoutRangeType GetWidthRange(CDC* pDC, CFontFactory* pCache, int32_t nWidth) override;
    CSize GetSize(CDC* pDC, CFontFactory* pCache, CSize available, CSize page) override;
    int32_t GetSplitHeight(CDC* pDC, CFontFactory* pCache, int32_t nHeight) override;
    CLayoutElement* Split(CDC* pDC, CFontFactory* pCache, int32_t nHeight, bool bFirstOnPage) override;

    // Appends a copy of the run with the paragraph as its parent; a run that
    // touches the last one with equal effective attributes merges with it.
    void AppendRun(const CTextItem& run);
    const CText& GetText() const { return m_text; }
    uint32_t GetRunCount() const { return m_text.GetCount(); }

    CText m_text;
    // Whether the text may be broken into lines.
    uint8_t m_bSplittable = 1;
};

// Paragraphs from the factories are splittable and kept together. A text
// gives one run with nothing set (none for an empty text); rich text gives
// a copy of its runs, touching runs with equal effective attributes merged.
CLayoutParagraph* NewLayoutParagraph();
CLayoutParagraph* NewLayoutParagraph(StringType<char16_t> text);
CLayoutParagraph* NewLayoutParagraph(const QString& strText);
CLayoutParagraph* NewLayoutParagraph(const CText& text);
// The same with bold set on the paragraph itself.
CLayoutParagraph* NewBoldLayoutParagraph(StringType<char16_t> text);
CLayoutParagraph* NewBoldLayoutParagraph(const QString& strText);

} // namespace Tolvhus
