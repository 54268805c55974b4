// The font dialog that the report's properties open is Qt's own window: with
// the program's catalogs installed it speaks Swedish.
#include "tests/reports/ReportTestSupport.h"

#include "app/Application.h"
#include "reports/ReportIds.h"
#include "reports/ReportKinds.h"
#include "reports/ReportSettingsPages.h"
#include "tests/common/WindowChecks.h"

#include <QAbstractButton>
#include <QDialog>
#include <QFontDialog>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// Opens the birthday report's properties, goes on to the font dialog and gathers the English texts
// visible there; the test passes when the list comes back empty. Two modal handlers are nested:
// the outer one drives the property sheet, the inner one waits for the window that its font button
// opens.
class ReportFontDialog : public ReportFixture {};

TEST_F(ReportFontDialog, ShowsNoEnglish)
{
    ASSERT_TRUE(CApplication::InstallQtTranslation());
    CReportSettingsGeneralPage::SetFontDialog(nullptr); // Qt's own dialog
    CReportBirthdays report;
    report.SetLanguage(1053);
    // Starts non-empty, so the test fails if no font dialog ever opens to replace it.
    QStringList english{QStringLiteral("(no font dialog opened)")};
    AppTest::OnNextModal([&](QWidget& window) {
        auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
        ASSERT_NE(sheet, nullptr);
        sheet->SetActivePage(0);
        AppTest::OnNextModal([&](QWidget& fonts) {
            if (qobject_cast<QFontDialog*>(&fonts) != nullptr) {
                english = OvlTest::VisibleEnglishTexts(fonts);
                OvlTest::SavedScreenshot(fonts, QStringLiteral("report-font-dialog.png"));
            }
            // Any dialog is closed, not just a font dialog, so that the modal click returns.
            if (auto* dialog = qobject_cast<QDialog*>(&fonts))
                dialog->reject();
        });
        sheet->GetPage(0)->GetDlgItemAs<QAbstractButton>(int(IDC_REPORT_CHANGE_FONT))->click();
        sheet->SendCommand(Platform::IDCANCEL);
    });
    report.EditProperties();
    EXPECT_TRUE(english.isEmpty()) << english.join(u" | ").toStdString();
}

} // namespace
