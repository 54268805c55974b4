// The archive forms of a date: the full form from archive version "2.2" on,
// and the triple with a qualifier byte that older archives hold.
#include "dates/ArchiveVersion.h"
#include "dates/Date.h"

#include "platform/Archive.h"

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CDate, CObject, 1)

namespace {

const QString s_strVersionFullDates = QStringLiteral("2.2");

// The kind of a qualifier byte of the old form.
int32_t KindOfOldQualifier(uint8_t qualifier)
{
    switch (qualifier) {
    case 0: return CDate::Exact;
    case 1: return CDate::About;
    case 2: return CDate::After;
    case 3: return CDate::Before;
    case 4: return CDate::Estimated;
    case 5: return CDate::Exact;
    default: return CDate::Empty;
    }
}

} // namespace

void CDate::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << static_cast<uint8_t>(ToKind(m_nKind));
        ar << m_nYear << m_nMonth << m_nDay;
        ar << m_nYear2 << m_nMonth2 << m_nDay2;
        ar << m_strText;
        return;
    }
    // Each field is taken as soon as it is read: a damaged archive leaves
    // the fields read so far.
    if (ArchiveVersionBelow(s_strVersionFullDates)) {
        uint8_t qualifier = 0;
        ar >> m_nYear >> m_nMonth >> m_nDay >> qualifier;
        // The second date and the text keep what they held.
        if (m_nYear == 0 && m_nMonth == 0 && m_nDay == 0)
            m_nKind = Empty;
        else
            m_nKind = KindOfOldQualifier(qualifier);
        return;
    }
    uint8_t kind = 0;
    ar >> kind;
    m_nKind = ToKind(kind);
    ar >> m_nYear >> m_nMonth >> m_nDay;
    ar >> m_nYear2 >> m_nMonth2 >> m_nDay2;
    ar >> m_strText;
}

void CDate::LoadWithoutQualifier(CArchive& ar)
{
    if (ar.IsStoring())
        return;
    if (!ArchiveVersionBelow(s_strVersionFullDates)) {
        Serialize(ar);
        return;
    }
    ar >> m_nYear >> m_nMonth >> m_nDay;
    m_nYear2 = 0;
    m_nMonth2 = 0;
    m_nDay2 = 0;
    m_strText.clear();
    m_nKind = (m_nYear != 0 || m_nMonth != 0 || m_nDay != 0) ? Exact : Empty;
}

} // namespace Tolvhus
