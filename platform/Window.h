// Windows in the sense of the program's dialogs: every control carries its
// dialog control id, its window class name and its style, so that code can
// find controls by id and ask what they are, as it would on Windows. Dialog
// templates are turned into Qt widgets at the template's absolute positions,
// converted from dialog units with the base units of the dialog's font.
#pragma once

#include "platform/DialogScript.h"

#include <QFont>
#include <QRect>
#include <QPixmap>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <functional>

#include <QGroupBox>

class QAbstractButton;

namespace Tolvhus::Platform {

// Standard control ids of dialogs, sheets and wizards.
enum : int {
    IDOK = 1,
    IDCANCEL = 2,
    IDYES = 6,
    IDNO = 7,
    IDHELP = 9,
    ID_APPLY_NOW = 12321,
    ID_WIZBACK = 12323,
    ID_WIZNEXT = 12324,
    ID_WIZFINISH = 12325,
    AFX_IDC_TAB_CONTROL = 12320,
};

// Control id of a widget; 0 when it has none.
int GetDlgCtrlID(const QWidget* w);
void SetDlgCtrlID(QWidget* w, int id);
// The direct child of `parent` with the control id, or null.
QWidget* GetDlgItem(const QWidget* parent, int id);
template <class T> T* GetDlgItemAs(const QWidget* parent, int id)
{
    return qobject_cast<T*>(GetDlgItem(parent, id));
}

// Sets a check box or radio button of `parent` to 0 (cleared), 1 (checked)
// or 2 (undetermined), also where an exclusive group would refuse to leave
// none of its buttons checked; nothing when there is no such button.
void CheckDlgButton(const QWidget* parent, int id, int state);
void SetButtonState(QAbstractButton* button, int state);

// Window class name ("Button", "Edit", ...) and style of a control; an empty
// name and 0 for widgets that were not made as controls.
QString GetWindowClass(const QWidget* w);
void SetWindowClass(QWidget* w, const QString& className);
uint32_t GetWindowStyle(const QWidget* w);
void SetWindowStyle(QWidget* w, uint32_t style);

// The main window's end takes every other window of the program with it:
// each shown top-level window (the windows the main window owns, and any
// made without an owner) gets its close event, and one that refuses to close
// is hidden. No window is left to keep the program running.
void CloseOtherWindows(const QWidget* main);

// Windows' MulDiv: a * b / c rounded to the nearest integer, halves away from zero.
int MulDiv(int a, int b, int c);

// The font a template names, at its size in points on a 96 dpi screen. The
// faces of Windows dialogs are replaced by Liberation Sans, which has the
// metrics of Arial.
QFont DialogFont(const QString& face, int pointSize);

// The base units of a dialog font and the conversion of dialog units.
class CDialogUnits {
public:
    CDialogUnits() = default;
    CDialogUnits(int baseX, int baseY) : m_nBaseX(baseX), m_nBaseY(baseY) {}
    // Measured as Windows does: the average width of the 52 Latin letters
    // rounded up from half, and the font's height.
    static CDialogUnits FromFont(const QFont& font);

    int BaseX() const { return m_nBaseX; }
    int BaseY() const { return m_nBaseY; }
    int ToPixelsX(int dlu) const { return MulDiv(dlu, m_nBaseX, 4); }
    int ToPixelsY(int dlu) const { return MulDiv(dlu, m_nBaseY, 8); }
    // Converts the rectangle's edges (not its size), as MapDialogRect does.
    QRect MapDialogRect(const QRect& dlu) const;

private:
    int m_nBaseX = 6;
    int m_nBaseY = 13;
};

// Makes the widget of one template item. A factory gives a control of the
// program's own class for an id; it returns null to let the builder make the
// standard widget for the item's window class.
using ControlFactory = std::function<QWidget*(const CDialogItem& item, QWidget* parent)>;

// A factory that makes the control as a T (the program's own control class)
// and lets `*out` point at it; `*out` is null until then.
template <class T> ControlFactory SubclassFactory(T** out)
{
    *out = nullptr;
    return [out](const CDialogItem&, QWidget* parent) -> QWidget* {
        T* control = new T(parent);
        *out = control;
        return control;
    };
}

// The standard widget for a template item's window class and style.
QWidget* CreateStandardControl(const CDialogItem& item, QWidget* parent);

// A template's group box: its frame runs through the middle of its title's
// line, as the templates' places of the controls inside expect (a style
// that sets the frame below the title would run it through the first row).
class CGroupFrame : public QGroupBox {
public:
    using QGroupBox::QGroupBox;
    // Where the frame's top line runs, from the box's top.
    int FrameTop() const;

protected:
    void paintEvent(QPaintEvent* event) override;
};

// The picture of one of the program's icons by its number at an edge in
// pixels, for the icon statics of the templates (an SS_ICON control whose
// text is the icon's number). The layer that holds the icons installs it;
// without one such a static stays empty.
using IconPictureProvider = std::function<QPixmap(uint32_t id, int edge)>;
void SetIconPictureProvider(IconPictureProvider provider);

// Places the controls of a template on `parent` (font, client size, controls
// at their converted rectangles, ids, classes and styles); returns the units.
CDialogUnits BuildDialogControls(const CDialogTemplate& tmpl, QWidget* parent,
                                 const ControlFactory& factory = {});

} // namespace Tolvhus::Platform
