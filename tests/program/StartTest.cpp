// The program's own process as it starts: a write past the file-size limit
// is an error the program sees (EFBIG), not a signal that ends it.
#include <gtest/gtest.h>

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <csignal>
#include <sys/resource.h>

TEST(ProgramStart, AWritePastTheFileSizeLimitDoesNotEndTheProgram)
{
    // "--version" writes its line to standard output, here a file that may
    // not grow at all; the program is started with the signal's default
    // action, whatever this test process does with it.
    QTemporaryDir dir;
    const QString output = dir.filePath("version.txt");
    QProcess program;
    program.setStandardOutputFile(output);
    program.setChildProcessModifier([] {
        std::signal(SIGXFSZ, SIG_DFL);
        rlimit limit{0, 0};
        ::getrlimit(RLIMIT_FSIZE, &limit);
        limit.rlim_cur = 0;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    });
    program.start(QStringLiteral(OVL_PROGRAM_FILE), {QStringLiteral("--version")});
    ASSERT_TRUE(program.waitForFinished(60000)) << program.errorString().toStdString();
    EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << "ended by a signal";
    EXPECT_EQ(QFile(output).size(), 0) << "the limit held";

    // Without the limit the same start writes its line.
    QProcess free;
    free.setStandardOutputFile(output);
    free.start(QStringLiteral(OVL_PROGRAM_FILE), {QStringLiteral("--version")});
    ASSERT_TRUE(free.waitForFinished(60000));
    EXPECT_EQ(free.exitStatus(), QProcess::NormalExit);
    EXPECT_GT(QFile(output).size(), 0);
}
