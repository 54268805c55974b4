#include "web/frames/DocumentCopy.h"

#include "foundation/AVLTree.h"
#include "foundation/FoundationIds.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/SystemError.h"
#include "model/Collections.h"
#include "model/Multimedia.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tolvhus {

bool FilesHaveSameContent(const QString& a, const QString& b)
{
    QFile fa(a);
    QFile fb(b);
    if (!fa.open(QIODevice::ReadOnly) || !fb.open(QIODevice::ReadOnly) || fa.size() != fb.size())
        return false;
    constexpr qint64 chunk = 1 << 16;
    while (!fa.atEnd()) {
        const QByteArray x = fa.read(chunk);
        const QByteArray y = fb.read(chunk);
        if (x != y || x.isEmpty())
            return x == y && fa.atEnd();
    }
    return fb.atEnd();
}

namespace {

// The error number of the call that just failed; EIO where it left none.
int LastError()
{
    return errno != 0 ? errno : EIO;
}

// A file descriptor, closed however the copy ends.
struct Descriptor {
    int fd = -1;
    Descriptor() = default;
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    ~Descriptor()
    {
        if (fd >= 0)
            ::close(fd);
    }
};

// Opens the document for reading; 0, or the error number that says why it
// cannot be read: missing, no permission, a folder, or no plain file (a
// device or a pipe, which would never end or never begin).
int OpenDocument(const QByteArray& path, Descriptor& in)
{
    do
        in.fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    while (in.fd < 0 && errno == EINTR);
    if (in.fd < 0)
        return LastError();
    struct stat info;
    if (::fstat(in.fd, &info) != 0)
        return LastError();
    if (S_ISDIR(info.st_mode))
        return EISDIR;
    return S_ISREG(info.st_mode) ? 0 : EINVAL;
}

// Writes all the bytes; 0 or the error number.
int WriteAll(int fd, const char* bytes, ssize_t count)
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

// Copies what `in` holds to a new file beside `target` and puts it in the
// target's place, so that a failure leaves an earlier target as it was; 0 or
// the error number.
int CopyInPlace(int in, const QString& target)
{
    const QFileInfo info(target);
    const QByteArray path = QFile::encodeName(target);
    Descriptor out;
    QByteArray temporary;
    for (int n = 1; out.fd < 0; ++n) {
        temporary = QFile::encodeName(info.path() + QStringLiteral("/.") + info.fileName() +
                                      QStringLiteral(".ovl-") + QString::number(n));
        out.fd = ::open(temporary.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (out.fd < 0 && errno != EEXIST && errno != EINTR)
            return LastError();
    }
    // A file replaced keeps its permissions.
    struct stat earlier;
    if (::stat(path.constData(), &earlier) == 0 && S_ISREG(earlier.st_mode))
        ::fchmod(out.fd, earlier.st_mode & 07777);
    int error = 0;
    char buffer[1 << 16];
    for (;;) {
        const ssize_t n = ::read(in, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            error = LastError();
        if (n <= 0 || (error = WriteAll(out.fd, buffer, n)) != 0)
            break;
    }
    const int fd = out.fd;
    out.fd = -1;
    if (::close(fd) != 0 && error == 0)
        error = LastError();
    if (error == 0 && ::rename(temporary.constData(), path.constData()) != 0)
        error = LastError();
    if (error != 0)
        ::unlink(temporary.constData());
    return error;
}

} // namespace

bool CopySiteDocument(const QString& source, const QString& target, QString* reason)
{
    const QString from = CSimpleFile::ToSystemPath(source);
    const QString to = CSimpleFile::ToSystemPath(target);
    const QFileInfo fromInfo(from);
    const QFileInfo toInfo(to);
    // A document already in the folder under its name is its own copy.
    if (fromInfo.exists() && toInfo.exists() && fromInfo.canonicalFilePath() == toInfo.canonicalFilePath())
        return true;
    Descriptor in;
    int error = OpenDocument(QFile::encodeName(from), in);
    if (error == 0) {
        if (toInfo.isFile() && FilesHaveSameContent(from, to))
            return true;
        error = CopyInPlace(in.fd, to);
    }
    // The system's own words for what went wrong, in the program's language.
    if (error != 0 && reason)
        *reason = GetErrorText(error);
    return error == 0;
}

QString MakeRelativeFileReference(const QString& name)
{
    static const QString special = QStringLiteral(" \"#%:<>?[\\]^`{|}");
    QString reference;
    reference.reserve(name.size());
    for (QChar c : name) {
        const char16_t u = c.unicode();
        if (u < 0x20 || u == 0x7F || special.contains(c))
            reference += u'%' + QStringLiteral("%1").arg(unsigned(u), 2, 16, QLatin1Char('0')).toUpper();
        else
            reference += c;
    }
    return reference;
}

QString CSiteDocuments::FreeName(const QString& name, const std::function<bool(const QString&)>& reserved)
{
    const qsizetype dot = name.lastIndexOf(u'.');
    const QString stem = dot > 0 ? name.left(dot) : name;
    const QString extension = dot > 0 ? name.mid(dot) : QString();
    int& number = m_nextNumber[name];
    number = std::max(number, 2);
    for (;; ++number) {
        const QString candidate = stem + u'-' + QString::number(number) + extension;
        if (!m_sourceOfName.contains(candidate) && !reserved(candidate))
            return candidate;
    }
}

QString CSiteDocuments::Link(const CMultimedia& item, const QString& folder, CAVLTree& written,
                             const std::function<bool(const QString&)>& reserved, bool& cancelled)
{
    cancelled = false;
    if (item.IsWebLink())
        return item.GetFile();
    QString name = item.GetFileName().toLower();
    if (reserved(name))
        return QString();
    const QString source = item.GetFullPath();
    // The same file however its path was written.
    const QFileInfo info(CSimpleFile::ToSystemPath(source));
    const QString canonical = source.isEmpty() ? QString() : info.canonicalFilePath();
    const QString key = canonical.isEmpty() ? u'?' + item.GetFile() : canonical;
    if (const auto known = m_nameOfSource.constFind(key); known != m_nameOfSource.cend())
        return known->isEmpty() ? QString() : MakeRelativeFileReference(*known);
    if (m_sourceOfName.contains(name))
        name = FreeName(name, reserved);
    QString reason;
    while (!CopySiteDocument(source, folder + u'\\' + name, &reason)) {
        const int answer =
            AskOkRetryCancel(FormatResString3(IDS_CANNOT_COPY_FILE, item.GetFile(), folder, reason), AnswerCancel,
                             MessageIcon::Error);
        if (answer == AnswerRetry)
            continue;
        if (answer == AnswerCancel)
            cancelled = true;
        else
            m_nameOfSource.insert(key, QString());
        return QString();
    }
    m_nameOfSource.insert(key, name);
    m_sourceOfName.insert(name, key);
    written.Insert(name, nullptr);
    return MakeRelativeFileReference(name);
}

bool CSiteDocuments::LinkAll(const CMultimedias& items, const QString& folder, CAVLTree& written,
                             const std::function<bool(const QString&)>& reserved,
                             const std::function<void(const QString&, const QString&)>& row)
{
    for (const CMultimedia* item : items) {
        if (!item || !item->IsDocument())
            continue;
        bool cancelled = false;
        const QString link = Link(*item, folder, written, reserved, cancelled);
        if (cancelled)
            return false;
        row(item->GetTitle().isEmpty() ? item->GetFileName() : item->GetTitle(), link);
    }
    return true;
}

bool CSiteDocuments::AnyDocument(const CMultimedias& items)
{
    for (const CMultimedia* item : items)
        if (item && item->IsDocument())
            return true;
    return false;
}

} // namespace Tolvhus
