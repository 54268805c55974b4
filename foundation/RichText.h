// Rich text: a sequence of runs, each a piece of text with its character
// attributes. Names carry their call name as an underlined run, notes their
// web and mail addresses as link runs, and report paragraphs, diagram boxes,
// popups and web pages are assembled from rich text.
#pragma once

#include "foundation/Array.h"
#include "foundation/StringType.h"
#include "foundation/TextAttributes.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CStrings;

// One run: a text (possibly empty) with its attributes.
class CTextItem : public CTextAttributes {
public:
    CTextItem() = default;
    explicit CTextItem(const QString& strText) : m_strText(strText) {}
    explicit CTextItem(StringType<char16_t> text);
    CTextItem(const CTextItem& other) = default;
    CTextItem(CTextItem&& other) noexcept = default;
    CTextItem& operator=(const CTextItem& other) = default;
    CTextItem& operator=(CTextItem&& other) noexcept = default;
    ~CTextItem() override;

    // One placed piece of the run after line breaking: its text and the
    // left and top of its place, in logical units.
    class CPiece {
    public:
        QString m_strText;
        int32_t m_nX = 0;
        int32_t m_nY = 0;
        bool IsEmpty() const { return m_strText.isEmpty(); }
    };

    // Breaks the text into pieces from the pen (x, y) between left and
    // right, in the run's font already selected; x, y and the bounds (left,
    // greatest y, right, least y) carry on from run to run. Defined with the
    // rich-text drawing (RichTextDraw.cpp), as SplitWords.
    CArray<CPiece> BreakLines(CDC* pDC, int32_t left, int32_t right, int32_t& x, int32_t& y, CRect& bounds) const;
    // The words of the text, each with the break character that ends it.
    CStrings SplitWords() const;

    const QString& GetText() const { return m_strText; }
    void SetText(const QString& strText) { m_strText = strText; }
    // A zero-terminated text; null gives an empty text.
    void SetText(const char16_t* pszText);

    QString m_strText;
};

// Rich text: an array of runs that it owns.
class CText {
public:
    CText() = default;
    // One run with nothing set; no run at all for an empty text.
    explicit CText(const QString& strText);
    // One run, a copy of the given one, even when its text is empty.
    explicit CText(const CTextItem& item);
    CText(const CText& other);
    CText(CText&& other) noexcept;
    CText& operator=(const CText& other);
    CText& operator=(CText&& other) noexcept;
    ~CText();

    // Takes over the other's runs; the other is left without storage.
    void MoveFrom(CText& other) noexcept;

    // Replaces all runs by one run with nothing set (also for an empty text).
    void SetText(const QString& strText);
    void SetText(StringType<char16_t> text);

    uint32_t GetCount() const { return m_aItems.GetCount(); }
    // A copy of run i; an empty run with nothing set when i is outside.
    CTextItem GetAt(int64_t i) const { return m_aItems.GetAt(i); }
    // Run i for changing it in place; i must be below the count.
    CTextItem& ItemAt(uint32_t i) { return m_aItems.GetAt(i); }
    const CArray<CTextItem>& GetItems() const { return m_aItems; }

    // True when there is no run or every run's text is empty.
    bool IsEmpty() const;
    // The run texts joined in order.
    QString ToString() const;
    // Destroys every run; the storage stays.
    void RemoveAll();

    // Append copies of runs, never merging with the last run.
    void AddItem(const CTextItem& item);
    void AppendItems(const CTextItem* pItems, uint32_t nCount);

    // This text followed by the other, merged at the seam: when the other's
    // first run has the same effective attributes as this text's last run,
    // the two become one run with the last run's own attributes. Empty rich
    // texts are dropped in favour of the other side.
    CText Concat(const CText& other) const;
    CText ConcatString(const QString& strText) const;
    CText ConcatItem(const CTextItem& item) const;

    // The same, in place.
    void Append(const CText& other);
    void AppendString(const QString& strText);
    void AppendItem(const CTextItem& item);

    // Sets bold to the value, as a set attribute, on every run.
    void SetBold(bool bValue);

    // The runs as an HTML fragment: underlined runs in a span of class "u",
    // every text escaped.
    QString ToHtml() const;

    // Draws the runs on one line in the rectangle, each in its own font from
    // the cache: flags 2 right, 2|4 centred, 8 bottom. Returns the tallest
    // run's height in MM_TEXT, 0 in other map modes. (RichTextDraw.cpp)
    int Draw(CDC* pDC, CFontFactory* pCache, const CRect& rect, uint32_t flags) const;

private:
    CArray<CTextItem> m_aItems;
};

// A plain prefix (such as a reference number and a blank) in front of rich text.
CText PrependText(const QString& strPrefix, const CText& text);

// The text split into plain runs and link runs (only the link flag set) for
// every address that begins with "http://", "https://" or "mailto:".
CText MarkLinks(const QString& strText);

} // namespace Tolvhus
