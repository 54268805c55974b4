/*
 * Holds the calculator's pages: plus, minus, difference and convert. The base page owns the
 * calendars, fills the calendar lists and runs one shared Calculate, while the derived pages say
 * when their inputs are empty and how a result is computed. Edits and calendar choices are wired
 * to Calculate, which writes the result, or a message that there is no unique solution, to the
 * display. A calendar list must be filled before its choice is bound to the date fields, and the
 * fields need their calendar before a date is set.
 */
#include "almanac/CalendarCalculatorPage.h"

#include "almanac/AlmanacIds.h"
#include "almanac/CalendarDateEdit.h"
#include "app/controls/EditControls.h"
#include "app/controls/StaticRichEdit.h"
#include "app/controls/StaticTextCtrl.h"
#include "dates/Date.h"
#include "foundation/Language.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "platform/Theme.h"

#include <QComboBox>

#include <optional>

namespace Tolvhus {

namespace {

// A factory that makes a static text control with the template's text.
template <class T> Platform::ControlFactory TextControl(T** out)
{
    *out = nullptr;
    // The pointer to the page's member is captured by value, so the page has to live as long as
    // the factory. The member is cleared beforehand and stays null if the template lacks the
    // control.
    return [out](const Platform::CDialogItem& item, QWidget* parent) -> QWidget* {
        T* control = new T(parent);
        control->setText(item.m_text);
        *out = control;
        return control;
    };
}

// The item data must be read as the same const void pointer type that FillCalendarList stored, or
// the variant gives null.
const CCalendar* CalendarOf(const QComboBox* list, int index)
{
    if (!list || index < 0)
        return nullptr;
    return static_cast<const CCalendar*>(list->itemData(index).value<const void*>());
}

QString Signed(int32_t value)
{
    return QString::number(value);
}

} // namespace

// ------------------------------------------------------------------ base page

CCalendarCalculatorPage::CCalendarCalculatorPage(uint32_t templateId, QWidget* parent)
    : CDialog(templateId, parent)
{
    // A page is a child window inside the calculator's frame.
    setWindowFlags(Qt::Widget);
    // The factories have to be registered before the dialog is created from its template, which
    // the calculator does later through Create.
    m_factories.insert(int(IDC_CALCULATOR_RESULT), Platform::SubclassFactory(&m_pDisplay));
    m_factories.insert(int(IDC_CALCULATOR_OPERATOR), TextControl(&m_pOperator));
    m_factories.insert(int(IDC_CALCULATOR_EQUALS), TextControl(&m_pEquals));
}

bool CCalendarCalculatorPage::OnInitDialog()
{
    CDialog::OnInitDialog();
    // The page loads the same accelerator table as the calculator around it.
    LoadAccelerators(IDR_CALCULATOR_ACCELERATORS);
    return true;
}

bool CCalendarCalculatorPage::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    if (CDialog::OnCmdMsg(id, code, ui))
        return true;
    // Commands the page does not handle go to the calculator around it.
    if (auto* owner = dynamic_cast<Platform::CCmdTarget*>(parentWidget()))
        return owner->OnCmdMsg(id, code, ui);
    return false;
}

// Makes the display look like plain text on the dialog: no frame, no scroll bars, and the button
// face colour behind it.
void CCalendarCalculatorPage::SetUpDisplay()
{
    if (!m_pDisplay)
        return;
    m_pDisplay->SetFontSize(10);
    m_pDisplay->SetBold(true);
    m_pDisplay->SetAlignment(2);
    m_pDisplay->setFrameShape(QFrame::NoFrame);
    m_pDisplay->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_pDisplay->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QPalette p = m_pDisplay->palette();
    // Base is the palette role a text control paints its background with.
    p.setColor(QPalette::Base, Platform::SystemColor(Platform::COLOR_BTNFACE));
    m_pDisplay->setPalette(p);
}

// The list items point at calendars that are members of this page, so they stay valid as long as
// the page does.
void CCalendarCalculatorPage::FillCalendarList(QComboBox* list)
{
    if (!list)
        return;
    list->clear();
    // The list is sorted: each name goes before the first greater one.
    int added = -1;
    for (const CCalendar* calendar : {static_cast<const CCalendar*>(&m_danish), static_cast<const CCalendar*>(&m_julian),
                                      static_cast<const CCalendar*>(&m_gregorian),
                                      static_cast<const CCalendar*>(&m_norwegian),
                                      static_cast<const CCalendar*>(&m_swedish)}) {
        const QString name = calendar->GetName();
        int at = 0;
        // The comparison goes by character code and not by the rules of a language.
        while (at < list->count() && list->itemText(at) < name)
            ++at;
        list->insertItem(at, name, QVariant::fromValue<const void*>(calendar));
        added = at;
    }
    // Selects the calendar inserted last, which is m_swedish. Nothing is inserted after it, so its
    // position still holds; moving it within the loop's list would change the calendar a page
    // starts with.
    list->setCurrentIndex(added);
}

// Null without a list or without a selection, so callers have to test it.
const CCalendar* CCalendarCalculatorPage::GetCalendar() const
{
    return m_pCalendarList ? CalendarOf(m_pCalendarList, m_pCalendarList->currentIndex()) : nullptr;
}

void CCalendarCalculatorPage::BindCalendar(const CCalendar* calendar)
{
    if (m_pDate)
        m_pDate->SetCalendar(calendar);
}

// Every page has calendar objects of its own, so a calendar from another page is found by name and
// never by address. The page then binds its own object and does not keep the one passed in. A name
// it does not know changes nothing.
void CCalendarCalculatorPage::SetCalendar(const CCalendar* calendar)
{
    if (!calendar || !m_pCalendarList)
        return;
    const QString name = calendar->GetName();
    for (int i = 0; i < m_pCalendarList->count(); ++i) {
        const CCalendar* own = CalendarOf(m_pCalendarList, i);
        if (own && own->GetName() == name) {
            m_pCalendarList->setCurrentIndex(i);
            // Setting the index from code does not emit activated, so the fields have to be told
            // here. The result is not recalculated until SetDayNumber follows.
            BindCalendar(own);
            return;
        }
    }
}

void CCalendarCalculatorPage::SetDayNumber(int32_t dayNumber)
{
    const CCalendar* calendar = GetCalendar();
    if (!calendar || !m_pDate)
        return;
    // Day number 0 stands for no date and empties the field.
    m_pDate->SetDate(dayNumber == 0 ? CCalendarDate() : calendar->DayNumberToDate(dayNumber));
    // Called directly because the field's text may be the same as before, in which case no
    // textChanged comes, although the calendar may have changed.
    Calculate();
}

// The day number does not depend on the calendar shown, which is why it is what ShowPage carries
// from page to page.
int32_t CCalendarCalculatorPage::GetDayNumber() const
{
    return m_pDate ? m_pDate->GetDayNumber() : 0;
}

// Goes through CDate to get the form used for date input. The year is narrowed to 16 bits, month
// and day to 8, so the date must fit those.
QString CCalendarCalculatorPage::FormatDate(const CCalendarDate& date)
{
    CDate exact;
    exact.SetExact(static_cast<int16_t>(date.m_nYear), static_cast<uint8_t>(date.m_nMonth),
                   static_cast<uint8_t>(date.m_nDay));
    return exact.FormatForInput(CLanguage());
}

// Empty inputs clear the display. A missing calendar leaves it untouched, and this is tested
// before Compute because the derived pages dereference GetCalendar there. When Compute returns
// false, the message loaded beforehand is shown instead of a result.
void CCalendarCalculatorPage::Calculate()
{
    if (!m_pDisplay)
        return;
    // The optional lets the wait cursor be shown on some pages and still removes it on every way
    // out of the function.
    std::optional<CWaitCursor> wait;
    if (ShowsWaitCursor())
        wait.emplace();
    const QString shown = m_pDisplay->GetText();
    QString text = LoadResString(IDS_NO_UNIQUE_SOLUTION);
    if (InputsAreEmpty()) {
        m_pDisplay->ClearAll();
        return;
    }
    if (NeedsCalendar() && !GetCalendar())
        return;
    QString result;
    if (Compute(result))
        text = result;
    // This runs at every keystroke, so the display is rewritten only when the text differs.
    if (text != shown) {
        m_pDisplay->ClearAll();
        m_pDisplay->AppendText(text);
    }
}

// ------------------------------------------------------------ plus and minus

CCalendarCalculatorPlusPage::CCalendarCalculatorPlusPage(QWidget* parent, uint32_t templateId)
    : CCalendarCalculatorPage(templateId, parent)
{
    // Connects the template's controls to the members before creation. The same ids serve the plus
    // and the minus template.
    SubclassControl(int(IDC_CALCULATOR_DATE), &m_pDate);
    SubclassControl(int(IDC_CALCULATOR_YEARS), &m_pYears);
    SubclassControl(int(IDC_CALCULATOR_MONTHS), &m_pMonths);
    SubclassControl(int(IDC_CALCULATOR_DAYS), &m_pDays);
}

bool CCalendarCalculatorPlusPage::OnInitDialog()
{
    CCalendarCalculatorPage::OnInitDialog();
    m_pCalendarList = GetDlgItemAs<QComboBox>(int(IDC_CALCULATOR_CALENDAR));
    // Both pages run this code, so the size of the operator sign is chosen by the template: 2 for
    // plus, 3 for minus.
    if (m_pOperator)
        m_pOperator->SetFontScale(GetTemplateId() == IDD_CALCULATOR_PLUS ? 2 : 3);
    if (m_pEquals)
        m_pEquals->SetFontScale(2);
    SetUpDisplay();
    FillCalendarList(m_pCalendarList);
    // GetCalendar reads the list's selection, so this has to come after the list is filled.
    BindCalendar(GetCalendar());
    for (CNumericEdit* edit : {m_pYears, m_pMonths, m_pDays}) {
        if (!edit)
            continue;
        // Value and range are set before the signal is connected, so setting up does not start a
        // calculation. Amounts run from 0 to 10000.
        edit->SetValue(int32_t(0));
        edit->SetRange(0, 10000);
        connect(edit, &QLineEdit::textChanged, this, [this] { Calculate(); });
    }
    if (m_pDate)
        connect(m_pDate, &QLineEdit::textChanged, this, [this] { Calculate(); });
    if (m_pCalendarList) {
        connect(m_pCalendarList, &QComboBox::activated, this, [this](int index) {
            // The date field must have the new calendar before Calculate reads the date from it.
            BindCalendar(CalendarOf(m_pCalendarList, index));
            Calculate();
        });
    }
    return true;
}

// Counts as empty when the date and the three amounts are all missing or zero. An amount without a
// date still goes on to Compute.
bool CCalendarCalculatorPlusPage::InputsAreEmpty() const
{
    const CCalendarDate date = m_pDate ? m_pDate->GetDate() : CCalendarDate();
    return date.IsEmpty() && (!m_pYears || m_pYears->GetValue() == 0) && (!m_pMonths || m_pMonths->GetValue() == 0) &&
           (!m_pDays || m_pDays->GetValue() == 0);
}

// The single step in which plus and minus differ; Compute calls it and handles the outcome for
// both. The calendar is not null here, as Calculate has tested it.
CCalendarDate CCalendarCalculatorPlusPage::Apply(const CCalendarDate& date, uint32_t years, uint32_t months,
                                                 uint32_t days) const
{
    return date.Add(*GetCalendar(), int32_t(years), months, days);
}

bool CCalendarCalculatorPlusPage::Compute(QString& result) const
{
    const CCalendarDate date = m_pDate ? m_pDate->GetDate() : CCalendarDate();
    const CCalendarDate reached = Apply(date, m_pYears ? m_pYears->GetValue() : 0,
                                        m_pMonths ? m_pMonths->GetValue() : 0, m_pDays ? m_pDays->GetValue() : 0);
    // A result without month or day means that no date was reached and leads to the message.
    if (reached.m_nMonth == 0 || reached.m_nDay == 0)
        return false;
    result = FormatDate(reached);
    return true;
}

// Reuses the plus page with another template; only Apply is different.
CCalendarCalculatorMinusPage::CCalendarCalculatorMinusPage(QWidget* parent)
    : CCalendarCalculatorPlusPage(parent, IDD_CALCULATOR_MINUS)
{
}

CCalendarDate CCalendarCalculatorMinusPage::Apply(const CCalendarDate& date, uint32_t years, uint32_t months,
                                                  uint32_t days) const
{
    return date.Subtract(*GetCalendar(), int32_t(years), int32_t(months), days);
}

// ---------------------------------------------------------------- difference

CCalendarCalculatorDiffPage::CCalendarCalculatorDiffPage(QWidget* parent)
    : CCalendarCalculatorPage(IDD_CALCULATOR_DIFFERENCE, parent)
{
    // The first date takes the base page's date member, so it is the one that SetDayNumber fills
    // and that is carried to other pages. The second date stays with this page.
    SubclassControl(int(IDC_CALCULATOR_FIRST_DATE), &m_pDate);
    SubclassControl(int(IDC_CALCULATOR_SECOND_DATE), &m_pSecondDate);
}

bool CCalendarCalculatorDiffPage::OnInitDialog()
{
    CCalendarCalculatorPage::OnInitDialog();
    m_pCalendarList = GetDlgItemAs<QComboBox>(int(IDC_CALCULATOR_CALENDAR));
    if (m_pOperator)
        m_pOperator->SetFontScale(3);
    if (m_pEquals)
        m_pEquals->SetFontScale(2);
    // Filled before binding, as on the plus page, because the binding uses the selected calendar.
    FillCalendarList(m_pCalendarList);
    BindCalendar(GetCalendar());
    SetUpDisplay();
    for (CCalendarDateEdit* edit : {m_pDate, m_pSecondDate}) {
        if (edit)
            connect(edit, &QLineEdit::textChanged, this, [this] { Calculate(); });
    }
    if (m_pCalendarList) {
        connect(m_pCalendarList, &QComboBox::activated, this, [this](int index) {
            BindCalendar(CalendarOf(m_pCalendarList, index));
            Calculate();
        });
    }
    return true;
}

// Both dates are read in the same calendar, which Compute then passes to Difference.
void CCalendarCalculatorDiffPage::BindCalendar(const CCalendar* calendar)
{
    CCalendarCalculatorPage::BindCalendar(calendar);
    if (m_pSecondDate)
        m_pSecondDate->SetCalendar(calendar);
}

// One missing date is enough to clear the display. A missing field counts as empty too, which is
// why Compute can use both pointers without testing them.
bool CCalendarCalculatorDiffPage::InputsAreEmpty() const
{
    return !m_pDate || !m_pSecondDate || m_pDate->GetDate().IsEmpty() || m_pSecondDate->GetDate().IsEmpty();
}

// Writes one line for each part that is not zero, then the total. With 2 years, 1 month, 0 days
// and a total of 761 the lines are "2 år", "1 månad", a blank one and "Totalt: 761 dagar". A
// negative difference keeps its minus sign on the parts.
bool CCalendarCalculatorDiffPage::Compute(QString& result) const
{
    int32_t years = 0, months = 0, days = 0, total = 0;
    if (!m_pDate->GetDate().Difference(*GetCalendar(), m_pSecondDate->GetDate(), years, months, days, total))
        return false;
    const QString end = QStringLiteral("\r\n");
    result.clear();
    if (years != 0)
        result += Signed(years) + QStringLiteral(" år") + end;
    if (months == 1 || months == -1)
        result += Signed(months) + QStringLiteral(" månad") + end;
    else if (months != 0)
        result += Signed(months) + QStringLiteral(" månader") + end;
    // The singular is used for 1 and -1. Zero days are left out unless the total is zero as well,
    // so two equal dates give "0 dagar" and not an empty result.
    if (days == 1 || days == -1)
        result += Signed(days) + QStringLiteral(" dag") + end;
    else if (days != 0 || total == 0)
        result += Signed(days) + QStringLiteral(" dagar") + end;
    // Without years or months the total would just repeat the line of days.
    if (years != 0 || months != 0) {
        result += end;
        result += QStringLiteral("Totalt: ") + Signed(total) +
                  (total == 1 || total == -1 ? QStringLiteral(" dag") : QStringLiteral(" dagar")) + end;
    }
    return true;
}

// ------------------------------------------------------------------- convert

CCalendarCalculatorConvPage::CCalendarCalculatorConvPage(QWidget* parent)
    : CCalendarCalculatorPage(IDD_CALCULATOR_CONVERT, parent)
{
    SubclassControl(int(IDC_CALCULATOR_DATE), &m_pDate);
}

bool CCalendarCalculatorConvPage::OnInitDialog()
{
    CCalendarCalculatorPage::OnInitDialog();
    m_pCalendarList = GetDlgItemAs<QComboBox>(int(IDC_CALCULATOR_SOURCE_CALENDAR));
    m_pTargetList = GetDlgItemAs<QComboBox>(int(IDC_CALCULATOR_TARGET_CALENDAR));
    SetUpDisplay();
    FillCalendarList(m_pCalendarList);
    // Both lists start at the same calendar, so a date converts to itself until the user picks
    // another one.
    FillCalendarList(m_pTargetList);
    BindCalendar(GetCalendar());
    Calculate();
    // The target is kept in a member and refreshed when the user chooses; the source is read from
    // its list whenever it is needed.
    if (m_pTargetList)
        m_pTarget = CalendarOf(m_pTargetList, m_pTargetList->currentIndex());
    Calculate();
    if (m_pEquals)
        m_pEquals->SetFontScale(2);
    if (m_pDate)
        connect(m_pDate, &QLineEdit::textChanged, this, [this] { Calculate(); });
    if (m_pCalendarList) {
        connect(m_pCalendarList, &QComboBox::activated, this, [this](int index) {
            BindCalendar(CalendarOf(m_pCalendarList, index));
            Calculate();
        });
    }
    if (m_pTargetList) {
        connect(m_pTargetList, &QComboBox::activated, this, [this](int index) {
            // The target calendar is not bound to the date field, which always reads its date in
            // the source calendar.
            m_pTarget = CalendarOf(m_pTargetList, index);
            Calculate();
        });
    }
    return true;
}

// The target plays no part here; a date without a target is left for Compute to refuse.
bool CCalendarCalculatorConvPage::InputsAreEmpty() const
{
    return !m_pDate || m_pDate->GetDate().IsEmpty();
}

// Converts by way of the day number: the field turns its date into a number in the source
// calendar, and the target turns that number into a date. 1 January 2000 in the Julian calendar is
// thus 14 January 2000 in the Gregorian.
bool CCalendarCalculatorConvPage::Compute(QString& result) const
{
    // A date that is incomplete or not valid is refused before its day number is used.
    if (!m_pDate || m_pDate->IsEmpty() || !m_pDate->IsValid() || !m_pTarget)
        return false;
    const CCalendarDate date = m_pTarget->DayNumberToDate(m_pDate->GetDayNumber());
    // The target may have no date for that day, and this too ends in the message.
    if (date.m_nMonth == 0 || date.m_nDay == 0)
        return false;
    result = FormatDate(date);
    return true;
}

} // namespace Tolvhus
