// Blocks of whole pages straight from the system, and the working vectors
// whose large blocks are such blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>
#include <vector>

// Under the address sanitizer, and off Linux, page blocks come from the
// heap, where the sanitizer watches their edges; so do the pools of memory
// the program builds on them.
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

namespace Tolvhus::Platform {

// A zero-filled block of whole pages, or null when memory is exhausted.
// A block of 2 MiB or more lies on huge-page bounds (its end rounded up to
// one) and asks for huge pages, which are made as they are written (a
// vector's room beyond its elements then takes no memory; a huge page
// partly written takes all its 2 MiB); the pages of a smaller block are made at
// once where `allAtOnce` is true (one step costs far less than a fault for
// every small page). Freed, the pages go back to the system at once.
// UnmapPages and ShrinkMappedPages take the byte size the block has now.
void* MapPages(std::size_t nBytes, bool allAtOnce = true) noexcept;
void UnmapPages(void* p, std::size_t nBytes) noexcept;
// Keeps the first nBytes of a block of oldBytes (nBytes <= oldBytes) and
// gives the rest back; the block does not move.
void ShrinkMappedPages(void* p, std::size_t oldBytes, std::size_t nBytes) noexcept;

// The whole pages inside [begin, begin + nBytes): the address of the first
// and the end of the last; equal where there are none (and off Linux).
std::pair<std::uintptr_t, std::uintptr_t> WholePagesWithin(const void* begin, std::size_t nBytes) noexcept;

// Working arrays that grow large and live only while one job runs (tables
// of ids and object numbers, the archive's walk list): a std::vector with this allocator
// takes a request of kLargeWorkBlock bytes or more as a page block, instead
// of page by page from the heap, where it would stay as a hole when freed.
// Smaller requests come from the heap. Exhausted memory throws
// std::bad_alloc, as for any vector.
inline constexpr std::size_t kLargeWorkBlock = std::size_t(64) << 10;

// Filled, for tables that are written whole as soon as they are made (hash
// tables cleared to empty slots): the small pages of a page block are made
// in one step, not by a fault for each page as the table is cleared.
template <typename T, bool Filled = false>
struct WorkAllocator {
    using value_type = T;
    template <typename U>
    struct rebind {
        using other = WorkAllocator<U, Filled>;
    };
    WorkAllocator() = default;
    template <typename U>
    WorkAllocator(const WorkAllocator<U, Filled>&) noexcept
    {
    }
    T* allocate(std::size_t count)
    {
        if (count > std::size_t(-1) / sizeof(T))
            throw std::bad_alloc();
        const std::size_t bytes = count * sizeof(T);
        if (bytes < kLargeWorkBlock)
            return static_cast<T*>(::operator new(bytes));
        void* const p = MapPages(bytes, Filled);
        if (!p)
            throw std::bad_alloc();
        return static_cast<T*>(p);
    }
    void deallocate(T* p, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kLargeWorkBlock)
            UnmapPages(p, bytes);
        else
            ::operator delete(p);
    }
    template <typename U>
    bool operator==(const WorkAllocator<U, Filled>&) const noexcept
    {
        return true;
    }
};

// A vector of working data (see WorkAllocator).
template <typename T>
using WorkVector = std::vector<T, WorkAllocator<T>>;

template <typename T>
using FilledWorkAllocator = WorkAllocator<T, true>;

// A table of working data written whole when made (see FilledWorkAllocator).
template <typename T>
using FilledWorkVector = std::vector<T, FilledWorkAllocator<T>>;

} // namespace Tolvhus::Platform
