// FamilyArchive: the records of one archive and who owns them.
//
// The archive owns every person, family, place and source it lists, and
// through them the events, notes, citations and pictures they hold. A record
// joins the archive with put (or one of the Add members) and leaves it with
// pull (or RemovePerson / DiscardFamily), which hand ownership over as a
// std::unique_ptr. Everything else that lists records (the bookmarks, the
// search result, a person's families, a family's children, the lists of the
// windows) is a view: it never creates nor frees a record.
//
// The open archive is installed with Install(): the records then read from it
// the main person, the person collection, the indexing mode, the family list
// and the picture folder (model/InstalledArchive.h).
#pragma once

#include "model/Collections.h"
#include "model/Families.h"
#include "model/InstalledArchive.h"
#include "model/Persons.h"

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tolvhus {

class CFamily;
class CPerson;
class CPlace;
class CSource;
class PersonEdit;

class FamilyArchive {
public:
    FamilyArchive();
    ~FamilyArchive();

    FamilyArchive(const FamilyArchive&) = delete;
    FamilyArchive& operator=(const FamilyArchive&) = delete;

    // The sorted, non-owning views of the records. The persons are sorted by
    // name unless a caller sorted them otherwise.
    CPersons& Persons() { return m_persons; }
    CFamilies& Families() { return m_families; }
    CPlaces& Places() { return m_places; }
    CSources& Sources() { return m_sources; }
    const CPersons& Persons() const { return m_persons; }
    const CFamilies& Families() const { return m_families; }
    const CPlaces& Places() const { return m_places; }
    const CSources& Sources() const { return m_sources; }
    CPersons& Bookmarks() { return m_bookmarks; }
    CPersons& SearchResult() { return m_searchResult; }

    // Ownership. put appends the record (a person at its sorted place) and
    // returns it; a null record gives null. pull takes the record out of its
    // collection and hands it back, or null when the archive does not list
    // it. Neither touches the record's links.
    CPerson* put(std::unique_ptr<CPerson> person);
    CFamily* put(std::unique_ptr<CFamily> family);
    CPlace* put(std::unique_ptr<CPlace> place);
    CSource* put(std::unique_ptr<CSource> source);
    std::unique_ptr<CPerson> pull(CPerson* person);
    std::unique_ptr<CFamily> pull(CFamily* family);
    std::unique_ptr<CPlace> pull(CPlace* place);
    std::unique_ptr<CSource> pull(CSource* source);

    // The archive's first place named exactly so (code unit for code unit);
    // else a new place of that name, which joins the archive, and `created`
    // set. Out of memory throws CException code 1 and leaves the archive as
    // it was.
    CPlace* FindOrCreatePlace(const QString& name, bool& created);

    // A new empty person or family, not yet in the archive. Out of memory
    // throws CException code 1.
    static std::unique_ptr<CPerson> MakePerson();
    static std::unique_ptr<CFamily> MakeFamily();

    // The person joins the archive at its sorted place.
    CPerson* AddPerson(std::unique_ptr<CPerson> person);
    CFamily* AddFamily(std::unique_ptr<CFamily> family);
    // Takes the person out of the archive with every reference to it: its
    // links (by the couple rule `linkMode`), the bookmarks, the search result,
    // the main, current and marked person (the main person's marks and
    // numbers go with it). The caller frees the person when the views have
    // let go of it.
    std::unique_ptr<CPerson> RemovePerson(CPerson* person, int32_t linkMode);
    // Unlinks the family from its partners and children, takes it out of the
    // archive and frees it. A family the archive does not list is freed too.
    void DiscardFamily(CFamily* family);
    // The same for a family that no archive lists (one being made in a
    // dialog or read from a file).
    static void DiscardLooseFamily(CFamily* family);
    // Takes the place or source out of the archive and frees it; the caller
    // has moved every event that named it to another one (or it had none).
    // One the archive does not list is left alone.
    void DiscardPlace(CPlace* place);
    void DiscardSource(CSource* source);
    // Takes over every record of the incoming archive, which is left empty.
    // Persons are merged into the sorted collection; the other collections
    // append.
    void AdoptImported(FamilyArchive&& incoming);
    // Takes over the incoming archive's places and sources only, in their
    // order; the rest stays with the incoming archive.
    void AdoptPlacesAndSources(FamilyArchive& incoming);
    // Writes the parts of the person dialog's working copy that its pages
    // wrote into the person and its families, in the order of the pages:
    // the texts, sex and parents; the families made in the dialog join the
    // archive, linked to both partners, and the stored families taken off
    // the copy's list (childless) are discarded; then the events, the note,
    // the pictures and links and the to-do note. The person's last-changed
    // date becomes today. False, writing nothing, when no part was written.
    bool CommitPersonEdit(PersonEdit& edit);
    // Frees every record and forgets every reference and setting but the
    // one-number flag.
    void Clear();
    // Frees the records the collections list and leaves the settings.
    void FreeRecords();
    // After a read that failed half-way: the records read so far (`loose`,
    // whether a collection took them yet or not) and those the collections
    // hold are each freed once, and every reference and setting is
    // forgotten.
    void ClearAfterFailedRead(const std::vector<CObject*>& loose);

    // The archive's state beside its records.
    CPerson* GetMainPerson() const { return m_pMainPerson; }
    int32_t GetIndexingMode() const { return m_nIndexingMode; }
    // Makes the person (one of the archive's, or null) the main person: every
    // person loses the marks of the old main person's ancestors and
    // descendants, the new one's ancestors and descendants get them (the
    // main person carries neither), and while the archive indexes, the
    // ancestors are numbered anew from the new main person. True when the
    // numbers were given anew. No main person leaves the numbers as they are.
    bool SetMainPerson(CPerson* person);
    CPerson* GetCurrentPerson() const { return m_pCurrentPerson; }
    void SetCurrentPerson(CPerson* person) { m_pCurrentPerson = person; }
    CPerson* GetMarkedPerson() const { return m_pMarkedPerson; }
    void SetMarkedPerson(CPerson* person) { m_pMarkedPerson = person; }
    CPerson* GetBookmarkPosition() const { return m_pBookmarkPosition; }
    void SetBookmarkPosition(CPerson* person) { m_pBookmarkPosition = person; }
    // Reference numbers. ClearReferenceNumbers empties every person's number
    // while the archive indexes them; true when it did. NumberFromMainPerson
    // gives the main person's ancestors their Hager or Kekule numbers anew
    // (after clearing them); true when it numbered. AssignNumbers numbers
    // the person as of the generation and index and its ancestors above it:
    // Kekule numbers, else Hager numbers.
    bool ClearReferenceNumbers();
    bool NumberFromMainPerson();
    void AssignNumbers(CPerson* person, uint32_t generation, uint64_t index, bool kekule) const;
    // Toggles the person's bookmark (list and flag).
    void ToggleBookmark(CPerson* person);
    void SetIndexingMode(int32_t mode);
    bool IsOneNumberPerPerson() const { return m_bOneNumberPerPerson; }
    void SetOneNumberPerPerson(bool on) { m_bOneNumberPerPerson = on; }
    const QString& GetPhotoFolder() const { return m_strPhotoFolder; }
    // A new folder drops the pictures loaded from the old one.
    void SetPhotoFolder(const QString& folder);
    const QString& GetFurtherText() const { return m_strFurtherText; }
    void SetFurtherText(const QString& text) { m_strFurtherText = text; }

    // Makes this the archive the records read (GetInstalledArchive, the
    // family list); Uninstall removes it when it is the installed one.
    void Install();
    void Uninstall();

private:
    CPersons m_persons;
    CFamilies m_families;
    CPlaces m_places;
    CSources m_sources;
    CPersons m_bookmarks;
    CPersons m_searchResult;
    CPerson* m_pMainPerson = nullptr;
    CPerson* m_pCurrentPerson = nullptr;
    CPerson* m_pMarkedPerson = nullptr;
    CPerson* m_pBookmarkPosition = nullptr;
    int32_t m_nIndexingMode = IndexingNone;
    bool m_bOneNumberPerPerson = true;
    QString m_strPhotoFolder;
    QString m_strFurtherText;
};

// Frees a family that the person operations unlinked: it leaves the family
// list the records use (GetArchiveFamilies) and the children that still name
// it as theirs lose it.
void DiscardUnlinkedFamily(CFamily* family);

} // namespace Tolvhus
