// The sort arrows a list's header draws, as its style is asked to draw them.
#pragma once

#include <QHeaderView>
#include <QProxyStyle>
#include <QStyleOptionHeader>

#include <map>

namespace AppTest {

// Column -> the arrow drawn in its title; columns without an arrow are left out.
inline std::map<int, QStyleOptionHeader::SortIndicator> DrawnSortArrows(QHeaderView* header)
{
    class ArrowProbe : public QProxyStyle {
    public:
        void drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                         const QWidget* widget) const override
        {
            if (const auto* title = qstyleoption_cast<const QStyleOptionHeader*>(option);
                title && element == CE_Header && title->sortIndicator != QStyleOptionHeader::None)
                arrows[title->section] = title->sortIndicator;
            QProxyStyle::drawControl(element, option, painter, widget);
        }
        mutable std::map<int, QStyleOptionHeader::SortIndicator> arrows;
    };
    auto* probe = new ArrowProbe;
    header->setStyle(probe);
    header->grab();
    header->setStyle(nullptr);
    std::map<int, QStyleOptionHeader::SortIndicator> arrows = probe->arrows;
    delete probe;
    return arrows;
}

} // namespace AppTest
