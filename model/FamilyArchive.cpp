/*
 * Owns the persons, families, places and sources of one archive and keeps their links consistent
 * while records are added, edited, imported, numbered and freed. Records enter through put, which
 * takes ownership, and leave through pull, which gives it back; bookmarks, search result and the
 * main, current and marked persons merely point into the person list. One archive at a time can be
 * installed, which makes it and its family list reachable program-wide. Person operations find
 * that list through GetArchiveFamilies, so code here swaps or clears it around removals and
 * restores it afterwards.
 */
#include "model/FamilyArchive.h"

#include "foundation/Exception.h"
#include "model/Family.h"
#include "model/Event.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "model/PersonEdit.h"
#include "model/PersonMarking.h"
#include "model/PersonNames.h"
#include "model/Place.h"
#include "model/Source.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

namespace Tolvhus {

namespace {

// Room each collection reserves at once, so that the first records of a new
// archive do not grow it step by step.
constexpr uint32_t kCollectionRoom = 256;

FamilyArchive* g_pInstalled = nullptr;

template <typename T>
void Reserve(CPointerArray<T>& collection)
{
    collection.SetSize(kCollectionRoom);
    collection.SetSize(0);
}

template <typename T, typename Collection>
std::unique_ptr<T> PullFrom(Collection& collection, T* record)
{
    if (record == nullptr)
        return nullptr;
    // Ownership passes to the caller only if the record was listed. For a foreign record the
    // result is null and the record stays untouched, as wrapping it would free something this
    // archive does not own.
    const int64_t at = collection.Find(record);
    if (at < 0)
        return nullptr;
    collection.RemoveAt(uint32_t(at));
    return std::unique_ptr<T>(record);
}

} // namespace

FamilyArchive::FamilyArchive()
{
    Reserve(m_persons);
    // The list is still empty, so this only sets the order that later sorted insertions rely on.
    m_persons.Sort(0, SortByName);
    Reserve(m_families);
    Reserve(m_places);
    Reserve(m_sources);
}

FamilyArchive::~FamilyArchive()
{
    // The program-wide pointers must let go of this archive before its records and lists
    // disappear.
    Uninstall();
    try {
        Clear();
    } catch (...) {
        // Freeing what is left must not throw out of a destructor.
    }
}

std::unique_ptr<CPerson> FamilyArchive::MakePerson()
{
    CPerson* person = NewPerson();
    return std::unique_ptr<CPerson>(person);
}

std::unique_ptr<CFamily> FamilyArchive::MakeFamily()
{
    CFamily* family = NewFamily();
    return std::unique_ptr<CFamily>(family);
}

CPerson* FamilyArchive::put(std::unique_ptr<CPerson> person)
{
    if (!person)
        return nullptr;
    // The pointer is released only after the insertion, so the person is still freed if the
    // insertion throws. The other put overloads follow the same order but add without sorting.
    m_persons.InsertSorted(person.get());
    return person.release();
}

CFamily* FamilyArchive::put(std::unique_ptr<CFamily> family)
{
    if (!family)
        return nullptr;
    m_families.Add(family.get());
    return family.release();
}

CPlace* FamilyArchive::put(std::unique_ptr<CPlace> place)
{
    if (!place)
        return nullptr;
    m_places.Add(place.get());
    return place.release();
}

CSource* FamilyArchive::put(std::unique_ptr<CSource> source)
{
    if (!source)
        return nullptr;
    m_sources.Add(source.get());
    return source.release();
}

CPlace* FamilyArchive::FindOrCreatePlace(const QString& name, bool& created)
{
    created = false;
    if (CPlace* place = m_places.FindByName(name))
        return place;
    std::unique_ptr<CPlace> place(NewPlace());
    place->SetName(name);
    CPlace* added = put(std::move(place));
    // Set last, so the caller sees true only when a new place has really joined the archive.
    created = true;
    return added;
}

CPerson* FamilyArchive::AddPerson(std::unique_ptr<CPerson> person)
{
    return put(std::move(person));
}

CFamily* FamilyArchive::AddFamily(std::unique_ptr<CFamily> family)
{
    return put(std::move(family));
}

CPerson* FamilyArchive::AppendPerson(std::unique_ptr<CPerson> person)
{
    if (!person)
        return nullptr;
    // Uses Add where put uses InsertSorted, so the name order is not looked after here.
    m_persons.Add(person.get());
    return person.release();
}

void FamilyArchive::MakeRoom(uint32_t persons, uint32_t families)
{
    auto reserve = [](auto& collection, uint32_t more) {
        // The sum is formed in 64 bits and capped: 10 records plus 4294967295 more would wrap to 9
        // in 32 bits and reserve almost nothing.
        collection.Reserve(uint32_t(std::min<uint64_t>(uint64_t(collection.GetCount()) + more, UINT32_MAX)));
    };
    reserve(m_persons, persons);
    reserve(m_families, families);
}

std::unique_ptr<CPerson> FamilyArchive::pull(CPerson* person)
{
    if (person == nullptr || !m_persons.Remove(person))
        return nullptr;
    return std::unique_ptr<CPerson>(person);
}

std::unique_ptr<CFamily> FamilyArchive::pull(CFamily* family)
{
    return PullFrom(m_families, family);
}

std::unique_ptr<CPlace> FamilyArchive::pull(CPlace* place)
{
    return PullFrom(m_places, place);
}

std::unique_ptr<CSource> FamilyArchive::pull(CSource* source)
{
    return PullFrom(m_sources, source);
}

// Takes the person out of every place that could still point at them, then removes the links, and
// hands the person to the caller, who decides when to free it.
std::unique_ptr<CPerson> FamilyArchive::RemovePerson(CPerson* person, int32_t linkMode)
{
    if (person == nullptr)
        return nullptr;
    if (m_pMainPerson == person) {
        // Marks and numbers counted from a person who is gone would mislead.
        m_persons.SetMarks(CPerson::MarkAncestorOfMain | CPerson::MarkDescendantOfMain, false);
        ClearReferenceNumbers();
        m_pMainPerson = nullptr;
    }
    if (m_pCurrentPerson == person)
        m_pCurrentPerson = nullptr;
    if (m_pMarkedPerson == person)
        m_pMarkedPerson = nullptr;
    if (m_pBookmarkPosition == person)
        m_pBookmarkPosition = nullptr;
    m_bookmarks.Remove(person);
    m_searchResult.Remove(person);
    person->SetFlags(uint8_t(person->GetFlags() & ~CPerson::FlagBookmark));
    // The families it leaves empty are discarded through the family list,
    // which must be this archive's while the links go.
    CFamilies* previous = GetArchiveFamilies();
    // Restored on both the normal and the throwing path, since another archive's list, or none,
    // may have been set before.
    SetArchiveFamilies(&m_families);
    try {
        person->RemoveAllLinks(linkMode);
    } catch (...) {
        SetArchiveFamilies(previous);
        throw;
    }
    SetArchiveFamilies(previous);
    std::unique_ptr<CPerson> pulled = pull(person);
    // A person who was not in the list is handed over as well, so the caller owns the person in
    // either case.
    return pulled ? std::move(pulled) : std::unique_ptr<CPerson>(person);
}

void FamilyArchive::DiscardFamily(CFamily* family)
{
    if (family == nullptr)
        return;
    // Out of the family list first; the loose family is then freed once.
    m_families.Remove(family);
    DiscardLooseFamily(family);
}

// Undoes the links from both sides before the delete, because the destructor of CFamily leaves
// partners and children alone and they would go on pointing at freed memory. The family must
// already be out of the archive's list.
void FamilyArchive::DiscardLooseFamily(CFamily* family)
{
    if (family == nullptr)
        return;
    for (CPerson* partner : {family->GetHusband(), family->GetWife()})
        if (partner && partner->GetOwnFamilies())
            partner->GetOwnFamilies()->Remove(family);
    family->SetHusband(nullptr);
    family->SetWife(nullptr);
    // A child that meanwhile belongs to another family keeps that link.
    for (CPerson* child : family->GetChildren())
        if (child && child->GetFamilyAsChild() == family)
            child->SetFamilyAsChild(nullptr);
    family->GetChildren().RemoveAll();
    delete family;
}

void FamilyArchive::DiscardPlace(CPlace* place)
{
    // The returned owner is dropped at the end of the statement, which frees the place; a place
    // that is not listed is left alone.
    pull(place);
}

void FamilyArchive::DiscardSource(CSource* source)
{
    pull(source);
}

// Moves all records over without copying them. RemoveAll drops only the pointers, so afterwards
// the incoming archive owns nothing and its destructor cannot free what now belongs here.
void FamilyArchive::AdoptImported(FamilyArchive&& incoming)
{
    if (&incoming == this)
        return;
    if (!incoming.m_persons.IsEmpty())
        m_persons.AddAndResort(incoming.m_persons);
    incoming.m_persons.RemoveAll();
    for (CFamily* family : incoming.m_families)
        m_families.Add(family);
    incoming.m_families.RemoveAll();
    AdoptPlacesAndSources(incoming);
    incoming.m_bookmarks.RemoveAll();
    incoming.m_searchResult.RemoveAll();
    incoming.m_pMainPerson = incoming.m_pCurrentPerson = incoming.m_pMarkedPerson = nullptr;
    incoming.m_pBookmarkPosition = nullptr;
}

namespace {

// Copies of the working copy's items, freed unless they were handed on.
template <typename List>
struct CopiedList {
    List m_list;
    // Frees whatever was not moved on, for instance when a later copy throws.
    ~CopiedList()
    {
        for (auto* item : m_list)
            delete item;
    }
    // Moves the copies to the end of `to`.
    void MoveTo(List& to)
    {
        for (auto* item : m_list)
            to.Add(item);
        m_list.RemoveAll();
    }
};

void CopyEventsInto(const CEvents& from, CopiedList<CEvents>& to)
{
    for (const CEvent* event : from) {
        if (!event)
            continue;
        // The unique_ptr holds the copy until the list has taken it, so a failing Add leaks
        // nothing.
        auto copy = std::make_unique<CEvent>(*event);
        to.m_list.Add(copy.get());
        copy.release();
    }
}

template <typename List>
void FreeAll(List& list)
{
    for (auto* item : list)
        delete item;
    list.RemoveAll();
}

} // namespace

// Carries the dialog's working copy into the stored person: first the copies, then texts and
// parents, families, events, notes and multimedia. It returns false with nothing changed if there
// is no person or the edit has not been written. A failure while copying also leaves the person as
// it was.
bool FamilyArchive::CommitPersonEdit(PersonEdit& edit)
{
    CPerson* person = edit.GetPerson();
    if (!person || !edit.IsWritten())
        return false;

    // The copies that go into the person, made before anything changes.
    CopiedList<CEvents> ownEvents;
    // Each list is held by pointer: if growing the vector copied a CopiedList itself, two
    // destructors would free the same events.
    std::vector<std::pair<CFamily*, std::unique_ptr<CopiedList<CEvents>>>> familyEvents;
    CopiedList<CMultimedias> pictures;
    CopiedList<CMultimedias> links;
    if (edit.m_bEvents) {
        CopyEventsInto(edit.m_ownEvents, ownEvents);
        for (const PersonEdit::FamilyCopy& entry : edit.m_familyCopies) {
            familyEvents.emplace_back(entry.m_pFamily, std::make_unique<CopiedList<CEvents>>());
            CopyEventsInto(*entry.m_events, *familyEvents.back().second);
        }
    }
    for (const CMultimedia* item : edit.m_multimedias) {
        CopiedList<CMultimedias>& to = item->IsDocument() ? links : pictures;
        if (!(item->IsDocument() ? edit.m_bLinks : edit.m_bPictures))
            continue;
        std::unique_ptr<CMultimedia> copy(NewMultimediaCopy(*item));
        to.m_list.Add(copy.get());
        copy.release();
    }

    if (edit.m_bTexts) {
        const PersonEdit::Texts& texts = edit.m_texts;
        person->SetSex(texts.m_nSex);
        person->SetGivenNames(texts.m_strGivenNames);
        person->SetSurnames(texts.m_strSurnames);
        person->SetReferenceNumber(texts.m_strReferenceNumber);
        person->SetTitle(texts.m_strTitle);
        person->SetOccupations(texts.m_strOccupations);
        bool newFather = false;
        // Parents are set only when they differ, as setting one also alters family links.
        if (texts.m_pFather != person->GetFather()) {
            person->SetFather(texts.m_pFather, LinkAskAboutEmptyCouple);
            newFather = texts.m_pFather != nullptr;
        }
        // Once a new father has been set, the mother is set with LinkBreakEmptyCouple instead of
        // the asking mode. Clearing the father does not count as setting a new one.
        if (texts.m_pMother != person->GetMother())
            person->SetMother(texts.m_pMother, newFather ? LinkBreakEmptyCouple : LinkAskAboutEmptyCouple);
    }

    // The families made in the dialog join the archive, each linked to both
    // partners; the stored ones taken off the list leave it.
    const bool isMan = person->GetSex() == CPerson::Man;
    for (PersonEdit::FamilyCopy& entry : edit.m_familyCopies) {
        // Only families made in the dialog carry m_made; the others are in the archive already.
        if (!entry.m_made)
            continue;
        CFamily* family = put(std::move(entry.m_made));
        // The sex was read after the texts were applied, so a change made in the same edit decides
        // the side. Anyone who is not Man is entered as wife.
        if (isMan)
            family->SetHusband(person);
        else
            family->SetWife(person);
        person->AddFamily(family);
        if (CPerson* partner = person->GetOtherPartner(family))
            partner->AddFamily(family);
    }
    // Walks a copy, so that discarding a family cannot disturb the loop. A family with children is
    // kept even if it was taken off the list.
    for (CFamily* family : CFamilies(edit.m_committedFamilies)) {
        if (family && !edit.m_families.Contains(family) && family->GetChildren().IsEmpty())
            DiscardFamily(family);
    }

    if (edit.m_bEvents) {
        FreeAll(person->GetEvents());
        ownEvents.MoveTo(person->GetEvents());
        for (auto& [family, events] : familyEvents) {
            FreeAll(family->GetEvents());
            events->MoveTo(family->GetEvents());
        }
        // A new birth or christening date may change the person's place among the siblings.
        if (CFamily* origin = person->GetFamilyAsChild())
            origin->SortChildren();
        person->AddCauseOfDeathToList();
    }
    if (edit.m_bNote)
        person->SetNote(edit.m_note);
    // The pictures, then the links, each replaced after the other kind.
    CMultimedias& items = person->GetMultimedias();
    for (bool documents : {false, true}) {
        // With both kinds replaced, items P, L first become L, P' and then P', L', so the pictures
        // end up ahead of the links. A kind that was not edited keeps its items.
        if (!(documents ? edit.m_bLinks : edit.m_bPictures))
            continue;
        // Going backwards, a removal shifts only items already looked at. The signed index lets an
        // empty list start at -1 and skip the loop.
        for (int64_t i = int64_t(items.GetCount()) - 1; i >= 0; --i) {
            CMultimedia* item = items.GetAt(i);
            if (item && item->IsDocument() == documents) {
                items.RemoveAt(i);
                delete item;
            }
        }
        (documents ? links : pictures).MoveTo(items);
        if (!documents)
            items.FreePictures();
    }
    if (edit.m_bToDo)
        person->SetToDoNote(edit.m_toDoNote);
    person->SetLastChanged(CDate::Today());
    if (edit.m_bTexts)
        person->AddToAutoCompleteLists();
    edit.Committed();
    return true;
}

void FamilyArchive::AdoptPlacesAndSources(FamilyArchive& incoming)
{
    // With itself as the incoming archive, the loop would grow the list it walks and RemoveAll
    // would then drop the records without freeing them.
    if (&incoming == this)
        return;
    for (CPlace* place : incoming.m_places)
        m_places.Add(place);
    incoming.m_places.RemoveAll();
    for (CSource* source : incoming.m_sources)
        m_sources.Add(source);
    incoming.m_sources.RemoveAll();
}

void FamilyArchive::Clear()
{
    // The views first: nothing may point at a freed record.
    m_bookmarks.RemoveAll();
    m_searchResult.RemoveAll();
    m_pMainPerson = m_pCurrentPerson = m_pMarkedPerson = m_pBookmarkPosition = nullptr;
    // The one-number flag stays: an archive that does not hold it keeps the
    // program's current choice.
    m_nIndexingMode = IndexingNone;
    m_strPhotoFolder.clear();
    m_strFurtherText.clear();
    FreeRecords();
    m_persons.Sort(0, SortByName);
}

void FamilyArchive::FreeRecords()
{
    // A person or family being freed does not reach for the others.
    CFamilies* previous = GetArchiveFamilies();
    // The list is hidden only if it is this archive's; one that belongs to another archive stays
    // set.
    if (previous == &m_families)
        SetArchiveFamilies(nullptr);
    m_persons.DeleteAll();
    m_families.DeleteAll();
    m_places.DeleteAll();
    m_sources.DeleteAll();
    if (previous == &m_families)
        SetArchiveFamilies(&m_families);
}

// Cleans up after a read that broke off, when a record may be both in a collection and among the
// loose objects. Gathering all pointers in a set makes each object be deleted once: a person found
// in both places is a single entry.
void FamilyArchive::ClearAfterFailedRead(const std::vector<CObject*>& loose)
{
    std::unordered_set<CObject*> all(loose.begin(), loose.end());
    auto forget = [&all](auto& collection) {
        for (auto* record : collection)
            if (record)
                all.insert(record);
        collection.RemoveAll();
    };
    forget(m_persons);
    forget(m_families);
    forget(m_places);
    forget(m_sources);
    // The collections are empty by now, so this resets views and settings without freeing a
    // record.
    Clear();
    CFamilies* previous = GetArchiveFamilies();
    if (previous == &m_families)
        SetArchiveFamilies(nullptr);
    for (CObject* object : all)
        delete object;
    if (previous == &m_families)
        SetArchiveFamilies(&m_families);
}

// Moves the marks from the old main person's relatives to the new one's and renumbers. The result
// is true only if numbers were assigned, so it is false for null or with indexing off.
bool FamilyArchive::SetMainPerson(CPerson* person)
{
    // How far the main person's marks reach, up and down.
    constexpr int32_t kMarkedGenerations = 1000;
    m_persons.SetMarks(CPerson::MarkAncestorOfMain | CPerson::MarkDescendantOfMain, false);
    m_pMainPerson = person;
    if (person == nullptr)
        return false;
    MarkAncestors(m_persons, person, CPerson::MarkAncestorOfMain, {}, kMarkedGenerations);
    // The main person is to carry neither mark, being neither their own ancestor nor descendant.
    person->ClearMark(CPerson::MarkAncestorOfMain);
    MarkDescendants(m_persons, person, CPerson::MarkDescendantOfMain, false, kMarkedGenerations);
    person->ClearMark(CPerson::MarkDescendantOfMain);
    return NumberFromMainPerson();
}

bool FamilyArchive::ClearReferenceNumbers()
{
    // With indexing off the reference numbers are not derived from the main person, and the ones
    // entered in the person dialog must survive.
    if (m_nIndexingMode == IndexingNone)
        return false;
    for (CPerson* p : m_persons)
        p->SetReferenceNumber(QString());
    return true;
}

bool FamilyArchive::NumberFromMainPerson()
{
    if (m_pMainPerson == nullptr)
        return false;
    // Old numbers go first; otherwise the walk would keep them or append the new ones to them.
    ClearReferenceNumbers();
    if (m_nIndexingMode == IndexingNone)
        return false;
    AssignNumbers(m_pMainPerson, 0, 1, m_nIndexingMode == IndexingKekule);
    return true;
}

namespace {

// How far up the numbering walk goes, as the marking walks: every number
// beyond generation 63 reads the same, and a damaged archive with an endless
// line must not exhaust the stack.
constexpr uint32_t kMaxNumberedGenerations = 1000;

// The numbering walk. The persons on the current line are remembered so that
// an archive in which a person is his own ancestor still ends: the walk does
// not go round the loop again.
void NumberLine(CPerson* person, uint32_t generation, uint64_t index, QString (*format)(uint32_t, uint64_t),
                bool oneNumberPerPerson, std::unordered_set<const CPerson*>& line)
{
    // The walk ends at an unknown parent, at the generation limit, or at a person already on the
    // current line.
    if (person == nullptr || generation >= kMaxNumberedGenerations || line.contains(person))
        return;
    const QString number = format(generation, index);
    QString reference = person->GetReferenceNumber();
    // A person reached by several lines collects the numbers, separated by commas, until the text
    // has 200 characters. With one number per person the first found stays, and the father's side
    // is walked first.
    if (reference.isEmpty()) {
        reference = number;
    } else if (!oneNumberPerPerson && reference.size() < 200) {
        reference += QStringLiteral(", ") + number;
    }
    while (!reference.isEmpty() && reference.back().isSpace())
        reference.chop(1);
    person->SetReferenceNumber(reference);
    uint64_t fatherIndex = 0;
    uint64_t motherIndex = 0;
    // Index counts positions within a generation: from 1 come father 1 and mother 2, and from that
    // mother 3 and 4. The highest index in generation g is 2^g, so generation 63 still fits in 64
    // bits but the next would overflow; from there on the index is 0.
    if (generation < 63) {
        fatherIndex = 2 * index - 1;
        motherIndex = 2 * index;
    }
    line.insert(person);
    NumberLine(person->GetFather(), generation + 1, fatherIndex, format, oneNumberPerPerson, line);
    NumberLine(person->GetMother(), generation + 1, motherIndex, format, oneNumberPerPerson, line);
    // Taken off again so that the same ancestor can still be numbered when reached by another
    // line.
    line.erase(person);
}

} // namespace

void FamilyArchive::AssignNumbers(CPerson* person, uint32_t generation, uint64_t index, bool kekule) const
{
    std::unordered_set<const CPerson*> line;
    NumberLine(person, generation, index, kekule ? &FormatKekuleNumber : &FormatHagerNumber, m_bOneNumberPerPerson,
               line);
}

void FamilyArchive::ToggleBookmark(CPerson* person)
{
    if (person == nullptr)
        return;
    // List and flag change together, so the flag can be read without searching the list.
    if (m_bookmarks.Contains(person)) {
        m_bookmarks.Remove(person);
        person->SetFlags(uint8_t(person->GetFlags() & ~CPerson::FlagBookmark));
        if (m_pBookmarkPosition == person)
            m_pBookmarkPosition = nullptr;
    } else {
        m_bookmarks.Add(person, false);
        person->SetFlags(uint8_t(person->GetFlags() | CPerson::FlagBookmark));
    }
}

void FamilyArchive::SetIndexingMode(int32_t mode)
{
    // Any unknown value turns numbering off.
    m_nIndexingMode = (mode == IndexingHager || mode == IndexingKekule) ? mode : IndexingNone;
}

void FamilyArchive::SetPhotoFolder(const QString& folder)
{
    // An unchanged folder returns early and so keeps the cached pictures.
    if (m_strPhotoFolder == folder)
        return;
    m_strPhotoFolder = folder;
    m_persons.ReleasePictureCaches();
}

void FamilyArchive::Install()
{
    g_pInstalled = this;
    SetArchiveFamilies(&m_families);
}

void FamilyArchive::Uninstall()
{
    // Destroying or uninstalling an archive that is not the installed one must not detach the one
    // that is.
    if (g_pInstalled != this)
        return;
    g_pInstalled = nullptr;
    if (GetArchiveFamilies() == &m_families)
        SetArchiveFamilies(nullptr);
}

FamilyArchive* GetInstalledArchive()
{
    return g_pInstalled;
}

CPerson* GetMainPerson()
{
    return g_pInstalled ? g_pInstalled->GetMainPerson() : nullptr;
}

CPersons* GetArchivePersons()
{
    return g_pInstalled ? &g_pInstalled->Persons() : nullptr;
}

int32_t GetIndexingMode()
{
    return g_pInstalled ? g_pInstalled->GetIndexingMode() : IndexingNone;
}

// Unlike DiscardLooseFamily, this leaves the partners' lists alone, so the caller must have
// unlinked both partners already. It works without an installed archive too.
void DiscardUnlinkedFamily(CFamily* family)
{
    if (family == nullptr)
        return;
    if (CFamilies* archive = GetArchiveFamilies())
        archive->Remove(family);
    for (CPerson* child : family->GetChildren())
        if (child && child->GetFamilyAsChild() == family)
            child->SetFamilyAsChild(nullptr);
    delete family;
}

} // namespace Tolvhus
