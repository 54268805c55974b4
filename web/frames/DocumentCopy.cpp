#include "web/frames/DocumentCopy.h"

#include "foundation/AVLTree.h"
#include "foundation/FoundationIds.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/SystemError.h"
#include "foundation/WholeFile.h"
#include "model/Collections.h"
#include "model/Multimedia.h"
#include "web/frames/SiteFiles.h"
#include "web/frames/WebIds.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstring>
#include <vector>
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

// What the copy found wrong with a source that is no regular file: the
// program's own words, not the system's.
constexpr int kNotRegularFile = -1;

// Opens the document for reading; 0, or what says why it cannot be read: the
// error number of a missing file, of no permission or of a folder, or
// kNotRegularFile for anything else that is no regular file (a device or a
// pipe, which would never end or never begin). The source is looked at before
// it is opened, so that nothing but a regular file (or a link to one) is ever
// opened; the open itself does not wait (should a pipe take the file's place
// in between) and takes no terminal, and the file opened must be the one
// looked at.
int OpenDocument(const QByteArray& path, Descriptor& in)
{
    struct stat seen;
    if (::stat(path.constData(), &seen) != 0)
        return LastError();
    if (S_ISDIR(seen.st_mode))
        return EISDIR;
    if (!S_ISREG(seen.st_mode))
        return kNotRegularFile;
    do
        in.fd = ::open(path.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (in.fd < 0 && errno == EINTR);
    if (in.fd < 0)
        return LastError();
    struct stat opened;
    if (::fstat(in.fd, &opened) != 0)
        return LastError();
    if (!S_ISREG(opened.st_mode) || opened.st_dev != seen.st_dev || opened.st_ino != seen.st_ino)
        return kNotRegularFile;
    return 0;
}

// Reads up to `count` bytes, fewer only at the end; the number read, or -1.
ssize_t ReadFull(int fd, char* bytes, size_t count)
{
    size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(fd, bytes + done, count - done);
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return -1;
        if (n == 0)
            break;
        done += size_t(n);
    }
    return ssize_t(done);
}

// Whether the regular file at `target` holds the bytes that `in` holds from
// where it is read; false when it cannot be read (or is no regular file).
bool TargetHoldsSameBytes(int in, const QByteArray& target)
{
    Descriptor other;
    do
        other.fd = ::open(target.constData(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK);
    while (other.fd < 0 && errno == EINTR);
    struct stat a, b;
    if (other.fd < 0 || ::fstat(in, &a) != 0 || ::fstat(other.fd, &b) != 0 || !S_ISREG(b.st_mode) ||
        a.st_size != b.st_size)
        return false;
    constexpr size_t chunk = 1 << 16;
    std::vector<char> x(chunk), y(chunk);
    for (;;) {
        const ssize_t n = ReadFull(in, x.data(), chunk);
        const ssize_t m = ReadFull(other.fd, y.data(), chunk);
        if (n < 0 || n != m || std::memcmp(x.data(), y.data(), size_t(n)) != 0)
            return false;
        if (n == 0)
            return true;
    }
}

// Copies what `in` holds, from where it is read, over `target` whole, the
// copy on the disk before it takes the name; 0 or the error number.
int CopyOver(int in, const QString& target)
{
    const auto fill = [in](int out) {
        std::vector<char> buffer(1 << 16);
        for (;;) {
            const ssize_t n = ::read(in, buffer.data(), buffer.size());
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0)
                return n < 0 ? LastError() : 0;
            if (const int error = WriteAllBytes(out, buffer.data(), n); error != 0)
                return error;
        }
    };
    return ReplaceFileWhole(target, fill, WholeFileRules{ReadOnlyRule::None, true});
}

} // namespace

bool CopySiteDocument(const QString& source, const QString& target, QString* reason, bool* copied,
                      const std::function<void()>& beforeChange)
{
    if (copied)
        *copied = false;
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
        if (toInfo.isFile() && TargetHoldsSameBytes(in.fd, QFile::encodeName(to)))
            return true;
        if (::lseek(in.fd, 0, SEEK_SET) != 0) {
            error = LastError();
        } else {
            // The copy is to be written: the notice comes before the writer
            // makes anything in the target's folder.
            if (beforeChange)
                beforeChange();
            error = CopyOver(in.fd, to);
        }
        if (copied)
            *copied = error == 0;
    }
    // The system's own words for what went wrong, in the program's language;
    // the program's own for a source that is no file to copy.
    if (error != 0 && reason)
        *reason = error == kNotRegularFile ? FormatResString1(IDS_WEB_NOT_A_FILE, from) : GetErrorText(error);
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
    const auto change = [&folder] { BeforeSiteChange(folder); };
    // The paths as the system names them; the stored text where it names no
    // file.
    const QString from = source.isEmpty() ? item.GetFile() : CSimpleFile::ToSystemPath(source);
    while (!CopySiteDocument(source, folder + u'\\' + name, &reason, nullptr, change)) {
        const int answer = AskOkRetryCancel(
            FormatResString3(IDS_CANNOT_COPY_FILE, from, CSimpleFile::ToSystemPath(folder), reason), AnswerCancel,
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
