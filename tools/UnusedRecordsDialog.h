// The list of unused places or sources of the archive maintenance: the user
// takes out the ones to delete ("Ta bort", Delete, "Ta bort alla"); each one
// taken out gets the removal mark, and OK lets the maintenance delete the
// marked records. "Avbryt" deletes nothing.
#pragma once

#include "app/controls/ResizableDialog.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CAdvancedListCtrl;

class CUnusedRecordsDialog : public CResizableDialog {
    Q_OBJECT
public:
    CUnusedRecordsDialog(uint32_t templateId, int listId, uint32_t iconId, QWidget* parent);
    ~CUnusedRecordsDialog() override;

    CAdvancedListCtrl* GetList() const { return m_pList; }
    bool IsChanged() const { return m_bChanged; }

    void OnRemove();
    void OnRemoveAll();

protected:
    bool OnInitDialog() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

    // The candidates, sorted, one row each with the record as item data.
    virtual void SortCandidates() = 0;
    virtual uint32_t GetCandidateCount() const = 0;
    virtual QString GetCandidateText(uint32_t index) const = 0;
    virtual quintptr GetCandidateData(uint32_t index) const = 0;
    // Sets the removal mark on the record of a row.
    virtual void MarkRecord(quintptr data) = 0;

    // The flags bit that tells the maintenance to delete a record.
    static int32_t RemovalMark();

private:
    void UpdateButtons();

    int m_nListId;
    uint32_t m_nIconId;
    CAdvancedListCtrl* m_pList = nullptr;
    bool m_bChanged = false;
};

// The dialog over one kind of named record (places, sources): the
// candidates, added before the dialog opens, are referred to, not owned.
template <class TCollection, class TRecord>
class CUnusedRecordsOfDialog : public CUnusedRecordsDialog {
public:
    using CUnusedRecordsDialog::CUnusedRecordsDialog;

    uint32_t GetCount() const { return m_candidates.GetCount(); }

protected:
    void AddCandidate(TRecord* record) { m_candidates.Add(record); }
    void SortCandidates() override { m_candidates.Sort(); }
    uint32_t GetCandidateCount() const override { return m_candidates.GetCount(); }
    QString GetCandidateText(uint32_t index) const override
    {
        const TRecord* record = m_candidates[index];
        return record ? record->GetName() : QString();
    }
    quintptr GetCandidateData(uint32_t index) const override
    {
        return reinterpret_cast<quintptr>(m_candidates[index]);
    }
    void MarkRecord(quintptr data) override
    {
        if (auto* record = reinterpret_cast<TRecord*>(data))
            record->m_nFlags |= RemovalMark();
    }

private:
    TCollection m_candidates;
};

} // namespace Tolvhus
