/*
 * Keeps an editable copy of a person apart from the record until a commit. The constructor copies
 * texts, notes, events, families and multimedia; setters then replace a part of the copy and raise
 * that part's flag. The lists hold plain pointers, so each path that drops copies must delete them
 * itself, and FreeCopies does this for the destructor and for a failed constructor. Committed
 * clears the flags and takes the current family list as the new baseline.
 */
#include "model/PersonEdit.h"

#include "model/Event.h"
#include "model/Family.h"
#include "model/FamilyArchive.h"
#include "model/Multimedia.h"
#include "model/Person.h"

namespace Tolvhus {

namespace {

// Deleting a null entry does nothing, and the emptied list can be passed here again without a
// second delete.
void FreeEvents(CEvents& events)
{
    for (CEvent* event : events)
        delete event;
    events.RemoveAll();
}

// Appends a copy of every event of `from` to `to`; `originals` learns which
// event each copy came from.
void CopyEvents(const CEvents& from, CEvents& to, QHash<const CEvent*, CEvent*>* originals)
{
    for (CEvent* event : from) {
        if (!event)
            continue;
        auto copy = std::make_unique<CEvent>(*event);
        to.Add(copy.get());
        if (originals)
            originals->insert(copy.get(), event);
        copy.release();
    }
}

void CopyItems(const CMultimedias& from, CMultimedias& to)
{
    for (const CMultimedia* item : from) {
        if (!item)
            continue;
        // If Add throws, the unique_ptr still owns the copy and frees it; after Add the list's
        // holder is responsible.
        std::unique_ptr<CMultimedia> copy(NewMultimediaCopy(*item));
        to.Add(copy.get());
        copy.release();
    }
}

void FreeItems(CMultimedias& items)
{
    for (CMultimedia* item : items)
        delete item;
    items.RemoveAll();
}

} // namespace

// With a null person all parts keep their defaults and no flag is set, so IsWritten stays false.
PersonEdit::PersonEdit(CPerson* person) : m_pPerson(person)
{
    if (!person)
        return;
    try {
        m_texts.m_nSex = person->GetSex();
        m_texts.m_strGivenNames = person->GetGivenNames();
        m_texts.m_strSurnames = person->GetSurnames();
        m_texts.m_strReferenceNumber = person->GetReferenceNumber();
        m_texts.m_strTitle = person->GetTitle();
        m_texts.m_strOccupations = person->GetOccupations();
        m_texts.m_pFather = person->GetFather();
        m_texts.m_pMother = person->GetMother();
        m_note = person->GetNote();
        m_toDoNote = person->GetToDoNote();
        CopyEvents(person->GetEvents(), m_ownEvents, &m_originals);
        if (CFamilies* own = person->GetOwnFamilies()) {
            for (CFamily* family : *own) {
                // A family that stands twice in the person's list gets one entry, so its events
                // are copied once.
                if (!family || m_families.Contains(family))
                    continue;
                FamilyCopy entry;
                entry.m_pFamily = family;
                entry.m_events = std::make_unique<CEvents>();
                CopyEvents(family->GetEvents(), *entry.m_events, &m_originals);
                m_familyCopies.push_back(std::move(entry));
                m_families.Add(family);
            }
        }
        m_committedFamilies = m_families;
        CopyItems(person->GetMultimedias(), m_multimedias);
    } catch (...) {
        // The members' destructors do not free the copies made so far.
        FreeCopies();
        throw;
    }
}

PersonEdit::~PersonEdit()
{
    FreeCopies();
}

// Stored families are only pointed to and are left alone. A family still held in m_made belongs to
// this copy and goes to FamilyArchive for disposal.
void PersonEdit::FreeCopies()
{
    FreeEvents(m_ownEvents);
    for (FamilyCopy& entry : m_familyCopies) {
        if (entry.m_events)
            FreeEvents(*entry.m_events);
        if (entry.m_made)
            FamilyArchive::DiscardLooseFamily(entry.m_made.release());
    }
    m_familyCopies.clear();
    m_families.RemoveAll();
    m_originals.clear();
    FreeItems(m_multimedias);
}

void PersonEdit::SetTexts(const Texts& texts)
{
    m_texts = texts;
    m_bTexts = true;
}

// The result points into a vector, so it is good only until a family is added or removed. Null
// finds nothing.
PersonEdit::FamilyCopy* PersonEdit::Find(const CFamily* family)
{
    for (FamilyCopy& entry : m_familyCopies)
        if (family && entry.m_pFamily == family)
            return &entry;
    return nullptr;
}

CFamily* PersonEdit::AddFamily(std::unique_ptr<CFamily> family)
{
    if (!family || Find(family.get()))
        return nullptr;
    FamilyCopy entry;
    // The plain pointer is taken before the move below, which leaves `family` null.
    entry.m_pFamily = family.get();
    entry.m_events = std::make_unique<CEvents>();
    entry.m_made = std::move(family);
    m_familyCopies.push_back(std::move(entry));
    CFamily* added = m_familyCopies.back().m_pFamily;
    m_families.Add(added);
    return added;
}

void PersonEdit::RemoveFamily(CFamily* family)
{
    for (auto it = m_familyCopies.begin(); it != m_familyCopies.end(); ++it) {
        if (it->m_pFamily != family)
            continue;
        m_families.Remove(family);
        FreeEvents(*it->m_events);
        if (it->m_made)
            FamilyArchive::DiscardLooseFamily(it->m_made.release());
        m_familyCopies.erase(it);
        // The erase has made the iterator invalid, so the loop must not go on.
        return;
    }
}

bool PersonEdit::IsMadeFamily(const CFamily* family) const
{
    for (const FamilyCopy& entry : m_familyCopies)
        if (family && entry.m_pFamily == family)
            return entry.m_made != nullptr;
    return false;
}

// The event list is allocated on its own, so the pointer survives growth of m_familyCopies and
// ends when the family is removed.
CEvents* PersonEdit::FamilyEvents(const CFamily* family)
{
    FamilyCopy* entry = Find(family);
    return entry ? entry->m_events.get() : nullptr;
}

void PersonEdit::ClearOwnEvents()
{
    // The keys are addresses of copies about to be deleted, and a new event could get the same
    // address. The whole map goes, so OriginalOf also returns null for copies in the other lists.
    m_originals.clear();
    FreeEvents(m_ownEvents);
}

void PersonEdit::ClearFamilyEvents(const CFamily* family)
{
    m_originals.clear();
    if (CEvents* events = FamilyEvents(family))
        FreeEvents(*events);
}

void PersonEdit::SetEventsWritten()
{
    m_originals.clear();
    m_ownEvents.Sort(0);
    for (FamilyCopy& entry : m_familyCopies)
        entry.m_events->Sort(0);
    m_bEvents = true;
}

void PersonEdit::SetNote(const CNote& note)
{
    m_note = note;
    m_bNote = true;
}

void PersonEdit::SetToDoNote(const CNote& note)
{
    m_toDoNote = note;
    m_bToDo = true;
}

// Swaps out one kind of item and keeps the other. The new items are not checked for their kind, so
// the caller must pass only documents or only pictures, to match the flag.
void PersonEdit::SetItems(const CMultimedias& items, bool documents)
{
    // Copying comes before removal, so a failed copy leaves the old list as it was.
    CMultimedias fresh;
    try {
        CopyItems(items, fresh);
    } catch (...) {
        // The copies made so far are nobody's.
        FreeItems(fresh);
        throw;
    }
    // Runs backwards so that RemoveAt shifts only items already visited. With picture, link,
    // picture and `documents` false, indexes 2 and 0 go and the link stays. The signed index
    // starts at -1 for an empty list, which ends the loop at once.
    for (int64_t i = int64_t(m_multimedias.GetCount()) - 1; i >= 0; --i) {
        CMultimedia* item = m_multimedias.GetAt(i);
        if (item && item->IsDocument() == documents) {
            m_multimedias.RemoveAt(i);
            delete item;
        }
    }
    for (CMultimedia* item : fresh)
        m_multimedias.Add(item);
}

void PersonEdit::SetPictures(const CMultimedias& pictures)
{
    SetItems(pictures, false);
    m_bPictures = true;
}

void PersonEdit::SetLinks(const CMultimedias& links)
{
    SetItems(links, true);
    m_bLinks = true;
}

// AddFamily and RemoveFamily set none of these flags.
bool PersonEdit::IsWritten() const
{
    return m_bTexts || m_bEvents || m_bNote || m_bToDo || m_bPictures || m_bLinks;
}

void PersonEdit::Committed()
{
    m_committedFamilies = m_families;
    m_bTexts = m_bEvents = m_bNote = m_bToDo = m_bPictures = m_bLinks = false;
}

} // namespace Tolvhus
