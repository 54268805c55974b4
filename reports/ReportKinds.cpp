/*
 * Writes two reports into a CLayout, a to-do list and a birthday calendar, along with the title
 * and subtitle that both put first. The to-do report handles the selected persons one by one in
 * the order given. The birthday report first distributes them over one slot per calendar day and
 * then writes the filled slots from January to December. Both treat a null selection as an empty
 * one and still write the headings. Default names come in the program's language, while words
 * inside a report follow m_nLanguage.
 */
#include "reports/ReportKinds.h"

#include "app/Doc.h"
#include "dates/Date.h"
#include "foundation/Language.h"
#include "foundation/Registry.h"
#include "foundation/RichText.h"
#include "layout/Layout.h"
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutParagraph.h"
#include "model/Event.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/PersonSettings.h"

#include <array>
#include <memory>

namespace Tolvhus {

namespace {

// Event codes handed to FindEvent and GetEventDate; both reports rely on the same two.
constexpr int32_t kBirth = 6;
constexpr int32_t kDeath = 17;

// Works on its own parameter, so the caller has to use the result. Items appended afterwards are
// not made bold.
CText Bold(CText text)
{
    for (uint32_t i = 0; i < text.GetCount(); ++i)
        text.ItemAt(i).SetBold(true);
    return text;
}

} // namespace

// Shared beginning ----------------------------------------------------------

void CReport::AddTitle(CLayout* layout) const
{
    CLayoutParagraph* title = NewLayoutParagraph(m_strName);
    // Multiplying before dividing keeps the fraction in integer arithmetic: size 11 gives 77 / 4 =
    // 19, whereas 7 / 4 taken first would be 1 and leave the title at 11.
    title->SetFontSize(m_nFontSize * 7 / 4);
    title->SetFontName(m_strFontFace);
    title->SetBold(true);
    layout->AddElement(title);
}

CText CReport::GetFilterSubtitle() const
{
    // Without an active person the subtitle is empty for every filter, also for FilterAll, whose
    // text names nobody.
    CPerson* active = GetActivePerson();
    if (active == nullptr)
        return CText();
    const CLanguage language(m_nLanguage);
    // The two relative filters set the person's name into a phrase of the report's language. A
    // filter value without a case gives an empty text, and AddSubtitle then still adds its
    // paragraph.
    switch (m_nPersonFilter) {
    case FilterActivePerson: return active->GetTitleNameWithYears(4);
    case FilterAll: return CText(language.GetWord(17));
    case FilterAncestors: return language.FormatWordRich(19, active->GetTitleNameWithYears(4));
    case FilterDescendants: return language.FormatWordRich(81, active->GetTitleNameWithYears(4));
    default: return CText();
    }
}

void CReport::AddSubtitle(CLayout* layout) const
{
    CLayoutParagraph* subtitle = NewLayoutParagraph(GetFilterSubtitle());
    // A smaller step than the title's: size 11 becomes 13, and size 10 becomes 130 / 11 = 11.
    subtitle->SetFontSize(m_nFontSize * 13 / 11);
    subtitle->SetFontName(m_strFontFace);
    subtitle->SetBold(true);
    layout->AddElement(subtitle);
}

// To do -----------------------------------------------------------------------

CReportToDo::CReportToDo()
{
    SetType(TypeToDo);
    m_nPersonFilter = FilterAll;
    m_nOrientation = 0;
    SetName(GetReportTypeName(TypeToDo, g_nProgramLanguage));
}

void CReportToDo::Build(CLayout* layout, CPersons* selected)
{
    AddTitle(layout);
    AddSubtitle(layout);
    layout->AddEmptyParagraphs(1, false);
    // A null selection counts as zero persons, so the loop below never touches the pointer.
    const uint32_t count = selected ? selected->GetCount() : 0;
    SetStep(count, QString());
    // Cancelling is checked before each person, so the layout keeps the persons already written
    // and never a half-written one.
    for (uint32_t i = 0; i < count && !IsCancelled(); ++i) {
        SetProgress(i);
        WritePerson(layout, selected->GetAt(i));
    }
}

void CReportToDo::WritePerson(CLayout* layout, CPerson* person)
{
    // Skipped persons have already counted towards the progress, which Build sets before this
    // call.
    if (person == nullptr || !person->HasToDo())
        return;
    layout->AddEmptyParagraphs(1, false);
    layout->AddElement(NewLayoutHorizontalLine(), true);
    CText heading;
    const QString number = person->GetReferenceNumber();
    heading.AppendString(number);
    // Without this test a person lacking a reference number would get a heading that begins with a
    // blank.
    if (!number.isEmpty())
        heading.AppendString(QStringLiteral(" "));
    heading.Append(person->GetDisplayName());
    heading.AppendString(QStringLiteral("."));
    // Done before the events are appended, so the number and name are bold and the events keep
    // their normal weight.
    heading = Bold(heading);
    // Either event may be missing, since GetEventText returns an empty string for null. Each text
    // brings its own leading blank and full stop, so the two can simply be joined.
    const QString events = GetEventText(person->FindEvent(kBirth)) + GetEventText(person->FindEvent(kDeath));
    if (!events.isEmpty())
        heading.AppendItem(CTextItem(events));
    CLayoutParagraph* paragraph = NewLayoutParagraph(heading);
    paragraph->m_bKeepTogether = 0;
    layout->AddElement(paragraph);
    layout->AddEmptyParagraphs(1, false);
    const CArray<CText> lines = person->GetToDoNote().GetParagraphs(0);
    for (uint32_t i = 0; i < lines.GetCount(); ++i) {
        CLayoutParagraph* line = NewLayoutParagraph(lines.GetAt(i));
        line->m_bKeepTogether = 1;
        layout->AddElement(line);
    }
}

QString CReportToDo::GetEventText(const CEvent* event) const
{
    if (event == nullptr)
        return QString();
    const CLanguage language(m_nLanguage);
    // Each part that is present brings its own blank, so a missing date or place leaves no double
    // gap; with neither, only the participle and the full stop remain.
    QString text = u' ' + event->GetParticiple(language);
    const QString date = event->GetDateText(language);
    if (!date.isEmpty())
        text += u' ' + date;
    const QString place = event->GetPlaceName();
    if (!place.isEmpty())
        text += u' ' + place;
    return text + u'.';
}

// Birthdays -----------------------------------------------------------------

CReportBirthdays::CReportBirthdays()
{
    SetType(TypeBirthdays);
    m_nPersonFilter = FilterAll;
    m_nOrientation = 0;
    SetName(GetReportTypeName(TypeBirthdays, g_nProgramLanguage));
}

void CReportBirthdays::LoadSettings(const QString& identity)
{
    // Has to come before GetSection, which takes no argument: the identity reaches this object
    // only through this call.
    LoadBaseSettings(identity);
    const QString section = GetSection();
    // The current value goes in as the default, so a setting that was never stored keeps what the
    // member already holds.
    m_bShowOnlyLivingPersons =
        RegReadBool(section, MakeStringType(u"ShowOnlyLivingPersons"), m_bShowOnlyLivingPersons != 0) ? 1 : 0;
    m_bShowOnlyEven10Years =
        RegReadBool(section, MakeStringType(u"ShowOnlyEven10Years"), m_bShowOnlyEven10Years != 0) ? 1 : 0;
}

void CReportBirthdays::SaveSettings()
{
    SaveBaseSettings();
    const QString section = GetSection();
    // The value names must match those in LoadSettings letter for letter, or the choice is lost at
    // the next load.
    RegWriteBool(section, MakeStringType(u"ShowOnlyLivingPersons"), m_bShowOnlyLivingPersons != 0);
    RegWriteBool(section, MakeStringType(u"ShowOnlyEven10Years"), m_bShowOnlyEven10Years != 0);
}

QString CReportBirthdays::GetMonthName(int32_t month) const
{
    // Word numbers in calendar order. They follow no sequence, so they have to be listed: month 3
    // takes index 2, word 114.
    static constexpr int32_t kWords[12] = {108, 99, 114, 21, 121, 110, 109, 22, 178, 152, 147, 79};
    if (month < 1 || month > 12)
        return QString();
    return CLanguage(m_nLanguage).GetWord(kWords[month - 1]);
}

void CReportBirthdays::Build(CLayout* layout, CPersons* selected)
{
    AddTitle(layout);
    AddSubtitle(layout);
    layout->AddElement(NewLayoutParagraph());
    if (IsCancelled())
        return;
    // Read once, so that the filter and the printed ages refer to the same year even if the build
    // runs past midnight at New Year.
    const int32_t year = CDate::Today().GetYear();
    // Day dayLists (month - 1) * 31 + (day - 1).
    std::array<std::unique_ptr<CPersons>, 12 * 31> dayLists;
    const uint32_t count = selected ? selected->GetCount() : 0;
    for (uint32_t i = 0; i < count; ++i) {
        CPerson* person = selected->GetAt(i);
        if (person == nullptr)
            continue;
        const CDate birth = person->GetEventDate(kBirth);
        // Only exact dates have a sure day. Births in the current year or later drop out too, so
        // an age is at least 1.
        if (birth.GetKind() != CDate::Exact || birth.GetYear() >= year)
            continue;
        const int32_t age = year - birth.GetYear();
        // A person without a death event still counts as dead once the age exceeds the limit for
        // the sex; an age equal to the limit passes. Sex 0 takes the male limit, any other value
        // the female one.
        if (m_bShowOnlyLivingPersons) {
            if (person->FindEvent(kDeath) != nullptr)
                continue;
            if (age > (person->GetSex() == 0 ? g_nMaxMaleAge : g_nMaxFemaleAge))
                continue;
        }
        // The age is the one reached this year: 50 stays, 47 is dropped.
        if (m_bShowOnlyEven10Years && age % 10 != 0)
            continue;
        const int32_t month = birth.GetMonth(), day = birth.GetDay();
        // Keeps the slot index within the array: 31 December gives 11 * 31 + 30 = 371, the last of
        // 372.
        if (month < 1 || month > 12 || day < 1 || day > 31)
            continue;
        // Every month has 31 slots whatever its length, so 29 February has its own, 31 + 28 = 59,
        // and slots for days that do not exist stay empty.
        std::unique_ptr<CPersons>& slot = dayLists[size_t((month - 1) * 31 + (day - 1))];
        if (!slot)
            slot.reset(NewPersons());
        slot->Add(person);
    }
    const CLanguage language(m_nLanguage);
    for (size_t s = 0; s < dayLists.size(); ++s) {
        if (!dayLists[s] || dayLists[s]->GetCount() == 0)
            continue;
        // Reverses the slot formula: 59 / 31 + 1 = 2 and 59 % 31 + 1 = 29, so 29 February.
        const int32_t month = int32_t(s / 31) + 1, day = int32_t(s % 31) + 1;
        CText text = Bold(CText(QString::number(day) + u' ' + GetMonthName(month).left(3).toLower() + u'.'));
        for (CPerson* person : *dayLists[s]) {
            // Worked out again because a slot holds only the persons; the same year gives the age
            // the filter tested.
            const int32_t age = year - person->GetEventDate(kBirth).GetYear();
            text.AppendItem(CTextItem(QStringLiteral(" ")));
            text.Append(person->GetTitleAndName());
            text.AppendItem(CTextItem(QStringLiteral(", ") + language.FormatWordInt(5, age) + u'.'));
        }
        layout->AddElement(NewLayoutParagraph());
        layout->AddElement(NewLayoutParagraph(text));
    }
}

} // namespace Tolvhus
