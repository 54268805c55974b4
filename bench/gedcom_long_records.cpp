// Imports GEDCOM files with very long records, each at two sizes, so that
// the times show whether the import grows linearly: one person with many
// NOTE lines, one note record with many CONT lines, and one line of many
// megabytes. Doubling the size should about double the time.
#include "foundation/SimpleFile.h"
#include "gedcom/GEDCOMReader.h"
#include "model/Families.h"
#include "model/FamilyArchive.h"
#include "model/GEDCOMInformation.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

QByteArray ManyNoteLines(int lines)
{
    QByteArray text("0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n");
    for (int i = 0; i < lines; ++i)
        text += "1 NOTE line " + QByteArray::number(i) + " of a long story\r\n";
    return text + "0 TRLR\r\n";
}

// Here the length lies in the level 0 note record @N1@. The person after it must point to that
// note, because Import takes the length from the first person and not from the note record.
QByteArray ManyContinuationLines(int lines)
{
    QByteArray text("0 HEAD\r\n1 CHAR UTF-8\r\n0 @N1@ NOTE start\r\n");
    for (int i = 0; i < lines; ++i)
        text += "1 CONT line " + QByteArray::number(i) + " of a long story\r\n";
    return text + "0 @I1@ INDI\r\n1 NAME Anna /Berg/\r\n1 NOTE @N1@\r\n0 TRLR\r\n";
}

QByteArray OneLongLine(int megabytes)
{
    QByteArray text("0 HEAD\r\n1 CHAR UTF-8\r\n0 @I1@ INDI\r\n1 NOTE ");
    // Decimal megabytes: 10 gives 10,000,000 bytes with no line break among them. The int product
    // holds up to 2147.
    text += QByteArray(megabytes * 1000 * 1000, 'x');
    return text + "\r\n0 TRLR\r\n";
}

// Gives the seconds of the import alone, or -1 when the file cannot be written, and then
// noteLength stays as the caller set it. A noteLength of -1 means that no person came in.
double Import(const QString& path, const QByteArray& bytes, int& noteLength)
{
    {
        // The block ends before the clock starts: its end closes the file, so buffered bytes are
        // on their way out before the reader opens the same path.
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly))
            return -1;
        f.write(bytes);
    }
    CGEDCOMInformation information;
    FamilyArchive incoming;
    const auto start = std::chrono::steady_clock::now();
    {
        CSimpleFile file;
        file.Open(path, CSimpleFile::ModeBytes);
        ImportGEDCOM(&file, nullptr, &information, nullptr, incoming, GEDCOMImportOptions());
    }
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const CPersons& persons = incoming.Persons();
    noteLength = persons.GetCount() > 0 ? int(persons[0]->GetNote().GetText(0).size()) : -1;
    return seconds;
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("long.ged"));
    struct Kind {
        const char* name;
        // The sizes are whatever the maker counts: lines for the first two kinds, megabytes for
        // the third.
        QByteArray (*make)(int);
        int sizes[2];
    };
    const Kind kinds[] = {
        {"NOTE lines of one person", ManyNoteLines, {50000, 100000}},
        {"CONT lines of one note", ManyContinuationLines, {50000, 100000}},
        {"MB in one line", OneLongLine, {10, 20}},
    };
    for (const Kind& kind : kinds) {
        for (int size : kind.sizes) {
            int noteLength = 0;
            // The text is built as an argument, before Import starts its clock. Each call
            // overwrites the same file.
            const double seconds = Import(path, kind.make(size), noteLength);
            std::printf("import %7d %-26s %.3f s (note of %d characters; goal: twice the size, about twice the time)\n",
                        size, kind.name, seconds, noteLength);
        }
    }
    return 0;
}
