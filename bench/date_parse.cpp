// Parses a realistic mix of a million typed dates with CDate::Parse in the
// default input format, and a million GEDCOM date values with the GEDCOM date
// grammar, and reports the rates.
#include "dates/Date.h"
#include "dates/GedcomDateGrammar.h"

#include <QString>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

using namespace Tolvhus;

namespace {

// Both rates divide by this count, so each timed loop has to go through exactly this many texts.
constexpr int kTexts = 1000000;

// One draw of p from 0 to 99 picks the form. The limits are cumulative, so a form's share in
// percent is its limit minus the one before: p < 55 gives 55 % exact days, p < 65 another 10 %
// years alone. A new form must be put in with all later limits moved up.
QString TypedDate(std::mt19937& rng)
{
    // Days stop at 28, which exists in every month, so no exact date is impossible by accident.
    std::uniform_int_distribution<int> pick(0, 99), year(1600, 2020), month(1, 12), day(1, 28);
    const int p = pick(rng);
    // All three are drawn on every call, even for forms that use only the year, so each text takes
    // its values from the generator in the same pattern.
    const int y = year(rng), m = month(rng), d = day(rng);
    const QString full = QString::asprintf("%d-%02d-%02d", y, m, d);
    if (p < 55)
        return full;                                   // exact day
    if (p < 65)
        return QString::number(y);                     // year alone
    if (p < 70)
        return QString::asprintf("%d-%02d", y, m);     // month and year
    if (p < 75)
        return QStringLiteral("omkring ") + QString::number(y);
    if (p < 78)
        return QStringLiteral("före ") + full;
    if (p < 81)
        return QStringLiteral("efter ") + QString::number(y);
    if (p < 84)
        return QStringLiteral("mellan %1 och %2").arg(y).arg(y + 5);
    // Mixes precisions: an exact day and a year alone, as in "från 1700-05-03 till 1701".
    if (p < 86)
        return QStringLiteral("från %1 till %2").arg(full).arg(y + 1);
    if (p < 88)
        return QStringLiteral("beräknat ") + QString::number(y);
    if (p < 90)
        return QStringLiteral("tolkat %1 (Kyrkboken s. %2)").arg(full).arg(d);
    if (p < 93)
        return QStringLiteral("(okänt år)");
    // The remainder plus one lies between 1 and 500, so year 0 never occurs: 1600 gives 101 and
    // 1999 gives 500.
    if (p < 95)
        return QString::asprintf("%d f.Kr.", y % 500 + 1);
    // Adding 12 moves months 1 to 12 to 13 to 24, so none of them is a real month.
    if (p < 97)
        return QString::asprintf("%d-%02d-%02d", y, m + 12, d); // bad month
    if (p < 98)
        return QStringLiteral("1900 ungefär");
    // The last 2 %, p of 98 or 99, is a text of blanks only.
    return QStringLiteral("  ");
}

QString GedcomDate(std::mt19937& rng)
{
    static const char* const months[] = {"JAN", "FEB", "MAR", "APR", "MAY", "JUN",
                                         "JUL", "AUG", "SEP", "OCT", "NOV", "DEC"};
    // Here the month is an index into the array above, so it runs from 0 to 11 and not from 1 to
    // 12 as in TypedDate; 12 would read past the end.
    std::uniform_int_distribution<int> pick(0, 99), year(1600, 2020), month(0, 11), day(1, 28);
    const int p = pick(rng);
    const int y = year(rng), d = day(rng);
    const char* m = months[month(rng)];
    if (p < 60)
        return QString::asprintf("%d %s %d", d, m, y);
    if (p < 70)
        return QString::number(y);
    if (p < 75)
        return QString::asprintf("%s %d", m, y);
    if (p < 82)
        return QString::asprintf("ABT %d", y);
    if (p < 86)
        return QString::asprintf("BEF %d %s %d", d, m, y);
    if (p < 90)
        return QString::asprintf("BET %d AND %d", y, y + 3);
    if (p < 93)
        return QString::asprintf("FROM %s %d TO %d", m, y, y + 2);
    if (p < 95)
        return QString::asprintf("@#DJULIAN@ %d %s %d", d, m, y);
    if (p < 97)
        return QString::asprintf("INT %d (%d %s)", y, y, m);
    if (p < 99)
        return QStringLiteral("(stillborn)");
    // Only p = 99 gets here: a well-formed text whose day is outside any month.
    return QStringLiteral("32 JAN 1900");
}

// A template instead of std::function, so the measured call can be inlined. The steady clock never
// steps back, so the difference cannot be negative.
template <typename F>
double Seconds(F&& f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main()
{
    // A fixed seed repeats the same texts from run to run, though the distributions may give other
    // values under another standard library.
    std::mt19937 rng(20261214);
    std::vector<QString> typed;
    std::vector<QString> gedcom;
    typed.reserve(kTexts);
    gedcom.reserve(kTexts);
    // The two sets take turns at one generator, so another number of draws in either function
    // changes the texts of both. Building everything here keeps it out of the timings.
    for (int i = 0; i < kTexts; ++i) {
        typed.push_back(TypedDate(rng));
        gedcom.push_back(GedcomDate(rng));
    }

    g_nDateInputFormat = 0;
    int64_t parsed = 0;
    // The result is counted, printed and used in the exit code, so the parsing cannot be optimised
    // away.
    const double typedSeconds = Seconds([&] {
        CDate date;
        for (const QString& text : typed)
            parsed += date.Parse(text) ? 1 : 0;
    });
    std::printf("CDate::Parse: %d texts in %.3f s, %.0f dates/s, %lld parsed\n", kTexts, typedSeconds,
                kTexts / typedSeconds, static_cast<long long>(parsed));

    int64_t matched = 0;
    const double gedcomSeconds = Seconds([&] {
        for (const QString& text : gedcom) {
            // QString stores UTF-16, so its buffer can be read as char16_t without converting it;
            // the length is given in code units.
            const int32_t alternative = MatchGedcomDate(
                StringType<char16_t>(reinterpret_cast<const char16_t*>(text.constData()),
                                     static_cast<int32_t>(text.size())));
            // Alternative 0 is a match too; only a negative result means that nothing matched.
            matched += alternative >= 0 ? 1 : 0;
        }
    });
    std::printf("GEDCOM date grammar: %d values in %.3f s, %.0f values/s, %lld matched\n", kTexts,
                gedcomSeconds, kTexts / gedcomSeconds, static_cast<long long>(matched));

    // Long garbage: every text is refused, in time linear in its length.
    const QString garbage[] = {
        QString(1000000, u'9'),
        QString(1000000, u' '),
        QStringLiteral("mellan 1900 och ") + QString(1000000, u' ') + QStringLiteral("x"),
        QStringLiteral("(") + QString(1000000, u'x') + QStringLiteral(")"),
        QString(1000000, u'('),
        QString(1000000, u'e'),
    };
    for (const QString& text : garbage) {
        bool accepted = false;
        const double seconds = Seconds([&] {
            for (int32_t format = 0; format < 7; ++format) {
                g_nDateInputFormat = format;
                CDate date;
                // Once a format has accepted the text, || skips Parse for the rest; as long as all
                // refuse, all seven are run.
                accepted = accepted || date.Parse(text);
            }
        });
        std::printf("garbage of %lld characters starting \"%s\": %.1f ms for all 7 formats%s\n",
                    static_cast<long long>(text.size()), qPrintable(text.left(12)), seconds * 1000.0,
                    accepted ? " (ACCEPTED)" : "");
    }
    // The exit code asks only that each set had at least one success; the speeds and the garbage
    // results do not affect it.
    return parsed > 0 && matched > 0 ? 0 : 1;
}
