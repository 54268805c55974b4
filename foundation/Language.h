// The language of an output (report, web site, date text) and the lookup of
// its words in the word table.
#pragma once

#include "foundation/RichText.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

// The program's interface language id: 1053 (Swedish) until start-up reads
// the interface language from the resources, then 1053 or 1033 (English).
extern int32_t g_nProgramLanguage;

class CLanguage {
public:
    enum : int32_t {
        English = 1033,
        Swedish = 1053,
        NorwegianBokmal = 1044,
        NorwegianNynorsk = 2068,
        Danish = 1030,
        Finnish = 1035,
    };

    CLanguage() = default;
    explicit CLanguage(int32_t nLanguage) : m_nLanguage(nLanguage) {}

    // The language id; 0 stands for the program's interface language.
    int32_t GetLanguage() const { return m_nLanguage; }
    void SetLanguage(int32_t nLanguage) { m_nLanguage = nLanguage; }

    // The column of the word table that a language id selects; any id
    // without a column of its own selects English (0).
    static int32_t GetColumn(int32_t nLanguage);

    // The word as it stands in the table, empty for a word without text.
    QString GetRawWord(int32_t nWord) const;
    QString GetRawWordLowerFirst(int32_t nWord) const;
    // As the raw lookups, but "??????" for a word without text.
    QString GetWord(int32_t nWord) const;
    QString GetWordLowerFirst(int32_t nWord) const;

    // The word with its "%1" (and "%2") replaced; "??????" for a word without text.
    QString FormatWord(int32_t nWord, const QString& strText) const;
    QString FormatWord2(int32_t nWord, const QString& strText1, const QString& strText2) const;
    QString FormatWordInt(int32_t nWord, int32_t nValue) const;
    QString FormatWordLowerFirstInt(int32_t nWord, int32_t nValue) const;
    // The word's text around "%1" as runs with nothing set, the rich text in
    // between, merged at the seams; a single run "??????" for a word without text.
    CText FormatWordRich(int32_t nWord, const CText& text) const;

    static const QString& MissingWord();

private:
    int32_t m_nLanguage = 0;
};

} // namespace Tolvhus
