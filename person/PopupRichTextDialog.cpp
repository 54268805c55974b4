/*
 * Sizes a popup to rich text by writing the text twice, first into a hidden control that does not
 * wrap and then into the visible one. InitControls must run before WriteAndPlace, because it
 * connects the resize requests through which both controls report the space they need.
 * OnRequestResize collects those reports into one content size, which WriteAndPlace limits in
 * width and finally uses to place the popup.
 */
#include "person/PopupRichTextDialog.h"

#include "app/controls/StaticRichEdit.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "person/PersonIds.h"
#include "platform/PlatformIds.h"
#include "platform/Theme.h"

#include <QScrollBar>

namespace Tolvhus {

// The divisor must not be 0; an icon width of 32 and a divisor of 4 give margins of 8.
CPopupRichTextDialog::CPopupRichTextDialog(uint32_t templateId, QWidget* parent, int marginDivisor)
    : CPopupDialog(templateId, parent), m_nMarginX(GetIconWidth(1) / marginDivisor),
      m_nMarginY(GetIconWidth(1) / marginDivisor)
{
    SubclassControl(IDC_POPUP_TEXT, &m_pDisplay);
    SubclassControl(IDC_POPUP_MEASURE, &m_pMeasure);
    MapCommand(Platform::ID_EDIT_COPY, [this] {
        if (m_pDisplay)
            m_pDisplay->copy();
    });
    MapCommand(Platform::ID_EDIT_SELECT_ALL, [this] {
        if (m_pDisplay)
            m_pDisplay->selectAll();
    });
}

CPopupRichTextDialog::~CPopupRichTextDialog() = default;

void CPopupRichTextDialog::InitControls(int backgroundColour)
{
    const QColor colour = Platform::SystemColor(backgroundColour);
    SetBackgroundColor(RGB(colour.red(), colour.green(), colour.blue()));
    for (CStaticRichEdit* control : {m_pDisplay, m_pMeasure}) {
        if (!control)
            continue;
        control->setFrameShape(QFrame::NoFrame);
        // The margins come from the format rectangle alone, so a document margin would be counted
        // on top of them.
        control->document()->setDocumentMargin(0);
        connect(control, &CStaticRichEdit::RequestResize, this, &CPopupRichTextDialog::OnRequestResize);
    }
    if (m_pDisplay)
        m_pDisplay->SetBackgroundColor(RGB(colour.red(), colour.green(), colour.blue()));
    // The measuring twin does not wrap: it asks for the longest line.
    if (m_pMeasure) {
        m_pMeasure->setLineWrapMode(QTextEdit::NoWrap);
        m_pMeasure->hide();
    }
}

// Keeps the maximum of each direction separately, so the width may come from one control and the
// height from the other.
void CPopupRichTextDialog::OnRequestResize(const QRect& needed)
{
    if (uint32_t(needed.width()) > m_nContentWidth)
        m_nContentWidth = uint32_t(needed.width());
    if (uint32_t(needed.height()) > m_nContentHeight)
        m_nContentHeight = uint32_t(needed.height());
}

// The writer runs once per control, so it must produce the same text each time. Each run is
// guarded on its own, and the popup is still placed if one fails.
void CPopupRichTextDialog::WriteAndPlace(int x, int y, uint32_t widthLimit,
                                         const std::function<void(CStaticRichEdit&)>& write)
{
    auto guarded = [&](CStaticRichEdit* control) {
        if (!control || !write)
            return;
        RunGuarded([&] { write(*control); });
    };
    guarded(m_pMeasure);
    // Limited before the visible control gets its width, so that long lines wrap there. With a
    // limit of 400, a longest line of 900 gives a content width of 400, and the second writing
    // reports the extra lines.
    if (m_nContentWidth > widthLimit)
        m_nContentWidth = widthLimit;
    if (m_pDisplay) {
        MoveClientWindow(m_pDisplay, QRect(0, 0, int(m_nContentWidth) + 2 * m_nMarginX,
                                           int(m_nContentHeight) + 2 * m_nMarginY));
        m_pDisplay->SetFormatRect(QRect(m_nMarginX, m_nMarginY, int(m_nContentWidth), int(m_nContentHeight)));
    }
    // Wrapped lines of the display can raise the height.
    guarded(m_pDisplay);
    // Brings the view back to the top after the writing.
    if (m_pDisplay)
        m_pDisplay->moveCursor(QTextCursor::Start);
    PlaceAt(x, y, int(m_nContentWidth) + 2 * m_nMarginX, int(m_nContentHeight) + 2 * m_nMarginX);
}

void CPopupRichTextDialog::OnClientSize(int cx, int cy)
{
    if (m_pDisplay)
        MoveClientWindow(m_pDisplay, QRect(0, 0, cx, cy));
}

} // namespace Tolvhus
