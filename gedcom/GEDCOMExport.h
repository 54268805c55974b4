// The document's export: which persons and families leave the archive
// (mark 0x80 on persons, flag bit 0 on families), the proposed file name and
// the GEDCOM export job.
#pragma once

#include "foundation/Worker.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CFamilies;
class CPerson;
class CPersons;
struct ExportOptionsType;

// The include and exclude choices of an export.
struct ExportSelectionType {
    int32_t Selection = 0; // 0 all, 1 the active person, 2 ancestors, 3 descendants, 4 the search result
    bool SpousesAndChildren = false;
    bool ParentsAndSpousesParents = false;
    bool SiblingsAndSpouses = false;
    bool DescendantsAndSpouses = false;
    int32_t MaxAncestorGenerations = 1000;
    bool Spouses = false;
    int32_t MaxDescendantGenerations = 1000;
    bool BornAfter = false;
    int32_t BornAfterYear = 0;
    bool LivingAfter = false;
    int32_t LivingAfterYear = 0;
    bool UnderAge = false;
    int32_t UnderAgeYears = 10;
};

// Marks the person; with `partnersAndChildren` the other partner of each of
// its own families and their children; with `parents` its parents and (with
// both) those partners' parents.
void MarkForExport(CPerson* person, bool partnersAndChildren, bool parents);
// Unmarks the person after its marked children, recursively; the descent
// stops at a person without the mark.
void UnmarkForExportWithDescendants(CPerson* person);
// Unmarks the marked persons who may have lived after the year, each with
// its marked descendants. A death that can only lie in the year or before
// it keeps the person, unless one of the person's own or family events of
// the living (not a burial, probate, will or event of the user's own kind)
// shows life after the year. Without such a death the person goes when an
// own or family event, or a partner's or child's birth, lies after the
// year, when the latest dated event lies after it, or when the birth lies
// within the greatest age of the person's sex. A period ("from ... to",
// "to") counts by its end; against such a death by its start, and "to" alone
// then says nothing.
void ExcludeLivedAfterYear(CPersons& persons, int32_t year);
// The selection, then the three exclusions, then the families: a family
// goes when two of husband, wife and any child are marked.
void MarkForExport(const ExportSelectionType& selection, CPersons& persons, CFamilies& families, CPerson* active,
                   const CPersons* searchResult);
// No person keeps mark 0x80, no family flag bit 0.
void ClearExportMarks(CPersons* persons, CFamilies* families);

// The archive's path with ".ged" instead of its extension; "Namnlös.ged"
// for an archive without a path.
QString ProposeExportFileName(const QString& archivePath);

// Job 1: writes the GEDCOM file named in the options from the marked
// persons and families; the marks are cleared afterwards, also after a
// failure. A file that cannot be created throws CException (40018).
class CGEDCOMExportJob : public CWorker {
public:
    CGEDCOMExportJob(const ExportOptionsType* options, CPersons* persons, CFamilies* families, class CSources* sources);
    bool Run(CProgressDialog* dialog, int32_t argument, void* data) override;
    bool HasLostCharacters() const { return m_bLost; }

private:
    const ExportOptionsType* m_pOptions;
    CPersons* m_pPersons;
    CFamilies* m_pFamilies;
    class CSources* m_pSources;
    bool m_bLost = false;
};

// Jobs 2 and 3: the framed or the HTML5 web site of the marked persons,
// written by the web layer's hooks; the marks are cleared afterwards, also
// after a failure. False without hooks.
class CSiteExportJob : public CWorker {
public:
    CSiteExportJob(bool html5, const ExportOptionsType* options, CPersons* persons, CFamilies* families,
                   class CPlaces* places);
    bool Run(CProgressDialog* dialog, int32_t argument, void* data) override;

private:
    bool m_bHTML5;
    const ExportOptionsType* m_pOptions;
    CPersons* m_pPersons;
    CFamilies* m_pFamilies;
    class CPlaces* m_pPlaces;
};

} // namespace Tolvhus
