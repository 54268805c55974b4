/*
 * Lays out a person's ancestors as columns of boxes joined by lines, in two recursive passes over
 * fathers and mothers. The first pass finds the widest box of each generation and must finish
 * first, because a column's x follows from the widths before it. The second pass places the
 * parents before the person, whose height depends on theirs, and files the boxes by generation.
 * Key navigation then follows those lists and the links between the boxes.
 */
#include "diagrams/DiagramAncestors.h"

#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "app/AppIds.h"
#include "foundation/Exception.h"
#include "foundation/Language.h"
#include "foundation/RichText.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <algorithm>

namespace Tolvhus {

namespace {
constexpr int32_t kWordAncestorsOf = 19;
} // namespace

CDiagramAncestors::CDiagramAncestors(QWidget* parent) : CDiagram(parent)
{
    setObjectName(QStringLiteral("AncestorsDiagram"));
}

CDiagramAncestors::~CDiagramAncestors() = default;

QString CDiagramAncestors::GetTitle()
{
    return MakeTitle(kWordAncestorsOf);
}

void CDiagramAncestors::OnUpdate(CUpdateHint* hint)
{
    RebuildOnScreen(hint, [&](CDC* pDC) { Layout(DiagramScreen, pDC, GetCurrentPerson()); });
}

void CDiagramAncestors::LayoutForPrinter(CDC* pDC)
{
    WithDiagramFont(pDC, [&](CDC* dc) { Layout(DiagramPrinter, dc, GetCurrentPerson()); });
}

void CDiagramAncestors::Layout(int32_t mode, CDC* pDC, CPerson* person)
{
    // The generation lists point at boxes handed to AddBox, so both are emptied together, and
    // before the null check: without a person the diagram stays empty.
    DeleteBoxesAndLines();
    if (CPersons* persons = GetPersons())
        persons->ReleasePictureCaches();
    for (auto& list : m_generations)
        list.RemoveAll();
    if (!person)
        return;
    m_nMode = mode;
    m_pLayoutDC = pDC;
    m_nMaxGenerations = std::clamp(g_diagramSettings.m_nMaxGenerations, kMinDiagramGenerations,
                                   kMaxDiagramGenerations);
    const int32_t G = GetDiagramGap(pDC);
    const int32_t H = GetDiagramBoxHeight(pDC);
    m_nStub = 2 * G;
    m_nGap = 4 * G;
    // Offsets in twelfths of the box height: a height of 48 gives 8, 24, 28, 32, 40 and 48.
    m_nH2 = H * 2 / 12;
    m_nH6 = H * 6 / 12;
    m_nH7 = H * 7 / 12;
    m_nH8 = H * 8 / 12;
    m_nH10 = H * 10 / 12;
    m_nH12 = H;
    m_columnWidths.fill(0);
    m_columnWidths[0] = GetDiagramBoxWidth(mode, pDC, person);
    // ComputeColumnWidths measures its person before it checks the limit, so a single-generation
    // layout must not call it.
    if (m_nMaxGenerations != 1) {
        ComputeColumnWidths(person->GetFather(), 1);
        ComputeColumnWidths(person->GetMother(), 1);
    }
    int32_t top = 0, bottom = 0;
    PlaceAncestor(person, 0, m_nGap, top, bottom, nullptr);
    Offset(0, m_nH6);
    m_pLayoutDC = nullptr;
}

void CDiagramAncestors::ComputeColumnWidths(CPerson* person, int32_t g)
{
    if (!person)
        return;
    int32_t& width = m_columnWidths[size_t(ListOf(g))];
    width = std::max(width, GetDiagramBoxWidth(m_nMode, m_pLayoutDC, person));
    if (g < m_nMaxGenerations - 1) {
        ComputeColumnWidths(person->GetFather(), g + 1);
        ComputeColumnWidths(person->GetMother(), g + 1);
    }
}

// Y comes in as the top of the free space and goes out as the top the box really got; B goes out
// as the lowest edge of the whole subtree. The caller needs both, to aim its lines and to start
// the mother below the father's subtree. Returns null for no person or past the last generation.
CDiagramBoxAncestors* CDiagramAncestors::PlaceAncestor(CPerson* person, int32_t g, int32_t X, int32_t& Y,
                                                       int32_t& B, CDiagramBoxAncestors* child)
{
    if (!person || g >= m_nMaxGenerations)
        return nullptr;
    auto* box = new CDiagramBoxAncestors;
    try {
        box->Setup(person, person->GetSex() == CPerson::Man, m_nMode, m_pLayoutDC, 0, 0, g);
    } catch (...) {
        delete box;
        throw;
    }
    box->m_pChildBox = child;
    const int32_t W = m_columnWidths[size_t(ListOf(g))];
    CPerson* F = person->GetFather();
    CPerson* M = person->GetMother();
    CDiagramBoxAncestors* FB = nullptr;
    CDiagramBoxAncestors* MB = nullptr;
    int32_t YF = 0, YM = 0;
    const int32_t right = X + W;
    if (g == m_nMaxGenerations - 1) {
        B = Y + m_nH12;
        // In the last column a short bent line with no box at its end shows that a parent is
        // known.
        if (F) {
            AddLine(right, Y + m_nH6, right + m_nStub, Y + m_nH6, 0);
            AddLine(right + m_nStub, Y + m_nH2, right + m_nStub, Y + m_nH6, 0);
            AddLine(right + m_nStub, Y + m_nH2, right + m_nGap, Y + m_nH2, 0);
        }
        if (M) {
            AddLine(right, Y + m_nH6, right + m_nStub, Y + m_nH6, 0);
            AddLine(right + m_nStub, Y + m_nH6, right + m_nStub, Y + m_nH10, 0);
            AddLine(right + m_nStub, Y + m_nH10, right + m_nGap, Y + m_nH10, 0);
        }
    } else {
        if (!F && !M) {
            B = Y + m_nH12;
        } else if (F && !M) {
            // A lone father sits higher than the person: with height 48 and Y 0 he spans 0 to 48,
            // the person 32 to 80.
            int32_t fatherBottom = B;
            FB = PlaceAncestor(F, g + 1, right + m_nGap, Y, fatherBottom, box);
            YF = Y + m_nH6;
            Y = Y + m_nH8;
            B = std::max(Y + m_nH12, fatherBottom);
        } else if (!F && M) {
            // A lone mother sits lower: with height 48 the person stays at 0 and she starts at 28
            // or below.
            int32_t motherTop = Y + m_nH7;
            MB = PlaceAncestor(M, g + 1, right + m_nGap, motherTop, B, box);
            YM = motherTop + m_nH6;
        } else {
            FB = PlaceAncestor(F, g + 1, right + m_nGap, Y, B, box);
            YF = Y + m_nH6;
            int32_t motherTop = B + m_nH2;
            MB = PlaceAncestor(M, g + 1, right + m_nGap, motherTop, B, box);
            YM = motherTop + m_nH6;
            // Centres the person between the parents' centres. With height 48 and parents at 0 and
            // 56, YF is 24 and YM 80, so Y is 80 - 28 - 24 = 28.
            Y = YM - (YM - YF) / 2 - m_nH6;
        }
        if (F) {
            AddLine(right + m_nStub, YF, right + m_nGap, YF, 0);
            AddLine(right + m_nStub, YF, right + m_nStub, Y + m_nH6, 0);
            AddLine(right, Y + m_nH6, right + m_nStub, Y + m_nH6, 0);
        }
        if (M) {
            AddLine(right + m_nStub, YM, right + m_nGap, YM, 0);
            AddLine(right + m_nStub, Y + m_nH6, right + m_nStub, YM, 0);
            AddLine(right, Y + m_nH6, right + m_nStub, Y + m_nH6, 0);
        }
    }
    box->m_pFatherBox = FB;
    box->m_pMotherBox = MB;
    box->m_nX = X;
    box->m_nY = Y;
    // The column width replaces the one from Setup, so lines to the parents start at the box edge.
    box->m_nWidth = W;
    try {
        AddBox(box);
    } catch (...) {
        delete box;
        throw;
    }
    // The father's subtree is filed before the mother's, so each list runs from top to bottom, as
    // OnNavigationKey expects.
    m_generations[ListOf(g)].Add(box);
    if (g == 0 && person->HasChildren())
        AddLine(X - m_nStub, Y + m_nH6, X, Y + m_nH6, 0);
    return box;
}

bool CDiagramAncestors::OnNavigationKey(int key)
{
    auto* focus = dynamic_cast<CDiagramBoxAncestors*>(GetFocusBox());
    if (!focus)
        return false;
    CDiagramBoxAncestors* target = nullptr;
    const CPointerArray<CDiagramBoxAncestors>& list = m_generations[ListOf(focus->m_nLevel)];
    const int64_t at = list.Find(focus);
    switch (key) {
    // 37 goes back to the child, 39 to the father or else the mother, 38 and 40 to the neighbours
    // in the same generation.
    case 37: target = focus->m_pChildBox; break;
    case 39: target = focus->m_pFatherBox ? focus->m_pFatherBox : focus->m_pMotherBox; break;
    case 38: target = at > 0 ? list.GetAt(at - 1) : nullptr; break;
    case 40: target = at >= 0 ? list.GetAt(at + 1) : nullptr; break;
    default: break;
    }
    if (!target || target == focus)
        return false;
    SelectBox(target, true);
    return true;
}

void CDiagramAncestors::OnDoubleClick()
{
    // The click before made the box's person the active person.
    RunDocumentCommand(ID_EDIT_PERSON);
}

} // namespace Tolvhus
