// Allocation functions that every container and buffer of the program uses:
// they never return null. Exhausted memory, or a request whose size in bytes
// does not fit in 32 bits, throws CException with code 1 and no text.
// Storage is released with FreeMemory.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Tolvhus {

// The largest block the program ever asks for, in bytes.
inline constexpr std::size_t MaxAllocationBytes = 0xFFFFFFFFu;

// nBytes uninitialised bytes; 0 gives a valid empty block.
void* AllocateMemory(std::size_t nBytes);

// nBytes zero-filled bytes; 0 gives a valid empty block.
void* AllocateZeroedMemory(std::size_t nBytes);

// Releases storage from any allocation function; null is allowed.
void FreeMemory(void* p) noexcept;

namespace Detail {
// The byte size of count elements of elementSize bytes; throws code 1 when
// it does not fit in 32 bits (the size is never wrapped).
std::size_t ArrayBytes(std::size_t count, std::size_t elementSize);
} // namespace Detail

// Storage for count elements of T, not initialised (no constructor runs).
template <typename T>
T* AllocateArray(std::size_t count)
{
    return static_cast<T*>(AllocateMemory(Detail::ArrayBytes(count, sizeof(T))));
}

// Storage for count elements of T, every byte zero (no constructor runs).
// Without a type argument it allocates bytes.
template <typename T = unsigned char>
T* AllocateZeroedArray(std::size_t count)
{
    return static_cast<T*>(AllocateZeroedMemory(Detail::ArrayBytes(count, sizeof(T))));
}

// Zero-filled storage for count elements of an 8-byte type.
template <typename T>
T* AllocZeroedArray8(std::size_t count)
{
    static_assert(sizeof(T) == 8, "AllocZeroedArray8 is for 8-byte elements");
    return AllocateZeroedArray<T>(count);
}

} // namespace Tolvhus
