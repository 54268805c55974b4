// Work split into a few parts that run at the same time: part 0 on the
// calling thread, every other part on a thread of its own, or on the
// calling thread after part 0's turn when no thread is to be had.
#pragma once

#include <algorithm>
#include <cstddef>
#include <exception>
#include <thread>
#include <vector>

namespace Tolvhus::Platform {

// The most parts work is split into.
constexpr size_t kMaxParts = 4;

// How many parts `count` items of work make at about `perPart` items a
// part: one below two parts' worth, else as many as there are processors,
// up to kMaxParts.
inline size_t PartsFor(size_t count, size_t perPart)
{
    if (count < 2 * perPart)
        return 1;
    return std::min<size_t>({kMaxParts, std::max(1u, std::thread::hardware_concurrency()), count / perPart});
}

// Runs part(i) for every i in [0, parts) and returns once all have ended.
// A thread cannot throw to its starter: the first failure of a part (in
// the order of the parts) is thrown again at the end.
template <class Part>
void RunPartsAtOnce(size_t parts, Part part)
{
    std::vector<std::exception_ptr> errors(parts);
    auto guarded = [&](size_t i) {
        try {
            part(i);
        } catch (...) {
            errors[i] = std::current_exception();
        }
    };
    std::vector<std::thread> threads;
    threads.reserve(parts);
    for (size_t i = 1; i < parts; ++i) {
        try {
            threads.emplace_back(guarded, i);
        } catch (...) {
            guarded(i); // no thread to be had: this one does the part
        }
    }
    if (parts > 0)
        guarded(0);
    for (std::thread& thread : threads)
        thread.join();
    for (const std::exception_ptr& error : errors)
        if (error)
            std::rethrow_exception(error);
}

} // namespace Tolvhus::Platform
