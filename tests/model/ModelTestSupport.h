// Helpers of the record tests: archives in memory at a chosen version.
#pragma once

#include "dates/ArchiveVersion.h"
#include "platform/Archive.h"

#include <QByteArray>
#include <QString>

#include <functional>

namespace ModelTest {

// Sets the archive version for the life of the object.
class VersionScope {
public:
    explicit VersionScope(const QString& version) : m_old(Tolvhus::g_strArchiveVersion)
    {
        Tolvhus::g_strArchiveVersion = version;
    }
    ~VersionScope() { Tolvhus::g_strArchiveVersion = m_old; }

private:
    QString m_old;
};

// The bytes that `write` stores.
inline QByteArray Store(const std::function<void(Tolvhus::CArchive&)>& write)
{
    QByteArray bytes;
    {
        Tolvhus::CArchive ar(&bytes, Tolvhus::CArchive::store);
        write(ar);
    }
    return bytes;
}

// Reads the bytes at the given archive version.
inline void Load(const QByteArray& bytes, const QString& version,
                 const std::function<void(Tolvhus::CArchive&)>& read)
{
    VersionScope scope(version);
    QByteArray copy = bytes;
    Tolvhus::CArchive ar(&copy, Tolvhus::CArchive::load);
    read(ar);
}

// A wide text as MFC writes it.
inline QByteArray WideText(const QString& text)
{
    return Store([&](Tolvhus::CArchive& ar) { ar << text; });
}

} // namespace ModelTest
