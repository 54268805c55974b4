// The registry values of a colour-scheme part of either web site:
// "Scheme\<Part>\BackgroundColor" ... "Scheme\<Part>\FontFace2" (and, for the
// framed site, "Scheme\<Part>\FontSize") in the site's section.
#pragma once

#include "web/frames/WebFunctions.h"

namespace Tolvhus {

// Reads the part's values with its current ones as defaults; a size is read
// only when withSize is set, as a size choice or points.
void ReadStylePart(const QString& section, const QString& part, StylePartType& style, bool withSize);
// Writes the five colours and the two faces (and the size when asked).
void WriteStylePart(const QString& section, const QString& part, const StylePartType& style, bool withSize);

} // namespace Tolvhus
