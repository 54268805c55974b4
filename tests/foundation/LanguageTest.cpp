/*
 * Checks how words are read from the translation table by row and language, both through CLanguage
 * and directly by cell. A language id picks the column, id 0 hands the choice to
 * g_nProgramLanguage, and an empty cell comes out of GetWord as question marks while GetRawWord
 * leaves it empty. The expectations name rows by number, so moving a row in the table breaks them.
 * g_nProgramLanguage is shared by the whole process, so a test that changes it does so inside a
 * scope with a guard.
 */
#include "foundation/Language.h"
#include "foundation/WordTable.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

// Restores the program's language after a test that changes it.
class ProgramLanguageGuard {
public:
    // The old value is saved in the initializer list, which runs before the body overwrites the
    // global.
    explicit ProgramLanguageGuard(int32_t nLanguage) : m_nSaved(g_nProgramLanguage) { g_nProgramLanguage = nLanguage; }
    // Runs on each way out of the scope, so a test that stops early still leaves the global as it
    // was.
    ~ProgramLanguageGuard() { g_nProgramLanguage = m_nSaved; }

private:
    int32_t m_nSaved;
};

QString Q(const char* utf8)
{
    // Takes a run-time pointer, such as the char fields of the case tables, where QStringLiteral
    // needs a literal. The bytes must be UTF-8 for Å, Ø and the like to come out right.
    return QString::fromUtf8(utf8);
}

} // namespace

TEST(Language, ProgramLanguageStartsSwedish)
{
    // Holds only while no test that ran earlier in the process has left another language behind.
    EXPECT_EQ(g_nProgramLanguage, 1053);
}

TEST(Language, EveryIdSelectsItsColumn)
{
    const struct {
        int32_t id;
        const char* children;   // row 44
        const char* dead;       // row 73
    } cases[] = {
        {1033, "Children", "Dead"},
        {1053, "Barn", "Död"},
        {1044, "Barn", "Død"},
        {2068, "Barn", "Død"},
        {1030, "Børn", "Død"},
        {1035, "Lapset", "Kuollut"},
        {1040, "Children", "Dead"},     // Italian: no column of its own
        {1031, "Children", "Dead"},
        {-1, "Children", "Dead"},
        {2057, "Children", "Dead"},     // British English
    };
    for (const auto& c : cases) {
        const CLanguage lang(c.id);
        EXPECT_EQ(lang.GetWord(44), Q(c.children)) << c.id;
        EXPECT_EQ(lang.GetWord(73), Q(c.dead)) << c.id;
    }
    // Words that tell the Norwegian written forms apart.
    EXPECT_EQ(CLanguage(1044).GetWord(80), Q("Etterkommere"));
    // 1044 is 0x414 and 2068 is 0x814: one primary language with two sublanguages. The column must
    // therefore be chosen by the whole id, not by its low bits.
    EXPECT_EQ(CLanguage(2068).GetWord(80), Q("Etterkommare"));
    EXPECT_EQ(CLanguage(1044).GetWord(34), Q("Født"));
    EXPECT_EQ(CLanguage(2068).GetWord(34), Q("Fødd"));
}

TEST(Language, IdZeroReadsTheProgramLanguage)
{
    {
        ProgramLanguageGuard guard(1053);
        EXPECT_EQ(CLanguage(0).GetWord(2), Q("Ålder"));
        EXPECT_EQ(CLanguage(0).GetWordLowerFirst(2), Q("ålder"));
        EXPECT_EQ(CLanguage().GetWord(44), Q("Barn"));
    }
    {
        ProgramLanguageGuard guard(1033);
        EXPECT_EQ(CLanguage(0).GetWord(2), Q("Age"));
        // An explicit id is not affected by the program's language.
        EXPECT_EQ(CLanguage(1053).GetWord(2), Q("Ålder"));
    }
    {
        // With 0 in the global too there is nothing left to follow, and the answer is Swedish, not
        // the English that unknown ids such as 1031 get.
        ProgramLanguageGuard guard(0);
        EXPECT_EQ(CLanguage(0).GetWord(2), Q("Ålder"));
    }
}

// Three kinds of row are told apart: empty rows inside the table, the row where the table ends,
// and rows beyond either end. Large rows also probe the index arithmetic: 0x2AAAAAAB * 6 is 2^32 +
// 2, which would wrap to cell 2 in 32 bits, and INT32_MIN * 6 would wrap to 0. Both would land in
// row 0 and give another language's word instead of the English one.
TEST(Language, NumbersOutsideTheTable)
{
    for (int32_t id : {1033, 1053, 1044, 2068, 1030, 1035}) {
        const CLanguage lang(id);
        for (int32_t row : {216, 220, 225}) {
            EXPECT_TRUE(lang.GetRawWord(row).isEmpty()) << id << " " << row;
            EXPECT_EQ(lang.GetWord(row), QStringLiteral("??????")) << id << " " << row;
            // An empty word gives the bare question marks, with the value to insert dropped.
            EXPECT_EQ(lang.FormatWord(row, QStringLiteral("x")), QStringLiteral("??????"));
            EXPECT_EQ(lang.FormatWordInt(row, 3), QStringLiteral("??????"));
            EXPECT_EQ(lang.FormatWordLowerFirstInt(row, 3), QStringLiteral("??????"));
            EXPECT_EQ(lang.FormatWord2(row, QStringLiteral("x"), QStringLiteral("y")), QStringLiteral("??????"));
        }
        // Far past the table, and negative rows, read the first English word.
        for (int32_t row : {300, -1, -300, INT32_MIN, INT32_MAX, 0x2AAAAAAB})
            EXPECT_EQ(lang.GetWord(row), QStringLiteral("Adopted")) << id << " " << row;
    }
    // Row 226: its first two cells are empty, the rest lie past the table.
    EXPECT_EQ(CLanguage(1033).GetWord(226), QStringLiteral("??????"));
    EXPECT_EQ(CLanguage(1053).GetWord(226), QStringLiteral("??????"));
    EXPECT_EQ(CLanguage(1044).GetWord(226), QStringLiteral("Adopted"));
    EXPECT_EQ(CLanguage(1035).GetWord(226), QStringLiteral("Adopted"));
    // With six columns to a row, the Swedish cell of row 226 is 226 * 6 + 1 = 1357, the last in
    // the table. Cell 1358 and cell -1 both fall back to the first cell, "Adopted", hence the
    // length 7.
    EXPECT_EQ(GetWordTableCell(1357).GetLength(), 0);
    EXPECT_EQ(GetWordTableCell(1358).GetLength(), 7);
    EXPECT_EQ(GetWordTableCell(-1).GetLength(), 7);
}

TEST(Language, EveryWordHasTextInTheFiveOfferedLanguages)
{
    // Finnish is left out, since its column has empty cells, lone question marks and a trailing
    // space, each of which would fail here.
    for (int32_t id : {1033, 1053, 1044, 2068, 1030}) {
        const CLanguage lang(id);
        for (int32_t row = 0; row < WordTableWordCount; ++row) {
            const QString word = lang.GetRawWord(row);
            EXPECT_FALSE(word.isEmpty()) << id << " " << row;
            EXPECT_NE(word, QStringLiteral("?")) << id << " " << row;
            EXPECT_EQ(word, word.trimmed()) << id << " " << row;
            // A translation keeps the English word's placeholders.
            const QString english = CLanguage(1033).GetRawWord(row);
            // A lost placeholder gives no error when formatting: the value just disappears from
            // the text. Comparing counts with the English word catches it.
            EXPECT_EQ(word.count(QStringLiteral("%1")), english.count(QStringLiteral("%1"))) << id << " " << row;
            EXPECT_EQ(word.count(QStringLiteral("%2")), english.count(QStringLiteral("%2"))) << id << " " << row;
        }
    }
}

TEST(Language, FinnishColumnHasItsKnownGaps)
{
    const CLanguage finnish(1035);
    EXPECT_EQ(finnish.GetWord(20), QStringLiteral("?"));
    EXPECT_EQ(finnish.GetWord(203), QStringLiteral("?"));
    EXPECT_EQ(finnish.GetWord(71), QStringLiteral("??????"));
    EXPECT_TRUE(finnish.GetRawWord(165).isEmpty());
    EXPECT_EQ(finnish.GetRawWord(6), Q("On %1 "));
    EXPECT_EQ(finnish.GetRawWord(97), QStringLiteral("%"));
    // A word that lacks its placeholder comes back as it stands.
    EXPECT_EQ(finnish.FormatWord(97, QStringLiteral("Anna")), QStringLiteral("%"));
    int nQuestion = 0, nEmpty = 0;
    for (int32_t row = 0; row < WordTableWordCount; ++row) {
        const QString word = finnish.GetRawWord(row);
        nQuestion += word == QStringLiteral("?");
        nEmpty += word.isEmpty();
    }
    EXPECT_EQ(nQuestion, 62);
    EXPECT_EQ(nEmpty, 15);
}

TEST(Language, SwedishWordsAsTheyStand)
{
    const CLanguage swedish(1053);
    const struct {
        int32_t row;
        const char* text;
    } cases[] = {
        {0, "Adopterad"},
        {20, "och"},
        {55, "Hallvsysslingar (halvtremänningar)"},
        {56, "Bryllingar (fyrmänning)"},
        {129, "Januari"},
        {140, "December"},
        {186, "Maka"},
        {187, "Make"},
        {202, "Makan"},
        {203, "Maken"},
        {213, "Kvinnornas ålder vid första äktenskapet"},
        {215, "Årtal"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(swedish.GetRawWord(c.row), Q(c.text)) << c.row;
}

TEST(Language, DuplicateRowsAgreeInEveryLanguage)
{
    // Entry m is the other row holding month m, counted from January = 0: January is in rows 129
    // and 108, December in rows 140 and 79. Sorted, these rows follow the English month names,
    // from April in 21 to September in 178.
    const int32_t alphabeticMonths[12] = {108, 99, 114, 21, 121, 110, 109, 22, 178, 152, 147, 79};
    for (int32_t id : {1033, 1053, 1044, 2068, 1030}) {
        const CLanguage lang(id);
        for (int m = 0; m < 12; ++m)
            EXPECT_EQ(lang.GetRawWord(129 + m), lang.GetRawWord(alphabeticMonths[m])) << id << " " << m;
        EXPECT_EQ(lang.GetRawWord(154), lang.GetRawWord(155)) << id;
        EXPECT_EQ(lang.GetRawWord(198), lang.GetRawWord(199)) << id;
    }
}

TEST(Language, FormattingInsertsValues)
{
    const CLanguage swedish(1053), english(1033), danish(1030), finnish(1035);
    EXPECT_EQ(swedish.FormatWordInt(5, 42), Q("42 år"));
    EXPECT_EQ(swedish.FormatWordInt(5, -7), Q("-7 år"));
    EXPECT_EQ(swedish.FormatWord2(65, QStringLiteral("1850"), QStringLiteral("1860")), Q("mellan 1850 och 1860"));
    EXPECT_EQ(finnish.FormatWord2(65, QStringLiteral("1850"), QStringLiteral("1860")), Q("1850 ja 1860 välillä"));
    EXPECT_EQ(english.FormatWordLowerFirstInt(165, 10), Q("persons that were at least 10 years"));
    EXPECT_EQ(swedish.FormatWordLowerFirstInt(6, 3), Q("är 3"));
    EXPECT_EQ(danish.FormatWord(35, QStringLiteral("Ribe")), Q("Født i Ribe"));
    // A null string is inserted as empty text, so the space before the placeholder remains at the
    // end.
    EXPECT_EQ(swedish.FormatWord(19, QString()), Q("Ana till "));
    // Inserts are not searched again for the first placeholder...
    EXPECT_EQ(swedish.FormatWord(62, QStringLiteral("%1")), Q("omkring %1"));
    // ...but the second placeholder is looked for in the whole result, so a
    // "%2" in the first insert takes the second insert.
    EXPECT_EQ(swedish.FormatWord2(68, QStringLiteral("a%2"), QStringLiteral("b")), Q("från ab till %2"));
    // The first placeholder is already dealt with when the second value goes in, so a "%1" there
    // stays as text.
    EXPECT_EQ(swedish.FormatWord2(68, QStringLiteral("1850"), QStringLiteral("%1")), Q("från 1850 till %1"));
}

TEST(Language, LowerFirstOnlyTouchesTheFirstCharacter)
{
    // The first letter can lie outside ASCII, so it has to be lowered as a character and not as a
    // UTF-8 byte.
    EXPECT_EQ(CLanguage(1053).GetRawWordLowerFirst(80), Q("ättlingar"));
    EXPECT_EQ(CLanguage(1053).GetRawWordLowerFirst(206), Q("att göra"));
    EXPECT_EQ(CLanguage(1030).GetRawWordLowerFirst(116), Q("ægteskab med %1"));
    EXPECT_EQ(CLanguage(1033).GetRawWordLowerFirst(28), Q("b.C."));
    EXPECT_TRUE(CLanguage(1053).GetRawWordLowerFirst(216).isEmpty());
    EXPECT_EQ(CLanguage(1053).GetWordLowerFirst(216), QStringLiteral("??????"));
    EXPECT_EQ(CLanguage(1053).GetWordLowerFirst(20), Q("och"));
}
