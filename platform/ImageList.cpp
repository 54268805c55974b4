/*
 * Keeps icons in index order, where Add works only between a successful Create and
 * DeleteImageList, and Replace needs no such check because an emptied list has no valid index.
 */
#include "platform/ImageList.h"

#include <algorithm>

namespace Tolvhus {

bool CImageList::Create(int cx, int cy, unsigned flags, int initial, int grow)
{
    if (cx < 0 || cy < 0)
        return false;
    m_icons.clear();
    m_icons.reserve(std::max(initial, 0));
    m_size = QSize(cx, cy);
    m_nFlags = flags;
    m_nGrow = std::max(grow, 1);
    m_bCreated = true;
    return true;
}

void CImageList::DeleteImageList()
{
    m_icons.clear();
    m_bCreated = false;
}

int CImageList::Add(const QIcon& icon)
{
    if (!m_bCreated)
        return -1;
    // With initial 4 and grow 2, the fifth icon asks for room for 6.
    if (m_icons.size() == m_icons.capacity())
        m_icons.reserve(m_icons.size() + m_nGrow);
    m_icons.append(icon);
    return static_cast<int>(m_icons.size() - 1);
}

bool CImageList::Replace(int index, const QIcon& icon)
{
    if (index < 0 || index >= m_icons.size())
        return false;
    m_icons[index] = icon;
    return true;
}

} // namespace Tolvhus
