// The splitter of the main window: a narrow bar between the panes and flat
// one-pixel borders, shadow colour at the top and left, highlight at the
// bottom and right.
#pragma once

#include <QSplitter>

namespace Tolvhus {

class CFlatSplitterWnd : public QSplitter {
    Q_OBJECT
public:
    // Layout metrics in pixels.
    enum : int {
        kSplitterBarWidth = 4,
        kBorder = 1,
    };

    explicit CFlatSplitterWnd(QWidget* parent = nullptr);

    // Width of the first pane; the second takes the rest.
    void SetFirstPaneWidth(int width);
    int GetFirstPaneWidth() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

} // namespace Tolvhus
