// The search dialog offscreen: the flow of a search over the archive or the
// last result with its scope and sex filter, the text page's history, the
// date page's fields, and screenshots of the pages.
#include "tests/tools/ToolTestSupport.h"

#include "app/Doc.h"
#include "app/ToolHooks.h"
#include "app/controls/EditControls.h"
#include "app/controls/EventTypeCheckListBox.h"
#include "foundation/Registry.h"
#include "platform/Document.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tools/FindDialog.h"
#include "tools/FindPages.h"
#include "tools/ToolIds.h"
#include "tools/ToolParts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QListWidget>
#include <QTabBar>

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

QString SavedScreenshot(QWidget& window, const QString& name)
{
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    const QString path = folder + u'/' + name;
    return window.grab().save(path) ? path : QString();
}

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

    CFindDialog& Open()
    {
        dialog = std::make_unique<CFindDialog>();
        EXPECT_TRUE(dialog->Create());
        dialog->show();
        return *dialog;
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

    const QString longQuery(200, u'x');
    Type(longQuery);
    d.SearchArchive();
    dialog.reset(); // the history is written
    CFindDialog& again = Open();
    const QStringList read = again.GetTextPage()->GetHistory();
    EXPECT_EQ(read.size(), 24) << "the long query is left out, the older ones are kept";
    EXPECT_EQ(read.first(), QStringLiteral("FRÅGA3"));
    EXPECT_EQ(read.last(), QStringLiteral("fråga2"));
    EXPECT_FALSE(read.contains(longQuery));
}

TEST_F(FindFixture, TheCommandOpensAndHidesTheSameDialog)
{
    Man("Anna");
    InstallToolParts();
    ASSERT_TRUE(HasTool(ID_FIND));
    GetToolHooks()->ShowFindDialog(nullptr);
    EXPECT_TRUE(GetToolHooks()->IsFindDialogVisible());
    EXPECT_TRUE(IsFindDialogVisible());
    GetToolHooks()->ShowFindDialog(nullptr);
    EXPECT_FALSE(GetToolHooks()->IsFindDialogVisible());
    GetToolHooks()->DestroyFindDialog();
    EXPECT_FALSE(IsFindDialogVisible());
    SetToolHooks(nullptr);
}
