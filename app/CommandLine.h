// The program's command line: switches begin with "-" or "/" and may carry
// a value after "="; a switch is named by any leading part of a known switch
// name, without regard to case, as long as only one name fits. Every other
// argument names a file.
#pragma once

#include <QString>
#include <QStringList>

namespace Tolvhus {

class CCommandLine {
public:
    // Appends a known switch name ("calendar").
    void AddSwitch(const QString& name);
    // Parses the program's arguments (the first, the program itself, is
    // skipped). A switch that matches no name, or more than one, ends the
    // parse at once with false; the files collected before it stay.
    bool Parse();
    bool Parse(const QStringList& arguments);
    // Matches one switch text without its leading character.
    bool MatchSwitch(const QString& text);
    // Whether a switch of that full name was found (case ignored).
    bool HasSwitch(const QString& name) const;
    // The value given to a found switch, empty when none was given.
    QString GetSwitchValue(const QString& name) const;
    // The file argument at the index, or an empty text.
    QString GetFile(int index) const;
    int GetFileCount() const { return m_files.size(); }

private:
    QStringList m_switchNames;
    QStringList m_files;
    QStringList m_foundSwitches;
    QStringList m_foundValues;
};

} // namespace Tolvhus
