// The own pages of the ancestors, descendants and cousins reports: the
// generation limit, the cousin degrees, and what each person's entry shows.
#pragma once

#include "platform/PropertySheet.h"

#include <cstdint>

namespace Tolvhus {

// A forward declaration is enough because LoadFrom and StoreTo take the report by reference; code
// that uses its members needs the full type.
class CReportPersonEntries;

// "Urval": the highest generation written, 1 to 999.
class CReportSettingsMaxGenerationsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    // There is no default constructor, so each derived page has to hand its own dialog id up to
    // this one.
    explicit CReportSettingsMaxGenerationsPage(uint32_t id);
    int32_t GetMaxGenerations() const { return m_nMaxGenerations; }
    // Stores n without clamping, and GetMaxGenerations returns it just as it was set.
    void SetMaxGenerations(int32_t n) { m_nMaxGenerations = n; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    // Starts at the top of the range, so a page that nobody has set restricts as little as
    // possible.
    int32_t m_nMaxGenerations = 999;
};

// Differs from its base only in the constructor; the limit, its accessors and the data exchange
// are all inherited, so a change in the base reaches the descendants page too.
class CReportSettingsAncestorsFilterPage : public CReportSettingsMaxGenerationsPage {
    Q_OBJECT
public:
    CReportSettingsAncestorsFilterPage();
};

class CReportSettingsDescendantsFilterPage : public CReportSettingsMaxGenerationsPage {
    Q_OBJECT
public:
    CReportSettingsDescendantsFilterPage();
};

// "Urval" of the cousins report: the degrees shown and the half cousins.
class CReportSettingsCousinsFilterPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CReportSettingsCousinsFilterPage();
    // The flags are kept as int but offered as bool: any nonzero value reads as true, while the
    // setters store exactly 1 or 0.
    bool GetShowFirstCousins() const { return m_nFirst != 0; }
    void SetShowFirstCousins(bool on) { m_nFirst = on ? 1 : 0; }
    bool GetShowSecondCousins() const { return m_nSecond != 0; }
    void SetShowSecondCousins(bool on) { m_nSecond = on ? 1 : 0; }
    bool GetShowThirdCousins() const { return m_nThird != 0; }
    void SetShowThirdCousins(bool on) { m_nThird = on ? 1 : 0; }
    bool GetShowFourthCousins() const { return m_nFourth != 0; }
    void SetShowFourthCousins(bool on) { m_nFourth = on ? 1 : 0; }
    // Independent of the four degrees: setting it ticks no degree, and clearing a degree leaves it
    // as it is.
    bool GetShowHalfCousins() const { return m_nHalf != 0; }
    void SetShowHalfCousins(bool on) { m_nHalf = on ? 1 : 0; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    // All five start at 0, so a page without any setter call reports no degree and no half
    // cousins.
    int m_nFirst = 0;
    int m_nSecond = 0;
    int m_nThird = 0;
    int m_nFourth = 0;
    int m_nHalf = 0;
};

// "Uppgifter": what an entry shows. The sources radios stand for two
// values; the confidential box is open only while a note box is ticked.
class CReportSettingsEntryContentsPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    explicit CReportSettingsEntryContentsPage(uint32_t id);

    // The report's contents flags into the page and back.
    void LoadFrom(const CReportPersonEntries& report);
    // The const sits on the page here and on the report in LoadFrom, so each call can change only
    // its own target.
    void StoreTo(CReportPersonEntries& report) const;

    // The two source values are separate members: either setter leaves the other alone, so a
    // caller who wants a given combination has to set both.
    bool GetShowSources() const { return m_bShowSources != 0; }
    void SetShowSources(bool on) { m_bShowSources = on ? 1 : 0; }
    bool GetShowSourceCitations() const { return m_bShowSourceCitations != 0; }
    void SetShowSourceCitations(bool on) { m_bShowSourceCitations = on ? 1 : 0; }
    bool GetShowAllEvents() const { return m_nShowAllEvents != 0; }
    void SetShowAllEvents(bool on) { m_nShowAllEvents = on ? 1 : 0; }
    bool GetShowAge() const { return m_nShowAge != 0; }
    void SetShowAge(bool on) { m_nShowAge = on ? 1 : 0; }
    bool GetShowPhoto() const { return m_nShowPhoto != 0; }
    void SetShowPhoto(bool on) { m_nShowPhoto = on ? 1 : 0; }
    bool GetShowChildren() const { return m_nShowChildren != 0; }
    void SetShowChildren(bool on) { m_nShowChildren = on ? 1 : 0; }
    bool GetShowPersonalNotes() const { return m_nShowPersonalNotes != 0; }
    void SetShowPersonalNotes(bool on) { m_nShowPersonalNotes = on ? 1 : 0; }
    bool GetShowFamilyNotes() const { return m_nShowFamilyNotes != 0; }
    void SetShowFamilyNotes(bool on) { m_nShowFamilyNotes = on ? 1 : 0; }
    bool GetShowEventNotes() const { return m_nShowEventNotes != 0; }
    void SetShowEventNotes(bool on) { m_nShowEventNotes = on ? 1 : 0; }
    bool GetShowConfidentialNotes() const { return m_nShowConfidentialNotes != 0; }
    // Stores the flag whatever the three note flags say; the tie to the note boxes is kept by
    // UpdateConfidentialCheck, not here.
    void SetShowConfidentialNotes(bool on) { m_nShowConfidentialNotes = on ? 1 : 0; }

    // Opens the confidential box while a note box is ticked; otherwise
    // closes and clears it.
    void UpdateConfidentialCheck();

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;
    bool OnInitDialog() override;
    void OnOK() override;

    // Protected rather than private, so the derived contents pages can reach these members
    // directly.
    uint8_t m_bShowSources = 0;
    uint8_t m_bShowSourceCitations = 0;
    // Unlike its neighbours it starts at -1, and since GetShowAllEvents tests for nonzero, it
    // returns true until a 0 has been stored.
    int m_nShowAllEvents = -1;
    int m_nShowAge = 0;
    int m_nShowPhoto = 0;
    int m_nShowChildren = 0;
    int m_nShowPersonalNotes = 0;
    int m_nShowFamilyNotes = 0;
    int m_nShowEventNotes = 0;
    int m_nShowConfidentialNotes = 0;
};

// The only one of the three derived contents pages with state of its own, which is why it
// overrides the data exchange again.
class CReportSettingsAncestorsContentsPage : public CReportSettingsEntryContentsPage {
    Q_OBJECT
public:
    CReportSettingsAncestorsContentsPage();
    bool GetShowOneID() const { return m_nShowOneID != 0; }
    void SetShowOneID(bool on) { m_nShowOneID = on ? 1 : 0; }

protected:
    void DoDataExchange(Platform::CDataExchange* pDX) override;

private:
    int m_nShowOneID = 0;
};

class CReportSettingsDescendantsContentsPage : public CReportSettingsEntryContentsPage {
    Q_OBJECT
public:
    CReportSettingsDescendantsContentsPage();
};

class CReportSettingsCousinsContentsPage : public CReportSettingsEntryContentsPage {
    Q_OBJECT
public:
    CReportSettingsCousinsContentsPage();
};

} // namespace Tolvhus
