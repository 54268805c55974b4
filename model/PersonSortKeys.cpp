// Sort texts of persons: the 22 kinds, padded to a fixed width and made
// distinct by the person's identity; the type-ahead name prefix; and the
// reference numbers of the document's Hager and Kekule indexing.
#include "model/Person.h"

#include "foundation/Language.h"
#include "foundation/TextHelpers.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/InstalledArchive.h"
#include "model/PersonIdentification.h"
#include "model/PersonNames.h"

#include <algorithm>
#include <charconv>

namespace Tolvhus {

namespace {

// The least width of a kind's text within a key; what follows a shorter text then starts at the
// same column for every person.
constexpr int kKindWidth = 50;

QString Padded(const QString& text)
{
    return PadText(text, kKindWidth, 0);
}

// The leading letter puts persons without a value after those with one in ascending order: "Smith"
// becomes "aSmith", an empty text "b".
QString Present(const QString& text)
{
    return text.isEmpty() ? QStringLiteral("b") : u'a' + text;
}

// Appends the number as FormatInt and FormatInteger print it with a width
// of at most 64: right-aligned in the width, filled with blanks or, after
// any sign, with zeros; hexadecimal in upper case.
template <typename T>
void AppendNumber(QString& to, T value, int base, int width, bool zeroPad)
{
    // 24 characters are enough for any 64-bit value in base 10 or 16, the two bases used here. A
    // smaller base could need more.
    char digits[24];
    const char* const end = std::to_chars(digits, digits + sizeof digits, value, base).ptr;
    const char* from = digits;
    int length = int(end - digits);
    int fill = width - length;
    // The sign must come before the zeros: -5 in width 4 gives "-005". A number wider than the
    // width leaves no fill and is written whole.
    if (fill > 0 && zeroPad && digits[0] == '-') {
        to += u'-';
        ++from;
        --length;
    }
    for (; fill > 0; --fill)
        to += zeroPad ? u'0' : u' ';
    for (const char* p = from; p != end; ++p)
        to += QChar(char16_t(*p >= 'a' && *p <= 'f' ? *p - 'a' + 'A' : *p));
}

// Appends the name without its call-name marks, hyphens as blanks when
// asked.
void AppendPlainName(QString& to, const QString& name, bool hyphensAsBlanks)
{
    for (const QChar c : name) {
        if (c == u'*')
            continue;
        to += hyphensAsBlanks && c == u'-' ? QChar(u' ') : c;
    }
}

// Appends the surnames without their marks and their leading particle
// (CPerson::GetSurnameWithoutPrefix).
void AppendSurnameWithoutPrefix(QString& to, const QString& surnames)
{
    // The caller may already have put text in the buffer, so only the part from here on is
    // measured and trimmed.
    const qsizetype start = to.size();
    AppendPlainName(to, surnames, false);
    const qsizetype length = to.size() - start;
    if (length == 0)
        return;
    // The particle is measured after the marks are gone, so its length fits the text that is
    // actually cut.
    const int32_t particle =
        GetSurnamePrefixLength(reinterpret_cast<const char16_t*>(to.utf16()) + start, int32_t(length));
    if (particle > 0)
        to.remove(start, particle);
}

// Appends the name key: the names in the chosen order and the dates that
// tell persons of one name apart. Nothing for an order or a date mode
// without a key.
void AppendNameKey(QString& to, const CPerson& person)
{
    const int32_t dateMode = g_personIdentification.m_nDateMode;
    if (dateMode != CPersonIdentification::NoDates && dateMode != CPersonIdentification::LifeYears
        && dateMode != CPersonIdentification::BirthDate)
        return;
    // Parts of a date that is not found stay 0. If several birth or death events have a date, the
    // last one in the list counts.
    int32_t birthYear = 0, birthMonth = 0, birthDay = 0, deathYear = 0;
    for (const CEvent* event : person.GetEvents()) {
        if (!event || event->GetDate().GetKind() == CDate::Empty)
            continue;
        if (event->GetType() == EventBirth) {
            birthYear = event->GetDate().GetYear();
            birthMonth = event->GetDate().GetMonth();
            birthDay = event->GetDate().GetDay();
        } else if (event->GetType() == EventDeath) {
            deathYear = event->GetDate().GetYear();
        }
    }
    // With given names "Anna-Maria*" and surname "Berg" the two orders give "Anna Maria Berg" and
    // "Berg,Anna Maria".
    switch (g_personIdentification.m_nNameOrder) {
    case CPersonIdentification::GivenNamesFirst:
        AppendPlainName(to, person.GetGivenNames(), true);
        to += u' ';
        AppendSurnameWithoutPrefix(to, person.GetSurnames());
        break;
    case CPersonIdentification::SurnameFirst:
        AppendSurnameWithoutPrefix(to, person.GetSurnames());
        to += u',';
        AppendPlainName(to, person.GetGivenNames(), true);
        break;
    default:
        break;
    }
    switch (dateMode) {
    case CPersonIdentification::LifeYears:
        // AA sorts before AB, so negative birth years come first. An unknown birth year is 0 and
        // takes the AB branch. Birth in 1850 with no known death gives " AB1850   0".
        if (birthYear < 0) {
            to += QLatin1String(" AA");
            AppendNumber(to, -birthYear, 10, 4, false);
            AppendNumber(to, -deathYear, 10, 4, false);
        } else {
            to += QLatin1String(" AB");
            AppendNumber(to, birthYear, 10, 4, false);
            AppendNumber(to, deathYear, 10, 4, false);
        }
        break;
    case CPersonIdentification::BirthDate:
        // Year, month and day run from the largest unit to the smallest at fixed widths, so text
        // order follows date order: 7 March 1850 gives "18500307".
        AppendNumber(to, birthYear, 10, 4, false);
        AppendNumber(to, birthMonth, 10, 2, true);
        AppendNumber(to, birthDay, 10, 2, true);
        break;
    default:
        break;
    }
}

QString NameKey(const CPerson& person)
{
    QString key;
    AppendNameKey(key, person);
    return key;
}

QString NumberKey(const QString& number)
{
    if (number.isEmpty())
        return QStringLiteral("b");
    // A reference field may list several numbers. The Hager and Kekule keys use the part before
    // the first comma, while the mode without indexing uses the whole text.
    const qsizetype comma = number.indexOf(u',');
    const QString c = comma < 0 ? number : number.left(comma);
    QString text;
    switch (GetIndexingMode()) {
    case IndexingNone:
        text = IsAllDigits(number) ? PadText(number, 25, 1) : number;
        break;
    case IndexingHager: {
        const qsizetype colon = c.indexOf(u':');
        if (colon < 0) {
            text = c;
        } else {
            // "IV:12" is split at the colon into generation 4 and number 12, each padded
            // separately, because Roman numerals do not sort by value as text.
            const int generation = FromRomanNumeral(c.left(colon));
            text = PadText(QString::number(generation), 15, 1) + PadText(c.mid(colon + 1), 15, 1);
        }
        break;
    }
    case IndexingKekule:
        text = PadText(c, 20, 1);
        break;
    default:
        break;
    }
    return u'a' + text;
}

QString AgeKey(const CDateDifference& age)
{
    static const char16_t kLetters[] = u"BEADC";
    if (age.m_nKind < CDateDifference::Exact || age.m_nKind > CDateDifference::Approximate)
        return QStringLiteral("b");
    // Kinds count from 1, hence the index less one. The letter decides only between ages whose two
    // day counts are equal, and then in the order of the letters, not of the kinds.
    return u'a' + FormatInteger(age.m_nTotalDays, 0, 8, true) + FormatInteger(age.m_nTotalDays2, 0, 8, true)
           + QChar(kLetters[age.m_nKind - 1]);
}

QString PlaceKey(const CPerson& person, int32_t type)
{
    const CEvent* event = person.FindEvent(type);
    // Without the event, the key of an empty place.
    return event ? event->GetPlaceSortKey() : QStringLiteral("b");
}

QString CitationKey(const CPerson& person, int32_t type)
{
    const CEvent* event = person.FindEvent(type);
    // Without the event, the key of an empty citation.
    return event ? event->GetCitationSortKey() : QStringLiteral("b");
}

QString ParentKey(const CPerson* parent)
{
    return parent ? u'a' + parent->GetNameText().ToString() : QStringLiteral("b");
}

// The text up to n characters of the surnames after their particle and of
// the given names, each without call-name marks.
void AppendUnmarked(QString& to, const QString& text, qsizetype from, int32_t n)
{
    // The limit n applies to the whole of `to`, so successive calls share one allowance. Skipped
    // marks use none of it, but `from` counts them.
    for (qsizetype i = from; i < text.size() && to.size() < n; ++i)
        if (text.at(i) != u'*')
            to += text.at(i);
}

} // namespace

QString CPerson::GetSortKindText(int32_t kind) const
{
    auto dateKey = [&](int32_t type) { return GetEventDate(type).GetSortKey(); };
    switch (kind) {
    case SortByName:
        return NameKey(*this);
    case SortByGivenNames:
        return Present(NameAsPlainText(m_strGivenNames));
    case SortBySurname:
        return m_strSurnames.isEmpty() ? QStringLiteral("b") : u'a' + GetSurnameWithoutPrefix();
    case SortByReferenceNumber:
        return NumberKey(m_strReferenceNumber);
    case SortByBirthDate:
        return dateKey(EventBirth);
    case SortByBirthOrChristeningDate:
        // The christening date is used only when there is no birth event at all; a birth event
        // without a date still takes precedence.
        return FindEvent(EventBirth) ? dateKey(EventBirth) : dateKey(EventChristening);
    case SortByBirthPlace:
        return PlaceKey(*this, EventBirth);
    case SortByBirthSource:
        return CitationKey(*this, EventBirth);
    case SortByDeathDate:
        return dateKey(EventDeath);
    case SortByDeathPlace:
        return PlaceKey(*this, EventDeath);
    case SortByDeathSource:
        return CitationKey(*this, EventDeath);
    case SortByCauseOfDeath:
        return Present(GetCauseOfDeath());
    case SortByAge:
        return AgeKey(GetAge());
    case SortByTitle:
        return Present(m_strTitle);
    case SortByOccupation:
        return Present(m_strOccupations);
    case SortBySex:
        // Any other value gives an empty text, which the key functions fill with blanks.
        return m_nSex == 0 ? QStringLiteral("A") : m_nSex == 1 ? QStringLiteral("B") : QString();
    case SortByLastChanged:
        return m_lastChanged.FormatForInput(CLanguage(0));
    case SortByFather:
        return ParentKey(GetFather());
    case SortByMother:
        return ParentKey(GetMother());
    case SortByBurialDate:
        return dateKey(EventBurial);
    case SortByBurialPlace:
        return PlaceKey(*this, EventBurial);
    case SortByBurialSource:
        return CitationKey(*this, EventBurial);
    default:
        // An unknown kind gives every person the same text, so GetSortKey then orders by identity
        // alone.
        return QString();
    }
}

QString CPerson::GetSortKeyWithoutIdentity(int32_t kind) const
{
    // Room is kept for the identity that GetSortKey appends.
    QString key;
    // The 12 covers the separator, the three characters of " AB" and two four-digit years (1 + 3 +
    // 8). The last 8 are the identity's hexadecimal digits.
    if (kind == SortByName) {
        // Made in place: the longest names of a file fit in the room kept.
        key.reserve(std::max<qsizetype>(m_strSurnames.size() + m_strGivenNames.size() + 12, kKindWidth) + 8);
        AppendNameKey(key, *this);
    } else {
        const QString text = GetSortKindText(kind);
        key.reserve(std::max<qsizetype>(text.size(), kKindWidth) + 8);
        key += text;
    }
    // Shorter texts are filled up but longer ones are not cut, so a long name still counts in
    // full.
    if (key.size() < kKindWidth)
        key.resize(kKindWidth, u' ');
    return key;
}

QString CPerson::GetSortKey(int32_t kind) const
{
    QString key = GetSortKeyWithoutIdentity(kind);
    // Persons with equal texts are told apart by these eight digits: identity 255 adds "000000FF".
    // CPersons relies on this when it treats equal keys as probable repeats of one person.
    AppendNumber(key, m_nIdentity, 16, 8, true);
    return key;
}

QString CPerson::GetSortKey3(int32_t kind1, int32_t kind2, int32_t kind3) const
{
    // The second kind matters only where the first is equal, and the third only where both are;
    // the identity settles what remains.
    return Padded(GetSortKindText(kind1)) + Padded(GetSortKindText(kind2)) + Padded(GetSortKindText(kind3))
           + FormatIdentity(m_nIdentity);
}

QString CPerson::GetNamePrefix(int32_t n) const
{
    // CPersons::FindByNamePrefix passes the length of the typed text. Empty text therefore gets an
    // empty prefix and matches the first person, while 100 characters or more match nobody.
    if (n >= 100 || n <= 0)
        return QString();
    const qsizetype particle = GetSurnamePrefixLength(m_strSurnames);
    QString result;
    result.reserve(n);
    switch (g_personIdentification.m_nNameOrder) {
    case CPersonIdentification::GivenNamesFirst:
        AppendUnmarked(result, m_strGivenNames, 0, n);
        // The blank is added only between two names and only while there is room, so the result
        // never exceeds n.
        if (!result.isEmpty() && result.size() < n)
            result += u' ';
        AppendUnmarked(result, m_strSurnames, particle, n);
        break;
    case CPersonIdentification::SurnameFirst:
        AppendUnmarked(result, m_strSurnames, particle, n);
        // The separator shares the allowance, so a half-typed one still matches: for "Berg" and
        // "Anna", n = 5 gives "Berg," and n = 8 gives "Berg, An".
        AppendUnmarked(result, QStringLiteral(", "), 0, n);
        AppendUnmarked(result, m_strGivenNames, 0, n);
        break;
    default:
        break;
    }
    return result;
}

QString FormatHagerNumber(uint32_t generation, uint64_t number)
{
    if (generation == 0)
        return QString();
    const QString numeral = ToRomanNumeral(int(generation));
    // From generation 64 on the number is ignored and a fixed text stands in its place. Below
    // that, generation 4 and number 12 give "IV:12".
    if (generation >= 64)
        return numeral + QStringLiteral(":**********");
    return numeral + u':' + QString::number(number);
}

QString FormatKekuleNumber(uint32_t generation, uint64_t index)
{
    if (generation >= 63)
        return QStringLiteral(":**********");
    // The index counts from 1 within its generation: generation 0 gives 1, and generation 2 with
    // index 3 gives 4 + 3 - 1 = 6. The limit above also keeps the shift within 64 bits.
    return QString::number((uint64_t(1) << generation) + index - 1);
}

} // namespace Tolvhus
