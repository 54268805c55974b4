// Helpers of the person-editing tests: a document with persons and families
// (the document fixture of the app tests), dialogs run modally and answered
// from the event loop, and screenshots for a human look.
#pragma once

#include "tests/app/AppTestSupport.h"

#include "app/Doc.h"
#include "model/Event.h"
#include "person/EventListCtrl.h"
#include "platform/Dialog.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace PersonTest {

using AppTest::SavedScreenshot;

// Selects the rows of an event list whose event is of the type; true when
// the selected event then is of that type.
inline bool SelectEventOfType(Tolvhus::CEventListCtrl* rows, int32_t type)
{
    for (int row = 0; row < rows->GetItemCount(); ++row)
        if (rows->GetEventAt(row)->GetType() == type)
            rows->SelectItem(row);
    return rows->GetSelectedEvent() && rows->GetSelectedEvent()->GetType() == type;
}

// Runs `open` (which shows a modal dialog) and, once the dialog is up, lets
// `answer` act on it (press OK, Cancel, ...). Returns what `open` returned.
template <class Result>
Result AnswerModal(const std::function<Result()>& open, const std::function<void(Tolvhus::Platform::CDialog&)>& answer)
{
    bool answered = false;
    QTimer poll;
    poll.setInterval(5);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        auto* dialog = qobject_cast<Tolvhus::Platform::CDialog*>(QApplication::activeModalWidget());
        if (!dialog || answered)
            return;
        answered = true;
        poll.stop();
        answer(*dialog);
    });
    poll.start();
    // A dialog that the answer left open (or one that never came) fails the
    // test instead of hanging it.
    QTimer safety;
    safety.setSingleShot(true);
    QObject::connect(&safety, &QTimer::timeout, [] {
        ADD_FAILURE() << "the modal dialog was still open after 60 s";
        if (QWidget* modal = QApplication::activeModalWidget()) {
            if (auto* dialog = qobject_cast<Tolvhus::Platform::CDialog*>(modal))
                dialog->EndDialog(Tolvhus::Platform::IDCANCEL);
            else
                modal->close();
        }
    });
    safety.start(60000);
    const Result result = open();
    safety.stop();
    poll.stop();
    EXPECT_TRUE(answered) << "no modal dialog was shown";
    return result;
}

} // namespace PersonTest
