// The GEDCOM writer: the persons, families and cited sources chosen for an
// export as a GEDCOM 5.5 LINEAGE-LINKED file in ANSEL, UTF-8 or code page
// 1252. Every line goes out through the line stream.
#pragma once

#include "gedcom/GEDCOMStream.h"

#include <QString>
#include <cstdint>

namespace Tolvhus {

class CDate;
class CEvent;
class CFamilies;
class CFamily;
class CMultimedia;
class CNote;
class CPerson;
class CPersons;
class CProgressDialog;
class CSimpleFile;
class CSource;
class CSourceCitation;
class CSources;
struct ExportOptionsType;

// One day, month and year of a GEDCOM date value: "5 JAN 1900", "1900",
// "15 MAR 44 (B.C.)".
QString FormatGEDCOMDateValue(int32_t year, int32_t month, int32_t day);
// The whole date value with its qualifiers; empty for an empty date.
QString FormatGEDCOMDate(const CDate& date);

// The GEDCOM tag of an event type; empty for a type without one (own
// types are written as EVEN with a TYPE line).
const char* GetGEDCOMEventTag(int32_t type);

// Writes the chosen records to the file, created in byte mode by the caller,
// in the character set of the program's GEDCOM options. False when the run
// was cancelled through the progress dialog. A write failure throws
// CException code 2; what was written before is in the file.
bool ExportGEDCOM(CSimpleFile* file, CProgressDialog* progress, const ExportOptionsType* options,
                  CPersons* persons, CFamilies* families, CSources* sources, bool* charactersLost);

class CGEDCOMWriter {
public:
    CGEDCOMWriter() = default;
    CGEDCOMWriter(const CGEDCOMWriter&) = delete;
    CGEDCOMWriter& operator=(const CGEDCOMWriter&) = delete;
    ~CGEDCOMWriter();

    bool Write(CSimpleFile* file, int32_t characterSet, CProgressDialog* progress, const ExportOptionsType* options,
               CPersons* persons, CFamilies* families, CSources* sources, bool* charactersLost);

    void WritePerson(const ExportOptionsType& options, int level, CPerson* person);
    void WriteFamily(const ExportOptionsType& options, int level, CFamily* family);
    void WriteEvent(const ExportOptionsType& options, int level, const CEvent* event);
    void WriteCitation(const ExportOptionsType& options, int level, const CSourceCitation& citation);
    void WriteMultimedia(int level, const CMultimedia* item);
    void WriteSource(int level, CSource* source);

    void WriteDate(int level, const CDate& date);
    void WriteValue(int level, const QString& tag, const QString& text);
    void WriteValueLine(int level, const QString& tag, const QString& line, bool first);
    void WriteNote(int level, const CNote& note, bool withConfidential);
    void WriteToDoNote(int level, const CNote& note);
    void WriteNoteValue(int level, const QString& tag, const CNote& note);

private:
    bool IsCancelled() const;
    void WriteParagraphs(int level, const QString& tag, const QString& text);
    void Line(const QString& text) { m_stream.WriteLine(text); }

    CProgressDialog* m_pProgress = nullptr;
    CGEDCOMStream m_stream;
};

} // namespace Tolvhus
