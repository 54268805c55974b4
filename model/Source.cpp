/*
 * Implements sources, the citations that point to them, and a list of events numbered by their
 * citations. A citation shares its source by pointer but owns its note, so copying one clones the
 * note and keeps the pointer. The full text of a citation, made from source name, date and
 * reference, serves both its sort key and the list's lookup. The list keeps a text index beside
 * its entries, brings it up to date at the start of a lookup, and returns the number of a matching
 * entry or appends the event.
 */
#include "model/Source.h"

#include "foundation/Exception.h"
#include "foundation/Language.h"
#include "dates/ArchiveVersion.h"
#include "model/Event.h"

#include <new>

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CSource, CObject, 1)
OVL_IMPLEMENT_SERIAL(CSourceCitation, CObject, 1)

CSource::~CSource() = default;

// The notes are cloned, so the two sources can be edited apart. The identity stays as it was,
// which keeps the unique keys of two equally named sources different.
CSource& CSource::operator=(const CSource& other)
{
    if (this == &other)
        return *this;
    m_strWorkingText = other.m_strWorkingText;
    m_strName = other.m_strName;
    m_nFlags = other.m_nFlags;
    m_pTitleNote = CloneNote(other.m_pTitleNote);
    m_pAuthorNote = CloneNote(other.m_pAuthorNote);
    m_pPublicationNote = CloneNote(other.m_pPublicationNote);
    return *this;
}

// A name of blanks alone becomes empty and so gets the key "b", behind the named sources.
void CSource::SetName(const QString& name)
{
    m_strName = name.trimmed();
}

QString CSource::GetUniqueSortKey() const
{
    if (m_strName.isEmpty())
        return QStringLiteral("b");
    return QStringLiteral("a") + m_strName + FormatIdentity(m_nIdentity);
}

void CSource::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strName;
        ar.WriteObject(m_pTitleNote.get());
        ar.WriteObject(m_pAuthorNote.get());
        ar.WriteObject(m_pPublicationNote.get());
        return;
    }
    ar >> m_strName;
    // The three notes must be read in the order they were written. Older archives have only the
    // name at this point, and the notes are then left untouched.
    if (ArchiveVersionFrom(u"3.0")) {
        ReadOwned(ar, m_pTitleNote);
        ReadOwned(ar, m_pAuthorNote);
        ReadOwned(ar, m_pPublicationNote);
    }
}

CSourceCitation::CSourceCitation(const CSourceCitation& other)
    : CObject(other),
      m_pSource(other.m_pSource),
      m_date(other.m_date),
      m_strReference(other.m_strReference),
      m_nQuality(other.m_nQuality),
      m_pNote(CloneNote(other.m_pNote))
{
}

CSourceCitation& CSourceCitation::operator=(const CSourceCitation& other)
{
    if (this == &other)
        return *this;
    // Cloned before any member changes: if the cloning throws, this citation is still whole.
    std::unique_ptr<CNote> note = CloneNote(other.m_pNote);
    m_pSource = other.m_pSource;
    m_date.Copy(other.m_date);
    m_strReference = other.m_strReference;
    m_nQuality = other.m_nQuality;
    m_pNote = std::move(note);
    return *this;
}

CSourceCitation::~CSourceCitation() = default;

// Only the note changes owner; the other citation keeps its source, date, reference and quality.
// The note goes last, so when copying the date or text throws, it still belongs to the other
// citation.
void CSourceCitation::MoveFrom(CSourceCitation& other) noexcept
{
    if (this == &other)
        return;
    try {
        m_pSource = other.m_pSource;
        m_date.Copy(other.m_date);
        m_strReference = other.m_strReference;
        m_nQuality = other.m_nQuality;
        m_pNote = std::move(other.m_pNote);
    } catch (...) {
        // Partly assigned; nothing is reported.
    }
}

// The quality does not count as a detail: a citation with nothing but a source and a quality still
// returns true.
bool CSourceCitation::HasNoDetails() const
{
    return m_date.GetKind() == CDate::Empty && m_strReference.isEmpty() && (!m_pNote || m_pNote->IsEmpty(NoteBoth));
}

// Source "Parish register" with date 1850 and reference "p. 12" gives "Parish register, 1850, p.
// 12". Without a source the text is empty, even if there is a date or a reference.
QString CSourceCitation::GetFullText() const
{
    if (!m_pSource)
        return {};
    QString text = m_pSource->GetName();
    if (m_date.GetKind() != CDate::Empty)
        text += QStringLiteral(", ") + m_date.Format(CLanguage(0));
    if (!m_strReference.isEmpty())
        text += QStringLiteral(", ") + m_strReference;
    return text;
}

QString CSourceCitation::GetDetailText() const
{
    const QString date = m_date.Format(CLanguage(0));
    if (!date.isEmpty() && !m_strReference.isEmpty())
        return date + QStringLiteral(", ") + m_strReference;
    return date.isEmpty() ? m_strReference : date;
}

// Built on the full text, so a citation without a source gets "b" whatever else it holds.
QString CSourceCitation::GetUniqueSortKey() const
{
    const QString full = GetFullText();
    if (full.isEmpty())
        return QStringLiteral("b");
    return QStringLiteral("a") + full + FormatIdentity(m_nIdentity);
}

void CSourceCitation::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar.WriteObject(m_pSource);
        m_date.Serialize(ar);
        ar << m_strReference;
        // The quality takes one byte, and values outside 1 to 4 are written as 0.
        ar << static_cast<uint8_t>(m_nQuality >= 1 && m_nQuality <= 4 ? m_nQuality : 0);
        ar.WriteObject(m_pNote.get());
        return;
    }
    ar >> m_pSource;
    m_date.Serialize(ar);
    ar >> m_strReference;
    uint8_t quality = 0;
    ar >> quality;
    m_nQuality = quality >= 1 && quality <= 4 ? quality : 0;
    ReadOwned(ar, m_pNote);
    // Tests the byte as read, not the corrected member: a blank citation with byte 0 becomes
    // QualityUnknown, while one with byte 7 keeps quality 0. A 0 beside a date, reference or note
    // also stays 0.
    if (quality == 0 && m_date.GetKind() == CDate::Empty && m_strReference.isEmpty() && !m_pNote)
        m_nQuality = QualityUnknown;
}

CSourceCitation* NewSourceCitation()
{
    CSourceCitation* p = new (std::nothrow) CSourceCitation();
    if (!p)
        ThrowOutOfMemory();
    return p;
}

CSourceCitation* NewSourceCitation(const CSourceCitation& citation)
{
    CSourceCitation* p = new (std::nothrow) CSourceCitation(citation);
    if (!p)
        ThrowOutOfMemory();
    return p;
}

// Compares the sources by identity and the other fields by content, so two sources that merely
// have the same name make the citations different.
bool SameCitation(const CSourceCitation& a, const CSourceCitation& b) noexcept
{
    try {
        const CDate& da = a.GetDate();
        const CDate& db = b.GetDate();
        return a.GetSource() == b.GetSource() && da.GetKind() == db.GetKind() && da.GetYear() == db.GetYear()
               && da.GetMonth() == db.GetMonth() && da.GetDay() == db.GetDay()
               && da.GetSecondYear() == db.GetSecondYear() && da.GetSecondMonth() == db.GetSecondMonth()
               && da.GetSecondDay() == db.GetSecondDay() && da.GetText() == db.GetText()
               && a.GetReference() == b.GetReference() && a.GetQuality() == b.GetQuality()
               && NotesEqual(a.GetNote(), b.GetNote());
    } catch (...) {
        // As with notes: citations that cannot be compared count as different.
        return false;
    }
}

// Keeps m_indexed[i] equal to the entry at position i when it was indexed, and m_byText mapping a
// full text to its positions. New entries at the end are added one by one; a list that has become
// shorter is indexed from the start, as its old positions may no longer hold.
void CSourceNoteList::SyncIndex()
{
    const uint32_t count = GetCount();
    if (m_indexed.size() > count) {
        m_byText.clear();
        m_indexed.clear();
    }
    for (uint32_t i = static_cast<uint32_t>(m_indexed.size()); i < count; ++i) {
        const CEvent* entry = GetAt(i);
        // Null entries are recorded too, or the later positions would shift; they just get no
        // text.
        m_indexed.push_back(entry);
        const CSourceCitation* citation = entry ? entry->GetCitationPtr() : nullptr;
        if (citation)
            m_byText[citation->GetFullText()].push_back(i);
        else if (entry)
            m_byText[QString()].push_back(i);
    }
}

// Returns the entry's number counted from 1, or 0 when the event is null or cites no source. Equal
// citations have equal full texts, so searching the positions under that one text is enough for an
// exact match as well.
int CSourceNoteList::Add(CEvent* event, bool exact)
{
    if (!event)
        return 0;
    const CSourceCitation* citation = event->GetCitationPtr();
    if (!citation || !citation->GetSource())
        return 0;
    SyncIndex();
    const QString full = citation->GetFullText();
    // The second pass runs only after the index was rebuilt, when the entries and m_indexed agree
    // again.
    for (int pass = 0; pass < 2; ++pass) {
        bool stale = false;
        const auto found = m_byText.constFind(full);
        if (found != m_byText.constEnd()) {
            for (const uint32_t i : found.value()) {
                CEvent* entry = GetAt(i);
                if (entry != m_indexed[i]) {
                    stale = true;
                    break;
                }
                bool match = entry == event;
                if (!match && entry) {
                    const CSourceCitation* other = entry->GetCitationPtr();
                    const CSourceCitation none;
                    const CSourceCitation& o = other ? *other : none;
                    // Exact also accepts different source objects with the same name, provided
                    // neither citation has a date, reference or note. Otherwise equal text is
                    // enough, and differences in note or quality are ignored.
                    if (exact)
                        match = SameCitation(*citation, o)
                                || (full == o.GetFullText() && citation->HasNoDetails() && o.HasNoDetails());
                    else
                        match = full == o.GetFullText();
                }
                if (match)
                    return static_cast<int>(i) + 1;
            }
        }
        if (!stale)
            break;
        // An entry was replaced in place: index the list anew and look again.
        m_byText.clear();
        m_indexed.clear();
        SyncIndex();
    }
    // The index is extended together with the list, so the next SyncIndex finds nothing to do for
    // this entry. The position stored is count minus 1, the number returned is the count: a first
    // event is stored as 0 and returned as 1.
    CPointerArray<CEvent>::Add(event);
    m_indexed.push_back(event);
    m_byText[full].push_back(GetCount() - 1);
    return static_cast<int>(GetCount());
}

// The index counts from 0, one less than the number Add returned. A null entry gives a blank
// citation.
CSourceCitation CSourceNoteList::GetCitation(int index) const
{
    const CEvent* event = GetAt(index);
    return event ? event->GetCitation() : CSourceCitation();
}

CSource* NewSource()
{
    CSource* p = new (std::nothrow) CSource();
    if (!p)
        ThrowOutOfMemory();
    return p;
}

} // namespace Tolvhus
