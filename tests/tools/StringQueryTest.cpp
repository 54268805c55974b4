// The query language of the text search: one table of queries, texts and
// whether they match, and the hostile inputs.
#include "tools/StringQuery.h"

#include <gtest/gtest.h>

#include <QStringList>

using namespace Tolvhus;

namespace {

struct QueryCase {
    const char* query;
    const char* text;
    bool match;
};

// The literals are read as UTF-8, which the rows with "Åsa" depend on.
QString U(const char* text)
{
    return QString::fromUtf8(text);
}

} // namespace

TEST(StringQuery, TheTableOfQueriesAndTexts)
{
    // A bare word must equal a whole word of the text, whatever its case, while a quoted phrase is
    // found anywhere and minds the case. An unclosed quote runs to the end of the query. "och"
    // binds tighter than "eller", so "a eller b och c" needs either a, or both b and c. Incomplete
    // queries such as "a och" or "()" are no errors but match nothing.
    const QueryCase cases[] = {
        {"anna", "Anna Lisa", true},
        {"ANNA", "anna lisa", true},
        {"anna", "Annasdotter", false},
        {"\"Anna\"", "Annasdotter", true},
        {"\"Anna\"", "annasdotter", false},
        {"\"Anna\"", "Ann", false},
        {"nil*", "Nilsson", true},
        {"nil*", "Nils", true},
        {"nil*", "Anil", false},
        {"*son", "Nilsson", true},
        {"*son*", "Nilsson", false},
        {"*", "Per", true},
        {"*", "-- !", false},
        {"ni*ls", "Ni*ls", false},
        {"Anna-Lisa", "Lisa Anna", true},
        {"Anna-Lisa", "Anna", false},
        {"a (b eller c)", "c a", true},
        {"a (b eller c)", "c", false},
        {"a eller b och c", "a", true},
        {"a eller b och c", "b", false},
        {"a eller b och c", "c b", true},
        {"(a eller b) c", "a c", true},
        {"(a eller b) c", "a", false},
        {"a OCH b", "b a", true},
        {"a Eller b", "b", true},
        {"()", "anything", false},
        {"och", "och", false},
        {"a och", "a", false},
        {"eller b", "b", false},
        {"a b c", "c b a", true},
        {"a b c", "c b", false},
        {"O'Brien", "O'Brien", false},
        {"\"O'Brien\"", "Mr O'Brien", true},
        {"a\"b c", "a x b c", true},
        {"a\"b c", "a", false},
        {"\"b c", "xb cx", true},
        {"Åsa", "åsa", true},
        {"\"(a)\"", "x (a) y", true},
        {"", "a", false},
        {"a\tb", "a\tb", false},
    };
    // One object serves all rows, so each Parse has to replace everything left by the one before.
    CStringQuery query;
    for (const QueryCase& c : cases) {
        query.Parse(U(c.query));
        EXPECT_FALSE(query.HasError()) << c.query;
        EXPECT_EQ(query.Match(U(c.text)), c.match) << c.query << " / " << c.text;
    }
}

TEST(StringQuery, OnlyUnbalancedParenthesesAreRefused)
{
    CStringQuery query;
    // The last two have as many opening as closing parentheses. They are refused because one
    // closes before any is open, so comparing the totals would not be enough.
    for (const char* refused : {"(a", "a)", "((a)", "a) (b", ")("}) {
        query.Parse(U(refused));
        EXPECT_TRUE(query.HasError()) << refused;
        // A refused query keeps no elements and matches nothing, even a text that holds its words.
        EXPECT_TRUE(query.GetElements().empty());
        EXPECT_FALSE(query.Match(QStringLiteral("a b")));
    }
    query.Parse(QStringLiteral("(a)"));
    EXPECT_FALSE(query.HasError()) << "a new parse clears the error";
    EXPECT_TRUE(query.Match(QStringLiteral("a")));
}

TEST(StringQuery, TheStepsOfTheParse)
{
    const QString och = QStringLiteral("och");
    const QString eller = QStringLiteral("eller");
    auto joined = [](const std::vector<QString>& tokens) {
        QStringList list;
        for (const QString& t : tokens)
            list << t;
        return list.join(u'|');
    };
    // The hyphen separates words and disappears, whereas a phrase keeps its quotes, which mark it
    // as a phrase in the later steps. The r right after the closing quote becomes a word of its
    // own.
    EXPECT_EQ(joined(CStringQuery::Tokenize(U("Anna-Lisa (x) \"p q\"r"))), U("Anna|Lisa|(|x|)|\"p q\"|r"));
    EXPECT_EQ(joined(CStringQuery::Tokenize(U("a \"open ( phrase"))), U("a|\"open ( phrase"));
    // The implied "och" goes between a word and the group that follows it, but not between two
    // opening parentheses.
    EXPECT_EQ(joined(CStringQuery::InsertImplicitAnd(CStringQuery::Tokenize(U("a ((b eller c))")), och, eller)),
              U("a|och|(|(|b|eller|c|)|)"));
    EXPECT_EQ(joined(CStringQuery::InsertImplicitAnd(CStringQuery::Tokenize(U("(a eller b) c")), och, eller)),
              U("(|a|eller|b|)|och|c"));
    std::vector<QString> postfix;
    ASSERT_TRUE(CStringQuery::ToPostfix(
        CStringQuery::InsertImplicitAnd(CStringQuery::Tokenize(U("a eller b c")), och, eller), och, eller, postfix));
    // Operators follow their operands: "b och c" is worked out first, and its result is then
    // joined to a by "eller".
    EXPECT_EQ(joined(postfix), U("a|b|c|och|eller"));
    // Only the leading star is taken as a wildcard. The other stays in the word as an ordinary
    // character, which is why "*son*" does not find "Nilsson" in the table above.
    auto word = CStringQuery::CreateWordElement(U("*a*"));
    EXPECT_TRUE(word->m_bSuffix);
    EXPECT_FALSE(word->m_bPrefix);
    EXPECT_EQ(word->m_strWord, U("A*"));
}

TEST(StringQuery, HostileTextsStayLinear)
{
    CStringQuery query;
    // Lone surrogates and control characters are word characters that never
    // count as letters.
    QString odd;
    odd += QChar(0xD800);
    odd += QStringLiteral("x");
    odd += QChar(0xDC00);
    odd += QChar(0x0007);
    query.Parse(odd);
    EXPECT_FALSE(query.HasError());
    EXPECT_FALSE(query.Match(QStringLiteral("x")));
    EXPECT_FALSE(query.Match(odd)) << "the text splits where the word does not";
    // As a phrase the same characters are compared as they stand, without splitting the text into
    // words, so they are found after the y.
    query.Parse(u'"' + odd + u'"');
    EXPECT_TRUE(query.Match(QStringLiteral("y") + odd));

    const int kMax = 32767;
    // Sizes that strain each step: 16383 empty pairs of parentheses inside each other, 16383 words
    // joined by implied "och", and one word inside 10922 pairs. All of them are balanced and must
    // parse without error.
    QString nested = QString(kMax / 2, u'(') + QString(kMax / 2, u')');
    QString words;
    while (words.size() < kMax - 2)
        words += QStringLiteral("a ");
    QString deep = QString(kMax / 3, u'(') + QStringLiteral("a") + QString(kMax / 3, u')');
    for (const QString& text : {nested, words, deep}) {
        query.Parse(text);
        EXPECT_FALSE(query.HasError());
    }
    query.Parse(words);
    // The single word of the text meets all 16383 terms of the query, since a word in the text is
    // not used up by a match.
    EXPECT_TRUE(query.Match(QStringLiteral("a")));
    EXPECT_FALSE(query.Match(QStringLiteral("b")));
    query.Parse(deep);
    EXPECT_TRUE(query.Match(QStringLiteral("a")));
    query.Parse(QString(kMax, u'('));
    EXPECT_TRUE(query.HasError());
}
