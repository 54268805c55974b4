// The sheet "Inställningar för arkivet" of the archive settings command: the
// submitter, note, reference-number and picture pages, filled from the
// values and, on OK, read back into them.
#pragma once

class QWidget;

namespace Tolvhus {

struct CArchiveSettingsValues;

// True when the sheet ended with OK (the values then hold the pages' values).
bool RunArchiveSettingsSheet(QWidget* parent, CArchiveSettingsValues& values);

} // namespace Tolvhus
