// Imports of GEDCOM text into collections that the test owns.
#pragma once

#include "gedcom/GEDCOMReader.h"
#include "tests/gedcom/GedcomTestSupport.h"

#include "model/Event.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/FamilyArchive.h"
#include "model/GEDCOMInformation.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"

#include <gtest/gtest.h>

#include <memory>

namespace GedcomTest {

// The incoming archive of one import, which owns what the import made.
struct Imported {
    Tolvhus::CGEDCOMInformation information;
    // Members are initialised in the order of their declaration, so the archive has to stand above
    // the references that bind to its collections.
    Tolvhus::FamilyArchive incoming;
    // The references belong to this object's own archive. A copied or moved Imported would still
    // refer to the archive of its source, which is why ImportBytes hands it out by unique_ptr.
    Tolvhus::CPersons& persons = incoming.Persons();
    Tolvhus::CFamilies& families = incoming.Families();
    Tolvhus::CPlaces& places = incoming.Places();
    Tolvhus::CSources& sources = incoming.Sources();
    bool result = false;
    // Declared last and so destroyed first, while the information and the archive still exist.
    std::unique_ptr<Tolvhus::CGEDCOMReader> reader; // kept for the marks

    Tolvhus::CPerson* Person(const QString& id) const
    {
        for (Tolvhus::CPerson* p : persons)
            if (p->m_strTransientText == id)
                return p;
        return nullptr;
    }
    // A family is found by m_strWorkingText, a person by m_strTransientText. Both return null
    // without a test failure when nothing matches.
    Tolvhus::CFamily* Family(const QString& id) const
    {
        for (Tolvhus::CFamily* f : families)
            if (f->m_strWorkingText == id)
                return f;
        return nullptr;
    }
    // The nth record (from 0) whose line reads the text.
    const Tolvhus::CGEDCOMStream::CRecord* LineOf(const QString& text, int nth = 0) const
    {
        Tolvhus::CGEDCOMStream& s = reader->GetStream();
        // The && counts nth down on matching lines alone: with nth 1 the first match lowers it to
        // 0 and the second is returned.
        for (uint32_t i = 0; i < s.GetRecordCount(); ++i)
            if (s.GetRecord(i)->GetLineText() == text && nth-- == 0)
                return s.GetRecord(i);
        // The static record lets a test that chains calls on the result fail with a message
        // instead of crashing on null.
        static const Tolvhus::CGEDCOMStream::CRecord s_none;
        ADD_FAILURE() << "no line " << text.toStdString();
        return &s_none;
    }
    // The first record of a line number.
    const Tolvhus::CGEDCOMStream::CRecord* Line(int number) const
    {
        Tolvhus::CGEDCOMStream& s = reader->GetStream();
        for (uint32_t i = 0; i < s.GetRecordCount(); ++i)
            if (s.GetRecord(i)->LineNumber() == number)
                return s.GetRecord(i);
        return nullptr;
    }
};

// The archive side of an import.
struct ArchiveCollections {
    Tolvhus::FamilyArchive archive;
    Tolvhus::CPersons& persons = archive.Persons();
    Tolvhus::CPlaces& places = archive.Places();
    Tolvhus::CSources& sources = archive.Sources();
};

inline std::unique_ptr<Imported> ImportBytes(const TempFiles& files, const QByteArray& bytes,
                                             ArchiveCollections* archive = nullptr, int sourceMode = 0,
                                             const QString& sourceName = QString(),
                                             Tolvhus::CProgressDialog* progress = nullptr, bool logs = false)
{
    auto out = std::make_unique<Imported>();
    Tolvhus::CSimpleFile file;
    file.Open(files.Write(QStringLiteral("import.ged"), bytes), Tolvhus::CSimpleFile::ModeBytes);
    out->reader = std::make_unique<Tolvhus::CGEDCOMReader>();
    Tolvhus::GEDCOMImportOptions options;
    options.SourceMode = sourceMode;
    options.SourceName = sourceName;
    options.Logs = logs;
    // A failed read is only recorded in `result`; the caller has to check it.
    out->result = out->reader->Read(&file, progress, &out->information, archive ? &archive->archive : nullptr,
                                    out->incoming, options);
    return out;
}

// A UTF-8 file with a header and the given records (lines joined by CR LF).
inline QByteArray Gedcom(const QString& records, const QString& head = QString())
{
    // The head must end its lines itself, while the records go without a final newline because the
    // trailer brings one.
    QString text = QStringLiteral("0 HEAD\n1 CHAR UTF-8\n") + head + records + QStringLiteral("\n0 TRLR\n");
    // The input has to use bare LF, since an existing CR LF would become CR CR LF.
    text.replace(u'\n', QStringLiteral("\r\n"));
    return text.toUtf8();
}

} // namespace GedcomTest
