// The name texts of a person: markup, name orders, life years and dates,
// reference number and title in front, the short name and the surname
// without its particle.
#include "model/PersonNames.h"

#include "foundation/Language.h"
#include "model/Person.h"
#include "model/PersonIdentification.h"
#include "platform/Collation.h"

#include <algorithm>

namespace Tolvhus {

namespace {

// Ends the backward search for the start of a marked word. The hyphen and the apostrophe are not
// listed, so in "Anna-Lena*" the whole double name counts as one word.
bool IsNameSeparator(char16_t c)
{
    switch (c) {
    case 32: case 34: case 35: case 36: case 37: case 38:
    case 40: case 41: case 42: case 43: case 44: case 46: case 47:
    case 58: case 59: case 60: case 61: case 62: case 64:
    case 91: case 92: case 93: case 94:
    case 123: case 124: case 125: case 126:
    case 163: case 164: case 167: case 168: case 189:
        return true;
    default:
        return false;
    }
}

CTextItem Run(const QString& text, bool underline)
{
    CTextItem item(text);
    item.SetUnderline(underline);
    return item;
}

// Name, blank or ", ", name: either side alone when the other's text is empty.
CText JoinNames(const QString& firstText, const CText& first, const QString& secondText, const CText& second,
                const QString& separator)
{
    // Emptiness is judged on the raw text. When both are empty, second is returned, which is empty
    // too.
    if (firstText.isEmpty())
        return second;
    if (secondText.isEmpty())
        return first;
    CText result = first;
    result.AppendItem(Run(separator, false));
    result.Append(second);
    return result;
}

// The underlined runs joined by blanks into r; false when none was underlined.
bool AppendMarkedWords(const CText& name, QString& r)
{
    // r may already hold the given names, so a blank goes in before each word unless r is still
    // empty. With no underlined run r stays untouched, and the caller supplies the full name
    // instead.
    bool marked = false;
    for (const CTextItem& item : name.GetItems()) {
        if (!item.GetUnderline(false))
            continue;
        marked = true;
        if (!r.isEmpty())
            r += u' ';
        r += item.GetText();
    }
    return marked;
}

bool StartsWith(QStringView lower, const char16_t* particle, int32_t particleLength)
{
    // The callers' length checks ensure that lower holds at least particleLength units.
    return lower.left(particleLength) == QStringView(particle, particleLength);
}

} // namespace

// Cuts the name at each asterisk and walks back to the start of the word before it. "Anna Maria*
// Karin": the asterisk is at 10 and begin moves back to 5, which gives "Anna " plain and "Maria"
// underlined; start becomes 11 and the rest, " Karin", has no asterisk and is added plain. An
// empty name gives a text without runs.
CText NameToText(const QString& name)
{
    CText result;
    const qsizetype n = name.size();
    qsizetype start = 0;
    while (start < n) {
        const qsizetype star = name.indexOf(u'*', start);
        if (star < 0) {
            result.AppendItem(Run(name.mid(start), false));
            break;
        }
        qsizetype begin = star;
        // Stopping at start keeps text that an earlier round has already added from being added
        // twice.
        while (begin > start && !IsNameSeparator(name.at(begin - 1).unicode()))
            --begin;
        if (begin > start)
            result.AppendItem(Run(name.mid(start, begin - start), false));
        result.AppendItem(Run(name.mid(begin, star - begin), true));
        start = star + 1;
    }
    return result;
}

QString NameAsPlainText(const QString& name)
{
    // The markup drops every asterisk and keeps every other character.
    QString plain = name;
    plain.remove(u'*');
    return plain;
}

// Tries the particles from the longest to the shortest, so "van der Berg" gives 8 and not the 4 of
// "van ". The comparison ignores case, while the returned length counts UTF-16 units of the
// original text. Null, fewer than 3 or more than 499 units give 0.
int32_t GetSurnamePrefixLength(const char16_t* text, int32_t n)
{
    if (!text || n < 3 || n > 499)
        return 0;
    // No particle is longer than 8 characters: their lower case, unit by
    // unit, on the stack (sort keys ask this of every person).
    char16_t units[8];
    const int32_t count = std::min(n, 8);
    for (int32_t i = 0; i < count; ++i)
        units[i] = Platform::ToLowerChar(text[i]);
    const QStringView lower(units, count);
    int32_t result = 0;
    // The length must exceed the particle's, so that some surname is left after it; "van der "
    // alone, 8 units, falls through to "van " and gives 4.
    if (n > 8) {
        for (const char16_t* particle : {u"van dem ", u"van den ", u"van der ", u"von der ", u"von dem ", u"von den "})
            if (StartsWith(lower, particle, 8)) {
                result = 8;
                break;
            }
    }
    if (result == 0 && n > 4) {
        for (const char16_t* particle : {u"den ", u"der ", u"ten ", u"ter ", u"van ", u"von "})
            if (StartsWith(lower, particle, 4)) {
                result = 4;
                break;
            }
    }
    if (result == 0 && n > 3) {
        for (const char16_t* particle : {u"af ", u"av "})
            if (StartsWith(lower, particle, 3)) {
                result = 3;
                break;
            }
    }
    // Tested without regard to result, which is still 0 whenever this matches, as no other
    // particle begins with "d'". "D'Albert" gives 2.
    if (StartsWith(lower, u"d'", 2))
        result = 2;
    return result;
}

int32_t GetSurnamePrefixLength(const QString& text)
{
    return GetSurnamePrefixLength(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

CText CPerson::GetGivenNamesRichText() const
{
    return NameToText(m_strGivenNames);
}

CText CPerson::GetSurnameText() const
{
    return NameToText(m_strSurnames);
}

CText CPerson::GetNameText() const
{
    return JoinNames(m_strGivenNames, GetGivenNamesRichText(), m_strSurnames, GetSurnameText(),
                     QStringLiteral(" "));
}

// Gives "Anna Berg" or "Berg, Anna" by the program-wide name order; a value outside the two orders
// gives an empty text.
CText CPerson::GetDisplayName() const
{
    switch (g_personIdentification.m_nNameOrder) {
    case CPersonIdentification::GivenNamesFirst:
        return GetNameText();
    case CPersonIdentification::SurnameFirst:
        return JoinNames(m_strSurnames, GetSurnameText(), m_strGivenNames, GetGivenNamesRichText(),
                         QStringLiteral(", "));
    default:
        return CText();
    }
}

namespace {

// The name with life years or birth date by the date mode.
CText WithDates(const CPerson& person, const CText& name, int32_t minimumQuality)
{
    QString dates;
    switch (g_personIdentification.m_nDateMode) {
    case CPersonIdentification::NoDates:
        return name;
    case CPersonIdentification::LifeYears:
        dates = person.GetLifeYears(minimumQuality, CLanguage(0));
        break;
    case CPersonIdentification::BirthDate: {
        const CDate birth = person.GetEventDateWithQuality(EventBirth, minimumQuality);
        // An empty date is not formatted; dates then stays empty and the name is shown without
        // parentheses.
        if (birth.GetKind() != CDate::Empty)
            dates = birth.Format(CLanguage(0));
        break;
    }
    // An unknown date mode gives an empty text, even for a person with a name.
    default:
        return CText();
    }
    if (!name.IsEmpty()) {
        if (dates.isEmpty())
            return name;
        CText result = name;
        result.AppendItem(Run(QStringLiteral(" (") + dates + u')', false));
        return result;
    }
    // Without a name the dates stand alone in parentheses, with no leading blank.
    if (dates.isEmpty())
        return CText();
    return CText(u'(' + dates + u')');
}

} // namespace

CText CPerson::GetDisplayNameWithDates(int32_t minimumQuality) const
{
    return WithDates(*this, GetDisplayName(), minimumQuality);
}

CText GetListNameWithDates(const CPerson& person, int32_t minimumQuality)
{
    CText name = person.GetDisplayName();
    const int32_t order = g_personIdentification.m_nNameOrder;
    // GetDisplayName is also empty for an unknown name order; checking the order keeps the title
    // from standing in for a name in that case.
    if (name.IsEmpty() && !person.GetTitle().isEmpty() &&
        (order == CPersonIdentification::GivenNamesFirst || order == CPersonIdentification::SurnameFirst))
        name = CText(person.GetTitle());
    return WithDates(person, name, minimumQuality);
}

// Ignores the program-wide identification setting: given names come first and known years are
// added in every date mode.
CText CPerson::GetNameWithYears(int32_t minimumQuality) const
{
    const QString years = GetLifeYears(minimumQuality, CLanguage(0));
    CText result = GetNameText();
    if (!years.isEmpty()) {
        result.AppendString(QStringLiteral(" ("));
        result.AppendString(years);
        result.AppendString(QStringLiteral(")"));
    }
    return result;
}

// The blank belongs to the prefix, so number and title can be concatenated and a missing one
// leaves no gap.
static QString NumberPrefix(const CPerson& person)
{
    const QString& number = person.GetReferenceNumber();
    return number.isEmpty() ? QString() : number + u' ';
}

static QString TitlePrefix(const CPerson& person)
{
    const QString& title = person.GetTitle();
    return title.isEmpty() ? QString() : title + u' ';
}

static CText WithPrefix(const QString& prefix, const CText& name)
{
    return prefix.isEmpty() ? name : PrependText(prefix, name);
}

CText CPerson::GetNumberAndName() const
{
    return WithPrefix(NumberPrefix(*this), GetNameText());
}

CText CPerson::GetNumberNameWithYears(int32_t minimumQuality) const
{
    return WithPrefix(NumberPrefix(*this), GetNameWithYears(minimumQuality));
}

CText CPerson::GetTitleAndName() const
{
    return WithPrefix(TitlePrefix(*this), GetNameText());
}

CText CPerson::GetTitleNameWithYears(int32_t minimumQuality) const
{
    return WithPrefix(TitlePrefix(*this), GetNameWithYears(minimumQuality));
}

// With reference number "12" and title "Dr" the prefix is "12 Dr ", put before the name as a
// whole.
CText CPerson::GetNumberTitleAndName() const
{
    return WithPrefix(NumberPrefix(*this) + TitlePrefix(*this), GetNameText());
}

CText CPerson::GetNumberTitleNameWithYears(int32_t minimumQuality) const
{
    return WithPrefix(NumberPrefix(*this) + TitlePrefix(*this), GetNameWithYears(minimumQuality));
}

// Prefers the marked words, deciding separately for given names and surnames: "Karl Erik*" with
// "Berg" gives "Erik Berg", "Karl Erik" with "Berg" gives "Karl Erik Berg".
CText CPerson::GetPlainName() const
{
    QString r;
    if (!AppendMarkedWords(GetGivenNamesRichText(), r))
        r = m_strGivenNames;
    if (!AppendMarkedWords(GetSurnameText(), r)) {
        if (!r.isEmpty())
            r += u' ';
        r += m_strSurnames;
    }
    return CText(r);
}

QString CPerson::GetSurnameWithoutPrefix() const
{
    if (m_strSurnames.isEmpty())
        return QString();
    // The asterisks go first, because the prefix length is an offset into the plain text: "van der
    // Berg*" becomes "van der Berg", the prefix is 8 and "Berg" remains.
    const QString plain = NameAsPlainText(m_strSurnames);
    return plain.mid(GetSurnamePrefixLength(plain));
}

} // namespace Tolvhus
