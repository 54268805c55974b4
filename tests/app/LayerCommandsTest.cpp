// The commands that open a dialog or a job of a layer above app/: disabled
// while the layer has registered nothing, then enabled by their own rule,
// and carried out by what the layer registered.
#include "app/AppIds.h"
#include "app/DiagramSettings.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "platform/Command.h"
#include "tests/app/AppTestSupport.h"
#include "tests/app/FakeLayers.h"
#include "tests/app/RecordingTabPage.h"
#include "app/TabView.h"
#include "tests/app/MainWindowTestSupport.h"

using namespace Tolvhus;
using namespace AppTest;

namespace {

// Asks through a new CCmdUI each time, so nothing of an earlier answer remains when the archive or
// the layers have changed.
bool Enabled(Platform::CCmdTarget* target, uint32_t id)
{
    Platform::CCmdUI ui(id);
    ui.DoUpdate(target, true);
    return ui.IsEnabled();
}

// Sends the update message straight to the target and ignores whether it was handled. The tests
// read 0 as unchecked and 1 as checked.
int Checked(Platform::CCmdTarget* target, uint32_t id)
{
    Platform::CCmdUI ui(id);
    target->OnCmdMsg(id, Platform::CN_UPDATE_COMMAND_UI, &ui);
    return ui.GetCheck();
}

// The hook text serves twice: as the trace shown on a failure and as the one entry expected in the
// call list, so it must match the fake's text letter by letter.
struct LayerCommand {
    uint32_t id;
    const char* hook;
    bool whileReadOnly; // still enabled in a read-only archive
};

// Archive settings and objects have no command registered by the fakes: they reach FakeTools
// through its virtual hooks. The other seven run the function that a fake put in the command
// table.
const LayerCommand kDocumentCommands[] = {
    {ID_IMPORT, "ImportArchive", false},
    {ID_EXPORT, "ExportArchive", true},
    {ID_GEDCOM_INFORMATION, "ShowImportInformation", true},
    {ID_FIND, "ShowFindDialog", true},
    {ID_CHECK_ARCHIVE, "CheckArchive", true},
    {ID_MAINTAIN_ARCHIVE, "MaintainArchive", false},
    {ID_ARCHIVE_SETTINGS, "EditArchiveSettings", true},
    {ID_OBJECTS, "EditObjects", true},
    {ID_KINSHIP, "ShowKinshipDialog", true},
};

class LayerCommands : public DocFixture {};

} // namespace

TEST_F(LayerCommands, DocumentCommandsAreDisabledUntilTheirLayerIsInstalled)
{
    // Export and kinship stay disabled without a current person. With Karl as current person, the
    // missing layer is the reason left for each command to be refused.
    doc->SetCurrentPerson(nullptr, Man(QStringLiteral("Karl")));
    for (const LayerCommand& c : kDocumentCommands) {
        SCOPED_TRACE(c.hook);
        EXPECT_FALSE(Enabled(doc.get(), c.id));
        EXPECT_FALSE(Platform::ExecuteCommand(doc.get(), c.id));
    }

    // Declared before the fakes, so that it is destroyed after them.
    QStringList calls;
    FakeGedcom gedcom(calls);
    FakeTools tools(calls);
    FakeKinship kinship(calls);
    // Without this the import information command would stay disabled although its layer is
    // installed.
    gedcom.m_bHasInformation = true;
    for (const LayerCommand& c : kDocumentCommands) {
        SCOPED_TRACE(c.hook);
        // Emptied for each command, so the comparison below proves that exactly one hook was
        // reached, once.
        calls.clear();
        EXPECT_TRUE(Enabled(doc.get(), c.id));
        // True means that the command was carried out, not that the user agreed: FakeTools has no
        // settings sheet here and answers false, yet the archive settings command still counts as
        // executed.
        EXPECT_TRUE(Platform::ExecuteCommand(doc.get(), c.id));
        EXPECT_EQ(calls, QStringList{QString::fromUtf8(c.hook)});
    }

    // The person, the layers and the import information stay as they were, so a changed answer
    // comes from the read-only state alone. Import and maintenance turn off, the other seven stay
    // on.
    SetReadOnly(true);
    for (const LayerCommand& c : kDocumentCommands) {
        SCOPED_TRACE(c.hook);
        EXPECT_EQ(Enabled(doc.get(), c.id), c.whileReadOnly);
    }
    SetReadOnly(false);
}

TEST_F(LayerCommands, DocumentCommandsKeepTheirOwnRules)
{
    // With the layers installed from the start, a disabled command below is held back by its own
    // rule and not by a missing layer.
    QStringList calls;
    FakeGedcom gedcom(calls);
    FakeTools tools(calls);
    FakeKinship kinship(calls);
    // An empty archive: import, archive settings and objects only.
    EXPECT_TRUE(Enabled(doc.get(), ID_IMPORT));
    EXPECT_TRUE(Enabled(doc.get(), ID_ARCHIVE_SETTINGS));
    EXPECT_TRUE(Enabled(doc.get(), ID_OBJECTS));
    // The import information is among them because the fake's flag starts as false.
    for (uint32_t id : {ID_EXPORT, ID_FIND, ID_CHECK_ARCHIVE, ID_MAINTAIN_ARCHIVE, ID_KINSHIP, ID_GEDCOM_INFORMATION})
        EXPECT_FALSE(Enabled(doc.get(), id)) << id;
    // A person but nobody current: search, check and maintenance, no export.
    Woman(QStringLiteral("Anna"));
    EXPECT_TRUE(Enabled(doc.get(), ID_FIND));
    EXPECT_TRUE(Enabled(doc.get(), ID_MAINTAIN_ARCHIVE));
    EXPECT_FALSE(Enabled(doc.get(), ID_EXPORT));
    EXPECT_FALSE(Enabled(doc.get(), ID_KINSHIP));
    // Clearing the archive forgets the information of the last import.
    gedcom.m_bHasInformation = true;
    EXPECT_TRUE(Enabled(doc.get(), ID_GEDCOM_INFORMATION));
    // Reaches ClearImportInformation in the fake, which drops the flag set above.
    doc->DeleteContents();
    EXPECT_FALSE(Enabled(doc.get(), ID_GEDCOM_INFORMATION));
    // The search window goes with the document.
    doc.reset();
    // The one entry in the whole test: no command was executed, and clearing the import
    // information is not noted. The fakes must still be installed when the document goes, or the
    // call would be lost.
    EXPECT_EQ(calls, QStringList{QStringLiteral("DestroyFindDialog")});
}

namespace {

// Gives each test a main window on an empty document, for commands that are routed through the
// frame instead of the document alone.
class LayerFrameCommands : public MainWindowTest::SettingsFixture {
protected:
    void SetUp() override
    {
        MainWindowTest::SettingsFixture::SetUp();
        LoadProgramSettings();
        // Set after loading, so that a stored maximized state does not decide how the frame
        // starts.
        g_bFrameMaximized = false;
        doc = std::make_unique<CDoc>();
        doc->OnNewDocument();
        frame = std::make_unique<CMainFrame>(doc.get(), nullptr);
    }
    void TearDown() override
    {
        // The frame was built on a plain pointer to the document, so it has to go first.
        frame.reset();
        doc.reset();
        ResetProgramSettings();
        MainWindowTest::SettingsFixture::TearDown();
    }
    Platform::CCmdTarget* Route() { return &frame->GetRoute(); }

    std::unique_ptr<CDoc> doc;
    std::unique_ptr<CMainFrame> frame;
};

} // namespace

TEST_F(LayerFrameCommands, AlmanacCalculatorAndSystemInformationAskTheirLayers)
{
    for (uint32_t id : {ID_CALENDAR, ID_CALCULATOR, ID_SYSTEM_INFORMATION}) {
        EXPECT_FALSE(Enabled(Route(), id)) << id;
        EXPECT_FALSE(Platform::ExecuteCommand(Route(), id)) << id;
    }

    QStringList calls;
    FakeAlmanac almanac(calls);
    FakeTools tools(calls);
    // Each almanac command shows its window, checks its item, and hides the
    // window when it is shown.
    EXPECT_EQ(Checked(Route(), ID_CALENDAR), 0);
    EXPECT_TRUE(Platform::ExecuteCommand(Route(), ID_CALENDAR));
    EXPECT_EQ(Checked(Route(), ID_CALENDAR), 1);
    EXPECT_TRUE(Platform::ExecuteCommand(Route(), ID_CALENDAR));
    EXPECT_TRUE(Platform::ExecuteCommand(Route(), ID_CALCULATOR));
    EXPECT_EQ(Checked(Route(), ID_CALCULATOR), 1);
    EXPECT_TRUE(Platform::ExecuteCommand(Route(), ID_CALCULATOR));
    EXPECT_TRUE(Platform::ExecuteCommand(Route(), ID_SYSTEM_INFORMATION));
    // The plain "ShowCalendarWindow", without "alone", also shows that the command passed a parent
    // window.
    EXPECT_EQ(calls, QStringList({"ShowCalendarWindow", "HideCalendarWindow", "ShowCalendarCalculator",
                                  "HideCalendarCalculator", "ShowSystemInformation"}));
}

TEST_F(LayerFrameCommands, TheZoomPaneShowsTheDiagramFontSizeOnceADiagramIsDrawn)
{
    // The diagram settings are global, so the old size is kept and written back at the end.
    const int32_t size = g_diagramSettings.m_nFontSize;
    g_diagramSettings.m_nFontSize = 9;
    // No diagram is drawn yet: the tab view has no page.
    EXPECT_TRUE(frame->GetZoomPaneText().isEmpty());
    CTabView::RegisterPage(CTabView::PageFamily,
                           [](QWidget* parent) { return new MainWindowTest::CRecordingPage(parent); });
    // The first frame was built before the page was registered. It is dropped before the new one
    // is made, since a plain assignment would build the second while the first still lives.
    frame.reset();
    frame = std::make_unique<CMainFrame>(doc.get(), nullptr);
    frame->GetTabView()->OnUpdate(nullptr, 0, nullptr);
    ASSERT_NE(frame->GetTabView()->GetVisiblePage(), nullptr);
    EXPECT_TRUE(frame->GetZoomPaneText().isEmpty()); // nobody to draw
    auto* anna = new CPerson(false);
    GetPersons()->InsertSorted(anna);
    doc->SetCurrentPerson(nullptr, anna);
    // The 9 is the font size set at the top of the test.
    EXPECT_EQ(frame->GetZoomPaneText(), QStringLiteral(" Zoom: 9 "));
    // The page belongs to the frame's tab view, so the frame goes before its page type is
    // unregistered.
    frame.reset();
    CTabView::UnregisterPages();
    g_diagramSettings.m_nFontSize = size;
}
