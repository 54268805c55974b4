#include "foundation/Language.h"

#include "foundation/TextHelpers.h"
#include "foundation/WordTable.h"

namespace Tolvhus {

int32_t g_nProgramLanguage = CLanguage::Swedish;

namespace {

QString LowerFirst(QString strText)
{
    if (!strText.isEmpty())
        strText[0] = strText[0].toLower();
    return strText;
}

// The text with its first "%1" (or "%2") replaced by the insert; a text
// without the placeholder comes back unchanged.
QString ReplacePlaceholder(const QString& strText, QStringView placeholder, const QString& strInsert)
{
    // Only the first occurrence is replaced. QString::arg would not do the same: it replaces every
    // occurrence of the lowest-numbered marker, whichever number that is.
    const qsizetype nPos = strText.indexOf(placeholder);
    if (nPos < 0)
        return strText;
    QString strResult;
    strResult.reserve(strText.size() - placeholder.size() + strInsert.size());
    strResult.append(QStringView(strText).left(nPos));
    strResult.append(strInsert);
    strResult.append(QStringView(strText).mid(nPos + placeholder.size()));
    return strResult;
}

} // namespace

const QString& CLanguage::MissingWord()
{
    static const QString s_strMissing = QStringLiteral("??????");
    return s_strMissing;
}

int32_t CLanguage::GetColumn(int32_t nLanguage)
{
    // For 0, every interface language but English reads the Swedish column, whereas an unknown id
    // given directly falls through to English.
    if (nLanguage == 0)
        return g_nProgramLanguage == English ? 0 : 1;
    switch (nLanguage) {
    case Swedish:
        return 1;
    case NorwegianBokmal:
        return 2;
    case NorwegianNynorsk:
        return 3;
    case Danish:
        return 4;
    case Finnish:
        return 5;
    default:
        return 0;
    }
}

QString CLanguage::GetRawWord(int32_t nWord) const
{
    // Computed in 64 bits so that no row wraps round into the table; every
    // cell number outside the table reads cell 0.
    const int64_t nCell = static_cast<int64_t>(nWord) * WordTableColumnCount + GetColumn(m_nLanguage);
    // Cells lie row by row, so word 10 in Danish is cell 10 * WordTableColumnCount + 4. A number
    // outside the table therefore yields the text of cell 0, not an error.
    const StringType<char16_t> cell =
        GetWordTableCell(nCell >= 0 && nCell < WordTableCellCount ? static_cast<int32_t>(nCell) : 0);
    if (cell.IsEmpty())
        return QString();
    return QString(reinterpret_cast<const QChar*>(cell.GetData()), cell.GetLength());
}

QString CLanguage::GetRawWordLowerFirst(int32_t nWord) const
{
    return LowerFirst(GetRawWord(nWord));
}

QString CLanguage::GetWord(int32_t nWord) const
{
    QString strWord = GetRawWord(nWord);
    return strWord.isEmpty() ? MissingWord() : strWord;
}

QString CLanguage::GetWordLowerFirst(int32_t nWord) const
{
    QString strWord = GetRawWordLowerFirst(nWord);
    return strWord.isEmpty() ? MissingWord() : strWord;
}

QString CLanguage::FormatWord(int32_t nWord, const QString& strText) const
{
    const QString strWord = GetRawWord(nWord);
    if (strWord.isEmpty())
        return MissingWord();
    return ReplacePlaceholder(strWord, u"%1", strText);
}

QString CLanguage::FormatWord2(int32_t nWord, const QString& strText1, const QString& strText2) const
{
    const QString strWord = GetRawWord(nWord);
    if (strWord.isEmpty())
        return MissingWord();
    return ReplacePlaceholder(ReplacePlaceholder(strWord, u"%1", strText1), u"%2", strText2);
}

QString CLanguage::FormatWordInt(int32_t nWord, int32_t nValue) const
{
    return FormatWord(nWord, FormatInteger(nValue, 0, 0, false));
}

QString CLanguage::FormatWordLowerFirstInt(int32_t nWord, int32_t nValue) const
{
    const QString strWord = GetRawWordLowerFirst(nWord);
    if (strWord.isEmpty())
        return MissingWord();
    return ReplacePlaceholder(strWord, u"%1", FormatInteger(nValue, 0, 0, false));
}

CText CLanguage::FormatWordRich(int32_t nWord, const CText& text) const
{
    const QString strWord = GetRawWord(nWord);
    if (strWord.isEmpty())
        return CText(MissingWord());
    const qsizetype nPos = strWord.indexOf(u"%1");
    if (nPos < 0)
        return CText(strWord);
    // Skips the two characters of "%1": in "Born %1 here" it stands at 5, so "Born " goes before
    // the rich text and " here", from position 7, after it.
    return CText(strWord.left(nPos)).Concat(text).ConcatString(strWord.mid(nPos + 2));
}

} // namespace Tolvhus
