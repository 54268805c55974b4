/*
 * Loads resource scripts into lookup tables for strings, raw files and window resources. A single
 * reader walks each script and keeps the position and line number; ParseScript takes a block's
 * keyword from it and hands the rest to the matching parser, which continues from that position.
 * Errors are collected rather than thrown: a syntax error ends the current script but keeps what
 * was read before it, while a duplicate is only noted. All scripts share the same tables, so ids
 * must be unique across files too.
 */
#include "platform/ResourceScript.h"

#include <QDirIterator>
#include <QFile>

namespace Tolvhus::Platform {

namespace {

// Holds the script text and the error list by reference, so both must outlive the reader. The
// methods that read a token skip space first, so callers need not do so between tokens.
class CScriptReader {
public:
    CScriptReader(const QString& source, const QString& text, QStringList& errors)
        : m_source(source), m_text(text), m_errors(errors)
    {
    }

    // Skips blanks, line ends and // comments.
    void SkipSpace()
    {
        while (m_pos < m_text.size()) {
            QChar c = m_text[m_pos];
            if (c == u'\n') {
                ++m_line;
                ++m_pos;
            } else if (c.isSpace()) {
                ++m_pos;
            } else if (c == u'/' && m_pos + 1 < m_text.size() && m_text[m_pos + 1] == u'/') {
                // Stops before the line end, so that the branch above counts it and line numbers
                // stay right.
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

    // A word of letters, digits and underscores.
    QString Word()
    {
        // Returns an empty word, without moving, when the next character cannot be part of one.
        // Callers must treat that as an error, or a loop over words would never advance.
        SkipSpace();
        qsizetype start = m_pos;
        while (m_pos < m_text.size() && (m_text[m_pos].isLetterOrNumber() || m_text[m_pos] == u'_'))
            ++m_pos;
        return m_text.mid(start, m_pos - start);
    }

    // Reads a quoted text and decodes its escapes into out. On failure an error is already
    // recorded and out may hold a partial text, so callers just return.
    bool Quoted(QString& out)
    {
        SkipSpace();
        if (m_pos >= m_text.size() || m_text[m_pos] != u'"')
            return Fail(QStringLiteral("expected a quoted text"));
        ++m_pos;
        out.clear();
        while (m_pos < m_text.size()) {
            QChar c = m_text[m_pos++];
            // An escaped quote does not end the text, because the escape branch below consumes it
            // together with its backslash.
            if (c == u'"')
                return true;
            if (c == u'\n')
                return Fail(QStringLiteral("line break inside a text"));
            if (c != u'\\') {
                out += c;
                continue;
            }
            // A backslash as the script's last character leaves the loop and is reported as an
            // unterminated text.
            if (m_pos >= m_text.size())
                break;
            QChar e = m_text[m_pos++];
            switch (e.unicode()) {
            case u'n': out += u'\n'; break;
            case u't': out += u'\t'; break;
            case u'r': out += u'\r'; break;
            case u'"': out += u'"'; break;
            case u'\\': out += u'\\'; break;
            case u'x': {
                // Needs exactly four characters: \x00E5 gives the single unit 0x00E5. Since each
                // escape makes one UTF-16 unit, a character above U+FFFF takes two, a surrogate
                // pair.
                QString hex = m_text.mid(m_pos, 4);
                bool ok = false;
                uint v = hex.toUInt(&ok, 16);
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

    // The constant false lets a parser record the error and leave in one return statement; a
    // caller that ignores the result carries on after noting it.
    bool Fail(const QString& what)
    {
        m_errors << QStringLiteral("%1:%2: %3").arg(m_source).arg(m_line).arg(what);
        return false;
    }

    int Line() const { return m_line; }
    // Writable access to position and line lets the window resource parser, which works on the
    // same text, move this reader past its block.
    qsizetype& PosRef() { return m_pos; }
    int& LineRef() { return m_line; }

private:
    QString m_source;
    const QString& m_text;
    QStringList& m_errors;
    qsizetype m_pos = 0;
    int m_line = 1;
};

// One RAWDATA block: lines of an id, a type and a path under the resource
// root.
bool ParseRawDataBlock(CScriptReader& r, QHash<QString, QString>& rawData)
{
    if (r.Word() != QLatin1String("BEGIN"))
        return r.Fail(QStringLiteral("expected BEGIN"));
    for (;;) {
        const QString word = r.Word();
        if (word == QLatin1String("END"))
            return true;
        bool ok = false;
        const uint id = word.toUInt(&ok);
        if (!ok || id > 0xFFFF)
            return r.Fail(QStringLiteral("expected a resource id or END, got '%1'").arg(word));
        QString type = r.Word();
        if (type.isEmpty())
            return r.Fail(QStringLiteral("expected a resource type"));
        bool numeric = false;
        const uint number = type.toUInt(&numeric);
        if (numeric && number > 0xFFFF)
            return r.Fail(QStringLiteral("resource type %1 out of range").arg(type));
        // Numeric types are rebuilt from their value, so 10 and 010 both become "#10" and give the
        // same key.
        if (numeric)
            type = QStringLiteral("#%1").arg(number);
        QString path;
        if (!r.Quoted(path))
            return false;
        // Paths are relative to the resource root and use forward slashes. Only a whole part equal
        // to ".." is refused: "a/../b" fails, "a..b" passes.
        if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\') ||
            path.split(u'/').contains(QStringLiteral("..")))
            return r.Fail(QStringLiteral("bad resource path '%1'").arg(path));
        const QString key = CResourceScripts::RawDataKey(id, type);
        // The result of Fail is ignored on purpose here: the duplicate is recorded, reading goes
        // on and the later path replaces the earlier one.
        if (rawData.contains(key))
            r.Fail(QStringLiteral("resource %1 %2 given twice").arg(id).arg(type));
        rawData.insert(key, path);
    }
}

} // namespace

// Upper-cases the type so that lookups ignore case: id 220 with "Text" gives "TEXT/220". Storing
// and finding both go through here, so the two forms cannot drift apart.
QString CResourceScripts::RawDataKey(uint32_t id, const QString& type)
{
    QString folded = type;
    for (QChar& c : folded)
        c = c.toUpper();
    return folded + u'/' + QString::number(id);
}

// The path comes back without the ":/" prefix, which a caller must add to open the file. Numeric
// types have to be passed in their "#n" form.
QString CResourceScripts::FindRawData(uint32_t id, const QString& type) const
{
    return m_rawData.value(RawDataKey(id, type));
}

void CResourceScripts::ParseScript(const QString& source, const QString& text)
{
    m_sources << source;
    CScriptReader r(source, text, m_errors);
    while (!r.AtEnd()) {
        const QString block = r.Word();
        if (IsWindowResourceBlock(block)) {
            // The keyword is already consumed, so it is passed along with the position just behind
            // it. On failure the position cannot be relied on to start a new block, so the script
            // is given up.
            if (!ParseWindowResourceBlock(block, source, text, r.PosRef(), r.LineRef(), m_windows, m_errors))
                return;
            continue;
        }
        if (block == QLatin1String("RAWDATA")) {
            if (!ParseRawDataBlock(r, m_rawData))
                return;
            continue;
        }
        if (block != QLatin1String("STRINGTABLE")) {
            // Other kinds of block are read by their own loaders.
            if (block.isEmpty()) {
                r.Fail(QStringLiteral("unexpected character"));
                return;
            }
            r.Fail(QStringLiteral("unknown block %1").arg(block));
            return;
        }
        if (r.Word() != QLatin1String("BEGIN")) {
            r.Fail(QStringLiteral("expected BEGIN"));
            return;
        }
        for (;;) {
            const QString word = r.Word();
            if (word == QLatin1String("END"))
                break;
            bool ok = false;
            const uint id = word.toUInt(&ok);
            // Ids must fit in 16 bits, so 65535 is the highest accepted. An empty word, as at the
            // end of the script, fails the conversion and also ends up here.
            if (!ok || id > 0xFFFF) {
                r.Fail(QStringLiteral("expected a string id or END, got '%1'").arg(word));
                return;
            }
            QString value;
            if (!r.Quoted(value))
                return;
            // Also catches an id that an earlier script defined, as the table spans all scripts;
            // the later text wins.
            if (m_strings.contains(id))
                r.Fail(QStringLiteral("string %1 given twice").arg(id));
            m_strings.insert(id, value);
        }
    }
}

const CResourceScripts& CResourceScripts::Instance()
{
    // Initialisation of a local static runs once even when several threads arrive together, and
    // the set is const from then on.
    static const CResourceScripts scripts = [] {
        CResourceScripts s;
        QStringList files;
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.rc")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        // The directory iterator promises no order; sorting fixes which of two duplicates wins and
        // the order of the errors.
        files.sort();
        for (const QString& path : files) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                s.m_errors << QStringLiteral("%1: cannot be read").arg(path);
                // One unreadable script does not keep the others from loading.
                continue;
            }
            s.ParseScript(path, QString::fromUtf8(f.readAll()));
        }
        // Checks once all scripts are read that each raw entry names an embedded file, so a wrong
        // path shows up at load and not at first use.
        for (auto it = s.m_rawData.constBegin(); it != s.m_rawData.constEnd(); ++it) {
            if (!QFile::exists(QStringLiteral(":/") + it.value()))
                s.m_errors << QStringLiteral("raw resource %1: no file %2").arg(it.key(), it.value());
        }
        return s;
    }();
    return scripts;
}

} // namespace Tolvhus::Platform
