// The date dialog: its kinds in the current input format, the example of an
// empty date, the parts remembered across kinds, and OK on a bad date.
#include "foundation/Icons.h"
#include "EventEditTestSupport.h"

#include "app/controls/EditControls.h"
#include "person/EditDateDialog.h"
#include "person/PersonIds.h"
#include "platform/Theme.h"

#include <QLineEdit>
#include <QRadioButton>
#include <QTest>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace EventTest;
using AppTest::BoxScript;

namespace {

// Swaps in one value of the global input format and puts the old one back in the destructor, so a
// test that an ASSERT ends early still leaves the format as it was. Two guards in one scope unwind
// in reverse: in the first test below, 3 goes back to 0 and then 0 to the value before the test.
struct InputFormat {
    explicit InputFormat(int32_t format) : m_nOld(g_nDateInputFormat) { g_nDateInputFormat = format; }
    ~InputFormat() { g_nDateInputFormat = m_nOld; }
    int32_t m_nOld;
};

QRadioButton* Kind(CEditDateDialog& dialog, int kind)
{
    // Kinds count from 1 and the button ids must be consecutive: kind 1 is IDC_DATE_KIND_FIRST
    // itself and kind 11 lies ten above it.
    return dialog.GetDlgItemAs<QRadioButton>(int(IDC_DATE_KIND_FIRST) + kind - 1);
}

QStringList Parts(CEditDateDialog& dialog)
{
    return {dialog.GetDlgItemAs<QLineEdit>(IDC_DATE_YEAR)->text(), dialog.GetDlgItemAs<QLineEdit>(IDC_DATE_MONTH)->text(),
            dialog.GetDlgItemAs<QLineEdit>(IDC_DATE_DAY)->text()};
}

CDate Parsed(const char* text)
{
    CDate date;
    // EXPECT and not ASSERT, because ASSERT needs a function returning void. After a failed parse
    // the date is still returned, and the text is in the failure message.
    EXPECT_TRUE(date.Parse(QString::fromUtf8(text))) << text;
    return date;
}

} // namespace

TEST(EditDateDialog, EmptyDateShowsTheExampleAndCaptionsFollowTheInputFormat)
{
    SetUpIconTheme(); // as the program does at start-up: the dialog's icon
    InputFormat format(0);
    CEditDateDialog dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_EQ(dialog.windowTitle(), QStringLiteral("Datum"));
    EXPECT_TRUE(Kind(dialog, 1)->isChecked());
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("1999-12-24"));
    EXPECT_EQ(Parts(dialog), (QStringList{"1999", "12", "24"}));
    const char* captions[] = {"ÅÅÅÅ-MM-DD", "från ÅÅÅÅ-MM-DD", "till ÅÅÅÅ-MM-DD",
                              "från ÅÅÅÅ-MM-DD till ÅÅÅÅ-MM-DD", "före ÅÅÅÅ-MM-DD", "efter ÅÅÅÅ-MM-DD",
                              "mellan ÅÅÅÅ-MM-DD och ÅÅÅÅ-MM-DD", "omkring ÅÅÅÅ-MM-DD", "beräknat ÅÅÅÅ-MM-DD",
                              "tolkat ÅÅÅÅ-MM-DD (text)", "(text)"};
    for (int kind = 1; kind <= 11; ++kind)
        EXPECT_EQ(Kind(dialog, kind)->text(), QString::fromUtf8(captions[kind - 1])) << kind;
    EXPECT_FALSE(SavedScreenshot(dialog, QStringLiteral("date-dialog.png")).isEmpty());

    // Another input format gives other captions.
    InputFormat other(3);
    CEditDateDialog second;
    second.Create();
    // GetKindPattern reads the format now in force, so this alone would also pass if both sides
    // had stayed at format 0. The next check, against the first caption above, rules that out.
    EXPECT_EQ(Kind(second, 1)->text(), CDate::GetKindPattern(1));
    EXPECT_NE(Kind(second, 1)->text(), QString::fromUtf8(captions[0]));
}

TEST(EditDateDialog, PartsSurviveSwitchingKinds)
{
    InputFormat format(0);
    CEditDateDialog dialog;
    // The date is given before Create, which then picks the kind and fills the field and parts
    // from it.
    dialog.SetDate(Parsed("från 1850"));
    ASSERT_TRUE(dialog.Create());
    EXPECT_TRUE(Kind(dialog, 2)->isChecked());
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("från 1850"));
    EXPECT_EQ(Parts(dialog), (QStringList{"1850", "", ""}));

    Kind(dialog, 7)->click();
    // Only one date is known so far, so it stands in for both ends of the range.
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("mellan 1850 och 1850"));
    EXPECT_EQ(Parts(dialog), (QStringList{"1850", "", ""}));
    // The index counts from 0 while the buttons count from 1, so kind 7 has index 6.
    EXPECT_EQ(dialog.GetKindIndex(), 6);

    // A second date typed for "between" survives a trip through "about".
    dialog.GetDateField()->setText(QStringLiteral("mellan 1850 och 1860-02"));
    // "omkring" has room for one date, so 1860-02 leaves the field here. Its return under kind 4
    // shows that the dialog keeps it apart from the field's text.
    Kind(dialog, 8)->click();
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("omkring 1850"));
    Kind(dialog, 4)->click();
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("från 1850 till 1860-02"));

    // Text only shows "valfri text"; the exact kind brings the first date back.
    Kind(dialog, 11)->click();
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("(valfri text)"));
    EXPECT_EQ(Parts(dialog), (QStringList{"", "", ""}));
    // Replaces the placeholder with a real text, which kind 1 cannot show. It must still be
    // remembered when kind 10 asks for both a date and a text.
    dialog.GetDateField()->setText(QStringLiteral("(vid kriget)"));
    Kind(dialog, 1)->click();
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("1850"));
    Kind(dialog, 10)->click();
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("tolkat 1850 (vid kriget)"));

    dialog.SendCommand(Platform::IDOK);
    EXPECT_EQ(dialog.result(), Platform::IDOK);
    EXPECT_EQ(dialog.GetDate().GetKind(), CDate::Interpreted);
    // The parentheses belong to the input form only and are not part of the stored text.
    EXPECT_EQ(dialog.GetDate().GetText(), QStringLiteral("vid kriget"));
}

TEST(EditDateDialog, UnparsableTextEmptiesThePartsAndOkRefusesIt)
{
    InputFormat format(0);
    CEditDateDialog dialog;
    dialog.SetDate(Parsed("1901-02-03"));
    dialog.Create();
    // The parts drop leading zeros: 02 and 03 in the field are 2 and 3 here.
    EXPECT_EQ(Parts(dialog), (QStringList{"1901", "2", "3"}));
    dialog.GetDateField()->setText(QStringLiteral("1901-02-30x"));
    // One bad character empties all three parts, although the year and month could still be read.
    EXPECT_EQ(Parts(dialog), (QStringList{"", "", ""}));
    BoxScript boxes;
    dialog.SendCommand(Platform::IDOK);
    EXPECT_EQ(boxes.Texts(), QStringList{QStringLiteral("Felaktigt datum.")});
    EXPECT_NE(dialog.result(), Platform::IDOK);
    // The refused OK leaves the date from SetDate in place.
    EXPECT_EQ(dialog.GetDate().FormatForInput(CLanguage()), QStringLiteral("1901-02-03"));
    // Switching kinds with a bad text rebuilds from the parts remembered before.
    Kind(dialog, 5)->click();
    EXPECT_EQ(dialog.GetDateField()->text(), QStringLiteral("före 1901-02-03"));
}

// Every kind built by the dialog, in every input format, is a valid date of
// that kind, drawn in the normal colour; a reversed range is not a date.
TEST(EditDateDialog, EveryKindInEveryInputFormat)
{
    for (int32_t format = 0; format <= 6; ++format) {
        InputFormat scope(format);
        CEditDateDialog dialog;
        CDate start;
        // The two ends differ in every part, so a mix-up shows. One dialog goes through all kinds
        // in turn, so kind 7 gets 1910 from memory after kinds 5 and 6 have shown a single date.
        start.SetFromTo(1900, 3, 4, 1910, 11, 12);
        dialog.SetDate(start);
        dialog.Create();
        for (int kind = 1; kind <= 11; ++kind) {
            Kind(dialog, kind)->click();
            CDateEdit* field = dialog.GetDateField();
            ASSERT_TRUE(field->IsValid()) << format << " " << kind << " " << field->text().toStdString();
            // Forces a paint without a window on screen, so that the colour is read from a field
            // that has been drawn. The picture itself is dropped.
            field->grab();
            EXPECT_EQ(field->GetTextColour(), Platform::SystemColor(Platform::COLOR_WINDOWTEXT)) << format << " " << kind;
            EXPECT_EQ(field->GetDate().GetKind(), kind) << format << " " << field->text().toStdString();
            if (kind != CDate::TextOnly) {
                EXPECT_EQ(field->GetDate().GetYear(), 1900) << format << " " << kind;
            }
            if (kind == CDate::FromTo || kind == CDate::Between) {
                EXPECT_EQ(field->GetDate().GetSecondYear(), 1910) << format;
            }
        }
    }
    InputFormat scope(0);
    CDateEdit field;
    field.setText(QStringLiteral("mellan 1910 och 1900"));
    EXPECT_FALSE(field.IsValid());
    field.grab();
    EXPECT_EQ(field.GetTextColour(), QColor(163, 21, 21));
}
