// The check list of event types that reports, exports and the search offer:
// the fixed types in a set order, then the archive's own event types. The
// choice is kept in the settings under the owning dialog's key and can be
// read after the dialog's window has ended.
#pragma once

#include "app/controls/SimpleCheckListBox.h"
#include "model/EventType.h"

#include <QPointer>

namespace Tolvhus {

class CEventTypeCheckListBox : public CSimpleCheckListBox {
    Q_OBJECT
public:
    explicit CEventTypeCheckListBox(QWidget* parent = nullptr);

    // Appends an item named after the type, with the type as item data.
    void AddEventType(int32_t type);
    // Empties the list and lists the fixed types, then the own ones.
    void FillEventTypes();
    // Appends the own personal (200) and family (201) event names of the
    // archive that the list does not show yet.
    void AddOwnEventTypes();

    // The choice: from the list while its window exists, afterwards the
    // copy taken when the window ended.
    CEventClasses GetEventClasses() const;

    // Fills the list, checks every item with the flag, then applies the
    // choice stored under "<ownerKey>\Types".
    void LoadSettings(const QString& ownerKey, bool checkAll);
    // Rewrites "<ownerKey>\Types\00000" ... from the current choice.
    void SaveSettings(const QString& ownerKey);

    // The window ends: the choice is copied for later reading. Runs by
    // itself when the dialog that holds the list ends.
    void OnDestroy();
    bool IsWindowAlive() const { return !m_bDestroyed; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void WatchDialog();

    CEventClasses m_storedCopy;
    bool m_bDestroyed = false;
    QPointer<QWidget> m_pWatched;
};

} // namespace Tolvhus
