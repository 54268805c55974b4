/*
 * Shows a copy of a note's public text in a popup; SetContent must store the note and the place
 * before OnInitDialog reads them.
 */
#include "person/PopupToDoDialog.h"

#include "app/controls/StaticRichEdit.h"
#include "model/Note.h"
#include "person/PersonIds.h"
#include "platform/Theme.h"

namespace Tolvhus {

CPopupToDoDialog::CPopupToDoDialog(QWidget* parent)
    : CPopupRichTextDialog(IDD_POPUP_TODO, parent, 4), m_pNote(std::make_unique<CNote>())
{
}

// Defined here because the unique_ptr needs the complete CNote to delete it, and the header only
// declares the class.
CPopupToDoDialog::~CPopupToDoDialog() = default;

void CPopupToDoDialog::SetContent(int x, int y, const CNote& note)
{
    m_nX = x;
    m_nY = y;
    m_pNote->Assign(note);
}

bool CPopupToDoDialog::OnInitDialog()
{
    CPopupRichTextDialog::OnInitDialog();
    InitControls(Platform::COLOR_INFOBK);
    const QColor text = Platform::SystemColor(Platform::COLOR_INFOTEXT);
    const COLORREF textColour = RGB(text.red(), text.green(), text.blue());
    // Only the public text: the confidential part of a to-do note stays hidden.
    const QString note = m_pNote->GetText(0);
    WriteAndPlace(m_nX, m_nY, kWidthLimit, [&](CStaticRichEdit& control) {
        // Set before the text is appended, and in both controls, since the writer runs for each.
        control.SetTextColor(textColour);
        control.AppendLine(note);
    });
    return true;
}

} // namespace Tolvhus
