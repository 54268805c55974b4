// The elements placed on one page by pagination, in order; the page does not
// own them.
#pragma once

#include "foundation/Array.h"

namespace Tolvhus {

class CLayoutElement;
class CLayoutVisitor;

class CLayoutPage {
public:
    CLayoutPage() = default;
    CLayoutPage(const CLayoutPage&) = delete;
    CLayoutPage& operator=(const CLayoutPage&) = delete;
    ~CLayoutPage();

    // The visitor's page operation; nothing for a null visitor.
    void Accept(CLayoutVisitor* pVisitor);

    uint32_t GetCount() const { return m_elements.GetCount(); }
    CLayoutElement* GetAt(int64_t i) const { return m_elements.GetAt(i); }

    CPointerArray<CLayoutElement> m_elements;
};

CLayoutPage* NewLayoutPage();

} // namespace Tolvhus
