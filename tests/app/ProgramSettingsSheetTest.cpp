// The settings sheet "Inställningar för Ovrelund" offscreen: its pages, the
// values it applies and saves on OK and puts back on Cancel, the document's
// command around it, and screenshots of its pages for a human look.
#include "app/AppIds.h"
#include "app/Application.h"
#include "app/CatalogListCtrl.h"
#include "app/CatalogView.h"
#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "app/ProgramSettings.h"
#include "app/SettingsCatalogPage.h"
#include "app/SettingsDatePage.h"
#include "app/SettingsDiagramPage.h"
#include "app/SettingsFlagsPage.h"
#include "app/SettingsLimitsPage.h"
#include "app/SettingsPlacePage.h"
#include "app/SettingsProgramPage.h"
#include "app/controls/Pickers.h"
#include "app/controls/StaticTextCtrl.h"
#include "app/controls/Toolbars.h"
#include "dates/Date.h"
#include "foundation/Registry.h"
#include "model/PersonIdentification.h"
#include "model/PersonSettings.h"
#include "model/Place.h"
#include "platform/Command.h"
#include "platform/Document.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/MainWindowTestSupport.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMap>
#include <QPushButton>
#include <QSlider>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTimer>

#include <functional>

using namespace Tolvhus;
using MainWindowTest::ReadDword;

namespace {

// Store() reads just the sections listed here, so a test that compares two stores cannot notice a
// change in a section missing from this list. A new settings section has to be added here before
// those comparisons cover it.
const QStringList kSections = {"Startup", "Program", "Geometry", "LinkPage", "Catalog",
                               "Diagram", "Date",    "Person",   "Place"};

using AppTest::SavedScreenshot;

// Records the hints the document sends.
class CHintView : public Platform::CView {
public:
    // The sender and the object are dropped; the hints are kept in the order they arrive. Tests
    // compare the whole list, so one hint too many fails them just as a wrong one does.
    void OnUpdate(Platform::CView*, int32_t hint, CObject*) override { hints << int(hint); }
    QList<int> hints;
};

// A document with persons, an empty settings store with the settings loaded
// from it, and every message box answered by script.
class SettingsSheet : public AppTest::DocFixture {
protected:
    // The base fixture comes first. The settings tree is then emptied, so that the load at the end
    // finds no values left by an earlier test, and the globals are reset before that load because
    // they live as long as the process. With nothing stored, the tests start from the defaults.
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegInitApplication();
        ResetSettings();
        LoadProgramSettings();
        // The current folder belongs to the whole process, and a test may move it. It is
        // remembered here so that TearDown can go back whatever the test did, even after an early
        // return from a failed ASSERT.
        m_folder = QDir::currentPath();
    }
    void TearDown() override
    {
        // The colour dialog's answer is set through a static function and would outlive the test
        // that scripted it. An empty one takes it away again, also for tests that set none.
        CColorButton::SetColorDialog({});
        QDir::setCurrent(m_folder);
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        RegExitApplication();
        ResetSettings();
        AppTest::DocFixture::TearDown();
    }

    // Every swept value as before the first load of a session.
    static void ResetSettings() { ResetProgramSettings(); }

    // Runs `open` (which shows the sheet) and lets `answer` act on the sheet
    // once it is up (it must end it); a sheet still open after a minute
    // fails the test.
    static bool Answer(const std::function<bool()>& open, const std::function<void(CSimplePropertySheet&)>& answer)
    {
        // The sheet is modal, so `open` does not return until it is closed. Everything done to the
        // sheet therefore has to run from timers inside its event loop, and both timers must be
        // started before `open` is called. The return value is whatever `open` returns: with
        // RunSheet, true after OK and false after Cancel; with a command, the result of the
        // command.
        bool answered = false;
        QTimer poll;
        poll.setInterval(5);
        QObject::connect(&poll, &QTimer::timeout, [&] {
            // The cast gives null while no modal window is up, and also when the modal window is
            // something other than the sheet, such as a message box. The poll then simply tries
            // again 5 ms later.
            auto* sheet = qobject_cast<CSimplePropertySheet*>(QApplication::activeModalWidget());
            if (!sheet || answered)
                return;
            // The flag is set and the poll stopped before `answer` runs. `answer` may itself start
            // a nested event loop, and a poll still ticking there could call it a second time on
            // the same sheet.
            answered = true;
            poll.stop();
            answer(*sheet);
        });
        // A failed ASSERT inside an `answer` lambda leaves just that lambda, with the sheet still
        // open and `open` still waiting. This timer ends that wait after 60000 ms by closing the
        // modal window on top, so the run goes on with a failure instead of hanging.
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, [&] {
            ADD_FAILURE() << "the sheet was not closed";
            if (QWidget* modal = QApplication::activeModalWidget())
                modal->close();
        });
        poll.start();
        safety.start(60000);
        const bool result = open();
        EXPECT_TRUE(answered) << "no sheet was shown";
        return result;
    }
    static bool RunSheet(const QString& page, const std::function<void(CSimplePropertySheet&)>& answer)
    {
        return Answer([&] { return ShowProgramSettings(page); }, answer);
    }

    // The index and the page type must belong together: 0 program, 1 catalog, 2 diagram, 3 date, 4
    // place, 5 limits, 6 flags. The checks are EXPECT because ASSERT needs a function returning
    // void; with a wrong pairing the caller gets a null pointer. Activating a page also leaves the
    // one before it, which runs that page's own checks.
    template <class Page> static Page* Open(CSimplePropertySheet& sheet, int index)
    {
        EXPECT_TRUE(sheet.SetActivePage(index));
        auto* page = dynamic_cast<Page*>(sheet.GetPage(index));
        EXPECT_NE(page, nullptr);
        return page;
    }
    // click() runs the button's handler before it returns, so the line after a Press already sees
    // whether the sheet accepted it. LimitsAreCheckedWhenThePageIsLeft relies on this when OK is
    // refused.
    static void Press(CSimplePropertySheet& sheet, int id) { sheet.GetDlgItemAs<QPushButton>(id)->click(); }
    // Qt ignores click() on a disabled button, so a Click on a greyed control changes nothing and
    // reports nothing. A check box is toggled, so its result depends on the state before; a radio
    // button ends up checked either way.
    static void Click(Platform::CPropertyPage* page, uint32_t id)
    {
        auto* button = page->GetDlgItemAs<QAbstractButton>(int(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    static bool Checked(Platform::CPropertyPage* page, uint32_t id)
    {
        return page->GetDlgItemAs<QAbstractButton>(int(id))->isChecked();
    }
    // isEnabled() also takes the parents into account: a control on a disabled page counts as
    // disabled even if it was not greyed itself.
    static bool Enabled(Platform::CPropertyPage* page, uint32_t id) { return page->GetDlgItem(int(id))->isEnabled(); }

    // Every value of the swept sections but the current folder.
    static QMap<QString, QByteArray> Store()
    {
        // The key is the section and the name, the content is the type number, a colon and the raw
        // bytes. Two stores are therefore equal only if the types agree too; a number rewritten as
        // text would show up as a difference.
        QMap<QString, QByteArray> values;
        for (const QString& section : kSections) {
            const Platform::CRegKey key = MainWindowTest::Raw(section);
            QString name;
            uint32_t type = 0;
            QByteArray data;
            // The values of a section have no count to ask for here: the index runs from 0 until
            // EnumValue returns false. A section without values adds nothing, so an untouched
            // store gives an empty map.
            for (uint32_t i = 0; key.EnumValue(i, &name, &type, &data); ++i) {
                // The current folder follows the process and not the sheet, so it is left out of
                // the comparison. The Cancel test checks that value on its own.
                if (name != u"CurrentDirectory")
                    values.insert(section + u'\\' + name, QByteArray::number(type) + ':' + data);
            }
        }
        return values;
    }

    // Values other than the defaults for every setting the sheet edits (and
    // the others of the sweep), stored and loaded.
    static void StoreOtherValues()
    {
        // The values are written straight to the globals, without the sheet and its checks, so
        // they have to be ones the sheet would accept. For instance, 120 lies within 1 to 200 for
        // the male age, 0 within 0 to 10 for the days between multiple births, and 9000 within 0
        // to 10000 for the days before burial. A value out of range would make OK refuse or change
        // it, and the comparison of the stores would fail for the wrong reason.
        g_bAutoOpen = false;
        g_nAutoSelect = 3;
        g_bShowTip = false;
        g_nCurrentTipNo = 7;
        g_bShowToolbar = true;
        g_nInputSupport = 1;
        g_bFrameMaximized = false;
        g_nFrameWidth = 1000;
        g_strLinkPageDirectory = QStringLiteral("C:\\Länkar");
        g_nLinkPageView = 2;
        g_bCatalogShowBookmark = true;
        g_bCatalogShowRelation = false;
        g_bCatalogShowSex = false;
        DiagramSettingsType& d = g_diagramSettings;
        d.m_bShowEvents = false;
        d.m_bShowYears = true;
        d.m_bShowDates = false;
        d.m_bShowSymbols = false;
        d.m_bShowPhoto = false;
        d.m_bShowCompactName = true;
        d.m_bShowCauseOfDeath = true;
        d.m_nBoxColor = RGB(250, 240, 200);
        d.m_nTextColor = RGB(0, 0, 128);
        d.m_strFontFace = QStringLiteral("DejaVu Serif");
        d.m_nFontSize = 13;
        d.m_nMaxGenerations = 9;
        g_nDateInputFormat = 5;
        g_bDateLeadingZeroes = false;
        g_nDateOutputFormat = 9;
        g_bDateOutputLeadingZeroes = false;
        g_personIdentification = CPersonIdentification(CPersonIdentification::GivenNamesFirst,
                                                       CPersonIdentification::BirthDate);
        g_nMaxMaleAge = 120;
        g_nMaxDaysBetweenMultipleChildbirths = 0;
        g_nMaxFemaleDaysBetweenDeathAndBurial = 9000;
        g_bShowFlag0 = !g_bShowFlag0;
        g_colorFlag0 = RGB(1, 2, 3);
        g_nPlaceDisplayMode = 1;
        // Saving and then loading again makes the globals hold what the load makes of the stored
        // values. Whatever the sheet copies when it opens thus comes from the store, as it would
        // in a later session.
        SaveProgramSettings();
        LoadProgramSettings();
    }

    QString m_folder;
};

} // namespace

// ---------------------------------------------------------------- the sheet

TEST_F(SettingsSheet, CaptionTabsAndTheFirstPageByName)
{
    struct Case {
        const char* name;
        int page;
    };
    // The names are compared exactly: "Limits" opens page 5, but "limits" falls back to page 0, as
    // do an unknown name and an empty one. The names are separate from the tab texts; "Startup"
    // leads to the tab "Program".
    const Case cases[] = {{"Startup", 0}, {"Catalog", 1}, {"Diagram", 2}, {"Date", 3}, {"Place", 4},
                          {"Limits", 5},  {"Flags", 6},   {"limits", 0},  {"Symbols", 0}, {"", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int shown = -1;
        QStringList tabs;
        QString caption;
        bool icon = false;
        // The lambda just notes what it sees and cancels. The comparisons come after the sheet is
        // gone, so a failure among them cannot leave it open.
        EXPECT_FALSE(RunSheet(QString::fromUtf8(c.name), [&](CSimplePropertySheet& sheet) {
            shown = sheet.GetActiveIndex();
            caption = sheet.windowTitle();
            icon = !sheet.windowIcon().isNull();
            for (int i = 0; i < sheet.GetTabBar()->count(); ++i)
                tabs << sheet.GetTabBar()->tabText(i);
            Press(sheet, Platform::IDCANCEL);
        }));
        EXPECT_EQ(shown, c.page);
        EXPECT_EQ(caption, QStringLiteral("Inställningar för Ovrelund"));
        EXPECT_TRUE(icon);
        EXPECT_EQ(tabs, QStringList({"Program", "Katalog", "Diagram", "Datum", "Platser", "Åldersgränser", "Färgmarkeringar"}));
    }
}

TEST_F(SettingsSheet, OkWithoutAClickLeavesEveryStoredValueAsItWas)
{
    StoreOtherValues();
    const QMap<QString, QByteArray> before = Store();
    // Two empty maps would be equal as well. The lower limit shows that the store really was
    // filled before the comparisons below are taken as proof.
    ASSERT_GT(before.size(), 50);
    // Pages never opened apply what they copied; pages only looked at too.
    EXPECT_TRUE(RunSheet(QStringLiteral("Startup"), [](CSimplePropertySheet& sheet) { Press(sheet, Platform::IDOK); }));
    EXPECT_EQ(Store(), before);
    // The first run shows page 0 alone and presses OK. This one visits each page in turn, so that
    // filling the controls and leaving the page are also shown to change no value.
    EXPECT_TRUE(RunSheet(QStringLiteral("Startup"), [](CSimplePropertySheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i)
            sheet.SetActivePage(i);
        Press(sheet, Platform::IDOK);
    }));
    EXPECT_EQ(Store(), before);
}

TEST_F(SettingsSheet, EveryControlChangedIsStoredOnOk)
{
    // The dialog is given the colour the button has now, and the answer depends on it. The box
    // starts white and becomes (200, 220, 240); the text and the mark start with other colours and
    // become (10, 20, 30). Mixing up the box and text buttons would therefore show in the stored
    // values.
    CColorButton::SetColorDialog([](QColor& colour) {
        colour = colour == QColor(Qt::white) ? QColor(200, 220, 240) : QColor(10, 20, 30);
        return true;
    });
    EXPECT_TRUE(RunSheet(QStringLiteral("Startup"), [](CSimplePropertySheet& sheet) {
        auto* program = Open<CSettingsProgramPage>(sheet, 0);
        Click(program, IDC_SETTINGS_SHOW_TIP);
        // The list is set before the click that turns AutoOpen off, because that click greys the
        // list. The selection is still expected in the store as AutoSelect 2.
        program->GetDlgItemAs<QComboBox>(int(IDC_SETTINGS_AUTO_SELECT))->setCurrentIndex(2);
        Click(program, IDC_SETTINGS_AUTO_OPEN);
        Click(program, IDC_SETTINGS_INPUT_NONE);

        auto* catalog = Open<CSettingsCatalogPage>(sheet, 1);
        // The first two are radio buttons and give Identification.Name 1 and Identification.Date
        // 2. The other three are check boxes that toggle from their defaults: the bookmark goes
        // from off to on, the relation and the sex from on to off.
        for (uint32_t id : {IDC_SETTINGS_SURNAME_FIRST, IDC_SETTINGS_BIRTH_DATE, IDC_SETTINGS_SHOW_BOOKMARK,
                            IDC_SETTINGS_SHOW_RELATION, IDC_SETTINGS_SHOW_SEX})
            Click(catalog, id);

        auto* diagram = Open<CSettingsDiagramPage>(sheet, 2);
        // A click on the years also turns the full dates off: ShowDates is expected as 0 below
        // although no click here names it. ShowCompactName and ShowCauseOfDeath start unticked, so
        // they end as 1 where the other toggled boxes end as 0.
        for (uint32_t id : {IDC_SETTINGS_SHOW_YEARS, IDC_SETTINGS_SHOW_SYMBOLS, IDC_SETTINGS_SHOW_PLACES,
                            IDC_SETTINGS_SHOW_PHOTO, IDC_SETTINGS_SHOW_SEX, IDC_SETTINGS_SHOW_REFERENCE_NO,
                            IDC_SETTINGS_SHOW_TITLE, IDC_SETTINGS_SHOW_COMPACT_NAME, IDC_SETTINGS_SHOW_OCCUPATION,
                            IDC_SETTINGS_SHOW_AGE, IDC_SETTINGS_SHOW_CAUSE_OF_DEATH, IDC_SETTINGS_BOX_COLOR,
                            IDC_SETTINGS_TEXT_COLOR, IDC_SETTINGS_SHOW_EVENTS})
            Click(diagram, id);
        CFontComboBox* fonts = diagram->GetFontList();
        // findText gives -1 when the font is not installed, which clears the selection instead of
        // choosing a font. The test therefore needs DejaVu Sans Mono on the machine.
        fonts->setCurrentIndex(fonts->findText(QStringLiteral("DejaVu Sans Mono")));
        // The slider holds the number of generations; the 17 comes back as MaxGenerations below.
        diagram->GetSlider()->setValue(17);

        auto* date = Open<CSettingsDatePage>(sheet, 3);
        // The position of a radio button is not the stored format. Input radio 4 is stored as
        // format 2 and output radio 11 as format 9, which are the numbers expected below.
        // DatePageExamplesAndGreyedBoxes has the whole mapping.
        Click(date, IDC_SETTINGS_INPUT_FORMATS[4]);
        Click(date, IDC_SETTINGS_OUTPUT_FORMATS[11]);
        Click(date, IDC_SETTINGS_INPUT_ZEROES);
        auto* place = Open<CSettingsPlacePage>(sheet, 4);
        Click(place, IDC_SETTINGS_PLACE_MIRRORED);
        auto* flags = Open<CSettingsFlagsPage>(sheet, 6);
        Click(flags, IDC_SETTINGS_SHOW_FLAG);
        Click(flags, IDC_SETTINGS_FLAG_COLOR);
        Press(sheet, Platform::IDOK);
    }));
    struct Expected {
        const char* section;
        const char* name;
        int32_t value;
    };
    const Expected expected[] = {
        {"Startup", "ShowTip", 0},
        {"Startup", "AutoOpen", 0},
        {"Startup", "AutoSelect", 2},
        {"Program", "InputSupport", 0},
        {"Person", "Identification.Name", 1},
        {"Person", "Identification.Date", 2},
        {"Catalog", "Bookmark", 1},
        {"Catalog", "ShowRelationToMainPerson", 0},
        {"Catalog", "Sex", 0},
        {"Diagram", "ShowEvents", 0},
        {"Diagram", "ShowYears", 1},
        {"Diagram", "ShowDates", 0},
        {"Diagram", "ShowSymbols", 0},
        {"Diagram", "ShowPlaces", 0},
        {"Diagram", "ShowPhoto", 0},
        {"Diagram", "ShowSex", 0},
        {"Diagram", "ShowReferenceNo", 0},
        {"Diagram", "ShowTitle", 0},
        {"Diagram", "ShowCompactName", 1},
        {"Diagram", "ShowOccupation", 0},
        {"Diagram", "ShowAge", 0},
        {"Diagram", "ShowCauseOfDeath", 1},
        {"Diagram", "BoxColor", int32_t(RGB(200, 220, 240))},
        {"Diagram", "TextColor", int32_t(RGB(10, 20, 30))},
        {"Diagram", "MaxGenerations", 17},
        {"Date", "Format", 2},
        {"Date", "LeadingZeroes", 0},
        {"Date", "OutputFormat", 9},
        {"Place", "Identification", 1},
        {"Person", "ShowFlag0", 0},
        {"Person", "ColorFlag0", int32_t(RGB(10, 20, 30))},
    };
    // The values are read from the store and not from the globals. The globals could be right
    // without a save having taken place.
    for (const Expected& e : expected)
        EXPECT_EQ(ReadDword(QString::fromUtf8(e.section), QString::fromUtf8(e.name)), e.value)
            << e.section << "\\" << e.name;
    EXPECT_EQ(RegReadString(QStringLiteral("Diagram"), MakeStringType(u"FontFace"), QString()),
              QStringLiteral("DejaVu Sans Mono"));
}

namespace {

// What the user tries on the pages, wherever it is read: the values in force
// or the store.
struct PageValues {
    // There is one field for each of the seven pages, so a page that fails to apply or to put back
    // its value shows up by name in the message. The functions below fill the struct by position;
    // a new field needs its place in both, in PrintTo and in the constants of the test.
    bool showTip;
    int32_t nameOrder;
    int32_t outputFormat;
    bool showAge;
    int32_t placeMode;
    int32_t maxFemaleAge;
    bool showFlag;
    bool operator==(const PageValues&) const = default;
};

// GoogleTest finds this through the type's own namespace and uses it in failure messages. Without
// it a mismatch would be printed as raw bytes.
void PrintTo(const PageValues& v, std::ostream* os)
{
    *os << "tip " << v.showTip << ", name order " << v.nameOrder << ", output format " << v.outputFormat
        << ", age " << v.showAge << ", places " << v.placeMode << ", max female age " << v.maxFemaleAge
        << ", flag " << v.showFlag;
}

PageValues PageValuesInForce()
{
    return {g_bShowTip,          g_personIdentification.m_nNameOrder, g_nDateOutputFormat, g_diagramSettings.m_bShowAge,
            g_nPlaceDisplayMode, g_nMaxFemaleAge,                     g_bShowFlag0};
}

PageValues PageValuesStored()
{
    // The order follows the fields of PageValues. The `!= 0` is needed for the bool fields, since
    // braces do not allow an integer to be narrowed to bool.
    return {ReadDword(u"Startup"_qs, u"ShowTip"_qs) != 0, ReadDword(u"Person"_qs, u"Identification.Name"_qs),
            ReadDword(u"Date"_qs, u"OutputFormat"_qs),    ReadDword(u"Diagram"_qs, u"ShowAge"_qs) != 0,
            ReadDword(u"Place"_qs, u"Identification"_qs), ReadDword(u"Person"_qs, u"MaxFemaleAge"_qs),
            ReadDword(u"Person"_qs, u"ShowFlag0"_qs) != 0};
}

} // namespace

// With values stored, the tip of the day, the links page, the zoom, the
// window and the current folder change elsewhere before the sheet opens;
// then every page is tried. Cancel puts back what the sheet found and leaves
// those choices for the save at exit; OK applies and stores the clicks and
// the choices alike.
TEST_F(SettingsSheet, CancelPutsBackWhatTheSheetFoundAndLeavesChoicesMadeElsewhere)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    // A temporary folder may be reached through a symbolic link, and the system then reports
    // another path for the same place. Both sides of the later comparisons are made canonical for
    // that reason.
    const QString elsewhereFolder = QDir(folder.path()).canonicalPath();
    // The sheet finds the tip box unticked in the tip of the day; on the
    // program page it is ticked again.
    const PageValues found{false, CPersonIdentification::SurnameFirst, 0, true, 0, 130, true};
    // These are the results of the clicks below. Output radio 10 stands for format 8, a click on
    // the ticked age box clears it, and 61 is typed into the limits page.
    const PageValues tried{true, CPersonIdentification::GivenNamesFirst, 8, false, 1, 61, false};
    const struct {
        int button;
        bool applied;
    } cases[] = {{Platform::IDCANCEL, false}, {Platform::IDOK, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.applied ? "OK" : "Cancel");
        // Both rounds start from the same state: an empty tree, default globals, and those
        // defaults saved and loaded. Without this the OK round would start from what the Cancel
        // round saved at its end.
        MainWindowTest::Hkcu().DeleteTree(QStringLiteral("Software\\Tolvhus"));
        ResetSettings();
        SaveProgramSettings();
        LoadProgramSettings();
        // The tip is stored as on and is turned off in memory just below. From there on the store
        // and the globals differ, which lets the test tell "back to what the sheet found" (off)
        // from "loaded again from the store" (on).
        ASSERT_TRUE(PageValuesStored().showTip);
        // Elsewhere, since the last save.
        g_bShowTip = false;
        g_nCurrentTipNo = 5;
        g_nLinkPageView = 2;
        g_strLinkPageDirectory = QStringLiteral("/hem/bilder");
        g_diagramSettings.m_nFontSize = 20;
        g_nFrameX = 333;
        ASSERT_TRUE(QDir::setCurrent(elsewhereFolder));
        ASSERT_EQ(PageValuesInForce(), found);
        // This is taken after the changes above but holds none of them, since nothing has been
        // saved in between. After Cancel the store must still be in this older state.
        const QMap<QString, QByteArray> before = Store();

        EXPECT_EQ(RunSheet(QStringLiteral("Startup"), [&](CSimplePropertySheet& sheet) {
            auto* program = Open<CSettingsProgramPage>(sheet, 0);
            EXPECT_FALSE(Checked(program, IDC_SETTINGS_SHOW_TIP)) << "as the tip of the day left it";
            Click(program, IDC_SETTINGS_SHOW_TIP);
            Click(Open<CSettingsCatalogPage>(sheet, 1), IDC_SETTINGS_GIVEN_NAMES_FIRST);
            Click(Open<CSettingsDatePage>(sheet, 3), IDC_SETTINGS_OUTPUT_FORMATS[10]);
            Click(Open<CSettingsDiagramPage>(sheet, 2), IDC_SETTINGS_SHOW_AGE);
            Click(Open<CSettingsPlacePage>(sheet, 4), IDC_SETTINGS_PLACE_MIRRORED);
            // Opening the flags page next makes this page check its fields; 61 is within 1 to 200,
            // so the change of page goes through.
            Open<CSettingsLimitsPage>(sheet, 5)->GetDlgItemAs<QLineEdit>(1572)->setText(QStringLiteral("61"));
            Click(Open<CSettingsFlagsPage>(sheet, 6), IDC_SETTINGS_SHOW_FLAG);
            Press(sheet, c.button);
        }),
                  c.applied);

        EXPECT_EQ(PageValuesInForce(), c.applied ? tried : found);
        if (c.applied)
            EXPECT_EQ(PageValuesStored(), tried);
        else
            EXPECT_EQ(Store(), before) << "Cancel stores nothing";
        // The choices made elsewhere stay, and the save at exit stores them.
        EXPECT_EQ(g_nCurrentTipNo, 5);
        EXPECT_EQ(g_nLinkPageView, 2);
        EXPECT_EQ(g_strLinkPageDirectory, QStringLiteral("/hem/bilder"));
        EXPECT_EQ(g_diagramSettings.m_nFontSize, 20);
        EXPECT_EQ(g_nFrameX, 333);
        EXPECT_EQ(QDir::current().canonicalPath(), elsewhereFolder);
        // This save stands for the one at exit. After Cancel it is the first to write the unticked
        // tip box, so the stored values now equal `found`; after OK it must not lose what the
        // sheet stored.
        SaveProgramSettings();
        EXPECT_EQ(PageValuesStored(), c.applied ? tried : found);
        EXPECT_EQ(ReadDword(u"Startup"_qs, u"CurrentTipNo"_qs), 5);
        EXPECT_EQ(ReadDword(u"LinkPage"_qs, u"View"_qs), 2);
        EXPECT_EQ(RegReadString(u"LinkPage"_qs, MakeStringType(u"Directory"), QString()), u"/hem/bilder"_qs);
        EXPECT_EQ(ReadDword(u"Diagram"_qs, u"FontSize"_qs), 20);
        EXPECT_EQ(ReadDword(u"Geometry"_qs, u"FrameX"_qs), 333);
        EXPECT_EQ(QDir(RegReadString(u"Startup"_qs, MakeStringType(u"CurrentDirectory"), QString())).canonicalPath(),
                  elsewhereFolder);
        // The process has to leave the temporary folder before `folder` removes it at the end of
        // the test, and the next round should start from the usual place.
        QDir::setCurrent(m_folder);
    }
}

// ---------------------------------------------------------------- pages

TEST_F(SettingsSheet, ProgramPage)
{
    // This goes into the global after the load, so the page itself has to cope with a number that
    // none of its four entries carries.
    g_nAutoSelect = 7; // out of range: the main person
    // The test does not hand this object to the sheet; the page finds the application by itself
    // when it clears the list. It has to stay alive while both sheets are open.
    CApplication app;
    app.GetRecentFileList().Add(QStringLiteral("/arkiv/a.ovl"));
    app.GetRecentFileList().Add(QStringLiteral("/arkiv/b.ovl"));
    app.GetRecentFileList().Add(QStringLiteral("/arkiv/c.ovl"));
    // The entry at position 0 is noted instead of naming a file, so the test does not depend on
    // whether Add puts new files first or last. Clearing the list keeps exactly this one of the
    // three.
    const QString first = app.GetRecentFileList().GetAt(0);
    EXPECT_FALSE(RunSheet(QStringLiteral("Startup"), [&](CSimplePropertySheet& sheet) {
        auto* page = Open<CSettingsProgramPage>(sheet, 0);
        auto* list = page->GetDlgItemAs<QComboBox>(int(IDC_SETTINGS_AUTO_SELECT));
        ASSERT_EQ(list->count(), 4);
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(list->itemData(i).toInt(), i);
        EXPECT_EQ(list->currentText(), QStringLiteral("Huvudpersonen"));
        EXPECT_TRUE(Checked(page, IDC_SETTINGS_AUTO_OPEN));
        EXPECT_TRUE(list->isEnabled());
        list->setCurrentIndex(3);
        Click(page, IDC_SETTINGS_AUTO_OPEN);
        EXPECT_FALSE(list->isEnabled());
        EXPECT_EQ(list->currentIndex(), 3) << "keeps its selection";
        // The page's member already holds 3 while the sheet is still open and the list is greyed,
        // so it does not wait for OK.
        EXPECT_EQ(page->m_nAutoSelect, 3);
        const struct {
            uint32_t radio;
            int32_t value;
        } radios[] = {{IDC_SETTINGS_INPUT_NONE, 0}, {IDC_SETTINGS_INPUT_LIST, 1}, {IDC_SETTINGS_INPUT_COMPLETION, 2}};
        for (const auto& r : radios) {
            Click(page, r.radio);
            EXPECT_EQ(page->m_nInputSupport, r.value) << r.radio;
        }
        Click(page, IDC_SETTINGS_CLEAR_RECENT);
        EXPECT_EQ(app.GetRecentFileList().GetCount(), 1) << "at once";
        Press(sheet, Platform::IDCANCEL);
    }));
    EXPECT_EQ(app.GetRecentFileList().GetCount(), 1) << "Cancel does not bring them back";
    EXPECT_EQ(app.GetRecentFileList().GetAt(0), first);

    // The first sheet was cancelled, so AutoOpen is still on and this one click turns it off,
    // which greys the list. The entry chosen just before must be saved all the same: 1, not the 3
    // that was tried and dropped earlier.
    EXPECT_TRUE(RunSheet(QStringLiteral("Startup"), [&](CSimplePropertySheet& sheet) {
        auto* page = Open<CSettingsProgramPage>(sheet, 0);
        page->GetDlgItemAs<QComboBox>(int(IDC_SETTINGS_AUTO_SELECT))->setCurrentIndex(1);
        Click(page, IDC_SETTINGS_AUTO_OPEN);
        Press(sheet, Platform::IDOK);
    }));
    EXPECT_EQ(ReadDword(QStringLiteral("Startup"), QStringLiteral("AutoSelect")), 1) << "saved from a disabled list";
    EXPECT_EQ(ReadDword(QStringLiteral("Startup"), QStringLiteral("AutoOpen")), 0);
}

TEST_F(SettingsSheet, CatalogPageShowsTheSamplePersonAsTheNamingSays)
{
    // The sample starts without dates and with the given names first, and with the three symbols
    // shown. The clicks below change one thing at a time from this state.
    g_personIdentification = CPersonIdentification(CPersonIdentification::GivenNamesFirst,
                                                   CPersonIdentification::NoDates);
    g_bCatalogShowBookmark = g_bCatalogShowRelation = g_bCatalogShowSex = true;
    EXPECT_FALSE(RunSheet(QStringLiteral("Catalog"), [](CSimplePropertySheet& sheet) {
        auto* page = Open<CSettingsCatalogPage>(sheet, 1);
        CStaticTextCtrl* example = page->GetExample();
        ASSERT_NE(example, nullptr);
        EXPECT_EQ(example->text(), QStringLiteral("  Carl Johan Lindqvist"));
        EXPECT_TRUE(example->font().bold());
        // 1.3 times the height of the control's own font.
        EXPECT_EQ(example->GetLogFont().lfHeight, static_cast<int32_t>(CStaticTextCtrl().GetLogFont().lfHeight * 1.3));
        // The height above belongs to the control's own font record. This makes sure that the Qt
        // font it draws with has changed as well.
        EXPECT_NE(example->font().pixelSize(), CStaticTextCtrl().font().pixelSize());

        Click(page, IDC_SETTINGS_SURNAME_FIRST);
        Click(page, IDC_SETTINGS_LIFE_YEARS);
        EXPECT_EQ(example->text(), QStringLiteral("  Lindqvist, Carl Johan (1867 - 1932)"));

        QWidget* bookmark = page->GetDlgItem(int(IDC_SETTINGS_BOOKMARK_ICON));
        QWidget* relation = page->GetDlgItem(int(IDC_SETTINGS_RELATION_ICON));
        QWidget* sex = page->GetDlgItem(int(IDC_SETTINGS_SEX_ICON));
        // Position and width are taken while the three symbols are visible, and the test counts on
        // their equal width. With a left edge of 20 and a width of 16, the name starts at 68 with
        // three symbols, at 52 with two and at 20 with none.
        const int left = bookmark->x();
        const int step = bookmark->width();
        EXPECT_EQ(example->x(), left + 3 * step);
        Click(page, IDC_SETTINGS_SHOW_BOOKMARK);
        EXPECT_TRUE(bookmark->isHidden());
        EXPECT_EQ(relation->x(), left) << "a hidden symbol takes no room";
        EXPECT_EQ(sex->x(), left + step);
        EXPECT_EQ(example->x(), left + 2 * step);
        Click(page, IDC_SETTINGS_SHOW_RELATION);
        Click(page, IDC_SETTINGS_SHOW_SEX);
        EXPECT_TRUE(relation->isHidden() && sex->isHidden());
        EXPECT_EQ(example->x(), left) << "the name starts where the bookmark was";
        Press(sheet, Platform::IDCANCEL);
    }));
    // Given names first and no dates are both 0. The clicks had moved to surname first with life
    // years, so finding 0 in both fields shows that Cancel undid them.
    EXPECT_EQ(g_personIdentification.m_nNameOrder, 0) << "the naming the sheet found again";
    EXPECT_EQ(g_personIdentification.m_nDateMode, 0);
}

TEST_F(SettingsSheet, DatePageExamplesAndGreyedBoxes)
{
    struct Mapping {
        int32_t index;
        int32_t input;
        int32_t output;
    };
    // For the same radio button the two groups can mean different formats: position 1 is input
    // format 5 but output format 10. Positions 7 to 11 have an output format of their own and give
    // 0 for the input. Positions 12 and -1, outside both groups, give format 0.
    const Mapping mappings[] = {{0, 0, 0},  {1, 5, 10}, {2, 1, 1}, {3, 6, 11}, {4, 2, 2},  {5, 4, 4},  {6, 3, 3},
                                {7, 0, 6},  {8, 0, 7},  {9, 0, 5}, {10, 0, 8}, {11, 0, 9}, {12, 0, 0}, {-1, 0, 0}};
    for (const Mapping& m : mappings) {
        EXPECT_EQ(CSettingsDatePage::InputFormatFromRadio(m.index), m.input) << m.index;
        EXPECT_EQ(CSettingsDatePage::OutputFormatFromRadio(m.index), m.output) << m.index;
    }
    g_nDateInputFormat = 0;
    g_nDateOutputFormat = 0;
    g_bDateLeadingZeroes = g_bDateOutputLeadingZeroes = true;
    EXPECT_FALSE(RunSheet(QStringLiteral("Date"), [](CSimplePropertySheet& sheet) {
        auto* page = Open<CSettingsDatePage>(sheet, 3);
        EXPECT_EQ(page->GetInputExample()->text(), QStringLiteral("  1832-02-24"));
        EXPECT_EQ(page->GetOutputExample()->text(), QStringLiteral("  1832-02-24"));
        // The labels are compared with the name of the format that the same position selects. A
        // button moved on the page without its entry in the mapping would show one format and
        // choose another.
        for (int i = 0; i < CSettingsDatePage::InputRadioCount; ++i)
            EXPECT_EQ(page->GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_INPUT_FORMATS[i]))->text(),
                      GetDateInputFormatName(CSettingsDatePage::InputFormatFromRadio(i)));
        for (int i = 0; i < CSettingsDatePage::OutputRadioCount; ++i)
            EXPECT_EQ(page->GetDlgItemAs<QAbstractButton>(int(IDC_SETTINGS_OUTPUT_FORMATS[i]))->text(),
                      GetDateOutputFormatName(CSettingsDatePage::OutputFormatFromRadio(i)));

        Click(page, IDC_SETTINGS_INPUT_FORMATS[5]); // DD.MM.ÅÅÅÅ
        EXPECT_EQ(page->GetInputExample()->text(), QStringLiteral("  24.02.1832"));
        Click(page, IDC_SETTINGS_INPUT_ZEROES);
        EXPECT_EQ(page->GetInputExample()->text(), QStringLiteral("  24.2.1832")) << "at once";
        // Written as ÅÅÅÅMMDD the date has no separators, so a day or month without its zero could
        // not be told apart: 1832224 instead of 18320224. The box for leading zeroes is therefore
        // greyed for this format, and for the input group alone.
        Click(page, IDC_SETTINGS_INPUT_FORMATS[3]); // ÅÅÅÅMMDD
        EXPECT_FALSE(Enabled(page, IDC_SETTINGS_INPUT_ZEROES));
        EXPECT_TRUE(Enabled(page, IDC_SETTINGS_OUTPUT_ZEROES));
        Click(page, IDC_SETTINGS_OUTPUT_FORMATS[3]); // output format 11
        EXPECT_FALSE(Enabled(page, IDC_SETTINGS_OUTPUT_ZEROES));
        EXPECT_EQ(page->GetOutputExample()->text(), QStringLiteral("  18320224"));
        // Going back to a format with separators must enable the box again, not just grey it once.
        Click(page, IDC_SETTINGS_OUTPUT_FORMATS[1]); // output format 10
        EXPECT_TRUE(Enabled(page, IDC_SETTINGS_OUTPUT_ZEROES));
        EXPECT_TRUE(Checked(page, IDC_SETTINGS_INPUT_FORMATS[3])) << "the two groups are separate";
        Press(sheet, Platform::IDCANCEL);
    }));
}

TEST_F(SettingsSheet, PlacePageShowsAStoredTwoAsEnteredAndSavesIt)
{
    // The 2 is written past the settings code, which the page could not produce: it knows 0 for as
    // entered and 1 for mirrored. The load takes the 2 in, the page shows it as entered, and OK
    // replaces it by 0.
    MainWindowTest::Raw(QStringLiteral("Place"))
        .SetValue(QStringLiteral("Identification"), Platform::REG_DWORD, MainWindowTest::Dword(2));
    LoadProgramSettings();
    EXPECT_TRUE(RunSheet(QStringLiteral("Place"), [](CSimplePropertySheet& sheet) {
        auto* page = Open<CSettingsPlacePage>(sheet, 4);
        EXPECT_TRUE(Checked(page, IDC_SETTINGS_PLACE_AS_ENTERED));
        EXPECT_FALSE(Checked(page, IDC_SETTINGS_PLACE_MIRRORED));
        Press(sheet, Platform::IDOK);
    }));
    EXPECT_EQ(ReadDword(QStringLiteral("Place"), QStringLiteral("Identification")), 0);
}

TEST_F(SettingsSheet, LimitsAreCheckedWhenThePageIsLeft)
{
    AppTest::BoxScript script;
    struct Case {
        uint32_t field;
        const char* text;
        const char* message; // empty: accepted
    };
    // The rows for a field build on each other, since the sheet stays open throughout. Field 1571
    // is set back to 100 after each refusal and ends with the accepted 200; 1811 has just a
    // refused row and ends with 100. Both numbers are checked after the sheet closes. The text is
    // tested before the range: "-3" gets the message about a positive number, not the one about 1
    // to 200.
    const Case cases[] = {
        {1571, "0", "Ange ett heltal mellan 1 och 200."},
        {1571, "201", "Ange ett heltal mellan 1 och 200."},
        {1571, "abc", "Ange ett positivt heltal."},
        {1571, "-3", "Ange ett positivt heltal."},
        {1571, "200", ""},
        {1812, "0", ""},
        {1812, "11", "Ange ett heltal mellan 0 och 10."},
        {1811, "501", "Ange ett heltal mellan 1 och 500."},
        {1822, "10000", ""},
        {1822, "10001", "Ange ett heltal mellan 0 och 10000."},
    };
    EXPECT_TRUE(RunSheet(QStringLiteral("Limits"), [&](CSimplePropertySheet& sheet) {
        auto* page = dynamic_cast<CSettingsLimitsPage*>(sheet.GetActivePage());
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->GetDlgItemAs<QLineEdit>(1571)->text(), QStringLiteral("130"));
        EXPECT_EQ(page->GetDlgItemAs<QLineEdit>(1578)->text(), QStringLiteral("60"));
        for (const Case& c : cases) {
            SCOPED_TRACE(QStringLiteral("%1 %2").arg(c.field).arg(QString::fromUtf8(c.text)).toStdString());
            // The script collects boxes over the whole test. Emptying it here makes the list below
            // hold the messages of this row alone.
            script.boxes.clear();
            auto* edit = page->GetDlgItemAs<QLineEdit>(int(c.field));
            edit->setText(QString::fromUtf8(c.text));
            const bool left = sheet.SetActivePage(0);
            if (*c.message) {
                EXPECT_FALSE(left) << "the page stays";
                EXPECT_EQ(sheet.GetActiveIndex(), 5);
                EXPECT_EQ(script.Texts(), QStringList{QString::fromUtf8(c.message)});
                // focusWidget() names the child that holds the sheet's focus even if the window
                // itself is not active, so the check also works offscreen. The field at fault has
                // the focus, ready to be corrected.
                EXPECT_EQ(sheet.focusWidget(), edit);
                // Back to a value that passes (the one the field ends with).
                edit->setText(c.field == 1812 ? QStringLiteral("0") : c.field == 1822 ? QStringLiteral("10000")
                                                                                      : QStringLiteral("100"));
            } else {
                EXPECT_TRUE(left);
                EXPECT_TRUE(script.boxes.empty());
            }
            // An accepted row has moved to page 0 and must come back, because the next row types
            // into the limits page. After a refusal the sheet is still on page 5.
            sheet.SetActivePage(5);
        }
        // OK checks the page too.
        page->GetDlgItemAs<QLineEdit>(1572)->setText(QStringLiteral("0"));
        script.boxes.clear();
        // The first OK is refused because of the 0, and click() returns with the sheet still open.
        // The second one, with 115, closes it; without it the sheet would stay up until the safety
        // timer.
        Press(sheet, Platform::IDOK);
        EXPECT_EQ(script.Texts(), QStringList{QStringLiteral("Ange ett heltal mellan 1 och 200.")});
        EXPECT_TRUE(sheet.isVisible()) << "the sheet stays open";
        page->GetDlgItemAs<QLineEdit>(1572)->setText(QStringLiteral("115"));
        Press(sheet, Platform::IDOK);
    }));
    EXPECT_EQ(g_nMaxMaleAge, 200);
    EXPECT_EQ(g_nMaxFemaleAge, 115);
    EXPECT_EQ(g_nMaxDaysBetweenMultipleChildbirths, 0);
    EXPECT_EQ(g_nMaxFemaleDaysBetweenDeathAndBurial, 10000);
    EXPECT_EQ(ReadDword(QStringLiteral("Person"), QStringLiteral("MaxFemaleAge")), 115);
    EXPECT_EQ(ReadDword(QStringLiteral("Person"), QStringLiteral("MinDaysBetweenChildbirths")), 100);
}

TEST_F(SettingsSheet, ColourMarksRemovedAtOnceAndNotUndoneByCancel)
{
    CPerson* anna = AddPerson(QStringLiteral("Anna"), 1);
    CPerson* erik = AddPerson(QStringLiteral("Erik"), 0);
    // The flags are bits, and the page removes the mark it has selected, which is the first, bit
    // 0. Anna goes from 0x03 to 0x02 and keeps her second mark; Erik goes from 0x01 to 0x00.
    anna->SetFlags(0x03);
    erik->SetFlags(0x01);
    // Adding the persons may have marked the document as changed. Clearing that here lets the
    // later checks tell whether removing the marks changed it.
    doc->SetModifiedFlag(false);
    AppTest::BoxScript script;
    // The answers are used up in order: the first click gets No and must leave the marks alone,
    // the second gets Yes. The marks belong to the document and not to the settings, so the Cancel
    // that follows does not bring them back.
    script.answers = {Platform::BoxButton::No, Platform::BoxButton::Yes};
    EXPECT_FALSE(RunSheet(QStringLiteral("Flags"), [&](CSimplePropertySheet& sheet) {
        auto* page = Open<CSettingsFlagsPage>(sheet, 6);
        EXPECT_TRUE(Enabled(page, IDC_SETTINGS_REMOVE_MARKS));
        Click(page, IDC_SETTINGS_REMOVE_MARKS);
        EXPECT_EQ(anna->GetFlags(), 0x03) << "No leaves every mark";
        EXPECT_FALSE(doc->IsModified());
        Click(page, IDC_SETTINGS_REMOVE_MARKS);
        Press(sheet, Platform::IDCANCEL);
    }));
    ASSERT_EQ(script.boxes.size(), 2u);
    EXPECT_EQ(script.boxes[0].text, QStringLiteral("Vill du ta bort markeringen för samtliga personer?"));
    EXPECT_EQ(script.boxes[0].defaultButton, Platform::BoxButton::No);
    EXPECT_EQ(anna->GetFlags(), 0x02);
    EXPECT_EQ(erik->GetFlags(), 0x00);
    EXPECT_TRUE(doc->IsModified());

    SetReadOnly(true);
    EXPECT_FALSE(RunSheet(QStringLiteral("Flags"), [&](CSimplePropertySheet& sheet) {
        auto* page = Open<CSettingsFlagsPage>(sheet, 6);
        EXPECT_FALSE(Enabled(page, IDC_SETTINGS_REMOVE_MARKS));
        // The button is greyed, and a click on it would be ignored by Qt, proving nothing about
        // the handler. Calling the handler directly shows that it refuses by itself; the number of
        // boxes stays at 2.
        page->OnRemoveMarks();
        Press(sheet, Platform::IDCANCEL);
    }));
    EXPECT_EQ(script.boxes.size(), 2u) << "nothing is asked for a read-only archive";
    SetReadOnly(false);
}

// ---------------------------------------------------------------- the command

TEST_F(SettingsSheet, TheCommandSortsAgainAfterANewNamingAndRefreshesTheViewsAfterOkAndCancel)
{
    CHintView view;
    doc->AddView(&view);
    // The naming is set before the persons are added, because the archive is sorted by it. Surname
    // first gives Andersson before Östberg, as Ö comes last in Swedish, and so Örjan before Anna.
    // Given names first turns the two around, which makes the new sorting visible with just two
    // persons.
    g_personIdentification = CPersonIdentification(CPersonIdentification::SurnameFirst,
                                                   CPersonIdentification::LifeYears);
    SaveProgramSettings();
    AddPerson(QStringLiteral("Örjan"), 0, QStringLiteral("Andersson"));
    AddPerson(QStringLiteral("Anna"), 1, QStringLiteral("Östberg"));
    auto names = [] {
        QStringList list;
        for (uint32_t i = 0; i < GetPersons()->GetCount(); ++i)
            list << GetPersons()->GetAt(i)->GetGivenNames();
        return list;
    };
    ASSERT_EQ(names(), QStringList({"Örjan", "Anna"}));

    bool cancel = true;
    auto answer = [&](CSimplePropertySheet& sheet) {
        auto* catalog = Open<CSettingsCatalogPage>(sheet, 1);
        Click(catalog, IDC_SETTINGS_GIVEN_NAMES_FIRST);
        Press(sheet, cancel ? Platform::IDCANCEL : Platform::IDOK);
    };
    int shownPage = -1;
    // The result of Answer is dropped here: it is what ExecuteCommand returns and not the choice
    // between OK and Cancel. The same lambda serves both rounds, as it reads `cancel` by reference
    // when the sheet is up.
    Answer([&] { return Platform::ExecuteCommand(doc.get(), ID_PROGRAM_SETTINGS); },
           [&](CSimplePropertySheet& sheet) {
               shownPage = sheet.GetActiveIndex();
               answer(sheet);
           });
    EXPECT_EQ(shownPage, 0);
    EXPECT_EQ(view.hints, QList<int>({HintTextsChanged})) << "after Cancel the views only draw again";
    EXPECT_EQ(names(), QStringList({"Örjan", "Anna"}));

    cancel = false;
    view.hints.clear();
    Answer([&] { return Platform::ExecuteCommand(doc.get(), ID_DIAGRAM_SETTINGS); },
           [&](CSimplePropertySheet& sheet) {
               shownPage = sheet.GetActiveIndex();
               answer(sheet);
           });
    EXPECT_EQ(shownPage, 2);
    // One single hint is expected: after OK the views rebuild everything, where after Cancel they
    // got HintTextsChanged and kept their state.
    EXPECT_EQ(view.hints, QList<int>({HintAll}));
    EXPECT_EQ(names(), QStringList({"Anna", "Örjan"})) << "sorted by the new naming";
    // The view lives on this function's stack, so the document has to let go of it before the
    // function returns.
    doc->RemoveView(&view);
}

namespace {

// What the user tries on the catalog, date and diagram pages, wherever it is
// read: the values in force, the sheet's controls or the store.
struct Tried {
    int32_t nameOrder;
    int32_t outputFormat;
    bool showAge;
    COLORREF boxColor;
    bool operator==(const Tried&) const = default;
};

void PrintTo(const Tried& t, std::ostream* os)
{
    *os << "name order " << t.nameOrder << ", output format " << t.outputFormat << ", age " << t.showAge
        << ", box colour " << QString::number(t.boxColor, 16).toStdString();
}

} // namespace

TEST_F(SettingsSheet, CancelInAFirstSessionPutsBackEveryTriedValueAndKeepsWhatTheViewsShowOkKeepsAndStoresThem)
{
    // A first session: nothing is stored yet.
    ASSERT_TRUE(Store().isEmpty());
    const Tried defaults{CPersonIdentification::SurnameFirst, 0, true, RGB(255, 255, 255)};
    // "Förnamn efternamn", "mån DD, ÅÅÅÅ", "Ålder" cleared, an orange box.
    const Tried tried{CPersonIdentification::GivenNamesFirst, 8, false, RGB(255, 128, 0)};
    CColorButton::SetColorDialog([](QColor& colour) {
        colour = QColor(255, 128, 0);
        return true;
    });
    const auto inForce = [] {
        return Tried{g_personIdentification.m_nNameOrder, g_nDateOutputFormat, g_diagramSettings.m_bShowAge,
                     g_diagramSettings.m_nBoxColor};
    };
    const auto stored = [] {
        return Tried{ReadDword(u"Person"_qs, u"Identification.Name"_qs), ReadDword(u"Date"_qs, u"OutputFormat"_qs),
                     ReadDword(u"Diagram"_qs, u"ShowAge"_qs) != 0, COLORREF(ReadDword(u"Diagram"_qs, u"BoxColor"_qs))};
    };
    // The sheet opened again, as it shows the values.
    const auto onTheSheet = [] {
        // The values are read from the controls and not from the globals, so this shows what a
        // user would see. The sheet is cancelled again, which leaves the settings as they were and
        // allows the call at any point of the test.
        Tried shown{};
        EXPECT_FALSE(RunSheet(QStringLiteral("Catalog"), [&](CSimplePropertySheet& sheet) {
            auto* catalog = Open<CSettingsCatalogPage>(sheet, 1);
            shown.nameOrder = Checked(catalog, IDC_SETTINGS_SURNAME_FIRST) ? CPersonIdentification::SurnameFirst
                                                                            : CPersonIdentification::GivenNamesFirst;
            auto* date = Open<CSettingsDatePage>(sheet, 3);
            // If no output radio is checked this stays -1, which is no format, and the comparison
            // fails. Starting from 0 would pass for the default format.
            shown.outputFormat = -1;
            for (int32_t i = 0; i < CSettingsDatePage::OutputRadioCount; ++i) {
                if (Checked(date, IDC_SETTINGS_OUTPUT_FORMATS[i]))
                    shown.outputFormat = CSettingsDatePage::OutputFormatFromRadio(i);
            }
            auto* diagram = Open<CSettingsDiagramPage>(sheet, 2);
            shown.showAge = Checked(diagram, IDC_SETTINGS_SHOW_AGE);
            shown.boxColor = diagram->GetDlgItemAs<CColorButton>(int(IDC_SETTINGS_BOX_COLOR))->GetColor();
            Press(sheet, Platform::IDCANCEL);
        }));
        return shown;
    };
    // The pages write what is clicked into the globals at once, as the check at the end shows,
    // while the sheet is still open. That is why Cancel has something to undo even though nothing
    // has been stored yet.
    const auto tryValues = [&](CSimplePropertySheet& sheet) {
        Click(Open<CSettingsCatalogPage>(sheet, 1), IDC_SETTINGS_GIVEN_NAMES_FIRST);
        Click(Open<CSettingsDatePage>(sheet, 3), IDC_SETTINGS_OUTPUT_FORMATS[10]);
        auto* diagram = Open<CSettingsDiagramPage>(sheet, 2);
        Click(diagram, IDC_SETTINGS_SHOW_AGE);
        Click(diagram, IDC_SETTINGS_BOX_COLOR);
        EXPECT_EQ(inForce(), tried) << "in force for the examples while the sheet is open";
    };
    // The save at exit, then the next session's start.
    const auto nextSession = [] {
        // The reset between saving and loading matters: without it a value that was not stored
        // would still sit in its global and seem to have come back.
        SaveProgramSettings();
        ResetSettings();
        LoadProgramSettings();
    };

    // The four names sort differently by the two namings. By surname (Andersson, Berg, Ceder,
    // Östberg) the order is Bertil, Cecilia, David, Anna; by given name it is Anna, Bertil,
    // Cecilia, David.
    AddPerson(QStringLiteral("Anna"), 1, QStringLiteral("Östberg"));
    AddPerson(QStringLiteral("Bertil"), 0, QStringLiteral("Andersson"));
    CPerson* cecilia = AddPerson(QStringLiteral("Cecilia"), 1, QStringLiteral("Berg"));
    CPerson* david = AddPerson(QStringLiteral("David"), 0, QStringLiteral("Ceder"));
    auto frame = MainWindowTest::ShowMainFrame(doc.get(), 0);
    ASSERT_EQ(inForce(), defaults);
    CCatalogView* catalog = frame->GetCatalogView();
    catalog->GetCatalogList()->SortByColumn(2); // an order of the user's
    // The search result is filled directly, so the views learn of it through the hint below. After
    // that the search list is the one shown, and selecting David there makes him the current
    // person. This is the state that Cancel has to leave untouched and OK gives up.
    GetSearchResult()->Add(cecilia);
    GetSearchResult()->Add(david);
    doc->UpdateAllViewsWithHint(nullptr, HintSearchResult, nullptr);
    catalog->GetSearchList()->SelectPerson(david);
    // Everything visible goes into one string, so one comparison covers it and a failure prints
    // both states side by side. The names in the rows are read as the list draws them, so a naming
    // left behind by Cancel would show there.
    const auto shown = [&] {
        const auto name = [](const CPerson* person) { return person ? person->GetGivenNames() : QString(); };
        QStringList found, archive, rows;
        for (uint32_t i = 0; i < GetSearchResult()->GetCount(); ++i)
            found << name(GetSearchResult()->GetAt(i));
        for (uint32_t i = 0; i < GetPersons()->GetCount(); ++i)
            archive << name(GetPersons()->GetAt(i));
        CCatalogListCtrl* list = catalog->GetCatalogList();
        for (int row = 0; row < int(list->GetPersons().GetCount()); ++row)
            rows << list->GetItemText(row, CatalogColumnName);
        // found | list shown | current person | selected in the catalog |
        // sort key | the archive's order | the catalog's rows as drawn
        return QStringList{found.join(u','),
                           catalog->GetVisibleList() == catalog->GetSearchList() ? u"search"_qs : u"catalog"_qs,
                           name(GetCurrentPerson()), name(list->GetSelectedPerson()),
                           QString::number(list->GetSortKey()), archive.join(u','), rows.join(u',')}
            .join(u" | ")
            .toStdString();
    };
    const std::string before = shown();
    // These three checks secure the starting point: a search is shown, the archive is sorted by
    // surname and the catalog by another column. If one failed, "the same as before" would prove
    // less than it seems to.
    ASSERT_THAT(before, ::testing::StartsWith("Cecilia,David | search | David | "));
    ASSERT_THAT(before, ::testing::HasSubstr("Bertil,Cecilia,David,Anna | ")) << "surname first";
    ASSERT_NE(catalog->GetCatalogList()->GetSortKey(), 1) << "sorted by another column than the name";

    // Cancel: every value as the sheet found it, nothing of it stored, the
    // views as they were.
    Answer([&] { return Platform::ExecuteCommand(doc.get(), ID_PROGRAM_SETTINGS); }, [&](CSimplePropertySheet& sheet) {
        tryValues(sheet);
        Press(sheet, Platform::IDCANCEL);
    });
    EXPECT_EQ(inForce(), defaults);
    EXPECT_EQ(shown(), before);
    EXPECT_TRUE(Store().isEmpty()) << "Cancel stores nothing";
    EXPECT_EQ(onTheSheet(), defaults);
    // With this save the store is no longer empty, so the OK round below runs with the defaults
    // stored, as in a second session.
    nextSession();
    EXPECT_EQ(stored(), defaults) << "the save at exit";
    EXPECT_EQ(inForce(), defaults);
    EXPECT_EQ(onTheSheet(), defaults);

    // OK: the tried values stay, are stored and come back in the next
    // session; the views show everything afresh, as they did.
    Answer([&] { return Platform::ExecuteCommand(doc.get(), ID_PROGRAM_SETTINGS); }, [&](CSimplePropertySheet& sheet) {
        tryValues(sheet);
        Press(sheet, Platform::IDOK);
    });
    EXPECT_EQ(inForce(), tried);
    EXPECT_EQ(stored(), tried);
    EXPECT_EQ(onTheSheet(), tried);
    // OK sends the views everything afresh: the search result is emptied and the catalog list
    // takes its place, unlike after Cancel.
    EXPECT_EQ(GetSearchResult()->GetCount(), 0u);
    EXPECT_EQ(catalog->GetVisibleList(), catalog->GetCatalogList());
    // The bars on both sides tie the match to a whole part of the string. The drawn rows come last
    // and have no bar after them, so this can only be the archive's own order.
    EXPECT_THAT(shown(), ::testing::HasSubstr(" | Anna,Bertil,Cecilia,David | ")) << "given names first";
    nextSession();
    EXPECT_EQ(inForce(), tried);
    frame.reset();
}

// ---------------------------------------------------------------- screenshots

TEST_F(SettingsSheet, ScreenshotsOfThePages)
{
    // The names follow the page order and become part of the file names. The loop runs over the
    // pages, so a page added to the sheet needs its name here as well.
    const char* const names[] = {"program", "catalog", "diagram", "date", "place", "limits", "flags"};
    EXPECT_FALSE(RunSheet(QStringLiteral("Startup"), [&](CSimplePropertySheet& sheet) {
        for (int i = 0; i < sheet.GetPageCount(); ++i) {
            ASSERT_TRUE(sheet.SetActivePage(i));
            EXPECT_FALSE(SavedScreenshot(sheet, QStringLiteral("settings-%1.png").arg(QString::fromUtf8(names[i])))
                             .isEmpty());
        }
        Press(sheet, Platform::IDCANCEL);
    }));
}
