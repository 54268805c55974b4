/*
 * Sorts the program's arguments into files and switches, then answers lookups on what was found.
 * Known names must be added before parsing, since each switch is matched against them as it is
 * read. A match is stored under its full known name, so lookups work however short the typed form
 * was. Results are appended, so a second parse adds to the first.
 */
#include "app/CommandLine.h"

#include <QCoreApplication>

namespace Tolvhus {

void CCommandLine::AddSwitch(const QString& name)
{
    m_switchNames.append(name);
}

bool CCommandLine::Parse()
{
    return Parse(QCoreApplication::arguments());
}

bool CCommandLine::Parse(const QStringList& arguments)
{
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        if (argument.startsWith(u'-') || argument.startsWith(u'/')) {
            if (!MatchSwitch(argument.mid(1)))
                return false;
        } else {
            m_files.append(argument);
        }
    }
    return true;
}

bool CCommandLine::MatchSwitch(const QString& text)
{
    QString name = text;
    QString value;
    // Only the first equals sign splits: "calendar=a=b" gives the value "a=b".
    const qsizetype equals = text.indexOf(u'=');
    if (equals >= 0) {
        name = text.left(equals);
        value = text.mid(equals + 1);
    }
    // An empty name ("-" alone, "/=x") would be a leading part of every name.
    if (name.isEmpty())
        return false;
    const QString* match = nullptr;
    int matches = 0;
    // With "calendar" and "catalog" known, "cal" fits one name, but "ca" fits two and is refused.
    for (const QString& known : m_switchNames) {
        if (known.size() < name.size())
            continue;
        if (QStringView(known).left(name.size()).compare(name, Qt::CaseInsensitive) == 0) {
            match = &known;
            ++matches;
        }
    }
    if (matches != 1)
        return false;
    // Both lists grow together, so one index finds a switch and its value.
    m_foundSwitches.append(*match);
    m_foundValues.append(value);
    return true;
}

bool CCommandLine::HasSwitch(const QString& name) const
{
    return m_foundSwitches.contains(name, Qt::CaseInsensitive);
}

QString CCommandLine::GetSwitchValue(const QString& name) const
{
    // When a switch was given twice, its first value wins.
    for (qsizetype i = 0; i < m_foundSwitches.size(); ++i)
        if (m_foundSwitches[i].compare(name, Qt::CaseInsensitive) == 0)
            return m_foundValues[i];
    return {};
}

QString CCommandLine::GetFile(int index) const
{
    return index >= 0 && index < m_files.size() ? m_files[index] : QString();
}

} // namespace Tolvhus
