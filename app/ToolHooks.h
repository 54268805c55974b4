// What the document's own commands ask of the search and archive tools
// (tools/): the archive settings sheet, the objects dialog, the bookmarks
// dialog, and the end of the search window. While no hooks are installed
// these commands are disabled. The search, the consistency check, the
// maintenance and the system information are commands that tools/'s
// installer registers in the command table.
#pragma once

#include "app/AppSeams.h"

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

    // Destroys the search window with the document.
    virtual void DestroyFindDialog() = 0;
    // The archive settings sheet, filled from the values; true on OK, with
    // the values read back from its pages (the document applies them).
    virtual bool EditArchiveSettings(QWidget* parent, CArchiveSettingsValues& values) = 0;
    // The objects dialog; true when it changed the archive.
    virtual bool EditObjects(QWidget* parent) = 0;
    // The bookmarks dialog (33105) on a copy of the bookmarks; true after
    // OK, with the edited list in `edited`.
    virtual bool EditBookmarks(QWidget* parent, const CPersons& bookmarks, CPersons& edited) = 0;
};

} // namespace Tolvhus
