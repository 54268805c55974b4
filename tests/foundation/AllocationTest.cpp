#include "foundation/Allocation.h"
#include "foundation/Exception.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

using namespace Tolvhus;

namespace {

template <typename F>
int32_t CodeOfFailure(F&& f)
{
    try {
        f();
    } catch (const CException& e) {
        EXPECT_EQ(e.GetLength(), 0);
        return e.GetCode();
    }
    return -1;
}

struct Twelve {
    uint32_t a, b, c;
};

} // namespace

TEST(Allocation, CountsWhoseByteSizeExceeds32BitsFailWithCode1)
{
    // The first count of each element size whose byte size does not fit.
    EXPECT_EQ(CodeOfFailure([] { AllocateArray<char16_t>(2147483648u); }), 1);
    EXPECT_EQ(CodeOfFailure([] { AllocateZeroedArray<char16_t>(2147483648u); }), 1);
    EXPECT_EQ(CodeOfFailure([] { AllocateArray<uint32_t>(1073741824u); }), 1);
    EXPECT_EQ(CodeOfFailure([] { AllocateZeroedArray<uint32_t>(1073741824u); }), 1);
    EXPECT_EQ(CodeOfFailure([] { AllocateArray<uint64_t>(536870912u); }), 1);
    EXPECT_EQ(CodeOfFailure([] { AllocZeroedArray8<uint64_t>(536870912u); }), 1);
    EXPECT_EQ(CodeOfFailure([] { AllocateZeroedArray<Twelve>(357913942u); }), 1);
    EXPECT_EQ(CodeOfFailure([] { AllocateMemory(std::size_t(1) << 32); }), 1);
    EXPECT_EQ(CodeOfFailure([] { AllocateZeroedArray(std::size_t(1) << 32); }), 1);
    EXPECT_EQ(CodeOfFailure([] { AllocatePages(std::size_t(1) << 32); }), 1);
    // A count that would wrap around to a small size is refused, not wrapped.
    EXPECT_EQ(CodeOfFailure([] { AllocateArray<uint32_t>((std::size_t(1) << 62) + 1); }), 1);
}

TEST(Allocation, ZeroCountGivesUsableBlockAndZeroedStorageIsZero)
{
    void* empty = AllocateMemory(0);
    ASSERT_NE(empty, nullptr);
    FreeMemory(empty);

    uint32_t* zeroed = AllocateZeroedArray<uint32_t>(1000);
    for (int i = 0; i < 1000; ++i)
        ASSERT_EQ(zeroed[i], 0u);
    FreeMemory(zeroed);

    unsigned char* bytes = AllocateZeroedArray(17);
    for (int i = 0; i < 17; ++i)
        ASSERT_EQ(bytes[i], 0);
    FreeMemory(bytes);
}

TEST(AllocationDeathTest, ExhaustedHeapThrowsCode1)
{
    // In a child process with a small address space limit, a large request
    // that fits in 32 bits fails for real.
#if defined(__SANITIZE_ADDRESS__)
    GTEST_SKIP() << "the address sanitizer needs more address space than the limit allows";
#endif
    auto child = [] {
        rlimit limit{256u << 20, 256u << 20};
        setrlimit(RLIMIT_AS, &limit);
        int code = -1;
        try {
            AllocateMemory(std::size_t(1) << 31);
        } catch (const CException& e) {
            code = e.GetLength() == 0 ? e.GetCode() : -2;
        }
        std::_Exit(code == 1 ? 0 : 3);
    };
    EXPECT_EXIT(child(),
        ::testing::ExitedWithCode(0), "");
}

// Whole pages inside a range go back to the system and read as zeros; the
// bytes of pages the range only partly covers stay. A shrunk block keeps its
// first bytes.
TEST(Allocation, PagesGivenBackAreWholePagesInsideTheRange)
{
    const auto page = std::size_t(sysconf(_SC_PAGESIZE));
    const std::size_t size = 16 * page + 100;
    auto* block = static_cast<unsigned char*>(AllocatePages(size));
    std::memset(block, 0xAB, size);
    const std::size_t from = 100, to = 100 + 9 * page;
    GiveBackPages(block + from, to - from);

    const auto address = reinterpret_cast<std::uintptr_t>(block);
    const std::size_t first = (address + from + page - 1) / page * page - address;
    const std::size_t end = (address + to) / page * page - address;
    ASSERT_LT(first, end);
    std::vector<unsigned char> resident((end - first) / page);
    ASSERT_EQ(mincore(block + first, end - first, resident.data()), 0);
    for (const unsigned char r : resident)
        EXPECT_EQ(r & 1, 0) << "a page given back is still resident";
    for (std::size_t i = 0; i < size; ++i) {
        const bool inside = i >= first && i < end;
        ASSERT_EQ(block[i], inside ? 0 : 0xAB) << i;
    }

    ShrinkPages(block, size, 3 * page + 5);
    for (std::size_t i = 0; i < 3 * page + 5; ++i)
        ASSERT_EQ(block[i], (i >= first && i < end) ? 0 : 0xAB) << i;
    FreePages(block, 3 * page + 5);
}
