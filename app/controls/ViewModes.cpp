/*
 * Sets up an icon view or a tree view for a display mode and brings it to the front of the stack.
 * Each icon-view mode sets the same five properties, so the result does not depend on the mode
 * before.
 */
#include "app/controls/ViewModes.h"

#include "foundation/Icons.h"

#include <QListView>
#include <QStackedLayout>
#include <QTreeView>

namespace Tolvhus {

void ApplyListViewMode(int mode, QListView* icons, QTreeView* details, QStackedLayout* stack)
{
    if (mode < ViewLargeIcons || mode > ViewDetails)
        mode = ViewLargeIcons;
    const int large = GetIconWidth(3);
    const int small = GetIconWidth(1);
    switch (mode) {
    case ViewLargeIcons:
        icons->setViewMode(QListView::IconMode);
        icons->setIconSize(QSize(large, large));
        // Room for two lines of text below the icon: 32-pixel icons and 16-pixel lines give cells
        // of 96 by 96.
        icons->setGridSize(QSize(large * 3, large * 2 + 2 * icons->fontMetrics().height()));
        icons->setFlow(QListView::LeftToRight);
        icons->setWrapping(true);
        break;
    case ViewSmallIcons:
        icons->setViewMode(QListView::ListMode);
        icons->setIconSize(QSize(small, small));
        // An empty size turns off the grid that large icons use.
        icons->setGridSize(QSize());
        icons->setFlow(QListView::LeftToRight);
        icons->setWrapping(true);
        break;
    case ViewList:
        icons->setViewMode(QListView::ListMode);
        icons->setIconSize(QSize(small, small));
        icons->setGridSize(QSize());
        icons->setFlow(QListView::TopToBottom);
        icons->setWrapping(true);
        break;
    // Only details is left, since other values were replaced above.
    default:
        details->setIconSize(QSize(small, small));
        break;
    }
    // The mode's list view may stack the rows anew after a change of mode.
    icons->setMovement(QListView::Static);
    stack->setCurrentWidget(mode == ViewDetails ? static_cast<QWidget*>(details) : icons);
}

} // namespace Tolvhus
