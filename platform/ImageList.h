// A list of equally sized images for list and tree views, buttons and
// popups, addressed by index.
#pragma once

#include <QIcon>
#include <QList>
#include <QSize>

namespace Tolvhus {

enum : unsigned { ILC_COLOR32 = 0x0020 };

class CImageList {
public:
    CImageList() = default;
    // Makes the list empty with images of cx × cy; initial and grow are the
    // room reserved at first and added when full.
    bool Create(int cx, int cy, unsigned flags, int initial, int grow);
    bool IsCreated() const { return m_bCreated; }
    void DeleteImageList();

    // Adds an image (a null icon adds an empty image); its index, -1 when
    // the list was not created.
    int Add(const QIcon& icon);
    bool Replace(int index, const QIcon& icon);
    int GetImageCount() const { return static_cast<int>(m_icons.size()); }
    QIcon GetIcon(int index) const { return m_icons.value(index); }
    QSize GetIconSize() const { return m_size; }
    unsigned GetFlags() const { return m_nFlags; }
    int GetGrowBy() const { return m_nGrow; }
    int GetCapacity() const { return static_cast<int>(m_icons.capacity()); }

private:
    bool m_bCreated = false;
    QSize m_size;
    unsigned m_nFlags = 0;
    int m_nGrow = 0;
    QList<QIcon> m_icons;
};

} // namespace Tolvhus
