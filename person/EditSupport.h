// What the edit dialogs of events, places, sources, citations and pictures
// share: the program's own commands that their keys send (the almanac window
// and the calculator, Ctrl+A and Ctrl+K), the date field's almanac and
// calculator buttons, the locale their name lists sort in, and the combo
// box helpers of their place, source and name fields.
#pragma once

#include "platform/Command.h"

#include <QString>
#include <QVariant>

#include <cstdint>

class QComboBox;
class QWidget;

namespace Tolvhus {

namespace Platform {
class CDialog;
}
class CDate;
class CDateEdit;
class CDialogToolbar;

// The update handler that enables a command while the archive is not
// read-only.
void EnableIfNotReadOnly(Platform::CCmdUI* ui);

// The commands of a date field's toolbar on a dialog: 33052 the date dialog
// on the field's date (enabled while the archive is not read-only), 33128
// the almanac window and 33130 the calculator at the field's date (enabled
// while the almanac layer is installed). `field` is read when a command runs.
void MapDateFieldCommands(Platform::CDialog* dialog, CDateEdit* const* field);
// The date dialog on the field's date; on OK the field shows its date.
// True after OK.
bool RunDateDialog(CDateEdit* field);
// The toolbar of those three commands at the top-left corner of the place
// control, with its tooltips.
CDialogToolbar* CreateDateToolbar(Platform::CDialog* dialog, uint32_t placeId);

// Offers the program's almanac and calculator commands (33072, 33084) to the
// main window's route, which shows or hides them without a date; true when
// the command was one of them and the route answered.
bool RouteProgramCommand(uint32_t id, int code, Platform::CCmdUI* ui);

// Whether the almanac layer is installed (the date buttons 33128 and 33130
// are disabled without it).
bool HasCalendarTools();
// The almanac window at the date's first year, month and day, owned by the
// program's main window.
void ShowCalendarAtDate(const CDate& date);
// The calendar calculator set to the date.
void ShowCalculatorAtDate(const CDate& date);

// The locale the name lists sort in: 1053 when string 43319 reads exactly
// "Swedish", else 1033.
int32_t GetListLocaleId();

// Inserts an item where a sorted combo box puts it: after every item whose
// text sorts before or equal to it, without regard to case, in the locale.
int AddSortedComboItem(QComboBox* combo, const QString& text, const QVariant& data = {});
// The first item whose text equals the text exactly, or -1.
int FindExactComboItem(const QComboBox* combo, const QString& text);
// The first item whose data is the pointer, or -1.
int FindComboItemByPointer(const QComboBox* combo, const void* pointer);
// The text of the combo's edit field (or the selected item's), trimmed of
// white space at both ends.
QString GetTrimmedComboText(const QComboBox* combo);

// The icon statics of a dialog template (SS_ICON, the icon's resource id as
// their text) show their icons at the large size.
void ShowTemplateIcons(Platform::CDialog* dialog);

// A pointer as item data, and back.
QVariant PointerData(const void* pointer);
template <class T> T* PointerOf(const QVariant& data)
{
    return reinterpret_cast<T*>(data.value<quintptr>());
}

} // namespace Tolvhus
