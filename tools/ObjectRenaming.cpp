// Renaming an object or a shared text from the objects tree: the new name is
// given to every record that held the old one; a place or source given the
// name of an equivalent one is merged into it.
#include "tools/ObjectTreeCtrl.h"

#include "app/Doc.h"
#include "foundation/Exception.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "model/AutoComplete.h"
#include "model/Collections.h"
#include "model/EventType.h"
#include "model/FamilyArchive.h"
#include "model/Families.h"
#include "model/Family.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "tools/ToolIds.h"

#include <QSignalBlocker>

namespace Tolvhus {

namespace {

// The event whose extra text holds the cause of death; RenameCauseOfDeath writes there.
constexpr int32_t kDeathEvent = 17;

// Events of these two types are matched by their text when an own event is renamed; other types
// keep theirs even if the text is the same.
bool IsOwnEventType(int32_t type)
{
    return type == 200 || type == 201;
}

template <class F>
void ForEachPerson(F&& visit)
{
    if (CPersons* persons = GetPersons())
        for (CPerson* person : *persons)
            if (person)
                visit(person);
}

template <class F>
void ForEachFamily(F&& visit)
{
    if (CFamilies* families = GetFamilies())
        for (CFamily* family : *families)
            if (family)
                visit(family);
}

// The persons' own events, then every family's events.
template <class F>
void ForEachEvent(F&& visit)
{
    // Persons contribute their own events and families theirs, so a family's event is not visited
    // again through each partner.
    ForEachPerson([&](CPerson* person) {
        for (CEvent* event : person->GetEvents())
            if (event)
                visit(event);
    });
    ForEachFamily([&](CFamily* family) {
        for (CEvent* event : family->GetEvents())
            if (event)
                visit(event);
    });
}

} // namespace

// Names must match as well as notes, so RenamePlace has to give the place its new name before it
// asks.
bool CObjectTreeCtrl::PlacesAreEquivalent(const CPlace* a, const CPlace* b)
{
    try {
        return a && b && a->GetName() == b->GetName() && NotesEqual(a->GetNote(), b->GetNote());
    } catch (...) {
        // A comparison that cannot be made (no memory for the notes'
        // texts) counts as a difference: nothing is merged on a guess.
        return false;
    }
}

bool CObjectTreeCtrl::SourcesAreEquivalent(const CSource* a, const CSource* b)
{
    try {
        return a && b && a->GetName() == b->GetName() && NotesEqual(a->GetTitleNote(), b->GetTitleNote())
               && NotesEqual(a->GetAuthorNote(), b->GetAuthorNote())
               && NotesEqual(a->GetPublicationNote(), b->GetPublicationNote());
    } catch (...) {
        // A comparison that cannot be made (no memory for the notes'
        // texts) counts as a difference: nothing is merged on a guess.
        return false;
    }
}

bool CObjectTreeCtrl::IsPlaceUsed(const CPlace* place)
{
    bool used = false;
    // The walk cannot be stopped early; once used is true the remaining events are passed without
    // a comparison.
    ForEachEvent([&](CEvent* event) { used = used || event->GetPlace() == place; });
    return used;
}

bool CObjectTreeCtrl::IsSourceUsed(const CSource* source)
{
    bool used = false;
    ForEachEvent([&](CEvent* event) { used = used || event->GetSource() == source; });
    return used;
}

// Returns true when the place was renamed or merged. After a merge the item is deleted, so the
// caller must not touch it again.
bool CObjectTreeCtrl::RenamePlace(QTreeWidgetItem* item, const QString& name)
{
    CPlace* place = PlaceOf(item);
    if (!place || name == place->GetName())
        return false;
    QTreeWidgetItem* duplicate = FindChildByText(m_roots[RootPlaces], name, item);
    CPlace* other = PlaceOf(duplicate);
    const QString oldName = place->GetName();
    // Set for the comparison with the duplicate, which includes the name; the refusal below puts
    // the old name back.
    place->SetName(name);
    // An item of that name without a record behind it is refused like one whose notes differ.
    if (duplicate && (!other || !PlacesAreEquivalent(place, other))) {
        place->SetName(oldName);
        ShowInfoBoxFor(this, LoadResString(IDS_OBJECT_PLACES_DIFFER));
        return false;
    }
    m_bChanged = true;
    item->setText(0, name);
    if (!duplicate) {
        PlaceSorted(item);
        Reselect(item);
        return true;
    }
    // Merged: the other place takes every event of this one.
    ForEachEvent([&](CEvent* event) {
        // The events move over before the place is discarded, so that none still points at it.
        if (event->GetPlace() == place)
            event->SetPlace(other);
    });
    if (CDoc* doc = GetDoc())
        doc->GetArchive().DiscardPlace(place);
    {
        const QSignalBlocker blocker(this);
        // Deleting the selected item would announce a selection change in the middle of the merge;
        // Reselect makes the announcement once the tree is whole.
        delete item;
    }
    Reselect(duplicate);
    return true;
}

// Follows the pattern of RenamePlace, but events hold a source inside their citation and the item
// has citation children, so both must be carried over in a merge.
bool CObjectTreeCtrl::RenameSource(QTreeWidgetItem* item, const QString& name)
{
    CSource* source = SourceOf(item);
    if (!source || name == source->GetName())
        return false;
    QTreeWidgetItem* duplicate = FindChildByText(m_roots[RootSources], name, item);
    CSource* other = SourceOf(duplicate);
    const QString oldName = source->GetName();
    source->SetName(name);
    if (!duplicate) {
        m_bChanged = true;
        item->setText(0, source->GetName());
        PlaceSorted(item);
        Reselect(item);
        return true;
    }
    if (!other || !SourcesAreEquivalent(source, other)) {
        source->SetName(oldName);
        ShowInfoBoxFor(this, LoadResString(IDS_OBJECT_SOURCES_DIFFER));
        return false;
    }
    // Merged: every citation of this source names the other one.
    m_bChanged = true;
    ForEachEvent([&](CEvent* event) {
        const CSourceCitation* citation = event->GetCitationPtr();
        if (!citation || citation->GetSource() != source)
            return;
        // The citation is reached through a const pointer, so a copy is changed and set back; its
        // details and note stay with the event.
        CSourceCitation copy = *citation;
        copy.SetSource(other);
        event->SetCitation(copy);
    });
    {
        const QSignalBlocker blocker(this);
        // Deleting an item deletes its children too, so the citations are moved to the surviving
        // source first.
        QList<QTreeWidgetItem*> citations = item->takeChildren();
        duplicate->addChildren(citations);
    }
    // The moved citations were appended after the existing ones, so the joined list needs sorting
    // again.
    SortChildren(duplicate);
    if (CDoc* doc = GetDoc())
        doc->GetArchive().DiscardSource(source);
    {
        const QSignalBlocker blocker(this);
        delete item;
    }
    Reselect(duplicate);
    return true;
}

// Updates the tree after the records were changed. The renamed item survives and a sibling with
// the same text goes: renaming "Smed" to "Bonde" beside an existing "Bonde" leaves one "Bonde".
void CObjectTreeCtrl::RenameText(QTreeWidgetItem* item, const QString& text)
{
    // The two entries are now one.
    if (QTreeWidgetItem* duplicate = FindChildByText(item->parent(), text, item)) {
        const QSignalBlocker blocker(this);
        delete duplicate;
    }
    item->setText(0, text);
    PlaceSorted(item);
    Reselect(item);
}

void CObjectTreeCtrl::RenameOwnPersonEvent(QTreeWidgetItem* item, const QString& text)
{
    // The old text is kept because the label is the sole key to the records; the match below is
    // exact, including case.
    const QString old = item ? item->text(0) : QString();
    if (!item || text == old)
        return;
    m_bChanged = true;
    ForEachPerson([&](CPerson* person) {
        for (CEvent* event : person->GetEvents())
            if (event && IsOwnEventType(event->GetType()) && event->GetText() == old)
                event->SetText(text);
    });
    RemoveOwnPersonEventName(old);
    RenameText(item, text);
}

// As for persons, but over the families' events, so a person's own event with the same text keeps
// its name.
void CObjectTreeCtrl::RenameOwnFamilyEvent(QTreeWidgetItem* item, const QString& text)
{
    const QString old = item ? item->text(0) : QString();
    if (!item || text == old)
        return;
    m_bChanged = true;
    ForEachFamily([&](CFamily* family) {
        for (CEvent* event : family->GetEvents())
            if (event && IsOwnEventType(event->GetType()) && event->GetText() == old)
                event->SetText(text);
    });
    RemoveOwnFamilyEventName(old);
    RenameText(item, text);
}

void CObjectTreeCtrl::RenameTitle(QTreeWidgetItem* item, const QString& text)
{
    const QString old = item ? item->text(0) : QString();
    if (!item || text == old)
        return;
    m_bChanged = true;
    ForEachPerson([&](CPerson* person) {
        // The label is compared with the whole title, so a title that merely contains the old text
        // is left alone.
        if (person->GetTitle() == old)
            person->SetTitle(text.trimmed());
    });
    ReplaceTitleCompletion(old, text);
    RenameText(item, text);
}

void CObjectTreeCtrl::RenameOccupation(QTreeWidgetItem* item, const QString& text)
{
    const QString old = item ? item->text(0) : QString();
    if (!item || text == old)
        return;
    m_bChanged = true;
    ForEachPerson([&](CPerson* person) {
        // Compared as one string: with the label "Smed", a person for whom GetOccupations gives
        // "Smed, bonde" is not changed.
        if (person->GetOccupations() == old)
            person->SetOccupation(text);
    });
    ReplaceOccupationCompletion(old, text);
    RenameText(item, text);
}

void CObjectTreeCtrl::RenameCauseOfDeath(QTreeWidgetItem* item, const QString& text)
{
    const QString old = item ? item->text(0) : QString();
    if (!item || text == old)
        return;
    m_bChanged = true;
    ForEachPerson([&](CPerson* person) {
        // The cause is read through the person but written to the death event, so that event is
        // looked up and a null result is passed over.
        if (person->GetCauseOfDeath() != old)
            return;
        if (CEvent* death = person->FindEvent(kDeathEvent))
            death->SetExtraText(text);
    });
    ReplaceCauseOfDeathCompletion(old, text);
    RenameText(item, text);
}

} // namespace Tolvhus
