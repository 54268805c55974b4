// The floor of any GEDCOM reader: one pass over a file's bytes that splits
// them into lines and each line into level, id, tag and value, with nothing
// kept. The import benchmark prints its own time as a multiple of this one.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

#include <cstdint>

namespace GedcomBench {

struct BarePassResult {
    uint32_t lines = 0;
    uint32_t records = 0;     // lines of level 0
    uint64_t valueBytes = 0;  // so that no part of the pass can be left out
};

// Reads the file and splits it; lines end in CR, LF or both.
inline BarePassResult BarePass(const QString& path)
{
    BarePassResult result;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return result;
    const QByteArray bytes = file.readAll();
    const char* p = bytes.constData();
    const char* const end = p + bytes.size();
    auto blanks = [&] { while (p < end && *p == ' ') ++p; };
    auto token = [&] { const char* s = p; while (p < end && *p != ' ' && *p != '\r' && *p != '\n') ++p; return p - s; };
    while (p < end) {
        blanks();
        const char* level = p;
        if (token() == 0 && (p == end || *p == '\r' || *p == '\n')) {
            while (p < end && (*p == '\r' || *p == '\n'))
                ++p;
            continue;
        }
        ++result.lines;
        result.records += *level == '0';
        blanks();
        if (p < end && *p == '@') {
            token();
            blanks();
        }
        token(); // the tag
        if (p < end && *p == ' ')
            ++p;
        const char* value = p;
        while (p < end && *p != '\r' && *p != '\n')
            ++p;
        result.valueBytes += uint64_t(p - value);
        while (p < end && (*p == '\r' || *p == '\n'))
            ++p;
    }
    return result;
}

} // namespace GedcomBench
