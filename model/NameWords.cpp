// Single words of a person's names and occupations, and the spelling key
// under which spelling variants of a name become equal.
#include "model/Person.h"
#include "model/PersonNames.h"

#include "foundation/Strings.h"
#include "platform/Collation.h"

namespace Tolvhus {

namespace {

// Turning the listed marks into spaces first lets one split on spaces do all the work, with empty
// parts skipped: "Anna (Maria)" gives Anna and Maria. A hyphen is not among the marks, so
// "Karl-Erik" stays one word.
CStrings NameWords(const QString& name, bool normalize, bool lowerCase)
{
    QString text = name;
    for (QChar& c : text) {
        switch (c.unicode()) {
        case u'!': case u'(': case u')': case u'*': case u'/': case u'<': case u'>': case u'?':
        case u'[': case u'\\': case u']': case u'{': case u'}': case u'"':
            c = u' ';
            break;
        default:
            break;
        }
    }
    CStrings words;
    for (const QString& part : text.split(u' ', Qt::SkipEmptyParts)) {
        QString word = lowerCase ? Platform::ToLowerText(part) : part;
        if (normalize)
            word = NormalizeNameSpelling(word);
        words.Add(word);
    }
    return words;
}

} // namespace

// Maps interchangeable letters onto one and drops repeats, so that variants compare equal:
// "Christoffer" and "Kristofer" both give KRISTOVIR.
QString NormalizeNameSpelling(const QString& word)
{
    const QString upper = Platform::ToUpperText(word);
    QString key;
    key.reserve(upper.size());
    bool any = false;
    char16_t last = 0;
    for (qsizetype i = 0; i < upper.size(); ++i) {
        char16_t c = upper.at(i).unicode();
        switch (c) {
        case u'"': case u'(': case u')': case u',': case u'.': case u'/': case u';': case u'?':
        case u'[': case u'\\': case u']': case u'{': case u'}':
            c = u' ';
            break;
        case u'-':
            // Skipped without touching last, so the letters on both sides count as neighbours:
            // "Ann-Na" gives ANA, like "Anna".
            continue;
        case u'C':
            c = u'K';
            break;
        case u'E': case u'J': case u'\u00C4': case u'\u00C6':
            c = u'I';
            break;
        case u'F':
            // F survives at the start alone, so "Gustaf" meets "Gustav" while "Frida" keeps its F.
            c = i == 0 ? u'F' : u'V';
            break;
        case u'W':
            c = u'V';
            break;
        case u'H':
            if (i != 0)
                continue;
            break;
        case u'Z':
            c = u'S';
            break;
        case u'\u00D8':
            c = u'\u00D6';
            break;
        default:
            break;
        }
        // Tested after the mapping, so the C and K of "Beck" fold into one K and give BIK.
        if (any && c == last)
            continue;
        key += QChar(c);
        last = c;
        any = true;
    }
    return key;
}

CStrings CPerson::GetGivenNameWords(bool normalize, bool lowerCase) const
{
    return NameWords(m_strGivenNames, normalize, lowerCase);
}

CStrings CPerson::GetSurnameWords(bool normalize, bool lowerCase) const
{
    return NameWords(m_strSurnames, normalize, lowerCase);
}

CStrings CPerson::GetOccupationList() const
{
    // Split at commas, not spaces, so an occupation of several words stays whole.
    return SplitToStrings(m_strOccupations, u',', true);
}

} // namespace Tolvhus
