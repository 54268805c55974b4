/*
 * Turns the typed text into a day number and back for one date field. Reading parses the text
 * afresh on each call and asks the bound calendar, with 0 standing for no date; writing goes
 * through SetDate and ReplaceText. A change of text recolours the field through the signal
 * connected in the constructor, while a change of calendar has to ask for it.
 */
#include "almanac/CalendarDateEdit.h"

#include "dates/Date.h"
#include "foundation/Language.h"
#include "platform/Theme.h"

namespace Tolvhus {

CCalendarDateEdit::CCalendarDateEdit(QWidget* parent) : QLineEdit(parent)
{
    // Every change of the text, typed or written here, redraws the colour.
    connect(this, &QLineEdit::textChanged, this, [this] { UpdateColour(); });
}

CCalendarDateEdit::~CCalendarDateEdit()
{
    m_pCalendar = nullptr;
}

int32_t CCalendarDateEdit::GetDayNumber() const
{
    if (!m_pCalendar || text().isEmpty())
        return 0;
    CDate parsed;
    if (!parsed.ParseFullExact(text()))
        return 0;
    return m_pCalendar->DateToDayNumber(
        {parsed.GetYear(), uint32_t(parsed.GetMonth()), uint32_t(parsed.GetDay())});
}

CCalendarDate CCalendarDateEdit::GetDate() const
{
    if (!m_pCalendar)
        return {};
    const int32_t day = GetDayNumber();
    return day == 0 ? CCalendarDate() : m_pCalendar->DayNumberToDate(day);
}

bool CCalendarDateEdit::IsValid() const
{
    const CCalendarDate date = GetDate();
    return m_pCalendar && date.m_nMonth != 0 && date.m_nDay != 0;
}

void CCalendarDateEdit::SetCalendar(const CCalendar* calendar)
{
    if (calendar) {
        // The day must be read while the old calendar is still bound, since the same text may mean
        // another day in the new one. On the first binding there is no old calendar, so the day is
        // 0 and the text is emptied.
        const int32_t day = GetDayNumber();
        SetDate(day == 0 ? CCalendarDate() : calendar->DayNumberToDate(day));
    }
    m_pCalendar = calendar;
    UpdateColour();
}

void CCalendarDateEdit::SetDate(const CCalendarDate& date)
{
    QString text;
    if (date.m_nMonth != 0 && date.m_nDay != 0) {
        CDate exact;
        exact.SetExact(static_cast<int16_t>(date.m_nYear), static_cast<uint8_t>(date.m_nMonth),
                       static_cast<uint8_t>(date.m_nDay));
        text = exact.FormatForInput(CLanguage());
    }
    ReplaceText(text);
}

QColor CCalendarDateEdit::GetTextColour() const
{
    return palette().color(QPalette::Active, QPalette::Text);
}

void CCalendarDateEdit::ReplaceText(const QString& newText)
{
    // setText drops the undo history and moves the cursor to the end, so an equal text is left
    // alone.
    if (newText != text())
        setText(newText);
}

void CCalendarDateEdit::UpdateColour()
{
    const QColor colour = IsValid() || text().isEmpty() ? Platform::SystemColor(Platform::COLOR_WINDOWTEXT)
                                                        : InvalidColour();
    if (GetTextColour() == colour)
        return;
    QPalette pal = palette();
    for (auto group : {QPalette::Active, QPalette::Inactive})
        pal.setColor(group, QPalette::Text, colour);
    setPalette(pal);
}

void CCalendarDateEdit::focusOutEvent(QFocusEvent* event)
{
    QString rewritten;
    CDate parsed;
    if (IsValid() && parsed.ParseFullExact(text()))
        rewritten = parsed.FormatForInput(CLanguage());
    ReplaceText(rewritten);
    QLineEdit::focusOutEvent(event);
}

} // namespace Tolvhus
