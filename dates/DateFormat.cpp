// The texts of dates in the input and output formats, and the date settings.
#include "dates/Date.h"

#include "foundation/Language.h"
#include "foundation/Resources.h"

namespace Tolvhus {

// The input pair steers FormatInputDate and, through its format, GetKindPattern; the output pair
// steers FormatOutputDate. They are read anew on each call, so a change shows in the next text
// that is made, while texts already handed out keep their form.
int32_t g_nDateInputFormat = kDefaultDateInputFormat;
bool g_bDateLeadingZeroes = kDefaultDateLeadingZeroes;
int32_t g_nDateOutputFormat = kDefaultDateOutputFormat;
bool g_bDateOutputLeadingZeroes = kDefaultDateOutputLeadingZeroes;

namespace {

// Words of the word table.
constexpr int32_t s_nWordBeforeChrist = 28;
constexpr int32_t s_nWordInterpreted = 69;
// Month numbers are added straight to this base, so January is word 129 and December word 140.
constexpr int32_t s_nWordMonthBase = 128;

// A format's number is added to its base to find the name's resource: input formats 0 to 6 use
// 43290 to 43296, output formats 0 to 11 use 43373 to 43384. The names must stay in the order of
// the format numbers.
constexpr uint32_t s_nInputFormatNameBase = 43290;
constexpr uint32_t s_nOutputFormatNameBase = 43373;

// The word of a kind's qualifier ("från %1", "mellan %1 och %2"), or -1.
int32_t KindWord(int32_t kind)
{
    // The word numbers do not follow the kinds in any order that could be reckoned, hence the
    // table. Exact, TextOnly and Empty have no qualifier and give -1, so callers sort those out
    // before asking for a word.
    switch (kind) {
    case CDate::From: return 67;
    case CDate::To: return 70;
    case CDate::FromTo: return 68;
    case CDate::Before: return 64;
    case CDate::After: return 63;
    case CDate::Between: return 65;
    case CDate::About: return 62;
    case CDate::Estimated: return 66;
    case CDate::Interpreted: return s_nWordInterpreted;
    default: return -1;
    }
}

QString TwoDigits(int32_t n)
{
    // The width is a minimum: 3 gives "03", a missing part gives "00", and a longer number is not
    // cut.
    return QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
}

// The era is kept apart from the year because it closes the whole text, even in layouts where the
// year comes first.
struct DatePartsType {
    QString year;
    QString month;
    QString day;
    QString era;
};

// Era, year, month and day texts of one date: the year of a fixed-width
// format with at least four digits, month and day with two digits there or
// when the leading-zero setting asks for them.
DatePartsType MakeParts(int32_t year, int32_t month, int32_t day, bool fixedWidth, bool leadingZeroes,
                        const CLanguage& language)
{
    DatePartsType parts;
    // The year is widened before its sign is turned, since the negation of the lowest 32-bit
    // number does not fit in 32 bits. Year -50 gives the text "50", or "0050" at fixed width, and
    // the era text with its leading space.
    int64_t y = year;
    if (y < 0) {
        parts.era = QStringLiteral(" ") + language.GetWord(s_nWordBeforeChrist);
        y = -y;
    }
    parts.year = fixedWidth ? QStringLiteral("%1").arg(y, 4, 10, QLatin1Char('0')) : QString::number(y);
    if (fixedWidth || leadingZeroes) {
        parts.month = TwoDigits(month);
        parts.day = TwoDigits(day);
    } else {
        parts.month = QString::number(month);
        parts.day = QString::number(day);
    }
    return parts;
}

// The three columns (full date, year and month, year only) of the formats
// that are laid out alike in the input and the output tables.
QString Compose(int32_t layout, const DatePartsType& p, int32_t month, int32_t day)
{
    const QString& Y = p.year;
    const QString& M = p.month;
    const QString& D = p.day;
    // A missing day drops to year and month, and both missing to the year alone. A day without a
    // month still counts as a full date, so its month is written as 0 or 00. With leading zeroes,
    // 1850-03 in layout 2 gives "03-1850".
    const int column = (day == 0 && month == 0) ? 2 : (day == 0 ? 1 : 0);
    if (column == 2)
        return Y;
    switch (layout) {
    case 0: // ÅÅÅÅ-MM-DD
        return column == 0 ? Y + u'-' + M + u'-' + D : Y + u'-' + M;
    case 1: // ÅÅÅÅ DD/MM
        return column == 0 ? Y + u' ' + D + u'/' + M : Y + u' ' + M;
    case 2: // DD-MM-ÅÅÅÅ
        return column == 0 ? D + u'-' + M + u'-' + Y : M + u'-' + Y;
    case 3: // DD/MM ÅÅÅÅ
        return column == 0 ? D + u'/' + M + u' ' + Y : M + u' ' + Y;
    case 4: // DD.MM.ÅÅÅÅ
        return column == 0 ? D + u'.' + M + u'.' + Y : M + u'.' + Y;
    case 5: // ÅÅÅÅ.MM.DD
        return column == 0 ? Y + u'.' + M + u'.' + D : Y + u'.' + M;
    default: // ÅÅÅÅMMDD
        return column == 0 ? Y + M + D : Y + M;
    }
}

// The whole-date texts shared by Format, FormatForInput and FormatYear.
QString FormatWithWords(const CDate& date, const QString& d1, const QString& d2, const CLanguage& language)
{
    // The second text is used for FromTo and Between alone, although callers make both in advance.
    // Interpreted puts the date first and the original text in parentheses after it; an empty date
    // gives an empty text.
    switch (date.GetKind()) {
    case CDate::Exact:
        return d1;
    case CDate::From:
    case CDate::To:
    case CDate::Before:
    case CDate::After:
    case CDate::About:
    case CDate::Estimated:
        return language.FormatWord(KindWord(date.GetKind()), d1);
    case CDate::FromTo:
    case CDate::Between:
        return language.FormatWord2(KindWord(date.GetKind()), d1, d2);
    case CDate::Interpreted:
        return language.GetWord(s_nWordInterpreted) + u' ' + d1 + QStringLiteral(" (") + date.GetText() + u')';
    case CDate::TextOnly:
        return u'(' + date.GetText() + u')';
    default:
        return {};
    }
}

QString FormatWithMarks(const CDate& date, const QString& d1)
{
    // The short form has room for one date, so FromTo and Between show their start with the mark
    // of an open beginning, and the end is not visible. 1850 to 1860 becomes ">1850".
    switch (date.GetKind()) {
    case CDate::Exact:
        return d1;
    case CDate::From:
    case CDate::FromTo:
    case CDate::After:
    case CDate::Between:
        return u'>' + d1;
    case CDate::To:
    case CDate::Before:
        return u'<' + d1;
    case CDate::About:
    case CDate::Estimated:
    case CDate::Interpreted:
        return d1 + u'?';
    case CDate::TextOnly:
        return u'(' + date.GetText() + u')';
    default:
        return {};
    }
}

// A year alone: without sign, followed by the word for before Christ.
QString YearText(int32_t year, const CLanguage& language)
{
    // Year -50 gives "50" and the word. The number is widened before negation for the same reason
    // as in MakeParts, and neither the format nor the leading-zero settings play a part.
    if (year < 0)
        return QString::number(-static_cast<int64_t>(year)) + u' ' + language.GetWord(s_nWordBeforeChrist);
    return QString::number(year);
}

} // namespace

// ---------------------------------------------------------------------------
// Format names and helpers

int32_t ToDateInputFormat(int32_t format)
{
    // A number outside the known formats falls back to format 0, so a damaged setting still gives
    // a usable layout. GetDateInputFormatName answers such a number with an empty text instead.
    return format >= 1 && format <= 6 ? format : 0;
}

QString GetDateInputFormatName(int32_t format)
{
    if (format < 0 || format > 6)
        return {};
    return LoadResString(s_nInputFormatNameBase + static_cast<uint32_t>(format));
}

QString GetDateOutputFormatName(int32_t format)
{
    if (format < 0 || format > 11)
        return {};
    return LoadResString(s_nOutputFormatNameBase + static_cast<uint32_t>(format));
}

QString GetLanguageMonthName(int32_t month, const CLanguage& language)
{
    // Month 0, a missing month, would otherwise read the word at the base itself, which is not a
    // month name.
    if (month < 1 || month > 12)
        return {};
    return language.GetWord(s_nWordMonthBase + month);
}

// ---------------------------------------------------------------------------
// One date

QString CDate::FormatInputDate(int32_t year, int32_t month, int32_t day, const CLanguage& language)
{
    // Format 6 has no separators, so its parts must have fixed widths to be told apart: 1850-03-07
    // is "18500307". The other formats follow the leading-zero setting; 7 March 1850 in format 1
    // is "1850 07/03" with it and "1850 7/3" without.
    const int32_t format = ToDateInputFormat(g_nDateInputFormat);
    const DatePartsType parts = MakeParts(year, month, day, format == 6, g_bDateLeadingZeroes, language);
    return Compose(format, parts, month, day) + parts.era;
}

QString CDate::FormatOutputDate(int32_t year, int32_t month, int32_t day, const CLanguage& language)
{
    const int32_t format = ToKind(g_nDateOutputFormat);
    const DatePartsType p = MakeParts(year, month, day, format == 11, g_bDateOutputLeadingZeroes, language);
    QString text;
    switch (format) {
    case 5:
    case 6:
    case 7: {
        // Month first; a missing day is left out with its separator.
        const QChar sep = format == 5 ? u'/' : (format == 6 ? u'-' : u'.');
        if (month == 0)
            text = p.year;
        else if (day == 0)
            text = p.month + sep + p.year;
        else
            text = p.month + sep + p.day + sep + p.year;
        break;
    }
    case 8:
    case 9: {
        QString name = GetLanguageMonthName(month, language);
        // Format 8 shortens the name to three characters and format 9 keeps it whole, as in "Mar
        // 7, 1850" and "March 7, 1850" with English names.
        if (format == 8 && name.size() > 2)
            name.truncate(3);
        if (month == 0)
            text = p.year;
        else if (day == 0)
            text = name + u' ' + p.year;
        else
            text = name + u' ' + p.day + QStringLiteral(", ") + p.year;
        break;
    }
    case 10:
        // Number 5 is a month-first format in the output table, so the year-first layout with
        // dots, number 5 in the input table, is reached as format 10.
        text = Compose(5, p, month, day);
        break;
    case 11:
        // Missing parts are written as zeros here, which keeps eight digits for a four-digit year:
        // 1850 alone gives "18500000", where input format 6 gives "1850".
        text = p.year + p.month + p.day;
        break;
    default:
        // Formats 0 to 4 are laid out as the input formats of the same numbers.
        text = Compose(format, p, month, day);
        break;
    }
    return text + p.era;
}

// ---------------------------------------------------------------------------
// Whole dates

QString CDate::FormatForInput(const CLanguage& language) const
{
    return FormatWithWords(*this, FormatInputDate(m_nYear, m_nMonth, m_nDay, language),
                           FormatInputDate(m_nYear2, m_nMonth2, m_nDay2, language), language);
}

QString CDate::Format(const CLanguage& language) const
{
    return FormatWithWords(*this, FormatOutputDate(m_nYear, m_nMonth, m_nDay, language),
                           FormatOutputDate(m_nYear2, m_nMonth2, m_nDay2, language), language);
}

QString CDate::FormatCompact(const CLanguage& language) const
{
    // These two kinds show no date, so none is formatted. FormatWithMarks ignores its second
    // argument for them.
    if (m_nKind == Empty || m_nKind == TextOnly)
        return FormatWithMarks(*this, QString());
    return FormatWithMarks(*this, FormatOutputDate(m_nYear, m_nMonth, m_nDay, language));
}

QString CDate::FormatYearCompact(const CLanguage& language) const
{
    return FormatWithMarks(*this, YearText(m_nYear, language));
}

QString CDate::FormatYear(const CLanguage& language) const
{
    return FormatWithWords(*this, YearText(m_nYear, language), YearText(m_nYear2, language), language);
}

QString CDate::GetKindPattern(int32_t kind)
{
    // The qualifier words come from language 0 whatever language the dates are shown in, as there
    // is no language parameter.
    const CLanguage language(0);
    // The format's name stands in for the date, so the pattern has the shape that FormatForInput
    // writes. The setting is brought into range first, because a number outside it would give an
    // empty name.
    const QString pattern = GetDateInputFormatName(ToDateInputFormat(g_nDateInputFormat));
    switch (kind) {
    case Exact:
        return pattern;
    case From:
    case To:
    case Before:
    case After:
    case About:
    case Estimated:
        return language.FormatWord(KindWord(kind), pattern);
    case FromTo:
    case Between:
        return language.FormatWord2(KindWord(kind), pattern, pattern);
    case Interpreted:
        return language.GetWord(s_nWordInterpreted) + u' ' + pattern + QStringLiteral(" (text)");
    case TextOnly:
        return QStringLiteral("(text)");
    default:
        return {};
    }
}

} // namespace Tolvhus
