/*
 * Ties the shared unused-records dialog to the template, list control and icon for places.
 */
#include "tools/UnusedPlacesDialog.h"

#include "tools/ToolIds.h"

namespace Tolvhus {

CUnusedPlacesDialog::CUnusedPlacesDialog(QWidget* parent)
    : CUnusedRecordsOfDialog(IDD_UNUSED_PLACES, int(IDC_UNUSED_PLACES_LIST), IDI_UNUSED_PLACE, parent)
{
}

} // namespace Tolvhus
