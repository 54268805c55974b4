// The program's own process as it starts: a write past the file-size limit
// is an error the program sees (EFBIG), not a signal that ends it, and the
// signal that comes with it is caught, not ignored, so that the programs it
// starts begin with the signal's default.
#include <gtest/gtest.h>

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <csignal>
#include <cstdint>
#include <optional>
#include <sys/resource.h>

namespace {

// The signal masks of a running process, from /proc/<pid>/status.
struct SignalMasks {
    uint64_t ignored = 0; // SigIgn
    uint64_t caught = 0;  // SigCgt
};

std::optional<SignalMasks> ReadSignalMasks(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return std::nullopt;
    SignalMasks masks;
    int found = 0;
    for (const QByteArray& line : status.readAll().split('\n')) {
        const qsizetype colon = line.indexOf(':');
        if (colon < 0)
            continue;
        const QByteArray field = line.left(colon);
        uint64_t* mask = field == "SigIgn" ? &masks.ignored : field == "SigCgt" ? &masks.caught : nullptr;
        if (mask == nullptr)
            continue;
        bool ok = false;
        *mask = line.mid(colon + 1).trimmed().toULongLong(&ok, 16);
        if (!ok)
            return std::nullopt;
        ++found;
    }
    return found == 2 ? std::optional<SignalMasks>(masks) : std::nullopt;
}

} // namespace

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

TEST(ProgramStart, TheFileSizeSignalIsCaughtNotIgnored)
{
    // The program starts as a user starts it, with a home, settings, data,
    // runtime and temporary folder of its own, the signal at its default; it
    // may show its window or a dialog. Only its signal masks are read, until
    // its start has done something with the signal, and then it is killed.
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    for (const char* name : {"home", "config", "data", "runtime", "tmp"})
        ASSERT_TRUE(QDir(dir.path()).mkdir(QString::fromLatin1(name)));
    ASSERT_TRUE(QFile::setPermissions(dir.filePath("runtime"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.remove(QStringLiteral("OVRELUND_CONFIG_DIR"));
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    environment.insert(QStringLiteral("HOME"), dir.filePath("home"));
    environment.insert(QStringLiteral("XDG_CONFIG_HOME"), dir.filePath("config"));
    environment.insert(QStringLiteral("XDG_DATA_HOME"), dir.filePath("data"));
    environment.insert(QStringLiteral("XDG_RUNTIME_DIR"), dir.filePath("runtime"));
    environment.insert(QStringLiteral("TMPDIR"), dir.filePath("tmp"));
    QProcess program;
    program.setProcessEnvironment(environment);
    program.setStandardOutputFile(QProcess::nullDevice());
    program.setStandardErrorFile(QProcess::nullDevice());
    program.setChildProcessModifier([] { std::signal(SIGXFSZ, SIG_DFL); });
    program.start(QStringLiteral(OVL_PROGRAM_FILE), {});
    ASSERT_TRUE(program.waitForStarted(60000)) << program.errorString().toStdString();

    const uint64_t bit = uint64_t(1) << (SIGXFSZ - 1);
    std::optional<SignalMasks> masks;
    const QDeadlineTimer deadline(60000);
    while (!deadline.hasExpired()) {
        masks = ReadSignalMasks(program.processId());
        if (!masks || (masks->caught & bit) != 0 || (masks->ignored & bit) != 0)
            break;
        if (program.waitForFinished(10))
            break;
    }
    program.kill();
    program.waitForFinished(60000);

    ASSERT_TRUE(masks.has_value()) << "the program's status could not be read";
    ASSERT_TRUE(((masks->caught | masks->ignored) & bit) != 0) << "the start left the signal at its default";
    EXPECT_NE(masks->caught & bit, 0u) << "caught";
    EXPECT_EQ(masks->ignored & bit, 0u) << "ignored";
}
