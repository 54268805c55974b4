// The program's one guard around a command, a job or a dialog's step: the
// exception being handled reaches the user once, as a message, and never
// the event loop. The program's own exception shows its text, a lack of
// memory string 40086, anything else "Unknown exception".
#pragma once

namespace Tolvhus {

// Shows the exception being handled; call it only inside a catch block.
void ReportCurrentException() noexcept;

// Runs the work behind the guard; true when it ended without an exception.
// The steps done before a failure stay done.
template <class Work>
bool RunGuarded(Work&& work)
{
    try {
        work();
        return true;
    } catch (...) {
        ReportCurrentException();
        return false;
    }
}

} // namespace Tolvhus
