// The one writer that replaces a file whole: a refused write leaves the file
// that was there byte for byte and no temporary, the file changes only
// after the new content is complete, what it refuses, long names and links,
// the folder where no temporary can be made, an exception on the way, and
// the temporaries' names.
#include "foundation/Exception.h"
#include "foundation/SimpleFile.h"
#include "foundation/WholeFile.h"

#include "tests/common/SystemErrorTexts.h"
#include "tests/common/TestSupport.h"
#include "tests/common/WithoutFilePowers.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cerrno>
#include <csignal>
#include <memory>
#include <stdexcept>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace Tolvhus;

namespace {

using OvlTest::Entries;
using OvlTest::ModeOf;
using OvlTest::OpenDescriptors;
using OvlTest::ReadAll;
using OvlTest::WriteAll;

ino_t InodeOf(const QString& path)
{
    struct stat info;
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? info.st_ino : 0;
}

// Writes `bytes`, then fails as a full disk would after `cut` of them.
std::function<int(int)> RefusedAfter(const QByteArray& bytes, qsizetype cut)
{
    return [bytes, cut](int fd) {
        const int error = WriteAllBytes(fd, bytes.constData(), std::min(cut, bytes.size()));
        return error != 0 ? error : cut < bytes.size() ? ENOSPC : 0;
    };
}

QString g_watched;

// The number that the next temporary of this process takes: one past that
// of a named write's temporary, seen as it is made (in a folder of its own).
quint64 NextTemporaryNumber()
{
    QTemporaryDir probe;
    const QString path = probe.filePath("prov.txt");
    g_watched.clear();
    if (!WriteAll(path, "tidigare"))
        return 0;
    SetWholeFileWatch([](const QString& file) { g_watched = file; });
    WriteFileWhole(path, "ny");
    SetWholeFileWatch(nullptr);
    const QString name = QFileInfo(g_watched).fileName();
    return IsWholeFileTemporaryName(name) ? name.mid(name.lastIndexOf(u'-') + 1).toULongLong() + 1 : 0;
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
        EXPECT_EQ(Entries(dir.path()), QStringList{"sida.html"});
    }
    // A new file that cannot be written is not there afterwards either.
    EXPECT_EQ(ReplaceFileWhole(dir.filePath("ny.html"), RefusedAfter(next, 10), {}), ENOSPC);
    EXPECT_EQ(Entries(dir.path()), QStringList{"sida.html"});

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
        for (const QString& name : Entries(dir.path()))
            if (IsWholeFileTemporaryName(name))
                seen << QString::fromUtf8(ReadAll(dir.filePath(name)));
    };
    WriteFileWhole(path, "ny och hel", rules);
    EXPECT_EQ(seen, QStringList({"gammal", "ny och hel"}));
    EXPECT_EQ(ReadAll(path), "ny och hel");
    EXPECT_EQ(Entries(dir.path()), QStringList{"sida.html"});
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
            if (!c.folder) {
                EXPECT_EQ(ReadAll(path), "tidigare");
            }
        } else {
            EXPECT_EQ(ReadAll(path), "ny");
            EXPECT_EQ(ModeOf(path), c.mode) << "the replaced file's bits";
        }
        EXPECT_EQ(Entries(dir.path()), QStringList{"x.jpg"});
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
    EXPECT_EQ(Entries(dir.path()), QStringList{"sida.html"});
    EXPECT_EQ(Entries(outside.path()), QStringList{});
}

TEST(WholeFile, ALongNameIsReplacedWholeAndALinkAtItLeavesWhatItPointsTo)
{
    // Names of 250 and 255 bytes (the longest a file may have; "å" is two
    // bytes): the temporary's name is shortened to fit, so a write refused
    // part-way leaves the earlier file, and a whole one replaces it. A link
    // at such a name is replaced itself; the file it points to stays.
    QTemporaryDir dir, outside;
    const QString pointed = outside.filePath("utanför.html");
    const QByteArray earlier(3000, 'e');
    const struct {
        const char* what;
        QString name;
        bool link;
    } cases[] = {
        {"250 bytes", QString(245, u'a') + ".html", false},
        {"255 bytes", QString(250, u'b') + ".html", false},
        {"255 bytes of two-byte letters", QString(125, u'å') + ".html", false},
        {"a link, 255 bytes", QString(250, u'c') + ".html", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_EQ(QFile::encodeName(c.name).size(), c.name.size() == 250 ? 250 : 255);
        const QString path = dir.filePath(c.name);
        const QString file = c.link ? pointed : path;
        ASSERT_TRUE(WriteAll(file, earlier));
        if (c.link) {
            ASSERT_TRUE(QFile::link(pointed, path));
        }
        EXPECT_EQ(ReplaceFileWhole(path, RefusedAfter(QByteArray(5000, 'n'), 700), {}), ENOSPC);
        EXPECT_EQ(ReadAll(file), earlier);
        EXPECT_EQ(ReplaceFileWhole(path, RefusedAfter("ny", 2), {}), 0);
        EXPECT_EQ(ReadAll(path), "ny");
        EXPECT_EQ(ReadAll(pointed), c.link ? earlier : QByteArray());
        EXPECT_FALSE(QFileInfo(path).isSymLink());
        EXPECT_EQ(Entries(dir.path()), QStringList{c.name});
        QFile::remove(path);
        QFile::remove(pointed);
    }
}

TEST(WholeFile, InAFolderThatRefusesNewFilesAFileIsWrittenInPlaceNeverThroughALink)
{
    // A folder whose files may be written but in which no file may be made
    // (as a user meets it; the superuser may do anything there), with a
    // named or an unnamed temporary: a regular file is written in place
    // once its content is whole (a refused fill leaves it as it was), a link
    // at a name is refused with the folder's reason and what it points to
    // stays, and a new file is not made, nothing told.
    for (const bool unnamed : {false, true}) {
        SCOPED_TRACE(unnamed ? "unnamed" : "named");
        QTemporaryDir dir, outside;
        const QString page = dir.filePath("sida.html");
        const QString kept = dir.filePath("kvar.html");
        const QString link = dir.filePath("länk.html");
        const QString pointed = outside.filePath("utanför.html");
        ASSERT_TRUE(WriteAll(page, "tidigare"));
        ASSERT_TRUE(WriteAll(kept, "tidigare, hel"));
        ASSERT_TRUE(WriteAll(pointed, "utanför"));
        ASSERT_TRUE(QFile::link(pointed, link));
        const ino_t inode = InodeOf(page);
        ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
        {
            OvlTest::CWithoutFilePowers user;
            const struct {
                const char* what;
                QString path;
                qsizetype cut;
                int error;
                int changes;
            } cases[] = {{"a page", page, 7, 0, 1},
                         {"a page whose fill is refused", kept, 3, ENOSPC, 0},
                         {"a link", link, 7, EACCES, 0},
                         {"a new page", dir.filePath("ny.html"), 7, EACCES, 0}};
            for (const auto& c : cases) {
                SCOPED_TRACE(c.what);
                int changes = 0;
                WholeFileRules rules;
                rules.unnamed = unnamed;
                rules.beforeChange = [&changes] { ++changes; };
                EXPECT_EQ(ReplaceFileWhole(c.path, RefusedAfter("ny sida", c.cut), rules), c.error);
                EXPECT_EQ(changes, c.changes);
            }
        }
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
        EXPECT_EQ(ReadAll(page), "ny sida");
        EXPECT_EQ(InodeOf(page), inode) << "written in place";
        EXPECT_EQ(ReadAll(kept), "tidigare, hel");
        EXPECT_EQ(ReadAll(pointed), "utanför");
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(Entries(dir.path()), QStringList({"kvar.html", "länk.html", "sida.html"}));
    }
}

TEST(WholeFile, AWriterAsItGoesChangesTheNameOnlyAtItsCommit)
{
    // Over an earlier file (0640) and into a new name, with a named and an
    // unnamed temporary: while the content is written, the name holds what
    // it held; given up, dropped or killed, the writer leaves that and,
    // unnamed, nothing beside it; committed, the name holds the whole new
    // content with the earlier file's bits.
    const QByteArray earlier = "den tidigare filen\r\n";
    for (const bool unnamed : {false, true}) {
        for (const bool there : {true, false}) {
            SCOPED_TRACE(std::string(unnamed ? "unnamed" : "named") + (there ? ", over a file" : ", a new file"));
            QTemporaryDir dir;
            const QString path = dir.filePath("släkt.ged");
            if (there) {
                ASSERT_TRUE(WriteAll(path, earlier));
                ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
            }
            const QStringList before = Entries(dir.path());
            const auto holdsTheEarlier = [&] {
                EXPECT_EQ(QFile::exists(path), there);
                if (there) {
                    EXPECT_EQ(ReadAll(path), earlier);
                }
            };
            WholeFileRules rules;
            rules.unnamed = unnamed;
            for (const bool dropped : {false, true}) {
                auto writer = std::make_unique<CWholeFileWriter>();
                ASSERT_EQ(writer->Open(path, rules), 0);
                ASSERT_EQ(WriteAllBytes(writer->Descriptor(), "halv", 4), 0);
                if (there || unnamed)
                    holdsTheEarlier();
                if (unnamed) {
                    EXPECT_EQ(Entries(dir.path()), before) << "nothing beside the file while it is written";
                }
                if (dropped)
                    writer.reset();
                else
                    writer->Abandon();
                holdsTheEarlier();
                EXPECT_EQ(Entries(dir.path()), before);
            }
            if (unnamed) {
                EXPECT_TRUE(OvlTest::KilledInAChild([&] {
                    CWholeFileWriter writer;
                    if (writer.Open(path, rules) == 0 && WriteAllBytes(writer.Descriptor(), "halv", 4) == 0)
                        ::raise(SIGKILL);
                }));
                holdsTheEarlier();
                EXPECT_EQ(Entries(dir.path()), before);
            }
            CWholeFileWriter writer;
            ASSERT_EQ(writer.Open(path, rules), 0);
            ASSERT_EQ(WriteAllBytes(writer.Descriptor(), "ny och hel", 10), 0);
            EXPECT_EQ(writer.Commit(), 0);
            EXPECT_FALSE(writer.IsOpen());
            EXPECT_EQ(ReadAll(path), "ny och hel");
            if (there) {
                EXPECT_EQ(ModeOf(path), mode_t(0640));
            }
            EXPECT_EQ(Entries(dir.path()), QStringList{"släkt.ged"});
        }
    }
}

TEST(WholeFile, AThrowingFillOrChangeNoticeLeavesNoDescriptorAndNoTemporary)
{
    // Whichever throws, for a file there and a new one: the exception goes
    // on, the earlier file stays, a new one is not left, and no descriptor
    // stays open.
    QTemporaryDir dir;
    const QString earlier = dir.filePath("sida.html");
    const QString fresh = dir.filePath("ny.html");
    ASSERT_TRUE(WriteAll(earlier, "tidigare"));
    const auto throwing = [](int) -> int { throw std::runtime_error("fyllningen"); };
    const auto writing = [](int fd) { return WriteAllBytes(fd, "ny", 2); };
    const struct {
        const char* what;
        QString path;
        bool fillThrows;
    } cases[] = {{"a file there, the fill", earlier, true},
                 {"a file there, the notice", earlier, false},
                 {"a new file, the fill", fresh, true},
                 {"a new file, the notice", fresh, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const qsizetype descriptors = OpenDescriptors();
        WholeFileRules rules;
        if (!c.fillThrows)
            rules.beforeChange = [] { throw std::runtime_error("beskedet"); };
        EXPECT_THROW(ReplaceFileWhole(c.path, c.fillThrows ? std::function<int(int)>(throwing) : writing, rules),
                     std::runtime_error);
        EXPECT_EQ(OpenDescriptors(), descriptors);
        EXPECT_EQ(ReadAll(earlier), "tidigare");
        EXPECT_EQ(Entries(dir.path()), QStringList{"sida.html"});
    }
}

TEST(WholeFile, ANewFileIsToldOnlyOnceItIsMade)
{
    // A new file that cannot be made (its folder is missing) changes
    // nothing; one that is made is told before its first byte.
    QTemporaryDir dir;
    QStringList seen;
    WholeFileRules rules;
    rules.beforeChange = [&] { seen << Entries(dir.path()).join(",") + ":" + QString::fromUtf8(ReadAll(dir.filePath("ny.html"))); };
    EXPECT_EQ(ReplaceFileWhole(dir.filePath("saknas/ny.html"), RefusedAfter("ny", 2), rules), ENOENT);
    EXPECT_EQ(seen, QStringList{});
    EXPECT_EQ(ReplaceFileWhole(dir.filePath("ny.html"), RefusedAfter("ny", 2), rules), 0);
    EXPECT_EQ(seen, QStringList{"ny.html:"});
}

TEST(WholeFile, TemporariesAreEachProcesssOwnAndFitBesideAnyName)
{
    // Two processes never take one name; a temporary of the longest name
    // fits, ends in its own form, and is known for one; one is left over
    // only when its process is gone.
    const QString longest = QString(250, u'x') + ".html";
    const QString a = MakeWholeFileTemporaryName(longest, 4000000, 1);
    const QString b = MakeWholeFileTemporaryName(longest, 4000001, 1);
    EXPECT_NE(a, b);
    EXPECT_LE(QFile::encodeName(a).size(), 255);
    EXPECT_TRUE(a.startsWith(".xxxx"));
    EXPECT_TRUE(IsWholeFileTemporaryName(a));
    EXPECT_EQ(MakeWholeFileTemporaryName("sida.html", 12, 3), ".sida.html.ovl~12-3");

    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const struct {
        QString name;
        bool left;
    } cases[] = {
        {MakeWholeFileTemporaryName("sida.html", gone, 1), true},
        {MakeWholeFileTemporaryName("sida.html", ::getpid(), 1), false},
        {MakeWholeFileTemporaryName("sida.html", ::getppid(), 1), false},
        {".sida.html.ovl-1", false},
        {".sida.html.ovl~0-1", false},
        {"sida.html.ovl~" + QString::number(gone) + "-1", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(IsLeftWholeFileTemporary(c.name), c.left) << c.name.toStdString();
}

TEST(WholeFile, AFolderThatStopsTakingNamesDuringTheWriteLeavesTheEarlierFileOrTheWholeNewOne)
{
    // The folder is made 0555 while the content is written (as a user meets
    // it), so that the temporary cannot take a name at the commit. Over an
    // earlier file the whole new content is copied into it, more than one
    // copy's buffer of it; into a new name an unnamed temporary leaves no
    // file, and a named writer's new file, made at its opening, is whole.
    const QByteArray content = QByteArray(200000, 'n') + "slut";
    const struct {
        const char* what;
        bool unnamed;
        bool there;
        int error;
    } cases[] = {{"unnamed, over a file", true, true, 0},
                 {"unnamed, a new name", true, false, EACCES},
                 {"named, over a file", false, true, 0},
                 {"named, a new name", false, false, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("släkt.ged");
        if (c.there) {
            ASSERT_TRUE(WriteAll(path, "tidigare"));
        }
        WholeFileRules rules;
        rules.unnamed = c.unnamed;
        {
            OvlTest::CWithoutFilePowers user;
            CWholeFileWriter writer;
            ASSERT_EQ(writer.Open(path, rules), 0);
            ASSERT_EQ(WriteAllBytes(writer.Descriptor(), content.constData(), content.size()), 0);
            ASSERT_EQ(::chmod(QFile::encodeName(dir.path()).constData(), 0555), 0);
            EXPECT_EQ(writer.Commit(), c.error);
        }
        ::chmod(QFile::encodeName(dir.path()).constData(), 0700);
        if (c.error == 0) {
            EXPECT_EQ(ReadAll(path), content);
        } else {
            EXPECT_FALSE(QFileInfo::exists(path));
        }
    }
}

TEST(WholeFile, AWriterThatFollowsLinksReplacesWhatTheyNameAndKeepsThem)
{
    // A link at the name, into another folder, to a file there (0640) or
    // not there yet, and a chain of two links, the second relative: the
    // file the chain names is replaced whole (or made) in its own folder
    // with its bits, and every link stays as it was. A loop of links is
    // refused and changes nothing.
    QTemporaryDir dir, synced;
    const QString target = synced.filePath("släkt.ged");
    const struct {
        const char* what;
        bool there;
        bool chain;
    } cases[] = {{"a link to a file", true, false},
                 {"a link to a file not there yet", false, false},
                 {"a chain of links", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QFile::remove(target);
        if (c.there) {
            ASSERT_TRUE(WriteAll(target, "tidigare"));
            ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
        }
        const QString link = dir.filePath("länk.ged");
        QFile::remove(link);
        QFile::remove(dir.filePath("kedja.ged"));
        if (c.chain) {
            ASSERT_TRUE(QFile::link(target, dir.filePath("kedja.ged")));
            ASSERT_EQ(::symlink("kedja.ged", QFile::encodeName(link).constData()), 0);
        } else {
            ASSERT_TRUE(QFile::link(target, link));
        }
        const QStringList links = Entries(dir.path());
        EXPECT_EQ(ReplaceFileWhole(link, RefusedAfter("ny", 2), UserFileRules()), 0);
        EXPECT_EQ(ReadAll(target), "ny");
        if (c.there) {
            EXPECT_EQ(ModeOf(target), mode_t(0640));
        }
        EXPECT_EQ(Entries(synced.path()), QStringList{"släkt.ged"});
        EXPECT_EQ(Entries(dir.path()), links);
        EXPECT_TRUE(QFileInfo(link).isSymLink());
        EXPECT_EQ(QFileInfo(link).symLinkTarget(), c.chain ? dir.filePath("kedja.ged") : target);
    }

    const QString a = dir.filePath("a.ged");
    ASSERT_EQ(::symlink("b.ged", QFile::encodeName(a).constData()), 0);
    ASSERT_EQ(::symlink("a.ged", QFile::encodeName(dir.filePath("b.ged")).constData()), 0);
    const QStringList before = Entries(dir.path());
    WholeFileStep failed = WholeFileStep::Write;
    EXPECT_EQ(ReplaceFileWhole(a, RefusedAfter("ny", 2), UserFileRules(), &failed), ELOOP);
    EXPECT_EQ(failed, WholeFileStep::Create);
    EXPECT_EQ(Entries(dir.path()), before);
    EXPECT_EQ(QFileInfo(a).symLinkTarget(), dir.filePath("b.ged"));
}

TEST(WholeFile, AWriteOfAUsersFileTakesAwayTheLeftoversOfItsOwnName)
{
    // Beside the file: a leftover of a write of it in a process now gone,
    // one of a running process, one of another file, names that only look
    // like one, and a link of a leftover's name. Only the first goes.
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    QTemporaryDir dir;
    const QString path = dir.filePath("släkt.ged");
    ASSERT_TRUE(WriteAll(path, "tidigare"));
    const QString left = MakeWholeFileTemporaryName("släkt.ged", gone, 1);
    const QStringList stay = {
        MakeWholeFileTemporaryName("släkt.ged", ::getppid(), 1),
        MakeWholeFileTemporaryName("släkt.ged", ::getpid(), 7),
        MakeWholeFileTemporaryName("annan.ged", gone, 1),
        MakeWholeFileTemporaryName("släkt.ged", gone, 1) + ".bak",
        ".släkt.ged.ovl-" + QString::number(gone),
    };
    ASSERT_TRUE(WriteAll(dir.filePath(left), "kvar"));
    for (const QString& name : stay) {
        ASSERT_TRUE(WriteAll(dir.filePath(name), "kvar"));
    }
    const QString linked = MakeWholeFileTemporaryName("släkt.ged", gone, 2);
    ASSERT_TRUE(QFile::link(dir.filePath(stay[2]), dir.filePath(linked)));
    EXPECT_EQ(ReplaceFileWhole(path, RefusedAfter("ny", 2), UserFileRules()), 0);
    QStringList expected = stay;
    expected << linked << "släkt.ged";
    expected.sort();
    QStringList entries = Entries(dir.path());
    entries.sort();
    EXPECT_EQ(entries, expected);
    EXPECT_EQ(ReadAll(path), "ny");
}

TEST(WholeFile, WhenEveryHiddenNameIsTakenTheWriteFailsAndLeavesTheFileAsItWas)
{
    // The names that the writer's temporaries would take are all there
    // already: a named temporary cannot be made, and an unnamed one cannot
    // be given a name at the commit, over a file or where a file took the
    // new name while the content was written. After as many names as it
    // tries, the write fails with EEXIST, and the message names the file;
    // the file holds what it held and nothing new is beside it.
    const QByteArray earlier = "den tidigare filen\r\n";
    const struct {
        const char* what;
        bool unnamed;
        bool meanwhile; // the file is made while the content is written
    } cases[] = {{"a named temporary, over a file", false, false},
                 {"an unnamed temporary, over a file", true, false},
                 {"an unnamed temporary, a file made meanwhile", true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QTemporaryDir dir;
        const QString path = dir.filePath("släkt.ged");
        if (!c.meanwhile) {
            ASSERT_TRUE(WriteAll(path, earlier));
        }
        const quint64 next = NextTemporaryNumber();
        ASSERT_GT(next, 0u);
        for (int k = 0; k < WHOLE_FILE_NAME_TRIES; ++k) {
            const QString taken = MakeWholeFileTemporaryName("släkt.ged", ::getpid(), next + k);
            ASSERT_TRUE(WriteAll(dir.filePath(taken), "upptagen"));
        }
        QStringList expected = Entries(dir.path());
        if (c.meanwhile)
            expected << "släkt.ged";
        expected.sort();
        const qsizetype descriptors = OpenDescriptors();
        try {
            if (c.unnamed) {
                CSimpleFile file;
                file.CreateWhole(path, CSimpleFile::ModeBytes);
                file.Write(QByteArray("ny och hel"));
                if (c.meanwhile) {
                    ASSERT_TRUE(WriteAll(path, earlier));
                }
                file.Close();
            } else {
                WriteFileWhole(path, "ny och hel");
            }
            ADD_FAILURE() << "no error";
        } catch (const CException& e) {
            EXPECT_EQ(e.GetCode(), CException::FileError);
            EXPECT_EQ(e.GetText(), "Kan inte skapa filen " + path + "\n\nOrsak: " + OvlTest::SystemErrorText(EEXIST));
        }
        EXPECT_EQ(ReadAll(path), earlier);
        QStringList entries = Entries(dir.path());
        entries.sort();
        EXPECT_EQ(entries, expected);
        EXPECT_EQ(OpenDescriptors(), descriptors);
    }
}
