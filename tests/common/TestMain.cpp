// Entry point of every test executable: a QApplication on the offscreen
// platform, and fresh folders for the settings store, temporary files and the
// runtime folder (logs, the register of running instances), so that no test
// touches the real user's settings or another test process's files.
#include <gtest/gtest.h>

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QTemporaryDir>

#include <cstdlib>

#include "tests/common/TestSupport.h"

QString OvlTest::SourceDir()
{
    return QStringLiteral(OVL_SOURCE_DIR);
}

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");

    QTemporaryDir sandbox(QDir::tempPath() + QStringLiteral("/ovl-test-XXXXXX"));
    if (!sandbox.isValid())
        return 2;
    const QString config = sandbox.filePath(QStringLiteral("config"));
    const QString temp = sandbox.filePath(QStringLiteral("tmp"));
    const QString runtime = sandbox.filePath(QStringLiteral("runtime"));
    QDir().mkpath(config);
    QDir().mkpath(temp);
    // A runtime folder is the user's alone.
    if (!QDir().mkdir(runtime, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner))
        return 2;
    qputenv("OVRELUND_CONFIG_DIR", QFile::encodeName(config));
    qputenv("TMPDIR", QFile::encodeName(temp));
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtime));

    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
