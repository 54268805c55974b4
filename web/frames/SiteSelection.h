// What both web sites take of a person: the export mark, the families the
// person page shows, the chosen events, the event lines of a chart box and
// the rows of the personal history.
#pragma once

#include <QString>

#include <cstdint>
#include <vector>

namespace Tolvhus {

class CEvent;
class CLanguage;
class CPerson;
struct ExportOptionsType;

// The person carries the export mark of this run.
bool IsMarkedForExport(const CPerson* person);
// Whether a person page shows one of the person's families, given the partner
// the page names for it (null: none): a family without a partner, or whose
// partner is exported, or any while excluded relatives are shown. A family
// not shown is left out with its events and children, on the page and in the
// places list alike.
bool IsFamilyShown(const CPerson* partner, bool bShowExcluded);
// The event's type is among the chosen event types and its citations meet
// the minimum quality.
bool IsEventChosen(const ExportOptionsType& job, const CEvent* event);

// The event lines of a pedigree chart box: birth and death apart, or one
// line of years.
struct BoxEventLinesType {
    bool birth = false;
    bool death = false;
    bool years = false;
};
BoxEventLinesType GetBoxEventLines(const ExportOptionsType& job);

// One row of the personal history: a dated chosen event with the relative
// or partner it names (never the person himself) and the person's age then
// in words; ages stop after the person's own death.
struct HistoryRowType {
    CEvent* event = nullptr;
    const CPerson* relative = nullptr;
    const CPerson* partner = nullptr;
    QString age;
};
// Fills the rows in date order; a row naming a relative or partner who is
// not exported is left out unless excluded relatives are shown. Answers
// whether any event of the history was chosen at all (the section is written
// then, even when every row was left out).
bool CollectHistoryRows(const ExportOptionsType& job, const CPerson& person, bool bWithGrandchildren,
                        bool bShowExcluded, const CLanguage& language, std::vector<HistoryRowType>& rows);

} // namespace Tolvhus
