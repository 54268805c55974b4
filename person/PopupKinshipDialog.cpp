/*
 * Opens a popup just large enough for a word-wrapped text, with a link that swaps in a longer one.
 * SetContent must run before OnInitDialog, because the first sizes come from the stored texts and
 * point. OnInitDialog and ShowDetails both store the measured size before they call PlaceAt, and
 * OnClientSize positions the edit and the link from those same stored sizes.
 */
#include "person/PopupKinshipDialog.h"

#include "app/controls/HyperlinkCtrl.h"
#include "foundation/Icons.h"
#include "foundation/Screens.h"
#include "person/PersonIds.h"
#include "platform/DialogScript.h"
#include "platform/Theme.h"

#include <QFontMetrics>
#include <QPlainTextEdit>

namespace Tolvhus {

namespace {

// The largest height a wrapped text is measured in.
constexpr int kMeasureHeight = 10000;
// The edit lays its text out in fractions of a pixel: a little room more
// than measured keeps it from wrapping a line the measurement did not.
const QSize kEditSlack(2, 0);

} // namespace

CPopupKinshipDialog::CPopupKinshipDialog(QWidget* parent)
    : CPopupDialog(IDD_POPUP_KINSHIP, parent), m_nMarginX(GetIconWidth(1) / 2), m_nMarginY(GetIconWidth(1) / 2)
{
    SubclassControl(IDC_POPUP_MORE, &m_pLink);
}

CPopupKinshipDialog::~CPopupKinshipDialog() = default;

void CPopupKinshipDialog::SetContent(int x, int y, const QString& shortText, const QString& detailText, bool found)
{
    m_nX = x;
    m_nY = y;
    m_strShort = shortText;
    m_strDetail = detailText;
    m_bFound = found;
}

// The third of the work area is only the wrapping width: on an area 1920 pixels wide, lines wrap
// at 640, yet a text that needs 200 returns a width of 200. The stored point decides which screen
// is measured.
QSize CPopupKinshipDialog::MeasureText(const QString& text) const
{
    const int width = GetWorkAreaAtPoint(QPoint(m_nX, m_nY)).width() / 3;
    const QRect r = QFontMetrics(font()).boundingRect(QRect(0, 0, width, kMeasureHeight),
                                                      Qt::TextWordWrap, text);
    return r.size();
}

bool CPopupKinshipDialog::OnInitDialog()
{
    CPopupDialog::OnInitDialog();
    const QColor window = Platform::SystemColor(Platform::COLOR_WINDOW);
    SetBackgroundColor(RGB(window.red(), window.green(), window.blue()));
    m_bShowDetails = false;
    m_pEdit = GetDlgItemAs<QPlainTextEdit>(IDC_POPUP_TEXT);
    if (m_pEdit) {
        // No margins: the text stands where it was measured.
        m_pEdit->setFrameShape(QFrame::NoFrame);
        m_pEdit->document()->setDocumentMargin(0);
        m_pEdit->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        m_pEdit->setPlainText(m_strShort);
    }
    m_shortSize = MeasureText(m_strShort);
    // The slack widens the edit alone, so its two pixels come out of the right margin and the
    // popup keeps the measured size.
    if (m_pEdit)
        MoveClientWindow(m_pEdit, QRect(QPoint(m_nMarginX, m_nMarginY), m_shortSize + kEditSlack));
    if (m_pLink && m_pLink->GetMarkup().isEmpty()) {
        // The link's text is the template's.
        if (const Platform::CDialogTemplate* tmpl = FindTemplate())
            for (const Platform::CDialogItem& item : tmpl->m_items)
                if (item.m_nID == IDC_POPUP_MORE)
                    m_pLink->SetMarkup(item.m_text);
    }
    if (!m_strDetail.isEmpty() && m_pLink) {
        m_detailSize = MeasureText(m_strDetail);
        // The unique connection keeps a repeated initialisation from running ShowDetails twice for
        // one click.
        connect(m_pLink, &CLinkCtrl::Clicked, this, &CPopupKinshipDialog::ShowDetails, Qt::UniqueConnection);
        m_pLink->show();
        m_linkSize = m_pLink->GetIdealSize(kMeasureHeight);
    } else {
        // A zero size lets the height sum below hold without a link.
        m_linkSize = QSize(0, 0);
        if (m_pLink)
            m_pLink->hide();
    }
    // With a text of 200 by 30, margins of 8 and a link 15 high, the popup becomes 216 by 61.
    // OnClientSize then puts the link at 61 - 8 - 15 = 38, directly under the text.
    PlaceAt(m_nX, m_nY, m_shortSize.width() + 2 * m_nMarginX,
            m_shortSize.height() + 2 * m_nMarginY + m_linkSize.height());
    return true;
}

void CPopupKinshipDialog::ShowDetails()
{
    // Must be set before PlaceAt, since OnClientSize uses it to choose the text size and to leave
    // the link alone.
    m_bShowDetails = true;
    if (m_pEdit)
        m_pEdit->setPlainText(m_strDetail);
    m_detailSize = MeasureText(m_strDetail);
    if (m_pLink)
        m_pLink->hide();
    // The popup keeps its top-left corner.
    const QPoint at = pos();
    PlaceAt(at.x(), at.y(), m_detailSize.width() + 2 * m_nMarginX, m_detailSize.height() + 2 * m_nMarginY);
}

void CPopupKinshipDialog::OnClientSize(int cx, int cy)
{
    if (!m_pEdit)
        return;
    MoveClientWindow(m_pEdit, QRect(QPoint(m_nMarginX, m_nMarginY),
                                    (m_bShowDetails ? m_detailSize : m_shortSize) + kEditSlack));
    if (!m_bShowDetails && !m_strDetail.isEmpty() && m_pLink)
        MoveClientWindow(m_pLink, QRect(QPoint(cx - m_linkSize.width() - m_nMarginX,
                                               cy - m_nMarginY - m_linkSize.height()),
                                        m_linkSize));
}

} // namespace Tolvhus
