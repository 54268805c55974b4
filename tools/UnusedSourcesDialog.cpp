/*
 * Ties the shared unused-records dialog to the template, list control and icon for sources.
 */
#include "tools/UnusedSourcesDialog.h"

#include "tools/ToolIds.h"

namespace Tolvhus {

CUnusedSourcesDialog::CUnusedSourcesDialog(QWidget* parent)
    : CUnusedRecordsOfDialog(IDD_UNUSED_SOURCES, int(IDC_UNUSED_SOURCES_LIST), IDI_UNUSED_SOURCE, parent)
{
}

} // namespace Tolvhus
