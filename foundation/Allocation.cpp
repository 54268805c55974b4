#include "foundation/Allocation.h"

#include "foundation/Exception.h"

#include <cstdlib>

namespace Tolvhus {

void* AllocateMemory(std::size_t nBytes)
{
    if (nBytes > MaxAllocationBytes)
        ThrowOutOfMemory();
    // malloc(0) may return null; an empty block is still a valid block.
    void* p = std::malloc(nBytes == 0 ? 1 : nBytes);
    if (!p)
        ThrowOutOfMemory();
    return p;
}

void* AllocateZeroedMemory(std::size_t nBytes)
{
    if (nBytes > MaxAllocationBytes)
        ThrowOutOfMemory();
    void* p = std::calloc(nBytes == 0 ? 1 : nBytes, 1);
    if (!p)
        ThrowOutOfMemory();
    return p;
}

void FreeMemory(void* p) noexcept
{
    std::free(p);
}

namespace Detail {

std::size_t ArrayBytes(std::size_t count, std::size_t elementSize)
{
    if (elementSize != 0 && count > MaxAllocationBytes / elementSize)
        ThrowOutOfMemory();
    return count * elementSize;
}

} // namespace Detail

} // namespace Tolvhus
