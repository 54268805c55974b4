// The font program behind a measured font: fontconfig names the files of the
// family, and the one whose tables are the ones the measurer read is taken,
// so that a document embeds exactly the font its text was measured in.
#include "platform/TextMeasure.h"

#include <fontconfig/fontconfig.h>

#include <QFile>
#include <QMutex>
#include <QMutexLocker>

namespace Tolvhus::Platform {

namespace {

uint16_t U16(const QByteArray& b, qsizetype off)
{
    if (off < 0 || off + 2 > b.size())
        return 0;
    return static_cast<uint16_t>((static_cast<uint8_t>(b[off]) << 8) | static_cast<uint8_t>(b[off + 1]));
}

uint32_t U32(const QByteArray& b, qsizetype off)
{
    return (static_cast<uint32_t>(U16(b, off)) << 16) | U16(b, off + 2);
}

void PutU16(QByteArray& b, uint16_t v)
{
    b.append(static_cast<char>(v >> 8));
    b.append(static_cast<char>(v & 0xFF));
}

void PutU32(QByteArray& b, uint32_t v)
{
    PutU16(b, static_cast<uint16_t>(v >> 16));
    PutU16(b, static_cast<uint16_t>(v & 0xFFFF));
}

// A table of a standalone font file by its tag; null when missing or out of
// the file's bounds.
QByteArray TableOf(const QByteArray& font, const char* tag)
{
    const int n = U16(font, 4);
    for (int i = 0; i < n; ++i) {
        const qsizetype rec = 12 + static_cast<qsizetype>(i) * 16;
        if (rec + 16 > font.size())
            break;
        if (font.mid(rec, 4) != QByteArray(tag, 4))
            continue;
        const qsizetype off = U32(font, rec + 8);
        const qsizetype len = U32(font, rec + 12);
        if (off + len > font.size())
            return {};
        return font.mid(off, len);
    }
    return {};
}

// The files fontconfig knows for a family, with their face indices.
std::vector<std::pair<QString, int>> FilesOfFamily(const QString& family)
{
    static QMutex mutex;  // fontconfig's default configuration is built once
    QMutexLocker lock(&mutex);
    std::vector<std::pair<QString, int>> files;
    if (!FcInit())
        return files;
    FcPattern* pattern = FcPatternCreate();
    FcPatternAddString(pattern, FC_FAMILY, reinterpret_cast<const FcChar8*>(family.toUtf8().constData()));
    FcObjectSet* objects = FcObjectSetBuild(FC_FILE, FC_INDEX, nullptr);
    FcFontSet* set = FcFontList(nullptr, pattern, objects);
    if (set != nullptr) {
        for (int i = 0; i < set->nfont; ++i) {
            FcChar8* file = nullptr;
            int index = 0;
            if (FcPatternGetString(set->fonts[i], FC_FILE, 0, &file) != FcResultMatch)
                continue;
            FcPatternGetInteger(set->fonts[i], FC_INDEX, 0, &index);
            files.emplace_back(QString::fromUtf8(reinterpret_cast<const char*>(file)), index);
        }
        FcFontSetDestroy(set);
    }
    FcObjectSetDestroy(objects);
    FcPatternDestroy(pattern);
    return files;
}

} // namespace

int GetFamilyOutlineKind(const QString& family)
{
    // OpenType with CFF outlines is an sfnt whose version tag is "OTTO".
    // Files of other formats (Type 1 beside the OpenType files of a family)
    // do not count.
    const auto files = FilesOfFamily(family);
    for (const auto& [path, index] : files) {
        QFile file(path);
        if (index == 0 && file.open(QIODevice::ReadOnly) && file.read(4) == QByteArrayLiteral("OTTO"))
            return 2;
    }
    return files.empty() ? 0 : 1;
}

QByteArray CFontData::ExtractFontFile(const QByteArray& file, uint32_t index)
{
    if (file.left(4) != "ttcf")
        return index == 0 ? file : QByteArray();
    const uint32_t count = U32(file, 8);
    if (index >= count)
        return {};
    const qsizetype dir = U32(file, 12 + static_cast<qsizetype>(index) * 4);
    const int n = U16(file, dir + 4);
    if (n == 0 || dir + 12 + static_cast<qsizetype>(n) * 16 > file.size())
        return {};
    // The member's table directory with the tables copied behind it, each
    // on a four-byte boundary, as in a font file of its own.
    QByteArray out;
    out.append(file.mid(dir, 12));
    qsizetype next = 12 + static_cast<qsizetype>(n) * 16;
    QByteArray body;
    for (int i = 0; i < n; ++i) {
        const qsizetype rec = dir + 12 + static_cast<qsizetype>(i) * 16;
        const qsizetype off = U32(file, rec + 8);
        const uint32_t len = U32(file, rec + 12);
        if (off + len > file.size())
            return {};
        out.append(file.mid(rec, 8));  // tag and checksum
        PutU32(out, static_cast<uint32_t>(next + body.size()));
        PutU32(out, len);
        body.append(file.mid(off, len));
        while (body.size() % 4 != 0)
            body.append('\0');
    }
    out.append(body);
    return out;
}

QByteArray CFontData::MatchFontProgram(const QByteArray& file, uint32_t index) const
{
    const QByteArray font = ExtractFontFile(file, index);
    // TrueType outlines only: a font with CFF outlines ("OTTO") cannot be
    // embedded as a TrueType font program.
    const uint32_t version = U32(font, 0);
    if (version != 0x00010000 && version != 0x74727565)
        return {};
    if (TableOf(font, "glyf").isEmpty() || TableOf(font, "loca").isEmpty())
        return {};
    const QByteArray head = m_tables.value("head");
    const QByteArray hmtx = m_tables.value("hmtx");
    if (head.isEmpty() || TableOf(font, "head") != head || TableOf(font, "hmtx") != hmtx)
        return {};
    return font;
}

QByteArray CFontData::GetFontProgram() const
{
    if (m_family.isEmpty() || !HasTables())
        return {};
    for (const auto& [path, index] : FilesOfFamily(m_family)) {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        const QByteArray program = MatchFontProgram(f.readAll(), static_cast<uint32_t>(index & 0xFFFF));
        if (!program.isEmpty())
            return program;
    }
    return {};
}

} // namespace Tolvhus::Platform
