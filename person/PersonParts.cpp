/*
 * Connects the person-editing windows to the rest of the program through hook interfaces and page
 * factories. InstallPersonParts hands over one hook object that runs the modal dialogs, the popup
 * hooks, and a factory for each of the events, photos and links pages. A hook call builds its
 * dialog on the stack, feeds it the input, runs it and reports how it was closed. A factory builds
 * a page and fills it from the PageContext it is given.
 */
#include "person/PersonParts.h"

#include "app/Doc.h"
#include "app/PersonDialogHooks.h"
#include "foundation/Resources.h"
#include "model/Event.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/PersonPopupHooks.h"
#include "person/ChangeSexDialog.h"
#include "person/EditEventDialog.h"
#include "person/PersonDialog.h"
#include "person/PersonEventPage.h"
#include "person/PersonIds.h"
#include "person/PersonPopups.h"
#include "person/PersonLinkPage.h"
#include "person/PersonPhotoPage.h"
#include "person/SelectSecondParentDialog.h"
#include "person/SelectSpouseDialog.h"

namespace Tolvhus {

namespace {

// Holds no state between calls, so a single object can serve them all; everything a dialog needs
// comes in through the parameters.
class CPersonDialogs : public CPersonDialogHooks {
public:
    int RunPersonDialog(CPerson* person, const CPersonDialogOptions& options) override
    {
        CPersonDialog dialog(options.m_strCaption);
        dialog.SetPerson(person);
        dialog.SetStartPage(options.m_strStartPage);
        dialog.SetSelectedEvent(options.m_pSelectedEvent);
        dialog.SetSelectedMultimedia(options.m_pSelectedMultimedia);
        dialog.SetAllowSexChange(options.m_bAllowSexChange);
        dialog.SetAllowParentChange(options.m_bAllowParentChange);
        dialog.SetAllowFamilyChange(options.m_bAllowFamilyChange);
        return dialog.DoModal();
    }
    int SelectSpouse(CPerson* person, CPerson*& spouse) override
    {
        CSelectSpouseDialog dialog;
        dialog.SetPerson(person);
        const int result = dialog.DoModal();
        // Any result but IDOK overwrites the caller's pointer with null, so a spouse passed in
        // does not survive a cancel.
        spouse = result == Platform::IDOK ? dialog.GetSpouse() : nullptr;
        return result;
    }
    int EditEvent(CEvent& event, const QString& caption) override
    {
        CEditEventDialog dialog;
        dialog.SetEvent(event);
        dialog.SetTitle(caption);
        const int result = dialog.DoModal();
        // Unlike the two selection methods, which null their output on a cancel, this one assigns
        // the event only on IDOK.
        if (result == Platform::IDOK)
            event = dialog.GetEvent();
        return result;
    }
    int SelectSecondParent(CPerson* parent, CPerson*& secondParent) override
    {
        CSelectSecondParentDialog dialog;
        dialog.SetParent(parent);
        const int result = dialog.DoModal();
        // Same rule as in SelectSpouse: null unless the dialog ended with IDOK.
        secondParent = result == Platform::IDOK ? dialog.GetSecondParent() : nullptr;
        return result;
    }
    bool ConfirmChangeSex(const CPersons& persons) override
    {
        CChangeSexDialog dialog;
        dialog.SetPersons(persons);
        // Closing the dialog with any result other than IDOK counts as a refusal.
        return dialog.DoModal() == Platform::IDOK;
    }
};

// The events page inside the person dialog: it reports its changes, its
// writing and the cancel question to the sheet around it.
class CSheetEventPage : public CPersonEventPage, private CPersonPageHost {
public:
    // The page is its own host. The base is private, so the conversion to CPersonPageHost is only
    // possible inside this class, and the constructor makes the link.
    CSheetEventPage() { SetHost(this); }

private:
    void SetPersonModified(bool modified) override
    {
        if (CPersonDialog* dialog = CPersonDialog::Of(this))
            dialog->SetModified(modified);
    }
    void OnPageApplied() override
    {
        if (CPersonDialog* dialog = CPersonDialog::Of(this))
            dialog->OnPageApplied();
    }
    bool QueryCancel() override
    {
        CPersonDialog* dialog = CPersonDialog::Of(this);
        return dialog ? dialog->QueryCancel() : true;
    }
};

} // namespace

void InstallPersonParts()
{
    CPersonDialog::RegisterPage(CPersonDialog::TabEvents, QStringLiteral("Events"),
                                [](const CPersonDialog::PageContext& context) -> Platform::CPropertyPage* {
                                    // Created with new and returned as a plain pointer; the
                                    // factory keeps no hold on the page, which belongs to the
                                    // caller from here on.
                                    auto* page = new CSheetEventPage;
                                    page->SetPerson(context.m_pPerson);
                                    page->SetEdit(context.m_pEdit);
                                    page->SetSelectedEvent(context.m_pSelectedEvent);
                                    return page;
                                });
    // Static because only its address is handed over: the object must outlive this call for later
    // hook calls to reach it.
    static CPersonDialogs s_dialogs;
    SetPersonDialogHooks(&s_dialogs);
    SetPersonPopupHooks(&GetPersonPopups());
    CPersonDialog::RegisterPage(CPersonDialog::TabPhotos, QStringLiteral("Photos"),
                                [](const CPersonDialog::PageContext& context) -> Platform::CPropertyPage* {
                                    auto* page = new CPersonPhotoPage;
                                    page->SetPerson(context.m_pPerson);
                                    page->SetEdit(context.m_pEdit);
                                    // The same selected multimedia goes to the photos page here
                                    // and to the links page below, each taking it as its start
                                    // item.
                                    page->SetStartPicture(context.m_pSelectedMultimedia);
                                    return page;
                                });
    CPersonDialog::RegisterPage(CPersonDialog::TabLinks, QStringLiteral("Links"),
                                [](const CPersonDialog::PageContext& context) -> Platform::CPropertyPage* {
                                    auto* page = new CPersonLinkPage;
                                    page->SetPerson(context.m_pPerson);
                                    page->SetEdit(context.m_pEdit);
                                    page->SetStartLink(context.m_pSelectedMultimedia);
                                    return page;
                                });
}

} // namespace Tolvhus
