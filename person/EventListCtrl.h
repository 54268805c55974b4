// CEventListCtrl: the three-column list of a person's events on the events
// page: the type with its icon (a family event with the partner's name), the
// date and the place. It shows the events of a working list that the page
// owns, kept in the program's event order, and carries out the event
// commands on that list: new, edit, delete and change type. It never writes
// into the person; it only marks itself modified.
#pragma once

#include "app/controls/ListControls.h"

#include <QHash>

#include <cstdint>

namespace Tolvhus {

class CEvent;
class CEvents;
class CFamilies;
class CFamily;
class CPerson;

// The family a working copy of a family event belongs to.
using EventOrigins = QHash<const CEvent*, CFamily*>;

class CEventListCtrl : public CSingleSelectionListCtrl {
    Q_OBJECT
public:
    explicit CEventListCtrl(QWidget* parent = nullptr);
    ~CEventListCtrl() override;

    // Binds the list to the working list, the person and the partner
    // families, and fills it; the row of the event at `position` of the
    // working list is selected. `origins` (may be null) records the family
    // of each family event; the list keeps it up to date.
    void SetEvents(CEvents* events, int position, CPerson* person, CFamilies* families,
                   EventOrigins* origins = nullptr);
    void InsertEvent(CEvent* event);
    void SelectEvent(const CEvent* event);
    CEvent* GetEventAt(int row) const;
    CEvent* GetSelectedEvent() const;
    // The rows in the program's event order.
    void SortEvents();
    // The cell texts as drawn.
    QString GetCellText(int row, int column) const;

    bool NewEvent();
    bool EditSelectedEvent();
    bool DeleteSelectedEvent();
    bool ChangeSelectedEventType();

    // Copy and paste of one personal event through the clipboard format
    // "Ovrelund-GEDCOM55-Event" (GEDCOM 5.5 text of a scratch person, so
    // that places and sources travel by name). Paste returns true when an
    // event was taken over.
    void Copy();
    bool Paste();

    bool IsModified() const { return m_bModified; }
    void SetModified(bool modified) { m_bModified = modified; }

    // The program-wide column widths (0 until a list closed).
    static int GetColumnWidth(int column);
    static void ResetColumnWidths();
    // Remembers this list's widths for the next list of the run.
    void SaveColumnWidths();

    // The family of a partner of the person (the first family whose other
    // partner is it; null partner: the first family without one).
    CFamily* FindFamilyOfPartner(const CPerson* partner) const;

signals:
    // The context menu at a point of the viewport.
    void contextMenuAt(const QPoint& global);

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;
    void hideEvent(QHideEvent* event) override;

    // The dialogs; tests answer them.
    virtual int RunNewEventDialog(CEvent& result);
    virtual int RunEditEventDialog(CEvent& event, const QString& title);
    virtual int RunSelectTypeDialog(int32_t& type, bool birthAllowed, bool deathAllowed);
    virtual bool ConfirmDelete();

private:
    void UpdateRowTexts(int row);

    CPerson* m_pPerson = nullptr;
    CFamilies* m_pFamilies = nullptr;
    CEvents* m_pEvents = nullptr;
    EventOrigins* m_pOrigins = nullptr;
    bool m_bModified = false;
    CListViewTheme m_theme;
};

// A new copy of an event: its note and citation copied, its place shared.
// Throws CException code 1 when memory runs out.
CEvent* NewEventCopy(const CEvent& event);

} // namespace Tolvhus
