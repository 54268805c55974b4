// CPersonListCtrl: a single-column, single-selection list of persons, each
// row the person's display name with dates.
#pragma once

#include "app/controls/ListControls.h"

#include <QString>

#include <cstdint>
#include <vector>

namespace Tolvhus {

class CPerson;
class CPersons;

class CPersonListCtrl : public CSingleSelectionListCtrl {
    Q_OBJECT
public:
    explicit CPersonListCtrl(QWidget* parent = nullptr);

    // Clears the list, keeps the display options and makes the single
    // column with the title over the whole width when there is none yet.
    void Reset(const QString& columnTitle, uint32_t displayOptions);
    // Replaces the rows by the persons of the collection, in its order.
    void SetPersons(const CPersons& persons);
    // The person of a row, null outside the rows.
    CPerson* GetPersonAt(int row) const;
    CPerson* GetSelectedPerson() const;
    // The row of the person, -1 when it is not listed.
    int FindPerson(const CPerson* person) const;
    uint32_t GetDisplayOptions() const { return m_nDisplayOptions; }

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    std::vector<CPerson*> m_persons;
    uint32_t m_nDisplayOptions = 0;
    bool m_bHasColumn = false;
};

} // namespace Tolvhus
