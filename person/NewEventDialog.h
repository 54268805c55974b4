// CNewEventDialog ("Ny händelse"): a new event for a person. The user picks
// the type in a list of types with icons (the type most likely missing is
// preselected), the partner for a family event, and fills in the date,
// place, source and citation, cause of death and note; the caller copies the
// dialog's event after OK. CSelectEventTypeDialog ("Ändra typ av händelse"):
// another type of the same kind for an existing event.
#pragma once

#include "person/EventDialogBase.h"

#include "model/Persons.h"

#include <QList>

namespace Tolvhus {

class CAdvancedListCtrl;
class CEvents;
class CPersonListCtrl;

// Appends a row for the type: its icon and name, the type as item data.
void AddEventTypeItem(CAdvancedListCtrl* list, QList<QIcon>& images, int32_t type);

class CNewEventDialog : public CEventDialogBase {
    Q_OBJECT
public:
    explicit CNewEventDialog(QWidget* parent = nullptr);
    ~CNewEventDialog() override;

    // The person's working event list (not owned); without it the dialog
    // opens empty.
    void SetEvents(CEvents* events) { m_pEvents = events; }
    // A possible partner (null for a family without the other partner).
    void AddPartner(CPerson* partner) { m_partners.Add(partner); }

    // A row of the type list became selected.
    void OnTypeChanged();

    CAdvancedListCtrl* GetTypeList() const { return m_pTypes; }
    CPersonListCtrl* GetPartnerList() const { return m_pPartners; }
    // The types of the list's rows, in order.
    QList<int32_t> GetListedTypes() const;

protected:
    bool OnInitDialog() override;

private:
    CEvents* m_pEvents = nullptr;
    CPersons m_partners;
    CAdvancedListCtrl* m_pTypes = nullptr;
    CPersonListCtrl* m_pPartners = nullptr;
    QList<QIcon> m_images;
};

class CSelectEventTypeDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CSelectEventTypeDialog(QWidget* parent = nullptr);
    ~CSelectEventTypeDialog() override;

    void SetType(int32_t type) { m_nType = type; }
    int32_t GetType() const { return m_nType; }
    void SetBirthAllowed(bool allowed) { m_bBirthAllowed = allowed; }
    void SetDeathAllowed(bool allowed) { m_bDeathAllowed = allowed; }

    CAdvancedListCtrl* GetTypeList() const { return m_pTypes; }
    QList<int32_t> GetListedTypes() const;

protected:
    bool OnInitDialog() override;

private:
    CAdvancedListCtrl* m_pTypes = nullptr;
    QList<QIcon> m_images;
    int32_t m_nType = 0;
    bool m_bBirthAllowed = true;
    bool m_bDeathAllowed = true;
};

} // namespace Tolvhus
