// The places report: the chosen places of the archive with their notes and
// every event that took place at them, or a plain list of their names.
#pragma once

#include "reports/Report.h"

#include "foundation/Array.h"

#include <functional>

namespace Tolvhus {

class CEvent;
class CPerson;
class CPlace;
class CReportSettingsPlacesDialog;
class CSourceNoteList;

class CReportPlaces : public CReport {
public:
    // The bit of a place's flag word that marks it as chosen for this report
    // (kept for the program's run, not archived).
    static constexpr int32_t PlaceChosen = 1;

    // One event found at a chosen place: the person, the event, and the wife
    // for a family event (null for a personal one).
    struct PersonEventType {
        CPerson* m_pPerson = nullptr;
        CEvent* m_pEvent = nullptr;
        CPerson* m_pPartner = nullptr;
    };

    CReportPlaces();

    bool EditProperties() override;
    void LoadSettings(const QString& identity) override;
    void SaveSettings() override;
    bool DeleteSettings() override;
    bool PrepareBuild() override;
    void Build(CLayout* layout, CPersons* selected) override;

    void WritePlaces(CLayout* layout, CSourceNoteList& notes);
    void WritePlaceList(CLayout* layout);
    // Orders the entries by their events' dates (undated last), ascending
    // (0) or descending (1).
    static void SortByDate(CPointerArray<PersonEventType>& entries, int order);

    bool GetAllPlaces() const { return m_bAllPlaces != 0; }
    void SetAllPlaces(bool on) { m_bAllPlaces = on ? 1 : 0; }
    bool GetShowNotes() const { return m_bShowNotes != 0; }
    void SetShowNotes(bool on) { m_bShowNotes = on ? 1 : 0; }
    bool GetShowEvents() const { return m_bShowEvents != 0; }
    void SetShowEvents(bool on) { m_bShowEvents = on ? 1 : 0; }
    bool GetShowEventNotes() const { return m_bShowEventNotes != 0; }
    void SetShowEventNotes(bool on) { m_bShowEventNotes = on ? 1 : 0; }
    bool GetShowEventConfidentialNotes() const { return m_bShowEventConfidentialNotes != 0; }
    void SetShowEventConfidentialNotes(bool on) { m_bShowEventConfidentialNotes = on ? 1 : 0; }
    bool GetShowSources() const { return m_bShowSources != 0; }
    void SetShowSources(bool on) { m_bShowSources = on ? 1 : 0; }
    bool GetShowSourceCitations() const { return m_bShowSourceCitations != 0; }
    void SetShowSourceCitations(bool on) { m_bShowSourceCitations = on ? 1 : 0; }

    // Runs the places dialog before a build of chosen places and gives its
    // result (IDOK, IDCANCEL); tests answer it.
    using PlacesChooser = std::function<int(CReportSettingsPlacesDialog& dialog)>;
    static void SetPlacesChooser(PlacesChooser chooser);

private:
    bool IsChosen(const CPlace* place) const;

    uint8_t m_bAllPlaces = 1;
    uint8_t m_bShowNotes = 1;
    uint8_t m_bShowEvents = 1;
    uint8_t m_bShowEventNotes = 1;
    uint8_t m_bShowEventConfidentialNotes = 1;
    uint8_t m_bShowSources = 1;
    uint8_t m_bShowSourceCitations = 1;
};

} // namespace Tolvhus
