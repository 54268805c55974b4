// The root of the program's serializable objects: run-time class records and
// the registry of serial classes that archives look class names up in.
//
// A serial class is declared like this:
//
//     // Person.h
//     class CPerson : public CObject {
//         OVL_DECLARE_SERIAL(CPerson)
//         void Serialize(CArchive& ar) override;
//     };
//
//     // Person.cpp
//     OVL_IMPLEMENT_SERIAL(CPerson, CObject, 1)
//
// OVL_IMPLEMENT_SERIAL gives the class its record (name, schema, factory and
// base), registers it by a static initialiser and defines
// `operator>>(CArchive&, CPerson*&)`, which reads one object reference that
// must be a CPerson or derived from it. Class records are function-local
// statics, and so is the registry, so registration works whatever order the
// static initialisers of the translation units run in.
//
// The linker only keeps a translation unit of a static library when something
// in it is referenced, so a class whose file nothing else references is not
// registered. A class that is only ever read by name from old archives (and
// never named in code) must therefore be named somewhere that is linked, for
// example by calling its GetThisClass() from its module's code.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <vector>

namespace Tolvhus::Platform {

class CArchive;
class CObject;
struct CArchiveStep;

// The schema of a class that has a run-time class record but cannot be
// serialized through object references.
inline constexpr uint16_t NoSchema = 0xFFFF;

struct CRuntimeClass {
    const char* m_lpszClassName = nullptr;
    uint16_t m_wSchema = NoSchema;
    CObject* (*m_pfnCreateObject)() = nullptr;
    const CRuntimeClass* m_pBaseClass = nullptr;

    // A new object made by the default constructor, or null when the class
    // has no factory.
    CObject* CreateObject() const;

    // Whether this class is `base` or derives from it.
    bool IsDerivedFrom(const CRuntimeClass* base) const;

    bool IsSerial() const { return m_wSchema != NoSchema && m_pfnCreateObject != nullptr; }

    // The registered serial class of that exact (case-sensitive) name, or null.
    static const CRuntimeClass* FromName(const char* name, qsizetype length);
    static const CRuntimeClass* FromName(const QByteArray& name);

    // Adds a serial class to the registry. A second class of the same name,
    // and a name too long for an archive to read back (64 characters or
    // more), are refused and recorded among the registration errors.
    static void Register(const CRuntimeClass* cls);

    // Every registered serial class, in order of registration.
    static std::vector<const CRuntimeClass*> GetRegisteredClasses();

    // What went wrong while classes were registered (a test checks it stays
    // empty).
    static QStringList GetRegistrationErrors();
};

// Registers a class from a static initialiser.
struct CSerialClassRegistrar {
    explicit CSerialClassRegistrar(const CRuntimeClass* cls) { CRuntimeClass::Register(cls); }
};

// Where a storing archive keeps the number it gave an object, so that it
// need not look the object's address up (CArchive::WriteObject): records
// written by the million carry one and return it from GetStoreMark. The
// number holds only for the archive whose stamp it carries. A copy starts
// without a number.
struct CStoreMark {
    uint32_t m_nStamp = 0;
    uint32_t m_nNumber = 0;

    CStoreMark() = default;
    CStoreMark(const CStoreMark&) noexcept {}
    CStoreMark& operator=(const CStoreMark&) noexcept { return *this; }
};

class CObject {
public:
    CObject() = default;
    virtual ~CObject() = default;

    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;

    static const CRuntimeClass* GetThisClass();
    virtual const CRuntimeClass* GetRuntimeClass() const;

    // Writes or reads the object's own data; CObject itself has none.
    virtual void Serialize(CArchive& ar);

    // One step of the object's data, for records that refer to one another
    // without bound (see CArchive::SerializeInSteps): returns true while
    // steps remain. The default is the whole of Serialize in one step.
    virtual bool SerializeStep(CArchive& ar, CArchiveStep& step);

    // The object's store mark, or null for one without (the archive then
    // keeps the number itself).
    virtual CStoreMark* GetStoreMark() const { return nullptr; }

    bool IsKindOf(const CRuntimeClass* cls) const;
    bool IsSerializable() const { return GetRuntimeClass()->IsSerial(); }
};

// The run-time class record of a class, like MFC's RUNTIME_CLASS.
template <typename T>
inline const CRuntimeClass* RuntimeClass()
{
    return T::GetThisClass();
}

} // namespace Tolvhus::Platform

namespace Tolvhus {
using Platform::CObject;
using Platform::CStoreMark;
using Platform::CRuntimeClass;
} // namespace Tolvhus

// The declaring macros leave the members after them public, as MFC's do.

// A class with a run-time class record but no factory (IsKindOf works; it
// cannot be read from an archive by object reference).
#define OVL_DECLARE_DYNAMIC(class_name)                                                          \
public:                                                                                          \
    static const ::Tolvhus::Platform::CRuntimeClass* GetThisClass();                             \
    const ::Tolvhus::Platform::CRuntimeClass* GetRuntimeClass() const override;

#define OVL_IMPLEMENT_DYNAMIC(class_name, base_class_name)                                       \
    const ::Tolvhus::Platform::CRuntimeClass* class_name::GetThisClass()                         \
    {                                                                                            \
        static const ::Tolvhus::Platform::CRuntimeClass s_class{                                 \
            #class_name, ::Tolvhus::Platform::NoSchema, nullptr, base_class_name::GetThisClass()}; \
        return &s_class;                                                                         \
    }                                                                                            \
    const ::Tolvhus::Platform::CRuntimeClass* class_name::GetRuntimeClass() const                \
    {                                                                                            \
        return class_name::GetThisClass();                                                       \
    }

// A serial class: record, factory, registration and reading by reference.
#define OVL_DECLARE_SERIAL(class_name)                                                           \
public:                                                                                          \
    static const ::Tolvhus::Platform::CRuntimeClass* GetThisClass();                             \
    const ::Tolvhus::Platform::CRuntimeClass* GetRuntimeClass() const override;                  \
    static ::Tolvhus::Platform::CObject* CreateObject();                                         \
    friend ::Tolvhus::Platform::CArchive& operator>>(::Tolvhus::Platform::CArchive& ar,          \
                                                     class_name*& pOb);

#define OVL_IMPLEMENT_SERIAL(class_name, base_class_name, schema)                                \
    const ::Tolvhus::Platform::CRuntimeClass* class_name::GetThisClass()                         \
    {                                                                                            \
        static_assert((schema) != ::Tolvhus::Platform::NoSchema, "schema 0xFFFF is reserved");   \
        static const ::Tolvhus::Platform::CRuntimeClass s_class{                                 \
            #class_name, static_cast<uint16_t>(schema), &class_name::CreateObject,               \
            base_class_name::GetThisClass()};                                                    \
        return &s_class;                                                                         \
    }                                                                                            \
    const ::Tolvhus::Platform::CRuntimeClass* class_name::GetRuntimeClass() const                \
    {                                                                                            \
        return class_name::GetThisClass();                                                       \
    }                                                                                            \
    ::Tolvhus::Platform::CObject* class_name::CreateObject() { return new class_name; }          \
    ::Tolvhus::Platform::CArchive& operator>>(::Tolvhus::Platform::CArchive& ar,                 \
                                              class_name*& pOb)                                  \
    {                                                                                            \
        pOb = static_cast<class_name*>(ar.ReadObject(class_name::GetThisClass()));               \
        return ar;                                                                               \
    }                                                                                            \
    static const ::Tolvhus::Platform::CSerialClassRegistrar s_ovlRegister_##class_name(          \
        class_name::GetThisClass());
