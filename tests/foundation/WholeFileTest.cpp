// The one writer that replaces a file whole: a refused write leaves the file
// that was there byte for byte and no temporary, the file changes only
// after the new content is complete, what it refuses, and the folder where
// no temporary can be made.
#include "foundation/Exception.h"
#include "foundation/WholeFile.h"

#include "tests/common/SystemErrorTexts.h"
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <sys/stat.h>
#include <unistd.h>

using namespace Tolvhus;

namespace {

using OvlTest::ModeOf;
using OvlTest::ReadAll;
using OvlTest::WriteAll;

ino_t InodeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

QStringList Entries(const QTemporaryDir& dir)
{
    return QDir(dir.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                      QDir::Name);
}

// Writes `bytes`, then fails as a full disk would after `cut` of them.
std::function<int(int)> RefusedAfter(const QByteArray& bytes, qsizetype cut)
{
    return [bytes, cut](int fd) {
        const int error = WriteAllBytes(fd, bytes.constData(), std::min(cut, bytes.size()));
        return error != 0 ? error : cut < bytes.size() ? ENOSPC : 0;
    };
}

} // namespace

TEST(WholeFile, ARefusedWriteLeavesTheFileThatWasThereAndNoTemporary)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sida.html");
    const QByteArray earlier = "den tidigare sidan, hel\r\n";
    const QByteArray next = QByteArray(5000, 'n');
    for (const qsizetype cut : {qsizetype(0), qsizetype(700), next.size() - 1}) {
        SCOPED_TRACE(cut);
        ASSERT_TRUE(WriteAll(path, earlier));
        int changes = 0;
        WholeFileRules rules;
        rules.beforeChange = [&changes] { ++changes; };
        WholeFileStep step = WholeFileStep::Create;
        EXPECT_EQ(ReplaceFileWhole(path, RefusedAfter(next, cut), rules, &step), ENOSPC);
        EXPECT_EQ(step, WholeFileStep::Write);
        EXPECT_EQ(ReadAll(path), earlier);
        EXPECT_EQ(changes, 0) << "nothing changed";
        EXPECT_EQ(Entries(dir), QStringList{"sida.html"});
    }
    // A new file that cannot be written is not there afterwards either.
    EXPECT_EQ(ReplaceFileWhole(dir.filePath("ny.html"), RefusedAfter(next, 10), {}), ENOSPC);
    EXPECT_EQ(Entries(dir), QStringList{"sida.html"});

    // The thrown form names the path in the system's form and the reason.
    try {
        WriteFileWhole(dir.path() + "\\mapp\\sida.html", "x");
        ADD_FAILURE() << "no error";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::FileError);
        EXPECT_EQ(e.GetText(), "Kan inte skapa filen " + dir.path() + "/mapp/sida.html\n\nOrsak: " +
                                   OvlTest::SystemErrorText(ENOENT));
    }
}

TEST(WholeFile, TheFileChangesOnlyOnceTheNewContentIsComplete)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("sida.html");
    ASSERT_TRUE(WriteAll(path, "gammal"));
    QStringList seen;
    WholeFileRules rules;
    rules.beforeChange = [&] {
        // The earlier file is still there, the whole new one beside it.
        seen << QString::fromUtf8(ReadAll(path));
        for (const QString& name : Entries(dir))
            if (IsWholeFileTemporaryName(name))
                seen << QString::fromUtf8(ReadAll(dir.filePath(name)));
    };
    WriteFileWhole(path, "ny och hel", rules);
    EXPECT_EQ(seen, QStringList({"gammal", "ny och hel"}));
    EXPECT_EQ(ReadAll(path), "ny och hel");
    EXPECT_EQ(Entries(dir), QStringList{"sida.html"});
}

TEST(WholeFile, WhatEachRuleRefuses)
{
    // A folder stands in the way for every rule; a file without its owner's
    // write permission is refused by the picture writer's rule, whoever
    // writes, and replaced by the document copier's.
    QTemporaryDir dir;
    const struct {
        const char* what;
        bool folder;
        mode_t mode;
        ReadOnlyRule rule;
        int error;
    } cases[] = {
        {"folder, as an open would", true, 0, ReadOnlyRule::AsOpen, EISDIR},
        {"folder, owner's bit", true, 0, ReadOnlyRule::Owner, EISDIR},
        {"folder, no rule", true, 0, ReadOnlyRule::None, EISDIR},
        {"read-only file, owner's bit", false, 0444, ReadOnlyRule::Owner, EACCES},
        {"read-only file, no rule", false, 0444, ReadOnlyRule::None, 0},
        {"writable file, owner's bit", false, 0644, ReadOnlyRule::Owner, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString path = dir.filePath("x.jpg");
        QDir(dir.path()).rmdir("x.jpg");
        QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
        QFile::remove(path);
        if (c.folder)
            ASSERT_TRUE(QDir(dir.path()).mkdir("x.jpg"));
        else
            ASSERT_TRUE(WriteAll(path, "tidigare") && ::chmod(QFile::encodeName(path).constData(), c.mode) == 0);
        WholeFileRules rules;
        rules.readOnly = c.rule;
        WholeFileStep step = WholeFileStep::Write;
        EXPECT_EQ(ReplaceFileWhole(path, RefusedAfter("ny", 2), rules, &step), c.error);
        if (c.error != 0) {
            EXPECT_EQ(step, WholeFileStep::Create);
            if (!c.folder)
                EXPECT_EQ(ReadAll(path), "tidigare");
        } else {
            EXPECT_EQ(ReadAll(path), "ny");
            EXPECT_EQ(ModeOf(path), c.mode) << "the replaced file's bits";
        }
        EXPECT_EQ(Entries(dir), QStringList{"x.jpg"});
    }
    QFile::setPermissions(dir.filePath("x.jpg"), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST(WholeFile, ALinkToNothingIsReplacedItselfAndNothingIsMadeWhereItPointed)
{
    QTemporaryDir dir, outside;
    const QString path = dir.filePath("sida.html");
    ASSERT_TRUE(QFile::link(outside.filePath("borta.html"), path));
    WriteFileWhole(path, "ny sida");
    EXPECT_FALSE(QFileInfo(path).isSymLink());
    EXPECT_EQ(ReadAll(path), "ny sida");
    EXPECT_EQ(Entries(dir), QStringList{"sida.html"});
    EXPECT_EQ(Entries(outside), QStringList{});
}

TEST(WholeFile, WhereNoTemporaryCanBeMadeTheFileIsWrittenInPlace)
{
    // A name so long that the temporary's longer name is refused: the file
    // itself is written, an earlier one in place, a new one made.
    QTemporaryDir dir;
    const QString earlier = dir.filePath(QString(250, u'a') + ".html");
    const QString fresh = dir.filePath(QString(250, u'b') + ".html");
    ASSERT_TRUE(WriteAll(earlier, "tidigare"));
    const ino_t inode = InodeOf(earlier);
    for (const QString& path : {earlier, fresh}) {
        int changes = 0;
        WholeFileRules rules;
        rules.beforeChange = [&changes] { ++changes; };
        WriteFileWhole(path, "ny sida", rules);
        EXPECT_EQ(ReadAll(path), "ny sida");
        EXPECT_EQ(changes, 1);
    }
    EXPECT_EQ(InodeOf(earlier), inode) << "written in place";
    EXPECT_EQ(Entries(dir).size(), 2);
}
