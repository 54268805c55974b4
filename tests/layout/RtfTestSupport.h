// Helpers of the RTF tests: writing a measured document to a file and
// reading it back, the picture groups in it, and the outside programs that
// open RTF and metafiles.
#pragma once

#include "layout/LayoutRTFGenerator.h"
#include "tests/layout/LayoutTestSupport.h"

#include <QByteArray>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace OvlTest {

// The document written as RTF with the generator's settings made by set.
template <class Setup>
QByteArray WriteRtf(Tolvhus::CLayout& layout, Tolvhus::CDC* reference, Setup set)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("rapport.rtf"));
    {
        Tolvhus::CLayoutRTFGenerator generator;
        set(generator);
        generator.Open(reference, path);
        layout.Accept(&generator);
        generator.Close();
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return file.readAll();
}

inline QByteArray WriteRtf(Tolvhus::CLayout& layout, Tolvhus::CDC* reference)
{
    return WriteRtf(layout, reference, [](Tolvhus::CLayoutRTFGenerator&) {});
}

// The bytes of the hex dump that follows the picture group's header at
// the given offset of the file (up to the closing brace).
inline QByteArray PictureBytes(const QByteArray& rtf, qsizetype at)
{
    const qsizetype start = rtf.indexOf(" \n", at) + 2;
    const qsizetype end = rtf.indexOf('}', start);
    QByteArray hex = rtf.mid(start, end - start);
    hex.replace('\n', "");
    return QByteArray::fromHex(hex);
}

// An outside program's path, or empty when it is not installed.
inline QString Tool(const QString& name)
{
    return QStandardPaths::findExecutable(name);
}

// Runs a program; its standard output, or a null array when it failed.
inline QByteArray RunTool(const QString& program, const QStringList& arguments, int timeoutMs = 480000)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(timeoutMs) || process.exitStatus() != QProcess::NormalExit ||
        process.exitCode() != 0)
        return QByteArray();
    QByteArray out = process.readAllStandardOutput();
    if (out.isNull())
        out = QByteArray("");
    return out;
}

// Converts a file with LibreOffice into the folder; the converted file's
// path, or empty on failure. Each run has its own profile folder, so that
// tests running at the same time do not collide.
inline QString ConvertWithOffice(const QString& soffice, const QString& path, const QString& filter,
                                 const QString& extension, const QTemporaryDir& dir)
{
    const QString profile = QUrl::fromLocalFile(dir.filePath(QStringLiteral("profil"))).toString();
    // The time limit named, so that the call is this header's RunTool also
    // beside the PDF helpers' one.
    if (RunTool(soffice,
                {QStringLiteral("-env:UserInstallation=") + profile, QStringLiteral("--headless"),
                 QStringLiteral("--convert-to"), filter, QStringLiteral("--outdir"), dir.path(), path},
                480000)
            .isNull())
        return {};
    const QString out = dir.filePath(QFileInfo(path).completeBaseName() + u'.' + extension);
    return QFile::exists(out) ? out : QString();
}

} // namespace OvlTest
