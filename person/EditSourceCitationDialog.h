// CEditSourceCitationDialog ("Redigera citat ur källa"): edits one citation
// of a source: its date, reference (such as a page), quotation and
// reliability. It works on its own copy of the citation; the date field has
// the date dialog, almanac and calculator buttons.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Source.h"

namespace Tolvhus {

class CDateEdit;
class CDialogToolbar;
class CSimpleNoteEdit;
class CSourceCitationQualityComboBox;

class CEditSourceCitationDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CEditSourceCitationDialog(QWidget* parent = nullptr);
    ~CEditSourceCitationDialog() override;

    void SetCitation(const CSourceCitation& citation) { m_citation = citation; }
    const CSourceCitation& GetCitation() const { return m_citation; }

    // Enables the quality box unless the date, reference and quotation are
    // all empty.
    void UpdateQualityState();

    CDialogToolbar* GetToolbar() const { return m_pToolbar; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;
    void OnKickIdle() override;
    void OnSize(int cx, int cy) override;
    bool OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui) override;

private:
    void StoreFields();

    CSourceCitation m_citation;
    CDateEdit* m_pDate = nullptr;
    CSimpleNoteEdit* m_pQuotation = nullptr;
    CSourceCitationQualityComboBox* m_pQuality = nullptr;
    CDialogToolbar* m_pToolbar = nullptr;
};

} // namespace Tolvhus
