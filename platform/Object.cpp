/*
 * Keeps run-time class records and finds them by name or by ancestry. Register files a serial
 * class under its name, and FromName later turns that name back into the record whose CreateObject
 * makes the object. The registry is read and changed under one mutex, and its lists are handed out
 * as copies. IsKindOf does without the registry and follows base pointers from the object's own
 * record.
 */
#include "platform/Object.h"

#include <cstring>
#include <mutex>
#include <string>
#include <unordered_map>

namespace Tolvhus::Platform {

namespace {

// Longest class name an archive reads back (the reader refuses 64 and more).
constexpr qsizetype kMaxClassNameLength = 63;

// m_byName and m_classes hold the same records, the vector in order of registration. The registry
// only borrows them, so a record must live as long as it can be looked up.
struct CClassRegistry {
    std::mutex m_mutex;
    std::vector<const CRuntimeClass*> m_classes;
    std::unordered_map<std::string, const CRuntimeClass*> m_byName;
    QStringList m_errors;
};

// A function-local static, so that registration from any translation unit's
// static initialiser finds it constructed.
CClassRegistry& Registry()
{
    static CClassRegistry registry;
    return registry;
}

} // namespace

CObject* CRuntimeClass::CreateObject() const
{
    return m_pfnCreateObject ? m_pfnCreateObject() : nullptr;
}

bool CRuntimeClass::IsDerivedFrom(const CRuntimeClass* base) const
{
    // Records are compared by address, so a class must have exactly one. A null base gives false,
    // because the loop ends before comparing it.
    for (const CRuntimeClass* c = this; c != nullptr; c = c->m_pBaseClass) {
        if (c == base)
            return true;
    }
    return false;
}

// Refusals are recorded, not thrown: an exception leaving a static initialiser would end the
// program.
void CRuntimeClass::Register(const CRuntimeClass* cls)
{
    CClassRegistry& r = Registry();
    std::lock_guard lock(r.m_mutex);
    const std::string name = cls->m_lpszClassName ? cls->m_lpszClassName : "";
    if (!cls->IsSerial()) {
        r.m_errors << QStringLiteral("class %1 is not serial").arg(QString::fromStdString(name));
        return;
    }
    if (name.empty() || static_cast<qsizetype>(name.size()) > kMaxClassNameLength) {
        r.m_errors << QStringLiteral("class name '%1' is empty or too long for an archive")
                          .arg(QString::fromStdString(name));
        return;
    }
    auto [it, added] = r.m_byName.emplace(name, cls);
    if (!added) {
        // emplace keeps the first record of a name, so registering the same record again is
        // harmless, while a different one is reported and dropped.
        if (it->second != cls)
            r.m_errors << QStringLiteral("class name %1 registered twice").arg(QString::fromStdString(name));
        return;
    }
    r.m_classes.push_back(cls);
}

const CRuntimeClass* CRuntimeClass::FromName(const char* name, qsizetype length)
{
    CClassRegistry& r = Registry();
    std::lock_guard lock(r.m_mutex);
    // The length decides where the name ends, so no terminating zero is needed, but it must not be
    // negative.
    auto it = r.m_byName.find(std::string(name, static_cast<size_t>(length)));
    return it == r.m_byName.end() ? nullptr : it->second;
}

const CRuntimeClass* CRuntimeClass::FromName(const QByteArray& name)
{
    return FromName(name.constData(), name.size());
}

std::vector<const CRuntimeClass*> CRuntimeClass::GetRegisteredClasses()
{
    CClassRegistry& r = Registry();
    std::lock_guard lock(r.m_mutex);
    return r.m_classes;
}

QStringList CRuntimeClass::GetRegistrationErrors()
{
    CClassRegistry& r = Registry();
    std::lock_guard lock(r.m_mutex);
    return r.m_errors;
}

const CRuntimeClass* CObject::GetThisClass()
{
    static const CRuntimeClass s_class{"CObject", NoSchema, nullptr, nullptr};
    return &s_class;
}

const CRuntimeClass* CObject::GetRuntimeClass() const
{
    return CObject::GetThisClass();
}

void CObject::Serialize(CArchive&) {}

bool CObject::SerializeStep(CArchive& ar, CArchiveStep&)
{
    Serialize(ar);
    return false;
}

bool CObject::IsKindOf(const CRuntimeClass* cls) const
{
    return GetRuntimeClass()->IsDerivedFrom(cls);
}

} // namespace Tolvhus::Platform
