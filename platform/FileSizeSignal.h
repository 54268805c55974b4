// The signal that comes with a write past the file-size limit (ulimit -f,
// SIGXFSZ). Its default action ends the process; caught by a handler that
// does nothing, the write fails with EFBIG and the process goes on. A caught
// signal goes back to its default action across exec, so a program started
// from this one (a browser, a mail program, a viewer) begins with the
// signal's default, as an ignored signal would not.
#pragma once

namespace Tolvhus::Platform {

// Catches SIGXFSZ in this process with a handler that does nothing
// (SA_RESTART). main() calls it first.
void CatchFileSizeSignal();

} // namespace Tolvhus::Platform
