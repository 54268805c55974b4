/*
 * Connects dialogs, property sheets and pages to a CResizableLayout member by passing their window
 * events on to it. A dialog binds its layout in OnInitDialog under the template id, a sheet under
 * m_nKey; a page just forwards its size changes. Each OnSize lets the layout move the anchored
 * controls, and a sheet then grows its active page by the same change. The size is stored in
 * OnDestroy, or in the destructor when OnDestroy has not run.
 */
#include "app/controls/ResizableDialog.h"

#include "platform/Window.h"

namespace Tolvhus {

using namespace Platform;

// ---------------------------------------------------------------- dialog

CResizableDialog::CResizableDialog(uint32_t templateId, QWidget* parent) : CDialog(templateId, parent) {}

CResizableDialog::~CResizableDialog()
{
    // By the time this destructor runs, a virtual call no longer reaches a derived OnDestroy, so a
    // window deleted while open stores its size here. After a normal close IsDestroyed() keeps it
    // from being stored twice.
    if (IsCreated() && !IsDestroyed())
        m_layout.SaveSize();
}

bool CResizableDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_layout.Initialize(this, GetTemplateId(), true);
    // The answer is false whatever the base returned; the sheet below passes its base's answer on.
    return false;
}

void CResizableDialog::OnSize(int cx, int cy)
{
    m_layout.ArrangeControls(this, cx, cy);
}

void CResizableDialog::OnDestroy()
{
    // The layout measures the live window, so this comes before the base's own destroy handling.
    m_layout.SaveSize();
    CDialog::OnDestroy();
}

// ---------------------------------------------------------------- page

CResizablePropertyPage::CResizablePropertyPage(uint32_t templateId, uint32_t captionId)
    : CPropertyPage(templateId, captionId)
{
}

void CResizablePropertyPage::OnSize(int cx, int cy)
{
    m_layout.ArrangeControls(this, cx, cy);
}

// ---------------------------------------------------------------- sheet

CResizablePropertySheet::CResizablePropertySheet(uint32_t key, const QString& caption, QWidget* parent,
                                                 int startPage)
    : CPropertySheet(caption, parent, startPage), m_nKey(key), m_bResizable(true)
{
}

CResizablePropertySheet::CResizablePropertySheet() : CPropertySheet() {}

CResizablePropertySheet::~CResizablePropertySheet()
{
    if (IsCreated() && !IsDestroyed())
        m_layout.SaveSize();
}

bool CResizablePropertySheet::CreateControls()
{
    if (!CPropertySheet::CreateControls())
        return false;
    if (m_bResizable) {
        // A resizable frame instead of the dialog frame, and 5 pixels more
        // height for the grip below the buttons.
        SetWindowStyle(this, (GetWindowStyle(this) & ~Style::DS_MODALFRAME) | Style::WS_POPUP | Style::WS_THICKFRAME);
        resize(width(), height() + 5);
    }
    return true;
}

bool CResizablePropertySheet::OnInitDialog()
{
    const bool result = CPropertySheet::OnInitDialog();
    // Ids without a control in the sheet may be listed, since the arrangement skips them.
    for (int id : {int(IDOK), int(IDCANCEL), int(ID_APPLY_NOW), int(IDHELP)})
        m_layout.AddAnchor(id, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    m_layout.AddAnchor(AFX_IDC_TAB_CONTROL, CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    // Comes after the anchors because it may arrange the controls at once for a remembered size.
    m_layout.Initialize(this, m_nKey, m_bResizable);
    if (QWidget* tab = GetTabControl())
        SetWindowStyle(tab, GetWindowStyle(tab) | Style::WS_CLIPSIBLINGS);
    return result;
}

void CResizablePropertySheet::OnSize(int cx, int cy)
{
    // Start at 0 because the layout leaves them untouched when it gets no window.
    int dx = 0, dy = 0;
    m_layout.ArrangeControls(this, cx, cy, dx, dy);
    if (CPropertyPage* page = GetActivePage(); page && page->IsCreated()) {
        // The page has no anchor, so it follows by the change itself: a client width going from
        // 400 to 450 gives dx 50 and moves the page's right edge by 50.
        QRect r = page->geometry();
        r.setRight(r.right() + dx);
        r.setBottom(r.bottom() + dy);
        page->setGeometry(r);
    }
}

void CResizablePropertySheet::OnDestroy()
{
    m_layout.SaveSize();
    CPropertySheet::OnDestroy();
}

} // namespace Tolvhus
