// "Egenskaper för rapporten": the general, margins and person filter pages
// as the kinds fill and read them, OK and Cancel.
#include "tests/reports/ReportTestSupport.h"

#include "app/controls/Pickers.h"
#include "reports/ReportIds.h"
#include "reports/ReportKinds.h"
#include "reports/ReportSettingsPages.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QTest>

using namespace Tolvhus;
using namespace ReportTest;

namespace {

// Runs a report's property sheet as a user would and checks what reaches the report. Edit
// registers a callback for the next modal window and then opens the sheet; the callback fills
// controls through Item and ends with Ok or Cancel, and after that the report's values are
// compared. Item switches the sheet to the page it reads, so moving between pages also runs the
// check of the page being left. The font dialog hook and the clipboard are shared by the whole
// program and are reset after use.
class ReportProperties : public ReportFixture {
protected:
    void TearDown() override
    {
        // The hook is static and would answer for the font dialog in later tests if it stayed.
        CReportSettingsGeneralPage::SetFontDialog(nullptr);
        ReportFixture::TearDown();
    }
    // Runs EditProperties with `act` on the sheet once it is shown.
    bool Edit(CReport& report, std::function<void(Platform::CPropertySheet&)> act)
    {
        // Must be registered before EditProperties, which returns once the sheet is closed; an act
        // that sends neither Ok nor Cancel leaves it open.
        AppTest::OnNextModal([act](QWidget& window) {
            auto* sheet = qobject_cast<Platform::CPropertySheet*>(&window);
            ASSERT_NE(sheet, nullptr);
            act(*sheet);
        });
        return report.EditProperties();
    }
    template <class T>
    static T* Item(Platform::CPropertySheet& sheet, int page, uint32_t id)
    {
        // Changes the active page as a side effect and ignores a refusal: with 201 in a margin the
        // sheet stays on page 1, while the control returned is still looked up on the page asked
        // for.
        sheet.SetActivePage(page);
        return sheet.GetPage(page)->GetDlgItemAs<T>(int(id));
    }
    static void Ok(Platform::CPropertySheet& sheet) { sheet.SendCommand(Platform::IDOK); }
    static void Cancel(Platform::CPropertySheet& sheet) { sheet.SendCommand(Platform::IDCANCEL); }
};

TEST_F(ReportProperties, ALanguageChangeRenamesADefaultNameButNotATypedOne)
{
    CReportBirthdays report;
    report.SetLanguage(1053);
    ASSERT_TRUE(Edit(report, [](Platform::CPropertySheet& sheet) {
        auto* language = Item<CLanguageComboBox>(sheet, 0, IDC_REPORT_LANGUAGE);
        auto* name = Item<QLineEdit>(sheet, 0, IDC_REPORT_NAME);
        ASSERT_TRUE(language && name);
        EXPECT_EQ(language->count(), 5) << "Finnish is not offered";
        EXPECT_TRUE(language->isEnabled());
        EXPECT_EQ(name->text(), u"Födelsedagar"_qs);
        // Looked up by the language code kept as item data, so the order of the list does not
        // matter. Going to 1033 and back shows that a name the page filled in itself still counts
        // as a default.
        language->setCurrentIndex(language->findData(1033));
        EXPECT_EQ(name->text(), u"Birthdays"_qs);
        language->setCurrentIndex(language->findData(1053));
        EXPECT_EQ(name->text(), u"Födelsedagar"_qs);
        name->setText(u"Mina födelsedagar"_qs);
        language->setCurrentIndex(language->findData(1044));
        EXPECT_EQ(name->text(), u"Mina födelsedagar"_qs);
        // The kind's name and the sample.
        EXPECT_EQ(Item<QLabel>(sheet, 0, IDC_REPORT_KIND_NAME)->text(), u"Födelsedagar"_qs);
        EXPECT_EQ(Item<QLabel>(sheet, 0, IDC_REPORT_FONT_SAMPLE)->text(), u"AaBbCcXxYyZz"_qs);
        Ok(sheet);
    }));
    EXPECT_EQ(report.GetName(), u"Mina födelsedagar"_qs);
    EXPECT_EQ(report.GetLanguage(), 1044);
}

TEST_F(ReportProperties, TheToDoReportShowsTheInterfaceLanguageDisabledAndStoresIt)
{
    for (int32_t interface : {1053, 1033}) {
        g_nProgramLanguage = interface;
        CReportToDo report;
        // 1030 is neither of the two interface languages, so both the box and the stored value
        // must come from g_nProgramLanguage for the checks to hold.
        report.SetLanguage(1030);
        ASSERT_TRUE(Edit(report, [interface](Platform::CPropertySheet& sheet) {
            auto* language = Item<CLanguageComboBox>(sheet, 0, IDC_REPORT_LANGUAGE);
            ASSERT_NE(language, nullptr);
            EXPECT_FALSE(language->isEnabled());
            EXPECT_EQ(language->GetLanguage(), interface);
            Ok(sheet);
        }));
        EXPECT_EQ(report.GetLanguage(), interface);
    }
}

TEST_F(ReportProperties, MarginsFrom0To200AndNumbersOnly)
{
    struct Case {
        QString text;
        bool accepted;
    };
    for (const Case& c : {Case{u"0"_qs, true}, Case{u"200"_qs, true}, Case{u"201"_qs, false}, Case{u"tio"_qs, false}}) {
        SCOPED_TRACE(c.text.toStdString());
        CReportToDo report;
        // Collects the message boxes raised during Edit, so it has to exist before the sheet
        // opens; a refused margin is expected to raise at least one.
        AppTest::BoxScript boxes;
        Edit(report, [&](Platform::CPropertySheet& sheet) {
            auto* left = Item<QLineEdit>(sheet, 1, IDC_REPORT_LEFT_MARGIN);
            ASSERT_NE(left, nullptr);
            // setText passes by the filter on typed keys, which is how "tio" gets into the field
            // and reaches the check made on leaving the page.
            left->setText(c.text);
            // Leaving the page is what tests the value: 201 makes SetActivePage answer false and
            // the sheet stay on page 1.
            EXPECT_EQ(sheet.SetActivePage(0), c.accepted);
            EXPECT_EQ(sheet.GetActiveIndex(), c.accepted ? 0 : 1);
            Cancel(sheet);
        });
        EXPECT_EQ(boxes.boxes.empty(), c.accepted);
        EXPECT_EQ(report.GetLeftMargin(), 15) << "cancelled";
    }
}

TEST_F(ReportProperties, TheMarginsTakeOnlyDigitsFromTheUser)
{
    // Typed into each margin, letters and a sign are refused; a pasted text
    // with a letter is refused whole, one of digits taken.
    CReportToDo report;
    AppTest::BoxScript boxes;
    // Holds a digit and a letter during the loop, so taking only the digit would show: 27 would
    // turn into 271.
    QApplication::clipboard()->setText(u"1x"_qs);
    const struct {
        // One row drives both the typing and the final comparison, the latter through a pointer to
        // the getter. Refused characters are dropped one by one: "2abc7" leaves 27 and "4.5"
        // leaves 45.
        uint32_t id;
        QString typed;
        int32_t (CReport::*margin)() const;
        int32_t expected;
    } margins[] = {
        {IDC_REPORT_LEFT_MARGIN, u"2abc7"_qs, &CReport::GetLeftMargin, 27},
        {IDC_REPORT_RIGHT_MARGIN, u"-3"_qs, &CReport::GetRightMargin, 3},
        {IDC_REPORT_TOP_MARGIN, u"1 0"_qs, &CReport::GetTopMargin, 10},
        {IDC_REPORT_BOTTOM_MARGIN, u"4.5"_qs, &CReport::GetBottomMargin, 45},
    };
    ASSERT_TRUE(Edit(report, [&](Platform::CPropertySheet& sheet) {
        for (const auto& m : margins) {
            auto* edit = Item<QLineEdit>(sheet, 1, m.id);
            ASSERT_NE(edit, nullptr);
            edit->setFocus();
            // With all text selected the first accepted key replaces the old margin; a refused
            // one, such as the sign in "-3", must leave the selection in place for the 3 to do so.
            edit->selectAll();
            QTest::keyClicks(edit, m.typed);
            QTest::keyClick(edit, Qt::Key_V, Qt::ControlModifier);
            EXPECT_EQ(edit->text(), QString::number(m.expected)) << m.typed.toStdString();
        }
        QApplication::clipboard()->setText(u"9"_qs);
        auto* left = Item<QLineEdit>(sheet, 1, IDC_REPORT_LEFT_MARGIN);
        left->setFocus();
        // Puts the cursor last without selecting, so the pasted 9 is added to 27 and does not
        // replace it.
        left->end(false);
        QTest::keyClick(left, Qt::Key_V, Qt::ControlModifier);
        EXPECT_EQ(left->text(), u"279"_qs) << "over 200: OK refuses it";
        EXPECT_FALSE(sheet.SetActivePage(0));
        left->setText(u"27"_qs);
        Ok(sheet);
        // A value that OK refused would keep the sheet open.
        if (sheet.isVisible())
            Cancel(sheet);
    }));
    QApplication::clipboard()->clear();
    EXPECT_EQ(boxes.boxes.size(), 1u) << "only the margin over 200";
    for (const auto& m : margins)
        EXPECT_EQ((report.*m.margin)(), m.expected) << m.typed.toStdString();
}

TEST_F(ReportProperties, TheMarginEditsSitAroundThePicture)
{
    CReportToDo report;
    Edit(report, [](Platform::CPropertySheet& sheet) {
        sheet.SetActivePage(1);
        Platform::CPropertyPage* page = sheet.GetPage(1);
        QWidget* picture = page->GetDlgItem(int(IDC_REPORT_MARGINS_PICTURE));
        ASSERT_NE(picture, nullptr);
        const QRect p = picture->geometry();
        const QRect left = page->GetDlgItem(int(IDC_REPORT_LEFT_MARGIN))->geometry();
        const QRect top = page->GetDlgItem(int(IDC_REPORT_TOP_MARGIN))->geometry();
        const QRect bottom = page->GetDlgItem(int(IDC_REPORT_BOTTOM_MARGIN))->geometry();
        const QRect right = page->GetDlgItem(int(IDC_REPORT_RIGHT_MARGIN))->geometry();
        // Multiplied before dividing, as 28 / 126 alone is 0 in whole numbers: a picture 252 wide
        // puts the edge 56 in. x plus width is used because QRect::right() is one less.
        EXPECT_EQ(left.x() + left.width(), p.x() + p.width() * 28 / 126);
        EXPECT_EQ(left.y() + left.height(), p.y());
        EXPECT_EQ(top.x(), p.x() + p.width());
        EXPECT_EQ(top.y(), p.y() + p.height() * 18 / 169);
        EXPECT_EQ(bottom.x() + bottom.width(), p.x());
        // The part from the bottom is cut to whole pixels before it is subtracted. At height 100
        // that is 100 - 20 = 80, while 100 * 135 / 169 would give 79.
        EXPECT_EQ(bottom.y(), p.y() + p.height() - p.height() * 34 / 169);
        EXPECT_EQ(right.x(), p.x() + p.width() - p.width() * 32 / 126);
        EXPECT_EQ(right.y(), p.y() + p.height());
        AppTest::SavedScreenshot(sheet, u"report-properties-margins.png"_qs);
        Cancel(sheet);
    });
}

TEST_F(ReportProperties, TheFilterPageEnablesTheBoxesOfTheCheckedFilter)
{
    CReportToDo report;
    report.SetPersonFilter(4);
    report.SetAncestorsFamilies(true);
    report.SetDescendantsSpouses(true);
    Edit(report, [](Platform::CPropertySheet& sheet) {
        auto button = [&](uint32_t id) { return Item<QAbstractButton>(sheet, 2, id); };
        EXPECT_TRUE(button(IDC_REPORT_FILTER_SEARCH)->isChecked());
        const uint32_t boxes[] = {IDC_REPORT_ANCESTORS_FAMILIES, IDC_REPORT_ANCESTORS_DESCENDANTS,
                                  IDC_REPORT_DESCENDANTS_SPOUSES};
        const struct {
            uint32_t radio;
            bool enabled[3];
        } cases[] = {
            {IDC_REPORT_FILTER_SEARCH, {false, false, false}},
            {IDC_REPORT_FILTER_ACTIVE, {false, false, false}},
            {IDC_REPORT_FILTER_ALL, {false, false, false}},
            {IDC_REPORT_FILTER_ANCESTORS, {true, true, false}},
            {IDC_REPORT_FILTER_DESCENDANTS, {false, false, true}},
        };
        for (const auto& c : cases) {
            // The search filter is already checked on opening, so its row tests the state the page
            // starts with, before a click.
            if (c.radio != IDC_REPORT_FILTER_SEARCH)
                button(c.radio)->click();
            for (int i = 0; i < 3; ++i)
                EXPECT_EQ(button(boxes[i])->isEnabled(), c.enabled[i]) << c.radio << " " << boxes[i];
            // The values stay while disabled.
            EXPECT_TRUE(button(IDC_REPORT_ANCESTORS_FAMILIES)->isChecked());
            EXPECT_TRUE(button(IDC_REPORT_DESCENDANTS_SPOUSES)->isChecked());
        }
        AppTest::SavedScreenshot(sheet, u"report-properties-filter.png"_qs);
        Ok(sheet);
    });
    // The last radio clicked was the descendants one, which stores 3. The families box was
    // disabled at Ok, yet its value is kept in the report.
    EXPECT_EQ(report.GetPersonFilter(), 3);
    EXPECT_TRUE(report.GetAncestorsFamilies());
}

TEST_F(ReportProperties, CancelAfterChangingEveryPageLeavesTheReportAndOkStoresEveryValue)
{
    // Answers for the font dialog when the change button is clicked: it sets the font and returns
    // true, which lets the new font through. It stays in place for both passes and is removed in
    // TearDown.
    CReportSettingsGeneralPage::SetFontDialog([](QFont& font) {
        font = QFont(u"Liberation Serif"_qs);
        font.setPointSize(12);
        font.setBold(true);
        return true;
    });
    for (bool ok : {false, true}) {
        SCOPED_TRACE(ok);
        CReportBirthdays report;
        report.SetLanguage(1053);
        Edit(report, [ok](Platform::CPropertySheet& sheet) {
            Item<QLineEdit>(sheet, 0, IDC_REPORT_NAME)->setText(u"Namnsdagar"_qs);
            Item<QLineEdit>(sheet, 0, IDC_REPORT_DESCRIPTION)->setText(u"Till kalendern"_qs);
            Item<QAbstractButton>(sheet, 0, IDC_REPORT_LANDSCAPE)->click();
            Item<QAbstractButton>(sheet, 0, IDC_REPORT_CHANGE_FONT)->click();
            Item<QLineEdit>(sheet, 1, IDC_REPORT_TOP_MARGIN)->setText(u"25"_qs);
            Item<QAbstractButton>(sheet, 2, IDC_REPORT_FILTER_ANCESTORS)->click();
            Item<QAbstractButton>(sheet, 3, IDC_REPORT_ONLY_EVEN_10)->click();
            if (ok)
                Ok(sheet);
            else
                Cancel(sheet);
        });
        EXPECT_EQ(report.GetName(), ok ? u"Namnsdagar"_qs : u"Födelsedagar"_qs);
        EXPECT_EQ(report.GetDescription(), ok ? u"Till kalendern"_qs : QString());
        EXPECT_EQ(report.GetOrientation(), ok ? 1 : 0);
        EXPECT_EQ(report.GetFontFace(), ok ? u"Liberation Serif"_qs : u"Arial"_qs);
        // Stored in tenths of a point: the 12 set in the hook becomes 120.
        EXPECT_EQ(report.GetFontSize(), ok ? 120 : 100);
        EXPECT_EQ(report.GetBold(), ok);
        EXPECT_EQ(report.GetTopMargin(), ok ? 25 : 15);
        EXPECT_EQ(report.GetPersonFilter(), ok ? 2 : 1);
        EXPECT_EQ(report.GetShowOnlyEven10Years(), ok);
    }
}

} // namespace
