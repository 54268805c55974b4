// The check lists on a dialog of the tests' own: the order of the event
// types, the choice kept in the settings, the window's end, the mouse and
// context-menu commands, and the drawing of an item.
#include "app/controls/ControlIds.h"
#include "app/controls/ControlSupport.h"
#include "app/controls/EventTypeCheckListBox.h"
#include "foundation/Registry.h"
#include "model/EventType.h"
#include "platform/Dialog.h"
#include "platform/Settings.h"
#include "tests/common/TestSupport.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QTest>

using namespace Tolvhus;
using namespace Tolvhus::Platform;

namespace {

// The owner path handed to the list. kStored is the full path under the current user where its
// entries end up, so the two must be changed together.
const QString kOwner = QStringLiteral("Test\\CheckList");
const QString kStored = QStringLiteral("Software\\Tolvhus\\Ovrelund 4\\Test\\CheckList\\Types");
constexpr int kListId = 1001;

CRegKey Hkcu()
{
    return CSettingsStore::Instance().CurrentUser();
}

// The four bytes of a REG_DWORD value, lowest first: 6 becomes 06 00 00 00.
QByteArray Dword(uint32_t value)
{
    QByteArray data(4, '\0');
    for (int i = 0; i < 4; ++i)
        data[i] = char((value >> (8 * i)) & 0xff);
    return data;
}

// Collects names until EnumKey reports no more. A key that did not open gives an empty list, and
// the order is whatever the enumeration yields, so callers that compare must sort.
QStringList StoredSubkeys()
{
    QStringList names;
    const CRegKey key = Hkcu().OpenKey(kStored);
    QString name;
    for (uint32_t i = 0; key.IsOpen() && key.EnumKey(i, &name); ++i)
        names << name;
    return names;
}

// Writes the choice as one character per item, x for checked and a point for unchecked. The
// position in the string is the row in the list, so "x." means row 0 on and row 1 off.
QString Checks(const CEventClasses& classes)
{
    QString s;
    for (const CEventClass& c : classes)
        s += c.m_bSelected ? u'x' : u'.';
    return s;
}

// Both type and name must match, because a personal and a family event may carry the same name.
// Gives -1 when there is no such item.
int IndexOf(const CEventClasses& classes, int32_t type, const QString& text)
{
    for (int i = 0; i < int(classes.GetCount()); ++i) {
        if (classes[i].m_nType == type && classes[i].m_strText == text)
            return i;
    }
    return -1;
}

// Press, release, double-click and release, as a mouse sends them.
void DoubleClick(QWidget* target, const QPoint& at)
{
    const QPointF local(at);
    const QPointF global(target->mapToGlobal(at));
    const QEvent::Type types[] = {QEvent::MouseButtonPress, QEvent::MouseButtonRelease, QEvent::MouseButtonDblClick,
                                  QEvent::MouseButtonRelease};
    for (QEvent::Type type : types) {
        // A mouse event reports the buttons held after it, so a release carries none while the two
        // presses carry the left one.
        const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton;
        QMouseEvent event(type, local, global, Qt::LeftButton, held, Qt::NoModifier);
        // Delivered before the call returns, so the caller can read the check mark straight away.
        QCoreApplication::sendEvent(target, &event);
    }
}

// A small dialog holding one event-type list.
class CListDialog : public CDialog {
public:
    // Builds the dialog's template in memory, so the test needs no dialog resource. The template
    // and the link from the control's id to m_pList are both set up here, before Create() makes
    // the controls.
    CListDialog() : CDialog(0)
    {
        CDialogTemplate tmpl;
        tmpl.m_rect = QRect(0, 0, 160, 150);
        tmpl.m_caption = QStringLiteral("Händelsetyper");
        tmpl.m_nStyle = Style::WS_POPUP | Style::WS_CAPTION | Style::WS_SYSMENU | Style::DS_MODALFRAME;
        CDialogItem list;
        list.m_nID = kListId;
        list.m_class = QStringLiteral("ListBox");
        list.m_rect = QRect(7, 7, 146, 136);
        list.m_nStyle = Style::WS_CHILD | Style::WS_VISIBLE | Style::WS_BORDER | Style::WS_VSCROLL;
        tmpl.m_items << list;
        SetTemplate(tmpl);
        SubclassControl(kListId, &m_pList);
    }
    // Filled through the address given to SubclassControl, so it is read after Create() has
    // succeeded.
    CEventTypeCheckListBox* m_pList = nullptr;
};

// The settings tree and the own event names outlive a single test. They are cleared before each
// test, in case something was left behind, and again after it.
class CheckListFixture : public ::testing::Test {
protected:
    void SetUp() override
    {
        Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegInitApplication();
        ClearOwnEventNames();
    }
    void TearDown() override
    {
        ClearOwnEventNames();
        Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegExitApplication();
    }
};

} // namespace

// Own names follow the 18 fixed types, personal ones before family ones and sorted by name:
// "Avflyttning" comes before "Flytt" although it was added later.
TEST_F(CheckListFixture, FixedTypesInOrderThenOwnNamesOnce)
{
    AddOwnPersonEventName(QStringLiteral("Flytt"));
    AddOwnPersonEventName(QStringLiteral("Avflyttning"));
    AddOwnFamilyEventName(QStringLiteral("Flytt"));
    CEventTypeCheckListBox list;
    list.FillEventTypes();
    // A second call adds nothing; a name shown in another case is another name.
    list.SetItemData(list.AddString(QStringLiteral("avflyttning")), EventOwnPersonal);
    list.AddOwnEventTypes();

    // The type codes in the order the list shows them, which is not rising. A change to that order
    // in the control has to be made here too, and the row numbers used in the other tests move
    // with it.
    const int32_t fixed[] = {6, 2, 10, 13, 24, 33, 75, 25, 34, 40, 27, 39, 20, 76, 17, 5, 74, 64};
    // 18 fixed types, three own names and the one item added by hand make 22.
    ASSERT_EQ(list.GetCount(), 18 + 3 + 1);
    for (int i = 0; i < 18; ++i) {
        EXPECT_EQ(int32_t(list.GetItemData(i)), fixed[i]) << i;
        EXPECT_EQ(list.GetText(i), GetEventTypeName(fixed[i], CLanguage())) << i;
    }
    const CStrings own = GetOwnPersonEventNames();
    ASSERT_EQ(own.GetCount(), 2);
    EXPECT_EQ(own[0], QStringLiteral("Avflyttning"));
    EXPECT_EQ(list.GetText(18), QStringLiteral("Avflyttning"));
    EXPECT_EQ(list.GetText(19), QStringLiteral("Flytt"));
    EXPECT_EQ(list.GetItemData(18), quintptr(EventOwnPersonal));
    EXPECT_EQ(list.GetItemData(19), quintptr(EventOwnPersonal));
    // "Flytt" stands here a second time, now as a family event: an item is a duplicate only when
    // type and name both agree.
    EXPECT_EQ(list.GetText(20), QStringLiteral("Flytt"));
    EXPECT_EQ(list.GetItemData(20), quintptr(EventOwnFamily));
    EXPECT_EQ(list.GetText(21), QStringLiteral("avflyttning"));

    // Item data that is no event type reads as 0.
    list.SetItemData(0, 99);
    EXPECT_EQ(list.GetEventClasses()[0].m_nType, 0);
    EXPECT_EQ(list.GetItemDrawState(0), DrawStateNormal);
    EXPECT_EQ(list.sizeHintForRow(0), Controls::SmallIconSize());
}

// With nothing stored, the second argument of LoadSettings decides every item: 18 fixed types and
// one own name give 19 marks, all on or all off.
TEST_F(CheckListFixture, WithoutASavedChoiceTheFlagDecides)
{
    AddOwnFamilyEventName(QStringLiteral("Silverbröllop"));
    CEventTypeCheckListBox list;
    list.LoadSettings(kOwner, true);
    EXPECT_EQ(Checks(list.GetEventClasses()), QString(19, u'x'));
    list.LoadSettings(kOwner, false);
    EXPECT_EQ(Checks(list.GetEventClasses()), QString(19, u'.'));
}

TEST_F(CheckListFixture, AChoiceComesBackAndAnOwnTypeOnlyWhileTheArchiveUsesIt)
{
    AddOwnPersonEventName(QStringLiteral("Flytt"));
    AddOwnFamilyEventName(QStringLiteral("Trolovning"));
    {
        // The first list lives in its own scope, so the one created further down can know the
        // choice from the settings alone.
        CEventTypeCheckListBox list;
        list.LoadSettings(kOwner, true);
        list.SetCheck(1, 0);  // adoption
        // Rows 0 to 17 are the fixed types, so the personal "Flytt" is row 18 and the family
        // "Trolovning" row 19.
        list.SetCheck(18, 0); // Flytt
        list.SaveSettings(kOwner);
    }
    // The stored layout: the own name only for own types.
    const CRegKey first = Hkcu().OpenKey(kStored + QStringLiteral("\\00000"));
    // This receives the kind of the registry value, not an event type. The event type comes back
    // in data.
    uint32_t type = 0;
    QByteArray data;
    ASSERT_TRUE(first.QueryValue(QStringLiteral("Type"), &type, &data));
    EXPECT_EQ(data, Dword(EventBirth));
    EXPECT_FALSE(first.QueryValue(QStringLiteral("UserDefinedType"), &type, &data));
    // The subkey's name is the item's row in five digits, so row 18 is stored under 00018.
    ASSERT_TRUE(Hkcu().OpenKey(kStored + QStringLiteral("\\00018")).QueryValue(QStringLiteral("UserDefinedType"), &type, &data));
    EXPECT_EQ(RegReadString(kOwner + QStringLiteral("\\Types\\00018"), MakeStringType(u"UserDefinedType"), QString()), QStringLiteral("Flytt"));
    // The default of -1 tells a missing value from a stored 0.
    EXPECT_EQ(RegReadInt(kOwner + QStringLiteral("\\Types\\00018"), MakeStringType(u"Checked"), -1), 0);
    EXPECT_EQ(RegReadInt(kOwner + QStringLiteral("\\Types\\00019"), MakeStringType(u"Checked"), -1), 1);

    CEventTypeCheckListBox list;
    list.LoadSettings(kOwner, true);
    // Row 0 on, row 1 off, 16 on, row 18 off and row 19 on: 20 items, with the two unticked ones
    // where they were.
    EXPECT_EQ(Checks(list.GetEventClasses()), QStringLiteral("x.") + QString(16, u'x') + QStringLiteral(".x"));
    // The opposite default changes nothing, because every item now has a stored entry of its own.
    list.LoadSettings(kOwner, false);
    EXPECT_EQ(Checks(list.GetEventClasses()), QStringLiteral("x.") + QString(16, u'x') + QStringLiteral(".x"));

    // The archive no longer uses "Flytt" but a new name: that one takes the
    // default, and an own family type of the same name is another type.
    RemoveOwnPersonEventName(QStringLiteral("Flytt"));
    AddOwnPersonEventName(QStringLiteral("Mönstring"));
    AddOwnFamilyEventName(QStringLiteral("Flytt"));
    list.LoadSettings(kOwner, true);
    const CEventClasses classes = list.GetEventClasses();
    // The stored entry for the personal "Flytt" is still there, but it must not bring back an item
    // the archive has dropped.
    EXPECT_EQ(IndexOf(classes, EventOwnPersonal, QStringLiteral("Flytt")), -1);
    EXPECT_TRUE(classes[IndexOf(classes, EventOwnPersonal, QStringLiteral("Mönstring"))].m_bSelected);
    // Ticked by default, although an unticked "Flytt" is stored: that entry belongs to the
    // personal type.
    EXPECT_TRUE(classes[IndexOf(classes, EventOwnFamily, QStringLiteral("Flytt"))].m_bSelected);
    // The unticked fixed type keeps its stored state through the change of own names.
    EXPECT_FALSE(classes[1].m_bSelected);
}

// Writes the entries by hand, since SaveSettings would not produce these forms. The list then
// holds 18 fixed types and the personal "Flytt", 19 rows.
TEST_F(CheckListFixture, StoredEntriesThatMatchNothingOrAreDamagedChangeNothing)
{
    AddOwnPersonEventName(QStringLiteral("Flytt"));
    const CRegKey types = Hkcu().CreateKey(kStored);
    // Calling this again with the same name reaches the same subkey, so the values of one entry
    // gather under it.
    const auto entry = [&](const char* name) { return types.CreateKey(QString::fromLatin1(name)); };
    // Birth stored as text instead of a number: type 0, no item.
    entry("00000").SetValue(QStringLiteral("Type"), REG_SZ, OvlTest::Utf16(QStringLiteral("6"), true));
    entry("00000").SetValue(QStringLiteral("Checked"), REG_DWORD, Dword(0));
    // An own type the archive does not use, and an own type under the wrong code.
    entry("00001").SetValue(QStringLiteral("Type"), REG_DWORD, Dword(EventOwnPersonal));
    entry("00001").SetValue(QStringLiteral("UserDefinedType"), REG_SZ, OvlTest::Utf16(QStringLiteral("Okänd"), true));
    entry("00001").SetValue(QStringLiteral("Checked"), REG_DWORD, Dword(0));
    entry("00002").SetValue(QStringLiteral("Type"), REG_DWORD, Dword(EventOwnFamily));
    entry("00002").SetValue(QStringLiteral("UserDefinedType"), REG_SZ, OvlTest::Utf16(QStringLiteral("Flytt"), true));
    entry("00002").SetValue(QStringLiteral("Checked"), REG_DWORD, Dword(0));
    // A fixed type with a name it does not need, and death without Checked.
    entry("00003").SetValue(QStringLiteral("Type"), REG_DWORD, Dword(EventBurial));
    entry("00003").SetValue(QStringLiteral("UserDefinedType"), REG_SZ, OvlTest::Utf16(QStringLiteral("x"), true));
    entry("00003").SetValue(QStringLiteral("Checked"), REG_DWORD, Dword(0));
    entry("00004").SetValue(QStringLiteral("Type"), REG_DWORD, Dword(EventDeath));

    CEventTypeCheckListBox list;
    // Loaded with both defaults, because an entry that unticks an item shows up only against true,
    // and one that ticks it only against false.
    list.LoadSettings(kOwner, false);
    const CEventClasses classes = list.GetEventClasses();
    // Burial is stored as unchecked, which cannot be told from the default here. The second load
    // shows that its entry was used.
    QString expected(19, u'.');
    expected[14] = u'x'; // death: a missing Checked reads as checked
    EXPECT_EQ(Checks(classes), expected);
    EXPECT_EQ(classes[14].m_nType, EventDeath);

    list.LoadSettings(kOwner, true);
    // Birth and "Flytt" stay ticked as well: the text value, the unknown name and the name under
    // the family code did not reach them.
    expected = QString(19, u'x');
    expected[15] = u'.'; // burial matched, its stray name ignored
    EXPECT_EQ(Checks(list.GetEventClasses()), expected);
}

// Saves 20 items and then 18 to the same place. Subkeys 00018 and 00019 must be gone afterwards,
// or a later load would find entries of the longer list.
TEST_F(CheckListFixture, ASaveRewritesTheSubkeysFromTheStart)
{
    AddOwnPersonEventName(QStringLiteral("A"));
    AddOwnPersonEventName(QStringLiteral("B"));
    CEventTypeCheckListBox list;
    list.LoadSettings(kOwner, true);
    ASSERT_EQ(list.GetCount(), 20);
    list.SaveSettings(kOwner);
    EXPECT_EQ(StoredSubkeys().size(), 20);

    ClearOwnEventNames();
    // Loading builds the items anew, so the two own names are gone from the list itself before it
    // is saved again.
    list.LoadSettings(kOwner, true);
    ASSERT_EQ(list.GetCount(), 18);
    list.SaveSettings(kOwner);
    QStringList expected;
    for (int i = 0; i < 18; ++i)
        expected << QStringLiteral("%1").arg(i, 5, 10, QLatin1Char('0'));
    // The enumeration need not follow the numbers. With five digits in every name, sorting as text
    // gives the same order as sorting by number.
    QStringList stored = StoredSubkeys();
    stored.sort();
    EXPECT_EQ(stored, expected);
}

// The list has to answer for its choice after its window has ended, because a caller may ask for
// it or save it once the dialog is closed.
TEST_F(CheckListFixture, TheChoiceOutlivesTheDialogAndEverySaveHoldsTheLatestClicks)
{
    CListDialog dialog;
    ASSERT_TRUE(dialog.Create());
    ASSERT_NE(dialog.m_pList, nullptr);
    CEventTypeCheckListBox& list = *dialog.m_pList;
    list.LoadSettings(kOwner, true);
    dialog.show();

    // Two saves while the window lives: the second holds the click between.
    list.SetCheck(0, 0);
    list.SaveSettings(kOwner);
    list.SetCheck(2, 0);
    list.SaveSettings(kOwner);
    EXPECT_EQ(RegReadInt(kOwner + QStringLiteral("\\Types\\00002"), MakeStringType(u"Checked"), -1), 0);

    EXPECT_FALSE(OvlTest::SavedScreenshot(dialog, QStringLiteral("check-list.png")).isEmpty());

    // Ending the dialog ends the list's window, but the C++ object lives on with the dialog on the
    // stack, so the calls below are still valid.
    dialog.done(IDOK);
    EXPECT_FALSE(list.IsWindowAlive());
    // Whatever happens to the controls afterwards, the choice stays.
    list.ResetContent();
    const CEventClasses after = list.GetEventClasses();
    // Rows 0 and 2 were unticked, and the emptied control no longer has any items, so this comes
    // from the copy taken when the window ended.
    EXPECT_EQ(Checks(after), QStringLiteral(".x.") + QString(15, u'x'));
    EXPECT_EQ(after[3].m_nType, EventConfirmation);
    // Saved under another key, so that the entries written earlier cannot answer for this save.
    list.SaveSettings(kOwner + QStringLiteral("2"));
    EXPECT_EQ(RegReadInt(kOwner + QStringLiteral("2\\Types\\00017"), MakeStringType(u"Type"), 0), EventProbate);
    EXPECT_EQ(RegReadInt(kOwner + QStringLiteral("2\\Types\\00000"), MakeStringType(u"Checked"), -1), 0);
    EXPECT_EQ(RegReadInt(kOwner + QStringLiteral("2\\Types\\00001"), MakeStringType(u"Checked"), -1), 1);

    // Loading empties the copy; the list is the choice again once shown.
    dialog.show();
    // The default is false, yet the rows take the state last saved under kOwner, with rows 0 and 2
    // off.
    list.LoadSettings(kOwner, false);
    EXPECT_TRUE(list.IsWindowAlive());
    list.SetCheck(5, 0);
    // Row 5 is now off as well. Had the old copy still been in use, this click would be missing.
    EXPECT_EQ(Checks(list.GetEventClasses()), QStringLiteral(".x.xx.") + QString(12, u'x'));
    dialog.done(IDCANCEL);
}

// A double-click holds two presses. If each of them toggled the item the state would end where it
// began, so a single change per double-click is what the counts below look for.
TEST_F(CheckListFixture, DoubleClickTogglesOneItemAndTheMenuActsOnAll)
{
    CListDialog dialog;
    ASSERT_TRUE(dialog.Create());
    CEventTypeCheckListBox& list = *dialog.m_pList;
    list.LoadSettings(kOwner, false);
    dialog.show();
    // The row's rectangle and the mouse positions are meant for a window that is really on screen.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));

    // Watches the base class's own signal, which must stay silent because the list deals with the
    // double-click itself.
    QSignalSpy doubleClicked(&list, &QListWidget::itemDoubleClicked);
    const QRect row = list.visualItemRect(list.item(3));
    // A point near the right end of the row, well away from the check box, so that it is the row
    // and not the box that is hit.
    const QPoint onText(row.right() - 4, row.center().y());
    DoubleClick(list.viewport(), onText);
    EXPECT_EQ(list.GetCheck(3), 1);
    // One mark in the whole list: the neighbouring rows are untouched.
    EXPECT_EQ(Checks(list.GetEventClasses()).count(u'x'), 1);
    DoubleClick(list.viewport(), onText);
    EXPECT_EQ(list.GetCheck(3), 0);
    EXPECT_EQ(doubleClicked.count(), 0);

    QMenu menu;
    list.FillContextMenu(&menu);
    const QList<QAction*> actions = menu.actions();
    ASSERT_EQ(actions.size(), 2);
    EXPECT_EQ(actions[0]->text(), QStringLiteral("Markera alla"));
    EXPECT_EQ(actions[1]->text(), QStringLiteral("Avmarkera alla"));
    // The commands are tried once with nothing selected and once with a current row. Both must
    // reach all 18 items, whatever the selection.
    list.clearSelection();
    actions[0]->trigger();
    EXPECT_EQ(Checks(list.GetEventClasses()), QString(18, u'x'));
    list.setCurrentRow(5);
    actions[1]->trigger();
    EXPECT_EQ(Checks(list.GetEventClasses()), QString(18, u'.'));

    // From the keyboard the menu opens at the list's corner.
    EXPECT_EQ(list.GetContextMenuPosition(QPoint(5, 5), true), list.mapToGlobal(QPoint(0, 0)));
    // Opened with the mouse, the menu stays at the position it was given.
    EXPECT_EQ(list.GetContextMenuPosition(QPoint(5, 5), false), QPoint(5, 5));
    dialog.done(IDCANCEL);
}

TEST(SimpleCheckListBox, AnItemDrawsItsIconAtTheCornerAndTheTextAfterIt)
{
    const int size = Controls::SmallIconSize();
    QPixmap red(size, size);
    red.fill(Qt::red);
    CSimpleCheckListBox list;
    list.AddString(QStringLiteral("WWWW"));
    list.resize(200, 100);

    // Draws one item alone on a green image as high as a small icon, so pixels that are still
    // green were not painted.
    const auto draw = [&](int index) {
        QImage img(120, size, QImage::Format_RGB32);
        img.fill(QColor(0, 255, 0));
        QPainter painter(&img);
        list.DrawItem(&painter, index, img.rect());
        return img;
    };
    // An index of -1 stands for no item, and the centre must stay green.
    const QImage nothing = draw(-1);
    EXPECT_EQ(nothing.pixelColor(size / 2, size / 2), QColor(0, 255, 0));

    // Drawn before the icon is set, as the measure for the second drawing.
    const QImage plain = draw(0);
    list.SetIcon(QIcon(red));
    const QImage withIcon = draw(0);
    EXPECT_EQ(withIcon.pixelColor(size / 2, size / 2), QColor(Qt::red));
    EXPECT_NE(plain.pixelColor(size / 2, size / 2), QColor(Qt::red));
    // The text moves right by the icon's width.
    const auto firstInk = [&](const QImage& img) {
        // The corner pixel on the right serves as the item's background. The columns are then
        // searched from the left, skipping red so that the icon is not taken for text, and -1
        // means no text was found.
        const QColor background = img.pixelColor(img.width() - 1, 0);
        for (int x = 0; x < img.width(); ++x)
            for (int y = 0; y < img.height(); ++y)
                if (img.pixelColor(x, y) != background && img.pixelColor(x, y) != QColor(Qt::red))
                    return x;
        return -1;
    };
    const int plainInk = firstInk(plain);
    // This also rules out -1. For an icon of 16 pixels the text must begin at pixel 2 or later.
    ASSERT_GE(plainInk, size / 8);
    // If the text began at 2 without the icon, it must begin at 18 or later with it, or the two
    // would overlap.
    EXPECT_GE(firstInk(withIcon), plainInk + size);
}
