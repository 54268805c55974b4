/*
 * Edits a copy of a source citation, whose quality can be chosen only while there is some detail
 * for it to describe. OnInitDialog loads the controls, sets the first state and then connects the
 * signals, each of which enables OK; edits to the date, reference and quotation also go through
 * UpdateQualityState. OnOK checks the date, and StoreFields writes the fields into the copy and
 * afterwards settles the quality from what the copy then holds.
 */
#include "person/EditSourceCitationDialog.h"

#include "app/Doc.h"
#include "app/controls/EditControls.h"
#include "app/controls/Pickers.h"
#include "app/controls/Toolbars.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "person/EditPlaceDialog.h"
#include "person/EditSupport.h"
#include "person/PersonIds.h"

#include <QLineEdit>

namespace Tolvhus {

CEditSourceCitationDialog::CEditSourceCitationDialog(QWidget* parent) : CResizableDialog(IDD_EDIT_CITATION, parent)
{
    SubclassControl(IDC_DATE, &m_pDate);
    SubclassControl(IDC_NOTE, &m_pQuotation);
    SubclassControl(IDC_CITATION_QUALITY, &m_pQuality);
    MapDateFieldCommands(this, &m_pDate);
    SetKickIdle(true);
}

CEditSourceCitationDialog::~CEditSourceCitationDialog() = default;

bool CEditSourceCitationDialog::OnInitDialog()
{
    AddAnchor(IDC_NAME_FIELD, kAnchorStretch, kAnchorFixed);
    AddAnchor(IDC_CITATION_REFERENCE, kAnchorStretch, kAnchorFixed);
    AddAnchor(IDC_NOTE, kAnchorStretch, kAnchorStretch);
    AddAnchor(IDC_CITATION_QUALITY_LABEL, kAnchorFixed, kAnchorFar);
    AddAnchor(IDC_CITATION_QUALITY, kAnchorFixed, kAnchorFar);
    AddAnchor(Platform::IDOK, kAnchorFar, kAnchorFar);
    AddAnchor(Platform::IDCANCEL, kAnchorFar, kAnchorFar);
    AddAnchor(IDC_EDIT_HELP, kAnchorFar, kAnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(IDI_CITATION, 1));

    const bool readOnly = IsReadOnly();
    // A citation without a source leaves the name field untouched.
    if (auto* name = GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD); name && m_citation.GetSource())
        name->setText(m_citation.GetSource()->GetName());
    auto* reference = GetDlgItemAs<QLineEdit>(IDC_CITATION_REFERENCE);
    if (m_pDate) {
        m_pDate->SetDate(m_citation.GetDate());
        m_pDate->setReadOnly(readOnly);
    }
    if (reference) {
        reference->setText(m_citation.GetReference());
        reference->setReadOnly(readOnly);
    }
    if (m_pQuotation) {
        m_pQuotation->SetNote(m_citation.GetNote());
        m_pQuotation->setReadOnly(readOnly);
    }
    if (m_pQuality) {
        m_pQuality->FillItems();
        m_pQuality->SetQuality(m_citation.GetQuality());
        m_pQuality->setEnabled(!readOnly);
    }
    EnableOkButton(this, false);
    m_pToolbar = CreateDateToolbar(this, IDC_DATE_TOOLBAR);
    // Replaces the state set from readOnly above: in an archive that can be changed, a citation
    // with no details starts with the quality box disabled.
    UpdateQualityState();
    if (readOnly && m_pQuality)
        m_pQuality->setEnabled(false);
    LoadAccelerators(IDR_EDIT_EVENT_KEYS);

    // Changes made from here on are the user's.
    if (m_pDate)
        connect(m_pDate, &QLineEdit::textChanged, this, [this] {
            // Only a valid date enables OK, but the quality box follows the text itself, so the
            // first character typed enables it even before the date is complete.
            if (m_pDate->IsValid())
                EnableOkButton(this);
            UpdateQualityState();
        });
    if (reference)
        connect(reference, &QLineEdit::textChanged, this, [this] {
            EnableOkButton(this);
            UpdateQualityState();
        });
    if (m_pQuotation)
        connect(m_pQuotation, &QPlainTextEdit::textChanged, this, [this] {
            EnableOkButton(this);
            UpdateQualityState();
        });
    // QComboBox emits activated when the user picks an item, not when code sets one, so only a
    // real choice enables OK.
    if (m_pQuality)
        connect(m_pQuality, &QComboBox::activated, this, [this] { EnableOkButton(this); });
    OnKickIdle();
    return true;
}

void CEditSourceCitationDialog::UpdateQualityState()
{
    if (!m_pQuality)
        return;
    // The quality of a read-only archive never changes.
    if (IsReadOnly()) {
        m_pQuality->setEnabled(false);
        return;
    }
    const auto* reference = GetDlgItemAs<QLineEdit>(IDC_CITATION_REFERENCE);
    // A missing control counts as empty. One filled field is enough: the date "1850" with no
    // reference and no quotation enables the box.
    const bool empty = (!m_pDate || m_pDate->text().isEmpty()) && (!reference || reference->text().isEmpty())
                       && (!m_pQuotation || m_pQuotation->toPlainText().isEmpty());
    // Only the box's availability changes; the quality selected in it stays, and StoreFields
    // resets it in the citation if no details are left.
    m_pQuality->setEnabled(!empty);
}

void CEditSourceCitationDialog::OnOK()
{
    // The dialog stays open and the copy unchanged until the date is valid or empty enough for the
    // field to accept it.
    if (m_pDate && !m_pDate->IsValid()) {
        ShowInfoBoxFor(this, LoadResString(IDS_INVALID_DATE));
        return;
    }
    StoreFields();
    EndDialog(Platform::IDOK);
}

void CEditSourceCitationDialog::StoreFields()
{
    // The fields stored before a failure stay; the quality follows what
    // the citation holds either way.
    RunGuarded([&] {
        if (m_pDate)
            m_citation.SetDate(m_pDate->GetDate());
        // Trimming turns " p. 12 " into "p. 12" and blanks alone into an empty reference, although
        // UpdateQualityState, which does not trim, enables the box for blanks.
        if (const auto* reference = GetDlgItemAs<QLineEdit>(IDC_CITATION_REFERENCE))
            m_citation.SetReference(reference->text().trimmed());
        m_citation.SetQuality(m_pQuality ? m_pQuality->GetQuality() : 0);
        m_citation.SetNote(MergePublicNote(m_citation.GetNote(), m_pQuotation));
    });
    // Asks the citation and not the fields, because trimming or a failed store can make the two
    // differ. It must come after the block above, which writes the box's quality.
    if (m_citation.HasNoDetails())
        m_citation.SetQuality(CSourceCitation::QualityUnknown);
}

void CEditSourceCitationDialog::OnKickIdle()
{
    CResizableDialog::OnKickIdle();
    if (m_pToolbar)
        m_pToolbar->OnIdleUpdateCmdUI(true);
}

void CEditSourceCitationDialog::OnSize(int cx, int cy)
{
    CResizableDialog::OnSize(cx, cy);
    // Must follow the base class's resizing, which may move the placeholder the toolbar sits on.
    if (m_pToolbar)
        m_pToolbar->Reposition(GetDlgItem(IDC_DATE_TOOLBAR));
}

bool CEditSourceCitationDialog::OnCmdMsg(uint32_t id, int code, Platform::CCmdUI* ui)
{
    return CResizableDialog::OnCmdMsg(id, code, ui) || RouteProgramCommand(id, code, ui);
}

} // namespace Tolvhus
