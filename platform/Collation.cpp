#include "platform/Collation.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <atomic>
#include <numeric>
#include <optional>

namespace Tolvhus::Platform {

namespace {

// 0: Swedish, 1: US English. The generation tells each thread's collators
// that the locale has changed since they were made.
std::atomic<int> g_locale{0};
std::atomic<unsigned> g_generation{0};

QLocale LocaleOf(int which)
{
    return which == 0 ? QLocale(QLocale::Swedish, QLocale::Sweden)
                      : QLocale(QLocale::English, QLocale::UnitedStates);
}

// QCollator may not be used by two threads at once, so every thread keeps
// its own pair.
struct ThreadCollators {
    unsigned generation = ~0u;
    std::optional<QCollator> caseSensitive;
    std::optional<QCollator> caseInsensitive;

    const QCollator& Get(bool sensitive)
    {
        const unsigned current = g_generation.load(std::memory_order_acquire);
        if (generation != current || !caseSensitive) {
            const QLocale locale = LocaleOf(g_locale.load(std::memory_order_acquire));
            caseSensitive.emplace(locale);
            caseSensitive->setCaseSensitivity(Qt::CaseSensitive);
            caseSensitive->setNumericMode(false);
            caseSensitive->setIgnorePunctuation(false);
            caseInsensitive.emplace(locale);
            caseInsensitive->setCaseSensitivity(Qt::CaseInsensitive);
            caseInsensitive->setNumericMode(false);
            caseInsensitive->setIgnorePunctuation(false);
            generation = current;
        }
        return sensitive ? *caseSensitive : *caseInsensitive;
    }
};

ThreadCollators& Collators()
{
    thread_local ThreadCollators collators;
    return collators;
}

int Sign(int v)
{
    return (v > 0) - (v < 0);
}

QStringView ViewOf(const char16_t* text)
{
    return text ? QStringView(text) : QStringView();
}

} // namespace

void SetCollationLocale(const QString& name)
{
    const bool swedish = name.startsWith(QLatin1String("sv"), Qt::CaseInsensitive);
    g_locale.store(swedish ? 0 : 1, std::memory_order_release);
    g_generation.fetch_add(1, std::memory_order_acq_rel);
}

QString GetCollationLocale()
{
    return g_locale.load(std::memory_order_acquire) == 0 ? QStringLiteral("sv-SE")
                                                         : QStringLiteral("en-US");
}

int WcsColl(QStringView a, QStringView b)
{
    return Sign(Collators().Get(true).compare(a, b));
}

int WcsColl(const char16_t* a, const char16_t* b)
{
    return WcsColl(ViewOf(a), ViewOf(b));
}

int WcsIColl(QStringView a, QStringView b)
{
    return Sign(Collators().Get(false).compare(a, b));
}

int WcsIColl(const char16_t* a, const char16_t* b)
{
    return WcsIColl(ViewOf(a), ViewOf(b));
}

std::vector<uint32_t> SortByWcsIColl(const std::vector<QStringView>& texts, std::vector<bool>* equalToPrevious)
{
    // ICU's sort keys would cost more to make than the comparisons they save.
    const QCollator& collator = Collators().Get(false);
    const auto compare = [&](uint32_t a, uint32_t b) { return Sign(collator.compare(texts[a], texts[b])); };
    std::vector<uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
    if (equalToPrevious) {
        equalToPrevious->assign(order.size(), false);
        for (size_t i = 1; i < order.size(); ++i)
            (*equalToPrevious)[i] = compare(order[i - 1], order[i]) == 0;
    }
    return order;
}

int WcsCmp(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = a[i].unicode();
        const char16_t y = b[i].unicode();
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int WcsCmp(const char16_t* a, const char16_t* b)
{
    if (!a)
        a = u"";
    if (!b)
        b = u"";
    for (;; ++a, ++b) {
        if (*a != *b)
            return *a < *b ? -1 : 1;
        if (*a == 0)
            return 0;
    }
}

int WcsICmp(QStringView a, QStringView b)
{
    const qsizetype n = std::min(a.size(), b.size());
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t x = ToLowerChar(a[i].unicode());
        const char16_t y = ToLowerChar(b[i].unicode());
        if (x != y)
            return x < y ? -1 : 1;
    }
    return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

int WcsICmp(const char16_t* a, const char16_t* b)
{
    if (!a)
        a = u"";
    if (!b)
        b = u"";
    for (;; ++a, ++b) {
        const char16_t x = ToLowerChar(*a);
        const char16_t y = ToLowerChar(*b);
        if (x != y)
            return x < y ? -1 : 1;
        if (x == 0)
            return 0;
    }
}

char16_t ToUpperChar(char16_t c)
{
    if (c < 0x80)
        return c >= u'a' && c <= u'z' ? char16_t(c - 32) : c;
    return QChar(c).toUpper().unicode();
}

char16_t ToLowerChar(char16_t c)
{
    if (c < 0x80)
        return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c;
    return QChar(c).toLower().unicode();
}

QString ToUpperText(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = QChar(ToUpperChar(text[i].unicode()));
    return result;
}

QString ToLowerText(QStringView text)
{
    QString result(text.size(), Qt::Uninitialized);
    for (qsizetype i = 0; i < text.size(); ++i)
        result[i] = QChar(ToLowerChar(text[i].unicode()));
    return result;
}

} // namespace Tolvhus::Platform
