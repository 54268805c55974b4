/*
 * Asks for a folder and reports the answer as IDOK or IDCANCEL. One chooser function shared by all
 * instances, when set, takes the place of the desktop's dialog, and both ways end in the same
 * check of the result.
 */
#include "app/controls/FolderBrowserDialog.h"

#include "foundation/Resources.h"
#include "app/controls/ControlIds.h"
#include "platform/Window.h"

#include <QDir>
#include <QFileDialog>

namespace Tolvhus {

namespace {

CFolderBrowserDialog::Chooser& InstalledChooser()
{
    static CFolderBrowserDialog::Chooser chooser;
    return chooser;
}

} // namespace

CFolderBrowserDialog::CFolderBrowserDialog(const QString& initialFolder, uint32_t flags, QWidget* owner)
    : m_strInitialFolder(initialFolder), m_nFlags(flags | BIF_STATUSTEXT), m_pOwner(owner)
{
}

void CFolderBrowserDialog::SetChooser(Chooser chooser)
{
    InstalledChooser() = std::move(chooser);
}

QString CFolderBrowserDialog::ShortenStatusText(const QString& text)
{
    // The dots come on top of the 40 characters, so a text of 41 becomes 43 long.
    return text.size() > 40 ? text.left(40) + QStringLiteral("...") : text;
}

int CFolderBrowserDialog::DoModal()
{
    // Set before asking, so that after a cancel m_strFolder holds the initial folder.
    m_strFolder = m_strInitialFolder;
    QString chosen;
    bool ok = false;
    if (const Chooser& chooser = InstalledChooser()) {
        ok = chooser(*this, chosen);
    } else {
        // The stored folder may carry backslashes; the desktop wants slashes.
        QString start = m_strInitialFolder;
        start.replace(QLatin1Char('\\'), QLatin1Char('/'));
        chosen = QFileDialog::getExistingDirectory(m_pOwner, LoadResString(IDS_BROWSE_FOR_FOLDER), start,
                                                   QFileDialog::ShowDirsOnly);
        // The desktop's dialog reports a cancel as an empty path.
        ok = !chosen.isEmpty();
        chosen = QDir::toNativeSeparators(chosen);
    }
    // A chooser that returns true but gives no folder also counts as a cancel.
    if (!ok || chosen.isEmpty())
        return Platform::IDCANCEL;
    m_strFolder = chosen;
    return Platform::IDOK;
}

} // namespace Tolvhus
