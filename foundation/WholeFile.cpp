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
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tolvhus {

namespace {

// The error number of the call that just failed; EIO where it left none.
int LastError()
{
    return errno != 0 ? errno : EIO;
}

int OpenForWriting(const QByteArray& path, int flags, mode_t mode)
{
    int fd;
    do
        fd = ::open(path.constData(), O_WRONLY | O_CLOEXEC | O_NOCTTY | flags, mode);
    while (fd < 0 && errno == EINTR);
    return fd;
}

// A folder that lets no file of its own be made or renamed: its
// permissions, or someone else's file in a sticky folder.
bool FolderRefuses(int error)
{
    return error == EACCES || error == EPERM;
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
    static const QRegularExpression form(QStringLiteral("^\\..+\\.ovl~([1-9][0-9]{0,9})-[1-9][0-9]*$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return form;
}

// A file being filled: its descriptor is closed, and unless kept the file is
// removed again, however the filling ends (an exception too).
class CFilledFile {
public:
    CFilledFile(QByteArray path, int fd, bool removeUnlessKept)
        : m_path(std::move(path)), m_fd(fd), m_bRemove(removeUnlessKept)
    {
    }
    ~CFilledFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (m_bRemove)
            ::unlink(m_path.constData());
    }
    CFilledFile(const CFilledFile&) = delete;
    CFilledFile& operator=(const CFilledFile&) = delete;

    int Descriptor() const { return m_fd; }
    // Closes the descriptor; 0 or the error number of a write that the
    // close reports.
    int Close()
    {
        const int fd = m_fd;
        m_fd = -1;
        return ::close(fd) != 0 && errno != EINTR ? LastError() : 0;
    }
    void Keep() { m_bRemove = false; }

private:
    QByteArray m_path;
    int m_fd;
    bool m_bRemove;
};

// One file being written: the target in the system's form, what fills it, the
// rules, and whether the change was told yet.
class CWholeFileWrite {
public:
    CWholeFileWrite(const QByteArray& target, const std::function<int(int)>& fill, const WholeFileRules& rules,
                    WholeFileStep* failed)
        : m_target(target), m_fill(fill), m_rules(rules), m_pFailed(failed)
    {
    }

    int Fail(WholeFileStep step, int error)
    {
        if (m_pFailed)
            *m_pFailed = step;
        return error;
    }

    // A file not there yet is made under its own name, and goes again when
    // it cannot be written whole. EEXIST: the name is taken after all (a
    // link to nothing, a file made meanwhile).
    int WriteNew()
    {
        const int fd = OpenForWriting(m_target, O_CREAT | O_EXCL, 0666);
        if (fd < 0)
            return errno == EEXIST ? EEXIST : Fail(WholeFileStep::Create, LastError());
        CFilledFile file(m_target, fd, true);
        Watch(m_target);
        Watch(m_target);
        TellChange();
        if (const int error = Fill(file); error != 0)
            return Fail(WholeFileStep::Write, error);
        file.Keep();
        return 0;
    }

    // The file itself, emptied and written, where the folder lets no
    // temporary be made or take the name (the folder's `error`). Only a
    // regular file is written so, never through a link: a link at the name
    // (`link`, or one put there meanwhile) is refused with that error.
    int WriteInPlace(bool link, int error)
    {
        if (link)
            return Fail(WholeFileStep::Create, error);
        const int fd = OpenForWriting(m_target, O_NOFOLLOW, 0);
        if (fd < 0)
            return Fail(WholeFileStep::Create, errno == ELOOP ? error : LastError());
        CFilledFile file(m_target, fd, false);
        TellChange();
        int written = ::ftruncate(fd, 0) == 0 ? 0 : LastError();
        if (written == 0)
            written = Fill(file);
        return written == 0 ? 0 : Fail(WholeFileStep::Write, written);
    }

    // A temporary beside the file takes the file's name once it is whole.
    // It is made for its owner alone and gets the bits of the regular file
    // it replaces (`earlier`, or none) before the first byte. `link`: a
    // symbolic link stands at the name; the link itself is replaced.
    int Replace(const QString& system, const struct stat* earlier, bool link)
    {
        const QFileInfo info(system);
        const QString folder = info.path() + u'/';
        const QString name = info.fileName();
        const qint64 process = ::getpid();
        int fd = -1;
        QByteArray temporary;
        while (fd < 0) {
            temporary = QFile::encodeName(folder + MakeWholeFileTemporaryName(name, process, ++g_lastTemporary));
            fd = OpenForWriting(temporary, O_CREAT | O_EXCL, earlier ? 0600 : 0666);
            if (fd < 0 && errno != EEXIST) {
                const int error = LastError();
                return FolderRefuses(error) && earlier ? WriteInPlace(link, error)
                                                       : Fail(WholeFileStep::Create, error);
            }
        }
        CFilledFile file(temporary, fd, true);
        Watch(temporary);
        if (earlier)
            ::fchmod(fd, earlier->st_mode & 0777);
        Watch(temporary);
        if (const int error = Fill(file); error != 0)
            return Fail(WholeFileStep::Write, error);
        TellChange();
        if (::rename(temporary.constData(), m_target.constData()) == 0) {
            file.Keep();
            return 0;
        }
        // The temporary goes with `file`.
        const int error = LastError();
        return FolderRefuses(error) && earlier ? WriteInPlace(link, error) : Fail(WholeFileStep::Create, error);
    }

private:
    void TellChange()
    {
        if (!m_told && m_rules.beforeChange)
            m_rules.beforeChange();
        m_told = true;
    }

    // Fills the open file and closes it; 0 or the error number.
    int Fill(CFilledFile& file)
    {
        int error = m_fill(file.Descriptor());
        if (error == 0 && m_rules.sync && ::fsync(file.Descriptor()) != 0)
            error = LastError();
        const int closed = file.Close();
        return error != 0 ? error : closed;
    }

    const QByteArray& m_target;
    const std::function<int(int)>& m_fill;
    const WholeFileRules& m_rules;
    WholeFileStep* m_pFailed;
    bool m_told = false;
};

} // namespace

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

int ReplaceFileWhole(const QString& path, const std::function<int(int fd)>& fill, const WholeFileRules& rules,
                     WholeFileStep* failed)
{
    const QString system = CSimpleFile::ToSystemPath(path);
    const QByteArray target = QFile::encodeName(system);
    CWholeFileWrite write(target, fill, rules, failed);
    struct stat earlier;
    if (::lstat(target.constData(), &earlier) != 0) {
        if (const int error = write.WriteNew(); error != EEXIST)
            return error;
        return write.Replace(system, nullptr, false);
    }
    // A link is judged by what it points to, and is itself replaced.
    const bool link = S_ISLNK(earlier.st_mode);
    if (link && ::stat(target.constData(), &earlier) != 0)
        return write.Replace(system, nullptr, true);
    // What opening the file for writing would refuse.
    if (S_ISDIR(earlier.st_mode))
        return write.Fail(WholeFileStep::Create, EISDIR);
    const bool regular = S_ISREG(earlier.st_mode);
    if (regular && rules.readOnly == ReadOnlyRule::Owner && (earlier.st_mode & S_IWUSR) == 0)
        return write.Fail(WholeFileStep::Create, EACCES);
    if (regular && rules.readOnly == ReadOnlyRule::AsOpen &&
        ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return write.Fail(WholeFileStep::Create, LastError());
    return write.Replace(system, regular ? &earlier : nullptr, link);
}

void WriteFileWhole(const QString& path, const QByteArray& bytes, const WholeFileRules& rules)
{
    WholeFileStep failed = WholeFileStep::Create;
    const int error = ReplaceFileWhole(
        path, [&bytes](int fd) { return WriteAllBytes(fd, bytes.constData(), bytes.size()); }, rules, &failed);
    if (error == 0)
        return;
    const uint32_t message = failed == WholeFileStep::Create ? IDS_CANNOT_CREATE_FILE : IDS_CANNOT_WRITE_FILE;
    throw CException(CException::FileError,
                     FormatResString2(message, CSimpleFile::ToSystemPath(path), GetErrorText(error)),
                     CaptureStackTrace());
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
