#include "foundation/Paths.h"

#include "foundation/FoundationIds.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/SystemError.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>
#include <QUrl>
#include <QUuid>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <mutex>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tolvhus {

namespace {

bool IsSeparator(QChar c)
{
    return c == u'\\' || c == u'/';
}

qsizetype LastSeparator(const QString& s)
{
    return std::max(s.lastIndexOf(u'\\'), s.lastIndexOf(u'/'));
}

// A text naming a file, turned into a path the system can open.
QString NativePath(const QString& path)
{
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

} // namespace

bool IsRootedPath(const QString& path)
{
    return (!path.isEmpty() && IsSeparator(path[0])) || (path.size() >= 2 && path[1] == u':' && path[0].isLetter());
}

bool IsPathInsideFolder(const QString& path)
{
    if (path.isEmpty())
        return true;
    if (IsRootedPath(path))
        return false;
    qsizetype start = 0;
    while (start <= path.size()) {
        qsizetype end = start;
        while (end < path.size() && !IsSeparator(path[end]))
            ++end;
        const QStringView part = QStringView(path).mid(start, end - start);
        if (part == u"." || part == u"..")
            return false;
        start = end + 1;
    }
    return true;
}

QString PathInsideFolder(const QString& path)
{
    if (IsPathInsideFolder(path))
        return path;
    qsizetype at = path.size();
    while (at > 0 && !IsSeparator(path[at - 1]))
        --at;
    QString last = path.mid(at);
    if (last.size() >= 2 && last[1] == u':' && last[0].isLetter())
        last.remove(0, 2);
    return IsPathInsideFolder(last) ? last : QString();
}

QString CombinePath(const QString& folder, const QString& name)
{
    const bool absolute = (!name.isEmpty() && IsSeparator(name[0])) ||
                          (name.size() >= 2 && name[1] == u':' && name[0].isLetter());
    const QChar sep = (folder.contains(u'\\') || name.contains(u'\\')) && !folder.startsWith(u'/') ? u'\\' : u'/';
    QString joined;
    if (absolute || folder.isEmpty())
        joined = name;
    else if (name.isEmpty())
        joined = folder;
    else
        joined = folder + (IsSeparator(folder.back()) ? QString() : QString(sep)) + name;

    // Resolve "." and ".." parts; the root (a leading separator, a drive or
    // a server name) is kept.
    QString root;
    qsizetype i = 0;
    if (joined.size() >= 2 && IsSeparator(joined[0]) && IsSeparator(joined[1])) {
        root = joined.left(2);
        i = 2;
    } else if (joined.size() >= 2 && joined[1] == u':' && joined[0].isLetter()) {
        root = joined.left(2);
        i = 2;
        if (joined.size() > 2 && IsSeparator(joined[2])) {
            root += joined[2];
            i = 3;
        }
    } else if (!joined.isEmpty() && IsSeparator(joined[0])) {
        root = joined.left(1);
        i = 1;
    }
    QStringList parts;
    QString part;
    bool trailing = false;
    for (; i <= joined.size(); ++i) {
        if (i == joined.size() || IsSeparator(joined[i])) {
            trailing = i < joined.size() && i == joined.size() - 1;
            if (part == QStringLiteral("..")) {
                if (!parts.isEmpty() && parts.back() != QStringLiteral(".."))
                    parts.removeLast();
                else if (root.isEmpty())
                    parts << part;
            } else if (!part.isEmpty() && part != QStringLiteral(".")) {
                parts << part;
            }
            part.clear();
        } else {
            part += joined[i];
        }
    }
    QString result = root + parts.join(sep);
    if (trailing && !parts.isEmpty())
        result += sep;
    if (result.size() > MAX_PATH - 1)
        return {};
    return result;
}

bool CreateFolderPath(const QString& path)
{
    QString text = path;
    if (text.size() > 1 && IsSeparator(text.back()))
        text.chop(1);
    QStringList candidates;
    for (qsizetype at = LastSeparator(text); at >= 0; at = LastSeparator(text)) {
        candidates << text;
        text = text.left(at);
    }
    candidates << text;
    for (qsizetype k = candidates.size() - 1; k >= 0; --k) {
        const QString& level = candidates[k];
        // The root of an absolute path ("" before the first "/") exists.
        if (level.isEmpty() && k == candidates.size() - 1 && path.startsWith(u'/') &&
            !path.startsWith(QStringLiteral("//")))
            continue;
        const QFileInfo info(NativePath(level));
        if (info.exists() && info.isDir())
            continue;
        // The reason of a failure is left in errno for the caller's message.
        if (level.isEmpty() || info.exists()) {
            errno = level.isEmpty() ? ENOENT : ENOTDIR;
            return false;
        }
        errno = 0;
        if (!QDir().mkdir(NativePath(level))) {
            if (errno == 0)
                errno = EACCES;
            return false;
        }
    }
    return true;
}

bool RemoveFile(const QString& path)
{
    return QFile::remove(NativePath(path));
}

bool FileExists(const QString& path)
{
    const QString native = NativePath(path);
    const qsizetype at = native.lastIndexOf(u'/');
    const QString name = native.mid(at + 1);
    if (!name.contains(u'*') && !name.contains(u'?'))
        return QFileInfo::exists(native) && !name.isEmpty();
    const QDir dir(at >= 0 ? native.left(at + 1) : QStringLiteral("."));
    return !dir.entryList({name}, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot).isEmpty();
}

bool FolderExists(const QString& path)
{
    const QFileInfo info(NativePath(path));
    return info.exists() && info.isDir();
}

QString GetCurrentFolder()
{
    const QString folder = QDir::currentPath();
    return folder.size() >= MAX_PATH ? QString() : folder;
}

QString GetProgramPath()
{
    const QString path = QCoreApplication::applicationFilePath();
    return path.size() >= MAX_PATH ? QString() : path;
}

QString GetDocumentsFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

void SplitPath(const QString& path, QString* folder, QString* title, QString* extension)
{
    QString f;
    QString t = path;
    QString e;
    const qsizetype dot = path.lastIndexOf(u'.');
    if (dot >= 0) {
        t = path.left(dot);
        e = path.mid(dot + 1);
    }
    const qsizetype sep = LastSeparator(t);
    if (sep >= 0) {
        f = t.left(sep + 1);
        t = t.mid(sep + 1);
    }
    if (folder != nullptr)
        *folder = f;
    if (title != nullptr)
        *title = t;
    if (extension != nullptr)
        *extension = e;
}

QString GetFileExtension(const QString& path)
{
    const qsizetype dot = path.lastIndexOf(u'.');
    return dot >= 0 ? path.mid(dot + 1) : QString();
}

QString ToUpperCopy(const QString& path)
{
    QString ext = GetFileExtension(path);
    for (QChar& c : ext)
        c = c.toUpper();
    return ext;
}

QString MakeTempFileName()
{
    const QUuid id = QUuid::createUuid();
    if (id.isNull())
        return {};
    // 8-4-4-4-12 lower-case hexadecimal digits: the first part, the two
    // 16-bit parts and the eight last bytes in order.
    const QString guid = id.toString(QUuid::WithoutBraces).toLower();
    return GetTempFilePath(QStringLiteral("ovl-") + guid + QStringLiteral(".tmp"));
}

namespace {

// Whether `info` is that of a folder that only this user can use: owned by
// the user, and nobody else may read, write or enter it.
bool IsPrivate(const struct stat& info)
{
    return S_ISDIR(info.st_mode) && info.st_uid == geteuid() && (info.st_mode & 077) == 0;
}

// A folder that only this user can use, a real folder (not a link).
bool IsPrivateFolder(const QString& path)
{
    struct stat info {};
    return lstat(QFile::encodeName(path).constData(), &info) == 0 && IsPrivate(info);
}

// A folder of this process's own in the temporary folder, where the usual
// name was something else: one that an earlier run left beside the usual
// folder, else a new one. A process holds a shared lock (flock) on the
// folder it uses, through a descriptor open for as long as it uses it; at
// its end the folder is removed when it is empty and no other process holds
// such a lock on it. A folder locked for its removal is not taken.
class COwnTempFolder {
public:
    ~COwnTempFolder() { Leave(true); }

    // The folder used before when it is still there, private and beside the
    // usual folder `usual`; else the first by name of the folders
    // "<usual>-XXXXXX" there that are private with the bits 0700 exactly;
    // else a new one (empty when none can be made).
    QString Beside(const QString& usual)
    {
        const QString prefix = usual + u'-';
        const std::lock_guard<std::mutex> hold(m_lock);
        const QString used = QFile::decodeName(m_path);
        if (!used.isEmpty() && used.startsWith(prefix) && IsPrivateFolder(used))
            return used;
        Leave(false);
        const QFileInfo info(usual);
        QStringList names = QDir(info.path()).entryList(
            {info.fileName() + QStringLiteral("-??????")},
            QDir::AllEntries | QDir::Hidden | QDir::System | QDir::CaseSensitive);
        std::sort(names.begin(), names.end());
        for (const QString& name : names) {
            const QString path = info.path() + u'/' + name;
            if (IsMadeName(name.mid(info.fileName().size() + 1)) && Take(path, true))
                return path;
        }
        QByteArray pattern = QFile::encodeName(prefix + QStringLiteral("XXXXXX"));
        if (::mkdtemp(pattern.data()) == nullptr)
            return {};
        const QString path = QFile::decodeName(pattern);
        return Take(path, false) ? path : QString();
    }

    // Gives up the folder in use as the process's end does.
    void End()
    {
        const std::lock_guard<std::mutex> hold(m_lock);
        Leave(true);
    }

private:
    // Gives up the folder in use: removed when `end` and no other process
    // holds it, empty; else left for any that want it.
    void Leave(bool end)
    {
        if (m_fd < 0)
            return;
        if (end && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0)
            ::rmdir(m_path.constData());
        ::close(m_fd);
        m_fd = -1;
        m_path.clear();
    }

    // The part that mkdtemp puts after the prefix: six letters or digits.
    static bool IsMadeName(const QString& part)
    {
        return part.size() == 6 && std::all_of(part.begin(), part.end(), [](QChar c) {
                   return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
               });
    }

    // Uses the folder at `path` when it is a private one (with the bits 0700
    // exactly for one made `earlier`) that no process locked for its
    // removal, and is still at that path once locked.
    bool Take(const QString& path, bool earlier)
    {
        const QByteArray name = QFile::encodeName(path);
        const int fd = ::open(name.constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
        if (fd < 0)
            return false;
        struct stat opened {};
        struct stat there {};
        const bool taken = ::fstat(fd, &opened) == 0 && IsPrivate(opened) &&
                           (!earlier || (opened.st_mode & 07777) == 0700) &&
                           ::flock(fd, LOCK_SH | LOCK_NB) == 0 && ::lstat(name.constData(), &there) == 0 &&
                           there.st_dev == opened.st_dev && there.st_ino == opened.st_ino;
        if (!taken) {
            ::close(fd);
            return false;
        }
        m_fd = fd;
        m_path = name;
        return true;
    }

    std::mutex m_lock;
    int m_fd = -1;
    QByteArray m_path;
};

COwnTempFolder& OwnTempFolder()
{
    static COwnTempFolder folder;
    return folder;
}

// The warning that no such folder is to be had has been shown.
std::atomic<bool> g_bWarnedNoTempFolder{false};

} // namespace

QString GetPrivateTempFolder()
{
    // The user's runtime folder, when there is one of the user's own; else a
    // folder of 0700 made for the purpose in the temporary folder; where
    // something else has that name, a folder of this process's own there.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    if (!runtime.isEmpty() && IsPrivateFolder(runtime))
        return runtime;
    const QString temp = QDir::tempPath();
    if (temp.isEmpty() || !QFileInfo(temp).isDir())
        return {};
    const QString own = temp + (temp.endsWith(u'/') ? QString() : QStringLiteral("/")) + QStringLiteral("ovrelund-")
                        + QString::number(geteuid());
    mkdir(QFile::encodeName(own).constData(), 0700);
    if (IsPrivateFolder(own))
        return own;
    return OwnTempFolder().Beside(own);
}

void EndOwnTempFolderForTests()
{
    OwnTempFolder().End();
}

QString GetTempFilePath(const QString& name)
{
    const QString folder = GetPrivateTempFolder();
    if (folder.isEmpty()) {
        if (!g_bWarnedNoTempFolder.exchange(true))
            ShowWarningBox(LoadResString(IDS_NO_TEMP_FOLDER));
        return name;
    }
    return folder + u'/' + name;
}

// Links ----------------------------------------------------------------------

int OpenLink(QWidget* owner, const QString& link)
{
    if (link.size() >= 2048) {
        ShowWarningBoxFor(owner, FormatResString2(IDS_CANNOT_ACTIVATE, link, QStringLiteral("Link is too long")));
        return 0;
    }
    QUrl url;
    const QString lower = link.toLower();
    const qsizetype colon = link.indexOf(u':');
    const bool hasScheme = colon > 1 && !link.contains(u'\\') &&
                           (lower.startsWith(QStringLiteral("http://")) || lower.startsWith(QStringLiteral("https://")) ||
                            lower.startsWith(QStringLiteral("mailto:")) || lower.startsWith(QStringLiteral("file:")) ||
                            lower.startsWith(QStringLiteral("ftp://")));
    if (hasScheme)
        url = QUrl(link, QUrl::TolerantMode);
    else
        url = QUrl::fromLocalFile(QFileInfo(NativePath(link)).absoluteFilePath());
    if (url.isValid() && QDesktopServices::openUrl(url))
        return 33;
    // The reason is the system's text for the failure: a file that is not
    // there or cannot be read, else one that no program could be started for.
    int result = ENOEXEC;
    if (!hasScheme) {
        const QFileInfo file(NativePath(link));
        if (!file.exists())
            result = ENOENT;
        else if (!file.isReadable())
            result = EACCES;
    }
    ShowWarningBoxFor(owner, FormatResString2(IDS_CANNOT_ACTIVATE, link, GetErrorText(result)));
    return result;
}

bool IsWebOrMailLink(const QString& link)
{
    QString lower = link.left(8);
    for (QChar& c : lower)
        c = c.toLower();
    return lower.startsWith(QStringLiteral("http://")) || lower.startsWith(QStringLiteral("https://")) ||
           lower.startsWith(QStringLiteral("mailto:"));
}

} // namespace Tolvhus
