#include "platform/PageRanges.h"

#include "platform/Pages.h"

#include <algorithm>
#include <cstdint>

#if defined(__linux__)
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <unistd.h>
#endif

namespace Tolvhus::Platform {

namespace {
#if defined(__linux__) && !defined(OVL_PAGES_FROM_HEAP)
// The ranges a system call takes at most.
constexpr std::size_t kRangesAStep = 1024;

// A process file descriptor of the program itself, for giving back many
// ranges in one call; -1 where the system has none.
int OwnProcess()
{
#if defined(SYS_pidfd_open) && defined(SYS_process_madvise)
    static const int fd = int(syscall(SYS_pidfd_open, getpid(), 0));
    return fd;
#else
    return -1;
#endif
}

// Gives the ranges back in one call; false where the system does not take
// this advice for many ranges at once (older systems take it for other
// processes' pages only, or not at all).
bool GiveBackAtOnce(const std::pair<void*, std::size_t>* ranges, std::size_t count)
{
#if defined(SYS_pidfd_open) && defined(SYS_process_madvise)
    static bool refused = false;
    const int fd = OwnProcess();
    if (refused || fd < 0)
        return false;
    iovec vectors[kRangesAStep];
    std::size_t total = 0;
    for (std::size_t i = 0; i < count; ++i) {
        vectors[i].iov_base = ranges[i].first;
        vectors[i].iov_len = ranges[i].second;
        total += ranges[i].second;
    }
    const long done = syscall(SYS_process_madvise, fd, vectors, count, MADV_DONTNEED, 0u);
    if (done < 0 || std::size_t(done) != total) {
        // Given back in part or not at all: the rest one range at a time.
        refused = done < 0;
        return false;
    }
    return true;
#else
    (void)ranges;
    (void)count;
    return false;
#endif
}
#endif
} // namespace

std::pair<std::size_t, std::size_t> CPageRanges::Add(void* begin, std::size_t nBytes)
{
#if defined(__linux__) && !defined(OVL_PAGES_FROM_HEAP)
    const auto [first, end] = WholePagesWithin(begin, nBytes);
    if (end == first)
        return {0, 0};
    const auto start = reinterpret_cast<std::uintptr_t>(begin);
    m_ranges.emplace_back(reinterpret_cast<void*>(first), std::size_t(end - first));
    m_nPendingBytes += end - first;
    return {first - start, end - start};
#else
    (void)begin;
    (void)nBytes;
    return {0, 0};
#endif
}

void CPageRanges::GiveBack() noexcept
{
#if defined(__linux__) && !defined(OVL_PAGES_FROM_HEAP)
    for (std::size_t from = 0; from < m_ranges.size(); from += kRangesAStep) {
        const std::size_t count = std::min(kRangesAStep, m_ranges.size() - from);
        if (GiveBackAtOnce(m_ranges.data() + from, count))
            continue;
        for (std::size_t i = from; i < from + count; ++i)
            madvise(m_ranges[i].first, m_ranges[i].second, MADV_DONTNEED);
    }
#endif
    Forget();
}

void CPageRanges::Forget() noexcept
{
    m_ranges.clear();
    m_nPendingBytes = 0;
}

} // namespace Tolvhus::Platform
