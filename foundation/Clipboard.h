// The clipboard: the program's own formats (whole files under a registered
// format name) and Unicode text.
#pragma once

#include <QString>


class QWidget;

namespace Tolvhus {

// The program's own clipboard formats.
inline constexpr const char16_t* CF_OVRELUND_EVENT = u"Ovrelund-GEDCOM55-Event";
inline constexpr const char16_t* CF_OVRELUND_LINK = u"Ovrelund-GEDCOM55-Link";

// The MIME type that carries a registered clipboard format of that name.
QString ClipboardFormatMimeType(const QString& formatName);

// Puts the whole file on the clipboard under the format, beside the formats
// already there. File errors throw the program's exception (code 2).
void CopyFileToClipboard(QWidget* owner, const QString& path, const QString& formatName);
bool ClipboardHasFormat(const QString& formatName);
// Writes the format's data to the file (created or truncated); nothing when
// the format is absent. File errors throw the program's exception (code 2).
void PasteClipboardToFile(QWidget* owner, const QString& path, const QString& formatName);
// Empties the clipboard and puts the text on it as Unicode text.
void CopyTextToClipboard(QWidget* owner, const QString& text);
void CopyBufferToClipboard(QWidget* owner, const char16_t* text, int count);

} // namespace Tolvhus
