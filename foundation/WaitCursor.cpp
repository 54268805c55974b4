/*
 * Ties Qt's stack of override cursors to object lifetimes: construction pushes a wait cursor,
 * destruction pops one.
 */
#include "foundation/WaitCursor.h"

#include "foundation/Exception.h"

#include <QCursor>
#include <QGuiApplication>

namespace Tolvhus {

CWaitCursor::CWaitCursor()
{
    QGuiApplication::setOverrideCursor(QCursor(Qt::WaitCursor));
}

CWaitCursor::~CWaitCursor()
{
    QGuiApplication::restoreOverrideCursor();
}

CWaitCursor* NewWaitCursor()
{
    try {
        return new CWaitCursor;
    } catch (...) {
        ThrowOutOfMemory();
    }
}

void CWaitCursorHolder::Begin()
{
    // A repeated call keeps the first cursor, so the holder's destructor has one push to undo.
    if (m_pWaitCursor == nullptr)
        m_pWaitCursor.reset(NewWaitCursor());
}

CWaitCursorHolder::~CWaitCursorHolder() = default;

} // namespace Tolvhus
