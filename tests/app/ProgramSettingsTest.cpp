/*
 * Exercises how the program's settings, held in global variables, are reset, loaded from the
 * settings store and saved back to it. The tests set the globals or the store to known values, run
 * these calls, and compare the result. Direct reads and writes of single stored values let the
 * tests check the store's contents apart from the load and save code. Globals and the process's
 * current folder outlive a test, so the shared fixture puts both back around each one.
 */
#include "app/CatalogListCtrl.h"
#include "app/DiagramSettings.h"
#include "app/ProgramSettings.h"
#include "dates/Date.h"
#include "model/PersonIdentification.h"
#include "model/PersonSettings.h"
#include "model/Place.h"
#include "tests/app/MainWindowTestSupport.h"

#include <QDir>
#include <QTemporaryDir>

using namespace Tolvhus;
using MainWindowTest::Raw;
using MainWindowTest::ReadDword;

namespace {

class ProgramSettings : public MainWindowTest::SettingsFixture {
protected:
    void SetUp() override
    {
        // The base fixture is set up first and torn down last, so both resets run while it is in
        // place.
        MainWindowTest::SettingsFixture::SetUp();
        ResetProgramSettings();
        m_folder = QDir::currentPath();
    }
    void TearDown() override
    {
        // Loading can change the current folder, so it is put back here even when a test stops
        // early.
        QDir::setCurrent(m_folder);
        ResetProgramSettings();
        MainWindowTest::SettingsFixture::TearDown();
    }
    QString m_folder;
};

} // namespace

// A reset gives every value of the sweep its default, the value it starts
// with; a first load from an empty store leaves them so.
TEST_F(ProgramSettings, AResetAndAnEmptyStoreGiveEveryValueOfTheSweepItsDefault)
{
    // Every value set here differs from the default expected below, so a reset that skipped one
    // would fail its check.
    const auto setOthers = [] {
        g_bAutoOpen = g_bShowTip = g_bFrameMaximized = false;
        g_nAutoSelect = 3;
        g_nCurrentTipNo = 9;
        g_bShowToolbar = true;
        g_nInputSupport = 0;
        g_nFrameWidth = g_nFrameHeight = g_nFrameX = g_nFrameY = 77;
        g_strLinkPageDirectory = QStringLiteral("/bilder");
        g_nLinkPageView = 3;
        g_bCatalogShowBookmark = true;
        g_bCatalogShowRelation = g_bCatalogShowSex = false;
        g_diagramSettings.m_bShowAge = false;
        g_diagramSettings.m_nMaxGenerations = 12;
        g_nDateInputFormat = 4;
        g_bDateLeadingZeroes = false;
        g_nDateOutputFormat = 9;
        g_bDateOutputLeadingZeroes = false;
        g_nMaxFemaleAge = 99;
        g_bShowFlag0 = false;
        g_personIdentification = CPersonIdentification(CPersonIdentification::GivenNamesFirst,
                                                       CPersonIdentification::NoDates);
        g_nPlaceDisplayMode = 1;
    };
    // The first pass checks the reset alone. The second spoils the values again, resets and then
    // loads, so it shows that absent entries leave the defaults standing.
    for (const bool load : {false, true}) {
        SCOPED_TRACE(load ? "reset, then an empty store loaded" : "reset");
        setOthers();
        ResetProgramSettings();
        if (load)
            LoadProgramSettings();
        EXPECT_TRUE(g_bAutoOpen);
        EXPECT_EQ(g_nAutoSelect, 0);
        EXPECT_TRUE(g_bShowTip);
        EXPECT_EQ(g_nCurrentTipNo, 0);
        EXPECT_FALSE(g_bShowToolbar);
        EXPECT_EQ(g_nInputSupport, 2);
        EXPECT_TRUE(g_bFrameMaximized);
        EXPECT_EQ(QRect(g_nFrameX, g_nFrameY, g_nFrameWidth, g_nFrameHeight), QRect(0, 0, 800, 600));
        EXPECT_TRUE(g_strLinkPageDirectory.isEmpty());
        EXPECT_EQ(g_nLinkPageView, 0);
        EXPECT_FALSE(g_bCatalogShowBookmark);
        EXPECT_TRUE(g_bCatalogShowRelation && g_bCatalogShowSex);
        EXPECT_TRUE(g_diagramSettings.m_bShowAge);
        EXPECT_EQ(g_diagramSettings.m_nMaxGenerations, 5);
        EXPECT_EQ(g_nDateInputFormat, 0);
        EXPECT_TRUE(g_bDateLeadingZeroes);
        EXPECT_EQ(g_nDateOutputFormat, 0);
        EXPECT_TRUE(g_bDateOutputLeadingZeroes);
        EXPECT_EQ(g_nMaxFemaleAge, 130);
        EXPECT_TRUE(g_bShowFlag0);
        EXPECT_EQ(g_personIdentification.m_nNameOrder, CPersonIdentification::SurnameFirst);
        EXPECT_EQ(g_personIdentification.m_nDateMode, CPersonIdentification::LifeYears);
        EXPECT_EQ(g_nPlaceDisplayMode, 0);
    }
}

// A bad value must not survive a load and save: a stored 7 for AutoSelect loads as 0, and the save
// then replaces the 7 with 0.
TEST_F(ProgramSettings, OutOfRangeValuesAreReadAsZeroAndWrittenBackAsZero)
{
    struct Case {
        const char* section;
        const char* name;
        uint32_t stored;
        int32_t* value;
        int32_t expected;
    };
    // Bad values are paired with good ones to show that only the former are changed. 0xFFFFFFFF
    // would be -1 as a signed number, so it tests the lower bound; it follows the case that leaves
    // 3, so its 0 cannot be a leftover. InputSupport falls back to 0 here, not to its default of
    // 2.
    const Case cases[] = {
        {"Startup", "AutoSelect", 7, &g_nAutoSelect, 0},
        {"Startup", "AutoSelect", 3, &g_nAutoSelect, 3},
        {"Startup", "AutoSelect", 0xFFFFFFFF, &g_nAutoSelect, 0},
        {"Program", "InputSupport", 5, &g_nInputSupport, 0},
        {"Program", "InputSupport", 1, &g_nInputSupport, 1},
        {"LinkPage", "View", 4, &g_nLinkPageView, 0},
        {"LinkPage", "View", 2, &g_nLinkPageView, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(QStringLiteral("%1\\%2=%3").arg(c.section, c.name).arg(c.stored).toStdString());
        Raw(QString::fromLatin1(c.section)).SetValue(QString::fromLatin1(c.name), Platform::REG_DWORD, MainWindowTest::Dword(c.stored));
        LoadProgramSettings();
        EXPECT_EQ(*c.value, c.expected);
        SaveProgramSettings();
        EXPECT_EQ(ReadDword(QString::fromLatin1(c.section), QString::fromLatin1(c.name)), c.expected);
    }
}

TEST_F(ProgramSettings, AValueOfTheWrongTypeKeepsTheDefault)
{
    // The four bytes would read as the number 1 if taken as a little-endian DWORD, so only the
    // type tells them apart from a valid width. The explicit length keeps the zero bytes, at which
    // QByteArray would otherwise stop.
    Raw(QStringLiteral("Geometry")).SetValue(QStringLiteral("FrameWidth"), Platform::REG_SZ, QByteArray("1\0\0\0", 4));
    LoadProgramSettings();
    EXPECT_EQ(g_nFrameWidth, 800);
}

TEST_F(ProgramSettings, SavedValuesLoadAgain)
{
    LoadProgramSettings();
    g_bAutoOpen = false;
    g_nAutoSelect = 2;
    g_bShowTip = false;
    g_nCurrentTipNo = 12;
    g_nInputSupport = 1;
    g_bFrameMaximized = false;
    g_nFrameX = 40;
    g_nFrameY = 30;
    g_nFrameWidth = 1024;
    g_nFrameHeight = 700;
    g_strLinkPageDirectory = QStringLiteral("C:\\Bilder");
    g_nLinkPageView = 3;
    g_bCatalogShowBookmark = true;
    SaveProgramSettings();

    // The saved values all differ from the defaults, so after this reset a match can only come
    // from the store.
    ResetProgramSettings();
    g_bCatalogShowBookmark = false;
    LoadProgramSettings();
    EXPECT_FALSE(g_bAutoOpen);
    EXPECT_EQ(g_nAutoSelect, 2);
    EXPECT_FALSE(g_bShowTip);
    EXPECT_EQ(g_nCurrentTipNo, 12);
    EXPECT_EQ(g_nInputSupport, 1);
    EXPECT_FALSE(g_bFrameMaximized);
    EXPECT_EQ(QRect(g_nFrameX, g_nFrameY, g_nFrameWidth, g_nFrameHeight), QRect(40, 30, 1024, 700));
    EXPECT_EQ(g_strLinkPageDirectory, QStringLiteral("C:\\Bilder"));
    EXPECT_EQ(g_nLinkPageView, 3);
    EXPECT_TRUE(g_bCatalogShowBookmark);
    // The raw reads pin the stored form too: false is kept as a DWORD 0.
    EXPECT_EQ(ReadDword(QStringLiteral("Startup"), QStringLiteral("ShowTip")), 0);
    EXPECT_EQ(ReadDword(QStringLiteral("Geometry"), QStringLiteral("FrameWidth")), 1024);
    g_bCatalogShowBookmark = false;
}

TEST_F(ProgramSettings, TheCurrentFolderIsSavedAndRestoredWhenUsable)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    QDir::setCurrent(dir.path());
    SaveProgramSettings();
    // Moving away first means that only the load can bring the temporary folder back.
    QDir::setCurrent(m_folder);
    LoadProgramSettings();
    // Canonical paths are compared because a temporary folder may be reached through a symbolic
    // link.
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(dir.path()).canonicalPath());

    // A folder that no longer exists leaves the current folder as it is.
    QDir::setCurrent(m_folder);
    // Replaces the saved folder with a subfolder that was never created.
    RegWriteString(QStringLiteral("Startup"), MakeStringType(u"CurrentDirectory"), dir.path() + QStringLiteral("/gone"));
    LoadProgramSettings();
    EXPECT_EQ(QDir::current().canonicalPath(), QDir(m_folder).canonicalPath());
}
