// CSingleSelectionListView: the owner-data form of CSingleSelectionListCtrl.
// The list stores no item per row: it only knows how many rows there are and
// asks its derived class to draw each visible cell, so lists of every person
// of a large archive open at once. The rules are the single-selection list's:
// whole rows, one row selected at most, a click beside the rows keeps the
// selection and only takes the focus, and four draw states.
#pragma once

#include <QString>
#include <QStringList>
#include <QTreeView>

#include <cstdint>

class QPainter;

namespace Tolvhus {

class CSingleSelectionListModel;

class CSingleSelectionListView : public QTreeView {
    Q_OBJECT
public:
    explicit CSingleSelectionListView(QWidget* parent = nullptr);
    ~CSingleSelectionListView() override;

    // Rows: only their number is kept; the selection is cleared.
    void SetItemCount(int count);
    int GetItemCount() const;
    // Adds rows at the end up to `count` rows in all, as an insertion: the
    // selection and the scroll position stay. The rows are laid out at once.
    void GrowItemCount(int count);
    // Redraws the rows after their records changed.
    void RedrawItems();

    // Columns (left-aligned titles).
    void InsertColumn(int column, const QString& title, int width);
    void DeleteAllColumns();
    int GetColumnCount() const;
    int GetColumnWidth(int column) const;
    void SetColumnWidth(int column, int width);
    QString GetColumnTitle(int column) const;

    // Whether a row is selected, and the selected row (0 when none).
    bool GetSelectedItem(int& index) const;
    // Selects and focuses the row and scrolls it fully into view; a row
    // outside the list changes nothing.
    void SelectItem(int index);
    void ClearSelection();
    // 1 disabled; selected: 2 with the focus, 3 without; otherwise 0.
    int GetItemDrawState(int index) const;

    // Columns fill the client width: one column all of it; of two, the
    // first keeps at least the minimum (also against its divider) and the
    // second takes the rest. A minimum of 0 leaves the widths alone.
    void SetMinimumColumnWidth(int width);
    int GetMinimumColumnWidth() const { return m_nMinimumColumnWidth; }
    void FitColumns();

    // The sort arrow in the column's title: up for an ascending order, down
    // for a descending one; a column of -1 shows none. Every list shows its
    // order through this.
    void ShowSortArrow(int column, bool ascending = true);

    // Draws one cell as the list shows it.
    virtual void DrawCell(QPainter* painter, int row, int column, const QRect& cell) const;
    // The plain text of a cell, as the list's model reports it (to
    // accessibility and to tests); empty by default.
    virtual QString GetItemText(int row, int column) const;
    // Type-ahead: the row of the typed text from the start row, -1 for none.
    virtual int FindItem(const QString& text, int start) const;
    void keyboardSearch(const QString& search) override;

signals:
    // A row became selected, by the user or by the program.
    void RowSelected(int row);
    void RowDoubleClicked(int row);

protected:
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void OnSectionResized(int column, int newWidth);

    CSingleSelectionListModel* m_pModel = nullptr;
    int m_nMinimumColumnWidth = 0;
    bool m_bFitting = false;
    QString m_strTyped;
    qint64 m_nTypedAt = 0;
};

} // namespace Tolvhus
