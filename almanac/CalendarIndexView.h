// The almanac window's name index: every name of the almanac's name days,
// fixed days and movable feasts in alphabetical order, each with its date
// (or "rörlig dag") and span of years, and the older forms of the names as
// rows pointing to the modern name. Built once for the window's almanac,
// the first time the view is shown.
#pragma once

#include "almanac/CalendarPrinting.h"
#include "app/controls/ListControls.h"
#include "platform/Command.h"
#include "platform/Dialog.h"
#include "platform/Geometry.h"

#include <QList>
#include <QWidget>

#include <cstdint>

class QTreeWidgetItem;

namespace Tolvhus {

class CAlmanac;
class CAlmanacIndex;
class CCalendarFrame;
class CDC;

class CCalendarIndexListCtrl : public CSingleSelectionListCtrl {
    Q_OBJECT
public:
    explicit CCalendarIndexListCtrl(QWidget* parent = nullptr);
    ~CCalendarIndexListCtrl() override;

    void SetAlmanac(CAlmanac* almanac) { m_pAlmanac = almanac; }
    CAlmanac* GetAlmanac() const { return m_pAlmanac; }
    // Appends a row owning the object (nothing for null). While redrawing
    // is off the rows are gathered and join the list when it is switched on.
    void AddIndexItem(CAlmanacIndex* row);
    void SetRedraw(bool on);
    // Alphabetical order in the program's collation, without regard to
    // case; equal texts: name rows by first year.
    void SortItems();
    static int CompareItems(const CAlmanacIndex* a, const CAlmanacIndex* b);
    const CAlmanacIndex* GetIndexItem(int row) const;
    // Draws the row; the name of a name row is left out when the previous
    // row (-1: none) is a name row of exactly the same text.
    void DrawIndexItem(CDC* dc, int row, int previousRow, const CRect& rect, COLORREF red) const;
    void DeleteAllRows();
    // The first and last rows the list shows now; false when it shows none.
    bool GetVisibleRows(int& first, int& last) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    CAlmanac* m_pAlmanac = nullptr;
    bool m_bRedraw = true;
    QList<QTreeWidgetItem*> m_pending;
};

class CCalendarIndexView : public QWidget, public Platform::CCmdTarget, public CCalendarPrintView {
    Q_OBJECT
public:
    explicit CCalendarIndexView(QWidget* parent = nullptr);
    ~CCalendarIndexView() override;

    void OnUpdate();
    void BuildIndex();
    void ShowProperties();
    void OnFilePrint();
    CCalendarIndexListCtrl* GetList() const { return m_pList; }
    bool GetPrintWhole() const { return m_bPrintWhole; }
    CAlmanac* GetBuiltFor() const { return m_pBuiltFor; }

    void OnPrint(CDC* dc, Platform::CPrintInfo* info) override;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CCalendarFrame* GetFrame() const;

    CCalendarIndexListCtrl* m_pList = nullptr;
    bool m_bPrintWhole = false;
    CAlmanac* m_pBuiltFor = nullptr;
};

// "Utskrift av register": the whole index (0) or the part the list shows (1).
class CCalendarIndexPrintOptionsDialog : public Platform::CDialog {
    Q_OBJECT
public:
    explicit CCalendarIndexPrintOptionsDialog(QWidget* parent = nullptr);

    int m_nPrintRange = 1;

protected:
    bool OnInitDialog() override;
    void OnOK() override;
};

} // namespace Tolvhus
