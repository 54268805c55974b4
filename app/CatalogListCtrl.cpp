/*
 * Shows a sorted array of person pointers as rows, making each cell's text from the person when it
 * is drawn or measured. A new array goes through StartFill, which shows a first batch of rows and
 * lets a timer add the rest through ContinueFill; m_nFill numbers the fills so that a late timer
 * cannot touch a newer one. The methods that change or sort the array first call FinishFill, then
 * read the selected person, change the array, call Reset and select again, because row numbers
 * shift while the pointer stays valid. MeasureCell and DrawCell have to agree on the space before
 * the text.
 */
#include "app/CatalogListCtrl.h"

#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/PersonCell.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/Language.h"
#include "foundation/Registry.h"
#include "foundation/WaitCursor.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Person.h"
#include "model/PersonIdentification.h"
#include "model/PersonNames.h"
#include "model/PersonSettings.h"
#include "platform/Command.h"
#include "platform/PlatformIds.h"
#include "platform/ResourceScript.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFontMetrics>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QTimer>

#include <algorithm>

namespace Tolvhus {

namespace {

// The symbol slots before the settings are loaded and after a reset.
constexpr bool kDefaultShowBookmark = false;
constexpr bool kDefaultShowRelation = true;
constexpr bool kDefaultShowSex = true;

} // namespace

bool g_bCatalogShowBookmark = kDefaultShowBookmark;
bool g_bCatalogShowRelation = kDefaultShowRelation;
bool g_bCatalogShowSex = kDefaultShowSex;

namespace {

const QString kCatalog = QStringLiteral("Catalog");

// No requirement on the quality of the sources behind the dates.
constexpr int32_t kAnyQuality = 4;

} // namespace

// A value the store does not hold keeps the value in memory.
void LoadCatalogSettings()
{
    // The current value is passed as the fallback. The value names here and in SaveCatalogSettings
    // have to stay the same, or a saved choice is not found again.
    g_bCatalogShowBookmark = RegReadBool(kCatalog, MakeStringType(u"Bookmark"), g_bCatalogShowBookmark);
    g_bCatalogShowRelation = RegReadBool(kCatalog, MakeStringType(u"ShowRelationToMainPerson"), g_bCatalogShowRelation);
    g_bCatalogShowSex = RegReadBool(kCatalog, MakeStringType(u"Sex"), g_bCatalogShowSex);
}

void ResetCatalogSettings()
{
    // Changes the values in memory only; the store keeps the old ones until SaveCatalogSettings
    // runs.
    g_bCatalogShowBookmark = kDefaultShowBookmark;
    g_bCatalogShowRelation = kDefaultShowRelation;
    g_bCatalogShowSex = kDefaultShowSex;
}

void SaveCatalogSettings()
{
    RegWriteBool(kCatalog, MakeStringType(u"Bookmark"), g_bCatalogShowBookmark);
    RegWriteBool(kCatalog, MakeStringType(u"ShowRelationToMainPerson"), g_bCatalogShowRelation);
    RegWriteBool(kCatalog, MakeStringType(u"Sex"), g_bCatalogShowSex);
}

int32_t CatalogColumnSortKey(int column)
{
    // The table is indexed by CatalogColumn, so its order has to follow that enum. A column
    // outside 0 to 8 sorts by name.
    static const int32_t keys[kCatalogColumns] = {
        SortByName,  SortByReferenceNumber, SortByBirthDate,  SortByBirthPlace,  SortByDeathDate,
        SortByDeathPlace, SortByTitle,      SortByOccupation, SortByLastChanged,
    };
    return column >= 0 && column < kCatalogColumns ? keys[column] : SortByName;
}

CText CatalogPersonName(const CPerson& person)
{
    return GetListNameWithDates(person, kAnyQuality);
}

CText MakeCatalogCellText(int column, const CPerson* person)
{
    if (!person)
        return CText();
    CText text;
    switch (column) {
    case CatalogColumnName:
        // The name is returned as it comes, since it carries text attributes; the other columns
        // set plain text.
        return CatalogPersonName(*person);
    case CatalogColumnReference:
        text.SetText(person->GetReferenceNumber());
        break;
    case CatalogColumnBirthDate:
        text.SetText(person->GetEventDateText(EventBirth, CLanguage()));
        break;
    case CatalogColumnBirthPlace:
        text.SetText(person->GetEventPlaceDisplayName(EventBirth));
        break;
    case CatalogColumnDeathDate:
        text.SetText(person->GetEventDateText(EventDeath, CLanguage()));
        break;
    case CatalogColumnDeathPlace:
        text.SetText(person->GetEventPlaceDisplayName(EventDeath));
        break;
    case CatalogColumnTitle:
        text.SetText(person->GetTitle());
        break;
    case CatalogColumnOccupation:
        text.SetText(person->GetOccupations());
        break;
    case CatalogColumnLastChanged:
        text.SetText(person->GetLastChanged().Format(CLanguage()));
        break;
    default:
        break;
    }
    return text;
}

int GetCatalogMinimumColumnWidth()
{
    return 2 * QApplication::style()->pixelMetric(QStyle::PM_ScrollBarExtent);
}

// ------------------------------------------------------------------- list

CCatalogListCtrl::CCatalogListCtrl(QWidget* parent) : CSingleSelectionListView(parent)
{
    header()->setSectionsClickable(true);
    // Limits dragging in the header; SetColumnWidth applies the same minimum to widths set by
    // code.
    header()->setMinimumSectionSize(GetCatalogMinimumColumnWidth());
    m_theme.Open(this);

    connect(header(), &QHeaderView::sectionClicked, this, [this](int column) { SortByColumn(column); });
    connect(header(), &QHeaderView::sectionHandleDoubleClicked, this, [this](int column) { FitColumn(column); });
}

CCatalogListCtrl::~CCatalogListCtrl() = default;

void CCatalogListCtrl::InsertCatalogColumn(int column, const QString& title, int width)
{
    InsertColumn(column, title, width);
    SetColumnWidth(column, width);
}

void CCatalogListCtrl::SetColumnWidth(int column, int width)
{
    // The base class is named because an unqualified call would come back to this method without
    // end.
    CSingleSelectionListView::SetColumnWidth(column, std::max(width, GetCatalogMinimumColumnWidth()));
}

namespace {

// A step of a fill lays out the rows shown so far and makes room for the
// step's own: some tens of milliseconds a step for a list of a million.
int g_rowsAStep = 100000;

} // namespace

int CCatalogListCtrl::GetRowsAStep()
{
    return g_rowsAStep;
}

void CCatalogListCtrl::SetRowsAStep(int rows)
{
    // With a step of 0 rows a fill would add nothing, stay unfinished and schedule itself again
    // forever.
    g_rowsAStep = std::max(1, rows);
}

void CCatalogListCtrl::Reset()
{
    // A new number makes a step still waiting on the timer do nothing, as the whole array is shown
    // at once here.
    ++m_nFill;
    SetItemCount(int(m_persons.GetCount()));
}

void CCatalogListCtrl::SetPersons(const CPersons& persons)
{
    m_persons = persons;
    StartFill();
}

void CCatalogListCtrl::TakePersons(CPersons& persons)
{
    m_persons.MoveFrom(persons);
    StartFill();
}

void CCatalogListCtrl::StartFill()
{
    // For 250000 persons and steps of 100000, the list shows 100000 rows here, then 200000, then
    // 250000, and FillFinished follows. With 100000 persons or fewer everything is shown here and
    // no signal is sent.
    const uint32_t fill = ++m_nFill;
    const int count = int(m_persons.GetCount());
    SetItemCount(std::min(count, g_rowsAStep));
    viewport()->update();
    if (count > g_rowsAStep) {
        executeDelayedItemsLayout();
        ScheduleStep(fill);
    }
}

void CCatalogListCtrl::ScheduleStep(uint32_t fill)
{
    // A timer of its own, not a posted call: posted calls run one after the
    // other before the event loop handles timers and input again.
    if (!m_pFillTimer) {
        // Created at the first long fill and owned by the list. The connection is made once, so
        // the fill's number travels in m_nFillScheduled rather than in the lambda.
        m_pFillTimer = new QTimer(this);
        m_pFillTimer->setSingleShot(true);
        m_pFillTimer->setInterval(0);
        connect(m_pFillTimer, &QTimer::timeout, this, [this] { ContinueFill(m_nFillScheduled); });
    }
    m_nFillScheduled = fill;
    m_pFillTimer->start();
}

void CCatalogListCtrl::ContinueFill(uint32_t fill)
{
    // Stops a step whose fill was replaced by a newer array or completed by FinishFill or Reset.
    if (fill != m_nFill || !IsFilling())
        return;
    const int count = int(m_persons.GetCount());
    GrowItemCount(GetItemCount() + std::min(count - GetItemCount(), g_rowsAStep));
    if (IsFilling()) {
        ScheduleStep(fill);
        return;
    }
    emit FillFinished();
}

void CCatalogListCtrl::FinishFill()
{
    if (!IsFilling())
        return;
    // The new number cancels the waiting step. FillFinished then runs its receivers before this
    // call returns, and they may change the selection, so callers read the selected person after
    // FinishFill and not before.
    ++m_nFill;
    GrowItemCount(int(m_persons.GetCount()));
    emit FillFinished();
}

void CCatalogListCtrl::InsertPerson(CPerson* person)
{
    if (!person)
        return;
    FinishFill();
    // The row comes from the sorted insertion and still holds after Reset, which does not reorder
    // the array.
    const int64_t at = m_persons.InsertSorted(person);
    Reset();
    SelectItem(int(at));
}

void CCatalogListCtrl::InsertPersonKeepSelection(CPerson* person)
{
    FinishFill();
    // Remembered as a person, not a row, since an insertion above it moves the row down by one.
    CPerson* selected = GetSelectedPerson();
    if (person)
        m_persons.InsertSorted(person);
    Reset();
    if (selected)
        SelectPerson(selected);
}

void CCatalogListCtrl::UpdatePerson(CPerson* person)
{
    FinishFill();
    CPerson* selected = GetSelectedPerson();
    const int64_t at = person ? m_persons.Find(person) : -1;
    if (at >= 0) {
        // An edit can change the field the list is sorted by, so the person is taken out and put
        // in again at its new place.
        m_persons.RemoveAt(at);
        m_persons.InsertSorted(person);
    }
    Reset();
    if (selected)
        SelectPerson(selected);
    viewport()->update();
}

void CCatalogListCtrl::RemovePerson(CPerson* person)
{
    FinishFill();
    int selected = -1;
    const bool hasSelection = GetSelectedItem(selected);
    const int64_t at = person ? m_persons.Find(person) : -1;
    // A person who is not in the list leaves the rows and the selection as they are, apart from
    // the fill being completed.
    if (at < 0)
        return;
    {
        // The removal is a row removal for the view, not a reset, so that the
        // selection of the rows around it is not disturbed on the way.
        const QSignalBlocker block(selectionModel());
        m_persons.RemoveAt(at);
        Reset();
    }
    // Rows below the removed one move up: with row 5 selected, removing row 3 selects row 4, while
    // removing row 8 selects row 5 again.
    if (hasSelection && at < selected)
        SelectItem(selected - 1);
    else if (hasSelection && at > selected)
        SelectItem(selected);
    // The removed person was the selected one: the caller chooses.
}

void CCatalogListCtrl::Resort()
{
    FinishFill();
    CWaitCursor wait;
    CPerson* selected = GetSelectedPerson();
    // Needed when something the sort key depends on has changed, such as a display setting, while
    // the key itself stays the same.
    m_persons.Resort();
    Reset();
    if (selected)
        SelectPerson(selected);
}

void CCatalogListCtrl::SelectPerson(const CPerson* person)
{
    FinishFill();
    int index = 0;
    if (FindPerson(person, index))
        SelectItem(index);
}

bool CCatalogListCtrl::FindPerson(const CPerson* person, int& index) const
{
    // The index is 0 on failure too; CCatalogView::SelectStartRow relies on this to fall back to
    // the first row.
    index = 0;
    if (!person)
        return false;
    const int64_t at = m_persons.Find(person);
    if (at < 0)
        return false;
    index = int(at);
    return true;
}

CPerson* CCatalogListCtrl::GetSelectedPerson() const
{
    int row = 0;
    return GetSelectedItem(row) ? m_persons.GetAt(row) : nullptr;
}

void CCatalogListCtrl::UpdateSortArrow()
{
    // The catalog is only ever sorted ascending.
    ShowSortArrow(m_nSortColumn, true);
}

void CCatalogListCtrl::SortByColumn(int column)
{
    FinishFill();
    RunGuarded([&] {
        CWaitCursor wait;
        CPerson* selected = GetSelectedPerson();
        // An invalid column still sorts, by name, but the sort column then becomes -1 below.
        m_persons.Sort(0, CatalogColumnSortKey(column));
        Reset();
        if (selected)
            SelectPerson(selected);
    });
    m_nSortColumn = column >= 0 && column < GetColumnCount() ? column : -1;
    UpdateSortArrow();
    viewport()->update();
}

int CCatalogListCtrl::FindItem(const QString& text, int start) const
{
    int64_t index = 0;
    return m_persons.FindByNamePrefix(text, start, index) ? int(index) : -1;
}

int CCatalogListCtrl::MeasureCell(int column, const CPerson* person) const
{
    const int w = GetIconWidth(1);
    // Must mirror DrawCell: a quarter icon of margin, and in column 0 one icon for each symbol
    // switched on. With icons 16 wide and two symbols on, that is 4 + 32 pixels before the text.
    int width = w / 4;
    if (column == 0)
        width += w * (int(g_bCatalogShowBookmark) + int(g_bCatalogShowRelation) + int(g_bCatalogShowSex));
    // The text as the cell draws it: its margin and the runs of the name in
    // their own attributes.
    return width + m_theme.MeasureRichText(font(), MakeCatalogCellText(column, person)) + 2;
}

void CCatalogListCtrl::FitColumn(int column)
{
    if (column < 0 || column >= GetColumnCount())
        return;
    CWaitCursor wait;
    int width = GetCatalogMinimumColumnWidth();
    // Goes through the whole array, including rows a fill has not shown yet, so the cost grows
    // with the number of persons; hence the wait cursor.
    for (const CPerson* person : m_persons) {
        if (person)
            width = std::max(width, MeasureCell(column, person));
    }
    header()->resizeSection(column, width);
}

QString CCatalogListCtrl::GetItemText(int row, int column) const
{
    return MakeCatalogCellText(column, m_persons.GetAt(row)).ToString();
}

void CCatalogListCtrl::DrawCell(QPainter* painter, int row, int column, const QRect& cell) const
{
    DrawCell(painter, row, column, cell, GetItemDrawState(row));
}

void CCatalogListCtrl::DrawCell(QPainter* painter, int row, int column, const QRect& cell, int state) const
{
    const CPerson* person = m_persons.GetAt(row);
    if (!person)
        return;
    // A colour mark replaces the theme's background instead of being drawn over it.
    if (HasColourMarkFill(*person, state))
        painter->fillRect(cell, PersonMarkColour());
    else
        m_theme.DrawItemBackground(painter, kCatalogColumns, column, state, cell);
    // In column 0 the symbols come first and x moves past them. The main person's source may be
    // unset, and calling an empty std::function would throw, so null is passed then.
    const int w = GetIconWidth(1);
    int x = cell.left();
    if (column == 0)
        x = DrawPersonSlots(painter, *person, CatalogPersonCellSlots(), x, cell.top(),
                            m_mainPerson ? m_mainPerson() : nullptr);
    x += w / 4;
    // QRect::right() is the last pixel inside, hence the + 1: a cell from 0 to 99 with x at 36
    // leaves 64 pixels. A column narrower than its symbols gives width 0, not a negative one.
    m_theme.DrawRichText(painter, state, MakeCatalogCellText(column, person),
                         QRect(x, cell.top(), std::max(0, cell.right() - x + 1), cell.height()));
}

void CCatalogListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    const Platform::CMenuResource* menu = Platform::CResourceScripts::Instance().FindMenu(IDR_PERSON_CONTEXT_MENU);
    if (!menu || menu->m_items.isEmpty() || !m_pActions)
        return;
    QMenu popup(this);
    m_pActions->FillMenu(&popup, menu->m_items.first().m_items);
    // A menu opened from the keyboard has no useful mouse position, so it opens at the list's top
    // left corner. exec returns when the menu closes, which lets popup live on the stack.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(0, 0)) : event->globalPos();
    popup.exec(at);
}

} // namespace Tolvhus
