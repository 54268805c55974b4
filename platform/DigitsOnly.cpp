#include "platform/DigitsOnly.h"

#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QCoreApplication>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace Tolvhus::Platform {

namespace {

const char* const kFilterName = "ovlDigitsOnly";

bool IsDigit(QChar c)
{
    return c >= u'0' && c <= u'9';
}

bool AllDigits(const QString& text)
{
    for (QChar c : text)
        if (!IsDigit(c))
            return false;
    return true;
}

// Whether a key's text types a character other than a digit; control
// characters (Backspace, Tab, Return, Escape) type none.
bool TypesOtherThanDigits(const QString& text)
{
    for (QChar c : text)
        if (!IsDigit(c) && c.category() != QChar::Other_Control)
            return true;
    return false;
}

// Pastes the clipboard's text when it is digits only; refuses it otherwise.
void PasteDigits(QLineEdit* edit)
{
    if (AllDigits(QGuiApplication::clipboard()->text(QClipboard::Clipboard)))
        edit->paste();
}

class CDigitsOnlyFilter : public QObject {
public:
    explicit CDigitsOnlyFilter(QLineEdit* edit) : QObject(edit), m_pEdit(edit)
    {
        setObjectName(QLatin1String(kFilterName));
        edit->installEventFilter(this);
    }

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (watched != m_pEdit)
            return false;
        switch (event->type()) {
        case QEvent::KeyPress:
            return Refuse(event, RefusesKey(static_cast<QKeyEvent*>(event)));
        case QEvent::InputMethod: {
            auto* input = static_cast<QInputMethodEvent*>(event);
            if (AllDigits(input->commitString()))
                return false;
            // The composition goes on without the text it would commit.
            QInputMethodEvent composing(input->preeditString(), input->attributes());
            QCoreApplication::sendEvent(m_pEdit, &composing);
            return Refuse(event, true);
        }
        case QEvent::DragEnter:
        case QEvent::DragMove:
        case QEvent::Drop: {
            const QMimeData* data = static_cast<QDropEvent*>(event)->mimeData();
            if (!data || !data->hasText() || AllDigits(data->text()))
                return false;
            event->ignore();
            return true;
        }
        case QEvent::MouseButtonRelease:
            // The middle button pastes the selection where the system has one.
            return Refuse(event, static_cast<QMouseEvent*>(event)->button() == Qt::MiddleButton
                                     && QGuiApplication::clipboard()->supportsSelection()
                                     && !AllDigits(QGuiApplication::clipboard()->text(QClipboard::Selection)));
        case QEvent::ContextMenu:
            return ShowContextMenu(static_cast<QContextMenuEvent*>(event));
        default:
            return false;
        }
    }

private:
    static bool Refuse(QEvent* event, bool refuse)
    {
        if (refuse)
            event->accept();
        return refuse;
    }

    static bool RefusesKey(QKeyEvent* key)
    {
        if (key->matches(QKeySequence::Paste))
            return !AllDigits(QGuiApplication::clipboard()->text(QClipboard::Clipboard));
        // Ctrl with a key (and Shift) types nothing into an edit.
        const Qt::KeyboardModifiers modifiers = key->modifiers() & ~Qt::KeypadModifier;
        if (modifiers == Qt::ControlModifier || modifiers == (Qt::ControlModifier | Qt::ShiftModifier))
            return false;
        return TypesOtherThanDigits(key->text());
    }

    // The edit's own menu, whose Paste takes the clipboard only when it
    // holds digits alone.
    bool ShowContextMenu(QContextMenuEvent* event)
    {
        if (m_pEdit->contextMenuPolicy() != Qt::DefaultContextMenu)
            return false;
        QMenu* menu = m_pEdit->createStandardContextMenu();
        if (!menu)
            return false;
        QLineEdit* edit = m_pEdit;
        // The Paste item is the one whose action pastes into the edit, by
        // whichever form of connection the menu made it.
        for (QAction* action : menu->actions()) {
            if (QObject::disconnect(action, &QAction::triggered, edit, &QLineEdit::paste)
                || QObject::disconnect(action, SIGNAL(triggered()), edit, SLOT(paste())))
                QObject::connect(action, &QAction::triggered, edit, [edit] { PasteDigits(edit); });
        }
        menu->setAttribute(Qt::WA_DeleteOnClose);
        menu->popup(event->globalPos());
        event->accept();
        return true;
    }

    QLineEdit* m_pEdit;
};

} // namespace

void SetDigitsOnly(QLineEdit* edit)
{
    if (edit && !IsDigitsOnly(edit))
        new CDigitsOnlyFilter(edit);
}

bool IsDigitsOnly(const QWidget* widget)
{
    return widget
           && widget->findChild<QObject*>(QLatin1String(kFilterName), Qt::FindDirectChildrenOnly) != nullptr;
}

} // namespace Tolvhus::Platform
