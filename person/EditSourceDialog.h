// CEditSourceDialog ("Redigera källa"): shows a source's short title and
// edits its three notes: the full title, the author or publisher and the
// publication. It works on its own copy of the source.
#pragma once

#include "app/controls/ResizableDialog.h"
#include "model/Source.h"

namespace Tolvhus {

class CSimpleNoteEdit;

class CEditSourceDialog : public CResizableDialog {
    Q_OBJECT
public:
    explicit CEditSourceDialog(QWidget* parent = nullptr);
    ~CEditSourceDialog() override;

    void SetSource(const CSource& source) { m_source = source; }
    const CSource& GetSource() const { return m_source; }

protected:
    bool OnInitDialog() override;
    void OnOK() override;

private:
    CSource m_source;
    CSimpleNoteEdit* m_pTitle = nullptr;
    CSimpleNoteEdit* m_pAuthor = nullptr;
    CSimpleNoteEdit* m_pPublication = nullptr;
};

} // namespace Tolvhus
