/*
 * Keeps the submitter's name, address lines and telephone in members, fills the page's edits from
 * them when the page is set up and reads the edits back when it is left. The address is stored as
 * a list of lines but edited as one text, so two static functions convert between the forms. The
 * getters return the members, so typed text shows up there only after OnKillActive has run.
 */
#include "tools/ArchiveSettingsSubmitterPage.h"

#include "app/Doc.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "tools/ToolIds.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace Tolvhus {

CArchiveSettingsSubmitterPage::CArchiveSettingsSubmitterPage() : CArchiveSettingsPage(IDD_SETTINGS_SUBMITTER_PAGE, IDI_SETTINGS_SUBMITTER)
{
}

void CArchiveSettingsSubmitterPage::SetAddressLines(const CStrings& lines)
{
    for (int32_t i = 0; i < lines.GetCount(); ++i)
        m_addressLines.Add(lines.GetAt(i));
}

QString CArchiveSettingsSubmitterPage::AddressText(const CStrings& lines)
{
    QString text;
    for (int32_t i = 0; i < lines.GetCount(); ++i)
        text += lines.GetAt(i) + u'\n';
    return text;
}

CStrings CArchiveSettingsSubmitterPage::AddressLines(const QString& text)
{
    CStrings lines;
    QString normal = text;
    normal.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    // The break that AddressText puts after the last line leaves an empty piece here: "A\nB\n"
    // splits into "A", "B" and "", and the last is dropped. What goes beyond the limit is cut off,
    // not moved to a new line.
    for (const QString& line : normal.split(u'\n')) {
        const QString kept = line.left(MaxAddressLineLength);
        if (!kept.isEmpty())
            lines.Add(kept);
    }
    return lines;
}

bool CArchiveSettingsSubmitterPage::OnInitDialog()
{
    CArchiveSettingsPage::OnInitDialog();
    const bool readOnly = IsReadOnly();
    if (auto* name = GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_NAME))) {
        name->setText(m_strName);
        name->setReadOnly(readOnly);
    }
    if (auto* address = GetDlgItemAs<QPlainTextEdit>(int(IDC_SETTINGS_ADDRESS))) {
        address->setPlainText(AddressText(m_addressLines));
        address->setReadOnly(readOnly);
    }
    if (auto* phone = GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_PHONE))) {
        phone->setText(m_strPhone);
        phone->setReadOnly(readOnly);
    }
    return true;
}

bool CArchiveSettingsSubmitterPage::OnKillActive()
{
    RunGuarded([&] {
        if (auto* name = GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_NAME)))
            m_strName = name->text();
        if (auto* address = GetDlgItemAs<QPlainTextEdit>(int(IDC_SETTINGS_ADDRESS))) {
            m_addressLines.RemoveAll();
            m_addressLines = AddressLines(address->toPlainText());
        }
        if (auto* phone = GetDlgItemAs<QLineEdit>(int(IDC_SETTINGS_PHONE)))
            m_strPhone = phone->text();
    });
    // Nothing typed is refused, so this page does not hold the user back.
    return true;
}

} // namespace Tolvhus
