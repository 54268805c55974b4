/*
 * Pins down how the two array templates store, grow and release their elements. CArray grows only
 * to the count it needs, and its class elements are constructed and destroyed as the count
 * changes. CPointerArray has its own growth steps, keeps null in unused slots and deletes the
 * objects pointed to only when asked. Tracked and Object keep static tallies that outlive a test,
 * so each test that reads one resets it first.
 */
#include "foundation/Array.h"

#include <gtest/gtest.h>

#include <QString>

using namespace Tolvhus;

namespace {

// Counts live objects so that leaks and double destruction show.
struct Tracked {
    static inline int s_live = 0;
    int m_value = 7;
    Tracked() { ++s_live; }
    explicit Tracked(int v) : m_value(v) { ++s_live; }
    Tracked(const Tracked& o) : m_value(o.m_value) { ++s_live; }
    Tracked(Tracked&& o) noexcept : m_value(o.m_value) { ++s_live; }
    Tracked& operator=(const Tracked&) = default;
    ~Tracked() { --s_live; }
};

struct Object {
    static inline int s_deleted = 0;
    virtual ~Object() { ++s_deleted; }
};

} // namespace

TEST(Array, AddGrowsByExactlyOneAndOutOfRangeYieldsDefault)
{
    CArray<int> a;
    EXPECT_EQ(a.GetData(), nullptr);
    for (int i = 1; i <= 3; ++i) {
        a.Add(i * 10);
        EXPECT_EQ(a.GetCapacity(), uint32_t(i));
    }
    EXPECT_EQ(a.GetCount(), 3u);
    EXPECT_EQ(a[2], 30);
    EXPECT_EQ(a.GetAt(3), 0);
    EXPECT_EQ(a.GetAt(-1), 0);

    // A write outside the count is not seen by later reads.
    a[5] = 99;
    EXPECT_EQ(a[5], 0);
    EXPECT_EQ(a.GetCount(), 3u);
    const CArray<int>& ca = a;
    EXPECT_EQ(ca[5], 0);
}

TEST(Array, AddOfOwnElementSurvivesGrowth)
{
    CArray<QString> a;
    a.Add(QStringLiteral("first"));
    // The argument refers to an element inside the buffer that this call has to replace, because
    // capacity equals count after each Add. The value must be taken before the old storage is
    // released.
    a.Add(a[0]);
    a.Add(a[1]);
    ASSERT_EQ(a.GetCount(), 3u);
    EXPECT_EQ(a[2], QStringLiteral("first"));
}

TEST(Array, AppendGrowsToExactCount)
{
    CArray<char16_t> a;
    const char16_t text[] = u"abcdef";
    a.Append(text, 3);
    EXPECT_EQ(a.GetCapacity(), 3u);
    a.Append(text + 3, 3);
    EXPECT_EQ(a.GetCapacity(), 6u);
    EXPECT_EQ(QStringView(a.GetData(), a.GetCount()), u"abcdef");
    // The buffer is full at 6, so the source pointer would go stale if the old block were freed
    // before its two characters are copied.
    a.Append(a.GetData(), 2); // from its own buffer
    EXPECT_EQ(QStringView(a.GetData(), a.GetCount()), u"abcdefab");
}

TEST(Array, SizedConstructorAndSetSize)
{
    CArray<char16_t> empty(0);
    EXPECT_NE(empty.GetData(), nullptr);
    EXPECT_EQ(empty.GetCount(), 0u);
    EXPECT_EQ(empty.GetCapacity(), 1u);
    EXPECT_EQ(empty.GetData()[0], 0);

    CArray<Byte8> bytes(4);
    EXPECT_EQ(bytes.GetCount(), 4u);
    for (Byte8 b : bytes)
        EXPECT_EQ(b, 0);

    CArray<int> a;
    a.SetSize(0);
    EXPECT_EQ(a.GetCapacity(), 1u);
    EXPECT_EQ(a.GetCount(), 0u);
    a.SetSize(3);
    EXPECT_EQ(a.GetCapacity(), 3u);
    a[0] = 1;
    a[1] = 2;
    a[2] = 3;
    a.SetSize(2); // within capacity: keeps the elements
    EXPECT_EQ(a.GetCapacity(), 3u);
    EXPECT_EQ(a[1], 2);
    a.SetSize(3); // the re-exposed element is zero, not stale
    EXPECT_EQ(a[2], 0);
    a.SetSize(5); // too small: exactly n, old elements kept
    EXPECT_EQ(a.GetCapacity(), 5u);
    EXPECT_EQ(a[0], 1);
    EXPECT_EQ(a[4], 0);
    // With true the old elements are discarded: the capacity of 5 stays, but a[0] reads 0 instead
    // of 1.
    a.SetSize(4, true);
    EXPECT_EQ(a.GetCapacity(), 5u);
    EXPECT_EQ(a[0], 0);
}

TEST(Array, ClassElementsAreConstructedAndDestroyedOnce)
{
    Tracked::s_live = 0;
    {
        CArray<Tracked> a; // holds one default element of its own
        // Taken after construction, so the array's own default element is part of the baseline and
        // later checks count only stored elements.
        const int base = Tracked::s_live;
        a.SetSize(0);
        EXPECT_EQ(a.GetCapacity(), 1u);
        EXPECT_EQ(a.GetCount(), 0u);
        a.Add(Tracked(1));
        a.Add(Tracked(2));
        a.SetSize(4);
        EXPECT_EQ(Tracked::s_live, base + 4);
        EXPECT_EQ(a[1].m_value, 2);
        EXPECT_EQ(a[3].m_value, 7);
        a.SetSize(1);
        EXPECT_EQ(Tracked::s_live, base + 1);
        a.SetSize(2, true);
        EXPECT_EQ(a[0].m_value, 7);
        CArray<Tracked> b = a;
        // Two elements in each array make 4, and the default element that b holds is the fifth.
        EXPECT_EQ(Tracked::s_live, base + 4 + 1); // b's default element too
        // b has to give up its two copies before it takes over a's elements; the final count of 0
        // would expose copies left undestroyed.
        b.MoveFrom(a);
        EXPECT_EQ(a.GetData(), nullptr);
        EXPECT_EQ(b.GetCount(), 2u);
    }
    EXPECT_EQ(Tracked::s_live, 0);
}

TEST(Array, AssignmentAndMove)
{
    CArray<QString> a;
    a.Add(QStringLiteral("x"));
    a.Add(QStringLiteral("y"));
    a.Add(QStringLiteral("z"));
    // Leaves 2 elements in a capacity of 3, so the copy's capacity of 2 shows that assignment
    // allocates for the count, not for the source's capacity.
    a.SetSize(2);

    CArray<QString> b;
    b = a;
    EXPECT_EQ(b.GetCount(), 2u);
    EXPECT_EQ(b.GetCapacity(), 2u);
    EXPECT_EQ(b[1], QStringLiteral("y"));
    b = b;
    EXPECT_EQ(b.GetCount(), 2u);

    CArray<QString> empty;
    b = empty;
    EXPECT_EQ(b.GetData(), nullptr);
    EXPECT_EQ(b.GetCount(), 0u);
    EXPECT_EQ(b.GetCapacity(), 0u);

    b.MoveFrom(a);
    EXPECT_EQ(b[0], QStringLiteral("x"));
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetCapacity(), 0u);
    b.MoveFrom(b);
    EXPECT_EQ(b.GetCount(), 2u);
}

TEST(Array, FailedGrowthLeavesArrayUnchanged)
{
    CArray<int> a;
    a.Add(5);
    try {
        // 4294967295 elements of 4 bytes need 17179869180 bytes, so the request is refused while
        // the array still holds its old element and counts.
        a.SetSize(UINT32_MAX); // more than 32 bits of bytes
        FAIL() << "no exception";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::OutOfMemory);
    }
    EXPECT_EQ(a.GetCount(), 1u);
    EXPECT_EQ(a.GetCapacity(), 1u);
    EXPECT_EQ(a[0], 5);
}

TEST(PointerArray, GrowsFrom8To2nPlus2WithNullSlots)
{
    int objects[20];
    CPointerArray<int> a;
    EXPECT_EQ(a.GetCapacity(), 0u);
    a.Add(&objects[0]);
    EXPECT_EQ(a.GetCapacity(), 8u);
    for (int i = 1; i < 9; ++i)
        a.Add(&objects[i]);
    EXPECT_EQ(a.GetCapacity(), 18u);
    EXPECT_EQ(a.GetCount(), 9u);
    // Reads the raw buffer because operator[] gives null past the count, whatever the slot holds.
    for (uint32_t i = 9; i < 18; ++i)
        EXPECT_EQ(a.GetData()[i], nullptr);
    // Null pointers count as elements: ten more make 19, one too many for 18 slots, so capacity
    // becomes 2 * 18 + 2 = 38.
    for (int i = 9; i < 19; ++i)
        a.Add(nullptr);
    EXPECT_EQ(a.GetCapacity(), 38u);
    EXPECT_EQ(a[8], &objects[8]);
    EXPECT_EQ(a[19], nullptr);
    EXPECT_EQ(a[-1], nullptr);
    EXPECT_EQ(a[1000], nullptr);

    a.SetAt(1000, &objects[0]); // ignored
    EXPECT_EQ(a.GetCount(), 19u);
    a.SetAt(1, &objects[5]);
    EXPECT_EQ(a[1], &objects[5]);
}

TEST(PointerArray, SetAtGrowAndInsertAt)
{
    int x = 0, y = 0, z = 0;
    CPointerArray<int> a;
    a.SetAtGrow(5, &x);
    EXPECT_EQ(a.GetCount(), 6u);
    EXPECT_EQ(a.GetCapacity(), 8u);
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(a[i], nullptr);
    EXPECT_EQ(a[5], &x);
    // Index 20 needs 21 slots; 18 is still too few, so the growth rule is applied twice in one
    // call.
    a.SetAtGrow(20, &y); // grows by the rule: 8, 18, 38
    EXPECT_EQ(a.GetCount(), 21u);
    EXPECT_EQ(a.GetCapacity(), 38u);

    CPointerArray<int> fresh;
    fresh.InsertAt(0, &x);
    EXPECT_EQ(fresh.GetCount(), 1u);
    EXPECT_EQ(fresh.GetCapacity(), 8u);

    CPointerArray<int> three;
    three.Add(&x);
    three.Add(&y);
    three.Add(&z);
    three.InsertAt(7, &x);
    EXPECT_EQ(three.GetCount(), 3u);
    three.InsertAt(1, &z);
    EXPECT_EQ(three.GetCount(), 4u);
    EXPECT_EQ(three[0], &x);
    EXPECT_EQ(three[1], &z);
    EXPECT_EQ(three[2], &y);
    EXPECT_EQ(three[3], &z);
    three.InsertAt(4, &y); // at the count: appends
    EXPECT_EQ(three[4], &y);

    // Inserting into a full array: before, new, rest, in 2n + 2 slots.
    CPointerArray<int> full;
    // SetSize allocates exactly 3 slots, not the usual first 8, which makes the array full for the
    // insert below.
    full.SetSize(3);
    full.SetAt(0, &x);
    full.SetAt(1, &y);
    full.SetAt(2, &z);
    EXPECT_EQ(full.GetCapacity(), 3u);
    full.InsertAt(1, &z);
    EXPECT_EQ(full.GetCapacity(), 8u);
    ASSERT_EQ(full.GetCount(), 4u);
    EXPECT_EQ(full[0], &x);
    EXPECT_EQ(full[1], &z);
    EXPECT_EQ(full[2], &y);
    EXPECT_EQ(full[3], &z);
}

TEST(PointerArray, RemoveTakesFirstOccurrenceOnly)
{
    int x = 0, y = 0;
    CPointerArray<int> a;
    a.Add(&x);
    a.Add(&y);
    a.Add(&x);
    a.Remove(&x);
    ASSERT_EQ(a.GetCount(), 2u);
    EXPECT_EQ(a[0], &y);
    EXPECT_EQ(a[1], &x);
    // Later pointers move down by one, and the slot vacated at the end must not keep a stale copy
    // of &x.
    EXPECT_EQ(a.GetData()[2], nullptr);
    int absent = 0;
    a.Remove(&absent);
    EXPECT_EQ(a.GetCount(), 2u);
}

TEST(PointerArray, DeleteAllDeletesRemoveAllDoesNot)
{
    Object::s_deleted = 0;
    // Lives on the stack, so RemoveAll may only forget it. Its own destructor raises the tally
    // after the last check.
    Object keep;
    CPointerArray<Object> a;
    a.Add(new Object);
    a.Add(nullptr);
    a.Add(new Object);
    a.DeleteAll();
    EXPECT_EQ(Object::s_deleted, 2);
    EXPECT_EQ(a.GetCount(), 0u);
    EXPECT_EQ(a.GetCapacity(), 8u);

    a.Add(&keep);
    a.RemoveAll();
    EXPECT_EQ(Object::s_deleted, 2);
    EXPECT_EQ(a.GetData()[0], nullptr);
}
