// What the tests of the web-site steps of the export wizard share: a
// document with an empty store, both sites' options at their defaults, the
// web layer installed (hooks and steps) and today fixed (the year proposed
// for the living counts back from it), all restored afterwards; and driving
// a wizard to a form's step.
#pragma once

#include "tests/app/AppTestSupport.h"
#include "tests/common/FixedToday.h"
#include "tests/gedcom/WizardTestSupport.h"

#include "app/WebExportHooks.h"
#include "foundation/Registry.h"
#include "gedcom/ExportWizard.h"
#include "gedcom/GedcomIds.h"
#include "platform/PlatformIds.h"
#include "platform/Settings.h"
#include "platform/Window.h"
#include "web/frames/FramedOptions.h"
#include "web/frames/WebWizardIds.h"
#include "web/html5/HTML5Options.h"
#include "web/html5/HTML5Site.h"
#include "web/html5/WebParts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace WebWizardTest {

using namespace Tolvhus;
using Platform::ID_WIZBACK;
using Platform::ID_WIZFINISH;
using Platform::ID_WIZNEXT;

// Gives each test the same start and undoes it afterwards. SetUp copies the options, page writers
// and hooks that the whole process shares into members before replacing them, and TearDown puts
// them back. The static helpers drive a wizard as a user would, by clicks and wizard commands:
// Open picks the form, StepOf presses Next up to a step, and FinishIn fills in the folder and
// finishes. The Stored functions then read what was saved.
class WebWizardFixture : public AppTest::DocFixture {
protected:
    void SetUp() override
    {
        AppTest::DocFixture::SetUp();
        RegInitApplication();
        for (const char* section : {"Export", "ExportGEDCOM", "ExportHTML", "ExportHTML5"})
            RegOpenAppKey().DeleteTree(QString::fromLatin1(section));
        // The getters return references to shared objects, so copies are taken here before the
        // assignments below overwrite the originals.
        m_html = GetHTMLOptions();
        m_html5 = GetHTML5Options();
        m_writers = GetHtml5PageWriters();
        GetHTMLOptions() = HTMLOptionsType();
        GetHTML5Options() = HTML5OptionsType();
        // Clearing the hooks returns the ones that were set. This has to happen before
        // InstallWebParts, or the saved pointer would be the web layer's own.
        m_pHooks = SetWebExportHooks(nullptr);
        InstallWebParts();
        Platform::SetMainWindow(&m_main);
    }
    void TearDown() override
    {
        // The main window is a member of the fixture, so the pointer to it is cleared before the
        // fixture is destroyed.
        Platform::SetMainWindow(nullptr);
        CExportWizard::RegisterSitePages(ExportFormatHTML, {});
        CExportWizard::RegisterSitePages(ExportFormatHTML5, {});
        SetWebExportHooks(m_pHooks);
        GetHTMLOptions() = m_html;
        GetHTML5Options() = m_html5;
        GetHtml5PageWriters() = m_writers;
        RegExitApplication();
        AppTest::DocFixture::TearDown();
    }

    static uint32_t FormRadio(int32_t format)
    {
        return format == ExportFormatHTML ? IDC_EXPORT_FORMAT_HTML : IDC_EXPORT_FORMAT_HTML5;
    }

    // A wizard on step 1 with the form chosen.
    static std::unique_ptr<CExportWizard> Open(int32_t format)
    {
        // For GEDCOM nothing is clicked and the wizard keeps the form it starts with.
        auto wizard = std::make_unique<CExportWizard>(QStringLiteral("Exportera"));
        wizard->Create();
        if (format != ExportFormatGEDCOM)
            wizard->GetPage(0)->GetDlgItemAs<QRadioButton>(int(FormRadio(format)))->click();
        return wizard;
    }
    // False means that the active page did not change, for example because it refused its values.
    static bool Next(CExportWizard& w)
    {
        const int before = w.GetActiveIndex();
        w.SendCommand(ID_WIZNEXT);
        return w.GetActiveIndex() != before;
    }
    // The form's step (6 and on) made current through Next.
    static Platform::CPropertyPage* StepOf(CExportWizard& w, int32_t format, int step)
    {
        const int first = w.GetFirstPageOf(format);
        // Step 6 is the form's first page, so step 9 of HTML5 is 14 + 9 - 6 = 17. Without a colour
        // step, the steps after 8 lie one page earlier.
        const int index = first + step - 6 - (step > 8 && !HasColourStep(w, format) ? 1 : 0);
        // Moves forward only. A step behind the active page is not found, and the walk ends with a
        // failure and null once Next no longer changes the page.
        while (w.GetActiveIndex() != index) {
            if (!Next(w)) {
                ADD_FAILURE() << "stuck on page " << w.GetActiveIndex();
                return nullptr;
            }
        }
        return w.GetActivePage();
    }
    static bool HasColourStep(CExportWizard& w, int32_t format)
    {
        // Five pages, 6 to 10, give a difference of 4, as in 18 - 14.
        return w.GetLastPageOf(format) - w.GetFirstPageOf(format) == 4;
    }
    // Runs the wizard modally and presses Finish from the event loop.
    static int FinishModal(CExportWizard& w)
    {
        // Queued before DoModal blocks and run once its event loop has started.
        QTimer::singleShot(0, &w, [&w] { w.SendCommand(ID_WIZFINISH); });
        QTimer safety;
        safety.setSingleShot(true);
        QObject::connect(&safety, &QTimer::timeout, &w, [&w] {
            ADD_FAILURE() << "the wizard did not finish";
            w.reject();
        });
        // If Finish is refused, the wizard is rejected after a minute, so the test fails instead
        // of hanging.
        safety.start(60000);
        return w.DoModal();
    }

    // The form's step 10 with the fixture's folder typed in, then Finish.
    int FinishIn(CExportWizard& w, int32_t format)
    {
        Platform::CPropertyPage* page = StepOf(w, format, 10);
        if (!page)
            return -1;
        // An existing folder, so Finish has no reason to ask whether to create it.
        Edit(page, IDC_WEB_OUTPUT_FOLDER)->setText(m_site.path());
        return FinishModal(w);
    }

    static bool Checked(const Platform::CPropertyPage* page, uint32_t id)
    {
        auto* b = page->GetDlgItemAs<QAbstractButton>(int(id));
        // A missing control counts as unchecked, so an expected false does not prove that the box
        // exists.
        return b && b->isChecked();
    }
    static bool Enabled(const Platform::CPropertyPage* page, uint32_t id)
    {
        QWidget* w = page->GetDlgItem(int(id));
        return w && w->isEnabled();
    }
    static QLineEdit* Edit(const Platform::CPropertyPage* page, uint32_t id)
    {
        return page->GetDlgItemAs<QLineEdit>(int(id));
    }
    static QString Text(const Platform::CPropertyPage* page, uint32_t id)
    {
        auto* e = Edit(page, id);
        // The marker keeps a missing edit apart from an empty one.
        return e ? e->text() : QStringLiteral("<no edit>");
    }
    static void Click(const Platform::CPropertyPage* page, uint32_t id)
    {
        // The control must exist on the page, and it must be enabled for the click to have an
        // effect.
        page->GetDlgItemAs<QAbstractButton>(int(id))->click();
    }
    static QComboBox* Combo(const Platform::CPropertyPage* page, uint32_t id)
    {
        return page->GetDlgItemAs<QComboBox>(int(id));
    }

    static QString Section(int32_t format)
    {
        return format == ExportFormatHTML ? QStringLiteral("ExportHTML") : QStringLiteral("ExportHTML5");
    }
    static int32_t StoredInt(int32_t format, const char16_t* name)
    {
        // The length leaves out the terminating zero. -12345 marks a value that is not stored, and
        // so stays distinct from a stored 0.
        return RegReadInt(Section(format),
                          MakeStringType(name, int32_t(std::char_traits<char16_t>::length(name))), -12345);
    }
    static QString StoredString(int32_t format, const char16_t* name)
    {
        return RegReadString(Section(format),
                             MakeStringType(name, int32_t(std::char_traits<char16_t>::length(name))),
                             QStringLiteral("<none>"));
    }
    // The names of the section's values in the order they were written.
    static QStringList StoredNames(int32_t format)
    {
        QStringList names;
        const Platform::CRegKey key = RegOpenSection(Section(format));
        QString name;
        // Counts up from 0 until EnumValue reports that there is no value at that index; an empty
        // section gives an empty list.
        for (uint32_t i = 0; key.EnumValue(i, &name, nullptr, nullptr); ++i)
            names << name;
        return names;
    }

    QWidget m_main;
    // An empty folder for the sites of the tests.
    QTemporaryDir m_site;

private:
    HTMLOptionsType m_html;
    HTML5OptionsType m_html5;
    Html5PageWritersType m_writers;
    CWebExportHooks* m_pHooks = nullptr;
    OvlTest::FixedToday m_today;
};

} // namespace WebWizardTest
