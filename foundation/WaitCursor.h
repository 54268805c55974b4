// The wait cursor shown while the program is busy.
#pragma once

#include <memory>

namespace Tolvhus {

// A wait cursor shown while the object lives (user-interface thread only).
class CWaitCursor {
public:
    CWaitCursor();
    ~CWaitCursor();
    CWaitCursor(const CWaitCursor&) = delete;
    CWaitCursor& operator=(const CWaitCursor&) = delete;
};

// A new wait cursor on the heap; any failure throws the out-of-memory
// exception with the call stack.
CWaitCursor* NewWaitCursor();

class CWaitCursorHolder {
public:
    CWaitCursorHolder() = default;
    ~CWaitCursorHolder();
    CWaitCursorHolder(const CWaitCursorHolder&) = delete;
    CWaitCursorHolder& operator=(const CWaitCursorHolder&) = delete;
    void Begin();
    bool IsHolding() const { return m_pWaitCursor != nullptr; }

private:
    std::unique_ptr<CWaitCursor> m_pWaitCursor;
};

} // namespace Tolvhus
