/*
 * Turns a typed query into a postfix list of elements and works out its value for one text at a
 * time. Parse runs the steps in a fixed order: Tokenize cuts the text up, InsertImplicitAnd joins
 * neighbouring operands, ToPostfix orders the operators and checks the parentheses, and
 * CreateWordElement prepares each operand. Match then runs through the list with a small stack and
 * leaves the elements unchanged, so one parsed query serves many texts. Without elements, as
 * before Parse or after a failed one, Match answers false.
 */
#include "tools/StringQuery.h"

#include "foundation/Resources.h"
#include "platform/Collation.h"
#include "tools/ToolIds.h"

namespace Tolvhus {

namespace {

bool IsWord(const QString& token, const QString& word)
{
    return token.compare(word, Qt::CaseInsensitive) == 0;
}

bool IsOperand(const QString& token, const QString& andWord, const QString& orWord)
{
    return token != QLatin1String("(") && token != QLatin1String(")") && !IsWord(token, andWord)
           && !IsWord(token, orWord);
}

// Precedence of an operator token on the stack and arriving.
int StackPrecedence(const QString& token, const QString& andWord)
{
    // The lowest value, so no arriving operator pops an open parenthesis; only its ")" removes it.
    if (token == QLatin1String("("))
        return 0;
    return IsWord(token, andWord) ? 2 : 1;
}

int ArrivingPrecedence(const QString& token, const QString& andWord)
{
    // Higher than anything on the stack, so an opening parenthesis is pushed without popping the
    // operators before it.
    if (token == QLatin1String("("))
        return 4;
    return IsWord(token, andWord) ? 2 : 1;
}

} // namespace

// Spaces and hyphens separate words, and parentheses are tokens of their own. For example,
// south-east (farm "New Mill") gives south, east, (, farm, "New Mill" and ).
std::vector<QString> CStringQuery::Tokenize(const QString& text)
{
    std::vector<QString> tokens;
    QString current;
    bool inWord = false;
    bool inPhrase = false;
    // Also called at a parenthesis when no word has begun; the empty check keeps empty tokens out.
    auto endWord = [&] {
        if (!current.isEmpty())
            tokens.push_back(current);
        current.clear();
        inWord = false;
    };
    for (const QChar c : text) {
        if (inPhrase) {
            current += c;
            if (c == u'"') {
                inPhrase = false;
                // The quotes stay in the token. They tell CreateWordElement that it is a phrase,
                // and they keep a quoted operator word from being taken for an operator.
                tokens.push_back(current);
                current.clear();
            }
        } else if (c == u'(' || c == u')') {
            endWord();
            tokens.emplace_back(c);
        } else if (inWord) {
            if (c == u' ' || c == u'-') {
                endWord();
            } else if (c == u'"') {
                // A quote in the middle of a word ends that word and opens a phrase, with no space
                // needed.
                endWord();
                current = c;
                inPhrase = true;
            } else {
                current += c;
            }
        } else if (c == u'"') {
            current = c;
            inPhrase = true;
        } else if (c != u' ' && c != u'-') {
            current = c;
            inWord = true;
        }
    }
    // A phrase never closed runs to the end.
    if (!current.isEmpty())
        tokens.push_back(current);
    return tokens;
}

// Parentheses are held back until the next token shows where the operator belongs. From a ( b c )
// the b first gets "och", then the waiting "(", then itself, which gives a och ( b och c ).
std::vector<QString> CStringQuery::InsertImplicitAnd(const std::vector<QString>& tokens, const QString& andWord,
                                                     const QString& orWord)
{
    std::vector<QString> out;
    out.reserve(tokens.size() * 2);
    bool lastWasOperand = false;
    // "(" tokens waiting in front of the next token: an implicit "och" goes
    // before them.
    size_t openPending = 0;
    auto flushOpen = [&] {
        for (; openPending > 0; --openPending)
            out.emplace_back(QStringLiteral("("));
    };
    for (const QString& token : tokens) {
        if (token == QLatin1String("(")) {
            ++openPending;
            continue;
        }
        // lastWasOperand is left as it was, so a word right after a closed group is joined to it:
        // (a) b becomes (a) och b.
        if (token == QLatin1String(")")) {
            flushOpen();
            out.push_back(token);
            continue;
        }
        if (IsWord(token, andWord) || IsWord(token, orWord)) {
            flushOpen();
            out.push_back(token);
            lastWasOperand = false;
            continue;
        }
        if (lastWasOperand)
            out.push_back(andWord);
        flushOpen();
        out.push_back(token);
        lastWasOperand = true;
    }
    // Parentheses still waiting at the end are written out too, so that ToPostfix can see that
    // they were never closed.
    flushOpen();
    return out;
}

// Operands go straight to the output while operators wait on the stack. As "och" binds tighter, a
// eller b och c becomes a b c och eller, while (a eller b) och c becomes a b eller c och. After a
// false result the output may be half filled and must not be used.
bool CStringQuery::ToPostfix(const std::vector<QString>& tokens, const QString& andWord, const QString& orWord,
                             std::vector<QString>& output)
{
    std::vector<QString> stack;
    output.clear();
    output.reserve(tokens.size());
    for (const QString& token : tokens) {
        if (IsOperand(token, andWord, orWord)) {
            output.push_back(token);
        } else if (token == QLatin1String(")")) {
            while (!stack.empty() && stack.back() != QLatin1String("(")) {
                output.push_back(stack.back());
                stack.pop_back();
            }
            // The stack ran out before a "(" was found, so this ")" has no partner.
            if (stack.empty())
                return false;
            stack.pop_back();
        } else {
            const int precedence = ArrivingPrecedence(token, andWord);
            // Equal precedence pops as well, which groups operators of the same kind from left to
            // right.
            while (!stack.empty() && StackPrecedence(stack.back(), andWord) >= precedence) {
                output.push_back(stack.back());
                stack.pop_back();
            }
            stack.push_back(token);
        }
    }
    while (!stack.empty()) {
        if (stack.back() == QLatin1String("("))
            return false;
        output.push_back(stack.back());
        stack.pop_back();
    }
    return true;
}

std::unique_ptr<CStringQuery::CWordElement> CStringQuery::CreateWordElement(const QString& token)
{
    auto element = std::make_unique<CWordElement>();
    QString word = token;
    if (word.startsWith(u'*')) {
        element->m_bSuffix = true;
        word.remove(0, 1);
    } else if (word.endsWith(u'*')) {
        element->m_bPrefix = true;
        word.chop(1);
    } else if (word.startsWith(u'"')) {
        element->m_bPhrase = true;
        word.remove(0, 1);
        // The closing quote is missing when the phrase ran to the end of the query.
        if (word.endsWith(u'"'))
            word.chop(1);
    }
    // MatchWords upper-cases only the text, so the word must be in upper case already. A lone "*"
    // leaves an empty word, which fits any text with at least one letter or digit.
    element->m_strWord = element->m_bPhrase ? word : Platform::ToUpperText(word);
    return element;
}

void CStringQuery::Parse(const QString& text)
{
    m_bError = false;
    m_strAnd = LoadResString(IDS_QUERY_AND);
    m_strOr = LoadResString(IDS_QUERY_OR);
    m_elements.clear();
    const std::vector<QString> tokens = InsertImplicitAnd(Tokenize(text), m_strAnd, m_strOr);
    std::vector<QString> postfix;
    // Only parentheses are checked here. A query such as "a och" parses without an error, and
    // Match then answers false for it.
    if (!ToPostfix(tokens, m_strAnd, m_strOr, postfix)) {
        m_bError = true;
        return;
    }
    m_elements.reserve(postfix.size());
    for (const QString& token : postfix) {
        if (IsWord(token, m_strAnd))
            m_elements.push_back(std::make_unique<COperatorElement>(1));
        else if (IsWord(token, m_strOr))
            m_elements.push_back(std::make_unique<COperatorElement>(0));
        else
            m_elements.push_back(CreateWordElement(token));
    }
}

bool CStringQuery::CWordElement::MatchWords(const QString& text) const
{
    // The text words are the runs of letters and digits; each is compared
    // with the upper-case word one unit at a time, without copying the text.
    const qsizetype n = text.size();
    const qsizetype length = m_strWord.size();
    const QChar* word = m_strWord.constData();
    // Doesn't check the bounds itself; the caller must first make sure that the run is at least as
    // long as the word.
    auto sameAt = [&](qsizetype at) {
        for (qsizetype k = 0; k < length; ++k) {
            if (Platform::ToUpperChar(text[at + k].unicode()) != word[k].unicode())
                return false;
        }
        return true;
    };
    qsizetype i = 0;
    while (i < n) {
        while (i < n && !text[i].isLetterOrNumber())
            ++i;
        const qsizetype start = i;
        while (i < n && text[i].isLetterOrNumber())
            ++i;
        const qsizetype size = i - start;
        // Only separators were left at the end of the text.
        if (size == 0)
            break;
        // A prefix is compared from the start of the run and a suffix from its end less the word's
        // length. For "*mill" in "Windmill" the run ends at 8, so the comparison starts at 4.
        if (m_bPrefix ? size >= length && sameAt(start)
                      : m_bSuffix ? size >= length && sameAt(i - length) : size == length && sameAt(start))
            return true;
    }
    return false;
}

bool CStringQuery::MatchElement(const CElement* element, const QString& text)
{
    if (!element)
        return false;
    if (element->m_nKind == CElement::Boolean)
        return static_cast<const CBooleanElement*>(element)->m_bValue;
    if (element->m_nKind != CElement::Word)
        return false;
    const auto* word = static_cast<const CWordElement*>(element);
    if (word->m_strWord.size() > text.size())
        return false;
    // An empty phrase has to be refused here, since every text contains the empty string.
    if (word->m_bPhrase)
        return !word->m_strWord.isEmpty() && text.contains(word->m_strWord, Qt::CaseSensitive);
    return word->MatchWords(text);
}

bool CStringQuery::Match(const QString& text) const
{
    // The stack holds plain pointers, so results need objects that outlive the loop; these two
    // stand for all of them.
    static const CBooleanElement trueElement(true);
    static const CBooleanElement falseElement(false);
    std::vector<const CElement*> stack;
    stack.reserve(8);
    for (const std::unique_ptr<CElement>& element : m_elements) {
        if (!element)
            return false;
        if (element->m_nKind == CElement::Word) {
            // Words are pushed untested and are looked up in the text when an operator takes them.
            stack.push_back(element.get());
            continue;
        }
        if (element->m_nKind != CElement::Operator || stack.size() < 2)
            return false;
        const bool right = MatchElement(stack.back(), text);
        stack.pop_back();
        const bool left = MatchElement(stack.back(), text);
        stack.pop_back();
        const bool value = static_cast<const COperatorElement*>(element.get())->m_nOperator == 1 ? left && right
                                                                                                 : left || right;
        stack.push_back(value ? &trueElement : &falseElement);
    }
    // A query of one word has no operator and is looked up here. Anything but exactly one value
    // left means an empty or malformed query, which matches nothing.
    return stack.size() == 1 && MatchElement(stack.front(), text);
}

} // namespace Tolvhus
