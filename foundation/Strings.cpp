/*
 * Keeps an ordered list of texts in a QStringList and cuts a text into such a list. The methods
 * defined here that copy or change the list do so inside Guarded, so a failed allocation reaches
 * callers as the program's own exception.
 */
#include "foundation/Strings.h"

#include "foundation/Exception.h"
#include "platform/Collation.h"

#include <new>
#include <stdexcept>

namespace Tolvhus {

namespace {

// Runs a change of the list and turns the platform's allocation failure into
// the program's out-of-memory exception.
template <typename F>
void Guarded(F&& change)
{
    try {
        change();
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    } catch (const std::length_error&) {
        ThrowOutOfMemory();
    }
}

} // namespace

CStrings::CStrings(const CStrings& other)
{
    Guarded([&] { m_list = other.m_list; });
}

CStrings& CStrings::operator=(const CStrings& other)
{
    if (this != &other)
        Guarded([&] { m_list = other.m_list; });
    return *this;
}

void CStrings::Append(const CStrings& other)
{
    Guarded([&] {
        // Holds the source steady while m_list grows, as other may be this list: a, b becomes a,
        // b, a, b.
        const QStringList copy = other.m_list;
        m_list.append(copy);
    });
}

void CStrings::Add(const QString& text)
{
    Guarded([&] { m_list.append(text); });
}

void CStrings::InsertAt(int32_t i, const QString& text)
{
    if (i < 0)
        return;
    Guarded([&] {
        if (i > m_list.size()) {
            // Built aside and swapped in, so a failed allocation leaves the list as it was. With
            // two texts and i = 4, empty ones fill places 2 and 3 and the text lands at 4.
            QStringList extended = m_list;
            while (extended.size() < i)
                extended.append(QString());
            extended.append(text);
            m_list.swap(extended);
        } else {
            m_list.insert(i, text);
        }
    });
}

const QString& CStrings::GetAt(int32_t i) const
{
    // Static, because the caller gets a reference that must outlive the call.
    static const QString s_empty;
    if (i < 0 || i >= m_list.size())
        return s_empty;
    return m_list.at(i);
}

void CStrings::SetAt(int32_t i, const QString& text)
{
    if (i >= 0 && i < m_list.size())
        Guarded([&] { m_list[i] = text; });
}

void CStrings::RemoveAt(int32_t i)
{
    if (i >= 0 && i < m_list.size())
        Guarded([&] { m_list.removeAt(i); });
}

CStrings SplitToStrings(const QString& text, QChar separator, bool capitalize)
{
    CStrings result;
    QString part;
    // Blanks after a part wait here until another character shows that they lie inside it; a
    // separator or the end drops them. Split at ";", " a  b ; ;c" gives "a  b" and "c".
    qsizetype pendingBlanks = 0;

    auto flush = [&] {
        if (part.isEmpty())
            return;
        if (capitalize)
            part[0] = QChar(Platform::ToUpperChar(part[0].unicode()));
        result.Add(part);
        part.clear();
    };

    for (const QChar c : text) {
        if (c == u' ') {
            if (!part.isEmpty())
                ++pendingBlanks;
        } else if (c == separator) {
            flush();
            part.clear();
            pendingBlanks = 0;
        } else {
            if (pendingBlanks > 0) {
                part.append(QString(pendingBlanks, u' '));
                pendingBlanks = 0;
            }
            part.append(c);
        }
    }
    flush();
    return result;
}

} // namespace Tolvhus
