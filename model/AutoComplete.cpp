// The four completion sets and the operations that fill, rebuild, change
// and read them.
#include "model/AutoComplete.h"

#include "foundation/AVLTree.h"
#include "model/DocumentHooks.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/Collation.h"

namespace Tolvhus {

namespace {

int CompareCollated(const char16_t* a, const char16_t* b)
{
    return Platform::WcsColl(a, b);
}

// Made on first use and kept for the whole run, so that the static
// initialisation order never matters.
CAVLTree& Surnames()
{
    static CAVLTree tree(&CompareCollated);
    return tree;
}

CAVLTree& Titles()
{
    static CAVLTree tree(&CompareCollated);
    return tree;
}

CAVLTree& Occupations()
{
    static CAVLTree tree(&CompareCollated);
    return tree;
}

CAVLTree& CausesOfDeath()
{
    static CAVLTree tree(&CompareCollated);
    return tree;
}

void AddIfNotEmpty(CAVLTree& tree, const QString& text)
{
    if (!text.isEmpty())
        tree.Insert(text, nullptr);
}

void Replace(CAVLTree& tree, const QString& oldText, const QString& newText)
{
    const CStrings texts = tree.ToStrings();
    tree.RemoveAll();
    for (const QString& text : texts.GetList())
        if (text != oldText)
            tree.Insert(text, nullptr);
    tree.Insert(newText, nullptr);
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
    Surnames().RemoveAll();
    Titles().RemoveAll();
    Occupations().RemoveAll();
    CausesOfDeath().RemoveAll();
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
    return Surnames().ToStrings();
}

CStrings GetTitleList()
{
    return Titles().ToStrings();
}

CStrings GetOccupationList()
{
    return Occupations().ToStrings();
}

CStrings GetCausesOfDeath()
{
    return CausesOfDeath().ToStrings();
}

int32_t GetTitleCount()
{
    return int32_t(Titles().GetCount());
}

int32_t GetOccupationCount()
{
    return int32_t(Occupations().GetCount());
}

int32_t GetCauseOfDeathCount()
{
    return int32_t(CausesOfDeath().GetCount());
}

} // namespace Tolvhus
