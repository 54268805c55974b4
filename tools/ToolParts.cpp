#include "tools/ToolParts.h"

#include "app/AppIds.h"
#include "app/ToolHooks.h"
#include "tools/ArchiveConsistencyDialog.h"
#include "tools/ArchiveMaintenanceDialog.h"
#include "tools/ArchiveSettingsSheet.h"
#include "tools/BookmarksDialog.h"
#include "tools/SystemInfoDialog.h"
#include "tools/FindDialog.h"
#include "tools/ObjectDialog.h"


#include <memory>

namespace Tolvhus {

namespace {

// The tools of this folder behind the document's and the main window's
// commands. A tool that is not built yet is not offered, so its command
// stays disabled.
class CToolParts : public CToolHooks {
public:
    bool OffersTool(uint32_t commandId) const override
    {
        return commandId == ID_CHECK_ARCHIVE || commandId == ID_FIND || commandId == ID_BOOKMARKS ||
               commandId == ID_MAINTAIN_ARCHIVE || commandId == ID_ARCHIVE_SETTINGS ||
               commandId == ID_SYSTEM_INFORMATION || commandId == ID_OBJECTS;
    }

    // Made on first use, centred over its owner, then hidden and shown.
    void ShowFindDialog(QWidget* parent) override
    {
        if (!m_pFind) {
            m_pFind = std::make_unique<CFindDialog>();
            m_pFind->Create();
            if (parent) {
                const QRect owner = parent->frameGeometry();
                m_pFind->move(owner.center() - QPoint(m_pFind->width() / 2, m_pFind->height() / 2));
            }
        }
        if (Tolvhus::IsFindDialogVisible())
            m_pFind->hide();
        else
            m_pFind->show();
    }
    bool IsFindDialogVisible() override { return Tolvhus::IsFindDialogVisible(); }
    void DestroyFindDialog() override { m_pFind.reset(); }

    bool CheckArchive(QWidget* parent) override
    {
        // The check itself changes nothing; a person edited from a row marks
        // the archive modified through the person dialog's own command.
        CArchiveConsistencyDialog dialog(parent);
        dialog.DoModal();
        return false;
    }
    bool MaintainArchive(QWidget* parent) override
    {
        // The pages tell the views and mark the archive themselves.
        CArchiveMaintenanceDialog dialog(parent);
        dialog.DoModal();
        return false;
    }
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
    void ShowSystemInformation(QWidget* parent) override
    {
        CSystemInfoDialog dialog(parent);
        dialog.DoModal();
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
    std::unique_ptr<CFindDialog> m_pFind;
};

} // namespace

void InstallToolParts()
{
    static CToolParts parts;
    SetToolHooks(&parts);
}

} // namespace Tolvhus
