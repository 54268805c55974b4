// Helpers of the GEDCOM tests: files made from bytes, streams parsed from them.
#pragma once

#include "foundation/SimpleFile.h"
#include "gedcom/GEDCOMStream.h"

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <memory>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace GedcomTest {

class TempFiles {
public:
    QString Path(const QString& name) const { return m_dir.filePath(name); }

    QString Write(const QString& name, const QByteArray& bytes) const
    {
        const QString path = Path(name);
        QFile f(path);
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(bytes);
        return path;
    }

    static QByteArray Read(const QString& path)
    {
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_dir;
};

// A stream that has parsed the bytes; it keeps its file.
struct ParsedStream {
    Tolvhus::CSimpleFile file;
    Tolvhus::CGEDCOMStream stream;

    const Tolvhus::CGEDCOMStream::CRecord* Record(int i) { return stream.GetRecord(i); }
};

inline std::unique_ptr<ParsedStream> Parse(const TempFiles& files, const QByteArray& bytes,
                                           Tolvhus::CProgressDialog* progress = nullptr)
{
    auto p = std::make_unique<ParsedStream>();
    p->file.Open(files.Write(QStringLiteral("input.ged"), bytes), Tolvhus::CSimpleFile::ModeBytes);
    p->stream.Attach(&p->file, progress);
    p->stream.Parse();
    return p;
}

} // namespace GedcomTest
