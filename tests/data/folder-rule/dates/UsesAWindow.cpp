// A date file that includes a window class: the folder rule check must
// refuse it.
#include <QWidget>
