/*
 * Provides three edit fields that look after their own text. The date field parses its text at
 * every paint, which both colours it and refreshes the stored date. The numeric field tries out
 * the text a keystroke would produce before letting it through. Both rewrite their text in
 * standard form when they lose the focus. The plain-text field saves its selection on losing the
 * focus and restores it on regaining it, with -1 standing for a field that has had neither focus
 * nor click.
 */
#include "app/controls/EditControls.h"

#include "app/controls/ControlSupport.h"
#include "foundation/Language.h"
#include "foundation/TextHelpers.h"
#include "platform/Theme.h"
#include "platform/Window.h"

#include <QKeyEvent>
#include <QTextBlock>

namespace Tolvhus {

using namespace Platform;

// ---------------------------------------------------------------- date edit

CDateEdit::CDateEdit(QWidget* parent) : QLineEdit(parent)
{
    SetWindowClass(this, QStringLiteral("Edit"));
    // Every change of the text is parsed and coloured at once.
    connect(this, &QLineEdit::textChanged, this, [this] { update(); });
}

CDateEdit::~CDateEdit() = default;

bool CDateEdit::ParseText(const QString& text, CDate& out) const
{
    // Parsed into a local date, so a failed parse leaves `out` untouched; IsValid relies on this
    // to keep the last valid date in m_date.
    CDate parsed;
    if (text.isEmpty()) {
        out = parsed; // an empty text is the empty date
        return true;
    }
    const bool ok = m_bExactOnly ? parsed.ParseExact(text) : parsed.Parse(text);
    if (ok)
        out = parsed;
    return ok;
}

void CDateEdit::SetDate(const CDate& date)
{
    const QString text = date.FormatForInput(CLanguage());
    // Setting an equal text again would still move the caret to the end. m_date is not set here;
    // it follows when IsValid next parses the text.
    if (this->text() != text)
        setText(text);
}

CDate CDateEdit::GetDate() const
{
    CDate parsed;
    // Reads the text itself, so the answer is current even before the next paint has refreshed
    // m_date.
    if (ParseText(text(), parsed))
        return parsed;
    return m_date;
}

bool CDateEdit::IsValid()
{
    return ParseText(text(), m_date);
}

QColor CDateEdit::GetTextColour() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

void CDateEdit::ApplyColour(bool valid)
{
    QColor colour;
    if (isReadOnly() || !isEnabled())
        colour = SystemColor(COLOR_GRAYTEXT);
    else
        colour = valid ? SystemColor(COLOR_WINDOWTEXT) : InvalidColour();
    // This runs from paintEvent, and setPalette asks for another paint; without this return the
    // field would keep repainting itself.
    if (palette().color(QPalette::Active, QPalette::Text) == colour)
        return;
    QPalette pal = palette();
    // Only the active group is compared above, so all three must carry the same colour.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled})
        pal.setColor(group, QPalette::Text, colour);
    setPalette(pal);
}

void CDateEdit::paintEvent(QPaintEvent* event)
{
    // The text is parsed whenever it is painted; a read-only or disabled
    // field only greys its text.
    if (isReadOnly() || !isEnabled())
        ApplyColour(true);
    else
        ApplyColour(IsValid());
    QLineEdit::paintEvent(event);
}

void CDateEdit::focusOutEvent(QFocusEvent* event)
{
    CDate parsed;
    // A text that is no date is left as typed, for the user to correct.
    if (ParseText(text(), parsed)) {
        const QString canonical = parsed.FormatForInput(CLanguage());
        if (canonical != text())
            setText(canonical);
    }
    QLineEdit::focusOutEvent(event);
}

// ---------------------------------------------------------------- numeric edit

CNumericEdit::CNumericEdit(QWidget* parent) : QLineEdit(parent)
{
    SetWindowClass(this, QStringLiteral("Edit"));
}

void CNumericEdit::SetValue(int32_t value)
{
    setText(FormatInt(value, 0));
}

void CNumericEdit::SetValue(uint32_t value)
{
    setText(FormatInteger64(value, 0, 0, false));
}

uint32_t CNumericEdit::GetValue() const
{
    const QString t = text();
    qsizetype i = 0;
    while (i < t.size() && (t[i] == u' ' || t[i] == u'\t'))
        ++i;
    uint64_t value = 0;
    for (; i < t.size() && t[i] >= u'0' && t[i] <= u'9'; ++i) {
        value = value * 10 + (t[i].unicode() - u'0');
        // Tested after each digit, so the 64-bit value never grows past eleven digits:
        // "4294967296" gives UINT32_MAX.
        if (value > UINT32_MAX)
            return UINT32_MAX;
    }
    return uint32_t(value);
}

bool CNumericEdit::AcceptsChar(QChar ch) const
{
    // A typed character replaces the selection: in "120" with "20" selected, "5" is tried as "15".
    const int start = hasSelectedText() ? selectionStart() : cursorPosition();
    const int end = hasSelectedText() ? selectionEnd() : cursorPosition();
    bool mayPass;
    // A minus passes only at the very start and only when the range reaches below zero. Control
    // characters such as Backspace pass this first test, but still go through the range test
    // below.
    if (ch == u'-' && start == 0)
        mayPass = m_nMinimum < 0;
    else
        mayPass = (ch >= u'0' && ch <= u'9') || !ch.isPrint();
    if (!mayPass)
        return false;
    const QString t = text();
    const QString tried = t.left(start) + ch + t.mid(end);
    // Parsed without wrapping, so that a long number cannot come round into the range.
    const int64_t value = Controls::ParseIntText(tried);
    // With a range of 0 to 150, typing "1" after "15" is refused, as 151 is too large. A lone "-"
    // parses as 0, so a negative number can be begun when 0 is within the range.
    return value >= m_nMinimum && value <= m_nMaximum;
}

void CNumericEdit::keyPressEvent(QKeyEvent* event)
{
    const QString typed = event->text();
    if (typed.isEmpty()) {
        // Keys that type no character (arrows, Delete) are the edit's own.
        QLineEdit::keyPressEvent(event);
        return;
    }
    if (!AcceptsChar(typed[0])) {
        event->accept(); // swallowed without a sound
        return;
    }
    QLineEdit::keyPressEvent(event);
}

void CNumericEdit::focusOutEvent(QFocusEvent* event)
{
    // Drops leading blanks and zeros and everything after the digits: " 007x" becomes "7", and an
    // empty field becomes "0".
    const QString formatted = QString::number(Controls::ParseIntText(text()));
    if (formatted != text())
        setText(formatted);
    QLineEdit::focusOutEvent(event);
}

// ---------------------------------------------------------------- edit keeping its selection

void SetPlainTextSelection(QPlainTextEdit* edit, int start, int end)
{
    QTextCursor c = edit->textCursor();
    // The count includes the document's closing paragraph mark: "abc" counts 4, and its last caret
    // position is 3. Both ends are clamped to this, since a remembered selection may outlast a
    // longer text.
    const int length = edit->document()->characterCount() - 1;
    c.setPosition(qBound(0, start, length));
    // Keeping the anchor moves only the caret, which selects from start to end.
    c.setPosition(qBound(0, end, length), QTextCursor::KeepAnchor);
    edit->setTextCursor(c);
    edit->ensureCursorVisible();
}

CEdit2::CEdit2(QWidget* parent) : QPlainTextEdit(parent)
{
    SetWindowClass(this, QStringLiteral("Edit"));
}

void CEdit2::focusOutEvent(QFocusEvent* event)
{
    const QTextCursor c = textCursor();
    // The start is never after the end, so the direction of the selection is lost and the caret
    // comes back at its end.
    m_nSelStart = c.selectionStart();
    m_nSelEnd = c.selectionEnd();
    QPlainTextEdit::focusOutEvent(event);
}

void CEdit2::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    // The first focus by a click: the click itself places the caret (Qt gives
    // the focus before it delivers the press).
    if (m_nSelStart < 0 && event->reason() == Qt::MouseFocusReason)
        return;
    // A first focus by other means, such as the Tab key, puts the caret at the beginning.
    if (m_nSelStart < 0) {
        m_nSelStart = 0;
        m_nSelEnd = 0;
    }
    SetPlainTextSelection(this, m_nSelStart, m_nSelEnd);
}

void CEdit2::keyPressEvent(QKeyEvent* event)
{
    // Other modifiers held along with Ctrl make no difference.
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        SetPlainTextSelection(this, 0, document()->characterCount() - 1);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

void CEdit2::mousePressEvent(QMouseEvent* event)
{
    // Ends the state of a field not yet used: from now on, a focus gained by mouse also restores
    // the remembered range before the press places the caret.
    if (m_nSelStart < 0) {
        const int pos = cursorForPosition(event->position().toPoint()).position();
        m_nSelStart = pos;
        m_nSelEnd = pos;
    }
    QPlainTextEdit::mousePressEvent(event);
}

} // namespace Tolvhus
