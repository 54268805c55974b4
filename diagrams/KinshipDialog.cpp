/*
 * Shows how two people are related in both directions and, on request, lists the paths behind one
 * direction generation by generation. The selections in two person lists feed UpdateKinship, which
 * searches once each way over one CKinshipGraph, or over the records when there is no graph, and
 * writes each result as text. Both results stay in the dialog, where the detail commands and their
 * enabling read them. A detail dialog needs its result before DoModal, since OnInitDialog writes
 * the text: WritePath prints a heading, then the entries BuildDetailList derived from the path.
 */
#include "diagrams/KinshipDialog.h"

#include "app/controls/StaticRichEdit.h"
#include "app/controls/Toolbars.h"
#include "diagrams/DiagramIds.h"
#include "diagrams/KinshipGraph.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/RichText.h"
#include "foundation/Screens.h"
#include "foundation/WaitCursor.h"
#include "model/InstalledArchive.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "person/PersonListCtrl.h"
#include "platform/Window.h"

#include <QScrollBar>
#include <QTextEdit>

#include <new>

namespace Tolvhus {

namespace {

// Every citation quality shows its dates.
constexpr int32_t kAnyQuality = 4;
// Above the 20000 paths that CKinship allows for the nearest relations, so the main texts are cut
// by kMaxTextLength and not by a phrase count.
constexpr uint32_t kAllPaths = 9999999;

// Short names for the AddAnchor calls, which take the horizontal anchor first and the vertical one
// second. LeftHalf and RightHalf let the two lists share the width, meeting at the centre.
enum : int32_t {
    Fixed = CResizableLayout::AnchorFixed,
    Far = CResizableLayout::AnchorFar,
    Stretch = CResizableLayout::AnchorStretch,
    Centre = CResizableLayout::AnchorCentre,
    LeftHalf = CResizableLayout::AnchorToCentre,
    RightHalf = CResizableLayout::AnchorCentreToFar,
};

// A person without a row in the list leaves the selection as it was.
void SelectPerson(CPersonListCtrl* list, const CPerson* person)
{
    const int row = list->FindPerson(person);
    if (row >= 0)
        list->SelectItem(row);
}

} // namespace

// ---------------------------------------------------------------- kinship dialog

CKinshipDialog::CKinshipDialog(QWidget* parent) : CResizableDialog(IDD_KINSHIP, parent)
{
    SubclassControl(IDC_KINSHIP_PERSONS_1, &m_pList1);
    SubclassControl(IDC_KINSHIP_PERSONS_2, &m_pList2);
    MapCommand(ID_KINSHIP_DETAIL_1, [this] { OnDetail(m_first); });
    MapCommand(ID_KINSHIP_DETAIL_2, [this] { OnDetail(m_second); });
    // Enabling is worked out anew at each update from the stored result and the current
    // selections, so no code has to switch the buttons when a search ends.
    MapUpdateCommandUI(ID_KINSHIP_DETAIL_1, [this](Platform::CCmdUI* ui) { ui->Enable(CanShowDetail(m_first)); });
    MapUpdateCommandUI(ID_KINSHIP_DETAIL_2, [this](Platform::CCmdUI* ui) { ui->Enable(CanShowDetail(m_second)); });
    SetKickIdle(true);
}

CKinshipDialog::~CKinshipDialog() = default;

bool CKinshipDialog::OnInitDialog()
{
    CWaitCursor wait;
    AddAnchor(IDC_KINSHIP_PERSONS_1, LeftHalf, Stretch);
    AddAnchor(IDC_KINSHIP_PERSONS_2, RightHalf, Stretch);
    AddAnchor(IDC_KINSHIP_TEXT_1, LeftHalf, Far);
    AddAnchor(IDC_KINSHIP_TEXT_2, RightHalf, Far);
    AddAnchor(IDC_KINSHIP_TOOLBAR_1, Fixed, Far);
    AddAnchor(IDC_KINSHIP_TOOLBAR_2, Centre, Far);
    AddAnchor(Platform::IDOK, Far, Far);
    AddAnchor(ID_KINSHIP_HELP, Far, Far);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(IDI_KINSHIP, 0));

    RunGuarded([&] {
        const CPersonCellSlots cellSlots = CatalogPersonCellSlots();
        for (auto [list, title] : {std::pair{m_pList1, u"Person 1"}, std::pair{m_pList2, u"Person 2"}})
            list->Reset(QString::fromUtf16(title), CPersonListCtrl::NoPersonNone, cellSlots.m_bBookmark,
                        cellSlots.m_bRelation, cellSlots.m_bSex);
        // The rows must be in place before SelectPerson looks for them below. With no archive
        // persons the lists get none, and UpdateKinship returns without searching.
        if (CPersons* persons = GetArchivePersons()) {
            m_pList1->SetPersons(*persons);
            m_pList2->SetPersons(*persons);
        }
    });
    RunGuarded([&] {
        // The arguments are crossed: the second goes to list 1. As the first text tells what
        // person 1 is to person 2, it then tells what the second argument is to the first.
        SelectPerson(m_pList1, static_cast<CPerson*>(GetArgument2()));
        SelectPerson(m_pList2, static_cast<CPerson*>(GetArgument1()));
        m_pToolbar1 = new CDialogToolbar(this);
        m_pToolbar1->SetToolTip(ID_KINSHIP_DETAIL_1, LoadResString(IDS_KINSHIP_DETAIL_1_TIP));
        m_pToolbar1->CreateHorizontal(this, CDialogToolbar::CornerTopLeft, {IDI_KINSHIP_DETAIL},
                                      {IDI_KINSHIP_DETAIL_DISABLED}, {ID_KINSHIP_DETAIL_1});
        m_pToolbar2 = new CDialogToolbar(this);
        m_pToolbar2->SetToolTip(ID_KINSHIP_DETAIL_2, LoadResString(IDS_KINSHIP_DETAIL_2_TIP));
        m_pToolbar2->CreateHorizontal(this, CDialogToolbar::CornerTopLeft, {IDI_KINSHIP_DETAIL},
                                      {IDI_KINSHIP_DETAIL_DISABLED}, {ID_KINSHIP_DETAIL_2});
        m_pToolbar1->Reposition(GetDlgItem(IDC_KINSHIP_TOOLBAR_1));
        m_pToolbar2->Reposition(GetDlgItem(IDC_KINSHIP_TOOLBAR_2));
        // Called by hand because the RowSelected handlers are connected further down; selecting
        // the two starting rows therefore leads to one update with both persons set, not to one
        // for each row.
        UpdateKinship();
    });
    LoadAccelerators(IDR_KINSHIP_ACCELERATORS);

    // A newly selected row in either list recomputes both directions; a
    // double-click opens the detail of its list's search.
    for (CPersonListCtrl* list : {m_pList1, m_pList2}) {
        connect(list, &CSingleSelectionListView::RowSelected, this, [this, list] {
            // A row that holds no person is ignored, so the texts of the last pair stay on view.
            if (list->GetSelectedPerson())
                UpdateKinship();
        });
    }
    connect(m_pList1, &CSingleSelectionListView::RowDoubleClicked, this, [this] { SendCommand(ID_KINSHIP_DETAIL_1); });
    connect(m_pList2, &CSingleSelectionListView::RowDoubleClicked, this, [this] { SendCommand(ID_KINSHIP_DETAIL_2); });
    // Gives the detail buttons their state for the first result at once, without waiting for an
    // idle call.
    OnKickIdle();
    return true;
}

// Searches both ways for the selected pair and replaces both texts. If a person or the archive is
// missing, it returns early, and the earlier results and texts stay together unchanged.
void CKinshipDialog::UpdateKinship()
{
    CWaitCursor wait;
    CPerson* p1 = m_pList1 ? m_pList1->GetSelectedPerson() : nullptr;
    CPerson* p2 = m_pList2 ? m_pList2->GetSelectedPerson() : nullptr;
    CPersons* persons = GetArchivePersons();
    if (!p1 || !p2 || !persons)
        return;
    // The graph is kept between selections, so a new pair costs two searches and no new copy of
    // the links. It is rebuilt only when the archive hands out a different persons object.
    if (!m_pGraph || &m_pGraph->GetPersons() != persons) {
        // Dropped before the new one is built: the two never take up memory together, and a failed
        // allocation leaves null, which picks the search over the records below.
        m_pGraph.reset();
        try {
            m_pGraph = std::make_unique<CKinshipGraph>(*persons);
        } catch (const std::bad_alloc&) {
            // Without room for the graph the searches follow the records.
        }
    }
    if (m_pGraph) {
        // Compute takes A first and the result tells what B is to A. Passing p2 before p1 thus
        // makes the first text describe person 1 as seen from person 2; the second search is the
        // reverse.
        m_first.Compute(*m_pGraph, p2, p1);
        m_second.Compute(*m_pGraph, p1, p2);
    } else {
        m_first.Compute(*persons, p2, p1);
        m_second.Compute(*persons, p1, p2);
    }
    if (auto* field = GetDlgItemAs<QPlainTextEdit>(IDC_KINSHIP_TEXT_1))
        field->setPlainText(m_first.GetText(kAllPaths));
    if (auto* field = GetDlgItemAs<QPlainTextEdit>(IDC_KINSHIP_TEXT_2))
        field->setPlainText(m_second.GetText(kAllPaths));
}

bool CKinshipDialog::CanShowDetail(const CKinship& kinship) const
{
    // Two equal selections, including two empty ones, give false even if an earlier result still
    // holds paths.
    return kinship.GetPathCount() > 0 && m_pList1 && m_pList2
           && m_pList1->GetSelectedPerson() != m_pList2->GetSelectedPerson();
}

void CKinshipDialog::OnDetail(const CKinship& kinship)
{
    // Tested here as well as in CanShowDetail, because a double-click on a list sends the same
    // command as the button.
    if (kinship.GetPathCount() == 0)
        return;
    RunGuarded([&] { OpenDetail(kinship); });
}

void CKinshipDialog::OpenDetail(const CKinship& kinship)
{
    CKinshipDetailDialog detail;
    detail.SetKinship(kinship);
    detail.DoModal();
}

void CKinshipDialog::OnKickIdle()
{
    CResizableDialog::OnKickIdle();
    // The toolbars are null until OnInitDialog has created them, so an earlier call passes over
    // them.
    for (CDialogToolbar* toolbar : {m_pToolbar1, m_pToolbar2})
        if (toolbar)
            toolbar->OnIdleUpdateCmdUI(true);
}

void CKinshipDialog::OnSize(int cx, int cy)
{
    CResizableDialog::OnSize(cx, cy);
    // A resize can arrive before the toolbars exist. Afterwards each one is moved back onto its
    // placeholder control, which the base class has just had the chance to lay out.
    if (m_pToolbar1)
        m_pToolbar1->Reposition(GetDlgItem(IDC_KINSHIP_TOOLBAR_1));
    if (m_pToolbar2)
        m_pToolbar2->Reposition(GetDlgItem(IDC_KINSHIP_TOOLBAR_2));
}

// ---------------------------------------------------------------- detail dialog

CKinshipDetailDialog::CKinshipDetailDialog(QWidget* parent) : CResizableDialog(IDD_KINSHIP_DETAIL, parent)
{
    SubclassControl(IDC_KINSHIP_DETAIL_TEXT, &m_pText);
    MapCommand(IDC_KINSHIP_COPY, [this] { OnCopyAll(); });
    MapCommand(ID_KINSHIP_EDIT_COPY, [this] {
        if (m_pText)
            m_pText->copy();
    });
    MapCommand(ID_KINSHIP_EDIT_SELECT_ALL, [this] {
        if (m_pText)
            m_pText->selectAll();
    });
}

CKinshipDetailDialog::~CKinshipDetailDialog() = default;

bool CKinshipDetailDialog::OnInitDialog()
{
    CWaitCursor wait;
    AddAnchor(IDC_KINSHIP_DETAIL_TEXT, Stretch, Stretch);
    AddAnchor(IDC_KINSHIP_COPY, Fixed, Far);
    AddAnchor(Platform::IDOK, Far, Far);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(IDI_KINSHIP, 0));

    // Painting is held back while the text grows piece by piece; it is turned on again after the
    // guarded block.
    m_pText->setUpdatesEnabled(false);
    RunGuarded([&] {
        for (uint32_t i = 0; i < m_kinship.GetPathCount(); ++i) {
            if (i > 0)
                m_pText->AppendNewLines(2);
            WritePath(m_kinship.GetPath(i));
            if (i + 1 == kMaxPaths) {
                ShowInfoBoxFor(this, LoadResString(IDS_KINSHIP_FIRST_20));
                break;
            }
        }
    });
    // Brings the first path into view, since the text was appended downwards.
    m_pText->verticalScrollBar()->setValue(0);
    m_pText->setUpdatesEnabled(true);
    m_pText->update();
    return true;
}

// Turns a path into lines with a generation level: a step up adds 1, a step down takes 1, and a
// sibling step keeps the level but first inserts the parents one level higher. Start, Father,
// Brother, Son gives A at 0, the father at 1, his parents at 2, the brother as a son at 1 and his
// son at 0.
CKinshipDetailDialog::DetailList CKinshipDetailDialog::BuildDetailList(const CKinship::Path& path)
{
    DetailList list;
    int32_t level = 0;
    const uint32_t n = path.GetCount();
    for (uint32_t i = 0; i < n; ++i) {
        CPerson* person = path[i].m_pPerson;
        const int32_t code = path[i].m_nRelation;
        // An element without a person or with a code outside 0 to 8 is left out and does not move
        // the level.
        if (!person || code < 0 || code > 8)
            continue;
        // Siblings are listed as children of the inserted parents, so they need a child code. Any
        // sex other than Man gives Daughter.
        const int32_t childCode = person->GetSex() == CPerson::Man ? CKinship::Son : CKinship::Daughter;
        switch (code) {
        case CKinship::Start:
            list.Add({person, 0, level});
            break;
        case CKinship::Father:
        case CKinship::Mother:
            ++level;
            list.Add({person, code, level});
            break;
        case CKinship::Son:
        case CKinship::Daughter:
            --level;
            list.Add({person, code, level});
            break;
        case CKinship::Brother:
        case CKinship::Sister:
            // Only recorded parents are inserted; with neither known, the sibling still gets a
            // line of its own.
            if (CPerson* father = person->GetFather())
                list.Add({father, CKinship::Father, level + 1});
            if (CPerson* mother = person->GetMother())
                list.Add({mother, CKinship::Mother, level + 1});
            list.Add({person, childCode, level});
            break;
        default: { // a half sibling: the parent shared with the person before
            CPerson* before = i > 0 ? path[i - 1].m_pPerson : nullptr;
            if (!before)
                break;
            CPerson* father = person->GetFather();
            CPerson* mother = person->GetMother();
            // Pointers are compared after a null test, so two missing fathers do not count as a
            // shared one. The father is tried first and the mother only if he does not match,
            // which gives at most one parent line.
            if (father && father == before->GetFather())
                list.Add({father, CKinship::Father, level + 1});
            else if (mother && mother == before->GetMother())
                list.Add({mother, CKinship::Mother, level + 1});
            list.Add({person, childCode, level});
            break;
        }
        }
    }
    // A path goes up before it goes down, so a negative final level is also the lowest.
    // Subtracting it lifts that line to 0 and keeps the distances: 0, -1, -2 for a grandchild
    // becomes 2, 1, 0. Without this, WriteIndented would put all three at the margin.
    if (level < 0)
        for (RelativeType& entry : list)
            entry.m_nLevel -= level;
    return list;
}

void CKinshipDetailDialog::WriteText(const CText& text)
{
    for (uint32_t i = 0; i < text.GetCount(); ++i) {
        const CTextItem item = text.GetAt(i);
        const bool underline = item.GetUnderline(false);
        if (underline)
            m_pText->SetUnderline(true);
        m_pText->AppendText(item.GetText());
        if (underline)
            m_pText->SetUnderline(false);
    }
}

void CKinshipDetailDialog::WriteIndented(int32_t level, const QString& label)
{
    // Three spaces for each level, so level 2 starts after six; zero and below get none.
    m_pText->AppendText(QString(level > 0 ? 3 * level : 0, u' ') + label);
}

void CKinshipDetailDialog::WritePath(const CKinship::Path& path)
{
    CPerson* a = m_kinship.GetPersonA();
    CPerson* b = m_kinship.GetPersonB();
    if (b)
        WriteText(b->GetNameText());
    m_pText->AppendText(QStringLiteral(" är "));
    m_pText->SetBold(true);
    m_pText->AppendText(CKinship::GetRelationName(path));
    m_pText->SetBold(false);
    // The tail is built as one CText so that A's name keeps its item formatting when WriteText
    // prints it.
    CText tail(QStringLiteral(" till "));
    if (a)
        tail.Append(a->GetNameText());
    tail.AppendString(QStringLiteral(":"));
    WriteText(tail);
    m_pText->AppendNewLines(2);

    // Indexed by relation code. Five labels are enough because BuildDetailList replaces the
    // sibling codes 5 to 8 with Son or Daughter; the starting person has an empty label.
    static const char16_t* const kLabels[] = {u"", u"far:  ", u"mor:  ", u"son:  ", u"dotter:  "};
    const DetailList list = BuildDetailList(path);
    for (const RelativeType& entry : list) {
        m_pText->SetBold(true);
        const int32_t code = entry.m_nRelation;
        WriteIndented(entry.m_nLevel, QString::fromUtf16(code >= 0 && code <= 4 ? kLabels[code] : u""));
        m_pText->SetBold(false);
        WriteText(entry.m_pPerson->GetDisplayNameWithDates(kAnyQuality));
        m_pText->AppendNewLines(1);
    }
}

void CKinshipDetailDialog::OnCopyAll()
{
    CWaitCursor wait;
    // The control copies only what is selected, so everything is selected first. The whole text
    // stays selected afterwards, in place of the user's own selection.
    m_pText->selectAll();
    m_pText->copy();
}

} // namespace Tolvhus
