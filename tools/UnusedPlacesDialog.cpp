#include "tools/UnusedPlacesDialog.h"

#include "model/Place.h"
#include "tools/ArchiveMaintenancePlacesAndSourcesPage.h"
#include "tools/ToolIds.h"

namespace Tolvhus {

CUnusedPlacesDialog::CUnusedPlacesDialog(QWidget* parent)
    : CUnusedRecordsDialog(IDD_UNUSED_PLACES, int(IDC_UNUSED_PLACES_LIST), IDI_UNUSED_PLACE, parent)
{
}

void CUnusedPlacesDialog::AddPlace(CPlace* place)
{
    m_candidates.Add(place);
}

void CUnusedPlacesDialog::SortCandidates()
{
    m_candidates.Sort();
}

QString CUnusedPlacesDialog::GetCandidateText(uint32_t index) const
{
    const CPlace* place = m_candidates[index];
    return place ? place->GetName() : QString();
}

quintptr CUnusedPlacesDialog::GetCandidateData(uint32_t index) const
{
    return reinterpret_cast<quintptr>(m_candidates[index]);
}

void CUnusedPlacesDialog::MarkRecord(quintptr data)
{
    if (auto* place = reinterpret_cast<CPlace*>(data))
        place->m_nFlags |= CArchiveMaintenancePlacesAndSourcesPage::RemovalMark;
}

} // namespace Tolvhus
