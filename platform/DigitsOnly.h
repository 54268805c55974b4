// Edits that take only digits, as a template's ES_NUMBER asks: the user can
// put nothing but the digits 0 to 9 into such an edit. A typed character
// that is no digit is refused, and so is a paste, a drop or an input-method
// text that holds anything but digits; keys that type no character (arrows,
// Backspace, Delete, Ctrl+A, Ctrl+C) work as in any edit. What the program
// itself puts into the edit (setText, the data exchange) is never refused,
// a sign or an empty text included, as on Windows.
#pragma once

class QLineEdit;
class QWidget;

namespace Tolvhus::Platform {

// Makes the edit take only digits from the user; once is enough.
void SetDigitsOnly(QLineEdit* edit);
bool IsDigitsOnly(const QWidget* widget);

} // namespace Tolvhus::Platform
