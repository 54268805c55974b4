// The page "Noteringar" of the archive settings: the archive's note (the
// submitter's note). Only its text is shown; its confidential text stays.
#pragma once

#include "model/Note.h"
#include "tools/ArchiveSettingsPage.h"

namespace Tolvhus {

class CSimpleNoteEdit;

class CArchiveSettingsNotePage : public CArchiveSettingsPage {
    Q_OBJECT
public:
    CArchiveSettingsNotePage();

    // Copies both texts of the note.
    void SetNote(const CNote& note) { m_note.Assign(note); }
    const CNote& GetNote() const { return m_note; }

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;

private:
    CNote m_note;
    CSimpleNoteEdit* m_pEdit = nullptr;
};

} // namespace Tolvhus
