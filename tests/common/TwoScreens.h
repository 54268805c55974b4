// The two screens of the test suites named ...OnTwoScreens. CTest runs those
// suites on an offscreen platform of two screens side by side
// (tests/data/two-screens.json): the usual 800 × 800 screen at the origin and
// a wider, lower one to its right. Run by hand they need
//   QT_QPA_PLATFORM=offscreen:configfile=tests/data/two-screens.json
// and are skipped on one screen.
#pragma once

#include <QGuiApplication>
#include <QList>
#include <QPoint>
#include <QRect>
#include <QScreen>
#include <QSize>

#include <optional>
#include <string>
#include <utility>

namespace OvlTest {

struct TwoScreens {
    QRect left;  // the work areas
    QRect right;
};

// The two screens, left and right; nothing on a platform of another number.
inline std::optional<TwoScreens> FindTwoScreens()
{
    const QList<QScreen*> screens = QGuiApplication::screens();
    if (screens.size() != 2)
        return std::nullopt;
    QRect a = screens[0]->availableGeometry(), b = screens[1]->availableGeometry();
    if (b.left() < a.left())
        std::swap(a, b);
    return TwoScreens{a, b};
}

// Places and sizes as the failure messages show them: "x,y", "wxh" and
// "x,y wxh".
inline std::string Text(const QPoint& p)
{
    return std::to_string(p.x()) + ',' + std::to_string(p.y());
}
inline std::string Text(const QSize& s)
{
    return std::to_string(s.width()) + 'x' + std::to_string(s.height());
}
inline std::string Text(const QRect& r)
{
    return Text(r.topLeft()) + ' ' + Text(r.size());
}

inline const char* TwoScreensNeeded()
{
    return "needs two screens: QT_QPA_PLATFORM=offscreen:configfile=tests/data/two-screens.json";
}

} // namespace OvlTest
