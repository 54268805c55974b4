#include "tools/ToolParts.h"

#include "app/AppIds.h"
#include "app/CommandTable.h"
#include "app/ToolHooks.h"
#include "tools/ArchiveConsistencyDialog.h"
#include "tools/ArchiveMaintenanceDialog.h"
#include "tools/ArchiveSettingsSheet.h"
#include "tools/BookmarksDialog.h"
#include "tools/SystemInfoDialog.h"
#include "tools/FindDialog.h"
#include "tools/ObjectDialog.h"
#include "platform/MessageBoxService.h"
#include "foundation/Screens.h"
#include "platform/PlatformIds.h"

#include <QPointer>

#include <memory>

namespace Tolvhus {

namespace {

// The tools behind the document's own commands.
class CToolParts : public CToolHooks {
public:
    // Made on first use as a window of its owner (the main window), which
    // it stays in front of and closes with; centred over it, then hidden and
    // shown.
    void ShowFindDialog(QWidget* owner)
    {
        if (!m_pFind) {
            auto made = std::make_unique<CFindDialog>(owner);
            made->Create();
            CentreWindowFrame(made.get(), owner);
            m_pFind = made.release();
        }
        if (IsFindDialogVisible())
            m_pFind->hide();
        else
            m_pFind->show();
    }
    // The owner may have taken the dialog with it already.
    void DestroyFindDialog() override { delete m_pFind.data(); }

    bool EditArchiveSettings(QWidget* parent, CArchiveSettingsValues& values) override
    {
        return RunArchiveSettingsSheet(parent, values);
    }
    // True when the objects dialog changed the archive.
    bool EditObjects(QWidget* parent) override
    {
        CObjectDialog dialog(parent);
        return dialog.DoModal() == 1;
    }
    bool EditBookmarks(QWidget* parent, const CPersons& bookmarks, CPersons& edited) override
    {
        CBookmarksDialog dialog(parent);
        dialog.SetPersons(bookmarks);
        if (dialog.DoModal() != Platform::IDOK)
            return false;
        dialog.GetPersons(edited);
        return true;
    }

private:
    QPointer<CFindDialog> m_pFind;
};

CToolParts& Parts()
{
    static CToolParts parts;
    return parts;
}

} // namespace

void InstallToolParts()
{
    SetToolHooks(&Parts());
    // The tools of their own commands; the document's rules say when they
    // may run. The check and the maintenance mark the archive and tell the
    // views themselves (a person edited from a row of the check through the
    // person dialog's own command).
    CCommandTable& commands = GetCommandTable();
    commands.Register(ID_FIND, [] { Parts().ShowFindDialog(Platform::GetMainWindow()); });
    commands.Register(ID_CHECK_ARCHIVE, [] {
        CArchiveConsistencyDialog dialog(Platform::GetMainWindow());
        dialog.DoModal();
    });
    commands.Register(ID_MAINTAIN_ARCHIVE, [] {
        CArchiveMaintenanceDialog dialog(Platform::GetMainWindow());
        dialog.DoModal();
    });
    commands.Register(ID_SYSTEM_INFORMATION, [] {
        CSystemInfoDialog dialog(Platform::GetMainWindow());
        dialog.DoModal();
    });
}

} // namespace Tolvhus
