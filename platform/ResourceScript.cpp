#include "platform/ResourceScript.h"

#include "platform/ScriptReader.h"

#include <QDirIterator>
#include <QFile>

namespace Tolvhus::Platform {

namespace {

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
        if (numeric)
            type = QStringLiteral("#%1").arg(number);
        QString path;
        if (!r.Quoted(path))
            return false;
        if (path.isEmpty() || path.startsWith(u'/') || path.contains(u'\\') ||
            path.split(u'/').contains(QStringLiteral("..")))
            return r.Fail(QStringLiteral("bad resource path '%1'").arg(path));
        const QString key = CResourceScripts::RawDataKey(id, type);
        if (rawData.contains(key))
            r.Fail(QStringLiteral("resource %1 %2 given twice").arg(id).arg(type));
        rawData.insert(key, path);
    }
}

} // namespace

QString CResourceScripts::RawDataKey(uint32_t id, const QString& type)
{
    QString folded = type;
    for (QChar& c : folded)
        c = c.toUpper();
    return folded + u'/' + QString::number(id);
}

QString CResourceScripts::FindRawData(uint32_t id, const QString& type) const
{
    return m_rawData.value(RawDataKey(id, type));
}

void CResourceScripts::ParseScript(const QString& source, const QString& text)
{
    m_sources << source;
    qsizetype pos = 0;
    int line = 1;
    CScriptReader r(source, text, pos, line, m_errors);
    while (!r.AtEnd()) {
        const QString block = r.Word();
        if (IsWindowResourceBlock(block)) {
            if (!ParseWindowResourceBlock(block, source, text, pos, line, m_windows, m_errors))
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
            if (!ok || id > 0xFFFF) {
                r.Fail(QStringLiteral("expected a string id or END, got '%1'").arg(word));
                return;
            }
            QString value;
            if (!r.Quoted(value))
                return;
            if (m_strings.contains(id))
                r.Fail(QStringLiteral("string %1 given twice").arg(id));
            m_strings.insert(id, value);
        }
    }
}

const CResourceScripts& CResourceScripts::Instance()
{
    static const CResourceScripts scripts = [] {
        CResourceScripts s;
        QStringList files;
        QDirIterator it(QStringLiteral(":/"), {QStringLiteral("*.rc")}, QDir::Files,
                        QDirIterator::Subdirectories);
        while (it.hasNext())
            files << it.next();
        files.sort();
        for (const QString& path : files) {
            QFile f(path);
            if (!f.open(QIODevice::ReadOnly)) {
                s.m_errors << QStringLiteral("%1: cannot be read").arg(path);
                continue;
            }
            s.ParseScript(path, QString::fromUtf8(f.readAll()));
        }
        for (auto it = s.m_rawData.constBegin(); it != s.m_rawData.constEnd(); ++it) {
            if (!QFile::exists(QStringLiteral(":/") + it.value()))
                s.m_errors << QStringLiteral("raw resource %1: no file %2").arg(it.key(), it.value());
        }
        return s;
    }();
    return scripts;
}

} // namespace Tolvhus::Platform
