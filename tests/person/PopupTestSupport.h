// Helpers of the popup tests: running the code that opens a popup and
// acting on the popup once it is up, with a safety timer that closes a
// popup left open and fails the test instead of hanging.
#pragma once

#include "person/PopupDialog.h"
#include "tests/app/AppTestSupport.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

// Texts in failure messages as text.
inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace PopupTest {

// Runs `open`; the first popup it shows modally is handed to `act`, which
// must close it (Esc, the close button). Returns whether a popup was shown.
inline bool WithPopup(const std::function<void()>& open, const std::function<void(Tolvhus::CPopupDialog&)>& act)
{
    bool seen = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* popup = dynamic_cast<Tolvhus::CPopupDialog*>(QApplication::activeModalWidget());
        if (!popup || seen)
            return;
        seen = true;
        poll.stop();
        act(*popup);
    });
    QTimer safety;
    safety.setSingleShot(true);
    safety.setInterval(30000);
    QObject::connect(&safety, &QTimer::timeout, [&] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            ADD_FAILURE() << "a popup was left open";
            if (auto* dialog = qobject_cast<QDialog*>(modal))
                dialog->done(0);
        }
    });
    poll.start();
    safety.start();
    open();
    poll.stop();
    safety.stop();
    return seen;
}

// Closes the popup with Esc.
inline void PressEscape(Tolvhus::CPopupDialog& popup)
{
    QTest::keyClick(popup.focusWidget() ? popup.focusWidget() : &popup, Qt::Key_Escape);
}

// Saves a picture of the popup under build/screenshots; the path, or empty
// when it could not be saved.
inline QString SavedScreenshot(QWidget& window, const QString& name)
{
    // An inactive popup shows no title: wait a moment for the activation.
    if (!QTest::qWaitForWindowActive(&window, 2000))
        qWarning("%s: the popup did not become active; its caption stays empty", qPrintable(name));
    return AppTest::SavedScreenshot(window, name);
}

} // namespace PopupTest
