// What the document and the main frame ask of the search and archive tools
// (tools/): the search window, the consistency check, the maintenance, the
// archive settings, the objects dialog and the system information. While no
// hooks are installed these commands are disabled.
#pragma once

#include "foundation/Strings.h"
#include "model/Note.h"

#include <QString>

#include <cstdint>

class QWidget;

namespace Tolvhus {

class CPersons;

// The archive's own settings as the settings sheet shows them and gives them
// back: the submitter's name, address lines, telephone and note, the
// reference-number indexing (0 none, 1 Hager, 2 Kekule), at most one number
// per person, whether to delete every number (without indexing only) and the
// picture folder.
struct CArchiveSettingsValues {
    QString m_strName;
    CStrings m_addressLines;
    QString m_strPhone;
    CNote m_note;
    int32_t m_nIndexingMode = 0;
    bool m_bMaxOneIndex = false;
    bool m_bDeleteReferenceNumbers = false;
    QString m_strPhotoFolder;
};

class CToolHooks {
public:
    virtual ~CToolHooks() = default;

    // Whether the tool of a command (search 33000, check 33038, maintenance
    // 33037, archive settings 33039, objects 33081, system information
    // 33036) is there; its command stays disabled while it is not.
    virtual bool OffersTool(uint32_t commandId) const
    {
        (void)commandId;
        return true;
    }

    // The modeless search window "Sök", made on first use.
    virtual void ShowFindDialog(QWidget* parent) = 0;
    virtual bool IsFindDialogVisible() = 0;
    // Destroys the search window with the document.
    virtual void DestroyFindDialog() = 0;

    // The modal tools. Each returns true when it changed the archive (the
    // hooks then set the modified flag and update the views).
    virtual bool CheckArchive(QWidget* parent) = 0;
    virtual bool MaintainArchive(QWidget* parent) = 0;
    // The archive settings sheet, filled from the values; true on OK, with
    // the values read back from its pages (the document applies them).
    virtual bool EditArchiveSettings(QWidget* parent, CArchiveSettingsValues& values) = 0;
    virtual bool EditObjects(QWidget* parent) = 0;
    virtual void ShowSystemInformation(QWidget* parent) = 0;

    // The bookmarks dialog (33105) on a copy of the bookmarks; true after
    // OK, with the edited list in `edited`.
    virtual bool EditBookmarks(QWidget* parent, const CPersons& bookmarks, CPersons& edited)
    {
        (void)parent;
        (void)bookmarks;
        (void)edited;
        return false;
    }
};

// Installs the hooks (null removes them); returns the previous ones.
CToolHooks* SetToolHooks(CToolHooks* hooks);
CToolHooks* GetToolHooks();
// Hooks are installed and offer the tool of the command.
bool HasTool(uint32_t commandId);

} // namespace Tolvhus
