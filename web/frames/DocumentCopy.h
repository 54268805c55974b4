// Copies a linked document into a web site's folder, replacing a file of that
// name; a target that already holds the same bytes is left untouched, so a
// second export touches no document.
#pragma once

#include <QString>

namespace Tolvhus {

// `source` is the stored path (backslashes allowed), `target` the full path
// in the site. False with the reason when the copy failed; a failed copy
// leaves any earlier target as it was.
bool CopySiteDocument(const QString& source, const QString& target, QString* reason);

// Whether the two files hold the same bytes (false when either cannot be read).
bool FilesHaveSameContent(const QString& a, const QString& b);

} // namespace Tolvhus
