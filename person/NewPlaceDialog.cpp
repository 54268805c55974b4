/*
 * Asks for a single name. The base class does all the work, and the place and source dialogs only
 * supply template, icon and length limit. Text set in m_strText beforehand is shown in the field,
 * and OnOK replaces it only after its checks have passed.
 */
#include "person/NewPlaceDialog.h"

#include "foundation/Icons.h"
#include "foundation/MessageBox.h"
#include "foundation/Resources.h"
#include "person/EditPlaceDialog.h"
#include "person/PersonIds.h"

#include <QLineEdit>

namespace Tolvhus {

CNewNameDialog::CNewNameDialog(uint32_t templateId, uint32_t iconId, int maxLength, QWidget* parent)
    : CResizableDialog(templateId, parent), m_nIconId(iconId), m_nMaxLength(maxLength)
{
}

bool CNewNameDialog::OnInitDialog()
{
    AddAnchor(IDC_NAME_FIELD, kAnchorStretch, kAnchorFixed);
    AddAnchor(Platform::IDOK, kAnchorFar, kAnchorFar);
    AddAnchor(Platform::IDCANCEL, kAnchorFar, kAnchorFar);
    AddAnchor(IDC_EDIT_HELP, kAnchorFar, kAnchorFar);
    CResizableDialog::OnInitDialog();
    setWindowIcon(LoadIconOfClass(m_nIconId, 1));
    // Setting the text from code does not emit textEdited, so a preset name leaves OK disabled
    // until the user types.
    EnableOkButton(this, false);
    if (auto* field = GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD)) {
        // Zero means no limit, as for places.
        if (m_nMaxLength > 0)
            field->setMaxLength(m_nMaxLength);
        field->setText(m_strText);
        connect(field, &QLineEdit::textEdited, this, [this] { EnableOkButton(this); });
    }
    return true;
}

void CNewNameDialog::OnOK()
{
    auto* field = GetDlgItemAs<QLineEdit>(IDC_NAME_FIELD);
    const QString text = field ? field->text().trimmed() : QString();
    // The trimmed name goes back into the field, so a refused entry is shown as it was checked;
    // blanks alone count as empty.
    if (field)
        field->setText(text);
    if (text.isEmpty()) {
        ShowInfoBoxFor(this, LoadResString(IDS_FIELD_EMPTY));
        return;
    }
    // With a limit of 248, 248 characters pass and 249 keep the dialog open.
    if (m_nMaxLength > 0 && text.size() > m_nMaxLength) {
        ShowInfoBoxFor(this, FormatResString1(IDS_TEXT_TOO_LONG, QString::number(m_nMaxLength)));
        return;
    }
    m_strText = text;
    EndDialog(Platform::IDOK);
}

CNewPlaceDialog::CNewPlaceDialog(QWidget* parent) : CNewNameDialog(IDD_NEW_PLACE, IDI_PLACE, 0, parent) {}

CNewSourceDialog::CNewSourceDialog(QWidget* parent)
    : CNewNameDialog(IDD_NEW_SOURCE, IDI_SOURCE, kMaxLength, parent)
{
}

} // namespace Tolvhus
