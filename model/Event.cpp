/*
 * Carries one life event: its type, text, date and place, with an optional note and citation that
 * it owns, while the place and the persons are plain pointers it never frees. The display texts
 * build on one another, from date to date with place to cause of death. Serialize writes a single
 * layout but reads several, picking the form of each field by the archive's version. Dates from
 * before "2.2" go through LoadOldDate, which maps them to the kinds of CDate and logs the
 * qualifiers a period loses.
 */
#include "model/Event.h"

#include "foundation/Exception.h"
#include "foundation/Resources.h"
#include "foundation/RichText.h"
#include "dates/ArchiveVersion.h"
#include "model/LoadingState.h"

#include <new>

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CEvent, CObject, 1)

namespace {
constexpr int32_t kWordCauseOfDeath = 42;
constexpr uint32_t kDateConverted = 43201;
} // namespace

// The identity and the store mark are left out on purpose of the list, so the copy gets a new
// identity from its default initializer and its sort key differs from the original's.
CEvent::CEvent(const CEvent& other)
    : CObject(other),
      m_pPerson(other.m_pPerson),
      m_pPartner(other.m_pPartner),
      m_nType(other.m_nType),
      m_strText(other.m_strText),
      m_date(other.m_date),
      m_pPlace(other.m_pPlace),
      m_strExtraText(other.m_strExtraText)
{
    // A copy that fails half-way frees what it made: the members own it.
    m_pNote = CloneNote(other.m_pNote);
    if (other.m_pCitation)
        m_pCitation.reset(NewSourceCitation(*other.m_pCitation));
}

CEvent& CEvent::operator=(const CEvent& other)
{
    // Assigning an event to itself would otherwise destroy the citation in the reset below before
    // it could be copied.
    if (this == &other)
        return *this;
    // The identity is not among the plain fields, so the assigned event keeps its own.
    CopyPlainFields(other);
    m_pNote = CloneNote(other.m_pNote);
    m_pCitation.reset();
    if (other.m_pCitation)
        m_pCitation.reset(NewSourceCitation(*other.m_pCitation));
    return *this;
}

void CEvent::CopyPlainFields(const CEvent& other)
{
    m_nType = other.m_nType;
    m_strText = other.m_strText;
    m_date.Copy(other.m_date);
    m_pPlace = other.m_pPlace;
    m_strExtraText = other.m_strExtraText;
    m_pPerson = other.m_pPerson;
    m_pPartner = other.m_pPartner;
}

CEvent::~CEvent() = default;

void CEvent::MoveFrom(CEvent& other) noexcept
{
    if (this == &other)
        return;
    try {
        // The plain fields go first because copying them may throw, while moving the two pointers
        // cannot. After a failure the other event therefore still has its note and citation.
        CopyPlainFields(other);
        m_pNote = std::move(other.m_pNote);
        m_pCitation = std::move(other.m_pCitation);
    } catch (...) {
        // Partly assigned; nothing is reported.
    }
}

void CEvent::SetText(const QString& text, bool joinOwnNames)
{
    m_strText = text;
    if (text.isEmpty() || !joinOwnNames)
        return;
    // The type decides which list of names the text joins, so it must be set before the text.
    if (m_nType == EventOwnPersonal)
        AddOwnPersonEventName(text);
    else if (m_nType == EventOwnFamily)
        AddOwnFamilyEventName(text);
}

bool CEvent::HasNote() const
{
    return m_pNote && !m_pNote->IsEmpty(NoteBoth);
}

CSourceCitation CEvent::GetCitation() const
{
    return m_pCitation ? *m_pCitation : CSourceCitation();
}

void CEvent::SetCitation(const CSourceCitation& citation)
{
    // A citation without a source counts as none and removes the one held.
    if (!citation.GetSource()) {
        m_pCitation.reset();
    } else if (m_pCitation) {
        *m_pCitation = citation;
    } else {
        m_pCitation.reset(NewSourceCitation(citation));
    }
}

CSource* CEvent::GetSource() const
{
    return m_pCitation ? m_pCitation->GetSource() : nullptr;
}

QString CEvent::GetCitationText() const
{
    return m_pCitation ? m_pCitation->GetFullText() : QString();
}

QString CEvent::GetCitationNoteText() const
{
    return m_pCitation ? m_pCitation->GetNote().GetText(NotePublic) : QString();
}

QString CEvent::GetCitationSortKey() const
{
    // An event without a citation sorts exactly like one with a default citation.
    return m_pCitation ? m_pCitation->GetUniqueSortKey() : CSourceCitation().GetUniqueSortKey();
}

bool CEvent::MeetsCitationQuality(int32_t required) const
{
    if (required == CSourceCitation::QualityUnknown)
        return true;
    const int32_t quality = m_pCitation ? m_pCitation->GetQuality() : CSourceCitation::QualityUnknown;
    // Unknown quality fails every real requirement, whatever its number; only a requirement of
    // QualityUnknown, handled above, lets it through.
    return quality != CSourceCitation::QualityUnknown && quality >= required;
}

QString CEvent::GetPlaceName() const
{
    return m_pPlace ? m_pPlace->GetName() : QString();
}

QString CEvent::GetPlaceDisplayName() const
{
    return m_pPlace ? m_pPlace->GetDisplayName() : QString();
}

QString CEvent::GetPlaceSortKey() const
{
    return m_pPlace ? m_pPlace->GetSortKey() : QStringLiteral("b");
}

QString CEvent::GetPlaceNoteText() const
{
    return m_pPlace ? m_pPlace->GetNote().GetText(NotePublic) : QString();
}

QString CEvent::GetDateText(const CLanguage& language) const
{
    return m_date.Format(language);
}

QString CEvent::GetDatePlaceText(const CLanguage& language) const
{
    const QString date = GetDateText(language);
    const QString place = GetPlaceName();
    if (!date.isEmpty() && !place.isEmpty())
        return date + u' ' + place;
    return date.isEmpty() ? place : date;
}

QString CEvent::GetDatePlaceCauseText(const CLanguage& language) const
{
    QString text = GetDatePlaceText(language);
    if (m_nType == EventDeath && !m_strExtraText.isEmpty()) {
        // With neither date nor place the text begins at the cause word, without a leading full
        // stop.
        if (!text.isEmpty())
            text += QStringLiteral(". ");
        text += language.GetWord(kWordCauseOfDeath) + QStringLiteral(": ") + m_strExtraText;
    }
    return text;
}

QString CEvent::GetTypeName(const CLanguage& language) const
{
    // Own types are named by the event's own text; the type table is asked only about the others.
    if (m_nType == EventOwnPersonal || m_nType == EventOwnFamily)
        return m_strText;
    return GetEventTypeName(m_nType, language);
}

QString CEvent::GetParticiple(const CLanguage& language) const
{
    if (m_nType == EventOwnPersonal || m_nType == EventOwnFamily)
        return m_strText;
    return GetEventTypeParticiple(m_nType, language);
}

CText CEvent::GetPartnerPhrase(const CText& partner, const CLanguage& language) const
{
    if (m_nType == EventOwnPersonal || m_nType == EventOwnFamily)
        return CText(m_strText + u' ').Concat(partner);
    const int32_t word = GetEventTypePartnerWord(m_nType);
    // A negative word number means that the type has no partner phrase.
    if (word < 0)
        return CText();
    return language.FormatWordRich(word, partner);
}

QString CEvent::GetSortKey() const
{
    // The leading letter outranks the date, so a birth sorts ahead of every other event even if
    // its date is later. After the date come the type's group and then the identity, which settles
    // events equal in all the rest.
    QString key = m_nType == EventBirth ? QStringLiteral("A") : QStringLiteral("E");
    key += m_date.GetKind() == CDate::Empty ? QString(24, QChar(u'0')) : m_date.GetSortKey();
    key += GetEventTypeSortGroup(m_nType);
    key += FormatIdentity(m_nIdentity);
    return key;
}

void CEvent::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        // The type is stored as a single byte, and the order of the writes here must match the
        // newest path of the reads below.
        ar << static_cast<uint8_t>(ValidEventType(m_nType));
        ar << m_strText;
        m_date.Serialize(ar);
        ar.WriteObject(m_pPlace);
        ar.WriteObject(m_pNote.get());
        ar.WriteObject(m_pCitation.get());
        ar << m_strExtraText;
        return;
    }
    uint8_t type = 0;
    ar >> type;
    // The type has to be known before the rest is read: it selects the list for own names, and
    // LoadOldDate uses it to tell whether one or two dates follow.
    m_nType = ValidEventType(type);
    // Archives up to "1.0" hold no text here, so reading one would take the bytes of the date.
    if (ArchiveVersionAbove(u"1.0")) {
        ar >> m_strText;
        if (!m_strText.isEmpty()) {
            if (m_nType == EventOwnPersonal)
                AddOwnPersonEventName(m_strText);
            else if (m_nType == EventOwnFamily)
                AddOwnFamilyEventName(m_strText);
        }
    }
    if (ArchiveVersionFrom(u"2.2"))
        m_date.Serialize(ar);
    else
        LoadOldDate(ar);
    ar >> m_pPlace;
    ReadOwned(ar, m_pNote);
    if (ArchiveVersionFrom(u"3.0")) {
        ReadOwned(ar, m_pCitation);
    } else {
        // Before "3.0" only a reference to the source was stored. It is wrapped in a new citation,
        // and a null reference makes none.
        CSource* source = nullptr;
        ar >> source;
        if (source) {
            m_pCitation.reset(NewSourceCitation());
            m_pCitation->SetSource(source);
        }
    }
    if (ArchiveVersionFrom(u"4.0"))
        ar >> m_strExtraText;
    else
        m_strExtraText.clear();
}

namespace {

// One date as stored in archives below "2.2": the three date parts followed by a qualifier.
struct OldDateGroup {
    int16_t year = 0;
    uint8_t month = 0;
    uint8_t day = 0;
    uint8_t qualifier = 0;

    // The qualifier is not looked at, so a group of zeros with a qualifier still counts as no
    // date.
    bool IsEmpty() const { return year == 0 && month == 0 && day == 0; }

    void Read(CArchive& ar) { ar >> year >> month >> day >> qualifier; }

    QString Ymd() const
    {
        // Month and day are padded to two digits and the year is not: 1850, 3, 7 gives
        // "1850-03-07", and the year 850 gives "850-03-07".
        return QStringLiteral("%1-%2-%3")
            .arg(year)
            .arg(month, 2, 10, QLatin1Char('0'))
            .arg(day, 2, 10, QLatin1Char('0'));
    }

    // The qualifier word of a lost qualifier, empty for 0, 5 and above.
    QString QualifierWord() const
    {
        switch (qualifier) {
        case 1: return QStringLiteral("omkring");
        case 2: return QStringLiteral("efter");
        case 3: return QStringLiteral("före");
        case 4: return QStringLiteral("beräknat");
        default: return {};
        }
    }

    // Sets a single date of the qualifier's kind; false for a qualifier above 5.
    bool SetSingle(CDate& date) const
    {
        switch (qualifier) {
        case 0:
        // Qualifier 5 gives an exact date just like 0, and neither has a qualifier word.
        case 5: date.SetExact(year, month, day); return true;
        case 1: date.SetAbout(year, month, day); return true;
        case 2: date.SetAfter(year, month, day); return true;
        case 3: date.SetBefore(year, month, day); return true;
        case 4: date.SetEstimated(year, month, day); return true;
        default: return false;
        }
    }
};

} // namespace

void CEvent::LoadOldDate(CArchive& ar)
{
    OldDateGroup first;
    first.Read(ar);
    m_date.SetEmpty();
    // Only these two types have a second date group in the stream.
    const bool period = m_nType == EventEducation || m_nType == EventResidence;
    if (!period) {
        if (!first.IsEmpty() && first.qualifier <= 5)
            first.SetSingle(m_date);
        return;
    }
    OldDateGroup second;
    // The second group is read before either is judged, so that the stream stands at the place
    // reference afterwards even when a group is empty.
    second.Read(ar);

    QString lost;
    if (first.IsEmpty() && second.IsEmpty()) {
        // Stays empty.
    } else if (first.IsEmpty()) {
        // A lone end date becomes a "to" date only without a qualifier. Otherwise the qualifier's
        // kind is kept and the end meaning goes to the log: 1850, 3, 7 with qualifier 1 is set as
        // an about date and logged as "till omkring 1850-03-07".
        if (second.qualifier == 0)
            m_date.SetTo(second.year, second.month, second.day);
        else
            second.SetSingle(m_date);
        if (!second.QualifierWord().isEmpty())
            lost = QStringLiteral("till ") + second.QualifierWord() + u' ' + second.Ymd();
    } else if (second.IsEmpty()) {
        // The mirror case, with a lone start date: qualifier 2 sets an after date and logs "från
        // efter" and the date.
        if (first.qualifier == 0)
            m_date.SetFrom(first.year, first.month, first.day);
        else
            first.SetSingle(m_date);
        if (!first.QualifierWord().isEmpty())
            lost = QStringLiteral("från ") + first.QualifierWord() + u' ' + first.Ymd();
    } else {
        // The range takes both dates but neither qualifier. With 2 on 1850-03-07 and 3 on
        // 1860-01-01 the log gets "från efter 1850-03-07 till före 1860-01-01".
        m_date.SetFromTo(first.year, first.month, first.day, second.year, second.month, second.day);
        if (!first.QualifierWord().isEmpty())
            lost = QStringLiteral("från ") + first.QualifierWord() + u' ' + first.Ymd();
        if (!second.QualifierWord().isEmpty())
            lost += QStringLiteral(" till ") + second.QualifierWord() + u' ' + second.Ymd();
    }
    if (lost.isEmpty())
        return;
    const CLanguage program(0);
    const QString typeName = (m_nType == EventOwnPersonal || m_nType == EventOwnFamily)
                                 ? m_strText
                                 : GetEventTypeName(m_nType, program);
    // The line pairs the lost wording with the date as now stored, so it must come after m_date is
    // set. The person's name must already have been filled in by then.
    g_conversionLog.Add(g_strLoadingPersonName + QStringLiteral(", ") + typeName + QStringLiteral(", ")
                        + FormatResString2(kDateConverted, lost, m_date.Format(program)));
}

CEvent* NewEvent()
{
    // A failed allocation gives null here and leaves as the program's own exception instead of
    // std::bad_alloc.
    CEvent* p = new (std::nothrow) CEvent();
    if (!p)
        ThrowOutOfMemory();
    return p;
}

CEvent* NewEvent(int32_t type)
{
    CEvent* p = NewEvent();
    p->SetType(type);
    return p;
}

} // namespace Tolvhus
