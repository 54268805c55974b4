/*
 * Keeps a note's two texts as plain strings and derives from them the forms that callers ask for:
 * joined text, lines, a single line, rich text with links, or text without blanks. The reading
 * methods choose by part and then pass the stored text through the shared static rules. SetText
 * tidies what it stores, but loading and copying take the text as it is, so the readers trim and
 * test for blankness themselves. The free functions at the end serve records that own a note
 * through a pointer, where null means no note.
 */
#include "model/Note.h"

#include "foundation/Exception.h"
#include "dates/ArchiveVersion.h"

#include <new>

namespace Tolvhus {

OVL_IMPLEMENT_SERIAL(CNote, CObject, 1)

namespace {

// Just these four characters count as blank, so a no-break space makes a note non-blank, although
// IsWideSpace would trim it.
bool IsBlankChar(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r' || c == u' ';
}

// A tab counts as a line break here but a space does not, so trimming stops at the first space
// from the end.
bool IsLineBreakChar(QChar c)
{
    return c == u'\t' || c == u'\n' || c == u'\r';
}

// The C library's wide white-space class.
bool IsWideSpace(QChar c)
{
    const char16_t u = c.unicode();
    return u == u' ' || (u >= 0x09 && u <= 0x0D) || c.isSpace();
}

QString TrimRight(const QString& s)
{
    qsizetype n = s.size();
    while (n > 0 && IsWideSpace(s[n - 1]))
        --n;
    return s.left(n);
}

QString TrimBoth(const QString& s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && IsWideSpace(s[b]))
        ++b;
    while (e > b && IsWideSpace(s[e - 1]))
        --e;
    return s.mid(b, e - b);
}

} // namespace

bool CNote::IsBlank(const QString& text)
{
    for (QChar c : text)
        if (!IsBlankChar(c))
            return false;
    return true;
}

QString CNote::RemoveTrailingLineBreaks(const QString& text)
{
    qsizetype n = text.size();
    while (n > 0 && IsLineBreakChar(text[n - 1]))
        --n;
    return text.left(n);
}

// The text "a \r\n\r\nb\r\n" gives the lines "a", "" and "b": empty lines inside the text are
// kept, those at the end are not. A lone \n does not split.
CStrings CNote::SplitLines(const QString& text)
{
    CStrings lines;
    const QString t = RemoveTrailingLineBreaks(text);
    qsizetype start = 0;
    for (;;) {
        const qsizetype at = t.indexOf(QStringLiteral("\r\n"), start);
        if (at < 0)
            break;
        lines.Add(TrimRight(t.mid(start, at - start)));
        start = at + 2;
    }
    // With the trailing breaks gone, this piece is empty just when the whole text is, and then
    // there are no lines. It is not right-trimmed as the earlier lines are.
    const QString last = t.mid(start);
    if (!last.isEmpty())
        lines.Add(last);
    return lines;
}

QString CNote::ToSingleLine(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text) {
        if (c == u'\t' || c == u'\n')
            continue;
        // Of a \r\n pair the \r becomes the space and the \n is dropped, so "a\r\nb" gives "a b"
        // and not two spaces.
        out += c == u'\r' ? QChar(u' ') : c;
    }
    return TrimBoth(out);
}

QString CNote::WithoutBlanks(const QString& text)
{
    QString out;
    out.reserve(text.size());
    for (QChar c : text)
        if (!IsBlankChar(c))
            out += c;
    return out;
}

CNote::CNote(const CNote& other)
    : CObject(other), m_strText(other.m_strText), m_strConfidentialText(other.m_strConfidentialText)
{
}

CNote& CNote::operator=(const CNote& other) noexcept
{
    if (this != &other) {
        // The operator is noexcept, so an exception must end here. Callers that have to learn of a
        // failure use Assign.
        try {
            Assign(other);
        } catch (...) {
            // A partly assigned note is kept as it is.
        }
    }
    return *this;
}

void CNote::Assign(const CNote& other)
{
    if (this == &other)
        return;
    m_strText = other.m_strText;
    m_strConfidentialText = other.m_strConfidentialText;
}

bool CNote::IsEmpty(int part) const
{
    switch (part) {
    case NotePublic: return IsBlank(m_strText);
    case NoteConfidential: return IsBlank(m_strConfidentialText);
    case NoteBoth: return IsBlank(m_strText) && IsBlank(m_strConfidentialText);
    // An unknown part counts as empty, in line with the readers, which return nothing for it.
    default: return true;
    }
}

void CNote::SetText(int part, const QString& text)
{
    // NoteBoth is ignored as well, since one text cannot be divided between the two parts.
    if (part != 0 && part != 1)
        return;
    // Trailing tabs must go before tabs are turned into spaces; afterwards they would be spaces,
    // which this trimming leaves in place.
    QString t = RemoveTrailingLineBreaks(text);
    t.replace(QChar(u'\t'), QChar(u' '));
    (part == 0 ? m_strText : m_strConfidentialText) = t;
}

QString CNote::GetText(int part) const
{
    QString result;
    switch (part) {
    case NotePublic: result = m_strText; break;
    case NoteConfidential: result = m_strConfidentialText; break;
    case NoteBoth:
        // Tests for no characters at all, not for blankness, so a part holding just spaces is
        // still joined, with an empty line between.
        if (!m_strText.isEmpty() && !m_strConfidentialText.isEmpty())
            result = m_strText + QStringLiteral("\r\n\r\n") + m_strConfidentialText;
        else if (!m_strText.isEmpty())
            result = m_strText;
        else
            result = m_strConfidentialText;
        break;
    default: return {};
    }
    return RemoveTrailingLineBreaks(result);
}

CStrings CNote::GetLines(int part) const
{
    switch (part) {
    case NotePublic: return IsBlank(m_strText) ? CStrings() : SplitLines(m_strText);
    case NoteConfidential: return IsBlank(m_strConfidentialText) ? CStrings() : SplitLines(m_strConfidentialText);
    case NoteBoth: {
        if (IsBlank(m_strConfidentialText))
            return IsBlank(m_strText) ? CStrings() : SplitLines(m_strText);
        if (IsBlank(m_strText))
            return SplitLines(m_strConfidentialText);
        CStrings lines = SplitLines(m_strText);
        // This empty line separates the parts: public "A" and confidential "B" give "A", "" and
        // "B".
        lines.Add(QString());
        lines.Append(SplitLines(m_strConfidentialText));
        return lines;
    }
    default: return {};
    }
}

QString CNote::GetSingleLineText(int part) const
{
    switch (part) {
    case NotePublic: return ToSingleLine(m_strText);
    case NoteConfidential: return ToSingleLine(m_strConfidentialText);
    case NoteBoth:
        if (IsBlank(m_strText))
            return ToSingleLine(m_strConfidentialText);
        if (IsBlank(m_strConfidentialText))
            return ToSingleLine(m_strText);
        return ToSingleLine(m_strText) + u' ' + ToSingleLine(m_strConfidentialText);
    default: return {};
    }
}

CArray<CText> CNote::GetParagraphs(int part) const
{
    CArray<CText> paragraphs;
    for (const QString& line : GetLines(part)) {
        CText text = MarkLinks(line);
        paragraphs.Add(std::move(text));
    }
    return paragraphs;
}

CText CNote::GetSingleLineRichText(int part) const
{
    switch (part) {
    case NotePublic: return MarkLinks(ToSingleLine(m_strText));
    case NoteConfidential: return MarkLinks(ToSingleLine(m_strConfidentialText));
    case NoteBoth:
        if (IsBlank(m_strText))
            return MarkLinks(ToSingleLine(m_strConfidentialText));
        if (IsBlank(m_strConfidentialText))
            return MarkLinks(ToSingleLine(m_strText));
        return MarkLinks(ToSingleLine(m_strText))
            .ConcatString(QStringLiteral(" "))
            .Concat(MarkLinks(ToSingleLine(m_strConfidentialText)));
    default: return {};
    }
}

QString CNote::GetTextWithoutBlanks(int part) const
{
    switch (part) {
    case NotePublic: return WithoutBlanks(m_strText);
    case NoteConfidential: return WithoutBlanks(m_strConfidentialText);
    case NoteBoth: return WithoutBlanks(m_strText) + WithoutBlanks(m_strConfidentialText);
    default: return {};
    }
}

void CNote::Serialize(CArchive& ar)
{
    if (ar.IsStoring()) {
        ar << m_strText << m_strConfidentialText;
        return;
    }
    ar >> m_strText;
    // Cleared first because the oldest layout returns without reading this part, and an earlier
    // value would remain.
    m_strConfidentialText.clear();
    if (ArchiveVersionUpTo(u"0.6"))
        return;
    if (ArchiveVersionFrom(u"3.0")) {
        ar >> m_strConfidentialText;
        return;
    }
    // Between those versions a note had one text and a flag. With flag 1 the text moves to the
    // confidential part and leaves the public one empty. The flag is read whatever its value, to
    // keep the stream in step.
    int32_t confidential = 0;
    ar >> confidential;
    if (confidential == 1)
        m_strConfidentialText = std::exchange(m_strText, QString());
}

CNote* NewNote(const CNote& note)
{
    CNote* p = new (std::nothrow) CNote(note);
    if (!p)
        ThrowOutOfMemory();
    return p;
}

std::unique_ptr<CNote> CloneNote(const std::unique_ptr<CNote>& note)
{
    return std::unique_ptr<CNote>(note ? NewNote(*note) : nullptr);
}

// An existing note object is refilled rather than replaced, so pointers to it stay valid unless
// the note is deleted. It is filled by Assign, not by the operator, so that a failure reaches the
// caller.
void SetOwnedNote(std::unique_ptr<CNote>& target, const CNote& note, int blankPart)
{
    if (note.IsEmpty(blankPart))
        target.reset();
    else if (target)
        target->Assign(note);
    else
        target.reset(NewNote(note));
}

bool NotesEqual(const CNote& a, const CNote& b) noexcept
{
    try {
        return CNote::RemoveTrailingLineBreaks(a.GetText(NotePublic)) == CNote::RemoveTrailingLineBreaks(b.GetText(NotePublic))
               && CNote::RemoveTrailingLineBreaks(a.GetText(NoteConfidential)) == CNote::RemoveTrailingLineBreaks(b.GetText(NoteConfidential));
    } catch (...) {
        // No memory for the texts: notes that cannot be compared count as
        // different, so nothing is merged on a guess.
        return false;
    }
}

} // namespace Tolvhus
