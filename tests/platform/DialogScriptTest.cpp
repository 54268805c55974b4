/*
 * Script text goes into CResourceScripts, and the tests compare the menus, accelerator tables,
 * dialog templates and strings that come out with expected values, or the errors with expected
 * messages. Some tests read one shared set of scripts through OvlTest::WindowScripts() and depend
 * on the ids and item order in it. The others parse a short script into an object of their own, so
 * ids and errors from one case cannot meet those of another. There, GetErrors() is read straight
 * after ParseScript, since a failed parse shows itself in that list, and the Find methods then
 * look blocks up by id.
 */
#include "platform/ResourceScript.h"
#include "tests/platform/WindowScripts.h"

#include <gtest/gtest.h>

using namespace Tolvhus::Platform;

TEST(DialogScript, ReadsMenusWithMnemonicsAndKeyTexts)
{
    const CResourceScripts& s = OvlTest::WindowScripts();
    // The list is joined into the failure message, so a broken shared script shows its parse
    // errors here rather than only as a missing menu below.
    ASSERT_TRUE(s.GetErrors().isEmpty()) << s.GetErrors().join(QLatin1Char('\n')).toStdString();
    const CMenuResource* menu = s.FindMenu(120);
    ASSERT_NE(menu, nullptr);
    // The size checks must be ASSERTs and come before the indexing: they end the test before an
    // index could run past the list.
    ASSERT_EQ(menu->m_items.size(), 2);
    const CMenuItem& person = menu->m_items[0];
    EXPECT_EQ(person.m_kind, CMenuItem::Popup);
    EXPECT_EQ(person.m_text, QStringLiteral("&Person"));
    // A separator counts as an item of its own, so the submenu after it has index 3.
    ASSERT_EQ(person.m_items.size(), 4);
    // The mnemonic's ampersand and the key text after the tab stay in m_text as one string; the
    // parser splits off neither.
    EXPECT_EQ(person.m_items[0].m_text, QStringLiteral("&Far...\tF"));
    EXPECT_EQ(person.m_items[0].m_nID, 32835u);
    EXPECT_EQ(person.m_items[2].m_kind, CMenuItem::Separator);
    ASSERT_EQ(person.m_items[3].m_items.size(), 1);
    EXPECT_EQ(person.m_items[3].m_items[0].m_text, QStringLiteral("&Nästa\tAlt+Högerpil"));
    EXPECT_EQ(menu->m_items[1].m_kind, CMenuItem::Command);
    EXPECT_EQ(menu->m_items[1].m_nID, 57667u);
}

TEST(DialogScript, ReadsAcceleratorKeysAndModifiers)
{
    const CAcceleratorTable* t = OvlTest::WindowScripts().FindAccelerators(121);
    // Only the lookup is checked here; the test above is the one that asserts that the shared
    // scripts parse without errors.
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->m_entries.size(), 6);
    // Rows stand in the order of the script's entries, which the table must keep. Keys are Qt key
    // codes, so the parser has already translated the script's key names.
    const struct {
        int key;
        bool ctrl, shift, alt;
        uint32_t cmd;
    } expected[] = {
        {Qt::Key_F, false, false, false, 32835}, {Qt::Key_M, false, false, false, 32836},
        {Qt::Key_Right, false, false, true, 32829}, {Qt::Key_A, true, false, false, 33057},
        {Qt::Key_Delete, false, false, false, 33107}, {Qt::Key_F2, true, true, false, 33097},
    };
    for (int i = 0; i < 6; ++i) {
        const CAccelerator& a = t->m_entries[i];
        EXPECT_EQ(a.m_nKey, expected[i].key) << i;
        EXPECT_EQ(a.m_bControl, expected[i].ctrl) << i;
        EXPECT_EQ(a.m_bShift, expected[i].shift) << i;
        EXPECT_EQ(a.m_bAlt, expected[i].alt) << i;
        EXPECT_EQ(a.m_nCommand, expected[i].cmd) << i;
    }
}

// An entry without VIRTKEY gives a character: any printable ASCII character
// but a letter, with CONTROL and ALT as given.
TEST(DialogScript, ReadsEntriesThatGiveACharacter)
{
    // A fresh object holds nothing but this script, so the error list and table 2 can come from
    // nowhere else.
    CResourceScripts s;
    s.ParseScript(QStringLiteral("keys.rc"), QStringLiteral("ACCELERATORS 2\n"
                                                            "BEGIN\n"
                                                            "    \"+\", 1\n"
                                                            "    \"-\", 2, CONTROL, ALT\n"
                                                            "    \"1\", 3, NOINVERT\n"
                                                            "    \" \", 4\n"
                                                            "    VK_ADD, 5, VIRTKEY\n"
                                                            "END\n"));
    ASSERT_TRUE(s.GetErrors().isEmpty()) << s.GetErrors().join(QLatin1Char('\n')).toStdString();
    const CAcceleratorTable* t = s.FindAccelerators(2);
    ASSERT_NE(t, nullptr);
    ASSERT_EQ(t->m_entries.size(), 5);
    // The first and last rows both give Qt::Key_Plus, one from the character "+" and one from
    // VK_ADD. Only m_bVirtKey tells them apart. NOINVERT in the third entry leaves all the flags
    // false.
    const struct {
        int key;
        bool virtKey, ctrl, alt;
    } expected[] = {
        {Qt::Key_Plus, false, false, false}, {Qt::Key_Minus, false, true, true}, {Qt::Key_1, false, false, false},
        {Qt::Key_Space, false, false, false}, {Qt::Key_Plus, true, false, false},
    };
    for (int i = 0; i < 5; ++i) {
        const CAccelerator& a = t->m_entries[i];
        EXPECT_EQ(a.m_nKey, expected[i].key) << i;
        EXPECT_EQ(a.m_bVirtKey, expected[i].virtKey) << i;
        EXPECT_EQ(a.m_bControl, expected[i].ctrl) << i;
        EXPECT_FALSE(a.m_bShift) << i;
        EXPECT_EQ(a.m_bAlt, expected[i].alt) << i;
        // The script numbers its commands 1 to 5 in entry order, so row 0 must give 1 and row 4
        // must give 5.
        EXPECT_EQ(a.m_nCommand, uint32_t(i + 1)) << i;
    }
}

// An entry whose key its kind does not take is reported on the entry's line,
// also when its options end on the next line.
TEST(DialogScript, AnEntryWhoseKindDoesNotTakeItsKeyIsReportedOnItsLine)
{
    // The entry is put into the script below, and the error is the full message after the file
    // name and line. The bytes c3 a5 are one letter in UTF-8, so that case fails for lying outside
    // ASCII, not for its length as "++" does.
    const struct {
        const char* entry;
        const char* error;
    } cases[] = {
        {"\"+\", 5, SHIFT", "character \"+\": only VIRTKEY entries take SHIFT"},
        {"\"A\", 5", "character \"A\" is a letter: only VIRTKEY entries take letters"},
        {"\"z\", 5, ALT", "character \"z\" is a letter: only VIRTKEY entries take letters"},
        {"\"++\", 5", "character \"++\" is not one printable ASCII character"},
        {"\"\xc3\xa5\", 5", "character \"\xc3\xa5\" is not one printable ASCII character"},
        {"VK_ADD, 5", "key VK_ADD: only VIRTKEY entries take virtual keys"},
        {"\"+\", 5, VIRTKEY", "key \"+\" is not a capital letter or digit"},
    };
    for (const auto& c : cases) {
        CResourceScripts s;
        s.ParseScript(QStringLiteral("bad.rc"),
                      QStringLiteral("ACCELERATORS 2\nBEGIN\n"
                                     "    VK_F1, 4, VIRTKEY\n"
                                     "    %1\n"
                                     "    VK_F2, 6, VIRTKEY\n"
                                     "END\n")
                          .arg(QString::fromUtf8(c.entry)));
        // Comparing the whole joined list, not just its first message, also proves that the valid
        // neighbours are not reported: a second error would add a line.
        EXPECT_EQ(s.GetErrors().join(QLatin1Char('\n')).toStdString(), std::string("bad.rc:4: ") + c.error)
            << c.entry;
    }
}

TEST(DialogScript, ReadsDialogTemplates)
{
    const CDialogTemplate* d = OvlTest::WindowScripts().FindDialog(100);
    ASSERT_NE(d, nullptr);
    // The rectangle is in dialog units as the script gives it; no conversion to pixels happens at
    // this stage.
    EXPECT_EQ(d->m_rect, QRect(0, 0, 186, 95));
    EXPECT_EQ(d->m_caption, QStringLiteral("Ny anteckning"));
    EXPECT_EQ(d->m_fontFace, QStringLiteral("MS Shell Dlg"));
    EXPECT_EQ(d->m_nFontSize, 8);
    EXPECT_EQ(d->m_nStyle, Style::DS_MODALFRAME | Style::WS_POPUP | Style::WS_CAPTION | Style::WS_SYSMENU);
    ASSERT_EQ(d->m_items.size(), 11);

    const CDialogItem& label = d->m_items[0];
    // The id is kept as a signed -1, not as 65535.
    EXPECT_EQ(label.m_nID, -1);
    EXPECT_EQ(label.m_class, QStringLiteral("Static"));
    EXPECT_EQ(label.m_text, QStringLiteral("&Rubrik:"));

    const CDialogItem* edit = d->FindItem(1001);
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->m_class, QStringLiteral("Edit"));
    EXPECT_EQ(edit->m_rect, QRect(40, 7, 139, 14));
    // The whole style is compared, so a missing default fails the test just as an extra bit does.
    EXPECT_EQ(edit->m_nStyle, Style::WS_CHILD | Style::WS_VISIBLE | Style::WS_BORDER | Style::WS_TABSTOP
                                  | Style::ES_AUTOHSCROLL);

    // Button and static kinds are numbers in the low bits, not separate flags. BS_GROUPBOX is 7
    // and contains the bit of BS_DEFPUSHBUTTON, 1, so the kind has to be masked out and compared
    // as a whole.
    EXPECT_EQ(d->FindItem(1002)->m_nStyle & Style::BS_TYPEMASK, Style::BS_GROUPBOX);
    EXPECT_EQ(d->FindItem(1006)->m_nStyle & Style::SS_TYPEMASK, Style::SS_ETCHEDHORZ);
    EXPECT_FALSE(d->FindItem(1007)->m_nStyle & Style::WS_TABSTOP); // NOT removes a default style
    EXPECT_EQ(d->FindItem(1)->m_nStyle & Style::BS_TYPEMASK, Style::BS_DEFPUSHBUTTON);
    const uint32_t hidden = d->FindItem(1008)->m_nStyle;
    EXPECT_FALSE(hidden & Style::WS_VISIBLE);
    EXPECT_TRUE(hidden & Style::WS_DISABLED);
}

TEST(DialogScript, AComboBoxKindGivenReplacesTheSimpleDefault)
{
    // The kinds are numbers too: CBS_SIMPLE is 1, CBS_DROPDOWN 2 and CBS_DROPDOWNLIST 3. Merely
    // adding a given CBS_DROPDOWN to the default would make 1 | 2 = 3, a drop-down list, so the
    // given kind has to replace the default.
    const struct {
        const char* style;
        uint32_t kind;
    } cases[] = {
        {"", Style::CBS_SIMPLE},
        {", WS_VSCROLL", Style::CBS_SIMPLE},
        {", CBS_DROPDOWN | CBS_AUTOHSCROLL | WS_VSCROLL", Style::CBS_DROPDOWN},
        {", CBS_DROPDOWNLIST | WS_VSCROLL", Style::CBS_DROPDOWNLIST},
    };
    for (const auto& c : cases) {
        CResourceScripts s;
        // The style follows the height 60 directly, which is why the non-empty cases bring their
        // own comma and the empty one leaves the statement without a style.
        s.ParseScript(QStringLiteral("combo.rc"),
                      QStringLiteral("DIALOG 3, 0, 0, 50, 50\nBEGIN\n COMBOBOX 7, 1, 1, 40, 60%1\nEND\n")
                          .arg(QLatin1String(c.style)));
        ASSERT_TRUE(s.GetErrors().isEmpty()) << c.style;
        const CDialogItem* combo = s.FindDialog(3)->FindItem(7);
        ASSERT_NE(combo, nullptr);
        EXPECT_EQ(combo->m_nStyle & 3u, c.kind) << c.style;
        // No case names WS_TABSTOP, so this shows that giving a kind replaces the default kind
        // alone and leaves the other defaults in place.
        EXPECT_TRUE(combo->m_nStyle & Style::WS_TABSTOP) << c.style;
    }
}

TEST(DialogScript, MalformedBlocksAreReported)
{
    // Each script should fail with a message containing the given fragment. The first one also
    // shows that the comma before a menu item's id may be left out: the repeated menu is the first
    // error reported. In the third, the only END closes the popup, so the menu itself runs into
    // the end of the text.
    const struct {
        const char* text;
        const char* error;
    } cases[] = {
        {"MENU 1\nBEGIN\n MENUITEM \"a\" 5\nEND\nMENU 1\nBEGIN\nEND\n", "menu 1 given twice"},
        {"MENU 1\nBEGIN\n ITEM \"a\", 5\nEND\n", "expected POPUP, MENUITEM or END"},
        {"MENU 1\nBEGIN\n POPUP \"a\"\n BEGIN\n MENUITEM \"b\", 2\nEND\n", "expected POPUP, MENUITEM or END"},
        {"ACCELERATORS 2\nBEGIN\n \"a\", 5, VIRTKEY\nEND\n", "not a capital letter"},
        {"ACCELERATORS 2\nBEGIN\n VK_NOPE, 5, VIRTKEY\nEND\n", "unknown key"},
        {"ACCELERATORS 2\nBEGIN\n \"A\", 5\nEND\n", "only VIRTKEY"},
        {"DIALOG 3, 0, 0, 10\nBEGIN\nEND\n", "expected a number"},
        {"DIALOG 3, 0, 0, 10, 10\nSTYLE WS_FOO\nBEGIN\nEND\n", "unknown style WS_FOO"},
        {"DIALOG 3, 0, 0, 10, 10\nBEGIN\n BUTTON \"x\", 1, 0, 0, 5, 5\nEND\n", "unknown dialog statement"},
        {"DIALOG 3, 0, 0, 10, 10\nBEGIN\n PUSHBUTTON \"x\", 4, 0, 0, 5, 5\n PUSHBUTTON \"y\", 4, 0, 0, 5, 5\nEND\n",
         "control 4 given twice"},
        {"DIALOG 3, 0, 0, 10, -10\nBEGIN\nEND\n", "negative size"},
        {"DIALOG 70000, 0, 0, 10, 10\nBEGIN\nEND\n", "out of range"},
        {"DIALOG 3, 0, 0, 10, 10\nFONT 0, \"x\"\nBEGIN\nEND\n", "font size"},
    };
    for (const auto& c : cases) {
        CResourceScripts s;
        s.ParseScript(QStringLiteral("bad.rc"), QString::fromUtf8(c.text));
        ASSERT_FALSE(s.GetErrors().isEmpty()) << c.text;
        // Only the first error counts, because one malformed block may lead to further messages
        // after it.
        EXPECT_TRUE(s.GetErrors().first().contains(QLatin1String(c.error)))
            << c.text << " -> " << s.GetErrors().first().toStdString();
    }
}

TEST(DialogScript, BlocksMixWithStringTables)
{
    CResourceScripts s;
    s.ParseScript(QStringLiteral("mixed.rc"), QStringLiteral(
        "STRINGTABLE\nBEGIN\n 1 \"a\"\nEND\nMENU 5\nBEGIN\n MENUITEM \"x\", 7\nEND\n"
        "STRINGTABLE\nBEGIN\n 2 \"b\"\nEND\n"));
    EXPECT_TRUE(s.GetErrors().isEmpty()) << s.GetErrors().join(QLatin1Char('\n')).toStdString();
    // String 2 stands in the table after the menu, so finding it proves that the parser left the
    // menu block at the right END and went on.
    EXPECT_EQ(s.GetString(2), QStringLiteral("b"));
    ASSERT_NE(s.FindMenu(5), nullptr);
    EXPECT_EQ(s.FindMenu(5)->m_items[0].m_nID, 7u);
}
