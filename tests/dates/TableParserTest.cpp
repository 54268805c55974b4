#include "dates/TableParser.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

using namespace Tolvhus;

namespace {

using Node = CTableParserNode;

StringType<char16_t> View(const std::u16string& text)
{
    return StringType<char16_t>(text.data(), static_cast<int32_t>(text.size()));
}

std::u16string Str(const char16_t* text)
{
    return text;
}

Node Num(int32_t* target, int32_t minimum, int32_t maximum, int32_t digits = 0)
{
    Node n;
    return Node::InitNumberNode(n, target, minimum, maximum, digits);
}

Node Words(const char16_t* list, char16_t* target = nullptr, int32_t capacity = 0)
{
    Node n;
    Node::InitKeywordNode(n, StringType<char16_t>(list, static_cast<int32_t>(std::u16string(list).size())));
    n.m_pTextTarget = target;
    n.m_nMaximum = capacity;
    return n;
}

Node TextNode(char16_t* target, int32_t minimum, int32_t maximum, const char16_t* stop)
{
    Node n;
    n.m_nKind = Node::Text;
    n.m_pTextTarget = target;
    n.m_nMinimum = minimum;
    n.m_nMaximum = maximum;
    n.m_pStopCharacters = stop;
    n.m_nStopCount = stop ? static_cast<uint32_t>(std::u16string(stop).size()) : 0;
    return n;
}

Node EndNode()
{
    Node n;
    return Node::InitEndNode(n);
}

// A parser over a list of top-level alternatives, each ended with an end node.
struct Grammar {
    std::vector<Node> m_alternatives;
    CTableParser m_parser;

    Grammar(std::initializer_list<Node> alternatives, bool skipBlanks)
    {
        for (const Node& a : alternatives)
            m_alternatives.push_back(SequenceOf({a, EndNode()}));
        Node stop;
        m_alternatives.push_back(Node::Clear(stop));
        m_parser = CTableParser(m_alternatives.data(), skipBlanks);
    }

    int32_t Match(const std::u16string& text) const { return m_parser.Match(View(text)); }
};

} // namespace

TEST(TableParserTest, NodeBuildersFillTheirFields)
{
    int32_t number = 0;
    char16_t text[101] = {};
    Node n;
    EXPECT_EQ(Node::InitEndNode(n).m_nKind, Node::End);
    EXPECT_EQ(Node::Clear(n).m_nKind, Node::Stop);

    Node::InitNumberNode(n, &number, 1, 12, 2);
    EXPECT_EQ(n.m_nKind, Node::Number);
    EXPECT_EQ(n.m_pNumberTarget, &number);
    EXPECT_EQ(n.m_nMinimum, 1);
    EXPECT_EQ(n.m_nMaximum, 12);
    EXPECT_EQ(n.m_nDigitCount, 2);
    EXPECT_EQ(n.m_pNext, nullptr);

    const StringType<char16_t> list = MakeStringType(u"A|BB");
    EXPECT_EQ(Node::InitKeywordNode(n, list).m_pTextTarget, nullptr);
    EXPECT_EQ(n.m_nWordsLength, 4u);
    EXPECT_EQ(Node::InitMonthKeywords(n, list, text).m_nMaximum, 4);
    EXPECT_EQ(Node::InitEraKeywords(n, list, text).m_nMaximum, 7);
    EXPECT_EQ(Node::InitCalendarKeywords(n, list, text).m_nMaximum, 16);
    EXPECT_EQ(n.m_nKind, Node::Words);
    EXPECT_EQ(n.m_pTextTarget, text);

    Node::InitShortTextNode(n, text, 2, MakeStringType(u")"));
    EXPECT_EQ(n.m_nKind, Node::Text);
    EXPECT_EQ(n.m_nMinimum, 2);
    EXPECT_EQ(n.m_nMaximum, 35);
    EXPECT_EQ(n.m_nStopCount, 1u);
    EXPECT_EQ(Node::InitLongTextNode(n, text, 0, StringType<char16_t>()).m_nMaximum, 100);
}

TEST(TableParserTest, BlanksAreSkippedBeforeEveryNodeButTabsAreNot)
{
    int32_t a = 0, b = 0;
    Grammar g({SequenceOf({Num(&a, 0, 99), Words(u"-"), Num(&b, 0, 99)})}, true);
    EXPECT_EQ(g.Match(u"   12  -   34  "), 0);
    EXPECT_EQ(a, 12);
    EXPECT_EQ(b, 34);
    EXPECT_EQ(g.Match(u"\t12-34"), -1);
    EXPECT_EQ(g.Match(u"12-\t34"), -1);
    EXPECT_EQ(g.Match(u"12\t-34"), -1);

    Grammar noSkip({SequenceOf({Num(&a, 0, 99), Words(u"-"), Num(&b, 0, 99)})}, false);
    EXPECT_EQ(noSkip.Match(u"12-34"), 0);
    EXPECT_EQ(noSkip.Match(u"12 -34"), -1);
    EXPECT_EQ(noSkip.Match(u" 12-34"), -1);
}

TEST(TableParserTest, DigitCountsSplitARunOfDigits)
{
    int32_t y = 0, m = 0, d = 0;
    Grammar fixed({SequenceOf({Num(&y, 0, 4999, 4), Num(&m, 1, 12, 2), Num(&d, 1, 31, 2)})}, true);
    EXPECT_EQ(fixed.Match(u"19001231"), 0);
    EXPECT_EQ(y, 1900);
    EXPECT_EQ(m, 12);
    EXPECT_EQ(d, 31);
    EXPECT_EQ(fixed.Match(u"1900123"), -1);   // too few digits for the day
    EXPECT_EQ(fixed.Match(u"19001331"), -1);  // month 13

    int32_t n = 0;
    Grammar run({Num(&n, 0, 999999999)}, true);
    EXPECT_EQ(run.Match(u"19001231"), 0);
    EXPECT_EQ(n, 19001231);
    EXPECT_EQ(run.Match(u"123456789"), 0);
    EXPECT_EQ(n, 123456789);
    EXPECT_EQ(run.Match(u"1234567890"), -1);
    EXPECT_EQ(run.Match(u"0000000000"), -1);
    EXPECT_EQ(run.Match(u"-5"), -1);  // no sign
    EXPECT_EQ(run.Match(u"+5"), -1);
    EXPECT_EQ(run.Match(u""), -1);
}

TEST(TableParserTest, NumberRangeIsInclusiveAndSigned)
{
    int32_t n = 0;
    Grammar g({Num(&n, 1, 31)}, true);
    EXPECT_EQ(g.Match(u"1"), 0);
    EXPECT_EQ(g.Match(u"31"), 0);
    EXPECT_EQ(g.Match(u"031"), 0);
    EXPECT_EQ(n, 31);
    EXPECT_EQ(g.Match(u"0"), -1);
    EXPECT_EQ(g.Match(u"32"), -1);
    EXPECT_EQ(n, 0);
    // Digits of other scripts are no digits.
    EXPECT_EQ(g.Match(u"\u0661\u0662"), -1);
}

TEST(TableParserTest, WordsCaptureTheListSpellingAndMatchByPrefix)
{
    char16_t era[6] = {};
    Grammar bc({Words(u"fkr.|fkr|fk|f.kr.|f.kr|f.k|", era, 6)}, true);
    EXPECT_EQ(bc.Match(u"F.KR."), 0);
    EXPECT_EQ(Str(era), u"f.kr.");

    // At the end of the text the empty word lets the node succeed without capturing.
    int32_t year = 0;
    Grammar yearEra({SequenceOf({Num(&year, 0, 4999), Words(u"fkr.|fkr|fk|f.kr.|f.kr|f.k|", era, 6)})}, true);
    era[0] = u'x';
    era[1] = 0;
    EXPECT_EQ(yearEra.Match(u"1900"), 0);
    EXPECT_EQ(year, 1900);
    EXPECT_EQ(Str(era), u"x");  // untouched

    char16_t word[6] = {};
    int32_t n = 0;
    Grammar from({Words(u"från|frå|fr", word, 6)}, true);
    EXPECT_EQ(from.Match(u"FR"), 0);
    EXPECT_EQ(Str(word), u"fr");
    EXPECT_EQ(from.Match(u"FRÅN"), 0);  // case folding beyond ASCII
    EXPECT_EQ(Str(word), u"från");
    EXPECT_EQ(from.Match(u"fran"), -1);  // "fr" leaves "an" for the end node

    char16_t rest[10] = {};
    Grammar fromRest({SequenceOf({Words(u"från|frå|fr", word, 6), TextNode(rest, 0, 9, nullptr)})}, true);
    EXPECT_EQ(fromRest.Match(u"fran"), 0);
    EXPECT_EQ(Str(word), u"fr");
    EXPECT_EQ(Str(rest), u"an");

    // No test of what follows the word: "e" matches the start of "ett".
    Grammar e({SequenceOf({Words(u"e"), Num(&n, 0, 9)})}, false);
    EXPECT_EQ(e.Match(u"e5"), 0);
    Grammar eRest({SequenceOf({Words(u"e"), TextNode(rest, 0, 9, nullptr)})}, false);
    EXPECT_EQ(eRest.Match(u"ett"), 0);
    EXPECT_EQ(Str(rest), u"tt");
}

TEST(TableParserTest, AnEmptyTextFailsEveryWordsNode)
{
    Grammar optional({Words(u"a|")}, true);
    EXPECT_EQ(optional.Match(u""), -1);
    EXPECT_EQ(optional.m_parser.Match(StringType<char16_t>(nullptr, 0)), -1);
    // A text of blanks is not empty: the empty word lets the node succeed.
    EXPECT_EQ(optional.Match(u"  "), 0);
    // An empty word anywhere in the list, not only at its end.
    Grammar middle({Words(u"a||b")}, true);
    EXPECT_EQ(middle.Match(u"  "), 0);
    Grammar none({Words(u"a|b")}, true);
    EXPECT_EQ(none.Match(u"  "), -1);
}

TEST(TableParserTest, TextStopsAtItsStopCharacterAndLineEnd)
{
    char16_t text[40] = {};
    Grammar g({SequenceOf({TextNode(text, 0, 36, u")"), Words(u")"), Words(u"x")})}, true);
    EXPECT_EQ(g.Match(u"abc) x"), 0);
    EXPECT_EQ(Str(text), u"abc");

    char16_t line[40] = {};
    Grammar whole({TextNode(line, 0, 36, nullptr)}, true);
    EXPECT_EQ(whole.Match(std::u16string(36, u'a')), 0);
    EXPECT_EQ(whole.Match(std::u16string(37, u'a')), -1);
    EXPECT_EQ(Str(line), u"");
    EXPECT_EQ(whole.Match(u"one\rtwo"), -1);  // CR ends the text, the end node takes it, "two" remains
    EXPECT_EQ(whole.Match(u"one\r"), 0);
    EXPECT_EQ(Str(line), u"one");

    Grammar atLeastTwo({TextNode(line, 2, 36, nullptr)}, true);
    EXPECT_EQ(atLeastTwo.Match(u"a"), -1);
    EXPECT_EQ(atLeastTwo.Match(u"ab"), 0);
}

TEST(TableParserTest, EndTakesOneLineEndCharacter)
{
    int32_t n = 0;
    Grammar g({Num(&n, 0, 9999)}, true);
    EXPECT_EQ(g.Match(u"1900\n"), 0);
    EXPECT_EQ(g.Match(std::u16string(u"1900\0", 5)), 0);
    EXPECT_EQ(g.Match(u"1900 x"), -1);
}

TEST(TableParserTest, TargetsOnAFailedPathAreReset)
{
    int32_t year = 0, month = 0, day = 0;
    char16_t word[6] = {};
    // The first alternative captures a year, a word and a month before it fails.
    Grammar g({SequenceOf({Num(&year, 0, 4999), Words(u"ab", word, 6), Num(&month, 1, 12), Words(u"!")}),
               SequenceOf({Num(&day, 1, 31)})},
              true);
    year = month = day = 77;
    EXPECT_EQ(g.Match(u"1900 ab 12 ?"), -1);
    EXPECT_EQ(year, 0);
    EXPECT_EQ(month, 0);
    EXPECT_EQ(day, 0);
    EXPECT_EQ(Str(word), u"");

    // A successful path keeps what it captured, while the failed first path is cleared.
    EXPECT_EQ(g.Match(u"5"), 1);
    EXPECT_EQ(day, 5);
    EXPECT_EQ(year, 0);
}

TEST(TableParserTest, AlternativesAreTriedInOrderAndTheFirstSuccessWins)
{
    int32_t a = 0, b = 0;
    // Element 0 holds two chains joined by an alternative link; element 1 would also match.
    Grammar g({AlternativesOf({SequenceOf({Num(&a, 0, 99), Words(u"x")}), SequenceOf({Num(&b, 0, 99), Words(u"y")})}),
               Num(&a, 0, 999)},
              true);
    EXPECT_EQ(g.Match(u"5x"), 0);
    EXPECT_EQ(a, 5);
    EXPECT_EQ(g.Match(u"6y"), 0);  // the number of the array element, also through its alternative link
    EXPECT_EQ(b, 6);
    EXPECT_EQ(a, 0);
    EXPECT_EQ(g.Match(u"7"), 1);

    // A words node does not retry its other words when what follows fails.
    Grammar words({SequenceOf({Words(u"ab|a"), Words(u"bc")})}, false);
    EXPECT_EQ(words.Match(u"abc"), -1);
    // ... but its alternative link is tried.
    Grammar linked({AlternativesOf({SequenceOf({Words(u"ab"), Words(u"bc")}), SequenceOf({Words(u"a"), Words(u"bc")})})},
                   false);
    EXPECT_EQ(linked.Match(u"abc"), 0);
}

TEST(TableParserTest, SequenceAfterAlternativeContinuesEveryPath)
{
    int32_t a = 0, b = 0, c = 0;
    // (a "-" | b "/") then c: both paths must continue with c.
    const Node either = AlternativesOf({SequenceOf({Num(&a, 0, 99), Words(u"-")}), SequenceOf({Num(&b, 0, 99), Words(u"/")})});
    Grammar g({SequenceOf({either, Num(&c, 0, 99)})}, true);
    EXPECT_EQ(g.Match(u"1-2"), 0);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(c, 2);
    EXPECT_EQ(g.Match(u"3/4"), 0);
    EXPECT_EQ(b, 3);
    EXPECT_EQ(c, 4);
    EXPECT_EQ(g.Match(u"3/"), -1);
    EXPECT_EQ(g.Match(u"3/4/"), -1);
    // A single node as the second alternative.
    Grammar single({SequenceOf({AlternativesOf({Words(u"x"), Words(u"y")}), Words(u"z")})}, true);
    EXPECT_EQ(single.Match(u"xz"), 0);
    EXPECT_EQ(single.Match(u"yz"), 0);
    EXPECT_EQ(single.Match(u"y"), -1);
}

TEST(TableParserTest, AcceptAndStopNodes)
{
    Node accept;
    Grammar g({SequenceOf({accept, Words(u"a")})}, true);
    EXPECT_EQ(g.Match(u"a"), 0);

    // A stop node is never matched.
    Node stop;
    Node::Clear(stop);
    Node alternatives[3];
    alternatives[0] = stop;  // the array ends at once
    CTableParser empty(alternatives, true);
    EXPECT_EQ(empty.GetCount(), 0u);
    EXPECT_EQ(empty.Match(View(u"a")), -1);

    CTableParser none(nullptr, true);
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_EQ(none.Match(View(u"")), -1);
}

TEST(TableParserTest, ParserGivesAlternativesWithoutNextAnEndNode)
{
    int32_t n = 0;
    Node alternatives[2];
    Node::InitNumberNode(alternatives[0], &n, 0, 99, 0);
    Node::Clear(alternatives[1]);
    const uint32_t before = GetTableParserNodeCount();
    CTableParser parser(alternatives, true);
    EXPECT_EQ(GetTableParserNodeCount(), before + 1);
    ASSERT_NE(alternatives[0].m_pNext, nullptr);
    EXPECT_EQ(alternatives[0].m_pNext->m_nKind, Node::End);
    EXPECT_EQ(parser.GetCount(), 1u);
    EXPECT_EQ(parser.Match(View(u"42")), 0);
    EXPECT_EQ(parser.Match(View(u"42x")), -1);
}

TEST(TableParserTest, FreeingThePoolDeletesEveryNode)
{
    // Freeing the pool ends every grammar, so it runs in a child process.
    EXPECT_EXIT(
        {
            Node n;
            NewTableParserNode(Node::InitEndNode(n));
            const bool hadNodes = GetTableParserNodeCount() > 0;
            FreeTableParserNodes();
            const bool empty = GetTableParserNodeCount() == 0;
            FreeTableParserNodes();  // a second call finds no pool
            NewTableParserNode(n);   // a new pool on the next request
            std::exit(hadNodes && empty && GetTableParserNodeCount() == 1 ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST(TableParserTest, LongGarbageIsRefused)
{
    int32_t a = 0, b = 0, c = 0;
    char16_t text[40] = {};
    // Nested alternatives over long input must not backtrack without end.
    const auto date = [&] {
        return AlternativesOf({SequenceOf({Num(&a, 0, 9999), Words(u"-"), Num(&b, 1, 12), Words(u"-"), Num(&c, 1, 31)}),
                               SequenceOf({Num(&a, 0, 9999), Words(u"-"), Num(&b, 1, 12), Words(u"-|")}),
                               SequenceOf({Num(&a, 0, 9999), Words(u"-|")})});
    };
    Grammar g({date(), SequenceOf({Words(u"x|"), date(), Words(u"y|"), date()}),
               SequenceOf({Words(u"("), TextNode(text, 0, 36, u")"), Words(u")")})},
              true);
    for (const std::u16string& input : {std::u16string(1000000, u' '), std::u16string(1000000, u'9'),
                                        u"1900-" + std::u16string(1000000, u'-'),
                                        u"(" + std::u16string(1000000, u'a') + u")",
                                        u"1900" + std::u16string(1000000, u' ') + u"x"}) {
        EXPECT_EQ(g.Match(input), -1);
    }
}
