// The objects tree over 100,000 persons and 20,000 places and 2,000
// sources: opening "Platser" and "Källor", listing the persons of a place
// that 10,000 events use, and merging a place into another by its label.
#include "BenchArchive.h"
#include "BenchClock.h"
#include "app/Doc.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/FamilyArchive.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "platform/InstanceRegistry.h"
#include "tools/ObjectDialog.h"
#include "tools/ObjectTreeCtrl.h"
#include "person/PersonListCtrl2.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

// Fills the current document with generated places, sources and persons, then times four
// operations on the objects tree of a dialog created over that data. Build returns the busy place,
// which main looks up among the tree's items, selects to list its persons, and finally relabels to
// trigger the merge. The merge runs last because it changes the places that the earlier steps
// count and search. The exit code depends only on whether the tree reports a change.
constexpr uint32_t kPersons = 100000;
constexpr uint32_t kPlaces = 20000;
constexpr uint32_t kSources = 2000;

// Every person is born at one place of many and cites one source; every
// tenth is christened at the busy place "Storkyrkan".
CPlace* Build()
{
    CPlaces& places = *GetPlaces();
    for (uint32_t i = 0; i < kPlaces; ++i) {
        bool created = false;
        GetDoc()->GetArchive().FindOrCreatePlace(QStringLiteral("Socken %1, Län %2").arg(i).arg(i % 24), created);
    }
    CPlace* busy = places.GetAt(0);
    busy->SetName(QStringLiteral("Storkyrkan"));
    for (uint32_t i = 0; i < kSources; ++i) {
        CSource* source = NewSource();
        source->SetName(QStringLiteral("Källa %1").arg(i));
        GetSources()->Add(source);
    }
    CPersons& persons = *GetPersons();
    for (uint32_t i = 0; i < kPersons; ++i) {
        CPerson* p = NewPerson();
        // The moduli 977 and 3011 have no common factor, so a pair of given name and surname would
        // first repeat after 2,941,747 persons; all 100,000 pairs differ.
        p->SetGivenNames(QStringLiteral("Förnamn%1").arg(i % 977));
        p->SetSurnames(QStringLiteral("Efternamn%1").arg(i % 3011));
        CEvent* birth = NewEvent(EventBirth);
        // Index 0 is the busy place and is skipped here: the index runs from 1 to 19999, so person
        // 19998 gets place 19999 and person 19999 starts again at place 1. Storkyrkan is thereby
        // used by christenings alone.
        birth->SetPlace(places.GetAt(1 + i % (kPlaces - 1)));
        CSourceCitation citation;
        citation.SetSource(GetSources()->GetAt(i % kSources));
        // Since 2000 is a multiple of 400, the 50 citations of one source all carry the same
        // reference: source 401 is cited by persons 401, 2401, 4401 and so on, each time as "s.
        // 1".
        citation.SetReference(QStringLiteral("s. %1").arg(i % 400));
        birth->SetCitation(citation);
        p->GetEvents().Add(birth);
        if (i % 10 == 0) {
            CEvent* christening = NewEvent(EventChristening);
            christening->SetPlace(busy);
            p->GetEvents().Add(christening);
        }
        persons.Add(p);
    }
    return busy;
}

} // namespace

int main(int argc, char** argv)
{
    // Constructed ahead of Build, which reaches the document and its collections through global
    // functions and not through a parameter.
    BenchArchive bench(argc, argv);
    CPlace* busy = Build();

    CObjectDialog dialog;
    dialog.Create();
    CObjectTreeCtrl& tree = *dialog.GetTree();

    auto t0 = std::chrono::steady_clock::now();
    tree.GetRoot(CObjectTreeCtrl::RootPlaces)->setExpanded(true);
    std::printf("\"Platser\" opened with %d places: %.3f s\n",
                tree.GetRoot(CObjectTreeCtrl::RootPlaces)->childCount(), Seconds(t0));

    auto t1 = std::chrono::steady_clock::now();
    tree.GetRoot(CObjectTreeCtrl::RootSources)->setExpanded(true);
    std::printf("\"Källor\" opened with %d sources and their citations: %.3f s\n",
                tree.GetRoot(CObjectTreeCtrl::RootSources)->childCount(), Seconds(t1));

    // Found by comparing the place pointer, so neither the label nor the order of the items
    // matters. The search stays outside the timed part.
    QTreeWidgetItem* busyItem = nullptr;
    QTreeWidgetItem* places = tree.GetRoot(CObjectTreeCtrl::RootPlaces);
    for (int i = 0; i < places->childCount() && !busyItem; ++i)
        if (CObjectTreeCtrl::PlaceOf(places->child(i)) == busy)
            busyItem = places->child(i);
    auto t2 = std::chrono::steady_clock::now();
    tree.SelectItem(busyItem);
    std::printf("persons of a place used by %d events listed: %.3f s\n", dialog.GetPersonList()->GetItemCount(),
                Seconds(t2));

    auto t3 = std::chrono::steady_clock::now();
    // The new label is the text of another place's item, which is what makes this edit a merge and
    // not a plain renaming. A completed merge leaves 19,999 of the 20,000 places.
    tree.EndLabelEdit(busyItem, places->child(1)->text(0));
    std::printf("place merged: %.3f s, %u places left\n", Seconds(t3), GetPlaces()->GetCount());
    return tree.IsChanged() ? 0 : 1;
}
