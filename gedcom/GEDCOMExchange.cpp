/*
 * Writes persons, families and sources to a scratch GEDCOM file, and reads such a file back into
 * an archive the caller supplies. Both directions use the same writer and reader calls as the
 * ordinary export and import jobs, but without a progress dialog. The character set and media
 * choices are program-wide options, so a scope object holds them changed for the length of one
 * write.
 */
#include "gedcom/GEDCOMExchange.h"

#include "foundation/SimpleFile.h"
#include "gedcom/GEDCOMReader.h"
#include "gedcom/GEDCOMWriter.h"
#include "model/ExportOptions.h"
#include "model/FamilyArchive.h"
#include "model/GEDCOMInformation.h"

#include <memory>

namespace Tolvhus {

namespace {

// Sets the program-wide GEDCOM options for one export and puts the earlier
// ones back when it ends, however it ends.
class CGEDCOMOptionsScope {
public:
    CGEDCOMOptionsScope(int32_t characterSet, bool withMedia) : m_saved(g_gedcomOptions)
    {
        g_gedcomOptions.CharacterSet = characterSet;
        // Without media the two flags keep the values they had; they are not switched off.
        if (withMedia) {
            g_gedcomOptions.ExportPhotos = true;
            g_gedcomOptions.ExportLinks = true;
        }
    }
    ~CGEDCOMOptionsScope() { g_gedcomOptions = m_saved; }
    CGEDCOMOptionsScope(const CGEDCOMOptionsScope&) = delete;
    CGEDCOMOptionsScope& operator=(const CGEDCOMOptionsScope&) = delete;

private:
    GEDCOMOptionsType m_saved;
};

constexpr int32_t kUtf8 = 1;

} // namespace

void CGEDCOMExchange::WriteScratchArchive(const QString& path, const ExportOptionsType& options, CPersons* persons,
                                          CFamilies* families, CSources* sources, bool withMedia)
{
    // Must live until the export returns, since leaving the function, also by an exception,
    // restores the options.
    const CGEDCOMOptionsScope scope(kUtf8, withMedia);
    CSimpleFile file;
    file.Create(path, CSimpleFile::ModeBytes);
    bool lost = false;
    ExportGEDCOM(&file, nullptr, &options, persons, families, sources, &lost);
    file.Close();
}

void CGEDCOMExchange::ReadScratchArchive(const QString& path, const FamilyArchive* archive, FamilyArchive& incoming,
                                         bool keepDocumentPaths)
{
    // Dropped on return: the caller gets only what lands in incoming.
    std::unique_ptr<CGEDCOMInformation> information(NewGEDCOMInformation());
    CSimpleFile file;
    file.Open(path, CSimpleFile::ModeBytes);
    GEDCOMImportOptions options;
    options.KeepDocumentPaths = keepDocumentPaths;
    ImportGEDCOM(&file, nullptr, information.get(), archive, incoming, options);
    file.Close();
}

} // namespace Tolvhus
