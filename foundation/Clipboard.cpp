#include "foundation/Clipboard.h"

#include "foundation/SimpleFile.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace Tolvhus {

namespace {

// The whole file in bytes, through the program's file class (its errors
// propagate as the program's exception with code 2).
QByteArray ReadWholeFile(const QString& path)
{
    CSimpleFile file;
    file.Open(path, CSimpleFile::ModeBytes);
    file.Seek(0);
    const uint32_t size = file.GetSize();
    QByteArray bytes(static_cast<qsizetype>(size), Qt::Uninitialized);
    if (size > 0)
        file.Read(bytes.data(), size);
    file.Close();
    return bytes;
}

void WriteWholeFile(const QString& path, const QByteArray& bytes)
{
    CSimpleFile file;
    file.Create(path, CSimpleFile::ModeBytes);
    file.Write(bytes);
    file.Close();
}

QClipboard* Clipboard()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr ? QGuiApplication::clipboard()
                                                                                  : nullptr;
}

} // namespace

QString ClipboardFormatMimeType(const QString& formatName)
{
    // Qt's form for a registered format of the Windows clipboard, so that the
    // same data is exchanged there under the same name.
    return QStringLiteral("application/x-qt-windows-mime;value=\"%1\"").arg(formatName);
}

void CopyFileToClipboard(QWidget*, const QString& path, const QString& formatName)
{
    const QByteArray bytes = ReadWholeFile(path);
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        return;
    // Keep what is on the clipboard and add the format beside it.
    auto* data = new QMimeData;
    if (const QMimeData* old = clipboard->mimeData()) {
        for (const QString& format : old->formats())
            data->setData(format, old->data(format));
    }
    data->setData(ClipboardFormatMimeType(formatName), bytes);
    clipboard->setMimeData(data);
}

bool ClipboardHasFormat(const QString& formatName)
{
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    return data != nullptr && data->hasFormat(ClipboardFormatMimeType(formatName));
}

void PasteClipboardToFile(QWidget*, const QString& path, const QString& formatName)
{
    QClipboard* clipboard = Clipboard();
    const QMimeData* data = clipboard != nullptr ? clipboard->mimeData() : nullptr;
    if (data == nullptr || !data->hasFormat(ClipboardFormatMimeType(formatName)))
        return;
    WriteWholeFile(path, data->data(ClipboardFormatMimeType(formatName)));
}

void CopyTextToClipboard(QWidget*, const QString& text)
{
    QClipboard* clipboard = Clipboard();
    if (clipboard == nullptr)
        return;
    clipboard->clear();
    auto* data = new QMimeData;
    data->setText(text);
    clipboard->setMimeData(data);
}

void CopyBufferToClipboard(QWidget* owner, const char16_t* text, int count)
{
    if (text == nullptr)
        return;
    CopyTextToClipboard(owner, QString(reinterpret_cast<const QChar*>(text), std::max(count, 0)));
}

} // namespace Tolvhus
