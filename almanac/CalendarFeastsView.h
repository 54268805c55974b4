// The almanac window's view of the year's feast days: the movable feasts,
// the fixed days and the red name days of the current day's year in date
// order, one row per almanac entry. Selecting a row makes its date current;
// a change of year selects the same feast again, so that stepping through
// the years follows one feast.
#pragma once

#include "almanac/AlmanacNameInfo.h"
#include "almanac/CalendarPrinting.h"
#include "app/controls/ListControls.h"
#include "foundation/StringType.h"
#include "platform/Command.h"
#include "platform/Geometry.h"

#include <QWidget>

#include <cstdint>

namespace Tolvhus {

class CAlmanac;
class CCalendarFrame;
class CDC;

class CCalendarFeastListCtrl : public CSingleSelectionListCtrl {
    Q_OBJECT
public:
    explicit CCalendarFeastListCtrl(QWidget* parent = nullptr);
    ~CCalendarFeastListCtrl() override;

    // Builds the rows of the day's year and selects the remembered feast,
    // else the first row of the day. `out` receives the selected feast's
    // day when the remembered name was found, else the given day; it is
    // not written without an almanac.
    void FillYear(CAlmanac* almanac, int32_t dayNumber, int32_t& out);
    void SetModernNames(bool on) { m_bModernNames = on; }
    void ForgetSelectedName() { m_rememberedName = {}; }
    StringType<char16_t> GetRememberedName() const { return m_rememberedName; }

    // The day of the row's date; 0 without an almanac or such a row.
    int32_t GetItemDayNumber(int row) const;
    const CAlmanacOccurrence* GetOccurrence(int row) const;
    int32_t GetYear() const { return m_nYear; }
    CAlmanac* GetAlmanac() const { return m_pAlmanac; }
    // Weekday, day, month and text of the row.
    void DrawFeastItem(CDC* dc, int row, const CRect& rect, COLORREF red) const;
    // Removes every row and frees its occurrence.
    void DeleteAllRows();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void OnItemChanged();
    StringType<char16_t> CanonicalNameOf(const CAlmanacOccurrence* occurrence) const;

    CAlmanac* m_pAlmanac = nullptr;
    int32_t m_nYear = 0;
    bool m_bModernNames = false;
    StringType<char16_t> m_rememberedName;
};

class CCalendarFeastsView : public QWidget, public Platform::CCmdTarget, public CCalendarPrintView {
    Q_OBJECT
public:
    explicit CCalendarFeastsView(QWidget* parent = nullptr);

    void OnUpdate();
    void ShowFeastProperties();
    CCalendarFeastListCtrl* GetList() const { return m_pList; }

    void OnPrint(CDC* dc, Platform::CPrintInfo* info) override;

protected:
    void hideEvent(QHideEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CCalendarFrame* GetFrame() const;
    void OnFeastSelected();

    CCalendarFeastListCtrl* m_pList = nullptr;
};

} // namespace Tolvhus
