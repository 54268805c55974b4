/*
 * Finds the places or sources that no event refers to and deletes those the user picks, and
 * reverses place names. Both kinds of record go through the same templates: FindUnused marks and
 * sweeps the collection, RemoveUnused shows the result in a dialog and passes the picked records
 * to Discard. One bit in each record's flag word carries the state, first for "not used" and then
 * for "to be deleted", so it has to be cleared between the two uses and at the end.
 */
#include "tools/ArchiveMaintenancePlacesAndSourcesPage.h"

#include "app/Doc.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "foundation/WaitCursor.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/FamilyArchive.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"
#include "tools/ToolIds.h"
#include "tools/UnusedPlacesDialog.h"
#include "tools/UnusedSourcesDialog.h"

#include <QLabel>

namespace Tolvhus {

namespace {

// A single bit: setting it with |= and clearing it with &= ~kMark leaves the other flags of the
// record alone.
constexpr int32_t kMark = CArchiveMaintenancePlacesAndSourcesPage::RemovalMark;

// Accepts a null collection and skips null entries, so callers can use it without checks of their
// own.
template <typename Collection>
void ClearMarks(Collection* records)
{
    if (!records)
        return;
    for (auto* record : *records)
        if (record)
            record->m_nFlags &= ~kMark;
}

// Calls `use` with every event of the archive: those of each person as the
// person lists them (its own and its partner families'), then those of every
// family, so that a family no partner reaches still counts.
template <typename Use>
void ForEachArchiveEvent(Use use)
{
    // An event of a family comes up once for each partner that lists it and again in the family
    // loop, so `use` must tolerate being called repeatedly with the same event.
    if (CPersons* persons = GetPersons()) {
        for (CPerson* person : *persons) {
            if (!person)
                continue;
            for (CEvent* event : person->GetAllEvents())
                if (event)
                    use(*event);
        }
    }
    if (CFamilies* families = GetFamilies()) {
        for (CFamily* family : *families) {
            if (!family)
                continue;
            for (CEvent* event : family->GetEvents())
                if (event)
                    use(*event);
        }
    }
}

// Marks every record, clears the mark of those an event uses and returns
// the rest; all marks are clear again afterwards.
template <typename Record, typename Collection, typename UsedBy>
CPointerArray<Record> FindUnused(Collection* records, UsedBy usedBy)
{
    CPointerArray<Record> unused;
    if (!records)
        return unused;
    try {
        // Each record starts out as unused. With places A, B and C and events at A and C, the pass
        // over the events clears A and C, and only B is returned.
        for (Record* record : *records)
            if (record)
                record->m_nFlags |= kMark;
        ForEachArchiveEvent([&](const CEvent& event) {
            // An event without a place or source yields null and clears nothing.
            if (Record* used = usedBy(event))
                used->m_nFlags &= ~kMark;
        });
        for (Record* record : *records)
            if (record && (record->m_nFlags & kMark))
                unused.Add(record);
    } catch (...) {
        // Marks left behind by a failure would later be taken for records to delete.
        ClearMarks(records);
        throw;
    }
    // RemoveUnused relies on this: any mark it finds after the dialog was set since this point.
    ClearMarks(records);
    return unused;
}

// Frees an unused place or source: through the open archive, which owns
// what its collections list; the list is taken out of the collection in any
// case so that the loop goes on.
void Discard(CPlaces* places, CPlace* place)
{
    // Compares addresses to tell whether the collection is the open archive's own. If so, the
    // archive discards the record; otherwise it is only taken out of the collection.
    CDoc* doc = GetDoc();
    if (doc && places == &doc->GetArchive().Places())
        doc->GetArchive().DiscardPlace(place);
    else
        places->Remove(place);
}

void Discard(CSources* sources, CSource* source)
{
    CDoc* doc = GetDoc();
    if (doc && sources == &doc->GetArchive().Sources())
        doc->GetArchive().DiscardSource(source);
    else
        sources->Remove(source);
}

// Offers the unused records in the dialog and deletes the ones the user
// removed from its list when it ends with OK.
template <typename Dialog, typename Record, typename Collection, typename UsedBy, typename AddCandidate>
void RemoveUnused(Platform::CPropertyPage* page, Collection* records, UsedBy usedBy, AddCandidate add,
                  uint32_t allUsedText, uint32_t buttonId)
{
    // Dialog and Record are named by the caller and the other types deduced. `usedBy` reads the
    // record from an event, `add` puts a candidate into the dialog.
    CWaitCursor wait;
    RunGuarded([&] {
        const CPointerArray<Record> unused = FindUnused<Record>(records, usedBy);
        // A null collection also ends here, because FindUnused returns an empty list for it.
        if (unused.IsEmpty()) {
            ShowInfoBoxFor(page, LoadResString(allUsedText));
            // With nothing left to remove, the button is disabled.
            if (QWidget* button = page->GetDlgItem(int(buttonId)))
                button->setEnabled(false);
        } else {
            Dialog dialog(page);
            for (Record* record : unused)
                add(dialog, record);
            // The marks now mean "delete". Without OK the loop is skipped and nothing is
            // discarded.
            if (dialog.DoModal() == Platform::IDOK) {
                uint32_t i = 0;
                // The index advances only past records that stay. When the record at 1 is
                // discarded, its successor moves to 1 and is examined next; advancing there would
                // skip it. The count is read anew on each turn for the same reason.
                while (i < records->GetCount()) {
                    Record* record = records->GetAt(i);
                    if (record && (record->m_nFlags & kMark)) {
                        Discard(records, record);
                        // Set only when a record was really discarded, so confirming the dialog
                        // without any pick leaves the document's state as it was.
                        if (CDoc* doc = GetDoc())
                            doc->SetModifiedFlag(true);
                    } else {
                        ++i;
                    }
                }
            }
        }
    });
    // Runs after Cancel as well, so that no mark from the dialog remains on a record that stays in
    // the collection.
    ClearMarks(records);
}

} // namespace

CArchiveMaintenancePlacesAndSourcesPage::CArchiveMaintenancePlacesAndSourcesPage()
    : CPropertyPage(IDD_MAINTENANCE_PLACES_PAGE)
{
    MapCommand(IDC_MAINTENANCE_REMOVE_PLACES, [this] { OnRemoveUnusedPlaces(); });
    MapCommand(IDC_MAINTENANCE_REMOVE_SOURCES, [this] { OnRemoveUnusedSources(); });
    MapCommand(IDC_MAINTENANCE_REVERSE_PLACES, [this] { OnReversePlaceNames(); });
}

bool CArchiveMaintenancePlacesAndSourcesPage::OnInitDialog()
{
    // Pairs each label with its icon; a label missing from the template is skipped.
    const struct {
        uint32_t control;
        uint32_t icon;
    } icons[] = {{IDC_MAINTENANCE_CLEAN_ICON, IDI_MAINTENANCE_CLEAN}, {IDC_MAINTENANCE_PLACES_ICON, IDI_UNUSED_PLACE}};
    for (const auto& i : icons)
        if (auto* label = GetDlgItemAs<QLabel>(int(i.control)))
            label->setPixmap(LoadIconOfClass(i.icon, 1).pixmap(GetIconWidth(1), GetIconHeight(1)));
    return true;
}

CPointerArray<CPlace> CArchiveMaintenancePlacesAndSourcesPage::FindUnusedPlaces()
{
    return FindUnused<CPlace>(GetPlaces(), [](const CEvent& e) { return e.GetPlace(); });
}

CPointerArray<CSource> CArchiveMaintenancePlacesAndSourcesPage::FindUnusedSources()
{
    return FindUnused<CSource>(GetSources(), [](const CEvent& e) { return e.GetSource(); });
}

void CArchiveMaintenancePlacesAndSourcesPage::OnRemoveUnusedPlaces()
{
    RemoveUnusedPlaces();
}

void CArchiveMaintenancePlacesAndSourcesPage::OnRemoveUnusedSources()
{
    RemoveUnusedSources();
}

// Supplies the templates with the place collection, the place of an event, and the message and
// button for the case that all places are in use.
void CArchiveMaintenancePlacesAndSourcesPage::RemoveUnusedPlaces()
{
    RemoveUnused<CUnusedPlacesDialog, CPlace>(
        this, GetPlaces(), [](const CEvent& e) { return e.GetPlace(); },
        [](CUnusedPlacesDialog& d, CPlace* p) { d.AddPlace(p); }, IDS_ALL_PLACES_USED,
        IDC_MAINTENANCE_REMOVE_PLACES);
}

// The same run for sources; only the collection, the accessor, the dialog and the identifiers
// differ.
void CArchiveMaintenancePlacesAndSourcesPage::RemoveUnusedSources()
{
    RemoveUnused<CUnusedSourcesDialog, CSource>(
        this, GetSources(), [](const CEvent& e) { return e.GetSource(); },
        [](CUnusedSourcesDialog& d, CSource* s) { d.AddSource(s); }, IDS_ALL_SOURCES_USED,
        IDC_MAINTENANCE_REMOVE_SOURCES);
}

// Renames each place at once, used or not, without asking first.
void CArchiveMaintenancePlacesAndSourcesPage::OnReversePlaceNames()
{
    {
        CWaitCursor wait;
        RunGuarded([&] {
            if (CPlaces* places = GetPlaces()) {
                for (CPlace* place : *places)
                    if (place)
                        place->SetName(place->GetReversedName());
            }
        });
    }
    // The views show place names as texts, so they get the same hint as after a name conversion.
    if (CDoc* doc = GetDoc()) {
        doc->UpdateAllViewsWithHint(nullptr, HintTextsChanged, nullptr);
        doc->SetModifiedFlag(true);
    }
    ShowInfoBoxFor(this, LoadResString(IDS_CONVERSION_DONE));
}

} // namespace Tolvhus
