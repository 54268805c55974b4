// The program's check list: a list with a check box before every item, the
// rest of each item drawn in the themed list style with an optional icon,
// a context menu that checks or unchecks every item, and a double-click
// that toggles the item under the cursor.
#pragma once

#include "app/controls/ListViewTheme.h"

#include <QIcon>
#include <QListWidget>

#include <cstdint>

class QMenu;

namespace Tolvhus {

class CSimpleCheckListBox : public QListWidget {
    Q_OBJECT
public:
    explicit CSimpleCheckListBox(QWidget* parent = nullptr);
    ~CSimpleCheckListBox() override;

    // The icon drawn before every item (shared: the list does not own it).
    void SetIcon(const QIcon& icon);
    const QIcon& GetIcon() const { return m_icon; }

    // List-box style access by index; out-of-range indexes read 0 or empty
    // and change nothing.
    int AddString(const QString& text);
    int GetCount() const { return count(); }
    QString GetText(int index) const;
    quintptr GetItemData(int index) const;
    void SetItemData(int index, quintptr data);
    // 1 checked, 0 unchecked.
    int GetCheck(int index) const;
    void SetCheck(int index, int check);
    void ResetContent() { clear(); }

    void SetCheckAll(bool check);
    void OnCheckAll() { SetCheckAll(true); }
    void OnUncheckAll() { SetCheckAll(false); }

    // 1 disabled, else 2 selected, else 0.
    int GetItemDrawState(int index) const;
    // Draws the item part beside the check box: background, icon, text.
    void DrawItem(QPainter* painter, int index, const QRect& rect) const;
    const CListViewTheme& GetTheme() const { return m_theme; }

    // The context menu's items ("Markera alla", "Avmarkera alla"), each
    // acting on this list.
    void FillContextMenu(QMenu* menu);
    // Where the context menu opens: at the mouse, or at the list's top-left
    // screen corner when it was asked for from the keyboard.
    QPoint GetContextMenuPosition(const QPoint& mouse, bool fromKeyboard) const;

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    QIcon m_icon;
    CListViewTheme m_theme;
};

} // namespace Tolvhus
