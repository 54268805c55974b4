// The Swedish words of the relationship search: one phrase per path and
// the sentence that names B, the phrases and A.
#include "diagrams/DiagramIds.h"
#include "diagrams/Kinship.h"

#include "foundation/Resources.h"
#include "model/Person.h"

namespace Tolvhus {

namespace {

// Words for a pair of steps (first step down the side, second across the
// top), rows 1..6 by the first step and columns 1..8 by the second. An
// empty cell adds nothing.
const char16_t* const kPairWords[6][8] = {
    {u"farfar", u"farmor", u"", u"", u"farbror", u"faster", u"fars halvbror", u"fars halvsyster"},
    {u"morfar", u"mormor", u"", u"", u"morbror", u"moster", u"mors halvbror", u"mors halvsyster"},
    {u"", u"", u"sonson", u"sondotter", u"", u"", u"", u""},
    {u"", u"", u"dotterson", u"dotterdotter", u"", u"", u"", u""},
    {u"", u"", u"brorson", u"brorsdotter", u"", u"", u"", u""},
    {u"", u"", u"systerson", u"systerdotter", u"", u"", u"", u""},
};

// A code c is stored at index c - 1, so code 3 reads index 2, "son". The relation codes and the
// order of these words must stay in step.
const char16_t* const kSingleWords[8] = {u"far", u"mor", u"son", u"dotter", u"bror", u"syster", u"halvbror",
                                         u"halvsyster"};

// Looks up two steps as one word, as far plus bror gives farbror. The first step stops at 6
// because the half-sibling codes 7 and 8 have a column but no row; GetRelationName takes them as
// single words before it gets here.
QString PairWord(int32_t first, int32_t second)
{
    if (first < 1 || first > 6 || second < 1 || second > 8)
        return {};
    return QString::fromUtf16(kPairWords[first - 1][second - 1]);
}

QString SingleWord(int32_t code)
{
    if (code < 1 || code > 8)
        return {};
    return QString::fromUtf16(kSingleWords[code - 1]);
}

bool IsUp(int32_t code) { return code == CKinship::Father || code == CKinship::Mother; }
bool IsDown(int32_t code) { return code == CKinship::Son || code == CKinship::Daughter; }
// Full and half siblings are kept apart because the common terms differ: kusin against halvkusin.
bool IsSibling(int32_t code) { return code == CKinship::Brother || code == CKinship::Sister; }
bool IsHalfSibling(int32_t code) { return code == CKinship::HalfBrother || code == CKinship::HalfSister; }

// The cousin term of a path of n elements that goes up k steps, across one
// and down k: the sibling and the half-sibling word, or none.
QString CousinTerm(const CKinship::Path& path, uint32_t n, uint32_t k, const char16_t* full,
                   const char16_t* half)
{
    // Element 0 is the starting person and carries no step that is read here, so the length is 1 +
    // k + 1 + k. With k = 2 that is 6: elements 1 and 2 go up, 3 goes across, 4 and 5 go down.
    if (n != 2 * k + 2)
        return {};
    // Checks from both ends towards the middle. For n = 6, i = 1 tests elements 1 and 5, and i = 2
    // tests elements 2 and 4.
    for (uint32_t i = 1; i <= k; ++i)
        if (!IsUp(path[i].m_nRelation) || !IsDown(path[n - i].m_nRelation))
            return {};
    const int32_t across = path[k + 1].m_nRelation;
    if (IsSibling(across))
        return QString::fromUtf16(full);
    if (IsHalfSibling(across))
        return QString::fromUtf16(half);
    return {};
}

// Gives the everyday term for the whole path as a suffix with its own leading space, or an empty
// string when there is none. It is chosen by the number of elements first, which is one more than
// the number of steps.
QString CommonTerm(const CKinship::Path& path)
{
    const uint32_t n = path.GetCount();
    auto s = [&](uint32_t i) { return path[i].m_nRelation; };
    if (n == 3)
        return IsDown(s(1)) && IsDown(s(2)) ? QStringLiteral(" (barnbarn)") : QString();
    if (n == 4 && IsUp(s(1))) {
        // Only the second and third steps choose the word; the first may be either parent. Mother,
        // father, father gives gammelfarfar, and so does father, father, father.
        if (s(2) == CKinship::Father || s(2) == CKinship::Mother) {
            const bool father = s(2) == CKinship::Father;
            switch (s(3)) {
            case CKinship::Father: return father ? u" (gammelfarfar)"_qs : u" (gammelmorfar)"_qs;
            case CKinship::Mother: return father ? u" (gammelfarmor)"_qs : u" (gammelmormor)"_qs;
            case CKinship::Brother: return father ? u" (gammelfarbror)"_qs : u" (gammelmorbror)"_qs;
            case CKinship::Sister: return father ? u" (gammelfaster)"_qs : u" (gammelmoster)"_qs;
            default: return {};
            }
        }
        if (IsSibling(s(2)) && IsDown(s(3)))
            return u" (kusin)"_qs;
        if (IsHalfSibling(s(2)) && IsDown(s(3)))
            return u" (halvkusin)"_qs;
        return {};
    }
    if (n == 4)
        return IsDown(s(1)) && IsDown(s(2)) && IsDown(s(3)) ? u" (barnbarnsbarn)"_qs : QString();
    if (n == 6)
        return CousinTerm(path, n, 2, u" (syssling/tremänning)", u" (halvsyssling/halvtremänning)");
    if (n == 8)
        return CousinTerm(path, n, 3, u" (brylling/fyrmänning)", u" (halvbrylling/halvfyrmänning)");
    if (n == 10)
        return CousinTerm(path, n, 4, u" (pyssling/femmänning)", u" (halvpyssling/halvfemmänning)");
    return {};
}

// The person must not be null; GetText checks both persons before it calls this.
QString NameOf(const CPerson* person)
{
    return person->GetNameText().ToString();
}

} // namespace

// Reads the steps from element 1 in pairs, joins the words with the genitive "s " and adds the
// common term. Mother, father, brother becomes "morfar", then "s bror", and ends as "morfars bror
// (gammelfarbror)". A path of one element or none gives an empty string.
QString CKinship::GetRelationName(const Path& path)
{
    const uint32_t n = path.GetCount();
    QString chain;
    uint32_t i = 1;
    while (i < n) {
        if (i > 1)
            chain += u"s ";
        const int32_t code = path[i].m_nRelation;
        if (i < n - 1) {
            // A half sibling cannot start a pair, so it is written alone and the next step starts
            // a new word: half-brother, son gives "halvbrors son". As the second step of a pair it
            // is still found in the table, as in "fars halvbror".
            if (code == HalfBrother || code == HalfSister) {
                chain += SingleWord(code);
                i += 1;
            } else {
                chain += PairWord(code, path[i + 1].m_nRelation);
                i += 2;
            }
        } else {
            // A last step without a partner gets its single word.
            chain += SingleWord(code);
            i += 1;
        }
    }
    return chain + CommonTerm(path);
}

QString CKinship::GetText(uint32_t maxPaths) const
{
    if (!m_pPersonA || !m_pPersonB)
        return {};
    if (m_pPersonA == m_pPersonB)
        return LoadResString(IDS_KINSHIP_SELF);
    const uint32_t count = m_paths.GetCount();
    QString text;
    if (count > 0) {
        // Built before the phrases because its length counts when they are fitted in.
        const QString tail = u" till "_qs + NameOf(m_pPersonA) + u'.';
        text = NameOf(m_pPersonB) + u' ' + LoadResString(IDS_KINSHIP_IS) + u' ' + GetRelationName(m_paths[0]);
        // With a single path asked for, the note is left out even when the search was not
        // complete.
        if (maxPaths == 1)
            return (text + tail).left(kMaxTextLength);
        // The phrases end with the last one that leaves room for the end of
        // the sentence and the note.
        const QString note = u"\r\n\r\n"_qs + LoadResString(IDS_KINSHIP_COMPLICATED);
        bool cut = false;
        // The first path is already in the text, so a maxPaths of 0 still shows it. Paths left out
        // because of maxPaths do not set cut.
        for (uint32_t i = 1; i < count && i < maxPaths; ++i) {
            const QString phrase = u"\r\nOCH "_qs + GetRelationName(m_paths[i]);
            if (text.size() + phrase.size() + tail.size() + note.size() > kMaxTextLength) {
                cut = true;
                // Stops at the first phrase that does not fit instead of trying shorter ones after
                // it, so the phrases shown are an unbroken run from the start of m_paths.
                break;
            }
            text += phrase;
        }
        text += tail;
        if (!m_bComplete || cut)
            text += note;
    } else if (m_bComplete) {
        text = FormatResString2(IDS_KINSHIP_NOT_RELATED, NameOf(m_pPersonB), NameOf(m_pPersonA));
    } else {
        // Without a complete search, finding no path does not prove that the two are unrelated.
        text = LoadResString(IDS_KINSHIP_COMPLICATED);
    }
    // The first phrase and the names are not measured above, so the limit is enforced once more
    // here.
    return text.left(kMaxTextLength);
}

} // namespace Tolvhus
