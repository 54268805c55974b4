// The settings store: what the Windows registry gave the program, kept in one
// text file in the format of a registry export.
//
// Keys hold subkeys and values. Key and value names are compared without
// regard to case (each character upper-cased on its own) and keep the case
// they were created with. Subkeys are enumerated in the order of their
// upper-cased names, values in the order they were created. A value keeps its
// type and its raw bytes, so a value of an unexpected type or size reads back
// exactly as stored.
//
// The file ("settings.reg" in $OVRELUND_CONFIG_DIR, else in the "ovrelund"
// folder of the user's configuration location) is UTF-16LE with a byte-order
// mark, CRLF line ends, as regedit writes it:
//
//     Windows Registry Editor Version 5.00
//
//     [HKEY_CURRENT_USER\Software\Tolvhus\Ovrelund 4\Date]
//     "Format"=dword:0000000a
//     "Separator"="-"
//     "Odd"=hex(4):01,02
//     "Empty"=hex(1):
//
// A DWORD of exactly four bytes is written as dword:, a well-formed text
// (even size, one terminating null, no other null and no control character)
// as a quoted text; everything else as hex(type): bytes. The reader also
// takes UTF-8 files, "REGEDIT4" headers, hex: for binary values and lines
// continued with a backslash; lines it cannot read are skipped.
//
// Every change is written through at once (under a lock file, merged with
// what other running instances wrote since); a change made by another
// instance is picked up by the next call. The store is safe to use from any
// thread.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <mutex>

namespace Tolvhus::Platform {

// Value types, numbered as the registry numbers them.
inline constexpr uint32_t REG_NONE = 0;
inline constexpr uint32_t REG_SZ = 1;
inline constexpr uint32_t REG_EXPAND_SZ = 2;
inline constexpr uint32_t REG_BINARY = 3;
inline constexpr uint32_t REG_DWORD = 4;
inline constexpr uint32_t REG_DWORD_BIG_ENDIAN = 5;
inline constexpr uint32_t REG_MULTI_SZ = 7;
inline constexpr uint32_t REG_QWORD = 11;

// Longest name of one key level.
inline constexpr qsizetype MaxKeyNameLength = 255;

class CSettingsStore;

// An open key: the store and the key's path beneath HKEY_CURRENT_USER. It
// stays usable until the key is deleted; operations on a deleted key fail.
class CRegKey {
public:
    CRegKey() = default;

    bool IsOpen() const { return m_pStore != nullptr; }
    void Close() { m_pStore = nullptr; m_strPath.clear(); }
    // The path beneath HKEY_CURRENT_USER, levels joined by backslashes.
    const QString& GetPath() const { return m_strPath; }

    // Opens a key beneath this one, creating every missing level; a closed
    // key when the path is malformed (an empty level, a level longer than
    // 255 characters, a line break) or this key no longer exists. An empty
    // path opens this key again.
    CRegKey CreateKey(const QString& subPath) const;
    // Opens an existing key beneath this one.
    CRegKey OpenKey(const QString& subPath) const;

    bool QueryValue(const QString& name, uint32_t* type, QByteArray* data) const;
    bool SetValue(const QString& name, uint32_t type, const QByteArray& data) const;
    bool DeleteValue(const QString& name) const;

    // Deletes the last level of the path beneath this key, only when it has
    // no subkeys.
    bool DeleteKey(const QString& subPath) const;
    // Deletes the key beneath this one with everything under it.
    bool DeleteTree(const QString& subPath) const;

    // The index-th subkey or value in enumeration order; false past the end.
    bool EnumKey(uint32_t index, QString* name) const;
    bool EnumValue(uint32_t index, QString* name, uint32_t* type, QByteArray* data) const;

private:
    bool DeleteSubkey(const QString& subPath, bool withSubkeys) const;
    friend class CSettingsStore;
    CRegKey(CSettingsStore* store, QString path) : m_pStore(store), m_strPath(std::move(path)) {}

    CSettingsStore* m_pStore = nullptr;
    QString m_strPath;
};

class CSettingsStore {
public:
    // A store kept in the given file (created on the first change).
    explicit CSettingsStore(QString filePath);
    ~CSettingsStore();

    CSettingsStore(const CSettingsStore&) = delete;
    CSettingsStore& operator=(const CSettingsStore&) = delete;

    // The program's store, in DefaultFilePath (read on first use).
    static CSettingsStore& Instance();
    static QString DefaultFilePath();

    const QString& GetFilePath() const { return m_strFilePath; }

    // HKEY_CURRENT_USER.
    CRegKey CurrentUser() { return CRegKey(this, QString()); }

    // The file's text for the current contents, and the contents of a text
    // (for the tests and for import).
    QString ExportText();
    void ImportText(const QString& text);

private:
    friend class CRegKey;
    struct CNode;
    struct CStamp {
        bool m_bExists = false;
        qint64 m_nSize = 0;
        qint64 m_nTime = 0;
        quint64 m_nInode = 0;
        bool operator==(const CStamp&) const = default;
    };

    // Takes in what another instance wrote, when the file changed.
    void SyncLocked();
    CStamp StatFile() const;
    void LoadLocked();
    bool SaveLocked();
    // Runs a change under the file lock and writes the file when it changed
    // something.
    template <typename F>
    bool Change(F&& change);

    CNode* Find(const QString& path);
    static bool SplitPath(const QString& path, QStringList* parts);

    QString m_strFilePath;
    std::recursive_mutex m_mutex;
    std::unique_ptr<CNode> m_root;
    CStamp m_stamp;
    bool m_bLoaded = false;
};

} // namespace Tolvhus::Platform
