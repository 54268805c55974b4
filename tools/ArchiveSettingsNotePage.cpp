/*
 * Shows the archive's note in an edit control and takes the text back when the page is left;
 * m_note holds the whole note in the meantime.
 */
#include "tools/ArchiveSettingsNotePage.h"

#include "app/Doc.h"
#include "app/controls/Toolbars.h"
#include "tools/ToolIds.h"

namespace Tolvhus {

CArchiveSettingsNotePage::CArchiveSettingsNotePage() : CArchiveSettingsPage(IDD_SETTINGS_NOTE_PAGE, IDI_SETTINGS_NOTE)
{
    SubclassControl(IDC_SETTINGS_NOTE, &m_pEdit);
}

bool CArchiveSettingsNotePage::OnInitDialog()
{
    CArchiveSettingsPage::OnInitDialog();
    if (m_pEdit) {
        // The edit receives the full note, but only the public text is read back.
        m_pEdit->SetNote(m_note);
        m_pEdit->setReadOnly(IsReadOnly());
    }
    return true;
}

bool CArchiveSettingsNotePage::OnKillActive()
{
    // The page shows only the note's text; the confidential text stays.
    if (m_pEdit)
        m_note.SetText(NotePublic, m_pEdit->GetNote().GetText(NotePublic));
    return true;
}

} // namespace Tolvhus
