// The clocks the benchmarks read: wall-clock seconds since a point and the
// processor time of the whole process; and the median of a run's figures.
#pragma once

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <vector>

inline double Seconds(std::chrono::steady_clock::time_point since)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

inline double CpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) / 1e9;
}

// The processor time the process (all its threads) has spent so far in its
// own code and in the kernel, in seconds, and the page faults it took; the
// difference of two readings is what lay between them.
struct ProcessorTime {
    double program = 0;
    double kernel = 0;
    long pageFaults = 0;
    static ProcessorTime Now()
    {
        rusage usage{};
        getrusage(RUSAGE_SELF, &usage);
        auto seconds = [](const timeval& t) { return double(t.tv_sec) + double(t.tv_usec) / 1e6; };
        return {seconds(usage.ru_utime), seconds(usage.ru_stime), usage.ru_minflt};
    }
    ProcessorTime operator-(const ProcessorTime& before) const
    {
        return {program - before.program, kernel - before.kernel, pageFaults - before.pageFaults};
    }
};

inline double Median(std::vector<double> values)
{
    std::sort(values.begin(), values.end());
    return values.empty() ? 0.0 : values[values.size() / 2];
}
