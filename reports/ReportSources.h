// The sources report: the chosen sources of the archive with their notes,
// and every event that cites them with the cited passage.
#pragma once

#include "reports/Report.h"

#include "foundation/Array.h"

#include <functional>

namespace Tolvhus {

class CEvent;
class CPerson;
class CSource;
class CSourceCitation;
class CReportSettingsSourcesDialog;

class CReportSources : public CReport {
public:
    // The bit of a source's flag word that marks it as chosen for this
    // report (kept for the program's run, not archived).
    static constexpr int32_t SourceChosen = 1;

    // One event citing a printed source: the person, the event, and the
    // wife for a family event (null for a personal one).
    struct PersonEventType {
        CPerson* m_pPerson = nullptr;
        CEvent* m_pEvent = nullptr;
        CPerson* m_pPartner = nullptr;
    };

    CReportSources();

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    bool DeleteSettings() override;
    bool PrepareBuild() override;
    void Build(CLayout* layout, CPersons* selected) override;

    void WriteSources(CLayout* layout);
    void WriteSourceHeader(CLayout* layout, const CSource* source) const;
    void WriteEventLine(CLayout* layout, const PersonEventType* entry) const;
    void WriteCitation(CLayout* layout, const CSourceCitation& citation) const;
    // By event date (undated last); by cited date and page, then event date.
    static void SortByDate(CPointerArray<PersonEventType>& entries, int order);
    static void SortByCitation(CPointerArray<PersonEventType>& entries, int order);

    bool GetAllSources() const { return m_bAllSources != 0; }
    void SetAllSources(bool on) { m_bAllSources = on ? 1 : 0; }
    bool GetShowSourceCitations() const { return m_bShowSourceCitations != 0; }
    void SetShowSourceCitations(bool on) { m_bShowSourceCitations = on ? 1 : 0; }
    bool GetShowEvents() const { return m_bShowEvents != 0; }
    void SetShowEvents(bool on) { m_bShowEvents = on ? 1 : 0; }

    // Runs the sources dialog before a build of chosen sources and gives
    // its result (IDOK, IDCANCEL); tests answer it.
    using SourcesChooser = std::function<int(CReportSettingsSourcesDialog& dialog)>;
    static void SetSourcesChooser(SourcesChooser chooser);

private:
    uint8_t m_bAllSources = 1;
    uint8_t m_bShowSourceCitations = 1;
    uint8_t m_bShowEvents = 1;
};

} // namespace Tolvhus
