/*
 * Runs the almanac window: one frame with a month view, a feasts view and a name index stacked in
 * its centre, and a day number shared by them outside the window. Commands go through a route that
 * asks the active view first and the frame last. Changes of date follow one pattern: compute a
 * date in the almanac's calendar, store its day number, update the year field, month list and
 * status panes, then refresh the active view. ShowCalendarWindow makes the window or reuses the
 * open one, and an almanac must be set, which GoToDay does, before the date commands have an
 * effect.
 */
#include "almanac/CalendarFrame.h"

#include "almanac/AlmanacIds.h"
#include "almanac/CalendarAlmanacView.h"
#include "almanac/CalendarFeastsView.h"
#include "almanac/CalendarIndexView.h"
#include "app/controls/Toolbars.h"
#include "dates/Date.h"
#include "foundation/Exception.h"
#include "foundation/Icons.h"
#include "foundation/Language.h"
#include "foundation/Registry.h"
#include "foundation/Resources.h"
#include "foundation/Clipboard.h"
#include "foundation/Screens.h"
#include "foundation/TextHelpers.h"
#include "platform/MessageBoxService.h"
#include "platform/ResourceScript.h"
#include "platform/Window.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QStackedWidget>
#include <QStatusBar>
#include <QStyle>

#include <algorithm>
#include <memory>
#include <new>

namespace Tolvhus {

namespace {

const QString kSection = QStringLiteral("Calendar");
// The one open window, or null. It does not own the frame, which deletes itself on closing; the
// destructor clears the pointer.
CCalendarFrame* g_pCalendarWindow = nullptr;

struct ToolbarButton {
    uint32_t command;
    uint32_t normal;
    uint32_t disabled;
    uint32_t tooltip;
};

// In toolbar order. The two entries with a tooltip of 0 only mark places: CreateToolbar puts the
// year field and the month list there and removes the buttons.
const ToolbarButton kButtons[] = {
    {ID_CALENDAR_ALMANAC_VIEW, IDI_CALENDAR, IDI_CALENDAR_GREY, IDS_SHOW_ALMANAC},
    {ID_CALENDAR_FEASTS_VIEW, IDI_FEASTS, IDI_FEASTS_GREY, IDS_SHOW_FEASTS},
    {ID_CALENDAR_INDEX_VIEW, IDI_NAME_INDEX, IDI_NAME_INDEX_GREY, IDS_SHOW_INDEX},
    {IDC_CALENDAR_YEAR, IDI_CALENDAR, IDI_CALENDAR_GREY, 0},
    {ID_CALENDAR_PREV_YEAR, IDI_STEP_BACK, IDI_STEP_BACK_GREY, IDS_PREV_YEAR},
    {ID_CALENDAR_NEXT_YEAR, IDI_STEP_FORWARD, IDI_STEP_FORWARD_GREY, IDS_NEXT_YEAR},
    {IDC_CALENDAR_MONTH, IDI_CALENDAR, IDI_CALENDAR_GREY, 0},
    {ID_CALENDAR_PREV_MONTH, IDI_STEP_BACK, IDI_STEP_BACK_GREY, IDS_PREV_MONTH},
    {ID_CALENDAR_NEXT_MONTH, IDI_STEP_FORWARD, IDI_STEP_FORWARD_GREY, IDS_NEXT_MONTH},
};

// Orders by year, then month, then day, and returns -1, 0 or 1.
int CompareDates(const CCalendarDate& a, const CCalendarDate& b)
{
    if (a.m_nYear != b.m_nYear)
        return a.m_nYear < b.m_nYear ? -1 : 1;
    if (a.m_nMonth != b.m_nMonth)
        return a.m_nMonth < b.m_nMonth ? -1 : 1;
    if (a.m_nDay != b.m_nDay)
        return a.m_nDay < b.m_nDay ? -1 : 1;
    return 0;
}

QString FormatPane(const QString& prefix, const CCalendarDate& date, const QString& month, const QString& year)
{
    // A month or day of 0 stands for no date in that calendar and leaves the pane empty.
    if (date.m_nMonth == 0 || date.m_nDay == 0)
        return QString();
    return QStringLiteral("%1%2 %3 %4").arg(prefix).arg(date.m_nDay).arg(month, year);
}

CCalendarDate Today()
{
    const QDate today = QDate::currentDate();
    return CCalendarDate(today.year(), static_cast<uint32_t>(today.month()), static_cast<uint32_t>(today.day()));
}

// Lets a CException through unchanged and turns anything else, such as std::bad_alloc, into one,
// so that callers have a single type to handle.
template <class Make>
auto CreateOrThrow(Make make)
{
    try {
        return make();
    } catch (const CException&) {
        throw;
    } catch (...) {
        throw CException(1, CaptureStackTrace());
    }
}

} // namespace

// The day number shared by the frame and its views. It outlives the window, so an almanac opened
// again returns to the same day; 0 means that no day has been chosen in this run.
int32_t& CalendarCurrentDay()
{
    static int32_t day = 0;
    return day;
}

// Empty until a window has been closed in this run, which is how PlaceWindow recognises the first
// one.
QRect& CalendarWindowRect()
{
    static QRect rect;
    return rect;
}

CCalendarFrame* GetCalendarWindow()
{
    return g_pCalendarWindow;
}

CCalendarFrame::CCalendarFrame(QWidget* owner)
    : QMainWindow(owner, owner ? Qt::Dialog : Qt::WindowFlags()),
      m_swedish(new CCalendarSwedish), m_danish(new CCalendarDanish), m_route(this)
{
    setObjectName(QStringLiteral("CalendarFrame"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(LoadResString(IDR_CALENDAR_FRAME));
    setWindowIcon(LoadIconOfClass(IDI_CALENDAR, 2));
    // A window of its owner stays in front of it, as a dialog does, and
    // keeps its maximize and close buttons; none has a minimize button.
    if (owner)
        setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint
                       | Qt::WindowCloseButtonHint);
    else
        setWindowFlags(windowFlags() & ~Qt::WindowMinimizeButtonHint);
    m_pActions = new Platform::CCommandActions(this, &m_route);
    if (const Platform::CMenuResource* menu = Platform::CResourceScripts::Instance().FindMenu(IDR_CALENDAR_FRAME))
        m_pActions->FillMenuBar(menuBar(), *menu);
    if (const Platform::CAcceleratorTable* keys =
            Platform::CResourceScripts::Instance().FindAccelerators(IDR_CALENDAR_FRAME))
        m_pActions->AddAccelerators(*keys);
    // The toolbar is built from m_pActions, so the actions come first. The status bar sets the
    // minimum width that PlaceWindow reads further down.
    CreateToolbar();
    CreateStatusBar();

    auto* stack = new QStackedWidget(this);
    m_pMonthView = CreateOrThrow([stack] { return new CCalendarAlmanacView(stack); });
    m_pFeastsView = CreateOrThrow([stack] { return new CCalendarFeastsView(stack); });
    m_pFeastsView->setObjectName(QStringLiteral("CalendarHolidaysView"));
    m_pIndexView = CreateOrThrow([stack] { return new CCalendarIndexView(stack); });
    m_pIndexView->setObjectName(QStringLiteral("CalendarIndexView"));
    stack->addWidget(m_pMonthView);
    stack->addWidget(m_pFeastsView);
    stack->addWidget(m_pIndexView);
    setCentralWidget(stack);
    // Set before the commands are mapped, because their handlers compare against it. The views
    // stay unfilled until GoToDay gives the frame an almanac.
    m_pActiveView = m_pMonthView;
    MapCommands();
    PlaceWindow();
    KeepFrameWithinWorkArea(this);
    m_pActions->SetIdleUpdate(true);
}

CCalendarFrame::~CCalendarFrame()
{
    // The comparison matters for a frame destroyed before ShowCalendarWindow has published it: the
    // pointer is then not its own to clear.
    if (g_pCalendarWindow == this)
        g_pCalendarWindow = nullptr;
    if (Platform::GetMainWindow() == this)
        Platform::SetMainWindow(nullptr);
}

void CCalendarFrame::CreateToolbar()
{
    m_pToolbar = new CAdvancedToolbar(this);
    QList<uint32_t> normal, disabled, commands;
    for (const ToolbarButton& b : kButtons) {
        normal << b.normal;
        disabled << b.disabled;
        commands << b.command;
    }
    m_pToolbar->Create(this, *m_pActions, 1, normal, disabled, commands, true);
    for (const ToolbarButton& b : kButtons)
        if (b.tooltip)
            m_pToolbar->SetToolTip(b.command, LoadResString(b.tooltip));
    m_pToolbar->setObjectName(QStringLiteral("CalendarToolbar"));
    m_pToolbar->setMovable(false);
    m_pToolbar->setToolButtonStyle(Qt::ToolButtonIconOnly);
    m_pToolbar->setAllowedAreas(Qt::TopToolBarArea);

    const QFont font = QApplication::font("QMessageBox");
    const QFontMetrics metrics(font);
    const int edge = style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
    m_pYearField = new QLineEdit(m_pToolbar);
    m_pYearField->setObjectName(QStringLiteral("CalendarYear"));
    m_pYearField->setFont(font);
    // Measured in the font the field itself uses, so that four digits fit at whatever size the
    // system's font has.
    m_pYearField->setFixedWidth(metrics.horizontalAdvance(QStringLiteral(" 9999 ")) + metrics.height() / 2 + 2 * edge);
    m_pYearField->installEventFilter(this);
    m_pMonthList = new QComboBox(m_pToolbar);
    m_pMonthList->setObjectName(QStringLiteral("CalendarMonth"));
    m_pMonthList->setFont(font);
    m_pMonthList->setFixedWidth(metrics.horizontalAdvance(QStringLiteral("September ")) +
                                style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 4 * edge);
    // Qt sends activated for the user's choices only. SetCurrentDay can therefore set the index
    // without calling OnMonthChosen, which would throw the day back to the first of the month.
    connect(m_pMonthList, &QComboBox::activated, this, [this](int index) { OnMonthChosen(index); });

    // The field and the list take the places of buttons 4 and 7.
    const QList<QAction*> actions = m_pToolbar->actions();
    QAction* yearPlace = m_pActions->FindAction(IDC_CALENDAR_YEAR);
    QAction* monthPlace = m_pActions->FindAction(IDC_CALENDAR_MONTH);
    if (yearPlace) {
        // The widget goes in before its placeholder is removed, since the placeholder is what
        // marks the position.
        m_pToolbar->insertWidget(yearPlace, m_pYearField);
        m_pToolbar->removeAction(yearPlace);
    }
    if (monthPlace) {
        m_pToolbar->insertWidget(monthPlace, m_pMonthList);
        m_pToolbar->removeAction(monthPlace);
    }
    addToolBar(Qt::TopToolBarArea, m_pToolbar);
}

void CCalendarFrame::CreateStatusBar()
{
    QStatusBar* bar = statusBar();
    const char* templates[3] = {"JUL: 99-Www-9999", "GRE: 99-Www-9999", "SWE: 99-Www-9999"};
    const QFontMetrics metrics(GetStatusQFont());
    for (int i = 0; i < 3; ++i) {
        m_panes[i] = new QLabel(bar);
        m_panes[i]->setFont(GetStatusQFont());
        m_panes[i]->setFrameShape(QFrame::Panel);
        m_panes[i]->setFrameShadow(QFrame::Sunken);
        m_panes[i]->setMinimumWidth(metrics.horizontalAdvance(QLatin1String(templates[i])) + 6);
        bar->addWidget(m_panes[i]);
    }
    // Lets eventFilter adjust the minimum width whenever a command shows or hides the bar.
    bar->installEventFilter(this);
    KeepStatusPanesWhole();
}

// The panes keep the width of their template strings: while the status bar
// is shown the window is never narrower than the three of them, so that
// they neither overlap nor lose their last characters. A window that grows
// for them stays inside the work area.
void CCalendarFrame::KeepStatusPanesWhole()
{
    // Taken before the minimum is raised, because setMinimumWidth can widen the window at once.
    // The window moves left by no more than it grew: grown from 310 to 360 with 20 pixels beyond
    // the work area it moves 20, with 80 beyond it moves 50, so a window already placed partly
    // outside is not pulled fully in.
    const int before = width();
    setMinimumWidth(statusBar()->isHidden() ? 0 : statusBar()->minimumSizeHint().width());
    const int beyond = GetFrameRect(this).right() - GetWorkAreaOfWindow(this).right();
    if (width() > before && beyond > 0)
        move(x() - std::min(beyond, width() - before), y());
}

// The stored size is the frame's; the place of the first window of the run
// is at the top right of the main window's work area, later ones where the
// last one was closed, on that screen. Either way the frame starts on the
// screen, and from before its first show the window is never larger than the
// work area of its screen (KeepFrameWithinWorkArea): the month and the lists
// scroll instead.
void CCalendarFrame::PlaceWindow()
{
    // A stored width from before can be less than the status panes now need, so the minimum takes
    // precedence.
    const int width = std::max(RegReadInt(kSection, MakeStringType(u"FrameWidth"), 310), minimumWidth());
    const int height = RegReadInt(kSection, MakeStringType(u"FrameHeight"), 640);
    if (CalendarWindowRect().isEmpty()) {
        QWidget* owner = parentWidget() ? parentWidget()->window() : this;
        const QRect work = GetMainWindowWorkArea(owner->frameGeometry().center());
        // Right-aligned in the work area: 1920 wide from 0 and a frame of 310 give a left edge of
        // 1610.
        PlaceWindowFrame(this, QRect(work.left() + work.width() - width, work.top(), width, height), work);
    } else {
        PlaceWindowFrame(this, CalendarWindowRect());
    }
}

// The active view comes first, so that a command such as the properties or printing acts on what
// is shown. ID_CALENDAR_COMPACT is offered to the month view even while another view is active.
// What neither takes falls to the handlers mapped on the route itself.
bool CCalendarFrame::CRoute::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    if (auto* target = dynamic_cast<Platform::CCmdTarget*>(m_pFrame->m_pActiveView))
        if (target->OnCmdMsg(id, code, ui))
            return true;
    if (id == ID_CALENDAR_COMPACT && m_pFrame->m_pActiveView != m_pFrame->m_pMonthView &&
        m_pFrame->m_pMonthView->OnCmdMsg(id, code, ui))
        return true;
    return DispatchOwnCmdMsg(id, code, ui);
}

void CCalendarFrame::MapCommands()
{
    auto isMonth = [this] { return m_pActiveView == m_pMonthView; };
    auto isMonthOrFeasts = [this] { return m_pActiveView == m_pMonthView || m_pActiveView == m_pFeastsView; };
    // The status bar goes with the month view. Hiding it for the other two also lifts the minimum
    // width, by way of eventFilter.
    m_route.MapCommand(ID_CALENDAR_ALMANAC_VIEW, [this] {
        statusBar()->show();
        SwitchView(m_pMonthView);
    });
    m_route.MapCommand(ID_CALENDAR_FEASTS_VIEW, [this] {
        statusBar()->hide();
        SwitchView(m_pFeastsView);
    });
    m_route.MapCommand(ID_CALENDAR_INDEX_VIEW, [this] {
        statusBar()->hide();
        SwitchView(m_pIndexView);
    });
    m_route.MapUpdateCommandUI(ID_CALENDAR_ALMANAC_VIEW,
                               [this](Platform::CCmdUI* ui) { ui->SetCheck(m_pActiveView == m_pMonthView); });
    m_route.MapUpdateCommandUI(ID_CALENDAR_FEASTS_VIEW,
                               [this](Platform::CCmdUI* ui) { ui->SetCheck(m_pActiveView == m_pFeastsView); });
    m_route.MapUpdateCommandUI(ID_CALENDAR_INDEX_VIEW,
                               [this](Platform::CCmdUI* ui) { ui->SetCheck(m_pActiveView == m_pIndexView); });
    m_route.MapCommand(ID_CALENDAR_MODERN_NAMES, [this] {
        // Only the active view is refreshed; the others pick up the setting when SwitchView
        // refreshes them.
        m_bModernNames = !m_bModernNames;
        RefreshActiveView();
    });
    m_route.MapUpdateCommandUI(ID_CALENDAR_MODERN_NAMES,
                               [this](Platform::CCmdUI* ui) { ui->SetCheck(m_bModernNames ? 1 : 0); });

    // One step of the date. Steps with monthOnly set are enabled in the month view alone, the year
    // steps in the feasts view as well.
    struct StepCommand {
        uint32_t id;
        int years;
        int months;
        bool monthOnly;
    };
    const StepCommand steps[] = {{ID_CALENDAR_PREV_YEAR, -1, 0, false},
                                 {ID_CALENDAR_NEXT_YEAR, 1, 0, false},
                                 {ID_CALENDAR_PREV_MONTH, 0, -1, true},
                                 {ID_CALENDAR_NEXT_MONTH, 0, 1, true}};
    for (const StepCommand& s : steps) {
        // The step is captured by value because the array is gone by the time the command runs.
        m_route.MapCommand(s.id, [this, s] { Step(s.years, s.months); });
        m_route.MapUpdateCommandUI(s.id, [this, s, isMonth, isMonthOrFeasts](Platform::CCmdUI* ui) {
            if (!m_pAlmanac)
                return;
            ui->Enable((s.monthOnly ? isMonth() : isMonthOrFeasts()) && CanStep(s.years, s.months));
        });
    }
    m_route.MapCommand(ID_CALENDAR_TODAY, [this] { OnToday(); });
    m_route.MapCommand(ID_CALENDAR_COPY_DATE, [this] { OnCopyDate(); });
    m_route.MapUpdateCommandUI(ID_CALENDAR_COPY_DATE,
                               [isMonthOrFeasts](Platform::CCmdUI* ui) { ui->Enable(isMonthOrFeasts()); });
    // "Innehåll" (ID_CALENDAR_HELP) stays disabled until the program has a
    // help entry to call.
    m_route.MapCommand(ID_CALENDAR_CLOSE, [this] { close(); });

    // The year field and the month list follow the same rules as their
    // menu counterparts, checked whenever the event loop goes idle.
    Platform::ConnectIdle(this, [this, isMonth, isMonthOrFeasts] {
        m_pYearField->setEnabled(isMonthOrFeasts());
        m_pMonthList->setEnabled(isMonth());
    });
}

bool CCalendarFrame::Execute(uint32_t id)
{
    return m_pActions->Execute(id);
}

bool CCalendarFrame::IsCommandEnabled(uint32_t id)
{
    // Asks the update handlers along the route, so the answer includes those of the active view
    // and changes with it.
    Platform::CCmdUI ui(id);
    ui.DoUpdate(&m_route, true);
    return ui.IsEnabled();
}

int CCalendarFrame::GetCommandCheck(uint32_t id)
{
    Platform::CCmdUI ui(id);
    ui.DoUpdate(&m_route, true);
    return ui.GetCheck();
}

// Uses m_pAlmanac without a test; the callers check it first.
CCalendarDate CCalendarFrame::CurrentDate() const
{
    return m_pAlmanac->GetCalendar()->DayNumberToDate(CalendarCurrentDay());
}

// Wraps by a single year, so months must stay within -1 to 1. December plus one gives month 13,
// which becomes January of the next year. The day is then cut to the month's length: 31 January
// plus one month gives the last day of February, and a step back from there lands on that same day
// number in January, not on the 31st.
CCalendarDate CCalendarFrame::StepDate(int years, int months) const
{
    CCalendarDate date = CurrentDate();
    date.m_nYear += years;
    int month = static_cast<int>(date.m_nMonth) + months;
    if (month > 12) {
        month = 1;
        ++date.m_nYear;
    } else if (month < 1) {
        month = 12;
        --date.m_nYear;
    }
    date.m_nMonth = static_cast<uint32_t>(month);
    const int32_t last = m_pAlmanac->GetCalendar()->GetDaysInMonth(date.m_nYear, date.m_nMonth);
    if (static_cast<int32_t>(date.m_nDay) > last)
        date.m_nDay = static_cast<uint32_t>(last);
    return date;
}

bool CCalendarFrame::CanStep(int years, int months) const
{
    if (!m_pAlmanac)
        return false;
    const CCalendarDate date = StepDate(years, months);
    // Only one of the two values is nonzero in the steps used here, so the sum gives the
    // direction, and only the limit on that side is tested.
    if (years + months > 0)
        return CompareDates(date, m_pAlmanac->GetMaxDate()) <= 0;
    return CompareDates(date, m_pAlmanac->GetMinDate()) >= 0;
}

void CCalendarFrame::Step(int years, int months)
{
    if (!CanStep(years, months))
        return;
    const CCalendarDate date = StepDate(years, months);
    // Changes the day, then the frame's fields, then the view. The refresh comes last because the
    // feasts view may move the day on to the date its remembered feast has in the new year.
    CalendarCurrentDay() = m_pAlmanac->GetCalendar()->DateToDayNumber(date);
    SetCurrentDay(CalendarCurrentDay());
    RefreshActiveView();
}

void CCalendarFrame::ApplyYearField()
{
    if (!m_pAlmanac)
        return;
    int year = GetWindowTextInt(m_pYearField);
    // Together with the clamp this turns any number into a year of the almanac: 0 becomes 1 and is
    // then raised to the first year if that is later, and too large a year drops to the last.
    // SetCurrentDay writes the result back into the field.
    if (year == 0)
        year = 1;
    year = std::clamp(year, m_pAlmanac->GetMinDate().m_nYear, m_pAlmanac->GetMaxDate().m_nYear);
    CCalendarDate date = CurrentDate();
    date.m_nYear = year;
    const int32_t last = m_pAlmanac->GetCalendar()->GetDaysInMonth(date.m_nYear, date.m_nMonth);
    // Without the cut, 29 February of a leap year would be carried into a year whose February has
    // 28 days.
    if (static_cast<int32_t>(date.m_nDay) > last)
        date.m_nDay = static_cast<uint32_t>(last);
    CalendarCurrentDay() = m_pAlmanac->GetCalendar()->DateToDayNumber(date);
    SetCurrentDay(CalendarCurrentDay());
    RefreshActiveView();
}

void CCalendarFrame::OnMonthChosen(int index)
{
    if (!m_pAlmanac || index < 0)
        return;
    CCalendarDate date = CurrentDate();
    date.m_nMonth = static_cast<uint32_t>(index + 1);
    // Day 1 needs no cut to the month's length. The year field and the list already show the right
    // values here, so only the status panes are updated.
    date.m_nDay = 1;
    CalendarCurrentDay() = m_pAlmanac->GetCalendar()->DateToDayNumber(date);
    UpdateStatusText();
    RefreshActiveView();
}

void CCalendarFrame::OnToday()
{
    statusBar()->show();
    // Leaving the feasts view first means that the refresh below reaches the month view, and not a
    // list that would move the day to its remembered feast. If the month view is already active
    // this call does nothing, and the final refresh alone shows the new day.
    SwitchView(m_pMonthView);
    if (!m_pAlmanac)
        return;
    // A date outside the almanac's range is replaced by the nearer end of it.
    CCalendarDate today = Today();
    if (CompareDates(today, m_pAlmanac->GetMinDate()) < 0)
        today = m_pAlmanac->GetMinDate();
    if (CompareDates(today, m_pAlmanac->GetMaxDate()) > 0)
        today = m_pAlmanac->GetMaxDate();
    CalendarCurrentDay() = m_pAlmanac->GetCalendar()->DateToDayNumber(today);
    SetCurrentDay(CalendarCurrentDay());
    RefreshActiveView();
}

void CCalendarFrame::OnCopyDate()
{
    if (!m_pAlmanac)
        return;
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // The date copied is the one in the almanac's own calendar, the same as in the third pane, not
    // the Julian or Gregorian one.
    const CCalendarDate date = CurrentDate();
    CDate exact;
    exact.SetExact(static_cast<int16_t>(date.m_nYear), static_cast<uint8_t>(date.m_nMonth),
                   static_cast<uint8_t>(date.m_nDay));
    CopyTextToClipboard(this, exact.FormatForInput(CLanguage()));
    QApplication::restoreOverrideCursor();
}

// Stores the day and updates the year field, month list and panes, but refreshes no view. The
// feasts view relies on this: it calls here from its own update and selection handlers, and a
// refresh would rebuild its list underneath them. Callers that want the view to follow call
// RefreshActiveView afterwards.
void CCalendarFrame::SetCurrentDay(int32_t dayNumber)
{
    CalendarCurrentDay() = dayNumber;
    if (!m_pAlmanac)
        return;
    const CCalendarDate date = CurrentDate();
    ShowYear(date.m_nYear);
    m_pMonthList->setCurrentIndex(static_cast<int>(date.m_nMonth) - 1);
    UpdateStatusText();
}

void CCalendarFrame::GoToDay(int32_t dayNumber)
{
    // The day is stored first because SetAlmanac clamps whatever it finds there to the almanac's
    // range.
    CalendarCurrentDay() = dayNumber;
    SetAlmanac(&m_swedish);
    RefreshActiveView();
}

void CCalendarFrame::SetAlmanac(CAlmanac* almanac)
{
    m_pAlmanac = almanac;
    if (!almanac)
        return;
    // Clearing the list loses its current index; SetCurrentDay at the end selects the month again.
    // The names are added from month 1, so an index is always the month less one.
    m_pMonthList->clear();
    const int months = almanac->GetCalendar()->GetMonthsInYear();
    for (int m = 1; m <= months; ++m)
        m_pMonthList->addItem(ToCString(almanac->GetMonthName(m)));
    const int32_t first = almanac->DateToDayNumber(almanac->GetMinDate());
    const int32_t last = almanac->DateToDayNumber(almanac->GetMaxDate());
    CalendarCurrentDay() = std::clamp(CalendarCurrentDay(), first, last);
    SetCurrentDay(CalendarCurrentDay());
}

void CCalendarFrame::ShowYear(int32_t year)
{
    // The field is left alone when it already shows the year, since setText moves the cursor and
    // clears the undo history. The separate test for an empty text covers a number read from
    // nothing that happens to equal the year.
    if (GetWindowTextInt(m_pYearField) != year || m_pYearField->text().isEmpty())
        m_pYearField->setText(QString::number(year));
}

// Converts the same day number by three calendars, so the panes name one day in different ways: 1
// January 1700 in the Julian pane is 11 January 1700 in the Gregorian one.
void CCalendarFrame::UpdateStatusText()
{
    if (!m_pAlmanac)
        return;
    const int32_t day = CalendarCurrentDay();
    const CCalendarJulian julian;
    const CCalendarGregorian gregorian;
    const CCalendarDate j = julian.DayNumberToDate(day);
    const CCalendarDate g = gregorian.DayNumberToDate(day);
    const CCalendarDate own = CurrentDate();
    m_panes[0]->setText(FormatPane(QStringLiteral("JUL: "), j, ToCString(julian.GetMonthAbbreviation(j.m_nMonth)),
                                   julian.FormatYear(j.m_nYear)));
    m_panes[1]->setText(FormatPane(QStringLiteral("GRE: "), g,
                                   ToCString(gregorian.GetMonthAbbreviation(g.m_nMonth)),
                                   gregorian.FormatYear(g.m_nYear)));
    // The third prefix is taken from the almanac's country name and so follows the almanac that is
    // set.
    const QString country = ToCString(m_pAlmanac->GetCountryName()).left(3).toUpper();
    m_panes[2]->setText(FormatPane(country + QStringLiteral(": "), own,
                                   ToCString(m_pAlmanac->GetMonthAbbreviation(static_cast<int32_t>(own.m_nMonth))),
                                   m_pAlmanac->FormatYear(own.m_nYear)));
}

void CCalendarFrame::SwitchView(QWidget* view)
{
    if (!view || !m_pActiveView || view == m_pActiveView)
        return;
    // The active view is set first because RefreshActiveView chooses by it, and the view is filled
    // before the stack shows it, so that old contents do not appear. Showing it hides the previous
    // view, at which point the feasts view forgets its name.
    m_pActiveView = view;
    RefreshActiveView();
    static_cast<QStackedWidget*>(centralWidget())->setCurrentWidget(view);
}

void CCalendarFrame::RefreshActiveView()
{
    if (m_pActiveView == m_pMonthView)
        m_pMonthView->OnUpdate();
    else if (m_pActiveView == m_pFeastsView)
        m_pFeastsView->OnUpdate();
    else if (m_pActiveView == m_pIndexView)
        m_pIndexView->OnUpdate();
}

bool CCalendarFrame::eventFilter(QObject* watched, QEvent* event)
{
    // These two events tell of the bar itself being shown or hidden. They come even while the
    // window is not visible, and not when the window as a whole is hidden.
    if (watched == statusBar() && (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent))
        KeepStatusPanesWhole();
    if (watched == m_pYearField) {
        // Leaving the field and pressing Return both apply the year. Return is consumed here,
        // while the loss of focus goes on to the field, which needs it for its own state.
        if (event->type() == QEvent::FocusOut) {
            ApplyYearField();
        } else if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                ApplyYearField();
                return true;
            }
        }
    }
    return QMainWindow::eventFilter(watched, event);
}

void CCalendarFrame::closeEvent(QCloseEvent* event)
{
    // The almanac alone is the program's main window: the calculator goes
    // with it.
    if (Platform::GetMainWindow() == this)
        Platform::CloseOtherWindows(this);
    // The place is kept in memory for this run only; the size also goes to the registry and
    // carries over to the next run.
    CalendarWindowRect() = frameGeometry();
    RegWriteInt(kSection, MakeStringType(u"FrameWidth"), frameGeometry().width());
    RegWriteInt(kSection, MakeStringType(u"FrameHeight"), frameGeometry().height());
    QMainWindow::closeEvent(event);
}

// A month or day of 0 counts as 1, so 1750, 0, 0 opens 1 January 1750. A year below 1 means the
// current day, or today if none has been chosen yet. An open window is reused and brought to the
// front, and the owner given is then not used.
CCalendarFrame* ShowCalendarWindow(QWidget* owner, int32_t year, int32_t month, int32_t day)
{
    if (month == 0)
        month = 1;
    if (day == 0)
        day = 1;
    auto dayNumberOf = [&](int32_t y) {
        const CCalendarSwedish swedish;
        return swedish.DateToDayNumber(
            CCalendarDate(y, static_cast<uint32_t>(month), static_cast<uint32_t>(day)));
    };
    if (CCalendarFrame* window = g_pCalendarWindow) {
        // The month view first: a refresh of the feasts view would move the
        // day to its remembered feast instead of the date asked for.
        const int32_t dayNumber = year < 1 ? CalendarCurrentDay() : dayNumberOf(year);
        window->statusBar()->show();
        window->SwitchView(window->GetMonthView());
        window->GoToDay(dayNumber);
        window->show();
        window->raise();
        window->activateWindow();
        return window;
    }
    // Holds the frame until its day number is known. If anything throws before the release, the
    // frame is destroyed here, and its destructor also withdraws it as the main window.
    std::unique_ptr<CCalendarFrame> made;
    try {
        made.reset(new CCalendarFrame(owner));
    } catch (const CException&) {
        throw;
    } catch (...) {
        throw CException(1, CaptureStackTrace());
    }
    // Without an owner the almanac is the program's main window, and closeEvent then closes the
    // other windows along with it.
    if (!owner)
        Platform::SetMainWindow(made.get());
    int32_t dayNumber = 0;
    if (year < 1) {
        dayNumber = CalendarCurrentDay();
        if (dayNumber == 0) {
            const CCalendarDate today = Today();
            dayNumber = CCalendarSwedish().DateToDayNumber(today);
            // A date the Swedish calendar lacks counts from its end nearest today.
            if (dayNumber == 0)
                dayNumber = CCalendarGregorian().DateToDayNumber(today);
            CalendarCurrentDay() = dayNumber;
        }
    } else {
        dayNumber = dayNumberOf(year);
    }
    // Published before GoToDay fills the views, so GetCalendarWindow already answers while they
    // update.
    g_pCalendarWindow = made.release();
    g_pCalendarWindow->GoToDay(dayNumber);
    g_pCalendarWindow->GetMonthView()->GetList()->PrepareDrawing();
    g_pCalendarWindow->show();
    return g_pCalendarWindow;
}

void ShowCalendarPopupMenu(QWidget* list, const QPoint& globalPos)
{
    const Platform::CMenuResource* menu = Platform::CResourceScripts::Instance().FindMenu(IDR_CALENDAR_DAY_POPUP);
    auto* frame = qobject_cast<CCalendarFrame*>(list->window());
    if (!menu || menu->m_items.isEmpty() || !frame)
        return;
    QMenu popup(list);
    // The entries come from the first item of the menu resource. They are filled by the frame's
    // own actions, so a choice takes the same route as the menu bar and reaches the active view
    // first.
    frame->GetActions()->FillMenu(&popup, menu->m_items.first().m_items);
    popup.exec(globalPos);
}

void BuildCalendarView(QWidget* view, uint32_t templateId, uint32_t listId, QWidget* list)
{
    const Platform::CDialogTemplate* tmpl = Platform::CResourceScripts::Instance().FindDialog(templateId);
    if (!tmpl)
        return;
    // Puts the ready-made list in the place of the template's control with the given id and
    // returns null for the other controls. Without a template the view keeps the list as its child
    // but gets no layout from here.
    Platform::BuildDialogControls(*tmpl, view, [listId, list](const Platform::CDialogItem& item, QWidget*) {
        return item.m_nID == int(listId) ? list : nullptr;
    });
}

void HideCalendarWindow()
{
    // Hiding is not closing: the frame stays alive with its view and day, no size is stored, and
    // ShowCalendarWindow shows the same window again.
    if (g_pCalendarWindow)
        g_pCalendarWindow->hide();
}

bool IsCalendarWindowVisible()
{
    return g_pCalendarWindow && g_pCalendarWindow->isVisible();
}

} // namespace Tolvhus
