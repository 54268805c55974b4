/*
 * Shows the family around one person: a top row with the parents and their other partners, and
 * below it a column for the person and for each full sibling, holding partners and children.
 * Layout builds the row, then the columns, and slides whichever part lies too far left until both
 * meet at one junction line. Boxes and lines carry the key of their part, so that OffsetGroup can
 * move it whole. Boxes also get column and row numbers, which the key navigation searches, and a
 * placeholder for a missing person can lead to the command that adds a parent.
 */
#include "diagrams/DiagramFamily.h"

#include "app/AppIds.h"
#include "app/Doc.h"
#include "diagrams/DiagramIds.h"
#include "foundation/Resources.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <QScrollBar>

#include <algorithm>
#include <vector>

namespace Tolvhus {

namespace {

constexpr int32_t kWordFamilyOf = 97;

uint32_t TextOfKind(int32_t kind)
{
    switch (kind) {
    case CDiagramBoxFamily::MissingFather: return IDS_DIAGRAM_FATHER_MISSING;
    case CDiagramBoxFamily::MissingMother: return IDS_DIAGRAM_MOTHER_MISSING;
    case CDiagramBoxFamily::MissingHusband: return IDS_DIAGRAM_HUSBAND_MISSING;
    case CDiagramBoxFamily::MissingWife: return IDS_DIAGRAM_WIFE_MISSING;
    default: return 0;
    }
}

// The families of a person as partner, without empty slots.
std::vector<CFamily*> FamiliesOf(const CPerson* person)
{
    std::vector<CFamily*> result;
    if (CFamilies* families = person->GetOwnFamilies())
        for (CFamily* family : *families)
            if (family)
                result.push_back(family);
    return result;
}

bool HasChildrenIn(const CFamily* family)
{
    for (const CPerson* child : family->GetChildren())
        if (child)
            return true;
    return false;
}

} // namespace

CDiagramFamily::CDiagramFamily(QWidget* parent) : CDiagram(parent)
{
    setObjectName(QStringLiteral("FamilyDiagram"));
}

CDiagramFamily::~CDiagramFamily() = default;

QString CDiagramFamily::GetTitle()
{
    return MakeTitle(kWordFamilyOf);
}

void CDiagramFamily::OnUpdate(CUpdateHint* hint)
{
    // A new current person starts at the left edge.
    if (!hint || hint->m_nKind == HintCurrentPerson)
        horizontalScrollBar()->setValue(0);
    RebuildOnScreen(hint, [&](CDC* pDC) { Layout(DiagramScreen, pDC, GetCurrentPerson()); });
}

void CDiagramFamily::LayoutForPrinter(CDC* pDC)
{
    WithDiagramFont(pDC, [&](CDC* dc) { Layout(DiagramPrinter, dc, GetCurrentPerson()); });
}

// The new box belongs to the caller until AddBox takes it. The level is the group key, and a null
// person makes a placeholder whose kind picks the text.
CDiagramBoxFamily* CDiagramFamily::CreateBox(CPerson* person, bool male, int32_t kind, CPerson* related, int32_t x,
                                             int32_t y, int32_t column, int32_t row, int32_t level)
{
    auto* box = new CDiagramBoxFamily;
    try {
        box->Setup(person, male, m_nMode, m_pLayoutDC, x, y, level);
        box->SetText(kind == CDiagramBoxFamily::Person ? QStringLiteral("?") : LoadResString(TextOfKind(kind)));
    } catch (...) {
        delete box;
        throw;
    }
    box->m_nKind = kind;
    box->m_pRelatedPerson = related;
    box->m_nColumn = column;
    box->m_nRow = row;
    return box;
}

CDiagramBoxFamily* CDiagramFamily::AddParentsRowBox(CPerson* person, bool male, int32_t kind, CPerson* related,
                                                    int32_t x)
{
    CDiagramBoxFamily* box = CreateBox(person, male, kind, related, x, m_nParentsTop, 0, 0, kParentsGroup);
    try {
        AddBox(box);
    } catch (...) {
        delete box;
        throw;
    }
    if (person)
        DrawGrandparentMarks(person, box, x, m_nParentsTop);
    return box;
}

void CDiagramFamily::Layout(int32_t mode, CDC* pDC, CPerson* person)
{
    DeleteBoxesAndLines();
    if (CPersons* persons = GetPersons())
        persons->ReleasePictureCaches();
    if (person) {
        m_nMode = mode;
        m_pLayoutDC = pDC;
        const int32_t h = GetDiagramLineHeight(pDC);
        const int32_t H = GetDiagramBoxHeight(pDC);
        const int32_t G = GetDiagramGap(pDC);
        m_nLeftMargin = G * 24 / 10;
        m_nParentsTop = 3 * h;
        m_nH1 = h;
        m_nH2 = 2 * h;
        m_nH3 = 3 * h;
        m_nH4 = 4 * h;
        m_nBoxHeight = H;
        m_nHalfBox = H / 2;
        m_nGap1 = G * 12 / 10;
        m_nGap2 = G * 24 / 10;
        m_nGap4 = G * 48 / 10;

        int32_t J = 0;
        const int32_t n = PlaceParentsRow(person, J);

        // The current person first, then the full siblings by birth (the
        // family keeps that order).
        std::vector<CPerson*> siblings{person};
        if (CFamily* family = person->GetFamilyAsChild()) {
            family->SortChildren();
            for (CPerson* child : family->GetChildren())
                if (child && child != person)
                    siblings.push_back(child);
        }
        const int32_t k = int32_t(siblings.size());
        // The siblings take columns 1 to k, and a shorter parents' row is centred over them: five
        // siblings and two boxes above give o = 3 / 2 + 1 = 2, so the parents get columns 2 and 3.
        // Otherwise the row starts at column 1.
        const int32_t o = k > n ? (k - n) / 2 + 1 : 1;
        for (int32_t i = 0; i < n; ++i) {
            // The diagram was emptied first and the parents' row placed before anything else, so
            // its boxes are the first n. This loop must therefore run before the columns are
            // placed.
            auto* box = static_cast<CDiagramBoxFamily*>(GetBoxes().GetAt(i));
            box->m_nColumn = i + o;
            box->m_nRow = 1;
        }

        int32_t x = m_nGap1 + m_nGap2;
        const int32_t y = H + m_nH3 + m_nH4;
        int32_t previous = 0, firstMiddle = 0, lastMiddle = 0;
        for (int32_t j = 0; j < k; ++j) {
            const int32_t w = PlaceColumn(siblings[size_t(j)], x, y, previous, j + 1);
            lastMiddle = x + w / 2;
            if (j == 0)
                firstMiddle = lastMiddle;
            x += m_nGap4 + w;
            previous = w;
        }
        // The parents hang on J and the columns on the point midway between the first and last
        // middle. The part further left is moved, and to the right, so nothing is pushed out over
        // the left edge: J = 200 and middle = 260 move the parents by 60.
        const int32_t middle = firstMiddle + (lastMiddle - firstMiddle) / 2;
        int32_t junction = J;
        if (middle > J) {
            OffsetGroup(kParentsGroup, middle - J, 0);
            junction = middle;
        } else {
            OffsetGroup(kColumnsGroup, J - middle, 0);
        }
        // Joins the parents' line, one line height below their boxes, to the siblings' bar at y -
        // h, which is H + 6 * h. It is added after the move because junction is already the final
        // position.
        AddLine(junction, m_nH3 + H + h, junction, m_nH3 + H + m_nH3, kParentsGroup);
        m_pLayoutDC = nullptr;
    }
    m_nMinColumn = m_nMinRow = m_nMaxColumn = m_nMaxRow = 0;
    for (CDiagramBox* b : GetBoxes()) {
        auto* box = static_cast<CDiagramBoxFamily*>(b);
        m_nMinColumn = std::min(m_nMinColumn, box->m_nColumn);
        m_nMaxColumn = std::max(m_nMaxColumn, box->m_nColumn);
        m_nMinRow = std::min(m_nMinRow, box->m_nRow);
        m_nMaxRow = std::max(m_nMaxRow, box->m_nRow);
    }
}

// Works from left to right: the father's other wives, the father, the mother, her other husbands.
// x is the left edge of the next box and C the height of the line joining them. J receives the
// point between father and mother where the children hang, and the result is the number of boxes,
// at least 2 because placeholders count.
int32_t CDiagramFamily::PlaceParentsRow(CPerson* person, int32_t& J)
{
    const int64_t before = GetBoxes().GetCount();
    int32_t x = m_nLeftMargin;
    const int32_t Y = m_nParentsTop;
    const int32_t H = m_nBoxHeight;
    const int32_t C = Y + H + m_nH1;
    const int32_t key = kParentsGroup;
    CPerson* F = person->GetFather();
    CPerson* M = person->GetMother();

    CDiagramBoxFamily* fatherBox = nullptr;
    bool fatherHadOthers = false;
    int32_t firstOther = 0;
    if (!F) {
        fatherBox = AddParentsRowBox(nullptr, true, CDiagramBoxFamily::MissingFather, person, x);
    } else {
        for (CFamily* family : FamiliesOf(F)) {
            CPerson* W = family->GetWife();
            if (!W || W == M)
                continue;
            CDiagramBoxFamily* box = AddParentsRowBox(W, false, CDiagramBoxFamily::Person, nullptr, x);
            const int32_t m = x + box->m_nWidth / 2;
            AddLine(m, Y + H, m, C, key);
            if (!fatherHadOthers)
                firstOther = m;
            fatherHadOthers = true;
            // The tick stands for the children of this couple, half-siblings who get no column of
            // their own.
            if (HasChildrenIn(family)) {
                const int32_t tick = m + box->m_nWidth / 2 + m_nGap1;
                AddLine(tick, C, tick, C + m_nH1 / 2, key);
            }
            x = m + box->m_nWidth / 2 + m_nGap2;
        }
        fatherBox = AddParentsRowBox(F, true, CDiagramBoxFamily::Person, nullptr, x);
    }
    const int32_t mF = x + fatherBox->m_nWidth / 2;
    AddLine(mF, Y + H, mF, C, key);
    if (fatherHadOthers) {
        AddLine(firstOther, C, mF - m_nGap2, C, key);
        // A second leg from the father's box, m_nGap2 left of his middle, keeps his other
        // marriages apart from the line to the mother.
        AddLine(mF - m_nGap2, Y + H, mF - m_nGap2, C, key);
    }
    J = mF + fatherBox->m_nWidth / 2 + m_nGap1;
    AddLine(mF, C, J, C, key);
    x = J + m_nGap1;

    if (!M) {
        CDiagramBoxFamily* box = AddParentsRowBox(nullptr, false, CDiagramBoxFamily::MissingMother, person, x);
        const int32_t mM = x + box->m_nWidth / 2;
        AddLine(J, C, mM, C, key);
        AddLine(mM, Y + H, mM, C, key);
        return int32_t(GetBoxes().GetCount() - before);
    }
    CDiagramBoxFamily* motherBox = AddParentsRowBox(M, false, CDiagramBoxFamily::Person, nullptr, x);
    const int32_t mM = x + motherBox->m_nWidth / 2;
    AddLine(J, C, mM, C, key);
    AddLine(mM, Y + H, mM, C, key);
    x = mM + motherBox->m_nWidth / 2 + m_nGap2;
    bool motherHadOthers = false;
    int32_t lastOther = 0;
    for (CFamily* family : FamiliesOf(M)) {
        CPerson* husband = family->GetHusband();
        if (!husband || husband == F)
            continue;
        CDiagramBoxFamily* box = AddParentsRowBox(husband, true, CDiagramBoxFamily::Person, nullptr, x);
        const int32_t m = x + box->m_nWidth / 2;
        AddLine(m, Y + H, m, C, key);
        lastOther = m;
        motherHadOthers = true;
        if (HasChildrenIn(family)) {
            const int32_t tick = m - m_nGap1 - box->m_nWidth / 2;
            AddLine(tick, C, tick, C + m_nH1 / 2, key);
        }
        x = m + box->m_nWidth / 2 + m_nGap2;
    }
    if (motherHadOthers) {
        AddLine(mM + m_nGap2, C, lastOther, C, key);
        AddLine(mM + m_nGap2, Y + H, mM + m_nGap2, C, key);
    }
    return int32_t(GetBoxes().GetCount() - before);
}

// Draws a fork above the box for the person's own parents, the father's prong to the left and the
// mother's to the right, leaving out a parent who is not known. The half width c is at most three
// line heights: with h = 10, a box 100 wide gives 30 and one 40 wide gives 20.
void CDiagramFamily::DrawGrandparentMarks(CPerson* person, const CDiagramBox* box, int32_t x, int32_t Y)
{
    CPerson* father = person->GetFather();
    CPerson* mother = person->GetMother();
    if (!father && !mother)
        return;
    const int32_t h = m_nH1;
    const int32_t a = x + box->m_nWidth / 2;
    const int32_t c = std::min(box->m_nWidth, 2 * m_nH3) / 2;
    const int32_t key = kParentsGroup;
    AddLine(a, Y - h, a, Y, key);
    if (father) {
        AddLine(a - c, Y - h, mother ? a + c : a, Y - h, key);
        AddLine(a - c, Y - 2 * h, a - c, Y - h, key);
    } else {
        AddLine(a, Y - h, a + c, Y - h, key);
    }
    if (mother)
        AddLine(a + c, Y - 2 * h, a + c, Y - h, key);
}

// Builds one sibling's column downwards, evens out the widths, hands the boxes to the diagram and
// returns the common width. The sibling has row 2, and partners and children count on from 3. A
// placeholder for a missing partner takes no row, so with a wife missing in the first family its
// two children get rows 3 and 4.
int32_t CDiagramFamily::PlaceColumn(CPerson* person, int32_t x, int32_t y, int32_t previousWidth, int32_t column)
{
    const int32_t key = kColumnsGroup;
    const int32_t h = m_nH1;
    const int32_t H = m_nBoxHeight;
    const int32_t half = m_nHalfBox;
    const bool man = person->GetSex() == CPerson::Man;
    std::vector<CDiagramBoxFamily*> boxes;
    auto keep = [&](CDiagramBoxFamily* box) {
        // A box that fails to get into the list would be missed by Cleanup, so it is deleted here.
        try {
            boxes.push_back(box);
        } catch (...) {
            delete box;
            throw;
        }
        return box;
    };
    // Boxes not yet handed to the diagram go with a failure.
    struct Cleanup {
        std::vector<CDiagramBoxFamily*>& boxes;
        bool armed = true;
        ~Cleanup()
        {
            if (armed)
                for (CDiagramBoxFamily* box : boxes)
                    delete box;
        }
    } cleanup{boxes};

    keep(CreateBox(person, man, CDiagramBoxFamily::Person, nullptr, x, y, column, 2, key));
    int32_t row = 3;
    int32_t bottom = y + H;
    std::vector<CFamily*> families;
    if (CFamilies* own = person->GetOwnFamilies()) {
        own->SortByDate();
        families = FamiliesOf(person);
    }
    for (size_t f = 0; f < families.size(); ++f) {
        CFamily* family = families[f];
        // With h = 10, H = 30 and y = 100 the first partner stands at 140 and their child at 180.
        // That child ends at 210, and the double space puts the next partner at 230.
        const int32_t yp = bottom + (f == 0 ? h : 2 * h);
        CPerson* partner = man ? family->GetWife() : family->GetHusband();
        CDiagramBoxFamily* partnerBox = nullptr;
        if (partner)
            partnerBox = keep(CreateBox(partner, partner->GetSex() == CPerson::Man, CDiagramBoxFamily::Person,
                                        nullptr, x, yp, column, row++, key));
        else if (man)
            partnerBox = keep(CreateBox(nullptr, false, CDiagramBoxFamily::MissingWife, nullptr, x, yp, 0, 0, key));
        else
            partnerBox = keep(CreateBox(nullptr, true, CDiagramBoxFamily::MissingHusband, nullptr, x, yp, 0, 0, key));
        // The bracket runs to the left of the column, so on its way to a later partner it passes
        // the earlier families' children without crossing their boxes.
        AddLine(x - m_nGap2, y + half, x, y + half, key);
        AddLine(x - m_nGap2, y + half, x - m_nGap2, yp + half, key);
        AddLine(x - m_nGap2, yp + half, x, yp + half, key);
        bottom = yp + H;
        family->SortChildren();
        for (CPerson* child : family->GetChildren()) {
            if (!child)
                continue;
            const int32_t top = bottom + h;
            keep(CreateBox(child, child->GetSex() == CPerson::Man, CDiagramBoxFamily::Person, nullptr, x, top,
                           column, row++, key));
            // The first child is kept for a missing partner, since a double click on that box adds
            // the parent of this child. Without children it stays null and the double click does
            // nothing.
            if (!partnerBox->m_pRelatedPerson)
                partnerBox->m_pRelatedPerson = child;
            if (child->HasChildren()) {
                AddLine(x - m_nGap1, top + half, x, top + half, key);
                AddLine(x - m_nGap1, top + half, x - m_nGap1, top + half + h / 2, key);
            } else if (child->HasPartner()) {
                AddLine(x - m_nGap1, top + half, x, top + half, key);
            }
            bottom = top + H;
        }
    }
    int32_t w = 0;
    for (const CDiagramBoxFamily* box : boxes)
        w = std::max(w, box->m_nWidth);
    for (CDiagramBoxFamily* box : boxes)
        box->m_nWidth = w;
    // A box leaves the list only after AddBox has taken it. If AddBox fails, the box is still
    // there for Cleanup to delete, together with those behind it.
    while (!boxes.empty()) {
        AddBox(boxes.front()); // the box belongs to the diagram from here
        boxes.erase(boxes.begin());
    }
    cleanup.armed = false;

    const int32_t middle = x + w / 2;
    // The bar reaches back to the middle of the column before, which ends m_nGap4 left of x. The
    // first column is given a previous width of 0 and draws no bar.
    if (previousWidth != 0)
        AddLine(x - m_nGap4 - previousWidth / 2, y - h, middle, y - h, key);
    AddLine(middle, y - h, middle, y, key);
    // Walks through the same heights as the first loop, so a change of spacing must be made in
    // both. In the example above, the line to the first child goes from 170 to 180.
    int32_t yy = y + H;
    for (size_t f = 0; f < families.size(); ++f) {
        yy += f == 0 ? h : 2 * h;
        yy += H;
        for (CPerson* child : families[f]->GetChildren()) {
            if (!child)
                continue;
            AddLine(middle, yy, middle, yy + h, key);
            yy += h + H;
        }
    }
    return w;
}

// Placeholders are passed over, so no key leads to one; those for missing partners all share
// column 0 and row 0. A place without a person gives null.
CDiagramBoxFamily* CDiagramFamily::FindBox(int32_t column, int32_t row) const
{
    for (CDiagramBox* b : GetBoxes()) {
        auto* box = dynamic_cast<CDiagramBoxFamily*>(b);
        if (box && box->m_pPerson && box->m_nColumn == column && box->m_nRow == row)
            return box;
    }
    return nullptr;
}

bool CDiagramFamily::OnNavigationKey(int key)
{
    auto* focus = dynamic_cast<CDiagramBoxFamily*>(GetFocusBox());
    if (!focus)
        return false;
    const int32_t c = focus->m_nColumn, r = focus->m_nRow;
    CDiagramBoxFamily* target = nullptr;
    switch (key) {
    case 37:
        for (int32_t col = c - 1; !target && col >= m_nMinColumn; --col)
            target = FindBox(col, r);
        break;
    case 39:
        for (int32_t col = c + 1; !target && col <= m_nMaxColumn; ++col)
            target = FindBox(col, r);
        break;
    case 38:
        // The own column comes first, then those to the right, and last those to the left. From
        // column 1, row 2, with the parents in columns 2 and 3, this finds column 2.
        for (int32_t col = c; !target && col <= m_nMaxColumn; ++col)
            for (int32_t row = r - 1; !target && row >= m_nMinRow; --row)
                target = FindBox(col, row);
        for (int32_t col = c - 1; !target && col >= m_nMinColumn; --col)
            for (int32_t row = r - 1; !target && row >= m_nMinRow; --row)
                target = FindBox(col, row);
        break;
    case 40:
        // The parents' row can reach further than the siblings below it, so the search also goes
        // sideways: with four boxes above a single sibling, the fourth leads left to column 1.
        if (r == 1) {
            for (int32_t col = c; !target && col >= m_nMinColumn; --col)
                target = FindBox(col, 2);
            for (int32_t col = c; !target && col <= m_nMaxColumn; ++col)
                target = FindBox(col, 2);
        } else {
            for (int32_t row = r + 1; !target && row <= m_nMaxRow; ++row)
                target = FindBox(c, row);
        }
        break;
    default: break;
    }
    if (!target || target == focus)
        return false;
    SelectBox(target, true);
    return true;
}

void CDiagramFamily::OnDoubleClick()
{
    OnDoubleClickBox(dynamic_cast<CDiagramBoxFamily*>(GetHoverBox()));
}

void CDiagramFamily::OnDoubleClickBox(CDiagramBoxFamily* box)
{
    CDoc* doc = GetDoc();
    if (!box || !doc)
        return;
    if (box->m_pPerson) {
        RunDocumentCommand(ID_EDIT_PERSON);
        return;
    }
    // A placeholder for a partner in a childless family has no related person, so there is nobody
    // to add a parent to.
    if (IsReadOnly() || !box->m_pRelatedPerson)
        return;
    // The new father or mother of the related person: the document's
    // command acts on the marked person.
    const bool father = box->m_nKind == CDiagramBoxFamily::MissingFather
                        || box->m_nKind == CDiagramBoxFamily::MissingHusband;
    doc->SetMarkedPerson(box->m_pRelatedPerson);
    RunDocumentCommand(father ? ID_DIAGRAM_NEW_FATHER : ID_DIAGRAM_NEW_MOTHER);
}

} // namespace Tolvhus
