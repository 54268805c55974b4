// Text written into HTML: the five markup characters and the tilde as
// entities (the apostrophe "&#39;", so that either quote may surround an
// attribute), control characters left out but for tab, LF and CR.
#pragma once

#include <QString>


namespace Tolvhus {

QString EscapeHtml(const QString& text);

} // namespace Tolvhus
