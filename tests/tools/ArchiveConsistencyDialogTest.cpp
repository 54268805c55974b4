// The sheet "Kontrollera arkivet" offscreen: its options in the settings
// store, the limits and check pages, the run of the check as a job, the
// result list and its commands, and screenshots for a human look.
#include "tests/tools/ToolTestSupport.h"

#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/Doc.h"
#include "app/PersonDialogHooks.h"
#include "app/ToolHooks.h"
#include "app/controls/EditControls.h"
#include "app/controls/Toolbars.h"
#include "foundation/Registry.h"
#include "model/PersonSettings.h"
#include "platform/Command.h"
#include "tests/app/AppTestSupport.h"
#include "tests/common/TestSupport.h"
#include "tests/app/MainWindowTestSupport.h"
#include "tools/ArchiveConsistencyCheckPage.h"
#include "tools/ArchiveConsistencyDialog.h"
#include "tools/ArchiveConsistencyLimitsPage.h"
#include "tools/ArchiveConsistencyResultPage.h"
#include "tools/ConsistencyResultList.h"
#include "tools/ToolIds.h"
#include "tools/ToolParts.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QFocusEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>

using namespace Tolvhus;
using namespace ToolTest;
using MainWindowTest::Raw;
using MainWindowTest::ReadDword;

namespace {

// Holds the switches of the check. The limits themselves are stored under "Person", as the save
// test below shows.
const QString kSection = QStringLiteral("ArchiveConsistencyCheck");

using AppTest::SavedScreenshot;

// A document, an empty settings store and every message box noted.
class ConsistencySheet : public AppTest::DocFixture {
protected:
    // The store is emptied before the settings are opened and reset, so no test sees what another
    // one saved. The responder notes the text of a message box and dismisses it, since nobody is
    // there to answer.
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegInitApplication();
        ResetPersonSettings();
        Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
            boxes << box.text();
            box.reject();
        });
    }
    // The editor and the responder are cleared first, because they may capture the fixture or the
    // locals of a test that has ended. The store is emptied while the settings are still open, and
    // the base fixture goes last, after what was set up on top of it.
    void TearDown() override
    {
        SetConsistencyPersonEditor({});
        Platform::CMessageBoxService::SetResponder({});
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegExitApplication();
        ResetPersonSettings();
        AppTest::DocFixture::TearDown();
    }

    // The sheet made and shown without its modal loop.
    std::unique_ptr<CArchiveConsistencyDialog> OpenSheet()
    {
        // The pages are prepared before the window is created. It is then shown for real, because
        // several tests ask whether a control is visible, which is false in a hidden window.
        // Switches for a test are written to the store before this is called.
        auto sheet = std::make_unique<CArchiveConsistencyDialog>();
        sheet->PreparePages();
        EXPECT_TRUE(sheet->Create());
        sheet->show();
        return sheet;
    }

    // The check is started by the sheet's Apply command. The tests read the list straight after
    // this call, so the run must be complete when the command returns. The assertion leaves this
    // helper alone, not the test that called it.
    static void RunCheck(CArchiveConsistencyDialog& sheet)
    {
        ASSERT_TRUE(sheet.SendCommand(Platform::ID_APPLY_NOW));
    }

    static QString CountText(CArchiveConsistencyDialog& sheet)
    {
        auto* count = sheet.GetResultPage()->GetDlgItemAs<QLabel>(int(IDC_CHECK_COUNT));
        // A missing label gives its own text, since an empty one is a valid result: it is what the
        // label holds when nothing was found.
        return count ? count->text() : QStringLiteral("(none)");
    }

    static bool Enabled(CArchiveConsistencyResultPage* page, uint32_t command)
    {
        // The state of the actions is refreshed first, as it otherwise reflects the selection at
        // the last update. A command without an action counts as disabled.
        page->GetActions()->UpdateAll(true);
        QAction* action = page->GetActions()->FindAction(command);
        return action && action->isEnabled();
    }

    // The texts of the message boxes shown so far, in order. A test that wants those of one step
    // clears the list before it.
    QStringList boxes;
};

} // namespace

// ---------------------------------------------------------------- options

TEST_F(ConsistencySheet, OptionsFromAnEmptyStoreAndWrongTypes)
{
    CArchiveConsistencyOptions options;
    options.Load();
    EXPECT_TRUE(options.m_bPerformChecks);
    EXPECT_EQ(options.m_nCheckMaxAge, 1);
    EXPECT_EQ(options.m_nCheckMaxDaysBetweenDeathAndBurial, 1);
    // All checks are on by default except two: own events after a death, and the relation to the
    // main person.
    for (int i = 0; i < ConsistencyCheckFlagCount; ++i)
        EXPECT_EQ(options.m_bChecks[i], i != CheckUserDefinedEventsAfterDeath && i != CheckRelationsToMainPerson)
            << i;
    EXPECT_EQ(options.m_nMaxFemaleAgeAtChildbirth, 60);
    EXPECT_EQ(options.m_nMaxDaysBetweenMultipleChildbirths, 2);

    // A text where a number belongs keeps the default; a stored 0 turns a switch off.
    Raw(kSection).SetValue(QStringLiteral("CheckIncest"), Platform::REG_SZ, OvlTest::Utf16(QStringLiteral("0"), true));
    Raw(kSection).SetValue(QStringLiteral("CheckFiles"), Platform::REG_DWORD, MainWindowTest::Dword(0));
    // The opposite direction: a stored 1 turns on a check that is off by default.
    Raw(kSection).SetValue(QStringLiteral("CheckRelationsToMainPerson"), Platform::REG_DWORD,
                           MainWindowTest::Dword(1));
    // Loading again into the same object must replace the earlier values, and not just fill in
    // those that are missing.
    options.Load();
    EXPECT_TRUE(options.IsOn(CheckIncest));
    EXPECT_FALSE(options.IsOn(CheckFiles));
    EXPECT_TRUE(options.IsOn(CheckRelationsToMainPerson));
}

TEST_F(ConsistencySheet, SaveWritesTheSwitchesAndThePersonLimits)
{
    // Differs from the default of 2, so the value read back at the end can only have come from
    // this global by way of Load and Save.
    g_nMaxDaysBetweenMultipleChildbirths = 3;
    CArchiveConsistencyOptions options;
    options.Load();
    options.m_nMaxMaleAge = 150;
    options.m_nCheckMaxAgeAtMarriage = 0;
    options.m_bChecks[CheckDates] = false;
    // The save goes to two places: limits to the "Person" section and to the globals in use,
    // switches to the section of the check. Switches that were not touched are written as well, as
    // the last two lines show.
    options.Save();
    EXPECT_EQ(g_nMaxMaleAge, 150) << "in force at once";
    EXPECT_EQ(ReadDword(QStringLiteral("Person"), QStringLiteral("MaxMaleAge")), 150);
    EXPECT_EQ(ReadDword(QStringLiteral("Person"), QStringLiteral("MaxDaysBetweenMultipleChildbirths")), 3)
        << "passes through unchanged";
    EXPECT_EQ(ReadDword(kSection, QStringLiteral("CheckMaxAgeAtMarriage")), 0);
    EXPECT_EQ(ReadDword(kSection, QStringLiteral("CheckDates")), 0);
    EXPECT_EQ(ReadDword(kSection, QStringLiteral("PerformChecks")), 1);
    EXPECT_EQ(ReadDword(kSection, QStringLiteral("CheckRelationsToMainPerson")), 0);
}

// ---------------------------------------------------------------- pages

TEST_F(ConsistencySheet, LimitsPageEnablingFollowsTheSwitches)
{
    auto sheet = OpenSheet();
    // Page 1 holds the limits and page 2 the list of checks. The page is made active before its
    // controls are used.
    ASSERT_TRUE(sheet->SetActivePage(1));
    CArchiveConsistencyLimitsPage* page = sheet->GetLimitsPage();
    auto* perform = page->GetDlgItemAs<QAbstractButton>(int(IDC_CHECK_PERFORM));
    auto* maxAge = page->GetDlgItemAs<QAbstractButton>(int(IDC_CHECK_MAX_AGE));
    ASSERT_TRUE(perform && maxAge);
    EXPECT_TRUE(perform->isChecked());
    EXPECT_TRUE(page->GetDlgItem(int(IDC_LIMIT_MAX_AGE_MEN))->isEnabled());

    // One switch governs the fields of both sexes. The option changes with the click itself,
    // unlike the list on the next page, which is stored when the page is left.
    maxAge->click();
    EXPECT_FALSE(page->GetDlgItem(int(IDC_LIMIT_MAX_AGE_MEN))->isEnabled());
    EXPECT_FALSE(page->GetDlgItem(int(IDC_LIMIT_MAX_AGE_WOMEN))->isEnabled());
    EXPECT_EQ(sheet->GetOptions().m_nCheckMaxAge, 0) << "stored on the click";

    // The main switch greys out the limit fields and also the individual switches, so the sample
    // below holds some of each kind.
    perform->click();
    EXPECT_FALSE(sheet->GetOptions().m_bPerformChecks);
    const uint32_t controls[] = {IDC_CHECK_MAX_AGE, IDC_CHECK_DAYS_BURIAL, IDC_CHECK_AGE_DIFFERENCE,
                                 IDC_LIMIT_CHRISTENING_WOMEN, IDC_LIMIT_AGE_DIFFERENCE, IDC_LIMIT_DAYS_CHILDBIRTHS,
                                 IDC_LIMIT_DAYS_BURIAL_WOMEN, IDC_CHECK_DAYS_CHILDBIRTHS};
    for (uint32_t id : controls)
        EXPECT_FALSE(page->GetDlgItem(int(id))->isEnabled()) << id;
    // Turning the main switch on again must not enable everything. A field needs both the main
    // switch and its own, and the one for the highest age was turned off above.
    perform->click();
    EXPECT_TRUE(page->GetDlgItem(int(IDC_LIMIT_DAYS_BURIAL_WOMEN))->isEnabled());
    EXPECT_FALSE(page->GetDlgItem(int(IDC_LIMIT_MAX_AGE_MEN))->isEnabled()) << "its own switch is still off";
}

TEST_F(ConsistencySheet, LimitsAreCheckedWhenAFieldLosesTheFocus)
{
    auto sheet = OpenSheet();
    ASSERT_TRUE(sheet->SetActivePage(1));
    CArchiveConsistencyLimitsPage* page = sheet->GetLimitsPage();
    CArchiveConsistencyOptions& options = sheet->GetOptions();
    auto edit = [&](uint32_t id) { return page->GetDlgItemAs<CNumericEdit>(int(id)); };
    // Imitates a user who types a value and tabs away. Setting the text alone does not start the
    // validation; the focus event does, and it is sent directly so that the test does not depend
    // on real keyboard focus. The boxes are cleared so that one step is judged at a time.
    auto leave = [&](uint32_t id, const QString& text) {
        boxes.clear();
        edit(id)->setText(text);
        QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
        QApplication::sendEvent(edit(id), &out);
    };
    struct Case {
        uint32_t field;
        const char* text;
        const char* message; // empty: accepted
    };
    // Tries the ends of the three ranges: 1 to 200 years, 1 to 500 days between births and 1 to
    // 10000 days until the burial. The order matters: a field that was given a wrong value ends on
    // an accepted one, so it does not disturb the cases that follow.
    const Case cases[] = {
        {IDC_LIMIT_MAX_AGE_WOMEN, "0", "Ange ett heltal mellan 1 och 200."},
        {IDC_LIMIT_MAX_AGE_WOMEN, "201", "Ange ett heltal mellan 1 och 200."},
        {IDC_LIMIT_MAX_AGE_WOMEN, "", "Ange ett heltal."},
        {IDC_LIMIT_MAX_AGE_WOMEN, "200", ""},
        {IDC_LIMIT_DAYS_CHILDBIRTHS, "500", ""},
        {IDC_LIMIT_DAYS_CHILDBIRTHS, "501", "Ange ett heltal mellan 1 och 500."},
        {IDC_LIMIT_DAYS_CHILDBIRTHS, "240", ""},
        {IDC_LIMIT_DAYS_BURIAL_MEN, "10000", ""},
        {IDC_LIMIT_DAYS_BURIAL_WOMEN, "10001", "Ange ett heltal mellan 1 och 10000."},
        {IDC_LIMIT_DAYS_BURIAL_WOMEN, "365", ""},
    };
    for (const Case& c : cases) {
        leave(c.field, QString::fromUtf8(c.text));
        const QStringList expected = *c.message ? QStringList{QString::fromUtf8(c.message)} : QStringList{};
        // The whole list is compared, so a wrong value must give exactly one message and an
        // accepted one none.
        EXPECT_EQ(boxes, expected) << c.field << " " << c.text;
    }
    EXPECT_EQ(options.m_nMaxFemaleAge, 200);
    EXPECT_EQ(options.m_nMaxMaleDaysBetweenDeathAndBurial, 10000);

    // An out-of-range value is stored, and the fields after it are not.
    edit(IDC_LIMIT_MIN_MARRIAGE_MEN)->setText(QStringLiteral("15"));
    leave(IDC_LIMIT_MAX_AGE_MEN, QStringLiteral("300"));
    EXPECT_EQ(boxes, QStringList{QStringLiteral("Ange ett heltal mellan 1 och 200.")});
    // The refused 300 is in the options all the same, while the 15 typed above has not been taken
    // over and the default of 12 remains.
    EXPECT_EQ(options.m_nMaxMaleAge, 300);
    EXPECT_EQ(options.m_nMinMaleAgeAtMarriage, 12);
    EXPECT_FALSE(sheet->SetActivePage(2)) << "the page cannot be left with a wrong value";
}

TEST_F(ConsistencySheet, CheckPageListsTheThirteenChecksAndStoresOnLeaving)
{
    auto sheet = OpenSheet();
    ASSERT_TRUE(sheet->SetActivePage(2));
    QListWidget* list = sheet->GetCheckPage()->GetList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->count(), 13);
    EXPECT_EQ(list->item(0)->text(), QStringLiteral("Rimliga datum"));
    EXPECT_EQ(list->item(12)->text(), QStringLiteral("En person måste ha en koppling till huvudpersonen"));
    // Rows 4 and 12 are the two checks that are off by default, so the list shows the options as
    // loaded.
    for (int i = 0; i < 13; ++i)
        EXPECT_EQ(list->item(i)->checkState() == Qt::Checked, i != 4 && i != 12) << i;
    list->item(0)->setCheckState(Qt::Unchecked);
    list->item(12)->setCheckState(Qt::Checked);
    // Ticking a row changes the list alone. The options still hold the old value until the page is
    // left, here by going to page 0.
    EXPECT_TRUE(sheet->GetOptions().IsOn(CheckDates)) << "not before the page is left";
    ASSERT_TRUE(sheet->SetActivePage(0));
    EXPECT_FALSE(sheet->GetOptions().IsOn(CheckDates));
    EXPECT_TRUE(sheet->GetOptions().IsOn(CheckRelationsToMainPerson));
}

TEST_F(ConsistencySheet, TheButtonsOfTheSheet)
{
    auto sheet = OpenSheet();
    // The sheet has no separate way to confirm: OK is hidden, Cancel closes, and Apply runs the
    // check. Apply must be enabled from the start, where a property sheet usually waits for a
    // change.
    EXPECT_FALSE(sheet->GetDlgItem(Platform::IDOK)->isVisible());
    EXPECT_EQ(sheet->GetDlgItemAs<QPushButton>(Platform::IDCANCEL)->text(), QStringLiteral("Stäng"));
    auto* apply = sheet->GetDlgItemAs<QPushButton>(Platform::ID_APPLY_NOW);
    EXPECT_EQ(apply->text(), QStringLiteral("Kontrollera"));
    EXPECT_TRUE(apply->isEnabled());
    EXPECT_EQ(sheet->windowTitle(), QStringLiteral("Kontrollera arkivet"));
}

// ---------------------------------------------------------------- the check

TEST_F(ConsistencySheet, ThreeRemarksAreCountedSortedAndTheFirstSelected)
{
    CPerson* zorn = Man("Zorn");
    CPerson* adam = Man("Adam");
    CPerson* bertil = Man("Bertil");
    // The expected three rows come from two persons. Adam has no relations; Bertil has none either
    // and also a birth outside the allowed years. Zorn and Greta have each other and no dates, so
    // they give nothing.
    AddEvent(bertil, EventBirth, Exact(2100, 1, 1));
    Family(zorn, Woman("Greta"));
    auto sheet = OpenSheet();
    CArchiveConsistencyResultPage* page = sheet->GetResultPage();
    // Nothing is selected before the first run, so there is no person to edit.
    EXPECT_FALSE(Enabled(page, ID_EDIT_PERSON));
    RunCheck(*sheet);
    CConsistencyResultList* list = page->GetList();
    ASSERT_EQ(list->GetRowCount(), 3) << page->GetCopyText().toStdString();
    EXPECT_EQ(CountText(*sheet), QStringLiteral("Antal påpekanden: 3"));
    EXPECT_EQ(list->GetSelectedRow(), 0);
    // The rows follow the names and not the order of creation, in which Zorn came first. A
    // person's own rows stay together.
    EXPECT_EQ(list->GetPersonAt(0), adam);
    EXPECT_EQ(list->GetPersonAt(1), bertil);
    EXPECT_EQ(list->GetPersonAt(2), bertil);
    EXPECT_FALSE(page->GetDlgItem(int(IDC_CHECK_NOTHING_TEXT))->isVisible());
    for (uint32_t command : {ID_EDIT_PERSON, ID_CHECK_MAKE_CURRENT, ID_CHECK_COPY})
        EXPECT_TRUE(Enabled(page, command)) << command;
    // The toolbar sits in the top right corner, above the list.
    CAdvancedToolbar* toolbar = page->GetToolbar();
    ASSERT_TRUE(toolbar && toolbar->IsCreated());
    EXPECT_EQ(toolbar->GetCommands(), (QList<uint32_t>{ID_EDIT_PERSON, ID_CHECK_MAKE_CURRENT, ID_CHECK_COPY}));
    EXPECT_TRUE(toolbar->isVisible());
    const QRect frame = page->GetDlgItem(int(IDC_CHECK_TOOLBAR_FRAME))->geometry();
    // The frame control marks the place of the toolbar, which is aligned to its lower right
    // corner.
    EXPECT_EQ(toolbar->geometry().bottomRight(), frame.bottomRight());
    EXPECT_LE(toolbar->geometry().bottom(), list->geometry().top());
    SavedScreenshot(*sheet, QStringLiteral("archive-check-result.png"));

    // "Kontrollera" again empties the list and runs anew.
    bertil->GetEvents().DeleteAll();
    RunCheck(*sheet);
    EXPECT_EQ(list->GetRowCount(), 2);
    EXPECT_EQ(CountText(*sheet), QStringLiteral("Antal påpekanden: 2"));
}

TEST_F(ConsistencySheet, NothingFoundShowsTheIconAndText)
{
    // A couple without dates breaks no rule: each has a relation, and there is nothing to measure.
    Family(Man("Adam"), Woman("Eva"));
    auto sheet = OpenSheet();
    RunCheck(*sheet);
    CArchiveConsistencyResultPage* page = sheet->GetResultPage();
    EXPECT_EQ(page->GetList()->GetRowCount(), 0);
    EXPECT_TRUE(page->GetDlgItem(int(IDC_CHECK_NOTHING_TEXT))->isVisible());
    EXPECT_EQ(page->GetDlgItemAs<QLabel>(int(IDC_CHECK_NOTHING_TEXT))->text(),
              QStringLiteral("Inga tveksamheter funna!"));
    auto* icon = page->GetDlgItemAs<QLabel>(int(IDC_CHECK_NOTHING_ICON));
    EXPECT_TRUE(icon->isVisible());
    EXPECT_FALSE(icon->pixmap().isNull());
    // With no remarks the label is empty and does not show a count of zero.
    EXPECT_EQ(CountText(*sheet), QString());
    for (uint32_t command : {ID_EDIT_PERSON, ID_CHECK_MAKE_CURRENT, ID_CHECK_COPY})
        EXPECT_FALSE(Enabled(page, command)) << command;
    SavedScreenshot(*sheet, QStringLiteral("archive-check-nothing-found.png"));
    ASSERT_TRUE(sheet->SetActivePage(1));
    SavedScreenshot(*sheet, QStringLiteral("archive-check-limits.png"));
    ASSERT_TRUE(sheet->SetActivePage(2));
    SavedScreenshot(*sheet, QStringLiteral("archive-check-more.png"));
}

TEST_F(ConsistencySheet, RowsOpenThePersonDialogOnTheirPage)
{
    QTemporaryDir pictures;
    // The picture of Bo is stored by name alone, so a folder is needed to look for it in. The
    // folder exists but is empty, which makes both files missing.
    SetPhotoFolder(pictures.path());
    CPerson* anna = Woman("Anna");
    CEvent* birth = AddEvent(anna, EventBirth, Exact(2100));
    CPerson* bo = Man("Bo");
    CMultimedia* picture = AddFile(bo, QStringLiteral("borta.jpg"), false);
    // A family with one parent is enough to count as a relation. It keeps Anna, Bo and Cecilia at
    // one remark each, while David, who has no family, gets his for that very reason.
    Family(bo, nullptr);
    CPerson* cecilia = Woman("Cecilia");
    CMultimedia* document = AddFile(cecilia, pictures.filePath(QStringLiteral("borta.pdf")), true);
    Family(anna, nullptr);
    Family(nullptr, cecilia);
    CPerson* david = Man("David");
    struct Call {
        CPerson* person;
        QString page;
        CEvent* event;
        CMultimedia* multimedia;
    };
    // The rows reach the document's person dialog, which the person layer
    // shows; here a stand-in notes how it is asked to open.
    struct Dialogs : CPersonDialogHooks {
        std::vector<Call> calls;
        std::vector<QString> captions;
        int RunPersonDialog(CPerson* p, const CPersonDialogOptions& options) override
        {
            // The values are copied out because the options are passed by reference and belong to
            // the caller.
            calls.push_back({p, options.m_strStartPage, options.m_pSelectedEvent, options.m_pSelectedMultimedia});
            captions.push_back(options.m_strCaption);
            // Cancel tells the list that nothing was changed, so the rows stay as they are while
            // the loop goes through them.
            return AnswerCancel;
        }
        int SelectSpouse(CPerson*, CPerson*&) override { return AnswerCancel; }
        int SelectSecondParent(CPerson*, CPerson*&) override { return AnswerCancel; }
    } dialogs;
    CPersonDialogHooks* previous = SetPersonDialogHooks(&dialogs);
    const std::vector<Call>& calls = dialogs.calls;
    auto sheet = OpenSheet();
    RunCheck(*sheet);
    CArchiveConsistencyResultPage* page = sheet->GetResultPage();
    CConsistencyResultList* list = page->GetList();
    ASSERT_EQ(list->GetRowCount(), 4) << page->GetCopyText().toStdString();
    for (int row = 0; row < 4; ++row) {
        list->SelectRow(row);
        // Alternates between the two ways to open a person: Ctrl+E for the even rows, a double
        // click for the odd ones.
        if (row % 2 == 0) {
            ASSERT_TRUE(page->GetActions()->TranslateAccelerator(Qt::Key_E, Qt::ControlModifier));
        } else {
            emit list->doubleClicked(list->model()->index(row, 0));
        }
    }
    ASSERT_EQ(calls.size(), 4u);
    EXPECT_EQ(calls[0].person, anna);
    // The start page follows what the row points to: an event opens "Events", a picture "Photos",
    // a document "Links", and a row with neither opens "General". The event or file is handed on
    // as well, so that it can be selected.
    EXPECT_EQ(calls[0].page, QStringLiteral("Events"));
    EXPECT_EQ(calls[0].event, birth);
    EXPECT_EQ(calls[1].person, bo);
    EXPECT_EQ(calls[1].page, QStringLiteral("Photos"));
    EXPECT_EQ(calls[1].multimedia, picture);
    EXPECT_EQ(calls[2].person, cecilia);
    EXPECT_EQ(calls[2].page, QStringLiteral("Links"));
    EXPECT_EQ(calls[2].multimedia, document);
    EXPECT_EQ(calls[3].person, david);
    EXPECT_EQ(calls[3].page, QStringLiteral("General"));
    EXPECT_EQ(calls[3].event, nullptr);
    EXPECT_EQ(dialogs.captions[0], QStringLiteral("Personuppgifter - ") + anna->GetNameText().ToString());
    SetPersonDialogHooks(previous);

    // Ctrl+A makes the person current, and the sheet stays.
    list->SelectRow(1);
    ASSERT_TRUE(page->GetActions()->TranslateAccelerator(Qt::Key_A, Qt::ControlModifier));
    EXPECT_EQ(GetCurrentPerson(), bo);
    EXPECT_TRUE(sheet->isVisible());
    // The temporary folder disappears with this test, so the document must not go on pointing to
    // it.
    SetPhotoFolder(QString());
}

TEST_F(ConsistencySheet, TheCopyPadsNamesTo45Characters)
{
    CPerson* shortName = Man("Per");
    CPerson* longName = Man("Karl Gustav Adolf Fredrik Wilhelm Bernhard");
    longName->SetSurnames(QStringLiteral("von Sachsen-Coburg-Gotha"));
    auto sheet = OpenSheet();
    CArchiveConsistencyResultPage* page = sheet->GetResultPage();
    EXPECT_EQ(page->GetCopyText(), QString()) << "an empty list copies nothing";
    RunCheck(*sheet);
    const QString remark = LoadResString(IDS_REMARK_NO_RELATIONS);
    const QString longText = ConsistencyPersonText(longName);
    // Makes sure the long name really exceeds the column. Otherwise the case of a name that cannot
    // be padded would not be tried.
    ASSERT_GT(longText.size(), 45);
    // "Holm, Per" comes before "von Sachsen-Coburg-Gotha, ...".
    const QString expected = ConsistencyPersonText(shortName).leftJustified(45, u' ') + QStringLiteral("   ")
                             + remark + QStringLiteral("\r\n") + longText + QStringLiteral("   ") + remark
                             + QStringLiteral("\r\n");
    EXPECT_EQ(page->GetCopyText(), expected);
    ASSERT_TRUE(page->GetActions()->TranslateAccelerator(Qt::Key_C, Qt::ControlModifier));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), expected);
}

TEST_F(ConsistencySheet, AnEditThatDeletesTheEventChecksThePersonAgain)
{
    CPerson* anna = Woman("Anna");
    CPerson* bo = Man("Bo");
    CFamily* family = Family(bo, anna);
    // The marriage belongs to the family, so it shows up in the check of both spouses. Anna, born
    // in 1700, would be 150: past the highest age of 130 and past the 110 allowed for a marriage.
    // Bo, born in 1840, would be 10, below the limit of 12.
    CEvent* marriage = AddFamilyEvent(family, EventMarriage, Exact(1850));
    AddEvent(anna, EventBirth, Exact(1700));
    AddEvent(bo, EventBirth, Exact(1840));
    Raw(kSection).SetValue(QStringLiteral("CheckRelationsToMainPerson"), Platform::REG_DWORD,
                           MainWindowTest::Dword(1));
    CPerson* stranger = Man("Främling");
    doc->SetMainPerson(bo, false);
    auto sheet = OpenSheet();
    RunCheck(*sheet);
    CConsistencyResultList* list = sheet->GetResultPage()->GetList();
    // Compares addresses and does not look inside the event, so it can still be used after the
    // marriage has been deleted.
    auto rowsNaming = [&](const CEvent* event) {
        int n = 0;
        for (const CConsistencyRow& row : list->GetRows())
            n += row.m_pEvent == event ? 1 : 0;
        return n;
    };
    ASSERT_EQ(rowsNaming(marriage), 3) << "after Anna's life, Anna too old, Bo too young\n"
                                        << sheet->GetResultPage()->GetCopyText().toStdString();
    // A person dialog that deletes the marriage.
    SetConsistencyPersonEditor([&](CPerson*, const QString&, CEvent* event, CMultimedia*) {
        EXPECT_EQ(event, marriage);
        // Remove takes the pointer out of the list without deleting the event, so the delete
        // follows as a step of its own. True reports that the person was changed, which leads to
        // the new check.
        family->GetEvents().Remove(marriage);
        delete marriage;
        return true;
    });
    for (int row = 0; row < list->GetRowCount(); ++row) {
        // Both the person and the event are compared, since Bo has a row for the same marriage and
        // Anna may have rows for other events.
        if (list->GetPersonAt(row) == anna && list->GetRowEvent(row) == marriage) {
            list->SelectRow(row);
            break;
        }
    }
    sheet->GetResultPage()->OnEditPerson();
    // Editing Anna must clear Bo's row as well, because it pointed to the same event. Replacing
    // the rows of the edited person alone would leave a pointer to deleted memory in the list.
    EXPECT_EQ(rowsNaming(marriage), 0) << "no row hands on the deleted event";
    const QString mainRemark = LoadResString(IDS_REMARK_NO_RELATION_TO_MAIN);
    int strangerRows = 0;
    for (const CConsistencyRow& row : list->GetRows())
        strangerRows += row.m_pPerson == stranger && row.m_strRemark == mainRemark ? 1 : 0;
    // The stranger is not the person who was edited, so his remark must survive the new check, and
    // it must not be added a second time.
    EXPECT_EQ(strangerRows, 1);
    EXPECT_EQ(CountText(*sheet), QStringLiteral("Antal påpekanden: %1").arg(list->GetRowCount()));
}

TEST_F(ConsistencySheet, TheMainPersonAtTheEndOfAThousandGenerationsOnTheWorker)
{
    QList<CPerson*> line;
    for (int i = 0; i < 1000; ++i)
        line << Man(QStringLiteral("Led%1").arg(i));
    // The main person is the youngest, and the oldest man is 999 families above him. The walk to
    // find who is reached has to go that far, well beyond the 160 generations at which the search
    // for loops gives up, and it must take in the wives along the way.
    for (int i = 0; i + 1 < line.size(); ++i)
        Family(line[i + 1], Woman(QStringLiteral("Hustru%1").arg(i)), {line[i]});
    CPerson* stranger = Man("Främling");
    doc->SetMainPerson(line[0], false);
    Raw(kSection).SetValue(QStringLiteral("CheckRelationsToMainPerson"), Platform::REG_DWORD,
                           MainWindowTest::Dword(1));
    // Turned off to keep this test to the relation with the main person. Rows with other remarks
    // are skipped by their text below.
    Raw(kSection).SetValue(QStringLiteral("CheckAmongAncestors"), Platform::REG_DWORD, MainWindowTest::Dword(0));
    auto sheet = OpenSheet();
    RunCheck(*sheet);
    const QString mainRemark = LoadResString(IDS_REMARK_NO_RELATION_TO_MAIN);
    QList<CPerson*> unreached;
    for (const CConsistencyRow& row : sheet->GetResultPage()->GetList()->GetRows()) {
        if (row.m_strRemark == mainRemark)
            unreached << row.m_pPerson;
    }
    EXPECT_EQ(unreached, QList<CPerson*>{stranger});
    for (CPerson* person : *GetPersons())
        EXPECT_EQ(person->GetMarks() & 0x900u, 0u);
}

TEST_F(ConsistencySheet, StaengSavesALimitTypedOnTheLimitsPage)
{
    // Registers the command that opens the sheet and sets the tool hooks, so this test takes the
    // route of the real menu command and not the OpenSheet helper.
    InstallToolParts();
    Man("Ensam");
    ASSERT_TRUE(GetCommandTable().IsRegistered(ID_CHECK_ARCHIVE));
    EXPECT_NE(GetToolHooks(), nullptr) << "the objects dialog is offered beside the check";
    // The command runs the sheet modally and does not return until it is closed. The steps are
    // therefore queued beforehand and run from the sheet's own event loop.
    QTimer::singleShot(0, [&] {
        auto* sheet = dynamic_cast<CArchiveConsistencyDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(sheet, nullptr);
        ASSERT_TRUE(sheet->SetActivePage(1));
        auto* edit = sheet->GetLimitsPage()->GetDlgItemAs<CNumericEdit>(int(IDC_LIMIT_MAX_AGE_MEN));
        edit->setText(QStringLiteral("120"));
        QFocusEvent out(QEvent::FocusOut, Qt::MouseFocusReason);
        // The limit is stored when the field loses the focus, so the event must come before the
        // sheet is closed.
        QApplication::sendEvent(edit, &out);
        // Closing by Cancel does not discard anything here: the button reads "Stäng", and the new
        // limit is expected to be saved.
        sheet->SendCommand(Platform::IDCANCEL);
    });
    EXPECT_TRUE(GetCommandTable().Execute(ID_CHECK_ARCHIVE));
    // The hooks are global and are cleared so that later tests start without them.
    SetToolHooks(nullptr);
    EXPECT_EQ(g_nMaxMaleAge, 120);
    EXPECT_EQ(ReadDword(QStringLiteral("Person"), QStringLiteral("MaxMaleAge")), 120);
    // This switch was never touched and the store began empty, so finding it there shows that
    // closing writes the full set of options.
    EXPECT_EQ(ReadDword(kSection, QStringLiteral("CheckDates")), 1);
}
