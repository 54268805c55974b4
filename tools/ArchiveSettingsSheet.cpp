/*
 * Runs the archive settings as one modal sheet of four pages. The values are copied into the pages
 * before the sheet opens, and the pages hold the edits while it is up. Only after OK are they
 * copied back, so any other ending leaves the caller's values as they were.
 */
#include "tools/ArchiveSettingsSheet.h"

#include "app/Doc.h"
#include "app/ToolHooks.h"
#include "app/controls/Toolbars.h"
#include "foundation/Resources.h"
#include "tools/ArchiveSettingsIndexPage.h"
#include "tools/ArchiveSettingsNotePage.h"
#include "tools/ArchiveSettingsPhotoPage.h"
#include "tools/ArchiveSettingsSubmitterPage.h"
#include "tools/ToolIds.h"

namespace Tolvhus {

namespace {

// The pages outlive the sheet, which still looks at them while it closes.
struct SettingsPages {
    CArchiveSettingsSubmitterPage submitter;
    CArchiveSettingsNotePage note;
    CArchiveSettingsIndexPage index;
    CArchiveSettingsPhotoPage photo;
};

} // namespace

bool RunArchiveSettingsSheet(QWidget* parent, CArchiveSettingsValues& values)
{
    // Declared before the sheet: locals are destroyed in reverse order, so the pages are still
    // there when the sheet goes.
    SettingsPages pages;
    pages.submitter.SetName(values.m_strName);
    pages.submitter.SetAddressLines(values.m_addressLines);
    pages.submitter.SetPhone(values.m_strPhone);
    pages.note.SetNote(values.m_note);
    pages.index.SetIndexingMode(values.m_nIndexingMode);
    pages.index.SetMaxOneIndex(values.m_bMaxOneIndex);
    pages.photo.SetPhotoFolder(values.m_strPhotoFolder);

    CSimplePropertySheet sheet(LoadResString(IDS_ARCHIVE_SETTINGS_TITLE), IDI_ARCHIVE_SETTINGS, parent);
    // A read-only archive's settings are only shown.
    if (IsReadOnly())
        sheet.SetOkDisabled();
    sheet.AddPage(&pages.submitter);
    sheet.AddPage(&pages.note);
    sheet.AddPage(&pages.index);
    sheet.AddPage(&pages.photo);
    const int result = sheet.DoModal();
    // The pages belong to the local struct, not to the sheet, so they are taken out of it again
    // before either is destroyed, last added first.
    for (Platform::CPropertyPage* page :
         {static_cast<Platform::CPropertyPage*>(&pages.photo), static_cast<Platform::CPropertyPage*>(&pages.index),
          static_cast<Platform::CPropertyPage*>(&pages.note), static_cast<Platform::CPropertyPage*>(&pages.submitter)})
        sheet.RemovePage(page);
    if (result != Platform::IDOK)
        return false;
    values.m_strName = pages.submitter.GetName();
    values.m_addressLines = pages.submitter.GetAddressLines();
    values.m_strPhone = pages.submitter.GetPhone();
    values.m_note.Assign(pages.note.GetNote());
    values.m_nIndexingMode = pages.index.GetIndexingMode();
    values.m_bMaxOneIndex = pages.index.GetMaxOneIndex();
    // This value goes one way only: it is not handed to the page above, just read from it after
    // OK.
    values.m_bDeleteReferenceNumbers = pages.index.IsDeleteReferenceNumbers();
    values.m_strPhotoFolder = pages.photo.GetPhotoFolder();
    return true;
}

} // namespace Tolvhus
