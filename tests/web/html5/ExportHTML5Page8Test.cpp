// The HTML5 site's colour-scheme step: its three parts, the contents part
// first, no font size, and its own section of the store (what both sites'
// steps share is tested on the framed site's step).
#include "tests/web/frames/SchemePageSupport.h"

#include "app/controls/EnhMetaFileCtrl.h"
#include "gedcom/GedcomIds.h"
#include "tests/common/WindowChecks.h"
#include "web/html5/ExportHTML5Page8.h"
#include "web/html5/HTML5Options.h"

#include <QPushButton>

using namespace Tolvhus;
using SchemeTest::Name;

namespace {

// Gives each test the shared page fixture with the HTML5 options at their defaults. The options
// are one object for the whole program, so they are reset both before and after a test.
class Html5SchemePage : public SchemeTest::SchemePageFixture {
protected:
    void SetUp() override
    {
        SchemePageFixture::SetUp();
        GetHTML5Options() = HTML5OptionsType();
    }
    void TearDown() override
    {
        SchemePageFixture::TearDown();
        // Values a test saved would otherwise stay in memory for whatever test runs next in the
        // same process.
        GetHTML5Options() = HTML5OptionsType();
    }
};

} // namespace

TEST_F(Html5SchemePage, OpensOnTheContentsPartAndResetsAllThreeParts)
{
    CExportHTML5Page8 page;
    Open(page);
    QComboBox* parts = Combo(IDC_SCHEME_PART);
    ASSERT_NE(parts, nullptr);
    ASSERT_EQ(parts->count(), 3);
    EXPECT_EQ(parts->itemText(0), QStringLiteral("Rubrik"));
    EXPECT_EQ(parts->itemText(2), QStringLiteral("Rutor i antavlor"));
    // The page opens on the middle entry, index 1, and not on the first of the list.
    EXPECT_EQ(parts->currentText(), QStringLiteral("Innehåll"));
    EXPECT_EQ(page.GetCaption(), QStringLiteral("Exportera till HTML5 (Steg 8 av 10)"));
    EXPECT_EQ(Sample(IDC_WIZARD_HEADING)->text(), QStringLiteral("Färger & teckensnitt"));
    EXPECT_TRUE(page.findChild<CEnhMetaFileCtrl*>()->HasPicture());
    // This step has no control for the font size, so looking it up gives null.
    EXPECT_EQ(page.GetDlgItem(int(IDC_SCHEME_FONT_SIZE)), nullptr);
    EXPECT_EQ(Colors(IDC_SCHEME_VISITED_LINK)->currentText(), QStringLiteral("#0B0080"));
    EXPECT_EQ(Shown(), GetHTML5TopicPreset());
    EXPECT_FALSE(OvlTest::SavedScreenshot(*wizard, QStringLiteral("export-html5-step-8.png")).isEmpty());

    // Gives all three parts a link colour that differs from their presets. Without this the reset
    // could pass while leaving a part untouched.
    for (int i = 0; i < 3; ++i) {
        parts->setCurrentIndex(i);
        TypeAndLeave(Colors(IDC_SCHEME_ACTIVE_LINK), QStringLiteral("#00ff00"));
    }
    // The reset is pressed with the heading part showing, yet the two parts out of sight must
    // return to their presets as well.
    parts->setCurrentIndex(0);
    page.GetDlgItemAs<QPushButton>(int(IDC_SCHEME_RESET))->click();
    EXPECT_EQ(page.GetPart(0), GetHTML5HeaderPreset());
    EXPECT_EQ(page.GetPart(1), GetHTML5TopicPreset());
    EXPECT_EQ(page.GetPart(2), GetHTML5BoxPreset());
    EXPECT_EQ(Colors(IDC_SCHEME_ACTIVE_LINK)->currentText(), QStringLiteral("#0645AD"));
}

TEST_F(Html5SchemePage, SavesColoursAndFacesOfEachPartIntoItsOwnSection)
{
    // The same value name is stored under the framed site's section, where this page must not find
    // it. If it did, the text colour would show as #090909 and not #000000.
    RegWriteInt(QStringLiteral("ExportHTML"), Name(QStringLiteral("Scheme\\Topic\\TextColor")), int32_t(RGB(9, 9, 9)));
    RegWriteString(QStringLiteral("ExportHTML5"), Name(QStringLiteral("Scheme\\Box\\FontFace2")),
                   QStringLiteral("DejaVu Serif"));
    {
        // The inner block destroys the page before the checks, so what they read comes from the
        // options and the store alone.
        CExportHTML5Page8 page;
        Open(page);
        EXPECT_EQ(Colors(IDC_SCHEME_TEXT)->currentText(), QStringLiteral("#000000")) << "the framed site's value is not ours";
        EXPECT_EQ(page.GetPart(2).FontFace2, QStringLiteral("DejaVu Serif"));
        TypeAndLeave(Colors(IDC_SCHEME_TEXT), QStringLiteral("#0645ad"));
        page.SaveSettings();
    }
    // The typed text #0645ad has red first. As a COLORREF red is the lowest byte, which gives
    // 0xAD4506.
    EXPECT_EQ(GetHTML5Options().Topic.TextColor, 0xAD4506u);
    EXPECT_EQ(GetHTML5Options().Box.FontFace2, QStringLiteral("DejaVu Serif"));
    // The names are listed in the order in which they are written: three parts with seven members
    // each, 21 in all, and no font size among them.
    QStringList expected;
    for (const char* part : {"Header", "Topic", "Box"})
        for (const char* member : {"BackgroundColor", "TextColor", "LinkColor", "VisitedLinkColor", "ActiveLinkColor",
                                   "FontFace1", "FontFace2"})
            expected << QStringLiteral("Scheme\\%1\\%2").arg(QLatin1String(part), QLatin1String(member));
    // The box's second face was stored before; it keeps its place.
    expected.removeOne(QStringLiteral("Scheme\\Box\\FontFace2"));
    // The face stored before the page opened is already first in the section, and saving over it
    // does not move it to the end.
    expected.prepend(QStringLiteral("Scheme\\Box\\FontFace2"));
    EXPECT_EQ(SchemeTest::StoredNames(QStringLiteral("ExportHTML5")), expected);
    // The default of 0 is black, so a value missing from the store cannot pass for the saved
    // colour.
    EXPECT_EQ(RegReadInt(QStringLiteral("ExportHTML5"), Name(QStringLiteral("Scheme\\Topic\\TextColor")), 0),
              int32_t(0xAD4506));
    EXPECT_TRUE(boxes.isEmpty());
}
