/*
 * Lists the feasts of one year and keeps the chosen row and the shared current day in step. The
 * frame calls OnUpdate, which has the list rebuild its rows for the current day's year; if the
 * remembered feast falls on another day there, that day is passed back to the frame. A selection
 * by the user goes the other way: the list remembers the feast's name and the view makes its date
 * current. Each row owns a heap-allocated occurrence through its item data, and screen and printer
 * share one row drawing.
 */
#include "almanac/CalendarFeastsView.h"

#include "almanac/Almanac.h"
#include "almanac/AlmanacIds.h"
#include "almanac/CalendarDrawing.h"
#include "almanac/CalendarEventPropertiesDialog.h"
#include "almanac/CalendarFrame.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/TextHelpers.h"

#include <QContextMenuEvent>
#include <QHeaderView>

#include <new>

namespace Tolvhus {

namespace {

constexpr COLORREF kScreenRed = RGB(163, 21, 21);
constexpr COLORREF kPrinterRed = RGB(255, 0, 0);
constexpr COLORREF kTextColour = RGB(0, 0, 0);

bool SameText(StringType<char16_t> a, StringType<char16_t> b)
{
    if (a.GetLength() != b.GetLength())
        return false;
    for (int32_t i = 0; i < a.GetLength(); ++i)
        if (a[i] != b[i])
            return false;
    return true;
}

} // namespace

CCalendarFeastListCtrl::CCalendarFeastListCtrl(QWidget* parent) : CSingleSelectionListCtrl(parent)
{
    setObjectName(QStringLiteral("CalendarFeastList"));
    setHeaderHidden(true);
    setColumnCount(1);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    SetCalendarRowDrawing(this, [this](CDC* dc, int row, const CRect& rect) {
        DrawFeastItem(dc, row, rect, kScreenRed);
    });
    // Connected before the view's own handler for the same signal, and Qt calls handlers in the
    // order of connection, so the name is already remembered when the view moves the current day.
    connect(this, &QTreeWidget::itemSelectionChanged, this, [this] { OnItemChanged(); });
}

CCalendarFeastListCtrl::~CCalendarFeastListCtrl()
{
    // The items hold plain pointers as numbers, which Qt does not free when it destroys the tree.
    DeleteAllRows();
    m_pAlmanac = nullptr;
}

void CCalendarFeastListCtrl::DeleteAllRows()
{
    // Signals stay blocked while the rows go, because a selection change sent by clear() would
    // lead OnItemChanged to an occurrence already freed. The earlier blocking state is put back
    // rather than simply switched off, so that a caller that had blocked signals keeps them
    // blocked.
    const bool blocked = blockSignals(true);
    for (int i = 0; i < topLevelItemCount(); ++i)
        delete reinterpret_cast<CAlmanacOccurrence*>(GetItemData(i));
    clear();
    blockSignals(blocked);
}

const CAlmanacOccurrence* CCalendarFeastListCtrl::GetOccurrence(int row) const
{
    return reinterpret_cast<const CAlmanacOccurrence*>(GetItemData(row));
}

StringType<char16_t> CCalendarFeastListCtrl::CanonicalNameOf(const CAlmanacOccurrence* occurrence) const
{
    // A negative name number means that the entry has no canonical name. The empty result then
    // counts in FillYear as nothing remembered.
    if (!m_pAlmanac || !occurrence || occurrence->m_entry.m_nNameNumber < 0)
        return {};
    return m_pAlmanac->GetCanonicalName(occurrence->m_entry.m_nNameNumber);
}

// Walks the year day by day and collects the rows in a list that enters the tree in one step at
// the end. `out` starts as the given day and changes only when the remembered name is matched. Old
// rows are dropped first, so a null almanac leaves the list empty.
void CCalendarFeastListCtrl::FillYear(CAlmanac* almanac, int32_t dayNumber, int32_t& out)
{
    DeleteAllRows();
    if (!almanac)
        return;
    out = dayNumber;
    m_pAlmanac = almanac;
    const CCalendar* calendar = almanac->GetCalendar();
    m_nYear = calendar->DayNumberToDate(dayNumber).m_nYear;
    const bool blocked = blockSignals(true);
    setUpdatesEnabled(false);

    QList<QTreeWidgetItem*> rows;
    int chosen = -1;
    // Called on the normal path and from both handlers, so that rows made before a failure still
    // enter the tree, where DeleteAllRows can free their occurrences, and so that updates and
    // signals come back on. The selection is made while signals are blocked, so OnItemChanged does
    // not run and the name has to be stored here.
    auto finish = [&] {
        addTopLevelItems(rows);
        if (chosen >= 0) {
            SelectItem(chosen);
            m_rememberedName = CanonicalNameOf(GetOccurrence(chosen));
        }
        setUpdatesEnabled(true);
        blockSignals(blocked);
    };
    try {
        auto append = [&](const CAlmanacName& entry, int32_t day, const CCalendarDate& date, uint8_t movable) {
            auto* occurrence = new CAlmanacOccurrence;
            occurrence->m_entry = entry;
            occurrence->m_nMonth = static_cast<int32_t>(date.m_nMonth);
            occurrence->m_nDay = static_cast<int32_t>(date.m_nDay);
            occurrence->m_nMovable = movable;
            auto* row = new QTreeWidgetItem;
            row->setData(0, Qt::UserRole, QVariant::fromValue(reinterpret_cast<quintptr>(occurrence)));
            rows << row;
            // The first match wins: a feast name that occurs twice in the year selects its earlier
            // row.
            if (chosen >= 0)
                return;
            // With a remembered name the given day plays no part in the choice. In a year that
            // lacks the feast no row is selected and `out` stays at the given day, but the name is
            // kept, so a later year that has the feast selects it again.
            if (!m_rememberedName.IsEmpty()) {
                if (entry.m_nNameNumber >= 0 &&
                    SameText(almanac->GetCanonicalName(entry.m_nNameNumber), m_rememberedName)) {
                    chosen = rows.size() - 1;
                    out = day;
                }
            } else if (day == dayNumber) {
                chosen = rows.size() - 1;
            }
        };
        // The loop ends at the first day that falls in another year, so it needs no knowledge of
        // the year's length.
        for (int32_t day = calendar->DateToDayNumber(CCalendarDate(m_nYear, 1, 1));; ++day) {
            const CCalendarDate date = calendar->DayNumberToDate(day);
            if (date.m_nYear != m_nYear)
                break;
            // Within one day the movable feasts come first, then the fixed days, then the red
            // names. With nothing remembered, the first of these on the given day is the row
            // selected.
            for (const CAlmanacDay* record : almanac->GetMovableFeasts(day))
                for (const CAlmanacName& entry : record->GetEntries())
                    if (entry.AppliesIn(m_nYear))
                        append(entry, day, date, 1);
            for (const CAlmanacDay* record : almanac->GetFixedDays(day))
                for (const CAlmanacName& entry : record->GetEntries())
                    if (entry.AppliesIn(m_nYear))
                        append(entry, day, date, 0);
            // Ordinary name days are left out; an entry here must be red as well as valid in the
            // year.
            if (const CAlmanacDay* names = almanac->GetNameDayOf(day))
                for (const CAlmanacName& entry : names->GetEntries())
                    if (entry.m_nRed && entry.AppliesIn(m_nYear))
                        append(entry, day, date, 0);
        }
    } catch (const CException&) {
        finish();
        throw;
    } catch (const std::bad_alloc&) {
        finish();
        throw CException(1, CaptureStackTrace());
    }
    finish();
}

int32_t CCalendarFeastListCtrl::GetItemDayNumber(int row) const
{
    const CAlmanacOccurrence* occurrence = GetOccurrence(row);
    if (!m_pAlmanac || !occurrence)
        return 0;
    // An occurrence carries month and day but no year, so the result depends on m_nYear still
    // being the year the rows were built for.
    return m_pAlmanac->DateToDayNumber(CCalendarDate(m_nYear, static_cast<uint32_t>(occurrence->m_nMonth),
                                                     static_cast<uint32_t>(occurrence->m_nDay)));
}

void CCalendarFeastListCtrl::OnItemChanged()
{
    int row = 0;
    if (!m_pAlmanac || !GetSelectedItem(row))
        return;
    m_rememberedName = CanonicalNameOf(GetOccurrence(row));
}

void CCalendarFeastListCtrl::DrawFeastItem(CDC* dc, int row, const CRect& rect, COLORREF red) const
{
    const CAlmanacOccurrence* occurrence = GetOccurrence(row);
    if (!m_pAlmanac || !occurrence)
        return;
    const int32_t dayNumber = GetItemDayNumber(row);
    const int weekday = m_pAlmanac->GetCalendar()->GetWeekday(dayNumber);
    const QString weekdayText = ToCString(m_pAlmanac->GetWeekdayAbbreviation(weekday));
    const QString dayText = FormatInteger(occurrence->m_nDay, 0, 2, false);
    const QString monthText = ToCString(m_pAlmanac->GetMonthAbbreviation(occurrence->m_nMonth));
    const CAlmanacText text = occurrence->m_entry.GetText(*m_pAlmanac, m_bModernNames);
    const COLORREF colour = text.m_nRed ? red : kTextColour;

    int x = rect.left + GetIconWidth(1) / 3;
    const uint32_t format = DT_LEFT | DT_VCENTER;
    DrawCalendarText(dc, weekdayText, x, rect.top, rect.right, rect.bottom, format, colour);
    // Each column advances by the width of a sample text and not of the row's own, so that the
    // columns line up from row to row. The samples are measured in the font now selected, which
    // makes the same code fit both the list and the printer.
    x += dc->GetTextExtent(QStringLiteral("Må ")).cx;
    DrawCalendarText(dc, dayText, x, rect.top, rect.right, rect.bottom, format, colour);
    x += dc->GetTextExtent(QStringLiteral("99 ")).cx;
    DrawCalendarText(dc, monthText, x, rect.top, rect.right, rect.bottom, format, colour);
    x += dc->GetTextExtent(QStringLiteral("Mar   ")).cx;
    DrawCalendarText(dc, ToCString(text.m_text), x, rect.top, rect.right, rect.bottom, format, colour);
}

void CCalendarFeastListCtrl::contextMenuEvent(QContextMenuEvent* event)
{
    ShowCalendarPopupMenu(this, event->globalPos());
}

void CCalendarFeastListCtrl::resizeEvent(QResizeEvent* event)
{
    CSingleSelectionListCtrl::resizeEvent(event);
    // The one column always spans the list.
    if (columnCount() == 1)
        header()->resizeSection(0, viewport()->width());
}

CCalendarFeastsView::CCalendarFeastsView(QWidget* parent) : QWidget(parent)
{
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Base);
    m_pList = new CCalendarFeastListCtrl(this);
    BuildCalendarView(this, IDD_CALENDAR_FEASTS_VIEW, IDC_CALENDAR_FEAST_LIST, m_pList);
    m_pList->setHeaderLabels({QStringLiteral("Hopp")});
    connect(m_pList, &QTreeWidget::itemSelectionChanged, this, [this] { OnFeastSelected(); });
    connect(m_pList, &QTreeWidget::itemDoubleClicked, this, [this] { ShowFeastProperties(); });
    MapCommand(ID_CALENDAR_PROPERTIES, [this] { ShowFeastProperties(); });
    MapUpdateCommandUI(ID_CALENDAR_PROPERTIES, [this](Platform::CCmdUI* ui) {
        int row = 0;
        ui->Enable(m_pList->GetSelectedItem(row));
    });
    MapCommand(ID_CALENDAR_PRINT, [this] { RunCalendarPrintJob(this); });
}

CCalendarFrame* CCalendarFeastsView::GetFrame() const
{
    return qobject_cast<CCalendarFrame*>(window());
}

void CCalendarFeastsView::OnUpdate()
{
    CCalendarFrame* frame = GetFrame();
    if (!frame)
        return;
    m_pList->SetModernNames(frame->GetModernNames());
    RunGuarded([&] {
        // Starts at the current day because FillYear does not write it without an almanac; the
        // comparison below then finds no change. SetCurrentDay refreshes no view, so the call does
        // not lead back here.
        int32_t out = CalendarCurrentDay();
        m_pList->FillYear(frame->GetAlmanac(), CalendarCurrentDay(), out);
        if (out != CalendarCurrentDay())
            frame->SetCurrentDay(out);
    });
}

void CCalendarFeastsView::OnFeastSelected()
{
    int row = 0;
    if (!m_pList->GetSelectedItem(row))
        return;
    if (CCalendarFrame* frame = GetFrame())
        frame->SetCurrentDay(m_pList->GetItemDayNumber(row));
}

void CCalendarFeastsView::ShowFeastProperties()
{
    CCalendarFrame* frame = GetFrame();
    int row = 0;
    if (!frame || !frame->GetAlmanac() || !m_pList->GetSelectedItem(row))
        return;
    const CAlmanacOccurrence* occurrence = m_pList->GetOccurrence(row);
    CCalendarEventPropertiesDialog dialog(frame);
    dialog.SetAlmanac(frame->GetAlmanac());
    // An entry without a canonical name still opens the dialog, with the name left empty.
    if (occurrence && occurrence->m_entry.m_nNameNumber >= 0)
        dialog.SetName(frame->GetAlmanac()->GetCanonicalName(occurrence->m_entry.m_nNameNumber));
    dialog.DoModal();
}

// Once the name is forgotten, the next fill selects by the current day instead of pulling the day
// back to the old feast.
void CCalendarFeastsView::hideEvent(QHideEvent* event)
{
    QWidget::hideEvent(event);
    // Hidden by a switch of views, not with the whole window.
    if (parentWidget() && !isVisibleTo(parentWidget()))
        m_pList->ForgetSelectedName();
}

void CCalendarFeastsView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pList->setGeometry(rect());
}

void CCalendarFeastsView::OnPrint(CDC* dc, Platform::CPrintInfo* info)
{
    CCalendarFrame* frame = GetFrame();
    if (!frame || !frame->GetAlmanac())
        return;
    const QRect& page = info->m_rectDraw;
    const int margin = HimetricToLogical(dc, 2000);
    const int line = std::max(1, HimetricToLogical(dc, 423));
    const int left = page.left() + margin;
    const int top = page.top() + margin;
    const int right = page.right() + 1;
    const int bottom = page.bottom() + 1 - margin;
    const int year = frame->GetAlmanac()->GetCalendar()->DayNumberToDate(CalendarCurrentDay()).m_nYear;
    {
        // The braces end the heading's font before the rows' font is selected, so that each scope
        // restores the font it found.
        CCalendarFontScope font(dc, 120, QStringLiteral("Arial"));
        DrawCalendarText(dc, QStringLiteral("Årets dagar %1").arg(year), left, top, right, bottom,
                         DT_LEFT | DT_TOP, kTextColour);
    }
    // A page too small for one row still prints one.
    const int perPage = std::max(1, (bottom - top - 2 * line) / line);
    const int rows = m_pList->GetItemCount();
    // Rounds up to whole pages. With 5000 units between the margins and lines of 100, a page takes
    // (5000 - 200) / 100 = 48 rows, and 100 rows need (100 + 47) / 48 = 3 pages, the third
    // starting at row 96.
    info->m_nMaxPage = static_cast<uint32_t>((rows + perPage - 1) / perPage);
    CCalendarFontScope font(dc, 100, QStringLiteral("Arial"));
    const int first = perPage * static_cast<int>(info->m_nCurPage - 1);
    int y = top + 2 * line;
    for (int row = first; row < first + perPage && row < rows; ++row, y += line)
        m_pList->DrawFeastItem(dc, row, CRect(left, y, right, y + line), kPrinterRed);
}

} // namespace Tolvhus
