// The ancestors report: a person and the person's ancestors generation by
// generation, each with its number in the archive's numbering (Hager or
// Kekule) and the letters of its line from the person ("fm m": the
// father's mother's mother); an ancestor reached more than once is written
// in full once and referred to by its first number elsewhere. An index of
// the persons and the source endnotes follow.
#pragma once

#include "reports/ReportPersonEntries.h"

#include <vector>

namespace Tolvhus {

// The number text of the 1-based position in the generation, by the
// archive's indexing mode (Kekule, else Hager).
QString FormatAncestorNumber(uint32_t generation, uint64_t position);
// The part of the person's numbers before the first ",".
QString GetFirstNumber(const CPerson* person);

class CReportAncestors : public CReportPersonEntries {
public:
    // One generation of the build: its occurrences in ascending index order
    // (a person may occur several times) with their 0-based indexes.
    struct CGeneration {
        CPersons m_persons;
        CArray<uint64_t> m_indexes;
    };

    // Numbers can be formed up to this generation: Hager numbers (and no
    // indexing) to 63, Kekule numbers to 62.
    static uint32_t GetLastNumberedGeneration();

    CReportAncestors();
    ~CReportAncestors() override;

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    void Build(CLayout* layout, CPersons* selected) override;

    // Gives the occurrences of a collected generation their numbers.
    void AssignNumbers(uint32_t generation);
    // Collects the occurrences of the person's line, depth first, up to the
    // generations to write; a person met again on his own line is collected
    // once more but his parents are not followed again.
    void CollectGenerations(CPerson* person, uint32_t generation, uint64_t index);
    void ClearGenerations();
    void WriteGeneration(CLayout* layout, const CGeneration* generation, uint32_t number, CPersons& written,
                         CSourceNoteList& notes);
    QString GetAncestorPath(uint32_t generation, uint64_t index) const;
    void WritePerson(CLayout* layout, CPerson* person, const QString& number, const QString& path,
                     CPersons& written, CSourceNoteList& notes, CPerson* previous);
    void WritePersonIndex(CLayout* layout, CPersons& written) const;
    // All numbers of the person (joined by ", "), or the first with one
    // number per person.
    QString GetNumbersText(const CPerson* person) const;
    QString GetEntryNumberText(const CPerson* person) const override { return GetNumbersText(person); }

    bool GetShowOneID() const { return m_bShowOneID != 0; }
    void SetShowOneID(bool on) { m_bShowOneID = on ? 1 : 0; }
    int32_t GetMaxGenerations() const { return m_nMaxGenerations; }
    void SetMaxGenerations(int32_t n) { m_nMaxGenerations = n; }
    const CPointerArray<CGeneration>& GetGenerations() const { return m_generations; }

private:
    uint8_t m_bShowOneID = 0;
    int32_t m_nMaxGenerations = 999;
    CPointerArray<CGeneration> m_generations;
    // The generations the running build writes.
    uint32_t m_nWriteCount = 0;
    // The persons of the line being collected, the root first.
    std::vector<CPerson*> m_line;
    // Whether the collection met ancestors beyond the generations written.
    bool m_bDeeper = false;
};

} // namespace Tolvhus
