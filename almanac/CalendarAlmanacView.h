// The almanac window's month view: the month of the current day as a printed
// almanac page, a heading row and one row per day with its number, weekday,
// names, feasts, week number and moon phase, in a normal (two lines a day)
// or compact (one line) layout. The owner-drawn list does all the reading of
// the almanac and all the drawing, on screen and on the printer.
#pragma once

#include "almanac/CalendarPrinting.h"
#include "platform/Command.h"
#include "platform/Geometry.h"

#include <QListWidget>
#include <QWidget>

#include <cstdint>

namespace Tolvhus {

class CAlmanac;
class CDC;

class CCalendarAlmanacListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CCalendarAlmanacListBox(QWidget* parent = nullptr);
    ~CCalendarAlmanacListBox() override;

    // Shows the month of the day with that day's row selected; rows are
    // reused, and a change of layout makes them all anew.
    void FillMonth(int32_t dayNumber, CAlmanac* almanac, bool compact);
    void SetModernNames(bool on) { m_bModernNames = on; }
    bool IsCompact() const { return m_bCompact; }
    CAlmanac* GetAlmanac() const { return m_pAlmanac; }

    // The item data of a row: 0 for the heading, else the day number.
    int32_t GetItemData(int row) const;
    int GetRowHeight(int row) const;
    // Draws the heading (item data 0) or a day row into the rectangle.
    void DrawRow(CDC* dc, const CRect& rect, COLORREF red, int32_t itemData) const;
    // Draws the moon icon of the phase; false for a phase outside 0 to 3
    // or an icon that cannot be loaded.
    static bool DrawMoonIcon(CDC* dc, int phase, int left, int top);
    // Loads the fonts of the rows and the moon pictures, once a program,
    // by drawing the month shown on a picture: the first paint finds them.
    void PrepareDrawing() const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    void DrawHeading(CDC* dc, const CRect& rect) const;
    void DrawDay(CDC* dc, const CRect& rect, COLORREF red, int32_t dayNumber) const;

    CAlmanac* m_pAlmanac = nullptr;
    bool m_bModernNames = false;
    bool m_bCompact = true;
    int m_nRowUnit = 0;
};

class CCalendarFrame;

// The month view: the list filling the view, refreshed from the window's
// current day, almanac and modern-names flag.
class CCalendarAlmanacView : public QWidget, public Platform::CCmdTarget, public CCalendarPrintView {
    Q_OBJECT
public:
    explicit CCalendarAlmanacView(QWidget* parent = nullptr);
    ~CCalendarAlmanacView() override;

    void OnUpdate();
    void OnCompactView();
    // Opens the properties of the current day.
    void ShowDayProperties();
    // Prints the month into the page rectangle.
    void OnPrint(CDC* dc, const CRect& page);
    void OnPrint(CDC* dc, Platform::CPrintInfo* info) override;

    CCalendarAlmanacListBox* GetList() { return m_pList; }
    bool IsCompact() const { return m_bCompact; }

    bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CCalendarFrame* GetFrame() const;
    void OnDaySelected();

    CCalendarAlmanacListBox* m_pList = nullptr;
    bool m_bCompact = false;
};

} // namespace Tolvhus
