// The system information report: one plain English text in fixed-pitch
// columns with CR LF line ends, describing the program, the operating
// system, the computer, its disks, folders and printers, the shared objects
// loaded into the program and the running processes, for a support request.
// It is shown and copied, never written to a file.
#pragma once

#include <QList>
#include <QString>

#include <cstdint>

namespace Tolvhus {

// A file loaded into the program or run by a process: its full path, its
// version ("6.4.2" from a shared object's name ending in ".so.6.4.2"; the
// program's own file version for the program), its size in bytes (32 bits)
// and its last change in local time ("%Y-%m-%d %H:%M:%S").
class CModuleInfo {
public:
    CModuleInfo() = default;
    explicit CModuleInfo(const QString& path);

    // The name after the last "/" (or "\"), in upper case.
    QString GetName() const;

    QString m_strPath;
    QString m_strVersion;
    uint32_t m_nSize = 0;
    QString m_strDate;
};

class CModuleInfoArray : public QList<CModuleInfo> {
public:
    // The files mapped into the program's process, each once.
    void Fill();
    // Ascending by name, UTF-16 unit by unit.
    void Sort();
};

struct CProcessInfo {
    uint32_t m_nProcessId = 0;
    // The program the process runs; empty when it cannot be read.
    QString m_strPath;
};

class CProcessInfoArray : public QList<CProcessInfo> {
public:
    void Fill();
    void Sort();
};

QString BuildSystemInfoReport();

// A byte count right-aligned in five places with 0 to 2 decimals and
// " KB", " MB" or " GB" ("  488 KB" for 500000).
QString FormatByteSize(uint64_t bytes);

// The version of a shared object's real file name: what follows ".so.";
// empty without one.
QString SharedObjectVersion(const QString& fileName);

// Where the system's facts are read (a test points them elsewhere): the
// root under which /proc and /sys are looked up; empty for the real root.
void SetSystemInfoRoot(const QString& root);

} // namespace Tolvhus
