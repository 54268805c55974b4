// The large GEDCOM file of the GEDCOM benchmarks: the royal file of the
// test fixtures with its persons and families repeated ten times under
// new ids (about 30,000 persons and 306,000 lines).
#pragma once

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <cstdio>

namespace GedcomBench {

// The royal file of the project's test fixtures (tests/data/royal92.ged).
inline QString RoyalFilePath()
{
    return QStringLiteral(OVL_SOURCE_DIR "/tests/data/royal92.ged");
}

// The royal file's bytes; empty, after a message, when it cannot be read.
inline QByteArray ReadRoyalFile()
{
    QFile f(RoyalFilePath());
    if (f.open(QIODevice::ReadOnly))
        return f.readAll();
    std::fprintf(stderr, "%s cannot be read\n", qPrintable(RoyalFilePath()));
    return {};
}

// As above; the program's path no longer matters.
inline QByteArray ReadRoyalFile(const char*)
{
    return ReadRoyalFile();
}

// The royal file's text with its INDI and FAM records written `copies`
// times, the ids of copy k renumbered by k × 10000; the header's CHAR line
// names the given set. The text is given to `sink` in parts, in order: the
// header, each copy, the trailer.
template <typename Sink>
void ForEachLargeTextPart(const QByteArray& royal, int copies, const QString& charName, const Sink& sink)
{
    const QStringList lines = QString::fromLatin1(royal).split(QRegularExpression(QStringLiteral("\r\n|\n|\r")));
    QStringList head, records;
    bool inRecords = false;
    bool keep = true;
    for (const QString& line : lines) {
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'0')) {
            inRecords = line.endsWith(QLatin1String(" INDI")) || line.endsWith(QLatin1String(" FAM"));
            keep = !line.startsWith(QLatin1String("0 TRLR"));
        }
        if (!keep)
            continue;
        if (line.startsWith(QLatin1String("1 CHAR ")))
            head << QStringLiteral("1 CHAR ") + charName;
        else
            (inRecords ? records : head) << line;
    }
    static const QRegularExpression id(QStringLiteral("@([IF])(\\d+)@"));
    QString text;
    for (const QString& line : head)
        text += line + QStringLiteral("\r\n");
    sink(text);
    for (int k = 0; k < copies; ++k) {
        text.clear();
        for (const QString& line : records) {
            QString renumbered = line;
            if (k > 0 && line.contains(u'@')) {
                renumbered.clear();
                qsizetype last = 0;
                for (auto it = id.globalMatch(line); it.hasNext();) {
                    const auto m = it.next();
                    renumbered += line.mid(last, m.capturedStart() - last);
                    renumbered += QStringLiteral("@%1%2@").arg(m.captured(1)).arg(m.captured(2).toInt() + k * 10000);
                    last = m.capturedEnd();
                }
                renumbered += line.mid(last);
            }
            text += renumbered + QStringLiteral("\r\n");
        }
        sink(text);
    }
    sink(QStringLiteral("0 TRLR\r\n"));
}

// The whole text of ForEachLargeTextPart.
inline QString BuildLargeText(const QByteArray& royal, int copies, const QString& charName)
{
    QString text;
    text.reserve(royal.size() * (copies + 1));
    ForEachLargeTextPart(royal, copies, charName, [&](const QString& part) { text += part; });
    return text;
}

// Writes the royal file repeated `copies` times, in ANSEL, to path; false
// when the royal file cannot be read or the file cannot be written.
inline bool WriteLargeFile(const QString& path, int copies = 10)
{
    const QByteArray royal = ReadRoyalFile();
    QFile f(path);
    if (royal.isEmpty() || !f.open(QIODevice::WriteOnly))
        return false;
    bool written = true;
    ForEachLargeTextPart(royal, copies, QStringLiteral("ANSEL"), [&](const QString& part) {
        written = written && f.write(part.toLatin1()) == part.size();
    });
    return written;
}

inline QByteArray Utf16LE(const QString& text)
{
    QByteArray out("\xFF\xFE", 2);
    out.reserve(2 * text.size() + 2);
    for (QChar c : text) {
        out.append(char(c.unicode() & 0xFF));
        out.append(char(c.unicode() >> 8));
    }
    return out;
}

} // namespace GedcomBench
