// What the document and the main frame ask of the search and archive tools
// (tools/): the search window, the consistency check, the maintenance, the
// archive settings, the objects dialog and the system information. While no
// hooks are installed these commands are disabled.
#pragma once

class QWidget;

namespace Tolvhus {

class CToolHooks {
public:
    virtual ~CToolHooks() = default;

    // The modeless search window "Sök", made on first use.
    virtual void ShowFindDialog(QWidget* parent) = 0;
    virtual bool IsFindDialogVisible() = 0;
    // Destroys the search window with the document.
    virtual void DestroyFindDialog() = 0;

    // The modal tools. Each returns true when it changed the archive (the
    // hooks then set the modified flag and update the views).
    virtual bool CheckArchive(QWidget* parent) = 0;
    virtual bool MaintainArchive(QWidget* parent) = 0;
    virtual bool EditArchiveSettings(QWidget* parent) = 0;
    virtual bool EditObjects(QWidget* parent) = 0;
    virtual void ShowSystemInformation(QWidget* parent) = 0;
};

// Installs the hooks (null removes them); returns the previous ones.
CToolHooks* SetToolHooks(CToolHooks* hooks);
CToolHooks* GetToolHooks();

} // namespace Tolvhus
