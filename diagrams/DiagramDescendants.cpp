/*
 * Draws a person's descendants as columns of boxes, with the person at the left and one column per
 * generation. Layout serves both screen and printer: it drops the old boxes, builds the new tree
 * depth first into one list per generation, evens out the column widths, and places the lists from
 * the deepest back to the root, since a parent's height follows from its children's. Moves that
 * parents force on the next column are noted in m_shifts and made once their own column is done.
 * Lines come last, when all positions are final.
 */
#include "diagrams/DiagramDescendants.h"

#include "app/AppIds.h"
#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <algorithm>

namespace Tolvhus {

namespace {
constexpr int32_t kWordDescendantsOf = 81;
} // namespace

CDiagramDescendants::CDiagramDescendants(QWidget* parent) : CDiagram(parent)
{
    setObjectName(QStringLiteral("DescendantsDiagram"));
}

CDiagramDescendants::~CDiagramDescendants() = default;

QString CDiagramDescendants::GetTitle()
{
    return MakeTitle(kWordDescendantsOf);
}

void CDiagramDescendants::OnUpdate(CUpdateHint* hint)
{
    RebuildOnScreen(hint, [&](CDC* pDC) { Layout(DiagramScreen, pDC, GetCurrentPerson()); });
}

void CDiagramDescendants::LayoutForPrinter(CDC* pDC)
{
    WithDiagramFont(pDC, [&](CDC* dc) { Layout(DiagramPrinter, dc, GetCurrentPerson()); });
}

void CDiagramDescendants::Layout(int32_t mode, CDC* pDC, CPerson* person)
{
    DeleteBoxesAndLines();
    if (CPersons* persons = GetPersons())
        persons->ReleasePictureCaches();
    for (auto& list : m_generations)
        list.RemoveAll();
    m_nGenerationCount = 0;
    if (!person)
        return;
    m_nMode = mode;
    m_pLayoutDC = pDC;
    // A stored value above 20 would place no box at all.
    m_nMaxGenerations = std::clamp(g_diagramSettings.m_nMaxGenerations, kMinDiagramGenerations,
                                   kMaxDiagramGenerations);
    const int32_t G = GetDiagramGap(pDC);
    const int32_t H = GetDiagramBoxHeight(pDC);
    m_nStub = 2 * G;
    m_nGap = 4 * G;
    m_nH2 = H * 2 / 12;
    m_nH6 = H * 6 / 12;
    m_nH12 = H;
    const int32_t N = GetGenerationCount(person, 0);
    // The count must be stored before BuildBoxes runs, because it ends the recursion there.
    m_nGenerationCount = N;
    CDiagramBoxDescendants* root = BuildBoxes(person, 0, nullptr);
    // Each column as wide as its widest box: the boxes were measured as
    // they were made, so every person is measured once.
    ComputeColumnWidths();
    if (N <= 0 || N > kGenerationLists) {
        m_pLayoutDC = nullptr;
        return;
    }
    for (int32_t g = N - 1; g >= 0; --g) {
        int32_t X = m_nGap;
        for (int32_t i = 0; i < g; ++i)
            X += m_columnWidths[size_t(i)] + m_nGap;
        int32_t y = m_nH6;
        m_shifts.clear();
        m_nPendingShift = 0;
        const CDiagramBoxesDescendants& list = m_generations[g];
        for (int64_t k = 0; k < list.GetCount(); ++k) {
            CDiagramBoxDescendants* B = list.GetAt(k);
            if (B->GetChildCount() > 0) {
                const CDiagramBoxDescendants* F = B->GetChild(0);
                const CDiagramBoxDescendants* L = B->GetChild(B->GetChildCount() - 1);
                // Earlier parents in this column may have noted moves that are not yet made. Those
                // reach to the end of the child list, so the pending sum is added to the stored
                // tops.
                const int32_t fTop = PendingTop(F);
                const int32_t T = fTop + (PendingTop(L) - fTop) / 2;
                // T is midway between the first and last child. With H = 12, childless children at
                // 6 and 20 give T = 13, and a parent due at 6 goes down to 13. In the opposite
                // case, a third sibling due at 34 whose only child is at 6, the child moves down
                // by 28 instead, because the boxes above have already taken the space.
                if (T > y) {
                    ShiftPreviousSiblings(g, B, T - y);
                    y = T;
                } else if (T < y) {
                    ShiftFrom(g + 1, B->GetChild(0), y - T);
                }
            }
            B->m_nX = X;
            B->m_nY = y;
            y += m_nH2 + m_nH12;
        }
        ShiftDescendants(g + 1);
    }
    AddLines(root, 0);
    m_pLayoutDC = nullptr;
}

void CDiagramDescendants::ComputeColumnWidths()
{
    m_columnWidths.fill(0);
    for (int32_t g = 0; g < kGenerationLists; ++g) {
        int32_t& width = m_columnWidths[size_t(g)];
        for (const CDiagramBoxDescendants* box : m_generations[g])
            width = std::max(width, box->m_nWidth);
        for (CDiagramBoxDescendants* box : m_generations[g])
            box->m_nWidth = width;
    }
}

int32_t CDiagramDescendants::GetGenerationCount(CPerson* person, int32_t g) const
{
    if (!person || g >= m_nMaxGenerations - 1)
        return g + 1;
    int32_t count = g + 1;
    for (CPerson* child : person->GetChildren())
        if (child)
            count = std::max(count, GetGenerationCount(child, g + 1));
    return count;
}

// The children of one box end up side by side in the next list, in the same order as their
// parents, and the shifting relies on this. Someone reached through two parents gets a box on each
// path.
CDiagramBoxDescendants* CDiagramDescendants::BuildBoxes(CPerson* person, int32_t g, CDiagramBoxDescendants* parent)
{
    if (!person)
        return nullptr;
    auto* box = new CDiagramBoxDescendants;
    // Until AddBox succeeds the box must be deleted here. Afterwards the diagram owns it, so a
    // failure deeper in the recursion needs no clean-up.
    try {
        box->Setup(person, person->GetSex() == CPerson::Man, m_nMode, m_pLayoutDC, 0, 0, g);
        AddBox(box);
    } catch (...) {
        delete box;
        throw;
    }
    box->m_pParentBox = parent;
    if (g < m_nGenerationCount - 1)
        for (CPerson* child : person->GetChildren())
            if (CDiagramBoxDescendants* childBox = child ? BuildBoxes(child, g + 1, box) : nullptr)
                box->AddChild(childBox);
    CDiagramBoxesDescendants& list = m_generations[ListOf(g)];
    box->m_nIndex = list.GetCount();
    list.Add(box);
    return box;
}

int64_t CDiagramDescendants::FindInGeneration(int32_t g, const CDiagramBoxDescendants* box) const
{
    if (g < 0 || g >= kGenerationLists || !box)
        return -1;
    const CDiagramBoxesDescendants& list = m_generations[g];
    // A box knows its place; the search is for a box of another list.
    if (box->m_nIndex < list.GetCount() && list.GetAt(box->m_nIndex) == box)
        return box->m_nIndex;
    return -1;
}

// Sums are stored, not single moves: 10 from index 2 and then 5 from index 4 become (2, 10) and
// (4, 15), so boxes 2 and 3 move by 10 and the rest by 15. The indexes rise because parents are
// handled in list order, which lets ShiftDescendants read them in one pass.
void CDiagramDescendants::ShiftFrom(int32_t g, CDiagramBoxDescendants* box, int32_t d)
{
    const int64_t at = FindInGeneration(g, box);
    if (at < 0)
        return;
    m_nPendingShift += d;
    m_shifts.emplace_back(at, m_nPendingShift);
}

void CDiagramDescendants::ShiftDescendants(int32_t g)
{
    if (m_shifts.empty() || g >= kGenerationLists || g >= m_nGenerationCount)
        return;
    // List g: each box moves by the sum of the moves noted at or before it.
    const CDiagramBoxesDescendants& first = m_generations[g];
    size_t next = 0;
    int32_t moved = 0;
    for (int64_t k = 0; k < first.GetCount(); ++k) {
        while (next < m_shifts.size() && m_shifts[next].first <= k)
            moved = m_shifts[next++].second;
        CDiagramBoxDescendants* box = first.GetAt(k);
        box->m_nShift = moved;
        box->m_nY += moved;
    }
    // The lists below move with their parents.
    for (int32_t h = g + 1; h < std::min(m_nGenerationCount, int32_t(kGenerationLists)); ++h)
        for (CDiagramBoxDescendants* box : m_generations[h]) {
            // The list above was finished in the round before, so the parent's m_nShift already
            // holds its full move.
            box->m_nShift = box->m_pParentBox ? box->m_pParentBox->m_nShift : 0;
            box->m_nY += box->m_nShift;
        }
    m_shifts.clear();
    m_nPendingShift = 0;
}

// Keeps childless siblings next to a box that goes down to its children: at 6 and 20, a move of 20
// for the second takes the first to 26. The walk ends at another parent's box or at a sibling with
// children, whose place is tied to them.
void CDiagramDescendants::ShiftPreviousSiblings(int32_t g, CDiagramBoxDescendants* box, int32_t d)
{
    const int64_t at = FindInGeneration(g, box);
    if (at <= 0)
        return;
    const CDiagramBoxesDescendants& list = m_generations[g];
    for (int64_t k = at - 1; k >= 0; --k) {
        CDiagramBoxDescendants* before = list.GetAt(k);
        if (before->m_pParentBox != box->m_pParentBox || before->GetChildCount() > 0)
            break;
        before->m_nY += d;
    }
}

void CDiagramDescendants::AddLines(CDiagramBoxDescendants* box, int32_t g)
{
    if (!box)
        return;
    for (CDiagramBoxDescendants* child : box->m_children)
        AddLines(child, g + 1);
    const CDiagramBoxDescendants* first = box->GetChild(0);
    const CDiagramBoxDescendants* last = box->GetChild(box->GetChildCount() - 1);
    if (first && last && first != last)
        AddLine(first->m_nX - m_nStub, first->m_nY + m_nH6, first->m_nX - m_nStub, last->m_nY + m_nH6, 0);
    const int32_t middle = box->m_nY + m_nH6;
    // The person is asked, not the box, so someone in the last column still shows a stub when the
    // generation limit cut off the children.
    if (box->m_pPerson->HasChildren()) {
        const int32_t right = box->m_nX + m_columnWidths[size_t(ListOf(g))];
        AddLine(right, middle, right + m_nStub, middle, 0);
    }
    if (box->m_pPerson->GetFather() || box->m_pPerson->GetMother())
        AddLine(box->m_nX - m_nStub, middle, box->m_nX, middle, 0);
}

bool CDiagramDescendants::OnNavigationKey(int key)
{
    auto* focus = dynamic_cast<CDiagramBoxDescendants*>(GetFocusBox());
    if (!focus)
        return false;
    CDiagramBoxDescendants* target = nullptr;
    const CDiagramBoxesDescendants& list = m_generations[ListOf(focus->m_nLevel)];
    const int64_t at = list.Find(focus);
    // Key 37 goes to the parent and 39 to the middle child, of four the second, since (4 - 1) / 2
    // is 1. Keys 38 and 40 walk the whole generation, from one parent's children into the next.
    // The test for at >= 0 keeps a failed search, -1, from turning into box 0.
    switch (key) {
    case 37: target = focus->m_pParentBox; break;
    case 39: target = focus->GetChildCount() > 0 ? focus->GetChild((focus->GetChildCount() - 1) / 2) : nullptr; break;
    case 38: target = at > 0 ? list.GetAt(at - 1) : nullptr; break;
    case 40: target = at >= 0 ? list.GetAt(at + 1) : nullptr; break;
    default: break;
    }
    if (!target || target == focus)
        return false;
    SelectBox(target, true);
    return true;
}

void CDiagramDescendants::OnDoubleClick()
{
    // The click before made the box's person the active person.
    RunDocumentCommand(ID_EDIT_PERSON);
}

} // namespace Tolvhus
