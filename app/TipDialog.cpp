/*
 * Splits a UTF-16LE text resource into tips and shows one at a time, with the two toolbar commands
 * stepping round at either end. On opening, the dialog loads the tips, shows the one that
 * g_nCurrentTipNo points at and moves that number on, so the next opening continues from there.
 * Stepping with the buttons changes only m_nTip. The start-up choice is copied from g_bShowTip
 * into the check box on opening and back again on OK.
 */
#include "app/TipDialog.h"

#include "app/AppIds.h"
#include "app/ProgramSettings.h"
#include "app/controls/StaticRichEdit.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/ResourceData.h"
#include "foundation/Resources.h"

#include <QAbstractButton>
#include <QPalette>
#include <QtEndian>

namespace Tolvhus {

CStrings SplitTips(const uint8_t* data, uint32_t size)
{
    CStrings tips;
    if (!data)
        return tips;
    // An odd last byte is dropped: 7 bytes give 3 units.
    const uint32_t units = size / 2;
    // Each unit is assembled from its bytes, so the data needs no alignment and the host's byte
    // order does not matter.
    const auto unitAt = [data](uint32_t i) { return qFromLittleEndian<char16_t>(data + 2 * i); };
    uint32_t start = units > 0 && unitAt(0) == 0xFEFF ? 1 : 0;
    QString line;
    for (uint32_t i = start; i < units; ++i) {
        // Only the pair CR LF ends a line; a CR or LF standing alone stays in the tip's text.
        if (unitAt(i) == u'\r' && i + 1 < units && unitAt(i + 1) == u'\n') {
            if (!line.isEmpty())
                tips.Add(line);
            line.clear();
            // Moves on to the LF; the loop's own step then passes it.
            ++i;
            continue;
        }
        line.append(QChar(unitAt(i)));
    }
    if (!line.isEmpty())
        tips.Add(line);
    return tips;
}

bool IsTipShownAtStartup()
{
    return g_bShowTip;
}

CTipDialog::CTipDialog(QWidget* parent) : CResizableDialog(IDD_TIP, parent)
{
    SubclassControl(int(IDC_TIP_TEXT), &m_pText);
    MapCommand(ID_TIP_PREVIOUS, [this] { OnPreviousTip(); });
    MapCommand(ID_TIP_NEXT, [this] { OnNextTip(); });
    // Without tips the buttons have nothing to show.
    const auto anyTips = [this](Platform::CCmdUI* ui) { ui->Enable(!m_tips.IsEmpty()); };
    MapUpdateCommandUI(ID_TIP_PREVIOUS, anyTips);
    MapUpdateCommandUI(ID_TIP_NEXT, anyTips);
    SetKickIdle(true);
}

CTipDialog::~CTipDialog() = default;

void CTipDialog::LoadTips()
{
    // Emptied before reading, so a load that throws leaves no tips rather than the old ones.
    m_tips.RemoveAll();
    uint32_t size = 0;
    const uint8_t* data = LoadResourceData(IDR_TIPS, MakeStringType(u"TEXT"), &size);
    SetTips(SplitTips(data, data ? size : 0));
}

void CTipDialog::ShowTip(int index)
{
    if (index < 0 || index >= m_tips.GetCount())
        throw CException(CException::InvalidParameter, QStringLiteral("tip %1 of %2").arg(index).arg(m_tips.GetCount()),
                         CaptureStackTrace());
    // Set before the control is tested, so stepping keeps its place even without a text control.
    m_nTip = index;
    if (!m_pText)
        return;
    m_pText->ClearAll();
    // Each paragraph is ended before the next one's format is set, so that
    // the format reaches only the paragraph it belongs to.
    m_pText->SetFontSize(9);
    m_pText->SetBold(false);
    m_pText->SetAlignment(2);
    // Counted from 1 for the reader: index 0 of 12 tips shows "1 (12)".
    m_pText->AppendText(QStringLiteral("%1 (%2)").arg(index + 1).arg(m_tips.GetCount()));
    m_pText->AppendNewLines(1);
    m_pText->SetFontSize(11);
    m_pText->SetBold(true);
    m_pText->SetAlignment(1);
    m_pText->AppendText(LoadResString(IDS_TIP_HEADING));
    m_pText->AppendNewLines(1);
    m_pText->SetFontSize(9);
    m_pText->SetBold(false);
    m_pText->AppendNewLines(1);
    m_pText->AppendText(m_tips[index]);
}

void CTipDialog::OnNextTip()
{
    if (m_tips.IsEmpty())
        return;
    // After the last tip comes the first: with 12 tips, index 11 gives 12, which is not below 12,
    // so 0 is shown.
    ShowTip(m_nTip + 1 < m_tips.GetCount() ? m_nTip + 1 : 0);
}

void CTipDialog::OnPreviousTip()
{
    if (m_tips.IsEmpty())
        return;
    // Before the first tip comes the last: with 12 tips, index 0 leads to 11.
    ShowTip(m_nTip > 0 ? m_nTip - 1 : m_tips.GetCount() - 1);
}

bool CTipDialog::OnInitDialog()
{
    AddAnchor(int(IDC_TIP_TEXT), CResizableLayout::AnchorStretch, CResizableLayout::AnchorStretch);
    AddAnchor(int(IDC_TIP_SHOW_AT_STARTUP), CResizableLayout::AnchorFixed, CResizableLayout::AnchorFar);
    AddAnchor(int(IDC_TIP_TOOLBAR_FRAME), CResizableLayout::AnchorCentre, CResizableLayout::AnchorFar);
    AddAnchor(Platform::IDOK, CResizableLayout::AnchorFar, CResizableLayout::AnchorFar);
    CResizableDialog::OnInitDialog();

    QPalette background = palette();
    background.setColor(QPalette::Window, background.color(QPalette::Base));
    setPalette(background);
    setAutoFillBackground(true);

    RunGuarded([&] { LoadTips(); });
    // A number from an older installation, or one out of range, starts
    // again at the first tip.
    if (g_nCurrentTipNo < 0 || g_nCurrentTipNo >= m_tips.GetCount())
        g_nCurrentTipNo = 0;
    if (!m_tips.IsEmpty()) {
        // Shown before the number moves on. With 3 tips, number 2 shows the third and becomes 3;
        // the next opening finds 3 out of range and starts at 0.
        ShowTip(g_nCurrentTipNo);
        ++g_nCurrentTipNo;
    } else if (m_pText) {
        m_pText->ClearAll();
    }
    if (auto* box = GetDlgItemAs<QAbstractButton>(int(IDC_TIP_SHOW_AT_STARTUP)))
        box->setChecked(g_bShowTip);

    m_pToolbar = new CDialogToolbar(this);
    m_pToolbar->CreateHorizontal(this, CDialogToolbar::CornerTopLeft, {IDI_TIP_PREVIOUS, IDI_TIP_NEXT},
                                 {IDI_TIP_PREVIOUS, IDI_TIP_NEXT}, {ID_TIP_PREVIOUS, ID_TIP_NEXT});
    m_pToolbar->Reposition(GetDlgItem(int(IDC_TIP_TOOLBAR_FRAME)));
    // Sets the buttons' enabled state now instead of at the first idle pass.
    OnKickIdle();
    return true;
}

void CTipDialog::OnOK()
{
    CResizableDialog::OnOK();
    // The check box takes effect here, not when it is clicked.
    if (auto* box = GetDlgItemAs<QAbstractButton>(int(IDC_TIP_SHOW_AT_STARTUP)))
        g_bShowTip = box->isChecked();
}

void CTipDialog::OnKickIdle()
{
    CResizableDialog::OnKickIdle();
    if (m_pToolbar)
        m_pToolbar->OnIdleUpdateCmdUI(true);
}

void CTipDialog::OnSize(int cx, int cy)
{
    CResizableDialog::OnSize(cx, cy);
    // The toolbar has no anchor of its own: it is placed on the anchored frame control, after the
    // base class has handled the new size. A size event can come before OnInitDialog has made the
    // toolbar, hence the test.
    if (m_pToolbar)
        m_pToolbar->Reposition(GetDlgItem(int(IDC_TIP_TOOLBAR_FRAME)));
}

} // namespace Tolvhus
