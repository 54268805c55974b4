// The document copier of both sites: what the copy's file gets of the file it
// replaces, what it refuses to open, and the temporary files a copy cut short
// leaves for the next run.
#include "tests/common/TestSupport.h"
#include "tests/web/frames/FramedTestSupport.h"

#include "foundation/WholeFile.h"
#include "web/frames/DocumentCopy.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>
#include <vector>
#include <fcntl.h>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

using namespace Tolvhus;
using namespace FramedTest;

namespace {

using OvlTest::ModeOf;
using OvlTest::WriteAll;

// The site's earlier copy at `target` with the bits `mode`; none for 0.
bool PutEarlierCopy(const QString& target, mode_t mode)
{
    QFile::remove(target);
    return mode == 0 || (WriteAll(target, "gammalt brev") &&
                         ::chmod(QFile::encodeName(target).constData(), mode) == 0 && ModeOf(target) == mode);
}

} // namespace

TEST(DocumentCopy, TheCopyKeepsTheReplacedFilesPermissionsButNoSpecialBit)
{
    QTemporaryDir docs, site;
    const QString source = docs.filePath("brev.pdf");
    ASSERT_TRUE(WriteAll(source, "nytt brev"));
    // What a new file of this process gets, for a copy that replaces none.
    const QString fresh = docs.filePath("ny");
    const int fd = ::open(QFile::encodeName(fresh).constData(), O_WRONLY | O_CREAT | O_EXCL, 0666);
    ASSERT_GE(fd, 0);
    ::close(fd);
    const struct {
        mode_t earlier; // 0: no earlier copy
        mode_t copy;
    } cases[] = {
        {04755, 0755}, {02750, 0750}, {01640, 0640}, {06777, 0777}, {0600, 0600}, {0, ModeOf(fresh)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlier);
        const QString target = site.filePath("brev.pdf");
        ASSERT_TRUE(PutEarlierCopy(target, c.earlier));
        QString reason;
        bool copied = false;
        ASSERT_TRUE(CopySiteDocument(source, target, &reason, &copied)) << reason.toStdString();
        EXPECT_TRUE(copied);
        EXPECT_EQ(ModeOf(target), c.copy);
        QFile f(target);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(f.readAll(), "nytt brev");
    }
    EXPECT_EQ(QDir(site.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"brev.pdf"}));

    // The same bytes again: nothing is written.
    bool copied = true;
    EXPECT_TRUE(CopySiteDocument(source, site.filePath("brev.pdf"), nullptr, &copied));
    EXPECT_FALSE(copied);
}

namespace {

// The modes of the copy's temporary each time the copy shows it.
std::vector<mode_t> g_temporaryModes;

void NoteTemporaryMode(const QString& temporary)
{
    g_temporaryModes.push_back(ModeOf(temporary));
}

} // namespace

TEST(DocumentCopy, TheTemporaryIsNeverReadableByMoreThanTheCopy)
{
    // The temporary is made for its owner alone and gets the replaced file's
    // bits before the first byte goes in; with no file replaced it has the
    // bits of a new file from the start. The usual mask, whatever the
    // machine's.
    const mode_t mask = ::umask(022);
    QTemporaryDir docs, site;
    const QString source = docs.filePath("brev.pdf");
    ASSERT_TRUE(WriteAll(source, "hemligt brev"));
    const struct {
        mode_t earlier; // 0: no earlier copy
        std::vector<mode_t> modes;
    } cases[] = {{0600, {0600, 0600}}, {0640, {0600, 0640}}, {0400, {0600, 0400}}, {0, {0644, 0644}}};
    SetWholeFileWatch(NoteTemporaryMode);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.earlier);
        const QString target = site.filePath("brev.pdf");
        ASSERT_TRUE(PutEarlierCopy(target, c.earlier));
        g_temporaryModes.clear();
        QString reason;
        EXPECT_TRUE(CopySiteDocument(source, target, &reason)) << reason.toStdString();
        EXPECT_EQ(g_temporaryModes, c.modes);
        EXPECT_EQ(ModeOf(target), c.modes.back());
    }
    SetWholeFileWatch(nullptr);
    ::umask(mask);
}

TEST(DocumentCopy, OnlyARegularFileIsOpened)
{
    // A pipe or a device is refused, in the program's own words, before
    // anything opens it: the pipe's watch sees no open (the test holds both
    // of its ends, so that an open could not hang the test). A link to a
    // regular file is a document.
    QTemporaryDir docs, site;
    const QString pipe = docs.filePath("rör");
    ASSERT_EQ(::mkfifo(QFile::encodeName(pipe).constData(), 0600), 0);
    const int ends = ::open(QFile::encodeName(pipe).constData(), O_RDWR | O_NONBLOCK);
    ASSERT_GE(ends, 0);
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    ASSERT_GE(watch, 0);
    ASSERT_GE(::inotify_add_watch(watch, QFile::encodeName(pipe).constData(), IN_OPEN | IN_ACCESS), 0);
    ASSERT_TRUE(WriteAll(docs.filePath("brev.txt"), "brev"));
    ASSERT_TRUE(QFile::link(docs.filePath("brev.txt"), docs.filePath("länk.txt")));

    const struct {
        QString source;
        bool copied;
    } cases[] = {{pipe, false}, {QStringLiteral("/dev/null"), false}, {docs.filePath("länk.txt"), true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.source.toStdString());
        const QString target = site.filePath("kopia.txt");
        QString reason;
        EXPECT_EQ(CopySiteDocument(c.source, target, &reason), c.copied);
        if (c.copied) {
            QFile f(target);
            ASSERT_TRUE(f.open(QIODevice::ReadOnly));
            EXPECT_EQ(f.readAll(), "brev");
            EXPECT_FALSE(QFileInfo(target).isSymLink());
        } else {
            EXPECT_EQ(reason.toStdString(), (c.source + QStringLiteral(" är ingen vanlig fil")).toStdString());
            EXPECT_FALSE(QFileInfo::exists(target));
        }
    }
    char events[4096];
    const ssize_t seen = ::read(watch, events, sizeof events);
    const int error = errno;
    EXPECT_LT(seen, 0) << "the pipe was opened";
    EXPECT_EQ(error, EAGAIN);
    ::close(watch);
    ::close(ends);
    EXPECT_EQ(QDir(site.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"kopia.txt"}));
}

TEST(DocumentCopy, TheNextRunRemovesTheTemporariesACopyCutShortLeft)
{
    // Only the temporaries of a process that is gone go: a running one's
    // (another export into the folder, this process's own) stay, and so do
    // the user's hidden files, links, folders and names of another form.
    SiteScope site;
    SiteArchive archive;
    archive.Exported("A", CPerson::Man);
    const pid_t gone = ::fork();
    if (gone == 0)
        ::_exit(0);
    ASSERT_GT(gone, 0);
    ASSERT_EQ(::waitpid(gone, nullptr, 0), gone);
    const QStringList left = {MakeWholeFileTemporaryName("brev.pdf", gone, 1),
                              MakeWholeFileTemporaryName("brev.pdf", gone, 12),
                              MakeWholeFileTemporaryName(".dold", gone, 3)};
    const QStringList kept = {".hemlig",
                              ".brev.pdf.ovl-1",
                              ".notes.ovl-1",
                              ".brev.pdf.ovl-",
                              ".brev.pdf.ovl-x",
                              "brev.pdf.ovl-1",
                              ".brev.pdf.ovl-2.bak",
                              MakeWholeFileTemporaryName("brev.pdf", ::getppid(), 1),
                              MakeWholeFileTemporaryName("brev.pdf", ::getpid(), 1),
                              MakeWholeFileTemporaryName("brev.pdf", gone, 1) + ".bak",
                              "brev.pdf" + MakeWholeFileTemporaryName("", gone, 1)};
    for (const QString& name : left + kept)
        ASSERT_TRUE(WriteAll(site.Path(name), "del"));
    const QString link = MakeWholeFileTemporaryName("länk", gone, 1);
    const QString folder = MakeWholeFileTemporaryName("mapp", gone, 1);
    ASSERT_TRUE(QFile::link(site.Path(".hemlig"), site.Path(link)));
    ASSERT_TRUE(QDir(site.Folder()).mkdir(folder));
    GetHTMLOptions().CleanOutputFolder = false;
    ASSERT_TRUE(archive.Export());
    const QStringList files = QDir(site.Folder()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System |
                                                            QDir::NoDotAndDotDot);
    for (const QString& name : left)
        EXPECT_FALSE(files.contains(name)) << name.toStdString();
    for (const QString& name : kept + QStringList{link, folder})
        EXPECT_TRUE(files.contains(name)) << name.toStdString();
}
