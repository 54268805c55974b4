// The document's commands that create persons: a new father or mother of a
// person, edited in the person dialog before it joins the archive.
#include "app/AppIds.h"
#include "app/Doc.h"
#include "app/PersonDialogHooks.h"
#include "foundation/Resources.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Window.h"

namespace Tolvhus {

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
    if (!child || !persons)
        return false;
    // The full siblings get the same parent, but only once it is kept.
    CFamily* family = child->GetFamilyAsChild();
    const int64_t place = family ? family->GetChildren().Find(child) : -1;
    CPersons siblings;
    if (family)
        for (CPerson* sibling : family->GetChildren())
            if (sibling && sibling != child)
                siblings.Add(sibling);

    CPerson* parent = NewPerson();
    parent->SetSex(father ? CPerson::Man : CPerson::Woman);
    if (father)
        child->SetFather(parent, LinkBreakEmptyCouple);
    else
        child->SetMother(parent, LinkBreakEmptyCouple);
    persons->InsertSorted(parent);

    CPersonDialogOptions options;
    options.m_strCaption = FormatResString1(father ? IDS_FATHER_OF : IDS_MOTHER_OF, child->GetNameText().ToString());
    options.m_strStartPage = QStringLiteral("Name");
    if (RunPersonDialog(parent, options) != Platform::IDOK) {
        // No trace: the links undone, the child back at its place among its
        // siblings, the person gone.
        parent->RemoveAllLinks(LinkBreakEmptyCouple);
        if (family && child->GetFamilyAsChild() == family && place >= 0) {
            CPersons& children = family->GetChildren();
            children.Remove(child);
            children.InsertAt(std::min<int64_t>(place, children.GetCount()), child);
        }
        persons->Remove(parent);
        delete parent;
        return false;
    }

    persons->Remove(parent);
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

} // namespace Tolvhus
