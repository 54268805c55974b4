// The four completion sets and the operations that fill, rebuild, change
// and read them.
#include "model/AutoComplete.h"

#include "foundation/AVLTree.h"
#include "model/InstalledArchive.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Collation.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace Tolvhus {

namespace {

int CompareCollated(const char16_t* a, const char16_t* b)
{
    return Platform::WcsColl(a, b);
}

// The texts already given to a completion tree, exactly as given: open
// addressing over one array of slots, the texts in another, so that an
// exact repeat costs one hash of its units and one look at a slot.
class GivenTexts {
public:
    bool Contains(const QString& text) const
    {
        if (m_slots.empty())
            return false;
        const uint64_t hash = Hash(text);
        for (size_t i = size_t(hash) & (m_slots.size() - 1);; i = (i + 1) & (m_slots.size() - 1)) {
            const Slot& slot = m_slots[i];
            if (slot.Text == kEmpty)
                return false;
            if (slot.Hash == hash && m_texts[slot.Text] == text)
                return true;
        }
    }
    // Adds a text the set does not hold.
    void Add(const QString& text)
    {
        if ((m_texts.size() + 1) * 2 > m_slots.size()) {
            std::vector<Slot> old = std::move(m_slots);
            m_slots.assign(old.empty() ? 64 : old.size() * 2, Slot());
            for (const Slot& slot : old) {
                if (slot.Text != kEmpty)
                    Place(slot);
            }
        }
        m_texts.push_back(text);
        Place(Slot{Hash(text), uint32_t(m_texts.size() - 1)});
    }
    void Clear()
    {
        m_slots = {};
        m_texts = {};
    }

private:
    static constexpr uint32_t kEmpty = 0xFFFFFFFFu;
    struct Slot {
        uint64_t Hash = 0;
        uint32_t Text = kEmpty;
    };
    static uint64_t Hash(const QString& text)
    {
        return std::hash<std::u16string_view>()(
            std::u16string_view(reinterpret_cast<const char16_t*>(text.constData()), size_t(text.size())));
    }
    void Place(const Slot& slot)
    {
        size_t i = size_t(slot.Hash) & (m_slots.size() - 1);
        while (m_slots[i].Text != kEmpty)
            i = (i + 1) & (m_slots.size() - 1);
        m_slots[i] = slot;
    }

    std::vector<Slot> m_slots;
    std::vector<QString> m_texts;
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
    GivenTexts given;

    void Add(const QString& text)
    {
        if (given.Contains(text))
            return;
        tree.Insert(text, nullptr);
        given.Add(text);
    }
    void Clear()
    {
        tree.RemoveAll();
        given.Clear();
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
