#include "platform/Pages.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
#endif

namespace Tolvhus::Platform {

namespace {
#if !defined(OVL_PAGES_FROM_HEAP)
// The size of a huge page on the machines the program runs on.
constexpr std::size_t kHugePage = std::size_t(2) << 20;

std::size_t WholePages(std::size_t nBytes)
{
    static const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    return (std::max<std::size_t>(nBytes, 1) + page - 1) / page * page;
}
#endif
} // namespace

void* MapPages(std::size_t nBytes, bool allAtOnce) noexcept
{
#if defined(OVL_PAGES_FROM_HEAP)
    (void)allAtOnce;
    return std::calloc(std::max<std::size_t>(nBytes, 1), 1);
#else
    if (nBytes > SIZE_MAX - 2 * kHugePage)
        return nullptr;
    const std::size_t bytes = WholePages(nBytes);
    // A large block lies on huge-page bounds and asks for huge pages: one
    // fault, or one step of making the pages, for each 2 MiB instead of
    // each 4 KiB. Where the system makes no huge pages, it makes small ones.
    if (bytes >= kHugePage) {
        const std::size_t spare = bytes + kHugePage;
        void* const raw = mmap(nullptr, spare, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
        if (raw == MAP_FAILED)
            return nullptr;
        const auto start = reinterpret_cast<std::uintptr_t>(raw);
        const std::uintptr_t aligned = (start + kHugePage - 1) / kHugePage * kHugePage;
        if (aligned > start)
            munmap(raw, aligned - start);
        if (start + spare > aligned + bytes)
            munmap(reinterpret_cast<void*>(aligned + bytes), start + spare - aligned - bytes);
        void* const p = reinterpret_cast<void*>(aligned);
        madvise(p, bytes, MADV_HUGEPAGE);
        // The pages come at once: such a buffer is written whole right
        // away. A system without this step makes them as they are written.
        if (allAtOnce)
            madvise(p, bytes, MADV_POPULATE_WRITE);
        return p;
    }
    // The pages come at once, as above (a small block even where it need
    // not: its room beyond what is written costs little).
    void* const p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | MAP_POPULATE, -1, 0);
    return p == MAP_FAILED ? nullptr : p;
#endif
}

void UnmapPages(void* p, std::size_t nBytes) noexcept
{
#if defined(OVL_PAGES_FROM_HEAP)
    (void)nBytes;
    std::free(p);
#else
    if (p)
        munmap(p, WholePages(nBytes));
#endif
}

void ShrinkMappedPages(void* p, std::size_t oldBytes, std::size_t nBytes) noexcept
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

} // namespace Tolvhus::Platform
