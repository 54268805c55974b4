// The archive maintenance over 100,000 persons and 20,000 places: each of
// the six name conversions, the scans for unused places and sources, the
// reversal of every place name, and the system information report.
#include "BenchArchive.h"
#include "BenchClock.h"
#include "app/Doc.h"
#include "model/Collections.h"
#include "model/Event.h"
#include "model/EventType.h"
#include "model/Person.h"
#include "model/Persons.h"
#include "model/Place.h"
#include "model/Source.h"
#include "platform/InstanceRegistry.h"
#include "tools/ArchiveMaintenanceNamesPage.h"
#include "tools/ArchiveMaintenancePlacesAndSourcesPage.h"
#include "tools/SystemInfoReport.h"

#include <QApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

// The shares used in Build and in the exit code must divide evenly: 20000 * 3 / 4 = 15000 places
// and 5000 * 4 / 5 = 4000 sources are cited. There must also be at least 15,000 persons, or more
// places would be left unused.
constexpr uint32_t kPersons = 100000;
constexpr uint32_t kPlaces = 20000;
constexpr uint32_t kSources = 5000;

// Every person has a birth at one of the first three quarters of the places
// citing one of the first four fifths of the sources; the rest are unused.
void Build()
{
    for (uint32_t i = 0; i < kPlaces; ++i) {
        CPlace* place = NewPlace();
        // Three parts separated by commas, for the reversal to work on: place 401 becomes "Gård
        // 401, Socken 1, Län 2".
        place->SetName(QStringLiteral("Gård %1, Socken %2, Län %3").arg(i).arg(i % 400).arg(i % 21));
        GetPlaces()->Add(place);
    }
    for (uint32_t i = 0; i < kSources; ++i) {
        CSource* source = NewSource();
        source->SetName(QStringLiteral("Husförhörslängd %1").arg(i));
        GetSources()->Add(source);
    }
    for (uint32_t i = 0; i < kPersons; ++i) {
        CPerson* p = NewPerson();
        // Lower case, a hyphen, several words and an asterisk after one of them give both the
        // upper-casing and the capitalising something to change.
        p->SetGivenNames(QStringLiteral("anna-lena britt* %1").arg(i % 977));
        p->SetSurnames(QStringLiteral("von efternamn%1").arg(i % 3011));
        CEvent* birth = NewEvent(EventBirth);
        // The remainder runs over 0 to 14999, so places 15000 to 19999 are never cited.
        birth->SetPlace(GetPlaces()->GetAt(i % (kPlaces * 3 / 4)));
        CSourceCitation citation;
        // The remainder runs over 0 to 3999, so each of these sources is cited by 25 persons and
        // sources 4000 to 4999 by none.
        citation.SetSource(GetSources()->GetAt(i % (kSources * 4 / 5)));
        birth->SetCitation(citation);
        p->GetEvents().Add(birth);
        GetPersons()->Add(p);
    }
}

} // namespace

int main(int argc, char** argv)
{
    BenchArchive bench(argc, argv);
    Build();

    using Names = CArchiveMaintenanceNamesPage;
    // One row a conversion: surnames chooses the function called below, and wordEnd is the
    // asterisk for the call names and 0 for whole names.
    const struct {
        const char* what;
        bool surnames;
        int mode;
        char16_t wordEnd;
    } conversions[] = {
        {"given names upper", false, Names::ModeUpper, 0},     {"given names capitalised", false, Names::ModeCapitalised, 0},
        {"call names upper", false, Names::ModeUpper, u'*'},   {"call names capitalised", false, Names::ModeCapitalised, u'*'},
        {"surnames upper", true, Names::ModeUpper, 0},         {"surnames capitalised", true, Names::ModeCapitalised, 0},
    };
    // The conversions change the archive in place, so each starts from the names the one before it
    // left. Only the first given-name and the first surname conversion meet the names as built;
    // changing the order changes what is measured.
    for (const auto& c : conversions) {
        const auto t = std::chrono::steady_clock::now();
        if (c.surnames)
            Names::ConvertSurnames(*GetPersons(), c.mode, c.wordEnd);
        else
            Names::ConvertGivenNames(*GetPersons(), c.mode, c.wordEnd);
        std::printf("%s of %u persons: %.3f s (goal 0.5 s)\n", c.what, kPersons, Seconds(t));
    }

    auto t = std::chrono::steady_clock::now();
    // Only birth events cite places here, so 5,000 should be found.
    const uint32_t unusedPlaces = CArchiveMaintenancePlacesAndSourcesPage::FindUnusedPlaces().GetCount();
    std::printf("unused places of %u: %u in %.3f s (goal 0.5 s)\n", kPlaces, unusedPlaces, Seconds(t));
    t = std::chrono::steady_clock::now();
    const uint32_t unusedSources = CArchiveMaintenancePlacesAndSourcesPage::FindUnusedSources().GetCount();
    std::printf("unused sources of %u: %u in %.3f s (goal 0.5 s)\n", kSources, unusedSources, Seconds(t));

    t = std::chrono::steady_clock::now();
    // Only the names change, not the collection, so it can be walked while they are replaced.
    for (CPlace* place : *GetPlaces())
        place->SetName(place->GetReversedName());
    std::printf("reversal of %u place names: %.3f s (goal 0.5 s)\n", kPlaces, Seconds(t));

    t = std::chrono::steady_clock::now();
    const QString report = BuildSystemInfoReport();
    std::printf("system information report, %lld characters: %.3f s (goal 1 s)\n", static_cast<long long>(report.size()),
                Seconds(t));
    // The exit code depends on the two counts, 5000 and 1000, and not on the times: a missed goal
    // is seen only in the printout.
    return unusedPlaces == kPlaces / 4 && unusedSources == kSources / 5 ? 0 : 1;
}
