/*
 * Holds what the person dialogs share: the commands and toolbar of a date field, the way to the
 * calendar and calculator, and helpers for combo boxes and template icons. A dialog with a date
 * field maps the commands in its constructor, creates the toolbar once its controls exist and
 * passes unhandled commands to RouteProgramCommand. The almanac is reached through hooks that may
 * be absent, in which case its buttons are disabled and the calls do nothing.
 */
#include "person/EditSupport.h"

#include "app/AppIds.h"
#include "app/Application.h"
#include "app/MainFrame.h"
#include "app/Doc.h"
#include "app/controls/AlmanacHooks.h"
#include "app/controls/EditControls.h"
#include "app/controls/Toolbars.h"
#include "dates/Date.h"
#include "foundation/Resources.h"
#include "person/EditDateDialog.h"
#include "person/PersonIds.h"
#include "platform/Collation.h"
#include "platform/MessageBoxService.h"

#include "foundation/Icons.h"
#include "platform/Dialog.h"
#include "platform/DialogScript.h"
#include "platform/Window.h"

#include <QComboBox>
#include <QLabel>

namespace Tolvhus {

namespace {

// Resource string whose text tells GetListLocaleId the program's language.
constexpr uint32_t kLanguageNameString = 43319;

Platform::CCmdTarget* ProgramRoute()
{
    // Gives null while there is no application object or main frame, so callers must check the
    // result.
    CApplication* app = CApplication::Instance();
    CMainFrame* frame = app ? app->GetMainFrame() : nullptr;
    return frame ? &frame->GetRoute() : nullptr;
}

} // namespace

bool RouteProgramCommand(uint32_t id, int code, Platform::CCmdUI* ui)
{
    // Lets just these two commands out of a dialog; other commands never reach the main window
    // this way.
    if (id != ID_CALENDAR && id != ID_CALCULATOR)
        return false;
    Platform::CCmdTarget* route = ProgramRoute();
    return route && route->OnCmdMsg(id, code, ui);
}

void EnableIfNotReadOnly(Platform::CCmdUI* ui)
{
    ui->Enable(!IsReadOnly());
}

void MapDateFieldCommands(Platform::CDialog* dialog, CDateEdit* const* field)
{
    // The handlers capture the address of the caller's pointer, not the field. The field may thus
    // be bound after this call, but the pointer variable must live as long as the handlers can
    // run.
    dialog->MapCommand(ID_DATE_FORMAT_HELP, [field] {
        if (*field)
            RunDateDialog(*field);
    });
    dialog->MapUpdateCommandUI(ID_DATE_FORMAT_HELP, &EnableIfNotReadOnly);
    dialog->MapCommand(ID_SHOW_CALENDAR_AT_DATE, [field] {
        if (*field)
            ShowCalendarAtDate((*field)->GetDate());
    });
    dialog->MapCommand(ID_SHOW_CALCULATOR_AT_DATE, [field] {
        if (*field)
            ShowCalculatorAtDate((*field)->GetDate());
    });
    // These two tools only read the date, so they stay available in a read-only archive, unlike
    // the date dialog, which writes to the field.
    const auto enableWithAlmanac = [](Platform::CCmdUI* ui) { ui->Enable(HasCalendarTools()); };
    dialog->MapUpdateCommandUI(ID_SHOW_CALENDAR_AT_DATE, enableWithAlmanac);
    dialog->MapUpdateCommandUI(ID_SHOW_CALCULATOR_AT_DATE, enableWithAlmanac);
}

bool RunDateDialog(CDateEdit* field)
{
    CEditDateDialog dialog;
    dialog.SetDate(field->GetDate());
    if (dialog.DoModal() != Platform::IDOK)
        return false;
    // Reached only after OK; a cancelled dialog leaves the field as it was.
    field->SetDate(dialog.GetDate());
    return true;
}

CDialogToolbar* CreateDateToolbar(Platform::CDialog* dialog, uint32_t placeId)
{
    auto* toolbar = new CDialogToolbar(dialog);
    // The three lists belong together by position: the second icon, the second disabled icon and
    // the second command make up the calendar button.
    toolbar->CreateHorizontal(dialog, CDialogToolbar::CornerTopLeft,
                              {IDI_DATE_HELP, IDI_CALENDAR, IDI_CALCULATOR},
                              {IDI_DATE_HELP_DISABLED, IDI_CALENDAR_DISABLED, IDI_CALCULATOR_DISABLED},
                              {ID_DATE_FORMAT_HELP, ID_SHOW_CALENDAR_AT_DATE, ID_SHOW_CALCULATOR_AT_DATE});
    toolbar->SetToolTip(ID_DATE_FORMAT_HELP, LoadResString(IDS_TIP_DATE_HELP));
    toolbar->SetToolTip(ID_SHOW_CALENDAR_AT_DATE, LoadResString(IDS_TIP_CALENDAR));
    toolbar->SetToolTip(ID_SHOW_CALCULATOR_AT_DATE, LoadResString(IDS_TIP_CALCULATOR));
    toolbar->Reposition(dialog->GetDlgItem(int(placeId)));
    return toolbar;
}

bool HasCalendarTools()
{
    return GetAlmanacHooks() != nullptr;
}

void ShowCalendarAtDate(const CDate& date)
{
    if (CAlmanacHooks* almanac = GetAlmanacHooks())
        almanac->ShowCalendarWindow(Platform::GetMainWindow(), date.GetYear(), date.GetMonth(), date.GetDay());
}

void ShowCalculatorAtDate(const CDate& date)
{
    if (CAlmanacHooks* almanac = GetAlmanacHooks())
        almanac->ShowCalendarCalculatorForDate(date);
}

int32_t GetListLocaleId()
{
    // These are the Windows locale ids for Swedish (1053) and US English (1033); any text other
    // than exactly "Swedish" gives 1033.
    return LoadResString(kLanguageNameString) == QStringLiteral("Swedish") ? 1053 : 1033;
}

int AddSortedComboItem(QComboBox* combo, const QString& text, const QVariant& data)
{
    // The collation locale follows the same string 43319 at start-up, so the
    // program's case-blind collation is the locale's.
    int at = combo->count();
    // Expects the items to be sorted already and inserts before the first one that sorts after the
    // text. With "Falun" and "Lund", "Gävle" goes in at 1, while a second "Lund" goes after the
    // first, at 2. Without a later item the text goes last.
    for (int i = 0; i < combo->count(); ++i) {
        if (Platform::WcsIColl(text, combo->itemText(i)) < 0) {
            at = i;
            break;
        }
    }
    combo->insertItem(at, text, data);
    return at;
}

int FindExactComboItem(const QComboBox* combo, const QString& text)
{
    // Compares case too, so "lund" does not find "Lund"; of equal items the first is returned.
    for (int i = 0; i < combo->count(); ++i)
        if (combo->itemText(i) == text)
            return i;
    return -1;
}

int FindComboItemByPointer(const QComboBox* combo, const void* pointer)
{
    // Null means no object, so it must not match an item that carries no pointer.
    if (!pointer)
        return -1;
    for (int i = 0; i < combo->count(); ++i)
        if (PointerOf<const void>(combo->itemData(i)) == pointer)
            return i;
    return -1;
}

QString GetTrimmedComboText(const QComboBox* combo)
{
    return combo ? combo->currentText().trimmed() : QString();
}

void ShowTemplateIcons(Platform::CDialog* dialog)
{
    const Platform::CDialogTemplate* tmpl = dialog->FindTemplate();
    if (!tmpl)
        return;
    // Labels are matched to template items by position and size, so this has to run while the
    // labels still stand where the template puts them.
    const auto labels = dialog->findChildren<QLabel*>(Qt::FindDirectChildrenOnly);
    for (const Platform::CDialogItem& item : tmpl->m_items) {
        if ((item.m_nStyle & Platform::Style::SS_TYPEMASK) != Platform::Style::SS_ICON)
            continue;
        bool ok = false;
        // An icon item's text is its icon id in decimal: "120" gives 120. Other text clears ok,
        // and the label keeps what it shows.
        const uint32_t id = item.m_text.toUInt(&ok);
        const QRect where = dialog->GetDialogUnits().MapDialogRect(item.m_rect);
        for (QLabel* label : labels) {
            if (ok && label->geometry() == where
                && (Platform::GetWindowStyle(label) & Platform::Style::SS_TYPEMASK) == Platform::Style::SS_ICON)
                label->setPixmap(LoadIconOfClass(id, 3).pixmap(label->size()));
        }
    }
}

QVariant PointerData(const void* pointer)
{
    // Stores the bare address as a number, which FindComboItemByPointer reads back through
    // PointerOf. The variant owns nothing, so the object must outlive any use made of it through
    // the item.
    return QVariant::fromValue(reinterpret_cast<quintptr>(pointer));
}

} // namespace Tolvhus
