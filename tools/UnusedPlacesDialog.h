// "Oanvända platser": the unused places of the archive, offered for deletion.
#pragma once

#include "model/Collections.h"
#include "model/Place.h"
#include "tools/UnusedRecordsDialog.h"

namespace Tolvhus {

class CUnusedPlacesDialog : public CUnusedRecordsOfDialog<CPlaces, CPlace> {
    Q_OBJECT
public:
    explicit CUnusedPlacesDialog(QWidget* parent = nullptr);

    // A candidate, added before the dialog opens.
    void AddPlace(CPlace* place) { AddCandidate(place); }
};

} // namespace Tolvhus
