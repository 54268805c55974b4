// One fuzz input goes through the GEDCOM line stream and the reader: it is
// written to a file and parsed, and the record tree is walked (every record
// must keep its units inside the text and give its line as it was read, and
// every link must point forward to a record that is not rejected); then it is imported into empty collections, and
// every person may list only families that were kept, no picture or
// document file may lead out of the picture folder and no name may hold a
// control character.
#include "foundation/Paths.h"
#include "foundation/SimpleFile.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GEDCOMStream.h"
#include "model/FamilyArchive.h"
#include "model/Families.h"
#include "model/Multimedia.h"
#include "model/Family.h"
#include "model/GEDCOMInformation.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

using namespace Tolvhus;

namespace {

bool HasControl(const QString& text)
{
    for (QChar c : text) {
        if (c.unicode() < 0x20 && c != u'\t' && c != u'\r' && c != u'\n')
            return true;
    }
    return false;
}

void Check(bool bCondition, const char* pszWhat)
{
    if (!bCondition) {
        std::fprintf(stderr, "GEDCOM stream contract broken: %s\n", pszWhat);
        std::abort();
    }
}

QString FuzzPath()
{
    static const QString s_path = [] {
        const QString folder = QDir::tempPath() + QStringLiteral("/ovl-fuzz-gedcom-%1").arg(QCoreApplication::applicationPid());
        QDir().mkpath(folder);
        return folder + QStringLiteral("/input.ged");
    }();
    return s_path;
}

// The physical lines of the input decoded as the stream decodes it, before
// any line is parsed or cleaned.
std::vector<QString> DecodedLines(const uint8_t* data, size_t size)
{
    const Byte8* bytes = reinterpret_cast<const Byte8*>(data);
    const uint32_t count = uint32_t(size);
    const int32_t code = CGEDCOMStream::DetectCharacterSet(bytes, count);
    const bool utf16 = code == CGEDCOMStream::CHARSET_UTF16LE || code == CGEDCOMStream::CHARSET_UTF16BE;
    std::vector<char16_t> units(std::max<uint32_t>(utf16 ? count / 2 : count, 1));
    const uint32_t length = CGEDCOMStream::DecodeBytes(bytes, count, code, units.data(), uint32_t(units.size()));
    const auto isEnd = [](char16_t c) { return c == u'\r' || c == u'\n'; };
    std::vector<QString> lines;
    uint32_t pos = 0;
    while (pos < length) {
        uint32_t end = pos;
        while (end < length && !isEnd(units[end]))
            ++end;
        lines.push_back(QString(reinterpret_cast<const QChar*>(units.data() + pos), qsizetype(end - pos)));
        pos = end;
        if (pos < length) {
            const char16_t first = units[pos++];
            if (pos < length && isEnd(units[pos]) && units[pos] != first)
                ++pos;
        }
    }
    return lines;
}

// Whether the stream changes a unit of the line when it parses it (control
// characters, halves of surrogate pairs, units the decoder could not map).
bool NeedsCleaning(const QString& line)
{
    for (QChar c : line) {
        const char16_t u = c.unicode();
        if ((u < 0x20 && u != u'\t') || (u >= 0xD800 && u <= 0xDFFF) || u == 0xFFFF)
            return true;
    }
    return false;
}

} // namespace

void WriteFuzzSeedsWhenAsked();

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    WriteFuzzSeedsWhenAsked();
    static QCoreApplication* s_pApp = new QCoreApplication(*argc, *argv);
    (void)s_pApp;
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    {
        QFile file(FuzzPath());
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 0;
        file.write(reinterpret_cast<const char*>(pData), qint64(nSize));
    }
    CSimpleFile file;
    file.Open(FuzzPath(), CSimpleFile::ModeBytes);
    CGEDCOMStream stream;
    stream.Attach(&file, nullptr);
    stream.Parse();
    const std::vector<QString> originalLines = DecodedLines(pData, nSize);
    const CGEDCOMStream::TextView text = stream.GetText();
    uint32_t keptEnd = 0;
    for (uint32_t i = 0; i < stream.GetRecordCount(); ++i) {
        const CGEDCOMStream::CRecord* r = stream.GetRecord(i);
        if (r->Length() > 0) {
            // The units the record keeps lie in the text after those of the
            // records before it.
            const uint32_t kept = uint32_t(r->IsRebuilt() ? r->XrefLength() + r->ValueLength() : r->Length());
            Check(r->TextOffset >= keptEnd && r->TextOffset + kept <= uint32_t(text.m_nLength),
                  "kept units outside the text or overlapping");
            keptEnd = r->TextOffset + kept;
            const char16_t* begin = text.m_pText + r->TextOffset;
            for (const CGEDCOMStream::TextView part : {r->Xref(), r->Value()})
                Check(part.m_nLength == 0 || (part.m_pText >= begin && part.m_pText + part.m_nLength <= begin + kept),
                      "id or value outside the record's units");
            // The line is the one read: the whole physical line when it was
            // rebuilt, else as far as parsing went (cleaned lines aside).
            const QString line = r->Line();
            Check(line.size() == r->Length(), "line of another length");
            Check(r->LineNumber() >= 1 && size_t(r->LineNumber()) <= originalLines.size(), "line number beyond the file");
            const QString& original = originalLines[size_t(r->LineNumber() - 1)];
            if (r->IsRebuilt())
                Check(line == original, "rebuilt line differs from the line read");
            else if (!NeedsCleaning(original))
                Check(line == original.left(r->Length()), "line differs from the line read");
            const CGEDCOMStream::TextView whole(reinterpret_cast<const char16_t*>(line.utf16()), int32_t(line.size()));
            if (r->XrefLength() > 0) {
                int32_t pos = 0;
                CGEDCOMStream::NextToken(whole, pos);
                Check(CGEDCOMStream::CRecord::ToString(CGEDCOMStream::NextToken(whole, pos)) == r->GetXref(),
                      "id not the line's second word");
            }
            QStringView trimmed(line);
            while (trimmed.size() > r->ValueLength() && (trimmed.endsWith(u' ') || trimmed.endsWith(u'\t')))
                trimmed.chop(1);
            Check(trimmed.endsWith(r->GetValue()), "value not at the end of its line");
        }
        Check(r->Level <= 99, "level above 99");
        Check(r->Index == i, "record not at its own index");
        for (const CGEDCOMStream::CRecord* link : {stream.GetFirstChild(r), stream.GetNextSibling(r)}) {
            if (link) {
                Check(link->Index > i && link->Index < stream.GetRecordCount(), "link not forward");
                Check(!link->IsRejected(), "rejected record linked");
            }
        }
        if (const CGEDCOMStream::CRecord* child = stream.GetFirstChild(r))
            Check(child->Level == r->Level + 1, "child not one level deeper");
        if (const CGEDCOMStream::CRecord* next = stream.GetNextSibling(r))
            Check(next->Level == r->Level, "sibling at another level");
        Check(r->LineNumber() == 0 || r->LineNumber() > int32_t(i), "line number before the record's index");
    }

    CGEDCOMInformation information;
    FamilyArchive incoming;
    const CPersons& persons = incoming.Persons();
    const CFamilies& families = incoming.Families();
    {
        CSimpleFile again;
        again.Open(FuzzPath(), CSimpleFile::ModeBytes);
        GEDCOMImportOptions options;
        options.SourceMode = SOURCES_FILL_MISSING;
        options.SourceName = QStringLiteral("Vald");
        options.Logs = true; // the logs walk the marked lines and their records
        ImportGEDCOM(&again, nullptr, &information, nullptr, incoming, options);
    }
    for (CPlace* place : incoming.Places())
        Check(!HasControl(place->GetName()), "a place name with a control character");
    for (CSource* source : incoming.Sources())
        Check(!HasControl(source->GetName()), "a source name with a control character");
    for (CPerson* person : persons) {
        Check(!HasControl(person->GetGivenNames()) && !HasControl(person->GetSurnames()),
              "a name with a control character");
        // The writer ends the given names at the first slash.
        Check(!person->GetGivenNames().contains(u'/'), "a slash in the given names");
        for (const CMultimedia* item : person->GetMultimedias())
            Check((item->IsDocument() && item->IsWebLink()) || IsPathInsideFolder(item->GetFile()),
                  "a picture or document outside the picture folder");
        for (CFamily* family : *person->GetOwnFamilies()) {
            Check(families.Contains(family), "a person lists a family that was not kept");
            Check(family->GetHusband() == person || family->GetWife() == person, "a partner not in the family");
        }
        if (person->GetFamilyAsChild())
            Check(families.Contains(person->GetFamilyAsChild()), "a child of a family that was not kept");
    }
    return 0;
}
