// The left-hand pane of the main window: the archive's persons in a sortable
// list (the catalog) and, on a second tab, the result of the latest search.
// It keeps both lists in step with the document through its update hints, and
// a person selected in the visible list becomes the document's current person.
#pragma once

#include "platform/Document.h"
#include "platform/DialogScript.h"

#include <QWidget>

#include <array>
#include <cstdint>

namespace Tolvhus {

namespace Platform {
class CCommandActions;
}

class CCatalogListCtrl;
class CDoc;
class CInvertedTabCtrl;
class CPerson;

class CCatalogView : public QWidget, public Platform::CView {
    Q_OBJECT
public:
    enum : int { TabCatalog = 0, TabSearchResult = 1 };

    // The column widths of both lists (kept in Catalog\ColumnWidth0..8):
    // read when the view is made, measured where none is stored, and
    // stored when the view goes.
    const std::array<int32_t, 9>& GetColumnWidths() const { return m_columnWidths; }
    // The catalog pane's width, which the main frame keeps.
    static int32_t& PaneWidth();
    // The width a column needs for its sample text in the status-bar font
    // with a cell's margins (column 0 also room for two small icons), and
    // at least for its title in the header.
    static int MeasureDefaultColumnWidth(int column);

    explicit CCatalogView(QWidget* parent = nullptr);

    // The pane width that shows the name, reference and birth columns,
    // at most about half of a window of the given width but never less
    // than the name column.
    int GetDefaultPaneWidth(int windowWidth) const;
    ~CCatalogView() override;

    // The actions the keys of the catalog and the context menu run through.
    void SetCommandActions(Platform::CCommandActions* actions);

    void OnInitialUpdate() override;
    void OnUpdate(Platform::CView* sender, int32_t hint, CObject* data) override;

    CDoc* GetDocument() const;
    int GetPersonCount() const;
    void ShowList(CCatalogListCtrl* list);
    void ShowTabList();
    CCatalogListCtrl* GetCatalogList() const { return m_pCatalog; }
    CCatalogListCtrl* GetSearchList() const { return m_pSearch; }
    CCatalogListCtrl* GetVisibleList() const { return m_pVisible; }
    CInvertedTabCtrl* GetTabCtrl() const { return m_pTabs; }
    // The screen point where the person popups open; (0, 0) without a selection.
    QPoint GetPopupPoint() const;
    // The six person popups (events and notes, picture, links, kinship,
    // statistics, to-do) of the selected person, opened at GetPopupPoint;
    // each enabled only when the person has what it shows and the layers
    // that show it are installed.

    // Narrows columns 7 down to 0 (never below the minimum, never column 8)
    // until the nine fit the width.
    void FitColumns(int available);
    // Runs a key through the catalog's own keys; true when one matched.
    bool TranslateKey(int key, Qt::KeyboardModifiers modifiers);

signals:
    // The number of rows of the visible list may have changed.
    void PersonCountChanged();

protected:
    void MapPopupCommands();
    void resizeEvent(QResizeEvent* event) override;

private:
    void FillLists();
    // The start row is selected and the catalog shown once all its rows are in.
    void FinishFillLists();
    void SelectStartRow();
    void OnCatalogSelectionChanged();
    void OnSearchResultSelectionChanged();
    void OnDoubleClick();
    void RemovePersonFromLists(CPerson* person);
    void LayoutChildren();
    void CopyColumnWidths(CCatalogListCtrl* from, CCatalogListCtrl* to);

    std::array<int32_t, 9> m_columnWidths{};
    CInvertedTabCtrl* m_pTabs = nullptr;
    CCatalogListCtrl* m_pCatalog = nullptr;
    CCatalogListCtrl* m_pSearch = nullptr;
    CCatalogListCtrl* m_pVisible = nullptr;
    Platform::CCommandActions* m_pActions = nullptr;
    Platform::CAcceleratorTable m_keys;
    bool m_bKeysLoaded = false;
    int32_t m_nNameOrder = 1;
    int32_t m_nDateMode = 1;
    int32_t m_nPlaceDisplayMode = 0;
    bool m_bSelecting = false;
    // The catalog fills in steps and is to be selected in when it is full.
    bool m_bFillPending = false;
};

} // namespace Tolvhus
