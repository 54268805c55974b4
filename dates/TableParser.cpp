/*
 * Turns small grammars into linked nodes and matches lines of text against them. The builders fill
 * a node value; the combinators copy such values into a program-wide pool and join them through
 * next links (what follows) and alternative links (what to try instead). The parser runs through
 * an array of these chains: a node that matches hands the rest of the text to its next node, and
 * its alternative is tried when that fails. Build the grammars before matching, and free the pool
 * only when no grammar is needed any more, because their links point into it.
 */
#include "dates/TableParser.h"

#include "foundation/Array.h"
#include "foundation/Exception.h"
#include "foundation/TextHelpers.h"
#include "platform/Collation.h"

#include <new>
#include <unordered_set>
#include <vector>

namespace Tolvhus {

namespace {

// The pool that owns every node made by the combinators and the parsers. It is
// a plain pointer, zero before any constructor runs, so grammars built by
// static initialisers in any order find it (and make it) on first use.
CPointerArray<CTableParserNode>* s_pNodePool = nullptr;

// Only this character is skipped between nodes; a tab stays in the text and has to be matched by a
// node.
constexpr char16_t Blank = u' ';

bool IsLineEnd(char16_t c)
{
    return c == 0 || c == u'\n' || c == u'\r';
}

bool IsDigit(char16_t c)
{
    return c >= u'0' && c <= u'9';
}

// Case folding of one UTF-16 unit, so lengths and positions never change.
char16_t FoldCase(char16_t c)
{
    if (c < 0x80)
        return (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
    return Platform::ToLowerChar(c);
}

int32_t SkipBlanks(StringType<char16_t> text, int32_t position)
{
    while (position < text.m_nLength && text.m_pText[position] == Blank)
        ++position;
    return position;
}

CTableParserNode* NewEndNode()
{
    // The local node is only a pattern: the pool receives a copy, so no link points at this stack
    // object.
    CTableParserNode end;
    return NewTableParserNode(CTableParserNode::InitEndNode(end));
}

// The first end node reached through next links (the node itself when it is
// an end node). A chain whose last node has no next link is given one.
CTableParserNode* FirstEndNode(CTableParserNode* node)
{
    // Follows next links only, which is enough because Alternative leads its branches to one
    // shared end node. A ring of next links without an end node would keep this loop running
    // forever.
    for (;;) {
        if (node->m_nKind == CTableParserNode::End)
            return node;
        if (!node->m_pNext)
            node->m_pNext = NewEndNode();
        node = node->m_pNext;
    }
}

CTableParserNode& InitWordsNode(CTableParserNode& node, StringType<char16_t> words, char16_t* target,
                                int32_t capacity)
{
    // Starting from a fresh node drops the links and targets of an earlier use, so one variable
    // can be filled repeatedly.
    node = CTableParserNode();
    node.m_nKind = CTableParserNode::Words;
    // Only the address is kept: the word list must outlive the node and its copies.
    node.m_pWords = words.m_pText;
    node.m_nWordsLength = static_cast<uint32_t>(words.m_nLength);
    node.m_pTextTarget = target;
    node.m_nMaximum = capacity;
    return node;
}

} // namespace

// ---------------------------------------------------------------------------
// Node builders

CTableParserNode& CTableParserNode::InitTextNode(CTableParserNode& node, char16_t* target, int32_t minimum,
                                                 int32_t maximum, StringType<char16_t> stop)
{
    node = CTableParserNode();
    node.m_nKind = CTableParserNode::Text;
    node.m_pTextTarget = target;
    node.m_nMinimum = minimum;
    node.m_nMaximum = maximum;
    node.m_pStopCharacters = stop.m_pText;
    node.m_nStopCount = static_cast<uint32_t>(stop.m_nLength);
    return node;
}

CTableParserNode& CTableParserNode::InitEndNode(CTableParserNode& node)
{
    node = CTableParserNode();
    node.m_nKind = End;
    return node;
}

// Makes the closing entry of an array of alternatives. The CTableParser constructor counts up to
// this kind, so an array without it would be read past its end.
CTableParserNode& CTableParserNode::Clear(CTableParserNode& node)
{
    node = CTableParserNode();
    node.m_nKind = Stop;
    return node;
}

CTableParserNode& CTableParserNode::InitNumberNode(CTableParserNode& node, int32_t* target, int32_t minimum,
                                                   int32_t maximum, int32_t digitCount)
{
    node = CTableParserNode();
    node.m_nKind = Number;
    node.m_pNumberTarget = target;
    node.m_nMinimum = minimum;
    node.m_nMaximum = maximum;
    // A positive count takes exactly that many digits and leaves the rest: with 2, "1234" gives 12
    // and "34" remains. With 0 a run of one to nine digits is taken whole.
    node.m_nDigitCount = digitCount;
    return node;
}

CTableParserNode& CTableParserNode::InitKeywordNode(CTableParserNode& node, StringType<char16_t> words)
{
    return InitWordsNode(node, words, nullptr, 0);
}

CTableParserNode& CTableParserNode::InitMonthKeywords(CTableParserNode& node, StringType<char16_t> words,
                                                      char16_t* target)
{
    return InitWordsNode(node, words, target, 4);
}

CTableParserNode& CTableParserNode::InitEraKeywords(CTableParserNode& node, StringType<char16_t> words,
                                                    char16_t* target)
{
    return InitWordsNode(node, words, target, 7);
}

CTableParserNode& CTableParserNode::InitCalendarKeywords(CTableParserNode& node, StringType<char16_t> words,
                                                         char16_t* target)
{
    return InitWordsNode(node, words, target, 16);
}

CTableParserNode& CTableParserNode::InitShortTextNode(CTableParserNode& node, char16_t* target, int32_t minimum,
                                                      StringType<char16_t> stop)
{
    // The target needs 36 characters, 35 for the text and one for the closing null.
    return InitTextNode(node, target, minimum, 35, stop);
}

CTableParserNode& CTableParserNode::InitLongTextNode(CTableParserNode& node, char16_t* target, int32_t minimum,
                                                     StringType<char16_t> stop)
{
    return InitTextNode(node, target, minimum, 100, stop);
}

// ---------------------------------------------------------------------------
// Combinators and pool

CTableParserNode CTableParserNode::Sequence(const CTableParserNode& first, const CTableParserNode& second)
{
    // Only the two head nodes are copied; the nodes behind them are shared with the arguments. A
    // chain that already has a next node is therefore changed by being joined, and cannot be used
    // again as an independent piece of another rule.
    CTableParserNode* r = NewTableParserNode(first);
    CTableParserNode* s = NewTableParserNode(second);
    if (!r->m_pNext)
        r->m_pNext = NewEndNode();
    // Linked before the copy below, so that the copy carries the link: A -> end joined with B
    // becomes A -> B -> end. The copy also brings along the alternatives of the second chain.
    if (!s->m_pNext)
        s->m_pNext = NewEndNode();
    // Every path of the first chain shares its end node: overwriting it makes
    // all of them continue with the second chain.
    *FirstEndNode(r) = *s;
    return *r;
}

CTableParserNode CTableParserNode::Alternative(const CTableParserNode& first, const CTableParserNode& second)
{
    CTableParserNode* q = NewTableParserNode(first);
    if (!q->m_pNext)
        q->m_pNext = NewEndNode();
    // The one end node that both chains will share. Sequence overwrites a single end node, so a
    // branch with an end node of its own would miss whatever is appended later.
    CTableParserNode* e = FirstEndNode(q);

    CTableParserNode* r = NewTableParserNode(second);
    if (!r->m_pNext) {
        r->m_pNext = e;
    } else {
        // Gather the second chain first, then lead every path that ends in an
        // end node to the first chain's end node.
        std::vector<CTableParserNode*> pending{r};
        // Branches meet again at shared nodes; the set keeps each node from being gathered twice
        // and lets the loop finish even if links form a ring.
        std::unordered_set<CTableParserNode*> seen{r};
        std::vector<CTableParserNode*> nodes;
        while (!pending.empty()) {
            CTableParserNode* node = pending.back();
            pending.pop_back();
            nodes.push_back(node);
            for (CTableParserNode* link : {node->m_pNext, node->m_pAlternative}) {
                if (link && link != e && seen.insert(link).second)
                    pending.push_back(link);
            }
        }
        for (CTableParserNode* node : nodes) {
            // The link is redirected rather than the end node overwritten, since a copy of the end
            // node would not be the shared one.
            if (node != e && node->m_pNext && node->m_pNext->m_nKind == End)
                node->m_pNext = e;
        }
    }

    // Appending after the last alternative keeps the order of trial: (A or B) joined with C tries
    // A, B, then C.
    CTableParserNode* last = q;
    while (last->m_pAlternative)
        last = last->m_pAlternative;
    last->m_pAlternative = r;
    return *q;
}

namespace {

// Joins the chains from the right: c1 op (c2 op (... op cn)).
template <class Join> CTableParserNode JoinFromRight(std::initializer_list<CTableParserNode> chains, Join join)
{
    // An empty list gives a default node, which is of kind Accept and matches without taking
    // anything.
    if (chains.size() == 0)
        return CTableParserNode();
    // A single chain is returned as it is, without touching the pool. For c1, c2, c3 the first
    // join is c2 with c3, the second c1 with that result.
    const CTableParserNode* p = chains.end() - 1;
    CTableParserNode result = *p;
    while (p != chains.begin()) {
        --p;
        result = join(*p, result);
    }
    return result;
}

} // namespace

CTableParserNode SequenceOf(std::initializer_list<CTableParserNode> chains)
{
    return JoinFromRight(chains, &CTableParserNode::Sequence);
}

CTableParserNode AlternativesOf(std::initializer_list<CTableParserNode> chains)
{
    return JoinFromRight(chains, &CTableParserNode::Alternative);
}

CTableParserNode* NewTableParserNode(const CTableParserNode& value)
{
    CTableParserNode* node = nullptr;
    try {
        if (!s_pNodePool)
            s_pNodePool = new CPointerArray<CTableParserNode>();
        node = new CTableParserNode(value);
    } catch (const std::bad_alloc&) {
        // This call must not return, or a null node would be added to the pool below.
        ThrowOutOfMemory();
    }
    try {
        s_pNodePool->Add(node);
    } catch (...) {
        // The pool does not own the node until Add has succeeded, so it is deleted here before the
        // exception goes on.
        delete node;
        throw;
    }
    return node;
}

void FreeTableParserNodes()
{
    if (!s_pNodePool)
        return;
    s_pNodePool->DeleteAll();
    delete s_pNodePool;
    // Cleared so that a later node starts a new pool and a second call here does nothing.
    s_pNodePool = nullptr;
}

uint32_t GetTableParserNodeCount()
{
    return s_pNodePool ? static_cast<uint32_t>(s_pNodePool->GetCount()) : 0;
}

// ---------------------------------------------------------------------------
// Matching

void CTableParserNode::ResetTargets() const
{
    if (m_pNumberTarget)
        *m_pNumberTarget = 0;
    if (m_pTextTarget)
        m_pTextTarget[0] = 0;
}

// The target is set to 0 before the checks, so a refused number leaves 0 and not the value of an
// earlier match. A node without a target never matches.
bool CTableParserNode::MatchNumber(StringType<char16_t> text, int32_t& position) const
{
    if (!m_pNumberTarget)
        return false;
    *m_pNumberTarget = 0;
    const int32_t p = position;
    const int32_t available = text.m_nLength - p;
    int32_t digits = 0;
    if (m_nDigitCount > 0) {
        // Nine digits are the most that the buffer below holds beside its null, and 999,999,999
        // still fits the result.
        if (m_nDigitCount > 9 || available < m_nDigitCount)
            return false;
        while (digits < m_nDigitCount && IsDigit(text.m_pText[p + digits]))
            ++digits;
        if (digits < m_nDigitCount)
            return false;
    } else {
        // A run of ten or more digits is refused, so nothing beyond the
        // tenth digit is ever looked at.
        while (digits < available && digits < 10 && IsDigit(text.m_pText[p + digits]))
            ++digits;
        if (digits == 0 || digits >= 10)
            return false;
    }
    // At most nine digits, gathered in a local buffer: the value fits in 32 bits.
    char16_t buffer[10];
    for (int32_t i = 0; i < digits; ++i)
        buffer[i] = text.m_pText[p + i];
    buffer[digits] = 0;
    const int32_t value = ParseInt(buffer);
    if (value < m_nMinimum || value > m_nMaximum)
        return false;
    *m_pNumberTarget = value;
    position = p + digits;
    return true;
}

// Takes the longest run up to a stop character or line end and never retries with a shorter one,
// so the node that follows must be able to start at that character.
bool CTableParserNode::MatchText(StringType<char16_t> text, int32_t& position) const
{
    if (!m_pTextTarget || m_nMaximum < 0)
        return false;
    m_pTextTarget[0] = 0;
    const int32_t p = position;
    int32_t length = 0;
    // Never look further than one character beyond the longest text allowed.
    while (p + length < text.m_nLength && length <= m_nMaximum) {
        const char16_t c = text.m_pText[p + length];
        if (IsLineEnd(c))
            break;
        bool stop = false;
        for (uint32_t i = 0; i < m_nStopCount && !stop; ++i)
            stop = c == m_pStopCharacters[i];
        if (stop)
            break;
        ++length;
    }
    // With a maximum of 3, "abcd" is counted to 4 and refused instead of being cut to "abc".
    // Copying starts only after this check, so the target is never overrun.
    if (length > m_nMaximum || length < m_nMinimum)
        return false;
    for (int32_t i = 0; i < length; ++i)
        m_pTextTarget[i] = text.m_pText[p + i];
    m_pTextTarget[length] = 0;
    position = p + length;
    return true;
}

// The first word in list order that begins the text wins, not the longest, and no word boundary is
// required. With "Mar|March" the text "March" gives "Mar" and leaves "ch", so longer words must
// stand first.
bool CTableParserNode::MatchWords(StringType<char16_t> text, int32_t& position) const
{
    // An empty text fails even when the list has an empty word; at the end of a text that is not
    // empty, such a word does match.
    if (text.m_nLength == 0)
        return false;
    const int32_t p = position;
    const int32_t available = text.m_nLength - p;
    bool hasEmptyWord = false;
    uint32_t start = 0;
    // The comparison includes the length itself so that the empty word after a closing bar is
    // seen: in "a|" the second round starts at 2, which is the length.
    while (start <= m_nWordsLength) {
        uint32_t end = start;
        while (end < m_nWordsLength && m_pWords[end] != u'|')
            ++end;
        const int32_t length = static_cast<int32_t>(end - start);
        if (length == 0) {
            hasEmptyWord = true;
        } else if (length <= available) {
            int32_t i = 0;
            while (i < length && FoldCase(m_pWords[start + i]) == FoldCase(text.m_pText[p + i]))
                ++i;
            if (i == length) {
                if (m_pTextTarget) {
                    // The spelling of the list is captured, not that of the text, so callers can
                    // compare it exactly.
                    for (i = 0; i < length; ++i)
                        m_pTextTarget[i] = m_pWords[start + i];
                    m_pTextTarget[length] = 0;
                }
                position = p + length;
                return true;
            }
        }
        start = end + 1;
    }
    // An empty word makes the node optional wherever it stands in the list, since it counts only
    // after the other words have failed. Position and target stay as they were.
    return hasEmptyWord;
}

bool CTableParserNode::Match(StringType<char16_t> text, bool skipBlanks, int32_t& position) const
{
    // Done before every node, end nodes included, so trailing blanks do not spoil a match.
    if (skipBlanks)
        position = SkipBlanks(text, position);
    const int32_t start = position;

    // The alternative links are tried in a loop at the same position; only
    // the next links recurse, so the depth is that of the grammar's longest path.
    for (const CTableParserNode* node = this; node; node = node->m_pAlternative) {
        int32_t p = start;
        bool matched = false;
        switch (node->m_nKind) {
        case Accept:
            matched = true;
            break;
        case End:
            if (p == text.m_nLength) {
                matched = true;
            } else if (IsLineEnd(text.m_pText[p])) {
                // One character is taken, so of a CR and LF pair the LF remains.
                ++p;
                matched = true;
            }
            break;
        case Number:
            matched = node->MatchNumber(text, p);
            break;
        case Text:
            matched = node->MatchText(text, p);
            break;
        case Words:
            matched = node->MatchWords(text, p);
            break;
        default:
            break;
        }
        if (matched) {
            if (!node->m_pNext) {
                position = node->m_nKind == End ? p : start;
                return true;
            }
            // The rest of the chain works on a copy of the position, so a failure further on
            // cannot disturb the next alternative.
            int32_t after = p;
            if (node->m_pNext->Match(text, skipBlanks, after)) {
                position = after;
                return true;
            }
        }
        // Runs also when this node matched but the rest failed. Clearing comes before the next
        // alternative is tried, because that one may write to the same target.
        node->ResetTargets();
    }
    position = start;
    return false;
}

// ---------------------------------------------------------------------------
// Parser

CTableParser::CTableParser(CTableParserNode* alternatives, bool skipBlanks)
    : m_pAlternatives(alternatives), m_bSkipBlanks(skipBlanks)
{
    if (!alternatives)
        return;
    // The array is used in place, not copied: it must outlive the parser, and end nodes are
    // written into it.
    for (CTableParserNode* node = alternatives; node->m_nKind != CTableParserNode::Stop; ++node) {
        // The end node makes an alternative cover the whole line; without it a number rule would
        // accept "12 abc".
        if (!node->m_pNext)
            node->m_pNext = NewEndNode();
        ++m_nCount;
    }
}

int32_t CTableParser::Match(StringType<char16_t> text) const
{
    if (!m_pAlternatives)
        return -1;
    // Gives the matchers a valid pointer and a length of 0, whatever length came with the null
    // pointer.
    if (!text.m_pText)
        text = StringType<char16_t>(u"", 0);
    // The index is the result, so the order of the array sets both the priority and the numbers
    // that callers rely on. Branches linked inside one entry all report that entry's number.
    for (uint32_t i = 0; i < m_nCount; ++i) {
        int32_t position = m_bSkipBlanks ? SkipBlanks(text, 0) : 0;
        if (m_pAlternatives[i].Match(text, m_bSkipBlanks, position))
            return static_cast<int32_t>(i);
    }
    return -1;
}

} // namespace Tolvhus
