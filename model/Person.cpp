/*
 * Links persons and families in both directions: a person points to the family where it is a child
 * and lists those where it is a partner, while a family names its husband, wife and children.
 * SetParent and RemoveAllLinks change both sides together, making or discarding families as
 * children move. The relative queries read these links and build their lists by walking from
 * person to family and on to its members. Loading and storing run in steps that must mirror each
 * other. A CRelativesMemo, while one is alive on the thread, lets GetHalfSiblings reuse lists
 * already built.
 */
#include "model/Person.h"
#include "model/RelativesMemo.h"

#include "dates/Calendar.h"
#include "foundation/Exception.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "dates/ArchiveVersion.h"
#include "model/LoadingState.h"
#include "model/Family.h"
#include "model/FamilyArchive.h"
#include "model/PersonDialogHooks.h"
#include "model/PersonIdentification.h"
#include "model/PersonSettings.h"

#include <new>

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CPerson, CObject, 1)

namespace {

constexpr uint32_t kAskBreakCouple = 40105;

// The partner in the given role: the husband for the father's side.
CPerson* Role(const CFamily* family, bool husband)
{
    // A missing family gives null, so SetParent can ask for both roles before it knows whether the
    // person has parents.
    return family ? (husband ? family->GetHusband() : family->GetWife()) : nullptr;
}

// Used for the family's side of the link; callers change the person's own list separately, with
// AddFamily or RemoveFromOwnFamilies.
void SetRole(CFamily* family, bool husband, CPerson* person)
{
    if (husband)
        family->SetHusband(person);
    else
        family->SetWife(person);
}

void RemoveFromOwnFamilies(CPerson* person, CFamily* family)
{
    if (person && person->GetOwnFamilies())
        person->GetOwnFamilies()->Remove(family);
}

// Takes the family out of the archive's list and frees it. Children that
// still name it as their family lose it, so nothing points to it afterwards.
void DiscardFamily(CFamily* family)
{
    DiscardUnlinkedFamily(family);
}

CFamily* MakeFamily()
{
    // The unique_ptr holds the family until the archive's list has taken it, so an exception from
    // Add frees it instead of leaking it.
    std::unique_ptr<CFamily> family = FamilyArchive::MakeFamily();
    if (CFamilies* archive = GetArchiveFamilies())
        archive->Add(family.get());
    return family.release();
}

bool IsOnlyChild(const CFamily* family, const CPerson* person)
{
    const CPersons& children = family->GetChildren();
    // An empty list also counts: the question is whether the family would have no children left
    // once this person is gone.
    return children.GetCount() == 0 || (children.GetCount() == 1 && children.GetAt(0) == person);
}

bool HasContent(const CFamily* family)
{
    // Events or notes are reason enough for SetParent to keep a couple's family after its last
    // child has left, as discarding it would lose them.
    return !family->GetEvents().IsEmpty() || family->HasAnyNotes();
}

// The first own family of the person whose partner in the role is null.
CFamily* FindFamilyWithout(const CPerson* person, bool husband)
{
    if (!person || !person->GetOwnFamilies())
        return nullptr;
    for (CFamily* family : *person->GetOwnFamilies())
        if (family && !Role(family, husband))
            return family;
    return nullptr;
}

void AppendAll(CPersons& to, const CPersons& from)
{
    // The qualified call takes the base array's Add and passes over what CPersons itself declares
    // under that name.
    for (CPerson* person : from)
        to.CPointerArray<CPerson>::Add(person);
}

// Follows partners to their other families, and so on: if A has a family with B, and B another
// with C, starting from A collects both.
void CollectFamilies(const CPerson* person, CFamilies& collected)
{
    if (!person->GetOwnFamilies())
        return;
    for (CFamily* family : *person->GetOwnFamilies()) {
        if (!family || collected.Contains(family))
            continue;
        // Added before the recursion, because the partner lists the same family; the Contains test
        // then stops the walk from running in circles.
        collected.Add(family);
        if (family->GetHusband() && family->GetHusband() != person)
            CollectFamilies(family->GetHusband(), collected);
        if (family->GetWife() && family->GetWife() != person)
            CollectFamilies(family->GetWife(), collected);
    }
}

} // namespace

// With withoutFamilies set the list pointer stays null, which is why the methods of this class
// test it before use.
CPerson::CPerson(bool withoutFamilies)
{
    m_lastChanged.Copy(CDate::TodayCached());
    if (!withoutFamilies)
        m_pOwnFamilies.reset(NewFamilies());
}

// Events and multimedia items belong to the person and go with it. The families are not deleted
// here, since a partner or child may still point to them.
CPerson::~CPerson()
{
    m_events.DeleteAll();
    m_multimedias.DeleteAll();
}

void CPerson::SetNote(const CNote& note)
{
    SetOwnedNote(m_pNote, note);
}

void CPerson::SetToDoNote(const CNote& note)
{
    // The public text alone decides here: a to-do note with nothing but confidential text removes
    // the stored one, whereas SetNote looks at both parts.
    SetOwnedNote(m_pToDoNote, note, 0);
}

// ---------------------------------------------------------------- archive

void CPerson::Serialize(CArchive& ar)
{
    ar.SerializeInSteps(this);
}

// Returns true while steps remain. The phase is advanced as it is read, so the next call takes the
// next step. The first two steps each end with the family object, and nothing may be written or
// read after it in the same step. A change to one branch needs the same change in the other,
// guarded by an archive version when loading.
bool CPerson::SerializeStep(CArchive& ar, CArchiveStep& step)
{
    enum { FamilyAsChild, OwnFamilies, Rest };
    if (ar.IsStoring()) {
        switch (step.m_nPhase++) {
        case FamilyAsChild:
            ar << m_strReferenceNumber;
            ar << uint8_t(m_nSex == Woman ? 1 : 0);
            ar << m_strGivenNames << m_strSurnames << m_strTitle << m_strOccupations;
            ar.WriteObjectEndingStep(m_pFamilyAsChild);
            return true;
        case OwnFamilies:
            ar.WriteObjectEndingStep(m_pOwnFamilies.get());
            return true;
        default:
            ar.WriteObject(m_pNote.get());
            m_lastChanged.Serialize(ar);
            m_events.Serialize(ar);
            m_multimedias.Serialize(ar);
            ar.WriteObject(m_pToDoNote.get());
            ar << m_nFlags;
            return false;
        }
    }

    switch (step.m_nPhase++) {
    case FamilyAsChild: {
        uint8_t sex = 0;
        ar >> m_strReferenceNumber >> sex;
        // Any byte other than 1 loads as Man, the reverse of the 1 or 0 written when storing.
        m_nSex = sex == 1 ? Woman : Man;
        // Names, titles and occupations recur: equal ones share their text.
        ar.ReadSharedText(m_strGivenNames);
        ar.ReadSharedText(m_strSurnames);
        ar.ReadSharedText(m_strTitle);
        ar.ReadSharedText(m_strOccupations);
        if (ArchiveVersionBelow(u"0.4")) {
            // The oldest archives kept a place here; it is not used.
            CPlace* place = nullptr;
            // Read although unused, because the family as child follows it in the stream.
            ar >> place;
        }
        ReadEndingStep(ar, m_pFamilyAsChild);
        return true;
    }
    case OwnFamilies:
        ReadOwnedEndingStep(ar, m_pOwnFamilies);
        return true;
    default:
        break;
    }

    ReadOwned(ar, m_pNote);
    auto readEvents = [&] {
        // Set before the events load, so code running during that load can tell whose events they
        // are. The names are already there from the first step.
        g_strLoadingPersonName = m_strGivenNames + u' ' + m_strSurnames;
        m_events.Serialize(ar);
    };
    // The layout grew with the versions: up to 0.1 only the events follow the note; later the
    // change date comes before them, exactly 0.5 adds photos, above 0.5 multimedia items, and
    // above 2.2 the to-do note and the flags.
    if (ArchiveVersionUpTo(u"0.1")) {
        readEvents();
    } else {
        m_lastChanged.LoadWithoutQualifier(ar);
        readEvents();
        if (CompareArchiveVersion(u"0.5") == 0) {
            // Pictures of that version are dropped.
            CPhotos photos;
            // The photos must be read to get past them. The array's objects are freed by
            // DeleteAll, so a failure halfway has to free those read so far before the exception
            // goes on.
            try {
                photos.Serialize(ar);
            } catch (...) {
                photos.DeleteAll();
                throw;
            }
            photos.DeleteAll();
        } else if (ArchiveVersionAbove(u"0.5")) {
            m_multimedias.Serialize(ar);
        }
        if (ArchiveVersionAbove(u"2.2")) {
            ReadOwned(ar, m_pToDoNote);
            ar >> m_nFlags;
        }
        // The bit is stored along with the others but dropped here, so a bookmark does not survive
        // loading.
        m_nFlags &= ~FlagBookmark;
    }
    // Every person read offers its texts to the completion sets.
    AddToAutoCompleteLists();
    AddCauseOfDeathToList();
    return false;
}

void ReadPersonObject(CArchive& ar, CPerson*& person)
{
    ar >> person;
}

CPerson* NewPerson()
{
    // Built without its family list first, so that the guard already owns the person when
    // NewFamilies runs and an exception there frees it.
    CPerson* person = new (std::nothrow) CPerson(true);
    if (!person)
        ThrowOutOfMemory();
    std::unique_ptr<CPerson> guard(person);
    person->m_pOwnFamilies.reset(NewFamilies());
    return guard.release();
}

// ---------------------------------------------------------------- plausibility

bool CPerson::CanBeFather(const CPerson* candidate) const
{
    // The person is the child and the candidate the possible father. What follows can only rule
    // him out: dates that are missing or unusable leave him possible.
    if (!candidate || candidate == this || candidate->GetSex() != Man)
        return false;
    const CCalendarSwedish swedish;
    const CDate birth = GetEventDate(EventBirth);
    const CDate fatherDeath = candidate->GetEventDate(EventDeath);
    if (IsDateUsableForAge(birth) && IsDateUsableForAge(fatherDeath)) {
        const CDateDifference d = fatherDeath.GetDifference(swedish, birth);
        // A father may have died up to a year before the birth. A difference of -300 days passes
        // and -400 fails, while an inexact date giving -400 to -100 passes, as both ends must lie
        // below the limit.
        if (d.m_nKind != CDateDifference::None && d.GetMinDays() < -365 && d.GetMaxDays() < -365)
            return false;
    }
    const CDate death = GetEventDate(EventDeath);
    const CDate fatherBirth = candidate->GetEventDate(EventBirth);
    if (IsDateUsableForAge(death) && IsDateUsableForAge(fatherBirth)) {
        const CDateDifference d = fatherBirth.GetDifference(swedish, death);
        // Even the smallest possible difference must be positive, so he is ruled out when he was
        // certainly born after the child's death.
        if (d.m_nKind != CDateDifference::None && d.GetMinDays() > 0)
            return false;
    }
    // The age is a range, and he fails when all of it lies outside the limits: with a lower limit
    // of 15, an age of 13 to 16 would pass.
    const CDateDifference age = candidate->GetAgeAt(birth);
    if (age.m_nKind != CDateDifference::None
        && (age.GetMaxYears() < g_nMinMaleAgeAtChildbirth || age.GetMinYears() > g_nMaxMaleAgeAtChildbirth))
        return false;
    return true;
}

bool CPerson::CanBeMother(const CPerson* candidate) const
{
    if (!candidate || candidate == this || candidate->GetSex() != Woman)
        return false;
    const CCalendarSwedish swedish;
    const CDate birth = GetEventDate(EventBirth);
    const CDate motherDeath = candidate->GetEventDate(EventDeath);
    if (IsDateUsableForAge(motherDeath) && IsDateUsableForAge(birth)) {
        const CDateDifference d = motherDeath.GetDifference(swedish, birth);
        // Unlike the father, the mother gets no allowance: she fails when even the latest possible
        // difference puts her death before the birth. Death on the day of birth gives 0 and
        // passes.
        if (d.m_nKind != CDateDifference::None && d.GetMaxDays() < 0)
            return false;
    }
    const CDate death = GetEventDate(EventDeath);
    const CDate motherBirth = candidate->GetEventDate(EventBirth);
    if (IsDateUsableForAge(death) && IsDateUsableForAge(motherBirth)) {
        const CDateDifference d = motherBirth.GetDifference(swedish, death);
        if (d.m_nKind != CDateDifference::None && d.GetMinDays() > 0)
            return false;
    }
    const CDateDifference age = candidate->GetAgeAt(birth);
    if (age.m_nKind != CDateDifference::None
        && (age.GetMaxYears() < g_nMinFemaleAgeAtChildbirth || age.GetMinYears() > g_nMaxFemaleAgeAtChildbirth))
        return false;
    return true;
}

bool CPerson::CanBePartner(const CPerson* candidate) const
{
    // Equal sexes also rule out the person itself as its own partner.
    if (!candidate || candidate->GetSex() == GetSex())
        return false;
    const CCalendarSwedish swedish;
    // A missing birth falls back to the earliest date there is, and a missing death below to the
    // latest, so an unknown date rules nobody out.
    auto earliest = [&](const CPerson* p) {
        const CDate birth = p->GetEventDate(EventBirth);
        return IsDateUsableForAge(birth) ? birth.GetEarliestDate(swedish) : CDate::GetMinDate();
    };
    auto latest = [&](const CPerson* p) {
        const CDate death = p->GetEventDate(EventDeath);
        return IsDateUsableForAge(death) ? death.GetLatestDate(swedish) : CDate::GetMaxDate();
    };
    // The two lives must be able to overlap. If one was dead by 1750 at the latest and the other
    // born in 1760 at the earliest, they cannot have been partners; both directions are tested.
    if (IsDateBefore(latest(candidate), earliest(this)) || IsDateBefore(latest(this), earliest(candidate)))
        return false;
    return true;
}

// ---------------------------------------------------------------- families and parents

void CPerson::AddFamily(CFamily* family)
{
    // Changes the person's list only and skips a family already in it; the role in the family is
    // set by the caller.
    if (m_pOwnFamilies && !m_pOwnFamilies->Contains(family))
        m_pOwnFamilies->Add(family);
}

bool CPerson::CreateFamilyWith(CPerson* partner)
{
    if (!partner || !m_pOwnFamilies || IsPartnerOf(partner))
        return false;
    CFamily* family = MakeFamily();
    // This person's sex decides both roles, and the partner takes the other one.
    family->SetHusband(m_nSex == Man ? this : partner);
    family->SetWife(m_nSex == Man ? partner : this);
    AddFamily(family);
    partner->AddFamily(family);
    return true;
}

CPerson* CPerson::GetOtherPartner(const CFamily* family) const
{
    if (!family)
        return nullptr;
    // Picks the role by sex instead of looking for this person in the family, so sex and role must
    // agree. That is why ChangeSex changes both together.
    return m_nSex == Man ? family->GetWife() : family->GetHusband();
}

CFamily* CPerson::FindFamilyWith(const CPerson* partner) const
{
    if (!m_pOwnFamilies)
        return nullptr;
    for (CFamily* family : *m_pOwnFamilies)
        if (family && GetOtherPartner(family) == partner)
            return family;
    return nullptr;
}

CPerson* CPerson::GetFather() const
{
    return m_pFamilyAsChild ? m_pFamilyAsChild->GetHusband() : nullptr;
}

CPerson* CPerson::GetMother() const
{
    return m_pFamilyAsChild ? m_pFamilyAsChild->GetWife() : nullptr;
}

bool CPerson::SetFather(CPerson* father, int32_t mode)
{
    return SetParent(father, mode, true);
}

bool CPerson::SetMother(CPerson* mother, int32_t mode)
{
    return SetParent(mother, mode, false);
}

// `asHusband`: the parent being set is the husband (the father); the other
// parent is then the wife. Setting the mother runs the same road with the
// roles exchanged.
bool CPerson::SetParent(CPerson* parent, int32_t mode, bool asHusband)
{
    // Works in two stages: the person first leaves the old parent, ending up with the other parent
    // alone or with no family, and then joins the new one. With a null parent only the first stage
    // runs. False means that the parent was set already and nothing changed.
    const bool parentRole = asHusband;
    const bool otherRole = !asHusband;
    CFamily* family = m_pFamilyAsChild;
    CPerson* oldParent = Role(family, parentRole);
    CPerson* other = Role(family, otherRole);
    if (parent && parent == oldParent)
        return false;

    // A family of the other parent alone, with this person as its child.
    auto joinOtherAlone = [&] {
        CFamily* alone = MakeFamily();
        SetRole(alone, otherRole, other);
        alone->AddChild(this);
        other->AddFamily(alone);
        m_pFamilyAsChild = alone;
    };
    // The mode matters only for a couple left with neither children nor content.
    // LinkKeepEmptyCouple keeps it, LinkAskAboutEmptyCouple leaves it to the user, where anything
    // but Yes keeps it, and other modes break it.
    auto breakCouple = [&](int32_t m) {
        if (m == LinkAskAboutEmptyCouple) {
            const QString text = FormatResString2(kAskBreakCouple, family->GetHusband() ? family->GetHusband()->GetPlainName().ToString() : QString(),
                                                  family->GetWife() ? family->GetWife()->GetPlainName().ToString() : QString());
            m = AskYesNo(text, AnswerNo) == AnswerYes ? LinkBreakEmptyCouple : LinkKeepEmptyCouple;
        }
        return m != LinkKeepEmptyCouple;
    };

    // Leaving the old parent.
    if (family && oldParent) {
        // A family that the other parent already has without a partner is preferred over a new
        // one, so children known by that parent alone stay together. It is null when there is no
        // other parent.
        CFamily* otherAlone = FindFamilyWithout(other, parentRole);
        const bool only = IsOnlyChild(family, this);
        if (!other) {
            if (only) {
                // A lone parent's family with no further child has no purpose left, so it goes.
                // The pointers to it are cleared before it is freed.
                RemoveFromOwnFamilies(oldParent, family);
                m_pFamilyAsChild = nullptr;
                DiscardFamily(family);
            } else {
                family->GetChildren().Remove(this);
            }
            m_pFamilyAsChild = nullptr;
        } else if (!only || HasContent(family)) {
            // The couple has other children, events or notes, so it stays as it is and no question
            // is asked; just this person moves to the other parent's side.
            family->GetChildren().Remove(this);
            if (otherAlone) {
                otherAlone->AddChild(this);
                m_pFamilyAsChild = otherAlone;
            } else {
                joinOtherAlone();
            }
        } else if (otherAlone) {
            if (breakCouple(mode)) {
                // Both partners must drop the family from their lists before it is freed, or they
                // would keep pointing to it.
                RemoveFromOwnFamilies(oldParent, family);
                RemoveFromOwnFamilies(other, family);
                family->GetChildren().Remove(this);
                DiscardFamily(family);
            } else {
                family->GetChildren().Remove(this);
            }
            otherAlone->AddChild(this);
            m_pFamilyAsChild = otherAlone;
        } else {
            if (breakCouple(mode)) {
                RemoveFromOwnFamilies(oldParent, family);
                // Breaking the couple here turns the same family into the other parent's own: the
                // old parent's role is emptied and the person stays as its child, so
                // m_pFamilyAsChild needs no change.
                SetRole(family, parentRole, nullptr);
            } else {
                family->GetChildren().Remove(this);
                joinOtherAlone();
            }
        }
    }

    // Joining the new parent.
    if (!parent)
        return true;
    if (!other) {
        // A family without parents that still lists the person lets it go.
        if (m_pFamilyAsChild)
            m_pFamilyAsChild->GetChildren().Remove(this);
        // With no other parent known, the person joins the family the new parent already has
        // without a partner, beside any children listed there, and a new one is made only if there
        // is none.
        CFamily* target = FindFamilyWithout(parent, otherRole);
        if (target) {
            target->AddChild(this);
        } else {
            target = MakeFamily();
            SetRole(target, parentRole, parent);
            target->AddChild(this);
            parent->AddFamily(target);
        }
        m_pFamilyAsChild = target;
        return true;
    }
    // Read again, since leaving the old parent may have moved the person to a different family or
    // freed the first one. This is now the family of the other parent alone.
    CFamily* current = m_pFamilyAsChild;
    if (!current)
        return true;
    CFamily* couple = nullptr;
    if (parent->GetOwnFamilies()) {
        for (CFamily* f : *parent->GetOwnFamilies()) {
            // Looks for a family the two parents already share, so that full siblings end up in
            // one family.
            if (f && Role(f, otherRole) == other) {
                couple = f;
                break;
            }
        }
    }
    if (IsOnlyChild(current, this)) {
        if (!couple) {
            // The lone family becomes the couple's. If the only child of F and M gets the father G
            // and the couple is broken, the one family goes from F and M to M alone and then to G
            // and M.
            SetRole(current, parentRole, parent);
            parent->AddFamily(current);
        } else {
            // The parents have a family together already, so the lone one is emptied, dropped from
            // the other parent's list and freed before the person joins theirs.
            RemoveFromOwnFamilies(other, current);
            current->GetChildren().Remove(this);
            DiscardFamily(current);
            couple->AddChild(this);
            m_pFamilyAsChild = couple;
        }
    } else {
        // The other children stay with the other parent alone: giving one of a mother's two
        // children a father says nothing about the second.
        current->GetChildren().Remove(this);
        if (!couple) {
            couple = MakeFamily();
            SetRole(couple, parentRole, parent);
            SetRole(couple, otherRole, other);
            other->AddFamily(couple);
            parent->AddFamily(couple);
        }
        couple->AddChild(this);
        m_pFamilyAsChild = couple;
    }
    return true;
}

void CPerson::RemoveAllLinks(int32_t mode)
{
    SetFather(nullptr, mode);
    SetMother(nullptr, mode);
    // A list of its own, because the calls in the loop take children out of the families and may
    // free those families.
    const CPersons children = GetChildren();
    for (CPerson* child : children) {
        if (!child)
            continue;
        if (m_nSex != Man)
            child->SetMother(nullptr, LinkBreakEmptyCouple);
        else
            child->SetFather(nullptr, LinkBreakEmptyCouple);
    }
    // Takes the first entry until the list is empty, since removal moves the rest up. Null entries
    // are removed too, or the loop would not end.
    while (m_pOwnFamilies && !m_pOwnFamilies->IsEmpty()) {
        CFamily* family = m_pOwnFamilies->GetAt(0);
        if (!family) {
            m_pOwnFamilies->RemoveAt(0);
            continue;
        }
        // The partner's list and this person's own let go of the family before it is freed.
        RemoveFromOwnFamilies(GetOtherPartner(family), family);
        m_pOwnFamilies->RemoveAt(0);
        DiscardFamily(family);
    }
    // A family as child that survived (one without parents) forgets the person.
    if (m_pFamilyAsChild) {
        m_pFamilyAsChild->GetChildren().Remove(this);
        m_pFamilyAsChild = nullptr;
    }
}

bool CPerson::ChangeSex()
{
    CFamilies families;
    // Swapping the roles in one family changes the partner's sex too, and with it the partner's
    // other families, so the whole connected group has to change at once.
    CollectFamilies(this, families);
    CPersons persons;
    persons.Add(this);
    for (CFamily* family : families) {
        for (CPerson* partner : {family->GetHusband(), family->GetWife()})
            if (partner && partner != this)
                persons.Add(partner, false);
    }
    // Nothing has been changed up to here, so a refusal leaves all as it was.
    if (!ConfirmChangeSex(persons))
        return false;
    const CDate today = CDate::Today();
    if (!families.IsEmpty()) {
        for (CFamily* family : families) {
            CPerson* husband = family->GetHusband();
            family->SetHusband(family->GetWife());
            family->SetWife(husband);
            family->SetLastChanged(today);
        }
        // Runs after all roles are swapped and changes a person only if sex and role disagree. A
        // man with two wives is changed in the first family and found right in the second, so he
        // is not changed back.
        for (CFamily* family : families) {
            if (CPerson* h = family->GetHusband(); h && h->GetSex() == Woman) {
                h->SetSex(Man);
                h->SetLastChanged(today);
            }
            if (CPerson* w = family->GetWife(); w && w->GetSex() == Man) {
                w->SetSex(Woman);
                w->SetLastChanged(today);
            }
        }
    } else {
        // Without families there is no role to keep in step, and the person's own sex is all that
        // changes.
        m_nSex = m_nSex == Man ? Woman : Man;
        m_lastChanged.Copy(today);
    }
    return true;
}

void CPerson::SortSiblings()
{
    if (m_pFamilyAsChild)
        m_pFamilyAsChild->SortChildren();
}

// ---------------------------------------------------------------- relatives

CPersons CPerson::GetChildren() const
{
    // The children of each family in the family's own order, then sorted as
    // a family sorts its children: those whose dates do not order them come
    // family by family, each family's as it lists them.
    CPersons children;
    if (m_pOwnFamilies) {
        for (CFamily* family : *m_pOwnFamilies)
            if (family)
                AppendAll(children, family->GetChildren());
    }
    children.SortAsChildren();
    return children;
}

CPersons CPerson::GetSiblings() const
{
    CPersons siblings;
    if (m_pFamilyAsChild)
        for (CPerson* child : m_pFamilyAsChild->GetChildren())
            if (child != this)
                siblings.CPointerArray<CPerson>::Add(child);
    return siblings;
}

namespace {

// The innermost memo alive on this thread, or null; other threads do not see it.
thread_local CRelativesMemo* g_pRelativesMemo = nullptr;

QSet<const CPerson*> ChildSet(const CFamily& family)
{
    QSet<const CPerson*> set;
    set.reserve(qsizetype(family.GetChildren().GetCount()));
    for (const CPerson* child : family.GetChildren())
        set.insert(child);
    return set;
}

} // namespace

CRelativesMemo::CRelativesMemo() : m_pOuter(g_pRelativesMemo)
{
    // Memos nest like a stack: the destructor puts the outer one back, so they must be destroyed
    // in the reverse order of creation, as local variables are.
    g_pRelativesMemo = this;
}

CRelativesMemo::~CRelativesMemo()
{
    g_pRelativesMemo = m_pOuter;
}

CRelativesMemo* CRelativesMemo::Current()
{
    return g_pRelativesMemo;
}

const CPersons& CRelativesMemo::ChildrenOf(const CPerson& parent)
{
    // Looking up a new parent makes a null entry, which means not yet computed. The list lives
    // behind a pointer, so the returned reference survives growth of the map. A list once built is
    // returned unchanged even if links change later.
    std::unique_ptr<CPersons>& children = m_children[&parent];
    if (!children)
        children = std::make_unique<CPersons>(parent.GetChildren());
    return *children;
}

const QSet<const CPerson*>& CRelativesMemo::ChildSetOf(const CFamily& family)
{
    auto found = m_childSets.find(&family);
    if (found == m_childSets.end())
        found = m_childSets.emplace(&family, ChildSet(family)).first;
    return found->second;
}

CPersons CPerson::GetHalfSiblings() const
{
    CPersons result;
    CRelativesMemo* memo = CRelativesMemo::Current();
    // The full siblings are looked up in a set, not searched for each child.
    QSet<const CPerson*> ownSet;
    const QSet<const CPerson*>* siblings = nullptr;
    const auto isSibling = [&](const CPerson* child) {
        if (!m_pFamilyAsChild || child == this)
            return false;
        // Built at the first child that needs it and kept for the rest, from the memo if there is
        // one, otherwise in ownSet.
        if (!siblings)
            siblings = memo ? &memo->ChildSetOf(*m_pFamilyAsChild) : &(ownSet = ChildSet(*m_pFamilyAsChild));
        return siblings->contains(child);
    };
    for (const CPerson* parent : {GetFather(), GetMother()}) {
        if (!parent)
            continue;
        CPersons own;
        // Without a memo the list is kept in own, which must outlive the loop below because
        // children merely refers to it.
        const CPersons& children = memo ? memo->ChildrenOf(*parent) : (own = parent->GetChildren());
        for (CPerson* child : children)
            if (child != this && !isSibling(child))
                result.CPointerArray<CPerson>::Add(child);
    }
    return result;
}

CPersons CPerson::GetAllSiblings() const
{
    CPersons result = GetSiblings();
    AppendAll(result, GetHalfSiblings());
    return result;
}

CPersons CPerson::GetGrandchildren() const
{
    CPersons result;
    for (const CPerson* child : GetChildren())
        if (child)
            AppendAll(result, child->GetChildren());
    return result;
}

CPersons CPerson::GetPartners() const
{
    CPersons result;
    // A null family needs no test, as GetOtherPartner returns null for it. A partner is added once
    // for each shared family.
    if (m_pOwnFamilies)
        for (CFamily* family : *m_pOwnFamilies)
            if (CPerson* partner = GetOtherPartner(family))
                result.CPointerArray<CPerson>::Add(partner);
    return result;
}

// Gives the children of the relatives that parentList finds for the father and the mother. Nothing
// here looks for duplicates, so someone related by two lines can be added twice.
CPersons CPerson::ExpandCousins(CPersons (CPerson::*parentList)() const) const
{
    CPersons result;
    for (const CPerson* parent : {GetFather(), GetMother()}) {
        if (!parent)
            continue;
        for (const CPerson* relative : (parent->*parentList)())
            if (relative)
                AppendAll(result, relative->GetChildren());
    }
    return result;
}

CPersons CPerson::GetFirstCousins() const { return ExpandCousins(&CPerson::GetSiblings); }
// Each degree calls the one below on the parents, so second cousins are the children of the
// parents' first cousins. Fourth cousins climb four generations, to the siblings of up to 16
// ancestors.
CPersons CPerson::GetSecondCousins() const { return ExpandCousins(&CPerson::GetFirstCousins); }
CPersons CPerson::GetThirdCousins() const { return ExpandCousins(&CPerson::GetSecondCousins); }
CPersons CPerson::GetFourthCousins() const { return ExpandCousins(&CPerson::GetThirdCousins); }
// The half degrees differ just at the top of the climb, where half-siblings take the place of full
// siblings.
CPersons CPerson::GetHalfFirstCousins() const { return ExpandCousins(&CPerson::GetHalfSiblings); }
CPersons CPerson::GetHalfSecondCousins() const { return ExpandCousins(&CPerson::GetHalfFirstCousins); }
CPersons CPerson::GetHalfThirdCousins() const { return ExpandCousins(&CPerson::GetHalfSecondCousins); }
CPersons CPerson::GetHalfFourthCousins() const { return ExpandCousins(&CPerson::GetHalfThirdCousins); }

bool CPerson::HasChild(const CPerson* person) const
{
    if (m_pOwnFamilies)
        for (const CFamily* family : *m_pOwnFamilies)
            if (family && family->GetChildren().Contains(person))
                return true;
    return false;
}

bool CPerson::HasChildren() const
{
    if (m_pOwnFamilies)
        for (const CFamily* family : *m_pOwnFamilies)
            if (family && !family->GetChildren().IsEmpty())
                return true;
    return false;
}

bool CPerson::HasPartner() const
{
    if (m_pOwnFamilies)
        for (const CFamily* family : *m_pOwnFamilies)
            if (GetOtherPartner(family))
                return true;
    return false;
}

bool CPerson::IsSiblingOf(const CPerson* person) const
{
    // Means being children of the same family, so half-siblings do not count.
    return person != this && m_pFamilyAsChild && m_pFamilyAsChild->GetChildren().Contains(person);
}

bool CPerson::IsPartnerOf(const CPerson* person) const
{
    if (m_pOwnFamilies)
        for (const CFamily* family : *m_pOwnFamilies)
            if (family && GetOtherPartner(family) == person)
                return true;
    return false;
}

bool CPerson::IsPaternalGrandparentOf(const CPerson* person) const
{
    if (!person || person == this)
        return false;
    const CPerson* father = person->GetFather();
    if (!father || !father->GetFamilyAsChild())
        return false;
    // This person's sex picks the role to compare, so a woman is tested as the father's mother and
    // a man as his father.
    return Role(father->GetFamilyAsChild(), m_nSex == Man) == this;
}

bool CPerson::IsMaternalGrandparentOf(const CPerson* person) const
{
    if (!person || person == this)
        return false;
    const CPerson* mother = person->GetMother();
    if (!mother || !mother->GetFamilyAsChild())
        return false;
    return Role(mother->GetFamilyAsChild(), m_nSex == Man) == this;
}

bool CPerson::HasNoChildrenWith(const CPerson* partner) const
{
    if (!partner || !m_pOwnFamilies)
        return false;
    const CFamily* family = FindFamilyWith(partner);
    // True also when the two have no family together.
    return !family || family->GetChildren().IsEmpty();
}

void CPerson::MarkDescendants()
{
    // The mark is both the result and the record of the visit: descendants reached by two lines
    // are walked once. Marks left from an earlier walk would cut this one short, so they must be
    // cleared beforehand. The starting person is marked too.
    if (HasMark(MarkDownward))
        return;
    SetMark(MarkDownward);
    if (!m_pOwnFamilies)
        return;
    for (const CFamily* family : *m_pOwnFamilies)
        if (family)
            for (CPerson* child : family->GetChildren())
                if (child)
                    child->MarkDescendants();
}

} // namespace Tolvhus
