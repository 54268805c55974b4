// String resources: every message, caption and label of the program, loaded
// by its numeric id and filled with up to four inserts.
#pragma once

#include <QString>

#include <cstdint>

namespace Tolvhus {

// The text of a string resource; empty when the id has no string.
QString LoadResString(uint32_t id);

// The text of a string resource with %1..%9 and %A..%Z replaced by the
// inserts; a placeholder beyond the inserts given becomes "?".
QString FormatResString1(uint32_t id, const QString& s1);
QString FormatResString2(uint32_t id, const QString& s1, const QString& s2);
QString FormatResString3(uint32_t id, const QString& s1, const QString& s2, const QString& s3);
QString FormatResString4(uint32_t id, const QString& s1, const QString& s2, const QString& s3,
                         const QString& s4);

// The placeholder rules applied to any text (the formatting functions use it).
QString FormatPlaceholders(const QString& text, const QString* inserts, int count);

} // namespace Tolvhus
