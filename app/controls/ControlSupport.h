// Small services the shared controls need: icon sizes by size class, icons
// by resource id, and the integer text conversions of the numeric edit.
// (Stand-ins with the foundation's meaning until the controls can call the
// foundation's own GetIconWidth, LoadIconOfClass, ParseInt and FormatInt.)
#pragma once

#include <QIcon>
#include <QString>
#include <QStringView>

#include <cstdint>

namespace Tolvhus::Controls {

// Icon edge in pixels of a size class 0 to 3 by the system icon metric:
// below 40: 8, 16, 20, 32; 40-47: 10, 20, 24, 40; 48-63: 12, 24, 32, 48;
// from 64: 16, 32, 40, 64; a class above 3 gives 0.
unsigned IconEdge(int sizeClass);
// The small size (class 1) the shared controls draw their icons at.
inline int SmallIconSize() { return int(IconEdge(1)); }

// An icon resource (resources/icons/<id>.svg or .png) at a size class; null
// when the resource is missing.
QIcon LoadIconOfClass(uint32_t id, int sizeClass);

// Leading blanks and tabs skipped, an optional "-", digits up to the first
// other character; no digits give 0. The value saturates at the 64-bit
// limits instead of wrapping.
int64_t ParseIntText(QStringView text);
// The signed value in decimal.
QString FormatIntText(int32_t value);

} // namespace Tolvhus::Controls
