#include "tools/UnusedSourcesDialog.h"

#include "model/Source.h"
#include "tools/ArchiveMaintenancePlacesAndSourcesPage.h"
#include "tools/ToolIds.h"

namespace Tolvhus {

CUnusedSourcesDialog::CUnusedSourcesDialog(QWidget* parent)
    : CUnusedRecordsDialog(IDD_UNUSED_SOURCES, int(IDC_UNUSED_SOURCES_LIST), IDI_UNUSED_SOURCE, parent)
{
}

void CUnusedSourcesDialog::AddSource(CSource* source)
{
    m_candidates.Add(source);
}

void CUnusedSourcesDialog::SortCandidates()
{
    m_candidates.Sort();
}

QString CUnusedSourcesDialog::GetCandidateText(uint32_t index) const
{
    const CSource* source = m_candidates[index];
    return source ? source->GetName() : QString();
}

quintptr CUnusedSourcesDialog::GetCandidateData(uint32_t index) const
{
    return reinterpret_cast<quintptr>(m_candidates[index]);
}

void CUnusedSourcesDialog::MarkRecord(quintptr data)
{
    if (auto* source = reinterpret_cast<CSource*>(data))
        source->m_nFlags |= CArchiveMaintenancePlacesAndSourcesPage::RemovalMark;
}

} // namespace Tolvhus
