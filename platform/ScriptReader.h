// The tokenizer of the resource scripts: words, numbers, quoted texts with
// their escapes, comments and line counting, shared by the readers of every
// kind of block. Internal to the platform layer.
#pragma once

#include "platform/DialogScript.h"

#include <QRect>
#include <QString>
#include <QStringList>

#include <cstdint>

namespace Tolvhus::Platform {


// Reads the tokens of one block. Commas separate fields and are skipped like
// blanks; "|" joins styles.
class CScriptReader {
public:
    // The text, position, line counter and error list belong to the caller and are held by
    // reference. What this reader consumes is therefore consumed for the caller as well, and all
    // four must outlive the reader.
    CScriptReader(const QString& source, const QString& text, qsizetype& pos, int& line,
                 QStringList& errors)
        : m_source(source), m_text(text), m_pos(pos), m_line(line), m_errors(errors)
    {
    }

    // The token methods start by coming here, so none of them handles blanks, commas or comments
    // itself. It is also where line breaks are counted, which error messages depend on.
    void SkipSpace()
    {
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos];
            if (c == u'\n') {
                ++m_line;
                ++m_pos;
            } else if (c.isSpace() || c == u',') {
                ++m_pos;
            } else if (c == u'/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'/') {
                // Stops in front of the line break, which the outer loop then counts. Skipping it
                // here would make later messages name too small a line.
                while (m_pos < m_text.size() && m_text[m_pos] != u'\n')
                    ++m_pos;
            } else {
                break;
            }
        }
    }

    bool AtEnd()
    {
        SkipSpace();
        return m_pos >= m_text.size();
    }

    // At the end of the text the result is a null character, which is no letter, digit or sign, so
    // it can be tested without asking AtEnd first.
    QChar Peek()
    {
        SkipSpace();
        return m_pos < m_text.size() ? m_text[m_pos] : QChar();
    }

    bool PeekIsWord()
    {
        const QChar c = Peek();
        return c.isLetter() || c == u'_';
    }

    // Word may cross line breaks on its way to the token, so the line is put back together with
    // the position. Otherwise those breaks would be counted again on the real read.
    QString PeekWord()
    {
        const qsizetype save = m_pos;
        const int saveLine = m_line;
        QString w = Word();
        m_pos = save;
        m_line = saveLine;
        return w;
    }

    // Gives an empty text when no word character comes next. A digit may stand first, so a caller
    // that must tell a word from a number asks PeekIsWord beforehand.
    QString Word()
    {
        SkipSpace();
        const qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // The comparison respects case, and the word is consumed even when it does not match.
    bool Expect(const char* word)
    {
        const QString w = Word();
        if (w == QLatin1String(word))
            return true;
        return Fail(QStringLiteral("expected %1, got '%2'").arg(QLatin1String(word), w));
    }

    // A decimal or 0x hexadecimal number, optionally negative.
    bool Number(int64_t& out)
    {
        SkipSpace();
        bool negative = false;
        // The sign is taken off before the base is chosen, so hexadecimal can be negative too:
        // "-0x10" leaves the digits "0x10", read as 16 and returned as -16.
        if (m_pos < m_text.size() && m_text[m_pos] == u'-') {
            negative = true;
            ++m_pos;
        }
        const qsizetype start = m_pos;
        // Letters are gathered along with digits so that "12ab" is refused as a whole, not read as
        // 12 with "ab" left behind as the next word.
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber()))
            ++m_pos;
        const QString digits = m_text.mid(start, m_pos - start);
        bool ok = false;
        int64_t v = 0;
        if (digits.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
            v = digits.mid(2).toLongLong(&ok, 16);
        else
            v = digits.toLongLong(&ok, 10);
        // The limit applies to the magnitude, before the sign, and leaves room for a full 32-bit
        // style. Callers with a narrower range check it themselves; out is not touched on failure.
        if (!ok || digits.isEmpty() || v > 0xFFFFFFFFll)
            return Fail(QStringLiteral("expected a number, got '%1'").arg(digits));
        out = negative ? -v : v;
        return true;
    }

    bool Id(uint32_t& out)
    {
        int64_t v = 0;
        if (!Number(v))
            return false;
        if (v < 0 || v > 0xFFFF)
            return Fail(QStringLiteral("resource id %1 out of range").arg(v));
        out = static_cast<uint32_t>(v);
        return true;
    }

    // Differs from Id in accepting -1 and in giving a signed result.
    bool ControlId(int& out)
    {
        int64_t v = 0;
        if (!Number(v))
            return false;
        if (v < -1 || v > 0xFFFF)
            return Fail(QStringLiteral("control id %1 out of range").arg(v));
        out = static_cast<int>(v);
        return true;
    }

    bool Quoted(QString& out)
    {
        SkipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != u'"')
            return Fail(QStringLiteral("expected a quoted text"));
        ++m_pos;
        // Cleared only after the opening quote was found. A failure further on leaves the part
        // read so far in out.
        out.clear();
        while (m_pos < m_text.size()) {
            const QChar c = m_text[m_pos++];
            if (c == u'"')
                return true;
            if (c == u'\n')
                return Fail(QStringLiteral("line break inside a text"));
            if (c != u'\\') {
                out += c;
                continue;
            }
            // A backslash as the very last character has nothing to escape; leaving the loop
            // reports the text as unterminated.
            if (m_pos >= m_text.size())
                break;
            const QChar e = m_text[m_pos++];
            switch (e.unicode()) {
            case u'n': out += u'\n'; break;
            case u't': out += u'\t'; break;
            case u'r': out += u'\r'; break;
            case u'"': out += u'"'; break;
            case u'\\': out += u'\\'; break;
            case u'x': {
                const QString hex = m_text.mid(m_pos, 4);
                bool ok = false;
                const uint v = hex.toUInt(&ok, 16);
                // The size test catches an escape cut short by the end of the text. Exactly four
                // characters belong to it, so "\x00e9z" gives U+00E9 followed by "z".
                if (!ok || hex.size() != 4)
                    return Fail(QStringLiteral("bad \\x escape"));
                out += QChar(static_cast<char16_t>(v));
                m_pos += 4;
                break;
            }
            default:
                return Fail(QStringLiteral("unknown escape \\%1").arg(e));
            }
        }
        return Fail(QStringLiteral("unterminated text"));
    }

    // Whether a style expression follows (a number, NOT or a style name).
    bool StyleFollows()
    {
        const QChar c = Peek();
        if (c.isDigit() || c == u'-')
            return true;
        if (!PeekIsWord())
            return false;
        // Only peeked at, so the word is still there for Styles, or for the caller when it turns
        // out to be no style name.
        const QString w = PeekWord();
        uint32_t dummy = 0;
        return w == QLatin1String("NOT") || LookUpStyleName(w, dummy);
    }

    // Terms joined by "|"; "NOT term" clears bits from the value so far.
    bool Styles(uint32_t& value)
    {
        for (;;) {
            bool negate = false;
            uint32_t term = 0;
            if (PeekIsWord()) {
                QString w = Word();
                if (w == QLatin1String("NOT")) {
                    negate = true;
                    if (!PeekIsWord()) {
                        int64_t n = 0;
                        if (!Number(n))
                            return false;
                        term = static_cast<uint32_t>(n);
                        // An empty word marks a term already read as a number, so the name lookup
                        // below is passed over.
                        w.clear();
                    } else {
                        w = Word();
                    }
                }
                if (!w.isEmpty() && !LookUpStyleName(w, term))
                    return Fail(QStringLiteral("unknown style %1").arg(w));
            } else {
                int64_t n = 0;
                if (!Number(n))
                    return false;
                // A negative number becomes its 32-bit pattern: -1 sets all bits.
                term = static_cast<uint32_t>(n);
            }
            // The value arrives with the caller's starting bits, and terms apply from left to
            // right. Starting from 0x50000000, "NOT 0x10000000" leaves 0x40000000.
            value = negate ? (value & ~term) : (value | term);
            if (Peek() != u'|')
                return true;
            ++m_pos;
        }
    }

    bool Rect(QRect& r)
    {
        int64_t v[4] = {};
        for (int64_t& n : v) {
            if (!Number(n))
                return false;
            // Keeps each number within a signed 16-bit coordinate, which also makes the casts to
            // int below lossless.
            if (n < -32768 || n > 32767)
                return Fail(QStringLiteral("coordinate %1 out of range").arg(n));
        }
        // The numbers are left, top, width and height, in that order. A size of zero is accepted.
        if (v[2] < 0 || v[3] < 0)
            return Fail(QStringLiteral("negative size"));
        r = QRect(int(v[0]), int(v[1]), int(v[2]), int(v[3]));
        return true;
    }

    // Returns false so that a method can report and give up in one statement. Only the first error
    // is recorded, as a reader that has lost its place would go on to complain about sound text.
    bool Fail(const QString& what)
    {
        if (!m_failed)
            m_errors << QStringLiteral("%1:%2: %3").arg(m_source).arg(m_line).arg(what);
        m_failed = true;
        return false;
    }

private:
    QString m_source;
    const QString& m_text;
    qsizetype& m_pos;
    int& m_line;
    QStringList& m_errors;
    // Belongs to this reader alone: another reader on the same error list can still add its own
    // first error.
    bool m_failed = false;
};

} // namespace Tolvhus::Platform
