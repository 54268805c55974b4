// Storage for the working arrays of one job.
#pragma once

#include "foundation/Allocation.h"

#include <cstddef>
#include <vector>

namespace Tolvhus {

// Working arrays that grow large and live only while one job runs (tables
// of ids, sort keys, orders): a std::vector with this allocator takes a
// request of kLargeWorkBlock bytes or more as a page block, whose pages are
// made in one step and go back to the system when it is freed, instead of
// page by page from the heap, where they would stay as a hole. Smaller
// requests come from AllocateMemory.
inline constexpr std::size_t kLargeWorkBlock = std::size_t(64) << 10;

template <typename T>
struct WorkAllocator {
    using value_type = T;
    WorkAllocator() = default;
    template <typename U>
    WorkAllocator(const WorkAllocator<U>&) noexcept
    {
    }
    T* allocate(std::size_t count)
    {
        const std::size_t bytes = Detail::ArrayBytes(count, sizeof(T));
        return static_cast<T*>(bytes >= kLargeWorkBlock ? AllocatePages(bytes) : AllocateMemory(bytes));
    }
    void deallocate(T* p, std::size_t count) noexcept
    {
        const std::size_t bytes = count * sizeof(T);
        if (bytes >= kLargeWorkBlock)
            FreePages(p, bytes);
        else
            FreeMemory(p);
    }
    template <typename U>
    bool operator==(const WorkAllocator<U>&) const noexcept
    {
        return true;
    }
};

// A vector of working data (see WorkAllocator).
template <typename T>
using WorkVector = std::vector<T, WorkAllocator<T>>;

} // namespace Tolvhus
