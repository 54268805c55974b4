// The modeless search dialog "Sök": the search pages in a sheet at the left,
// the scope, the sex filter and the buttons at the right. A search marks the
// persons of the scope, takes the candidates from the archive or the last
// search result, runs the active page's search as a job, and makes the hits
// the last search result.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "foundation/Worker.h"
#include "model/Persons.h"
#include "tools/PersonSearch.h"

#include <memory>

class QComboBox;

namespace Tolvhus {

class CFindPage;
class CFindTextPage;
class CFindDatePage;
class CFindMissingPage;
class CFindModifiedPage;
class CFindRelationsPage;

class CFindDialog : public CResizableDialog, public CWorker, public CSearchProgress {
    Q_OBJECT
public:
    // The owner is the window the dialog stays in front of (the main window).
    explicit CFindDialog(QWidget* owner = nullptr);
    ~CFindDialog() override;

    // Scope: 0 all persons, 1 the active person's ancestors, 2 its
    // descendants, 3 the latest import, 4 the bookmarks. Sex filter: 0 any,
    // 1 men, 2 women. A value outside the lists counts as 0.
    void SetScope(int scope);
    void SetSexFilter(int filter);
    int GetScope() const { return m_nScope; }
    int GetSexFilter() const { return m_nSexFilter; }

    // Searches the input's persons (the archive's or the last result's).
    void Search(const CPersons& input);
    // Button 4 / Enter, and button 5.
    void SearchArchive();
    void SearchLastResult();

    bool Run(CProgressDialog* dialog, int32_t argument, void* data) override;

    Platform::CPropertySheet* GetPageSheet() const { return m_pSheet.get(); }
    CFindTextPage* GetTextPage() const { return m_pText.get(); }
    CFindDatePage* GetDatePage() const { return m_pDate.get(); }
    CFindRelationsPage* GetRelationsPage() const { return m_pRelations.get(); }
    CFindModifiedPage* GetModifiedPage() const { return m_pModified.get(); }
    CFindMissingPage* GetMissingPage() const { return m_pMissing.get(); }
    const CPersons& GetCandidates() const { return m_candidates; }

    // The search progress, forwarded to the job's progress strip.
    void SetStep(uint32_t total) override;
    void SetProgress(uint32_t done) override { CWorker::SetProgress(done); }
    bool IsCancelled() override { return CWorker::IsCancelled(); }

protected:
    bool OnInitDialog() override;
    void OnSize(int cx, int cy) override;
    void OnOK() override;
    void OnCancel() override;
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void PlaceSheet();
    void UpdateSearchResultButton();
    CFindPage* ActivePage() const;

    std::unique_ptr<CFindTextPage> m_pText;
    std::unique_ptr<CFindDatePage> m_pDate;
    std::unique_ptr<CFindRelationsPage> m_pRelations;
    std::unique_ptr<CFindModifiedPage> m_pModified;
    std::unique_ptr<CFindMissingPage> m_pMissing;
    std::unique_ptr<CResizablePropertySheet> m_pSheet;
    int m_nScope = 0;
    int m_nSexFilter = 0;
    CPersons m_candidates;
    CPersons m_hits;
    CFindPage* m_pSearching = nullptr;
    QString m_strSearching;
};

// Whether the search dialog is shown.
bool IsFindDialogVisible();

} // namespace Tolvhus
