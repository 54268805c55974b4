#include "platform/Collation.h"

#include "platform/Parts.h"

#include <unicode/ucol.h>
#include <unicode/ucoleitr.h>
#include <unicode/uchar.h>
#include <unicode/unorm2.h>
#include <unicode/uset.h>
#include <unicode/uiter.h>

#include <algorithm>
#include <atomic>
#include <memory>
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

// The units below kPlainUnits whose collation at secondary strength is
// one primary weight each: a text of such units compares as the sequence of
// their weights (a shorter one first when it begins the other). That holds
// for a unit that maps to a single collation element with a primary weight
// and the secondary weight all of them share, is unchanged by
// normalisation, and is no part of a contraction or context that a text of
// such units could hold; and for a collator that reads secondaries forwards,
// has no case level, no numeric digits, no reordered scripts and does not
// ignore punctuation. Each condition is asked of ICU the first time a
// sort needs the weights; a unit that fails any has weight 0 and its texts
// are compared by ICU.
constexpr char16_t kPlainUnits = 0x180;

struct PlainWeights {
    bool any = false;
    uint16_t weight[kPlainUnits] = {};
};

void FindPlainWeights(const UCollator* collator, PlainWeights& plain)
{
    plain = PlainWeights();
    UErrorCode status = U_ZERO_ERROR;
    if (ucol_getStrength(collator) != UCOL_SECONDARY
        || ucol_getAttribute(collator, UCOL_FRENCH_COLLATION, &status) != UCOL_OFF
        || ucol_getAttribute(collator, UCOL_CASE_LEVEL, &status) != UCOL_OFF
        || ucol_getAttribute(collator, UCOL_NUMERIC_COLLATION, &status) != UCOL_OFF
        || ucol_getAttribute(collator, UCOL_ALTERNATE_HANDLING, &status) != UCOL_NON_IGNORABLE || U_FAILURE(status))
        return;
    if (ucol_getReorderCodes(collator, nullptr, 0, &status) != 0 || (U_FAILURE(status) && status != U_BUFFER_OVERFLOW_ERROR))
        return;
    status = U_ZERO_ERROR;
    const UNormalizer2* nfd = unorm2_getNFDInstance(&status);
    // (A unit that expands has more than one collation element: the set of
    // expansions is not needed.)
    USet* contractions = uset_openEmpty();
    ucol_getContractionsAndExpansions(collator, contractions, nullptr, true, &status);
    UChar unit = 0;
    UCollationElements* elements = U_SUCCESS(status) ? ucol_openElements(collator, &unit, 1, &status) : nullptr;
    // The one collation element of the unit, or UCOL_NULLORDER.
    const auto elementOf = [&](char16_t c) {
        unit = c;
        UErrorCode unitStatus = U_ZERO_ERROR;
        ucol_setText(elements, &unit, 1, &unitStatus);
        const int32_t first = ucol_next(elements, &unitStatus);
        const int32_t second = ucol_next(elements, &unitStatus);
        return U_SUCCESS(unitStatus) && second == UCOL_NULLORDER ? first : UCOL_NULLORDER;
    };
    const int32_t secondary = elements && elementOf(u'a') != UCOL_NULLORDER ? ucol_secondaryOrder(elementOf(u'a')) : -1;
    for (char16_t c = 0; c < kPlainUnits && secondary >= 0; ++c) {
        UChar decomposition[8];
        UErrorCode unitStatus = U_ZERO_ERROR;
        if (QChar::isSurrogate(c) || u_getCombiningClass(c) != 0
            || unorm2_getDecomposition(nfd, c, decomposition, 8, &unitStatus) >= 0)
            continue;
        const int32_t element = elementOf(c);
        if (element == UCOL_NULLORDER || ucol_secondaryOrder(element) != secondary)
            continue;
        const int32_t primary = ucol_primaryOrder(element);
        if (primary > 0 && primary <= 0xFFFF)
            plain.weight[c] = uint16_t(primary);
    }
    // A contraction or a context made only of plain units would change the
    // weights of a text that holds it: its last unit is no longer plain.
    // Contractions with a unit that is not plain cannot occur in a plain
    // text (units skipped over by a discontiguous contraction have a
    // combining class, and so are not plain either).
    const int32_t items = U_SUCCESS(status) ? uset_getItemCount(contractions) : 0;
    for (int32_t i = 0; i < items; ++i) {
        UChar32 start = 0, end = 0;
        UChar text[64];
        UErrorCode itemStatus = U_ZERO_ERROR;
        const int32_t length = uset_getItem(contractions, i, &start, &end, text, 64, &itemStatus);
        if (U_FAILURE(itemStatus)) {
            status = itemStatus;
            break;
        }
        if (length == 0) {
            for (UChar32 c = start; c <= end && c < kPlainUnits; ++c)
                plain.weight[c] = 0;
            continue;
        }
        bool allPlain = true;
        for (int32_t k = 0; k < length && allPlain; ++k)
            allPlain = text[k] < kPlainUnits && plain.weight[text[k]] != 0;
        if (allPlain)
            plain.weight[text[length - 1]] = 0;
    }
    if (elements)
        ucol_closeElements(elements);
    uset_close(contractions);
    if (U_FAILURE(status) || secondary < 0) {
        plain = PlainWeights();
        return;
    }
    for (char16_t c = 0; c < kPlainUnits; ++c)
        plain.any = plain.any || plain.weight[c] != 0;
}

// A collator may not be used by two threads at once, so every thread keeps
// its own pair.
struct ThreadCollators {
    unsigned generation = ~0u;
    UCollator* caseSensitive = nullptr;
    UCollator* caseInsensitive = nullptr;
    // Of the case-insensitive collator, found when first asked for.
    std::unique_ptr<PlainWeights> plainWeights;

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
        plainWeights.reset();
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

    // The plain units of the case-insensitive collator; null without one,
    // and, unless `find`, when they have not been found yet (finding them
    // takes about as long as they save in sorting 30,000 texts once).
    const PlainWeights* GetPlainWeights(bool find)
    {
        const UCollator* collator = Get(false);
        if (!collator || (!plainWeights && !find))
            return nullptr;
        if (!plainWeights) {
            plainWeights = std::make_unique<PlainWeights>();
            FindPlainWeights(collator, *plainWeights);
        }
        return plainWeights.get();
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
    // Two texts of plain units compare as their weights do; the first four
    // weights, packed, tell most pairs apart. The plain units are found for
    // a sort of many texts and then serve every later sort of the thread.
    // Of every other text, the first eight bytes of its sort key are made:
    // sort keys compare byte by byte with the sign that ucol_strcoll gives
    // their texts, so two texts whose first bytes differ are in the order of
    // those bytes (a shorter key, padded with zeros, is a prefix of the other
    // and comes first, as it should). Texts of equal first bytes, and a plain
    // text with another, are compared by ICU. A whole sort key costs more to
    // make than the comparisons it saves.
    constexpr size_t kManyTexts = 65536;
    const PlainWeights* plain = Collators().GetPlainWeights(texts.size() >= kManyTexts);
    if (plain && !plain->any)
        plain = nullptr;
    struct Entry {
        uint64_t prefix;
        uint32_t index;
        bool plain;
    };
    // The entry of a text, with the collator of the thread that makes it.
    const auto makeEntry = [&](const UCollator* partCollator, size_t i, Entry& entry) {
        const QStringView text = texts[i];
        uint64_t prefix = 0;
        bool isPlain = plain != nullptr;
        for (qsizetype k = 0; k < text.size() && isPlain; ++k) {
            const char16_t c = text[k].unicode();
            isPlain = c < kPlainUnits && plain->weight[c] != 0;
            if (k < 4)
                prefix = prefix << 16 | (isPlain ? plain->weight[c] : 0);
        }
        if (isPlain) {
            for (qsizetype k = text.size(); k < 4; ++k)
                prefix <<= 16;
        } else if (!text.isEmpty() && text.size() <= INT32_MAX) {
            UCharIterator iterator;
            uiter_setString(&iterator, Units(text), int32_t(text.size()));
            uint32_t state[2] = {0, 0};
            uint8_t bytes[8] = {};
            UErrorCode status = U_ZERO_ERROR;
            ucol_nextSortKeyPart(partCollator, &iterator, state, bytes, int32_t(sizeof bytes), &status);
            if (U_FAILURE(status))
                return false;
            prefix = 0;
            for (const uint8_t byte : bytes)
                prefix = prefix << 8 | byte;
        } else {
            prefix = 0;
        }
        entry = {prefix, uint32_t(i), isPlain};
        return true;
    };
    // Two plain texts: the first unit that differs in weight decides, else
    // the shorter comes first. Equal units have equal weights.
    const auto comparePlain = [&](QStringView a, QStringView b) {
        const qsizetype n = std::min(a.size(), b.size());
        for (qsizetype k = 0; k < n; ++k) {
            const char16_t x = a[k].unicode();
            const char16_t y = b[k].unicode();
            if (x != y && plain->weight[x] != plain->weight[y])
                return plain->weight[x] < plain->weight[y] ? -1 : 1;
        }
        return a.size() == b.size() ? 0 : a.size() < b.size() ? -1 : 1;
    };
    // Collate compares with the collator of the thread it runs on.
    const auto compare = [&](const Entry& a, const Entry& b) {
        if (a.plain == b.plain && a.prefix != b.prefix)
            return a.prefix < b.prefix ? -1 : 1;
        if (a.plain && b.plain)
            return comparePlain(texts[a.index], texts[b.index]);
        return Collate(false, texts[a.index], texts[b.index]);
    };
    const auto less = [&](const Entry& a, const Entry& b) { return compare(a, b) < 0; };
    // Many texts are made into entries and sorted in a few runs side by
    // side, each on a thread of its own with its own collator, and the runs
    // are then merged, two at a time. A merge keeps the entries of the
    // earlier run before equal ones of the later run, so the result is the
    // one stable order of the whole list, as one sort would give it.
    constexpr size_t kTextsARun = 7500;
    const size_t runs = PartsFor(texts.size(), kTextsARun);
    std::vector<Entry> entries(texts.size());
    std::vector<size_t> bounds(runs + 1);
    for (size_t r = 0; r <= runs; ++r)
        bounds[r] = texts.size() * r / runs;
    std::atomic<bool> failed{false};
    RunPartsAtOnce(runs, [&](size_t run) {
        const UCollator* partCollator = run == 0 ? collator : Collators().Get(false);
        for (size_t i = bounds[run]; i < bounds[run + 1]; ++i) {
            if (!partCollator || failed.load(std::memory_order_relaxed) || !makeEntry(partCollator, i, entries[i])) {
                failed.store(true, std::memory_order_relaxed);
                return;
            }
        }
        std::stable_sort(entries.begin() + ptrdiff_t(bounds[run]), entries.begin() + ptrdiff_t(bounds[run + 1]), less);
    });
    if (failed.load())
        return SortByComparing(texts, equalToPrevious);
    while (bounds.size() > 2) {
        RunPartsAtOnce((bounds.size() - 1) / 2, [&](size_t pair) {
            std::inplace_merge(entries.begin() + ptrdiff_t(bounds[2 * pair]), entries.begin() + ptrdiff_t(bounds[2 * pair + 1]),
                               entries.begin() + ptrdiff_t(bounds[2 * pair + 2]), less);
        });
        std::vector<size_t> merged;
        for (size_t r = 0; r < bounds.size(); r += 2)
            merged.push_back(bounds[r]);
        if (merged.back() != bounds.back())
            merged.push_back(bounds.back());
        bounds = std::move(merged);
    }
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
