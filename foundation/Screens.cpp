#include "foundation/Screens.h"

#include "foundation/Paths.h"
#include "foundation/TextHelpers.h"
#include "platform/Command.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QScreen>
#include <QWidget>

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

QRect GetWorkAreaAtPoint(QPoint point)
{
    QScreen* screen = QGuiApplication::screenAt(point);
    if (screen == nullptr) {
        // The nearest monitor.
        qint64 best = -1;
        for (QScreen* s : QGuiApplication::screens()) {
            const QRect g = s->geometry();
            const qint64 dx = point.x() < g.left() ? g.left() - point.x() : point.x() > g.right() ? point.x() - g.right() : 0;
            const qint64 dy = point.y() < g.top() ? g.top() - point.y() : point.y() > g.bottom() ? point.y() - g.bottom() : 0;
            const qint64 d = dx * dx + dy * dy;
            if (best < 0 || d < best) {
                best = d;
                screen = s;
            }
        }
    }
    return screen != nullptr ? screen->availableGeometry() : QRect();
}

QRect GetWorkAreaOfWindow(QWidget* window)
{
    if (window == nullptr)
        return {};
    QScreen* screen = window->screen();
    return screen != nullptr ? screen->availableGeometry() : QRect();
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
