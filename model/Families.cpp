/*
 * Orders families by a date taken from their events or first child, and hands archive reading and
 * writing to the shared pointer-array helpers. It also keeps the pointer to the installed
 * archive's family list, which is borrowed and never freed here.
 */
#include "model/Families.h"

#include "foundation/Exception.h"
#include "model/Family.h"
#include "model/Person.h"

#include <new>

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CFamilies, CObject, 1)

namespace {

CFamilies* g_pArchiveFamilies = nullptr;

// The date a family is ordered by.
CDate GetFamilyDate(const CFamily& family)
{
    CDate date = family.GetEventDate(EventMarriage);
    for (const int32_t type : {EventMarriageBanns, EventEngagement, EventDivorce}) {
        if (!date.IsEmpty())
            break;
        date = family.GetEventDate(type);
    }
    // Child 0 is the first in list order, so it is the eldest only if the children have been
    // sorted.
    if (date.IsEmpty() && !family.GetChildren().IsEmpty()) {
        const CPerson* child = family.GetChildren().GetAt(0);
        if (child)
            date = child->GetEventDate(EventBirth);
    }
    return date;
}

QString GetFamilyDateKey(const CFamily* family)
{
    // A null entry gets the key of an empty date, so it can be compared like the others.
    return family ? GetFamilyDate(*family).GetSortKey() : CDate().GetSortKey();
}

} // namespace

void CFamilies::SortByDate()
{
    const uint32_t n = GetCount();
    // Writing i + 1 < n keeps an empty list from wrapping below zero. The exchange is not stable:
    // with keys B, B, A the last entry swaps with the first, which reverses the two B families.
    for (uint32_t i = 0; i + 1 < n; ++i) {
        for (uint32_t j = i + 1; j < n; ++j) {
            if (QString::compare(GetFamilyDateKey(GetAt(i)), GetFamilyDateKey(GetAt(j))) > 0) {
                CFamily* a = GetAt(i);
                SetAt(i, GetAt(j));
                SetAt(j, a);
            }
        }
    }
}

void CFamilies::SortAllChildren()
{
    for (CFamily* family : *this)
        if (family)
            family->SortChildren();
}

void CFamilies::Serialize(CArchive& ar)
{
    SerializePointerArray(ar, *this);
}

bool CFamilies::SerializeStep(CArchive& ar, CArchiveStep& step)
{
    return SerializePointerArrayStep(ar, *this, step);
}

CFamilies* NewFamilies()
{
    CFamilies* families = new (std::nothrow) CFamilies;
    if (!families)
        ThrowOutOfMemory();
    return families;
}

void SetArchiveFamilies(CFamilies* families)
{
    g_pArchiveFamilies = families;
}

CFamilies* GetArchiveFamilies()
{
    return g_pArchiveFamilies;
}

} // namespace Tolvhus
