// The person sheet: for each selected person a sheet with the name and
// picture, occupation and age, parents, events, families with partners and
// children, notes, a personal history woven from the lives of relatives,
// linked documents, a grid of all pictures and the to-do note; the cited
// sources follow the last sheet as numbered endnotes.
#pragma once

#include "reports/Report.h"
#include "reports/ReportPersonOptions.h"

namespace Tolvhus {

class CEvent;
class CEvents;
class CFamily;
class CLayoutTable;
class CNote;
class CPerson;
class CSourceNoteList;

class CReportPerson : public CReport, public CReportPersonOptions {
public:
    CReportPerson();

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    void Build(CLayout* layout, CPersons* selected) override;

    // One sheet, appended to the layout.
    void WritePerson(CLayout* layout, CPerson* person, CSourceNoteList& notes);

private:
    enum EventLabel { LabelTypeName, LabelParticiple };

    // The name of a person: with ShowReferenceNo the reference number too.
    CText GetName(const CPerson* person) const;
    // The endnote mark of the event's citation, empty without ShowSources.
    CTextItem GetMark(CSourceNoteList& notes, CEvent* event) const;
    CText GetBirthText(const CPerson* person, CSourceNoteList& notes) const;
    CText GetDeathText(const CPerson* person, CSourceNoteList& notes) const;
    // The sentences of the person's name, birth text and death text.
    CText GetNameBirthDeath(const CPerson* person, CSourceNoteList& notes) const;
    // The heading of a section: blank line, rule, bold heading, blank line.
    void AddSectionHeading(CLayout* layout, const CText& heading, bool keepBlankWithNext = false) const;
    void AddNoteLines(CLayout* layout, const CNote& note) const;

    void WriteParents(CLayout* layout, CPerson* person, CSourceNoteList& notes);
    void WriteEventRows(CLayoutTable* table, int32_t& row, CEvents& events, EventLabel label,
                        CSourceNoteList& notes);
    void WriteEventDetails(CLayoutTable* table, int32_t row, int32_t column, CEvent* event, bool last,
                           CSourceNoteList& notes);
    void WriteFamily(CLayout* layout, CFamily* family, CPerson* partner, CSourceNoteList& notes);
    void WriteNotes(CLayout* layout, CPerson* person);
    void WritePersonalHistory(CLayout* layout, CPerson* person, CSourceNoteList& notes);
    CText GetRelativeEventText(const CPerson* person, CPerson* relative, CEvent* event,
                               CSourceNoteList& notes) const;
    void WriteDocuments(CLayout* layout, CPerson* person);
    void WritePhotos(CLayout* layout, CPerson* person);
    void WriteToDo(CLayout* layout, CPerson* person);
};

} // namespace Tolvhus
