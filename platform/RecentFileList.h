// The list of the most recently used files that the File menu shows and the
// settings keep (section "Recent File List", values "File1" to "FileN", the
// most recent first).
#pragma once

#include "platform/Settings.h"

#include <QString>
#include <QStringList>

namespace Tolvhus::Platform {

class CRecentFileList {
public:
    CRecentFileList(int size, int maxDisplayLength) : m_nSize(size), m_nMaxDisplayLength(maxDisplayLength) {}

    int GetSize() const { return m_nSize; }
    int GetCount() const { return int(m_files.size()); }
    // The path of entry i (0 is the most recent); empty outside the list.
    QString GetAt(int i) const { return m_files.value(i); }
    const QStringList& GetFiles() const { return m_files; }

    // Puts the path first; an equal path further down is dropped, and the
    // list never grows beyond its size. An empty path changes nothing.
    void Add(const QString& path);
    void Remove(int i);
    void RemoveAll() { m_files.clear(); }

    // The text of a menu entry: "&<n> " and the path shortened to the
    // display length (folders in the middle give way to "...").
    QString GetMenuText(int i) const;
    // A path shortened to at most `length` characters where that can be done
    // by leaving out folders; the file name alone otherwise.
    static QString AbbreviatePath(const QString& path, int length);

    // Reads and writes the values "File1".. of the section key; empty
    // values end the list.
    void ReadList(const CRegKey& section);
    void WriteList(const CRegKey& section) const;

private:
    int m_nSize;
    int m_nMaxDisplayLength;
    QStringList m_files;
};

} // namespace Tolvhus::Platform
