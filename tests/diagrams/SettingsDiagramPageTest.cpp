// The settings page "Diagram" with its sample diagram: each click is in
// force at once and the sample follows it; the generations wait for OK.
#include "tests/diagrams/DiagramTestSupport.h"

#include "app/AppIds.h"
#include "app/DiagramHooks.h"
#include "app/DiagramSettings.h"
#include "app/SettingsDiagramPage.h"
#include "app/controls/Pickers.h"
#include "app/controls/Toolbars.h"
#include "diagrams/DiagramParts.h"
#include "diagrams/SampleDiagram.h"
#include "model/ModelIds.h"
#include "model/Multimedia.h"
#include "platform/MessageBoxService.h"
#include "tests/common/WindowChecks.h"

#include <QAbstractButton>
#include <QCoreApplication>
#include <QDir>
#include <QFontInfo>
#include <QMessageBox>
#include <QSlider>

#include <gtest/gtest.h>

using namespace DiagramTest;

namespace {

// The page in a sheet of its own, made and shown without a modal loop.
class DiagramSettingsPage : public ::testing::Test {
protected:
    void SetUp() override
    {
        InstallDiagramParts();
        // Texts are collected and the box rejected at once, since a modal box would hold up the
        // test. The responder captures this, so TearDown must take it away before the fixture is
        // gone.
        Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
            boxes << box.text();
            box.reject();
        });
        sheet.AddPage(&other);
        sheet.AddPage(&page);
        ASSERT_TRUE(sheet.Create());
        sheet.show();
        ASSERT_TRUE(sheet.SetActivePage(1));
        // A failed ASSERT ends SetUp, and gtest then skips the test body, so the tests may use
        // sample without asking.
        sample = dynamic_cast<CSampleDiagram*>(page.GetSample());
        ASSERT_NE(sample, nullptr);
    }
    void TearDown() override
    {
        // Both hooks are static and may refer to things of this test, so neither may outlive it.
        CColorButton::SetColorDialog({});
        Platform::CMessageBoxService::SetResponder({});
    }

    // The ASSERT leaves Click alone, not the test that called it; the id tells which control was
    // missing.
    void Click(uint32_t id)
    {
        auto* button = page.GetDlgItemAs<QAbstractButton>(int(id));
        ASSERT_NE(button, nullptr) << id;
        button->click();
    }
    bool Enabled(uint32_t id) { return page.GetDlgItem(int(id))->isEnabled(); }
    // Asked for anew at each call, so that a measurement after a click does not rest on a pointer
    // from before the layout.
    CDiagramBox* Box() { return sample->GetBoxes().GetAt(0); }
    int32_t BoxHeight() { return Box() ? Box()->GetRect(DiagramPrinter).Height() : -1; }
    int32_t BoxWidth() { return Box() ? Box()->GetRect(DiagramPrinter).Width() : -1; }

    // Declared first, so it is made before the sheet and the pages and destroyed after them.
    SettingsScope settings;
    CSimplePropertySheet sheet{QStringLiteral("Inställningar för Ovrelund"), 763};
    Platform::CPropertyPage other{IDD_SETTINGS_PROGRAM};
    CSettingsDiagramPage page;
    CSampleDiagram* sample = nullptr;
    QStringList boxes;
};

} // namespace

TEST_F(DiagramSettingsPage, TheSampleIsOneBoxOfTheSamplePerson)
{
    ASSERT_EQ(sample->GetBoxes().GetCount(), 1u);
    EXPECT_TRUE(sample->GetTitle().isEmpty());
    CDiagramBox* box = Box();
    EXPECT_EQ(box->GetPosition(), CPoint(10, 10));
    // Compared by address: the box shows the sample's own person, not a copy.
    EXPECT_EQ(box->m_pPerson, &sample->GetSamplePerson());
    CSamplePerson& person = sample->GetSamplePerson();
    EXPECT_EQ(person.GetTitle(), QStringLiteral("Herr"));
    EXPECT_EQ(person.GetOccupations(), QStringLiteral("Rusthållare"));
    EXPECT_EQ(person.GetReferenceNumber(), QStringLiteral("156"));
    EXPECT_EQ(person.GetCauseOfDeath(), QStringLiteral("Lungsot"));
    EXPECT_EQ(person.GetEventPlaceName(EventBirth), QStringLiteral("Borrby Nr 6"));
    EXPECT_EQ(person.GetEventPlaceName(EventDeath), QStringLiteral("Hagesta"));
    ASSERT_EQ(person.GetMultimedias().GetCount(), 1u);
    EXPECT_EQ(person.GetMultimedias().GetAt(0)->m_nBuiltInBitmap, int32_t(IDB_SAMPLE_PORTRAIT));
    EXPECT_EQ(person.GetEvents().GetCount(), 2u);
    // A further layout must not fill the person again, which would leave more than two events.
    sample->Layout();
    EXPECT_EQ(person.GetEvents().GetCount(), 2u) << "filled once";
    EXPECT_TRUE(sample->testAttribute(Qt::WA_TransparentForMouseEvents)) << "a click marks nobody";
}

TEST_F(DiagramSettingsPage, EveryClickIsInForceAtOnceAndTheSampleFollows)
{
    // Birth and death with dates on three lines, occupation and age: five.
    const int32_t before = BoxHeight();
    // The click takes one line away, and the difference in height is the line height that the rest
    // of the test reckons with. The full box is five lines and a third, in whole numbers: with a
    // line of 15 it would be 5 * 15 + 5 = 80.
    Click(IDC_SETTINGS_SHOW_OCCUPATION);
    EXPECT_FALSE(g_diagramSettings.m_bShowOccupation);
    const int32_t line = before - BoxHeight();
    ASSERT_GT(line, 0);
    EXPECT_EQ(before, 5 * line + line / 3) << "one text line lower";

    const int32_t withPhoto = BoxWidth();
    Click(IDC_SETTINGS_SHOW_PHOTO);
    EXPECT_FALSE(g_diagramSettings.m_bShowPhoto);
    EXPECT_LT(BoxWidth(), withPhoto);

    const uint32_t dependent[] = {IDC_SETTINGS_SHOW_YEARS, IDC_SETTINGS_SHOW_DATES, IDC_SETTINGS_SHOW_SYMBOLS,
                                  IDC_SETTINGS_SHOW_PLACES};
    // Measured again here because the occupation line is already gone; hiding the events then
    // takes two more lines.
    const int32_t withEvents = BoxHeight();
    Click(IDC_SETTINGS_SHOW_EVENTS);
    EXPECT_FALSE(g_diagramSettings.m_bShowEvents);
    for (uint32_t id : dependent)
        EXPECT_FALSE(Enabled(id)) << id;
    EXPECT_EQ(BoxHeight(), withEvents - 2 * line);
    Click(IDC_SETTINGS_SHOW_EVENTS);
    for (uint32_t id : dependent)
        EXPECT_TRUE(Enabled(id)) << id;
    // Choosing years clears dates, without a click on the latter.
    Click(IDC_SETTINGS_SHOW_YEARS);
    EXPECT_TRUE(g_diagramSettings.m_bShowYears);
    EXPECT_FALSE(g_diagramSettings.m_bShowDates);

    // Changed elsewhere while another page was shown: laid out on return.
    ASSERT_TRUE(sheet.SetActivePage(0));
    // Written past the page: the box keeps its old height, which withAge still measures, until the
    // page is shown again.
    g_diagramSettings.m_bShowAge = false;
    const int32_t withAge = BoxHeight();
    ASSERT_TRUE(sheet.SetActivePage(1));
    EXPECT_EQ(BoxHeight(), withAge - line);
    EXPECT_TRUE(boxes.isEmpty());
}

TEST_F(DiagramSettingsPage, ColourButtonsTakeTheChosenColourAndCancelChangesNothing)
{
    // choose is the dialog's answer, true for OK and false for Cancel; preset keeps the colour
    // that the button handed in.
    bool choose = true;
    QColor preset;
    CColorButton::SetColorDialog([&](QColor& colour) {
        preset = colour;
        // Written also when the answer is Cancel, so the test shows that the button drops the
        // colour, not merely that none was given.
        colour = QColor(255, 128, 0);
        return choose;
    });
    auto* boxColour = page.GetDlgItemAs<CColorButton>(int(IDC_SETTINGS_BOX_COLOR));
    ASSERT_NE(boxColour, nullptr);
    int clicks = 0;
    QObject::connect(boxColour, &QAbstractButton::clicked, [&] { ++clicks; });
    choose = false;
    boxColour->click();
    EXPECT_EQ(preset, QColor(Qt::white)) << "the current colour preset";
    EXPECT_EQ(g_diagramSettings.m_nBoxColor, RGB(255, 255, 255));
    EXPECT_EQ(clicks, 0) << "Cancel consumes the click";
    choose = true;
    boxColour->click();
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(boxColour->GetColor(), RGB(255, 128, 0));
    EXPECT_EQ(g_diagramSettings.m_nBoxColor, RGB(255, 128, 0));
    // choose is still true, so the same dialog now gives the text its colour.
    Click(IDC_SETTINGS_TEXT_COLOR);
    EXPECT_EQ(g_diagramSettings.m_nTextColor, RGB(255, 128, 0));
}

TEST_F(DiagramSettingsPage, AFaceThatIsNotInstalledShowsTheFallbackAndKeepsTheSetting)
{
    CSettingsDiagramPage missing;
    // Set before second is created, so that the new page meets the missing face from the start.
    g_diagramSettings.m_strFontFace = QStringLiteral("Segoe UI");
    CSimplePropertySheet second(QStringLiteral("Inställningar"), 763);
    second.AddPage(&missing);
    ASSERT_TRUE(second.Create());
    CFontComboBox* fonts = missing.GetFontList();
    ASSERT_NE(fonts, nullptr);
    ASSERT_EQ(fonts->findText(QStringLiteral("Segoe UI")), -1) << "the test wants a system without it";
    // There is no Arial here either: the family that stands in for it.
    const QString standIn = QFontInfo(QFont(QStringLiteral("Arial"))).family();
    // The list shows a family that is there, but showing it must not count as a choice: the
    // setting changes when an entry is selected below.
    EXPECT_EQ(fonts->currentText(), standIn);
    EXPECT_EQ(g_diagramSettings.m_strFontFace, QStringLiteral("Segoe UI"));
    const int other = fonts->findText(QStringLiteral("DejaVu Serif"));
    ASSERT_GE(other, 0);
    fonts->setCurrentIndex(other);
    EXPECT_EQ(g_diagramSettings.m_strFontFace, QStringLiteral("DejaVu Serif"));
}

TEST_F(DiagramSettingsPage, TheGenerationsRunFromOneToTwentyAndWaitForOk)
{
    QSlider* slider = page.GetSlider();
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->value(), 5);
    // QSlider clamps to its range: 0 becomes 1, and 25 becomes 20.
    slider->setValue(0);
    EXPECT_EQ(slider->value(), 1);
    slider->setValue(25);
    EXPECT_EQ(slider->value(), 20);
    slider->setValue(12);
    EXPECT_EQ(g_diagramSettings.m_nMaxGenerations, 5) << "nothing before OK";
    // Moving the slider left the setting at 5; both calls of the OK button are made before it is
    // read again.
    page.OnOK();
    page.Apply();
    EXPECT_EQ(g_diagramSettings.m_nMaxGenerations, 12);
}

TEST_F(DiagramSettingsPage, Screenshot)
{
    // Passes when a non-empty string comes back; the picture itself is not compared here.
    EXPECT_FALSE(OvlTest::SavedScreenshot(sheet, QStringLiteral("settings-diagram-sample.png")).isEmpty());
}

TEST_F(DiagramSettingsPage, TheSampleBoxLiesInsideItsFrameAtEveryNumberOfLines)
{
    // The box grows a line with each of these; its place stays (10, 10).
    const struct {
        const char* name;
        bool occupation, age, causeOfDeath;
    } cases[] = {
        {"the defaults", true, true, false},
        {"fewer lines", false, false, false},
        {"every line", true, true, true},
    };
    QWidget* frame = page.GetDlgItem(int(IDC_SETTINGS_SAMPLE_DIAGRAM));
    ASSERT_NE(frame, nullptr);
    QWidget* view = sample->viewport();
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        g_diagramSettings.m_bShowOccupation = c.occupation;
        g_diagramSettings.m_bShowAge = c.age;
        g_diagramSettings.m_bShowCauseOfDeath = c.causeOfDeath;
        // The settings were written directly, without a click, so the layout must be asked for.
        sample->Layout();
        ASSERT_NE(Box(), nullptr);
        const CRect r = Box()->GetRect(DiagramPrinter);
        // The box is in viewport coordinates and is moved into those of the frame. shown is the
        // part of the viewport that lies within the frame's contents, so a box cut off by either
        // one fails.
        const QRect box(view->mapTo(frame, QPoint(r.left, r.top)), QSize(r.Width(), r.Height()));
        const QRect shown = QRect(view->mapTo(frame, QPoint(0, 0)), view->size()) & frame->contentsRect();
        EXPECT_TRUE(shown.contains(box)) << "box " << box.x() << "," << box.y() << " " << box.width() << "x"
                                         << box.height() << " in " << shown.x() << "," << shown.y() << " "
                                         << shown.width() << "x" << shown.height();
    }
}
