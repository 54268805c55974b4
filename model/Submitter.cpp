/*
 * Copies and archives a submitter and its postal address. CSubmitter hands its address and note to
 * their own Serialize between its own fields, so the archive holds name, address, language and
 * note in that order, and loading has to read them back in the same order.
 */
#include "model/Submitter.h"

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CAddress, CObject, 1)
OVL_IMPLEMENT_SERIAL(CSubmitter, CObject, 1)

CAddress& CAddress::operator=(const CAddress& other)
{
    if (this != &other) {
        m_strText = other.m_strText;
        m_lines = other.m_lines;
        m_strPhone = other.m_strPhone;
    }
    return *this;
}

void CAddress::AddLine(const QString& line)
{
    if (!line.isEmpty())
        m_lines.Add(line);
}

void CAddress::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strText << m_strPhone;
        // The count goes ahead of the lines because loading reads exactly that many: two lines are
        // stored as 2, then both texts.
        ar << static_cast<uint32_t>(m_lines.GetCount());
        for (const QString& line : m_lines)
            ar << line;
        return;
    }
    ar >> m_strText >> m_strPhone;
    uint32_t count = 0;
    ar >> count;
    // Loading replaces the lines already held instead of adding to them.
    m_lines.RemoveAll();
    for (uint32_t i = 0; i < count; ++i) {
        QString line;
        ar >> line;
        m_lines.Add(line);
    }
}

CSubmitter& CSubmitter::operator=(const CSubmitter& other)
{
    if (this != &other) {
        m_strName = other.m_strName;
        m_address = other.m_address;
        m_strLanguage = other.m_strLanguage;
        m_note.Assign(other.m_note);
    }
    return *this;
}

void CSubmitter::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
        ar << m_strName;
    else
        ar >> m_strName;
    m_address.Serialize(ar);
    if (ar.IsStoring())
        ar << m_strLanguage;
    else
        ar >> m_strLanguage;
    m_note.Serialize(ar);
}

} // namespace Tolvhus
