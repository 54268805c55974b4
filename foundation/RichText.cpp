/*
 * Builds texts out of attributed runs and joins them. For two texts that are not empty, Concat,
 * Append and their string and item forms come down to Append(const CText&), which decides whether
 * the runs at the seam become one; AddItem and AppendItems add runs without that test. Emptiness
 * is judged by the runs' texts, so a text that has runs can still be empty.
 */
#include "foundation/RichText.h"

#include <utility>

namespace Tolvhus {

// The view's length counts here, so a null inside it is kept, whereas SetText with a pointer stops
// at the first null.
CTextItem::CTextItem(StringType<char16_t> text)
{
    if (!text.IsEmpty())
        m_strText = QString(reinterpret_cast<const QChar*>(text.GetData()), text.GetLength());
}

CTextItem::~CTextItem() = default;

void CTextItem::SetText(const char16_t* pszText)
{
    m_strText = pszText ? QString::fromUtf16(pszText) : QString();
}

CText::CText(const QString& strText)
{
    if (!strText.isEmpty())
        m_aItems.Add(CTextItem(strText));
}

CText::CText(const CTextItem& item)
{
    m_aItems.Add(item);
}

CText::CText(const CText& other) : m_aItems(other.m_aItems)
{
}

CText::CText(CText&& other) noexcept
{
    m_aItems.MoveFrom(other.m_aItems);
}

CText& CText::operator=(const CText& other)
{
    if (this != &other)
        m_aItems = other.m_aItems;
    return *this;
}

CText& CText::operator=(CText&& other) noexcept
{
    MoveFrom(other);
    return *this;
}

CText::~CText() = default;

void CText::MoveFrom(CText& other) noexcept
{
    m_aItems.MoveFrom(other.m_aItems);
}

void CText::SetText(const QString& strText)
{
    RemoveAll();
    m_aItems.Add(CTextItem(strText));
}

void CText::SetText(StringType<char16_t> text)
{
    RemoveAll();
    m_aItems.Add(CTextItem(text));
}

bool CText::IsEmpty() const
{
    for (const CTextItem& item : m_aItems) {
        if (!item.m_strText.isEmpty())
            return false;
    }
    return true;
}

QString CText::ToString() const
{
    QString strResult;
    for (const CTextItem& item : m_aItems)
        strResult += item.m_strText;
    return strResult;
}

void CText::RemoveAll()
{
    m_aItems.SetSize(0);
}

void CText::AddItem(const CTextItem& item)
{
    m_aItems.Add(item);
}

void CText::AppendItems(const CTextItem* pItems, uint32_t nCount)
{
    m_aItems.Append(pItems, nCount);
}

// Runs a, b joined with c, d give a, bc, d when b and c compare equal, otherwise all four. An
// empty side is dropped together with its runs and their attributes, where Append would keep empty
// runs already in this text.
CText CText::Concat(const CText& other) const
{
    if (IsEmpty())
        return other;
    if (other.IsEmpty())
        return *this;
    CText result(*this);
    result.Append(other);
    return result;
}

CText CText::ConcatString(const QString& strText) const
{
    return Concat(CText(strText));
}

CText CText::ConcatItem(const CTextItem& item) const
{
    return Concat(CText(item));
}

void CText::Append(const CText& other)
{
    // The copy keeps the source apart from the array that grows; the nested call gets a different
    // object and so does not come back here.
    if (this == &other) {
        const CText copy(other);
        Append(copy);
        return;
    }
    if (IsEmpty()) {
        // The empty runs stay in front.
        m_aItems.Append(other.m_aItems.GetData(), other.GetCount());
        return;
    }
    if (other.IsEmpty())
        return;

    const uint32_t nLast = GetCount() - 1;
    const CTextItem& first = other.m_aItems.GetAt(0);
    if (first == m_aItems.GetAt(nLast)) {
        // The last run grows in place, with room for half as much again
        // when it must move, so that many appends to one run copy its text
        // a few times only. The room is made first, so that a failure
        // changes nothing.
        QString& strLast = m_aItems.GetAt(nLast).m_strText;
        const qsizetype needed = strLast.size() + first.m_strText.size();
        // The room runs from the start of the text to the end of its buffer, since capacity
        // includes free space in front. With 10 characters held and 6 to add, needed is 16, and a
        // room of 16 or less reserves 24. A shared string is reserved too, as appending would have
        // to copy it anyway.
        const qsizetype room = strLast.capacity() - strLast.data_ptr().freeSpaceAtBegin();
        if (!strLast.isDetached() || needed >= room)
            strLast.reserve(needed + needed / 2);
        if (other.GetCount() > 1)
            m_aItems.Append(other.m_aItems.GetData() + 1, other.GetCount() - 1);
        // The run is fetched again because adding runs above may have moved the array, leaving
        // strLast dangling.
        m_aItems.GetAt(nLast).m_strText.append(first.m_strText);
        return;
    }
    m_aItems.Append(other.m_aItems.GetData(), other.GetCount());
}

void CText::AppendString(const QString& strText)
{
    Append(CText(strText));
}

// An item with an empty text is added when this text is empty too and otherwise ignored; AddItem
// adds it in both cases.
void CText::AppendItem(const CTextItem& item)
{
    Append(CText(item));
}

void CText::SetBold(bool bValue)
{
    for (uint32_t i = 0; i < m_aItems.GetCount(); ++i)
        m_aItems.GetAt(i).SetBold(bValue);
}

// When the seam merges, the joined run keeps the prefix's attributes, as its run comes first. An
// empty prefix gives a plain copy of the text.
CText PrependText(const QString& strPrefix, const CText& text)
{
    return CText(strPrefix).Concat(text);
}

} // namespace Tolvhus
