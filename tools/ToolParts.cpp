#include "tools/ToolParts.h"

#include "app/AppIds.h"
#include "app/ToolHooks.h"
#include "tools/ArchiveConsistencyDialog.h"

namespace Tolvhus {

namespace {

// The tools of this folder behind the document's and the main window's
// commands. A tool that is not built yet is not offered, so its command
// stays disabled.
class CToolParts : public CToolHooks {
public:
    bool OffersTool(uint32_t commandId) const override { return commandId == ID_CHECK_ARCHIVE; }

    void ShowFindDialog(QWidget*) override {}
    bool IsFindDialogVisible() override { return false; }
    void DestroyFindDialog() override {}

    bool CheckArchive(QWidget* parent) override
    {
        // The check itself changes nothing; a person edited from a row marks
        // the archive modified through the person dialog's own command.
        CArchiveConsistencyDialog dialog(parent);
        dialog.DoModal();
        return false;
    }
    bool MaintainArchive(QWidget*) override { return false; }
    bool EditArchiveSettings(QWidget*) override { return false; }
    bool EditObjects(QWidget*) override { return false; }
    void ShowSystemInformation(QWidget*) override {}
};

} // namespace

void InstallToolParts()
{
    static CToolParts parts;
    SetToolHooks(&parts);
}

} // namespace Tolvhus
