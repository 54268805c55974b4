// "Oanvända källor": the unused sources of the archive, offered for deletion.
#pragma once

#include "model/Collections.h"
#include "tools/UnusedRecordsDialog.h"

namespace Tolvhus {

class CSource;

class CUnusedSourcesDialog : public CUnusedRecordsDialog {
    Q_OBJECT
public:
    explicit CUnusedSourcesDialog(QWidget* parent = nullptr);

    // A candidate, added before the dialog opens; the dialog refers to it
    // and does not own it.
    void AddSource(CSource* source);
    uint32_t GetCount() const { return m_candidates.GetCount(); }

protected:
    void SortCandidates() override;
    uint32_t GetCandidateCount() const override { return m_candidates.GetCount(); }
    QString GetCandidateText(uint32_t index) const override;
    quintptr GetCandidateData(uint32_t index) const override;
    void MarkRecord(quintptr data) override;

private:
    CSources m_candidates;
};

} // namespace Tolvhus
