// The descendants report: a person and the person's descendants generation
// by generation, numbered by their line of descent (1, 2, 2.1 ...); a
// family whose partners both descend from the person is written once and
// referred to from the other partner. An index and the source endnotes
// follow.
#pragma once

#include "reports/ReportPersonEntries.h"

namespace Tolvhus {

class CReportDescendants : public CReportPersonEntries {
public:
    // The bit of a family's working flags that marks it written.
    static constexpr uint32_t FamilyWritten = 2;

    CReportDescendants();

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    void Build(CLayout* layout, CPersons* selected) override;

    void WriteGeneration(CLayout* layout, uint32_t generation, const CPersons& persons, CPersons& written,
                         CSourceNoteList& notes);
    void WritePerson(CLayout* layout, CPerson* person, CPersons& next, CSourceNoteList& notes, CPerson* previous);
    // Writes the families and numbers their children into the next
    // generation.
    void WriteFamilies(CLayoutTableCell* cell, CPerson* person, CPersons& next, CSourceNoteList& notes) const;
    void WritePersonIndex(CLayout* layout, CPersons& written) const;
    // Number, name, occupations, events and age.
    CText GetPersonHeading(CPerson* person, CSourceNoteList& notes) const;
    // Number and name in bold, then the birth and death text.
    CText GetChildLine(CPerson* child, CSourceNoteList& notes) const override;
    QString GetEntryNumberText(const CPerson* person) const override;

    int32_t GetMaxGenerations() const { return m_nMaxGenerations; }
    void SetMaxGenerations(int32_t n) { m_nMaxGenerations = n; }

private:
    int32_t m_nMaxGenerations = 999;
};

} // namespace Tolvhus
