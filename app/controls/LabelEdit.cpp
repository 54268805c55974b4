#include "app/controls/LabelEdit.h"

#include <QKeyEvent>

namespace Tolvhus {

namespace {

bool EndsEdit(const QKeyEvent* key)
{
    return key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter || key->key() == Qt::Key_Escape;
}

} // namespace

CLabelEdit::CLabelEdit(QWidget* parent) : QLineEdit(parent)
{
    setFrame(true);
}

void CLabelEdit::keyPressEvent(QKeyEvent* event)
{
    QLineEdit::keyPressEvent(event);
    // The line edit lets these pass on to its parents; the edit keeps them.
    if (EndsEdit(event))
        event->accept();
}

bool CLabelEdit::event(QEvent* event)
{
    // Offered as a shortcut first (a dialog's Esc): taken as a plain key.
    if (event->type() == QEvent::ShortcutOverride && EndsEdit(static_cast<QKeyEvent*>(event))) {
        event->accept();
        return true;
    }
    return QLineEdit::event(event);
}

} // namespace Tolvhus
