// Whole pages of live page blocks given back to the system many ranges at a
// time: each step that gives memory back makes the system stop every
// processor the program has run on, so ranges are gathered and given back
// together.
#pragma once

#include <cstddef>
#include <utility>
#include <vector>

namespace Tolvhus::Platform {

class CPageRanges {
public:
    CPageRanges() = default;
    CPageRanges(const CPageRanges&) = delete;
    CPageRanges& operator=(const CPageRanges&) = delete;
    // Ranges not given back yet are forgotten: their blocks go back whole.
    ~CPageRanges() = default;

    // Notes the whole pages inside [begin, begin + nBytes); returns them as
    // offsets from begin (first, end), equal where there are none. From
    // then on nobody may read them: they read as zeros once given back.
    std::pair<std::size_t, std::size_t> Add(void* begin, std::size_t nBytes);
    // The bytes noted and not given back yet.
    std::size_t PendingBytes() const { return m_nPendingBytes; }
    // Gives every range noted back in as few steps as the system allows
    // (one for up to 1,024 ranges where it takes many at once).
    void GiveBack() noexcept;
    // Forgets the ranges noted without giving them back (their blocks are
    // about to be freed).
    void Forget() noexcept;

private:
    std::vector<std::pair<void*, std::size_t>> m_ranges;
    std::size_t m_nPendingBytes = 0;
};

} // namespace Tolvhus::Platform
