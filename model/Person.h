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
#include "foundation/RichText.h"
#include "foundation/Allocation.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace Tolvhus {

class CFamily;
class CLanguage;
class CMultimedia;
class CStrings;

// The 22 kinds of person sort keys (CPerson::GetSortKey, CPersons::Sort).
enum PersonSortKind : int32_t {
    SortByName = 1,
    SortByGivenNames = 2,
    SortBySurname = 3,
    SortByReferenceNumber = 4,
    SortByBirthDate = 5,
    SortByBirthOrChristeningDate = 6,
    SortByBirthPlace = 7,
    SortByBirthSource = 8,
    SortByDeathDate = 9,
    SortByDeathPlace = 10,
    SortByDeathSource = 11,
    SortByCauseOfDeath = 12,
    SortByAge = 13,
    SortByTitle = 14,
    SortByOccupation = 15,
    SortBySex = 16,
    SortByLastChanged = 17,
    SortByFather = 18,
    SortByMother = 19,
    SortByBurialDate = 20,
    SortByBurialPlace = 21,
    SortByBurialSource = 22,
};

// What setting or removing a parent does with a couple it leaves childless
// and without content: break it, keep it, or ask the user.
enum ParentLinkMode : int32_t {
    LinkBreakEmptyCouple = 0,
    LinkKeepEmptyCouple = 1,
    LinkAskAboutEmptyCouple = 2,
};

class CPerson : public CObject, public CPooledRecord<CPerson> {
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
    // The occupation text trimmed of white space at both ends.
    void SetOccupation(const QString& text) { m_strOccupations = text.trimmed(); }
    CFamily* GetFamilyAsChild() const { return m_pFamilyAsChild; }
    void SetFamilyAsChild(CFamily* family) { m_pFamilyAsChild = family; }
    CFamilies* GetOwnFamilies() const { return m_pOwnFamilies.get(); }
    CNote GetNote() const { return m_pNote ? *m_pNote : CNote(); }
    const CNote* GetNotePtr() const { return m_pNote.get(); }
    // A note blank in both parts removes the note.
    void SetNote(const CNote& note);
    CNote GetToDoNote() const { return m_pToDoNote ? *m_pToDoNote : CNote(); }
    const CNote* GetToDoNotePtr() const { return m_pToDoNote.get(); }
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

    // Marks of one walk over the persons (the relationship search). They
    // hold only for the walk whose number they were set with
    // (CPersons::BeginWalk), so that a walk starts without clearing every
    // person, and the transient marks above stay untouched.
    uint32_t GetWalkMarks(uint32_t walk) const { return m_nWalk == walk ? m_nWalkMarks : 0; }
    bool HasWalkMark(uint32_t walk, uint32_t mark) const { return (GetWalkMarks(walk) & mark) != 0; }
    void SetWalkMark(uint32_t walk, uint32_t mark)
    {
        m_nWalkMarks = GetWalkMarks(walk) | mark;
        m_nWalk = walk;
    }
    void ClearWalkMark(uint32_t walk, uint32_t mark)
    {
        m_nWalkMarks = GetWalkMarks(walk) & ~mark;
        m_nWalk = walk;
    }
    // Forgets the marks of every walk.
    void ForgetWalks()
    {
        m_nWalk = 0;
        m_nWalkMarks = 0;
    }

    // ------------------------------------------------ events, dates and ages
    // (PersonEvents.cpp). "First event of a type" is the first own event of
    // that type in list order; family events are not searched.
    CEvent* FindEvent(int32_t type) const;
    // The first birth, else the first christening, else null.
    CEvent* GetBirthOrBaptismEvent() const;
    // The own events, then the events of each own family with their partner
    // pointer set to the other partner. The list owns none of them.
    CEvents GetAllEvents() const;
    // Family event types from the own families, others from the own events;
    // own-type events (200, 201) only when their text equals the name.
    CEvents GetEventsOfType(int32_t type, const QString& name) const;
    // The own and family events, then the births and deaths of the
    // relatives that lie within this person's life, each with its person
    // pointer set to the relative.
    CEvents GetPersonalHistory(bool withGrandchildren) const;

    // Copies and texts of the first event of a type; empty without one.
    CDate GetEventDate(int32_t type) const;
    CDate GetEventDateWithQuality(int32_t type, int32_t minimumQuality) const;
    QString GetEventDateCompact(int32_t type) const;
    QString GetEventDateText(int32_t type, const CLanguage& language) const;
    QString GetEventDateTextWithQuality(int32_t type, int32_t minimumQuality, const CLanguage& language) const;
    QString GetEventYearText(int32_t type) const;
    QString GetEventYearTextWithQuality(int32_t type, int32_t minimumQuality, const CLanguage& language) const;
    QString GetEventDatePlaceText(int32_t type, const CLanguage& language) const;
    QString GetEventPlaceName(int32_t type) const;
    QString GetEventPlaceNameWithQuality(int32_t type, int32_t minimumQuality) const;
    QString GetEventPlaceDisplayName(int32_t type) const;
    QString GetEventCitationText(int32_t type) const;

    // Death and life.
    QString GetCauseOfDeath() const;
    bool HasNoDeathEvent() const;
    bool MayBeLiving() const;
    // "birth - death" in compact year form, either side may be missing.
    QString GetLifeYears(int32_t minimumQuality, const CLanguage& language) const;
    // The latest day the person may be taken to live.
    CDate GetDeathDateOrLimit(const CCalendar& calendar, int32_t type) const;
    // The plausible age limit in years for the person's sex.
    int32_t GetAgeLimit() const;

    // The age at the date, measured from the birth, in the Swedish calendar.
    CDateDifference GetAgeAt(const CDate& date) const;
    // The age at death, or today without a death event.
    CDateDifference GetAge() const;
    QString GetAgeAtText(const CDate& date, const CLanguage& language) const;
    // "Was ..." with a death event; "Is ..." without one when living is set.
    QString GetAgeText(bool living, const CLanguage& language) const;
    // [0] age at death, [1] at the first marriage, [2] at the first and [3]
    // at the last child's birth (-1 when unknown), [4] pictures, [5] links.
    void GetStatisticsFigures(int32_t figures[6]) const;

    // The word that names what the other person is to this one.
    QString GetRelationWord(const CLanguage& language, const CPerson* other) const;

    // Notes, pictures and facts.
    CMultimedia* GetFirstPhoto() const;
    bool HasPictures() const;
    bool HasLinks() const;
    bool HasAnyEvents() const;
    bool HasToDo() const;
    bool HasAnyNotes() const;

    // ------------------------------------------------ sort keys (PersonSortKeys.cpp)
    // The sort text of a kind 1 to 22: padded with blanks to 50 characters
    // and followed by the identity; any other kind gives 50 blanks.
    QString GetSortKey(int32_t kind) const;
    // The same text without the identity: persons alike in the kind have
    // equal texts.
    QString GetSortKeyWithoutIdentity(int32_t kind) const;
    QString GetSortKey3(int32_t kind1, int32_t kind2, int32_t kind3) const;
    // The text of one kind, without padding and identity.
    QString GetSortKindText(int32_t kind) const;
    // The name as the type-ahead search compares it, at most n characters.
    QString GetNamePrefix(int32_t n) const;

    // ------------------------------------------------ name texts (PersonNames.cpp)
    CText GetGivenNamesRichText() const;
    CText GetSurnameText() const;
    // Given names, a blank and surnames, the marked words underlined.
    CText GetNameText() const;
    // The name in the configured name order.
    CText GetDisplayName() const;
    // The display name with life years or birth date by the date mode.
    CText GetDisplayNameWithDates(int32_t minimumQuality) const;
    CText GetNameWithYears(int32_t minimumQuality) const;
    CText GetNumberAndName() const;
    CText GetNumberNameWithYears(int32_t minimumQuality) const;
    CText GetTitleAndName() const;
    CText GetTitleNameWithYears(int32_t minimumQuality) const;
    CText GetNumberTitleAndName() const;
    CText GetNumberTitleNameWithYears(int32_t minimumQuality) const;
    // The short name: the marked words (call names and surname in use).
    CText GetPlainName() const;
    // The surnames as plain text without their leading particle.
    QString GetSurnameWithoutPrefix() const;

    // ------------------------------------------------ name words (NameWords.cpp)
    CStrings GetGivenNameWords(bool normalize, bool lowerCase) const;
    CStrings GetSurnameWords(bool normalize, bool lowerCase) const;
    // The comma-separated occupations, each with a capital first letter.
    CStrings GetOccupationList() const;

    // ------------------------------------------------ completion sets (AutoComplete.cpp)
    void AddToAutoCompleteLists() const;
    void AddCauseOfDeathToList() const;

    // ------------------------------------------------ popups (PersonPopups.cpp)
    // Each opens its popup at the screen point through the installed popup
    // hooks, when there is something to show.
    void ShowEventsAndNotesPopup(int32_t x, int32_t y);
    void ShowPhotosPopup(int32_t x, int32_t y);
    void ShowLinksPopup(int32_t x, int32_t y);
    void ShowToDoPopup(int32_t x, int32_t y);
    void ShowStatisticsPopup(int32_t x, int32_t y);
    void ShowKinshipPopup(int32_t x, int32_t y);
    // Frees the cached bitmaps (pictures and thumbnails) of the pictures.
    void ReleasePictureCaches();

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
    // Mode: what happens to a childless couple without content that the
    // change leaves (ParentLinkMode).
    bool SetFather(CPerson* father, int32_t mode);
    bool SetMother(CPerson* mother, int32_t mode);
    void RemoveAllLinks(int32_t mode);
    bool ChangeSex();
    void SortSiblings();

    // Relatives.
    // The children of every own family, in the order of children
    // (CPersons::SortAsChildren); the half siblings, the grandchildren and
    // the cousins follow this order.
    CPersons GetChildren() const;
    CPersons GetSiblings() const;
    // The father's children (GetChildren), then the mother's, that are
    // neither this person nor a full sibling.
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

    // Read and written in steps (CArchive::SerializeInSteps): the family as
    // child and the own families each end a step.
    void Serialize(CArchive& ar) override;
    bool SerializeStep(CArchive& ar, CArchiveStep& step) override;
    // Where a storing archive keeps this record's number.
    CStoreMark* GetStoreMark() const override { return &m_storeMark; }

    // Not archived: the cross-reference identifier while a GEDCOM file is
    // written.
    QString m_strTransientText;

private:
    friend CPerson* NewPerson();

    bool SetParent(CPerson* parent, int32_t mode, bool father);
    CPersons ExpandCousins(CPersons (CPerson::*parentList)() const) const;

    uint32_t m_nMarks = 0;
    uint32_t m_nWalk = 0; // the walk that m_nWalkMarks belong to; 0 none
    QString m_strReferenceNumber;
    int32_t m_nSex = Man;
    uint32_t m_nWalkMarks = 0;
    QString m_strGivenNames;
    QString m_strSurnames;
    QString m_strTitle;
    QString m_strOccupations;
    CFamily* m_pFamilyAsChild = nullptr;
    std::unique_ptr<CFamilies> m_pOwnFamilies;
    std::unique_ptr<CNote> m_pNote;
    CDate m_lastChanged;
    CEvents m_events;
    CMultimedias m_multimedias;
    std::unique_ptr<CNote> m_pToDoNote;
    uint8_t m_nFlags = 0;
    uint32_t m_nIdentity = NextRecordIdentity();
    mutable CStoreMark m_storeMark;
};

// A date can give an age when it is neither empty nor text only.
bool IsDateUsableForAge(const CDate& date);
// Ages as words: "%1 years", "one year", "%1 months" ... of the language.
QString FormatAge(const CLanguage& language, int32_t years, int32_t months, int32_t days);
// The years of an age: the first value's, the middle of a range, 0 for none.
int32_t GetMeanYears(const CDateDifference& age);

// A new person with an empty own-families list; throws CException code 1
// when memory runs out.
CPerson* NewPerson();

// Reads one object reference of class "CPerson"; null for a null reference.
void ReadPersonObject(CArchive& ar, CPerson*& person);

} // namespace Tolvhus
