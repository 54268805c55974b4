/*
 * Builds requests for the platform's message box service and translates the pressed button into
 * the program's answer codes. Functions without an owner parameter use the main window. Where no
 * owner exists and the placement does not allow the desktop, nothing is shown and a question
 * returns its default d, as it also does when the service reports that the box was not shown.
 * Exceptions end here too: ReportCurrentException sorts the one being handled and shows it through
 * the same error box.
 */
#include "foundation/MessageBox.h"

#include "foundation/Exception.h"
#include "foundation/FoundationIds.h"
#include "foundation/Guard.h"
#include "foundation/Resources.h"
#include "platform/PlatformIds.h"
#include "platform/MessageBoxService.h"

#include <atomic>
#include <new>

namespace Tolvhus {

using Platform::BoxButton;
using Platform::BoxIcon;
using Platform::CBoxRequest;
using Platform::CBoxResult;
using Platform::CMessageBoxService;

namespace {


// Set by a Yes with "Visa inte igen" ticked; never stored.
std::atomic<bool> g_bRememberedYes{false};

BoxIcon IconOf(MessageIcon icon)
{
    // There is no default label, so that a compiler can warn when an enumerator is added without a
    // case; any other value ends as Information.
    switch (icon) {
    case MessageIcon::Error: return BoxIcon::Error;
    case MessageIcon::Warning: return BoxIcon::Warning;
    case MessageIcon::Information: break;
    }
    return BoxIcon::Information;
}

CBoxRequest MakeRequest(QWidget* owner, const QString& text, BoxIcon icon,
                        BoxPlacement placement = BoxPlacement::OwnerOnly)
{
    CBoxRequest request;
    request.owner = owner;
    // With OwnerOnly the callers have already returned on a null owner, so this flag matters only
    // for OrDesktop.
    request.showWithoutOwner = placement == BoxPlacement::OrDesktop;
    request.title = LoadResString(Platform::IDS_APPLICATION_TITLE);
    request.text = text;
    request.icon = icon;
    return request;
}

} // namespace

QWidget* GetMessageBoxOwner()
{
    return Platform::GetMainWindow();
}

void ShowMessageBox(QWidget* owner, const QString& text, MessageIcon icon, BoxPlacement placement)
{
    if (owner == nullptr && placement == BoxPlacement::OwnerOnly)
        return;
    CBoxRequest request = MakeRequest(owner, text, IconOf(icon), placement);
    request.buttons = {BoxButton::Ok};
    request.defaultButton = BoxButton::Ok;
    CMessageBoxService::Show(request);
}

void ShowErrorBox(const QString& text)
{
    ShowMessageBox(GetMessageBoxOwner(), text, MessageIcon::Error);
}

void ShowInfoBox(const QString& text)
{
    ShowMessageBox(GetMessageBoxOwner(), text, MessageIcon::Information);
}

void ShowInfoBoxFor(QWidget* owner, const QString& text)
{
    ShowMessageBox(owner, text, MessageIcon::Information);
}

void ShowWarningBox(const QString& text)
{
    ShowMessageBox(GetMessageBoxOwner(), text, MessageIcon::Warning);
}

void ShowWarningBoxFor(QWidget* owner, const QString& text)
{
    ShowMessageBox(owner, text, MessageIcon::Warning);
}

int AskOkCancelFor(QWidget* owner, const QString& text, int d, BoxPlacement placement)
{
    // The default doubles as the answer when nobody can be asked, so callers must pass one that is
    // acceptable without the user's consent.
    if (owner == nullptr && placement == BoxPlacement::OwnerOnly)
        return d;
    CBoxRequest request = MakeRequest(owner, text, BoxIcon::Information, placement);
    request.buttons = {BoxButton::Ok, BoxButton::Cancel};
    // Any d other than AnswerOk puts the default on Cancel, but d itself is returned unchanged if
    // the box is not shown.
    request.defaultButton = d == AnswerOk ? BoxButton::Ok : BoxButton::Cancel;
    const CBoxResult r = CMessageBoxService::Show(request);
    if (!r.shown)
        return d;
    // Whatever comes back other than Ok counts as Cancel.
    return r.pressed == BoxButton::Ok ? AnswerOk : AnswerCancel;
}

int AskOkCancel(const QString& text, int d)
{
    return AskOkCancelFor(GetMessageBoxOwner(), text, d);
}

int AskOkRetryCancel(const QString& text, int d, MessageIcon icon)
{
    QWidget* owner = GetMessageBoxOwner();
    if (owner == nullptr)
        return d;
    CBoxRequest request = MakeRequest(owner, text, IconOf(icon));
    request.buttons = {BoxButton::Ok, BoxButton::Retry, BoxButton::Cancel};
    // Retry is the default only when asked for by name; an unknown d falls to Cancel, the choice
    // that does nothing further.
    request.defaultButton = d == AnswerOk ? BoxButton::Ok : d == AnswerRetry ? BoxButton::Retry : BoxButton::Cancel;
    const CBoxResult r = CMessageBoxService::Show(request);
    if (!r.shown)
        return d;
    if (r.pressed == BoxButton::Ok)
        return AnswerOk;
    if (r.pressed == BoxButton::Retry)
        return AnswerRetry;
    return AnswerCancel;
}

namespace {

// Returns the whole result rather than an answer code, because AskYesNoDontShowAgain also needs
// the state of the tick box and both callers must see whether the box was shown.
CBoxResult AskYesNoBox(QWidget* owner, const QString& text, int d, const QString& verification,
                       BoxPlacement placement = BoxPlacement::OwnerOnly)
{
    CBoxRequest request = MakeRequest(owner, text, BoxIcon::Information, placement);
    request.buttons = {BoxButton::Yes, BoxButton::No};
    request.defaultButton = d == AnswerYes ? BoxButton::Yes : BoxButton::No;
    request.verificationText = verification;
    return CMessageBoxService::Show(request);
}

} // namespace

int AskYesNoFor(QWidget* owner, const QString& text, int d, BoxPlacement placement)
{
    if (owner == nullptr && placement == BoxPlacement::OwnerOnly)
        return d;
    const CBoxResult r = AskYesNoBox(owner, text, d, QString(), placement);
    if (!r.shown)
        return d;
    return r.pressed == BoxButton::Yes ? AnswerYes : AnswerNo;
}

int AskYesNo(const QString& text, int d)
{
    return AskYesNoFor(GetMessageBoxOwner(), text, d);
}

int AskYesNoCancelFor(QWidget* owner, const QString& text, int d)
{
    if (owner == nullptr)
        return d;
    CBoxRequest request = MakeRequest(owner, text, BoxIcon::Information);
    request.buttons = {BoxButton::Yes, BoxButton::No, BoxButton::Cancel};
    // An unknown d puts the default on No here, not on Cancel as in the Ok boxes.
    request.defaultButton = d == AnswerYes ? BoxButton::Yes : d == AnswerCancel ? BoxButton::Cancel : BoxButton::No;
    const CBoxResult r = CMessageBoxService::Show(request);
    if (!r.shown)
        return d;
    if (r.pressed == BoxButton::Yes)
        return AnswerYes;
    if (r.pressed == BoxButton::No)
        return AnswerNo;
    // With three buttons, a result that is neither Yes nor No is Cancel, so it is never taken for
    // a refusal.
    return AnswerCancel;
}

int AskYesNoDontShowAgain(const QString& text, int d)
{
    QWidget* owner = GetMessageBoxOwner();
    if (owner == nullptr)
        return d;
    // One flag serves every question asked through this function: after a remembered Yes, later
    // ones are answered Yes for the rest of the run, whatever their text. The owner test comes
    // first, so without a main window d is still returned.
    if (g_bRememberedYes.load())
        return AnswerYes;
    const CBoxResult r = AskYesNoBox(owner, text, d, QStringLiteral("Visa inte igen"));
    if (!r.shown)
        return d;
    // A No leaves before the tick is looked at, so only a Yes can be remembered.
    if (r.pressed != BoxButton::Yes)
        return AnswerNo;
    if (r.verified)
        g_bRememberedYes.store(true);
    return AnswerYes;
}

// The exception's own reporting lives here, beside the boxes it uses.
void CException::ReportError() const
{
    ShowErrorBox(GetText());
}

void ShowOutOfMemoryMessage()
{
    ShowErrorBox(LoadResString(IDS_OUT_OF_MEMORY));
}

void ReportCurrentException() noexcept
{
    // Showing the message may fail in turn (no memory left for its text):
    // the failure then ends here, since this is where errors stop.
    try {
        // The inner try is needed because a handler does not catch what its sibling handlers
        // throw; a failure while showing the box goes to the outer one. Leaving this noexcept
        // function with an exception would end the program.
        try {
            // Rethrows the exception being handled so that the handlers can sort it by type. With
            // none in progress this calls std::terminate, which the outer catch cannot stop.
            throw;
        } catch (const CException& e) {
            e.ReportError();
        } catch (const std::bad_alloc&) {
            ShowOutOfMemoryMessage();
        } catch (...) {
            ShowErrorBox(QStringLiteral("Unknown exception"));
        }
    } catch (...) {
    }
}

} // namespace Tolvhus
