// The report lists and the icon combo box that the program's dialogs share.
// CSingleSelectionListCtrl: exactly one selected row, whole rows selected,
// and a click beside the rows never clears the selection. CAdvancedListCtrl:
// one column with a small icon per row, drawn by CListViewTheme.
// CAdvancedComboBox: one icon before every item, a drop-down that grows to
// show all items, and completion of typed text from the list.
#pragma once

#include "app/controls/ListViewTheme.h"

#include <QComboBox>
#include <QIcon>
#include <QList>
#include <QStyledItemDelegate>
#include <QTreeWidget>

#include <cstdint>

namespace Tolvhus {

class CSingleSelectionListCtrl : public QTreeWidget {
    Q_OBJECT
public:
    explicit CSingleSelectionListCtrl(QWidget* parent = nullptr);

    int GetItemCount() const { return topLevelItemCount(); }
    // Whether a row is selected, and the first selected row (0 when none).
    bool GetSelectedItem(int& index) const;
    // The data of the selected row; 0 when nothing is selected.
    quintptr GetSelectedItemData() const;
    quintptr GetItemData(int index) const;
    void SetItemData(int index, quintptr data);
    // 1 disabled; selected: 2 with the focus, 3 without; otherwise 0.
    int GetItemDrawState(int index) const;
    // Selects and focuses the row and scrolls it fully into view.
    void SelectItem(int index);

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
};

class CAdvancedListCtrl : public CSingleSelectionListCtrl {
    Q_OBJECT
public:
    explicit CAdvancedListCtrl(QWidget* parent = nullptr);
    ~CAdvancedListCtrl() override;

    // No columns and no rows, then one untitled column as wide as the client area.
    void ResetSingleColumn();
    // The small image list; rows name their image by index.
    void SetImageList(const QList<QIcon>& icons) { m_images = icons; viewport()->update(); }
    bool HasImageList() const { return !m_images.isEmpty(); }
    int InsertItem(int index, const QString& text, int image = -1);
    int GetItemImage(int index) const;

    const CListViewTheme& GetTheme() const { return m_theme; }
    // Draws one cell as the list shows it.
    void DrawCell(QPainter* painter, int row, int column, const QRect& cell) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CListViewTheme m_theme;
    QList<QIcon> m_images;
};

class CAdvancedComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CAdvancedComboBox(QWidget* parent = nullptr);
    ~CAdvancedComboBox() override;

    void SetCompletion(bool on) { m_bCompletion = on; }
    bool GetCompletion() const { return m_bCompletion; }
    // The icon drawn before every item (shared; the box does not own it).
    void SetIcon(const QIcon& icon) { m_icon = icon; }
    const QIcon& GetIcon() const { return m_icon; }
    const CListViewTheme& GetTheme() const { return m_theme; }

    // Draws one item of the list; state from the item's flags.
    void DrawItem(QPainter* painter, int index, const QRect& rect, bool selected, bool disabled) const;
    // Rows of the drop-down: the item count (at least 2) plus 2, fewer when
    // neither the room above nor below the box holds them.
    static int DropDownRows(int itemCount, int itemHeight, int boxTop, int boxBottom, int screenHeight);
    int GetDropDownRows() const { return m_nDropDownRows; }

    void showPopup() override;

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void OnEditUpdate();
    void ConnectEdit();

    bool m_bCompletion = false;
    CListViewTheme m_theme;
    QIcon m_icon;
    int m_nDropDownRows = 0;
    QLineEdit* m_pConnectedEdit = nullptr;
};

} // namespace Tolvhus
