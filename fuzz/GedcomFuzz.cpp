// One fuzz input goes through the GEDCOM line stream and the reader: it is
// written to a file and parsed, and the record tree is walked (every record
// must lie inside the text, and every link must point forward to a record
// that is not rejected); then it is imported into empty collections, and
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
    const CGEDCOMStream::TextView text = stream.GetText();
    for (uint32_t i = 0; i < stream.GetRecordCount(); ++i) {
        const CGEDCOMStream::CRecord* r = stream.GetRecord(i);
        if (r->Length > 0) {
            const CGEDCOMStream::TextView line = r->Line();
            Check(line.m_pText >= text.m_pText && line.m_pText + line.m_nLength <= text.m_pText + text.m_nLength,
                  "line outside the text");
            for (const CGEDCOMStream::TextView part : {r->Xref(), r->Value()})
                Check(part.m_nLength == 0 || (part.m_pText >= text.m_pText &&
                                              part.m_pText + part.m_nLength <= text.m_pText + text.m_nLength),
                      "id or value outside the text");
            for (const CGEDCOMStream::TextView part : {r->Xref(), r->Value()})
                Check(part.m_nLength == 0 || (part.m_pText >= line.m_pText &&
                                              part.m_pText + part.m_nLength <= line.m_pText + line.m_nLength),
                      "id or value outside its line");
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
