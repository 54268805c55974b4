// The almanac window "Kalender": the Swedish almanac of 1585 to 2026 around
// one current day, in one of three views (the month, the year's feasts, the
// name index), with a toolbar of view buttons, year field, month list and
// steps, and a status bar giving the day in the Julian, the Gregorian and the
// almanac's own calendar. There is at most one; the current day and the
// window's last rectangle outlive it.
#pragma once

#include "almanac/AlmanacDanish.h"
#include "almanac/AlmanacSwedish.h"
#include "platform/Command.h"

#include <QMainWindow>
#include <QRect>

#include <cstdint>

class QComboBox;
class QLabel;
class QLineEdit;

namespace Tolvhus {

class CAdvancedToolbar;
class CCalendarAlmanacView;
class CCalendarFeastsView;
class CCalendarIndexView;

class CCalendarFrame : public QMainWindow {
    Q_OBJECT
public:
    explicit CCalendarFrame(QWidget* owner);
    ~CCalendarFrame() override;

    CAlmanac* GetAlmanac() const { return m_pAlmanac; }
    bool GetModernNames() const { return m_bModernNames; }
    // Makes the day current without refreshing the active view.
    void SetCurrentDay(int32_t dayNumber);
    void GoToDay(int32_t dayNumber);
    void SetAlmanac(CAlmanac* almanac);
    void ShowYear(int32_t year);
    void UpdateStatusText();
    void SwitchView(QWidget* view);
    void RefreshActiveView();

    QWidget* GetActiveView() const { return m_pActiveView; }
    CCalendarAlmanacView* GetMonthView() const { return m_pMonthView; }
    CCalendarFeastsView* GetFeastsView() const { return m_pFeastsView; }
    CCalendarIndexView* GetIndexView() const { return m_pIndexView; }
    QLineEdit* GetYearField() const { return m_pYearField; }
    QComboBox* GetMonthList() const { return m_pMonthList; }
    QLabel* GetStatusPane(int index) const { return m_panes[index]; }
    Platform::CCommandActions* GetActions() const { return m_pActions; }
    // Runs a command as a menu or key would (refused when disabled).
    bool Execute(uint32_t id);
    bool IsCommandEnabled(uint32_t id);
    int GetCommandCheck(uint32_t id);

    // The commands' handlers.
    void Step(int years, int months);
    void ApplyYearField();
    void OnMonthChosen(int index);
    void OnToday();
    void OnCopyDate();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void CreateToolbar();
    void CreateStatusBar();
    void KeepStatusPanesWhole();
    void PlaceWindow();
    void MapCommands();
    bool CanStep(int years, int months) const;
    CCalendarDate StepDate(int years, int months) const;
    CCalendarDate CurrentDate() const;

    class CRoute : public Platform::CCmdTarget {
    public:
        explicit CRoute(CCalendarFrame* frame) : m_pFrame(frame) {}
        bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;
        CCalendarFrame* m_pFrame;
    };

    CAlmanacSwedish m_swedish;
    CAlmanacDanish m_danish;
    CAdvancedToolbar* m_pToolbar = nullptr;
    QLineEdit* m_pYearField = nullptr;
    QComboBox* m_pMonthList = nullptr;
    QLabel* m_panes[3] = {};
    CAlmanac* m_pAlmanac = nullptr;
    bool m_bModernNames = false;
    CCalendarAlmanacView* m_pMonthView = nullptr;
    CCalendarFeastsView* m_pFeastsView = nullptr;
    CCalendarIndexView* m_pIndexView = nullptr;
    QWidget* m_pActiveView = nullptr;
    CRoute m_route;
    Platform::CCommandActions* m_pActions = nullptr;
};

// Program-wide state of the almanac window.
int32_t& CalendarCurrentDay();
QRect& CalendarWindowRect();
CCalendarFrame* GetCalendarWindow();

// Shows the window at the date (a year below 1: the current day, or today;
// a month or day of 0 counts as 1), making it on first use; without an owner
// it becomes the program's main window. Throws CException code 1 when it
// cannot be made.
CCalendarFrame* ShowCalendarWindow(QWidget* owner, int32_t year, int32_t month, int32_t day);
void HideCalendarWindow();
bool IsCalendarWindowVisible();

// Shows the views' popup menu at the screen point, its commands going to
// the list's almanac window.
void ShowCalendarPopupMenu(QWidget* list, const QPoint& globalPos);

// Builds a view of the window from its dialog template, the control of the
// list id being the view's own list.
void BuildCalendarView(QWidget* view, uint32_t templateId, uint32_t listId, QWidget* list);

} // namespace Tolvhus
