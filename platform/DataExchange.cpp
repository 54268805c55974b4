/*
 * Moves values between Qt controls and dialog members in either direction, and turns typed text
 * into range-checked 32-bit integers. Each DDX_ function first prepares its control, which
 * CDataExchange remembers, and then loads or saves according to m_bSaveAndValidate. A DDV_
 * function takes no control id: it relies on the control prepared last, so it must directly follow
 * the DDX_ call for its value. On a bad value the message is shown first and then Fail throws,
 * which skips the remaining fields of the exchange.
 */
#include "platform/DataExchange.h"

#include "platform/DialogScript.h"
#include "platform/MessageBoxService.h"
#include "platform/PlatformIds.h"
#include "platform/ResourceScript.h"
#include "platform/Window.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTextEdit>

#include <limits>

namespace Tolvhus::Platform {

namespace {

// The digits between optional white space; `sign` receives a leading + or -
// when signs are allowed. False for anything else or more than fits 64 bits.
bool ParseDigits(const QString& text, bool allowSign, bool& negative, uint64_t& magnitude)
{
    const QString t = text.trimmed();
    qsizetype i = 0;
    negative = false;
    if (allowSign && i < t.size() && (t[i] == u'-' || t[i] == u'+')) {
        negative = t[i] == u'-';
        ++i;
    }
    // Empty text, white space alone or a lone sign ends here, so a cleared number field fails
    // instead of reading as 0.
    if (i == t.size())
        return false;
    magnitude = 0;
    for (; i < t.size(); ++i) {
        const char16_t c = t[i].unicode();
        if (c < u'0' || c > u'9')
            return false;
        // Checked before multiplying, because unsigned arithmetic would wrap silently. The limit
        // works out as 1844674407370955160; ten times that plus the largest digit, 9, still fits.
        if (magnitude > (std::numeric_limits<uint64_t>::max() - 9) / 10)
            return false;
        magnitude = magnitude * 10 + uint64_t(c - u'0');
    }
    return true;
}

// A null control fails each cast and gives an empty string, so on saving a missing number field
// fails to parse just as an empty one does.
QString ControlText(QWidget* control)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(control))
        return rich->toPlainText();
    if (auto* button = qobject_cast<QAbstractButton*>(control))
        return button->text();
    return control ? control->windowTitle() : QString();
}

// Null and controls of other kinds are left alone, so loading a field the window lacks does
// nothing.
void SetControlText(QWidget* control, const QString& text)
{
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->setText(text);
    else if (auto* plain = qobject_cast<QPlainTextEdit*>(control))
        plain->setPlainText(text);
    else if (auto* rich = qobject_cast<QTextEdit*>(control))
        rich->setPlainText(text);
    else if (auto* button = qobject_cast<QAbstractButton*>(control))
        button->setText(text);
}

} // namespace

bool ParseDlgInt(const QString& text, int32_t& value)
{
    bool negative = false;
    uint64_t magnitude = 0;
    if (!ParseDigits(text, true, negative, magnitude))
        return false;
    // The negative range reaches one further: "-2147483648" has the magnitude 2147483648 and
    // passes, while the same digits without the minus are refused.
    const uint64_t limit = negative ? uint64_t(std::numeric_limits<int32_t>::max()) + 1
                                    : uint64_t(std::numeric_limits<int32_t>::max());
    if (magnitude > limit)
        return false;
    // Negated in 64 bits, since the magnitude 2147483648 does not fit a positive int32_t. The
    // value is written only on success, so a failed parse leaves the caller's number as it was.
    value = negative ? int32_t(-int64_t(magnitude)) : int32_t(magnitude);
    return true;
}

bool ParseDlgUInt(const QString& text, uint32_t& value)
{
    bool negative = false;
    uint64_t magnitude = 0;
    // With signs disallowed, the "+" in "+5" is not a digit, so it fails just as "-5" does. The
    // largest number accepted is 4294967295.
    if (!ParseDigits(text, false, negative, magnitude) || magnitude > std::numeric_limits<uint32_t>::max())
        return false;
    value = uint32_t(magnitude);
    return true;
}

QWidget* CDataExchange::PrepareCtrl(int id)
{
    m_pLastControl = GetDlgItem(m_pDlgWnd, id);
    m_bEditLastControl = false;
    return m_pLastControl;
}

QWidget* CDataExchange::PrepareEditCtrl(int id)
{
    QWidget* control = PrepareCtrl(id);
    // Must come after PrepareCtrl, which clears the flag.
    m_bEditLastControl = true;
    return control;
}

void CDataExchange::Fail()
{
    // Focus moves only when saving and when the control was found; the exception is thrown in
    // either case.
    if (m_bSaveAndValidate && m_pLastControl) {
        m_pLastControl->setFocus(Qt::OtherFocusReason);
        if (m_bEditLastControl) {
            if (auto* line = qobject_cast<QLineEdit*>(m_pLastControl))
                line->selectAll();
            else if (auto* plain = qobject_cast<QPlainTextEdit*>(m_pLastControl))
                plain->selectAll();
        }
    }
    throw CUserException();
}

void CDataExchange::ShowFailure(uint32_t stringId, const QString& s1, const QString& s2) const
{
    const CResourceScripts& scripts = CResourceScripts::Instance();
    QString text = scripts.GetString(stringId);
    text.replace(QLatin1String("%1"), s1);
    text.replace(QLatin1String("%2"), s2);
    CBoxRequest request;
    request.owner = m_pDlgWnd;
    request.title = scripts.GetString(IDS_APPLICATION_TITLE);
    request.text = text;
    request.icon = BoxIcon::Warning;
    request.buttons = {BoxButton::Ok};
    request.defaultButton = BoxButton::Ok;
    CMessageBoxService::Show(request);
}

void DDX_Text(CDataExchange* pDX, int id, int32_t& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(control, QString::number(value));
        return;
    }
    if (!ParseDlgInt(ControlText(control), value)) {
        // The message has to come before Fail, which does not return.
        pDX->ShowFailure(IDS_PARSE_INT);
        pDX->Fail();
    }
}

void DDX_Text(CDataExchange* pDX, int id, uint32_t& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (!pDX->m_bSaveAndValidate) {
        SetControlText(control, QString::number(value));
        return;
    }
    if (!ParseDlgUInt(ControlText(control), value)) {
        pDX->ShowFailure(IDS_PARSE_UINT);
        pDX->Fail();
    }
}

void DDX_Text(CDataExchange* pDX, int id, QString& value)
{
    QWidget* control = pDX->PrepareEditCtrl(id);
    if (pDX->m_bSaveAndValidate)
        value = ControlText(control);
    else
        SetControlText(control, value);
}

// Both bounds are allowed values. DDX_Text has already stored the number by then, so with a range
// of 0 to 9999 an entry of 10000 fails here but stays in the member.
void DDV_MinMaxInt(CDataExchange* pDX, int32_t value, int32_t minimum, int32_t maximum)
{
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    pDX->ShowFailure(IDS_PARSE_INT_RANGE, QString::number(minimum), QString::number(maximum));
    pDX->Fail();
}

void DDV_MinMaxUInt(CDataExchange* pDX, uint32_t value, uint32_t minimum, uint32_t maximum)
{
    if (!pDX->m_bSaveAndValidate || (value >= minimum && value <= maximum))
        return;
    pDX->ShowFailure(IDS_PARSE_INT_RANGE, QString::number(minimum), QString::number(maximum));
    pDX->Fail();
}

void DDV_MaxChars(CDataExchange* pDX, const QString& value, int maxChars)
{
    // When loading, a one-line edit gets the limit itself, so longer text cannot be typed; Qt also
    // cuts text already in it to that length. Other edits are held to the limit only by the check
    // on saving.
    if (auto* line = qobject_cast<QLineEdit*>(pDX->m_pLastControl); line && !pDX->m_bSaveAndValidate)
        line->setMaxLength(maxChars);
    if (!pDX->m_bSaveAndValidate || value.size() <= maxChars)
        return;
    pDX->ShowFailure(IDS_PARSE_STRING_SIZE, QString::number(maxChars));
    pDX->Fail();
}

void DDX_Check(CDataExchange* pDX, int id, int& value)
{
    auto* button = qobject_cast<QAbstractButton*>(pDX->PrepareCtrl(id));
    if (!button)
        return;
    auto* box = qobject_cast<QCheckBox*>(button);
    if (pDX->m_bSaveAndValidate) {
        if (box && box->checkState() == Qt::PartiallyChecked)
            value = 2;
        else
            value = button->isChecked() ? 1 : 0;
        return;
    }
    // The value 2 needs a three-state box. On an ordinary one it ends in setChecked(false),
    // because only 1 counts as checked there.
    if (box && value == 2 && box->isTristate())
        box->setCheckState(Qt::PartiallyChecked);
    else
        button->setChecked(value == 1);
}

void DDX_Check(CDataExchange* pDX, int id, bool& value)
{
    int n = value ? 1 : 0;
    DDX_Check(pDX, id, n);
    // An undetermined box, 2, becomes true. When the button does not exist, n is untouched and the
    // member keeps its value.
    value = n != 0;
}

void DDX_Radio(CDataExchange* pDX, int id, int& value)
{
    QWidget* first = pDX->PrepareCtrl(id);
    if (!first)
        return;
    QList<QRadioButton*> group;
    bool started = false;
    // The indices rely on children() listing the widgets in the order they were added; raising or
    // lowering a sibling changes that order.
    for (QObject* child : first->parentWidget()->children()) {
        auto* w = qobject_cast<QWidget*>(child);
        if (!w)
            continue;
        // The first control is matched before the WS_GROUP test, so its own group style does not
        // end the group. With a radio button, a label, a second radio button and then a WS_GROUP
        // control, the two radio buttons get 0 and 1.
        if (w == first) {
            started = true;
        } else if (!started) {
            continue;
        } else if (GetWindowStyle(w) & Style::WS_GROUP) {
            break;
        }
        if (auto* radio = qobject_cast<QRadioButton*>(w))
            group.append(radio);
    }
    if (pDX->m_bSaveAndValidate) {
        value = -1;
        for (int i = 0; i < group.size(); ++i) {
            if (group[i]->isChecked()) {
                value = i;
                break;
            }
        }
        return;
    }
    for (int i = 0; i < group.size(); ++i)
        SetButtonState(group[i], i == value ? 1 : 0);
}

} // namespace Tolvhus::Platform
