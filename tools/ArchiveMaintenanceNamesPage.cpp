/*
 * Rewrites the letter case of a name field for a set of persons. A button's command calls Convert,
 * which picks the collection and hands it to ConvertGivenNames or ConvertSurnames; both go through
 * ConvertField, which splits each text with SplitWords and passes the word positions on to
 * ConvertWordCase. Afterwards the completion lists are rebuilt and the views told that texts
 * changed.
 */
#include "tools/ArchiveMaintenanceNamesPage.h"

#include "app/Doc.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "model/AutoComplete.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "tools/ToolIds.h"

#include <QAbstractButton>
#include <QChar>

#include <algorithm>

namespace Tolvhus {

CArchiveMaintenanceNamesPage::CArchiveMaintenanceNamesPage() : CPropertyPage(IDD_MAINTENANCE_NAMES_PAGE)
{
    // A word-end character of 0 converts each word of the field; '*' restricts the change to the
    // words that end in it.
    MapCommand(IDC_MAINTENANCE_GIVEN_UPPER, [this] { Convert(false, ModeUpper, 0); });
    MapCommand(IDC_MAINTENANCE_GIVEN_LOWER, [this] { Convert(false, ModeCapitalised, 0); });
    MapCommand(IDC_MAINTENANCE_CALL_UPPER, [this] { Convert(false, ModeUpper, u'*'); });
    MapCommand(IDC_MAINTENANCE_CALL_LOWER, [this] { Convert(false, ModeCapitalised, u'*'); });
    MapCommand(IDC_MAINTENANCE_SURNAMES_UPPER, [this] { Convert(true, ModeUpper, 0); });
    MapCommand(IDC_MAINTENANCE_SURNAMES_LOWER, [this] { Convert(true, ModeCapitalised, 0); });
}

bool CArchiveMaintenanceNamesPage::OnInitDialog()
{
    if (auto* all = GetDlgItemAs<QAbstractButton>(int(IDC_MAINTENANCE_ALL_PERSONS)))
        all->setChecked(true);
    // The last search result can be chosen only when there is one and it holds at least one
    // person.
    if (QWidget* last = GetDlgItem(int(IDC_MAINTENANCE_LAST_RESULT))) {
        const CPersons* result = GetSearchResult();
        last->setEnabled(result && !result->IsEmpty());
    }
    return true;
}

void CArchiveMaintenanceNamesPage::Convert(bool surnames, int mode, char16_t wordEnd)
{
    auto* all = GetDlgItemAs<QAbstractButton>(int(IDC_MAINTENANCE_ALL_PERSONS));
    // If the button is missing from the template, the conversion applies to all persons.
    CPersons* persons = (all == nullptr || all->isChecked()) ? GetPersons() : GetSearchResult();
    {
        CWaitCursor wait;
        RunGuarded([&] {
            if (persons) {
                if (surnames)
                    ConvertSurnames(*persons, mode, wordEnd);
                else
                    ConvertGivenNames(*persons, mode, wordEnd);
                // Must follow the conversion, since the lists are to offer the names in their new
                // spelling.
                RebuildNameCompletionLists();
                ShowInfoBoxFor(this, LoadResString(IDS_CONVERSION_DONE));
            }
        });
    }
    // Stands outside the guarded call, so it depends only on a document being open, not on how the
    // conversion ended.
    if (CDoc* doc = GetDoc()) {
        doc->UpdateAllViewsWithHint(nullptr, HintTextsChanged, nullptr);
        doc->SetModifiedFlag(true);
    }
}

namespace {

// Get and Set choose the field, so given names and surnames share one loop. The two arrays are
// reused from person to person because SplitWords empties them first. Trimming comes last: the
// word positions count from the start of the untrimmed text.
template <typename Get, typename Set>
void ConvertField(CPersons& persons, int mode, char16_t wordEnd, Get get, Set set)
{
    CArray<uint32_t> starts;
    CArray<uint32_t> lengths;
    for (CPerson* person : persons) {
        if (!person)
            continue;
        const QString text = get(*person);
        CArchiveMaintenanceNamesPage::SplitWords(text, starts, lengths);
        set(*person, CArchiveMaintenanceNamesPage::ConvertWordCase(text, starts, lengths, mode, wordEnd).trimmed());
    }
}

} // namespace

void CArchiveMaintenanceNamesPage::ConvertGivenNames(CPersons& persons, int mode, char16_t wordEnd)
{
    ConvertField(
        persons, mode, wordEnd, [](const CPerson& p) { return p.GetGivenNames(); },
        [](CPerson& p, const QString& text) { p.SetGivenNames(text); });
}

void CArchiveMaintenanceNamesPage::ConvertSurnames(CPersons& persons, int mode, char16_t wordEnd)
{
    ConvertField(
        persons, mode, wordEnd, [](const CPerson& p) { return p.GetSurnames(); },
        [](CPerson& p, const QString& text) { p.SetSurnames(text); });
}

// The ranges leave gaps for the digits (0x30 to 0x39), for '*' (0x2A) and for the ASCII letters.
// Above 0x7E only the five listed characters separate, so letters such as 'å' belong to words.
// Control characters below 0x20, the tab among them, do not separate either.
bool CArchiveMaintenanceNamesPage::IsWordSeparator(char16_t c)
{
    return (c >= 0x20 && c <= 0x29) || (c >= 0x2B && c <= 0x2F) || (c >= 0x3A && c <= 0x40) ||
           (c >= 0x5B && c <= 0x60) || (c >= 0x7B && c <= 0x7E) || c == 0xA3 || c == 0xA4 || c == 0xA7 ||
           c == 0xA8 || c == 0xBD;
}

// For "Anna-Lisa* Maria" the words are (0, 4), (5, 5) and (11, 5): the hyphen and the blank
// separate, and the '*' counts in the length of the second word.
void CArchiveMaintenanceNamesPage::SplitWords(const QString& text, CArray<uint32_t>& starts,
                                              CArray<uint32_t>& lengths)
{
    starts.SetSize(0);
    lengths.SetSize(0);
    uint32_t start = 0;
    const auto count = uint32_t(text.size());
    for (uint32_t i = 0; i < count; ++i) {
        if (!IsWordSeparator(text.at(i).unicode()))
            continue;
        // Adjoining separators give no empty word: in "A, B" the blank at 2 finds start already at
        // 2, so only (0, 1) and (3, 1) are stored.
        if (i > start) {
            starts.Add(start);
            lengths.Add(i - start);
        }
        start = i + 1;
    }
    // The last word has no separator after it and is stored here.
    if (count > start) {
        starts.Add(start);
        lengths.Add(count - start);
    }
}

// Changes only the listed words and keeps everything between them. With '*' as word end,
// "Anna-Lisa* Maria" in upper case becomes "Anna-LISA* Maria".
QString CArchiveMaintenanceNamesPage::ConvertWordCase(const QString& text, const CArray<uint32_t>& starts,
                                                      const CArray<uint32_t>& lengths, int mode, char16_t wordEnd)
{
    QString result = text;
    const uint32_t words = std::min(starts.GetCount(), lengths.GetCount());
    for (uint32_t w = 0; w < words; ++w) {
        const qsizetype start = starts[w];
        const qsizetype length = lengths[w];
        // Skips positions that do not fit the text; it also keeps the look at the last character
        // below within bounds.
        if (length == 0 || start + length > result.size())
            continue;
        if (wordEnd != 0 && result.at(start + length - 1).unicode() != wordEnd)
            continue;
        for (qsizetype i = start; i < start + length; ++i) {
            const QChar c = result.at(i);
            // One character replaces one character, so the length stays the same and the starts of
            // the later words remain valid.
            result[i] = (mode == ModeUpper || i == start) ? c.toUpper() : c.toLower();
        }
    }
    return result;
}

} // namespace Tolvhus
