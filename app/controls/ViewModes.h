// The four ways a list of items with icons can be shown over one model:
// large icons, small icons, a list (columns of small icons running top to
// bottom) in an icon view, and details (rows with columns and small icons)
// in a tree view; the stack shows the view of the mode.
#pragma once

class QListView;
class QStackedLayout;
class QTreeView;

namespace Tolvhus {

enum ListViewModeType : int { ViewLargeIcons = 0, ViewSmallIcons = 1, ViewList = 2, ViewDetails = 3 };

// Sets the views up for the mode (0 to 3; any other as 0) and shows its view.
void ApplyListViewMode(int mode, QListView* icons, QTreeView* details, QStackedLayout* stack);

} // namespace Tolvhus
