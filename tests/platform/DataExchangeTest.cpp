/*
 * Exercises the two-way exchange between dialog controls and member variables, from parsing
 * numbers to refusing a page change or an OK. The page and the dialog here share one script-built
 * template, and each lists its fields once in DoDataExchange, which serves both loading and
 * saving. Create fills the controls from the members; UpdateData(true), a page switch or IDOK
 * reads them back, and the first value that fails stops the exchange with a message. BoxCatcher
 * answers those messages, so it must exist before a step that is expected to fail.
 */
#include "platform/DataExchange.h"
#include "platform/MessageBoxService.h"
#include "platform/PropertySheet.h"
#include "platform/ResourceScript.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QRadioButton>

#include <gtest/gtest.h>

using namespace Tolvhus::Platform;

namespace {

// Two radio groups, a check box, a signed and an unsigned edit and a text.
const CDialogTemplate& ExchangeTemplate()
{
    // Parsed on the first call and kept for the whole run, so the reference returned below stays
    // valid for each page and dialog that uses it.
    static const CResourceScripts scripts = [] {
        CResourceScripts s;
        // WS_GROUP starts a group that runs until the next control carrying it: 10, 11 and 12 form
        // the first, 20 and 21 the second. The static frame sits inside the first group on
        // purpose, to show that a control which is no button neither ends the group nor counts in
        // it.
        s.ParseScript(QStringLiteral("exchange"), QStringLiteral(R"(
DIALOG 900, 0, 0, 200, 150
STYLE DS_CONTROL | WS_CHILD
CAPTION "Utbyte"
FONT 8, "MS Shell Dlg 2"
BEGIN
    AUTORADIOBUTTON "A", 10, 7, 7, 50, 10, WS_GROUP | WS_TABSTOP
    AUTORADIOBUTTON "B", 11, 7, 19, 50, 10
    CONTROL "", -1, "Static", SS_BLACKFRAME, 7, 31, 50, 8
    AUTORADIOBUTTON "C", 12, 7, 43, 50, 10
    AUTORADIOBUTTON "X", 20, 70, 7, 50, 10, WS_GROUP | WS_TABSTOP
    AUTORADIOBUTTON "Y", 21, 70, 19, 50, 10
    AUTOCHECKBOX "Med", 30, 7, 60, 50, 10, WS_GROUP | WS_TABSTOP
    EDITTEXT 40, 7, 75, 50, 12, ES_NUMBER | WS_DISABLED
    EDITTEXT 41, 7, 90, 50, 12
    EDITTEXT 42, 7, 105, 150, 30, ES_MULTILINE
END
)"));
        EXPECT_TRUE(s.GetErrors().isEmpty()) << s.GetErrors().join(u'\n').toStdString();
        return s;
    }();
    // If the script doesn't yield dialog 900, callers get an empty template instead of a null
    // dereference, and the tests report ordinary failures.
    static const CDialogTemplate none;
    const CDialogTemplate* t = scripts.FindDialog(900);
    return t ? *t : none;
}

class CExchangePage : public CPropertyPage {
public:
    CExchangePage() : CPropertyPage(900) { SetTemplate(ExchangeTemplate()); }

    // A radio member holds the zero-based position of the checked button in its group, not its
    // control id: 1 means button 11 here.
    int m_nChoice = 1;
    int m_nOther = 0;
    bool m_bWith = true;
    // Signed, so "-1" parses and is stopped only by the range check; in the unsigned member below,
    // "-3" already fails as a number. The two cases give different messages.
    int32_t m_nYear = 1900;
    uint32_t m_nGenerations = 1000;
    QString m_strText = QStringLiteral("rad 1\nrad 2");

    void DoDataExchange(CDataExchange* pDX) override
    {
        // The order matters. Each range check directly follows the transfer of the value it tests,
        // and text 42 comes last so that a fault in edit 40 or 41 leaves m_strText untouched,
        // which a test below relies on.
        DDX_Radio(pDX, 10, m_nChoice);
        DDX_Radio(pDX, 20, m_nOther);
        DDX_Check(pDX, 30, m_bWith);
        DDX_Text(pDX, 40, m_nYear);
        DDV_MinMaxInt(pDX, m_nYear, 0, 9999);
        DDX_Text(pDX, 41, m_nGenerations);
        DDV_MinMaxUInt(pDX, m_nGenerations, 1, 1000);
        DDX_Text(pDX, 42, m_strText);
    }
};

// Catches the exchange's messages and answers them with OK.
struct BoxCatcher {
    // The responder captures this object, so the destructor has to remove it before the lists it
    // appends to are gone.
    BoxCatcher()
    {
        CMessageBoxService::SetResponder([this](QMessageBox& box) {
            texts.append(box.text());
            icons.append(box.icon());
            box.buttons().front()->click();
        });
    }
    ~BoxCatcher() { CMessageBoxService::SetResponder(nullptr); }
    QStringList texts;
    QList<QMessageBox::Icon> icons;
};

QRadioButton* Radio(const QWidget* page, int id)
{
    return GetDlgItemAs<QRadioButton>(page, id);
}

} // namespace

TEST(DataExchange, ParsesWholeNumbersAsTheEditsShowThem)
{
    struct Case {
        const char* text;
        bool intOk;
        int32_t intValue;
        bool uintOk;
        uint32_t uintValue;
    };
    // The two parsers part ways at the sign and at the limits: "-5" suits only the signed one,
    // 2147483648 only the unsigned one. Blanks around the digits are accepted, blanks between them
    // are not.
    const Case cases[] = {
        {"42", true, 42, true, 42},
        {"  7 ", true, 7, true, 7},
        {"-5", true, -5, false, 0},
        {"+5", true, 5, false, 0},
        {"", false, 0, false, 0},
        {"   ", false, 0, false, 0},
        {"-", false, 0, false, 0},
        {"12a", false, 0, false, 0},
        {"1 2", false, 0, false, 0},
        {"2147483647", true, 2147483647, true, 2147483647u},
        {"-2147483648", true, INT32_MIN, false, 0},
        {"2147483648", false, 0, true, 2147483648u},
        {"4294967295", false, 0, true, 4294967295u},
        {"4294967296", false, 0, false, 0},
        {"99999999999999999999999", false, 0, false, 0},
        {"\xd9\xa3", false, 0, false, 0}, // an Arabic-Indic digit is no digit of ours
    };
    for (const Case& c : cases) {
        // Neither start value occurs as an expected result, so a parser that reports success
        // without storing anything is caught. After a failed parse the variable isn't checked.
        int32_t i = -99;
        uint32_t u = 99;
        EXPECT_EQ(ParseDlgInt(QString::fromUtf8(c.text), i), c.intOk) << c.text;
        EXPECT_EQ(ParseDlgUInt(QString::fromUtf8(c.text), u), c.uintOk) << c.text;
        if (c.intOk) {
            EXPECT_EQ(i, c.intValue) << c.text;
        }
        if (c.uintOk) {
            EXPECT_EQ(u, c.uintValue) << c.text;
        }
    }
}

TEST(DataExchange, LoadsAndSavesEveryKindOfControl)
{
    CExchangePage page;
    CPropertySheet sheet(QStringLiteral("Utbyte"));
    sheet.AddPage(&page);
    sheet.Create();

    EXPECT_FALSE(Radio(&page, 10)->isChecked());
    EXPECT_TRUE(Radio(&page, 11)->isChecked());
    EXPECT_FALSE(Radio(&page, 12)->isChecked());
    EXPECT_TRUE(Radio(&page, 20)->isChecked()); // the second group keeps its own choice
    EXPECT_TRUE(GetDlgItemAs<QCheckBox>(&page, 30)->isChecked());
    EXPECT_EQ(GetDlgItemAs<QLineEdit>(&page, 40)->text(), QStringLiteral("1900"));
    EXPECT_EQ(GetDlgItemAs<QLineEdit>(&page, 41)->text(), QStringLiteral("1000"));
    EXPECT_EQ(GetDlgItemAs<QPlainTextEdit>(&page, 42)->toPlainText(), QStringLiteral("rad 1\nrad 2"));

    // The user's changes; the frame between B and C does not end the group.
    Radio(&page, 12)->click();
    Radio(&page, 21)->click();
    EXPECT_FALSE(Radio(&page, 11)->isChecked()) << "B and C are one group";
    EXPECT_TRUE(Radio(&page, 12)->isChecked()) << "Y, of the second group, leaves C checked";
    GetDlgItemAs<QCheckBox>(&page, 30)->click();
    // The leading blank is deliberate: the text must still be read as 2000.
    GetDlgItemAs<QLineEdit>(&page, 40)->setText(QStringLiteral(" 2000"));
    GetDlgItemAs<QLineEdit>(&page, 41)->setText(QStringLiteral("1"));
    GetDlgItemAs<QPlainTextEdit>(&page, 42)->setPlainText(QStringLiteral("ny"));
    ASSERT_TRUE(page.UpdateData(true));
    // Button 12 is the third in its group, giving 2; counting the frame would have given 3.
    EXPECT_EQ(page.m_nChoice, 2);
    EXPECT_EQ(page.m_nOther, 1);
    EXPECT_FALSE(page.m_bWith);
    EXPECT_EQ(page.m_nYear, 2000);
    EXPECT_EQ(page.m_nGenerations, 1u);
    EXPECT_EQ(page.m_strText, QStringLiteral("ny"));

    // A value with no button clears the group, and reads back as none.
    page.m_nChoice = 7;
    // Writes all members back to the controls. Only 0 to 2 name a button in the first group, so 7
    // checks none, while m_nOther is still 1 and keeps button 21 checked.
    page.UpdateData(false);
    for (int id : {10, 11, 12})
        EXPECT_FALSE(Radio(&page, id)->isChecked()) << id;
    EXPECT_TRUE(Radio(&page, 21)->isChecked());
    ASSERT_TRUE(page.UpdateData(true));
    EXPECT_EQ(page.m_nChoice, -1);
}

TEST(DataExchange, AFaultShowsItsMessageAndKeepsThePageWithTheFocusOnTheControl)
{
    // Edit 40 is disabled: it is checked all the same, but cannot take the focus.
    struct Case {
        const char* year;        // edit 40
        const char* generations; // edit 41
        const char* message;
        bool focusOnGenerations;
    };
    // Edit 40 is checked before edit 41, so the rows that test generations need a valid year. An
    // empty or malformed text gives the message about the kind of number, and a parsed value just
    // outside the limits gives the one about the range.
    const Case cases[] = {
        {"", "10", "Ange ett heltal.", false},
        {"19x0", "10", "Ange ett heltal.", false},
        {"10000", "10", "Ange ett heltal mellan 0 och 9999.", false},
        {"-1", "10", "Ange ett heltal mellan 0 och 9999.", false},
        {"1900", "-3", "Ange ett positivt heltal.", true},
        {"1900", "", "Ange ett positivt heltal.", true},
        {"1900", "0", "Ange ett heltal mellan 1 och 1000.", true},
        {"1900", "1001", "Ange ett heltal mellan 1 och 1000.", true},
    };
    for (const Case& c : cases) {
        CExchangePage page, other;
        other.SetTemplate(ExchangeTemplate());
        CPropertySheet sheet(QStringLiteral("Utbyte"));
        sheet.AddPage(&page);
        sheet.AddPage(&other);
        sheet.Create();
        GetDlgItemAs<QLineEdit>(&page, 40)->setText(QString::fromUtf8(c.year));
        GetDlgItemAs<QLineEdit>(&page, 41)->setText(QString::fromUtf8(c.generations));
        GetDlgItemAs<QPlainTextEdit>(&page, 42)->setPlainText(QStringLiteral("ändrad"));
        BoxCatcher boxes;
        // Leaving the page triggers the exchange; a fault must make the switch return false and
        // keep page 0 active.
        EXPECT_FALSE(sheet.SetActivePage(1)) << c.year << "/" << c.generations;
        EXPECT_EQ(sheet.GetActiveIndex(), 0);
        // Comparing the whole list also proves that one fault shows exactly one message.
        EXPECT_EQ(boxes.texts, QStringList{QString::fromUtf8(c.message)}) << c.year << "/" << c.generations;
        EXPECT_EQ(boxes.icons, QList<QMessageBox::Icon>{QMessageBox::Warning});
        if (c.focusOnGenerations) {
            EXPECT_EQ(page.focusWidget(), page.GetDlgItem(41)) << c.generations;
            // The faulty text is left selected, so typing replaces it; for the empty entry the
            // selection is empty too.
            EXPECT_EQ(GetDlgItemAs<QLineEdit>(&page, 41)->selectedText(), QString::fromUtf8(c.generations));
        }
        EXPECT_EQ(page.m_strText, QStringLiteral("rad 1\nrad 2")) << "the exchange stops at the fault";
    }
}

TEST(DataExchange, ADialogEndsWithOkOnlyWhenItsValuesPass)
{
    class CYearDialog : public CDialog {
    public:
        CYearDialog() : CDialog(900)
        {
            // Works on a copy because the shared template is const and styled as a child page,
            // whereas this dialog stands on its own as a captioned popup.
            CDialogTemplate t = ExchangeTemplate();
            t.m_nStyle = Style::WS_POPUP | Style::WS_CAPTION;
            SetTemplate(t);
        }
        int32_t m_nYear = 5;
        void DoDataExchange(CDataExchange* pDX) override
        {
            DDX_Text(pDX, 40, m_nYear);
            DDV_MinMaxInt(pDX, m_nYear, 0, 200);
        }
    };
    CYearDialog dlg;
    dlg.Create();
    auto* edit = dlg.GetDlgItemAs<QLineEdit>(40);
    EXPECT_EQ(edit->text(), QStringLiteral("5"));
    // One above the upper limit; 200 further down is the limit itself and must pass, as the range
    // is inclusive.
    edit->setText(QStringLiteral("201"));
    {
        BoxCatcher boxes;
        dlg.SendCommand(IDOK);
        EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Ange ett heltal mellan 0 och 200.")});
    }
    // A refused OK leaves the dialog usable, so the same object can be corrected and confirmed
    // below.
    EXPECT_NE(dlg.result(), IDOK);
    EXPECT_EQ(dlg.m_nYear, 201) << "the value read stays in the member, as typed";
    // The text is selected even though the template disables edit 40, which therefore can't take
    // the focus.
    EXPECT_EQ(edit->selectedText(), QStringLiteral("201"));
    edit->setText(QStringLiteral("200"));
    dlg.SendCommand(IDOK);
    EXPECT_EQ(dlg.result(), IDOK);
    EXPECT_EQ(dlg.m_nYear, 200);
}
