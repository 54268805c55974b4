// CDiagramDescendants: the descendants of the current person growing to
// the right, one column per generation, children in birth order from top
// to bottom and every parent centred on its first and last child.
#pragma once

#include "diagrams/Diagram.h"
#include "foundation/Array.h"

#include <array>
#include <vector>

namespace Tolvhus {

class CDiagramBoxDescendants;

// Boxes of one generation or of one parent's children; refers to boxes
// that the diagram owns.
class CDiagramBoxesDescendants : public CPointerArray<CDiagramBoxDescendants> {};

class CDiagramBoxDescendants : public CDiagramBox {
public:
    void AddChild(CDiagramBoxDescendants* child) { m_children.Add(child); }
    // Null for an index out of range.
    CDiagramBoxDescendants* GetChild(int64_t i) const { return m_children.GetAt(i); }
    int64_t GetChildCount() const { return m_children.GetCount(); }

    CDiagramBoxDescendants* m_pParentBox = nullptr;
    CDiagramBoxesDescendants m_children;
    // The box's place in its generation's list, and the move the layout
    // is making of it.
    int64_t m_nIndex = 0;
    int32_t m_nShift = 0;
};

class CDiagramDescendants : public CDiagram {
    Q_OBJECT
public:
    enum : int32_t { kGenerationLists = 20 };

    explicit CDiagramDescendants(QWidget* parent = nullptr);
    ~CDiagramDescendants() override;

    QString GetTitle() override;
    void OnUpdate(CUpdateHint* hint) override;
    void LayoutForPrinter(CDC* pDC) override;
    bool OnNavigationKey(int key) override;

    // Lays the descendants of the person out on a context with the diagram
    // font selected.
    void Layout(int32_t mode, CDC* pDC, CPerson* person);
    const CDiagramBoxesDescendants& GetGeneration(int32_t g) const { return m_generations[ListOf(g)]; }
    int32_t GetColumnWidth(int32_t g) const { return m_columnWidths[size_t(ListOf(g))]; }
    int32_t GetGenerationCount() const { return m_nGenerationCount; }
    // The index of the box in list g; -1 when it is not there.
    int64_t FindInGeneration(int32_t g, const CDiagramBoxDescendants* box) const;

protected:
    void OnDoubleClick() override;

private:
    static int32_t ListOf(int32_t g) { return g >= kGenerationLists ? 0 : g; }
    // The width of each column, given to each of its boxes.
    void ComputeColumnWidths();
    int32_t GetGenerationCount(CPerson* person, int32_t g) const;
    CDiagramBoxDescendants* BuildBoxes(CPerson* person, int32_t g, CDiagramBoxDescendants* parent);
    void AddLines(CDiagramBoxDescendants* box, int32_t g);
    // The childless earlier siblings of the box move down with it.
    void ShiftPreviousSiblings(int32_t g, CDiagramBoxDescendants* box, int32_t d);
    // List g from the box to its end moves down by d with all their
    // descendants. The move is noted and made by ShiftDescendants once
    // the generation above is placed, so the layout stays linear in the
    // number of boxes.
    void ShiftFrom(int32_t g, CDiagramBoxDescendants* box, int32_t d);
    // Makes the moves that ShiftFrom noted for list g and the lists below.
    void ShiftDescendants(int32_t g);
    // The top of a box of list g with the moves noted so far.
    int32_t PendingTop(const CDiagramBoxDescendants* box) const { return box->m_nY + m_nPendingShift; }

    std::array<int32_t, kGenerationLists> m_columnWidths{};
    CArray<CDiagramBoxesDescendants> m_generations{kGenerationLists};
    int32_t m_nStub = 0, m_nGap = 0;
    int32_t m_nH2 = 0, m_nH6 = 0, m_nH12 = 0;
    int32_t m_nGenerationCount = 0;
    // The layout in progress.
    int32_t m_nMode = 0;
    CDC* m_pLayoutDC = nullptr;
    int32_t m_nMaxGenerations = 5;
    // Moves noted for the generation below the one being placed: from
    // each index on, the sum of the moves so far.
    std::vector<std::pair<int64_t, int32_t>> m_shifts;
    int32_t m_nPendingShift = 0;
};

} // namespace Tolvhus
