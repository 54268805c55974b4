// Every message and question put to the user: plain boxes with one OK button
// and questions that return an answer code. The functions whose names end in
// For take their owner; the others are owned by the main window. Without an
// owner nothing is shown and a question returns the caller's default.
#pragma once

#include <QString>

class QWidget;

namespace Tolvhus {

// Answer codes; the same numbers serve as the caller's default answer.
enum : int { AnswerYes = 0, AnswerNo = 1, AnswerOk = 2, AnswerRetry = 3, AnswerCancel = 4 };

enum class MessageIcon { Error, Information, Warning };

// Where a box goes when it has no owner: by default nowhere (a question then
// returns the caller's default). OrDesktop shows it on its own, for messages
// that come also while the program starts, before the main window exists.
enum class BoxPlacement { OwnerOnly, OrDesktop };

void ShowMessageBox(QWidget* owner, const QString& text, MessageIcon icon,
                    BoxPlacement placement = BoxPlacement::OwnerOnly);
void ShowErrorBox(const QString& text);
void ShowInfoBox(const QString& text);
void ShowInfoBoxFor(QWidget* owner, const QString& text);
void ShowWarningBox(const QString& text);
void ShowWarningBoxFor(QWidget* owner, const QString& text);

// OK and Cancel; the default button is OK when d is 2, else Cancel.
// Returns 2 for OK, 4 otherwise.
int AskOkCancel(const QString& text, int d);
int AskOkCancelFor(QWidget* owner, const QString& text, int d, BoxPlacement placement = BoxPlacement::OwnerOnly);
// OK, Retry and Cancel; default OK for 2, Retry for 3, else Cancel.
// Returns 2, 3, or 4 otherwise. The icon says what kind of question it is.
int AskOkRetryCancel(const QString& text, int d, MessageIcon icon = MessageIcon::Information);
// Yes and No; default Yes for 0, else No. Returns 0 for Yes, 1 otherwise.
int AskYesNo(const QString& text, int d);
int AskYesNoFor(QWidget* owner, const QString& text, int d, BoxPlacement placement = BoxPlacement::OwnerOnly);
// Yes, No and Cancel; default Yes for 0, Cancel for 4, else No.
// Returns 0 for Yes, 1 for No, 4 otherwise.
int AskYesNoCancelFor(QWidget* owner, const QString& text, int d);
// Yes and No with the check box "Visa inte igen": Yes with the box ticked
// answers every later call with 0 at once, until the program ends.
int AskYesNoDontShowAgain(const QString& text, int d);

// The owner of the boxes that name none: the program's main window.
QWidget* GetMessageBoxOwner();

} // namespace Tolvhus
