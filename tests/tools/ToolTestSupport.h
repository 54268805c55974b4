// Helpers of the tools' tests: dates, events and pictures on the persons of
// a test archive, and the remark texts of the check.
#pragma once

#include "dates/Date.h"
#include "foundation/Language.h"
#include "foundation/Resources.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Family.h"
#include "model/Multimedia.h"
#include "model/Person.h"
#include "tests/model/PersonTestSupport.h"

#include <QDate>
#include <QString>
#include <QStringList>

namespace ToolTest {

// Builds dates for the tools' tests and hangs events and files on a person or family, with the
// casts that the model's narrow types need. The adding helpers return the very entry they added,
// so a test can go on changing it. A month or day left out is passed on as 0.
inline Tolvhus::CDate Exact(int year, int month = 0, int day = 0)
{
    Tolvhus::CDate date;
    date.SetExact(int16_t(year), uint8_t(month), uint8_t(day));
    return date;
}

// An invalid QDate has year, month and day 0, and these are passed on as they are.
inline Tolvhus::CDate Exact(const QDate& day)
{
    return Exact(day.year(), day.month(), day.day());
}

// Month and day are cut to eight bits, so 256 would become 0.
inline Tolvhus::CDate Between(int year1, int month1, int day1, int year2, int month2, int day2)
{
    Tolvhus::CDate date;
    date.SetBetween(int16_t(year1), uint8_t(month1), uint8_t(day1), int16_t(year2), uint8_t(month2), uint8_t(day2));
    return date;
}

// Adds an own event of the type and date to the person.
inline Tolvhus::CEvent* AddEvent(Tolvhus::CPerson* person, int32_t type, const Tolvhus::CDate& date)
{
    Tolvhus::CEvent* event = Tolvhus::NewEvent(type);
    event->SetDate(date);
    person->GetEvents().Add(event);
    return event;
}

inline Tolvhus::CEvent* AddFamilyEvent(Tolvhus::CFamily* family, int32_t type, const Tolvhus::CDate& date)
{
    Tolvhus::CEvent* event = Tolvhus::NewEvent(type);
    event->SetDate(date);
    family->GetEvents().Add(event);
    return event;
}

inline Tolvhus::CMultimedia* AddFile(Tolvhus::CPerson* person, const QString& path, bool document)
{
    Tolvhus::CMultimedia* entry = Tolvhus::NewMultimedia();
    entry->SetFile(path);
    entry->SetDocumentFlag(document ? 1 : 0);
    person->GetMultimedias().Add(entry);
    return entry;
}

// Asks a throwaway event, so tests can compare with the program's own wording in the default
// language.
inline QString TypeName(int32_t type)
{
    Tolvhus::CEvent event;
    event.SetType(type);
    return event.GetTypeName(Tolvhus::CLanguage());
}

inline QString Name(const Tolvhus::CPerson* person)
{
    return person->GetNameText().ToString();
}

} // namespace ToolTest
