#include "platform/FileSizeSignal.h"

#include "tests/common/FileSizeLimit.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

using namespace Tolvhus::Platform;

// In a child process, so that the limit stays the child's: past the limit a
// write fails with EFBIG and the child goes on to report it.
TEST(FileSizeSignal, AWritePastTheLimitIsAnErrorAndTheProcessGoesOn)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    const QByteArray path = QFile::encodeName(dir.filePath(QStringLiteral("gräns.bin")));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        OvlTest::CFileSizeLimit limit(1024);
        const int file = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        static const char block[4096] = {};
        const ssize_t upToTheLimit = ::write(file, block, sizeof block);
        const ssize_t past = ::write(file, block, sizeof block);
        const int error = errno;
        ::_exit(file >= 0 && upToTheLimit == 1024 && past == -1 && error == EFBIG ? 0 : 1);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_FALSE(WIFSIGNALED(status)) << "ended by signal " << WTERMSIG(status);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the writes did not go as expected";
    EXPECT_EQ(QFile(QFile::decodeName(path)).size(), 1024);
}

// A program started from this one (the program starts xdg-open, which starts
// a browser) begins with SIGXFSZ at its default action, not ignored.
TEST(FileSizeSignal, AStartedProgramBeginsWithTheSignalAtItsDefault)
{
    struct sigaction before {};
    ::sigaction(SIGXFSZ, nullptr, &before);
    CatchFileSizeSignal();
    QProcess shell;
    shell.start(QStringLiteral("/bin/sh"), {QStringLiteral("-c"), QStringLiteral("cat /proc/self/status")});
    const bool finished = shell.waitForFinished(60000);
    ::sigaction(SIGXFSZ, &before, nullptr);
    ASSERT_TRUE(finished) << shell.errorString().toStdString();

    // "SigIgn:" is the mask of the ignored signals, bit n - 1 for signal n.
    QString ignored;
    for (const QByteArray& line : shell.readAllStandardOutput().split('\n')) {
        if (line.startsWith("SigIgn:"))
            ignored = QString::fromLatin1(line.mid(7).trimmed());
    }
    bool read = false;
    const quint64 mask = ignored.toULongLong(&read, 16);
    ASSERT_TRUE(read) << "no SigIgn line";
    EXPECT_EQ(mask & (quint64(1) << (SIGXFSZ - 1)), 0u) << "SIGXFSZ ignored";
}
