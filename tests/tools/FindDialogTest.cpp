// The search dialog offscreen: the flow of a search over the archive or the
// last result with its scope and sex filter, the text page's history, the
// date page's fields, and screenshots of the pages.
#include "tests/tools/ToolTestSupport.h"

#include "app/CommandTable.h"
#include "app/Doc.h"
#include "app/ToolHooks.h"
#include "app/controls/EditControls.h"
#include "app/controls/EventTypeCheckListBox.h"
#include "foundation/Exception.h"
#include "foundation/Registry.h"
#include "platform/Document.h"
#include "platform/MessageBoxService.h"
#include "app/AppIds.h"
#include "app/controls/Toolbars.h"
#include "app/GedcomHooks.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GEDCOMInformationDialog.h"
#include "gedcom/GedcomParts.h"
#include "platform/Command.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/gedcom/WizardTestSupport.h"
#include "tools/FindDialog.h"
#include "tools/FindPages.h"
#include "tools/ToolIds.h"
#include "tools/ToolParts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QListWidget>
#include <QScreen>
#include <QTabBar>
#include <QTest>
#include <QWindow>

#include <atomic>
#include <limits>

using namespace Tolvhus;
using namespace ToolTest;

namespace {

class HintView : public Platform::CView {
public:
    void OnUpdate(Platform::CView*, int32_t hint, CObject*) override { hints << hint; }
    QList<int32_t> hints;
};

QList<CPerson*> Result()
{
    QList<CPerson*> list;
    for (CPerson* p : *GetSearchResult())
        list << p;
    return list;
}

using AppTest::SavedScreenshot;

// Cancels the search once it has asked about `cancelAt` candidates.
class CancellingFindDialog : public CFindDialog {
public:
    bool IsCancelled() override { return ++asked > cancelAt; }
    std::atomic<int> asked{0};
    std::atomic<int> cancelAt{std::numeric_limits<int>::max()};
};

// A page whose event-type list fails with an error of the program's own kind
// after the fixed types are in.
template <class Page>
class FailingTypesPage : public Page {
protected:
    void FillEventTypes(bool whole) override
    {
        Page::FillEventTypes(whole);
        throw CException(CException::InvalidFormat, QStringLiteral("Händelsetyperna kunde inte läsas."),
                         CaptureStackTrace());
    }
};

class FindFixture : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegInitApplication();
        Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
            boxes << box.text();
            box.reject();
        });
        doc->AddView(&view);
    }
    void TearDown() override
    {
        dialog.reset();
        doc->RemoveView(&view);
        Platform::CMessageBoxService::SetResponder({});
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegExitApplication();
        AppTest::DocFixture::TearDown();
    }

    template <class Dialog = CFindDialog>
    Dialog& Open()
    {
        auto made = std::make_unique<Dialog>();
        Dialog& d = *made;
        dialog = std::move(made);
        EXPECT_TRUE(d.Create());
        d.show();
        return d;
    }
    void Type(const QString& words) { dialog->GetTextPage()->GetSearchWords()->setEditText(words); }

    HintView view;
    QStringList boxes;
    std::unique_ptr<CFindDialog> dialog;
};

} // namespace

TEST_F(FindFixture, ASearchReplacesTheResultAndSendsOneHint)
{
    CPerson* anna = Woman("Anna");
    CPerson* annaMan = Man("Anna");
    Man("Per");
    CFindDialog& d = Open();
    auto* lastResult = d.GetDlgItem(int(IDC_FIND_LAST_RESULT));
    EXPECT_FALSE(lastResult->isEnabled());
    Type(QStringLiteral("anna"));
    ASSERT_EQ(d.GetPageSheet()->GetActiveIndex(), 0);
    ASSERT_EQ(d.GetTextPage()->GetSearchWords()->currentText(), QStringLiteral("anna"));
    d.SearchArchive();
    EXPECT_EQ(d.GetCandidates().GetCount(), 3u);
    EXPECT_EQ(Result().size(), 2);
    EXPECT_TRUE(Result().contains(anna) && Result().contains(annaMan));
    EXPECT_EQ(view.hints, QList<int32_t>{HintSearchResult});
    EXPECT_TRUE(lastResult->isEnabled());

    // Only men, within the last result.
    d.SetSexFilter(1);
    view.hints.clear();
    d.SearchLastResult();
    EXPECT_EQ(Result(), QList<CPerson*>{annaMan});
    EXPECT_EQ(view.hints, QList<int32_t>{HintSearchResult});

    // Ancestors of the active person without one: nobody.
    d.SetScope(1);
    d.SetSexFilter(0);
    d.SearchArchive();
    EXPECT_EQ(Result(), QList<CPerson*>{});
    EXPECT_FALSE(lastResult->isEnabled());
    for (CPerson* p : *GetPersons())
        EXPECT_FALSE(p->HasMark(CPerson::MarkSearchScope));
}

TEST_F(FindFixture, ScopesOfBookmarksAndAncestors)
{
    CPerson* child = Man("Anna");
    CPerson* father = Man("Anna");
    CPerson* other = Woman("Anna");
    Family(father, nullptr, {child});
    other->SetFlags(CPerson::FlagBookmark);
    CFindDialog& d = Open();
    Type(QStringLiteral("anna"));
    d.SetScope(4);
    d.SearchArchive();
    EXPECT_EQ(Result(), QList<CPerson*>{other});
    doc->SetCurrentPerson(nullptr, child);
    d.SetScope(1);
    d.SearchArchive();
    EXPECT_EQ(Result().size(), 2);
    EXPECT_FALSE(Result().contains(other));
}

TEST_F(FindFixture, ARefusedQueryEmptiesTheResultAndADateRefusalKeepsIt)
{
    Man("Anna");
    CFindDialog& d = Open();
    Type(QStringLiteral("anna"));
    d.SearchArchive();
    ASSERT_EQ(Result().size(), 1);
    view.hints.clear();
    Type(QStringLiteral("(anna"));
    d.SearchArchive();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Felaktig söksträng.")});
    EXPECT_EQ(Result(), QList<CPerson*>{});
    EXPECT_EQ(view.hints, QList<int32_t>{HintSearchResult});
    EXPECT_EQ(d.GetTextPage()->GetHistory().value(0), QStringLiteral("(anna")) << "a new refused query is kept";

    Type(QStringLiteral("anna"));
    d.SearchArchive();
    ASSERT_EQ(Result().size(), 1);
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(1));
    auto* start = d.GetDatePage()->GetDlgItemAs<QLineEdit>(int(IDC_FIND_START_DATE));
    boxes.clear();
    view.hints.clear();
    start->setText(QStringLiteral("omkring 1850"));
    d.SearchArchive();
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Felaktigt datum.")});
    EXPECT_EQ(Result().size(), 1) << "the result stays";
    EXPECT_TRUE(view.hints.isEmpty());
}

TEST_F(FindFixture, TheListsOfScopeAndSex)
{
    CFindDialog& d = Open();
    const auto items = [&](uint32_t id) {
        QStringList texts;
        auto* list = d.GetDlgItemAs<QComboBox>(int(id));
        for (int i = 0; i < list->count(); ++i)
            texts << list->itemText(i);
        return texts;
    };
    EXPECT_EQ(items(IDC_FIND_SCOPE), (QStringList{QStringLiteral("Alla personer"), QStringLiteral("Anor till markerad person"),
                                                  QStringLiteral("Ättlingar till markerad person"),
                                                  QStringLiteral("Nyligen importerade"), QStringLiteral("Bokmärken")}));
    EXPECT_EQ(items(IDC_FIND_SEX), (QStringList{QStringLiteral("Både män och kvinnor"), QStringLiteral("Bara män"),
                                                QStringLiteral("Bara kvinnor")}));
    // A choice in a list is the value; a value outside the list counts as 0.
    d.GetDlgItemAs<QComboBox>(int(IDC_FIND_SCOPE))->setCurrentIndex(2);
    d.GetDlgItemAs<QComboBox>(int(IDC_FIND_SEX))->setCurrentIndex(1);
    EXPECT_EQ(d.GetScope(), 2);
    EXPECT_EQ(d.GetSexFilter(), 1);
    d.SetScope(5);
    d.SetSexFilter(-1);
    EXPECT_EQ(d.GetScope(), 0);
    EXPECT_EQ(d.GetSexFilter(), 0);
    EXPECT_EQ(d.GetDlgItemAs<QComboBox>(int(IDC_FIND_SCOPE))->currentIndex(), 0);
}

TEST_F(FindFixture, OnlyMenMeansSexZeroAndDescendantsNeedAnActivePerson)
{
    CPerson* man = Man("Anna");
    Woman("Anna");
    CPerson* unknown = AddPerson(QStringLiteral("Anna"), 2);
    CPerson* son = Man("Anna");
    Family(man, nullptr, {son});
    CFindDialog& d = Open();
    Type(QStringLiteral("anna"));
    d.SetSexFilter(1);
    d.SearchArchive();
    EXPECT_EQ(Result().size(), 2);
    EXPECT_FALSE(Result().contains(unknown));
    d.SetSexFilter(0);
    d.SetScope(2);
    d.SearchArchive();
    EXPECT_TRUE(Result().isEmpty()) << "no active person";
    doc->SetCurrentPerson(nullptr, man);
    d.SearchArchive();
    EXPECT_EQ(Result().size(), 2);
    EXPECT_TRUE(Result().contains(man) && Result().contains(son));
}

TEST_F(FindFixture, CloseAndEscapeHideTheDialogAndKeepEveryPage)
{
    Man("Anna");
    CFindDialog& d = Open();
    Type(QStringLiteral("anna"));
    CFindTextPage* text = d.GetTextPage();
    text->GetDlgItemAs<QAbstractButton>(1293)->click(); // the reference number
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(1));
    d.GetDatePage()->GetEventTypes()->SetCheck(1, 1);
    d.GetDatePage()->GetDlgItemAs<QLineEdit>(int(IDC_FIND_START_DATE))->setText(QStringLiteral("1850"));
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(2));
    d.GetRelationsPage()->GetDlgItemAs<QAbstractButton>(1609)->click();
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(4));
    d.GetMissingPage()->GetDlgItemAs<QAbstractButton>(int(IDC_MISSING_EVENT_EXISTS))->click();
    d.SetScope(4);
    d.SetSexFilter(2);

    for (const bool escape : {true, false}) {
        SCOPED_TRACE(escape ? "Esc" : "Stäng");
        ASSERT_TRUE(d.GetPageSheet()->SetActivePage(4));
        if (escape) // in a control of the active page
            QTest::keyClick(d.GetMissingPage()->GetDlgItem(int(IDC_MISSING_EVENT_EXISTS)), Qt::Key_Escape);
        else
            d.GetDlgItemAs<QPushButton>(int(Platform::IDCANCEL))->click();
        EXPECT_FALSE(d.isVisible());
        EXPECT_FALSE(IsFindDialogVisible());
        d.show();
        EXPECT_TRUE(IsFindDialogVisible());
        EXPECT_EQ(d.GetPageSheet()->GetActiveIndex(), 0);
        EXPECT_TRUE(d.focusWidget() == text->GetSearchWords() || d.focusWidget() == text->GetSearchWords()->lineEdit());
        EXPECT_EQ(text->GetSearchWords()->currentText(), QStringLiteral("anna"));
        EXPECT_TRUE(text->GetDlgItemAs<QAbstractButton>(1293)->isChecked());
        EXPECT_TRUE(d.GetDatePage()->GetEventTypes()->GetCheck(1));
        EXPECT_EQ(d.GetDatePage()->GetDlgItemAs<QLineEdit>(int(IDC_FIND_START_DATE))->text(), QStringLiteral("1850"));
        EXPECT_TRUE(d.GetRelationsPage()->GetDlgItemAs<QAbstractButton>(1609)->isChecked());
        EXPECT_TRUE(d.GetMissingPage()->GetDlgItemAs<QAbstractButton>(int(IDC_MISSING_EVENT_EXISTS))->isChecked());
        EXPECT_EQ(d.GetScope(), 4);
        EXPECT_EQ(d.GetSexFilter(), 2);
    }
    // Enter in the words box searches the archive like the default button.
    d.SetScope(0);
    d.SetSexFilter(0);
    QTest::keyClick(text->GetSearchWords(), Qt::Key_Return);
    EXPECT_EQ(Result().size(), 1);
    EXPECT_EQ(view.hints, QList<int32_t>{HintSearchResult});
    EXPECT_TRUE(d.isVisible());
}

TEST_F(FindFixture, SelectAllAndResetOfEachPage)
{
    CFindDialog& d = Open();
    const auto lists = [&] { return QPair<int, int>(d.GetScope(), d.GetSexFilter()); };
    const auto checked = [](CFindPage* page, std::initializer_list<int> ids) {
        QString states;
        for (int id : ids)
            states += page->GetDlgItemAs<QAbstractButton>(id)->isChecked() ? u'1' : u'0';
        return states;
    };
    const std::initializer_list<int> personFields = {1293, 1290, 1289, 1292, 1280, 1281, 1284, 1287, 1286, 1285};
    const std::initializer_list<int> eventFields = {1593, 1594, 1591, 1603, 1592, 1601, 1602, 1605, 1604};
    CFindTextPage* text = d.GetTextPage();
    EXPECT_EQ(checked(text, personFields), QStringLiteral("0110000000")) << "given names and surnames";
    EXPECT_EQ(checked(text, eventFields), QStringLiteral("000000000"));
    d.SetScope(3);
    d.SetSexFilter(1);
    ASSERT_TRUE(d.SendCommand(IDC_FIND_SELECT_ALL));
    EXPECT_EQ(lists(), (QPair<int, int>(0, 0)));
    EXPECT_EQ(checked(text, personFields), QStringLiteral("1111111111"));
    EXPECT_EQ(checked(text, eventFields), QStringLiteral("111111111"));
    EXPECT_TRUE(text->GetEventTypes()->GetEventClasses().AreAllSelected());
    ASSERT_TRUE(d.SendCommand(IDC_FIND_RESET));
    EXPECT_EQ(checked(text, personFields), QStringLiteral("0110000000"));
    EXPECT_EQ(checked(text, eventFields), QStringLiteral("000000000"));
    for (const CEventClass& type : text->GetEventTypes()->GetEventClasses())
        EXPECT_FALSE(type.m_bSelected);

    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(1));
    ASSERT_TRUE(d.SendCommand(IDC_FIND_SELECT_ALL));
    EXPECT_TRUE(d.GetDatePage()->GetEventTypes()->GetEventClasses().AreAllSelected());
    EXPECT_FALSE(text->GetEventTypes()->GetEventClasses().AreAllSelected()) << "only the active page";
    ASSERT_TRUE(d.SendCommand(IDC_FIND_RESET));
    for (const CEventClass& type : d.GetDatePage()->GetEventTypes()->GetEventClasses())
        EXPECT_FALSE(type.m_bSelected);

    // On the changes page both buttons only reset the two lists.
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(3));
    auto* start = d.GetModifiedPage()->GetDlgItemAs<QLineEdit>(int(IDC_FIND_START_DATE));
    start->setText(QStringLiteral("1900"));
    for (uint32_t command : {IDC_FIND_SELECT_ALL, IDC_FIND_RESET}) {
        d.SetScope(4);
        d.SetSexFilter(2);
        ASSERT_TRUE(d.SendCommand(command));
        EXPECT_EQ(lists(), (QPair<int, int>(0, 0)));
        EXPECT_EQ(start->text(), QStringLiteral("1900"));
    }
}

TEST_F(FindFixture, EveryRelationBoxClearsItsOpposites)
{
    // The boxes in the order of the statements, and what a click on each clears.
    const struct {
        int box;
        std::vector<int> clears;
    } table[] = {
        {1604, {1607, 1608}}, {1607, {1604, 1608}}, {1608, {1604, 1607}}, {1605, {1609}},
        {1609, {1605}},       {1606, {1610}},       {1610, {1606}},       {1611, {1612}},
        {1612, {1611}},       {1613, {1614, 1615}}, {1614, {1613, 1615}}, {1615, {1613, 1614}},
    };
    CFindDialog& d = Open();
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(2));
    CFindRelationsPage* page = d.GetRelationsPage();
    auto box = [&](int id) { return page->GetDlgItemAs<QAbstractButton>(id); };
    // A click that ticks the box and one that clears it both clear the others.
    for (const auto& row : table) {
        for (const bool ticks : {true, false}) {
            for (const auto& other : table)
                box(other.box)->setChecked(other.box != row.box || !ticks);
            box(row.box)->click();
            for (const auto& other : table) {
                const bool cleared = std::find(row.clears.begin(), row.clears.end(), other.box) != row.clears.end();
                const bool expected = other.box == row.box ? ticks : !cleared;
                EXPECT_EQ(box(other.box)->isChecked(), expected) << row.box << (ticks ? " ticked, " : " cleared, ") << other.box;
            }
        }
    }
}

TEST_F(FindFixture, TheDatePageCouplesTheEndToTheStart)
{
    CFindDialog& d = Open();
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(1));
    CFindDatePage* page = d.GetDatePage();
    auto* start = page->GetDlgItemAs<QLineEdit>(int(IDC_FIND_START_DATE));
    auto* end = page->GetDlgItemAs<QLineEdit>(int(IDC_FIND_END_DATE));
    start->setText(QStringLiteral("1850"));
    EXPECT_EQ(end->text(), QStringLiteral("1850"));
    end->setText(QStringLiteral("1860"));
    start->setText(QStringLiteral("1851"));
    EXPECT_EQ(end->text(), QStringLiteral("1860")) << "uncoupled once the end differs";
    d.hide();
    d.show();
    EXPECT_EQ(d.GetPageSheet()->GetActiveIndex(), 0) << "shown again on the text page";
    start->setText(QStringLiteral("1852"));
    EXPECT_EQ(end->text(), QStringLiteral("1852")) << "coupled again when shown";
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(1));
    d.SearchArchive();
    start->setText(QStringLiteral("1853"));
    EXPECT_EQ(end->text(), QStringLiteral("1852")) << "a search uncouples";

    // The changes page follows every start change, also after the end was
    // edited, until its first search; showing the dialog again does not
    // couple it again.
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(3));
    auto* changedFrom = d.GetModifiedPage()->GetDlgItemAs<QLineEdit>(int(IDC_FIND_START_DATE));
    auto* changedTo = d.GetModifiedPage()->GetDlgItemAs<QLineEdit>(int(IDC_FIND_END_DATE));
    changedFrom->setText(QStringLiteral("1900"));
    EXPECT_EQ(changedTo->text(), QStringLiteral("1900"));
    changedTo->setText(QStringLiteral("1950"));
    changedFrom->setText(QStringLiteral("1901"));
    EXPECT_EQ(changedTo->text(), QStringLiteral("1901"));
    d.SearchArchive();
    d.hide();
    d.show();
    changedFrom->setText(QStringLiteral("1902"));
    EXPECT_EQ(changedTo->text(), QStringLiteral("1901"));
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(3));
    SavedScreenshot(d, QStringLiteral("find-changes.png"));
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(2));
    SavedScreenshot(d, QStringLiteral("find-relations.png"));
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(1));
    SavedScreenshot(d, QStringLiteral("find-date.png"));
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(0));
    SavedScreenshot(d, QStringLiteral("find-text.png"));
}

TEST_F(FindFixture, TheRelationBoxesExcludeEachOther)
{
    CPerson* alone = Man("Ensam");
    Family(Man("Far"), Woman("Mor"), {Man("Son")});
    CFindDialog& d = Open();
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(2));
    CFindRelationsPage* page = d.GetRelationsPage();
    auto box = [&](int id) { return page->GetDlgItemAs<QAbstractButton>(id); };
    box(1604)->click();
    box(1607)->click();
    EXPECT_FALSE(box(1604)->isChecked());
    EXPECT_TRUE(box(1607)->isChecked());
    box(1613)->click();
    box(1615)->click();
    EXPECT_FALSE(box(1613)->isChecked());
    ASSERT_TRUE(d.SendCommand(IDC_FIND_SELECT_ALL));
    for (int id : {1604, 1605, 1606, 1611})
        EXPECT_TRUE(box(id)->isChecked()) << id;
    for (int id : {1607, 1608, 1609, 1610, 1612, 1613, 1614, 1615})
        EXPECT_FALSE(box(id)->isChecked()) << id;
    d.SearchArchive();
    EXPECT_EQ(Result(), QList<CPerson*>{alone});
}

TEST_F(FindFixture, TheMissingDataPageEnablesTheDetailsAndSearches)
{
    CPerson* unborn = Man("Utan");
    CPerson* year = Woman("Årtal");
    AddEvent(year, EventBirth, Exact(1850));
    CPerson* exact = Woman("Exakt");
    AddEvent(exact, EventBirth, Exact(1850, 5, 5));
    CFindDialog& d = Open();
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(4));
    CFindMissingPage* page = d.GetMissingPage();
    const QTabBar* tabs = d.GetPageSheet()->findChild<QTabBar*>();
    ASSERT_NE(tabs, nullptr);
    EXPECT_EQ(tabs->tabText(4), QStringLiteral("Saknade uppgifter"));
    auto box = [&](uint32_t id) { return page->GetDlgItemAs<QAbstractButton>(int(id)); };
    const uint32_t details[] = {IDC_MISSING_NO_DATE, IDC_MISSING_INEXACT_DATE, IDC_MISSING_NO_PLACE,
                                IDC_MISSING_NO_SOURCE, IDC_MISSING_NO_NOTES, IDC_MISSING_NO_CAUSE};
    const auto enabled = [&] {
        QString states;
        for (uint32_t id : details)
            states += box(id)->isEnabled() ? u'1' : u'0';
        return states;
    };
    const auto ticked = [&] {
        QString states;
        for (uint32_t id : details)
            states += box(id)->isChecked() ? u'1' : u'0';
        return states;
    };
    // At the start: "saknas", no detail, no type, the details disabled.
    EXPECT_TRUE(box(IDC_MISSING_EVENT_ABSENT)->isChecked());
    EXPECT_EQ(enabled(), QStringLiteral("000000"));
    CEventTypeCheckListBox* types = page->GetEventTypes();
    ASSERT_NE(types, nullptr);
    EXPECT_EQ(types->GetEventClasses()[0].m_nType, EventBirth);
    EXPECT_FALSE(types->GetEventClasses().AreAllSelected());

    box(IDC_MISSING_EVENT_EXISTS)->click();
    EXPECT_EQ(enabled(), QStringLiteral("111111"));
    // A missing date and an inexact one exclude each other.
    box(IDC_MISSING_NO_DATE)->click();
    box(IDC_MISSING_INEXACT_DATE)->click();
    EXPECT_EQ(ticked(), QStringLiteral("010000"));
    box(IDC_MISSING_NO_DATE)->click();
    EXPECT_EQ(ticked(), QStringLiteral("100000"));
    box(IDC_MISSING_INEXACT_DATE)->click();

    // Births that are there but not exact.
    types->SetCheck(0, 1);
    d.SearchArchive();
    EXPECT_EQ(Result(), QList<CPerson*>{year});
    // Births that are missing.
    box(IDC_MISSING_EVENT_ABSENT)->click();
    EXPECT_EQ(enabled(), QStringLiteral("000000"));
    d.SearchArchive();
    EXPECT_EQ(Result(), QList<CPerson*>{unborn});

    ASSERT_TRUE(d.SendCommand(IDC_FIND_SELECT_ALL));
    EXPECT_TRUE(box(IDC_MISSING_EVENT_EXISTS)->isChecked());
    EXPECT_EQ(ticked(), QStringLiteral("011111"));
    EXPECT_EQ(enabled(), QStringLiteral("111111"));
    EXPECT_TRUE(types->GetEventClasses().AreAllSelected());
    SavedScreenshot(d, QStringLiteral("find-missing.png"));
    ASSERT_TRUE(d.SendCommand(IDC_FIND_RESET));
    EXPECT_TRUE(box(IDC_MISSING_EVENT_ABSENT)->isChecked());
    EXPECT_EQ(ticked(), QStringLiteral("000000"));
    EXPECT_EQ(enabled(), QStringLiteral("000000"));
    for (const CEventClass& type : types->GetEventClasses())
        EXPECT_FALSE(type.m_bSelected);
    // No type ticked: nobody.
    d.SearchArchive();
    EXPECT_TRUE(Result().isEmpty());
}

TEST_F(FindFixture, ACancelledSearchKeepsTheResultAndSendsNoHint)
{
    for (int i = 0; i < 5; ++i)
        Man("Anna");
    auto& d = Open<CancellingFindDialog>();
    Type(QStringLiteral("anna"));
    d.SearchArchive();
    ASSERT_EQ(Result().size(), 5);
    view.hints.clear();
    d.asked = 0;
    d.cancelAt = 2;
    Type(QStringLiteral("per"));
    d.SearchArchive();
    EXPECT_EQ(d.asked, 3) << "asked at each candidate until the cancel";
    EXPECT_EQ(Result().size(), 5);
    EXPECT_TRUE(view.hints.isEmpty());
    EXPECT_TRUE(d.GetDlgItem(int(IDC_FIND_LAST_RESULT))->isEnabled());
}

TEST_F(FindFixture, AFailingTypeListIsShownAndThePageGoesOn)
{
    // Error boxes are owned by the main window.
    struct MainWindow {
        MainWindow() { Platform::SetMainWindow(&window); }
        ~MainWindow() { Platform::SetMainWindow(nullptr); }
        QWidget window;
    } mainWindow;
    RegWriteString(MakeStringType(u"FindDialog\\SearchStrings"), QStringLiteral("String00"), QStringLiteral("gammal fråga"));
    FailingTypesPage<CFindTextPage> text;
    FailingTypesPage<CFindDatePage> date;
    FailingTypesPage<CFindMissingPage> missing;
    CResizablePropertySheet sheet;
    sheet.AddPage(&text);
    sheet.AddPage(&date);
    sheet.AddPage(&missing);
    ASSERT_TRUE(sheet.Create());
    ASSERT_FALSE(boxes.isEmpty());
    for (const QString& box : boxes)
        EXPECT_EQ(box, QStringLiteral("Händelsetyperna kunde inte läsas."));
    // The text page read its history and set its fields all the same.
    EXPECT_EQ(text.GetHistory(), QStringList{QStringLiteral("gammal fråga")});
    EXPECT_TRUE(text.GetDlgItemAs<QAbstractButton>(1290)->isChecked());
    EXPECT_EQ(text.GetEventTypes()->GetEventClasses()[0].m_nType, EventBirth);

    boxes.clear();
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(boxes.size(), 2) << "made, then activated";
    EXPECT_EQ(sheet.GetActiveIndex(), 1);
    auto* start = date.GetDlgItemAs<QLineEdit>(int(IDC_FIND_START_DATE));
    start->setText(QStringLiteral("1850"));
    EXPECT_EQ(date.GetDlgItemAs<QLineEdit>(int(IDC_FIND_END_DATE))->text(), QStringLiteral("1850"));

    ASSERT_TRUE(sheet.SetActivePage(2));
    EXPECT_EQ(sheet.GetActiveIndex(), 2);
    EXPECT_TRUE(missing.GetDlgItemAs<QAbstractButton>(int(IDC_MISSING_EVENT_ABSENT))->isChecked());
    EXPECT_FALSE(missing.GetDlgItem(int(IDC_MISSING_NO_PLACE))->isEnabled());
}

TEST_F(FindFixture, TheHistoryKeeps25AndSurvivesARestart)
{
    Man("Anna");
    CFindDialog& d = Open();
    for (int i = 0; i < 26; ++i) {
        Type(QStringLiteral("fråga%1").arg(i));
        d.SearchArchive();
    }
    QStringList history = d.GetTextPage()->GetHistory();
    ASSERT_EQ(history.size(), 25);
    EXPECT_EQ(history.first(), QStringLiteral("fråga25"));
    EXPECT_FALSE(history.contains(QStringLiteral("fråga0")));
    Type(QStringLiteral("FRÅGA3"));
    d.SearchArchive();
    history = d.GetTextPage()->GetHistory();
    EXPECT_EQ(history.size(), 25);
    EXPECT_EQ(history.first(), QStringLiteral("FRÅGA3"));
    EXPECT_FALSE(history.contains(QStringLiteral("fråga3")));

    // The history is read back through a buffer of 260 bytes: 129
    // characters and the terminating zero fit, 130 do not.
    const QString fits = QString(128, u'x') + u'y';
    const QString tooLong = QString(129, u'x') + u'z';
    for (const QString& query : {fits, tooLong}) {
        Type(query);
        d.SearchArchive();
    }
    EXPECT_EQ(d.GetTextPage()->GetHistory().first(), tooLong) << "kept for this run";
    dialog.reset(); // the history is written
    CFindDialog& again = Open();
    const QStringList read = again.GetTextPage()->GetHistory();
    EXPECT_EQ(read.size(), 24) << "the long query is left out, the older ones are kept";
    EXPECT_EQ(read.value(0), fits);
    EXPECT_EQ(read.value(1), QStringLiteral("FRÅGA3"));
    EXPECT_EQ(read.last(), QStringLiteral("fråga4"));
    EXPECT_FALSE(read.contains(tooLong));
}

TEST_F(FindFixture, TheCommandOpensAndHidesTheSameDialog)
{
    Man("Anna");
    InstallToolParts();
    ASSERT_TRUE(GetCommandTable().IsRegistered(ID_FIND));
    QWidget owner;
    owner.setGeometry(50, 40, 700, 500);
    owner.show();
    Platform::SetMainWindow(&owner);
    const auto command = [] { return GetCommandTable().Execute(ID_FIND); };
    const auto shownDialogs = [] {
        QList<CFindDialog*> found;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* d = qobject_cast<CFindDialog*>(w); d && d->isVisible())
                found << d;
        }
        return found;
    };
    EXPECT_TRUE(command());
    EXPECT_TRUE(IsFindDialogVisible());
    const QList<CFindDialog*> first = shownDialogs();
    ASSERT_EQ(first.size(), 1);
    const QPoint offset = first[0]->frameGeometry().center() - owner.frameGeometry().center();
    EXPECT_LE(offset.manhattanLength(), 1) << "centred over its owner, frame over frame";
    // A window of the main window, which the window system keeps in front
    // of it, and which goes with it.
    EXPECT_EQ(first[0]->parentWidget(), &owner);
    ASSERT_NE(first[0]->windowHandle(), nullptr);
    EXPECT_EQ(first[0]->windowHandle()->transientParent(), owner.windowHandle());
    EXPECT_TRUE(command());
    EXPECT_FALSE(IsFindDialogVisible());
    EXPECT_TRUE(shownDialogs().isEmpty());
    EXPECT_TRUE(command());
    EXPECT_EQ(shownDialogs(), first) << "the same dialog again";
    GetToolHooks()->DestroyFindDialog();
    EXPECT_FALSE(IsFindDialogVisible());

    // Over a main window that reaches past the screen's edges the dialog's
    // frame stays on the screen. A main window that goes first takes the
    // dialog with it; the document's end then finds none left to destroy.
    {
        QWidget main;
        main.setGeometry(300, 250, 1000, 700);
        main.show();
        Platform::SetMainWindow(&main);
        EXPECT_TRUE(command());
        const QList<CFindDialog*> shown = shownDialogs();
        ASSERT_EQ(shown.size(), 1);
        const QRect frame = shown[0]->frameGeometry();
        EXPECT_TRUE(main.screen()->availableGeometry().contains(frame))
            << frame.x() << ',' << frame.y() << ' ' << frame.width() << 'x' << frame.height();
        Platform::SetMainWindow(&owner);
    }
    EXPECT_TRUE(shownDialogs().isEmpty());
    GetToolHooks()->DestroyFindDialog();
    Platform::SetMainWindow(nullptr);
    SetToolHooks(nullptr);
}

namespace {

// The royal pedigree read by the document's import command into an archive
// that already holds one person, so that the imported persons carry the
// colour mark of the latest import.
class FindRoyal : public FindFixture {
protected:
    void SetUp() override
    {
        FindFixture::SetUp();
        royalPath = OvlTest::DataPath(QStringLiteral("royal92.ged"));
        ASSERT_TRUE(QFileInfo::exists(royalPath)) << "tests/data/royal92.ged is missing";
        InstallGedcomParts();
        SetGEDCOMFilePrompt([this](QWidget*) { return royalPath; });
    }
    void TearDown() override
    {
        SetGEDCOMFilePrompt(nullptr);
        SetGedcomHooks(nullptr);
        FindFixture::TearDown();
    }
    bool Import()
    {
        GedcomTest::ModalScript script([](QWidget* w) {
            if (auto* wizard = qobject_cast<CSimpleWizard*>(w)) {
                QTest::mouseClick(wizard->GetDlgItemAs<QPushButton>(Platform::ID_WIZNEXT), Qt::LeftButton);
                QTest::mouseClick(wizard->GetDlgItemAs<QPushButton>(Platform::ID_WIZFINISH), Qt::LeftButton);
            } else if (auto* information = qobject_cast<CGEDCOMInformationDialog*>(w)) {
                information->reject();
            }
        });
        return Platform::ExecuteCommand(doc.get(), ID_IMPORT);
    }
    void Tick(int id) { dialog->GetRelationsPage()->GetDlgItemAs<QAbstractButton>(id)->click(); }

    QString royalPath;
};

} // namespace

// The counts below were worked out from the file itself, with awk over
// tests/data/royal92.ged (3,010 INDI records; the reader adds one
// placeholder partner named "Okänd" for a married woman whose family names
// no husband).
TEST_F(FindRoyal, NamesBirthYearsAndRelationsOfTheRoyalPedigree)
{
    CPerson* before = Man(QStringLiteral("Alexander"));
    ASSERT_TRUE(Import());
    ASSERT_EQ(GetPersons()->GetCount(), 3012u);
    CFindDialog& d = Open();
    boxes.clear();

    // Names: every NAME line ends in the surname between slashes, so given
    // names and surnames together are the NAME line. Persons with a word
    // that begins with "alexand", by sex:
    //   awk '/^0 /{if(v)n[s]++; v=0} /^1 SEX/{s=$3}
    //        /^1 NAME/ && tolower($0) ~ /(^|[^a-z0-9])alexand[a-z0-9]*([^a-z0-9]|$)/ {v=1}
    //        END{for(k in n) print k, n[k]}' royal92.ged
    // gives F 33, M 53: 86 imported, and the man who was there before.
    Type(QStringLiteral("alexand*"));
    d.SearchArchive();
    EXPECT_EQ(Result().size(), 87);
    EXPECT_TRUE(Result().contains(before));
    d.SetScope(3); // the latest import only
    d.SearchArchive();
    EXPECT_EQ(Result().size(), 86);
    EXPECT_FALSE(Result().contains(before));
    d.SetSexFilter(2);
    d.SearchArchive();
    EXPECT_EQ(Result().size(), 33);
    d.SetSexFilter(1);
    d.SearchArchive();
    EXPECT_EQ(Result().size(), 53);
    for (CPerson* p : Result())
        EXPECT_EQ(p->GetSex(), CPerson::Man);
    // Given names and surnames are separate fields: "Victoria Hanover" is
    // the queen's given name and surname, never one field (no NAME line has
    // both words before its first slash or between the slashes).
    d.SetScope(0);
    d.SetSexFilter(0);
    Type(QStringLiteral("victoria hanover"));
    d.SearchArchive();
    EXPECT_TRUE(Result().isEmpty());
    //   awk '/^1 NAME/ && tolower($0) ~ /(^|[^a-z0-9])victoria([^a-z0-9]|$)/' royal92.ged | wc -l
    // gives 23.
    Type(QStringLiteral("victoria"));
    d.SearchArchive();
    EXPECT_EQ(Result().size(), 23);

    // Births in 1900:
    //   awk '/^0 /{b=0} /^1 /{b=($2=="BIRT")} b && /^2 DATE/ && $NF==1900' royal92.ged
    // lists 12 dates ("31 MAR 1900", "4 AUG 1900", "JUL 1900" and nine
    // "1900"), one in each of 12 INDI records; no qualified date or dual
    // year of 1899/1900 is among the births. An end of 1900 takes the whole
    // year.
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(1));
    CEventTypeCheckListBox* types = d.GetDatePage()->GetEventTypes();
    ASSERT_EQ(types->GetEventClasses()[0].m_nType, EventBirth);
    types->SetCheck(0, 1);
    d.GetDatePage()->GetDlgItemAs<QLineEdit>(int(IDC_FIND_START_DATE))->setText(QStringLiteral("1900"));
    ASSERT_EQ(d.GetDatePage()->GetDlgItemAs<QLineEdit>(int(IDC_FIND_END_DATE))->text(), QStringLiteral("1900"));
    d.SearchArchive();
    EXPECT_EQ(Result().size(), 12);
    for (CPerson* p : Result())
        EXPECT_EQ(p->GetEventDate(EventBirth).GetYear(), 1900);

    // Relations. Every person is a child of at most one FAM record, and CHIL
    // and FAMC lines agree. Children of a family with both partners:
    //   awk '/^0 /{if(h&&w)n+=c; h=w=c=0} /^1 HUSB/{h=1} /^1 WIFE/{w=1} /^1 CHIL/{c++}
    //        END{print n}' royal92.ged
    // gives 1706 (no family with children lacks a partner and has a MARR or
    // DIV line, which would give it a placeholder partner). Children of a
    // family with two children or more:
    //   awk '/^0 /{if(c>1)n+=c; c=0} /^1 CHIL/{c++} END{print n}' royal92.ged
    // gives 1434.
    ASSERT_TRUE(d.GetPageSheet()->SetActivePage(2));
    Tick(1608);
    d.SearchArchive();
    EXPECT_EQ(Result().size(), 1706);
    ASSERT_TRUE(d.SendCommand(IDC_FIND_RESET));
    Tick(1612);
    d.SearchArchive();
    EXPECT_EQ(Result().size(), 1434);
    // Twins: comparing the full birth dates ("D MON YYYY") of the children of
    // each FAM record finds one pair within two days, @I222@ and @I223@ of
    // @F73@, both born 23 APR 1822 and named "Twin-Boy_1" and "Twin-Boy_2".
    ASSERT_TRUE(d.SendCommand(IDC_FIND_RESET));
    Tick(1613);
    d.SearchArchive();
    QStringList twins;
    for (CPerson* p : Result())
        twins << p->GetGivenNames().trimmed();
    twins.sort();
    EXPECT_EQ(twins, (QStringList{QStringLiteral("Twin-Boy_1"), QStringLiteral("Twin-Boy_2")}));
    EXPECT_TRUE(boxes.isEmpty()) << boxes.join(u'\n').toStdString();
    for (CPerson* p : *GetPersons())
        EXPECT_FALSE(p->HasMark(CPerson::MarkSearchScope));
}
