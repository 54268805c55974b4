/*
 * Builds icon toolbars bound to command actions, and adapts property sheets, wizards and a note
 * field for dialogs. A toolbar stays empty and hidden until Create fills it; from then on the
 * command id held in an action's data links its button to the tooltip text and to the parent's
 * update handlers. Reposition does nothing before creation, so it has to be called afterwards. The
 * sheets let the base class initialise first and then change the buttons they find. The note field
 * keeps its colours and last selection in members and puts them back into the widget.
 */
#include "app/controls/Toolbars.h"

#include "app/controls/ControlIds.h"
#include "app/controls/ControlSupport.h"
#include "app/controls/EditControls.h"
#include "foundation/Resources.h"
#include "platform/Theme.h"
#include "platform/Window.h"

#include <QAction>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QPushButton>
#include <QToolButton>
#include <QToolTip>

namespace Tolvhus {

using namespace Platform;

namespace {

// The tooltip text used as a format with the command id as its one argument,
// the way the C library would print it; a conversion it cannot fill with a
// number stays as written.
QString FormatToolTip(const QString& format, uint32_t id)
{
    // With id 255, "Item %d (%x), 5%%" gives "Item 255 (ff), 5%". A percent sign at the very end
    // is copied as it is.
    QString out;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (c != u'%' || i + 1 >= format.size()) {
            out += c;
            continue;
        }
        const QChar k = format[i + 1];
        if (k == u'%') {
            out += u'%';
            ++i;
        } else if (k == u'd' || k == u'i' || k == u'u') {
            out += QString::number(id);
            ++i;
        } else if (k == u'x' || k == u'X') {
            out += QString::number(id, 16);
            if (k == u'X')
                out = out.toUpper();
            ++i;
        } else {
            // Copies the percent sign alone and leaves i on it, so that the next pass copies the
            // letter after it: "%s" comes out unchanged.
            out += c;
        }
    }
    return out.left(79); // the tooltip's buffer holds 80 characters with the end mark
}

QIcon IconAt(uint32_t id, int sizeClass, const QSize& size)
{
    // Reduces the loaded icon to one pixmap made for the asked size. A null icon comes back null,
    // which Create tests before it adds a picture.
    const QIcon icon = Controls::LoadIconOfClass(id, sizeClass);
    if (icon.isNull())
        return QIcon();
    QIcon sized;
    sized.addPixmap(icon.pixmap(size));
    return sized;
}

} // namespace

// ---------------------------------------------------------------- advanced toolbar

CAdvancedToolbar::CAdvancedToolbar(QWidget* parent) : QToolBar(parent)
{
    setMovable(false);
    setFloatable(false);
    // A refused Create returns before its show(), so the toolbar then stays hidden.
    hide();
}

bool CAdvancedToolbar::Create(QWidget* parent, CCommandActions& actions, int sizeClass,
                              const QList<uint32_t>& normalIcons, const QList<uint32_t>& disabledIcons,
                              const QList<uint32_t>& commands, bool horizontal)
{
    // Both size checks come before any change, so a refused call leaves the buttons and lists as
    // they were.
    if (normalIcons.size() != disabledIcons.size() || normalIcons.size() != commands.size())
        return false;
    if (commands.size() > kMaxButtons)
        return false;
    // setParent hides the widget, which the show() at the end makes good.
    if (parent && parentWidget() != parent)
        setParent(parent);
    SetDlgCtrlID(this, AFX_IDW_TOOLBAR);
    SetWindowClass(this, QStringLiteral("ToolbarWindow32"));
    SetWindowStyle(this, Style::WS_CHILD | Style::WS_VISIBLE | Style::TBSTYLE_FLAT | Style::TBSTYLE_TRANSPARENT);
    setOrientation(horizontal ? Qt::Horizontal : Qt::Vertical);
    setAutoFillBackground(false);
    // Without border, padding and spacing the buttons lie edge to edge. Reposition relies on it:
    // it takes the toolbar's length as button size times count.
    setStyleSheet(QStringLiteral("QToolBar { border: 0px; padding: 0px; spacing: 0px; background: transparent; }"));
    setContentsMargins(0, 0, 0, 0);

    const int edge = int(Controls::IconEdge(sizeClass));
    m_imageSize = QSize(edge, edge);
    // An edge of 16 gives buttons of 23 by 22 pixels.
    m_buttonSize = QSize(edge + 7, edge + 6);
    setIconSize(m_imageSize);
    m_commands = commands;
    for (int i = 0; i < commands.size(); ++i) {
        // A missing icon leaves its image slot empty.
        m_normalImages << IconAt(normalIcons[i], sizeClass, m_imageSize);
        m_disabledImages << IconAt(disabledIcons[i], sizeClass, m_imageSize);
        QIcon icon;
        if (!m_normalImages.last().isNull())
            icon.addPixmap(m_normalImages.last().pixmap(m_imageSize), QIcon::Normal);
        // A button without a picture of its own for the disabled state gets
        // the greyed normal one, so that it looks disabled too.
        if (!m_disabledImages.last().isNull() && disabledIcons[i] != normalIcons[i])
            icon.addPixmap(m_disabledImages.last().pixmap(m_imageSize), QIcon::Disabled);
        QAction* action = actions.Action(commands[i]);
        action->setIcon(icon);
        // An action can also be put in a menu; its picture stays out of there.
        action->setIconVisibleInMenu(false);
        addAction(action);
        // addAction makes the button, so it can be looked up only now. Tooltip events go to the
        // button and not to the toolbar, hence the filter on it.
        if (QWidget* button = widgetForAction(action)) {
            button->setFixedSize(m_buttonSize);
            button->installEventFilter(this);
        }
    }
    m_bCreated = true;
    show();
    return true;
}

QWidget* CAdvancedToolbar::GetButton(int index) const
{
    const QList<QAction*> all = actions();
    return index >= 0 && index < all.size() ? widgetForAction(all[index]) : nullptr;
}

QString CAdvancedToolbar::GetToolTipText(uint32_t command, bool& handled) const
{
    auto it = m_toolTips.constFind(command);
    handled = it != m_toolTips.constEnd();
    return handled ? FormatToolTip(it.value(), command) : QString();
}

bool CAdvancedToolbar::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::ToolTip) {
        auto* button = qobject_cast<QToolButton*>(watched);
        // The default action is the one the button was made for, and its data is the command id.
        // Events of other kinds go on to the base class.
        if (button && button->defaultAction()) {
            bool handled = false;
            const QString text = GetToolTipText(button->defaultAction()->data().toUInt(), handled);
            if (handled)
                QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text, button);
            else
                QToolTip::hideText();
            return true; // never the action's own text
        }
    }
    return QToolBar::eventFilter(watched, event);
}

// ---------------------------------------------------------------- dialog toolbar

CDialogToolbar::CDialogToolbar(QWidget* parent) : CAdvancedToolbar(parent) {}

bool CDialogToolbar::CreateIn(CDialog* dialog, int corner, bool horizontal, const QList<uint32_t>& normalIcons,
                              const QList<uint32_t>& disabledIcons, const QList<uint32_t>& commands)
{
    // Stored before the null check, so corner and direction change even when creation then fails.
    m_nCorner = corner;
    m_bHorizontal = horizontal;
    // Refused here because Commands() is called on the dialog below; Create itself would accept a
    // null parent.
    if (!dialog)
        return false;
    return Create(dialog, dialog->Commands(), 1, normalIcons, disabledIcons, commands, horizontal);
}

bool CDialogToolbar::CreateHorizontal(CDialog* dialog, int corner, const QList<uint32_t>& normalIcons,
                                      const QList<uint32_t>& disabledIcons, const QList<uint32_t>& commands)
{
    return CreateIn(dialog, corner, true, normalIcons, disabledIcons, commands);
}

bool CDialogToolbar::CreateHorizontal(QWidget* window, CCommandActions& actions, int corner,
                                      const QList<uint32_t>& normalIcons, const QList<uint32_t>& disabledIcons,
                                      const QList<uint32_t>& commands)
{
    m_nCorner = corner;
    m_bHorizontal = true;
    if (!window)
        return false;
    return Create(window, actions, 1, normalIcons, disabledIcons, commands, true);
}

bool CDialogToolbar::CreateVertical(CDialog* dialog, int corner, const QList<uint32_t>& normalIcons,
                                    const QList<uint32_t>& disabledIcons, const QList<uint32_t>& commands)
{
    return CreateIn(dialog, corner, false, normalIcons, disabledIcons, commands);
}

void CDialogToolbar::Reposition(QWidget* reference)
{
    if (!reference || !m_bCreated || !parentWidget())
        return;
    QRect ref = reference->geometry();
    // setGeometry below works in the parent's coordinates, so a reference inside another container
    // has its corner mapped to them. mapTo requires the toolbar's parent to be an ancestor of the
    // reference.
    if (reference->parentWidget() != parentWidget())
        ref.moveTopLeft(reference->mapTo(parentWidget(), QPoint(0, 0)));
    const int count = int(m_commands.size());
    QWidget* first = GetButton(0);
    const QSize button = first ? first->size() : m_buttonSize;
    // Three buttons of 23 by 22 make 69 by 22 when horizontal and 23 by 66 when vertical.
    const QSize size = m_bHorizontal ? QSize(button.width() * count, button.height())
                                     : QSize(button.width(), button.height() * count);
    QRect placed;
    switch (m_nCorner) {
    case CornerTopLeft: placed = QRect(ref.topLeft(), size); break;
    // Uses left + width because right() is one less. A reference at x = 10, 200 wide, puts a
    // toolbar 69 wide at x = 141, so both end at 210.
    case CornerTopRight: placed = QRect(QPoint(ref.left() + ref.width() - size.width(), ref.top()), size); break;
    case CornerBottomLeft: placed = QRect(QPoint(ref.left(), ref.top() + ref.height() - size.height()), size); break;
    case CornerBottomRight:
        placed = QRect(QPoint(ref.left() + ref.width() - size.width(), ref.top() + ref.height() - size.height()), size);
        break;
    // An unknown corner value gives the toolbar the whole rectangle of the reference.
    default: placed = ref; break;
    }
    setGeometry(placed);
    // The toolbar lies over the reference control, so it has to be above it in the stacking order
    // to be seen.
    raise();
    update();
}

void CDialogToolbar::OnIdleUpdateCmdUI(bool disableIfNoHandler)
{
    if (!isVisible() || !parentWidget())
        return;
    // A cross-cast from the widget to its command-target side. With a parent that is no command
    // target the buttons are left unchanged.
    auto* target = dynamic_cast<CCmdTarget*>(parentWidget());
    if (!target)
        return;
    for (QAction* action : actions()) {
        CCmdUI ui(action->data().toUInt());
        ui.DoUpdate(target, disableIfNoHandler);
        // The result is put on the action, not on the button, so other places that show the same
        // action follow.
        ApplyCmdUI(ui, action);
    }
}

// ---------------------------------------------------------------- sheets

CSimplePropertySheet::CSimplePropertySheet(const QString& caption, uint32_t iconId, QWidget* parent, int startPage)
    : CPropertySheet(caption, parent, startPage), m_nIconId(iconId)
{
}

bool CSimplePropertySheet::OnInitDialog()
{
    const bool result = CPropertySheet::OnInitDialog();
    // The flag is read only here, so SetOkDisabled has to be called before the sheet is
    // initialised.
    if (m_bOkDisabled) {
        if (QWidget* ok = GetDlgItem(IDOK))
            ok->setEnabled(false);
    }
    // Deleting null does nothing, so a sheet without this button needs no test.
    delete GetDlgItem(ID_APPLY_NOW);
    if (auto* cancel = GetDlgItemAs<QPushButton>(IDCANCEL))
        cancel->setText(LoadResString(IDS_BUTTON_CANCEL));
    if (auto* help = GetDlgItemAs<QPushButton>(IDHELP))
        help->setText(LoadResString(IDS_BUTTON_HELP));
    const QIcon icon = Controls::LoadIconOfClass(m_nIconId, 1);
    if (!icon.isNull())
        setWindowIcon(icon);
    return result;
}

CSimpleWizard::CSimpleWizard(const QString& caption, QWidget* parent, int startPage)
    : CPropertySheet(caption, parent, startPage)
{
}

bool CSimpleWizard::OnInitDialog()
{
    const bool result = CPropertySheet::OnInitDialog();
    const struct {
        int id;
        uint32_t text;
    } captions[] = {{IDCANCEL, IDS_BUTTON_CANCEL}, {ID_WIZBACK, IDS_BUTTON_BACK},   {ID_WIZNEXT, IDS_BUTTON_NEXT},
                    {ID_WIZFINISH, IDS_BUTTON_FINISH}, {IDHELP, IDS_BUTTON_HELP}};
    // A button that the sheet lacks is passed over.
    for (const auto& c : captions) {
        if (auto* b = GetDlgItemAs<QPushButton>(c.id))
            b->setText(LoadResString(c.text));
    }
    return result;
}

// ---------------------------------------------------------------- note edit

CSimpleNoteEdit::CSimpleNoteEdit(QWidget* parent)
    : QPlainTextEdit(parent), m_text(SystemColor(COLOR_WINDOWTEXT)), m_background(SystemColor(COLOR_WINDOW))
{
    SetWindowClass(this, QStringLiteral("Edit"));
}

void CSimpleNoteEdit::SetBackgroundColor(const QColor& colour)
{
    m_background = colour;
    // Qt fills the background before the paint handler runs, so the colour
    // is put in place now rather than at the next paint.
    m_bBrushMade = false;
    ApplyColours();
    viewport()->update();
}

void CSimpleNoteEdit::SetTextColor(const QColor& colour)
{
    m_text = colour;
    m_bBrushMade = false;
    ApplyColours();
    viewport()->update();
}

void CSimpleNoteEdit::ApplyColours()
{
    // The flag means that the palette already holds both colours; the setters clear it. It starts
    // false, so the first paint puts in the system colours from the constructor, and later paints
    // skip the work.
    if (m_bBrushMade)
        return;
    m_bBrushMade = true;
    QPalette pal = palette();
    // All three groups are set so that the colours stay the same when the window is inactive or
    // the field is disabled.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(group, QPalette::Base, m_background);
        pal.setColor(group, QPalette::Text, m_text);
    }
    setPalette(pal);
}

void CSimpleNoteEdit::paintEvent(QPaintEvent* event)
{
    ApplyColours();
    QPlainTextEdit::paintEvent(event);
}

void CSimpleNoteEdit::focusOutEvent(QFocusEvent* event)
{
    // Start and end are ordered by position, so the direction in which the user selected is not
    // remembered.
    const QTextCursor c = textCursor();
    m_nSelStart = c.selectionStart();
    m_nSelEnd = c.selectionEnd();
    QPlainTextEdit::focusOutEvent(event);
}

void CSimpleNoteEdit::focusInEvent(QFocusEvent* event)
{
    QPlainTextEdit::focusInEvent(event);
    if (event->reason() == Qt::MouseFocusReason)
        return; // the click places the caret
    // For other reasons, such as Tab, the range noted at the last focus loss is selected again;
    // before the first loss it is 0 to 0.
    SetPlainTextSelection(this, m_nSelStart, m_nSelEnd);
}

void CSimpleNoteEdit::keyPressEvent(QKeyEvent* event)
{
    // Only the Control bit is tested, so Ctrl+Shift+A selects everything too.
    if (event->key() == Qt::Key_A && (event->modifiers() & Qt::ControlModifier)) {
        // characterCount() includes the closing paragraph end that a document always has: "abc"
        // counts 4, so the end is 3, and an empty field gives 0.
        SetPlainTextSelection(this, 0, document()->characterCount() - 1);
        event->accept();
        return;
    }
    QPlainTextEdit::keyPressEvent(event);
}

CNote CSimpleNoteEdit::GetNote() const
{
    // The edit keeps "\n" line ends; notes keep "\r\n".
    QString text = toPlainText();
    text.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    // A new note with just the public text; nothing else from the note given to SetNote is carried
    // over.
    CNote note;
    note.SetText(NotePublic, text);
    return note;
}

void CSimpleNoteEdit::SetNote(const CNote& note)
{
    QString text = note.GetText(NotePublic);
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // setPlainText also clears the undo history, so the user cannot undo back to the previous
    // note.
    setPlainText(text);
}

} // namespace Tolvhus
