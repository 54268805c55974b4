// CStrings: the program's ordered list of texts (lines of a note, parts of a
// name, registry subkey names, the contents of a completion list).
#pragma once

#include <QString>
#include <QStringList>

#include <cstdint>

namespace Tolvhus {

class CStrings {
public:
    CStrings() = default;
    CStrings(const CStrings& other);
    CStrings(CStrings&& other) noexcept = default;
    CStrings& operator=(const CStrings& other);
    CStrings& operator=(CStrings&& other) noexcept = default;
    virtual ~CStrings() = default;

    // Appends copies of all texts of another list (which may be this one).
    void Append(const CStrings& other);
    // Appends one text.
    void Add(const QString& text);
    // Inserts a text before index i; i equal to the count appends, and an
    // index beyond the end first extends the list with empty texts. A
    // negative index changes nothing.
    void InsertAt(int32_t i, const QString& text);

    int32_t GetCount() const { return static_cast<int32_t>(m_list.size()); }
    int32_t GetSize() const { return GetCount(); }
    bool IsEmpty() const { return m_list.isEmpty(); }

    // Text i; an empty text outside the list.
    const QString& GetAt(int32_t i) const;
    const QString& operator[](int32_t i) const { return GetAt(i); }
    // Replaces text i; nothing happens outside the list.
    void SetAt(int32_t i, const QString& text);
    // Removes text i; nothing happens outside the list.
    void RemoveAt(int32_t i);
    void RemoveAll() { m_list.clear(); }

    const QStringList& GetList() const { return m_list; }
    QStringList::const_iterator begin() const { return m_list.cbegin(); }
    QStringList::const_iterator end() const { return m_list.cend(); }

    bool operator==(const CStrings& other) const { return m_list == other.m_list; }

private:
    QStringList m_list;
};

// Splits a text at the separator into trimmed, non-empty parts: blanks
// (U+0020) before and after a part are dropped, blanks inside it are kept
// as they are, other characters (tabs included) are kept. With capitalize
// the first character of each part is upper-cased. A blank given as the
// separator never splits.
CStrings SplitToStrings(const QString& text, QChar separator, bool capitalize);

} // namespace Tolvhus
