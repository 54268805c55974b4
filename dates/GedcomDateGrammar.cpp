/*
 * Turns a GEDCOM date value into the number of the alternative it fits and a filled result record;
 * FROM 12 JAN 1850 TO 1860, for example, gives alternative 3 with two dates. Small builder
 * functions compose nodes into ten top-level sequences, which one table parser matches against the
 * text. The nodes hold the addresses of the record's fields, so a match writes its captures
 * straight into g_gedcomDateResult and the next match replaces them. The grammar is built once and
 * only read afterwards, while MatchGedcomDate clears the record before it starts the parser.
 */
#include "dates/GedcomDateGrammar.h"

namespace Tolvhus {

// Zero-initialised before any constructor runs; the grammar keeps its field
// addresses in its nodes.
GedcomDateResultType g_gedcomDateResult = {};

namespace {

using Node = CTableParserNode;

constexpr int32_t AlternativeCount = 10;

// Where one date of a production writes its parts.
struct GedcomFieldsType {
    int32_t* m_pYear;
    int32_t* m_pDay;
    char16_t* m_pMonth;
    char16_t* m_pEra;
    char16_t* m_pCalendar;
    char16_t* m_pCalendarText;
};

GedcomFieldsType FirstDateFields()
{
    GedcomDateResultType& r = g_gedcomDateResult;
    return {&r.m_nYear, &r.m_nDay, r.m_szMonth, r.m_szEra, r.m_szCalendar, r.m_szCalendarText};
}

GedcomFieldsType SecondDateFields()
{
    GedcomDateResultType& r = g_gedcomDateResult;
    return {&r.m_nYear2, &r.m_nDay2, r.m_szMonth2, r.m_szEra2, r.m_szCalendar2, r.m_szCalendarText2};
}

// Taking the array by reference keeps its length in the type. Callers pass string literals, which
// live as long as the program, so the node may go on referring to them.
template <std::size_t N>
Node Keyword(const char16_t (&list)[N])
{
    Node node;
    return Node::InitKeywordNode(node, MakeStringType(list));
}

Node EndNode()
{
    Node node;
    return Node::InitEndNode(node);
}

// Gregorian forms: day month year, month year, year; each with an optional era.
Node GregorianForms(const GedcomFieldsType& f)
{
    const auto DAY = [&] {
        Node n;
        return Node::InitNumberNode(n, f.m_pDay, 1, 31, 0);
    };
    const auto MONTH = [&] {
        Node n;
        return Node::InitMonthKeywords(n, MakeStringType(u"JAN|FEB|MAR|APR|MAY|JUN|JUL|AUG|SEP|OCT|NOV|DEC"),
                                       f.m_pMonth);
    };
    const auto YEAR = [&] {
        Node n;
        return Node::InitNumberNode(n, f.m_pYear, -1000000, 3000, 0);
    };
    // The empty word after the last bar makes the era optional, and it stands last because it fits
    // any text. The longest word, (B.C.), fills the seven characters of the era field with its
    // terminator.
    const auto ERA = [&] {
        Node n;
        return Node::InitEraKeywords(n, MakeStringType(u"(B.C.)|BC|"), f.m_pEra);
    };
    // The forms run from the longest to the shortest. 1850 cannot start the first one, since a day
    // ends at 31, nor the second, which wants a month word, so it is read as a year alone.
    return AlternativesOf({SequenceOf({DAY(), MONTH(), YEAR(), ERA()}),
                           SequenceOf({MONTH(), YEAR(), ERA()}),
                           SequenceOf({YEAR(), ERA()})});
}

// An escape whose date is not parsed: the rest of the line is its text.
template <std::size_t N>
Node EscapedDate(const char16_t (&escape)[N], const GedcomFieldsType& f)
{
    Node calendar;
    Node::InitCalendarKeywords(calendar, MakeStringType(escape), f.m_pCalendar);
    Node text;
    // The empty set of stop characters lets the text run to the end of the value, so a TO or AND
    // behind such a date becomes part of its text.
    Node::InitLongTextNode(text, f.m_pCalendarText, 0, StringType<char16_t>());
    return SequenceOf({calendar, text});
}

// A date (GDATE); every call builds new nodes, so no two productions share one.
Node GedcomDate(const GedcomFieldsType& f)
{
    Node greg;
    Node::InitCalendarKeywords(greg, MakeStringType(u"@#DGREGORIAN@"), f.m_pCalendar);
    return AlternativesOf({GregorianForms(f),
                           SequenceOf({greg, GregorianForms(f)}),
                           EscapedDate(u"@#DJULIAN@", f),
                           EscapedDate(u"@#DHEBREW@", f),
                           EscapedDate(u"@#DFRENCH R@", f)});
}

// The trailing empty word makes the qualifier optional. The month initialiser serves here because
// these words also have three letters and their targets have room for four characters.
Node Qualifier(char16_t* target)
{
    Node n;
    return Node::InitMonthKeywords(n, MakeStringType(u"BEF|AFT|ABT|EST|"), target);
}

Node Phrase()
{
    // Static, because the node outlives this call and still needs the stop character when it
    // matches.
    static const char16_t closing[] = u")";
    Node text;
    Node::InitShortTextNode(text, g_gedcomDateResult.m_szPhrase, 0, MakeStringType(closing));
    return SequenceOf({Keyword(u"("), text, Keyword(u")")});
}

void BuildAlternatives(Node* a)
{
    GedcomDateResultType& r = g_gedcomDateResult;
    const auto GDATE = [] { return GedcomDate(FirstDateFields()); };
    const auto GDATE2 = [] { return GedcomDate(SecondDateFields()); };
    Node approx;
    Node::InitMonthKeywords(approx, MakeStringType(u"ABT|EST|CAL|"), r.m_szApproximation);

    // The end node makes a sequence fit only a whole value: FROM 1850 TO 1860 fails the From
    // sequence at TO and is left for the Period sequence.
    a[GedcomDateAlternativeDate] = SequenceOf({GDATE(), EndNode()});
    a[GedcomDateAlternativeFrom] = SequenceOf({Keyword(u"FROM"), Qualifier(r.m_szQualifier), GDATE(), EndNode()});
    a[GedcomDateAlternativeTo] = SequenceOf({Keyword(u"TO"), Qualifier(r.m_szQualifier), GDATE(), EndNode()});
    a[GedcomDateAlternativePeriod] = SequenceOf({Keyword(u"FROM"), Qualifier(r.m_szQualifier), GDATE(),
                                                 Keyword(u"TO"), Qualifier(r.m_szQualifier2), GDATE2(),
                                                 EndNode()});
    a[GedcomDateAlternativeBefore] = SequenceOf({Keyword(u"BEF"), GDATE(), EndNode()});
    a[GedcomDateAlternativeAfter] = SequenceOf({Keyword(u"AFT"), GDATE(), EndNode()});
    a[GedcomDateAlternativeBetween] =
        SequenceOf({Keyword(u"BET"), GDATE(), Keyword(u"AND"), GDATE2(), EndNode()});
    a[GedcomDateAlternativeApproximated] = SequenceOf({approx, GDATE(), EndNode()});
    a[GedcomDateAlternativeInterpreted] = SequenceOf({Keyword(u"INT"), GDATE(), Phrase(), EndNode()});
    a[GedcomDateAlternativePhrase] = SequenceOf({Phrase(), EndNode()});
    Node::Clear(a[AlternativeCount]);
}

// The grammar and its parser, built on first use; the static initialiser
// below makes that happen before the program starts, independent of the
// order of other static initialisers.
struct GedcomDateGrammarType {
    Node m_alternatives[AlternativeCount + 1];
    CTableParser m_parser;

    GedcomDateGrammarType()
    {
        // The nodes must be in place before the parser is made over them. The parser is given the
        // array inside this same object, so the object should stay where it was built.
        BuildAlternatives(m_alternatives);
        m_parser = CTableParser(m_alternatives, true);
    }
};

const GedcomDateGrammarType& GedcomDateGrammar()
{
    static const GedcomDateGrammarType grammar;
    return grammar;
}

[[maybe_unused]] const bool s_bGedcomDateGrammarBuilt = (GedcomDateGrammar(), true);

} // namespace

const CTableParser& GetGedcomDateParser()
{
    return GedcomDateGrammar().m_parser;
}

void ClearGedcomDateResult()
{
    // Assigns into the existing object, so the field addresses held by the nodes stay valid.
    g_gedcomDateResult = GedcomDateResultType{};
}

int32_t MatchGedcomDate(StringType<char16_t> value)
{
    // Without this, a value of 1850 matched after 12 JAN 1700 would still show the earlier day and
    // month.
    ClearGedcomDateResult();
    return GetGedcomDateParser().Match(value);
}

} // namespace Tolvhus
