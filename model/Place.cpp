/*
 * Implements a place whose name can be shown as entered or with its comma parts reversed, along
 * with its copying, storage and sort keys. One global, g_nPlaceDisplayMode, makes that choice for
 * all places: the display name reads it, and both sort keys are built on the display name.
 * Changing the mode therefore changes the keys too, and a list sorted before the change is no
 * longer in key order.
 */
#include "model/Place.h"

#include "foundation/Exception.h"
#include "foundation/Registry.h"
#include "foundation/TextHelpers.h"
#include "dates/ArchiveVersion.h"

#include <new>

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CPlace, CObject, 1)

namespace {

constexpr int32_t kDefaultPlaceDisplayMode = 0; // as entered

} // namespace

int32_t g_nPlaceDisplayMode = kDefaultPlaceDisplayMode;

CPlace::~CPlace() = default;

// The identity is not copied, so a named copy still has a unique sort key of its own.
CPlace& CPlace::operator=(const CPlace& other)
{
    if (this == &other)
        return *this;
    m_strName = other.m_strName;
    m_nFlags = other.m_nFlags;
    m_strPageStem = other.m_strPageStem;
    m_pNote = CloneNote(other.m_pNote);
    return *this;
}

CNote CPlace::GetNote() const
{
    return CopyOfNote(m_pNote);
}

void CPlace::SetNote(const CNote& note)
{
    SetOwnedNote(m_pNote, note);
}

// "Bergen, Hordaland, Norge" becomes "Norge, Hordaland, Bergen". Empty parts at the end vanish
// because the result is still empty when the next part comes; an empty part in the middle stays as
// ", , ".
QString ReversePlaceName(const QString& name)
{
    const QStringList parts = name.split(QLatin1Char(','));
    QString result;
    for (qsizetype i = parts.size() - 1; i >= 0; --i) {
        const QString part = parts[i].trimmed();
        if (result.isEmpty())
            result = part;
        else
            result += QStringLiteral(", ") + part;
    }
    return result;
}

QString CPlace::GetReversedName() const
{
    return ReversePlaceName(m_strName);
}

QString CPlace::GetDisplayName() const
{
    return g_nPlaceDisplayMode == 1 ? GetReversedName() : m_strName;
}

// The prefixes put unnamed places, all keyed "b", after every named one.
QString CPlace::GetSortKey() const
{
    return m_strName.isEmpty() ? QStringLiteral("b") : QStringLiteral("a") + GetDisplayName();
}

QString CPlace::GetUniqueSortKey() const
{
    if (m_strName.isEmpty())
        return QStringLiteral("b");
    return QStringLiteral("a") + GetDisplayName() + FormatIdentity(m_nIdentity);
}

void CPlace::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strName;
        ar.WriteObject(m_pNote.get());
        return;
    }
    ar >> m_strName;
    // Older archives hold no note here; reading one would consume the data that follows.
    if (ArchiveVersionFrom(u"3.0"))
        ReadOwned(ar, m_pNote);
}

// Nothing stored keeps the mode in memory.
void LoadPlaceSettings()
{
    const int32_t mode = RegReadInt(MakeStringType(u"Place"), MakeStringType(u"Identification"), g_nPlaceDisplayMode);
    // Any stored value other than 1, such as 2, falls back to 0.
    g_nPlaceDisplayMode = mode == 1 ? 1 : 0;
}

void SavePlaceSettings()
{
    RegWriteInt(MakeStringType(u"Place"), MakeStringType(u"Identification"), g_nPlaceDisplayMode == 1 ? 1 : 0);
}

void ResetPlaceSettings()
{
    g_nPlaceDisplayMode = kDefaultPlaceDisplayMode;
}

CPlace* NewPlace()
{
    CPlace* p = new (std::nothrow) CPlace();
    if (!p)
        ThrowOutOfMemory();
    return p;
}

} // namespace Tolvhus
