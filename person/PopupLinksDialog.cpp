/*
 * Builds a column of clickable links inside a scrolling container and sizes the popup to fit them.
 * SetContent stores the entries, and OnInitDialog reads them once, creating, measuring and
 * stacking one link after another. The container holds the full content size even when the popup
 * itself ends up smaller, and OnClientSize keeps it filling the client area.
 */
#include "person/PopupLinksDialog.h"

#include "app/controls/HyperlinkCtrl.h"
#include "app/controls/ScrollableDialogControl.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "model/Multimedia.h"
#include "person/PersonIds.h"
#include "platform/DialogScript.h"
#include "platform/Theme.h"

#include <QStyle>

#include <algorithm>
#include <new>

namespace Tolvhus {

namespace {

// The largest width a link is laid out in.
constexpr int kLinkWidthLimit = 10000;

} // namespace

// The non-throwing new turns a failed allocation into the program's own exception. The control has
// no parent yet, so the caller owns it until Create succeeds.
CHyperlinkCtrl* NewHyperlinkCtrl()
{
    auto* p = new (std::nothrow) CHyperlinkCtrl();
    if (!p)
        ThrowOutOfMemory();
    return p;
}

CScrollableDialogControl* NewScrollableDialogControl(QWidget* parent)
{
    auto* p = new (std::nothrow) CScrollableDialogControl(parent);
    if (!p)
        ThrowOutOfMemory();
    return p;
}

CPopupLinksDialog::CPopupLinksDialog(QWidget* parent) : CPopupDialog(IDD_POPUP_LINKS, parent) {}

CPopupLinksDialog::~CPopupLinksDialog()
{
    // The links and the container are children of the popup's window.
    m_links.clear();
    m_pContainer = nullptr;
}

void CPopupLinksDialog::SetContent(int x, int y, const CMultimedias& entries)
{
    m_nX = x;
    m_nY = y;
    m_entries = entries;
}

bool CPopupLinksDialog::OnInitDialog()
{
    CPopupDialog::OnInitDialog();
    const QColor window = Platform::SystemColor(Platform::COLOR_WINDOW);
    const COLORREF background = RGB(window.red(), window.green(), window.blue());
    SetBackgroundColor(background);
    if (!m_pContainer)
        m_pContainer = NewScrollableDialogControl(this);
    m_pContainer->SetBackgroundColor(background);

    const int margin = GetIconWidth(1) / 2;
    int top = margin;
    // Ids count up from the first link id, and skipped entries use none.
    int id = int(IDC_POPUP_FIRST_LINK);
    int widest = 0;
    for (CMultimedia* entry : m_entries) {
        // Pictures have no link.
        if (!entry || entry->GetDocumentFlag() != 1)
            continue;
        CHyperlinkCtrl* link = nullptr;
        // A link that cannot be allocated is left out and the loop goes on, so one failure does
        // not cost the other links.
        if (!RunGuarded([&] { link = NewHyperlinkCtrl(); }))
            continue;
        const QString title = entry->GetTitle().isEmpty() ? QStringLiteral("(Namnlös)") : entry->GetTitle();
        using namespace Platform::Style;
        // The rectangle is empty because the ideal size can only be asked for afterwards.
        if (!link->Create(QStringLiteral("<a>") + title + QStringLiteral("</a>"), WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                          QRect(), m_pContainer, id++)) {
            delete link;
            continue;
        }
        // Only created links are listed, so GetLinks can be shorter than the stored entries.
        m_links.push_back(link);
        link->SetLink(entry->GetFile());
        const QSize size = link->GetIdealSize(kLinkWidthLimit);
        link->setGeometry(margin, top, size.width(), size.height());
        top += size.height();
        widest = std::max(widest, size.width());
    }

    // The scroll bar's width is always reserved, so a bar does not cover the widest link. With a
    // bar of 16, a widest link of 200 and margins of 8, the content is 232 wide; two links 15 high
    // make it 8 + 30 + 8 = 46 high.
    const int contentWidth = style()->pixelMetric(QStyle::PM_ScrollBarExtent) + widest + 2 * margin;
    const int contentHeight = top + margin;
    PlaceAt(m_nX, m_nY, contentWidth, contentHeight);
    // The content rectangle keeps the full size while the container gets the client area PlaceAt
    // left; the difference is what scrolls.
    m_pContainer->SetContentRect(QRect(0, 0, contentWidth, contentHeight));
    m_pContainer->MoveWindow(GetClientRect());
    return true;
}

void CPopupLinksDialog::OnClientSize(int, int)
{
    if (m_pContainer)
        m_pContainer->MoveWindow(GetClientRect());
}

} // namespace Tolvhus
