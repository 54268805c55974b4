/*
 * Fits the whole-file writer to the print loop: constructing the object opens the writer, the
 * printout goes to its content path, and Commit or ThrowRefusedWrite ends it.
 */
#include "foundation/PrintFile.h"

#include "foundation/WholeFile.h"
#include "platform/Print.h"

#include <memory>

namespace Tolvhus {

namespace {

// The printout goes where the writer's new content goes; its failures name
// the user's file.
class CWholePrintFile : public Platform::CPrintFile {
public:
    explicit CWholePrintFile(const QString& path) : m_strPath(path)
    {
        // A throw here leaves no object behind, so PrinterPath and Commit only ever meet an opened
        // writer.
        if (const int error = m_writer.Open(path, UserFileRules()); error != 0)
            ThrowWholeFileError(path, m_writer.FailedStep(), error);
    }
    QString PrinterPath() const override { return m_writer.ContentPath(); }
    void Commit() override
    {
        if (const int error = m_writer.Commit(); error != 0)
            ThrowWholeFileError(m_strPath, m_writer.FailedStep(), error);
    }
    [[noreturn]] void ThrowRefusedWrite(int error) override
    {
        m_writer.Abandon();
        // The error comes from the caller and not from a writer call, so the step is named
        // outright instead of taken from FailedStep.
        ThrowWholeFileError(m_strPath, WholeFileStep::Write, error);
    }

private:
    QString m_strPath;
    CWholeFileWriter m_writer;
};

} // namespace

void InstallWholeFilePrintouts()
{
    Platform::SetPrintFileOpener([](const QString& path) -> std::unique_ptr<Platform::CPrintFile> {
        return std::make_unique<CWholePrintFile>(path);
    });
}

} // namespace Tolvhus
