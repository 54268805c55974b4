// CPerson: the person record. A person owns its events, pictures and links,
// note, to-do note and the list object of its families as partner (not the
// families). It refers to the family in which it is a child.
#pragma once

#include "dates/Date.h"
#include "model/Collections.h"
#include "model/Families.h"
#include "model/Note.h"
#include "model/Persons.h"
#include "model/RecordIdentity.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CFamily;

class CPerson : public CObject {
    OVL_DECLARE_SERIAL(CPerson)
public:
    // Transient mark bits.
    enum : uint32_t {
        MarkAncestorOfMain = 0x2,
        MarkDescendantOfMain = 0x4,
        MarkAncestorWalk = 0x8,
        MarkDescendantWalk = 0x10,
        MarkSiblingsWalk = 0x20,
        MarkPartnerWalk = 0x40,
        MarkExport = 0x80,
        MarkReport = 0x100,
        MarkSearchScope = 0x200,
        MarkCompared = 0x400,
        MarkUpward = 0x800,
        MarkDownward = 0x1000,
    };
    // Bits of the stored flag byte.
    enum : uint8_t {
        FlagColour = 0x01,
        FlagBookmark = 0x10,
    };
    enum : int32_t { Man = 0, Woman = 1 };

    // The archive reader makes persons without an own-families list (it
    // reads the list as an object reference); pass false for one with it.
    explicit CPerson(bool withoutFamilies = true);
    CPerson(const CPerson&) = delete;
    CPerson& operator=(const CPerson&) = delete;
    ~CPerson() override;

    // Fields.
    const QString& GetReferenceNumber() const { return m_strReferenceNumber; }
    void SetReferenceNumber(const QString& text) { m_strReferenceNumber = text; }
    int32_t GetSex() const { return m_nSex; }
    void SetSex(int32_t sex) { m_nSex = sex; }
    const QString& GetGivenNames() const { return m_strGivenNames; }
    void SetGivenNames(const QString& text) { m_strGivenNames = text; }
    const QString& GetSurnames() const { return m_strSurnames; }
    void SetSurnames(const QString& text) { m_strSurnames = text; }
    const QString& GetTitle() const { return m_strTitle; }
    void SetTitle(const QString& text) { m_strTitle = text; }
    const QString& GetOccupations() const { return m_strOccupations; }
    void SetOccupations(const QString& text) { m_strOccupations = text; }
    CFamily* GetFamilyAsChild() const { return m_pFamilyAsChild; }
    void SetFamilyAsChild(CFamily* family) { m_pFamilyAsChild = family; }
    CFamilies* GetOwnFamilies() const { return m_pOwnFamilies; }
    CNote GetNote() const { return m_pNote ? *m_pNote : CNote(); }
    const CNote* GetNotePtr() const { return m_pNote; }
    // A note blank in both parts removes the note.
    void SetNote(const CNote& note);
    CNote GetToDoNote() const { return m_pToDoNote ? *m_pToDoNote : CNote(); }
    const CNote* GetToDoNotePtr() const { return m_pToDoNote; }
    // A note whose public text is blank removes the to-do note.
    void SetToDoNote(const CNote& note);
    const CDate& GetLastChanged() const { return m_lastChanged; }
    void SetLastChanged(const CDate& date) { m_lastChanged.Copy(date); }
    CEvents& GetEvents() { return m_events; }
    const CEvents& GetEvents() const { return m_events; }
    CMultimedias& GetMultimedias() { return m_multimedias; }
    const CMultimedias& GetMultimedias() const { return m_multimedias; }
    uint8_t GetFlags() const { return m_nFlags; }
    void SetFlags(uint8_t flags) { m_nFlags = flags; }
    uint32_t GetMarks() const { return m_nMarks; }
    bool HasMark(uint32_t mark) const { return (m_nMarks & mark) != 0; }
    void SetMark(uint32_t mark) { m_nMarks |= mark; }
    void ClearMark(uint32_t mark) { m_nMarks &= ~mark; }
    uint32_t GetIdentity() const { return m_nIdentity; }

    // The first event of a type, and a copy of its date (empty without one).
    CEvent* FindEvent(int32_t type) const;
    CDate GetEventDate(int32_t type) const;
    // The age at the date, measured from the birth, in the Swedish calendar.
    CDateDifference GetAgeAt(const CDate& date) const;

    // The sort text of a kind: padded to 50 characters and followed by the
    // identity. Kinds 1 (name), 2, 3, 5, 6, 9, 14, 15, 16 and 20 are built
    // here; the others give the blank kind text.
    QString GetSortKey(int32_t kind) const;
    QString GetSortKey3(int32_t kind1, int32_t kind2, int32_t kind3) const;
    // The name as the type-ahead search compares it, at most n characters.
    QString GetNamePrefix(int32_t n) const;
    // Given names without call-name marks, a blank and the surnames.
    QString GetPlainName() const;

    // Plausibility checks of candidates (this person is the child).
    bool CanBeFather(const CPerson* candidate) const;
    bool CanBeMother(const CPerson* candidate) const;
    bool CanBePartner(const CPerson* candidate) const;

    // Own families and parents.
    void AddFamily(CFamily* family);
    bool CreateFamilyWith(CPerson* partner);
    CFamily* FindFamilyWith(const CPerson* partner) const;
    CPerson* GetFather() const;
    CPerson* GetMother() const;
    // The other partner of a family, picked by this person's sex.
    CPerson* GetOtherPartner(const CFamily* family) const;
    // Mode: 0 break a childless couple without content, 1 keep it, 2 ask.
    bool SetFather(CPerson* father, int32_t mode);
    bool SetMother(CPerson* mother, int32_t mode);
    void RemoveAllLinks(int32_t mode);
    bool ChangeSex();
    void SortSiblings();

    // Relatives.
    CPersons GetChildren() const;
    CPersons GetSiblings() const;
    CPersons GetHalfSiblings() const;
    CPersons GetAllSiblings() const;
    CPersons GetGrandchildren() const;
    CPersons GetPartners() const;
    CPersons GetFirstCousins() const;
    CPersons GetSecondCousins() const;
    CPersons GetThirdCousins() const;
    CPersons GetFourthCousins() const;
    CPersons GetHalfFirstCousins() const;
    CPersons GetHalfSecondCousins() const;
    CPersons GetHalfThirdCousins() const;
    CPersons GetHalfFourthCousins() const;

    bool HasChild(const CPerson* person) const;
    bool HasChildren() const;
    bool HasPartner() const;
    bool IsSiblingOf(const CPerson* person) const;
    bool IsPartnerOf(const CPerson* person) const;
    bool IsPaternalGrandparentOf(const CPerson* person) const;
    bool IsMaternalGrandparentOf(const CPerson* person) const;
    bool HasNoChildrenWith(const CPerson* partner) const;
    void MarkDescendants();

    void Serialize(CArchive& ar) override;

    // Not archived: the cross-reference identifier while a GEDCOM file is
    // written.
    QString m_strTransientText;

private:
    friend CPerson* NewPerson();

    bool SetParent(CPerson* parent, int32_t mode, bool father);
    CPersons ExpandCousins(CPersons (CPerson::*parentList)() const) const;

    uint32_t m_nMarks = 0;
    QString m_strReferenceNumber;
    int32_t m_nSex = Man;
    QString m_strGivenNames;
    QString m_strSurnames;
    QString m_strTitle;
    QString m_strOccupations;
    CFamily* m_pFamilyAsChild = nullptr;
    CFamilies* m_pOwnFamilies = nullptr;
    CNote* m_pNote = nullptr;
    CDate m_lastChanged;
    CEvents m_events;
    CMultimedias m_multimedias;
    CNote* m_pToDoNote = nullptr;
    uint8_t m_nFlags = 0;
    uint32_t m_nIdentity = NextRecordIdentity();
};

// A new person with an empty own-families list; throws CException code 1
// when memory runs out.
CPerson* NewPerson();

// Reads one object reference of class "CPerson"; null for a null reference.
void ReadPersonObject(CArchive& ar, CPerson*& person);

} // namespace Tolvhus
