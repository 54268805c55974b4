// The program's version information: product name, versions and internal
// name, as the archive header, GEDCOM headers, page footers, web exports and
// the system information report use them. The values come from the build
// (generated/OvrelundVersion.h), laid out as a version resource: a fixed
// record and one string table under "040904B0" (US English, Unicode).
#pragma once

#include <QString>

#include <cstdint>

namespace Tolvhus {

// The fixed file information record.
struct FixedFileInfoType {
    uint32_t dwSignature = 0;
    uint32_t dwStrucVersion = 0;
    uint32_t dwFileVersionMS = 0;
    uint32_t dwFileVersionLS = 0;
    uint32_t dwProductVersionMS = 0;
    uint32_t dwProductVersionLS = 0;
    uint32_t dwFileFlagsMask = 0;
    uint32_t dwFileFlags = 0;
    uint32_t dwFileOS = 0;
    uint32_t dwFileType = 0;
    uint32_t dwFileSubtype = 0;
    uint32_t dwFileDateMS = 0;
    uint32_t dwFileDateLS = 0;
};

FixedFileInfoType GetFixedFileInfo();

// The fixed file and product versions as four decimal numbers joined by "."
// (4.0.0.0 and 4.10.0.5).
QString GetFileVersionNumber();
QString GetProductVersionNumber();

// The text stored under "\StringFileInfo\040904B0\" and the key; empty when
// the table lacks the key.
QString GetVersionString(const QString& key);
// A query by full path, as the version functions of the platform take it:
// "\StringFileInfo\<language and code page>\<key>"; empty when not found.
QString QueryVersionString(const QString& path);

QString GetFileVersionText();      // "4.0": the archive format version
QString GetProductVersionText();   // "4.10"
QString GetProductNameText();      // "Ovrelund"
QString GetInternalNameText();     // "Ovrelund 4"
// The product name, a blank and the product version.
QString GetProductNameAndVersion();

} // namespace Tolvhus
