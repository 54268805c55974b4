// The date value of the program: a kind (the qualifier), up to two
// year-month-day triples in which any part may be missing, and a text. With
// its archive forms, its texts in the input and output formats, its sort key,
// bounds and differences, and the program-wide date settings.
#pragma once

#include "dates/Calendar.h"
#include "platform/Object.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

using Platform::CArchive;

class CLanguage;
template <typename T>
class CArray;

// The difference of two dates (CDate::GetDifference): a kind and two values.
// All parts of a value carry the same sign: positive when the date measured
// from lies after the other date.
struct CDateDifference {
    enum : int32_t {
        None = 0,
        Exact = 1,
        AtLeast = 2,
        AtMost = 3,
        Range = 4,
        Approximate = 5,
    };

    int32_t m_nKind = None;
    int32_t m_nYears = 0;
    int32_t m_nMonths = 0;
    int32_t m_nDays = 0;
    int32_t m_nTotalDays = 0;
    int32_t m_nYears2 = 0;
    int32_t m_nMonths2 = 0;
    int32_t m_nDays2 = 0;
    int32_t m_nTotalDays2 = 0;

    void Clear();
    // Kind 2; the second value is the open end (INT_MAX years and days).
    void SetAtLeast(int32_t years, int32_t months, int32_t days, int32_t totalDays);
    // Kind 5; the second value is zero.
    void SetApproximate(int32_t years, int32_t months, int32_t days, int32_t totalDays);

    int32_t GetMinDays() const;
    int32_t GetMinYears() const;
    int32_t GetMaxDays() const;
    int32_t GetMaxYears() const;
};

// A serial class named "CDate" with schema 1, always written inline by its
// owner (no class tag in the archive).
class CDate : public CObject {
    OVL_DECLARE_SERIAL(CDate)

public:
    // The kinds (qualifiers) of a date.
    enum : int32_t {
        Empty = 0,
        Exact = 1,
        From = 2,
        To = 3,
        FromTo = 4,
        Before = 5,
        After = 6,
        Between = 7,
        About = 8,
        Estimated = 9,
        Interpreted = 10,
        TextOnly = 11,
    };

    CDate() = default;
    CDate(const CDate& other) = default;
    CDate& operator=(const CDate& other);
    ~CDate() override = default;

    // As operator=, but a failure while copying the text leaves the old text.
    CDate& Copy(const CDate& other);

    // Fields.
    int32_t GetKind() const { return m_nKind; }
    int16_t GetYear() const { return m_nYear; }
    uint8_t GetMonth() const { return m_nMonth; }
    uint8_t GetDay() const { return m_nDay; }
    int16_t GetSecondYear() const { return m_nYear2; }
    uint8_t GetSecondMonth() const { return m_nMonth2; }
    uint8_t GetSecondDay() const { return m_nDay2; }
    const QString& GetText() const { return m_strText; }
    bool IsEmpty() const { return m_nKind == Empty; }

    // Setters: each overwrites the whole value and stores the numbers as
    // given, without testing them.
    void SetEmpty();
    void SetExact(int16_t year, uint8_t month, uint8_t day);
    void SetFrom(int16_t year, uint8_t month, uint8_t day);
    void SetTo(int16_t year, uint8_t month, uint8_t day);
    void SetFromTo(int16_t year, uint8_t month, uint8_t day, int16_t year2, uint8_t month2, uint8_t day2);
    void SetBefore(int16_t year, uint8_t month, uint8_t day);
    void SetAfter(int16_t year, uint8_t month, uint8_t day);
    void SetBetween(int16_t year, uint8_t month, uint8_t day, int16_t year2, uint8_t month2, uint8_t day2);
    void SetAbout(int16_t year, uint8_t month, uint8_t day);
    void SetEstimated(int16_t year, uint8_t month, uint8_t day);
    void SetInterpreted(int16_t year, uint8_t month, uint8_t day, const QString& text);
    void SetText(const QString& text);
    // The text as the GEDCOM reader collects it: as many UTF-16 units as the
    // array counts.
    void SetText(const CArray<char16_t>& text);

    // The number itself when it is 1 to 11, else 0; every kind (and output
    // format) read from outside passes through it.
    static int32_t ToKind(int32_t kind);

    // Today's local date as an exact date.
    static CDate Today();
    // Today's local date, computed on the first call and kept for the run.
    static const CDate& TodayCached();
    // The program's limits: -2000-01-01 and 2099-12-31, both exact.
    static CDate GetMinDate();
    static CDate GetMaxDate();

    // Both triples tested against the Swedish calendar; missing parts pass.
    bool IsValidSwedish() const;
    // A from-to or between-and date whose first date lies after its second.
    bool IsRangeReversed() const;
    // The first triple does not lie after the second; missing parts count
    // as in order.
    static bool AreInOrder(int32_t year1, int32_t month1, int32_t day1, int32_t year2, int32_t month2,
                           int32_t day2);

    // The archive form: the full form from archive version "2.2" on, the
    // old triple with a qualifier byte before it.
    void Serialize(CArchive& ar) override;
    // The last-changed dates of archives before "2.2": a bare triple.
    void LoadWithoutQualifier(CArchive& ar);

    // Parsing of typed text in the current input format.
    bool Parse(const QString& text);          // defined in DateParse.cpp
    bool ParseExact(const QString& text);     // defined in DateParse.cpp
    bool ParseFullExact(const QString& text); // defined in DateParse.cpp

    // Texts. A language of 0 is the program's language.
    static QString FormatInputDate(int32_t year, int32_t month, int32_t day, const CLanguage& language);
    static QString FormatOutputDate(int32_t year, int32_t month, int32_t day, const CLanguage& language);
    // The whole date with its qualifier words in the input format: the text
    // put into date fields for editing.
    QString FormatForInput(const CLanguage& language) const;
    // The whole date with its qualifier words in the output format.
    QString Format(const CLanguage& language) const;
    // The date with a one-character mark (">", "<", "?") instead of words.
    QString FormatCompact(const CLanguage& language) const;
    // The first year only, with the marks of FormatCompact.
    QString FormatYearCompact(const CLanguage& language) const;
    // The year or years only, with the qualifier words.
    QString FormatYear(const CLanguage& language) const;
    // The example pattern of a kind, from the name of the input format.
    static QString GetKindPattern(int32_t kind);

    // 24 characters that sort dates in time order as plain text.
    QString GetSortKey() const;
    // The earliest and latest day the date can mean.
    CDate GetEarliestDate(const CCalendar& calendar) const;
    CDate GetLatestDate(const CCalendar& calendar) const;
    CCalendarDate GetEarliestDay(const CCalendar& calendar) const;
    CCalendarDate GetLatestDay(const CCalendar& calendar) const;
    // This date measured from the other one.
    CDateDifference GetDifference(const CCalendar& calendar, const CDate& other) const;

private:
    void Set(int32_t kind, int16_t year, uint8_t month, uint8_t day, int16_t year2 = 0, uint8_t month2 = 0,
             uint8_t day2 = 0);

    int32_t m_nKind = Empty;
    int16_t m_nYear = 0;
    uint8_t m_nMonth = 0;
    uint8_t m_nDay = 0;
    int16_t m_nYear2 = 0;
    uint8_t m_nMonth2 = 0;
    uint8_t m_nDay2 = 0;
    QString m_strText;
};

// Whether a comes before b: by the earliest day each can mean, then by the
// latest; dates without a day first, among them by their texts.
bool IsDateBefore(const CDate& a, const CDate& b);

// The date settings (section "Date" of the program settings).
extern int32_t g_nDateInputFormat;          // 0 to 6
extern bool g_bDateLeadingZeroes;           // input formats 0 to 5
extern int32_t g_nDateOutputFormat;         // 0 to 11
extern bool g_bDateOutputLeadingZeroes;     // output formats 0 to 10
// Their defaults: the values before the settings are loaded and after a
// reset.
inline constexpr int32_t kDefaultDateInputFormat = 0;
inline constexpr bool kDefaultDateLeadingZeroes = true;
inline constexpr int32_t kDefaultDateOutputFormat = 0;
inline constexpr bool kDefaultDateOutputLeadingZeroes = true;

// The number itself when it is 1 to 6, else 0.
int32_t ToDateInputFormat(int32_t format);
// The current input format, 0 to 6, as the parsers read it.
inline int32_t GetDateInputFormat()
{
    return ToDateInputFormat(g_nDateInputFormat);
}
QString GetDateInputFormatName(int32_t format);
QString GetDateOutputFormatName(int32_t format);
// Word 128 + month for months 1 to 12, else empty.
QString GetLanguageMonthName(int32_t month, const CLanguage& language);

// A value the store does not hold keeps the value in memory.
void LoadDateSettings();
void SaveDateSettings();
// Every date setting back to its default.
void ResetDateSettings();

} // namespace Tolvhus
