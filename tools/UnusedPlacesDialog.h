// "Oanvända platser": the unused places of the archive, offered for deletion.
#pragma once

#include "model/Collections.h"
#include "tools/UnusedRecordsDialog.h"

namespace Tolvhus {

class CPlace;

class CUnusedPlacesDialog : public CUnusedRecordsDialog {
    Q_OBJECT
public:
    explicit CUnusedPlacesDialog(QWidget* parent = nullptr);

    // A candidate, added before the dialog opens; the dialog refers to it
    // and does not own it.
    void AddPlace(CPlace* place);
    uint32_t GetCount() const { return m_candidates.GetCount(); }

protected:
    void SortCandidates() override;
    uint32_t GetCandidateCount() const override { return m_candidates.GetCount(); }
    QString GetCandidateText(uint32_t index) const override;
    quintptr GetCandidateData(uint32_t index) const override;
    void MarkRecord(quintptr data) override;

private:
    CPlaces m_candidates;
};

} // namespace Tolvhus
