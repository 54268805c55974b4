/*
 * Implements the family record: its links to partners and children, the lookups in its events, its
 * notes and its archive format. Partners and children are only referred to, while events and note
 * are freed with the family. Reading and writing run as a series of steps, husband, wife, children
 * and then the rest, and both directions must keep the same field order.
 */
#include "model/Family.h"

#include "foundation/Exception.h"
#include "dates/ArchiveVersion.h"
#include "model/Person.h"

#include <new>

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CFamily, CObject, 1)

CFamily::CFamily()
{
    m_lastChanged.Copy(CDate::TodayCached());
}

CFamily::~CFamily()
{
    // Partners and children are not told, so whoever deletes a family must first remove their
    // links to it.
    m_events.DeleteAll();
}

void CFamily::SetReferenceNumber(const QString& text)
{
    m_strReferenceNumber = text.trimmed();
}

void CFamily::AddChild(CPerson* person)
{
    if (!m_children.Contains(person))
        m_children.CPointerArray<CPerson>::Add(person);
}

void CFamily::SortChildren()
{
    // Children whose dates do not order them keep the order in which they
    // were listed: the archive keeps that order, so the children come in the
    // same order after the archive is opened again.
    m_children.SortAsChildren();
}

bool CFamily::HasEvent(int32_t type) const
{
    for (const CEvent* event : m_events)
        if (event && event->GetType() == type)
            return true;
    return false;
}

CDate CFamily::GetEventDate(int32_t type) const
{
    // The first event of the type decides even if its date is empty; later ones of that type are
    // not tried.
    for (const CEvent* event : m_events)
        if (event && event->GetType() == type)
            return event->GetDate();
    return CDate();
}

void CFamily::SetNote(const CNote& note)
{
    SetOwnedNote(m_pNote, note);
}

bool CFamily::HasAnyNotes() const
{
    if (m_pNote && !m_pNote->IsEmpty(NoteBoth))
        return true;
    for (const CEvent* event : m_events)
        if (event && event->HasNote())
            return true;
    for (const CEvent* event : m_events) {
        if (!event || !event->GetCitationPtr())
            continue;
        // For source citations only the public part of a note counts, whereas the family's own
        // note counts with either part.
        const CNote* note = event->GetCitationPtr()->GetNotePtr();
        if (note && !note->IsEmpty(NotePublic))
            return true;
    }
    return false;
}

void CFamily::Serialize(CArchive& ar)
{
    ar.SerializeInSteps(this);
}

bool CFamily::SerializeStep(CArchive& ar, CArchiveStep& step)
{
    // Returns true while steps remain and false when the record is complete.
    enum { Husband, Wife, Children };
    const bool storing = ar.IsStoring();
    switch (step.m_nPhase) {
    case Husband:
        // The next phase is set before the call that ends this step, so that the following call
        // goes on with the wife.
        step.m_nPhase = Wife;
        if (storing) {
            ar << m_strReferenceNumber;
            ar.WriteObjectEndingStep(m_pHusband);
        } else {
            // Archives up to version 0.1 hold no reference number, so reading one there would take
            // the bytes of the next field.
            if (!ArchiveVersionUpTo(u"0.1"))
                ar >> m_strReferenceNumber;
            ReadEndingStep(ar, m_pHusband);
        }
        return true;
    case Wife:
        step.m_nPhase = Children;
        if (storing)
            ar.WriteObjectEndingStep(m_pWife);
        else
            ReadEndingStep(ar, m_pWife);
        return true;
    default:
        if (SerializePointerArrayStep(ar, m_children, step))
            return true;
        break;
    }
    // The rest names no person.
    if (storing) {
        m_events.Serialize(ar);
        ar.WriteObject(m_pNote.get());
        m_lastChanged.Serialize(ar);
        return false;
    }
    m_events.Serialize(ar);
    // These old archives end here; the note stays as it was and the last change keeps the date set
    // by the constructor.
    if (ArchiveVersionUpTo(u"0.1"))
        return false;
    m_pNote.reset();
    ReadOwned(ar, m_pNote);
    m_lastChanged.LoadWithoutQualifier(ar);
    return false;
}

CFamily* NewFamily()
{
    CFamily* family = new (std::nothrow) CFamily;
    if (!family)
        ThrowOutOfMemory();
    return family;
}

} // namespace Tolvhus
