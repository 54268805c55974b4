#include "foundation/Allocation.h"
#include "foundation/Exception.h"

#include <gtest/gtest.h>

#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <set>
#include <thread>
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
    // A small block, and one large enough for huge pages.
    for (const std::size_t size : {16 * page + 100, (std::size_t(3) << 20) + 100}) {
        SCOPED_TRACE(size);
        auto* block = static_cast<unsigned char*>(AllocatePages(size));
        std::memset(block, 0xAB, size);
        const std::size_t from = 100, to = 100 + 9 * page;
        const auto given = GiveBackPages(block + from, to - from);

        const auto address = reinterpret_cast<std::uintptr_t>(block);
        const std::size_t first = (address + from + page - 1) / page * page - address;
        const std::size_t end = (address + to) / page * page - address;
        ASSERT_LT(first, end);
        EXPECT_EQ(given.first + from, first);
        EXPECT_EQ(given.second + from, end);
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
}

namespace {

struct MadeRecord {
    unsigned char* p;
    std::size_t size;
    unsigned char fill;
};

// Records of sizes around the pool's steps and beyond its largest record,
// each filled with its own byte; enough of them for several blocks.
std::vector<MadeRecord> MakeRecords(int count, int salt)
{
    static const std::size_t sizes[] = {1, 16, 17, 40, 160, 216, 328, 512, 513, 4000};
    std::vector<MadeRecord> made;
    for (int i = 0; i < count; ++i) {
        const std::size_t size = sizes[i % std::size(sizes)];
        auto* p = static_cast<unsigned char*>(AllocateRecord(size));
        const auto fill = static_cast<unsigned char>((i + salt) % 251);
        std::memset(p, fill, size);
        made.push_back({p, size, fill});
    }
    return made;
}

// Every record still holds its own bytes: no two share room.
void ExpectIntact(const std::vector<MadeRecord>& made)
{
    for (const MadeRecord& m : made)
        for (std::size_t i = 0; i < m.size; ++i)
            ASSERT_EQ(m.p[i], m.fill) << "a record of " << m.size << " bytes was written over";
}

struct Pooled : CPooledRecord<Pooled> {
    int64_t values[5] = {};
};

} // namespace

TEST(Allocation, RecordsKeepTheirOwnRoomAndFreedRoomServesTheNextOfItsSize)
{
    std::vector<MadeRecord> made = MakeRecords(40000, 0);
    ExpectIntact(made);

    // Every other record freed, then as many made again, of the same sizes.
    // The pool's rooms go in steps of 16 bytes up to 512; a larger record
    // comes from the heap.
    const auto step = [](std::size_t size) { return size <= 512 ? (size + 15) / 16 : 0; };
    std::vector<MadeRecord> kept;
    std::set<std::pair<std::size_t, unsigned char*>> freed;
    for (std::size_t i = 0; i < made.size(); ++i) {
        if (i % 2 == 0) {
            kept.push_back(made[i]);
        } else {
            if (step(made[i].size) != 0)
                freed.insert({step(made[i].size), made[i].p});
            FreeRecord(made[i].p, made[i].size);
        }
    }
    std::vector<MadeRecord> again = MakeRecords(40000, 7);
    ExpectIntact(kept);
    ExpectIntact(again);
#if !defined(__SANITIZE_ADDRESS__)
    // Each freed room serves a new record of its step before any new room.
    std::size_t reused = 0;
    for (const MadeRecord& m : again)
        reused += freed.count({step(m.size), m.p});
    EXPECT_EQ(reused, freed.size()) << "freed room is not used again";
#endif
    for (const auto* list : {&kept, &again})
        for (const MadeRecord& m : *list)
            FreeRecord(m.p, m.size);

    // Records made and freed on several threads at once.
    std::vector<std::thread> threads;
    std::atomic<bool> intact{true};
    for (int t = 0; t < 4; ++t) {
        threads.emplace_back([t, &intact] {
            for (int round = 0; round < 20; ++round) {
                std::vector<MadeRecord> records = MakeRecords(500, t * 31 + round);
                for (const MadeRecord& m : records) {
                    for (std::size_t i = 0; i < m.size; ++i)
                        intact = intact && m.p[i] == m.fill;
                    FreeRecord(m.p, m.size);
                }
            }
        });
    }
    for (std::thread& thread : threads)
        thread.join();
    EXPECT_TRUE(intact);
}

TEST(Allocation, ARecordRefusedFailsWithCode1OrNullWithoutThrowing)
{
    Detail::SetRecordAllocationCheck([] { return false; });
    EXPECT_EQ(CodeOfFailure([] { AllocateRecord(40); }), 1);
    EXPECT_EQ(CodeOfFailure([] { delete new Pooled; }), 1);
    EXPECT_EQ(new (std::nothrow) Pooled, nullptr);
    Detail::SetRecordAllocationCheck(nullptr);

    std::unique_ptr<Pooled> p(new (std::nothrow) Pooled);
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->values[4], 0);
}
