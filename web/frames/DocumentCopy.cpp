#include "web/frames/DocumentCopy.h"

#include "foundation/SimpleFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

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

bool CopySiteDocument(const QString& source, const QString& target, QString* reason)
{
    const QString from = CSimpleFile::ToSystemPath(source);
    const QString to = CSimpleFile::ToSystemPath(target);
    const QFileInfo fromInfo(from);
    const QFileInfo toInfo(to);
    // A document already in the folder under its name is its own copy.
    if (fromInfo.exists() && toInfo.exists() && fromInfo.canonicalFilePath() == toInfo.canonicalFilePath())
        return true;
    QFile in(from);
    if (!fromInfo.isFile() || !in.open(QIODevice::ReadOnly)) {
        if (reason)
            *reason = fromInfo.exists() && !fromInfo.isFile() ? QStringLiteral("Is a directory") : in.errorString();
        return false;
    }
    if (toInfo.isFile() && FilesHaveSameContent(from, to))
        return true;
    // Written beside the target and put in its place at the end, so a
    // failure keeps the old file.
    QSaveFile out(to);
    if (!out.open(QIODevice::WriteOnly)) {
        if (reason)
            *reason = out.errorString();
        return false;
    }
    while (!in.atEnd()) {
        const QByteArray bytes = in.read(1 << 16);
        if (bytes.isEmpty() && in.error() != QFileDevice::NoError)
            break;
        if (out.write(bytes) != bytes.size())
            break;
    }
    if (in.error() != QFileDevice::NoError) {
        out.cancelWriting();
        if (reason)
            *reason = in.errorString();
        return false;
    }
    if (!out.commit()) {
        if (reason)
            *reason = out.errorString();
        return false;
    }
    return true;
}

} // namespace Tolvhus
