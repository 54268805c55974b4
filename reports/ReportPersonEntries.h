// What the genealogy reports (ancestors, descendants, cousins) share: the
// contents flags and the writers that turn a person, a family, its events
// and its notes into rich text and entries of the layout. Each kind reads
// its own flags and language through these members; the kinds differ in the
// number text of a person, the child line and how families are written.
#pragma once

#include "reports/Report.h"

#include "foundation/Array.h"
#include "foundation/RichText.h"
#include "foundation/StringType.h"

namespace Tolvhus {

class CEvents;
class CFamily;
class CLayoutTable;
class CLayoutTableCell;
class CPerson;

// One keep-together paragraph per text, appended to the cell.
void AddNoteParagraphs(CLayoutTableCell* cell, const CArray<CText>& paragraphs);

class CReportPersonEntries : public CReport {
public:
    // The writers.
    CText GetEventsText(const CEvents& events, CSourceNoteList& notes) const;
    // Birth and death sentences of a partner ("Född 1900 Berga. Död 1970.").
    CText GetBirthDeathText(CPerson* person, CSourceNoteList& notes) const;
    // Number text, name and ". " in bold, then the birth and the death each
    // followed by ". ".
    virtual CText GetChildLine(CPerson* child, CSourceNoteList& notes) const;
    // Occupations, events, father and mother (with their number texts) and
    // the age sentence, appended to an entry's heading.
    CText GetPersonDetails(CPerson* person, CSourceNoteList& notes) const;
    CArray<CText> GetPersonNoteParagraphs(const CPerson* person) const;
    CArray<CText> GetFamilyNoteParagraphs(const CFamily* family) const;
    // Every family of the person by date, except the one with the partner
    // to skip: the family line with its events, its note and the children.
    void WriteFamilies(CLayoutTableCell* cell, CPerson* person, CPerson* skip, CSourceNoteList& notes) const;

    // The number text that stands before a person's name in the writers.
    virtual QString GetEntryNumberText(const CPerson* person) const;

    bool GetShowAllEvents() const { return m_bShowAllEvents != 0; }
    void SetShowAllEvents(bool on) { m_bShowAllEvents = on ? 1 : 0; }
    bool GetShowAge() const { return m_bShowAge != 0; }
    void SetShowAge(bool on) { m_bShowAge = on ? 1 : 0; }
    bool GetShowPhoto() const { return m_bShowPhoto != 0; }
    void SetShowPhoto(bool on) { m_bShowPhoto = on ? 1 : 0; }
    bool GetShowChildren() const { return m_bShowChildren != 0; }
    void SetShowChildren(bool on) { m_bShowChildren = on ? 1 : 0; }
    bool GetShowPersonalNotes() const { return m_bShowPersonalNotes != 0; }
    void SetShowPersonalNotes(bool on) { m_bShowPersonalNotes = on ? 1 : 0; }
    bool GetShowFamilyNotes() const { return m_bShowFamilyNotes != 0; }
    void SetShowFamilyNotes(bool on) { m_bShowFamilyNotes = on ? 1 : 0; }
    bool GetShowEventNotes() const { return m_bShowEventNotes != 0; }
    void SetShowEventNotes(bool on) { m_bShowEventNotes = on ? 1 : 0; }
    bool GetShowConfidentialNotes() const { return m_bShowConfidentialNotes != 0; }
    void SetShowConfidentialNotes(bool on) { m_bShowConfidentialNotes = on ? 1 : 0; }
    bool GetShowSources() const { return m_bShowSources != 0; }
    void SetShowSources(bool on) { m_bShowSources = on ? 1 : 0; }
    bool GetShowSourceCitations() const { return m_bShowSourceCitations != 0; }
    void SetShowSourceCitations(bool on) { m_bShowSourceCitations = on ? 1 : 0; }

protected:
    // The birth or death sentence of the event type: the participle ("Died"
    // before an English dated death), the date and place, the mark.
    CText GetLifeSentence(CPerson* person, int32_t type, CSourceNoteList& notes) const;
    // " <name without title> <age phrase in lower case>." or empty.
    CText GetAgeSentence(const CPerson* person) const;
    // The partner phrase of a family: "Gift med %1 (...)", "Barn med ?" ...
    // followed by ".".
    CText GetFamilyLine(const CFamily* family, CPerson* partner, CSourceNoteList& notes) const;
    // The entry's table: full width, padded by the font size; column 0 the
    // picture (when `picture`) or an empty paragraph, column 1 automatic.
    CLayoutTable* NewEntryTable(CPerson* person, bool picture) const;
    // Paragraph helpers in the report's sizes.
    void AddHeading(CLayout* layout, const CText& text, bool keepWithNext) const;
    // The families of the person ordered by date, the archive's order kept.
    static CPointerArray<CFamily> SortedFamilies(const CPerson* person);
    // The family's children by birth, else christening; alike in these
    // dates, in the family's order.
    static CPersons SortedChildren(const CFamily* family);
    // The note part the flags ask for.
    int NotePart() const;
    // Sections for the flags: the contents flags in the order the kind lists
    // them are read and written by the kinds.
    void ReadFlag(const QString& section, StringType<char16_t> name, uint8_t& flag) const;
    void WriteFlag(const QString& section, StringType<char16_t> name, uint8_t flag) const;
    // The entry flags every kind shares, from "ShowAge" to "ShowSourceCitations"
    // in that order.
    void ReadEntryFlags(const QString& section);
    void WriteEntryFlags(const QString& section) const;

    uint8_t m_bShowAllEvents = 1;
    uint8_t m_bShowAge = 1;
    uint8_t m_bShowPhoto = 1;
    uint8_t m_bShowChildren = 1;
    uint8_t m_bShowPersonalNotes = 1;
    uint8_t m_bShowFamilyNotes = 1;
    uint8_t m_bShowEventNotes = 1;
    uint8_t m_bShowConfidentialNotes = 0;
    uint8_t m_bShowSources = 1;
    uint8_t m_bShowSourceCitations = 1;
};

} // namespace Tolvhus
