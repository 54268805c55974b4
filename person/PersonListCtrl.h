// CPersonListCtrl: an owner-data list of persons. The rows are a pointer
// array (a row may be null); only the visible rows are drawn, each as the
// catalog draws a person: colour mark, bookmark, relation and sex symbols and
// the display name with dates. Typing finds a row by the beginning of a name.
// With a second column the divider keeps both columns usable.
#pragma once

#include "app/PersonCell.h"
#include "app/controls/ListViewTheme.h"
#include "app/controls/SingleSelectionListView.h"
#include "model/Persons.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CPerson;

class CPersonListCtrl : public CSingleSelectionListView {
    Q_OBJECT
public:
    // What a row without a person shows.
    enum NoPersonIcon : int { NoPersonMan = 0, NoPersonWoman = 1, NoPersonNone = 2 };

    explicit CPersonListCtrl(QWidget* parent = nullptr);
    ~CPersonListCtrl() override;

    // Stores the options, empties the rows and, when the list has no column
    // yet, inserts the column with the title as wide as the client area.
    void Reset(const QString& columnTitle, int noPersonIcon, bool showBookmark, bool showRelation, bool showSex);
    void AddPerson(CPerson* person);
    // The rows become the collection's persons (pointers copied), with its
    // sort-key kind.
    void SetPersons(const CPersons& persons);
    void RemoveAll();
    // Removes the row and selects the one before it, or row 0 when the
    // first row went and rows remain.
    void RemoveAt(int row);

    // The person of a row; null outside the rows and for an empty row.
    CPerson* GetPersonAt(int row) const;
    CPerson* GetSelectedPerson() const;
    // The first row of the person, -1 when it is not listed.
    int FindPerson(const CPerson* person) const;
    const CPersons& GetPersons() const { return m_persons; }

    int GetNoPersonIcon() const { return m_nNoPersonIcon; }
    const CPersonCellSlots& GetSlots() const { return m_slots; }

    void DrawCell(QPainter* painter, int row, int column, const QRect& cell) const override;
    int FindItem(const QString& text, int start) const override;

private:
    CListViewTheme m_theme;
    CPersonCellSlots m_slots;
    int m_nNoPersonIcon = NoPersonNone;
    CPersons m_persons;
};

} // namespace Tolvhus
