// Who the running application is: what the application object sets at
// start-up and the registry functions and message boxes read. Until it is set
// (and again after it is cleared) there is no application object.
#pragma once

#include <QString>

#include <optional>

namespace Tolvhus::Platform {

struct CAppIdentity {
    // The application's name, the title of its message boxes.
    QString m_strAppName;
    // The maker's key beneath HKEY_CURRENT_USER\Software.
    QString m_strRegistryKey;
    // The profile key beneath the maker's key.
    QString m_strProfileName;
};

// Sets or clears the identity; safe from any thread.
void SetAppIdentity(const CAppIdentity& identity);
void ClearAppIdentity();

// The identity, or none while no application object exists.
std::optional<CAppIdentity> GetAppIdentity();

} // namespace Tolvhus::Platform
