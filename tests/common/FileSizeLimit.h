// A lower limit of a file's size for the test's process while it lives, as a
// full disk or a quota would set one: a write past it fails (EFBIG), and the
// signal that would end the process is caught as the program catches it
// (platform/FileSizeSignal.h); the earlier limit and handling come back after.
#pragma once

#include "platform/FileSizeSignal.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>

namespace OvlTest {

class CFileSizeLimit {
public:
    explicit CFileSizeLimit(rlim_t bytes)
    {
        ::sigaction(SIGXFSZ, nullptr, &m_handling);
        Tolvhus::Platform::CatchFileSizeSignal();
        ::getrlimit(RLIMIT_FSIZE, &m_saved);
        rlimit limit = m_saved;
        limit.rlim_cur = bytes;
        EXPECT_EQ(::setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~CFileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &m_saved);
        ::sigaction(SIGXFSZ, &m_handling, nullptr);
    }
    CFileSizeLimit(const CFileSizeLimit&) = delete;
    CFileSizeLimit& operator=(const CFileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    struct sigaction m_handling {};
};

} // namespace OvlTest
