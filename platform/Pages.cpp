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

// The bytes a block of nBytes maps: a large block ends on a huge-page bound
// too, so that its last part is made of a huge page as well and not page
// by page (only a huge page that lies wholly inside the block can be made).
std::size_t MappedBytes(std::size_t nBytes)
{
    const std::size_t bytes = WholePages(nBytes);
    return bytes >= kHugePage ? (bytes + kHugePage - 1) / kHugePage * kHugePage : bytes;
}
#endif
} // namespace

std::pair<std::uintptr_t, std::uintptr_t> WholePagesWithin(const void* begin, std::size_t nBytes) noexcept
{
#if defined(__linux__)
    static const auto page = std::uintptr_t(sysconf(_SC_PAGESIZE));
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    const std::uintptr_t first = (start + page - 1) / page * page;
    const std::uintptr_t end = (start + nBytes) / page * page;
    if (begin && page != 0 && end > first)
        return {first, end};
#else
    (void)begin;
    (void)nBytes;
#endif
    return {0, 0};
}

void* MapPages(std::size_t nBytes, bool allAtOnce) noexcept
{
#if defined(OVL_PAGES_FROM_HEAP)
    (void)allAtOnce;
    return std::calloc(std::max<std::size_t>(nBytes, 1), 1);
#else
    if (nBytes > SIZE_MAX - 3 * kHugePage)
        return nullptr;
    const std::size_t bytes = MappedBytes(nBytes);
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
        // Huge pages are made as they are written, one fault a 2 MiB: made
        // all at once beforehand they cost as much, and more where part of
        // the block is never written.
        madvise(p, bytes, MADV_HUGEPAGE);
        return p;
    }
    // Small pages come at once where asked: one step costs far less than a
    // fault for every page (the room beyond what is written costs little).
    const int populate = allAtOnce ? MAP_POPULATE : 0;
    void* const p = mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS | populate, -1, 0);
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
        munmap(p, MappedBytes(nBytes));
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
    // The block keeps the bytes its new size maps; the pages of them beyond
    // the new size go back to the system all the same.
    const std::size_t used = WholePages(nBytes);
    const std::size_t kept = MappedBytes(nBytes);
    const std::size_t had = MappedBytes(oldBytes);
    if (had > kept)
        munmap(static_cast<char*>(p) + kept, had - kept);
    if (std::min(had, kept) > used)
        madvise(static_cast<char*>(p) + used, std::min(had, kept) - used, MADV_DONTNEED);
#endif
}

} // namespace Tolvhus::Platform
