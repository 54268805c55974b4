#include "platform/MessageBoxService.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QGridLayout>
#include <QIcon>
#include <QLabel>
#include <QFontMetrics>
#include <QSpacerItem>
#include <QMessageBox>
#include <QMutex>
#include <QMutexLocker>
#include <QPushButton>
#include <QStyle>
#include <QThread>

namespace Tolvhus::Platform {

namespace {

QMutex& WindowMutex()
{
    static QMutex mutex;
    return mutex;
}

QPointer<QWidget>& MainWindowSlot()
{
    static QPointer<QWidget> window;
    return window;
}

CMessageBoxService::Responder& ResponderSlot()
{
    static CMessageBoxService::Responder responder;
    return responder;
}

QMessageBox::StandardButton StandardOf(BoxButton b)
{
    switch (b) {
    case BoxButton::Ok: return QMessageBox::Ok;
    case BoxButton::Yes: return QMessageBox::Yes;
    case BoxButton::No: return QMessageBox::No;
    case BoxButton::Retry: return QMessageBox::Retry;
    case BoxButton::Cancel: return QMessageBox::Cancel;
    case BoxButton::None: break;
    }
    return QMessageBox::NoButton;
}

// The system gives its buttons the texts of the user's language.
QString TextOf(BoxButton b)
{
    switch (b) {
    case BoxButton::Ok: return QStringLiteral("OK");
    case BoxButton::Yes: return QStringLiteral("Ja");
    case BoxButton::No: return QStringLiteral("Nej");
    case BoxButton::Retry: return QStringLiteral("Försök igen");
    case BoxButton::Cancel: return QStringLiteral("Avbryt");
    case BoxButton::None: break;
    }
    return {};
}

// The information icon is the blue "i" of the system's information boxes;
// desktop themes draw it as a light bulb, which reads as a tip. The box keeps
// its information kind: only the picture in its icon label changes.
void ShowInformationPicture(QMessageBox& box)
{
    auto* label = box.findChild<QLabel*>(QStringLiteral("qt_msgboxex_icon_label"));
    const QIcon icon(QStringLiteral(":/icons/information.svg"));
    if (label == nullptr || icon.isNull())
        return;
    const int edge = box.style()->pixelMetric(QStyle::PM_MessageBoxIconSize, nullptr, &box);
    label->setPixmap(icon.pixmap(QSize(edge, edge), box.devicePixelRatio()));
}

// Room beside a box's title for the title bar's icon and buttons.
constexpr int kTitleBarButtons = 140;

CBoxResult ShowHere(const CBoxRequest& request)
{
    CBoxResult result;
    if (request.owner == nullptr && !request.showWithoutOwner)
        return result;
    QMessageBox box(request.owner);
    box.setWindowTitle(request.title);
    box.setText(request.text);
    box.setTextFormat(Qt::PlainText);
    switch (request.icon) {
    case BoxIcon::Error: box.setIcon(QMessageBox::Critical); break;
    case BoxIcon::Information:
        box.setIcon(QMessageBox::Information);
        ShowInformationPicture(box);
        break;
    case BoxIcon::Warning: box.setIcon(QMessageBox::Warning); break;
    case BoxIcon::None: box.setIcon(QMessageBox::NoIcon); break;
    }
    bool hasCancel = false;
    for (BoxButton b : request.buttons) {
        QAbstractButton* button = box.addButton(StandardOf(b));
        if (button != nullptr)
            button->setText(TextOf(b));
        hasCancel = hasCancel || b == BoxButton::Cancel;
    }
    // Esc and the title bar's close button cancel every box: the Cancel
    // button where there is one, else the last button (No or OK).
    if (hasCancel)
        box.setEscapeButton(QMessageBox::Cancel);
    else if (!request.buttons.empty())
        box.setEscapeButton(box.button(StandardOf(request.buttons.back())));
    if (QAbstractButton* def = box.button(StandardOf(request.defaultButton)))
        if (auto* push = qobject_cast<QPushButton*>(def))
            box.setDefaultButton(push);
    if (!request.verificationText.isEmpty()) {
        auto* check = new QCheckBox(request.verificationText);
        check->setChecked(false);
        box.setCheckBox(check);
    }

    // The box is at least as wide as its title with the title bar's buttons,
    // so that the window system does not cut the title short.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout())) {
        const int title = QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(request.title);
        grid->addItem(new QSpacerItem(title + kTitleBarButtons, 0, QSizePolicy::Minimum, QSizePolicy::Fixed),
                      grid->rowCount(), 0, 1, grid->columnCount());
    }

    CMessageBoxService::Responder responder = ResponderSlot();
    if (responder)
        responder(box);
    else
        box.exec();

    result.shown = true;
    result.pressed = CMessageBoxService::ButtonOf(box, box.clickedButton());
    if (result.pressed == BoxButton::None)
        result.pressed = hasCancel ? BoxButton::Cancel : BoxButton::None;
    result.verified = box.checkBox() != nullptr && box.checkBox()->isChecked();
    return result;
}

} // namespace

void SetMainWindow(QWidget* window)
{
    QMutexLocker lock(&WindowMutex());
    MainWindowSlot() = window;
}

QWidget* GetMainWindow()
{
    QMutexLocker lock(&WindowMutex());
    return MainWindowSlot().data();
}

CBoxResult CMessageBoxService::Show(const CBoxRequest& request)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app == nullptr || qobject_cast<QApplication*>(app) == nullptr)
        return {};
    if (QThread::currentThread() == app->thread())
        return ShowHere(request);
    // Widgets live on the user-interface thread: ask it and wait.
    CBoxResult result;
    QMetaObject::invokeMethod(app, [&] { result = ShowHere(request); }, Qt::BlockingQueuedConnection);
    return result;
}

void CMessageBoxService::SetResponder(Responder responder)
{
    ResponderSlot() = std::move(responder);
}

bool CMessageBoxService::HasResponder()
{
    return static_cast<bool>(ResponderSlot());
}

QAbstractButton* CMessageBoxService::FindButton(QMessageBox& box, BoxButton which)
{
    return box.button(StandardOf(which));
}

BoxButton CMessageBoxService::ButtonOf(QMessageBox& box, QAbstractButton* button)
{
    if (button == nullptr)
        return BoxButton::None;
    switch (box.standardButton(button)) {
    case QMessageBox::Ok: return BoxButton::Ok;
    case QMessageBox::Yes: return BoxButton::Yes;
    case QMessageBox::No: return BoxButton::No;
    case QMessageBox::Retry: return BoxButton::Retry;
    case QMessageBox::Cancel: return BoxButton::Cancel;
    default: return BoxButton::None;
    }
}

} // namespace Tolvhus::Platform
