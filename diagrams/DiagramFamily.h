// CDiagramFamily: the current person's nuclear family on a grid. On top
// the parents flanked by their other partners, each with a small fork when
// grandparents are known; below, a column for the current person and one
// for each full sibling with their partners and children. Missing parents
// and partners stand as placeholders whose double-click creates them.
#pragma once

#include "diagrams/Diagram.h"

namespace Tolvhus {

class CDiagramBoxFamily : public CDiagramBox {
public:
    // What a box shows: a person or a missing one.
    enum Kind : int32_t { Person = 0, MissingFather = 1, MissingMother = 2, MissingHusband = 3, MissingWife = 4 };

    int32_t m_nKind = Person;
    // Kinds 1 and 2: the person whose parent is missing; kinds 3 and 4: the
    // first child of the family whose partner is missing (or null).
    CPerson* m_pRelatedPerson = nullptr;
    int32_t m_nColumn = 0;
    int32_t m_nRow = 0;
};

class CDiagramFamily : public CDiagram {
    Q_OBJECT
public:
    explicit CDiagramFamily(QWidget* parent = nullptr);
    ~CDiagramFamily() override;

    QString GetTitle() override;
    void OnUpdate(CUpdateHint* hint) override;
    void LayoutForPrinter(CDC* pDC) override;
    bool OnNavigationKey(int key) override;

    // Lays the family of the person out on a context with the diagram font
    // selected.
    void Layout(int32_t mode, CDC* pDC, CPerson* person);
    // The first box with a person at the cell, or null.
    CDiagramBoxFamily* FindBox(int32_t column, int32_t row) const;
    // Runs what a double-click on the box does.
    void OnDoubleClickBox(CDiagramBoxFamily* box);
    CRect GetGridBounds() const { return CRect(m_nMinColumn, m_nMinRow, m_nMaxColumn, m_nMaxRow); }

protected:
    void OnDoubleClick() override;

private:
    enum : int32_t { kParentsGroup = 1, kColumnsGroup = 2 };
    // Returns the junction x of the parents' connector and the number of
    // boxes made.
    int32_t PlaceParentsRow(CPerson* person, int32_t& junction);
    void DrawGrandparentMarks(CPerson* person, const CDiagramBox* box, int32_t x, int32_t y);
    int32_t PlaceColumn(CPerson* person, int32_t x, int32_t y, int32_t previousWidth, int32_t column);
    CDiagramBoxFamily* CreateBox(CPerson* person, bool male, int32_t kind, CPerson* related, int32_t x, int32_t y,
                                 int32_t column, int32_t row, int32_t level);
    CDiagramBoxFamily* AddParentsRowBox(CPerson* person, bool male, int32_t kind, CPerson* related, int32_t x);

    int32_t m_nLeftMargin = 0;
    int32_t m_nParentsTop = 0;
    int32_t m_nH1 = 0, m_nH2 = 0, m_nH3 = 0, m_nH4 = 0;
    int32_t m_nBoxHeight = 0, m_nHalfBox = 0;
    int32_t m_nGap1 = 0, m_nGap2 = 0, m_nGap4 = 0;
    int32_t m_nMinColumn = 0, m_nMinRow = 0, m_nMaxColumn = 0, m_nMaxRow = 0;
    // The layout in progress.
    int32_t m_nMode = 0;
    CDC* m_pLayoutDC = nullptr;
};

} // namespace Tolvhus
