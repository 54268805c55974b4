#include "platform/Pages.h"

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
