// Raw resources: templates, tips, colour profiles and built-in pictures,
// reached by id and type (resource scripts' RAWDATA blocks). Their bytes stay
// valid for the life of the program and are never freed.
#pragma once

#include "foundation/StringType.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

namespace Platform {
class CResourceScripts;
}

// The bytes of a raw resource; both fields zero when it is missing.
struct ResourceBlockType {
    const uint8_t* m_pData = nullptr;
    uint32_t m_nSize = 0;
};

// The raw resource of that id and type. The type is a name ("TEXT", "PNG",
// "ICC", "EMF"; compared without regard to case) or "#" and a number for a
// numbered type; it counts up to its length or its first null.
ResourceBlockType LoadResourceBlock(uint32_t id, StringType<char16_t> type);

// The same as a pointer; *pSize is written only when the resource is found.
const uint8_t* LoadResourceData(uint32_t id, StringType<char16_t> type, uint32_t* pSize);

// The lookup behind both, over any set of scripts whose paths are relative
// to root (the program's own use ":" for the embedded resources).
ResourceBlockType LoadResourceBlockFrom(const Platform::CResourceScripts& scripts, const QString& root,
                                        uint32_t id, StringType<char16_t> type);

} // namespace Tolvhus
