// CFamilyListCtrl: a person's partner families, each row showing the other
// partner (by the person's sex as it is now) as the person lists show a
// person. A family without that partner shows only its background.
#pragma once

#include "app/controls/ListControls.h"

namespace Tolvhus {

class CFamily;
class CPerson;

class CFamilyListCtrl : public CSingleSelectionListCtrl {
    Q_OBJECT
public:
    explicit CFamilyListCtrl(QWidget* parent = nullptr);
    ~CFamilyListCtrl() override;

    // Stores the person, removes every column and row, and makes the single
    // column "Familjer" as wide as the client area.
    void SetPerson(CPerson* person);
    void AddFamily(CFamily* family);
    void RemoveFamily(CFamily* family);
    CFamily* GetFamilyAt(int row) const;
    CFamily* GetSelectedFamily() const;
    // The partner a row shows; null when the family has no other partner.
    CPerson* GetShownPartner(int row) const;

    // Draws one cell as the list shows it.
    void DrawCell(QPainter* painter, int row, int column, const QRect& cell) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    CListViewTheme m_theme;
    CPerson* m_pPerson = nullptr;
};

} // namespace Tolvhus
