#include "person/PersonExchange.h"

#include "foundation/Clipboard.h"
#include "foundation/Exception.h"
#include "foundation/Paths.h"

namespace Tolvhus {

namespace {

CPersonExchange* g_pExchange = nullptr;

// Removes the temporary file when the operation ends, however it ends.
class CTempFile {
public:
    CTempFile() : m_strPath(MakeTempFileName()) {}
    ~CTempFile() { RemoveFile(m_strPath); }
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;
    const QString& Path() const { return m_strPath; }

private:
    QString m_strPath;
};

} // namespace

CPersonExchange* GetPersonExchange()
{
    return g_pExchange;
}

CPersonExchange* SetPersonExchange(CPersonExchange* exchange)
{
    CPersonExchange* previous = g_pExchange;
    g_pExchange = exchange;
    return previous;
}

bool CopyScratchArchiveToClipboard(QWidget* owner, const QString& formatName, const ExportOptionsType& options,
                                   CPersons* persons, CFamilies* families, CSources* sources, bool withMedia)
{
    CPersonExchange* exchange = GetPersonExchange();
    if (!exchange)
        return false;
    const CTempFile file;
    exchange->WriteScratchArchive(file.Path(), options, persons, families, sources, withMedia);
    try {
        CopyFileToClipboard(owner, file.Path(), formatName);
    } catch (const CException&) {
        // The caller tells the user that nothing was copied, in its own words.
        return false;
    }
    return true;
}

bool ReadClipboardArchive(QWidget* owner, const QString& formatName, const FamilyArchive* archive,
                          FamilyArchive& incoming, bool keepDocumentPaths)
{
    CPersonExchange* exchange = GetPersonExchange();
    if (!exchange || !ClipboardHasFormat(formatName))
        return false;
    const CTempFile file;
    PasteClipboardToFile(owner, file.Path(), formatName);
    exchange->ReadScratchArchive(file.Path(), archive, incoming, keepDocumentPaths);
    return true;
}

} // namespace Tolvhus
