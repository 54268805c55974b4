/*
 * Lets processes tell each other their window titles through one folder with a file per process
 * id. Publish and Withdraw handle the caller's own file, while IsPathOpenElsewhere reads the
 * others through GetOtherInstances and compares their titles with a path. Both sides ask
 * GetFolder, so SetFolder belongs before the first Publish: a later change leaves the old file
 * behind.
 */
#include "platform/InstanceRegistry.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMutex>
#include <QSaveFile>
#include <QStandardPaths>

#include <cerrno>
#include <csignal>
#include <sys/types.h>
#include <unistd.h>

namespace Tolvhus::Platform {

namespace {

QMutex& Mutex()
{
    static QMutex mutex;
    return mutex;
}

QString& FolderSlot()
{
    static QString folder;
    return folder;
}

bool IsProcessRunning(int64_t pid)
{
    // kill takes zero and negative ids as process groups, and a larger value would not survive the
    // cast to pid_t.
    if (pid <= 0 || pid > INT32_MAX)
        return false;
    // Signal 0 delivers nothing and only tests whether the process exists.
    if (::kill(static_cast<pid_t>(pid), 0) == 0)
        return true;
    return errno == EPERM; // running, but someone else's
}

QString OwnFileName()
{
    return QString::number(static_cast<qint64>(::getpid()));
}

} // namespace

QString CInstanceRegistry::GetFolder()
{
    QMutexLocker lock(&Mutex());
    if (!FolderSlot().isEmpty())
        return FolderSlot();
    QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (runtime.isEmpty())
        runtime = QDir::tempPath();
    return runtime + QStringLiteral("/ovrelund-instances");
}

void CInstanceRegistry::SetFolder(const QString& folder)
{
    QMutexLocker lock(&Mutex());
    FolderSlot() = folder;
}

void CInstanceRegistry::Publish(const QString& title)
{
    const QString folder = GetFolder();
    QDir().mkpath(folder);
    // QSaveFile puts the file in place only at commit, so a reader finds the old title or the
    // whole new one.
    QSaveFile file(folder + u'/' + OwnFileName());
    if (!file.open(QIODevice::WriteOnly))
        return;
    file.write(title.toUtf8());
    file.commit();
}

void CInstanceRegistry::Withdraw()
{
    QFile::remove(GetFolder() + u'/' + OwnFileName());
}

QList<CInstanceRegistry::Entry> CInstanceRegistry::GetOtherInstances()
{
    QList<Entry> entries;
    const QDir dir(GetFolder());
    const QString own = OwnFileName();
    for (const QString& name : dir.entryList(QDir::Files)) {
        bool ok = false;
        const int64_t pid = name.toLongLong(&ok);
        if (!ok || name == own)
            continue;
        if (!IsProcessRunning(pid)) {
            QFile::remove(dir.filePath(name)); // left behind by a crash
            continue;
        }
        QFile file(dir.filePath(name));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        entries.append({pid, QString::fromUtf8(file.read(64 * 1024))});
    }
    return entries;
}

bool CInstanceRegistry::TitleMatchesPath(const QString& title, const QString& productName, const QString& path)
{
    const QString prefix = productName + QStringLiteral(" - ");
    // With product "App" the prefix has 6 characters, so "App - /a/b" (10) is refused while "App -
    // /a/bc" (11) matches the path "/A/BC".
    if (title.size() <= 10 || !title.startsWith(prefix))
        return false;
    return QStringView(title).mid(prefix.size()).compare(path, Qt::CaseInsensitive) == 0;
}

bool CInstanceRegistry::IsPathOpenElsewhere(const QString& productName, const QString& path)
{
    for (const Entry& entry : GetOtherInstances())
        if (TitleMatchesPath(entry.title, productName, path))
            return true;
    return false;
}

} // namespace Tolvhus::Platform
