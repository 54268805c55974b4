#include "foundation/WholeFile.h"

#include "foundation/Exception.h"
#include "foundation/FoundationIds.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/SystemError.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

#include <cerrno>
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

// A folder that lets no file of its own be made or renamed (its permissions),
// or a name too long for the temporary's prefix and suffix.
bool FolderRefuses(int error)
{
    return error == EACCES || error == EPERM || error == ENAMETOOLONG;
}

void (*g_watch)(const QString& file) = nullptr;

void Watch(const QByteArray& file)
{
    if (g_watch)
        g_watch(QFile::decodeName(file));
}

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
        TellChange();
        const int fd = OpenForWriting(m_target, O_CREAT | O_EXCL, 0666);
        if (fd < 0)
            return errno == EEXIST ? EEXIST : Fail(WholeFileStep::Create, LastError());
        Watch(m_target);
        Watch(m_target);
        if (const int error = FillAndClose(fd); error != 0) {
            ::unlink(m_target.constData());
            return Fail(WholeFileStep::Write, error);
        }
        return 0;
    }

    // The file itself, emptied and written, as where no temporary can be
    // made.
    int WriteInPlace()
    {
        TellChange();
        const int fd = OpenForWriting(m_target, O_CREAT | O_TRUNC, 0666);
        if (fd < 0)
            return Fail(WholeFileStep::Create, LastError());
        const int error = FillAndClose(fd);
        return error == 0 ? 0 : Fail(WholeFileStep::Write, error);
    }

    // A temporary beside the file takes the file's name once it is whole.
    // It is made for its owner alone and gets the bits of the regular file
    // it replaces (`earlier`, or none) before the first byte.
    int Replace(const QString& system, const struct stat* earlier)
    {
        const QFileInfo info(system);
        QByteArray temporary;
        int fd = -1;
        for (int n = 1; fd < 0; ++n) {
            temporary = QFile::encodeName(info.path() + u'/' + MakeWholeFileTemporaryName(info.fileName(), n));
            fd = OpenForWriting(temporary, O_CREAT | O_EXCL, earlier ? 0600 : 0666);
            if (fd < 0 && errno != EEXIST) {
                const int error = LastError();
                return FolderRefuses(error) && earlier ? WriteInPlace() : Fail(WholeFileStep::Create, error);
            }
        }
        Watch(temporary);
        if (earlier)
            ::fchmod(fd, earlier->st_mode & 0777);
        Watch(temporary);
        if (const int error = FillAndClose(fd); error != 0) {
            ::unlink(temporary.constData());
            return Fail(WholeFileStep::Write, error);
        }
        TellChange();
        if (::rename(temporary.constData(), m_target.constData()) == 0)
            return 0;
        const int error = LastError();
        ::unlink(temporary.constData());
        return FolderRefuses(error) && earlier ? WriteInPlace() : Fail(WholeFileStep::Create, error);
    }

private:
    void TellChange()
    {
        if (!m_told && m_rules.beforeChange)
            m_rules.beforeChange();
        m_told = true;
    }

    // Fills the open file and closes it; 0 or the error number.
    int FillAndClose(int fd)
    {
        int error = m_fill(fd);
        if (error == 0 && m_rules.sync && ::fsync(fd) != 0)
            error = LastError();
        if (::close(fd) != 0 && error == 0 && errno != EINTR)
            error = LastError();
        return error;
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
    if (::stat(target.constData(), &earlier) != 0) {
        if (const int error = write.WriteNew(); error != EEXIST)
            return error;
        return write.Replace(system, nullptr);
    }
    // What opening the file for writing would refuse.
    if (S_ISDIR(earlier.st_mode))
        return write.Fail(WholeFileStep::Create, EISDIR);
    const bool regular = S_ISREG(earlier.st_mode);
    if (regular && rules.readOnly == ReadOnlyRule::Owner && (earlier.st_mode & S_IWUSR) == 0)
        return write.Fail(WholeFileStep::Create, EACCES);
    if (regular && rules.readOnly == ReadOnlyRule::AsOpen &&
        ::faccessat(AT_FDCWD, target.constData(), W_OK, AT_EACCESS) != 0)
        return write.Fail(WholeFileStep::Create, LastError());
    return write.Replace(system, regular ? &earlier : nullptr);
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

QString MakeWholeFileTemporaryName(const QString& name, int number)
{
    return u'.' + name + QStringLiteral(".ovl-") + QString::number(number);
}

bool IsWholeFileTemporaryName(const QString& name)
{
    static const QRegularExpression form(QStringLiteral("^\\..+\\.ovl-[1-9][0-9]*$"),
                                         QRegularExpression::DotMatchesEverythingOption);
    return name.startsWith(u'.') && form.match(name).hasMatch();
}

void SetWholeFileWatch(void (*watch)(const QString& file))
{
    g_watch = watch;
}

} // namespace Tolvhus
