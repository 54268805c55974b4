// Allocation functions that every container and buffer of the program uses:
// they never return null. Exhausted memory, or a request whose size in bytes
// does not fit in 32 bits, throws CException with code 1 and no text.
// Storage is released with FreeMemory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <new>
#include <utility>

namespace Tolvhus {

// The largest block the program ever asks for, in bytes.
inline constexpr std::size_t MaxAllocationBytes = 0xFFFFFFFFu;

// nBytes uninitialised bytes; 0 gives a valid empty block.
void* AllocateMemory(std::size_t nBytes);

// nBytes zero-filled bytes; 0 gives a valid empty block.
void* AllocateZeroedMemory(std::size_t nBytes);

// Releases storage from any allocation function; null is allowed.
void FreeMemory(void* p) noexcept;

// Blocks of whole pages straight from the system, for the few large buffers
// that give parts of themselves back (GiveBackPages) or shrink: freed, they
// go back to the system at once, so that no later allocation lands on pages
// given back and makes them take memory again. Pages are made as Platform::
// MapPages makes them (huge ones as written). Errors as AllocateMemory;
// FreePages and ShrinkPages take the byte size the block has now.
void* AllocatePages(std::size_t nBytes);
// Keeps the first nBytes of a block of oldBytes (nBytes <= oldBytes) and
// gives the rest back; returns the block, which does not move.
void ShrinkPages(void* p, std::size_t oldBytes, std::size_t nBytes) noexcept;
void FreePages(void* p, std::size_t nBytes) noexcept;
// Frees a page block of the given size: the deleter of a std::unique_ptr
// that holds one.
struct PageBlockRelease {
    std::size_t Bytes = 0;
    void operator()(void* p) const noexcept { FreePages(p, Bytes); }
};

// Gives the whole pages inside the bytes [begin, begin + nBytes) back to the
// system while their block stays allocated: they take no memory until they
// are written again, and read as zeros. For parts of a live block that
// nobody reads again; the rest of the block is untouched. Returns the bytes
// given back as offsets from begin (first, end); equal where none were.
std::pair<std::size_t, std::size_t> GiveBackPages(void* begin, std::size_t nBytes) noexcept;

// The records the program makes by the ten thousand (persons, families,
// events and their lists) share blocks of huge pages, which cost far less
// to make than the same memory page by page. A record freed leaves its room
// to the next record of its size; the blocks go back to the system when no
// record is left in any of them (one stays for the next records). Errors as
// AllocateMemory; FreeRecord takes the size the record was made with.
void* AllocateRecord(std::size_t nBytes);
void FreeRecord(void* p, std::size_t nBytes) noexcept;

// A base of the record class T: its objects, and those of classes derived
// from it, come from AllocateRecord.
template <typename T>
struct CPooledRecord {
    static void* operator new(std::size_t nBytes) { return AllocateRecord(nBytes); }
    static void* operator new(std::size_t nBytes, const std::nothrow_t&) noexcept
    {
        try {
            return AllocateRecord(nBytes);
        } catch (...) {
            return nullptr;
        }
    }
    static void operator delete(void* p, std::size_t nBytes) noexcept { FreeRecord(p, nBytes); }
    // Frees a T whose constructor threw after new (std::nothrow).
    static void operator delete(void* p, const std::nothrow_t&) noexcept { FreeRecord(p, sizeof(T)); }
};

namespace Detail {
// For tests: asked before every record is made; false makes the record fail
// as when memory runs out. Null (the start) asks nothing.
using RecordAllocationCheck = bool (*)();
void SetRecordAllocationCheck(RecordAllocationCheck check) noexcept;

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
