/*
 * Splits a name value such as "Anna /Berg/ Jr" at its slashes, in two independent ways.
 * MatchGEDCOMName runs a table parser whose text nodes are given buffers in the global
 * g_gedcomNameResult, so its parts have to be taken before the next match and matches must not run
 * at the same time. SplitGEDCOMNameAtSlashes touches no shared data and returns views into the
 * caller's text, which must outlive them.
 */
#include "gedcom/GEDCOMNameGrammar.h"

#include "dates/TableParser.h"

namespace Tolvhus {

GEDCOMNameResultType g_gedcomNameResult = {};

namespace {

using Node = CTableParserNode;

constexpr int32_t kAlternativeCount = 4;
constexpr int32_t kMaxPart = 120;

Node Part(char16_t* target)
{
    // Static, since the node outlasts this call and may still refer to the slash.
    static const char16_t s_slash[] = u"/";
    Node n;
    return Node::InitTextNode(n, target, 0, kMaxPart, MakeStringType(s_slash));
}

Node Slash()
{
    Node n;
    return Node::InitKeywordNode(n, MakeStringType(u"/"));
}

Node End()
{
    Node n;
    return Node::InitEndNode(n);
}

struct GEDCOMNameGrammarType {
    Node m_alternatives[kAlternativeCount + 1];
    CTableParser m_parser;

    GEDCOMNameGrammarType()
    {
        GEDCOMNameResultType& r = g_gedcomNameResult;
        // The grammar constants are the indexes, and the slot after the last one is cleared. The
        // parser is made only once every slot is filled.
        Node* a = m_alternatives;
        a[GEDCOMNameGivenSurname] =
            SequenceOf({Part(r.NameGivenPart), Slash(), Part(r.NameSurnamePart),
                        AlternativesOf({SequenceOf({Slash(), End()}), SequenceOf({Node(), End()})})});
        a[GEDCOMNameGivenSurnameSuffix] = SequenceOf(
            {Part(r.NameGivenPart), Slash(), Part(r.NameSurnamePart), Slash(), Part(r.NameSuffixPart), End()});
        a[GEDCOMNameGivenOnly] = SequenceOf({Part(r.NameGivenPart), End()});
        a[GEDCOMNameGivenSurnameExtra] = SequenceOf({Part(r.NameGivenPart), Slash(), Part(r.NameSurnamePart),
                                                     Slash(), Part(r.NameExtraPart), Slash(), End()});
        Node::Clear(a[kAlternativeCount]);
        m_parser = CTableParser(m_alternatives, false);
    }
};

// A local static is built on first use, so an initialiser in another file that asks for the parser
// early still finds it complete.
const GEDCOMNameGrammarType& Grammar()
{
    static const GEDCOMNameGrammarType s_grammar;
    return s_grammar;
}

// Built before the program starts, like the date grammars.
[[maybe_unused]] const bool s_bNameGrammarBuilt = (Grammar(), true);

} // namespace

const CTableParser& GetGEDCOMNameParser()
{
    return Grammar().m_parser;
}

int32_t MatchGEDCOMName(StringType<char16_t> value)
{
    return GetGEDCOMNameParser().Match(value);
}

GEDCOMNamePartsType SplitGEDCOMNameAtSlashes(QStringView value)
{
    for (qsizetype i = 0; i < value.size(); ++i) {
        const char16_t c = value[i].unicode();
        if (c == u'\0' || c == u'\r' || c == u'\n') {
            value.truncate(i);
            break;
        }
    }
    GEDCOMNamePartsType parts;
    const qsizetype first = value.indexOf(u'/');
    if (first < 0) {
        parts.Given = value;
        return parts;
    }
    parts.Alternative = GEDCOMNameGivenSurname;
    parts.Given = value.left(first);
    const qsizetype second = value.indexOf(u'/', first + 1);
    if (second < 0) {
        parts.Surname = value.mid(first + 1);
        return parts;
    }
    parts.Surname = value.mid(first + 1, second - first - 1);
    // With two slashes last equals second: "Anna /Berg/ Jr" has both at 10 and gives the suffix "
    // Jr", blank included. "A/B/C/D" has them at 3 and 5, so the extra part is "C" and the suffix
    // "D".
    const qsizetype last = value.lastIndexOf(u'/');
    parts.Suffix = value.mid(last + 1);
    if (last > second) {
        parts.Alternative = GEDCOMNameGivenSurnameExtra;
        parts.Extra = value.mid(second + 1, last - second - 1);
    } else if (!parts.Suffix.isEmpty()) {
        parts.Alternative = GEDCOMNameGivenSurnameSuffix;
    }
    return parts;
}

} // namespace Tolvhus
