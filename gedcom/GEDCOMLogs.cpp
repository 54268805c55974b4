// The three import logs: the marked lines of the GEDCOM file with the lines
// of their record above them, in growing detail, and a summary.
#include "gedcom/GEDCOMReader.h"

#include "gedcom/GedcomIds.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/Paths.h"
#include "model/Collections.h"
#include "model/Families.h"
#include "model/Persons.h"

namespace Tolvhus {

// Gathers the log's text and writes it to the file a block at a time.
class CGEDCOMLogWriter {
public:
    explicit CGEDCOMLogWriter(CSimpleFile& file) : m_file(file) { m_buffer.reserve(kBlock + 512); }

    void Add(const QString& text)
    {
        m_buffer += text;
        if (m_buffer.size() >= kBlock)
            Flush();
    }
    void Add(CGEDCOMStream::TextView text)
    {
        if (text.m_nLength > 0)
            m_buffer.append(QStringView(text.m_pText, text.m_nLength));
        if (m_buffer.size() >= kBlock)
            Flush();
    }
    void Flush()
    {
        m_file.WriteText(m_buffer);
        m_buffer.clear();
    }

private:
    static constexpr qsizetype kBlock = 32768;
    CSimpleFile& m_file;
    QString m_buffer;
};

namespace {

const QString kCrLf = QStringLiteral("\r\n");

uint32_t ErrorText(int code)
{
    switch (code) {
    case CGEDCOMStream::ErrorSyntax: return IDS_GEDCOM_ERROR_SYNTAX;
    case CGEDCOMStream::ErrorLevel: return IDS_GEDCOM_ERROR_LEVEL;
    case CGEDCOMStream::ErrorContext: return IDS_GEDCOM_ERROR_CONTEXT;
    case CGEDCOMStream::ErrorValue: return IDS_GEDCOM_ERROR_VALUE;
    case CGEDCOMStream::ErrorUndefinedReference: return IDS_GEDCOM_ERROR_UNDEFINED_REFERENCE;
    case CGEDCOMStream::ErrorAlreadyDefined: return IDS_GEDCOM_ERROR_ALREADY_DEFINED;
    case CGEDCOMStream::ErrorOnlyOnce: return IDS_GEDCOM_ERROR_ONLY_ONCE;
    default: return IDS_GEDCOM_ERROR_UNKNOWN;
    }
}

uint32_t WarningText(int code)
{
    switch (code) {
    case CGEDCOMStream::WarningNonStandardTag: return IDS_GEDCOM_WARNING_NONSTANDARD_TAG;
    case CGEDCOMStream::WarningUnsupportedHere: return IDS_GEDCOM_WARNING_UNSUPPORTED_HERE;
    case CGEDCOMStream::WarningUnsupportedValue: return IDS_GEDCOM_WARNING_UNSUPPORTED_VALUE;
    case CGEDCOMStream::WarningOnlyOneSupported: return IDS_GEDCOM_WARNING_ONLY_ONE_SUPPORTED;
    case CGEDCOMStream::WarningSkipped: return IDS_GEDCOM_WARNING_SKIPPED;
    default: return IDS_GEDCOM_WARNING_UNKNOWN;
    }
}

uint32_t NoticeText(int code)
{
    switch (code) {
    case CGEDCOMStream::NoticeNonStandardTag: return IDS_GEDCOM_NOTICE_NONSTANDARD_TAG;
    case CGEDCOMStream::NoticeNonStandardValue: return IDS_GEDCOM_NOTICE_NONSTANDARD_VALUE;
    case CGEDCOMStream::NoticeUnknownCharacters: return IDS_GEDCOM_NOTICE_UNKNOWN_CHARACTERS;
    default: return IDS_GEDCOM_NOTICE_UNKNOWN;
    }
}

} // namespace

QString CGEDCOMReader::GetLogPath(int level)
{
    return GetTempFilePath(QStringLiteral("gedcom") + QString::number(level) + QStringLiteral(".log"));
}

void CGEDCOMReader::WriteLogFile(int level)
{
    CSimpleFile file;
    file.Create(GetLogPath(level), CSimpleFile::ModeText);
    CGEDCOMLogWriter log(file);

    uint32_t errors = 0, warnings = 0, notices = 0;
    // A marked line's record begins at the last line of level 0 up to it (at
    // line 0 when there is none); the context written for the record so far
    // counts only within that record.
    int64_t recordStart = 0;
    int64_t lastWritten = -1;
    int64_t scanned = -1;   // lines up to here are looked at
    const CRecord* const lines = m_stream.GetRecords();
    for (const uint32_t marked : m_stream.GetMarkedRecords()) {
        const int64_t i = marked;
        const CRecord* line = lines + i;
        int64_t found = -1;
        for (int64_t j = i; j > scanned; --j) {
            if (lines[j].Level == 0) {
                found = j;
                break;
            }
        }
        scanned = i;
        if (found >= 0) {
            recordStart = found;
            lastWritten = -1;
        }
        QString prefix;
        uint32_t text = 0;
        if (line->Error != 0) {
            ++errors;
            prefix = QStringLiteral("*** ");
            text = ErrorText(line->Error);
        } else if (line->Warning != 0) {
            ++warnings;
            if (level >= 1) {
                prefix = QStringLiteral(" ** ");
                text = WarningText(line->Warning);
            }
        } else if (line->Notice != 0) {
            ++notices;
            if (level >= 2) {
                prefix = QStringLiteral("  * ");
                text = NoticeText(line->Notice);
            }
        }
        if (text == 0)
            continue;
        WriteLogContext(log, recordStart, lastWritten, i);
        log.Add(prefix + FormatResString1(text, QString::number(line->LineNumber())));
        if (text != IDS_GEDCOM_NOTICE_UNKNOWN_CHARACTERS) {
            const QString message =
                line->HasMessage() ? line->GetMessage() : LoadResString(IDS_GEDCOM_LINE_IGNORED);
            log.Add(QStringLiteral(". ") + message);
        }
        log.Add(kCrLf);
    }

    const QString path = m_stream.GetFilePath();
    log.Add(QStringLiteral("\r\n\r\n  * ") + path + QStringLiteral(" - ")
            + FormatResString3(IDS_GEDCOM_LOG_SUMMARY, QString::number(errors), QString::number(warnings),
                               QString::number(notices))
            + kCrLf);
    if (m_pNewPersons) {
        const auto size = [](const auto* list) { return QString::number(list ? list->GetCount() : 0); };
        log.Add(QStringLiteral("\r\n  * ") + path + QStringLiteral(" - ")
                + FormatResString4(IDS_GEDCOM_LOG_IMPORTED, size(m_pNewPersons), size(m_pNewFamilies),
                                   size(m_pNewPlaces), size(m_pNewSources))
                + kCrLf);
    }
    log.Flush();
    file.Close();
}

void CGEDCOMReader::WriteLogContext(CGEDCOMLogWriter& log, int64_t recordStart, int64_t& lastWritten,
                                    int64_t marked)
{
    int64_t from = lastWritten + 1;
    if (lastWritten < 0) {
        log.Add(kCrLf);
        from = recordStart;
    }
    for (int64_t i = from; i <= marked; ++i) {
        log.Add(m_stream.GetRecord(i)->Line());
        log.Add(kCrLf);
    }
    lastWritten = marked;
}

} // namespace Tolvhus
