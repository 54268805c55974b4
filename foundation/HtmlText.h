// Text written into HTML.
#pragma once

#include <QString>


namespace Tolvhus {

QString EscapeHtml(const QString& text);

} // namespace Tolvhus
