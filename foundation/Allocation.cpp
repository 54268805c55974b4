/*
 * Turns failed allocations into a thrown error, and refuses sizes above MaxAllocationBytes before
 * any memory is requested. Plain blocks come from the C heap and page blocks from Platform. Small
 * records come from a shared pool, guarded by a mutex, which carves them out of page blocks;
 * larger records go to the heap. Nothing stored with a record tells which route it took, so the
 * size given on release must be the one it was made with. Defining OVL_PAGES_FROM_HEAP leaves the
 * pool out and sends every record to the heap.
 */
#include "foundation/Allocation.h"

#include "foundation/Exception.h"
#include "platform/Pages.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <mutex>
#include <utility>
#include <vector>

#if defined(__linux__)
#include <sys/mman.h>
#include <unistd.h>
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

void* AllocatePages(std::size_t nBytes)
{
    if (nBytes > MaxAllocationBytes)
        ThrowOutOfMemory();
    void* const p = Platform::MapPages(nBytes);
    if (!p)
        ThrowOutOfMemory();
    return p;
}

void ShrinkPages(void* p, std::size_t oldBytes, std::size_t nBytes) noexcept
{
    Platform::ShrinkMappedPages(p, oldBytes, nBytes);
}

void FreePages(void* p, std::size_t nBytes) noexcept
{
    Platform::UnmapPages(p, nBytes);
}

std::pair<std::size_t, std::size_t> GiveBackPages(void* begin, std::size_t nBytes) noexcept
{
#if defined(__linux__)
    const auto [first, end] = Platform::WholePagesWithin(begin, nBytes);
    // A range without one whole page and a refused madvise both count as nothing given back.
    if (end == first || madvise(reinterpret_cast<void*>(first), end - first, MADV_DONTNEED) != 0)
        return {0, 0};
    // With 4096-byte pages, 10000 bytes from address 4196 end at 14196; the whole pages span 8192
    // to 12288, so the result is {3996, 8092}.
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    return {first - start, end - start};
#else
    (void)begin;
    (void)nBytes;
    return {0, 0};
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
    // Dividing the limit avoids a product that could wrap. For 8-byte elements 536870911 passes
    // and 536870912 throws; the zero test guards the division.
    if (elementSize != 0 && count > MaxAllocationBytes / elementSize)
        ThrowOutOfMemory();
    return count * elementSize;
}

} // namespace Detail

namespace {

std::atomic<Detail::RecordAllocationCheck> g_recordAllocationCheck{nullptr};

#if !defined(OVL_PAGES_FROM_HEAP)
// Records of up to kLargestRecord bytes, in sizes of kRecordGranule bytes
// each with a list of the rooms freed, carved one after the other from the
// newest block. Records are made and freed on any thread.
class CRecordPool {
public:
    static constexpr std::size_t kRecordGranule = 16;
    static constexpr std::size_t kLargestRecord = 512;

    void* Allocate(std::size_t nBytes)
    {
        const std::size_t bytes = RoundedSize(nBytes);
        std::lock_guard<std::mutex> lock(m_mutex);
        void* p = nullptr;
        // A reference to the list head, so that taking a room updates the list itself. 40 bytes
        // round to 48 and use list 2.
        if (FreeRoom*& freed = m_freed[bytes / kRecordGranule - 1]) {
            p = std::exchange(freed, freed->Next);
        } else {
            // Both pointers start null, so the first request also lands here. A tail too short for
            // this record stays unused until Restart.
            if (std::size_t(m_end - m_next) < bytes)
                NewBlock();
            p = std::exchange(m_next, m_next + bytes);
        }
        // Counted last, so a NewBlock that throws leaves the count right.
        ++m_live;
        return p;
    }

    void Free(void* p, std::size_t nBytes) noexcept
    {
        const std::size_t bytes = RoundedSize(nBytes);
        std::lock_guard<std::mutex> lock(m_mutex);
        FreeRoom*& freed = m_freed[bytes / kRecordGranule - 1];
        // The link is written into the freed room itself, over the record's first bytes.
        freed = ::new (p) FreeRoom{freed};
        if (--m_live == 0)
            Restart();
    }

private:
    static constexpr std::size_t kBlock = std::size_t(2) << 20;

    struct FreeRoom {
        FreeRoom* Next;
    };

    static std::size_t RoundedSize(std::size_t nBytes)
    {
        // Rounds up to a whole granule: 0 gives 16, 17 gives 32, 512 stays 512.
        return (std::max<std::size_t>(nBytes, 1) + kRecordGranule - 1) / kRecordGranule * kRecordGranule;
    }

    void NewBlock()
    {
        // Reserved before the pages are mapped, so push_back cannot fail and lose the new block.
        m_blocks.reserve(m_blocks.size() + 1);
        char* const block = static_cast<char*>(AllocatePages(kBlock));
        m_blocks.push_back(block);
        m_next = block;
        m_end = block + kBlock;
    }

    // No record is left: every block but the newest goes back, and the
    // newest is carved anew.
    void Restart() noexcept
    {
        // The lists point into blocks that are about to be unmapped.
        std::fill(std::begin(m_freed), std::end(m_freed), nullptr);
        if (m_blocks.empty())
            return;
        char* const newest = m_blocks.back();
        for (std::size_t i = 0; i + 1 < m_blocks.size(); ++i)
            FreePages(m_blocks[i], kBlock);
        // Needs no allocation, as the vector already has room for one. m_end still marks the end
        // of this block.
        m_blocks.assign(1, newest);
        m_next = newest;
    }

    std::mutex m_mutex;
    FreeRoom* m_freed[kLargestRecord / kRecordGranule] = {};
    std::vector<char*> m_blocks;
    char* m_next = nullptr;
    char* m_end = nullptr;
    std::size_t m_live = 0;
};

// Never destroyed: records may still be freed while the program ends.
CRecordPool& RecordPool()
{
    static CRecordPool* const pool = new CRecordPool;
    return *pool;
}
#endif

} // namespace

void* AllocateRecord(std::size_t nBytes)
{
    // Loaded once, so the pointer tested is the one called even if another thread replaces it
    // meanwhile.
    if (const Detail::RecordAllocationCheck check = g_recordAllocationCheck.load(std::memory_order_relaxed);
        check && !check())
        ThrowOutOfMemory();
#if defined(OVL_PAGES_FROM_HEAP)
    return AllocateMemory(nBytes);
#else
    if (nBytes > CRecordPool::kLargestRecord)
        return AllocateMemory(nBytes);
    return RecordPool().Allocate(nBytes);
#endif
}

void FreeRecord(void* p, std::size_t nBytes) noexcept
{
    // Null must stop here, since the pool would write a link through it and lower its count.
    if (!p)
        return;
#if defined(OVL_PAGES_FROM_HEAP)
    (void)nBytes;
    FreeMemory(p);
#else
    if (nBytes > CRecordPool::kLargestRecord)
        FreeMemory(p);
    else
        RecordPool().Free(p, nBytes);
#endif
}

void Detail::SetRecordAllocationCheck(RecordAllocationCheck check) noexcept
{
    g_recordAllocationCheck.store(check, std::memory_order_relaxed);
}

} // namespace Tolvhus
