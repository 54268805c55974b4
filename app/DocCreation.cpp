// The document's commands that create persons and delete them: a new person
// or a new father, mother, partner, child, brother or sister of the active
// person, edited in the person dialog before it joins the archive (Cancel
// leaves no trace of it), and deleting the active person.
#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/Doc.h"
#include "app/PersonDialogHooks.h"
#include "foundation/Exception.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "model/Families.h"
#include "model/FamilyArchive.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Window.h"

#include <algorithm>
#include <memory>

namespace Tolvhus {

namespace {

QString NameOf(const CPerson* person)
{
    return person ? person->GetNameText().ToString() : QString();
}

CPersonDialogOptions NewPersonOptions(const QString& caption)
{
    CPersonDialogOptions options;
    options.m_strCaption = caption;
    options.m_strStartPage = QStringLiteral("Name");
    return options;
}

// A new empty person in the archive, to be linked and then edited in the
// person dialog (RunNewPersonDialog), which also takes it out again on Cancel.
CPerson* NewArchivePerson(FamilyArchive& archive)
{
    return archive.AddPerson(FamilyArchive::MakePerson());
}

void SetDescendantMark(CPerson* person, bool descendant)
{
    if (descendant)
        person->SetMark(CPerson::MarkDescendantOfMain);
    else
        person->ClearMark(CPerson::MarkDescendantOfMain);
}

} // namespace

void CDoc::MapCreationCommands()
{
    Register(ID_NEW_PERSON, [this] { CreatePerson(); });
    Register(ID_NEW_FATHER, [this] { CreateFather(nullptr); });
    Register(ID_NEW_MOTHER, [this] { CreateMother(nullptr); });
    Register(ID_NEW_PARTNER, [this] { CreatePartner(); });
    Register(ID_NEW_SON, [this] { CreateChild(CPerson::Man); });
    Register(ID_NEW_DAUGHTER, [this] { CreateChild(CPerson::Woman); });
    Register(ID_NEW_BROTHER, [this] { CreateSibling(CPerson::Man); });
    Register(ID_NEW_SISTER, [this] { CreateSibling(CPerson::Woman); });
    Register(ID_DELETE_PERSON, [this] { DeleteActivePerson(); });
}

bool CDoc::RunNewPersonDialog(CPerson* person, const CPersonDialogOptions& options, int32_t cancelRule)
{
    FamilyArchive& archive = GetArchive();
    if (RunPersonDialog(person, options) != Platform::IDOK) {
        // Freed here: no view has heard of it.
        archive.RemovePerson(person, cancelRule);
        return false;
    }
    // Out again: its entered name gives it its place.
    archive.Persons().Remove(person);
    return true;
}

void CDoc::CreatePerson()
{
    CPerson* person = NewArchivePerson(GetArchive());
    CPersonDialogOptions options = NewPersonOptions(LoadResString(IDS_NEW_PERSON));
    options.m_bAllowSexChange = true;
    options.m_bAllowParentChange = true;
    options.m_bAllowFamilyChange = true;
    if (!RunNewPersonDialog(person, options, LinkBreakEmptyCouple))
        return;
    RegenerateReferenceNumbers();
    GetPersons()->InsertSorted(person);
    SetModifiedFlag(true);
    UpdateAllViewsWithHint(nullptr, HintPersonCreated, person);
    // Current and marked (hint 3), but no step of the history.
    GoToPerson(person, false);
}

bool CDoc::CreateFather(CPerson* person)
{
    return CreateParentFor(person ? person : GetActivePerson(), true);
}

bool CDoc::CreateMother(CPerson* person)
{
    return CreateParentFor(person ? person : GetActivePerson(), false);
}

bool CDoc::CreateFatherFor(CPerson* child)
{
    return CreateParentFor(child, true);
}

bool CDoc::CreateMotherFor(CPerson* child)
{
    return CreateParentFor(child, false);
}

bool CDoc::CreateParentFor(CPerson* child, bool father)
{
    CPersons* persons = GetPersons();
    // A parent already there is never displaced.
    if (!child || !persons || (father ? child->GetFather() : child->GetMother()))
        return false;
    // The full siblings get the same parent, but only once it is kept.
    CFamily* family = child->GetFamilyAsChild();
    const int64_t place = family ? family->GetChildren().Find(child) : -1;
    CPersons siblings;
    if (family)
        for (CPerson* sibling : family->GetChildren())
            if (sibling && sibling != child)
                siblings.Add(sibling);

    CPerson* parent = NewArchivePerson(GetArchive());
    parent->SetSex(father ? CPerson::Man : CPerson::Woman);
    if (father)
        child->SetFather(parent, LinkBreakEmptyCouple);
    else
        child->SetMother(parent, LinkBreakEmptyCouple);
    const CPersonDialogOptions options =
        NewPersonOptions(FormatResString1(father ? IDS_FATHER_OF : IDS_MOTHER_OF, NameOf(child)));
    if (!RunNewPersonDialog(parent, options, LinkBreakEmptyCouple)) {
        // The child back at its place among its siblings.
        if (family && child->GetFamilyAsChild() == family && place >= 0) {
            CPersons& children = family->GetChildren();
            children.Remove(child);
            children.InsertAt(std::min<int64_t>(place, children.GetCount()), child);
        }
        return false;
    }

    RegenerateReferenceNumbers();
    persons->InsertSorted(parent);
    // The main person carries no ancestor mark of its own: its new parent
    // is an ancestor all the same.
    if (child->HasMark(CPerson::MarkAncestorOfMain) || child == Tolvhus::GetMainPerson())
        parent->SetMark(CPerson::MarkAncestorOfMain);
    else
        parent->ClearMark(CPerson::MarkAncestorOfMain);
    for (CPerson* sibling : siblings) {
        if (father)
            sibling->SetFather(parent, LinkBreakEmptyCouple);
        else
            sibling->SetMother(parent, LinkBreakEmptyCouple);
    }
    SetModifiedFlag(true);
    UpdateAllViewsWithHint(nullptr, HintFamilyMemberCreated, parent);
    return true;
}

void CDoc::CreatePartner()
{
    CPerson* active = GetActivePerson();
    if (!active)
        return;
    CPerson* partner = NewArchivePerson(GetArchive());
    if (active->GetSex() == CPerson::Man)
        partner->SetSex(CPerson::Woman);
    else if (active->GetSex() == CPerson::Woman)
        partner->SetSex(CPerson::Man);
    active->CreateFamilyWith(partner);
    const CPersonDialogOptions options = NewPersonOptions(
        FormatResString1(active->GetSex() == CPerson::Woman ? IDS_NEW_HUSBAND_FOR : IDS_NEW_WIFE_FOR, NameOf(active)));
    if (!RunNewPersonDialog(partner, options, LinkBreakEmptyCouple))
        return;
    GetPersons()->InsertSorted(partner);
    SetModifiedFlag(true);
    UpdateAllViewsWithHint(nullptr, HintFamilyMemberCreated, partner);
}

void CDoc::CreateChild(int32_t sex)
{
    CPerson* active = GetActivePerson();
    if (!active)
        return;
    CPerson* main = Tolvhus::GetMainPerson();
    bool descendant = active == main || active->HasMark(CPerson::MarkDescendantOfMain);
    // The second parent: none, the other partner of the only family (who
    // may be missing), or the user's choice among several families.
    CPerson* second = nullptr;
    const CFamilies* own = active->GetOwnFamilies();
    if (own && own->GetCount() == 1) {
        second = active->GetOtherPartner(own->GetAt(0));
    } else if (own && own->GetCount() > 1) {
        if (SelectSecondParent(active, second) != Platform::IDOK)
            return;
    }

    CPerson* child = NewArchivePerson(GetArchive());
    child->SetSex(sex);
    bool werePartners = false;
    CPersonDialogOptions options = NewPersonOptions(QString());
    if (second) {
        descendant = descendant || second == main || second->HasMark(CPerson::MarkDescendantOfMain);
        werePartners = active->IsPartnerOf(second);
        const bool activeIsFather = active->GetSex() == CPerson::Man || second->GetSex() == CPerson::Woman;
        CPerson* father = activeIsFather ? active : second;
        CPerson* mother = activeIsFather ? second : active;
        child->SetFather(father, LinkBreakEmptyCouple);
        child->SetMother(mother, LinkBreakEmptyCouple);
        options.m_strCaption = FormatResString2(sex == CPerson::Man ? IDS_NEW_SON_OF_TWO : IDS_NEW_DAUGHTER_OF_TWO,
                                                NameOf(father), NameOf(mother));
    } else {
        if (active->GetSex() == CPerson::Man)
            child->SetFather(active, LinkBreakEmptyCouple);
        else
            child->SetMother(active, LinkBreakEmptyCouple);
        options.m_strCaption =
            FormatResString1(sex == CPerson::Man ? IDS_NEW_SON_OF : IDS_NEW_DAUGHTER_OF, NameOf(active));
    }
    // Cancel keeps a couple that was there before and dissolves one made
    // for this child.
    if (!RunNewPersonDialog(child, options, werePartners ? LinkKeepEmptyCouple : LinkBreakEmptyCouple))
        return;
    GetPersons()->InsertSorted(child);
    child->SortSiblings();
    SetDescendantMark(child, descendant);
    SetModifiedFlag(true);
    UpdateAllViewsWithHint(nullptr, HintFamilyMemberCreated, child);
}

void CDoc::CreateSibling(int32_t sex)
{
    CPerson* active = GetActivePerson();
    if (!active)
        return;
    const bool descendant = active != Tolvhus::GetMainPerson() && active->HasMark(CPerson::MarkDescendantOfMain);
    CPerson* sibling = NewArchivePerson(GetArchive());
    sibling->SetSex(sex);
    if (CPerson* father = active->GetFather())
        sibling->SetFather(father, LinkBreakEmptyCouple);
    if (CPerson* mother = active->GetMother())
        sibling->SetMother(mother, LinkBreakEmptyCouple);
    const CPersonDialogOptions options =
        NewPersonOptions(FormatResString1(sex == CPerson::Man ? IDS_NEW_BROTHER_OF : IDS_NEW_SISTER_OF, NameOf(active)));
    if (!RunNewPersonDialog(sibling, options, LinkBreakEmptyCouple))
        return;
    GetPersons()->InsertSorted(sibling);
    sibling->SortSiblings();
    SetDescendantMark(sibling, descendant);
    SetModifiedFlag(true);
    UpdateAllViewsWithHint(nullptr, HintFamilyMemberCreated, sibling);
}

void CDoc::DeleteActivePerson()
{
    CPerson* person = GetActivePerson();
    if (!person)
        return;
    if (AskYesNoDontShowAgain(FormatResString1(IDS_ASK_DELETE_PERSON, NameOf(person)), AnswerNo) != AnswerYes)
        return;
    // The main-person menu item follows when the main or the marked person
    // goes.
    const bool menuChanges = (person == Tolvhus::GetMainPerson() && GetMarkedPerson() != nullptr)
                             || GetMarkedPerson() == person;
    // Numbers counted from a person who is gone would mislead: they go as
    // when the main person is unmade.
    const std::unique_ptr<CPerson> removed = GetArchive().RemovePerson(person, LinkAskAboutEmptyCouple);
    if (menuChanges)
        SetMarkedPerson(GetMarkedPerson());
    m_history.Remove(person);
    // The views let go of the person while it can still be read.
    UpdateAllViewsWithHint(nullptr, HintPersonDeleted, person);
    SetModifiedFlag(true);
}

} // namespace Tolvhus
