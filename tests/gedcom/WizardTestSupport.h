// Answers the modal windows of a command under test: the script runs once on
// each new modal window; a safety timer closes whatever is still open after
// a minute and fails the test instead of letting it hang.
#pragma once

#include <QApplication>
#include <QDialog>
#include <QSet>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <gtest/gtest.h>

#include <functional>

namespace GedcomTest {

class ModalScript {
public:
    explicit ModalScript(std::function<void(QWidget*)> script) : m_script(std::move(script))
    {
        m_timer.setInterval(10);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget* modal = QApplication::activeModalWidget();
            if (modal && !m_seen.contains(modal)) {
                m_seen.insert(modal);
                m_script(modal);
            }
        });
        m_timer.start();
        m_safety.setSingleShot(true);
        m_safety.setInterval(60000);
        QObject::connect(&m_safety, &QTimer::timeout, [] {
            ADD_FAILURE() << "a modal window was still open after a minute";
            while (QWidget* modal = QApplication::activeModalWidget())
                modal->close(), modal->hide();
        });
        m_safety.start();
    }

private:
    std::function<void(QWidget*)> m_script;
    QTimer m_timer;
    QTimer m_safety;
    QSet<QWidget*> m_seen;
};

// Shows the wizard active and presses Enter where its focus is, as a user
// does; returns the control that had the focus.
inline QWidget* PressEnter(QDialog& wizard)
{
    wizard.show();
    wizard.activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(&wizard, 5000));
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus ? focus : &wizard, Qt::Key_Return);
    QCoreApplication::processEvents();
    return focus;
}

} // namespace GedcomTest
