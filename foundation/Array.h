// The program's own array templates: CArray holds values, CPointerArray holds
// pointers to objects it does not own. Element access by index is total: an
// index outside the count yields a default element (CArray) or null
// (CPointerArray), and a write through such an access changes nothing that a
// later read sees. All storage comes from the allocation functions, so an
// exhausted heap shows as CException code 1, and every operation builds its
// new buffer completely before the old one is released: a failure leaves the
// array as it was.
#pragma once

#include "foundation/Allocation.h"
#include "foundation/Exception.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <new>
#include <type_traits>
#include <utility>

namespace Tolvhus {

// A raw byte of a file or picture.
enum Byte8 : uint8_t {};

template <typename T>
class CArray {
public:
    using value_type = T;

    CArray() = default;

    // A buffer of max(n, 1) zero-filled (plain types) or default-constructed
    // elements; the count is n.
    explicit CArray(uint32_t n)
    {
        T* buffer = NewBuffer(n == 0 ? 1 : n);
        if constexpr (!kPlain) {
            try {
                ConstructDefault(buffer, n);
            } catch (...) {
                FreeMemory(buffer);
                throw;
            }
        }
        m_pBuffer = buffer;
        m_nCapacity = n == 0 ? 1 : n;
        m_nCount = n;
    }

    CArray(const CArray& other) { CopyFrom(other); }
    CArray(CArray&& other) noexcept { TakeOver(other); }

    CArray& operator=(const CArray& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    CArray& operator=(CArray&& other) noexcept
    {
        MoveFrom(other);
        return *this;
    }

    virtual ~CArray() { Release(); }

    // Appends a copy; the capacity grows to exactly count + 1 when full.
    // The element may be one of this array's own.
    void Add(const T& element) { Append(&element, 1); }

    // Appends copies of n elements; when needed the capacity becomes exactly
    // count + n. The elements may be this array's own.
    void Append(const T* elements, uint32_t n)
    {
        if (n == 0)
            return;
        if (m_nCapacity - m_nCount >= n && m_pBuffer) {
            CopyConstruct(m_pBuffer + m_nCount, elements, n);
            m_nCount += n;
            return;
        }
        const uint32_t newCapacity = GrownCount(n);
        T* buffer = NewBuffer(newCapacity);
        try {
            CopyConstruct(buffer + m_nCount, elements, n);
        } catch (...) {
            FreeMemory(buffer);
            throw;
        }
        Relocate(buffer, m_pBuffer, m_nCount);
        FreeMemory(m_pBuffer);
        m_pBuffer = buffer;
        m_nCapacity = newCapacity;
        m_nCount += n;
    }

    // Sets the count to n. With zeroFill every element is zero (plain types)
    // or newly default-constructed; otherwise the existing elements stay and
    // new ones are zero or default-constructed. A buffer that is too small is
    // replaced by one of exactly n elements; an array without a buffer gets
    // one of max(n, 1).
    void SetSize(uint32_t n, bool zeroFill = false)
    {
        if (m_pBuffer && m_nCapacity >= n) {
            if constexpr (kPlain) {
                if (zeroFill)
                    std::memset(static_cast<void*>(m_pBuffer), 0, sizeof(T) * n);
                else if (n > m_nCount)
                    std::memset(static_cast<void*>(m_pBuffer + m_nCount), 0, sizeof(T) * (n - m_nCount));
                m_nCount = n;
            } else {
                if (zeroFill) {
                    Destroy(m_pBuffer, m_nCount);
                    m_nCount = 0;
                }
                if (n < m_nCount) {
                    Destroy(m_pBuffer + n, m_nCount - n);
                    m_nCount = n;
                } else if (n > m_nCount) {
                    ConstructDefault(m_pBuffer + m_nCount, n - m_nCount);
                    m_nCount = n;
                }
            }
            return;
        }

        const uint32_t newCapacity = n == 0 ? 1 : n;
        T* buffer = NewBuffer(newCapacity);
        const uint32_t kept = (m_pBuffer && !zeroFill) ? m_nCount : 0;
        if constexpr (!kPlain) {
            try {
                ConstructDefault(buffer + kept, n - kept);
            } catch (...) {
                FreeMemory(buffer);
                throw;
            }
        }
        if (kept > 0)
            Relocate(buffer, m_pBuffer, kept);
        else
            Destroy(m_pBuffer, m_nCount);
        FreeMemory(m_pBuffer);
        m_pBuffer = buffer;
        m_nCapacity = newCapacity;
        m_nCount = n;
    }

    // Element i, or the default element when i is outside the count. Writes
    // through the default element are forgotten at the next such access.
    T& GetAt(int64_t i)
    {
        if (m_pBuffer && i >= 0 && i < m_nCount)
            return m_pBuffer[i];
        m_default = T();
        return m_default;
    }

    const T& GetAt(int64_t i) const
    {
        if (m_pBuffer && i >= 0 && i < m_nCount)
            return m_pBuffer[i];
        return DefaultElement();
    }

    T& operator[](int64_t i) { return GetAt(i); }
    const T& operator[](int64_t i) const { return GetAt(i); }

    uint32_t GetCount() const { return m_nCount; }
    uint32_t GetCapacity() const { return m_nCapacity; }
    bool IsEmpty() const { return m_nCount == 0; }

    // The buffer (null until the first allocation).
    T* GetData() { return m_pBuffer; }
    const T* GetData() const { return m_pBuffer; }

    T* begin() { return m_pBuffer; }
    T* end() { return m_pBuffer + m_nCount; }
    const T* begin() const { return m_pBuffer; }
    const T* end() const { return m_pBuffer + m_nCount; }

    // Takes over the other array's buffer, count and capacity; the other is
    // left without a buffer. Moving from itself does nothing.
    void MoveFrom(CArray& other) noexcept
    {
        if (this == &other)
            return;
        Release();
        TakeOver(other);
    }

    // The default element that reads outside the count yield.
    static const T& DefaultElement()
    {
        static const T s_default{};
        return s_default;
    }

private:
    // Plain element types are zero-filled and moved by copying their bytes;
    // all others are constructed, copied and destroyed as objects.
    static constexpr bool kPlain = std::is_trivial_v<T>;

    static T* NewBuffer(uint32_t n)
    {
        return kPlain ? AllocateZeroedArray<T>(n) : AllocateArray<T>(n);
    }

    uint32_t GrownCount(uint32_t n) const
    {
        const uint64_t wanted = uint64_t(m_nCount) + n;
        if (wanted > UINT32_MAX)
            ThrowOutOfMemory();
        return static_cast<uint32_t>(wanted);
    }

    static void ConstructDefault(T* p, uint32_t n)
    {
        uint32_t i = 0;
        try {
            for (; i < n; ++i)
                new (p + i) T();
        } catch (...) {
            Destroy(p, i);
            throw;
        }
    }

    static void CopyConstruct(T* dst, const T* src, uint32_t n)
    {
        if constexpr (kPlain) {
            std::memmove(static_cast<void*>(dst), static_cast<const void*>(src), sizeof(T) * n);
        } else {
            std::uninitialized_copy_n(src, n, dst);
        }
    }

    static void Destroy(T* p, uint32_t n)
    {
        if constexpr (!kPlain) {
            for (uint32_t i = 0; i < n; ++i)
                p[i].~T();
        } else {
            (void)p;
            (void)n;
        }
    }

    // Moves n constructed elements into uninitialised storage and ends the
    // old ones. Only types that cannot fail to move are moved element-wise;
    // the program's element types (plain records and QString) all qualify.
    static void Relocate(T* dst, T* src, uint32_t n)
    {
        if (n == 0)
            return;
        if constexpr (kPlain) {
            std::memcpy(static_cast<void*>(dst), static_cast<const void*>(src), sizeof(T) * n);
        } else {
            static_assert(std::is_nothrow_move_constructible_v<T>,
                          "CArray elements must be movable without failure");
            for (uint32_t i = 0; i < n; ++i) {
                new (dst + i) T(std::move(src[i]));
                src[i].~T();
            }
        }
    }

    void Release() noexcept
    {
        Destroy(m_pBuffer, m_nCount);
        FreeMemory(m_pBuffer);
        m_pBuffer = nullptr;
        m_nCount = 0;
        m_nCapacity = 0;
    }

    void TakeOver(CArray& other) noexcept
    {
        m_pBuffer = std::exchange(other.m_pBuffer, nullptr);
        m_nCount = std::exchange(other.m_nCount, 0);
        m_nCapacity = std::exchange(other.m_nCapacity, 0);
    }

    // Replaces the contents by a copy of exactly the other's count of
    // elements; an empty source leaves no buffer.
    void CopyFrom(const CArray& other)
    {
        T* buffer = nullptr;
        const uint32_t n = other.m_nCount;
        if (n > 0) {
            buffer = NewBuffer(n);
            try {
                if constexpr (kPlain) {
                    for (uint32_t i = 0; i < n; ++i)
                        buffer[i] = other.GetAt(i);
                } else {
                    uint32_t i = 0;
                    try {
                        for (; i < n; ++i)
                            new (buffer + i) T(other.GetAt(i));
                    } catch (...) {
                        Destroy(buffer, i);
                        throw;
                    }
                }
            } catch (...) {
                FreeMemory(buffer);
                throw;
            }
        }
        Release();
        m_pBuffer = buffer;
        m_nCount = n;
        m_nCapacity = n;
    }

    T* m_pBuffer = nullptr;
    uint32_t m_nCount = 0;
    uint32_t m_nCapacity = 0;
    T m_default{};
};

// An array of pointers to objects it does not own. The first allocation is
// 8 zeroed slots; a full array grows to 2n + 2 slots. Slots not in use hold
// null.
template <typename T>
class CPointerArray {
public:
    using value_type = T*;

    CPointerArray() = default;

    CPointerArray(const CPointerArray& other) { CopyFrom(other); }
    CPointerArray(CPointerArray&& other) noexcept
        : m_ppSlots(std::exchange(other.m_ppSlots, nullptr)),
          m_nCapacity(std::exchange(other.m_nCapacity, 0)), m_nCount(std::exchange(other.m_nCount, 0))
    {
    }

    CPointerArray& operator=(const CPointerArray& other)
    {
        if (this != &other)
            CopyFrom(other);
        return *this;
    }

    CPointerArray& operator=(CPointerArray&& other) noexcept
    {
        if (this != &other) {
            FreeMemory(m_ppSlots);
            m_ppSlots = std::exchange(other.m_ppSlots, nullptr);
            m_nCapacity = std::exchange(other.m_nCapacity, 0);
            m_nCount = std::exchange(other.m_nCount, 0);
        }
        return *this;
    }

    // Frees the slots only, never the objects.
    virtual ~CPointerArray() { FreeMemory(m_ppSlots); }

    // Room for n slots in all: appending up to n needs no new memory.
    void Reserve(uint32_t n)
    {
        if (n <= m_nCapacity)
            return;
        T** newSlots = AllocateZeroedArray<T*>(n);
        if (m_nCount > 0)
            std::memcpy(newSlots, m_ppSlots, sizeof(T*) * m_nCount);
        FreeMemory(m_ppSlots);
        m_ppSlots = newSlots;
        m_nCapacity = n;
    }

    // Appends p (null is allowed).
    void Add(T* p)
    {
        GrowForOneMore();
        m_ppSlots[m_nCount++] = p;
    }

    // Stores p in slot i; beyond the count the array first gets null slots
    // up to i. A negative index changes nothing.
    void SetAtGrow(int64_t i, T* p)
    {
        if (i < 0)
            return;
        if (i < m_nCount) {
            m_ppSlots[i] = p;
            return;
        }
        while (m_nCount < i) {
            GrowForOneMore();
            m_ppSlots[m_nCount++] = nullptr;
        }
        Add(p);
    }

    // Inserts p before slot i; i equal to the count appends; an index above
    // the count (or negative) changes nothing.
    void InsertAt(int64_t i, T* p)
    {
        if (i < 0 || i > m_nCount)
            return;
        if (i == m_nCount) {
            Add(p);
            return;
        }
        const auto at = static_cast<uint32_t>(i);
        if (m_nCount == m_nCapacity) {
            const std::size_t newCapacity = 2 * std::size_t(m_nCount) + 2;
            T** newSlots = AllocateZeroedArray<T*>(newCapacity);
            std::memcpy(newSlots, m_ppSlots, sizeof(T*) * at);
            newSlots[at] = p;
            std::memcpy(newSlots + at + 1, m_ppSlots + at, sizeof(T*) * (m_nCount - at));
            FreeMemory(m_ppSlots);
            m_ppSlots = newSlots;
            m_nCapacity = static_cast<uint32_t>(newCapacity);
        } else {
            std::memmove(m_ppSlots + at + 1, m_ppSlots + at, sizeof(T*) * (m_nCount - at));
            m_ppSlots[at] = p;
        }
        ++m_nCount;
    }

    // Removes the first slot equal to p; nothing happens when p is absent.
    void Remove(const T* p) { RemoveAt(Find(p)); }

    // Removes slot i (later slots move down); nothing happens outside the count.
    void RemoveAt(int64_t i)
    {
        if (i < 0 || i >= m_nCount)
            return;
        const auto at = static_cast<uint32_t>(i);
        std::memmove(m_ppSlots + at, m_ppSlots + at + 1, sizeof(T*) * (m_nCount - at - 1));
        m_ppSlots[--m_nCount] = nullptr;
    }

    // The index of the first slot equal to p, or -1.
    int64_t Find(const T* p) const
    {
        for (uint32_t i = 0; i < m_nCount; ++i) {
            if (m_ppSlots[i] == p)
                return i;
        }
        return -1;
    }

    bool Contains(const T* p) const { return Find(p) >= 0; }

    // Removes the first slot equal to p and deletes the object; nothing
    // happens when p is absent. Only for arrays that own their elements.
    void RemoveAndDelete(T* p)
    {
        const int64_t i = Find(p);
        if (i < 0)
            return;
        RemoveAt(i);
        delete p;
    }

    // Slot i, or null outside the count.
    T* GetAt(int64_t i) const
    {
        if (m_ppSlots && i >= 0 && i < m_nCount)
            return m_ppSlots[i];
        return nullptr;
    }

    T* operator[](int64_t i) const { return GetAt(i); }

    // Stores p in slot i when i is below the count; otherwise nothing.
    void SetAt(int64_t i, T* p)
    {
        if (m_ppSlots && i >= 0 && i < m_nCount)
            m_ppSlots[i] = p;
    }

    uint32_t GetCount() const { return m_nCount; }
    uint32_t GetCapacity() const { return m_nCapacity; }
    bool IsEmpty() const { return m_nCount == 0; }

    // Sets the count to exactly n: a too small array gets exactly n slots
    // (the pointers in use kept), slots beyond the old count are null, and
    // shrinking clears the slots beyond n. Arrays read from an archive or
    // sized up front start this way and grow to 2n + 2 from there.
    void SetSize(uint32_t n)
    {
        if (n > m_nCapacity)
            Reserve(n);
        else if (n < m_nCount)
            std::fill(m_ppSlots + n, m_ppSlots + m_nCount, nullptr);
        m_nCount = n;
    }

    // Deletes every non-null element, then empties the array; the slots stay
    // allocated. Only for arrays that own their elements.
    void DeleteAll()
    {
        for (uint32_t i = 0; i < m_nCount; ++i) {
            T* p = std::exchange(m_ppSlots[i], nullptr);
            delete p;
        }
        m_nCount = 0;
    }

    // Empties the array without deleting anything; the slots stay allocated.
    void RemoveAll()
    {
        if (m_ppSlots)
            std::fill(m_ppSlots, m_ppSlots + m_nCount, nullptr);
        m_nCount = 0;
    }

    T* const* GetData() const { return m_ppSlots; }
    T* const* begin() const { return m_ppSlots; }
    T* const* end() const { return m_ppSlots + m_nCount; }

private:
    // Makes room for one more slot: 8 slots first, then 2n + 2.
    void GrowForOneMore()
    {
        if (!m_ppSlots) {
            m_ppSlots = AllocateZeroedArray<T*>(8);
            m_nCapacity = 8;
            m_nCount = 0;
            return;
        }
        if (m_nCount < m_nCapacity)
            return;
        const std::size_t newCapacity = 2 * std::size_t(m_nCount) + 2;
        T** newSlots = AllocateZeroedArray<T*>(newCapacity);
        std::memcpy(newSlots, m_ppSlots, sizeof(T*) * m_nCount);
        FreeMemory(m_ppSlots);
        m_ppSlots = newSlots;
        m_nCapacity = static_cast<uint32_t>(newCapacity);
    }

    void CopyFrom(const CPointerArray& other)
    {
        T** newSlots = nullptr;
        if (other.m_ppSlots) {
            newSlots = AllocateZeroedArray<T*>(other.m_nCapacity);
            std::memcpy(newSlots, other.m_ppSlots, sizeof(T*) * other.m_nCount);
        }
        FreeMemory(m_ppSlots);
        m_ppSlots = newSlots;
        m_nCapacity = other.m_nCapacity;
        m_nCount = other.m_nCount;
    }

    T** m_ppSlots = nullptr;
    uint32_t m_nCapacity = 0;
    uint32_t m_nCount = 0;
};

} // namespace Tolvhus
