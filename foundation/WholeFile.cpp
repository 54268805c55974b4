#include "foundation/WholeFile.h"

#include "foundation/Exception.h"
#include "foundation/FoundationIds.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <atomic>
#include <cerrno>
#include <climits>
#include <csignal>
#include <dirent.h>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Tolvhus {

namespace {

// The error number of the call that just failed; EIO where it left none.
int LastError()
{
    return errno != 0 ? errno : EIO;
}

int OpenFile(const QByteArray& path, int flags, mode_t mode)
{
    int fd;
    do
        fd = ::open(path.constData(), O_CLOEXEC | O_NOCTTY | flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// Closes the descriptor, if any, and forgets it; 0 or the error number of a
// write that the close reports.
int CloseDescriptor(int& fd)
{
    const int closing = std::exchange(fd, -1);
    return closing >= 0 && ::close(closing) != 0 && errno != EINTR ? LastError() : 0;
}

// A folder that lets no file of its own be made or renamed: its
// permissions, or someone else's file in a sticky folder.
bool FolderRefuses(int error)
{
    return error == EACCES || error == EPERM;
}

// A file system (or kernel) without unnamed files.
bool HasNoUnnamedFiles(int error)
{
    return error == EOPNOTSUPP || error == EISDIR || error == EINVAL;
}

// The name through which an unnamed file open at `fd` takes a name.
QByteArray DescriptorPath(int fd)
{
    return QByteArrayLiteral("/proc/self/fd/") + QByteArray::number(fd);
}

// Reads up to `size` bytes of `from` at `offset`: their number (0 at the
// end), or -1 with errno set.
ssize_t ReadAt(int from, char* buffer, size_t size, off_t offset)
{
    ssize_t n;
    do
        n = ::pread(from, buffer, size, offset);
    while (n < 0 && errno == EINTR);
    return n;
}

// Puts the content's bytes on the disk.
int SyncData(int fd)
{
    int result;
    do
        result = ::fdatasync(fd);
    while (result != 0 && errno == EINTR);
    return result == 0 ? 0 : LastError();
}

void (*g_watch)(const QString& file) = nullptr;

void Watch(const QByteArray& file)
{
    if (g_watch)
        g_watch(QFile::decodeName(file));
}

// The numbers that make this process's temporaries unique among its own.
std::atomic<quint64> g_lastTemporary{0};

const QRegularExpression& TemporaryForm()
{
    static const QRegularExpression form(QStringLiteral("^\\..+\\.ovl~([1-9][0-9]{0,9})-([1-9][0-9]{0,19})$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return form;
}

// The path of a new temporary name beside the file.
QByteArray NextTemporary(const QByteArray& target)
{
    const QFileInfo info(QFile::decodeName(target));
    return QFile::encodeName(info.path() + u'/' +
                             MakeWholeFileTemporaryName(info.fileName(), ::getpid(), ++g_lastTemporary));
}

// Follows a symbolic link at `path` (in the system's form) to the file it
// finally names, which need not be there yet; a path without a link stays.
// 0, or ELOOP for a loop of links (or a chain too long to follow).
int FollowLinks(QByteArray& path)
{
    for (int links = 0;; ++links) {
        struct stat info;
        if (::lstat(path.constData(), &info) != 0 || !S_ISLNK(info.st_mode))
            return 0;
        if (links == 40)
            return ELOOP;
        QByteArray target(qMax<qsizetype>(info.st_size, 255) + 1, Qt::Uninitialized);
        ssize_t n;
        while ((n = ::readlink(path.constData(), target.data(), size_t(target.size()))) >= target.size())
            target.resize(target.size() * 2);
        if (n <= 0)
            return 0; // gone meanwhile: the path is taken as it is
        target.truncate(n);
        // A relative target is read from the link's own folder.
        const qsizetype slash = path.lastIndexOf('/');
        path = target.startsWith('/') || slash < 0 ? target : path.left(slash + 1) + target;
    }
}

// Removes the temporaries that writes of the file `target` (in the system's
// form) in processes now gone left beside it: regular files only, each
// of exactly the name such a write gives. Those that cannot go stay.
void RemoveLeftovers(const QByteArray& target)
{
    const qsizetype slash = target.lastIndexOf('/');
    const QByteArray folder = slash < 0    ? QByteArrayLiteral(".")
                              : slash == 0 ? QByteArrayLiteral("/")
                                           : target.left(slash);
    const QString fileName = QFile::decodeName(target.mid(slash + 1));
    DIR* listing = ::opendir(folder.constData());
    if (!listing)
        return;
    const int fd = ::dirfd(listing);
    while (const dirent* entry = ::readdir(listing)) {
        if (entry->d_name[0] != '.' || (entry->d_type != DT_REG && entry->d_type != DT_UNKNOWN))
            continue;
        const QString name = QFile::decodeName(entry->d_name);
        const QRegularExpressionMatch match = TemporaryForm().match(name);
        if (!match.hasMatch() ||
            name != MakeWholeFileTemporaryName(fileName, match.captured(1).toLongLong(),
                                               match.captured(2).toULongLong()) ||
            !IsLeftWholeFileTemporary(name))
            continue;
        struct stat info;
        if (::fstatat(fd, entry->d_name, &info, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(info.st_mode))
            ::unlinkat(fd, entry->d_name, 0);
    }
    ::closedir(listing);
}

} // namespace

WholeFileRules UserFileRules()
{
    WholeFileRules rules;
    rules.unnamed = true;
    rules.followLink = true;
    rules.removeLeftovers = true;
    rules.sync = true;
    return rules;
}

int WriteAllBytes(int fd, const char* bytes, qsizetype count)
{
    while (count > 0) {
        const ssize_t n = ::write(fd, bytes, size_t(count));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return n < 0 ? LastError() : EIO;
        bytes += n;
        count -= n;
    }
    return 0;
}

[[noreturn]] void ThrowWholeFileError(const QString& path, WholeFileStep failed, int error)
{
    const uint32_t message = failed == WholeFileStep::Create ? IDS_CANNOT_CREATE_FILE : IDS_CANNOT_WRITE_FILE;
    throw CException(CException::FileError,
                     FormatResString2(message, CSimpleFile::ToSystemPath(path), GetErrorText(error)),
                     CaptureStackTrace());
}

CWholeFileWriter::~CWholeFileWriter()
{
    Abandon();
}

void CWholeFileWriter::Abandon()
{
    CloseDescriptor(m_fd);
    CloseDescriptor(m_inPlace);
    if (!m_temporary.isEmpty())
        ::unlink(std::exchange(m_temporary, QByteArray()).constData());
}

QString CWholeFileWriter::ContentPath() const
{
    if (m_fd < 0)
        return {};
    return QFile::decodeName(m_kind == Kind::Named || m_kind == Kind::New ? m_temporary : DescriptorPath(m_fd));
}

int CWholeFileWriter::Fail(WholeFileStep step, int error)
{
    Abandon();
    m_failed = step;
    return error;
}

void CWholeFileWriter::TellChange()
{
    if (m_bTold)
        return;
    m_bTold = true;
    if (!m_rules.beforeChange)
        return;
    try {
        m_rules.beforeChange();
    } catch (...) {
        Abandon();
        throw;
    }
}

int CWholeFileWriter::Open(const QString& path, const WholeFileRules& rules)
{
    Abandon();
    m_target = QFile::encodeName(CSimpleFile::ToSystemPath(path));
    m_rules = rules;
    m_bEarlier = m_bLink = m_bTold = false;
    m_failed = WholeFileStep::Create;
    if (rules.followLink)
        if (const int error = FollowLinks(m_target); error != 0)
            return Fail(WholeFileStep::Create, error);
    if (rules.removeLeftovers)
        RemoveLeftovers(m_target);
    struct stat earlier;
    if (::lstat(m_target.constData(), &earlier) != 0) {
        // A file not there yet is made under its own name. EEXIST: the name
        // is taken after all (a link to nothing, a file made meanwhile).
        if (!rules.unnamed) {
            const int fd = OpenFile(m_target, O_WRONLY | O_CREAT | O_EXCL, 0666);
            if (fd < 0 && errno != EEXIST)
                return Fail(WholeFileStep::Create, LastError());
            if (fd >= 0) {
                m_fd = fd;
                m_kind = Kind::New;
                m_temporary = m_target;
                Watch(m_target);
                Watch(m_target);
                TellChange();
                return 0;
            }
        }
        return OpenReplacement(false, 0, false);
    }
    // A link is judged by what it points to, and is itself replaced.
    const bool link = S_ISLNK(earlier.st_mode);
    if (link && ::stat(m_target.constData(), &earlier) != 0)
        return OpenReplacement(false, 0, true);
    // What opening the file for writing would refuse.
    if (S_ISDIR(earlier.st_mode))
        return Fail(WholeFileStep::Create, EISDIR);
    const bool regular = S_ISREG(earlier.st_mode);
    if (regular && rules.readOnly == ReadOnlyRule::Owner && (earlier.st_mode & S_IWUSR) == 0)
        return Fail(WholeFileStep::Create, EACCES);
    if (regular && rules.readOnly == ReadOnlyRule::AsOpen &&
        ::faccessat(AT_FDCWD, m_target.constData(), W_OK, AT_EACCESS) != 0)
        return Fail(WholeFileStep::Create, LastError());
    return OpenReplacement(regular, earlier.st_mode & 0777, link);
}

// A temporary that takes the file's name once it is whole. It is made for
// its owner alone and gets the bits of the regular file it replaces
// (`earlier`: one is there, with `mode`) before the first byte. `link`: a
// symbolic link stands at the name.
int CWholeFileWriter::OpenReplacement(bool earlier, unsigned mode, bool link)
{
    m_bEarlier = earlier;
    m_bLink = link;
    if (m_rules.unnamed) {
        const int error = OpenUnnamed(earlier ? 0600 : 0666);
        if (error == 0) {
            const QByteArray path = DescriptorPath(m_fd);
            Watch(path);
            if (earlier)
                ::fchmod(m_fd, mode);
            Watch(path);
            return 0;
        }
        if (!HasNoUnnamedFiles(error))
            return FolderRefuses(error) && earlier ? OpenAside(error) : Fail(WholeFileStep::Create, error);
    }
    return OpenNamed(earlier, mode);
}

// 0, or the error number of the folder that refused.
int CWholeFileWriter::OpenUnnamed(unsigned mode)
{
    const QByteArray folder = QFile::encodeName(QFileInfo(QFile::decodeName(m_target)).path());
    // Read-write: where it cannot take the name, it is read to be copied in
    // place.
    const int fd = OpenFile(folder, O_TMPFILE | O_RDWR, mode);
    if (fd < 0)
        return LastError();
    // It takes its name through the descriptor's path; without one, the
    // named temporary stands in.
    if (::access(DescriptorPath(fd).constData(), F_OK) != 0) {
        ::close(fd);
        return EOPNOTSUPP;
    }
    m_fd = fd;
    m_kind = Kind::Unnamed;
    return 0;
}

int CWholeFileWriter::OpenNamed(bool earlier, unsigned mode)
{
    int fd = -1;
    QByteArray temporary;
    for (int tries = 0; fd < 0; ++tries) {
        if (tries == WHOLE_FILE_NAME_TRIES)
            return Fail(WholeFileStep::Create, EEXIST);
        temporary = NextTemporary(m_target);
        fd = OpenFile(temporary, O_WRONLY | O_CREAT | O_EXCL, earlier ? 0600 : 0666);
        if (fd < 0 && errno != EEXIST) {
            const int error = LastError();
            return FolderRefuses(error) && earlier ? OpenAside(error) : Fail(WholeFileStep::Create, error);
        }
    }
    m_fd = fd;
    m_kind = Kind::Named;
    m_temporary = temporary;
    Watch(temporary);
    if (earlier)
        ::fchmod(fd, mode);
    Watch(temporary);
    return 0;
}

// The folder refused a temporary (`error`): the file is opened to be written
// in place, and the content is held in memory until it is complete.
int CWholeFileWriter::OpenAside(int error)
{
    if (const int opened = OpenInPlace(error); opened != 0)
        return opened;
    m_fd = ::memfd_create("ovl-whole-file", MFD_CLOEXEC);
    if (m_fd < 0)
        return Fail(WholeFileStep::Create, LastError());
    m_kind = Kind::Aside;
    return 0;
}

// Opens the regular file itself for writing in place, never through a link:
// a link at the name (or one put there meanwhile) is refused with the
// folder's `error`.
int CWholeFileWriter::OpenInPlace(int error)
{
    if (m_bLink)
        return Fail(WholeFileStep::Create, error);
    m_inPlace = OpenFile(m_target, O_WRONLY | O_NOFOLLOW, 0);
    if (m_inPlace < 0)
        return Fail(WholeFileStep::Create, errno == ELOOP ? error : LastError());
    return 0;
}

int CWholeFileWriter::Commit()
{
    if (m_fd < 0)
        return Fail(WholeFileStep::Create, EBADF);
    if (m_rules.sync && m_kind != Kind::Aside)
        if (const int error = SyncData(m_fd); error != 0)
            return Fail(WholeFileStep::Write, error);
    switch (m_kind) {
    case Kind::New:
        return KeepNew();
    case Kind::Aside:
        return CopyInPlace(m_fd);
    case Kind::Unnamed:
        if (const int error = NameUnnamed(); error != 0)
            return InPlaceAfter(error, m_fd);
        if (m_temporary == m_target)
            return KeepNew();
        break;
    case Kind::Named:
        break;
    }
    if (const int error = CloseDescriptor(m_fd); error != 0)
        return Fail(WholeFileStep::Write, error);
    TellChange();
    if (::rename(m_temporary.constData(), m_target.constData()) == 0) {
        m_temporary.clear();
        return 0;
    }
    // Someone else's file in a sticky folder: the whole temporary is copied
    // into it.
    const int error = LastError();
    m_fd = OpenFile(m_temporary, O_RDONLY, 0);
    return m_fd >= 0 ? InPlaceAfter(error, m_fd) : Fail(WholeFileStep::Create, error);
}

// A new file under its own name stays, unless its close reports a failed
// write.
int CWholeFileWriter::KeepNew()
{
    if (const int error = CloseDescriptor(m_fd); error != 0)
        return Fail(WholeFileStep::Write, error);
    m_temporary.clear();
    return 0;
}

// The whole content (`from`) could not take the name (`error`): where the
// folder refused, it is copied into a regular file that is there.
int CWholeFileWriter::InPlaceAfter(int error, int from)
{
    if (!FolderRefuses(error) || !m_bEarlier)
        return Fail(WholeFileStep::Create, error);
    const int opened = OpenInPlace(error);
    return opened != 0 ? opened : CopyInPlace(from);
}

// Gives the unnamed temporary a name: a new file its own (once told), else
// a temporary name beside the file, of WHOLE_FILE_NAME_TRIES at most. 0 or
// the error number (EEXIST when every name was taken).
int CWholeFileWriter::NameUnnamed()
{
    const QByteArray from = DescriptorPath(m_fd);
    if (!m_bEarlier && !m_bLink) {
        TellChange();
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, m_target.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = m_target;
            return 0;
        }
        if (errno != EEXIST)
            return LastError();
    }
    for (int tries = 0; tries < WHOLE_FILE_NAME_TRIES; ++tries) {
        const QByteArray temporary = NextTemporary(m_target);
        if (::linkat(AT_FDCWD, from.constData(), AT_FDCWD, temporary.constData(), AT_SYMLINK_FOLLOW) == 0) {
            m_temporary = temporary;
            return 0;
        }
        if (errno != EEXIST)
            return LastError();
    }
    return EEXIST;
}

// Empties the file opened in place and copies the whole content of `from`
// into it. The content's first part is read before the file is emptied, so
// that content that cannot be read leaves the file as it was.
int CWholeFileWriter::CopyInPlace(int from)
{
    char buffer[65536];
    ssize_t n = ReadAt(from, buffer, sizeof buffer, 0);
    if (n < 0)
        return Fail(WholeFileStep::Write, LastError());
    TellChange();
    int error = ::ftruncate(m_inPlace, 0) == 0 ? 0 : LastError();
    for (off_t offset = 0; error == 0 && n > 0;) {
        error = WriteAllBytes(m_inPlace, buffer, n);
        offset += n;
        if (error == 0 && (n = ReadAt(from, buffer, sizeof buffer, offset)) < 0)
            error = LastError();
    }
    if (error == 0 && m_rules.sync)
        error = SyncData(m_inPlace);
    if (const int closed = CloseDescriptor(m_inPlace); error == 0)
        error = closed;
    if (error != 0)
        return Fail(WholeFileStep::Write, error);
    Abandon(); // the held content, and a temporary that could not take the name
    return 0;
}

int ReplaceFileWhole(const QString& path, const std::function<int(int fd)>& fill, const WholeFileRules& rules,
                     WholeFileStep* failed)
{
    CWholeFileWriter writer;
    int error = writer.Open(path, rules);
    if (error == 0) {
        error = fill(writer.Descriptor());
        if (error != 0) {
            if (failed)
                *failed = WholeFileStep::Write;
            return error;
        }
        error = writer.Commit();
    }
    if (error != 0 && failed)
        *failed = writer.FailedStep();
    return error;
}

void WriteFileWhole(const QString& path, const QByteArray& bytes, const WholeFileRules& rules)
{
    WholeFileStep failed = WholeFileStep::Create;
    const int error = ReplaceFileWhole(
        path, [&bytes](int fd) { return WriteAllBytes(fd, bytes.constData(), bytes.size()); }, rules, &failed);
    if (error != 0)
        ThrowWholeFileError(path, failed, error);
}

QString MakeWholeFileTemporaryName(const QString& name, qint64 process, quint64 number)
{
    const QString suffix = QStringLiteral(".ovl~") + QString::number(process) + u'-' + QString::number(number);
    // The file's own name, shortened at its end to a whole character, so
    // that the temporary's name fits where the file's own does.
    const qsizetype room = NAME_MAX - 1 - QFile::encodeName(suffix).size();
    QString part = name;
    while (!part.isEmpty() && QFile::encodeName(part).size() > room)
        part.chop(part.size() >= 2 && part.back().isLowSurrogate() ? 2 : 1);
    return u'.' + part + suffix;
}

bool IsWholeFileTemporaryName(const QString& name)
{
    return name.startsWith(u'.') && TemporaryForm().match(name).hasMatch();
}

bool IsLeftWholeFileTemporary(const QString& name)
{
    if (!name.startsWith(u'.'))
        return false;
    const QRegularExpressionMatch match = TemporaryForm().match(name);
    if (!match.hasMatch())
        return false;
    const qint64 process = match.captured(1).toLongLong();
    if (process > INT_MAX || process == ::getpid())
        return false;
    return ::kill(pid_t(process), 0) != 0 && errno == ESRCH;
}

void SetWholeFileWatch(void (*watch)(const QString& file))
{
    g_watch = watch;
}

} // namespace Tolvhus
