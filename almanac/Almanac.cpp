/*
 * Answers questions about a day by turning its day number into a date through m_pCalendar and then
 * looking up records that the derived almanac supplies by month and day. Movable feasts and moon
 * phases come instead from the cached year m_pYear, which UseYear replaces when another year is
 * asked for. The name search goes the other way, from a canonical name through the fixed days,
 * name days and movable feasts to a list of occurrences, which GetSpellings reduces to distinct
 * forms.
 */
#include "almanac/Almanac.h"

#include "almanac/AlmanacYear.h"
#include "almanac/EquinoxSolstice.h"
#include "foundation/TextHelpers.h"

namespace Tolvhus {

namespace {

// Compares code unit by code unit, so case counts. The length test comes first and keeps b[i]
// within range.
bool SameText(StringType<char16_t> a, StringType<char16_t> b)
{
    if (a.GetLength() != b.GetLength())
        return false;
    for (int32_t i = 0; i < a.GetLength(); ++i) {
        if (a[i] != b[i])
            return false;
    }
    return true;
}

} // namespace

CAlmanac::~CAlmanac()
{
    // Almanac.h only forward-declares CAlmanacYear, so the deletion must stand where AlmanacYear.h
    // gives the full type. Either pointer may be null.
    delete m_pYear;
    delete m_pCalendar;
}

void CAlmanac::UseYear(int32_t year)
{
    // A cached year serves only when both its number and its almanac match. Otherwise PrepareYear
    // deletes it, so a pointer taken earlier from GetYear must not be kept across this call.
    if (!m_pYear || m_pYear->GetYearNumber() != year || m_pYear->GetAlmanac() != this)
        PrepareYear(year);
}

CAlmanacTexts CAlmanac::GetFeastTexts(int32_t dayNumber, bool canonical)
{
    CAlmanacTexts texts;
    if (!m_pCalendar)
        return texts;
    const CCalendarDate date = m_pCalendar->DayNumberToDate(dayNumber);
    // Every month takes 31 places in the index: 1 March is (3 - 1) * 31 + 0 = 62, and 60 and 61
    // belong to no date. The result is used without a null test, so GetFixedDay has to return a
    // record for each index.
    texts = GetFixedDay((date.m_nMonth - 1) * 31 + (date.m_nDay - 1))->GetTexts(*this, date.m_nYear, canonical);
    UseYear(date.m_nYear);
    if (m_pYear) {
        const CAlmanacTexts movable = m_pYear->GetTexts(dayNumber, canonical);
        texts.Append(movable.GetData(), movable.GetCount());
    }
    return texts;
}

CAlmanacDays CAlmanac::GetFixedDays(int32_t dayNumber) const
{
    CAlmanacDays days;
    if (!m_pCalendar)
        return days;
    const CCalendarDate date = m_pCalendar->DayNumberToDate(dayNumber);
    const CAlmanacDay* record = GetFixedDay((date.m_nMonth - 1) * 31 + (date.m_nDay - 1));
    if (record && record->GetEntryCount() > 0)
        days.Add(record);
    return days;
}

CAlmanacDays CAlmanac::GetMovableFeasts(int32_t dayNumber)
{
    if (!m_pCalendar)
        return {};
    // The year must be in place before m_pYear is read, as the cached one may belong to another
    // date.
    UseYear(m_pCalendar->DayNumberToDate(dayNumber).m_nYear);
    return m_pYear ? m_pYear->GetFeastDays(dayNumber) : CAlmanacDays();
}

uint8_t CAlmanac::GetMoonPhase(int32_t dayNumber) const
{
    // Being const, this cannot prepare a year and reads whichever one is cached.
    return m_pYear ? m_pYear->GetMoonPhase(dayNumber) : uint8_t(CAlmanacYear::NoPhase);
}

const CAlmanacDay* CAlmanac::GetNameDayOf(int32_t dayNumber) const
{
    if (!m_pCalendar)
        return nullptr;
    const CCalendarDate date = m_pCalendar->DayNumberToDate(dayNumber);
    return GetNameDay(static_cast<int32_t>(date.m_nMonth), static_cast<int32_t>(date.m_nDay));
}

int32_t CAlmanac::GetEquinoxSolsticeDay(int32_t kind, int32_t year) const
{
    if (!m_pCalendar)
        return 0;
    return GetEquinoxSolsticeDayNumber(kind, year, GetTimeZoneOffset());
}

QString CAlmanac::FormatYear(int32_t year) const
{
    return m_pCalendar ? m_pCalendar->FormatYear(year) : QString();
}

int32_t CAlmanac::DateToDayNumber(const CCalendarDate& date) const
{
    return m_pCalendar ? m_pCalendar->DateToDayNumber(date) : 0;
}

AlmanacNameInfoType CAlmanac::FindNameOccurrences(StringType<char16_t> name) const
{
    AlmanacNameInfoType info;
    auto names = [&](const CAlmanacName& entry) {
        // Without the -1 test, an entry with no name would yield an empty canonical name and match
        // an empty search text.
        return entry.m_nNameNumber != -1 && SameText(GetCanonicalName(entry.m_nNameNumber), name);
    };
    auto add = [&](const CAlmanacName& entry, int32_t month, int32_t day, uint8_t movable) {
        CAlmanacOccurrence occurrence;
        occurrence.m_entry = entry;
        occurrence.m_nMonth = month;
        occurrence.m_nDay = day;
        occurrence.m_nMovable = movable;
        info.m_occurrences.Add(occurrence);
    };

    // Undoes the index formula: 59 gives month 59 / 31 + 1 = 2 and day 59 % 31 + 1 = 29. Entries
    // are taken whatever years they apply to.
    for (uint32_t i = 0; i < 372; ++i) {
        const CAlmanacDay* record = GetFixedDay(i);
        if (!record)
            continue;
        for (const CAlmanacName& entry : record->GetEntries()) {
            if (names(entry))
                add(entry, int32_t(i / 31 + 1), int32_t(i % 31 + 1), 0);
        }
    }
    for (int32_t month = 1; month <= 12; ++month) {
        for (int32_t day = 1; day <= 31; ++day) {
            const CAlmanacDay* record = GetNameDay(month, day);
            if (!record)
                continue;
            for (const CAlmanacName& entry : record->GetEntries()) {
                if (names(entry))
                    add(entry, month, day, 0);
            }
        }
    }
    // The code has no upper limit here. A null record or one without entries ends the loop, so a
    // table needs such a record after its last feast.
    for (uint32_t code = 0;; ++code) {
        const CAlmanacDay* record = GetMovableFeast(code);
        if (!record)
            break;
        bool named = false;
        for (const CAlmanacName& entry : record->GetEntries()) {
            if (names(entry)) {
                add(entry, 0, 0, 1);
                named = true;
            }
        }
        // Added once per feast, even when several of its entries carry the name.
        const StringType<char16_t> note = record->GetText();
        if (named && !note.IsEmpty()) {
            if (!info.m_notes.isEmpty())
                info.m_notes += QStringLiteral("\r\n\r\n");
            info.m_notes += ToCString(note);
        }
        // Tested after the entries and note are handled. The Danish almanac returns its one empty
        // record for code 0 and stops here at once.
        if (record->GetEntryCount() == 0)
            break;
    }
    return info;
}

CArray<StringType<char16_t>> AlmanacNameInfoType::GetSpellings() const
{
    CArray<StringType<char16_t>> spellings;
    for (const CAlmanacOccurrence& occurrence : m_occurrences) {
        const StringType<char16_t> form = occurrence.m_entry.m_periodForm;
        if (form.IsEmpty())
            continue;
        bool known = false;
        for (const StringType<char16_t>& seen : spellings) {
            // An exact comparison, so forms that differ only in case both stay and end up side by
            // side after the sort.
            if (SameText(seen, form)) {
                known = true;
                break;
            }
        }
        if (!known)
            spellings.Add(form);
    }
    SortNoCase(spellings);
    return spellings;
}

} // namespace Tolvhus
