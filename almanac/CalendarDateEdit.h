// The date field of the calendar calculator: an exact date typed in the
// date input format, read in the calendar the field is bound to. The text is
// the only storage; an invalid text is drawn dark red while it is typed and
// removed when the field loses the focus. Changing the calendar keeps the
// day and writes it in the new calendar.
#pragma once

#include "dates/Calendar.h"

#include <QColor>
#include <QLineEdit>

#include <cstdint>

namespace Tolvhus {

class CCalendarDateEdit : public QLineEdit {
    Q_OBJECT
public:
    static QColor InvalidColour() { return QColor(163, 21, 21); }

    explicit CCalendarDateEdit(QWidget* parent = nullptr);
    ~CCalendarDateEdit() override;

    // 0 without a calendar, for an empty text, a text that is no exact date
    // in the input format, or a date the calendar rejects.
    int32_t GetDayNumber() const;
    // The calendar's date of that day number; {0, 0, 0} for none.
    CCalendarDate GetDate() const;
    bool IsEmpty() const { return text().isEmpty(); }
    bool IsValid() const;
    // Writes the same day in the new calendar (an invalid text becomes
    // empty), then binds it; the field does not own it.
    void SetCalendar(const CCalendar* calendar);
    const CCalendar* GetCalendar() const { return m_pCalendar; }
    // The date in the input format; empty for a missing month or day. An
    // unchanged text is not written again.
    void SetDate(const CCalendarDate& date);
    // The colour the text is drawn in now.
    QColor GetTextColour() const;

protected:
    void focusOutEvent(QFocusEvent* event) override;

private:
    void ReplaceText(const QString& text);
    void UpdateColour();

    const CCalendar* m_pCalendar = nullptr;
};

} // namespace Tolvhus
