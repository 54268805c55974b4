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
    // The file must outlive the writer. The spare 512 characters leave room for the text that
    // carries the buffer past a full block.
    explicit CGEDCOMLogWriter(CSimpleFile& file) : m_file(file) { m_buffer.reserve(kBlock + 512); }

    void Add(const QString& text)
    {
        m_buffer += text;
        if (m_buffer.size() >= kBlock)
            Flush();
    }
    // Has to be called once more before the file is closed: Add writes only when a block is full
    // and leaves the rest in the buffer.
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

// The information dialog asks for the path here as well, so writer and viewer agree on the name:
// level 1 is gedcom1.log.
QString CGEDCOMReader::GetLogPath(int level)
{
    return GetTempFilePath(QStringLiteral("gedcom") + QString::number(level) + QStringLiteral(".log"));
}

// One walk over the kept lines can serve the logs of all levels, since each entry carries its
// kind. RecordStart is the last level 0 line met, and is carried from one kept range into the
// next.
CGEDCOMReader::MarkedLines CGEDCOMReader::CollectMarkedLines()
{
    MarkedLines marked;
    int64_t recordStart = 0;
    const CRecord* const lines = m_stream.GetRecords();
    // Lines let go of were not marked; records given back are not read.
    for (const auto& [first, end] : m_stream.KeptLines()) {
        for (int64_t i = first; i < int64_t(end); ++i) {
            const CRecord* line = lines + i;
            // Looked at before unmarked lines are skipped, because the line that opens a record
            // may be unmarked itself.
            if (line->Level == 0)
                recordStart = i;
            // Nearly every line is unmarked.
            if (!line->IsMarked() || (line->Error() | line->Warning() | line->Notice()) == 0)
                continue;
            uint8_t kind = 0;
            // A line counts once, under its gravest mark: one with a warning and a notice adds to
            // Warnings alone and shows up from level 1 on.
            if (line->Error() != 0) {
                ++marked.Errors;
                kind = 0;
            } else if (line->Warning() != 0) {
                ++marked.Warnings;
                kind = 1;
            } else {
                ++marked.Notices;
                kind = 2;
            }
            marked.Lines.push_back(MarkedLine{i, recordStart, kind});
        }
    }
    return marked;
}

// Collects the marks anew on each call; to write several levels, collect once and use the overload
// below.
void CGEDCOMReader::WriteLogFile(int level)
{
    WriteLogFile(level, CollectMarkedLines());
}

void CGEDCOMReader::WriteLogFile(int level, const MarkedLines& marked)
{
    CSimpleFile file;
    file.Create(GetLogPath(level), CSimpleFile::ModeText);
    CGEDCOMLogWriter log(file);

    // The lines of a record written so far start anew with each record.
    int64_t recordStart = 0;
    // -1 means that nothing of the current record is written yet.
    int64_t lastWritten = -1;
    for (const MarkedLine& m : marked.Lines) {
        if (m.Kind > level)
            continue;
        if (m.RecordStart != recordStart) {
            recordStart = m.RecordStart;
            lastWritten = -1;
        }
        const CRecord* line = m_stream.GetRecord(m.Index);
        QString prefix;
        uint32_t text = 0;
        // Each prefix is four characters with a star as the third, which the log control relies on
        // for its colours and jumps.
        switch (m.Kind) {
        case 0:
            prefix = QStringLiteral("*** ");
            text = ErrorText(line->Error());
            break;
        case 1:
            prefix = QStringLiteral(" ** ");
            text = WarningText(line->Warning());
            break;
        default:
            prefix = QStringLiteral("  * ");
            text = NoticeText(line->Notice());
            break;
        }
        WriteLogContext(log, recordStart, lastWritten, m.Index);
        log.Add(prefix + FormatResString1(text, QString::number(line->LineNumber())));
        // This notice stands without a message; other marks get the line's own or the text for an
        // ignored line.
        if (text != IDS_GEDCOM_NOTICE_UNKNOWN_CHARACTERS) {
            const QString message =
                line->HasMessage() ? line->GetMessage() : LoadResString(IDS_GEDCOM_LINE_IGNORED);
            log.Add(QStringLiteral(". ") + message);
        }
        log.Add(kCrLf);
    }

    // The summary counts every mark collected, also the kinds this level left out. The log control
    // selects the last line of a log, so it starts on a closing line.
    const QString path = m_stream.GetFilePath();
    log.Add(QStringLiteral("\r\n\r\n  * ") + path + QStringLiteral(" - ")
            + FormatResString3(IDS_GEDCOM_LOG_SUMMARY, QString::number(marked.Errors), QString::number(marked.Warnings),
                               QString::number(marked.Notices))
            + kCrLf);
    // A list that is null counts as 0; without m_pNewPersons the whole line is left out.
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

// Writes the record's lines down to the marked one without repeating those already logged. With a
// record starting at 10 and marks at 12 and 14, the first call writes an empty line and 10 to 12,
// the second 13 and 14. lastWritten goes back to the caller for the next mark of the same record.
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
