// The page "Namn" of the archive maintenance: rewrites the letter case of all
// given names, of the call names only (the words ending in '*'), or of all
// surnames, for every person or for the last search result, at once and
// without undo.
#pragma once

#include "foundation/Array.h"
#include "platform/PropertySheet.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CPersons;

class CArchiveMaintenanceNamesPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    // Mode 0 writes every letter of a word in upper case; mode 1 the first
    // letter in upper case and the others in lower case.
    enum : int { ModeUpper = 0, ModeCapitalised = 1 };

    CArchiveMaintenanceNamesPage();

    // Convert that field of every person of the collection; with a word-end
    // character other than 0 only the words ending in it change. White
    // space at both ends of the field goes in any case.
    static void ConvertGivenNames(CPersons& persons, int mode, char16_t wordEnd);
    static void ConvertSurnames(CPersons& persons, int mode, char16_t wordEnd);

    // The words of a text: their starts and lengths. Blanks and 36 other
    // punctuation characters separate words; '*' belongs to a word.
    static void SplitWords(const QString& text, CArray<uint32_t>& starts, CArray<uint32_t>& lengths);
    static bool IsWordSeparator(char16_t c);
    static QString ConvertWordCase(const QString& text, const CArray<uint32_t>& starts,
                                   const CArray<uint32_t>& lengths, int mode, char16_t wordEnd);

protected:
    bool OnInitDialog() override;

private:
    // The six buttons: the field (given names or surname), the mode and the
    // word-end character.
    void Convert(bool surnames, int mode, char16_t wordEnd);
};

} // namespace Tolvhus
