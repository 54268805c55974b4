// Menus, accelerator tables and dialog templates of the resource scripts.
//
// The blocks follow the shape of Windows resource scripts (commas between the
// fields are optional):
//
//     MENU 128
//     BEGIN
//         POPUP "&Person"
//         BEGIN
//             MENUITEM "&Far...\tF", 32835
//             MENUITEM SEPARATOR
//             POPUP "&Gå till"
//             BEGIN
//                 MENUITEM "&Nästa\tAlt+Högerpil", 32829
//             END
//         END
//     END
//
//     ACCELERATORS 677
//     BEGIN
//         "A", 33057, VIRTKEY, CONTROL
//         VK_DELETE, 33107, VIRTKEY
//     END
//
//     DIALOG 675, 0, 0, 240, 150
//     STYLE DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME
//     CAPTION "Bokmärken"
//     FONT 8, "MS Shell Dlg"
//     BEGIN
//         CONTROL "", 1761, "SysListView32", LVS_REPORT | WS_BORDER | WS_TABSTOP, 7, 7, 180, 120
//         LTEXT "Namn:", -1, 7, 132, 40, 8
//         PUSHBUTTON "Ta bort alla", 1775, 7, 129, 60, 14
//         DEFPUSHBUTTON "OK", 1, 129, 129, 50, 14
//     END
//
// An accelerator entry is a key, a command id and options. A VIRTKEY entry
// names a key: VK_ and the key's name, or a capital letter or a digit in
// quotation marks; CONTROL, SHIFT and ALT add the states held with it. An
// entry without VIRTKEY gives the character a key types: one printable ASCII
// character in quotation marks, not a letter ("+", "-"); CONTROL and ALT may
// be added, SHIFT not.
//
// Dialog rectangles are in dialog units. Statements for controls: CONTROL
// (text, id, class, style, x, y, cx, cy [, extended style]), and the short
// forms LTEXT, CTEXT, RTEXT, PUSHBUTTON, DEFPUSHBUTTON, GROUPBOX, CHECKBOX,
// AUTOCHECKBOX, AUTORADIOBUTTON (text, id, x, y, cx, cy [, style]) and
// EDITTEXT, COMBOBOX, LISTBOX (id, x, y, cx, cy [, style]). Styles are numbers
// or the usual style names joined by "|"; "NOT name" removes a style.
#pragma once

#include <QHash>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Tolvhus::Platform {

// Window styles the program's templates and controls use (their Windows values).
namespace Style {
constexpr uint32_t WS_POPUP = 0x80000000u, WS_CHILD = 0x40000000u, WS_VISIBLE = 0x10000000u,
                   WS_DISABLED = 0x08000000u, WS_CLIPSIBLINGS = 0x04000000u,
                   WS_CLIPCHILDREN = 0x02000000u, WS_CAPTION = 0x00C00000u,
                   WS_BORDER = 0x00800000u, WS_VSCROLL = 0x00200000u, WS_HSCROLL = 0x00100000u,
                   WS_SYSMENU = 0x00080000u, WS_THICKFRAME = 0x00040000u, WS_GROUP = 0x00020000u,
                   WS_TABSTOP = 0x00010000u, DS_MODALFRAME = 0x80u, DS_SETFONT = 0x40u,
                   DS_CONTROL = 0x400u;
constexpr uint32_t BS_PUSHBUTTON = 0, BS_DEFPUSHBUTTON = 1, BS_CHECKBOX = 2, BS_AUTOCHECKBOX = 3,
                   BS_RADIOBUTTON = 4, BS_3STATE = 5, BS_AUTO3STATE = 6, BS_GROUPBOX = 7,
                   BS_AUTORADIOBUTTON = 9, BS_TYPEMASK = 0xF, BS_TOP = 0x400, BS_BOTTOM = 0x800,
                   BS_VCENTER = 0xC00, BS_MULTILINE = 0x2000;
constexpr uint32_t SS_LEFT = 0, SS_CENTER = 1, SS_RIGHT = 2, SS_ICON = 3, SS_BLACKRECT = 4,
                   SS_GRAYRECT = 5, SS_WHITERECT = 6, SS_BLACKFRAME = 7, SS_GRAYFRAME = 8,
                   SS_WHITEFRAME = 9, SS_BITMAP = 0xE, SS_ENHMETAFILE = 0xF, SS_ETCHEDHORZ = 0x10,
                   SS_ETCHEDVERT = 0x11, SS_ETCHEDFRAME = 0x12, SS_TYPEMASK = 0x1F,
                   SS_NOTIFY = 0x100, SS_CENTERIMAGE = 0x200, SS_SUNKEN = 0x1000;
constexpr uint32_t ES_LEFT = 0, ES_CENTER = 1, ES_RIGHT = 2, ES_MULTILINE = 4, ES_PASSWORD = 0x20,
                   ES_AUTOVSCROLL = 0x40, ES_AUTOHSCROLL = 0x80, ES_READONLY = 0x800,
                   ES_WANTRETURN = 0x1000, ES_NUMBER = 0x2000;
constexpr uint32_t CBS_SIMPLE = 1, CBS_DROPDOWN = 2, CBS_DROPDOWNLIST = 3, CBS_OWNERDRAWFIXED = 0x10,
                   CBS_AUTOHSCROLL = 0x40, CBS_SORT = 0x100, CBS_HASSTRINGS = 0x200;
constexpr uint32_t LBS_NOTIFY = 1, LBS_SORT = 2;
constexpr uint32_t LVS_REPORT = 1, LVS_SINGLESEL = 4, LVS_SHOWSELALWAYS = 8,
                   LVS_OWNERDATA = 0x1000, LVS_NOCOLUMNHEADER = 0x4000, LVS_NOSORTHEADER = 0x8000;
constexpr uint32_t TBSTYLE_FLAT = 0x800, TBSTYLE_TRANSPARENT = 0x8000;
} // namespace Style

struct CMenuItem {
    enum Kind { Command, Separator, Popup };
    Kind m_kind = Command;
    QString m_text;         // with "&" mnemonics and "\t" key texts
    uint32_t m_nID = 0;     // command id of a command item
    QList<CMenuItem> m_items; // the items of a popup
};

struct CMenuResource {
    uint32_t m_nID = 0;
    QList<CMenuItem> m_items;
};

// An entry of an accelerator table. A VIRTKEY entry names a key; an entry
// without VIRTKEY names the character a key types (its Qt::Key equals the
// character), and Shift is not part of it (FindAccelerator).
struct CAccelerator {
    int m_nKey = 0;        // Qt::Key
    bool m_bVirtKey = true; // false: the entry gives a character
    bool m_bControl = false;
    bool m_bShift = false;
    bool m_bAlt = false;
    uint32_t m_nCommand = 0;
};

struct CAcceleratorTable {
    uint32_t m_nID = 0;
    QList<CAccelerator> m_entries;
};

struct CDialogItem {
    int m_nID = -1;       // control id; -1 for controls nobody addresses
    QString m_class;      // window class: "Button", "Static", "Edit", "ComboBox", "SysListView32", ...
    QString m_text;
    QRect m_rect;         // dialog units
    uint32_t m_nStyle = 0;
    uint32_t m_nExStyle = 0;
};

struct CDialogTemplate {
    uint32_t m_nID = 0;
    QRect m_rect;          // dialog units; the size is the client area's
    uint32_t m_nStyle = 0;
    QString m_caption;
    QString m_fontFace = QStringLiteral("MS Shell Dlg");
    int m_nFontSize = 8;   // points
    QList<CDialogItem> m_items;

    const CDialogItem* FindItem(int id) const;
};

struct CWindowResources {
    QHash<uint32_t, CMenuResource> m_menus;
    QHash<uint32_t, CAcceleratorTable> m_accelerators;
    QHash<uint32_t, CDialogTemplate> m_dialogs;
};

// Whether a block keyword is one of MENU, ACCELERATORS and DIALOG.
bool IsWindowResourceBlock(const QString& keyword);

// Parses one such block of `text` after its keyword, starting at `pos`
// (line `line`); both advance past the block. On a malformed block an error
// "source:line: what" is appended and false returned.
bool ParseWindowResourceBlock(const QString& keyword, const QString& source, const QString& text,
                              qsizetype& pos, int& line, CWindowResources& out, QStringList& errors);

// The value of a style name ("WS_VISIBLE", "BS_GROUPBOX", ...); false when unknown.
bool LookUpStyleName(const QString& name, uint32_t& value);

} // namespace Tolvhus::Platform
