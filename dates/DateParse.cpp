// Parsing of typed dates: the three CDate operations over the grammars of the
// seven input formats.
#include "dates/Date.h"
#include "dates/DateGrammars.h"

#include "platform/Collation.h"

#include <limits>

namespace Tolvhus {

namespace {

// The dates and text of one match, copied out of the shared result record
// at once so that nothing reads the record after the next match.
struct MatchedDateType {
    int32_t m_nAlternative = -1;
    int16_t m_nYear = 0;
    uint8_t m_nMonth = 0;
    uint8_t m_nDay = 0;
    int16_t m_nYear2 = 0;
    uint8_t m_nMonth2 = 0;
    uint8_t m_nDay2 = 0;
    QString m_strText;
};

MatchedDateType MatchInCurrentFormat(const QString& working)
{
    MatchedDateType m;
    if (working.size() > std::numeric_limits<int32_t>::max())
        return m;
    m.m_nAlternative = MatchDateInput(
        GetDateInputFormat(),
        StringType<char16_t>(reinterpret_cast<const char16_t*>(working.constData()),
                             static_cast<int32_t>(working.size())));
    if (m.m_nAlternative < 0)
        return m;
    const DateParseResultType& r = g_dateParseResult;
    // A typed year lies in 0..4999; a word for before Christ makes it negative.
    const int32_t year = r.m_szEra[0] ? -r.m_nYear : r.m_nYear;
    const int32_t year2 = r.m_szEra2[0] ? -r.m_nYear2 : r.m_nYear2;
    m.m_nYear = static_cast<int16_t>(year);
    m.m_nMonth = static_cast<uint8_t>(r.m_nMonth);
    m.m_nDay = static_cast<uint8_t>(r.m_nDay);
    m.m_nYear2 = static_cast<int16_t>(year2);
    m.m_nMonth2 = static_cast<uint8_t>(r.m_nMonth2);
    m.m_nDay2 = static_cast<uint8_t>(r.m_nDay2);
    m.m_strText = QStringView(r.m_szText).toString();
    return m;
}

// The text as it is matched: lower-cased, except for the part in the one pair
// of parentheses, which keeps its case. False for a single "(" without a ")"
// after it.
bool MakeWorkingText(const QString& text, QString& working)
{
    int32_t openCount = 0;
    qsizetype lastOpen = -1;
    qsizetype lastClose = -1;
    for (qsizetype i = 0; i < text.size(); ++i) {
        if (text[i] == u'(') {
            ++openCount;
            lastOpen = i;
        } else if (text[i] == u')') {
            lastClose = i;
        }
    }
    if (openCount != 1) {
        working = Platform::ToLowerText(text);
        return true;
    }
    if (lastClose < lastOpen)
        return false;
    working = Platform::ToLowerText(QStringView(text).left(lastOpen));
    working += QStringView(text).mid(lastOpen, lastClose - lastOpen + 1);
    working += Platform::ToLowerText(QStringView(text).mid(lastClose + 1));
    return true;
}

} // namespace

bool CDate::Parse(const QString& text)
{
    if (text.isEmpty()) {
        SetEmpty();
        return true;
    }
    QString working;
    if (!MakeWorkingText(text, working))
        return false;

    const MatchedDateType m = MatchInCurrentFormat(working);
    switch (m.m_nAlternative) {
    case DateAlternativeExact:
        SetExact(m.m_nYear, m.m_nMonth, m.m_nDay);
        return true;
    case DateAlternativeFrom:
        SetFrom(m.m_nYear, m.m_nMonth, m.m_nDay);
        return true;
    case DateAlternativeTo:
        SetTo(m.m_nYear, m.m_nMonth, m.m_nDay);
        return true;
    case DateAlternativeBefore:
        SetBefore(m.m_nYear, m.m_nMonth, m.m_nDay);
        return true;
    case DateAlternativeAfter:
        SetAfter(m.m_nYear, m.m_nMonth, m.m_nDay);
        return true;
    case DateAlternativeAbout:
        SetAbout(m.m_nYear, m.m_nMonth, m.m_nDay);
        return true;
    case DateAlternativeEstimated:
        SetEstimated(m.m_nYear, m.m_nMonth, m.m_nDay);
        return true;
    case DateAlternativeFromTo:
    case DateAlternativeBetween:
        // A range is taken only when its ends are in order.
        if (!AreInOrder(m.m_nYear, m.m_nMonth, m.m_nDay, m.m_nYear2, m.m_nMonth2, m.m_nDay2))
            return false;
        if (m.m_nAlternative == DateAlternativeFromTo)
            SetFromTo(m.m_nYear, m.m_nMonth, m.m_nDay, m.m_nYear2, m.m_nMonth2, m.m_nDay2);
        else
            SetBetween(m.m_nYear, m.m_nMonth, m.m_nDay, m.m_nYear2, m.m_nMonth2, m.m_nDay2);
        return true;
    case DateAlternativeInterpreted:
        SetInterpreted(m.m_nYear, m.m_nMonth, m.m_nDay, m.m_strText);
        return true;
    case DateAlternativeText:
        SetText(m.m_strText);
        return true;
    default:
        return false;
    }
}

bool CDate::ParseExact(const QString& text)
{
    const QString working = Platform::ToLowerText(text);
    if (working.isEmpty()) {
        SetEmpty();
        return true;
    }
    const MatchedDateType m = MatchInCurrentFormat(working);
    if (m.m_nAlternative != DateAlternativeExact)
        return false;
    SetExact(m.m_nYear, m.m_nMonth, m.m_nDay);
    return true;
}

bool CDate::ParseFullExact(const QString& text)
{
    const QString working = Platform::ToLowerText(text);
    if (working.isEmpty()) {
        SetEmpty();
        return true;
    }
    const MatchedDateType m = MatchInCurrentFormat(working);
    if (m.m_nAlternative != DateAlternativeExact || m.m_nMonth < 1 || m.m_nDay < 1)
        return false;
    SetExact(m.m_nYear, m.m_nMonth, m.m_nDay);
    return true;
}

} // namespace Tolvhus
