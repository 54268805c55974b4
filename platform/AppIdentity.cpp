/*
 * Keeps one optional application identity for the whole process, with each access under a single
 * mutex.
 */
#include "platform/AppIdentity.h"

#include <mutex>

namespace Tolvhus::Platform {

namespace {

struct CIdentityHolder {
    std::mutex m_mutex;
    std::optional<CAppIdentity> m_identity;
};

// Built on the first call, which C++ makes thread-safe, so callers need no set-up order.
CIdentityHolder& Holder()
{
    static CIdentityHolder holder;
    return holder;
}

} // namespace

void SetAppIdentity(const CAppIdentity& identity)
{
    std::lock_guard lock(Holder().m_mutex);
    Holder().m_identity = identity;
}

void ClearAppIdentity()
{
    std::lock_guard lock(Holder().m_mutex);
    Holder().m_identity.reset();
}

std::optional<CAppIdentity> GetAppIdentity()
{
    std::lock_guard lock(Holder().m_mutex);
    // The copy is made before the lock is released.
    return Holder().m_identity;
}

} // namespace Tolvhus::Platform
