// The page "Platser & källor" of the archive maintenance: removes the places
// and sources that no event uses, after the user has picked them in a list,
// and turns the comma-separated parts of every place name around.
#pragma once

#include "foundation/Array.h"
#include "platform/PropertySheet.h"

namespace Tolvhus {

class CPlace;
class CSource;

class CArchiveMaintenancePlacesAndSourcesPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    // The removal mark of the flag word of a place or source.
    static constexpr int32_t RemovalMark = 2;

    CArchiveMaintenancePlacesAndSourcesPage();

    void OnRemoveUnusedPlaces();
    void OnRemoveUnusedSources();
    void OnReversePlaceNames();

    // The places and sources of the archive that no event refers to, in
    // collection order: the events of every person (with the events of the
    // families it is a partner in) and of every family of the archive, so
    // that also a family without partners keeps what its events use. The
    // marks are clear afterwards.
    static CPointerArray<CPlace> FindUnusedPlaces();
    static CPointerArray<CSource> FindUnusedSources();

protected:
    bool OnInitDialog() override;

private:
    void RemoveUnusedPlaces();
    void RemoveUnusedSources();
};

} // namespace Tolvhus
