// What the person sheet shows: held by the report and edited on its
// contents page.
#pragma once

#include <cstdint>

namespace Tolvhus {

class CReportSettingsPersonContentsPage;

// The flags are kept as 0 or 1 and shown to callers as bool. Two pairs belong together: the second
// flag of a pair counts on the contents page only while the first is on.
class CReportPersonOptions {
public:
    bool GetShowPhoto() const { return m_bShowPhoto != 0; }
    void SetShowPhoto(bool on) { m_bShowPhoto = on ? 1 : 0; }
    bool GetShowAllPhotos() const { return m_bShowAllPhotos != 0; }
    void SetShowAllPhotos(bool on) { m_bShowAllPhotos = on ? 1 : 0; }
    bool GetShowReferenceNo() const { return m_bShowReferenceNo != 0; }
    void SetShowReferenceNo(bool on) { m_bShowReferenceNo = on ? 1 : 0; }
    bool GetShowConfidentialNotes() const { return m_bShowConfidentialNotes != 0; }
    void SetShowConfidentialNotes(bool on) { m_bShowConfidentialNotes = on ? 1 : 0; }
    bool GetShowPersonalHistory() const { return m_bShowPersonalHistory != 0; }
    void SetShowPersonalHistory(bool on) { m_bShowPersonalHistory = on ? 1 : 0; }
    bool GetShowToDoNotes() const { return m_bShowToDoNotes != 0; }
    void SetShowToDoNotes(bool on) { m_bShowToDoNotes = on ? 1 : 0; }
    bool GetShowSources() const { return m_bShowSources != 0; }
    void SetShowSources(bool on) { m_bShowSources = on ? 1 : 0; }
    bool GetSourceCitations() const { return m_bSourceCitations != 0; }
    void SetSourceCitations(bool on) { m_bSourceCitations = on ? 1 : 0; }

protected:
    // The page hands the members themselves to its exchange functions by reference, which the
    // accessors do not allow.
    friend class CReportSettingsPersonContentsPage;

    // The defaults 1 and 0 for the picture pair select the first picture only.
    uint8_t m_bShowPhoto = 1;
    uint8_t m_bShowAllPhotos = 0;
    uint8_t m_bShowReferenceNo = 1;
    uint8_t m_bShowConfidentialNotes = 1;
    uint8_t m_bShowPersonalHistory = 1;
    uint8_t m_bShowToDoNotes = 1;
    // Both source flags start at 1, which the page shows as sources with their citations, its
    // third choice.
    uint8_t m_bShowSources = 1;
    uint8_t m_bSourceCitations = 1;
};

} // namespace Tolvhus
