#include "web/frames/DocumentCopy.h"

#include "foundation/AVLTree.h"
#include "foundation/FoundationIds.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "model/Collections.h"
#include "model/Multimedia.h"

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
            AskOkRetryCancel(FormatResString3(IDS_CANNOT_COPY_FILE, item.GetFile(), folder, reason), AnswerCancel);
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
