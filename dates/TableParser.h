// The table-driven grammar engine: a grammar is a graph of nodes built once
// at start-up; matching runs a line of text through its numbered top-level
// alternatives depth first with backtracking. What the nodes capture is
// written into result fields whose addresses are fixed in the nodes, so a
// caller clears the fields it reads, matches, and reads them at once.
//
// Matching is not re-entrant: the result fields of a grammar are shared by all
// its uses. The date input grammars run on the user-interface thread; the
// GEDCOM grammars on the worker thread while the user interface waits.
#pragma once

#include "foundation/StringType.h"

#include <cstdint>
#include <initializer_list>

namespace Tolvhus {

struct CTableParserNode {
    enum : uint32_t {
        Accept = 0,  // always, taking nothing
        End = 1,     // end of the text, or one null, LF or CR (taken)
        Number = 2,  // a run of decimal digits within minimum..maximum
        Text = 4,    // characters up to the end of the line or a stop character
        Words = 5,   // one word of a "|"-separated list, without regard to case
        Stop = 6,    // never matched: ends an array of top-level alternatives
    };

    uint32_t m_nKind = Accept;
    const char16_t* m_pWords = nullptr;
    uint32_t m_nWordsLength = 0;
    int32_t* m_pNumberTarget = nullptr;
    char16_t* m_pTextTarget = nullptr;
    int32_t m_nMinimum = 0;
    int32_t m_nMaximum = 0;
    int32_t m_nDigitCount = 0;
    const char16_t* m_pStopCharacters = nullptr;
    uint32_t m_nStopCount = 0;
    CTableParserNode* m_pNext = nullptr;
    CTableParserNode* m_pAlternative = nullptr;

    // Node builders: each fills this node (all other fields zero) and returns it.
    static CTableParserNode& InitEndNode(CTableParserNode& node);
    static CTableParserNode& Clear(CTableParserNode& node);
    static CTableParserNode& InitNumberNode(CTableParserNode& node, int32_t* target, int32_t minimum,
                                            int32_t maximum, int32_t digitCount);
    static CTableParserNode& InitKeywordNode(CTableParserNode& node, StringType<char16_t> words);
    static CTableParserNode& InitMonthKeywords(CTableParserNode& node, StringType<char16_t> words,
                                               char16_t* target);
    static CTableParserNode& InitEraKeywords(CTableParserNode& node, StringType<char16_t> words,
                                             char16_t* target);
    static CTableParserNode& InitCalendarKeywords(CTableParserNode& node, StringType<char16_t> words,
                                                  char16_t* target);
    // Free text of minimum..maximum characters up to a stop character; the
    // target holds maximum + 1 characters.
    static CTableParserNode& InitTextNode(CTableParserNode& node, char16_t* target, int32_t minimum,
                                          int32_t maximum, StringType<char16_t> stop);
    static CTableParserNode& InitShortTextNode(CTableParserNode& node, char16_t* target,
                                               int32_t minimum, StringType<char16_t> stop);
    static CTableParserNode& InitLongTextNode(CTableParserNode& node, char16_t* target,
                                              int32_t minimum, StringType<char16_t> stop);

    // Every path of the first chain continues with the second.
    static CTableParserNode Sequence(const CTableParserNode& first, const CTableParserNode& second);
    // The second chain is tried where the first fails; both end in one end node.
    static CTableParserNode Alternative(const CTableParserNode& first, const CTableParserNode& second);

    // Matches this node and everything after it from the position; on success
    // the position stands after what was taken.
    bool Match(StringType<char16_t> text, bool skipBlanks, int32_t& position) const;
    // The number and text kinds at one position; the position moves only on success.
    bool MatchNumber(StringType<char16_t> text, int32_t& position) const;
    bool MatchText(StringType<char16_t> text, int32_t& position) const;
    bool MatchWords(StringType<char16_t> text, int32_t& position) const;

    // Empties the number and text targets of this node.
    void ResetTargets() const;
};

// The chains one after the other (Sequence folded from the right).
CTableParserNode SequenceOf(std::initializer_list<CTableParserNode> chains);
// The chains tried in order at the same position (Alternative folded from the right).
CTableParserNode AlternativesOf(std::initializer_list<CTableParserNode> chains);

// A new node in the program-wide pool with the fields of the given value.
CTableParserNode* NewTableParserNode(const CTableParserNode& value);

// Deletes every pooled node and the pool; no grammar may be used afterwards.
void FreeTableParserNodes();

// The number of nodes in the pool (0 when there is no pool).
uint32_t GetTableParserNodeCount();

class CTableParser {
public:
    // A parser without alternatives: every text gives -1.
    CTableParser() = default;
    // Counts the alternatives up to the stop node and gives every alternative
    // without a next node a pooled end node. A null array has no alternatives.
    CTableParser(CTableParserNode* alternatives, bool skipBlanks);

    // The number of the first alternative that matches the text, or -1.
    int32_t Match(StringType<char16_t> text) const;

    uint32_t GetCount() const { return m_nCount; }
    bool SkipsBlanks() const { return m_bSkipBlanks; }

private:
    CTableParserNode* m_pAlternatives = nullptr;
    uint32_t m_nCount = 0;
    bool m_bSkipBlanks = false;
};

} // namespace Tolvhus
