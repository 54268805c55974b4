// The four completion sets and the operations that fill, rebuild, change
// and read them.
#include "model/AutoComplete.h"

#include "foundation/AVLTree.h"
#include "model/InstalledArchive.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Collation.h"

#include <string_view>
#include <unordered_set>

namespace Tolvhus {

namespace {

int CompareCollated(const char16_t* a, const char16_t* b)
{
    return Platform::WcsColl(a, b);
}

// A hash of the text's units.
struct TextHash {
    size_t operator()(const QString& text) const noexcept
    {
        return std::hash<std::u16string_view>()(std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size())));
    }
};

// One completion set: the tree in the collated order, and in front of it
// the texts already given to the tree, exactly as given. Most persons
// repeat a text the set has already met (an archive holds far fewer
// surnames than persons), and an exact repeat is answered by one hash
// lookup instead of a collated comparison at every level of the tree. The
// tree holds a text comparing equal to each of them; any removal from the
// tree forgets them.
struct CompletionSet {
    CAVLTree tree{&CompareCollated};
    std::unordered_set<QString, TextHash> given;

    void Add(const QString& text)
    {
        if (given.count(text) != 0)
            return;
        tree.Insert(text, nullptr);
        given.insert(text);
    }
    void Clear()
    {
        tree.RemoveAll();
        given.clear();
    }
};

// Made on first use and kept for the whole run, so that the static
// initialisation order never matters.
CompletionSet& Surnames()
{
    static CompletionSet set;
    return set;
}

CompletionSet& Titles()
{
    static CompletionSet set;
    return set;
}

CompletionSet& Occupations()
{
    static CompletionSet set;
    return set;
}

CompletionSet& CausesOfDeath()
{
    static CompletionSet set;
    return set;
}

void AddIfNotEmpty(CompletionSet& set, const QString& text)
{
    if (!text.isEmpty())
        set.Add(text);
}

void Replace(CompletionSet& set, const QString& oldText, const QString& newText)
{
    const CStrings texts = set.tree.ToStrings();
    set.Clear();
    for (const QString& text : texts.GetList())
        if (text != oldText)
            set.Add(text);
    set.Add(newText);
}

} // namespace

void CPerson::AddToAutoCompleteLists() const
{
    AddIfNotEmpty(Surnames(), m_strSurnames);
    AddIfNotEmpty(Titles(), m_strTitle);
    AddIfNotEmpty(Occupations(), m_strOccupations);
}

void CPerson::AddCauseOfDeathToList() const
{
    AddIfNotEmpty(CausesOfDeath(), GetCauseOfDeath());
}

void ClearAutoCompleteLists()
{
    Surnames().Clear();
    Titles().Clear();
    Occupations().Clear();
    CausesOfDeath().Clear();
}

void RebuildNameCompletionLists()
{
    ClearAutoCompleteLists();
    const CPersons* persons = GetArchivePersons();
    if (!persons)
        return;
    for (const CPerson* person : *persons) {
        if (!person)
            continue;
        person->AddToAutoCompleteLists();
        person->AddCauseOfDeathToList();
    }
}

void ReplaceTitleCompletion(const QString& oldText, const QString& newText)
{
    Replace(Titles(), oldText, newText);
}

void ReplaceOccupationCompletion(const QString& oldText, const QString& newText)
{
    Replace(Occupations(), oldText, newText);
}

void ReplaceCauseOfDeathCompletion(const QString& oldText, const QString& newText)
{
    Replace(CausesOfDeath(), oldText, newText);
}

CStrings GetSurnameList()
{
    return Surnames().tree.ToStrings();
}

CStrings GetTitleList()
{
    return Titles().tree.ToStrings();
}

CStrings GetOccupationList()
{
    return Occupations().tree.ToStrings();
}

CStrings GetCausesOfDeath()
{
    return CausesOfDeath().tree.ToStrings();
}

int32_t GetTitleCount()
{
    return int32_t(Titles().tree.GetCount());
}

int32_t GetOccupationCount()
{
    return int32_t(Occupations().tree.GetCount());
}

int32_t GetCauseOfDeathCount()
{
    return int32_t(CausesOfDeath().tree.GetCount());
}

} // namespace Tolvhus
