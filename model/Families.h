// CFamilies: a list of families that does not own them: the archive's
// families, and a person's families as partner.
#pragma once

#include "model/Collections.h"
#include "foundation/Allocation.h"

namespace Tolvhus {

class CFamily;

class CFamilies : public CObject, public CPointerArray<CFamily>, public CPooledRecord<CFamilies> {
    OVL_DECLARE_SERIAL(CFamilies)
public:
    // Orders the families by their family date: marriage, else banns,
    // engagement or divorce, else the birth of the first child.
    void SortByDate();
    void SortAllChildren();
    // Each family is read or written whole.
    void Serialize(CArchive& ar) override;
    // A person's list of own families: one family a step.
    bool SerializeStep(CArchive& ar, CArchiveStep& step) override;
    // Where a storing archive keeps this record's number.
    CStoreMark* GetStoreMark() const override { return &m_storeMark; }

private:
    mutable CStoreMark m_storeMark;
};

// A new empty list; throws CException code 1 when memory runs out.
CFamilies* NewFamilies();

// The family list of the installed archive (FamilyArchive::Install), whose
// archive owns every family in it. The person operations that make or
// discard families add them to it and remove them from it. Null while no
// archive is installed: families are then made and discarded without a list.
void SetArchiveFamilies(CFamilies* families);
CFamilies* GetArchiveFamilies();

} // namespace Tolvhus
