// Message boxes with the meaning of the system's task dialog, over
// QMessageBox: an owner window, a title, an icon, a set of buttons with one
// default, an optional verification check box. A box asked for on another
// thread is shown by the user-interface thread (queued, waiting for the
// answer). Tests install a responder that receives the fully built box
// instead of showing it and answers by clicking its buttons.
#pragma once

#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAbstractButton;
class QMessageBox;
class QWidget;

namespace Tolvhus::Platform {

// The program's main window, which owns the boxes that name no owner. Any
// thread may read it; it is null until the application sets it.
void SetMainWindow(QWidget* window);
QWidget* GetMainWindow();

enum class BoxIcon { None, Error, Information, Warning };
enum class BoxButton { None, Ok, Yes, No, Retry, Cancel };

struct CBoxRequest {
    QWidget* owner = nullptr;
    QString title;
    QString text;
    BoxIcon icon = BoxIcon::Information;
    std::vector<BoxButton> buttons;
    BoxButton defaultButton = BoxButton::Ok;
    QString verificationText; // empty: no check box
    // Shown even without an owner (messages of start-up, before the main
    // window exists).
    bool showWithoutOwner = false;
};

struct CBoxResult {
    bool shown = false;                   // false: no box could be shown
    BoxButton pressed = BoxButton::None;  // Esc and the close button give Cancel or No
    bool verified = false;                // the check box was ticked
};

class CMessageBoxService {
public:
    // Builds the box and shows it modally to its owner (no owner: nothing is
    // shown, the result says so). Safe from any thread.
    static CBoxResult Show(const CBoxRequest& request);

    // Tests: while a responder is installed, Show hands it the built box
    // (with its buttons, default button, icon, title, text and check box) on
    // the user-interface thread instead of showing it; the responder clicks
    // a button (or sends Esc) and may tick the check box. The answer is read
    // from the box exactly as after a real one.
    using Responder = std::function<void(QMessageBox& box)>;
    static void SetResponder(Responder responder);
    static bool HasResponder();

    // The button of a box that stands for one of ours (null when absent).
    static QAbstractButton* FindButton(QMessageBox& box, BoxButton which);
    static BoxButton ButtonOf(QMessageBox& box, QAbstractButton* button);
};

} // namespace Tolvhus::Platform
