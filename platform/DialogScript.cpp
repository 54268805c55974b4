/*
 * Turns one MENU, ACCELERATORS or DIALOG block of a resource script into a resource structure and
 * files it under its id. ParseWindowResourceBlock reads the id through a CScriptReader and hands
 * the reader to the parser for the keyword, which fills a local object statement by statement. A
 * failed read or check returns false up the whole call chain, so an object reaches the
 * CWindowResources only after its block was read through to END. Position, line count and error
 * list belong to the caller and are shared with the reader, and the parsers depend on being called
 * in the order of the text.
 */
#include "platform/DialogScript.h"

#include "platform/ScriptReader.h"

#include <Qt>

namespace Tolvhus::Platform {

// Searches in template order and returns the first match, so -1 finds the first control without an
// id of its own. The pointer refers into m_items: it is good only while the template lives and the
// list is not changed.
const CDialogItem* CDialogTemplate::FindItem(int id) const
{
    for (const CDialogItem& item : m_items) {
        if (item.m_nID == id)
            return &item;
    }
    return nullptr;
}

// Exact, case-sensitive lookup. Several known names have the value 0 (BS_PUSHBUTTON, SS_LEFT,
// ES_LEFT), so the result, not the value, tells whether the name was found; for an unknown name
// `value` keeps what it held. Names are not checked against a window class, and classes reuse the
// same bits: 0x800 is BS_BOTTOM, ES_READONLY and TBSTYLE_FLAT alike.
bool LookUpStyleName(const QString& name, uint32_t& value)
{
    using namespace Style;
    // Built on the first call and kept for the rest of the run. A style constant added to the
    // header can be used by name only after it is listed here too.
    static const QHash<QString, uint32_t> names = {
        {QStringLiteral("WS_POPUP"), WS_POPUP}, {QStringLiteral("WS_CHILD"), WS_CHILD},
        {QStringLiteral("WS_VISIBLE"), WS_VISIBLE}, {QStringLiteral("WS_DISABLED"), WS_DISABLED},
        {QStringLiteral("WS_CLIPSIBLINGS"), WS_CLIPSIBLINGS},
        {QStringLiteral("WS_CLIPCHILDREN"), WS_CLIPCHILDREN}, {QStringLiteral("WS_CAPTION"), WS_CAPTION},
        {QStringLiteral("WS_BORDER"), WS_BORDER}, {QStringLiteral("WS_VSCROLL"), WS_VSCROLL},
        {QStringLiteral("WS_HSCROLL"), WS_HSCROLL}, {QStringLiteral("WS_SYSMENU"), WS_SYSMENU},
        {QStringLiteral("WS_THICKFRAME"), WS_THICKFRAME}, {QStringLiteral("WS_GROUP"), WS_GROUP},
        {QStringLiteral("WS_TABSTOP"), WS_TABSTOP}, {QStringLiteral("DS_MODALFRAME"), DS_MODALFRAME},
        {QStringLiteral("DS_SETFONT"), DS_SETFONT}, {QStringLiteral("DS_CONTROL"), DS_CONTROL},
        {QStringLiteral("BS_PUSHBUTTON"), BS_PUSHBUTTON}, {QStringLiteral("BS_DEFPUSHBUTTON"), BS_DEFPUSHBUTTON},
        {QStringLiteral("BS_CHECKBOX"), BS_CHECKBOX}, {QStringLiteral("BS_AUTOCHECKBOX"), BS_AUTOCHECKBOX},
        {QStringLiteral("BS_RADIOBUTTON"), BS_RADIOBUTTON}, {QStringLiteral("BS_3STATE"), BS_3STATE},
        {QStringLiteral("BS_AUTO3STATE"), BS_AUTO3STATE}, {QStringLiteral("BS_GROUPBOX"), BS_GROUPBOX},
        {QStringLiteral("BS_AUTORADIOBUTTON"), BS_AUTORADIOBUTTON}, {QStringLiteral("BS_MULTILINE"), BS_MULTILINE},
        {QStringLiteral("BS_TOP"), BS_TOP}, {QStringLiteral("BS_BOTTOM"), BS_BOTTOM},
        {QStringLiteral("BS_VCENTER"), BS_VCENTER},
        {QStringLiteral("SS_LEFT"), SS_LEFT}, {QStringLiteral("SS_CENTER"), SS_CENTER},
        {QStringLiteral("SS_RIGHT"), SS_RIGHT}, {QStringLiteral("SS_ICON"), SS_ICON},
        {QStringLiteral("SS_BLACKRECT"), SS_BLACKRECT}, {QStringLiteral("SS_GRAYRECT"), SS_GRAYRECT},
        {QStringLiteral("SS_WHITERECT"), SS_WHITERECT}, {QStringLiteral("SS_BLACKFRAME"), SS_BLACKFRAME},
        {QStringLiteral("SS_GRAYFRAME"), SS_GRAYFRAME}, {QStringLiteral("SS_WHITEFRAME"), SS_WHITEFRAME},
        {QStringLiteral("SS_BITMAP"), SS_BITMAP}, {QStringLiteral("SS_ENHMETAFILE"), SS_ENHMETAFILE},
        {QStringLiteral("SS_ETCHEDHORZ"), SS_ETCHEDHORZ}, {QStringLiteral("SS_ETCHEDVERT"), SS_ETCHEDVERT},
        {QStringLiteral("SS_ETCHEDFRAME"), SS_ETCHEDFRAME}, {QStringLiteral("SS_NOTIFY"), SS_NOTIFY},
        {QStringLiteral("SS_CENTERIMAGE"), SS_CENTERIMAGE}, {QStringLiteral("SS_SUNKEN"), SS_SUNKEN},
        {QStringLiteral("ES_LEFT"), ES_LEFT}, {QStringLiteral("ES_CENTER"), ES_CENTER},
        {QStringLiteral("ES_RIGHT"), ES_RIGHT}, {QStringLiteral("ES_MULTILINE"), ES_MULTILINE},
        {QStringLiteral("ES_PASSWORD"), ES_PASSWORD}, {QStringLiteral("ES_AUTOVSCROLL"), ES_AUTOVSCROLL},
        {QStringLiteral("ES_AUTOHSCROLL"), ES_AUTOHSCROLL}, {QStringLiteral("ES_READONLY"), ES_READONLY},
        {QStringLiteral("ES_WANTRETURN"), ES_WANTRETURN}, {QStringLiteral("ES_NUMBER"), ES_NUMBER},
        {QStringLiteral("CBS_SIMPLE"), CBS_SIMPLE}, {QStringLiteral("CBS_DROPDOWN"), CBS_DROPDOWN},
        {QStringLiteral("CBS_DROPDOWNLIST"), CBS_DROPDOWNLIST},
        {QStringLiteral("CBS_OWNERDRAWFIXED"), CBS_OWNERDRAWFIXED},
        {QStringLiteral("CBS_AUTOHSCROLL"), CBS_AUTOHSCROLL}, {QStringLiteral("CBS_SORT"), CBS_SORT},
        {QStringLiteral("CBS_HASSTRINGS"), CBS_HASSTRINGS},
        {QStringLiteral("LBS_NOTIFY"), LBS_NOTIFY}, {QStringLiteral("LBS_SORT"), LBS_SORT},
        {QStringLiteral("LVS_REPORT"), LVS_REPORT}, {QStringLiteral("LVS_SINGLESEL"), LVS_SINGLESEL},
        {QStringLiteral("LVS_SHOWSELALWAYS"), LVS_SHOWSELALWAYS},
        {QStringLiteral("LVS_OWNERDATA"), LVS_OWNERDATA},
        {QStringLiteral("LVS_NOCOLUMNHEADER"), LVS_NOCOLUMNHEADER},
        {QStringLiteral("LVS_NOSORTHEADER"), LVS_NOSORTHEADER},
        {QStringLiteral("TBSTYLE_FLAT"), TBSTYLE_FLAT},
        {QStringLiteral("TBSTYLE_TRANSPARENT"), TBSTYLE_TRANSPARENT},
    };
    auto it = names.constFind(name);
    if (it == names.constEnd())
        return false;
    value = it.value();
    return true;
}

// Keep these keywords in step with the branches of ParseWindowResourceBlock: one accepted here
// without a branch there ends as an "unknown block" error.
bool IsWindowResourceBlock(const QString& keyword)
{
    return keyword == QLatin1String("MENU") || keyword == QLatin1String("ACCELERATORS")
        || keyword == QLatin1String("DIALOG");
}

namespace {

// Reads one BEGIN ... END list and calls itself for the list inside each POPUP, so every level
// consumes its own END. Items read before an error stay in `items`; the caller drops the whole
// menu then.
bool ParseMenuItems(CScriptReader& r, QList<CMenuItem>& items, int depth)
{
    // The menu's own list is depth 0, so popups may nest eight deep and the ninth fails. The limit
    // keeps a malformed script from driving the recursion without end.
    if (depth > 8)
        return r.Fail(QStringLiteral("menus nested too deeply"));
    if (!r.Expect("BEGIN"))
        return false;
    for (;;) {
        // Any word other than the expected ones, an empty one included, fails below, so the loop
        // cannot go round without consuming a statement.
        const QString w = r.Word();
        if (w == QLatin1String("END"))
            return true;
        CMenuItem item;
        if (w == QLatin1String("POPUP")) {
            item.m_kind = CMenuItem::Popup;
            if (!r.Quoted(item.m_text) || !ParseMenuItems(r, item.m_items, depth + 1))
                return false;
        } else if (w == QLatin1String("MENUITEM")) {
            // A command's text is in quotation marks, so a bare word after MENUITEM can only be
            // SEPARATOR. A separator keeps the empty text and the id 0.
            if (r.PeekIsWord()) {
                if (!r.Expect("SEPARATOR"))
                    return false;
                item.m_kind = CMenuItem::Separator;
            } else {
                if (!r.Quoted(item.m_text) || !r.Id(item.m_nID))
                    return false;
            }
        } else {
            return r.Fail(QStringLiteral("expected POPUP, MENUITEM or END, got '%1'").arg(w));
        }
        items << item;
    }
}

// The key of an entry as the script gives it: a text in quotation marks or
// the name of a virtual key. Which kind of entry it is follows only from the
// options after the command id.
struct EntryKey {
    bool quoted = false;
    QString text;
    // Stays 0 for a quoted key, whose code is worked out in SetEntryKey.
    int key = 0; // the Qt::Key of a virtual key's name
};

// Reads only the key and does not judge whether it suits the entry, since the options that decide
// this come later in the text.
bool ReadEntryKey(CScriptReader& r, EntryKey& key)
{
    if (r.Peek() == u'"') {
        key.quoted = true;
        return r.Quoted(key.text);
    }
    // Main and keypad variants share one Qt key: VK_ADD and VK_OEM_PLUS both give Key_Plus,
    // VK_SUBTRACT and VK_OEM_MINUS both Key_Minus.
    static const QHash<QString, int> keys = [] {
        QHash<QString, int> k = {
            {QStringLiteral("VK_DELETE"), Qt::Key_Delete}, {QStringLiteral("VK_INSERT"), Qt::Key_Insert},
            {QStringLiteral("VK_HOME"), Qt::Key_Home}, {QStringLiteral("VK_END"), Qt::Key_End},
            {QStringLiteral("VK_LEFT"), Qt::Key_Left}, {QStringLiteral("VK_RIGHT"), Qt::Key_Right},
            {QStringLiteral("VK_UP"), Qt::Key_Up}, {QStringLiteral("VK_DOWN"), Qt::Key_Down},
            {QStringLiteral("VK_PRIOR"), Qt::Key_PageUp}, {QStringLiteral("VK_NEXT"), Qt::Key_PageDown},
            {QStringLiteral("VK_TAB"), Qt::Key_Tab}, {QStringLiteral("VK_RETURN"), Qt::Key_Return},
            {QStringLiteral("VK_ESCAPE"), Qt::Key_Escape}, {QStringLiteral("VK_BACK"), Qt::Key_Backspace},
            {QStringLiteral("VK_SPACE"), Qt::Key_Space}, {QStringLiteral("VK_ADD"), Qt::Key_Plus},
            {QStringLiteral("VK_SUBTRACT"), Qt::Key_Minus}, {QStringLiteral("VK_OEM_PLUS"), Qt::Key_Plus},
            {QStringLiteral("VK_OEM_MINUS"), Qt::Key_Minus},
        };
        // Qt numbers its function keys consecutively, so VK_F5 becomes Key_F1 + 4, which is
        // Key_F5.
        for (int i = 1; i <= 24; ++i)
            k.insert(QStringLiteral("VK_F%1").arg(i), Qt::Key_F1 + i - 1);
        return k;
    }();
    // The name is kept beside the key code because SetEntryKey quotes it in its error.
    key.text = r.Word();
    auto it = keys.constFind(key.text);
    if (it == keys.constEnd())
        return r.Fail(QStringLiteral("unknown key %1").arg(key.text));
    key.key = it.value();
    return true;
}

// Fills the entry's key from the key as given; the error when the entry's
// kind does not take that key, else an empty text.
QString SetEntryKey(const EntryKey& given, CAccelerator& a)
{
    if (!given.quoted) {
        if (!a.m_bVirtKey)
            return QStringLiteral("key %1: only VIRTKEY entries take virtual keys").arg(given.text);
        a.m_nKey = given.key;
        return {};
    }
    const QString& s = given.text;
    if (a.m_bVirtKey) {
        // A small letter is refused because its code is not a Qt key code of that letter: "a" is
        // 0x61 while Key_A is 0x41.
        if (s.size() != 1 || !(s[0].isDigit() || (s[0] >= u'A' && s[0] <= u'Z')))
            return QStringLiteral("key \"%1\" is not a capital letter or digit").arg(s);
    } else {
        // The range runs from space to tilde. "+" passes and is stored as 0x2B, the value of
        // Qt::Key_Plus.
        if (s.size() != 1 || s[0] < u' ' || s[0] > u'~')
            return QStringLiteral("character \"%1\" is not one printable ASCII character").arg(s);
        if (s[0].isLetter())
            return QStringLiteral("character \"%1\" is a letter: only VIRTKEY entries take letters").arg(s);
        // CONTROL and ALT are let through; they stay as flags of the entry.
        if (a.m_bShift)
            return QStringLiteral("character \"%1\": only VIRTKEY entries take SHIFT").arg(s);
    }
    // Qt::Key_A.., Key_0.. and the keys of the other printable ASCII
    // characters equal the characters.
    a.m_nKey = s[0].unicode();
    return {};
}

// `line` is the reader's line count: an error in an entry's key names the
// entry's line, not the line where its options ended.
bool ParseAccelerators(CScriptReader& r, int& line, CAcceleratorTable& table)
{
    if (!r.Expect("BEGIN"))
        return false;
    for (;;) {
        // END is only peeked at first, because the same place may hold an entry's key, which
        // ReadEntryKey must still find unread.
        if (r.PeekIsWord() && r.PeekWord() == QLatin1String("END")) {
            r.Word();
            return true;
        }
        CAccelerator a;
        EntryKey key;
        if (!ReadEntryKey(r, key))
            return false;
        // Taken before the id and options are read, as these may run on to later lines.
        const int entryLine = line;
        if (!r.Id(a.m_nCommand))
            return false;
        // The structure's default is true, but in a script an entry is a VIRTKEY entry only when
        // the option is written.
        a.m_bVirtKey = false;
        // Options may come in any order and may repeat. The first word that is no option is left
        // unread, since it is the next entry's VK_ name or the closing END. NOINVERT is accepted
        // without effect.
        while (r.PeekIsWord()) {
            const QString option = r.PeekWord();
            if (option == QLatin1String("VIRTKEY"))
                a.m_bVirtKey = true;
            else if (option == QLatin1String("CONTROL"))
                a.m_bControl = true;
            else if (option == QLatin1String("SHIFT"))
                a.m_bShift = true;
            else if (option == QLatin1String("ALT"))
                a.m_bAlt = true;
            else if (option == QLatin1String("NOINVERT"))
                ;
            else
                break;
            r.Word();
        }
        // Has to wait until the options are read: "A" is valid with VIRTKEY and an error without
        // it.
        const QString error = SetEntryKey(key, a);
        if (!error.isEmpty()) {
            // Sets the reader's count back for the message. Parsing stops here, so no later text
            // is counted from the older line.
            line = entryLine;
            return r.Fail(error);
        }
        table.m_entries << a;
    }
}

// Reads the fields after a statement word that the caller has already consumed. CONTROL names its
// class and styles itself; the short forms take both from the table and may add styles at the end.
bool ParseDialogItem(CScriptReader& r, const QString& statement, CDialogItem& item)
{
    using namespace Style;
    struct ShortForm {
        const char* name;
        const char* cls;
        uint32_t style;
        // False for the forms whose first field is the id; reading a text there would fail.
        bool hasText;
    };
    static const ShortForm forms[] = {
        {"LTEXT", "Static", SS_LEFT | WS_GROUP, true},
        {"CTEXT", "Static", SS_CENTER | WS_GROUP, true},
        {"RTEXT", "Static", SS_RIGHT | WS_GROUP, true},
        {"PUSHBUTTON", "Button", BS_PUSHBUTTON | WS_TABSTOP, true},
        {"DEFPUSHBUTTON", "Button", BS_DEFPUSHBUTTON | WS_TABSTOP, true},
        {"GROUPBOX", "Button", BS_GROUPBOX, true},
        {"CHECKBOX", "Button", BS_CHECKBOX | WS_TABSTOP, true},
        {"AUTOCHECKBOX", "Button", BS_AUTOCHECKBOX | WS_TABSTOP, true},
        {"AUTORADIOBUTTON", "Button", BS_AUTORADIOBUTTON, true},
        {"EDITTEXT", "Edit", ES_LEFT | WS_BORDER | WS_TABSTOP, false},
        {"COMBOBOX", "ComboBox", CBS_SIMPLE | WS_TABSTOP, false},
        {"LISTBOX", "ListBox", LBS_NOTIFY | WS_BORDER, false},
    };
    if (statement == QLatin1String("CONTROL")) {
        // Styles starts from these two, so a script need not write them.
        item.m_nStyle = WS_CHILD | WS_VISIBLE;
        if (!r.Quoted(item.m_text) || !r.ControlId(item.m_nID) || !r.Quoted(item.m_class)
            || !r.Styles(item.m_nStyle) || !r.Rect(item.m_rect))
            return false;
        // Only a further style field marks an extended style; without one it stays 0.
        if (r.StyleFollows())
            return r.Styles(item.m_nExStyle);
        return true;
    }
    for (const ShortForm& f : forms) {
        if (statement != QLatin1String(f.name))
            continue;
        item.m_class = QLatin1String(f.cls);
        // A plain PUSHBUTTON, for example, gets 0x40000000 | 0x10000000 | 0x10000 = 0x50010000.
        item.m_nStyle = f.style | WS_CHILD | WS_VISIBLE;
        if (f.hasText && !r.Quoted(item.m_text))
            return false;
        if (!r.ControlId(item.m_nID) || !r.Rect(item.m_rect))
            return false;
        if (!r.StyleFollows())
            return true;
        if (item.m_class == QLatin1String("ComboBox")) {
            // A combo box's kind is two bits: a kind given replaces the
            // default simple list instead of joining it (joined, a drop-down
            // would become a drop-down list that takes no typing).
            uint32_t given = 0;
            if (!r.Styles(given))
                return false;
            // With CBS_DROPDOWN (2) the default 1 is cleared and 2 remains, where joining would
            // give 3. With CBS_SORT (0x100) alone no kind bit is given, so the default stays and
            // the result is 0x101.
            if (given & 3)
                item.m_nStyle &= ~uint32_t(3);
            item.m_nStyle |= given;
            return true;
        }
        return r.Styles(item.m_nStyle);
    }
    return r.Fail(QStringLiteral("unknown dialog statement %1").arg(statement));
}

// Reads the rectangle, then the heading statements in any order up to BEGIN, then the controls up
// to END. A heading statement given again overrides the earlier one; without FONT the structure's
// default face and size remain.
bool ParseDialog(CScriptReader& r, CDialogTemplate& d)
{
    d.m_nStyle = Style::WS_POPUP | Style::WS_CAPTION | Style::WS_SYSMENU | Style::DS_MODALFRAME;
    if (!r.Rect(d.m_rect))
        return false;
    for (;;) {
        const QString w = r.Word();
        if (w == QLatin1String("BEGIN"))
            break;
        if (w == QLatin1String("STYLE")) {
            // STYLE replaces the defaults set above instead of adding to them, so a template that
            // gives it must list every style it wants.
            d.m_nStyle = 0;
            if (!r.Styles(d.m_nStyle))
                return false;
        } else if (w == QLatin1String("CAPTION")) {
            if (!r.Quoted(d.m_caption))
                return false;
        } else if (w == QLatin1String("FONT")) {
            int64_t size = 0;
            if (!r.Number(size) || !r.Quoted(d.m_fontFace))
                return false;
            // Checked while still 64 bits wide, so a huge number is refused before the conversion
            // to int could change it. 1 and 72 are both allowed.
            if (size < 1 || size > 72)
                return r.Fail(QStringLiteral("font size %1 out of range").arg(size));
            d.m_nFontSize = int(size);
        } else {
            return r.Fail(QStringLiteral("expected STYLE, CAPTION, FONT or BEGIN, got '%1'").arg(w));
        }
    }
    for (;;) {
        const QString w = r.Word();
        if (w == QLatin1String("END"))
            return true;
        CDialogItem item;
        if (!ParseDialogItem(r, w, item))
            return false;
        // Runs before the item is added, so it compares with earlier controls only. The id -1 may
        // repeat; any other, 0 included, must be unique, as FindItem would never reach a second
        // one.
        if (item.m_nID != -1 && d.FindItem(item.m_nID))
            return r.Fail(QStringLiteral("control %1 given twice in dialog %2").arg(item.m_nID).arg(d.m_nID));
        d.m_items << item;
    }
}

} // namespace

// `out` changes only on success. The keyword is matched after the id is read, so a block without a
// valid id fails first, whatever its kind.
bool ParseWindowResourceBlock(const QString& keyword, const QString& source, const QString& text,
                              qsizetype& pos, int& line, CWindowResources& out, QStringList& errors)
{
    CScriptReader r(source, text, pos, line, errors);
    uint32_t id = 0;
    if (!r.Id(id))
        return false;
    if (keyword == QLatin1String("MENU")) {
        CMenuResource menu;
        menu.m_nID = id;
        if (!ParseMenuItems(r, menu.m_items, 0))
            return false;
        // Checked after parsing, so the reader has passed the whole block even when its id is
        // refused, and the first menu stays in place. Ids are unique per kind only: menu 128 and
        // dialog 128 can exist together.
        if (out.m_menus.contains(id))
            return r.Fail(QStringLiteral("menu %1 given twice").arg(id));
        out.m_menus.insert(id, menu);
        return true;
    }
    if (keyword == QLatin1String("ACCELERATORS")) {
        CAcceleratorTable table;
        table.m_nID = id;
        // `line` is passed beside the reader because an error in a key sets it back to the entry's
        // line.
        if (!ParseAccelerators(r, line, table))
            return false;
        if (out.m_accelerators.contains(id))
            return r.Fail(QStringLiteral("accelerator table %1 given twice").arg(id));
        out.m_accelerators.insert(id, table);
        return true;
    }
    if (keyword == QLatin1String("DIALOG")) {
        CDialogTemplate d;
        // Set before parsing because ParseDialog names the dialog's id in its error about a
        // repeated control.
        d.m_nID = id;
        if (!ParseDialog(r, d))
            return false;
        if (out.m_dialogs.contains(id))
            return r.Fail(QStringLiteral("dialog %1 given twice").arg(id));
        out.m_dialogs.insert(id, d);
        return true;
    }
    return r.Fail(QStringLiteral("unknown block %1").arg(keyword));
}

} // namespace Tolvhus::Platform
