#include "foundation/Screens.h"

#include "foundation/Paths.h"
#include "foundation/TextHelpers.h"
#include "platform/Command.h"
#include "platform/MessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <vector>

namespace Tolvhus {

namespace {
struct StatusFont {
    CFont font;
    QFont qfont;
    bool made = false;
};
StatusFont& TheStatusFont()
{
    static StatusFont f;
    return f;
}
} // namespace

CFont& GetStatusFont()
{
    StatusFont& s = TheStatusFont();
    if (!s.made) {
        QFont qf = QApplication::font("QStatusBar");
        const QFontInfo info(qf);
        int pixels = info.pixelSize();
        if (pixels <= 0)
            pixels = 12;
        LOGFONTW lf;
        lf.lfHeight = -pixels;
        lf.lfWeight = info.bold() ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = info.italic() ? 1 : 0;
        lf.lfCharSet = DEFAULT_CHARSET;
        lf.SetFaceName(info.family());
        s.font.CreateFontIndirect(lf);
        qf.setFamily(info.family());
        qf.setPixelSize(pixels);
        s.qfont = qf;
        s.made = true;
    }
    return s.font;
}

QFont GetStatusQFont()
{
    GetStatusFont();
    return TheStatusFont().qfont;
}

void DeleteStatusFont()
{
    StatusFont& s = TheStatusFont();
    if (s.made) {
        s.font.DeleteObject();
        s.made = false;
    }
}

QRect WorkAreaAtPoint(QPoint point, std::span<const ScreenArea> screens)
{
    // The distance is 0 on a screen: the first screen that holds the point
    // wins, else the nearest. A point or screen edge anywhere in the range of
    // int (a stored window place may be damaged) lies up to 2^32 - 1 away on
    // each axis: the differences are taken in 64 bits, and the sum of their
    // squares, which reaches past 2^64, in 128 bits.
    using Distance = unsigned __int128;
    const auto gap = [](int p, int first, int last) -> uint64_t {
        if (p < first)
            return uint64_t(int64_t(first) - p);
        if (p > last)
            return uint64_t(int64_t(p) - last);
        return 0;
    };
    const ScreenArea* nearest = nullptr;
    Distance best = 0;
    for (const ScreenArea& s : screens) {
        const QRect& g = s.geometry;
        const Distance dx = gap(point.x(), g.left(), g.right());
        const Distance dy = gap(point.y(), g.top(), g.bottom());
        const Distance d = dx * dx + dy * dy;
        if (nearest == nullptr || d < best) {
            best = d;
            nearest = &s;
        }
    }
    return nearest != nullptr ? nearest->work : QRect();
}

QRect GetWorkAreaAtPoint(QPoint point)
{
    std::vector<ScreenArea> screens;
    for (QScreen* s : QGuiApplication::screens())
        screens.push_back({s->geometry(), s->availableGeometry()});
    return WorkAreaAtPoint(point, screens);
}

QRect GetWorkAreaOfWindow(QWidget* window)
{
    if (window == nullptr)
        return {};
    QScreen* screen = window->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect FitFrameToWorkArea(const QRect& frame, const QRect& work)
{
    if (!work.isValid())
        return frame;
    const int width = std::min(frame.width(), work.width());
    const int height = std::min(frame.height(), work.height());
    const int left = std::clamp(frame.left(), work.left(), work.left() + work.width() - width);
    const int top = std::clamp(frame.top(), work.top(), work.top() + work.height() - height);
    return QRect(left, top, width, height);
}

QRect GetMainWindowWorkArea(QPoint point)
{
    if (QWidget* main = Platform::GetMainWindow()) {
        if (QScreen* screen = main->screen())
            return screen->availableGeometry();
    }
    return GetWorkAreaAtPoint(point);
}

namespace {

// The frame size the window can take: its client area within its minimum
// and maximum sizes.
QSize SizeWithin(const QWidget* window, const QSize& frame, const QMargins& margins)
{
    return frame.expandedTo(window->minimumSize().grownBy(margins)).boundedTo(window->maximumSize().grownBy(margins));
}

bool HasFrame(const QWidget* window)
{
    const Qt::WindowFlags flags = window->windowFlags();
    return !(flags & Qt::FramelessWindowHint) && window->windowType() != Qt::Popup
           && window->windowType() != Qt::ToolTip;
}

// The frame the window manager put around the window, once it has framed it;
// none before. While the window manager takes the window into its frame, Qt
// can report a frame that does not hold the client area: that is none yet
// either.
QMargins OwnFrameMargins(const QWidget* window)
{
    const QRect frame = window->frameGeometry();
    const QRect client = window->geometry();
    const QMargins margins(client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                           frame.bottom() - client.bottom());
    if (margins.left() < 0 || margins.top() < 0 || margins.right() < 0 || margins.bottom() < 0)
        return {};
    return margins;
}

// Qt learns the window manager's frame of a shown window at no event of its
// own: any event may be the first to see it. What follows from it is done at
// once during a show, move or resize, and after any other event (a paint,
// say) once that event has been handled.
bool IsGeometryEvent(QEvent::Type type)
{
    return type == QEvent::Show || type == QEvent::Move || type == QEvent::Resize;
}

template <class Act>
void ActOnEvent(QEvent::Type type, QObject* context, Act act)
{
    if (IsGeometryEvent(type))
        act();
    else
        QMetaObject::invokeMethod(context, act, Qt::QueuedConnection);
}

// Before the window manager has framed a window its frame can only be
// estimated (from the main window's, which may differ: a maximized window has
// no borders). Once the window is shown with its frame, the frame is put
// where it was meant to be, once.
class CFirstFrameFit : public QObject {
public:
    static void Watch(QWidget* window, const QRect& frame, const QRect& work)
    {
        auto* fit = window->findChild<QObject*>(Name(), Qt::FindDirectChildrenOnly);
        if (fit == nullptr) {
            fit = new CFirstFrameFit(window);
            window->installEventFilter(fit);
        }
        static_cast<CFirstFrameFit*>(fit)->m_frame = frame;
        static_cast<CFirstFrameFit*>(fit)->m_work = work;
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        auto* window = static_cast<QWidget*>(watched);
        if (!window->isVisible() || OwnFrameMargins(window).isNull())
            return false;
        window->removeEventFilter(this);
        ActOnEvent(event->type(), this, [this, window] {
            Fit(window);
            deleteLater();
        });
        return false;
    }

private:
    explicit CFirstFrameFit(QWidget* window) : QObject(window) { setObjectName(Name()); }
    static QString Name() { return QStringLiteral("FirstFrameFit"); }

    void Fit(QWidget* window) const
    {
        const QMargins margins = OwnFrameMargins(window);
        const QRect wanted = FitFrameToWorkArea(QRect(m_frame.topLeft(), SizeWithin(window, m_frame.size(), margins)),
                                                m_work);
        if (wanted != window->frameGeometry())
            window->setGeometry(wanted.marginsRemoved(margins));
    }

    QRect m_frame;
    QRect m_work;
};

// The limit of KeepFrameWithinWorkArea: set at once, and again whenever the
// window shows, moves, is resized, maximized or restored, a screen's work
// area changes, or the window manager's frame becomes known or changes.
class CWorkAreaLimit : public QObject {
public:
    explicit CWorkAreaLimit(QWidget* window) : QObject(window), m_window(window)
    {
        setObjectName(Name());
        const auto watch = [this](QScreen* screen) {
            connect(screen, &QScreen::availableGeometryChanged, this, &CWorkAreaLimit::Apply);
        };
        for (QScreen* screen : QGuiApplication::screens())
            watch(screen);
        connect(qGuiApp, &QGuiApplication::screenAdded, this, watch);
        window->installEventFilter(this);
        Apply();
    }
    static QString Name() { return QStringLiteral("WorkAreaLimit"); }

    bool eventFilter(QObject*, QEvent* event) override
    {
        const QEvent::Type type = event->type();
        if (IsGeometryEvent(type) || type == QEvent::WindowStateChange) {
            Apply();
            if (type == QEvent::Resize)
                MoveIn();
            // The window manager may frame a shown window after its last
            // event, and an idle window has no further one: the frame is
            // looked at again a few times in the moments after each show.
            if (type == QEvent::Show)
                for (const int ms : {100, 400, 1500})
                    QTimer::singleShot(ms, this, [this] { LookAtOwnFrame(); });
        } else {
            LookAtOwnFrame();
        }
        return false;
    }

private:
    // Sets the limit again, once the event at hand has been handled, when
    // the window manager's frame of the shown window differs from the one
    // the limit was set with.
    void LookAtOwnFrame()
    {
        if (!m_window->isVisible())
            return;
        const QMargins own = OwnFrameMargins(m_window);
        if (own == m_own)
            return;
        m_own = own;
        QMetaObject::invokeMethod(this, [this] { Apply(); }, Qt::QueuedConnection);
    }

    // The work area of the screen that holds the frame's centre; the frame is
    // estimated until the window manager has framed the window
    // (GetFrameMargins).
    QRect WorkArea() const { return GetWorkAreaAtPoint(GetFrameRect(m_window).center()); }

    // The largest client area whose frame fits that work area. A maximized
    // or full-screen window has none: the window system gives it the work
    // area or the screen, in a frame of its own.
    void Apply()
    {
        m_own = OwnFrameMargins(m_window);
        const QRect work = WorkArea();
        if (!work.isValid())
            return;
        const QSize most = m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)
                               ? QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX)
                               : work.size().shrunkBy(GetFrameMargins(m_window)).expandedTo(QSize(1, 1));
        if (m_window->maximumSize() != most)
            m_window->setMaximumSize(most);
    }

    // A shown window that a resize left as wide or as tall as the work area
    // (it asked for at least that much) is moved into it whole, as placing
    // would move it.
    void MoveIn()
    {
        if (!m_window->isVisible() || (m_window->windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)))
            return;
        const QRect work = WorkArea();
        const QRect frame = GetFrameRect(m_window);
        if (!work.isValid() || (frame.width() < work.width() && frame.height() < work.height()))
            return;
        const QRect fitted = FitFrameToWorkArea(frame, work);
        if (fitted != frame)
            m_window->setGeometry(fitted.marginsRemoved(GetFrameMargins(m_window)));
    }

    QWidget* m_window;
    QMargins m_own;
};

} // namespace

void KeepFrameWithinWorkArea(QWidget* window)
{
    if (window == nullptr || window->findChild<QObject*>(CWorkAreaLimit::Name(), Qt::FindDirectChildrenOnly))
        return;
    new CWorkAreaLimit(window);
}

QMargins GetFrameMargins(QWidget* window)
{
    if (window == nullptr || !HasFrame(window))
        return {};
    const QMargins own = OwnFrameMargins(window);
    if (!own.isNull())
        return own;
    QWidget* main = Platform::GetMainWindow();
    if (main != nullptr && main != window && HasFrame(main))
        return OwnFrameMargins(main);
    return {};
}

QRect GetFrameRect(QWidget* window)
{
    return window != nullptr ? window->geometry().marginsAdded(GetFrameMargins(window)) : QRect();
}

void PlaceWindowFrame(QWidget* window, const QRect& frame)
{
    PlaceWindowFrame(window, frame, GetWorkAreaAtPoint(frame.center()));
}

void PlaceWindowFrame(QWidget* window, const QRect& frame, const QRect& work)
{
    if (window == nullptr)
        return;
    const QMargins margins = GetFrameMargins(window);
    const QRect fitted = FitFrameToWorkArea(QRect(frame.topLeft(), SizeWithin(window, frame.size(), margins)), work);
    if (!window->isVisible() && HasFrame(window))
        CFirstFrameFit::Watch(window, fitted, work);
    if (margins.isNull() && HasFrame(window)) {
        // No frame known yet: the window manager puts the frame's corner at
        // the position the window is moved to.
        window->resize(fitted.size());
        window->move(fitted.topLeft());
        return;
    }
    window->setGeometry(fitted.marginsRemoved(margins));
}

void CentreWindowFrame(QWidget* window, QWidget* over)
{
    if (window == nullptr)
        return;
    if (over == nullptr)
        over = Platform::GetMainWindow();
    QRect frame = GetFrameRect(window);
    if (over != nullptr && over != window) {
        frame.moveCenter(over->frameGeometry().center());
        PlaceWindowFrame(window, frame);
        return;
    }
    const QRect work = GetMainWindowWorkArea(frame.center());
    frame.moveCenter(work.center());
    PlaceWindowFrame(window, frame, work);
}

QString GetWindowClassName(QWidget* window)
{
    if (window == nullptr)
        return {};
    return QString::fromLatin1(window->metaObject()->className()).left(MAX_PATH - 1);
}

void EnableControl(QWidget* window, int enable)
{
    try {
        if (window != nullptr)
            window->setEnabled(enable != 0);
    } catch (...) {
        // A control's state is cosmetic: the caller goes on either way.
    }
}

void SendCommand(QWidget* window, uint32_t id, int code, intptr_t)
{
    if (auto* target = dynamic_cast<Platform::CCmdTarget*>(window))
        target->OnCmdMsg(id, code, nullptr);
}

QString GetWindowText(QWidget* window)
{
    if (auto* edit = qobject_cast<QLineEdit*>(window))
        return edit->text();
    if (auto* label = qobject_cast<QLabel*>(window))
        return label->text();
    if (auto* button = qobject_cast<QAbstractButton*>(window))
        return button->text();
    if (auto* combo = qobject_cast<QComboBox*>(window))
        return combo->currentText();
    return window != nullptr ? window->windowTitle() : QString();
}

int GetWindowTextInt(QWidget* window)
{
    return ParseInt(GetWindowText(window));
}

uint32_t GetWindowTextUInt(QWidget* window)
{
    return ParseUnsigned(GetWindowText(window));
}

} // namespace Tolvhus
