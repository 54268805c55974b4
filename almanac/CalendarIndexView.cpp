/*
 * Builds, sorts, shows and prints the name index of an almanac. When the view is active and the
 * frame's almanac is not the one last built for, an update walks the name days, the fixed days and
 * the movable feasts, gathers the entries by name and date, and hands the merged rows to the list.
 * The list owns the row objects and reaches them through pointers kept in its items. Rows queue
 * while redrawing is off, so it must be turned on again before sorting. Screen and printer share
 * one row-drawing routine, which needs the list's almanac to be set.
 */
#include "almanac/CalendarIndexView.h"

#include "almanac/Almanac.h"
#include "almanac/AlmanacIds.h"
#include "almanac/AlmanacIndex.h"
#include "almanac/CalendarDrawing.h"
#include "almanac/CalendarEventPropertiesDialog.h"
#include "almanac/CalendarFrame.h"
#include "foundation/AVLTree.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/WaitCursor.h"
#include "foundation/TextHelpers.h"
#include "platform/Collation.h"

#include <QAbstractButton>
#include <QContextMenuEvent>
#include <QHeaderView>

#include <algorithm>
#include <new>

namespace Tolvhus {

namespace {

// Red rows get the darker red on screen and the pure red on paper; the caller of DrawIndexItem
// passes the one that fits.
constexpr COLORREF kScreenRed = RGB(163, 21, 21);
constexpr COLORREF kPrinterRed = RGB(255, 0, 0);
constexpr COLORREF kTextColour = RGB(0, 0, 0);

// The item carries its row object as a plain number in the user role, so Qt neither owns nor frees
// it. A null item, or one without that data, gives null.
CAlmanacIndex* ObjectOf(const QTreeWidgetItem* item)
{
    return item ? reinterpret_cast<CAlmanacIndex*>(item->data(0, Qt::UserRole).value<quintptr>()) : nullptr;
}

QStringView ViewOf(StringType<char16_t> text)
{
    return QStringView(text.GetData(), text.GetLength());
}

// Compares the characters exactly, without the collation that CompareItems uses for the order.
bool SameText(StringType<char16_t> a, StringType<char16_t> b)
{
    return ViewOf(a) == ViewOf(b);
}

// Turns a failed allocation into the program's own exception, code 1, with the stack as it is
// here.
template <class T>
T* NewRow()
{
    try {
        return new T;
    } catch (const std::bad_alloc&) {
        throw CException(1, CaptureStackTrace());
    }
}

// A range within one year shows that year once: 1901 and 1901 give "(1901)", 1901 and 1950 give
// "(1901-1950)".
QString YearsText(const CAlmanacIndexName& name)
{
    if (name.m_nFirstYear == name.m_nLastYear)
        return QStringLiteral("(%1)").arg(name.m_nFirstYear);
    return QStringLiteral("(%1-%2)").arg(name.m_nFirstYear).arg(name.m_nLastYear);
}

} // namespace

// ---------------------------------------------------------------- list

CCalendarIndexListCtrl::CCalendarIndexListCtrl(QWidget* parent) : CSingleSelectionListCtrl(parent)
{
    setObjectName(QStringLiteral("CalendarIndexList"));
    setHeaderHidden(true);
    setColumnCount(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // On screen the row above is always the previous one; row 0 passes -1, which DrawIndexItem
    // takes as no previous row.
    SetCalendarRowDrawing(this, [this](CDC* dc, int row, const CRect& rect) {
        DrawIndexItem(dc, row, row - 1, rect, kScreenRed);
    });
}

CCalendarIndexListCtrl::~CCalendarIndexListCtrl()
{
    DeleteAllRows();
    m_pAlmanac = nullptr;
}

// Frees the row objects along with the items, both those in the tree and those still queued.
// Signals are blocked so that no listener is called while the rows are half gone.
void CCalendarIndexListCtrl::DeleteAllRows()
{
    const bool blocked = blockSignals(true);
    // The objects must go before clear(), which destroys the items holding their pointers.
    for (int i = 0; i < topLevelItemCount(); ++i)
        delete ObjectOf(topLevelItem(i));
    clear();
    // Queued items are not in the tree yet, so clear() does not reach them and they are deleted by
    // hand.
    for (QTreeWidgetItem* item : std::as_const(m_pending)) {
        delete ObjectOf(item);
        delete item;
    }
    m_pending.clear();
    blockSignals(blocked);
}

// Takes over the row, which DeleteAllRows later frees; a null row is ignored. With redrawing off
// the item only joins the queue and is not yet counted or found by row number.
void CCalendarIndexListCtrl::AddIndexItem(CAlmanacIndex* row)
{
    if (!row)
        return;
    auto* item = new QTreeWidgetItem;
    item->setText(0, ToCString(row->m_text));
    item->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(row)));
    if (m_bRedraw)
        addTopLevelItem(item);
    else
        m_pending << item;
}

// Turning redrawing on moves the queued items into the tree in one batch, before updates are
// enabled, so that a long index is not laid out and painted row by row.
void CCalendarIndexListCtrl::SetRedraw(bool on)
{
    m_bRedraw = on;
    if (on && !m_pending.isEmpty()) {
        addTopLevelItems(m_pending);
        m_pending.clear();
    }
    setUpdatesEnabled(on);
}

// Null when the row number is outside the list.
const CAlmanacIndex* CCalendarIndexListCtrl::GetIndexItem(int row) const
{
    return ObjectOf(topLevelItem(row));
}

// Orders by collated text, then two names of equal text by their first year: a row from 1700 comes
// before one from 1850.
int CCalendarIndexListCtrl::CompareItems(const CAlmanacIndex* a, const CAlmanacIndex* b)
{
    if (!a || !b)
        return 0;
    const int order = Platform::WcsIColl(ViewOf(a->m_text), ViewOf(b->m_text));
    if (order != 0)
        return order;
    // Only name rows carry years, so the casts below are valid only past this test.
    if (a->m_nKind != CAlmanacIndex::kName || b->m_nKind != CAlmanacIndex::kName)
        return 0;
    const int16_t first = static_cast<const CAlmanacIndexName*>(a)->m_nFirstYear;
    const int16_t second = static_cast<const CAlmanacIndexName*>(b)->m_nFirstYear;
    return first < second ? -1 : first > second ? 1 : 0;
}

// Takes the items out of the tree, sorts the pointers by their row objects and puts them back.
// Items still queued by SetRedraw(false) take no part, so redrawing must be on by now.
void CCalendarIndexListCtrl::SortItems()
{
    const bool blocked = blockSignals(true);
    QList<QTreeWidgetItem*> items = invisibleRootItem()->takeChildren();
    std::stable_sort(items.begin(), items.end(), [](const QTreeWidgetItem* a, const QTreeWidgetItem* b) {
        return CompareItems(ObjectOf(a), ObjectOf(b)) < 0;
    });
    addTopLevelItems(items);
    blockSignals(blocked);
}

// Finds the rows at the top and bottom edges of the viewport by probing one pixel inside each, so
// a partly shown row counts. Returns false, leaving both numbers untouched, when no row lies at
// the top.
bool CCalendarIndexListCtrl::GetVisibleRows(int& first, int& last) const
{
    const QRect area = viewport()->rect();
    const QModelIndex top = indexAt(QPoint(1, area.top() + 1));
    if (!top.isValid())
        return false;
    QModelIndex bottom = indexAt(QPoint(1, area.bottom() - 1));
    first = top.row();
    // When the rows end above the bottom edge the probe hits nothing and the last row is taken: 8
    // rows in a tall window give 0 to 7.
    last = bottom.isValid() ? bottom.row() : GetItemCount() - 1;
    return true;
}

// Draws a row in pieces from left to right, each piece moving the left edge on by its measured
// width. The previous row decides whether the name is shown or left blank as a repeat; -1 always
// shows it. Nothing is drawn without an almanac, which supplies the month abbreviations.
void CCalendarIndexListCtrl::DrawIndexItem(CDC* dc, int row, int previousRow, const CRect& rect, COLORREF red) const
{
    const CAlmanacIndex* object = GetIndexItem(row);
    if (!m_pAlmanac || !object)
        return;
    int left = rect.left + GetIconWidth(1) / 3;
    const COLORREF colour = object->m_nRed ? red : kTextColour;
    LOGFONTW bold;
    // The bold face derives from the font already selected, so it follows the list's font on
    // screen and the page's font in print.
    if (!dc->GetCurrentLogFont(&bold))
        bold = MakeCalendarFont(QStringLiteral("MS Shell Dlg 2"), -13, false, false);
    bold.lfWeight = 700;
    const uint32_t format = DT_LEFT | DT_VCENTER;
    // The bold font must stay selected while measuring, or the next piece would start at the wrong
    // place. With draw false the text is only measured.
    auto drawBold = [&](const QString& text, bool draw) {
        CCalendarFontScope font(dc, bold);
        if (draw)
            DrawCalendarText(dc, text, left, rect.top, rect.right, rect.bottom, format, colour);
        left += dc->GetTextExtent(text).cx;
    };
    auto drawNormal = [&](const QString& text) {
        DrawCalendarText(dc, text, left, rect.top, rect.right, rect.bottom, format, colour);
        left += dc->GetTextExtent(text).cx;
    };

    if (object->m_nKind == CAlmanacIndex::kName) {
        const auto* name = static_cast<const CAlmanacIndexName*>(object);
        const CAlmanacIndex* previous = previousRow >= 0 ? GetIndexItem(previousRow) : nullptr;
        const bool repeated =
            previous && previous->m_nKind == CAlmanacIndex::kName && SameText(previous->m_text, name->m_text);
        // A repeated name still takes up its width, so the dates of one name line up under each
        // other.
        drawBold(ToCString(name->m_text), !repeated);
        QString details;
        // Day 0 marks a movable feast, as BuildIndex enters it; such a row has no date and says so
        // in words, "helgdag" when it is red.
        if (name->m_nDay == 0)
            details = (name->m_nRed ? QStringLiteral("   rörlig helgdag ") : QStringLiteral("   rörlig dag ")) +
                      YearsText(*name);
        else
            details = QStringLiteral("   %1 %2 ").arg(name->m_nDay).arg(
                          ToCString(m_pAlmanac->GetMonthAbbreviation(name->m_nMonth))) +
                      YearsText(*name);
        drawNormal(details);
    } else {
        // A reference reads "form se name", with only the name it points to in bold.
        const auto* reference = static_cast<const CAlmanacIndexReference*>(object);
        drawNormal(ToCString(reference->m_text) + QStringLiteral("   se "));
        drawBold(ToCString(reference->m_target), true);
    }
}

void CCalendarIndexListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    ShowCalendarPopupMenu(this, event->globalPos());
}

void CCalendarIndexListCtrl::resizeEvent(QResizeEvent* event)
{
    CSingleSelectionListCtrl::resizeEvent(event);
    // With the horizontal scroll bar off, the single column must follow the viewport's width.
    if (columnCount() == 1)
        header()->resizeSection(0, viewport()->width());
}

// ---------------------------------------------------------------- view

CCalendarIndexView::CCalendarIndexView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_pList = new CCalendarIndexListCtrl(this);
    BuildCalendarView(this, IDD_CALENDAR_INDEX_VIEW, IDC_CALENDAR_INDEX_LIST, m_pList);
    m_pList->setHeaderLabels({QStringLiteral("Hopp")});
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { ShowProperties(); });
    MapCommand(ID_CALENDAR_PROPERTIES, [this] { ShowProperties(); });
    MapCommand(ID_CALENDAR_PRINT, [this] { OnFilePrint(); });
}

CCalendarIndexView::~CCalendarIndexView() = default;

// Null while the view's top-level window is not a CCalendarFrame.
CCalendarFrame* CCalendarIndexView::GetFrame() const
{
    return qobject_cast<CCalendarFrame*>(window());
}

// Rebuilds only for the active view and only when the almanac has changed, so a hidden view puts
// the work off until an update finds it active.
void CCalendarIndexView::OnUpdate()
{
    CCalendarFrame* frame = GetFrame();
    if (!frame || frame->GetActiveView() != this || !frame->GetAlmanac() || frame->GetAlmanac() == m_pBuiltFor)
        return;
    m_pBuiltFor = frame->GetAlmanac();
    CWaitCursor wait;
    m_pList->SetAlmanac(m_pBuiltFor);
    // A build that breaks off leaves redrawing off; turning it on here brings in the rows queued
    // so far and lets the list paint again.
    if (!RunGuarded([&] { BuildIndex(); }))
        m_pList->SetRedraw(true);
    m_pList->SortItems();
    m_pList->SelectItem(0);
}

// Reference rows go to the list during the walk, but name rows wait in groups until its end, since
// a later entry may still join the same name and date and have its years merged.
void CCalendarIndexView::BuildIndex()
{
    CCalendarFrame* frame = GetFrame();
    CAlmanac* almanac = frame ? frame->GetAlmanac() : nullptr;
    if (!almanac)
        return;
    m_pList->SetRedraw(false);
    m_pList->DeleteAllRows();

    // The first tree holds the period forms that already have a reference row, the second finds
    // the group for a name and date.
    CAVLTree forms(static_cast<CAVLTree::CompareFunction>(&Platform::WcsCmp));
    CAVLTree groups(static_cast<CAVLTree::CompareFunction>(&Platform::WcsCmp));
    CPointerArray<CAlmanacIndexNameArray> made;
    // The group arrays are freed however the walk ends, with the rows that
    // did not reach the list.
    struct CGroupsGuard {
        CPointerArray<CAlmanacIndexNameArray>& groups;
        ~CGroupsGuard()
        {
            for (uint32_t i = 0; i < groups.GetCount(); ++i) {
                for (uint32_t j = 0; j < groups[i]->GetCount(); ++j)
                    delete groups[i]->GetAt(j);
                delete groups[i];
            }
        }
    } guard{made};

    // Enters one almanac entry, as a name row and, if it has a period form not met before, as a
    // reference row too. Entries with a negative name number are left out. Day and month are both
    // 0 for a movable feast.
    auto index = [&](const CAlmanacName& entry, int day, int month) {
        if (entry.m_nNameNumber < 0)
            return;
        const StringType<char16_t> canonical = almanac->GetCanonicalName(entry.m_nNameNumber);
        if (!entry.m_periodForm.IsEmpty()) {
            const QString key = ToCString(entry.m_periodForm);
            // Each form gets one reference, pointing to the name of the first entry that used it.
            if (!forms.Find(key)) {
                auto* reference = NewRow<CAlmanacIndexReference>();
                reference->m_text = entry.m_periodForm;
                reference->m_nRed = entry.m_nRed;
                reference->m_target = canonical;
                forms.Insert(key, reference);
                m_pList->AddIndexItem(reference);
            }
        }
        auto* name = NewRow<CAlmanacIndexName>();
        name->m_text = canonical;
        name->m_nRed = entry.m_nRed;
        name->m_nDay = static_cast<uint8_t>(day);
        name->m_nMonth = static_cast<uint8_t>(month);
        name->m_nFirstYear = entry.m_nFirstYear;
        name->m_nLastYear = entry.m_nLastYear;
        // Anna on 9 December gets the key "Anna 12 09"; the padding makes the order of the text
        // follow that of the dates. Movable feasts of one name share a single key.
        const QString key = month == 0 ? ToCString(canonical) + QStringLiteral(" rörlig")
                                       : ToCString(canonical) + QStringLiteral(" %1 %2")
                                                                    .arg(month, 2, 10, QLatin1Char('0'))
                                                                    .arg(day, 2, 10, QLatin1Char('0'));
        CAlmanacIndexNameArray* group = nullptr;
        if (!groups.Lookup(key, group)) {
            group = new CAlmanacIndexNameArray;
            made.Add(group);
            groups.Insert(key, group);
        }
        // The row has no other owner until the group has taken it, so a failed Add must free it
        // here.
        try {
            group->Add(name);
        } catch (...) {
            delete name;
            throw;
        }
    };

    // Each month is tried with 31 days; dates without a record are skipped.
    for (int month = 1; month <= 12; ++month)
        for (int day = 1; day <= 31; ++day)
            if (const CAlmanacDay* record = almanac->GetNameDay(month, day))
                for (const CAlmanacName& entry : record->GetEntries())
                    index(entry, day, month);
    // The fixed days lie in 12 times 31 slots counted from 0: slot 32 gives day 2 of month 2, and
    // slot 371 gives 31 December.
    for (uint32_t slot = 0; slot < 372; ++slot)
        if (const CAlmanacDay* record = almanac->GetFixedDay(slot))
            for (const CAlmanacName& entry : record->GetEntries())
                index(entry, int(slot % 31 + 1), int(slot / 31 + 1));
    // The feast codes run from 0 without gaps, so the first missing or empty record ends the walk.
    for (uint32_t code = 0;; ++code) {
        const CAlmanacDay* record = almanac->GetMovableFeast(code);
        if (!record || record->GetEntryCount() == 0)
            break;
        for (const CAlmanacName& entry : record->GetEntries())
            index(entry, 0, 0);
    }

    CPointerArray<CAlmanacIndexNameArray> ordered;
    groups.GetDataArray(0, ordered);
    for (uint32_t i = 0; i < ordered.GetCount(); ++i) {
        CAlmanacIndexNameArray* group = ordered[i];
        // The merging comes before the handover, while the group still holds its rows.
        group->MergeRanges();
        for (uint32_t j = 0; j < group->GetCount(); ++j)
            m_pList->AddIndexItem(group->GetAt(j));
        // The rows now belong to the list.
        group->RemoveAll();
    }
    m_pList->SetRedraw(true);
}

// Opens the properties of the selected name; for a reference, those of the name it points to.
void CCalendarIndexView::ShowProperties()
{
    CCalendarFrame* frame = GetFrame();
    int row = 0;
    if (!frame || !m_pList->GetSelectedItem(row))
        return;
    const CAlmanacIndex* object = m_pList->GetIndexItem(row);
    if (!object)
        return;
    CCalendarEventPropertiesDialog dialog(frame);
    dialog.SetAlmanac(frame->GetAlmanac());
    dialog.SetName(object->m_nKind == CAlmanacIndex::kReference
                       ? static_cast<const CAlmanacIndexReference*>(object)->m_target
                       : object->m_text);
    dialog.DoModal();
}

void CCalendarIndexView::OnFilePrint()
{
    CCalendarIndexPrintOptionsDialog options(GetFrame());
    // The dialog starts on the visible rows (1); 0 stands for the whole index. Cancelling leaves
    // the previous choice as it was.
    options.m_nPrintRange = 1;
    if (options.DoModal() != Platform::IDOK)
        return;
    m_bPrintWhole = options.m_nPrintRange == 0;
    RunCalendarPrintJob(this);
}

// Lays out one page and sets the page count afresh on each call. The measures are in hundredths of
// a millimetre: a margin of 20 mm and rows of 3.52 mm, at least one unit high so that the division
// below cannot be by zero.
void CCalendarIndexView::OnPrint(CDC* dc, Platform::CPrintInfo* info)
{
    const QRect& page = info->m_rectDraw;
    const int margin = HimetricToLogical(dc, 2000);
    const int line = std::max(1, HimetricToLogical(dc, 352));
    const int left = page.left() + margin;
    const int top = page.top() + margin;
    // QRect's right and bottom are the last points inside, hence the added 1. The margin is taken
    // off at the bottom but not at the right.
    const int right = page.right() + 1;
    const int bottom = page.bottom() + 1 - margin;
    {
        CCalendarFontScope font(dc, 120, QStringLiteral("Arial"));
        DrawCalendarText(dc, QStringLiteral("Index"), left, top, right, bottom, DT_LEFT | DT_TOP, kTextColour);
    }
    // A page too small for one row still prints one.
    const int perPage = std::max(1, (bottom - top - 2 * line) / line);
    // This empty range makes the loop below draw nothing unless rows are found.
    int first = 0, last = -1;
    if (m_bPrintWhole) {
        const int rows = m_pList->GetItemCount();
        // Rounds up: 101 rows at 50 to a page make 3 pages, and page 3 starts at row 100 and ends
        // there.
        info->m_nMaxPage = static_cast<uint32_t>((rows + perPage - 1) / perPage);
        first = perPage * static_cast<int>(info->m_nCurPage - 1);
        last = std::min(rows, first + perPage) - 1;
    } else {
        // The rows the list shows, on one page.
        info->m_nMaxPage = 1;
        // Visible rows that do not fit on the single page are cut off at its end.
        if (m_pList->GetVisibleRows(first, last))
            last = std::min(last, first + perPage - 1);
        else
            last = -1;
    }
    CCalendarFontScope font(dc, 100, QStringLiteral("MS Shell Dlg 2"));
    int y = top + 2 * line;
    // The first row of a page passes -1, so its name is printed even when it repeats the last row
    // of the page before.
    for (int row = first; row <= last; ++row, y += line)
        m_pList->DrawIndexItem(dc, row, row == first ? -1 : row - 1, CRect(left, y, right, y + line), kPrinterRed);
}

void CCalendarIndexView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pList->setGeometry(rect());
}

// ---------------------------------------------------------------- print options

CCalendarIndexPrintOptionsDialog::CCalendarIndexPrintOptionsDialog(QWidget* parent)
    : Platform::CDialog(IDD_CALENDAR_INDEX_PRINT, parent)
{
}

// Ticks the button for the range set by the caller, so that must be set before DoModal.
bool CCalendarIndexPrintOptionsDialog::OnInitDialog()
{
    if (auto* radio = GetDlgItemAs<QAbstractButton>(int(m_nPrintRange == 0 ? IDC_INDEX_PRINT_WHOLE
                                                                           : IDC_INDEX_PRINT_VISIBLE)))
        radio->setChecked(true);
    return true;
}

// Stores the choice before closing, as the caller reads it once DoModal returns.
void CCalendarIndexPrintOptionsDialog::OnOK()
{
    if (auto* whole = GetDlgItemAs<QAbstractButton>(int(IDC_INDEX_PRINT_WHOLE)))
        m_nPrintRange = whole->isChecked() ? 0 : 1;
    EndDialog(Platform::IDOK);
}

} // namespace Tolvhus
