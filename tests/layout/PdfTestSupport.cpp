/*
 * Finds the parts of a PDF by searching its bytes, without using the cross-reference table.
 * PdfPageContents shows the path: page object, its /Contents number, then the stream cut out of
 * that object. A failed lookup gives an empty array or 0, so it shows up in the caller's
 * comparison. RefContext owns the font its device context has selected, and RunTool gathers a
 * program's output and exit code for the tests to judge.
 */
#include "tests/layout/PdfTestSupport.h"

#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>

namespace OvlTest {

QByteArray PdfObject(const QByteArray& pdf, uint32_t number)
{
    const QByteArray start = QByteArray::number(number) + " 0 obj\r\n";
    // The line break before the number keeps a search for object 2 from matching inside "12 0
    // obj". Only an object at the very start of the file has none, and then the step of 1 below is
    // left out.
    qsizetype at = pdf.startsWith(start) ? 0 : pdf.indexOf("\n" + start);
    if (at < 0)
        return {};
    if (at > 0 || !pdf.startsWith(start))
        at += 1;
    at += start.size();
    const qsizetype end = pdf.indexOf("endobj\r\n", at);
    return end < 0 ? QByteArray() : pdf.mid(at, end - at);
}

QByteArray PdfStream(const QByteArray& pdf, uint32_t number)
{
    const QByteArray object = PdfObject(pdf, number);
    const qsizetype start = object.indexOf("stream\r\n");
    // Searched from the end, so that the same bytes within the data do not cut it short.
    const qsizetype end = object.lastIndexOf("\r\nendstream");
    if (start < 0 || end < start)
        return {};
    return object.mid(start + 8, end - start - 8);
}

uint32_t PdfReference(const QByteArray& object, const QByteArray& key)
{
    // The space ends the key: "/Font" does not match "/FontFile2 5 0 R".
    const qsizetype at = object.indexOf(key + ' ');
    if (at < 0)
        return 0;
    return object.mid(at + key.size() + 1).split(' ').value(0).toUInt();
}

QByteArray PdfPageContents(const QByteArray& pdf, uint32_t page)
{
    // Relies on the writer's numbering: page 0 is object 8, page 1 is object 12.
    return PdfStream(pdf, PdfReference(PdfObject(pdf, 8 + 4 * page), "/Contents"));
}

QByteArray Ascii85Decode(const QByteArray& text)
{
    QByteArray out;
    uint32_t value = 0;
    int n = 0;
    for (char c : text) {
        if (c == '~')
            break;
        if (c == 'z' && n == 0) {
            out.append(4, '\0');
            continue;
        }
        if (c < '!' || c > 'u')
            continue;
        // Five digits of base 85, highest first, make four bytes: "9jqo^" gives 0x4D616E20, "Man
        // ".
        value = value * 85 + static_cast<uint32_t>(c - '!');
        if (++n == 5) {
            for (int i = 3; i >= 0; --i)
                out.append(static_cast<char>((value >> (i * 8)) & 0xFF));
            value = 0;
            n = 0;
        }
    }
    // A last group of n digits holds n - 1 bytes. Filling up with 84, the highest digit, makes up
    // for the digits cut off: "9`" gives 77, "M", where zeros would give 76.
    if (n > 0) {
        const int k = n - 1;
        for (int i = n; i < 5; ++i)
            value = value * 85 + 84;
        for (int i = 0; i < k; ++i)
            out.append(static_cast<char>((value >> ((3 - i) * 8)) & 0xFF));
    }
    return out;
}

QHash<QByteArray, QByteArray> FontTables(const QByteArray& font)
{
    // Without the casts to uint8_t, bytes from 0x80 up could turn negative and spoil the sum.
    auto u16 = [&](qsizetype o) {
        return static_cast<uint32_t>((static_cast<uint8_t>(font[o]) << 8) | static_cast<uint8_t>(font[o + 1]));
    };
    auto u32 = [&](qsizetype o) { return (u16(o) << 16) | u16(o + 2); };
    QHash<QByteArray, QByteArray> tables;
    if (font.size() < 12)
        return tables;
    const uint32_t n = u16(4);
    for (uint32_t i = 0; i < n; ++i) {
        const qsizetype rec = 12 + static_cast<qsizetype>(i) * 16;
        if (rec + 16 > font.size())
            break;
        // The record holds the tag, a checksum, the offset and the length; mid cuts a length that
        // runs past the end.
        tables.insert(font.mid(rec, 4), font.mid(u32(rec + 8), u32(rec + 12)));
    }
    return tables;
}

RefContext::RefContext(const QString& face, int height, bool bold, bool italic, bool underline)
{
    dc.SetDeviceCaps(Tolvhus::LOGPIXELSX, 72);
    dc.SetDeviceCaps(Tolvhus::LOGPIXELSY, 72);
    Select(face, height, bold, italic, underline);
}

Tolvhus::LOGFONTW RefContext::Select(const QString& face, int height, bool bold, bool italic, bool underline)
{
    logFont = Tolvhus::LOGFONTW();
    // A negative height asks for the character height, not the cell height with its internal
    // leading.
    logFont.lfHeight = -height;
    logFont.lfWeight = bold ? Tolvhus::FW_BOLD : Tolvhus::FW_NORMAL;
    logFont.lfItalic = italic ? 1 : 0;
    logFont.lfUnderline = underline ? 1 : 0;
    logFont.SetFaceName(face);
    auto next = std::make_unique<Tolvhus::CFont>();
    next->CreateFontIndirect(logFont);
    // The new font is selected before the old one is destroyed, so the context is never left with
    // a deleted font.
    dc.SelectObject(next.get());
    font = std::move(next);
    return logFont;
}

bool RunTool(const QString& program, const QStringList& args, QByteArray* out, int* exitCode, QByteArray* err)
{
    if (QStandardPaths::findExecutable(program).isEmpty())
        return false;
    QProcess process;
    process.start(program, args);
    if (!process.waitForStarted(10000))
        return false;
    // A program that reads its standard input then sees the end of it and does not wait.
    process.closeWriteChannel();
    // A cold LibreOffice start on a busy machine can take minutes; two runs
    // of a test still end before the test runner gives up on it.
    process.waitForFinished(280000);
    if (out != nullptr)
        *out = process.readAllStandardOutput();
    if (err != nullptr)
        *err = process.readAllStandardError();
    // After a crash exitCode() means nothing, so -1 stands for it.
    if (exitCode != nullptr)
        *exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    return true;
}

bool HaveTool(const QString& program)
{
    return !QStandardPaths::findExecutable(program).isEmpty();
}

QString ScreenshotDir()
{
    // applicationDirPath needs an existing QCoreApplication.
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    return dir;
}

} // namespace OvlTest
