// CPersonComboBox: a drop-down list of persons (the father and mother of the
// person dialog). Each entry carries its person (null for the empty entry)
// and is drawn as the person lists draw a person; the bookmark symbol shows
// in the list part only, never in the selection field. A box made with the
// sort style keeps its entries in the order of their texts (the empty entry
// first), by the collation of the interface language.
#pragma once

#include "app/controls/ListViewTheme.h"

#include <QComboBox>

namespace Tolvhus {

class CPerson;

class CPersonComboBox : public QComboBox {
    Q_OBJECT
public:
    explicit CPersonComboBox(QWidget* parent = nullptr);
    ~CPersonComboBox() override;

    // Adds the person (null: the empty entry); returns the entry's index.
    int AddPerson(CPerson* person);
    // An entry with an empty text that carries the person (the parent shown
    // before the candidates are searched).
    int AddPlaceholder(CPerson* person);
    CPerson* GetItemPerson(int index) const;
    CPerson* GetSelectedPerson() const;
    // Selects the first entry of the person; nothing changes without one.
    void SelectPerson(const CPerson* person);

    // The drop-down's rows: the entry count (at least 2) plus 2, cut to the
    // whole rows of the larger room above or below the box in its monitor's
    // work area when they do not fit.
    void AdjustDropDownHeight();
    int GetDropDownRows() const { return m_nDropDownRows; }
    int GetItemHeight() const;

    // Draws an entry in the draw state, in the list part or in the selection
    // field; returns the left edge of the name (-1 when nothing was drawn).
    int DrawItem(QPainter* painter, int index, const QRect& rect, int state, bool listPart) const;

    void showPopup() override;

signals:
    // The list is about to drop down.
    void DroppingDown();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool IsSorted() const;

    CListViewTheme m_theme;
    int m_nDropDownRows = 0;
};

} // namespace Tolvhus
