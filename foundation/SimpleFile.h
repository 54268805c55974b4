// CSimpleFile: the program's thin file class. It writes and reads plain
// bytes, or UTF-16 little-endian text that starts with the byte-order mark
// FF FE, keeps a byte count and a byte position of its own, and reports every
// failure as CException code 2 with a message that names the file and the
// system's reason. Sizes and positions are 32-bit.
//
// Paths are kept exactly as given (archives and settings hold Windows paths
// with backslashes); only when the file is opened are both "\" and "/" taken
// as folder separators, and a message names the file in the system's form
// (ToSystemPath), however it was given.
#pragma once

#include "foundation/Array.h"

#include <QDateTime>
#include <QString>

#include <cstdint>
#include <memory>

namespace Tolvhus {

class CWholeFileWriter;

class CSimpleFile {
public:
    // Mode 2: UTF-16 text with a byte-order mark; any other value (0 for raw
    // bytes, 1 from the RTF and PDF writers): plain bytes.
    enum : int32_t { ModeBytes = 0, ModeText = 2 };
    // The byte order of 16-bit units when reading.
    enum : int32_t { LittleEndian = 2 };

    CSimpleFile();
    CSimpleFile(const CSimpleFile&) = delete;
    CSimpleFile& operator=(const CSimpleFile&) = delete;
    ~CSimpleFile();

    // Creates the file, or truncates an existing one; in mode 2 writes the
    // mark FF FE (size and position 2). A file still open is closed first.
    void Create(const QString& path, int32_t mode);

    // Creates the file whole, as a file the user names (UserFileRules of
    // foundation/WholeFile.h): a symbolic link at the path is followed to
    // the file it finally names, and what is written goes into an unnamed
    // temporary of that file's folder, which Close puts on the disk and then
    // at the file's name, with an earlier file's permission bits; until then
    // the file holds what it held, and the link stays as it was. The
    // temporaries that killed writes of the file left beside it go first.
    // Where the file system has no unnamed files a hidden named temporary
    // stands in; where the folder takes no new name, Close copies the whole
    // content into the earlier file in place (see foundation/WholeFile.h).
    // Abandon, Create, Open or the destructor give the written content up.
    // A file that may not be written (as an open for writing would refuse
    // it) is refused, and so is a loop of links. In mode 2 writes the mark
    // FF FE. A file still open is closed first (one created whole is given
    // up).
    void CreateWhole(const QString& path, int32_t mode);

    // Opens an existing file for reading; the size is the file's size. In
    // mode 2 the first two bytes must be FF FE ("Unsupported byte order
    // mark" otherwise); they are not counted in the size, and the position
    // is 2. A file still open is closed first.
    void Open(const QString& path, int32_t mode);

    // Reads count bytes into the buffer. A read beyond the end is not
    // reported: the bytes not read keep their content, and the position
    // still advances by count.
    void Read(void* buffer, uint32_t count);
    // count bytes read into a new zero-filled array.
    CArray<Byte8> ReadBytes(uint32_t count);
    // count UTF-16 units (2 × count bytes, little-endian) read into a new
    // zero-filled array.
    CArray<char16_t> ReadChars(uint32_t count);

    // Moves to a byte offset from the start; the position becomes it.
    void Seek(uint32_t offset);

    // Writes the bytes; size and position grow by count. Returns count.
    uint32_t Write(const void* data, uint32_t count);
    uint32_t Write(const QByteArray& bytes);
    // Writes the text's UTF-16 units little-endian, without a mark or
    // terminator; an empty text writes nothing.
    void WriteText(const QString& text);

    // Creation, last-access and last-write time of the open file in local
    // time. Where the file system keeps no creation time, the last-write
    // time stands in for it.
    void GetFileTimes(QDateTime& creation, QDateTime& lastAccess, QDateTime& lastWrite);

    // Closes the file, empties the path and sets size and position to 0;
    // mode and byte order stay. A file that was written and cannot be
    // closed cleanly (its data may be lost) throws the write error; a file
    // created whole that cannot take its name throws that error, and the
    // file keeps what it held (but for a copy in place refused part-way,
    // which leaves it cut).
    void Close();
    // Closes the file without a word; a file created whole is given up.
    void Abandon();

    bool IsOpen() const { return m_hFile >= 0; }
    const QString& GetPath() const { return m_strPath; }
    int32_t GetMode() const { return m_nMode; }
    int32_t GetByteOrder() const { return m_nByteOrder; }
    uint32_t GetSize() const { return m_nSize; }
    uint32_t GetPosition() const { return m_nPosition; }

    // The path in the form the file system takes: backslashes become "/".
    static QString ToSystemPath(const QString& path);
    // The text's UTF-16 units little-endian, as WriteText writes them.
    static QByteArray ToLittleEndianUtf16(const QString& text);

private:
    void Reset(const QString& path, int32_t mode);
    void ReadRaw(void* buffer, std::size_t count);
    void WriteRaw(const void* data, std::size_t count);
    [[noreturn]] void ThrowFileError(uint32_t messageId) const;

    QString m_strPath;
    int32_t m_nMode = 0;
    int32_t m_nByteOrder = 0;
    int m_hFile = -1;
    uint32_t m_nSize = 0;
    uint32_t m_nPosition = 0;
    bool m_bWritable = false;
    // The writer of a file created whole, which owns m_hFile.
    std::unique_ptr<CWholeFileWriter> m_pWhole;
};

} // namespace Tolvhus
