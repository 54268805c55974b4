/*
 * Reads and writes one file at a time through a POSIX descriptor, either at its path directly or
 * through a CWholeFileWriter that puts the content in place on Close. Create, CreateWhole and Open
 * begin with Reset, which gives up whatever was open, and store the new descriptor in m_hFile;
 * reads and writes then move the counters kept beside it. ThrowFileError takes its reason from
 * errno, so a check that fails without a system call sets errno first.
 */
#include "foundation/SimpleFile.h"

#include "foundation/Exception.h"
#include "foundation/FoundationIds.h"
#include "foundation/Resources.h"
#include "foundation/SystemError.h"
#include "foundation/WholeFile.h"

#include <QFile>
#include <QtEndian>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace Tolvhus {

namespace {

// Nanoseconds are cut to whole milliseconds: 5 s and 250900000 ns give 5250.
QDateTime LocalTime(const struct statx_timestamp& t)
{
    return QDateTime::fromMSecsSinceEpoch(t.tv_sec * 1000 + t.tv_nsec / 1000000);
}

// Every error of the file class: the message names the file in the system's
// form and gives the system's reason for the last error.
[[noreturn]] void ThrowErrorOfFile(uint32_t messageId, const QString& path)
{
    // The reason first, before anything else can change the last error.
    const QString reason = GetLastErrorText();
    throw CException(CException::FileError,
                     FormatResString2(messageId, CSimpleFile::ToSystemPath(path), reason), CaptureStackTrace());
}

} // namespace

CSimpleFile::CSimpleFile() = default;

CSimpleFile::~CSimpleFile()
{
    // Errors of closing go unreported here; a caller who must know that the data arrived calls
    // Close first.
    Abandon();
}

QString CSimpleFile::ToSystemPath(const QString& path)
{
    QString system = path;
    system.replace(QLatin1Char('\\'), QLatin1Char('/'));
    return system;
}

void CSimpleFile::ThrowFileError(uint32_t messageId) const
{
    ThrowErrorOfFile(messageId, m_strPath);
}

void CSimpleFile::Reset(const QString& path, int32_t mode)
{
    Abandon();
    m_strPath = path;
    m_nMode = mode;
    m_nSize = 0;
    m_nPosition = 0;
    m_bWritable = false;
}

void CSimpleFile::Create(const QString& path, int32_t mode)
{
    Reset(path, mode);
    const QByteArray name = QFile::encodeName(ToSystemPath(path));
    int fd;
    do {
        fd = ::open(name.constData(), O_RDWR | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        ThrowFileError(IDS_CANNOT_CREATE_FILE);
    m_hFile = fd;
    m_bWritable = true;
    if (mode == ModeText) {
        static const unsigned char mark[2] = {0xFF, 0xFE};
        Write(mark, 2);
    }
}

void CSimpleFile::CreateWhole(const QString& path, int32_t mode)
{
    Reset(path, mode);
    // The writer stays local until its Open succeeds; a failure destroys it and leaves m_hFile at
    // -1 and m_pWhole null.
    auto writer = std::make_unique<CWholeFileWriter>();
    if (const int error = writer->Open(path, UserFileRules()); error != 0)
        ThrowWholeFileError(path, writer->FailedStep(), error);
    m_hFile = writer->Descriptor();
    m_pWhole = std::move(writer);
    m_bWritable = true;
    if (mode == ModeText) {
        static const unsigned char mark[2] = {0xFF, 0xFE};
        Write(mark, 2);
    }
}

void CSimpleFile::Open(const QString& path, int32_t mode)
{
    Reset(path, mode);
    m_nByteOrder = LittleEndian;
    const QByteArray name = QFile::encodeName(ToSystemPath(path));
    int fd;
    do {
        fd = ::open(name.constData(), O_RDONLY | O_CLOEXEC);
    } while (fd < 0 && errno == EINTR);
    if (fd < 0)
        ThrowFileError(IDS_CANNOT_OPEN_FILE);

    // Until m_hFile holds fd, neither Abandon nor the destructor would close it, so each failure
    // up to there closes it by hand.
    struct stat info {};
    if (::fstat(fd, &info) != 0) {
        // close may overwrite errno, from which the message takes its reason.
        const int code = errno;
        ::close(fd);
        errno = code;
        ThrowFileError(IDS_CANNOT_OPEN_FILE);
    }
    if (S_ISDIR(info.st_mode)) {
        // A folder is not a file to read.
        ::close(fd);
        errno = EISDIR;
        ThrowFileError(IDS_CANNOT_OPEN_FILE);
    }
    m_hFile = fd;
    m_nSize = static_cast<uint32_t>(info.st_size); // files of 4 GiB and more are not supported

    if (mode == ModeText) {
        unsigned char mark[2] = {0, 0};
        // Read does not report a file that is too short, so the size is tested along with the
        // bytes.
        const uint32_t available = m_nSize;
        Read(mark, 2);
        if (available < 2 || mark[0] != 0xFF || mark[1] != 0xFE) {
            throw CException(CException::FileError, MakeStringType(U"Unsupported byte order mark"),
                             CaptureStackTrace());
        }
        // The position still counts the mark: a file of 10 bytes gives size 8 and position 2, and
        // its text ends at position 10.
        m_nSize -= 2;
    }
}

// One read may deliver less than asked, so the loop runs until count is reached or the file ends.
// With 60 bytes left and a count of 100, 60 are stored, the next read gives 0, and the position
// still grows by 100.
void CSimpleFile::ReadRaw(void* buffer, std::size_t count)
{
    auto* p = static_cast<char*>(buffer);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::read(m_hFile, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError(IDS_CANNOT_READ_FILE);
        }
        if (n == 0)
            break; // the end of the file: the rest keeps its content
        done += std::size_t(n);
    }
    m_nPosition += static_cast<uint32_t>(count);
}

void CSimpleFile::Read(void* buffer, uint32_t count)
{
    if (m_hFile < 0) {
        errno = EBADF;
        ThrowFileError(IDS_CANNOT_READ_FILE);
    }
    ReadRaw(buffer, count);
}

CArray<Byte8> CSimpleFile::ReadBytes(uint32_t count)
{
    CArray<Byte8> bytes(count);
    Read(bytes.GetData(), count);
    return bytes;
}

CArray<char16_t> CSimpleFile::ReadChars(uint32_t count)
{
    CArray<char16_t> chars(count);
    if (m_hFile < 0) {
        errno = EBADF;
        ThrowFileError(IDS_CANNOT_READ_FILE);
    }
    // Widened before doubling: in 32 bits, 0x80000000 units would wrap to 0 bytes.
    ReadRaw(chars.GetData(), std::size_t(count) * 2);
    if constexpr (Q_BYTE_ORDER != Q_LITTLE_ENDIAN) {
        for (char16_t& c : chars)
            c = qFromLittleEndian(c);
    }
    return chars;
}

void CSimpleFile::Seek(uint32_t offset)
{
    if (m_hFile < 0 || ::lseek(m_hFile, off_t(offset), SEEK_SET) < 0) {
        // A failed lseek has set errno itself; for a closed file it was never called.
        if (m_hFile < 0)
            errno = EBADF;
        ThrowFileError(IDS_CANNOT_READ_FILE);
    }
    m_nPosition = offset;
}

// The counters grow only after the last byte is written, so a failure part-way leaves them as they
// were, though some bytes may have gone out.
void CSimpleFile::WriteRaw(const void* data, std::size_t count)
{
    if (m_hFile < 0) {
        errno = EBADF;
        ThrowFileError(IDS_CANNOT_WRITE_FILE);
    }
    const auto* p = static_cast<const char*>(data);
    std::size_t done = 0;
    while (done < count) {
        const ssize_t n = ::write(m_hFile, p + done, count - done);
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ThrowFileError(IDS_CANNOT_WRITE_FILE);
        }
        // A write that takes nothing gives no errno and could keep the loop turning, so it is
        // reported as a full disk.
        if (n == 0) {
            errno = ENOSPC;
            ThrowFileError(IDS_CANNOT_WRITE_FILE);
        }
        done += std::size_t(n);
    }
    m_nSize += static_cast<uint32_t>(count);
    m_nPosition += static_cast<uint32_t>(count);
}

uint32_t CSimpleFile::Write(const void* data, uint32_t count)
{
    WriteRaw(data, count);
    return count;
}

uint32_t CSimpleFile::Write(const QByteArray& bytes)
{
    return Write(bytes.constData(), static_cast<uint32_t>(bytes.size()));
}

void CSimpleFile::WriteText(const QString& text)
{
    if (text.isEmpty())
        return;
    if constexpr (Q_BYTE_ORDER == Q_LITTLE_ENDIAN) {
        WriteRaw(text.utf16(), std::size_t(text.size()) * 2);
    } else {
        const QByteArray bytes = ToLittleEndianUtf16(text);
        WriteRaw(bytes.constData(), std::size_t(bytes.size()));
    }
}

// Two bytes for each unit, the low one first: "A" (U+0041) becomes 41 00. A character beyond
// U+FFFF is two units, so four bytes.
QByteArray CSimpleFile::ToLittleEndianUtf16(const QString& text)
{
    QByteArray bytes(text.size() * 2, Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        qToLittleEndian<quint16>(text[i].unicode(), bytes.data() + 2 * i);
    return bytes;
}

void CSimpleFile::GetFileTimes(QDateTime& creation, QDateTime& lastAccess, QDateTime& lastWrite)
{
    struct statx info {};
    if (m_hFile < 0) {
        errno = EBADF;
        ThrowFileError(IDS_CANNOT_READ_FILE);
    }
    if (::statx(m_hFile, "", AT_EMPTY_PATH, STATX_BASIC_STATS | STATX_BTIME, &info) != 0)
        ThrowFileError(IDS_CANNOT_READ_FILE);
    lastAccess = LocalTime(info.stx_atime);
    lastWrite = LocalTime(info.stx_mtime);
    // The mask tells whether the creation time was filled in; lastWrite must be set before this
    // line, as it may stand in.
    creation = (info.stx_mask & STATX_BTIME) ? LocalTime(info.stx_btime) : lastWrite;
}

void CSimpleFile::Close()
{
    if (m_pWhole) {
        // The writer is taken out and m_hFile set to -1 so that Abandon neither destroys it nor
        // closes its descriptor before Commit. If Commit fails, the object is already closed when
        // the error is thrown.
        const std::unique_ptr<CWholeFileWriter> writer = std::move(m_pWhole);
        const QString path = m_strPath;
        m_hFile = -1;
        Abandon();
        if (const int error = writer->Commit(); error != 0)
            ThrowWholeFileError(path, writer->FailedStep(), error);
        return;
    }
    // The state is cleared before the close, so an error leaves the object closed and nothing
    // closes the same descriptor twice.
    const int fd = m_hFile;
    const bool written = m_bWritable;
    const QString path = m_strPath;
    m_hFile = -1;
    m_strPath.clear();
    m_nSize = 0;
    m_nPosition = 0;
    m_bWritable = false;
    // A file that was only read has no data to lose, so its error is passed over. After EINTR
    // Linux has already released the descriptor, so the close is not repeated.
    if (fd >= 0 && ::close(fd) != 0 && written && errno != EINTR)
        ThrowErrorOfFile(IDS_CANNOT_WRITE_FILE, path);
}

void CSimpleFile::Abandon()
{
    // Only one branch may run: the writer owns m_hFile, and a second close could hit a descriptor
    // since given to another file.
    if (m_pWhole)
        m_pWhole.reset(); // closes m_hFile and leaves the path as it was
    else if (m_hFile >= 0)
        ::close(m_hFile);
    m_hFile = -1;
    m_strPath.clear();
    m_nSize = 0;
    m_nPosition = 0;
    m_bWritable = false;
}

} // namespace Tolvhus
