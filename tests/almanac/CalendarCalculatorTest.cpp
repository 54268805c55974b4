/*
 * Drives the calendar calculator from the outside: tests pick a calendar, set dates and numbers,
 * and read the display, which follows as soon as an input changes. The plus, minus, difference and
 * convert pages belong to one dialog reached through free functions, so the fixture shows it
 * before a test and destroys it afterwards; tests outside the fixture must destroy it themselves.
 * Switching pages carries the date and calendar over, while the numbers and the second date stay
 * behind. Further tests work the date field alone, focus and keys, and the link to the main
 * window.
 */
#include "AlmanacDouble.h"

#include "almanac/AlmanacIds.h"
#include "almanac/CalendarCalculatorDialog.h"
#include "almanac/CalendarDateEdit.h"
#include "app/CommandTable.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "app/ProgramSettings.h"
#include "platform/MessageBoxService.h"
#include "app/controls/EditControls.h"
#include "app/controls/StaticRichEdit.h"
#include "dates/Date.h"
#include "tests/common/WindowChecks.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFocusEvent>
#include <QSignalSpy>
#include <QLineEdit>
#include <QTest>
#include <QWindow>

using namespace Tolvhus;

namespace {

// Shown when a calculation leads to no existing date, and also when a number is given with an
// empty or invalid date.
const QString kNoResult = QStringLiteral("Entydig lösning saknas");

// One calculator for each test, destroyed after it.
class Calculator : public ::testing::Test {
protected:
    // Showing creates the dialog if there is none. A failed ASSERT here keeps the test body from
    // running with a null pointer.
    void SetUp() override
    {
        ShowCalendarCalculator();
        m_pDialog = GetCalendarCalculator();
        ASSERT_NE(m_pDialog, nullptr);
    }
    void TearDown() override { DestroyCalendarCalculator(); }

    // setCurrentIndex does not emit activated, which Qt reserves for the user's choice, so the
    // signal is sent by hand to make the page react. An unknown name gives index -1 and ends only
    // this helper; the calling test goes on.
    static void Select(QComboBox* list, const QString& name)
    {
        const int index = list->findText(name);
        ASSERT_GE(index, 0) << name.toStdString();
        list->setCurrentIndex(index);
        emit list->activated(index); // as the user picks it
    }

    // Plus or minus page: calendar, date and the three numbers.
    QString PlusMinus(CCalendarCalculatorPlusPage* page, const QString& calendar, const QString& date, int years,
                      int months, int days)
    {
        // The calendar comes first because changing it rewrites a valid date as the same day in
        // the new calendar; a date set before it would be converted.
        Select(page->GetCalendarList(), calendar);
        page->GetYearsEdit()->SetValue(int32_t(years));
        page->GetMonthsEdit()->SetValue(int32_t(months));
        page->GetDaysEdit()->SetValue(int32_t(days));
        page->GetDateEdit()->setText(date);
        return page->GetDisplay()->GetText();
    }

    // Gives the first date minus the second, so an earlier first date yields negative parts.
    QString Difference(const QString& first, const QString& second, const QString& calendar = QStringLiteral("Gregoriansk"))
    {
        CCalendarCalculatorDiffPage* page = m_pDialog->GetDiffPage();
        Select(page->GetCalendarList(), calendar);
        page->GetDateEdit()->setText(first);
        page->GetSecondDateEdit()->setText(second);
        return page->GetDisplay()->GetText();
    }

    CCalendarCalculatorDialog* m_pDialog = nullptr;
};

// Sends the event directly, so the field's handling of the lost focus has run on return and no
// shown or focused window is needed.
void LeaveField(QWidget* field)
{
    QFocusEvent out(QEvent::FocusOut, Qt::TabFocusReason);
    QApplication::sendEvent(field, &out);
}

} // namespace

// Adding months or years keeps the day of the month, and a day that the new month lacks gives no
// result instead of being moved: 31 January plus one month would be 31 February. Days are counted
// through, so 31 January 2024 plus 31 days passes the 29 days of February and ends on 2 March.
TEST_F(Calculator, PlusAndMinusPages)
{
    struct Case {
        bool plus;
        const char16_t* calendar;
        const char16_t* date;
        int years, months, days;
        QString shown;
    };
    // The Swedish rows cross the calendar's irregular places: 17 February 1753 is followed by 1
    // March, and 30 February exists in 1712 but not a year later. Results stop at 2099-12-31, so
    // adding five days to 30 December does not reach 2100. An empty date with only zeros shows
    // nothing, but with a number it shows kNoResult.
    const Case cases[] = {
        {true, u"Gregoriansk", u"2024-01-31", 0, 1, 0, kNoResult},
        {true, u"Svensk", u"2024-01-31", 0, 1, 0, kNoResult},
        {true, u"Gregoriansk", u"2024-01-31", 0, 0, 31, QStringLiteral("2024-03-02")},
        {true, u"Svensk", u"2024-01-31", 0, 0, 31, QStringLiteral("2024-03-02")},
        {true, u"Gregoriansk", u"2024-02-29", 1, 0, 0, kNoResult},
        {true, u"Gregoriansk", u"2024-02-29", 4, 0, 0, QStringLiteral("2028-02-29")},
        {true, u"Svensk", u"2023-11-15", 0, 14, 0, QStringLiteral("2025-01-15")},
        {false, u"Gregoriansk", u"2024-03-31", 0, 1, 0, kNoResult},
        {false, u"Svensk", u"2024-03-01", 0, 0, 1, QStringLiteral("2024-02-29")},
        {false, u"Gregoriansk", u"2024-01-15", 0, 13, 0, QStringLiteral("2022-12-15")},
        {true, u"Svensk", u"1753-02-17", 0, 0, 1, QStringLiteral("1753-03-01")},
        {true, u"Svensk", u"1712-02-29", 0, 0, 1, QStringLiteral("1712-02-30")},
        {true, u"Svensk", u"1712-02-30", 1, 0, 0, kNoResult},
        {true, u"Gregoriansk", u"2099-12-30", 0, 0, 5, QStringLiteral("2099-12-31")},
        {false, u"Gregoriansk", u"2099-12-31", 0, 0, 1, QStringLiteral("2099-12-30")},
        {true, u"Gregoriansk", u"", 1, 0, 0, kNoResult},
        {true, u"Gregoriansk", u"2024-13-01", 0, 0, 1, kNoResult},
        {true, u"Gregoriansk", u"", 0, 0, 0, QString()},
    };
    for (const Case& c : cases) {
        CCalendarCalculatorPlusPage* page = c.plus ? m_pDialog->GetPlusPage() : m_pDialog->GetMinusPage();
        EXPECT_EQ(PlusMinus(page, QString::fromUtf16(c.calendar), QString::fromUtf16(c.date), c.years, c.months,
                            c.days),
                  c.shown)
            << (c.plus ? "plus " : "minus ") << QString::fromUtf16(c.date).toStdString() << " " << c.years << "/"
            << c.months << "/" << c.days;
    }
}

// For 1 March minus 31 January the months give 3 - 1 = 2 and the days 1 - 31 = -30; taking back
// one month of 31 days leaves the expected 1 month and 1 day. The total is the plain distance: 29
// days to 29 February and 1 more, 30.
TEST_F(Calculator, DifferencePage)
{
    const QString crlf = QStringLiteral("\r\n");
    EXPECT_EQ(Difference(QStringLiteral("2024-03-01"), QStringLiteral("2024-01-31")),
              QStringLiteral("1 månad\r\n1 dag\r\n\r\nTotalt: 30 dagar\r\n"));
    EXPECT_EQ(Difference(QStringLiteral("2024-01-31"), QStringLiteral("2024-03-01")),
              QStringLiteral("-1 månad\r\n-1 dag\r\n\r\nTotalt: -30 dagar\r\n"));
    EXPECT_EQ(Difference(QStringLiteral("2024-03-30"), QStringLiteral("2024-01-31"), QStringLiteral("Svensk")),
              QStringLiteral("1 månad\r\n30 dagar\r\n\r\nTotalt: 59 dagar\r\n"));
    // Parts that are zero are left out. The year counts 366 days because 29 February 2024 lies
    // within it.
    EXPECT_EQ(Difference(QStringLiteral("2025-01-10"), QStringLiteral("2024-01-10")),
              QStringLiteral("1 år\r\n\r\nTotalt: 366 dagar\r\n"));
    // When there are only days to show, the total is omitted. A difference of 0 still gets its
    // line, and 1 takes the singular.
    EXPECT_EQ(Difference(QStringLiteral("2024-02-29"), QStringLiteral("2024-01-31")), QStringLiteral("29 dagar") + crlf);
    EXPECT_EQ(Difference(QStringLiteral("2024-05-05"), QStringLiteral("2024-05-05")), QStringLiteral("0 dagar") + crlf);
    EXPECT_EQ(Difference(QStringLiteral("2024-05-06"), QStringLiteral("2024-05-05")), QStringLiteral("1 dag") + crlf);
    // Without two valid dates the page shows nothing, unlike the plus page, which then shows
    // kNoResult once a number is given.
    EXPECT_EQ(Difference(QStringLiteral("2024-05-05"), QString()), QString());
    EXPECT_EQ(Difference(QStringLiteral("2024-05-05"), QStringLiteral("2024-05-")), QString());
}

// Julian 5 October 1582 is Gregorian 15 October. Picking another target recalculates without the
// date being touched, and Julian to Julian gives the input back.
TEST_F(Calculator, ConvertPage)
{
    CCalendarCalculatorConvPage* page = m_pDialog->GetConvPage();
    Select(page->GetCalendarList(), QStringLiteral("Juliansk"));
    Select(page->GetTargetList(), QStringLiteral("Gregoriansk"));
    page->GetDateEdit()->setText(QStringLiteral("1582-10-05"));
    EXPECT_EQ(page->GetDisplay()->GetText(), QStringLiteral("1582-10-15"));
    Select(page->GetTargetList(), QStringLiteral("Juliansk"));
    EXPECT_EQ(page->GetDisplay()->GetText(), QStringLiteral("1582-10-05"));
    // The Swedish calendar writes the day of Julian 1712-02-29 as its 30 February.
    Select(page->GetTargetList(), QStringLiteral("Svensk"));
    // After that extra day the Swedish calendar agrees with the Julian one again, so 10 March is
    // written the same in both.
    page->GetDateEdit()->setText(QStringLiteral("1712-03-10"));
    EXPECT_EQ(page->GetDisplay()->GetText(), QStringLiteral("1712-03-10"));
    page->GetDateEdit()->setText(QString());
    EXPECT_EQ(page->GetDisplay()->GetText(), QString());
}

TEST_F(Calculator, CalendarListsAndPageSwitching)
{
    CCalendarCalculatorPlusPage* plus = m_pDialog->GetPlusPage();
    QComboBox* list = plus->GetCalendarList();
    QStringList names;
    for (int i = 0; i < list->count(); ++i)
        names << list->itemText(i);
    EXPECT_EQ(names, (QStringList{QStringLiteral("Dansk"), QStringLiteral("Gregoriansk"), QStringLiteral("Juliansk"),
                                  QStringLiteral("Norsk"), QStringLiteral("Svensk")}));
    EXPECT_EQ(list->currentText(), QStringLiteral("Svensk"));
    EXPECT_EQ(m_pDialog->GetCurrentPage(), plus);

    // Swedish to Gregorian rewrites the same day, and recalculates.
    plus->GetDateEdit()->setText(QStringLiteral("1700-02-20"));
    plus->GetDaysEdit()->SetValue(int32_t(1));
    // In February 1700 the Swedish date still matches the Julian one, ten days behind: 20 February
    // becomes 2 March, as the Gregorian February of 1700 has 28 days. The one day added then gives
    // 3 March.
    Select(list, QStringLiteral("Gregoriansk"));
    EXPECT_EQ(plus->GetDateEdit()->text(), QStringLiteral("1700-03-02"));
    EXPECT_EQ(plus->GetDisplay()->GetText(), QStringLiteral("1700-03-03"));

    // Julian 1582-10-05 travels to the convert page with its calendar; the
    // numbers stay with the plus page.
    Select(list, QStringLiteral("Juliansk"));
    plus->GetDateEdit()->setText(QStringLiteral("1582-10-05"));
    m_pDialog->SendCommand(IDC_CALCULATOR_CONVERT);
    CCalendarCalculatorConvPage* conv = m_pDialog->GetConvPage();
    EXPECT_EQ(m_pDialog->GetCurrentPage(), conv);
    EXPECT_TRUE(conv->isVisibleTo(m_pDialog));
    EXPECT_FALSE(plus->isVisibleTo(m_pDialog));
    EXPECT_EQ(conv->GetCalendarList()->currentText(), QStringLiteral("Juliansk"));
    EXPECT_EQ(conv->GetDateEdit()->text(), QStringLiteral("1582-10-05"));
    EXPECT_EQ(conv->GetDisplay()->GetText(), QStringLiteral("1582-10-05")); // target still Svensk: Julian then
    m_pDialog->SendCommand(IDC_CALCULATOR_PLUS);
    EXPECT_EQ(plus->GetDaysEdit()->GetValue(), 1u);

    // The difference page keeps its second date; an invalid first date on
    // the page left empties the field of the page shown.
    CCalendarCalculatorDiffPage* diff = m_pDialog->GetDiffPage();
    diff->GetSecondDateEdit()->setText(QStringLiteral("1500-01-01"));
    plus->GetDateEdit()->setText(QStringLiteral("1582-10-"));
    m_pDialog->SendCommand(IDC_CALCULATOR_DIFFERENCE);
    EXPECT_EQ(diff->GetDateEdit()->text(), QString());
    EXPECT_EQ(diff->GetSecondDateEdit()->text(), QStringLiteral("1500-01-01"));

    // The numeric fields refuse anything outside 0 to 10000.
    CNumericEdit* years = plus->GetYearsEdit();
    EXPECT_EQ(years->GetMinimum(), 0);
    EXPECT_EQ(years->GetMaximum(), 10000);
    // A 0 typed after 1000 makes 10000, the maximum itself, and is taken; after 1001 it would make
    // 10010 and is refused. The minus sign cannot lead to a value in the range.
    years->SetValue(int32_t(1000));
    EXPECT_TRUE(years->AcceptsChar(QLatin1Char('0')));
    years->SetValue(int32_t(1001));
    EXPECT_FALSE(years->AcceptsChar(QLatin1Char('0')));
    EXPECT_FALSE(years->AcceptsChar(QLatin1Char('-')));
}

TEST_F(Calculator, PageWithoutCalendarOrTargetKeepsItsDisplay)
{
    CCalendarCalculatorPlusPage* plus = m_pDialog->GetPlusPage();
    plus->GetDateEdit()->setText(QStringLiteral("2000-01-01"));
    plus->GetDaysEdit()->SetValue(int32_t(1));
    EXPECT_EQ(plus->GetDisplay()->GetText(), QStringLiteral("2000-01-02"));
    // No activated signal is sent here, so the missing calendar is met when the days change. Two
    // days would give 2000-01-03; the old text shows that the display was left alone.
    plus->GetCalendarList()->setCurrentIndex(-1);
    plus->GetDaysEdit()->SetValue(int32_t(2));
    EXPECT_EQ(plus->GetDisplay()->GetText(), QStringLiteral("2000-01-02"));

    CCalendarCalculatorConvPage* conv = m_pDialog->GetConvPage();
    conv->GetTargetList()->setCurrentIndex(-1);
    emit conv->GetTargetList()->activated(-1);
    conv->GetDateEdit()->setText(QStringLiteral("2000-01-01"));
    EXPECT_EQ(conv->GetDisplay()->GetText(), kNoResult);
}

// Clicks as the user does: the press goes to the window, which gives it to
// the control under the pointer; the keys then go to the focused control.
TEST_F(Calculator, EachFieldTakesTheFocusFromAClickAndTheTypedText)
{
    // Focus needs an active window, and activation arrives later through the event loop, hence the
    // wait before the first click.
    m_pDialog->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(m_pDialog));
    QWindow* window = m_pDialog->windowHandle();
    ASSERT_NE(window, nullptr);
    // The field's centre is mapped to dialog coordinates, since the click is sent to the window.
    // The keys go to the window too, so they reach the field only if the click gave it the focus.
    auto clickAndType = [&](QLineEdit* field, const QString& text) {
        ASSERT_TRUE(field->isVisible());
        QTest::mouseClick(window, Qt::LeftButton, {}, field->mapTo(m_pDialog, field->rect().center()));
        EXPECT_EQ(QApplication::focusWidget(), field) << field->objectName().toStdString();
        for (QChar c : text)
            QTest::keyClick(window, c.toLatin1());
        EXPECT_EQ(field->text(), text);
    };
    struct Case {
        uint32_t button;
        CCalendarCalculatorPage* page;
    };
    for (const Case& c : {Case{IDC_CALCULATOR_PLUS, m_pDialog->GetPlusPage()},
                          Case{IDC_CALCULATOR_MINUS, m_pDialog->GetMinusPage()}}) {
        m_pDialog->SendCommand(c.button);
        auto* page = static_cast<CCalendarCalculatorPlusPage*>(c.page);
        Select(page->GetCalendarList(), QStringLiteral("Gregoriansk"));
        // Typed characters are added to what a field holds, so earlier values and a date carried
        // over from the page before must go first.
        for (QLineEdit* field : {static_cast<QLineEdit*>(page->GetDateEdit()), static_cast<QLineEdit*>(page->GetYearsEdit()),
                                 static_cast<QLineEdit*>(page->GetMonthsEdit()), static_cast<QLineEdit*>(page->GetDaysEdit())})
            field->clear();
        clickAndType(page->GetDateEdit(), QStringLiteral("2000-01-15"));
        clickAndType(page->GetYearsEdit(), QStringLiteral("1"));
        clickAndType(page->GetMonthsEdit(), QStringLiteral("2"));
        clickAndType(page->GetDaysEdit(), QStringLiteral("3"));
        // From 15 January 2000, one year, two months and three days lead forward to 18 March 2001
        // and back to 12 November 1998. The display is read while the last field still has the
        // focus.
        EXPECT_EQ(page->GetDisplay()->GetText(),
                  c.page == m_pDialog->GetPlusPage() ? QStringLiteral("2001-03-18") : QStringLiteral("1998-11-12"));
    }
    m_pDialog->SendCommand(IDC_CALCULATOR_DIFFERENCE);
    CCalendarCalculatorDiffPage* diff = m_pDialog->GetDiffPage();
    Select(diff->GetCalendarList(), QStringLiteral("Gregoriansk"));
    diff->GetDateEdit()->clear();
    diff->GetSecondDateEdit()->clear();
    clickAndType(diff->GetDateEdit(), QStringLiteral("2024-05-06"));
    clickAndType(diff->GetSecondDateEdit(), QStringLiteral("2024-05-05"));
    EXPECT_EQ(diff->GetDisplay()->GetText(), QStringLiteral("1 dag\r\n"));

    m_pDialog->SendCommand(IDC_CALCULATOR_CONVERT);
    CCalendarCalculatorConvPage* conv = m_pDialog->GetConvPage();
    Select(conv->GetCalendarList(), QStringLiteral("Juliansk"));
    Select(conv->GetTargetList(), QStringLiteral("Gregoriansk"));
    conv->GetDateEdit()->clear();
    clickAndType(conv->GetDateEdit(), QStringLiteral("1582-10-05"));
    EXPECT_EQ(conv->GetDisplay()->GetText(), QStringLiteral("1582-10-15"));
}

TEST(CalendarDateEdit, TextDayNumberCalendarAndFocus)
{
    // The field is given these calendars by address, so they are declared before it and destroyed
    // after it.
    CCalendarJulian julian;
    CCalendarGregorian gregorian;
    CCalendarDateEdit edit;
    EXPECT_EQ(edit.GetDayNumber(), 0);
    EXPECT_TRUE(edit.GetDate().IsEmpty());
    EXPECT_TRUE(edit.IsEmpty());
    EXPECT_FALSE(edit.IsValid());

    // Without a calendar every text is invalid and goes on leaving.
    edit.setText(QStringLiteral("2000-01-01"));
    EXPECT_FALSE(edit.IsValid());
    EXPECT_EQ(edit.GetTextColour(), CCalendarDateEdit::InvalidColour());
    LeaveField(&edit);
    EXPECT_EQ(edit.text(), QString());

    edit.SetCalendar(&julian);
    // A lone year, another notation and a month 13 are treated alike: the text stays in the
    // invalid colour until the field is left, and is then emptied.
    for (const QString& text : {QStringLiteral("1850"), QStringLiteral("20/2 1700"), QStringLiteral("1700-13-01")}) {
        edit.setText(text);
        EXPECT_EQ(edit.GetTextColour(), CCalendarDateEdit::InvalidColour()) << text.toStdString();
        LeaveField(&edit);
        EXPECT_EQ(edit.text(), QString()) << text.toStdString();
    }
    // A valid text in another form is rewritten; an unchanged one sends nothing.
    edit.setText(QStringLiteral(" 1582-10-5 "));
    EXPECT_TRUE(edit.IsValid());
    EXPECT_NE(edit.GetTextColour(), CCalendarDateEdit::InvalidColour());
    LeaveField(&edit);
    EXPECT_EQ(edit.text(), QStringLiteral("1582-10-05"));
    // The spy starts after the rewriting, so a count of 0 means that leaving a field already in
    // normal form and setting the same date again send no change.
    QSignalSpy changes(&edit, &QLineEdit::textChanged);
    LeaveField(&edit);
    edit.SetDate({1582, 10, 5});
    EXPECT_EQ(changes.count(), 0);

    // The same day in another calendar.
    EXPECT_EQ(edit.GetDayNumber(), 2299161);
    // 2299161 is the Julian day number of this day. The change of calendar keeps it while the text
    // moves from the 5th to the 15th.
    edit.SetCalendar(&gregorian);
    EXPECT_EQ(edit.text(), QStringLiteral("1582-10-15"));
    EXPECT_EQ(edit.GetDayNumber(), 2299161);
    EXPECT_EQ(edit.GetDate(), CCalendarDate(1582, 10, 15));
    // An unfinished text stands for no day, so there is nothing to convert and the field is
    // emptied.
    edit.setText(QStringLiteral("1582-10-"));
    edit.SetCalendar(&julian);
    EXPECT_EQ(edit.text(), QString());

    edit.SetDate({2001, 2, 3});
    EXPECT_EQ(edit.text(), QStringLiteral("2001-02-03"));
    edit.SetDate({2001, 2, 0});
    EXPECT_EQ(edit.text(), QString());
}

TEST(CalendarCalculatorEntryPoints, OneWindowHiddenOnCloseAndShownAgain)
{
    // Relies on earlier tests having destroyed their dialog. Hiding, asking for visibility and
    // destroying must all work while none exists.
    ASSERT_EQ(GetCalendarCalculator(), nullptr);
    HideCalendarCalculator();
    EXPECT_FALSE(IsCalendarCalculatorVisible());
    DestroyCalendarCalculator();
    EXPECT_EQ(GetCalendarCalculator(), nullptr);

    ShowCalendarCalculator();
    CCalendarCalculatorDialog* first = GetCalendarCalculator();
    ShowCalendarCalculator();
    EXPECT_EQ(GetCalendarCalculator(), first);
    EXPECT_TRUE(IsCalendarCalculatorVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Kalkylator"));

    // From a date field: the exact day in the current page's calendar.
    first->SendCommand(IDC_CALCULATOR_MINUS);
    CCalendarCalculatorMinusPage* minus = first->GetMinusPage();
    const int gregorian = minus->GetCalendarList()->findText(QStringLiteral("Gregoriansk"));
    minus->GetCalendarList()->setCurrentIndex(gregorian);
    emit minus->GetCalendarList()->activated(gregorian);
    CDate date;
    // The date is given in Swedish terms and converted for the page: 20 February 1700 becomes
    // Gregorian 2 March. With month and day 0 there is no exact day, and the field is emptied
    // instead of keeping the previous date.
    date.SetExact(1700, 2, 20);
    ShowCalendarCalculatorForDate(date);
    EXPECT_EQ(minus->GetDateEdit()->text(), QStringLiteral("1700-03-02"));
    CDate yearOnly;
    yearOnly.SetExact(1700, 0, 0);
    ShowCalendarCalculatorForDate(yearOnly);
    EXPECT_EQ(minus->GetDateEdit()->text(), QString());

    // "Stäng", Esc (on the window or in a page's field) and the close box
    // only hide; showing again keeps the page.
    minus->GetDaysEdit()->SetValue(int32_t(7));
    // The 7 set above serves as a mark: if one of the four ways destroyed the dialog, the new one
    // would not hold it at the end.
    for (int way = 0; way < 4; ++way) {
        if (way == 0)
            first->SendCommand(Platform::IDCANCEL);
        else if (way == 1)
            QTest::keyClick(first, Qt::Key_Escape);
        else if (way == 2)
            QTest::keyClick(minus->GetDaysEdit(), Qt::Key_Escape);
        else
            first->close();
        EXPECT_FALSE(IsCalendarCalculatorVisible()) << way;
        ShowCalendarCalculator();
        EXPECT_TRUE(IsCalendarCalculatorVisible()) << way;
        EXPECT_TRUE(minus->isVisible()) << way;
    }
    EXPECT_EQ(GetCalendarCalculator(), first);
    EXPECT_EQ(first->GetCurrentPage(), minus);
    EXPECT_EQ(minus->GetDaysEdit()->GetValue(), 7u);

    HideCalendarCalculator();
    EXPECT_FALSE(IsCalendarCalculatorVisible());
    DestroyCalendarCalculator();
    EXPECT_EQ(GetCalendarCalculator(), nullptr);
    EXPECT_FALSE(IsCalendarCalculatorVisible());
}

TEST_F(Calculator, ScreenshotsOfThePages)
{
    const struct {
        uint32_t button;
        const char* name;
    } pages[] = {{IDC_CALCULATOR_PLUS, "plus"},
                 {IDC_CALCULATOR_MINUS, "minus"},
                 {IDC_CALCULATOR_DIFFERENCE, "difference"},
                 {IDC_CALCULATOR_CONVERT, "convert"}};
    for (const auto& page : pages) {
        m_pDialog->SendCommand(page.button);
        // The examples of each page; the difference with all its five lines.
        CCalendarCalculatorPage* shown = m_pDialog->GetCurrentPage();
        if (shown == m_pDialog->GetDiffPage()) {
            // The first date is the earlier one, so the lines are -1 year, -1 month, -1 day, a
            // blank and a total of -395 days: 365 to 31 January 2024 and 30 more.
            shown->GetDateEdit()->setText(QStringLiteral("2023-01-31"));
            m_pDialog->GetDiffPage()->GetSecondDateEdit()->setText(QStringLiteral("2024-03-01"));
        } else if (shown == m_pDialog->GetConvPage()) {
            Select(shown->GetCalendarList(), QStringLiteral("Juliansk"));
            Select(m_pDialog->GetConvPage()->GetTargetList(), QStringLiteral("Gregoriansk"));
            shown->GetDateEdit()->setText(QStringLiteral("1582-10-05"));
        } else {
            // The difference and convert pages are handled above, so what remains is plus or
            // minus, and both can be used through the plus page's type.
            auto* plusMinus = static_cast<CCalendarCalculatorPlusPage*>(shown);
            shown->GetDateEdit()->setText(QStringLiteral("2024-01-31"));
            plusMinus->GetDaysEdit()->SetValue(int32_t(31));
        }
        if (auto* radio = m_pDialog->GetDlgItemAs<QAbstractButton>(int(page.button)))
            radio->setChecked(true);
        EXPECT_FALSE(OvlTest::SavedScreenshot(*m_pDialog, QStringLiteral("calendar-calculator-%1.png").arg(QLatin1String(page.name))).isEmpty());
    }
}

TEST(CalendarCalculatorEntryPoints, CtrlKInsideTheCalculatorReachesTheMainWindowsCommand)
{
    LoadProgramSettings();
    {
        // The inner block ends before the settings are reset, so the frame and then the document
        // are destroyed while the loaded settings are still in place.
        CDoc doc;
        doc.OnNewDocument();
        CMainFrame frame(&doc, nullptr);
        // Must precede the first show, because the dialog takes the main window as its parent, as
        // checked below.
        Platform::SetMainWindow(&frame);
        // The main window's calculator command, as the command table runs it.
        int toggles = 0;
        // The address of toggles identifies the owner of this entry, and the handler refers to the
        // variable, so the entry has to be unregistered before toggles goes out of scope.
        GetCommandTable().Register(
            33084,
            [&toggles] {
                ++toggles;
                if (IsCalendarCalculatorVisible())
                    HideCalendarCalculator();
                else
                    ShowCalendarCalculator();
            },
            {}, {}, &toggles);

        ShowCalendarCalculator();
        CCalendarCalculatorDialog* calculator = GetCalendarCalculator();
        EXPECT_EQ(calculator->parentWidget(), &frame);
        // From a field of a page, and from the dialog itself.
        QTest::keyClick(calculator->GetPlusPage()->GetDateEdit(), Qt::Key_K, Qt::ControlModifier);
        // Exactly one call is expected: a key handled by both the field and the dialog would
        // toggle twice and leave the calculator shown.
        EXPECT_EQ(toggles, 1);
        EXPECT_FALSE(IsCalendarCalculatorVisible());
        ShowCalendarCalculator();
        QTest::keyClick(calculator, Qt::Key_K, Qt::ControlModifier);
        EXPECT_EQ(toggles, 2);
        EXPECT_FALSE(IsCalendarCalculatorVisible());
        // Destroyed while the frame still lives, since a Qt parent deletes its children. The main
        // window is likewise unset before the frame goes.
        DestroyCalendarCalculator();
        GetCommandTable().Unregister(33084, &toggles);
        Platform::SetMainWindow(nullptr);
    }
    ResetProgramSettings();
}
