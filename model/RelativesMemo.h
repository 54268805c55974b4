// For a job that reads many persons of an archive that does not change while
// it runs (a web site's export): while a CRelativesMemo lives,
// CPerson::GetHalfSiblings on its thread sorts each parent's children once
// and keeps the list, and looks up the children of a family in a set kept per
// family, instead of sorting and searching again for every child.
#pragma once

#include <QSet>

#include <memory>
#include <unordered_map>

namespace Tolvhus {

class CFamily;
class CPerson;
class CPersons;

class CRelativesMemo {
public:
    CRelativesMemo();
    ~CRelativesMemo();
    CRelativesMemo(const CRelativesMemo&) = delete;
    CRelativesMemo& operator=(const CRelativesMemo&) = delete;

    // The memo of this thread, or null.
    static CRelativesMemo* Current();
    // CPerson::GetChildren of the parent.
    const CPersons& ChildrenOf(const CPerson& parent);
    // The children of the family.
    const QSet<const CPerson*>& ChildSetOf(const CFamily& family);

private:
    std::unordered_map<const CPerson*, std::unique_ptr<CPersons>> m_children;
    std::unordered_map<const CFamily*, QSet<const CPerson*>> m_childSets;
    CRelativesMemo* m_pOuter;
};

} // namespace Tolvhus
