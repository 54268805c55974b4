// CPersonDialog: the modal sheet in which one person is created or edited.
// It holds the pages in their tab order (general, events, note, pictures,
// links, to-do) and a working copy of the person with its families and
// their events (PersonEdit). Each page edits one part of the copy and writes
// it into the copy at OK or Apply; after every page the sheet commits the
// copy through the open archive in one step. Cancel drops the copy. The
// sheet keeps whether changes are pending and whether anything was written,
// asks before pending changes are thrown away, and reports IDOK when
// anything was written.
//
// The general, note and to-do pages are the sheet's own; the events,
// pictures and links pages are registered by the code that makes them
// (RegisterPage), each at its tab and with the start-page name that opens it.
#pragma once

#include "app/controls/ResizableDialog.h"

#include <QString>

#include <cstdint>
#include <functional>
#include <memory>

namespace Tolvhus {

class CEvent;
class CFamilies;
class CMultimedia;
class CPerson;
class PersonEdit;

class CPersonDialog : public CResizablePropertySheet {
    Q_OBJECT
public:
    // The tabs in their order.
    enum Tab : int { TabGeneral = 1, TabEvents = 2, TabNote = 3, TabPhotos = 4, TabLinks = 5, TabToDo = 6 };

    // What a registered page is made from: the person, the dialog's working
    // copy (which lists every family of the person, with or without a
    // partner, as the general page keeps them), and the preselection.
    struct PageContext {
        CPerson* m_pPerson = nullptr;
        PersonEdit* m_pEdit = nullptr;
        CEvent* m_pSelectedEvent = nullptr;
        CMultimedia* m_pSelectedMultimedia = nullptr;
    };
    using PageFactory = std::function<Platform::CPropertyPage*(const PageContext& context)>;
    // Registers the page of a tab (2, 4 or 5) and the start-page name that
    // opens it ("Events", "Photos", "Links"); a later registration replaces
    // an earlier one, a null factory removes it.
    static void RegisterPage(int tab, const QString& startPageName, PageFactory factory);

    explicit CPersonDialog(const QString& caption, QWidget* parent = nullptr);
    ~CPersonDialog() override;

    void SetPerson(CPerson* person) { m_pPerson = person; }
    CPerson* GetPerson() const { return m_pPerson; }
    // The working copy while the sheet runs, else null.
    PersonEdit* GetEdit() const { return m_pEdit.get(); }
    // "Events", "Note", "Photos", "Links" (exactly); anything else opens the
    // general page.
    void SetStartPage(const QString& name) { m_strStartPage = name; }
    void SetSelectedEvent(CEvent* event) { m_pSelectedEvent = event; }
    void SetSelectedMultimedia(CMultimedia* multimedia) { m_pSelectedMultimedia = multimedia; }
    void SetAllowSexChange(bool on) { m_bAllowSexChange = on; }
    void SetAllowParentChange(bool on) { m_bAllowParentChange = on; }
    void SetAllowFamilyChange(bool on) { m_bAllowFamilyChange = on; }

    // Runs the sheet: IDOK when any page wrote into the person, else
    // IDCANCEL; IDCANCEL at once, showing nothing, without a person.
    int DoModal();

    // The pages' reports: changes pending, and a page written.
    void SetModified(bool modified) { m_bModified = modified; }
    bool IsPersonModified() const { return m_bModified; }
    void OnPageApplied();
    bool IsApplied() const { return m_bApplied; }
    // The cancel question; true when the sheet may close.
    bool QueryCancel();

    // The sheet of a page, or null.
    static CPersonDialog* Of(const Platform::CPropertyPage* page);

protected:
    bool OnInitDialog() override;
    void OnKickIdle() override;
    // Commits the working copy after every page wrote its part.
    void OnPagesApplied() override;

private:
    CPerson* m_pPerson = nullptr;
    std::unique_ptr<PersonEdit> m_pEdit;
    QString m_strStartPage;
    CEvent* m_pSelectedEvent = nullptr;
    CMultimedia* m_pSelectedMultimedia = nullptr;
    bool m_bAllowSexChange = false;
    bool m_bAllowParentChange = false;
    bool m_bAllowFamilyChange = false;
    bool m_bModified = false;
    bool m_bApplied = false;
};

} // namespace Tolvhus
