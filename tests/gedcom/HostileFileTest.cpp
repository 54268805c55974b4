// GEDCOM files from strangers: small damaged and hostile files from
// tests/data/gedcom, each imported to its end with the right records, the
// line that was wrong named in the logs, and no picture or document path
// that leaves the picture folder.
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GEDCOMWriter.h"
#include "tests/gedcom/ImportSupport.h"

#include "foundation/Paths.h"
#include "model/EventType.h"
#include "model/Multimedia.h"
#include "tests/common/TestSupport.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <future>

using namespace Tolvhus;

namespace {

// A person by the id the file gave, a placeholder by its given names.
QString Id(const CPerson* person)
{
    if (!person)
        return QStringLiteral("-");
    return person->m_strTransientText.isEmpty() ? person->GetGivenNames() : person->m_strTransientText;
}

QString EventsOf(const CEvents& events)
{
    QString out;
    for (const CEvent* e : events) {
        switch (e->GetType()) {
        case EventBirth: out += QStringLiteral(" birth"); break;
        case EventDeath: out += QStringLiteral(" death"); break;
        case EventMarriage: out += QStringLiteral(" marriage"); break;
        default: out += QStringLiteral(" event %1").arg(e->GetType()); break;
        }
        if (!e->GetDate().IsEmpty())
            out += u' ' + FormatGEDCOMDate(e->GetDate());
        if (e->GetPlace())
            out += QStringLiteral(" @") + e->GetPlace()->GetName();
    }
    return out;
}

// What one import made, one record a line.
QString Summary(const GedcomTest::Imported& in)
{
    QStringList lines;
    for (const CPerson* p : in.persons) {
        QString line = Id(p) + u' ' + p->GetGivenNames() + u'/' + p->GetSurnames() + u'/' +
                       EventsOf(p->GetEvents());
        for (const CMultimedia* m : p->GetMultimedias())
            line += QStringLiteral(" [%1]").arg(m->GetFile());
        if (!p->GetNote().IsEmpty(0))
            line += QStringLiteral(" {%1}").arg(p->GetNote().GetText(0));
        lines << line;
    }
    for (const CFamily* f : in.families) {
        QString line = f->m_strWorkingText + QStringLiteral(" husband ") + Id(f->GetHusband()) +
                       QStringLiteral(" wife ") + Id(f->GetWife());
        for (const CPerson* c : f->GetChildren())
            line += QStringLiteral(" child ") + Id(c);
        lines << line + EventsOf(f->GetEvents());
    }
    for (const CPlace* p : in.places)
        lines << QStringLiteral("place ") + p->GetName() + QStringLiteral(" {%1}").arg(p->GetNote().GetText(0));
    for (const CSource* s : in.sources)
        lines << QStringLiteral("source ") + s->GetName();
    return lines.join(u'\n');
}

// The import runs on a thread of its own, so that a hang fails the test
// instead of stopping the whole run.
std::unique_ptr<GedcomTest::Imported> ImportWithin(const GedcomTest::TempFiles& files, const QByteArray& bytes)
{
    auto task = std::async(std::launch::async, [&] {
        return GedcomTest::ImportBytes(files, bytes, nullptr, 0, QString(), nullptr, true);
    });
    if (task.wait_for(std::chrono::seconds(60)) != std::future_status::ready) {
        ADD_FAILURE() << "the import does not end";
        std::_Exit(1);
    }
    return task.get();
}

} // namespace

TEST(GedcomHostileFiles, EndWithTheRightRecordsAndNameTheLine)
{
    struct Case {
        const char* file;
        const char* summary;   // what the import made
        const char* logLines;  // the texts that the full log holds, separated by "|"
    };
    const Case cases[] = {
        // A NUL made every "name(n)" of a source look taken.
        {"source-titles-with-nul.ged",
         "@I1@ Anna/Berg/ birth 1 JAN 1700\n"
         "source A\n"
         "source A(1)",
         "PÅPEKANDE rad 4 |PÅPEKANDE rad 6 "},
        // The same with places of different notes.
        {"place-names-with-nul.ged",
         "@I1@ Anna/Berg/ birth @A\n"
         "@I2@ Karl/Berg/ birth @A(1)\n"
         "place A {one}\n"
         "place A(1) {two}",
         "PÅPEKANDE rad 6 |PÅPEKANDE rad 11 "},
        // The death under the unknown record is not Anna's.
        {"unknown-record-after-skipped-line.ged",
         "@I1@ Anna/Berg/ birth 2 FEB 1690\n"
         "@I2@ Karl/Berg/",
         "PÅPEKANDE rad 7 |PÅPEKANDE rad 8 |VARNING rad 9 |VARNING rad 10 "},
        // A family where a person is meant, a person where a family is
        // meant, and pointers to nothing: logged, and the placeholders made.
        {"pointers-of-the-wrong-kind.ged",
         "@I1@ Anna/Berg/\n"
         "Okänd Okänd//\n"
         "@F4@ //\n"
         "@I7@ //\n"
         "@F4@ husband Okänd wife @I1@ marriage 1720\n"
         "@F5@ husband @F4@ wife @I1@ child @I7@ marriage 1721",
         "FEL rad 6 |FEL rad 7 |FEL rad 13 |FEL rad 15 "},
        // Picture paths that lead out of the picture folder keep their file
        // names; a relative path inside it and a web link stay as they are.
        {"picture-paths-out-of-the-folder.ged",
         "@I1@ Anna/Berg/ [secret.jpg] [x.png] [y.gif] [z.jpg] [familj\\b.jpg] [https://example.org/a] []",
         "VARNING rad 6 - Värdet stöds inte. Tolkas här som secret.jpg|VARNING rad 8 |VARNING rad 10 |"
         "VARNING rad 12 |VARNING rad 19 "},
        // Documents too, but for web and mail addresses.
        {"document-paths-out-of-the-folder.ged",
         "@I1@ Anna/Berg/ [brev.pdf] [lista.txt] [passwd] [brev\\tal.pdf] [mailto:anna@example.org] "
         "[https://example.org/brev.pdf]",
         "VARNING rad 7 - Värdet stöds inte. Tolkas här som brev.pdf|VARNING rad 9 |VARNING rad 11 "},
        // Half a surrogate pair becomes U+FFFD and the line says so.
        {"utf16-lone-surrogate.ged", "@I1@ A\uFFFDna/Berg/ birth 1 JAN 1700", "PÅPEKANDE rad 4 "},
        // Byte E6 of code page 437 is the micro sign; the control byte is
        // dropped and noted, the tab kept (a note keeps it as a blank).
        {"cp437-micro-sign.ged", "@I1@ \u00B5ller/Berg/ {a b}", "PÅPEKANDE rad 4 "},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.file);
        GedcomTest::TempFiles files;
        const QByteArray bytes = OvlTest::ReadAll(OvlTest::DataPath(QStringLiteral("gedcom/") + QString::fromUtf8(c.file)));
        ASSERT_FALSE(bytes.isEmpty());
        const auto imported = ImportWithin(files, bytes);
        EXPECT_TRUE(imported->result);
        EXPECT_EQ(Summary(*imported), QString::fromUtf8(c.summary));
        const QByteArray log = GedcomTest::TempFiles::Read(CGEDCOMReader::GetLogPath(2));
        const QString logText = QString::fromUtf16(reinterpret_cast<const char16_t*>(log.constData()), log.size() / 2);
        for (const QString& expected : QString::fromUtf8(c.logLines).split(u'|'))
            EXPECT_TRUE(logText.contains(expected)) << expected.toStdString() << "\n" << logText.toStdString();
        for (const CPerson* p : imported->persons)
            for (const CMultimedia* m : p->GetMultimedias())
                EXPECT_TRUE((m->IsDocument() && m->IsWebLink()) || IsPathInsideFolder(m->GetFile()))
                    << m->GetFile().toStdString();
    }
}
