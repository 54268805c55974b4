// The web-site steps of the export wizard, both forms driven offscreen: the
// defaults of an empty store, the checks and enabling rules of steps 6, 7
// and 9, step 10's language, start page and folder, and what Finish and
// Cancel store.
#include "tests/web/html5/WebWizardSupport.h"

#include "tests/common/WindowChecks.h"

#include "app/controls/ControlIds.h"
#include "app/controls/FolderBrowserDialog.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Paths.h"
#include "gedcom/GEDCOMImport.h"
#include "web/frames/SiteWizardPages.h"
#include "web/html5/ExportHTML5Page8.h"
#include "web/html5/ExportHTML5Pages.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFocusEvent>
#include <QTemporaryDir>
#include <QToolButton>

using namespace Tolvhus;
using namespace WebWizardTest;

namespace {

// Adds nothing to the fixture; it only gives these tests a suite name of their own. GoogleTest
// builds a new fixture object for each test, so each one starts from the emptied store and default
// options of SetUp, and what one test stores is not seen by the next.
class WebWizardPages : public WebWizardFixture {};

// The framed form comes first. The last loop of the Finish test relies on this order: the HTML5
// section is still empty after the first pass, while the HTML one is filled by the second.
const int32_t kForms[] = {ExportFormatHTML, ExportFormatHTML5};

// Besides labelling traces, the name is put into the expected captions and, in lower case, into
// the screenshot names, so it must match the wizard's spelling exactly. Any value other than
// ExportFormatHTML gives "HTML5".
const char* FormName(int32_t format)
{
    return format == ExportFormatHTML ? "HTML" : "HTML5";
}

} // namespace

TEST_F(WebWizardPages, BothFormsAreRegisteredAfterTheGedcomSteps)
{
    auto wizard = Open(ExportFormatGEDCOM);
    CExportWizard& w = *wizard;
    EXPECT_TRUE(Enabled(w.GetPage(0), IDC_EXPORT_FORMAT_HTML));
    EXPECT_TRUE(Enabled(w.GetPage(0), IDC_EXPORT_FORMAT_HTML5));
    // Each form takes five consecutive pages, 9 to 13 and 14 to 18, after the nine pages numbered
    // 0 to 8. That makes 19 in all.
    EXPECT_EQ(w.GetFirstPageOf(ExportFormatHTML), 9);
    EXPECT_EQ(w.GetLastPageOf(ExportFormatHTML), 13);
    EXPECT_EQ(w.GetFirstPageOf(ExportFormatHTML5), 14);
    EXPECT_EQ(w.GetLastPageOf(ExportFormatHTML5), 18);
    EXPECT_EQ(w.GetPageCount(), 19);
    // Indexed by page number less 9: page 9 takes entry 0 and page 18 takes entry 9. The two forms
    // must therefore stand here in the order in which their pages are numbered.
    const char* captions[] = {"Exportera till HTML (Steg 6 av 10)",  "Exportera till HTML (Steg 7 av 10)",
                              "Exportera till HTML (Steg 8 av 10)",  "Exportera till HTML (Steg 9 av 10)",
                              "Exportera till HTML (Steg 10 av 10)", "Exportera till HTML5 (Steg 6 av 10)",
                              "Exportera till HTML5 (Steg 7 av 10)", "Exportera till HTML5 (Steg 8 av 10)",
                              "Exportera till HTML5 (Steg 9 av 10)", "Exportera till HTML5 (Steg 10 av 10)"};
    for (int i = 9; i <= 18; ++i)
        EXPECT_EQ(w.GetPage(i)->GetCaption(), QString::fromUtf8(captions[i - 9])) << i;
    // Without the hooks that run the jobs no web form is offered.
    CWebExportHooks* hooks = SetWebExportHooks(nullptr);
    // Open is given GEDCOM because that clicks no form button, so a wizard can be made while the
    // web form is disabled. The hooks that the setter returned are put back on the next line.
    EXPECT_FALSE(Enabled(Open(ExportFormatGEDCOM)->GetPage(0), IDC_EXPORT_FORMAT_HTML5));
    SetWebExportHooks(hooks);
}

TEST_F(WebWizardPages, AnEmptyStoreShowsTheDefaults)
{
    // Both forms go through the same checks, and the flag `framed` picks the expected value where
    // they differ. The steps are asked for in rising order because StepOf reaches a page by
    // pressing Next.
    for (int32_t format : kForms) {
        SCOPED_TRACE(FormName(format));
        const bool framed = format == ExportFormatHTML;
        const QString form = QString::fromLatin1(FormName(format));
        auto wizard = Open(format);
        CExportWizard& w = *wizard;
        // Qt reports a widget as not visible until its window is shown, so the isVisible checks on
        // step 10 would fail without this.
        w.show();

        auto* step6 = StepOf(w, format, 6);
        ASSERT_NE(step6, nullptr);
        EXPECT_EQ(step6->GetCaption(), QStringLiteral("Exportera till %1 (Steg 6 av 10)").arg(form));
        EXPECT_EQ(step6->GetTemplateId(), framed ? IDD_EXPORT_HTML_PICTURES : IDD_EXPORT_HTML5_PICTURES);
        for (uint32_t id : {IDC_WEB_EXPORT_PHOTOS, IDC_WEB_FIRST_PHOTO, IDC_WEB_PERSONAL_HISTORY})
            EXPECT_TRUE(Checked(step6, id)) << id;
        for (uint32_t id : {IDC_WEB_ALL_PHOTOS, IDC_WEB_EXPORT_DOCUMENTS, IDC_WEB_EXCLUDED_RELATIVES})
            EXPECT_FALSE(Checked(step6, id)) << id;
        // The box for original photos exists on the framed page only. The next check holds for
        // both forms, since Checked also answers false for a control that is missing.
        EXPECT_EQ(step6->GetDlgItem(int(IDC_WEB_ORIGINAL_PHOTOS)) != nullptr, framed);
        EXPECT_FALSE(Checked(step6, IDC_WEB_ORIGINAL_PHOTOS));
        EXPECT_EQ(Text(step6, IDC_WEB_PHOTO_WIDTH), framed ? "120" : "500");
        EXPECT_EQ(Text(step6, IDC_WEB_PHOTO_HEIGHT), framed ? "150" : "750");
        QComboBox* quality = Combo(step6, IDC_WEB_PHOTO_QUALITY);
        ASSERT_NE(quality, nullptr);
        // The list runs from 100% at entry 0 to 20% at entry 8. The item data holds the plain
        // number: entry 3 carries 70, which fits steps of ten, 100 - 3 * 10.
        ASSERT_EQ(quality->count(), 9);
        EXPECT_EQ(quality->itemText(0), "100%");
        EXPECT_EQ(quality->itemText(8), "20%");
        EXPECT_EQ(quality->itemData(3).toInt(), 70);
        EXPECT_EQ(quality->currentText(), "100%");
        EXPECT_FALSE(OvlTest::SavedScreenshot(w, QStringLiteral("export-%1-step-6.png").arg(form.toLower())).isEmpty());

        auto* step7 = StepOf(w, format, 7);
        ASSERT_NE(step7, nullptr);
        EXPECT_EQ(step7->GetCaption(), QStringLiteral("Exportera till %1 (Steg 7 av 10)").arg(form));
        EXPECT_TRUE(Checked(step7, IDC_WEB_CHART_PER_PERSON));
        EXPECT_TRUE(Enabled(step7, IDC_WEB_CHART_GENERATIONS));
        EXPECT_EQ(Text(step7, IDC_WEB_CHART_GENERATIONS), "4");
        EXPECT_FALSE(OvlTest::SavedScreenshot(w, QStringLiteral("export-%1-step-7.png").arg(form.toLower())).isEmpty());

        // Going from step 7 to step 9 takes two presses of Next, so step 8 is also passed with its
        // defaults and must accept them.
        auto* step9 = StepOf(w, format, 9);
        ASSERT_NE(step9, nullptr);
        EXPECT_EQ(step9->GetCaption(), QStringLiteral("Exportera till %1 (Steg 9 av 10)").arg(form));
        for (uint32_t id : {IDC_WEB_TITLE, IDC_WEB_HOME_PAGE, IDC_WEB_EMAIL})
            EXPECT_EQ(Text(step9, id), QString()) << id;
        if (framed) {
            EXPECT_EQ(Text(step9, IDC_WEB_CATALOG_WIDTH), "230");
        }
        // The four lists start checked on the HTML5 site. For the framed form the expectation is
        // false, which Checked also gives when the page has no such box.
        for (uint32_t id : {IDC_WEB_PLACES_LIST, IDC_WEB_OCCUPATIONS_LIST, IDC_WEB_CAUSES_OF_DEATH_LIST,
                            IDC_WEB_PHOTOS_LIST})
            EXPECT_EQ(Checked(step9, id), !framed) << id;
        EXPECT_FALSE(OvlTest::SavedScreenshot(w, QStringLiteral("export-%1-step-9.png").arg(form.toLower())).isEmpty());

        auto* step10 = StepOf(w, format, 10);
        ASSERT_NE(step10, nullptr);
        EXPECT_EQ(step10->GetCaption(), QStringLiteral("Exportera till %1 (Steg 10 av 10)").arg(form));
        QComboBox* language = Combo(step10, IDC_WEB_LANGUAGE);
        ASSERT_NE(language, nullptr);
        // Collected in list order and compared as a whole, so a missing, extra or moved language
        // fails the test.
        QStringList offered;
        for (int i = 0; i < language->count(); ++i)
            offered << language->itemText(i);
        EXPECT_EQ(offered, (QStringList{"Danska", "Engelska", "Norska, bokmål", "Norska, nynorsk", "Svenska"}));
        EXPECT_EQ(language->currentText(), "Svenska") << "the interface language";
        EXPECT_EQ(Text(step10, IDC_WEB_START_PAGE), "default.html");
        // Each form proposes a subfolder of its own under the documents folder, Html or Html5, so
        // that the two sites do not share one by default.
        EXPECT_EQ(Text(step10, IDC_WEB_OUTPUT_FOLDER),
                  GetDocumentsFolder() + (framed ? "/Ovrelund 4/Html" : "/Ovrelund 4/Html5"));
        EXPECT_TRUE(Checked(step10, IDC_WEB_CLEAN_FOLDER));
        // The control that carries the toolbar's id is hidden, while the real toolbar is found by
        // its type and must be visible with its single command.
        EXPECT_FALSE(step10->GetDlgItem(int(IDC_WEB_FOLDER_TOOLBAR))->isVisible());
        auto* toolbar = step10->findChild<CDialogToolbar*>();
        ASSERT_NE(toolbar, nullptr);
        EXPECT_EQ(toolbar->GetCommands(), QList<uint32_t>{ID_CHOOSE_PHOTO_FOLDER});
        EXPECT_TRUE(toolbar->isVisible());
        ASSERT_NE(toolbar->GetButton(0), nullptr);
        EXPECT_TRUE(toolbar->GetButton(0)->isEnabled());
        bool handled = false;
        EXPECT_EQ(toolbar->GetToolTipText(ID_CHOOSE_PHOTO_FOLDER, handled), "Välj en mapp");
        EXPECT_EQ(w.GetDlgItemAs<QAbstractButton>(ID_WIZFINISH)->text(), "Slutför");
        EXPECT_TRUE(w.GetDlgItem(ID_WIZFINISH)->isVisible());
        EXPECT_FALSE(OvlTest::SavedScreenshot(w, QStringLiteral("export-%1-step-10.png").arg(form.toLower())).isEmpty());
    }
}

// Only the framed site's section has a folder at first, and the HTML5 step must ignore it and
// propose its own default. After the HTML5 section gets a folder, that one wins over the default.
TEST_F(WebWizardPages, TheHtml5StepTenNeverProposesTheFramedSitesFolder)
{
    // The cleaning of one kind of site would take the other's pages.
    RegWriteString(MakeStringType(u"ExportHTML"), MakeStringType(u"OutputFolder"), QStringLiteral("/srv/ramar"));
    auto wizard = Open(ExportFormatHTML5);
    const QString own = GetDocumentsFolder() + "/Ovrelund 4/Html5";
    // Checked before any step is visited: opening the wizard is enough to fill in the folder in
    // the options.
    EXPECT_EQ(GetHTML5Options().OutputFolder, own) << "made with the wizard";
    EXPECT_EQ(Text(StepOf(*wizard, ExportFormatHTML5, 10), IDC_WEB_OUTPUT_FOLDER), own);
    // Once the HTML5 site has a folder of its own, that one is shown.
    RegWriteString(MakeStringType(u"ExportHTML5"), MakeStringType(u"OutputFolder"), QStringLiteral("/srv/html5"));
    // The changed store is read by a new wizard, as the first one was opened before the value was
    // written.
    auto second = Open(ExportFormatHTML5);
    EXPECT_EQ(Text(StepOf(*second, ExportFormatHTML5, 10), IDC_WEB_OUTPUT_FOLDER), "/srv/html5");
}

TEST_F(WebWizardPages, StepSixChecksTheSizesAndGreysWithoutPictures)
{
    // One pair of sizes that step 6 must refuse. `photos` tells whether picture export stays
    // checked, and `message` is the text expected from each attempt to leave the page.
    struct Case {
        int32_t format;
        const char* width;
        const char* height;
        bool photos;
        const char* message;
    };
    // The framed form takes 10 to 500 for both sizes; HTML5 takes 100 to 1000 for the width and
    // 100 to 1500 for the height. Several values would pass under the other form's range, such as
    // 600 for HTML5 or 99 for the framed form, so mixed-up limits are noticed. Text that is not a
    // number, or is empty, gives the message without a range. The cases with `photos` false show
    // that the sizes are checked even when greyed.
    const Case cases[] = {
        {ExportFormatHTML, "600", "150", true, "Ange ett heltal mellan 10 och 500."},
        {ExportFormatHTML, "9", "150", false, "Ange ett heltal mellan 10 och 500."},
        {ExportFormatHTML, "120", "501", true, "Ange ett heltal mellan 10 och 500."},
        {ExportFormatHTML5, "99", "750", true, "Ange ett heltal mellan 100 och 1000."},
        {ExportFormatHTML5, "99", "750", false, "Ange ett heltal mellan 100 och 1000."},
        {ExportFormatHTML5, "500", "1501", true, "Ange ett heltal mellan 100 och 1500."},
        {ExportFormatHTML5, "abc", "750", false, "Ange ett heltal."},
        {ExportFormatHTML, "120", "", true, "Ange ett heltal."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(FormName(c.format)) + " " + c.width + " x " + c.height);
        AppTest::BoxScript boxes;
        auto wizard = Open(c.format);
        CExportWizard& w = *wizard;
        auto* page = StepOf(w, c.format, 6);
        ASSERT_NE(page, nullptr);
        const int index = w.GetActiveIndex();
        if (!c.photos)
            Click(page, IDC_WEB_EXPORT_PHOTOS);
        Edit(page, IDC_WEB_PHOTO_WIDTH)->setText(QString::fromLatin1(c.width));
        Edit(page, IDC_WEB_PHOTO_HEIGHT)->setText(QString::fromLatin1(c.height));
        // Both directions run the check. Each press must leave the page where it is and show one
        // box, which is why the same message is expected twice below.
        for (int command : {ID_WIZNEXT, ID_WIZBACK}) {
            w.SendCommand(uint32_t(command));
            EXPECT_EQ(w.GetActiveIndex(), index);
        }
        EXPECT_EQ(boxes.Texts(), QStringList(2, QString::fromUtf8(c.message)));
    }

    // Unchecking greys the picture choices but keeps their values; Back
    // then leads to step 5.
    for (int32_t format : kForms) {
        SCOPED_TRACE(FormName(format));
        const bool framed = format == ExportFormatHTML;
        // 95 lies between two entries of the quality list, so no entry can show it. The test
        // follows it through Finish to see that it is not replaced by a listed value.
        RegWriteInt(Section(format), MakeStringType(u"PhotoQuality"), 95);
        // The first-photo choice is on by default, so storing this one as well makes the page open
        // with both checked, a state that clicking cannot produce.
        RegWriteBool(Section(format), MakeStringType(u"ExportAllPhotos"), true);
        RegWriteBool(Section(format), MakeStringType(u"ShowExcludedRelatives"), true);
        if (framed)
            RegWriteBool(Section(format), MakeStringType(u"ExportOriginalPhotos"), true);
        auto wizard = Open(format);
        CExportWizard& w = *wizard;
        auto* page = StepOf(w, format, 6);
        ASSERT_NE(page, nullptr);
        EXPECT_TRUE(Checked(page, IDC_WEB_EXCLUDED_RELATIVES)) << "the stored choice";
        EXPECT_EQ(Combo(page, IDC_WEB_PHOTO_QUALITY)->currentIndex(), -1) << "95 is no entry";
        EXPECT_TRUE(Checked(page, IDC_WEB_FIRST_PHOTO) && Checked(page, IDC_WEB_ALL_PHOTOS)) << "both as stored";
        // Picture export starts checked, so this click turns it off. The clicks on it further down
        // alternate on, off, on, off, and it is off when the wizard finishes.
        Click(page, IDC_WEB_EXPORT_PHOTOS);
        // The labels are greyed along with their fields. The box for original photos is added for
        // the framed form only, because Enabled is false for a missing control and the later check
        // for enabled controls would fail.
        std::vector<uint32_t> greyed{IDC_WEB_FIRST_PHOTO,         IDC_WEB_ALL_PHOTOS,        IDC_WEB_PHOTO_SIZE_LABEL,
                                     IDC_WEB_PHOTO_WIDTH_LABEL,   IDC_WEB_PHOTO_WIDTH,       IDC_WEB_PHOTO_HEIGHT_LABEL,
                                     IDC_WEB_PHOTO_HEIGHT,        IDC_WEB_PHOTO_QUALITY_LABEL, IDC_WEB_PHOTO_QUALITY};
        if (framed)
            greyed.push_back(IDC_WEB_ORIGINAL_PHOTOS);
        for (uint32_t id : greyed)
            EXPECT_FALSE(Enabled(page, id)) << id;
        // These three do not depend on picture export and must stay usable without it.
        for (uint32_t id : {IDC_WEB_PERSONAL_HISTORY, IDC_WEB_EXPORT_DOCUMENTS, IDC_WEB_EXCLUDED_RELATIVES})
            EXPECT_TRUE(Enabled(page, id)) << id;
        Click(page, IDC_WEB_EXPORT_PHOTOS);
        for (uint32_t id : greyed)
            EXPECT_TRUE(Enabled(page, id)) << id;
        // Greyed again to show that turning pictures off and on has not touched the two choices:
        // both are still checked, as they were stored.
        Click(page, IDC_WEB_EXPORT_PHOTOS);
        EXPECT_TRUE(Checked(page, IDC_WEB_ALL_PHOTOS) && Checked(page, IDC_WEB_FIRST_PHOTO));
        EXPECT_EQ(Checked(page, IDC_WEB_ORIGINAL_PHOTOS), framed);
        // The first click on a picture choice makes them exclusive.
        Click(page, IDC_WEB_EXPORT_PHOTOS);
        // Picture export was turned on again just before, since Qt ignores click() on a disabled
        // button. The choice clicked is already checked; it stays so, and the other one is
        // cleared.
        Click(page, IDC_WEB_ALL_PHOTOS);
        EXPECT_TRUE(Checked(page, IDC_WEB_ALL_PHOTOS));
        EXPECT_FALSE(Checked(page, IDC_WEB_FIRST_PHOTO));
        Click(page, IDC_WEB_EXPORT_PHOTOS);
        Click(page, IDC_WEB_PERSONAL_HISTORY);
        // Back is accepted this time because the sizes still hold their valid defaults. FinishIn
        // then walks forward from the events page and passes step 6 a second time, so the choices
        // must also survive leaving and coming back.
        w.SendCommand(ID_WIZBACK);
        EXPECT_EQ(w.GetActiveIndex(), CExportWizard::PageEvents);
        ASSERT_EQ(FinishIn(w, format), ID_WIZFINISH);
        EXPECT_EQ(StoredInt(format, u"ExportPhotos"), 0);
        EXPECT_EQ(StoredInt(format, u"ExportFirstPhoto"), 0);
        EXPECT_EQ(StoredInt(format, u"ExportAllPhotos"), 1);
        EXPECT_EQ(StoredInt(format, u"PhotoQuality"), 95) << "kept while no entry was picked";
        EXPECT_EQ(StoredInt(format, u"ShowPersonalHistory"), 0);
        EXPECT_EQ(StoredInt(format, u"ShowExcludedRelatives"), 1);
        // -12345 is what StoredInt gives for a value that is not there: the HTML5 form must not
        // write this name at all.
        EXPECT_EQ(StoredInt(format, u"ExportOriginalPhotos"), framed ? 1 : -12345);
        // Finish must update the options in memory as well as the store, so both are checked.
        EXPECT_EQ(framed ? GetHTMLOptions().PhotoQuality : GetHTML5Options().PhotoQuality, 95);
        EXPECT_TRUE(framed ? GetHTMLOptions().ShowExcludedRelatives : GetHTML5Options().ShowExcludedRelatives);
    }
}

TEST_F(WebWizardPages, StepSevenChecksTheGenerationsWhenAChoiceIsClicked)
{
    for (int32_t format : kForms) {
        SCOPED_TRACE(FormName(format));
        // Neither stored value is usable: 5 matches none of the three choices, and 0 lies below
        // the allowed 1 to 20. The page must still open, with no choice checked and the 0 shown as
        // it is.
        RegWriteInt(Section(format), MakeStringType(u"PedigreeChart"), 5);
        RegWriteInt(Section(format), MakeStringType(u"MaxPedigreeChartGenerations"), 0);
        AppTest::BoxScript boxes;
        auto wizard = Open(format);
        CExportWizard& w = *wizard;
        auto* page = StepOf(w, format, 7);
        ASSERT_NE(page, nullptr);
        for (uint32_t id : {IDC_WEB_NO_CHARTS, IDC_WEB_COMMON_CHART, IDC_WEB_CHART_PER_PERSON})
            EXPECT_FALSE(Checked(page, id)) << id;
        EXPECT_FALSE(Enabled(page, IDC_WEB_CHART_GENERATIONS));
        EXPECT_EQ(Text(page, IDC_WEB_CHART_GENERATIONS), "0");
        // Clicking a choice checks the number of generations at once, without waiting for Next.
        // The 0 gives the first box, and the field stays disabled because this choice does not use
        // it.
        Click(page, IDC_WEB_COMMON_CHART);
        EXPECT_EQ(boxes.Texts(), QStringList{"Ange ett heltal mellan 1 och 20."});
        EXPECT_FALSE(Enabled(page, IDC_WEB_CHART_GENERATIONS));
        EXPECT_FALSE(Enabled(page, IDC_WEB_CHART_GENERATIONS_LABEL));
        // The number is still 0, so this click brings a second box, but the choice takes effect
        // all the same and enables the field, which lets the user correct the number.
        Click(page, IDC_WEB_CHART_PER_PERSON);
        EXPECT_TRUE(Enabled(page, IDC_WEB_CHART_GENERATIONS));
        EXPECT_TRUE(Enabled(page, IDC_WEB_CHART_GENERATIONS_LABEL));
        EXPECT_FALSE(Next(w));
        Edit(page, IDC_WEB_CHART_GENERATIONS)->setText("21");
        EXPECT_FALSE(Next(w));
        // Four boxes by now: one for each of the two clicks, one for Next with 0 and one for Next
        // with 21.
        EXPECT_EQ(boxes.Texts().size(), 4);
        EXPECT_EQ(boxes.Texts().back(), "Ange ett heltal mellan 1 och 20.");
        Edit(page, IDC_WEB_CHART_GENERATIONS)->setText("6");
        // With a valid 6 in place, going back to the common chart disables the field again. The 6
        // is nevertheless saved at Finish, next to chart kind 1.
        Click(page, IDC_WEB_COMMON_CHART);
        EXPECT_FALSE(Enabled(page, IDC_WEB_CHART_GENERATIONS));
        ASSERT_EQ(FinishIn(w, format), ID_WIZFINISH);
        EXPECT_EQ(StoredInt(format, u"PedigreeChart"), 1);
        EXPECT_EQ(StoredInt(format, u"MaxPedigreeChartGenerations"), 6);
    }
    // A kind outside the choices, left alone, is saved as none.
    RegWriteInt(MakeStringType(u"ExportHTML5"), MakeStringType(u"PedigreeChart"), 5);
    // The store still holds the 6 generations saved by the HTML5 pass of the loop, so step 7 lets
    // the wizard through and only the unknown chart kind is under test. No choice is clicked, and
    // 0 is stored in place of the 5.
    auto wizard = Open(ExportFormatHTML5);
    ASSERT_EQ(FinishIn(*wizard, ExportFormatHTML5), ID_WIZFINISH);
    EXPECT_EQ(StoredInt(ExportFormatHTML5, u"PedigreeChart"), 0);
    EXPECT_EQ(GetHTML5Options().PedigreeChart, 0);
}

TEST_F(WebWizardPages, StepNineTakesTheTextsAsTypedAndChecksTheCatalogWidth)
{
    {
        AppTest::BoxScript boxes;
        auto wizard = Open(ExportFormatHTML);
        CExportWizard& w = *wizard;
        auto* page = StepOf(w, ExportFormatHTML, 9);
        ASSERT_NE(page, nullptr);
        // One value below the range 180 to 500 and one just above it. Each must keep the wizard on
        // step 9 and show the same message; 180 itself is then accepted.
        for (const char* width : {"170", "501"}) {
            Edit(page, IDC_WEB_CATALOG_WIDTH)->setText(QString::fromLatin1(width));
            EXPECT_FALSE(Next(w));
        }
        EXPECT_EQ(boxes.Texts(), QStringList(2, "Ange ett heltal mellan 180 och 500."));
        Edit(page, IDC_WEB_CATALOG_WIDTH)->setText("180");
        // The spaces at the ends and the tags must reach both the store and the options unchanged:
        // the step neither trims nor escapes the title.
        Edit(page, IDC_WEB_TITLE)->setText(" <b>Släkten</b> ");
        ASSERT_TRUE(Next(w));
        ASSERT_EQ(FinishIn(w, ExportFormatHTML), ID_WIZFINISH);
        EXPECT_EQ(StoredInt(ExportFormatHTML, u"CatalogWidth"), 180);
        EXPECT_EQ(StoredString(ExportFormatHTML, u"Title"), " <b>Släkten</b> ");
        EXPECT_EQ(GetHTMLOptions().Title, " <b>Släkten</b> ");
    }
    auto wizard = Open(ExportFormatHTML5);
    CExportWizard& w = *wizard;
    auto* page = StepOf(w, ExportFormatHTML5, 9);
    ASSERT_NE(page, nullptr);
    // The lists start checked on the HTML5 form, so one click turns each of these two off. The
    // other two are left alone and must be saved as 1.
    Click(page, IDC_WEB_OCCUPATIONS_LIST);
    Click(page, IDC_WEB_PHOTOS_LIST);
    Edit(page, IDC_WEB_EMAIL)->setText("a@b.se");
    ASSERT_EQ(FinishIn(w, ExportFormatHTML5), ID_WIZFINISH);
    EXPECT_EQ(StoredInt(ExportFormatHTML5, u"ShowPlacesList"), 1);
    EXPECT_EQ(StoredInt(ExportFormatHTML5, u"ShowOccupationsList"), 0);
    EXPECT_EQ(StoredInt(ExportFormatHTML5, u"ShowCauseOfDeathsList"), 1);
    EXPECT_EQ(StoredInt(ExportFormatHTML5, u"ShowPhotosList"), 0);
    EXPECT_FALSE(GetHTML5Options().ShowOccupationsList);
    EXPECT_EQ(GetHTML5Options().EmailAddress, "a@b.se");
}

TEST_F(WebWizardPages, StepTenTheLanguageAndTheStartPage)
{
    // A stored language number, the entry that step 10 then shows, and the number that Finish
    // saves when the list is left alone.
    struct Case {
        int32_t stored;
        const char* shown;
        int32_t saved;
    };
    // 0 and 4711 fall back to Swedish both on screen and in the store. 1035 selects no entry, so
    // the list shows an empty text, yet 1053 is saved. 1033 and 2068 are in the list and come back
    // unchanged.
    const Case cases[] = {{0, "Svenska", 1053}, {4711, "Svenska", 1053}, {1035, "", 1053}, {1033, "Engelska", 1033},
                          {2068, "Norska, nynorsk", 2068}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        RegWriteInt(MakeStringType(u"ExportHTML5"), MakeStringType(u"Language"), c.stored);
        auto wizard = Open(ExportFormatHTML5);
        auto* page = StepOf(*wizard, ExportFormatHTML5, 10);
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(Combo(page, IDC_WEB_LANGUAGE)->currentText(), QString::fromUtf8(c.shown));
        ASSERT_EQ(FinishIn(*wizard, ExportFormatHTML5), ID_WIZFINISH);
        EXPECT_EQ(StoredInt(ExportFormatHTML5, u"Language"), c.saved);
        EXPECT_EQ(GetHTML5Options().Language, c.saved);
    }
    // A language picked in the list.
    auto wizard = Open(ExportFormatHTML);
    auto* page = StepOf(*wizard, ExportFormatHTML, 10);
    QComboBox* language = Combo(page, IDC_WEB_LANGUAGE);
    language->setCurrentIndex(language->findText("Danska"));

    // Spaces at the ends go first, and an empty result becomes default.html. A name without a dot
    // gets ".html", and one whose only dot is the last character gets "html" after it, so "start."
    // becomes "start.html" and "." becomes ".html". Names with an earlier dot stay as typed, such
    // as "a.b." and "../x".
    const struct {
        const char* typed;
        const char* name;
    } names[] = {{" index ", "index.html"}, {"start.", "start.html"}, {"a.b.", "a.b."}, {"", "default.html"},
                 {"  ", "default.html"}, {"sida.htm", "sida.htm"}, {".", ".html"}, {"../x", "../x"}};
    QLineEdit* start = Edit(page, IDC_WEB_START_PAGE);
    for (const auto& n : names) {
        EXPECT_EQ(NormalizeStartPageName(QString::fromUtf8(n.typed)), QString::fromUtf8(n.name)) << n.typed;
        start->setText(QString::fromUtf8(n.typed));
        // The edit tidies its text when it loses focus. Sending the event directly makes this
        // happen without real focus changes, and the result must equal that of the function called
        // above.
        QFocusEvent out(QEvent::FocusOut);
        QApplication::sendEvent(start, &out);
        EXPECT_EQ(start->text(), QString::fromUtf8(n.name)) << n.typed;
    }
    // The loop has left "../x" in the edit, so a name that needs tidying is typed again to follow
    // it into the store.
    start->setText(" index ");
    QFocusEvent out(QEvent::FocusOut);
    QApplication::sendEvent(start, &out);
    ASSERT_EQ(FinishIn(*wizard, ExportFormatHTML), ID_WIZFINISH);
    EXPECT_EQ(StoredString(ExportFormatHTML, u"StartPage"), "index.html");
    EXPECT_EQ(StoredInt(ExportFormatHTML, u"Language"), 1030);
}

TEST_F(WebWizardPages, StepTenChecksTheFolderAtFinish)
{
    QTemporaryDir here;
    ASSERT_TRUE(here.isValid());
    const QString before = QDir::currentPath();
    QDir::setCurrent(here.path());
    // Restores the working directory when the test ends, also when an ASSERT returns early. It is
    // declared after the temporary folder and therefore destroyed before it, so the process has
    // left the folder when that is removed.
    struct Restore {
        QString path;
        ~Restore() { QDir::setCurrent(path); }
    } restore{before};
    {
        // The block closes the file at once. It is an ordinary file, used both as a folder that
        // cannot be accepted and as a parent under which none can be created.
        QFile file(here.filePath("fil"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    }
    QDir(here.path()).mkdir("finns");
    QString programFolder = QFileInfo(GetProgramPath()).absolutePath();
    // The program folder in another letter case, upper unless it is all upper already, then lower.
    // It must be refused as well, so the comparison has to ignore case.
    const QString otherCase = programFolder.toUpper() != programFolder ? programFolder.toUpper() : programFolder.toLower();

    using Button = Platform::BoxButton;
    // `answers` are the buttons pressed in the boxes, in order, and `messages` the beginnings of
    // their texts. `folderAfter` is what the edit holds afterwards and, when `finished` is true,
    // also what is stored.
    struct Case {
        QString typed;
        std::deque<Button> answers;
        QStringList messages;
        QString folderAfter; // the edit's text afterwards
        bool finished;
    };
    const QString ask = QStringLiteral("Mappen %1 finns inte.\nVill du skapa den nu?");
    const Case cases[] = {
        {" \\/ ", {}, {"Du måste ange en mapp."}, " \\/ ", false},
        {programFolder + "/", {}, {"Välj en annan mapp än installationskatalogen för Ovrelund."}, programFolder + "/",
         false},
        {otherCase, {}, {"Välj en annan mapp än installationskatalogen för Ovrelund."}, otherCase, false},
        {"fil", {}, {}, "fil", false},
        {" fil// ", {}, {}, " fil// ", false},
        {"ny/webb", {Button::No}, {ask.arg(here.filePath("ny/webb"))}, "ny/webb", false},
        {"fil/under",
         {Button::Yes},
         {ask.arg(here.filePath("fil/under")), "Kan inte skapa mappen " + here.filePath("fil/under") + "\n\nOrsak: "},
         here.filePath("fil/under"),
         false},
        {" finns\\ ", {}, {}, "finns", true},
        {"ny/webb/", {Button::Yes}, {ask.arg(here.filePath("ny/webb"))}, here.filePath("ny/webb"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed.toStdString());
        AppTest::BoxScript boxes;
        boxes.answers = c.answers;
        auto wizard = Open(ExportFormatHTML5);
        CExportWizard& w = *wizard;
        auto* page = StepOf(w, ExportFormatHTML5, 10);
        ASSERT_NE(page, nullptr);
        Edit(page, IDC_WEB_OUTPUT_FOLDER)->setText(c.typed);
        // An accepted Finish ends the modal loop, so it is run with FinishModal. A refused one is
        // sent directly, as the wizard would stay open and the loop would not end by itself.
        if (c.finished) {
            ASSERT_EQ(FinishModal(w), ID_WIZFINISH);
            EXPECT_EQ(GetHTML5Options().OutputFolder, c.folderAfter);
            EXPECT_EQ(StoredString(ExportFormatHTML5, u"OutputFolder"), c.folderAfter);
        } else {
            w.SendCommand(ID_WIZFINISH);
            EXPECT_EQ(w.GetActiveIndex(), w.GetLastPageOf(ExportFormatHTML5)) << "the wizard stays";
            EXPECT_EQ(StoredString(ExportFormatHTML5, u"OutputFolder"), "<none>");
        }
        EXPECT_EQ(Text(page, IDC_WEB_OUTPUT_FOLDER), c.folderAfter);
        // Asserted before the boxes are indexed below. For a case without messages it also proves
        // that nothing was shown.
        ASSERT_EQ(boxes.boxes.size(), size_t(c.messages.size()));
        for (qsizetype i = 0; i < c.messages.size(); ++i)
            EXPECT_TRUE(boxes.boxes[size_t(i)].text.startsWith(c.messages[i])) << boxes.boxes[size_t(i)].text.toStdString();
        // Only the case of the failed creation has two messages. The reason comes after the
        // compared beginning, so the test only demands that some text follows it.
        if (c.messages.size() == 2) {
            EXPECT_GT(boxes.boxes[1].text.size(), c.messages[1].size()) << "the reason is given";
        }
    }
    EXPECT_TRUE(QFileInfo(here.filePath("ny/webb")).isDir());
    EXPECT_TRUE(QFileInfo(here.filePath("fil")).isFile());
}

TEST_F(WebWizardPages, TheBrowseButtonFillsTheFolderUnlessCancelled)
{
    QStringList initial;
    QString answer = QStringLiteral("/srv/webb");
    // Stands in for the real folder dialog. It notes the folder that the dialog would start in and
    // hands back `answer`; an empty answer returns false, which counts as cancelling.
    CFolderBrowserDialog::SetChooser([&](const CFolderBrowserDialog& dialog, QString& folder) {
        initial << dialog.GetInitialFolder();
        EXPECT_TRUE(dialog.GetFlags() & CFolderBrowserDialog::BIF_RETURNONLYFSDIRS);
        folder = answer;
        return !answer.isEmpty();
    });
    auto wizard = Open(ExportFormatHTML);
    auto* page = StepOf(*wizard, ExportFormatHTML, 10);
    ASSERT_NE(page, nullptr);
    Edit(page, IDC_WEB_OUTPUT_FOLDER)->setText("/tmp/förr");
    ASSERT_TRUE(page->SendCommand(ID_CHOOSE_PHOTO_FOLDER));
    EXPECT_EQ(Text(page, IDC_WEB_OUTPUT_FOLDER), "/srv/webb");
    // The chooser now writes an empty folder and returns false, so the page must go by the return
    // value and leave the edit alone.
    answer.clear();
    ASSERT_TRUE(page->SendCommand(ID_CHOOSE_PHOTO_FOLDER));
    EXPECT_EQ(Text(page, IDC_WEB_OUTPUT_FOLDER), "/srv/webb") << "a cancelled browser changes nothing";
    // The browser starts from what the edit holds at that moment: first the typed folder, then the
    // one chosen the first time.
    EXPECT_EQ(initial, (QStringList{"/tmp/förr", "/srv/webb"}));
    // The chooser refers to local variables of this test, so it must be removed before they go out
    // of scope.
    CFolderBrowserDialog::SetChooser(nullptr);
}

TEST_F(WebWizardPages, FinishSavesTheChosenFormsStepsOnlyAndCancelNothing)
{
    QTemporaryDir site;
    // Cancel after visiting every step of both forms stores nothing.
    for (int32_t format : kForms) {
        auto wizard = Open(format);
        // Walking to step 10 passes each earlier step of the form, so all of them have been left
        // once before Cancel.
        auto* page = StepOf(*wizard, format, 10);
        ASSERT_NE(page, nullptr);
        wizard->SendCommand(Platform::IDCANCEL);
        EXPECT_TRUE(StoredNames(format).isEmpty());
    }
    // Finish with GEDCOM leaves the web sections as they were.
    {
        // Answers the question for a file name with a path in the temporary folder, so that the
        // GEDCOM export can finish unattended.
        SetGEDCOMSavePrompt([&](QWidget*, const QString&) { return site.filePath("ut.ged"); });
        auto wizard = Open(ExportFormatHTML5);
        // The web steps are visited first and then left through Back, so their pages hold values
        // when the form is changed to GEDCOM. Finish must still not save them.
        StepOf(*wizard, ExportFormatHTML5, 10);
        while (wizard->GetActiveIndex() > 0)
            wizard->SendCommand(ID_WIZBACK);
        wizard->GetPage(0)->GetDlgItemAs<QRadioButton>(int(IDC_EXPORT_FORMAT_GEDCOM))->click();
        while (wizard->GetActiveIndex() < CExportWizard::PageGEDCOM9)
            ASSERT_TRUE(Next(*wizard));
        ASSERT_EQ(FinishModal(*wizard), ID_WIZFINISH);
        SetGEDCOMSavePrompt(nullptr);
        for (int32_t format : kForms)
            EXPECT_TRUE(StoredNames(format).isEmpty());
    }
    // Finish with a web form writes its section in the order of the steps.
    QStringList framed{"ExportPhotos",        "ExportFirstPhoto",   "ExportAllPhotos",
                             "MaxPhotoWidth",       "MaxPhotoHeight",     "PhotoQuality",
                             "ExportOriginalPhotos", "ShowPersonalHistory", "ShowExcludedRelatives",
                             "ExportDocuments",     "PedigreeChart",      "MaxPedigreeChartGenerations",
                             "Title",               "HomePage",           "EmailAddress",
                             "CatalogWidth",        "Language",           "StartPage",
                             "OutputFolder",        "CleanOutputFolder"};
    // Copied before the scheme names go in, because the two forms have different sets of them.
    // Original photos and catalogue width exist on the framed site only.
    QStringList html5 = framed;
    html5.removeAll("ExportOriginalPhotos");
    html5.removeAll("CatalogWidth");
    // Step 8 writes every scheme part's colours and faces (and, on the
    // framed site, its size) between steps 7 and 9.
    const auto schemeNames = [](QStringList parts, bool withSize) {
        QStringList names;
        for (const QString& part : parts) {
            for (const char* value : {"BackgroundColor", "TextColor", "LinkColor", "VisitedLinkColor", "ActiveLinkColor",
                                      "FontFace1", "FontFace2", "FontSize"})
                if (withSize || QLatin1String(value) != QLatin1String("FontSize"))
                    names << QStringLiteral("Scheme\\%1\\%2").arg(part, QLatin1String(value));
        }
        return names;
    };
    // The place of "Title" is looked up again for each name, so each goes in after the one before
    // it and the order is kept. The framed list grows from 20 names by 4 * 8 to 52; the HTML5 list
    // from 18 by 3 * 7, and by the four lists below, to 43.
    for (const QString& name : schemeNames({"Header", "Catalog", "Topic", "Box"}, true))
        framed.insert(framed.indexOf("Title"), name);
    for (const QString& name : schemeNames({"Header", "Topic", "Box"}, false))
        html5.insert(html5.indexOf("Title"), name);
    for (const char* list : {"ShowPlacesList", "ShowOccupationsList", "ShowCauseOfDeathsList", "ShowPhotosList"})
        html5.insert(html5.indexOf("Language"), QString::fromLatin1(list));
    for (int32_t format : kForms) {
        SCOPED_TRACE(FormName(format));
        auto wizard = Open(format);
        Edit(StepOf(*wizard, format, 10), IDC_WEB_OUTPUT_FOLDER)->setText(site.path());
        ASSERT_EQ(FinishModal(*wizard), ID_WIZFINISH);
        EXPECT_EQ(StoredNames(format), format == ExportFormatHTML ? framed : html5);
        // On the first pass the HTML5 section must be empty. On the second the HTML section has
        // been filled by the first pass, so there the check is that its values are still present.
        EXPECT_EQ(StoredNames(format == ExportFormatHTML ? ExportFormatHTML5 : ExportFormatHTML).isEmpty(),
                  format == ExportFormatHTML)
            << "the other form's section is untouched";
        EXPECT_EQ(StoredString(format, u"OutputFolder"), site.path());
    }
}

TEST_F(WebWizardPages, AStoreThatCannotBeWrittenStillGivesTheExportTheNewValues)
{
    QTemporaryDir site;
    auto wizard = Open(ExportFormatHTML5);
    CExportWizard& w = *wizard;
    // One value is changed on each of steps 6 and 9 and two on step 10, going forward as StepOf
    // requires. The result then shows whether values from several pages reach the options.
    auto* step6 = StepOf(w, ExportFormatHTML5, 6);
    Edit(step6, IDC_WEB_PHOTO_WIDTH)->setText("300");
    auto* step9 = StepOf(w, ExportFormatHTML5, 9);
    Edit(step9, IDC_WEB_TITLE)->setText("Ny rubrik");
    Click(step9, IDC_WEB_PLACES_LIST);
    auto* step10 = StepOf(w, ExportFormatHTML5, 10);
    Edit(step10, IDC_WEB_OUTPUT_FOLDER)->setText(site.path());
    Edit(step10, IDC_WEB_START_PAGE)->setText("hem.html");
    // Without the application's identity every write is skipped.
    RegExitApplication();
    ASSERT_EQ(FinishModal(w), ID_WIZFINISH);
    // Needed before the store is read again, and it also restores the state that TearDown expects
    // when it closes the registry itself.
    RegInitApplication();
    EXPECT_TRUE(StoredNames(ExportFormatHTML5).isEmpty());
    const HTML5OptionsType& o = GetHTML5Options();
    EXPECT_EQ(o.MaxPhotoWidth, 300);
    EXPECT_EQ(o.Title, "Ny rubrik");
    EXPECT_FALSE(o.ShowPlacesList);
    EXPECT_EQ(o.OutputFolder, site.path());
    EXPECT_EQ(o.StartPage, "hem.html");
    // The language was not touched, so the options must hold the default just as if it had been
    // saved.
    EXPECT_EQ(o.Language, 1053);
}

namespace {

// The HTML5 step 9 whose stored values cannot be read past the list of
// places.
class CUnreadableStep9 : public CExportHTML5Page9 {
protected:
    // Sets the first text and the first list box, then fails as a broken store would. The members
    // after these keep the values they had when the page was made.
    void ReadStoredValues() override
    {
        m_strTitle = QStringLiteral("läst");
        m_bShowPlacesList = true;
        throw CException(CException::FileError, QStringLiteral("Registret kan inte läsas"), CaptureStackTrace());
    }
};

} // namespace

TEST_F(WebWizardPages, AnErrorWhileReadingIsShownAndThePageKeepsWhatWasRead)
{
    // Replaces the factory for the HTML5 steps and must come before Open, so that the wizard gets
    // the failing page. All five pages are supplied in step order, since StepOf works out
    // positions from their number. TearDown removes the factory.
    CExportWizard::RegisterSitePages(ExportFormatHTML5, [] {
        std::vector<std::unique_ptr<CExportWizardPage>> pages;
        pages.push_back(std::make_unique<CExportHTML5Page6>());
        pages.push_back(std::make_unique<CExportHTML5Page7>());
        pages.push_back(std::make_unique<CExportHTML5Page8>());
        pages.push_back(std::make_unique<CUnreadableStep9>());
        pages.push_back(std::make_unique<CExportHTML5Page10>());
        return pages;
    });
    AppTest::BoxScript boxes;
    auto wizard = Open(ExportFormatHTML5);
    CExportWizard& w = *wizard;
    // The first page of the form is step 6, so an offset of 3 is step 9. The loop stops as soon as
    // that page becomes active.
    while (w.GetActiveIndex() < w.GetFirstPageOf(ExportFormatHTML5) + 3)
        ASSERT_TRUE(Next(w));
    auto* page = w.GetActivePage();
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.contains("Registret kan inte läsas"));
    EXPECT_EQ(Text(page, IDC_WEB_TITLE), "läst");
    EXPECT_TRUE(Checked(page, IDC_WEB_PLACES_LIST));
    EXPECT_FALSE(Checked(page, IDC_WEB_OCCUPATIONS_LIST)) << "not read: its initial value";
    // The failed read must not block the wizard. Finish saves the page as it stands, so the box
    // that was never read is stored as 0 although its usual default is checked.
    ASSERT_EQ(FinishIn(w, ExportFormatHTML5), ID_WIZFINISH);
    EXPECT_EQ(StoredString(ExportFormatHTML5, u"Title"), "läst");
    EXPECT_EQ(StoredInt(ExportFormatHTML5, u"ShowOccupationsList"), 0);
}
