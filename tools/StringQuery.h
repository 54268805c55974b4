// CStringQuery: the query language of the text search. Words, quoted
// phrases, parentheses and the operator words "och" and "eller"; words side
// by side are joined by an implicit "och". A query is parsed once into a
// postfix list and then matched against one field text at a time: a field
// matches when the whole query holds for that one text. Unquoted words match
// whole text words without regard to case ("*" at the start or the end for a
// suffix or a prefix); a quoted phrase is found anywhere, with its case.
#pragma once

#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tolvhus {

class CStringQuery {
public:
    class CElement {
    public:
        enum : int32_t { Operator = 0, Word = 1, Boolean = 2 };
        explicit CElement(int32_t kind) : m_nKind(kind) {}
        virtual ~CElement() = default;
        int32_t m_nKind;
    };

    class COperatorElement : public CElement {
    public:
        explicit COperatorElement(int32_t op) : CElement(Operator), m_nOperator(op) {}
        int32_t m_nOperator; // 1 "och", 0 "eller"
    };

    class CWordElement : public CElement {
    public:
        CWordElement() : CElement(Word) {}
        // The whole-word match of an unquoted word.
        bool MatchWords(const QString& text) const;
        QString m_strWord; // upper case unless a phrase
        bool m_bPrefix = false;
        bool m_bSuffix = false;
        bool m_bPhrase = false;
    };

    class CBooleanElement : public CElement {
    public:
        explicit CBooleanElement(bool value) : CElement(Boolean), m_bValue(value) {}
        bool m_bValue;
    };

    CStringQuery() = default;
    CStringQuery(const CStringQuery&) = delete;
    CStringQuery& operator=(const CStringQuery&) = delete;

    // Parses the text; on unbalanced parentheses the error flag is set and
    // the query has no elements.
    void Parse(const QString& text);
    bool HasError() const { return m_bError; }
    // The value of the query for one text.
    bool Match(const QString& text) const;

    static std::unique_ptr<CWordElement> CreateWordElement(const QString& token);
    static bool MatchElement(const CElement* element, const QString& text);

    const std::vector<std::unique_ptr<CElement>>& GetElements() const { return m_elements; }

    // The steps of the parse, each linear in the length of its input.
    static std::vector<QString> Tokenize(const QString& text);
    static std::vector<QString> InsertImplicitAnd(const std::vector<QString>& tokens, const QString& andWord,
                                                  const QString& orWord);
    // False when the parentheses do not balance.
    static bool ToPostfix(const std::vector<QString>& tokens, const QString& andWord, const QString& orWord,
                          std::vector<QString>& output);

private:
    bool m_bError = false;
    QString m_strAnd;
    QString m_strOr;
    std::vector<std::unique_ptr<CElement>> m_elements;
};

} // namespace Tolvhus
