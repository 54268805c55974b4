// The exchange through which events and links travel between persons and
// program instances: a scratch archive written to a GEDCOM 5.5 file and read
// back against an archive's own places and sources. The GEDCOM layer
// installs it at start-up; while none is installed, copy and paste are off.
#pragma once

#include <QString>

class QWidget;

namespace Tolvhus {

class CFamilies;
class CPersons;
class CPlaces;
class CSources;
class FamilyArchive;
struct ExportOptionsType;

class CPersonExchange {
public:
    virtual ~CPersonExchange() = default;
    // Writes the persons (marked for export), families and sources into a
    // new file of raw bytes as GEDCOM 5.5 in UTF-8 with CR LF line ends and
    // no byte-order mark. The program-wide GEDCOM character set, and with
    // `withMedia` the export switches of pictures and links (both on), hold
    // for this export only and are put back afterwards, also after a
    // failure. Failures throw the program's exception.
    virtual void WriteScratchArchive(const QString& path, const ExportOptionsType& options, CPersons* persons,
                                     CFamilies* families, CSources* sources, bool withMedia) = 0;
    // Reads the GEDCOM file into the incoming archive; the places and
    // sources it names that the archive (may be null) already holds are
    // those objects, others are new ones of the incoming archive. Document
    // paths stay as written with `keepDocumentPaths` (the program's own link
    // copies); otherwise they are kept inside the picture folder as those of
    // any file from elsewhere. Failures throw the program's exception.
    virtual void ReadScratchArchive(const QString& path, const FamilyArchive* archive, FamilyArchive& incoming,
                                    bool keepDocumentPaths) = 0;
};

CPersonExchange* GetPersonExchange();
// Installs the exchange (null removes it); returns the previous one.
CPersonExchange* SetPersonExchange(CPersonExchange* exchange);

// The scratch archive written by the exchange and put on the clipboard under
// the format, through a temporary file that is removed afterwards. False
// (after nothing more) when the clipboard did not take it; other failures
// throw.
bool CopyScratchArchiveToClipboard(QWidget* owner, const QString& formatName, const ExportOptionsType& options,
                                   CPersons* persons, CFamilies* families, CSources* sources, bool withMedia);
// The clipboard's data of the format read by the exchange into the incoming
// archive, through a temporary file that is removed afterwards. False when
// the clipboard holds no such data; failures throw. `keepDocumentPaths` as
// for CPersonExchange::ReadScratchArchive.
bool ReadClipboardArchive(QWidget* owner, const QString& formatName, const FamilyArchive* archive,
                          FamilyArchive& incoming, bool keepDocumentPaths);

} // namespace Tolvhus
