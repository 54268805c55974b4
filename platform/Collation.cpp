#include "platform/Collation.h"

#include <unicode/ucol.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <atomic>
#include <numeric>

namespace Tolvhus::Platform {

namespace {

// 0: Swedish, 1: US English. The generation tells each thread's collators
// that the locale has changed since they were made.
std::atomic<int> g_locale{0};
std::atomic<unsigned> g_generation{0};

// ICU's name of the locale.
const char* LocaleName(int which)
{
    return which == 0 ? "sv_SE" : "en_US";
}

// A collator as QCollator sets one up for the locale: canonical
// normalisation on, the locale's default strength (case matters) or the
// secondary one (case does not), digits one at a time, punctuation not
// ignored. Null when ICU cannot make it.
UCollator* OpenCollator(int which, bool caseSensitive)
{
    UErrorCode status = U_ZERO_ERROR;
    UCollator* collator = ucol_open(LocaleName(which), &status);
    if (U_FAILURE(status)) {
        if (collator)
            ucol_close(collator);
        return nullptr;
    }
    const std::pair<UColAttribute, UColAttributeValue> attributes[] = {
        {UCOL_NORMALIZATION_MODE, UCOL_ON},
        {UCOL_STRENGTH, caseSensitive ? UCOL_DEFAULT_STRENGTH : UCOL_SECONDARY},
        {UCOL_NUMERIC_COLLATION, UCOL_OFF},
        {UCOL_ALTERNATE_HANDLING, UCOL_NON_IGNORABLE},
    };
    for (const auto& [attribute, value] : attributes) {
        status = U_ZERO_ERROR;
        ucol_setAttribute(collator, attribute, value, &status);
    }
    return collator;
}

// A collator may not be used by two threads at once, so every thread keeps
// its own pair.
struct ThreadCollators {
    unsigned generation = ~0u;
    UCollator* caseSensitive = nullptr;
    UCollator* caseInsensitive = nullptr;

    ThreadCollators() = default;
    ThreadCollators(const ThreadCollators&) = delete;
    ThreadCollators& operator=(const ThreadCollators&) = delete;
    ~ThreadCollators() { Close(); }

    void Close()
    {
        if (caseSensitive)
            ucol_close(caseSensitive);
        if (caseInsensitive)
            ucol_close(caseInsensitive);
        caseSensitive = caseInsensitive = nullptr;
    }

    // Null when ICU has no collator to give.
    const UCollator* Get(bool sensitive)
    {
        const unsigned current = g_generation.load(std::memory_order_acquire);
        if (generation != current) {
            Close();
            const int which = g_locale.load(std::memory_order_acquire);
            caseSensitive = OpenCollator(which, true);
            caseInsensitive = OpenCollator(which, false);
            generation = current;
        }
        return sensitive ? caseSensitive : caseInsensitive;
    }
};

ThreadCollators& Collators()
{
    thread_local ThreadCollators collators;
    return collators;
}

const UChar* Units(QStringView text)
{
    return reinterpret_cast<const UChar*>(text.utf16());
}

// An empty text sorts before every other, even one of characters the
// collation ignores; without a collator texts compare by their code units
// (folded for case when case does not matter).
int Collate(bool sensitive, QStringView a, QStringView b)
{
    if (a.isEmpty())
        return b.isEmpty() ? 0 : -1;
    if (b.isEmpty())
        return 1;
    if (const UCollator* collator = Collators().Get(sensitive))
        return ucol_strcoll(collator, Units(a), int32_t(a.size()), Units(b), int32_t(b.size()));
    return a.compare(b, sensitive ? Qt::CaseSensitive : Qt::CaseInsensitive);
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
    return Sign(Collate(true, a, b));
}

int WcsColl(const char16_t* a, const char16_t* b)
{
    return WcsColl(ViewOf(a), ViewOf(b));
}

int WcsIColl(QStringView a, QStringView b)
{
    return Sign(Collate(false, a, b));
}

int WcsIColl(const char16_t* a, const char16_t* b)
{
    return WcsIColl(ViewOf(a), ViewOf(b));
}

namespace {

// The stable sort with one WcsIColl a comparison.
std::vector<uint32_t> SortByComparing(const std::vector<QStringView>& texts, std::vector<bool>* equalToPrevious)
{
    std::vector<uint32_t> order(texts.size());
    std::iota(order.begin(), order.end(), 0u);
    const auto compare = [&](uint32_t a, uint32_t b) { return WcsIColl(texts[a], texts[b]); };
    std::stable_sort(order.begin(), order.end(), [&](uint32_t a, uint32_t b) { return compare(a, b) < 0; });
    if (equalToPrevious) {
        equalToPrevious->assign(order.size(), false);
        for (size_t i = 1; i < order.size(); ++i)
            (*equalToPrevious)[i] = compare(order[i - 1], order[i]) == 0;
    }
    return order;
}

} // namespace

std::vector<uint32_t> SortByWcsIColl(const std::vector<QStringView>& texts, std::vector<bool>* equalToPrevious)
{
    // A few texts are compared in less time than their key bytes take.
    constexpr size_t kFewTexts = 32;
    const UCollator* collator = Collators().Get(false);
    if (!collator || texts.size() < kFewTexts || texts.size() > UINT32_MAX)
        return SortByComparing(texts, equalToPrevious);
    // The first eight bytes of each text's sort key, made once, tell most
    // pairs apart: sort keys compare byte by byte with the sign that
    // ucol_strcoll gives their texts, so two texts whose first bytes differ
    // are in the order of those bytes (a shorter key, padded with zeros,
    // is a prefix of the other and comes first, as it should). Only texts
    // with equal first bytes are compared whole. A whole sort key costs
    // more to make than the comparisons it saves. The empty text gets
    // zeros; any text whose bytes are zeros as well is compared whole too.
    struct Entry {
        uint64_t prefix;
        uint32_t index;
    };
    std::vector<Entry> entries(texts.size());
    for (size_t i = 0; i < texts.size(); ++i) {
        const QStringView text = texts[i];
        uint64_t prefix = 0;
        if (!text.isEmpty() && text.size() <= INT32_MAX) {
            UCharIterator iterator;
            uiter_setString(&iterator, Units(text), int32_t(text.size()));
            uint32_t state[2] = {0, 0};
            uint8_t bytes[8] = {};
            UErrorCode status = U_ZERO_ERROR;
            ucol_nextSortKeyPart(collator, &iterator, state, bytes, int32_t(sizeof bytes), &status);
            if (U_FAILURE(status))
                return SortByComparing(texts, equalToPrevious);
            for (const uint8_t byte : bytes)
                prefix = prefix << 8 | byte;
        }
        entries[i] = {prefix, uint32_t(i)};
    }
    const auto compare = [&](const Entry& a, const Entry& b) {
        if (a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        return Collate(false, texts[a.index], texts[b.index]);
    };
    std::stable_sort(entries.begin(), entries.end(), [&](const Entry& a, const Entry& b) { return compare(a, b) < 0; });
    std::vector<uint32_t> order(entries.size());
    for (size_t i = 0; i < entries.size(); ++i)
        order[i] = entries[i].index;
    if (equalToPrevious) {
        equalToPrevious->assign(order.size(), false);
        for (size_t i = 1; i < entries.size(); ++i)
            (*equalToPrevious)[i] = compare(entries[i - 1], entries[i]) == 0;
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
