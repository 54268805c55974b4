/*
 * Works on one list of paths, newest at index 0: adding moves or inserts a path at the front,
 * reading replaces the whole list from a settings key, and writing stores it back under numbered
 * names. Two paths count as equal only when their characters match exactly, case included. Text
 * travels as null-terminated UTF-16 bytes, converted by the helpers at the top.
 */
#include "platform/RecentFileList.h"

#include <QByteArray>

namespace Tolvhus::Platform {

namespace {

QString EntryName(int i)
{
    return QStringLiteral("File%1").arg(i + 1);
}

// The terminating null belongs to the stored data: "ab" gives 2 * 2 + 2 = 6 bytes.
QByteArray TextValue(const QString& text)
{
    QByteArray data(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    data.append(2, '\0');
    return data;
}

QString ReadText(const CRegKey& key, const QString& name)
{
    uint32_t type = 0;
    QByteArray data;
    // A missing value, another type and an odd byte count, which cannot be UTF-16, all come back
    // as empty text.
    if (!key.QueryValue(name, &type, &data) || (type != REG_SZ && type != REG_EXPAND_SZ) || data.size() % 2)
        return {};
    QString text(reinterpret_cast<const QChar*>(data.constData()), data.size() / 2);
    const qsizetype end = text.indexOf(QChar(0));
    return end >= 0 ? text.left(end) : text;
}

} // namespace

void CRecentFileList::Add(const QString& path)
{
    if (path.isEmpty())
        return;
    m_files.removeAll(path);
    m_files.prepend(path);
    while (m_files.size() > m_nSize)
        m_files.removeLast();
}

void CRecentFileList::Remove(int i)
{
    if (i >= 0 && i < m_files.size())
        m_files.removeAt(i);
}

QString CRecentFileList::AbbreviatePath(const QString& path, int length)
{
    if (path.size() <= length)
        return path;
    // Split on both separators: stored paths may be Windows paths.
    qsizetype lastSep = std::max(path.lastIndexOf(u'/'), path.lastIndexOf(u'\\'));
    const QString name = lastSep >= 0 ? path.mid(lastSep + 1) : path;
    if (lastSep < 0)
        return name;
    const QChar sep = path.at(lastSep);
    // Keep the first folder level, then "...", then the file name.
    qsizetype firstSep = 0;
    // Skips leading separators, so that in "/home/docs/a.txt" the first level is "home" and not
    // the empty part before it.
    while (firstSep < path.size() && (path.at(firstSep) == u'/' || path.at(firstSep) == u'\\'))
        ++firstSep;
    const qsizetype next = [&] {
        const qsizetype a = path.indexOf(u'/', firstSep);
        const qsizetype b = path.indexOf(u'\\', firstSep);
        if (a < 0)
            return b;
        if (b < 0)
            return a;
        return std::min(a, b);
    }();
    // For "C:\Docs\Work\report.txt" (23 characters) and length 20, next is 2 and lastSep 12, which
    // gives "C:\...\report.txt" with 17.
    if (next > 0 && next < lastSep) {
        const QString shortened = path.left(next + 1) + QStringLiteral("...") + sep + name;
        if (shortened.size() <= length)
            return shortened;
    }
    return name;
}

QString CRecentFileList::GetMenuText(int i) const
{
    if (i < 0 || i >= m_files.size())
        return {};
    QString shown = AbbreviatePath(m_files.at(i), m_nMaxDisplayLength);
    // Doubled after shortening, so the extra ampersands do not count towards the display length.
    shown.replace(u'&', QStringLiteral("&&"));
    // The path goes in last, so a "%1" in a file name is not taken for a placeholder.
    return QStringLiteral("&%1 %2").arg(i + 1).arg(shown);
}

void CRecentFileList::ReadList(const CRegKey& section)
{
    m_files.clear();
    if (!section.IsOpen())
        return;
    for (int i = 0; i < m_nSize; ++i) {
        const QString path = ReadText(section, EntryName(i));
        if (path.isEmpty())
            break;
        // A repeated path still uses up its slot, so fewer than m_nSize entries may result.
        if (!m_files.contains(path))
            m_files.append(path);
    }
}

void CRecentFileList::WriteList(const CRegKey& section) const
{
    if (!section.IsOpen())
        return;
    for (int i = 0; i < m_nSize; ++i) {
        // Slots past the end are deleted, or entries of an earlier, longer list would return on
        // the next read.
        if (i < m_files.size())
            section.SetValue(EntryName(i), REG_SZ, TextValue(m_files.at(i)));
        else
            section.DeleteValue(EntryName(i));
    }
}

} // namespace Tolvhus::Platform
