// The program's message boxes as the platform shows them.
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QLayout>
#include <QMessageBox>

using namespace Tolvhus::Platform;

TEST(MessageBoxService, AShortMessageStillLeavesRoomForTheWholeTitle)
{
    int width = 0;
    // Measures the box while it is shown and then rejects it, so that Show can return without a
    // user.
    CMessageBoxService::SetResponder([&](QMessageBox& box) {
        width = box.layout()->totalMinimumSize().width();
        box.reject();
    });
    CBoxRequest request;
    request.showWithoutOwner = true;
    request.title = QStringLiteral("Ovrelund 4 - en lång titel på rutan");
    request.text = QStringLiteral("Ja?");
    request.buttons = {BoxButton::Ok};
    request.defaultButton = BoxButton::Ok;
    CMessageBoxService::Show(request);
    // The responder refers to the local width, so it is removed before the test ends.
    CMessageBoxService::SetResponder({});
    // The text is far shorter than the title, so the width must come from the title.
    EXPECT_GT(width, QFontMetrics(QApplication::font("QMdiSubWindowTitleBar")).horizontalAdvance(request.title) + 100);
}
