// CFamily: two partners and their children with the events of the couple.
// A family refers to its partners and children without owning them; it owns
// its events and its note. The archive's family collection owns the family.
#pragma once

#include "dates/Date.h"
#include "model/Collections.h"
#include "model/Note.h"
#include "model/Persons.h"
#include "model/RecordIdentity.h"
#include "foundation/Allocation.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Tolvhus {

class CPerson;

class CFamily : public CObject, public CPooledRecord<CFamily> {
    OVL_DECLARE_SERIAL(CFamily)
public:
    CFamily();
    CFamily(const CFamily&) = delete;
    CFamily& operator=(const CFamily&) = delete;
    ~CFamily() override;

    const QString& GetReferenceNumber() const { return m_strReferenceNumber; }
    // Stored with white space removed at both ends.
    void SetReferenceNumber(const QString& text);

    CPerson* GetHusband() const { return m_pHusband; }
    CPerson* GetWife() const { return m_pWife; }
    void SetHusband(CPerson* person) { m_pHusband = person; }
    void SetWife(CPerson* person) { m_pWife = person; }

    CPersons& GetChildren() { return m_children; }
    const CPersons& GetChildren() const { return m_children; }
    // Appends the child unless it is listed already; no re-sorting.
    void AddChild(CPerson* person);
    // Sorts the children by birth, else christening, ascending; children
    // alike in these dates keep their order.
    void SortChildren();

    CEvents& GetEvents() { return m_events; }
    const CEvents& GetEvents() const { return m_events; }
    bool HasEvent(int32_t type) const;
    // The date of the first event of the type; empty without one.
    CDate GetEventDate(int32_t type) const;

    CNote GetNote() const { return m_pNote ? *m_pNote : CNote(); }
    const CNote* GetNotePtr() const { return m_pNote.get(); }
    // A note blank in both parts removes the family's note.
    void SetNote(const CNote& note);
    bool HasAnyNotes() const;

    const CDate& GetLastChanged() const { return m_lastChanged; }
    void SetLastChanged(const CDate& date) { m_lastChanged.Copy(date); }

    uint32_t GetIdentity() const { return m_nIdentity; }

    // Families and persons name one another without bound: they are read
    // and written in steps (CArchive::SerializeInSteps), partner by partner
    // and child by child.
    void Serialize(CArchive& ar) override;
    bool SerializeStep(CArchive& ar, CArchiveStep& step) override;
    // Where a storing archive keeps this record's number.
    CStoreMark* GetStoreMark() const override { return &m_storeMark; }

    // Not archived: the cross-reference identifier while a GEDCOM file is
    // written, and bit 0 = selected for a GEDCOM export.
    QString m_strWorkingText;
    uint32_t m_nFlags = 0;

private:
    uint32_t m_nIdentity = NextRecordIdentity();
    QString m_strReferenceNumber;
    CPerson* m_pHusband = nullptr;
    CPerson* m_pWife = nullptr;
    CPersons m_children;
    CEvents m_events;
    std::unique_ptr<CNote> m_pNote;
    CDate m_lastChanged;
    mutable CStoreMark m_storeMark;
};

// A new empty family, last changed today; throws CException code 1 when
// memory runs out.
CFamily* NewFamily();

} // namespace Tolvhus
