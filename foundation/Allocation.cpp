#include "foundation/Allocation.h"

#include "foundation/Exception.h"

#include <algorithm>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

// Under the address sanitizer page blocks come from the heap, where it
// watches their edges.
#if defined(__SANITIZE_ADDRESS__)
#define OVL_PAGES_FROM_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define OVL_PAGES_FROM_HEAP 1
#endif
#endif
#if !defined(__linux__)
#define OVL_PAGES_FROM_HEAP 1
#endif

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

namespace {
#if defined(__linux__)
std::uintptr_t PageSize()
{
    static const auto size = std::uintptr_t(sysconf(_SC_PAGESIZE));
    return size;
}
#endif

#if !defined(OVL_PAGES_FROM_HEAP)
std::size_t WholePages(std::size_t nBytes)
{
    const std::uintptr_t page = PageSize();
    return (std::max<std::size_t>(nBytes, 1) + page - 1) / page * page;
}
#endif
} // namespace

void* AllocatePages(std::size_t nBytes)
{
#if defined(OVL_PAGES_FROM_HEAP)
    return AllocateMemory(nBytes);
#else
    if (nBytes > MaxAllocationBytes)
        ThrowOutOfMemory();
    // The pages come at once: such a buffer is written whole right away,
    // and one call costs less than a fault for every page.
    void* p = mmap(nullptr, WholePages(nBytes), PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    if (p == MAP_FAILED)
        ThrowOutOfMemory();
    return p;
#endif
}

void ShrinkPages(void* p, std::size_t oldBytes, std::size_t nBytes) noexcept
{
#if defined(OVL_PAGES_FROM_HEAP)
    (void)p;
    (void)oldBytes;
    (void)nBytes;
#else
    if (!p || nBytes >= oldBytes)
        return;
    const std::size_t kept = WholePages(nBytes);
    const std::size_t had = WholePages(oldBytes);
    if (had > kept)
        munmap(static_cast<char*>(p) + kept, had - kept);
#endif
}

void FreePages(void* p, std::size_t nBytes) noexcept
{
#if defined(OVL_PAGES_FROM_HEAP)
    (void)nBytes;
    FreeMemory(p);
#else
    if (p)
        munmap(p, WholePages(nBytes));
#endif
}

void GiveBackPages(void* begin, std::size_t nBytes) noexcept
{
#if defined(__linux__)
    const std::uintptr_t pageSize = PageSize();
    if (!begin || pageSize == 0)
        return;
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + pageSize - 1) / pageSize * pageSize;
    const std::uintptr_t end = (start + nBytes) / pageSize * pageSize;
    if (end > first)
        madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED);
#else
    (void)begin;
    (void)nBytes;
#endif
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
