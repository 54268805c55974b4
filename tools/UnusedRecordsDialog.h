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

private:
    void UpdateButtons();

    int m_nListId;
    uint32_t m_nIconId;
    CAdvancedListCtrl* m_pList = nullptr;
    bool m_bChanged = false;
};

} // namespace Tolvhus
