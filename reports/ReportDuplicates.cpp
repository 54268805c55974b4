/*
 * Finds pairs of persons who may be one and the same and lists them in a two-column table. Build
 * sorts the candidates into buckets by given name and by surname, then lets FindDuplicatesOf
 * compare each person with the buckets that the person's own names lead to, so that not everyone
 * has to be compared with everyone. Each person's names, dates and birth place are worked out once
 * per build and kept in m_pFound, beside the set of pairs already found. A missing name, date or
 * place does not count against a pair.
 */
#include "reports/ReportDuplicates.h"

#include "reports/ReportDuplicatesPages.h"

#include "app/Doc.h"
#include "dates/Calendar.h"
#include "dates/Date.h"
#include "foundation/AVLTree.h"
#include "foundation/Language.h"
#include "foundation/Registry.h"
#include "foundation/RichText.h"
#include "foundation/Strings.h"
#include "layout/Layout.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "model/Note.h"
#include "model/Person.h"
#include "model/Persons.h"

#include <cstdlib>
#include <functional>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Tolvhus {

// A person's data for comparison, copied out so that a match can be tested without going back to
// the person. The hashes describe the word lists as ParticularsOf filled them and would be wrong
// if a list were changed afterwards.
struct CReportDuplicates::Particulars {
    CStrings given;
    CStrings surnames;
    CDate birth;
    QString birthPlace;
    CDate death;
    int32_t sex = 0;
    // Hashes of the words joined: lists whose hashes differ are not equal.
    size_t givenHash = 0;
    size_t surnameHash = 0;
};

namespace {

using Particulars = CReportDuplicates::Particulars;

// Nothing separates the words, so the lists "ab, c" and "a, bc" both give abc. That only puts them
// in one bucket or lets them past the hash test; NameListsMatch still compares the lists word by
// word.
QString JoinedKey(const CStrings& words)
{
    return words.GetList().join(QString());
}

bool IsBornAfterDeath(const CDate& a, const CDate& b)
{
    const CCalendarSwedish swedish;
    const CDateDifference d = a.GetDifference(swedish, b);
    // Only the first day count is looked at, for a range too. The kinds None and AtMost fall to
    // the default and so never rule out a pair.
    switch (d.m_nKind) {
    case CDateDifference::Exact:
    case CDateDifference::AtLeast:
    case CDateDifference::Range:
    case CDateDifference::Approximate: return d.m_nTotalDays > 0;
    default: return false;
    }
}

bool NameListsMatch(const CStrings& x, const CStrings& y, bool all)
{
    // A person without names matches anyone on this point. The hash tests in FindDuplicatesOf must
    // make the same exception.
    if (x.IsEmpty() || y.IsEmpty())
        return true;
    // Here the same words must stand in the same order. Otherwise one common word is enough, so
    // Anna Maria matches Maria Elisabet.
    if (all)
        return x.GetList() == y.GetList();
    for (const QString& word : x)
        if (y.GetList().contains(word))
            return true;
    return false;
}

Particulars ParticularsOf(const CPerson* person, bool normalize)
{
    Particulars data;
    data.given = person->GetGivenNameWords(normalize, true);
    data.surnames = person->GetSurnameWords(normalize, true);
    data.birth = person->GetEventDate(6);
    data.birthPlace = person->GetEventPlaceName(6);
    data.death = person->GetEventDate(17);
    data.sex = person->GetSex();
    data.givenHash = qHash(JoinedKey(data.given));
    data.surnameHash = qHash(JoinedKey(data.surnames));
    return data;
}

// What a bucket's scan reads of each person, side by side in the bucket's
// order: the sex and name hashes that reject most others, and the rest.
struct BucketEntry {
    int32_t sex = 0;
    size_t givenHash = 0;
    size_t surnameHash = 0;
    // Points into the particulars map of the PairSet, whose elements stay in place when the map
    // grows. The entries must go when that map is cleared.
    const Particulars* data = nullptr;
};
using BucketParticulars = std::unordered_map<const CPersons*, std::vector<BucketEntry>>;

// Appends the person to the bucket of each key, making missing buckets;
// the buckets are kept in `owned` for the build, the person's particulars
// beside each bucket in `lists`.
void AddToNameBuckets(CPerson* person, const Particulars* data, const CStrings& words, CAVLTree& tree, bool all,
                      std::vector<std::unique_ptr<CPersons>>& owned, BucketParticulars& lists)
{
    const auto add = [&](const QString& key) {
        CPersons* bucket = nullptr;
        if (!tree.Lookup(key, bucket) || !bucket) {
            // The tree and the lists know a bucket only by its address. It is held through a
            // pointer in owned, so the address stays the same when the vector grows.
            owned.emplace_back(NewPersons());
            bucket = owned.back().get();
            tree.Insert(key, bucket);
        }
        // Bucket and list grow together, so entry i describes person i; FindDuplicatesOf reads
        // them by the same index.
        bucket->Add(person);
        lists[bucket].push_back(BucketEntry{data->sex, data->givenHash, data->surnameHash, data});
    };
    // When all words must match, the whole list is one key. Otherwise the person goes under each
    // word, and a person without words lands in no bucket. compareThrough in Build must form its
    // keys in the same way, or its lookups would miss.
    if (all) {
        add(JoinedKey(words));
        return;
    }
    for (const QString& word : words)
        add(word);
}

CText Bold(const QString& text)
{
    CText bold(text);
    for (uint32_t i = 0; i < bold.GetCount(); ++i)
        bold.ItemAt(i).SetBold(true);
    return bold;
}

} // namespace

// Working memory that outlives a single call of FindDuplicatesOf: the pairs already found and,
// during a build, the persons' data. Each pair is stored with the lower address first, so that A
// with B and B with A are one entry.
struct CReportDuplicates::PairSet {
    struct Hash {
        size_t operator()(const std::pair<const CPerson*, const CPerson*>& p) const
        {
            return std::hash<const void*>()(p.first) * 31 ^ std::hash<const void*>()(p.second);
        }
    };
    std::unordered_set<std::pair<const CPerson*, const CPerson*>, Hash> pairs;
    // Tells whether a call goes on with the same list of pairs as the one before; it is compared
    // as an address and never followed.
    const CDuplicateArray* array = nullptr;
    // The name words, dates and birth place of each person compared during
    // a build, worked out once.
    std::unordered_map<const CPerson*, Particulars> particulars;
    // Beside each name bucket, its persons' particulars, so that a bucket is
    // compared without looking its persons up.
    BucketParticulars buckets;
    // Set for the length of Build. Outside it the particulars are neither read nor filled, so each
    // call then sees the persons and options as they are.
    bool building = false;
};

QString TruncateText(const QString& text, int32_t n)
{
    // A cut text ends up longer than n by the three dots: with n = 200, a text of 201 characters
    // becomes 203, while one of 200 stays as it is.
    if (text.size() <= n)
        return text;
    return text.left(n) + QStringLiteral("...");
}

CReportDuplicates::CReportDuplicates() : m_pFound(std::make_unique<PairSet>())
{
    SetType(TypeDuplicates);
    m_nPersonFilter = FilterAll;
    m_nOrientation = 0;
    SetName(GetReportTypeName(TypeDuplicates, g_nProgramLanguage));
}

// Defined here, where PairSet is a complete type, which the owning pointer needs in order to
// delete it.
CReportDuplicates::~CReportDuplicates() = default;

void CReportDuplicates::LoadSettings(const QString& identity)
{
    LoadBaseSettings(identity);
    const QString section = GetSection();
    // The field's present value is handed over as the default for a setting that is not stored.
    const auto flag = [&](StringType<char16_t> name, uint8_t& value) {
        value = RegReadBool(section, name, value != 0) ? 1 : 0;
    };
    flag(MakeStringType(u"ShowPersonalNotes"), m_bShowPersonalNotes);
    flag(MakeStringType(u"ShowToDoNotes"), m_bShowToDoNotes);
    flag(MakeStringType(u"FirstNamesMustExist"), m_bFirstNamesMustExist);
    flag(MakeStringType(u"LastNamesMustExist"), m_bLastNamesMustExist);
    flag(MakeStringType(u"AllFirstNamesMustMatch"), m_bAllFirstNamesMustMatch);
    flag(MakeStringType(u"AllLastNamesMustMatch"), m_bAllLastNamesMustMatch);
    flag(MakeStringType(u"ExactSpelling"), m_bExactSpelling);
    flag(MakeStringType(u"ParentsMustMatch"), m_bParentsMustMatch);
    flag(MakeStringType(u"BirthDatesMustExist"), m_bBirthDatesMustExist);
    flag(MakeStringType(u"DeathDatesMustExist"), m_bDeathDatesMustExist);
    flag(MakeStringType(u"BirthPlacesMustMatch"), m_bBirthPlacesMustMatch);
    m_nDayTolerance = RegReadInt(section, MakeStringType(u"DayTolerance"), m_nDayTolerance);
    m_nAboutYearTolerance = RegReadInt(section, MakeStringType(u"AboutYearTolerance"), m_nAboutYearTolerance);
    // The report always covers every person.
    m_nPersonFilter = FilterAll;
}

void CReportDuplicates::SaveSettings()
{
    SaveBaseSettings();
    const QString section = GetSection();
    RegWriteBool(section, MakeStringType(u"ShowPersonalNotes"), m_bShowPersonalNotes != 0);
    RegWriteBool(section, MakeStringType(u"ShowToDoNotes"), m_bShowToDoNotes != 0);
    RegWriteBool(section, MakeStringType(u"FirstNamesMustExist"), m_bFirstNamesMustExist != 0);
    RegWriteBool(section, MakeStringType(u"LastNamesMustExist"), m_bLastNamesMustExist != 0);
    RegWriteBool(section, MakeStringType(u"AllFirstNamesMustMatch"), m_bAllFirstNamesMustMatch != 0);
    RegWriteBool(section, MakeStringType(u"AllLastNamesMustMatch"), m_bAllLastNamesMustMatch != 0);
    RegWriteBool(section, MakeStringType(u"ExactSpelling"), m_bExactSpelling != 0);
    RegWriteBool(section, MakeStringType(u"ParentsMustMatch"), m_bParentsMustMatch != 0);
    RegWriteBool(section, MakeStringType(u"BirthDatesMustExist"), m_bBirthDatesMustExist != 0);
    RegWriteBool(section, MakeStringType(u"DeathDatesMustExist"), m_bDeathDatesMustExist != 0);
    RegWriteBool(section, MakeStringType(u"BirthPlacesMustMatch"), m_bBirthPlacesMustMatch != 0);
    RegWriteInt(section, MakeStringType(u"DayTolerance"), m_nDayTolerance);
    RegWriteInt(section, MakeStringType(u"AboutYearTolerance"), m_nAboutYearTolerance);
}

bool CReportDuplicates::DeleteSettings()
{
    return CReport::DeleteSettings();
}

bool CReportDuplicates::EditProperties()
{
    // Copies just the options part of the report. The pages work on that copy, and the report is
    // unchanged until the sheet runs the lambda that copies it back.
    CReportDuplicatesOptions edited = *this;
    CReportSettingsDuplicatesContentsPage contents(edited);
    CReportSettingsDuplicatesRulesPage rules(edited);
    // The texts are fixed: the language box is disabled.
    return RunPropertiesSheet(false, false, m_nLanguage, {&contents, &rules},
                              [&] { static_cast<CReportDuplicatesOptions&>(*this) = edited; });
}

CStrings CReportDuplicates::GetGivenWords(const CPerson* person) const
{
    return person->GetGivenNameWords(!m_bExactSpelling, true);
}

CStrings CReportDuplicates::GetSurnameWords(const CPerson* person) const
{
    return person->GetSurnameWords(!m_bExactSpelling, true);
}

bool CReportDuplicates::IsCandidate(const CPerson* person) const
{
    if (!person)
        return false;
    // Each of the four options rejects a person who lacks the value it demands; with all of them
    // off, everyone passes.
    if (m_bFirstNamesMustExist && person->GetGivenNamesRichText().IsEmpty())
        return false;
    if (m_bLastNamesMustExist && person->GetSurnameText().IsEmpty())
        return false;
    if (m_bBirthDatesMustExist && person->GetEventDate(6).GetKind() == CDate::Empty)
        return false;
    if (m_bDeathDatesMustExist && person->GetEventDate(17).GetKind() == CDate::Empty)
        return false;
    return true;
}

bool CReportDuplicates::DatesMatch(const CDate& a, const CDate& b) const
{
    // A missing date contradicts nothing. The options that demand dates act in IsCandidate, not
    // here.
    if (a.GetKind() == CDate::Empty || b.GetKind() == CDate::Empty)
        return true;
    const CCalendarSwedish swedish;
    const CDateDifference d = a.GetDifference(swedish, b);
    switch (d.m_nKind) {
    case CDateDifference::None:
    case CDateDifference::AtMost: return true;
    case CDateDifference::Exact:
    case CDateDifference::AtLeast: return std::abs(int64_t(d.m_nTotalDays)) <= m_nDayTolerance;
    case CDateDifference::Range: {
        // The ends may come in either order. A range that includes 0 matches; otherwise the end
        // nearest to 0 decides. With a tolerance of 7 days both 5 to 20 and -20 to -5 match, with
        // a tolerance of 3 neither does.
        const int64_t lo = std::min<int64_t>(d.m_nTotalDays, d.m_nTotalDays2);
        const int64_t hi = std::max<int64_t>(d.m_nTotalDays, d.m_nTotalDays2);
        if (lo <= 0 && 0 <= hi)
            return true;
        return std::min(std::abs(lo), std::abs(hi)) <= m_nDayTolerance;
    }
    // Integer division drops the part years: with a tolerance of 1, a difference of 729 days
    // counts as 1 year and matches, while 730 days count as 2 and do not.
    case CDateDifference::Approximate: return std::abs(int64_t(d.m_nTotalDays)) / 365 <= m_nAboutYearTolerance;
    default: return false;
    }
}

const Particulars& CReportDuplicates::ParticularsOfOther(const CPerson* other, Particulars& fresh) const
{
    // Outside a build the result refers to the caller's fresh, so it lasts only as long as that
    // variable and until the next call that fills it. During a build it refers to the map and
    // lasts until the build ends.
    if (!m_pFound->building) {
        fresh = ParticularsOf(other, !m_bExactSpelling);
        return fresh;
    }
    auto found = m_pFound->particulars.find(other);
    if (found == m_pFound->particulars.end())
        found = m_pFound->particulars.emplace(other, ParticularsOf(other, !m_bExactSpelling)).first;
    return found->second;
}

bool CReportDuplicates::IsMatch(const CStrings& given, const CStrings& surnames, const CDate& birth,
                                const QString& birthPlace, const CDate& death, const CPerson* other) const
{
    if (!other)
        return false;
    Particulars fresh;
    return ParticularsMatch(given, surnames, birth, birthPlace, death, ParticularsOfOther(other, fresh));
}

bool CReportDuplicates::ParticularsMatch(const CStrings& given, const CStrings& surnames, const CDate& birth,
                                         const QString& birthPlace, const CDate& death, const Particulars& o) const
{
    // Every condition must hold and none has side effects: the cheap name
    // comparisons go before the date arithmetic.
    if (!NameListsMatch(given, o.given, m_bAllFirstNamesMustMatch != 0))
        return false;
    if (!NameListsMatch(surnames, o.surnames, m_bAllLastNamesMustMatch != 0))
        return false;
    if (!DatesMatch(birth, o.birth) || !DatesMatch(death, o.death))
        return false;
    // Tested both ways: if the two are one person, neither record's birth can come after the
    // other's death.
    if (IsBornAfterDeath(birth, o.death) || IsBornAfterDeath(o.birth, death))
        return false;
    // Places count only when both are given, and then the texts must be identical.
    if (m_bBirthPlacesMustMatch && !birthPlace.isEmpty() && !o.birthPlace.isEmpty() && birthPlace != o.birthPlace)
        return false;
    return true;
}

// Parents are judged by the same name, date and place rules as the persons themselves. Their sex
// and their own parents are not looked at, so the test does not climb further up.
bool CReportDuplicates::ParentsMatch(const CPerson* a, const CPerson* b) const
{
    // A missing parent on either side does not count against the pair.
    if (!a || !b)
        return true;
    return IsMatch(GetGivenWords(a), GetSurnameWords(a), a->GetEventDate(6), a->GetEventPlaceName(6),
                   a->GetEventDate(17), b);
}

void CReportDuplicates::FindDuplicatesOf(CPerson* person, const CPersons& others, CDuplicateArray& pairs)
{
    if (!person)
        return;
    // The set follows the pairs given; a new list starts it afresh.
    PairSet& found = *m_pFound;
    // Another list, or a count that no longer agrees with the set, means that the set does not
    // describe these pairs. It is then rebuilt from the list, so that pairs already there are not
    // added again.
    if (found.array != &pairs || found.pairs.size() != pairs.GetCount()) {
        found.pairs.clear();
        found.array = &pairs;
        for (uint32_t i = 0; i < pairs.GetCount(); ++i) {
            const CDuplicate& pair = pairs.GetAt(i);
            found.pairs.emplace(std::min<const CPerson*>(pair.m_pFirst, pair.m_pSecond),
                                std::max<const CPerson*>(pair.m_pFirst, pair.m_pSecond));
        }
    }
    // Kept apart from fresh below: outside a build self refers to own and must last through the
    // loop, while fresh is filled anew for each other person.
    Particulars own;
    const Particulars& self = ParticularsOfOther(person, own);
    const CStrings& given = self.given;
    const CStrings& surnames = self.surnames;
    const CPerson* father = m_bParentsMustMatch ? person->GetFather() : nullptr;
    const CPerson* mother = m_bParentsMustMatch ? person->GetMother() : nullptr;
    // A name bucket of this build has its persons' particulars beside it.
    const std::vector<BucketEntry>* known = nullptr;
    if (found.building) {
        // The entries are read by index, so they are used only if there is one for every person in
        // others. The whole selection, which Build passes for persons without names, is not a
        // bucket and has its data looked up person by person.
        const auto list = found.buckets.find(&others);
        if (list != found.buckets.end() && list->second.size() == others.GetCount())
            known = &list->second;
    }
    // The hash of no words: a list without words matches any list.
    const size_t noWords = qHash(JoinedKey(CStrings()));
    Particulars fresh;
    for (uint32_t i = 0; i < others.GetCount(); ++i) {
        CPerson* other = others.GetAt(i);
        if (!other || other == person)
            continue;
        // What is known of the other without touching its record: the sex,
        // and lists of words that cannot be equal where all must match.
        BucketEntry entry;
        if (known) {
            entry = (*known)[i];
        } else {
            entry.data = &ParticularsOfOther(other, fresh);
            entry = BucketEntry{entry.data->sex, entry.data->givenHash, entry.data->surnameHash, entry.data};
        }
        // Unlike names and dates, sex has no value that matches all the others: the two must be
        // equal.
        if (entry.sex != self.sex)
            continue;
        // The hashes may reject only when both sides have words, since a list without words
        // matches anything. Equal hashes prove nothing, so ParticularsMatch still compares the
        // lists.
        if (m_bAllFirstNamesMustMatch && !given.IsEmpty() && entry.givenHash != noWords
            && entry.givenHash != self.givenHash)
            continue;
        if (m_bAllLastNamesMustMatch && !surnames.IsEmpty() && entry.surnameHash != noWords
            && entry.surnameHash != self.surnameHash)
            continue;
        const Particulars& o = *entry.data;
        if (!ParticularsMatch(given, surnames, self.birth, self.birthPlace, self.death, o))
            continue;
        // Left until the pair has passed everything else, as it can mean two more full
        // comparisons.
        if (m_bParentsMustMatch
            && (!ParentsMatch(father, other->GetFather()) || !ParentsMatch(mother, other->GetMother())))
            continue;
        const std::pair<const CPerson*, const CPerson*> key(std::min<const CPerson*>(person, other),
                                                             std::max<const CPerson*>(person, other));
        // Two persons who share several words meet in several buckets, and again when the other
        // one's turn comes. Only the first meeting is added.
        if (!found.pairs.insert(key).second)
            continue;
        // The capacity doubles, so that many pairs are added in linear time.
        if (pairs.GetCount() == pairs.GetCapacity()) {
            // The second call brings the count back, so that Add puts the new pair right after the
            // last real one: a full list of 16 goes to 32 and back to 16.
            const uint32_t count = pairs.GetCount();
            pairs.SetSize(count < 8 ? 16 : count * 2);
            pairs.SetSize(count);
        }
        pairs.Add(CDuplicate{person, other});
    }
}

void CReportDuplicates::Build(CLayout* layout, CPersons* selected)
{
    CLayoutParagraph* title = NewLayoutParagraph(m_strName);
    title->SetBold(true);
    title->SetFontName(m_strFontFace);
    // Integer arithmetic: size 10 gives 70 / 4 = 17.
    title->SetFontSize(m_nFontSize * 7 / 4);
    layout->AddElement(title);
    layout->AddEmptyParagraphs(2, false);

    const uint32_t count = selected ? selected->GetCount() : 0;
    const std::unique_ptr<CAVLTree> givenTree = NewAVLTree(true, false);
    const std::unique_ptr<CAVLTree> surnameTree = NewAVLTree(true, false);
    std::vector<std::unique_ptr<CPersons>> buckets;
    CDuplicateArray pairs;
    m_pFound->pairs.clear();
    m_pFound->array = nullptr;
    m_pFound->particulars.clear();
    m_pFound->buckets.clear();
    // Must be set before the buckets are filled. Their entries keep pointers to what
    // ParticularsOfOther returns, which would otherwise be a local variable of the loop.
    m_pFound->building = true;
    // Empties the shared state however Build is left, by an exception too. Being declared after
    // pairs and buckets, it runs before they are destroyed. The address in array must not outlive
    // its list, since a later list could get the same address and be taken for it.
    struct Finish {
        PairSet& set;
        ~Finish()
        {
            set.building = false;
            set.particulars.clear();
            set.buckets.clear();
            set.pairs.clear();
            set.array = nullptr;
        }
    } finish{*m_pFound};

    SetStep(count, QStringLiteral("Förbereder data"));
    for (uint32_t i = 0; i < count; ++i) {
        SetProgress(i);
        if (IsCancelled())
            break;
        CPerson* person = selected->GetAt(i);
        if (!IsCandidate(person))
            continue;
        // Only there to satisfy the call: during a build the result lies in the map.
        Particulars unused;
        const Particulars& data = ParticularsOfOther(person, unused);
        AddToNameBuckets(person, &data, data.given, *givenTree, m_bAllFirstNamesMustMatch != 0, buckets,
                         m_pFound->buckets);
        AddToNameBuckets(person, &data, data.surnames, *surnameTree, m_bAllLastNamesMustMatch != 0, buckets,
                         m_pFound->buckets);
    }

    const auto compareThrough = [&](CPerson* person, const CStrings& words, const CAVLTree& tree, bool all) {
        const auto compare = [&](const QString& key) {
            CPersons* bucket = nullptr;
            if (tree.Lookup(key, bucket) && bucket)
                FindDuplicatesOf(person, *bucket, pairs);
        };
        if (all) {
            compare(JoinedKey(words));
            return;
        }
        for (const QString& word : words)
            compare(word);
    };
    if (!IsCancelled())
        SetStep(count, QStringLiteral("Jämför personer"));
    for (uint32_t i = 0; i < count && !IsCancelled(); ++i) {
        SetProgress(i);
        if (IsCancelled())
            break;
        CPerson* person = selected->GetAt(i);
        if (!IsCandidate(person))
            continue;
        Particulars unused;
        const Particulars& data = ParticularsOfOther(person, unused);
        // One way in is chosen for each person: the given names if there are any, else the
        // surnames, else the whole selection. A person with given names may miss someone without
        // them here, but that pair can still turn up when the other one's turn comes and the
        // search goes by surname or through everyone.
        if (!data.given.IsEmpty()) {
            compareThrough(person, data.given, *givenTree, m_bAllFirstNamesMustMatch != 0);
        } else if (!m_bFirstNamesMustExist) {
            if (!data.surnames.IsEmpty())
                compareThrough(person, data.surnames, *surnameTree, m_bAllLastNamesMustMatch != 0);
            else if (!m_bLastNamesMustExist)
                FindDuplicatesOf(person, *selected, pairs);
        }
    }

    // After a cancel the table is left out, but the total below is still written, with the pairs
    // found so far.
    if (!IsCancelled()) {
        std::unique_ptr<CLayoutTable> table(NewLayoutTable());
        table->m_nCellPadding = m_nFontSize;
        table->AddText(0, 0, Bold(QStringLiteral("Person")));
        table->AddText(0, 1, Bold(QStringLiteral("Möjlig dubblett")));
        CLayoutTable* filled = table.get();
        // Ownership passes to the layout here, and the rows are then filled through the bare
        // pointer.
        layout->AddElement(table.release(), false);
        int32_t row = 1;
        const CPerson* previous = nullptr;
        for (uint32_t i = 0; i < pairs.GetCount(); ++i) {
            const CDuplicate& pair = pairs.GetAt(i);
            // Build searches for one person at a time, so the pairs of a person lie next to each
            // other and the name in the first column is written only at the first of them.
            const bool newFirst = pair.m_pFirst != previous;
            if (newFirst)
                filled->AddText(row, 0, pair.m_pFirst->GetDisplayNameWithDates(4));
            filled->AddText(row, 1, pair.m_pSecond->GetDisplayNameWithDates(4));
            previous = pair.m_pFirst;
            ++row;
            const CPerson* first = newFirst ? pair.m_pFirst : nullptr;
            // Both calls move row past what they write. If the first pair has both kinds of notes,
            // the names stand in row 1, the personal notes in 2, the to-do notes in 5, with 3, 4
            // and 6 blank, and the next pair starts in row 7.
            if (m_bShowPersonalNotes)
                WriteNotesRows(filled, row, first, pair.m_pSecond);
            if (m_bShowToDoNotes)
                WriteToDoRows(filled, row, first, pair.m_pSecond);
            filled->AddText(row, 0, QStringLiteral(" "));
            ++row;
        }
    }

    layout->AddEmptyParagraphs(2, false);
    layout->AddElement(
        NewLayoutParagraph(QStringLiteral("Totalt antal möjliga dubbletter: ") + QString::number(pairs.GetCount())));
}

void CReportDuplicates::WriteNotesRows(CLayoutTable* table, int32_t& row, const CPerson* first,
                                       const CPerson* second) const
{
    // first is null when the person was already named for an earlier pair; the note is then not
    // repeated either.
    const QString a = first ? first->GetNote().GetSingleLineText(NoteBoth) : QString();
    const QString b = second ? second->GetNote().GetSingleLineText(NoteBoth) : QString();
    // With nothing to show on either side, row stays where it is and no blank row is left behind.
    if (a.isEmpty() && b.isEmpty())
        return;
    table->AddText(row, 0, TruncateText(a, 200));
    table->AddText(row, 1, TruncateText(b, 200));
    table->AddText(row + 1, 0, QStringLiteral(" "));
    row += 2;
}

void CReportDuplicates::WriteToDoRows(CLayoutTable* table, int32_t& row, const CPerson* first,
                                      const CPerson* second) const
{
    const QString a = first ? first->GetToDoNote().GetSingleLineText(NoteBoth) : QString();
    const QString b = second ? second->GetToDoNote().GetSingleLineText(NoteBoth) : QString();
    if (a.isEmpty() && b.isEmpty())
        return;
    // The blank row comes before the texts here and after them in WriteNotesRows; each takes two
    // rows.
    table->AddText(row, 0, QStringLiteral(" "));
    table->AddText(row + 1, 0, TruncateText(a, 200));
    table->AddText(row + 1, 1, TruncateText(b, 200));
    row += 2;
}

} // namespace Tolvhus
