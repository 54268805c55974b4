// The popup with a person's document and web links, one clickable link per
// entry, scrolling when the popup is cut to the work area.
#pragma once

#include "model/Collections.h"
#include "person/PopupDialog.h"

#include <vector>

namespace Tolvhus {

class CHyperlinkCtrl;
class CScrollableDialogControl;

class CPopupLinksDialog : public CPopupDialog {
    Q_OBJECT
public:
    explicit CPopupLinksDialog(QWidget* parent = nullptr);
    ~CPopupLinksDialog() override;

    // Shares the person's entries; pictures among them get no link.
    void SetContent(int x, int y, const CMultimedias& entries);

    CScrollableDialogControl* GetContainer() const { return m_pContainer; }
    const std::vector<CHyperlinkCtrl*>& GetLinks() const { return m_links; }

protected:
    bool OnInitDialog() override;
    void OnClientSize(int cx, int cy) override;

private:
    int m_nX = 0;
    int m_nY = 0;
    CMultimedias m_entries;
    CScrollableDialogControl* m_pContainer = nullptr;
    std::vector<CHyperlinkCtrl*> m_links;
};

// An empty link control and a scrolling container; both throw the program's
// exception with code 1 when memory runs out.
CHyperlinkCtrl* NewHyperlinkCtrl();
CScrollableDialogControl* NewScrollableDialogControl(QWidget* parent);

} // namespace Tolvhus
