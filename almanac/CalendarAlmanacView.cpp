/*
 * Draws one month of the almanac as a printed-looking page, in a list on screen and through the
 * same row code on a printer. FillMonth stores a day number in each row's item data, with 0 for
 * the heading, and the delegate hands that number back to DrawRow, which reads the almanac afresh
 * at every paint. The surrounding view supplies the almanac, the current day and the layout from
 * its frame, and passes a newly selected row back as the frame's current day. The list must be
 * filled before anything is drawn or printed, since the heading takes its month from row 1.
 */
#include "almanac/CalendarAlmanacView.h"

#include "almanac/Almanac.h"
#include "almanac/AlmanacIds.h"
#include "almanac/CalendarDayPropertiesDialog.h"
#include "almanac/CalendarDrawing.h"
#include "almanac/CalendarFrame.h"
#include "app/controls/ListViewTheme.h"
#include "foundation/Exception.h"
#include "foundation/Icons.h"
#include "foundation/Registry.h"
#include "foundation/Screens.h"
#include "foundation/TextHelpers.h"
#include "platform/DC.h"
#include "platform/PainterDC.h"
#include "platform/ResourceScript.h"

#include <algorithm>

#include <QContextMenuEvent>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QStyledItemDelegate>

namespace Tolvhus {

namespace {

const QString kSection = QStringLiteral("Calendar");
// The red is handed down to DrawRow by the caller, because the same drawing code serves both
// devices: the delegate passes this darker red, OnPrint the pure one below.
constexpr COLORREF kScreenRed = RGB(163, 21, 21);
constexpr COLORREF kPrinterRed = RGB(255, 0, 0);

// The items carry no text of their own. The delegate asks the list for a row's height and lets the
// list draw it, so screen and printer share one layout.
class CRowDelegate : public QStyledItemDelegate {
public:
    explicit CRowDelegate(CCalendarAlmanacListBox* list) : QStyledItemDelegate(list), m_pList(list) {}

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        return QSize(100, m_pList->GetRowHeight(index.row()));
    }

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        if (index.row() < 0)
            return;
        const QRect cell = option.rect;
        painter->fillRect(cell, m_pList->palette().color(QPalette::Base));
        const bool selected = option.state & QStyle::State_Selected;
        // State 0 means not selected and draws no theme background; 2 is a selected row while the
        // list has the focus, 3 a selected row while it does not.
        const int state = !selected ? 0 : (m_pList->hasFocus() ? 2 : 3);
        if (state != 0) {
            CListViewTheme theme;
            theme.Open(m_pList);
            theme.DrawItemBackground(painter, 1, 0, state, cell);
        }
        // Saving and restoring the painter keeps font, colour and mode changes made through the DC
        // from reaching the row painted next.
        painter->save();
        CPainterDC dc(painter);
        dc.SetTextColor(RGB(0, 0, 0));
        // QRect::right() and bottom() name the last pixel inside, while the drawing code takes
        // exclusive edges, hence the + 1. A cell with left 0 and width 300 has right() 299 and is
        // drawn to 300.
        m_pList->DrawRow(&dc, CRect(cell.left(), cell.top(), cell.right() + 1, cell.bottom() + 1), kScreenRed,
                         m_pList->GetItemData(index.row()));
        painter->restore();
    }

private:
    CCalendarAlmanacListBox* m_pList;
};

} // namespace

CCalendarAlmanacListBox::CCalendarAlmanacListBox(QWidget* parent) : QListWidget(parent)
{
    setObjectName(QStringLiteral("CalendarDayList"));
    // The view does not take ownership of a delegate; passing the list as its parent is what gets
    // it deleted.
    setItemDelegate(new CRowDelegate(this));
    // The heading is taller than the day rows, so the view has to ask for every row's height
    // instead of reusing the first one.
    setUniformItemSizes(false);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
}

CCalendarAlmanacListBox::~CCalendarAlmanacListBox()
{
    // The almanac is borrowed from the frame, so the pointer is dropped and nothing is deleted.
    m_pAlmanac = nullptr;
}

// A row that does not exist also gives 0, the heading's value. DrawHeading relies on this to
// notice a list without day rows.
int32_t CCalendarAlmanacListBox::GetItemData(int row) const
{
    const QListWidgetItem* it = item(row);
    return it ? it->data(Qt::UserRole).toInt() : 0;
}

// Heights are multiples of the status font's height, in whole pixels. With a unit of 12 the normal
// layout gives 36 for the heading and 28 for a day, the compact one 18 and 12.
int CCalendarAlmanacListBox::GetRowHeight(int row) const
{
    const int u = m_nRowUnit;
    if (m_bCompact)
        return row == 0 ? 3 * u / 2 : u;
    return row == 0 ? 3 * u : 7 * u / 3;
}

// Row 0 is the heading and row i + 1 is day i counted from the first of the month. The almanac
// must outlive its use here, as painting reads it through the stored pointer. A null almanac
// leaves the old rows in place, but DrawRow then draws nothing.
void CCalendarAlmanacListBox::FillMonth(int32_t dayNumber, CAlmanac* almanac, bool compact)
{
    m_pAlmanac = almanac;
    if (!almanac)
        return;
    LOGFONTW status;
    // Without the font there is no row unit, so the rows and the layout flag stay as they were.
    if (!GetStatusFont().GetLogFont(&status))
        return;
    // A LOGFONT height is negative when it means character height; the row unit needs the plain
    // size.
    m_nRowUnit = std::abs(status.lfHeight);
    // Heights depend on the layout, so the old rows are thrown away and the new ones are measured
    // afresh. The flag must change before the new rows are made, because GetRowHeight reads it.
    if (compact != m_bCompact)
        clear();
    m_bCompact = compact;

    const CCalendar* calendar = almanac->GetCalendar();
    const CCalendarDate date = calendar->DayNumberToDate(dayNumber);
    const int32_t first = calendar->DateToDayNumber(CCalendarDate(date.m_nYear, date.m_nMonth, 1));
    const int n = calendar->GetDaysInMonth(date.m_nYear, date.m_nMonth);
    almanac->PrepareYear(date.m_nYear);

    // setCurrentRow below would otherwise emit currentRowChanged, and the view would send the day
    // back to the frame as if the user had picked it. The list's model is a separate object and is
    // not silenced, so the view still follows the row changes.
    blockSignals(true);
    if (count() == 0) {
        auto* heading = new QListWidgetItem(this);
        heading->setData(Qt::UserRole, 0);
    } else {
        item(0)->setData(Qt::UserRole, 0);
    }
    int selectedRow = -1;
    for (int i = 0; i < n; ++i) {
        QListWidgetItem* row = item(i + 1);
        if (!row)
            row = new QListWidgetItem(this);
        row->setData(Qt::UserRole, first + i);
        if (first + i == dayNumber)
            selectedRow = i + 1;
    }
    // Going from a month of 31 days to one of 30 leaves 32 rows where 31 are wanted. takeItem
    // hands the item to the caller, so it has to be deleted here.
    while (count() > n + 1)
        delete takeItem(count() - 1);
    if (selectedRow >= 0)
        setCurrentRow(selectedRow);
    blockSignals(false);
    // Switching between modern and old names changes no item data, so the repaint has to be asked
    // for.
    viewport()->update();
}

// Since 0 stands for the heading, day number 0 can never be drawn as a day.
void CCalendarAlmanacListBox::DrawRow(CDC* dc, const CRect& rect, COLORREF red, int32_t itemData) const
{
    if (!m_pAlmanac)
        return;
    if (itemData == 0)
        DrawHeading(dc, rect);
    else
        DrawDay(dc, rect, red, itemData);
}

// The month comes from the list's first day row, not from an argument. This holds for printing
// too, so the list must already show the month that is being printed.
void CCalendarAlmanacListBox::DrawHeading(CDC* dc, const CRect& rect) const
{
    const int32_t first = GetItemData(1);
    if (first == 0)
        return;
    // Any day of the month would do here; row 1 is the first of them and exists whenever the list
    // is filled.
    const CCalendarDate date = m_pAlmanac->GetCalendar()->DayNumberToDate(first);
    QString month;
    try {
        month = ToCString(m_bModernNames ? m_pAlmanac->GetMonthName(static_cast<int32_t>(date.m_nMonth))
                                         : m_pAlmanac->GetMonthHeading(static_cast<int32_t>(date.m_nMonth),
                                                                       date.m_nYear));
    } catch (const CException&) {
        // Painting never reports: a heading the almanac cannot give is
        // left blank and the rest of the list still draws.
        month.clear();
    }
    const QString text = QStringLiteral(" %1 %2").arg(m_pAlmanac->FormatYear(date.m_nYear), month);
    const int h = rect.Height();
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    if (m_bCompact) {
        // The compact heading uses a font slightly taller than its row and widens the text box by
        // a pixel above and below to match: a row of 18 gets a font of 20 in a box of 20.
        CCalendarFontScope font(dc, MakeCalendarFont(QStringLiteral("Times new Roman"), h + 2, false, m_bModernNames));
        DrawCalendarText(dc, text, rect.left, rect.top - 1, rect.right, rect.bottom + 1, DT_LEFT | DT_TOP,
                   dc->GetTextColor());
        DrawCalendarLine(dc, rect.left, rect.bottom - 1, rect.right, rect.bottom - 1, 1);
    } else {
        // In the normal layout the font takes two thirds of the row, 24 for a heading of 36, and
        // the text is centred vertically.
        CCalendarFontScope font(dc, MakeCalendarFont(QStringLiteral("Times new Roman"), h * 8 / 12, false, m_bModernNames));
        DrawCalendarText(dc, text, rect.left, rect.top, rect.right, rect.bottom, DT_LEFT | DT_VCENTER,
                   dc->GetTextColor());
    }
    dc->SetBkMode(oldMode);
}

// Gathers the texts and marks of the day first, then lays them out from left to right while x
// moves past what has been drawn. Week number and moon are placed from the right edge. The three
// text lookups are guarded separately, so one that throws does not cost the day its other texts.
void CCalendarAlmanacListBox::DrawDay(CDC* dc, const CRect& rect, COLORREF red, int32_t dayNumber) const
{
    const CCalendar* calendar = m_pAlmanac->GetCalendar();
    const CCalendarDate date = calendar->DayNumberToDate(dayNumber);
    // A day number that gives no full date is left as an empty row.
    if (date.m_nMonth == 0 || date.m_nDay == 0)
        return;
    const int w = calendar->GetWeekday(dayNumber);
    const bool lastOfMonth = static_cast<int32_t>(date.m_nDay) == calendar->GetDaysInMonth(date.m_nYear, date.m_nMonth);

    QString weekday;
    try {
        weekday = ToCString(m_bModernNames ? m_pAlmanac->GetWeekdayName(w)
                                           : m_pAlmanac->GetWeekdayHeading(w, date.m_nYear));
    } catch (const CException&) {
        // Painting never reports: what the almanac cannot give for this
        // day is left blank, here and below, and the day still draws.
        weekday.clear();
    }
    CAlmanacTexts names;
    try {
        names = m_pAlmanac->GetNameDayTexts(dayNumber, m_bModernNames);
    } catch (const CException&) {
        names = CAlmanacTexts();
    }
    CAlmanacTexts feasts;
    try {
        feasts = m_pAlmanac->GetFeastTexts(dayNumber, m_bModernNames);
    } catch (const CException&) {
        feasts = CAlmanacTexts();
    }
    // Red and black feasts are joined into separate strings, with a comma between entries, because
    // they are drawn in different colours and, in both layouts, in different places.
    QString redFeasts, blackFeasts;
    // Weekday 0 is red whatever its texts say. A single red feast or red name is enough to make
    // another day red as well, which colours its number and weekday.
    bool redDay = w == 0;
    for (uint32_t i = 0; i < feasts.GetCount(); ++i) {
        QString& into = feasts[i].m_nRed ? redFeasts : blackFeasts;
        if (!into.isEmpty())
            into += QStringLiteral(", ");
        into += ToCString(feasts[i].m_text);
        if (feasts[i].m_nRed)
            redDay = true;
    }
    for (uint32_t i = 0; i < names.GetCount(); ++i)
        if (names[i].m_nRed)
            redDay = true;

    const int32_t week = m_pAlmanac->GetWeekNumber(dayNumber);
    const int phase = m_pAlmanac->GetMoonPhase(dayNumber);
    // The week starts on weekday 1 where the almanac has week numbers for the day, otherwise on
    // weekday 0.
    const bool firstOfWeek = w == (m_pAlmanac->HasWeekNumbers(dayNumber) ? 1 : 0);
    const bool lastOfWeek = w == m_pAlmanac->GetLastDayOfWeek(dayNumber);
    // Week 0 means there is no number to show. The first of the month repeats the number even in
    // the middle of a week, so that the top rows of the page are not left without one.
    const bool showWeek = week != 0 && (firstOfWeek || date.m_nDay == 1);
    // The ordinary colour is the one the caller left in the DC; the delegate sets black before it
    // draws.
    const COLORREF normal = dc->GetTextColor();
    const COLORREF dayColour = redDay ? red : normal;
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    const int l = rect.left, t = rect.top, r = rect.right, b = rect.bottom;
    const QString number = QString::number(date.m_nDay);

    if (!m_bCompact) {
        const int h = b - t;
        int W = 0;
        {
            // The number is as tall as the whole row. Its column is measured from "88" and not
            // from the number itself, so that 1 and 31 end at the same place and the texts after
            // them line up down the page.
            CCalendarFontScope font(dc, MakeCalendarFont(QStringLiteral("Times New Roman"), h, false, false));
            W = dc->GetTextExtent(QStringLiteral("88")).cx;
            DrawCalendarText(dc, number, l, t, l + W + W / 4, b, DT_RIGHT | DT_TOP, dayColour);
        }
        // Weekday and names stand one above the other, so each gets a little under half the row: a
        // row of 28 gives 11 * 28 / 26 = 11, passed as -11.
        const int textHeight = -(11 * h / 26);
        {
            CCalendarFontScope font(dc, MakeCalendarFont(QStringLiteral("Arial"), textHeight, true, m_bModernNames));
            DrawCalendarText(dc, weekday, l + W + W / 2, t - 1, r, b, DT_LEFT | DT_TOP, dayColour);
        }
        CCalendarFontScope font(dc, MakeCalendarFont(QStringLiteral("Arial"), textHeight, false, m_bModernNames));
        int x = l + W + W / 2;
        for (uint32_t i = 0; i < names.GetCount(); ++i) {
            const QString text = ToCString(names[i].m_text);
            DrawCalendarText(dc, text, x, t, r, b - 2, DT_LEFT | DT_BOTTOM, names[i].m_nRed ? red : normal);
            // The gap between names is about half the text height, 5 pixels in a row of 28.
            x += dc->GetTextExtent(text).cx + 11 * h / 52;
        }
        if (!redFeasts.isEmpty()) {
            DrawCalendarText(dc, redFeasts, x, t, r, b - 2, DT_LEFT | DT_BOTTOM, red);
            x += dc->GetTextExtent(redFeasts + QStringLiteral("  ")).cx;
        }
        if (!blackFeasts.isEmpty()) {
            const QString padded = blackFeasts + QLatin1Char(' ');
            const int width = dc->GetTextExtent(padded).cx;
            // Black feasts stand at the right edge when they fit in the room that is left. When
            // they do not, they start at x, so the beginning of the text follows the names instead
            // of running back over them.
            if (x + width <= r)
                DrawCalendarText(dc, padded, x, t, r, b - 2, DT_RIGHT | DT_BOTTOM, normal);
            else
                DrawCalendarText(dc, blackFeasts, x, t, r, b - 2, DT_LEFT | DT_BOTTOM, normal);
            x += width;
        }
        const int s = GetIconWidth(0);
        // The margin centres the icon in the upper half of the row and is used on its right side
        // too. With a row of 42 and an icon of 16 it is (21 - 16) / 2 = 2, so the icon starts at r
        // - 18.
        const int v = (h / 2 - s) / 2;
        const bool icon = DrawMoonIcon(dc, phase, r - v - s, t + v);
        // The week number ends where the moon begins, or at the row's edge when no moon was drawn.
        if (showWeek)
            DrawCalendarText(dc, QStringLiteral("v %1 ").arg(week), l, t, icon ? r - v - s : r, b, DT_RIGHT | DT_TOP,
                       normal);
        // A thicker line closes the week, a thin one the other days.
        DrawCalendarLine(dc, l, b - 1, r, b - 1, lastOfWeek ? 2 : 1);
    } else {
        // One line holds everything here, so the font is 3 pixels taller than the row and the text
        // starts 2 pixels above it: a row of 12 gets a font of 15.
        CCalendarFontScope font(dc, MakeCalendarFont(QStringLiteral("Arial"), (b - t) + 3, false, m_bModernNames));
        const int top = t - 2;
        // Column positions are measured from fixed sample strings in the row's font, so they agree
        // from row to row whatever the day's own texts are.
        DrawCalendarText(dc, number, l, top, l + dc->GetTextExtent(QStringLiteral("  99")).cx, b, DT_RIGHT | DT_TOP,
                   dayColour);
        int x = l + dc->GetTextExtent(QStringLiteral("  99 ")).cx;
        DrawCalendarText(dc, weekday.left(1), x, top, r, b, DT_LEFT | DT_TOP, dayColour);
        x += dc->GetTextExtent(QStringLiteral("M  ")).cx;
        // The upright line starts at the raised top and runs to the bottom of the row, so the
        // pieces of successive rows join into one.
        DrawCalendarLine(dc, x, top, x, b, 1);
        x += dc->GetTextExtent(QStringLiteral("  ")).cx;
        // There is room for one kind of text at the left, so red feasts take the place of the
        // names.
        if (!redFeasts.isEmpty()) {
            DrawCalendarText(dc, redFeasts, x, top, r, b, DT_LEFT | DT_TOP, red);
            x += dc->GetTextExtent(redFeasts + QStringLiteral("  ")).cx;
        } else {
            for (uint32_t i = 0; i < names.GetCount(); ++i) {
                const QString text = ToCString(names[i].m_text) + QStringLiteral("  ");
                DrawCalendarText(dc, text, x, top, r, b, DT_LEFT | DT_TOP, names[i].m_nRed ? red : normal);
                x += dc->GetTextExtent(text).cx;
            }
        }
        const int h = b - top;
        // The spacing at the right edge follows the row height. For a row of 12, h is 14 and c is
        // 9: the moon is placed at r - 13 and the texts to its left end at r - 18.
        const int c = 2 * h / 3;
        // Without a moon the right-aligned texts end a blank's width inside
        // the row, as the heading begins a blank inside it.
        int right = DrawMoonIcon(dc, phase, r - c / 2 - c, top + h / 6) ? r - 2 * c
                                                                       : r - dc->GetTextExtent(QStringLiteral(" ")).cx;
        if (showWeek) {
            const QString text = QStringLiteral(" v%1").arg(week);
            DrawCalendarText(dc, text, l, top, right, b, DT_RIGHT | DT_TOP, normal);
            // Moves the edge in by the width just used, so that black feasts end to the left of
            // the week number.
            right -= dc->GetTextExtent(text).cx;
        }
        if (!blackFeasts.isEmpty())
            DrawCalendarText(dc, blackFeasts, l, top, right, b, DT_RIGHT | DT_TOP, normal);
        // Compact days have no line of their own; one is drawn where a week or the month ends.
        if (lastOfWeek || lastOfMonth)
            DrawCalendarLine(dc, l, b - 1, r, b - 1, 1);
    }
    dc->SetBkMode(oldMode);
}

// Keeps one picture per phase for a single icon size. A picture that could not be loaded stays
// null, so the next call tries again.
bool CCalendarAlmanacListBox::DrawMoonIcon(CDC* dc, int phase, int left, int top)
{
    static const uint32_t icons[4] = {IDI_MOON_NEW, IDI_MOON_FIRST_QUARTER, IDI_MOON_FULL, IDI_MOON_LAST_QUARTER};
    if (phase < 0 || phase > 3)
        return false;
    const int s = GetIconWidth(0);
    // The pictures of the icons' current size, made once (on the thread
    // that paints the window).
    static int s_nSize = 0;
    static QImage s_images[4];
    // When the icon size changes, the four pictures are dropped and made again as they are needed.
    if (s != s_nSize) {
        for (QImage& image : s_images)
            image = QImage();
        s_nSize = s;
    }
    QImage& image = s_images[phase];
    if (image.isNull()) {
        const QIcon icon = LoadIconOfClass(icons[phase], 0);
        if (icon.isNull())
            return false;
        image = icon.pixmap(s, s).toImage();
        if (image.isNull())
            return false;
    }
    // The source size is read from the picture, because QIcon may return fewer pixels than asked
    // for, or more on a scaled screen. The result is stretched to s either way.
    dc->StretchBlt(left, top, s, s, image, 0, 0, image.width(), image.height());
    return true;
}

void CCalendarAlmanacListBox::PrepareDrawing() const
{
    static bool s_bPrepared = false;
    // The flag is set after this test, so a call made before the list has an almanac does not use
    // up the single run.
    if (s_bPrepared || !m_pAlmanac)
        return;
    s_bPrepared = true;
    const int width = std::max(viewport()->width(), 300);
    // The rows are drawn on top of each other at the upper edge and the picture is thrown away.
    // Eight units hold the tallest row, which is three, and the max keeps the picture from having
    // no height before the first fill.
    CImageDC dc(width, 8 * std::max(1, m_nRowUnit));
    dc.SetTextColor(RGB(0, 0, 0));
    for (int row = 0; row < count(); ++row)
        DrawRow(&dc, CRect(0, 0, width, GetRowHeight(row)), RGB(163, 21, 21), GetItemData(row));
    for (int phase = 0; phase < 4; ++phase)
        DrawMoonIcon(&dc, phase, 0, 0);
}

void CCalendarAlmanacListBox::contextMenuEvent(QContextMenuEvent* event)
{
    ShowCalendarPopupMenu(this, event->globalPos());
}

// A right click selects the row under the pointer before the menu opens, and through
// currentRowChanged makes it the frame's current day, so the menu's commands act on the day
// clicked. A click below the rows keeps the selection.
void CCalendarAlmanacListBox::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::RightButton) {
        if (QListWidgetItem* it = itemAt(event->position().toPoint()))
            setCurrentItem(it);
        return;
    }
    QListWidget::mousePressEvent(event);
}

CCalendarAlmanacView::CCalendarAlmanacView(QWidget* parent) : QWidget(parent)
{
    // The saved layout is read before the first OnUpdate hands it to the list; without a saved
    // value the normal layout is used.
    m_bCompact = RegReadInt(kSection, MakeStringType(u"CompactView"), 0) != 0;
    m_pList = new CCalendarAlmanacListBox(this);
    BuildCalendarView(this, IDD_CALENDAR_ALMANAC_VIEW, IDC_CALENDAR_DAY_LIST, m_pList);
    connect(m_pList, &QListWidget::currentRowChanged, this, [this] { OnDaySelected(); });
    connect(m_pList, &QListWidget::itemDoubleClicked, this, [this] { ShowDayProperties(); });
    MapCommand(ID_CALENDAR_PROPERTIES, [this] { ShowDayProperties(); });
    MapCommand(ID_CALENDAR_PRINT, [this] { RunCalendarPrintJob(this); });
    MapCommand(ID_CALENDAR_COMPACT, [this] { OnCompactView(); });
    MapUpdateCommandUI(ID_CALENDAR_COMPACT, [this](Platform::CCmdUI* ui) { ui->SetCheck(m_bCompact ? 1 : 0); });
}

// The layout is saved when the view goes, not at each switch, so the last one chosen is what the
// next view starts with.
CCalendarAlmanacView::~CCalendarAlmanacView()
{
    RegWriteInt(kSection, MakeStringType(u"CompactView"), m_bCompact ? 1 : 0);
}

bool CCalendarAlmanacView::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    return DispatchOwnCmdMsg(id, code, ui);
}

// Gives null when the view's top-level window is not an almanac frame; the callers then do
// nothing.
CCalendarFrame* CCalendarAlmanacView::GetFrame() const
{
    return qobject_cast<CCalendarFrame*>(window());
}

void CCalendarAlmanacView::OnUpdate()
{
    CCalendarFrame* frame = GetFrame();
    if (!frame)
        return;
    // FillMonth does not take the names setting, so it has to be passed on separately here.
    m_pList->SetModernNames(frame->GetModernNames());
    m_pList->FillMonth(CalendarCurrentDay(), frame->GetAlmanac(), m_bCompact);
}

void CCalendarAlmanacView::OnCompactView()
{
    CCalendarFrame* frame = GetFrame();
    if (!frame)
        return;
    // The new value differs from the list's own flag, which is what makes FillMonth rebuild the
    // rows.
    m_bCompact = !m_bCompact;
    m_pList->FillMonth(CalendarCurrentDay(), frame->GetAlmanac(), m_bCompact);
}

void CCalendarAlmanacView::OnDaySelected()
{
    const int row = m_pList->currentRow();
    if (row < 0)
        return;
    const int32_t day = m_pList->GetItemData(row);
    // Selecting the heading leaves the frame's current day as it was.
    if (day == 0)
        return;
    if (CCalendarFrame* frame = GetFrame())
        frame->SetCurrentDay(day);
}

void CCalendarAlmanacView::ShowDayProperties()
{
    CCalendarFrame* frame = GetFrame();
    if (!frame)
        return;
    CCalendarDayPropertiesDialog dialog(frame);
    dialog.SetAlmanac(frame->GetAlmanac());
    dialog.SetDayNumber(CalendarCurrentDay());
    dialog.SetModernNames(frame->GetModernNames());
    dialog.DoModal();
}

void CCalendarAlmanacView::OnPrint(CDC* dc, Platform::CPrintInfo* info)
{
    // Turns Qt's inclusive right and bottom into exclusive edges, as the delegate does.
    const QRect& r = info->m_rectDraw;
    OnPrint(dc, CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
}

// Prints the month in a column half the page wide; a width of 2000 gives 500 to 1500. The rows
// come from the list's DrawRow, in the layout and with the names the list has at the moment.
void CCalendarAlmanacView::OnPrint(CDC* dc, const CRect& page)
{
    CCalendarFrame* frame = GetFrame();
    if (!frame || !frame->GetAlmanac())
        return;
    const int w = page.right - page.left;
    const int x0 = w / 4, x1 = w / 4 + w / 2;
    const int T = page.top, B = page.bottom;
    const CCalendar* calendar = frame->GetAlmanac()->GetCalendar();
    const uint32_t month = calendar->DayNumberToDate(CalendarCurrentDay()).m_nMonth;
    const CCalendarDate date = calendar->DayNumberToDate(CalendarCurrentDay());
    const int32_t first = calendar->DateToDayNumber(CCalendarDate(date.m_nYear, date.m_nMonth, 1));
    int y = 0, rowHeight = 0;
    // Asks the list and not the view's own flag, since DrawRow chooses its layout by the list's.
    if (!m_pList->IsCompact()) {
        dc->Rectangle(x0, T, x1, B);
        // Heading and 31 days take 32.5 parts out of 33.5, so the longest month fits. On a height
        // of 6700, d is 200, the heading 300 and the days 6200, which leaves 200.
        const int d = (B - T) * 2 / 67;
        m_pList->DrawRow(dc, CRect(x0, T, x1, T + 3 * d / 2), kPrinterRed, 0);
        y = T + 3 * d / 2;
        rowHeight = d;
    } else {
        // The compact month fills the middle half of the page, with its heading above the frame.
        // For a height of 6400, e is 1600 and h is 100; 31 days use 3100 of the 3200 inside the
        // frame.
        const int e = (B - T) / 4;
        dc->Rectangle(x0, T + e, x1, B - e);
        const int h = ((B - e) - (T + e)) / 32;
        m_pList->DrawRow(dc, CRect(x0, T + e - 3 * h / 2, x1, T + e), kPrinterRed, 0);
        y = T + e;
        rowHeight = h;
    }
    const int oldMode = dc->SetBkMode(TRANSPARENT);
    // The loop ends at the first day that belongs to another month; 100 is just an upper bound.
    for (int i = 0; i < 100; ++i) {
        const int32_t day = first + i;
        if (calendar->DayNumberToDate(day).m_nMonth != month)
            break;
        m_pList->DrawRow(dc, CRect(x0, y, x1, y + rowHeight), kPrinterRed, day);
        y += rowHeight;
    }
    dc->SetBkMode(oldMode);
}

void CCalendarAlmanacView::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    m_pList->setGeometry(rect());
}

} // namespace Tolvhus
