// The cousins report: a person and the person's first to fourth cousins,
// each degree optionally followed by the half cousins of that degree. Every
// cousin's entry carries the Swedish kinship phrase that tells how the
// cousin is related ("morbrors son (kusin)"), found by a kinship search.
#pragma once

#include "reports/ReportPersonEntries.h"

#include <memory>

namespace Tolvhus {

class CKinshipGraph;

// The kinship phrase of the last path from a to b that runs up d parents,
// across full siblings and down d children, among the paths the search
// returned, complete or not; empty when none qualifies. The search runs over the graph when one
// is given for the archive's persons (it must still match them).
QString GetCousinRelationText(CPerson* a, CPerson* b, uint32_t degree, CKinshipGraph* graph = nullptr);

class CReportCousins : public CReportPersonEntries {
public:
    // The sections: first cousins, half first cousins, second cousins ...
    static constexpr int32_t kSectionCount = 8;

    CReportCousins();
    ~CReportCousins() override;

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    void Build(CLayout* layout, CPersons* selected) override;

    void WriteSection(CLayout* layout, CPerson* root, int32_t kind, CSourceNoteList& notes);
    void WritePerson(CLayout* layout, CPerson* person, CPerson* previous, const QString& relation,
                     CSourceNoteList& notes);

    bool GetShowFirstCousins() const { return m_bShowFirstCousins != 0; }
    void SetShowFirstCousins(bool on) { m_bShowFirstCousins = on ? 1 : 0; }
    bool GetShowSecondCousins() const { return m_bShowSecondCousins != 0; }
    void SetShowSecondCousins(bool on) { m_bShowSecondCousins = on ? 1 : 0; }
    bool GetShowThirdCousins() const { return m_bShowThirdCousins != 0; }
    void SetShowThirdCousins(bool on) { m_bShowThirdCousins = on ? 1 : 0; }
    bool GetShowFourthCousins() const { return m_bShowFourthCousins != 0; }
    void SetShowFourthCousins(bool on) { m_bShowFourthCousins = on ? 1 : 0; }
    bool GetShowHalfCousins() const { return m_bShowHalfCousins != 0; }
    void SetShowHalfCousins(bool on) { m_bShowHalfCousins = on ? 1 : 0; }

private:
    // While Build runs, the links of the archive for every cousin's search,
    // made at the first cousin: nothing changes the archive while a report
    // is built (on the worker thread behind the modal progress dialog, or
    // on the caller's thread), and the graph goes when Build ends.
    std::unique_ptr<CKinshipGraph> m_pGraph;
    bool m_bBuilding = false;
    uint8_t m_bShowFirstCousins = 1;
    uint8_t m_bShowSecondCousins = 1;
    uint8_t m_bShowThirdCousins = 1;
    uint8_t m_bShowFourthCousins = 1;
    uint8_t m_bShowHalfCousins = 0;
};

} // namespace Tolvhus
