#include "platform/Pages.h"
#include "platform/PageRanges.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <vector>

using namespace Tolvhus::Platform;

// A working vector keeps its elements as it grows from heap memory to page
// blocks and to blocks of huge pages; a page block it lets go of is no
// longer mapped (the heap would keep it as a hole).
TEST(Pages, WorkVectorsKeepTheirElementsAndGiveLargeBlocksBack)
{
    WorkVector<uint32_t> numbers;
    for (uint32_t i = 0; i < (1u << 20); ++i) {
        numbers.push_back(i * 2654435761u);
        if (i == 100 || i == 100000) {
            ASSERT_TRUE(std::all_of(numbers.begin(), numbers.end(), [n = 0u](uint32_t v) mutable {
                return v == n++ * 2654435761u;
            }));
        }
    }
    for (uint32_t i = 0; i < numbers.size(); ++i)
        ASSERT_EQ(numbers[i], i * 2654435761u) << i;
#if !defined(OVL_PAGES_FROM_HEAP)
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    void* const block = numbers.data();
    const std::size_t bytes = numbers.capacity() * sizeof(uint32_t);
    ASSERT_GE(bytes, kLargeWorkBlock);
    std::vector<unsigned char> resident((bytes + page - 1) / page);
    ASSERT_EQ(mincore(block, bytes, resident.data()), 0);
    numbers = WorkVector<uint32_t>();
    errno = 0;
    EXPECT_EQ(mincore(block, bytes, resident.data()), -1);
    EXPECT_EQ(errno, ENOMEM) << "the block freed is still mapped";
#endif
}

#if !defined(OVL_PAGES_FROM_HEAP)
// A large block maps up to the next huge-page bound, so that its last part
// can be a huge page too; shrunk, it keeps its first bytes and takes no
// memory beyond them; freed, nothing of it stays mapped.
TEST(Pages, LargeBlocksEndOnAHugePageBoundAndGoBackWhole)
{
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t huge = std::size_t(2) << 20;
    const std::size_t size = huge + 3 * page + 5;
    auto* const block = static_cast<unsigned char*>(MapPages(size, false));
    ASSERT_NE(block, nullptr);
    std::vector<unsigned char> resident(2 * huge / page);
    EXPECT_EQ(mincore(block, 2 * huge, resident.data()), 0) << "the block ends before the huge-page bound";
    std::fill(block, block + size, 0x5A);

    const std::size_t smaller = huge + page + 10;
    ShrinkMappedPages(block, size, smaller);
    EXPECT_TRUE(std::all_of(block, block + smaller, [](unsigned char b) { return b == 0x5A; }));
    ASSERT_EQ(mincore(block, 2 * huge, resident.data()), 0);
    EXPECT_EQ(resident[huge / page + 2] & 1, 0) << "a page beyond the new size still takes memory";
    EXPECT_EQ(block[huge + 2 * page], 0);

    UnmapPages(block, smaller);
    errno = 0;
    EXPECT_EQ(mincore(block, page, resident.data()), -1);
    EXPECT_EQ(mincore(block + huge + 3 * page, page, resident.data()), -1);
    EXPECT_EQ(errno, ENOMEM) << "part of the block freed is still mapped";
}

// Ranges noted are given back together: their whole pages read as zeros
// and take no memory, the bytes around them on partly covered pages keep
// their values, and ranges forgotten are never given back.
TEST(Pages, RangesNotedGoBackTogetherAndOnlyTheirWholePages)
{
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t pages = 64;
    auto* const block = static_cast<unsigned char*>(MapPages(pages * page));
    ASSERT_NE(block, nullptr);
    std::fill(block, block + pages * page, 0xA5);
    const auto resident = [&](std::size_t p) {
        unsigned char in = 0;
        EXPECT_EQ(mincore(block + p * page, page, &in), 0);
        return (in & 1) != 0;
    };

    CPageRanges ranges;
    // Pages 2 .. 4 whole, with parts of pages 1 and 5; pages 10 .. 19
    // exactly; nothing whole inside the third.
    using Offsets = std::pair<std::size_t, std::size_t>;
    EXPECT_EQ(ranges.Add(block + page + 10, 4 * page), Offsets(page - 10, 4 * page - 10));
    EXPECT_EQ(ranges.Add(block + 10 * page, 10 * page), Offsets(0, 10 * page));
    EXPECT_EQ(ranges.Add(block + 30 * page + 1, page), Offsets(0, 0));
    EXPECT_EQ(ranges.PendingBytes(), 13 * page);
    // Noted, nothing is given back yet.
    EXPECT_TRUE(resident(3));
    EXPECT_EQ(block[3 * page], 0xA5);
    ranges.GiveBack();
    EXPECT_EQ(ranges.PendingBytes(), 0u);
    for (std::size_t p = 0; p < pages; ++p) {
        const bool gone = (p >= 2 && p < 5) || (p >= 10 && p < 20);
        SCOPED_TRACE(p);
        EXPECT_EQ(resident(p), !gone);
        const unsigned char* bytes = block + p * page;
        EXPECT_TRUE(std::all_of(bytes, bytes + page, [&](unsigned char b) { return b == (gone ? 0 : 0xA5); }));
    }

    ranges.Add(block + 40 * page, 4 * page);
    ranges.Forget();
    ranges.GiveBack();
    EXPECT_TRUE(resident(41));
    EXPECT_EQ(block[41 * page], 0xA5);
    UnmapPages(block, pages * page);
}
#endif
