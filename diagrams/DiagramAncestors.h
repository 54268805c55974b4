// CDiagramAncestors: the pedigree of the current person growing to the
// right, one column per generation, the father above and the mother below,
// every person centred between its parents.
#pragma once

#include "diagrams/Diagram.h"
#include "foundation/Array.h"

#include <array>

namespace Tolvhus {

class CDiagramBoxAncestors : public CDiagramBox {
public:
    CDiagramBoxAncestors* m_pChildBox = nullptr;
    CDiagramBoxAncestors* m_pFatherBox = nullptr;
    CDiagramBoxAncestors* m_pMotherBox = nullptr;
};

class CDiagramAncestors : public CDiagram {
    Q_OBJECT
public:
    enum : int32_t { kGenerationLists = 20 };

    explicit CDiagramAncestors(QWidget* parent = nullptr);
    ~CDiagramAncestors() override;

    QString GetTitle() override;
    void OnUpdate(CUpdateHint* hint) override;
    void LayoutForPrinter(CDC* pDC) override;
    bool OnNavigationKey(int key) override;

    // Lays the pedigree of the person out on a context with the diagram
    // font selected.
    void Layout(int32_t mode, CDC* pDC, CPerson* person);
    const CPointerArray<CDiagramBoxAncestors>& GetGeneration(int32_t g) const { return m_generations[ListOf(g)]; }
    int32_t GetColumnWidth(int32_t g) const { return m_columnWidths[size_t(ListOf(g))]; }

protected:
    void OnDoubleClick() override;

private:
    static int32_t ListOf(int32_t g) { return g >= kGenerationLists ? 0 : g; }
    void ComputeColumnWidths(CPerson* person, int32_t g);
    CDiagramBoxAncestors* PlaceAncestor(CPerson* person, int32_t g, int32_t x, int32_t& top, int32_t& bottom,
                                        CDiagramBoxAncestors* child);

    std::array<int32_t, kGenerationLists> m_columnWidths{};
    int32_t m_nStub = 0, m_nGap = 0;
    int32_t m_nH2 = 0, m_nH6 = 0, m_nH7 = 0, m_nH8 = 0, m_nH10 = 0, m_nH12 = 0;
    CArray<CPointerArray<CDiagramBoxAncestors>> m_generations{kGenerationLists};
    // The layout in progress.
    int32_t m_nMode = 0;
    CDC* m_pLayoutDC = nullptr;
    int32_t m_nMaxGenerations = 5;
};

} // namespace Tolvhus
