// The tab strip at the bottom of the catalog: tabs that hang downward, drawn
// as ordinary top tabs turned upside down, with captions that read normally.
// The whole strip is painted through one off-screen picture, so it does not
// flicker.
#pragma once

#include "app/controls/ListViewTheme.h"

#include <QImage>
#include <QTabBar>

namespace Tolvhus {

class CInvertedTabCtrl : public QTabBar {
    Q_OBJECT
public:
    explicit CInvertedTabCtrl(QWidget* parent = nullptr);
    ~CInvertedTabCtrl() override;

    // Turns the picture upside down in place: row k changes places with row
    // height - 1 - k for every k below height / 2.
    static void FlipRows(QImage& image);

    // The strip as it is painted (for a look at it without a screen).
    QImage Render() const;

protected:
    void paintEvent(QPaintEvent* event) override;
    bool event(QEvent* event) override;

private:
    CListViewTheme m_theme;
};

} // namespace Tolvhus
