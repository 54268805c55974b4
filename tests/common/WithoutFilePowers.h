// The superuser's powers over files taken from the calling thread while this
// lives (CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER), so that a test
// run as root meets the permission bits of files and folders as an ordinary
// user does. Capabilities belong to a thread: the rest of the process, and
// this thread afterwards, keep theirs.
#pragma once

#include <gtest/gtest.h>

#include <linux/capability.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace OvlTest {

class CWithoutFilePowers {
public:
    CWithoutFilePowers()
    {
        m_header.version = _LINUX_CAPABILITY_VERSION_3;
        m_header.pid = 0;
        EXPECT_EQ(::syscall(SYS_capget, &m_header, m_saved), 0);
        __user_cap_data_struct lowered[2] = {m_saved[0], m_saved[1]};
        for (int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            lowered[power / 32].effective &= ~(1u << (power % 32));
        EXPECT_EQ(::syscall(SYS_capset, &m_header, lowered), 0);
    }
    ~CWithoutFilePowers() { ::syscall(SYS_capset, &m_header, m_saved); }
    CWithoutFilePowers(const CWithoutFilePowers&) = delete;
    CWithoutFilePowers& operator=(const CWithoutFilePowers&) = delete;

private:
    __user_cap_header_struct m_header{};
    __user_cap_data_struct m_saved[2]{};
};

} // namespace OvlTest
