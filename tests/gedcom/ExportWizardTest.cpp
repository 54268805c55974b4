// The export wizard: its pages' stored values, their checks, the navigation
// of the three forms with the web sites' pages standing in, and the submitter
// steps.
#include "tests/app/AppTestSupport.h"
#include "tests/common/FixedToday.h"
#include "tests/gedcom/WizardTestSupport.h"

#include "app/controls/EnhMetaFileCtrl.h"
#include "app/controls/EventTypeCheckListBox.h"
#include "app/controls/Pickers.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Registry.h"
#include "gedcom/ExportGEDCOMPages.h"
#include "gedcom/ExportPages.h"
#include "gedcom/ExportWizard.h"
#include "gedcom/GEDCOMExport.h"
#include "gedcom/GEDCOMImport.h"
#include "gedcom/GedcomParts.h"
#include "app/AppIds.h"
#include "app/GedcomHooks.h"
#include "app/WebExportHooks.h"
#include "platform/Command.h"
#include "gedcom/GedcomIds.h"
#include "model/ExportOptions.h"
#include "platform/Window.h"
#include "tests/common/WindowChecks.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QCoreApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

using namespace Tolvhus;
using Platform::ID_WIZBACK;
using Platform::ID_WIZFINISH;
using Platform::ID_WIZNEXT;

namespace {

// The number is read as text, and a value that is not stored gives "-12345". One string comparison
// can therefore tell "stored as 0" from "never stored", which the privacy tests depend on.
QString ReadStoredString(const QString& section, const char16_t* name)
{
    return QString::number(RegReadInt(section, MakeStringType(name, int32_t(std::char_traits<char16_t>::length(name))),
                                      -12345));
}

// A control that is missing or is no button counts as not checked, so only a true result proves
// that the box exists on the page.
bool Checked(const Platform::CPropertyPage* page, uint32_t id)
{
    auto* b = page->GetDlgItemAs<QAbstractButton>(int(id));
    return b && b->isChecked();
}

// Qt's isEnabled() also takes the parents into account, so a control inside a disabled parent
// counts as disabled even if nobody disabled the control itself.
bool Enabled(const Platform::CPropertyPage* page, uint32_t id)
{
    QWidget* w = page->GetDlgItem(int(id));
    return w && w->isEnabled();
}

// isHidden() is true only for a control hidden in its own right. Controls on a step that is not
// the current one still count as shown, which lets tests ask about steps they have already left;
// isVisible() would be false there.
bool Shown(const Platform::CPropertyPage* page, uint32_t id)
{
    QWidget* w = page->GetDlgItem(int(id));
    return w && !w->isHidden();
}

// The marker text for a missing edit differs from an empty string, so a test that expects an empty
// edit fails when the edit is not there at all.
QString Text(const Platform::CPropertyPage* page, uint32_t id)
{
    auto* e = page->GetDlgItemAs<QLineEdit>(int(id));
    return e ? e->text() : QStringLiteral("<no edit>");
}

// A step of a web site, made in code: a check box that the step saves.
class CStandInPage : public CExportWizardPage {
public:
    // The dialog template is built in code, with a heading that repeats the caption. The id goes
    // into that caption, so page 9101 is called "Webbplats (Steg 9101)", the text that the
    // navigation test looks for.
    CStandInPage(uint32_t id, QStringList& saved, bool failToSave = false)
        : CExportWizardPage(id), m_saved(saved), m_bFail(failToSave)
    {
        Platform::CDialogTemplate t;
        t.m_rect = QRect(0, 0, 329, 181);
        t.m_nStyle = Platform::Style::WS_CHILD;
        t.m_caption = QStringLiteral("Webbplats (Steg %1)").arg(id);
        Platform::CDialogItem heading;
        heading.m_nID = int(IDC_WIZARD_HEADING);
        heading.m_class = QStringLiteral("Static");
        heading.m_text = t.m_caption;
        heading.m_rect = QRect(96, 7, 226, 14);
        heading.m_nStyle = Platform::Style::WS_CHILD | Platform::Style::WS_VISIBLE;
        t.m_items.append(heading);
        SetTemplate(t);
    }
    // The failing page throws before it notes its id, so the list holds just the pages whose
    // saving succeeded, in the order they were saved.
    void SaveSettings() override
    {
        if (m_bFail)
            throw CException(CException::FileError, QStringLiteral("Registret är låst"), CaptureStackTrace());
        m_saved << QString::number(GetTemplateId());
    }

private:
    // Refers to the list of the StandInForms that made the page, which therefore has to outlive
    // each wizard that holds such a page. The tests declare the forms before they open a wizard.
    QStringList& m_saved;
    bool m_bFail;
};

// The two web-site forms: five stand-in steps each, and web hooks that
// note the sites they are asked to write.
class StandInForms : public CWebExportHooks {
public:
    // The page ids run from 9101 to 9105 for HTML and from 9201 to 9205 for HTML5, so the default
    // of 0 matches none and no page fails.
    explicit StandInForms(int failingPage = 0)
    {
        for (int32_t format : {ExportFormatHTML, ExportFormatHTML5}) {
            const uint32_t base = format == ExportFormatHTML ? 9100 : 9200;
            // The registered function makes new pages each time it is called, so several wizards
            // can be opened in one test. It keeps this pointer, which is why the destructor has to
            // replace it.
            CExportWizard::RegisterSitePages(format, [this, base, failingPage] {
                std::vector<std::unique_ptr<CExportWizardPage>> pages;
                for (uint32_t i = 1; i <= 5; ++i)
                    pages.push_back(std::make_unique<CStandInPage>(base + i, saved, int(base + i) == failingPage));
                return pages;
            });
        }
        // The hooks that were set before are kept so that the destructor can put them back.
        m_pPrevious = SetWebExportHooks(this);
    }
    // Empty functions take the place of the two that point to this object. Without that, a later
    // wizard could call into a destroyed object, and the test that expects the web forms to be
    // disabled would depend on which tests ran before it.
    ~StandInForms() override
    {
        CExportWizard::RegisterSitePages(ExportFormatHTML, {});
        CExportWizard::RegisterSitePages(ExportFormatHTML5, {});
        SetWebExportHooks(m_pPrevious);
    }
    bool ExportFramedSite(CProgressDialog*, const ExportOptionsType& options, CPersons& persons, CPlaces&) override
    {
        return Note(QStringLiteral("HTML"), options, persons);
    }
    bool ExportHTML5Site(CProgressDialog*, const ExportOptionsType& options, CPersons& persons, CPlaces&) override
    {
        return Note(QStringLiteral("HTML5"), options, persons);
    }
    QStringList saved;
    QStringList exported;

private:
    // Notes one export as form, number of marked persons and submitter, for example "HTML 1 Sven".
    // The marks are counted here, during the export, because the command has removed them by the
    // time the test can look.
    bool Note(const QString& form, const ExportOptionsType& options, CPersons& persons)
    {
        int marked = 0;
        for (const CPerson* p : persons)
            marked += p->HasMark(CPerson::MarkExport) ? 1 : 0;
        exported << QStringLiteral("%1 %2 %3").arg(form).arg(marked).arg(options.Submitter.GetName());
        return true;
    }
    CWebExportHooks* m_pPrevious = nullptr;
};

using GedcomTest::ModalScript;

// Gives each test an empty export registry, default GEDCOM options and a scripted save dialog. The
// helpers drive a real wizard through its own buttons, so the pages' checks and the choice of the
// next step run as they do for a user.
class ExportWizardTest : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        RegInitApplication();
        // Both trees go before each test, since stored choices from another test would otherwise
        // hide the defaults.
        RegOpenAppKey().DeleteTree(QStringLiteral("Export"));
        RegOpenAppKey().DeleteTree(QStringLiteral("ExportGEDCOM"));
        // The GEDCOM options are a global that a finished wizard changes, so they are reset both
        // here and in TearDown.
        g_gedcomOptions = GEDCOMOptionsType();
        Platform::SetMainWindow(&m_main);
        // Stands in for the save dialog: it records the proposed name and answers with saveAnswer
        // at once, so no file dialog waits for a user.
        SetGEDCOMSavePrompt([this](QWidget*, const QString& proposed) {
            prompted << proposed;
            return saveAnswer;
        });
    }
    void TearDown() override
    {
        // The prompt holds a pointer to this fixture and the main window is one of its members, so
        // both are taken out before the fixture is destroyed.
        SetGEDCOMSavePrompt(nullptr);
        Platform::SetMainWindow(nullptr);
        g_gedcomOptions = GEDCOMOptionsType();
        RegExitApplication();
        AppTest::DocFixture::TearDown();
    }

    // A wizard shown on its first step.
    std::unique_ptr<CExportWizard> Open()
    {
        auto wizard = std::make_unique<CExportWizard>(QStringLiteral("Exportera"));
        // This is the name the save dialog proposes; the first test finds it in the prompted list.
        wizard->SetFileName(Path(QStringLiteral("Familj.ged")));
        wizard->Create();
        return wizard;
    }
    // Tells whether the step changed. A step whose check refuses its values keeps the index, so
    // false means that Next was refused.
    static bool Next(CExportWizard& w)
    {
        const int before = w.GetActiveIndex();
        w.SendCommand(ID_WIZNEXT);
        return w.GetActiveIndex() != before;
    }
    // Moves forward only, and does nothing if the wizard is already at or past the index. The
    // steps of other forms are skipped, so it can stop beyond the index: with HTML chosen, going
    // to 5 ends on 9. The ASSERT leaves just this helper; the calling test continues after the
    // failure is recorded.
    static void NextTo(CExportWizard& w, int index)
    {
        while (w.GetActiveIndex() < index)
            ASSERT_TRUE(Next(w)) << "stuck on page " << w.GetActiveIndex();
    }
    // Runs the wizard modally and presses Finish from the event loop; a
    // safety timer ends a wizard that stays open, as a failure.
    static int FinishModal(CExportWizard& w)
    {
        // The zero timer is queued before DoModal and fires once the modal event loop runs.
        // Sending Finish directly would come too early, and after DoModal it would never be
        // reached.
        QTimer::singleShot(0, &w, [&w] { w.SendCommand(ID_WIZFINISH); });
        // A local object, so a wizard that closes in time also destroys the timer, and it cannot
        // fire in a later test. The limit is 60000 ms, one minute.
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, &w, [&w] {
            ADD_FAILURE() << "the wizard did not finish";
            w.reject();
        });
        safety.start(60000);
        return w.DoModal();
    }
    static QString Caption(CExportWizard& w) { return w.GetActivePage()->GetCaption(); }
    // Step 1 with the form's radio button clicked.
    static void ChooseForm(CExportWizard& w, uint32_t radio)
    {
        // Requires each step on the way to accept Back. A step that refuses its values also
        // refuses Back, and the loop would then not end, so tests leave valid values behind before
        // they change the form.
        while (w.GetActiveIndex() > 0)
            w.SendCommand(ID_WIZBACK);
        // A click rather than setChecked(), because only a click sends Qt's clicked signal as a
        // user's choice would.
        w.GetPage(0)->GetDlgItemAs<QRadioButton>(int(radio))->click();
    }
    // The "lived after" rule (checked, edit enabled, year) and the two
    // confidential-notes boxes as steps 3 to 5 show them.
    static QString PrivacyState(CExportWizard& w)
    {
        // Call this with the wizard at step 5 or earlier, normally right after ChooseForm, so that
        // steps 3 to 5 are passed with the new form. Truth values print as 1 and 0: "1 1 1924 0 0"
        // means rule on, year edit enabled, year 1924 and both confidential boxes unticked, while
        // "0 0 1924 1 1" is the opposite.
        NextTo(w, CExportWizard::PageEvents);
        const auto* exclude = w.GetPage(CExportWizard::PageExclude);
        return QStringLiteral("%1 %2 %3 %4 %5")
            .arg(Checked(exclude, IDC_EXPORT_LIVING_AFTER))
            .arg(Enabled(exclude, IDC_EXPORT_LIVING_AFTER_YEAR))
            .arg(Text(exclude, IDC_EXPORT_LIVING_AFTER_YEAR))
            .arg(Checked(w.GetPage(CExportWizard::PageGeneral), IDC_EXPORT_CONFIDENTIAL_NOTES))
            .arg(Checked(&w.GetEventsPage(), IDC_EXPORT_CONFIDENTIAL_NOTES));
    }
    // The stored "LivingAfter" and the two "IncludeConfidentialNotes" of a
    // GEDCOM file, then the web sites' three.
    static QString StoredPrivacy()
    {
        // A value that is not stored shows as -12345. For example "-12345 -12345 -12345 0 1
        // -12345" means that no GEDCOM choice is stored, that the sites have the rule off and
        // general confidential notes on, and that their event box was never decided.
        return QStringList{ReadStoredString(QStringLiteral("Export\\Exclude"), u"LivingAfter"),
                           ReadStoredString(QStringLiteral("Export\\General"), u"IncludeConfidentialNotes"),
                           ReadStoredString(QStringLiteral("Export\\Events"), u"IncludeConfidentialNotes"),
                           ReadStoredString(QStringLiteral("Export\\Exclude"), u"WebLivingAfter"),
                           ReadStoredString(QStringLiteral("Export\\General"), u"WebIncludeConfidentialNotes"),
                           ReadStoredString(QStringLiteral("Export\\Events"), u"WebIncludeConfidentialNotes")}
            .join(u' ');
    }
    static QCheckBox* Box(CExportWizard& w, int page, uint32_t id)
    {
        return w.GetPage(page)->GetDlgItemAs<QCheckBox>(int(id));
    }
    // Disabled counts as not shown here, so a true result means the user could press the button.
    static bool ButtonShown(CExportWizard& w, int id)
    {
        QWidget* b = w.GetDlgItem(id);
        return b && !b->isHidden() && b->isEnabled();
    }

    // The year proposed for the living counts back from today.
    OvlTest::FixedToday m_today;
    QWidget m_main;
    // The names proposed to the save dialog, in order; a cancelled wizard adds none.
    QStringList prompted;
    // What the save dialog answers. Empty, the initial value, means that the user cancelled it, so
    // a test that finishes a GEDCOM export has to set it first.
    QString saveAnswer;
};

} // namespace

// Runs three wizards after each other on the same registry: one that is cancelled, one that
// finishes with changes, and one that has to open with those changes. The blocks depend on their
// order, since each relies on what the one before did or did not store.
TEST_F(ExportWizardTest, AFirstWizardShowsTheDefaultsAndOnlyFinishStoresTheChoices)
{
    const QString year = QStringLiteral("1924");
    {
        AppTest::BoxScript boxes;
        auto wizard = Open();
        CExportWizard& w = *wizard;
        EXPECT_EQ(Caption(w), QStringLiteral("Exportera (Steg 1)"));
        EXPECT_TRUE(Checked(w.GetPage(0), IDC_EXPORT_FORMAT_GEDCOM));
        ASSERT_NE(w.GetPage(0)->findChild<CEnhMetaFileCtrl*>(), nullptr);
        EXPECT_TRUE(w.GetPage(0)->findChild<CEnhMetaFileCtrl*>()->HasPicture());
        EXPECT_FALSE(Enabled(w.GetPage(0), IDC_EXPORT_FORMAT_HTML)) << "no web site has registered";
        EXPECT_FALSE(Enabled(w.GetPage(0), IDC_EXPORT_FORMAT_HTML5));
        EXPECT_TRUE(ButtonShown(w, ID_WIZNEXT));
        EXPECT_FALSE(ButtonShown(w, ID_WIZBACK));

        NextTo(w, CExportWizard::PageInclude);
        auto* include = w.GetPage(CExportWizard::PageInclude);
        EXPECT_TRUE(Checked(include, IDC_EXPORT_ALL));
        // With everybody chosen, the options that belong to ancestors or descendants are disabled,
        // yet the edits already show their default of 1000.
        for (uint32_t id : {IDC_EXPORT_SPOUSES_AND_CHILDREN, IDC_EXPORT_SIBLINGS, IDC_EXPORT_ANCESTOR_GENERATIONS,
                            IDC_EXPORT_DESCENDANTS_SPOUSES, IDC_EXPORT_DESCENDANT_GENERATIONS})
            EXPECT_FALSE(Enabled(include, id)) << id;
        EXPECT_EQ(Text(include, IDC_EXPORT_ANCESTOR_GENERATIONS), QStringLiteral("1000"));
        EXPECT_EQ(Text(include, IDC_EXPORT_DESCENDANT_GENERATIONS), QStringLiteral("1000"));

        NextTo(w, CExportWizard::PageExclude);
        auto* exclude = w.GetPage(CExportWizard::PageExclude);
        for (uint32_t id : {IDC_EXPORT_BORN_AFTER, IDC_EXPORT_LIVING_AFTER, IDC_EXPORT_UNDER_AGE})
            EXPECT_FALSE(Checked(exclude, id)) << id;
        EXPECT_EQ(Text(exclude, IDC_EXPORT_BORN_AFTER_YEAR), year);
        EXPECT_EQ(Text(exclude, IDC_EXPORT_LIVING_AFTER_YEAR), year);
        EXPECT_EQ(Text(exclude, IDC_EXPORT_UNDER_AGE_YEARS), QStringLiteral("10"));
        EXPECT_FALSE(Enabled(exclude, IDC_EXPORT_BORN_AFTER_YEAR));

        NextTo(w, CExportWizard::PageEvents);
        auto* general = w.GetPage(CExportWizard::PageGeneral);
        for (uint32_t id : {IDC_EXPORT_NOTES, IDC_EXPORT_CONFIDENTIAL_NOTES, IDC_EXPORT_TODO_NOTES,
                            IDC_EXPORT_REFERENCE_NUMBERS, IDC_EXPORT_TITLES, IDC_EXPORT_OCCUPATIONS})
            EXPECT_TRUE(Checked(general, id) && Shown(general, id)) << id;
        // Steps 4 and 5 both have controls with the ids for notes and confidential notes. An id is
        // unique only within its page, so the lookup has to start from the right one.
        auto& events = w.GetEventsPage();
        for (uint32_t id : {IDC_EXPORT_NOTES, IDC_EXPORT_CONFIDENTIAL_NOTES, IDC_EXPORT_PLACE_NOTES, IDC_EXPORT_SOURCES,
                            IDC_EXPORT_CITATIONS, IDC_EXPORT_CAUSE_OF_DEATH})
            EXPECT_TRUE(Checked(&events, id) && Enabled(&events, id)) << id;
        ASSERT_NE(events.GetQualityCombo(), nullptr);
        EXPECT_EQ(events.GetQualityCombo()->currentText(), QStringLiteral("Okänd"));
        ASSERT_NE(events.GetEventList(), nullptr);
        // Without this lower bound the loop below would pass on an empty list without checking
        // anything.
        ASSERT_GT(events.GetEventList()->GetCount(), 10);
        for (int i = 0; i < events.GetEventList()->GetCount(); ++i)
            EXPECT_EQ(events.GetEventList()->GetCheck(i), 1) << i;

        NextTo(w, CExportWizard::PageGEDCOM9);
        EXPECT_EQ(Caption(w), QStringLiteral("Exportera till GEDCOM (Steg 9 av 9)"));
        EXPECT_TRUE(Checked(w.GetPage(CExportWizard::PageGEDCOM6), IDC_EXPORT_PHOTOS));
        EXPECT_TRUE(Checked(w.GetPage(CExportWizard::PageGEDCOM6), IDC_EXPORT_LINKS));
        EXPECT_TRUE(Checked(w.GetPage(CExportWizard::PageGEDCOM9), IDC_EXPORT_ANSEL));
        EXPECT_TRUE(ButtonShown(w, ID_WIZFINISH));
        EXPECT_FALSE(ButtonShown(w, ID_WIZNEXT));
        EXPECT_EQ(w.GetDlgItemAs<QPushButton>(ID_WIZFINISH)->text(), QStringLiteral("Slutför"));

        // Pictures of the steps for a human look, going back to step 1.
        w.show();
        // Goes from index 8 down to 0 and names the pictures 9 to 1. The last round sends one more
        // Back on step 1, where there is nowhere to go, so NextTo starts from the first step
        // again.
        for (int i = CExportWizard::PageGEDCOM9; i >= 0; --i) {
            EXPECT_EQ(w.GetActiveIndex(), i);
            EXPECT_FALSE(OvlTest::SavedScreenshot(w, QStringLiteral("export-step-%1.png").arg(i + 1)).isEmpty());
            w.SendCommand(ID_WIZBACK);
        }
        NextTo(w, CExportWizard::PageGEDCOM9);

        // Changes, then Cancel: nothing is stored.
        w.GetPage(CExportWizard::PageGEDCOM9)->GetDlgItemAs<QRadioButton>(int(IDC_EXPORT_UTF8))->click();
        w.SendCommand(Platform::IDCANCEL);
        // No message box came up in the whole wizard, so the defaults pass the checks of each step
        // in both directions.
        EXPECT_TRUE(boxes.boxes.empty());
    }
    // One value from each registry section the wizard writes to. Finding them all absent shows
    // that neither Next nor Cancel stores a step's values.
    const struct {
        const char* section;
        const char16_t* name;
    } values[] = {{"Export", u"Format"},
                  {"Export\\Include", u"Selection"},
                  {"Export\\Exclude", u"BornAfterYear"},
                  {"Export\\General", u"IncludeNotes"},
                  {"Export\\Events", u"Quality"},
                  {"ExportGEDCOM", u"CharacterSet"}};
    for (const auto& v : values)
        EXPECT_EQ(ReadStoredString(QString::fromUtf8(v.section), v.name), QStringLiteral("-12345")) << v.section;

    // Changes on several steps, then Finish through the save dialog.
    saveAnswer = Path(QStringLiteral("ut.ged"));
    {
        auto wizard = Open();
        CExportWizard& w = *wizard;
        NextTo(w, CExportWizard::PageInclude);
        w.GetPage(1)->GetDlgItemAs<QRadioButton>(int(IDC_EXPORT_DESCENDANTS))->click();
        w.GetPage(1)->GetDlgItemAs<QLineEdit>(int(IDC_EXPORT_DESCENDANT_GENERATIONS))->setText(QStringLiteral("3"));
        NextTo(w, CExportWizard::PageExclude);
        w.GetPage(2)->GetDlgItemAs<QCheckBox>(int(IDC_EXPORT_UNDER_AGE))->click();
        w.GetPage(2)->GetDlgItemAs<QLineEdit>(int(IDC_EXPORT_UNDER_AGE_YEARS))->setText(QStringLiteral("18"));
        NextTo(w, CExportWizard::PageGeneral);
        // The notes box starts ticked, so this click unticks it and disables the box for
        // confidential notes below it, which keeps its own tick.
        w.GetPage(3)->GetDlgItemAs<QCheckBox>(int(IDC_EXPORT_NOTES))->click();
        EXPECT_FALSE(Enabled(w.GetPage(3), IDC_EXPORT_CONFIDENTIAL_NOTES));
        NextTo(w, CExportWizard::PageEvents);
        // The list's first entry is "Okänd", so an index is one higher than the quality it stands
        // for: index 3 gives the quality 2 checked below.
        w.GetEventsPage().GetQualityCombo()->setCurrentIndex(3);
        NextTo(w, CExportWizard::PageGEDCOM9);
        w.GetPage(CExportWizard::PageGEDCOM9)->GetDlgItemAs<QRadioButton>(int(IDC_EXPORT_ANSI))->click();
        EXPECT_EQ(FinishModal(w), ID_WIZFINISH);
        // Exactly one entry, because the cancelled wizard before never reached the save dialog.
        EXPECT_EQ(prompted, QStringList{Path(QStringLiteral("Familj.ged"))});
        EXPECT_EQ(w.GetFileName(), saveAnswer);

        // The wizard has closed by now, but its pages still exist and can be read. The export
        // depends on that, since it collects the selection and options from the finished wizard.
        ExportSelectionType selection;
        GetExportSelection(w, selection);
        EXPECT_EQ(selection.Selection, 3);
        EXPECT_EQ(selection.MaxDescendantGenerations, 3);
        EXPECT_TRUE(selection.UnderAge);
        EXPECT_EQ(selection.UnderAgeYears, 18);
        ExportOptionsType options;
        FillExportOptions(w, options);
        EXPECT_FALSE(options.IncludeNotes);
        EXPECT_TRUE(options.IncludeConfidentialNotes) << "a disabled box keeps its check";
        EXPECT_EQ(options.Quality, 2);
        EXPECT_EQ(options.FileName, saveAnswer);
        // The character set goes to the global GEDCOM options instead of ExportOptionsType; ANSI
        // is stored as 2.
        EXPECT_EQ(g_gedcomOptions.CharacterSet, 2);
    }
    {
        // A new wizard gets its values from the registry alone, so this shows that what Finish
        // stored is also read back, including the tick of the disabled confidential box.
        auto wizard = Open();
        CExportWizard& w = *wizard;
        NextTo(w, CExportWizard::PageGEDCOM9);
        EXPECT_TRUE(Checked(w.GetPage(1), IDC_EXPORT_DESCENDANTS));
        EXPECT_TRUE(Enabled(w.GetPage(1), IDC_EXPORT_DESCENDANT_GENERATIONS));
        EXPECT_EQ(Text(w.GetPage(1), IDC_EXPORT_DESCENDANT_GENERATIONS), QStringLiteral("3"));
        EXPECT_TRUE(Checked(w.GetPage(2), IDC_EXPORT_UNDER_AGE));
        EXPECT_EQ(Text(w.GetPage(2), IDC_EXPORT_UNDER_AGE_YEARS), QStringLiteral("18"));
        EXPECT_FALSE(Checked(w.GetPage(3), IDC_EXPORT_NOTES));
        EXPECT_TRUE(Checked(w.GetPage(3), IDC_EXPORT_CONFIDENTIAL_NOTES));
        EXPECT_EQ(w.GetEventsPage().GetQualityCombo()->currentIndex(), 3);
        EXPECT_TRUE(Checked(w.GetPage(CExportWizard::PageGEDCOM9), IDC_EXPORT_ANSI));
    }
    // A stored web form that nobody offers opens on GEDCOM.
    RegWriteInt(MakeStringType(u"Export"), MakeStringType(u"Format"), 2);
    EXPECT_TRUE(Checked(Open()->GetPage(0), IDC_EXPORT_FORMAT_GEDCOM));
}

// Enter has to act as Next and not as Cancel: the wizard stays open and moves from index 0 to 1.
TEST_F(ExportWizardTest, EnterGoesToTheNextStep)
{
    auto wizard = Open();
    EXPECT_NE(GedcomTest::PressEnter(*wizard), wizard->GetDlgItem(Platform::IDCANCEL));
    EXPECT_TRUE(wizard->isVisible());
    EXPECT_EQ(wizard->GetActiveIndex(), 1);
    wizard->SendCommand(Platform::IDCANCEL);
}

// Each kind of bad value has its own outcome. An unknown form or selection leaves all radio
// buttons empty, a quality of 9 opens on the entry for 0, a character set of 7 opens as ANSEL, and
// 0 generations are shown as stored but refused when the user tries to leave the step.
TEST_F(ExportWizardTest, StoredValuesOutsideTheirRangesOpenAsTheStepsSay)
{
    const auto include = MakeStringType(u"Export\\Include");
    RegWriteInt(include, MakeStringType(u"Selection"), 7);
    RegWriteInt(include, MakeStringType(u"MaxAncestorGenerations"), 0);
    RegWriteInt(MakeStringType(u"Export\\Events"), MakeStringType(u"Quality"), 9);
    RegWriteInt(MakeStringType(u"ExportGEDCOM"), MakeStringType(u"CharacterSet"), 7);
    RegWriteInt(MakeStringType(u"Export"), MakeStringType(u"Format"), 7);
    AppTest::BoxScript boxes;
    saveAnswer = Path(QStringLiteral("ut.ged"));
    auto wizard = Open();
    CExportWizard& w = *wizard;
    // No form chosen and no picture; the steps are GEDCOM's.
    for (uint32_t id : {IDC_EXPORT_FORMAT_GEDCOM, IDC_EXPORT_FORMAT_HTML, IDC_EXPORT_FORMAT_HTML5})
        EXPECT_FALSE(Checked(w.GetPage(0), id)) << id;
    EXPECT_FALSE(w.GetPage(0)->findChild<CEnhMetaFileCtrl*>()->HasPicture());
    // With no radio button chosen the wizard still has to have a next step, so GetFormat falls
    // back to GEDCOM.
    EXPECT_EQ(w.GetFormat(), ExportFormatGEDCOM);
    NextTo(w, CExportWizard::PageInclude);
    auto* page = w.GetPage(CExportWizard::PageInclude);
    for (uint32_t id : {IDC_EXPORT_ALL, IDC_EXPORT_MARKED, IDC_EXPORT_ANCESTORS, IDC_EXPORT_DESCENDANTS,
                        IDC_EXPORT_SEARCH_RESULT})
        EXPECT_FALSE(Checked(page, id)) << id;
    EXPECT_FALSE(Enabled(page, IDC_EXPORT_ANCESTOR_GENERATIONS));

    // The disabled edit's 0 is refused both ways until the ancestors choice
    // enables it and a number in range is typed.
    for (int command : {ID_WIZNEXT, ID_WIZBACK}) {
        w.SendCommand(uint32_t(command));
        EXPECT_EQ(w.GetActiveIndex(), CExportWizard::PageInclude);
    }
    // One message for Next and one for Back, with the same text. Going back runs the same check as
    // going forward.
    EXPECT_EQ(boxes.Texts(), QStringList(2, QStringLiteral("Ange ett heltal mellan 1 och 1000.")));
    page->GetDlgItemAs<QRadioButton>(int(IDC_EXPORT_ANCESTORS))->click();
    EXPECT_TRUE(Enabled(page, IDC_EXPORT_ANCESTOR_GENERATIONS));
    EXPECT_TRUE(Enabled(page, IDC_EXPORT_SIBLINGS));
    EXPECT_FALSE(Enabled(page, IDC_EXPORT_SPOUSES_AND_CHILDREN));
    // Text that is no number gets another message than a number out of range, which the 0 above
    // caused.
    page->GetDlgItemAs<QLineEdit>(int(IDC_EXPORT_ANCESTOR_GENERATIONS))->setText(QStringLiteral("x"));
    boxes.boxes.clear();
    EXPECT_FALSE(Next(w));
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Ange ett positivt heltal.")});
    // Back to the stored choice of none: 7 stays and is saved again.
    page->GetDlgItemAs<QLineEdit>(int(IDC_EXPORT_ANCESTOR_GENERATIONS))->setText(QStringLiteral("12"));
    // Set in code, since no radio button stands for 7. The 12 typed before stays valid, so the
    // step can now be left.
    w.GetIncludePage().SetSelection(7);

    // An empty year fails even with its rule off.
    ASSERT_TRUE(Next(w));
    auto* exclude = w.GetPage(CExportWizard::PageExclude);
    exclude->GetDlgItemAs<QLineEdit>(int(IDC_EXPORT_LIVING_AFTER_YEAR))->clear();
    boxes.boxes.clear();
    // The year is checked even though its box is unticked, so an edit that has no effect on the
    // export still has to hold a number.
    EXPECT_FALSE(Next(w));
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Ange ett heltal.")});
    exclude->GetDlgItemAs<QLineEdit>(int(IDC_EXPORT_LIVING_AFTER_YEAR))->setText(QStringLiteral("1950"));

    NextTo(w, CExportWizard::PageGEDCOM9);
    EXPECT_EQ(w.GetEventsPage().GetQualityCombo()->currentText(), QStringLiteral("0 = Ej tillförlitlig"));
    EXPECT_TRUE(Checked(w.GetPage(CExportWizard::PageGEDCOM9), IDC_EXPORT_ANSEL));
    ASSERT_EQ(FinishModal(w), ID_WIZFINISH);
    // The unknown selection goes back to the registry unchanged, whereas quality and character set
    // are stored as what the steps showed: 9 has become 0 and 7 has become 0.
    EXPECT_EQ(RegReadInt(include, MakeStringType(u"Selection"), -1), 7);
    EXPECT_EQ(RegReadInt(include, MakeStringType(u"MaxAncestorGenerations"), -1), 12);
    EXPECT_EQ(RegReadInt(MakeStringType(u"Export\\Exclude"), MakeStringType(u"LivingAfterYear"), -1), 1950);
    EXPECT_EQ(RegReadInt(MakeStringType(u"Export\\Events"), MakeStringType(u"Quality"), -1), 0);
    EXPECT_EQ(RegReadInt(MakeStringType(u"ExportGEDCOM"), MakeStringType(u"CharacterSet"), -1), 0);
    EXPECT_EQ(w.GetFormat(), ExportFormatGEDCOM);
}

TEST_F(ExportWizardTest, EachFormGoesFromStepFiveToItsOwnStepsAndSavesOnlyThem)
{
    // Has to exist before the first wizard opens, because the web forms are enabled and get their
    // steps only from what is registered at that time.
    StandInForms forms;
    // The last index follows from the page order: nine steps at 0 to 8, then five for HTML at 9 to
    // 13 and five for HTML5 at 14 to 18. The saved list names the site pages that Finish has to
    // save, which are none for GEDCOM.
    struct Case {
        uint32_t radio;
        int32_t format;
        const char* firstCaption;
        int last;
        QStringList saved;
    };
    const Case cases[] = {
        {IDC_EXPORT_FORMAT_GEDCOM, ExportFormatGEDCOM, "Exportera till GEDCOM (Steg 6 av 9)", CExportWizard::PageGEDCOM9,
         {}},
        {IDC_EXPORT_FORMAT_HTML, ExportFormatHTML, "Webbplats (Steg 9101)", 13, {"9101", "9102", "9103", "9104", "9105"}},
        {IDC_EXPORT_FORMAT_HTML5, ExportFormatHTML5, "Webbplats (Steg 9201)", 18, {"9201", "9202", "9203", "9204", "9205"}},
    };
    saveAnswer = Path(QStringLiteral("ut.ged"));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.format);
        // One StandInForms serves all cases, so the ids noted by the previous case are removed
        // first.
        forms.saved.clear();
        // Otherwise the character set stored by the GEDCOM case would still be there in the web
        // cases, and the check for -1 could not show that they write none.
        RegOpenAppKey().DeleteTree(QStringLiteral("ExportGEDCOM"));
        auto wizard = Open();
        CExportWizard& w = *wizard;
        // The steps of all three forms are in the wizard from the start, 9 + 5 + 5 = 19. The
        // chosen form only decides which of them Next and Back visit.
        ASSERT_EQ(w.GetPageCount(), 19);
        EXPECT_TRUE(Enabled(w.GetPage(0), c.radio));
        // A detour through the steps of the form chosen before, then the form of the case.
        NextTo(w, CExportWizard::PageGEDCOM6);
        // The third case opens on HTML, stored by the second, so its detour goes through the HTML
        // steps: from step 5 the wizard jumps to index 9, which is past the requested 5.
        while (w.GetActiveIndex() > 0)
            w.SendCommand(ID_WIZBACK);
        w.GetPage(0)->GetDlgItemAs<QRadioButton>(int(c.radio))->click();
        EXPECT_EQ(w.GetFormat(), c.format);
        NextTo(w, CExportWizard::PageGeneral);
        const bool gedcom = c.format == ExportFormatGEDCOM;
        // Titles and cause of death are offered for GEDCOM alone, while notes are offered for each
        // form.
        EXPECT_EQ(Shown(w.GetPage(3), IDC_EXPORT_TITLES), gedcom);
        EXPECT_EQ(Shown(w.GetPage(3), IDC_EXPORT_NOTES), true);
        ASSERT_TRUE(Next(w));
        EXPECT_EQ(Shown(w.GetPage(4), IDC_EXPORT_CAUSE_OF_DEATH), gedcom);
        ASSERT_TRUE(Next(w));
        EXPECT_EQ(Caption(w), QString::fromUtf8(c.firstCaption));
        // Back from a form's first own step has to return to step 5 and not to the index just
        // below, which for HTML5 would be the last HTML step: 14 goes to 4, not to 13.
        w.SendCommand(ID_WIZBACK);
        EXPECT_EQ(w.GetActiveIndex(), CExportWizard::PageEvents);
        ASSERT_TRUE(Next(w));
        // Finish must not be available on a step before the form's last one.
        while (w.GetActiveIndex() < c.last) {
            EXPECT_FALSE(ButtonShown(w, ID_WIZFINISH)) << w.GetActiveIndex();
            ASSERT_TRUE(Next(w));
        }
        EXPECT_TRUE(ButtonShown(w, ID_WIZFINISH));
        ASSERT_EQ(FinishModal(w), ID_WIZFINISH);
        EXPECT_EQ(forms.saved, c.saved);
        EXPECT_EQ(RegReadInt(MakeStringType(u"Export"), MakeStringType(u"Format"), -1), c.format);
        // The GEDCOM steps' values are saved with the GEDCOM form only.
        EXPECT_EQ(RegReadInt(MakeStringType(u"ExportGEDCOM"), MakeStringType(u"CharacterSet"), -1), gedcom ? 0 : -1);
    }
    // The last form chosen opens the next wizard, now that it is offered.
    auto wizard = Open();
    CExportWizard& w = *wizard;
    EXPECT_TRUE(Checked(w.GetPage(0), IDC_EXPORT_FORMAT_HTML5));
    // The GEDCOM-only boxes come back with their states.
    w.GetPage(0)->GetDlgItemAs<QRadioButton>(int(IDC_EXPORT_FORMAT_GEDCOM))->click();
    NextTo(w, CExportWizard::PageGeneral);
    // Unticks titles as GEDCOM. The box is then hidden under HTML and shown again under GEDCOM,
    // where it has to be unticked still, while the untouched occupations box stays ticked.
    w.GetPage(3)->GetDlgItemAs<QCheckBox>(int(IDC_EXPORT_TITLES))->click();
    while (w.GetActiveIndex() > 0)
        w.SendCommand(ID_WIZBACK);
    w.GetPage(0)->GetDlgItemAs<QRadioButton>(int(IDC_EXPORT_FORMAT_HTML))->click();
    NextTo(w, CExportWizard::PageGeneral);
    EXPECT_FALSE(Shown(w.GetPage(3), IDC_EXPORT_TITLES));
    while (w.GetActiveIndex() > 0)
        w.SendCommand(ID_WIZBACK);
    w.GetPage(0)->GetDlgItemAs<QRadioButton>(int(IDC_EXPORT_FORMAT_GEDCOM))->click();
    NextTo(w, CExportWizard::PageGeneral);
    EXPECT_TRUE(Shown(w.GetPage(3), IDC_EXPORT_TITLES));
    EXPECT_FALSE(Checked(w.GetPage(3), IDC_EXPORT_TITLES));
    EXPECT_TRUE(Checked(w.GetPage(3), IDC_EXPORT_OCCUPATIONS));
}

// A web site is public: without a stored choice it leaves out confidential
// notes and the persons who may have lived after the proposed year; a GEDCOM
// file keeps its defaults, and each form keeps the user's choices made in it.
TEST_F(ExportWizardTest, AWebSiteLeavesOutConfidentialNotesAndTheLivingUnlessTheUserChose)
{
    StandInForms forms;
    const QString year = QStringLiteral("1924");
    // The two expected opening states differ in the rule, the enabled year edit and both boxes;
    // the proposed year is the same for each form.
    const QString web = QStringLiteral("1 1 %1 0 0").arg(year), gedcom = QStringLiteral("0 0 %1 1 1").arg(year);
    saveAnswer = Path(QStringLiteral("ut.ged"));
    {
        auto wizard = Open();
        CExportWizard& w = *wizard;
        ChooseForm(w, IDC_EXPORT_FORMAT_HTML5);
        EXPECT_EQ(PrivacyState(w), web);
        // The steps follow a change of the form while nobody touched them.
        ChooseForm(w, IDC_EXPORT_FORMAT_GEDCOM);
        EXPECT_EQ(PrivacyState(w), gedcom);
        ChooseForm(w, IDC_EXPORT_FORMAT_HTML);
        EXPECT_EQ(PrivacyState(w), web);
        ExportSelectionType selection;
        // What reaches the export has to match what the steps show, so the web defaults are
        // checked here in the selection and options too.
        GetExportSelection(w, selection);
        EXPECT_TRUE(selection.LivingAfter);
        EXPECT_EQ(selection.LivingAfterYear, 1924);
        ExportOptionsType options;
        FillExportOptions(w, options);
        EXPECT_FALSE(options.IncludeConfidentialNotes);
        EXPECT_FALSE(options.IncludeEventConfidentialNotes);
        // The user's own choices in a web site stay for both sites; a GEDCOM
        // file keeps its own.
        Box(w, CExportWizard::PageExclude, IDC_EXPORT_LIVING_AFTER)->click();
        Box(w, CExportWizard::PageGeneral, IDC_EXPORT_CONFIDENTIAL_NOTES)->click();
        ChooseForm(w, IDC_EXPORT_FORMAT_HTML5);
        // Unticking the rule also disables its year edit, hence the two leading zeros. The general
        // box is now ticked for the sites, and the untouched event box keeps the sites' default of
        // 0.
        EXPECT_EQ(PrivacyState(w), QStringLiteral("0 0 %1 1 0").arg(year));
        ChooseForm(w, IDC_EXPORT_FORMAT_GEDCOM);
        EXPECT_EQ(PrivacyState(w), gedcom);
        // A choice made as GEDCOM while the sites have choices of their own. The next check shows
        // that it does not change the sites' event box.
        Box(w, CExportWizard::PageEvents, IDC_EXPORT_CONFIDENTIAL_NOTES)->click();
        ChooseForm(w, IDC_EXPORT_FORMAT_HTML5);
        EXPECT_EQ(PrivacyState(w), QStringLiteral("0 0 %1 1 0").arg(year));
        NextTo(w, 18);
        ASSERT_EQ(FinishModal(w), ID_WIZFINISH);
    }
    // Only the sites' choices are stored, the form that finished; the box
    // left alone follows each form's default.
    EXPECT_EQ(StoredPrivacy(), QStringLiteral("-12345 -12345 -12345 0 1 -12345"));
    // None of these wizards is finished, so they all open on the same stored values. GEDCOM opens
    // on its plain defaults: its event box was unticked in the wizard above, but that wizard
    // finished as HTML5 and dropped the GEDCOM choice.
    const struct {
        uint32_t radio;
        QString opens;
    } next[] = {{IDC_EXPORT_FORMAT_HTML5, QStringLiteral("0 0 %1 1 0").arg(year)},
                {IDC_EXPORT_FORMAT_HTML, QStringLiteral("0 0 %1 1 0").arg(year)},
                {IDC_EXPORT_FORMAT_GEDCOM, gedcom}};
    for (const auto& n : next) {
        auto wizard = Open();
        ChooseForm(*wizard, n.radio);
        EXPECT_EQ(PrivacyState(*wizard), n.opens) << n.radio;
    }
}

// What only followed a form's default is not stored, and a web site and a
// GEDCOM file each keep their own choices; the values stored by earlier
// wizards are a GEDCOM file's, read and kept as they are.
TEST_F(ExportWizardTest, AFormsDefaultNeverReachesTheOtherKindOfExport)
{
    StandInForms forms;
    const QString year = QStringLiteral("1924");
    const QString web = QStringLiteral("1 1 %1 0 0").arg(year), gedcom = QStringLiteral("0 0 %1 1 1").arg(year);
    // Each case finishes one kind of export untouched and then opens the other, in both directions
    // and for both sites.
    const struct {
        uint32_t first, next;
        QString opens;
    } cases[] = {{IDC_EXPORT_FORMAT_HTML5, IDC_EXPORT_FORMAT_GEDCOM, gedcom},
                 {IDC_EXPORT_FORMAT_HTML, IDC_EXPORT_FORMAT_GEDCOM, gedcom},
                 {IDC_EXPORT_FORMAT_GEDCOM, IDC_EXPORT_FORMAT_HTML5, web},
                 {IDC_EXPORT_FORMAT_GEDCOM, IDC_EXPORT_FORMAT_HTML, web}};
    saveAnswer = Path(QStringLiteral("ut.ged"));
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.first << " then " << c.next);
        // Starts each case without stored values, so a wizard can only be influenced by the one
        // that ran first in the same case.
        RegOpenAppKey().DeleteTree(QStringLiteral("Export"));
        for (const uint32_t radio : {c.first, c.next}) {
            auto wizard = Open();
            CExportWizard& w = *wizard;
            ChooseForm(w, radio);
            if (radio == c.next)
                EXPECT_EQ(PrivacyState(w), c.opens);
            NextTo(w, w.GetLastPageOf(w.GetFormat()));
            ASSERT_EQ(FinishModal(w), ID_WIZFINISH);
            // Holds after both wizards of a case: finishing a form without touching the boxes
            // leaves all six values unstored, so a default is not mistaken for a choice later.
            EXPECT_EQ(StoredPrivacy(), QStringLiteral("-12345 -12345 -12345 -12345 -12345 -12345"));
            // Unlike the boxes, the year is stored even if nobody typed it, but under the name
            // that belongs to the form that finished.
            EXPECT_EQ(ReadStoredString(QStringLiteral("Export\\Exclude"),
                                       radio == IDC_EXPORT_FORMAT_GEDCOM ? u"LivingAfterYear" : u"WebLivingAfterYear"),
                      year);
        }
    }
    // As an earlier wizard stored them: a GEDCOM file reads them, a web site
    // opens on its own defaults, and neither changes them unasked.
    RegWriteBool(QStringLiteral("Export\\Exclude"), MakeStringType(u"LivingAfter"), true);
    RegWriteBool(QStringLiteral("Export\\General"), MakeStringType(u"IncludeConfidentialNotes"), false);
    RegWriteBool(QStringLiteral("Export\\Events"), MakeStringType(u"IncludeConfidentialNotes"), true);
    // The runs share the registry, so each one opens on what the previous ones stored and their
    // order matters. In the third, two GEDCOM clicks turn "1 0 1" into "0 1 1". In the fourth, one
    // HTML click adds the last 1, which the HTML5 run after it then opens with.
    const struct {
        uint32_t radio;
        QString opens;
        std::vector<std::pair<int, uint32_t>> clicks;
        QString stored;
    } runs[] = {
        {IDC_EXPORT_FORMAT_GEDCOM, QStringLiteral("1 1 %1 0 1").arg(year), {}, "1 0 1 -12345 -12345 -12345"},
        {IDC_EXPORT_FORMAT_HTML5, web, {}, "1 0 1 -12345 -12345 -12345"},
        // Unticked for a GEDCOM backup, the rule stays on for the next site.
        {IDC_EXPORT_FORMAT_GEDCOM,
         QStringLiteral("1 1 %1 0 1").arg(year),
         {{CExportWizard::PageExclude, IDC_EXPORT_LIVING_AFTER},
          {CExportWizard::PageGeneral, IDC_EXPORT_CONFIDENTIAL_NOTES}},
         "0 1 1 -12345 -12345 -12345"},
        {IDC_EXPORT_FORMAT_HTML,
         web,
         {{CExportWizard::PageEvents, IDC_EXPORT_CONFIDENTIAL_NOTES}},
         "0 1 1 -12345 -12345 1"},
        {IDC_EXPORT_FORMAT_HTML5, QStringLiteral("1 1 %1 0 1").arg(year), {}, "0 1 1 -12345 -12345 1"},
        {IDC_EXPORT_FORMAT_GEDCOM, QStringLiteral("0 0 %1 1 1").arg(year), {}, "0 1 1 -12345 -12345 1"},
    };
    for (const auto& r : runs) {
        SCOPED_TRACE(testing::Message() << "form " << r.radio << ", stored before " << StoredPrivacy().toStdString());
        auto wizard = Open();
        CExportWizard& w = *wizard;
        ChooseForm(w, r.radio);
        EXPECT_EQ(PrivacyState(w), r.opens);
        // PrivacyState has left the wizard on step 5, so some of these boxes are on steps that are
        // not current. click() works there too, as Qt only asks that the button is enabled.
        for (const auto& [page, id] : r.clicks)
            Box(w, page, id)->click();
        NextTo(w, w.GetLastPageOf(w.GetFormat()));
        ASSERT_EQ(FinishModal(w), ID_WIZFINISH);
        EXPECT_EQ(StoredPrivacy(), r.stored);
    }
}

// The "lived after" year of a GEDCOM file and of the web sites are two
// values: what is typed for one form stands beside the other's, and only
// the form that finishes stores its own.
TEST_F(ExportWizardTest, AGEDCOMFileAndTheWebSitesEachKeepTheirOwnLivedAfterYear)
{
    StandInForms forms;
    // Only the GEDCOM value is stored, so the sites have to open on the proposed year instead of
    // 1950.
    RegWriteInt(QStringLiteral("Export\\Exclude"), MakeStringType(u"LivingAfterYear"), 1950);
    saveAnswer = Path(QStringLiteral("ut.ged"));
    // Works from step 3 or earlier, as NextTo does not go back; the calls therefore follow
    // ChooseForm.
    const auto year = [](CExportWizard& w) {
        NextTo(w, CExportWizard::PageExclude);
        return Text(w.GetPage(CExportWizard::PageExclude), IDC_EXPORT_LIVING_AFTER_YEAR);
    };
    // setText() also works on a disabled edit, so the GEDCOM year can be changed although its rule
    // is off.
    const auto type = [](CExportWizard& w, const char* text) {
        w.GetPage(CExportWizard::PageExclude)
            ->GetDlgItemAs<QLineEdit>(int(IDC_EXPORT_LIVING_AFTER_YEAR))
            ->setText(QString::fromLatin1(text));
    };
    {
        auto wizard = Open();
        CExportWizard& w = *wizard;
        ChooseForm(w, IDC_EXPORT_FORMAT_HTML5);
        EXPECT_EQ(year(w), QStringLiteral("1924")) << "the proposed year";
        type(w, "1930");
        ChooseForm(w, IDC_EXPORT_FORMAT_GEDCOM);
        EXPECT_EQ(year(w), QStringLiteral("1950")) << "as stored";
        type(w, "2030");
        // HTML shows the 1930 typed under HTML5, because the two sites share one year; the 2030
        // typed in between belongs to GEDCOM.
        ChooseForm(w, IDC_EXPORT_FORMAT_HTML);
        EXPECT_EQ(year(w), QStringLiteral("1930"));
        ChooseForm(w, IDC_EXPORT_FORMAT_GEDCOM);
        EXPECT_EQ(year(w), QStringLiteral("2030"));
        ChooseForm(w, IDC_EXPORT_FORMAT_HTML5);
        EXPECT_EQ(year(w), QStringLiteral("1930"));
        NextTo(w, w.GetLastPageOf(w.GetFormat()));
        ExportSelectionType selection;
        // The selection has to take the year of the current form, here 1930, and not the last one
        // typed, which was 2030.
        GetExportSelection(w, selection);
        EXPECT_EQ(selection.LivingAfterYear, 1930);
        ASSERT_EQ(FinishModal(w), ID_WIZFINISH);
    }
    // The 2030 typed for GEDCOM is gone, as the wizard finished as HTML5, and the earlier 1950 is
    // left as it was.
    EXPECT_EQ(ReadStoredString(QStringLiteral("Export\\Exclude"), u"LivingAfterYear"), QStringLiteral("1950"));
    EXPECT_EQ(ReadStoredString(QStringLiteral("Export\\Exclude"), u"WebLivingAfterYear"), QStringLiteral("1930"));
    for (const auto& [radio, stored] : {std::pair{IDC_EXPORT_FORMAT_GEDCOM, "1950"},
                                        std::pair{IDC_EXPORT_FORMAT_HTML, "1930"}}) {
        auto wizard = Open();
        ChooseForm(*wizard, radio);
        EXPECT_EQ(year(*wizard), QString::fromLatin1(stored)) << radio;
    }
}

// Runs the real export command instead of a bare wizard, so it covers the whole path: the wizard
// closes, one page fails to save, a box reports it, and the marked persons are exported all the
// same.
TEST_F(ExportWizardTest, AFailureWhileSavingIsShownAndTheExportStillRuns)
{
    StandInForms forms(9102);
    InstallGedcomParts();
    // Opens the wizard on the HTML form, whose own steps are the indexes 9 to 13.
    RegWriteInt(MakeStringType(u"Export"), MakeStringType(u"Format"), 1);
    AppTest::BoxScript boxes;
    doc->SetCurrentPerson(nullptr, Woman(QStringLiteral("Anna")));
    doc->GetSubmitter().SetName(QStringLiteral("Sven"));
    int shown = 0;
    // The script may be handed other modal windows than the wizard, so those are passed over and
    // not counted.
    ModalScript script([&](QWidget* w) {
        auto* wizard = qobject_cast<CExportWizard*>(w);
        if (!wizard)
            return;
        ++shown;
        // Stops on the last HTML step. A refused step ends the script at once, since trying again
        // would loop for ever.
        while (wizard->GetActiveIndex() < 13)
            if (!Next(*wizard))
                return;
        // saveAnswer is still empty here, and the HTML form finishes anyway.
        wizard->SendCommand(ID_WIZFINISH);
    });
    EXPECT_TRUE(Platform::ExecuteCommand(doc.get(), ID_EXPORT));
    SetGedcomHooks(nullptr);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(forms.saved, QStringList{QStringLiteral("9101")}) << "the pages after the failing one are not saved";
    ASSERT_EQ(boxes.boxes.size(), 1u);
    EXPECT_TRUE(boxes.boxes[0].text.contains(QStringLiteral("Registret är låst")));
    // The 1 is the number of persons marked while the export ran, and the name shows that the
    // archive's submitter reached the options through the wizard.
    EXPECT_EQ(forms.exported, QStringList{QStringLiteral("HTML 1 Sven")}) << "the marked persons, with the submitter";
    // The marks exist for the export alone and are removed afterwards, even when saving the
    // settings has failed.
    for (const CPerson* p : *GetPersons())
        EXPECT_FALSE(p->HasMark(CPerson::MarkExport));
}

TEST_F(ExportWizardTest, TheSubmitterStepsEditTheWizardsCopyOnly)
{
    CSubmitter submitter;
    submitter.SetName(QStringLiteral("Sven Ek"));
    CAddress address;
    for (const char* line : {"Storgatan 1", "123 45 Byn", "Sverige"})
        address.AddLine(QString::fromUtf8(line));
    address.SetPhone(QStringLiteral("012-345"));
    submitter.SetAddress(address);
    doc->GetSubmitter() = submitter;

    saveAnswer = Path(QStringLiteral("ut.ged"));
    // Open() is not used here, because the submitter has to be set before Create() for the steps
    // to start with it.
    auto wizard = std::make_unique<CExportWizard>(QStringLiteral("Exportera"));
    CExportWizard& w = *wizard;
    w.SetSubmitter(doc->GetSubmitter());
    w.Create();
    // How the address wraps depends on the width the edit has on screen, so the wizard is shown
    // before its lines are read.
    w.show();
    NextTo(w, 6);
    auto* step7 = w.GetPage(6);
    EXPECT_EQ(Text(step7, IDC_EXPORT_SUBMITTER_NAME), QStringLiteral("Sven Ek"));
    EXPECT_EQ(Text(step7, IDC_EXPORT_SUBMITTER_PHONE), QStringLiteral("012-345"));
    auto* edit = step7->GetDlgItemAs<QPlainTextEdit>(int(IDC_EXPORT_SUBMITTER_ADDRESS));
    ASSERT_NE(edit, nullptr);
    // Each address line ends with a line break, including the last, which gives the empty fourth
    // line shown below.
    EXPECT_EQ(edit->toPlainText(), QStringLiteral("Storgatan 1\n123 45 Byn\nSverige\n"));
    EXPECT_EQ(ShownLines(edit), (QStringList{"Storgatan 1", "123 45 Byn", "Sverige", ""}));

    // An empty line is dropped; a line too long for the edit's width gives
    // one address line per shown line.
    const QString longLine = QStringLiteral("Gården vid den långa allén bortom kyrkan och skolan i den gamla byn vid sjön");
    // The shown lines are "Ny väg 2", an empty one and then the parts of the long line. A size
    // above 3 therefore means that the long line takes at least two, and those from index 2 on,
    // joined by blanks, give it back.
    edit->setPlainText(QStringLiteral("Ny väg 2\n\n") + longLine);
    const QStringList shown = ShownLines(edit);
    ASSERT_GT(shown.size(), 3) << "the long line wraps";
    EXPECT_EQ(shown.mid(2).join(u' '), longLine);
    step7->GetDlgItemAs<QLineEdit>(int(IDC_EXPORT_SUBMITTER_NAME))->clear();
    // Leaving the step is what writes its edits to the wizard's submitter. An empty name is
    // accepted.
    ASSERT_TRUE(Next(w));
    const CSubmitter& copy = w.GetSubmitter();
    EXPECT_EQ(copy.GetName(), QString());
    QStringList lines;
    for (const QString& l : copy.GetAddress().GetLines())
        lines << l;
    // Expects the first line followed directly by the wrapped parts: the empty line is gone, and
    // each part has become an address line of its own.
    EXPECT_EQ(lines, QStringList{QStringLiteral("Ny väg 2")} + shown.mid(2));
    EXPECT_EQ(copy.GetAddress().GetPhone(), QStringLiteral("012-345"));

    // Two paragraphs of comments on step 8.
    auto* note = w.GetPage(7)->findChild<CSimpleNoteEdit*>();
    ASSERT_NE(note, nullptr);
    note->setPlainText(QStringLiteral("Första stycket.\nAndra stycket."));
    ASSERT_TRUE(Next(w));
    // The edit separates paragraphs by a single line feed, while the stored note uses carriage
    // return and line feed.
    EXPECT_EQ(w.GetSubmitter().GetNote().GetText(NotePublic), QStringLiteral("Första stycket.\r\nAndra stycket."));

    // Back to step 7: the page keeps what the user left there.
    w.SendCommand(ID_WIZBACK);
    // The second Back, from step 8 to step 7; the first one left step 9.
    w.SendCommand(ID_WIZBACK);
    EXPECT_EQ(Text(step7, IDC_EXPORT_SUBMITTER_NAME), QString());

    // Cancelling the save dialog keeps step 9.
    NextTo(w, CExportWizard::PageGEDCOM9);
    // An empty answer means a cancelled save dialog. Finish then has to leave the wizard open on
    // its last step, where the user can try again.
    saveAnswer.clear();
    w.SendCommand(ID_WIZFINISH);
    EXPECT_EQ(w.GetActiveIndex(), CExportWizard::PageGEDCOM9);
    EXPECT_TRUE(w.isVisible());
    EXPECT_EQ(doc->GetSubmitter().GetName(), QStringLiteral("Sven Ek")) << "the archive's submitter stays";
    // The archive still has its three original lines, although the address in the wizard was
    // replaced by a longer one.
    EXPECT_EQ(doc->GetSubmitter().GetAddress().GetLines().GetSize(), 3);
}
