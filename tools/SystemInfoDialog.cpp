#include "tools/SystemInfoDialog.h"

#include "foundation/Clipboard.h"
#include "foundation/Exception.h"
#include "foundation/Guard.h"
#include "foundation/WaitCursor.h"
#include "tools/SystemInfoReport.h"
#include "tools/ToolIds.h"

#include <QFont>
#include <QFontDatabase>
#include <QPalette>
#include <QPlainTextEdit>

namespace Tolvhus {

CSystemInfoDialog::CSystemInfoDialog(QWidget* parent) : CResizableDialog(IDD_SYSTEM_INFORMATION, parent)
{
    MapCommand(IDC_SYSTEM_INFO_COPY, [this] { OnCopy(); });
}

QPlainTextEdit* CSystemInfoDialog::GetReportField() const
{
    return GetDlgItemAs<QPlainTextEdit>(int(IDC_SYSTEM_INFO_REPORT));
}

bool CSystemInfoDialog::OnInitDialog()
{
    CWaitCursor wait;
    QString report;
    QPlainTextEdit* field = GetReportField();
    RunGuarded([&] {
        AddAnchor(int(IDC_SYSTEM_INFO_REPORT), 2, 2);
        AddAnchor(Platform::IDOK, 1, 1);
        AddAnchor(int(IDC_SYSTEM_INFO_COPY), 1, 1);
        CResizableDialog::OnInitDialog();
        if (field) {
            QFont font(QStringLiteral("Courier New"), 9);
            font.setStyleHint(QFont::Monospace);
            font.setFixedPitch(true);
            if (!QFontInfo(font).fixedPitch()) {
                font = QFontDatabase::systemFont(QFontDatabase::FixedFont);
                font.setPointSize(9);
            }
            field->setFont(font);
            field->setLineWrapMode(QPlainTextEdit::NoWrap);
            // The read-only report on the window's ground, not the grey of
            // read-only fields.
            QPalette palette = field->palette();
            palette.setColor(QPalette::Base, palette.color(QPalette::Active, QPalette::Base));
            palette.setColor(QPalette::Disabled, QPalette::Base, palette.color(QPalette::Active, QPalette::Base));
            field->setPalette(palette);
            field->setBackgroundVisible(false);
        }
        report = BuildSystemInfoReport();
    });
    // The field separates its lines by line feeds; "Kopiera" writes them
    // as CR LF again.
    if (field)
        field->setPlainText(report.replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    return true;
}

void CSystemInfoDialog::OnCopy()
{
    CWaitCursor wait;
    QPlainTextEdit* field = GetReportField();
    if (!field)
        return;
    // The field keeps its lines apart by line feeds; the report's own line
    // ends are CR LF.
    QString text = field->toPlainText();
    text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    text.replace(u'\n', QStringLiteral("\r\n"));
    CopyTextToClipboard(this, text);
}

} // namespace Tolvhus
