// Small helpers shared by the tests.
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <csignal>
#include <functional>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace OvlTest {

// The source tree's folders are compiled into TestMain.cpp alone: a path on
// the command line of every test source would make the compiler cache miss
// for each of them in a checkout in another folder.
QString SourceDir();

// Path of a fixture in tests/data/.
inline QString DataPath(const QString& name)
{
    return SourceDir() + QStringLiteral("/tests/data/") + name;
}

// Path of one of the almanac's source data files in data/almanac/.
inline QString AlmanacDataPath(const QString& name)
{
    return SourceDir() + QStringLiteral("/data/almanac/") + name;
}

inline QByteArray ReadAll(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// Writes the file anew with the bytes; whether all went in.
inline bool WriteAll(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// The permission bits of the file (a link's target), with the set-user-id,
// set-group-id and sticky bits; all bits set when it cannot be looked at.
inline mode_t ModeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_mode & 07777 : mode_t(-1);
}

// The names in the folder, hidden ones too, in the order of their names.
inline QStringList Entries(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

// The number of descriptors this process has open.
inline qsizetype OpenDescriptors()
{
    return QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).size();
}

// Runs `work` in a child process, which `work` kills where the test wants
// it to; whether the child ended by SIGKILL.
inline bool KilledInAChild(const std::function<void()>& work)
{
    const pid_t child = ::fork();
    if (child == 0) {
        work();
        ::_exit(0);
    }
    int status = 0;
    return child > 0 && ::waitpid(child, &status, 0) == child && WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL;
}

// Bytes from hexadecimal digits; blanks between them are ignored.
inline QByteArray Hex(const char* hex)
{
    return QByteArray::fromHex(QByteArray(hex).replace(' ', ""));
}

// The UTF-16LE bytes of a text, with a two-byte terminator when asked for.
inline QByteArray Utf16(const QString& text, bool terminated)
{
    QByteArray data;
    for (QChar c : text) {
        char le[2];
        qToLittleEndian<char16_t>(c.unicode(), le);
        data.append(le, 2);
    }
    if (terminated)
        data.append(2, '\0');
    return data;
}

} // namespace OvlTest
