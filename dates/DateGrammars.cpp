#include "dates/DateGrammars.h"

#include <initializer_list>

namespace Tolvhus {

// Zero-initialised before any constructor runs; the grammars keep its
// field addresses in their nodes.
DateParseResultType g_dateParseResult = {};

namespace {

using Node = CTableParserNode;

constexpr int32_t AlternativeCount = 11;
constexpr int32_t TextMaximum = 36;

// Where one date of a production writes its parts.
struct DateFieldsType {
    int32_t* m_pYear;
    int32_t* m_pMonth;
    int32_t* m_pDay;
    char16_t* m_pEra;
};

DateFieldsType FirstDateFields()
{
    DateParseResultType& r = g_dateParseResult;
    return {&r.m_nYear, &r.m_nMonth, &r.m_nDay, r.m_szEra};
}

DateFieldsType SecondDateFields()
{
    DateParseResultType& r = g_dateParseResult;
    return {&r.m_nYear2, &r.m_nMonth2, &r.m_nDay2, r.m_szEra2};
}

// A words node filled field by field; the capacity is that of its target.
template <std::size_t N>
Node Words(const char16_t (&list)[N], char16_t* target = nullptr, int32_t capacity = 0)
{
    Node node;
    Node::InitKeywordNode(node, MakeStringType(list));
    node.m_pTextTarget = target;
    node.m_nMaximum = capacity;
    return node;
}

Node Number(int32_t* target, int32_t minimum, int32_t maximum, int32_t digits = 0)
{
    Node node;
    return Node::InitNumberNode(node, target, minimum, maximum, digits);
}

Node EndNode()
{
    Node node;
    return Node::InitEndNode(node);
}

Node Chain(std::initializer_list<Node> parts) { return SequenceOf(parts); }
Node OneOf(std::initializer_list<Node> parts) { return AlternativesOf(parts); }

// The date forms of an input format, full date first, then month and year,
// then the year alone; each ends with the optional before-Christ word. Every
// call builds new nodes, so no two productions share a date.
Node DateForms(int32_t format, const DateFieldsType& f)
{
    const auto Y = [&] { return Number(f.m_pYear, -1000000, 4999); };
    const auto M = [&] { return Number(f.m_pMonth, 1, 12); };
    const auto D = [&] { return Number(f.m_pDay, 1, 31); };
    const auto BC = [&] { return Words(u"fkr.|fkr|fk|f.kr.|f.kr|f.k|", f.m_pEra, 6); };

    switch (format) {
    case 1: // ÅÅÅÅ DD/MM
        return OneOf({Chain({Y(), D(), Words(u"/"), M(), BC()}),
                      Chain({Y(), M(), Words(u"/|"), BC()}),
                      Chain({Y(), BC()})});
    case 2: // DD-MM-ÅÅÅÅ
        return OneOf({Chain({D(), Words(u"-"), M(), Words(u"-"), Y(), BC()}),
                      Chain({M(), Words(u"-"), Y(), BC()}),
                      Chain({Y(), BC()})});
    case 3: // DD/MM ÅÅÅÅ
        return OneOf({Chain({D(), Words(u"/"), M(), Y(), BC()}),
                      Chain({M(), Y(), BC()}),
                      Chain({Y(), BC()})});
    case 4: // DD.MM.ÅÅÅÅ
        return OneOf({Chain({D(), Words(u"."), M(), Words(u"."), Y(), BC()}),
                      Chain({M(), Words(u"."), Y(), BC()}),
                      Chain({Y(), BC()})});
    case 5: // ÅÅÅÅ.MM.DD
        return OneOf({Chain({Y(), Words(u"."), M(), Words(u"."), D(), BC()}),
                      Chain({Y(), Words(u"."), M(), Words(u".|"), BC()}),
                      Chain({Y(), Words(u".|"), BC()})});
    case 6: { // ÅÅÅÅMMDD
        const auto Y4 = [&] { return Number(f.m_pYear, 0, 4999, 4); };
        const auto M2 = [&] { return Number(f.m_pMonth, 1, 12, 2); };
        const auto D2 = [&] { return Number(f.m_pDay, 1, 31, 2); };
        return OneOf({Chain({Y4(), M2(), D2(), BC()}),
                      Chain({Y4(), M2(), BC()}),
                      Chain({Y4(), BC()})});
    }
    default: // 0: ÅÅÅÅ-MM-DD
        return OneOf({Chain({Y(), Words(u"-"), M(), Words(u"-"), D(), BC()}),
                      Chain({Y(), Words(u"-"), M(), Words(u"-|"), BC()}),
                      Chain({Y(), Words(u"-|"), BC()})});
    }
}

// "(" free text ")"; blanks before the text are skipped, blanks at its end kept.
Node FreeText()
{
    Node text;
    text.m_nKind = Node::Text;
    text.m_pTextTarget = g_dateParseResult.m_szText;
    text.m_nMinimum = 0;
    text.m_nMaximum = TextMaximum;
    static const char16_t closing[] = u")";
    text.m_pStopCharacters = closing;
    text.m_nStopCount = 1;
    return Chain({Words(u"("), text, Words(u")")});
}

Node From() { return Words(u"från|frå|fr"); }
Node To() { return Words(u"till|til|ti|t"); }

// The eleven top-level alternatives of one input format, ended by a stop node.
void BuildAlternatives(int32_t format, Node* a)
{
    const auto DATE = [format] { return DateForms(format, FirstDateFields()); };
    const auto DATE2 = [format] { return DateForms(format, SecondDateFields()); };

    a[DateAlternativeExact] = Chain({DATE(), EndNode()});
    a[DateAlternativeFrom] = Chain({From(), DATE(), EndNode()});
    a[DateAlternativeTo] = Chain({To(), DATE(), EndNode()});
    a[DateAlternativeFromTo] = Chain({From(), DATE(), To(), DATE2(), EndNode()});
    a[DateAlternativeBefore] = Chain({Words(u"före|för|fö"), DATE(), EndNode()});
    a[DateAlternativeAfter] = Chain({Words(u"efter|efte|eft|ef|e"), DATE(), EndNode()});
    a[DateAlternativeBetween] =
        Chain({Words(u"mellan|mella|mell|mel|me|m"), DATE(), Words(u"och|oc|o"), DATE2(), EndNode()});
    a[DateAlternativeAbout] = Chain({Words(u"omkring|omkrin|omkri|omkr|omk|om"), DATE(), EndNode()});
    a[DateAlternativeEstimated] =
        Chain({Words(u"beräknat|beräkna|beräkn|beräk|berä|ber|be|b"), DATE(), EndNode()});
    a[DateAlternativeInterpreted] = Chain({Words(u"tolkat|tolka|tolk|tol|to"), DATE(), FreeText(), EndNode()});
    a[DateAlternativeText] = Chain({FreeText(), EndNode()});
    Node::Clear(a[AlternativeCount]);
}

// The seven grammars with their parsers, built on first use. The static
// initialiser below makes that first use happen before the program starts;
// being a function-local static, it does not depend on the order in which
// other static initialisers run.
struct DateGrammarsType {
    Node m_alternatives[DateInputFormatCount][AlternativeCount + 1];
    CTableParser m_parsers[DateInputFormatCount];

    DateGrammarsType()
    {
        for (int32_t format = 0; format < DateInputFormatCount; ++format) {
            BuildAlternatives(format, m_alternatives[format]);
            m_parsers[format] = CTableParser(m_alternatives[format], true);
        }
    }
};

const DateGrammarsType& DateGrammars()
{
    static const DateGrammarsType grammars;
    return grammars;
}

[[maybe_unused]] const bool s_bDateGrammarsBuilt = (DateGrammars(), true);

} // namespace

const CTableParser& GetDateInputParser(int32_t format)
{
    if (format < 0 || format >= DateInputFormatCount)
        format = 0;
    return DateGrammars().m_parsers[format];
}

void ClearDateParseResult()
{
    g_dateParseResult = DateParseResultType{};
}

int32_t MatchDateInput(int32_t format, StringType<char16_t> text)
{
    ClearDateParseResult();
    return GetDateInputParser(format).Match(text);
}

} // namespace Tolvhus
