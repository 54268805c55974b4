#include "foundation/Exception.h"
#include "foundation/SystemError.h"
#include "foundation/Clipboard.h"
#include "foundation/HtmlText.h"
#include "foundation/Language.h"
#include "foundation/Paths.h"
#include "foundation/Screens.h"
#include "foundation/TextHelpers.h"
#include "foundation/WaitCursor.h"
#include "platform/MessageBoxService.h"

#include "tests/common/SystemErrorTexts.h"
#include "tests/common/TestSupport.h"
#include "tests/common/WithoutFilePowers.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QClipboard>
#include <QDesktopServices>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QMimeData>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUrl>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QWidget>

#include <cerrno>
#include <cstdlib>
#include <cstring>

using namespace Tolvhus;

namespace {

void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

QByteArray ReadFile(const QString& path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

// TMPDIR at a new folder of the test's own (or at the path given) and no
// XDG_RUNTIME_DIR while this lives; both as they were afterwards.
class CTempFolderScope {
public:
    CTempFolderScope() : CTempFolderScope(QString()) {}
    explicit CTempFolderScope(const QString& temp)
        : m_hadTemp(qEnvironmentVariableIsSet("TMPDIR")), m_temp(qgetenv("TMPDIR")),
          m_hadRuntime(qEnvironmentVariableIsSet("XDG_RUNTIME_DIR")), m_runtime(qgetenv("XDG_RUNTIME_DIR"))
    {
        EXPECT_TRUE(m_dir.isValid());
        qputenv("TMPDIR", QFile::encodeName(temp.isNull() ? m_dir.path() : temp));
        qunsetenv("XDG_RUNTIME_DIR");
    }
    ~CTempFolderScope()
    {
        Restore("TMPDIR", m_hadTemp, m_temp);
        Restore("XDG_RUNTIME_DIR", m_hadRuntime, m_runtime);
    }
    CTempFolderScope(const CTempFolderScope&) = delete;
    CTempFolderScope& operator=(const CTempFolderScope&) = delete;

    // The temporary folder as the program reads it, and the usual name of
    // the program's folder in it.
    static QString Temp() { return QDir::tempPath(); }
    static QString Usual() { return Temp() + "/ovrelund-" + QString::number(geteuid()); }

private:
    static void Restore(const char* name, bool had, const QByteArray& value)
    {
        if (had)
            qputenv(name, value);
        else
            qunsetenv(name);
    }

    QTemporaryDir m_dir;
    bool m_hadTemp;
    QByteArray m_temp;
    bool m_hadRuntime;
    QByteArray m_runtime;
};

// The texts of the message boxes shown while this lives, each answered with
// OK; the boxes that name no owner go to a main window of its own.
class CBoxCatcher {
public:
    CBoxCatcher()
    {
        Platform::SetMainWindow(&m_main);
        Platform::CMessageBoxService::SetResponder([this](QMessageBox& box) {
            texts << box.text();
            Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::Ok)->click();
        });
    }
    ~CBoxCatcher()
    {
        Platform::CMessageBoxService::SetResponder(nullptr);
        Platform::SetMainWindow(nullptr);
    }
    CBoxCatcher(const CBoxCatcher&) = delete;
    CBoxCatcher& operator=(const CBoxCatcher&) = delete;
    QStringList texts;

private:
    QWidget m_main;
};

// Whether the path is a real folder (not a link) of this user that nobody
// else may read, write or enter.
::testing::AssertionResult IsPrivateFolderOfThisUser(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return ::testing::AssertionFailure() << path.toStdString() << " is not there";
    if (!S_ISDIR(info.st_mode))
        return ::testing::AssertionFailure() << path.toStdString() << " is no folder";
    if (info.st_uid != geteuid() || (info.st_mode & 077) != 0)
        return ::testing::AssertionFailure() << path.toStdString() << " is owned by " << info.st_uid << ", mode "
                                             << QString::number(info.st_mode & 07777, 8).toStdString();
    return ::testing::AssertionSuccess();
}

} // namespace

class LinkCatcher : public QObject {
    Q_OBJECT
public:
    QList<QUrl> urls;
public slots:
    void open(const QUrl& url) { urls << url; }
};

TEST(SystemHelpers, SplitPathCutsAtTheLastDotOfTheWholePath)
{
    struct Case { QString path, folder, title, ext; } cases[] = {
        {"C:\\dir\\name.ext", "C:\\dir\\", "name", "ext"},
        {"name", "", "name", ""},
        {"C:\\dir\\name", "C:\\dir\\", "name", ""},
        {"C:\\my.dir\\file", "C:\\", "my", "dir\\file"},
        {"/home/anna/släkt.ovl", "/home/anna/", "släkt", "ovl"},
        {"", "", "", ""},
        {"archive.tar.gz", "", "archive.tar", "gz"},
    };
    for (const Case& c : cases) {
        QString folder = "x", title = "x", ext = "x";
        SplitPath(c.path, &folder, &title, &ext);
        EXPECT_EQ(folder, c.folder) << c.path.toStdString();
        EXPECT_EQ(title, c.title) << c.path.toStdString();
        EXPECT_EQ(ext, c.ext) << c.path.toStdString();
    }
    EXPECT_EQ(GetFileExtension("archive.tar.gz"), "gz");
    EXPECT_EQ(GetFileExtension("name."), "");
    EXPECT_EQ(GetFileExtension("name"), "");
    EXPECT_EQ(ToUpperCopy("photo.jpeg"), "JPEG");
    EXPECT_EQ(ToUpperCopy("C:\\bilder\\Foto.Jpg"), "JPG");
}

TEST(SystemHelpers, CombinePathJoinsAndResolves)
{
    struct Case { QString folder, name, result; } cases[] = {
        {"C:\\dir", "name.txt", "C:\\dir\\name.txt"},
        {"C:\\dir\\", "name.txt", "C:\\dir\\name.txt"},
        {"C:\\dir\\sub", "..\\x.txt", "C:\\dir\\x.txt"},
        {"C:\\dir", ".\\a\\.\\b", "C:\\dir\\a\\b"},
        {"C:\\dir", "D:\\other\\f", "D:\\other\\f"},
        {"/home/anna", "bilder/./foto.jpg", "/home/anna/bilder/foto.jpg"},
        {"/home/anna", "../bo/x", "/home/bo/x"},
        {"/home/anna", "/etc/hosts", "/etc/hosts"},
        {"/", "..", "/"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CombinePath(c.folder, c.name), c.result) << c.folder.toStdString() << " + " << c.name.toStdString();
    // 259 characters fit, 260 do not.
    EXPECT_EQ(CombinePath("/" + QString(250, 'a'), "1234567").size(), 259);
    EXPECT_TRUE(CombinePath("/" + QString(250, 'a'), "12345678").isEmpty());
}

TEST(SystemHelpers, PathsInsideTheirFolderStayAndOthersKeepTheirFileName)
{
    struct Case { QString path; bool inside; QString kept; } cases[] = {
        {"a.jpg", true, "a.jpg"},
        {"familj\\b.jpg", true, "familj\\b.jpg"},
        {"x/y/..z.png", true, "x/y/..z.png"},
        {"", true, ""},
        {"../secret/secret.jpg", false, "secret.jpg"},
        {"pictures/../../../x.png", false, "x.png"},
        {"bilder\\.\\a.jpg", false, "a.jpg"},
        {"/etc/passwd", false, "passwd"},
        {"\\\\server\\share\\y.gif", false, "y.gif"},
        {"C:\\Bilder\\z.jpg", false, "z.jpg"},
        {"C:z.jpg", false, "z.jpg"},
        {"a/..", false, ""},
        {"..", false, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPathInsideFolder(c.path), c.inside) << c.path.toStdString();
        EXPECT_EQ(PathInsideFolder(c.path), c.kept) << c.path.toStdString();
    }
}

TEST(SystemHelpers, CreateFolderPathMakesEveryMissingLevel)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    ASSERT_TRUE(QDir(base.path()).mkdir("a"));
    EXPECT_TRUE(CreateFolderPath(base.path() + "/a/b/"));
    EXPECT_TRUE(FolderExists(base.path() + "/a/b"));
    // Stored paths with backslashes create the same levels.
    EXPECT_TRUE(CreateFolderPath(base.path() + "\\c\\d\\e"));
    EXPECT_TRUE(QFileInfo(base.path() + "/c/d/e").isDir());
    // An existing folder is fine; a level that is a file is not.
    EXPECT_TRUE(CreateFolderPath(base.path() + "/a"));
    WriteFile(base.path() + "/file", "x");
    EXPECT_FALSE(CreateFolderPath(base.path() + "/file/sub"));
    EXPECT_FALSE(FolderExists(base.path() + "/file"));
    // Files and wildcards.
    EXPECT_TRUE(FileExists(base.path() + "/file"));
    EXPECT_TRUE(FileExists(base.path() + "/fi*"));
    EXPECT_TRUE(FileExists(base.path() + "/f?le"));
    EXPECT_FALSE(FileExists(base.path() + "/nothing*"));
    EXPECT_TRUE(RemoveFile(base.path() + "/file"));
    EXPECT_FALSE(FileExists(base.path() + "/file"));
    EXPECT_FALSE(RemoveFile(base.path() + "/file"));
}

TEST(SystemHelpers, CurrentFolderOfTooLongAPathIsEmpty)
{
    QTemporaryDir base;
    const QString saved = QDir::currentPath();
    QString deep = base.path();
    while (deep.size() < 300)
        deep += "/" + QString(40, 'x');
    ASSERT_TRUE(QDir().mkpath(deep));
    ASSERT_TRUE(QDir::setCurrent(base.path()));
    EXPECT_EQ(GetCurrentFolder(), QDir(base.path()).canonicalPath());
    ASSERT_TRUE(QDir::setCurrent(deep));
    EXPECT_TRUE(GetCurrentFolder().isEmpty());
    QDir::setCurrent(saved);
    EXPECT_FALSE(GetProgramPath().isEmpty());
}

TEST(SystemHelpers, TemporaryNamesAreNewGuidsInAFolderOfThisUserOnly)
{
    const CTempFolderScope scope;
    QTemporaryDir runtime;
    ASSERT_TRUE(runtime.isValid());
    ASSERT_TRUE(QFile::setPermissions(runtime.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const struct {
        const char* what;
        QString runtime;  // XDG_RUNTIME_DIR
        QString expected; // the folder of the temporary files
    } cases[] = {
        {"the runtime folder of this user", runtime.path(), runtime.path()},
        {"no runtime folder", QString(), scope.Usual()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("XDG_RUNTIME_DIR", c.runtime.toLocal8Bit());
        const QString a = MakeTempFileName();
        const QString b = MakeTempFileName();
        EXPECT_NE(a, b);
        const QFileInfo info(a);
        EXPECT_EQ(info.absolutePath(), c.expected);
        // Nobody but this user may enter the folder: not the shared one.
        EXPECT_TRUE(IsPrivateFolderOfThisUser(info.absolutePath()));
        const QString name = info.fileName();
        EXPECT_EQ(name.size(), 4 + 36 + 4);
        EXPECT_TRUE(QRegularExpression("^ovl-[0-9a-f]{8}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{4}-[0-9a-f]{12}\\.tmp$")
                        .match(name)
                        .hasMatch())
            << name.toStdString();
    }
}

TEST(SystemHelpers, FilesWithFixedNamesGoToAFolderOfThisUserOnly)
{
    const CTempFolderScope scope;
    const QString own = scope.Usual();
    struct Case {
        const char* what;
        QString runtime;   // XDG_RUNTIME_DIR
        QString expected;  // the folder of the fixed-name files
    };
    QTemporaryDir open;
    ASSERT_TRUE(open.isValid());
    QFile::setPermissions(open.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadOther
                                           | QFile::WriteOther | QFile::ExeOther);
    QTemporaryDir closed;
    ASSERT_TRUE(closed.isValid());
    QFile::setPermissions(closed.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const Case cases[] = {
        {"the runtime folder of this user", closed.path(), closed.path()},
        {"a runtime folder others may enter", open.path(), own},
        {"no runtime folder", QString(), own},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qputenv("XDG_RUNTIME_DIR", c.runtime.toLocal8Bit());
        EXPECT_EQ(GetTempFilePath("gedcom0.log"), c.expected + "/gedcom0.log");
    }
    const QFileInfo folder(own);
    EXPECT_TRUE(folder.isDir() && !folder.isSymLink());
    EXPECT_EQ(folder.permissions() & (QFile::ReadGroup | QFile::WriteGroup | QFile::ExeGroup | QFile::ReadOther
                                      | QFile::WriteOther | QFile::ExeOther),
              QFile::Permissions());

    // A link planted under the expected name is not followed: the files go
    // to a folder of this user's own beside it.
    qunsetenv("XDG_RUNTIME_DIR");
    QDir(own).removeRecursively();
    ASSERT_TRUE(QFile::link(open.path(), own));
    const QString instead = GetPrivateTempFolder();
    EXPECT_TRUE(IsPrivateFolderOfThisUser(instead));
    EXPECT_NE(instead, own);
    EXPECT_NE(QFileInfo(instead).canonicalFilePath(), QFileInfo(open.path()).canonicalFilePath());
    EXPECT_EQ(QFileInfo(instead).path(), scope.Temp());
    EXPECT_TRUE(QFileInfo(own).isSymLink());
    EXPECT_TRUE(QDir(open.path()).isEmpty());
}

TEST(SystemHelpers, WhereTheUsualFolderIsAnothersTheProcessUsesAFolderOfItsOwnWithoutAWord)
{
    enum class Taken { OtherUser, OpenFolder, Link, File };
    const struct {
        const char* what;
        Taken taken; // what stands under the usual name
    } cases[] = {
        {"a folder of another user", Taken::OtherUser},
        {"a folder that anyone may enter", Taken::OpenFolder},
        {"a symbolic link to a folder of this user", Taken::Link},
        {"a regular file", Taken::File},
    };
    const QString uid = QString::number(geteuid());
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CTempFolderScope scope;
        const QString usual = scope.Usual();
        const QByteArray name = QFile::encodeName(usual);
        QTemporaryDir target; // the link's
        ASSERT_TRUE(target.isValid());
        ASSERT_TRUE(QFile::setPermissions(target.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
        switch (c.taken) {
        case Taken::OtherUser:
            ASSERT_EQ(::mkdir(name.constData(), 0700), 0);
            // Only the superuser can give a folder away.
            if (::chown(name.constData(), 12345, 12345) != 0) {
                ASSERT_NE(geteuid(), 0u) << std::strerror(errno);
                continue;
            }
            break;
        case Taken::OpenFolder:
            ASSERT_EQ(::mkdir(name.constData(), 0700), 0);
            ASSERT_EQ(::chmod(name.constData(), 0777), 0);
            break;
        case Taken::Link:
            ASSERT_TRUE(QFile::link(target.path(), usual));
            break;
        case Taken::File:
            ASSERT_TRUE(OvlTest::WriteAll(usual, "Anna"));
            break;
        }
        struct stat before {};
        ASSERT_EQ(::lstat(name.constData(), &before), 0);

        const CBoxCatcher boxes;
        const QString first = MakeTempFileName();
        const QString folder = QFileInfo(first).path();
        EXPECT_TRUE(IsPrivateFolderOfThisUser(folder));
        EXPECT_NE(folder, usual);
        EXPECT_EQ(QFileInfo(folder).path(), scope.Temp());
        EXPECT_TRUE(QFileInfo(folder).fileName().startsWith("ovrelund-" + uid + "-")) << folder.toStdString();
        // The same folder for the rest of the process, for fixed names too.
        EXPECT_EQ(QFileInfo(MakeTempFileName()).path(), folder);
        EXPECT_EQ(GetTempFilePath("gedcom0.log"), folder + "/gedcom0.log");
        EXPECT_EQ(GetPrivateTempFolder(), folder);
        // One that others may enter now is left for a new one, and so is one
        // that is gone.
        ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0755), 0);
        const QString second = GetPrivateTempFolder();
        EXPECT_NE(second, folder);
        EXPECT_NE(second, usual);
        EXPECT_TRUE(IsPrivateFolderOfThisUser(second));
        EXPECT_EQ(GetPrivateTempFolder(), second);
        ASSERT_EQ(::rmdir(QFile::encodeName(second).constData()), 0);
        const QString third = GetPrivateTempFolder();
        EXPECT_NE(third, usual);
        EXPECT_TRUE(IsPrivateFolderOfThisUser(third));
        EXPECT_TRUE(boxes.texts.isEmpty()) << boxes.texts.join(" | ").toStdString();

        // What stands under the usual name stays as it was, and nothing went
        // where the link leads.
        struct stat after {};
        ASSERT_EQ(::lstat(name.constData(), &after), 0);
        EXPECT_EQ(after.st_ino, before.st_ino);
        EXPECT_EQ(after.st_mode, before.st_mode);
        EXPECT_EQ(after.st_uid, before.st_uid);
        EXPECT_TRUE(QDir(target.path()).isEmpty());
    }
}

TEST(SystemHelpers, WhereTheUsualFolderIsTakenARunUsesAnEarlierFolderOfItsOwn)
{
    // Runs one after another (each ended as a process ends) in a temporary
    // folder where a regular file has the usual name. A run that leaves a
    // log in its folder leaves it to the next run, which uses it again. Of
    // the folders "ovrelund-<uid>-XXXXXX" there, a run uses the first by
    // name that is this user's private folder with the bits 0700, empty or
    // not, and leaves every other entry as it was.
    const CTempFolderScope scope;
    const QString usual = scope.Usual();
    ASSERT_TRUE(OvlTest::WriteAll(usual, "Anna"));
    const QString first = GetPrivateTempFolder();
    EXPECT_TRUE(IsPrivateFolderOfThisUser(first));
    EXPECT_TRUE(first.startsWith(usual + "-")) << first.toStdString();
    ASSERT_TRUE(OvlTest::WriteAll(first + "/gedcom0.log", "0 HEAD"));
    EndOwnTempFolderForTests();
    EXPECT_EQ(GetPrivateTempFolder(), first);
    EndOwnTempFolderForTests();
    EXPECT_EQ(OvlTest::Entries(first), QStringList{"gedcom0.log"});
    ASSERT_TRUE(QDir(first).removeRecursively());

    QTemporaryDir target; // the link's, private
    ASSERT_TRUE(target.isValid());
    ASSERT_TRUE(QFile::setPermissions(target.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    enum class Kind { Folder, Link, File };
    const struct {
        const char* what;
        const char* suffix;
        Kind kind;
        mode_t mode;
    } others[] = {
        {"a folder that anyone may enter", "AAAAAA", Kind::Folder, 0755},
        {"a folder that its owner may not write", "BBBBBB", Kind::Folder, 0500},
        {"a link to a private folder", "CCCCCC", Kind::Link, 0},
        {"a regular file", "DDDDDD", Kind::File, 0600},
        {"a name of another form", "DDDDD_", Kind::Folder, 0700},
        {"a later name", "FFFFFF", Kind::Folder, 0700},
    };
    for (const auto& o : others) {
        const QString path = usual + "-" + o.suffix;
        switch (o.kind) {
        case Kind::Folder:
            ASSERT_EQ(::mkdir(QFile::encodeName(path).constData(), 0700), 0) << o.what;
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), o.mode), 0) << o.what;
            break;
        case Kind::Link:
            ASSERT_TRUE(QFile::link(target.path(), path)) << o.what;
            break;
        case Kind::File:
            ASSERT_TRUE(OvlTest::WriteAll(path, "Anna")) << o.what;
            ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), o.mode), 0) << o.what;
            break;
        }
    }
    // An empty folder, as a run that was killed leaves it.
    const QString earlier = usual + "-EEEEEE";
    ASSERT_EQ(::mkdir(QFile::encodeName(earlier).constData(), 0700), 0);
    QStringList before = OvlTest::Entries(scope.Temp());
    EXPECT_EQ(GetPrivateTempFolder(), earlier);
    EXPECT_EQ(GetTempFilePath("gedcom0.log"), earlier + "/gedcom0.log");
    EXPECT_EQ(OvlTest::Entries(scope.Temp()), before);
    for (const auto& o : others) {
        SCOPED_TRACE(o.what);
        const QFileInfo info(usual + "-" + o.suffix);
        EXPECT_EQ(info.isSymLink(), o.kind == Kind::Link);
        if (o.kind != Kind::Link) {
            EXPECT_EQ(OvlTest::ModeOf(info.filePath()), o.mode);
        }
    }
    EXPECT_TRUE(QDir(target.path()).isEmpty());
    EndOwnTempFolderForTests();
    // The run left its folder empty: it is gone, and the next run uses the
    // next one.
    EXPECT_FALSE(QFileInfo::exists(earlier));
    EXPECT_EQ(GetPrivateTempFolder(), usual + "-FFFFFF");
    EndOwnTempFolderForTests();
    EXPECT_FALSE(QFileInfo::exists(usual + "-FFFFFF"));
    before = OvlTest::Entries(scope.Temp());
    const QString made = GetPrivateTempFolder();
    EXPECT_FALSE(before.contains(QFileInfo(made).fileName())) << made.toStdString();
    EXPECT_TRUE(IsPrivateFolderOfThisUser(made));
    EndOwnTempFolderForTests();
}

TEST(SystemHelpers, RunsAtOnceShareAnEarlierFolderAndTheLastToEndRemovesIt)
{
    // Another run that uses the folder holds a shared lock on it, one that
    // removes it holds it alone. A run uses a folder that another uses,
    // and at its end leaves it there, empty, for the other; a folder that
    // another run is removing is not used.
    const CTempFolderScope scope;
    const QString usual = scope.Usual();
    ASSERT_TRUE(OvlTest::WriteAll(usual, "Anna"));
    const QString earlier = usual + "-EEEEEE";
    ASSERT_EQ(::mkdir(QFile::encodeName(earlier).constData(), 0700), 0);
    const struct {
        const char* what;
        int lock;  // the other run's
        bool used; // by this run
    } cases[] = {
        {"another run uses it", LOCK_SH, true},
        {"another run removes it", LOCK_EX, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int other = ::open(QFile::encodeName(earlier).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        ASSERT_GE(other, 0);
        ASSERT_EQ(::flock(other, c.lock | LOCK_NB), 0);
        const QString folder = GetPrivateTempFolder();
        EXPECT_EQ(folder == earlier, c.used) << folder.toStdString();
        EXPECT_TRUE(IsPrivateFolderOfThisUser(folder));
        EndOwnTempFolderForTests();
        EXPECT_TRUE(QFileInfo(earlier).isDir());
        ::close(other);
    }
    EXPECT_EQ(GetPrivateTempFolder(), earlier);
    EndOwnTempFolderForTests();
    EXPECT_FALSE(QFileInfo::exists(earlier));
}

TEST(SystemHelpers, WithoutAnyFolderOfItsOwnTheProcessWarnsOnceAndUsesTheNameAlone)
{
    QTemporaryDir base;
    ASSERT_TRUE(base.isValid());
    const QString closed = base.filePath("stängd");
    ASSERT_TRUE(QDir().mkdir(closed));
    ASSERT_EQ(::chmod(QFile::encodeName(closed).constData(), 0555), 0);
    const struct {
        const char* what;
        QString temp; // TMPDIR
    } cases[] = {
        {"no temporary folder", base.filePath("saknas")},
        {"a temporary folder in which nothing can be made", closed},
    };
    // The warning comes once a process, so each case runs in a process of
    // its own, which says by its exit code how many warnings it saw for two
    // names (100: a name was not left alone, or another box came).
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EXIT(
            {
                const CTempFolderScope scope(c.temp);
                const OvlTest::CWithoutFilePowers user;
                const CBoxCatcher boxes;
                const bool alone = GetTempFilePath("gedcom0.log") == "gedcom0.log"
                                   && MakeTempFileName().startsWith("ovl-");
                bool warnings = true;
                for (const QString& text : boxes.texts)
                    warnings = warnings && text == QString::fromUtf8("Kan inte hitta Windows temporärkatalog.");
                std::_Exit(alone && warnings ? int(boxes.texts.size()) : 100);
            },
            ::testing::ExitedWithCode(1), "");
    }
}

TEST(SystemHelpers, TheFolderOfTheProcessGoesAtItsEndWhenEmpty)
{
    const struct {
        const char* what;
        bool holdsAFile; // the process left a file in its folder
    } cases[] = {
        {"an empty folder", false},
        {"a folder that holds a file", true},
    };
    const QString prefix = "ovrelund-" + QString::number(geteuid()) + "-";
    // The process ends in a child, whose temporary folder lies below this
    // one; it answers 0 when it had a folder of its own.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const CTempFolderScope scope;
        ASSERT_TRUE(OvlTest::WriteAll(scope.Usual(), "Anna"));
        EXPECT_EXIT(
            {
                const QString folder = GetPrivateTempFolder();
                const bool own = !folder.isEmpty() && folder != scope.Usual();
                if (c.holdsAFile)
                    OvlTest::WriteAll(folder + "/gedcom0.log", "0 HEAD");
                std::exit(own ? 0 : 1);
            },
            ::testing::ExitedWithCode(0), "");
        QStringList left;
        QDirIterator it(scope.Temp(), QDir::Dirs | QDir::NoDotAndDotDot | QDir::Hidden, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo entry(it.next());
            if (entry.fileName().startsWith(prefix))
                left << entry.filePath();
        }
        if (c.holdsAFile) {
            ASSERT_EQ(left.size(), 1) << left.join(", ").toStdString();
            EXPECT_EQ(OvlTest::ReadAll(left[0] + "/gedcom0.log"), "0 HEAD");
        } else {
            EXPECT_TRUE(left.isEmpty()) << left.join(", ").toStdString();
        }
    }
}

TEST(SystemHelpers, ClipboardKeepsOtherFormatsBesideOurs)
{
    QClipboard* clipboard = QGuiApplication::clipboard();
    ASSERT_NE(clipboard, nullptr);
    const QString format = QString::fromUtf16(CF_OVRELUND_EVENT);
    const QString src = MakeTempFileName();
    const QByteArray gedcom("0 @I1@ INDI\r\n1 BIRT\r\n2 DATE 1 JAN 1900\r\n\0tail", 45);
    WriteFile(src, gedcom);

    CopyTextToClipboard(nullptr, "Anna");
    EXPECT_FALSE(ClipboardHasFormat(format));
    CopyFileToClipboard(nullptr, src, format);
    EXPECT_TRUE(ClipboardHasFormat(format));
    EXPECT_FALSE(ClipboardHasFormat(QString::fromUtf16(CF_OVRELUND_LINK)));
    EXPECT_EQ(clipboard->text(), "Anna"); // the text stays
    const QString dst = MakeTempFileName();
    PasteClipboardToFile(nullptr, dst, format);
    EXPECT_EQ(ReadFile(dst), gedcom);
    // An absent format writes nothing.
    const QString none = MakeTempFileName();
    PasteClipboardToFile(nullptr, none, QString::fromUtf16(CF_OVRELUND_LINK));
    EXPECT_FALSE(QFile::exists(none));
    // Text replaces everything; an empty text leaves an empty text.
    CopyTextToClipboard(nullptr, QString());
    EXPECT_FALSE(ClipboardHasFormat(format));
    ASSERT_NE(clipboard->mimeData(), nullptr);
    EXPECT_TRUE(clipboard->mimeData()->hasText());
    EXPECT_EQ(clipboard->text(), QString());
    const char16_t buffer[] = u"Åsa och Örjan";
    CopyBufferToClipboard(nullptr, buffer, 3);
    EXPECT_EQ(clipboard->text(), "Åsa");
    CopyBufferToClipboard(nullptr, nullptr, 3);
    EXPECT_EQ(clipboard->text(), "Åsa");
    // A missing file is the program's file error, and the clipboard stays.
    try {
        CopyFileToClipboard(nullptr, src + ".missing", format);
        ADD_FAILURE() << "no exception";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::FileError);
        EXPECT_TRUE(e.GetText().contains(src + ".missing"));
    }
    EXPECT_EQ(clipboard->text(), "Åsa");
    RemoveFile(src);
    RemoveFile(dst);
}

TEST(SystemHelpers, OpenLinkRefusesOverlongLinks)
{
    QWidget owner;
    LinkCatcher catcher;
    QDesktopServices::setUrlHandler("http", &catcher, "open");
    std::vector<QString> warnings;
    Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
        warnings.push_back(box.text());
        Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::Ok)->click();
    });
    const QString base = "http://example.org/";
    const QString ok = base + QString(2047 - base.size(), 'a');
    const QString tooLong = ok + "a";
    EXPECT_GT(OpenLink(&owner, ok), 32);
    ASSERT_EQ(catcher.urls.size(), 1);
    EXPECT_EQ(catcher.urls[0].toString(), ok);
    EXPECT_TRUE(warnings.empty());
    EXPECT_EQ(OpenLink(&owner, tooLong), 0);
    EXPECT_EQ(catcher.urls.size(), 1);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Det går inte att aktivera " + tooLong + "\n\nOrsak: Link is too long");
    // Without an owner the refusal shows nothing.
    EXPECT_EQ(OpenLink(nullptr, tooLong), 0);
    EXPECT_EQ(warnings.size(), 1u);
    QDesktopServices::unsetUrlHandler("http");
    Platform::CMessageBoxService::SetResponder(nullptr);
}

TEST(SystemHelpers, OpenLinkGivesTheSystemsReasonForAFailure)
{
    QTemporaryDir dir;
    const QString missing = dir.path() + "/saknas.pdf";
    std::vector<QString> warnings;
    Platform::CMessageBoxService::SetResponder([&](QMessageBox& box) {
        warnings.push_back(box.text());
        Platform::CMessageBoxService::FindButton(box, Platform::BoxButton::Ok)->click();
    });
    QWidget owner;
    const int result = OpenLink(&owner, missing);
    Platform::CMessageBoxService::SetResponder(nullptr);
    EXPECT_EQ(result, ENOENT);
    EXPECT_LE(result, 32);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "Det går inte att aktivera " + missing + "\n\nOrsak: " + GetErrorText(ENOENT));
    EXPECT_FALSE(GetErrorText(ENOENT).isEmpty());
}

TEST(SystemHelpers, ErrorTextsAreTheSystems)
{
    // The Swedish interface gives the system's Swedish texts where the
    // system has them.
    for (int code : {ENOENT, EACCES, ENOSPC, EEXIST})
        EXPECT_EQ(GetErrorText(code), OvlTest::SystemErrorText(code)) << code;
    if (OvlTest::SwedishSystemLocale() != nullptr) {
        EXPECT_EQ(GetErrorText(ENOENT), QStringLiteral("Filen eller katalogen finns inte"));
        EXPECT_EQ(GetErrorText(EACCES), QStringLiteral("Åtkomst nekas"));
    }
    {
        // The English interface gives them in the process's own locale.
        const int32_t saved = g_nProgramLanguage;
        g_nProgramLanguage = CLanguage::English;
        for (int code : {ENOENT, EACCES})
            EXPECT_EQ(GetErrorText(code), DecodeSystemText(strerror(code), nl_langinfo(CODESET))) << code;
        g_nProgramLanguage = saved;
    }
    // The system has no text for numbers it does not know.
    EXPECT_EQ(GetErrorText(99999), QString());
    EXPECT_EQ(GetErrorText(-1), QString());
    // Asking leaves the last error alone; the last error's text is its text.
    errno = EACCES;
    EXPECT_EQ(GetLastErrorText(), GetErrorText(EACCES));
    EXPECT_EQ(errno, EACCES);
}

TEST(SystemHelpers, SystemTextsAreReadInTheirLocalesCodeset)
{
    // A Swedish locale may give its messages in ISO-8859-1 rather than
    // UTF-8; whatever the codeset, the text reads as the system wrote it.
    const struct {
        const char* bytes;
        const char* codeset;
        QString text;
    } cases[] = {
        {"\xC5tkomst nekas", "ISO-8859-1", u"Åtkomst nekas"_qs},
        {"\xC4r en katalog", "ISO-8859-1", u"Är en katalog"_qs},
        {"\xC3\x85tkomst nekas", "UTF-8", u"Åtkomst nekas"_qs},
        {"Permission denied", "ANSI_X3.4-1968", u"Permission denied"_qs},
        {"", "ISO-8859-1", QString()},
        // Bytes the codeset does not read, and a sequence cut short.
        {"\xC5tkomst nekas", "UTF-8", u"\uFFFDtkomst nekas"_qs},
        {"nekas\xC3", "UTF-8", u"nekas\uFFFD"_qs},
        // A codeset the system cannot convert from is read as UTF-8.
        {"\xC3\x85tkomst", "INGEN-SADAN", u"Åtkomst"_qs},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DecodeSystemText(c.bytes, c.codeset).toStdString(), c.text.toStdString()) << c.codeset;
    EXPECT_EQ(DecodeSystemText(nullptr, "UTF-8"), QString());
}

TEST(SystemHelpers, LinkKindsAndHtmlEscaping)
{
    struct Case { QString link; bool web; } cases[] = {
        {"http://x.se", true}, {"HTTP://X.SE", true}, {"https://x", true}, {"MailTo:anna@x.se", true},
        {"www.x.se", false}, {"ftp://x.se", false}, {"C:\\bilder\\a.jpg", false}, {"", false}, {"http:/x", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(IsWebOrMailLink(c.link), c.web) << c.link.toStdString();
    EXPECT_EQ(EscapeHtml("<~"), "&lt;&#126;");
    EXPECT_EQ(EscapeHtml("Åsa's \"x\" & <y>"), "Åsa&#39;s &quot;x&quot; &amp; &lt;y&gt;");
    EXPECT_EQ(EscapeHtml(QString("a\tb") + QChar(1) + "c" + QChar(0x1f) + QChar(0x7f)), QString("a\tbc") + QChar(0x7f));
    EXPECT_EQ(EscapeHtml(""), "");
    EXPECT_EQ(EscapeHtml("line\r\nbreak 1-2"), "line\r\nbreak 1-2");
}

TEST(SystemHelpers, WaitCursorLastsAsLongAsItsHolder)
{
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
    {
        CWaitCursorHolder holder;
        EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
        holder.Begin();
        ASSERT_NE(QGuiApplication::overrideCursor(), nullptr);
        EXPECT_EQ(QGuiApplication::overrideCursor()->shape(), Qt::WaitCursor);
    }
    EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
}

TEST(SystemHelpers, StatusFontIsMadeOnceAndRemade)
{
    CFont& font = GetStatusFont();
    EXPECT_TRUE(font.IsCreated());
    EXPECT_LT(font.GetLogFontRef().lfHeight, 0);
    EXPECT_FALSE(font.GetLogFontRef().GetFaceName().isEmpty());
    EXPECT_EQ(&GetStatusFont(), &font);
    DeleteStatusFont();
    EXPECT_FALSE(font.IsCreated());
    EXPECT_TRUE(GetStatusFont().IsCreated());
}

TEST(SystemHelpers, SortNoCaseOrdersByCodeAfterLowerCasing)
{
    const std::u16string texts[] = {u"östen", u"Åsa", u"bo", u"ärla", u"Bo", u"Anna", u"anna", u"b"};
    CArray<StringType<char16_t>> array;
    for (const auto& t : texts)
        array.Add(StringType<char16_t>(t.data(), static_cast<int32_t>(t.size())));
    SortNoCase(array);
    QStringList sorted;
    for (const auto& v : array)
        sorted << QString::fromUtf16(v.GetData(), v.GetLength());
    // Stable: "Anna" before "anna", "bo" before "Bo"; a prefix comes first;
    // ä (E4) before å (E5) before ö (F6), not Swedish order.
    EXPECT_EQ(sorted, (QStringList{"Anna", "anna", "b", "bo", "Bo", "ärla", "Åsa", "östen"}));
    CArray<StringType<char16_t>> empty;
    SortNoCase(empty);
    EXPECT_EQ(empty.GetCount(), 0u);
}

TEST(SystemHelpers, NumbersTypedIntoWindows)
{
    QLineEdit edit;
    edit.setText("-42");
    EXPECT_EQ(GetWindowTextInt(&edit), -42);
    edit.setText("17");
    EXPECT_EQ(GetWindowTextUInt(&edit), 17u);
    QLabel label("123");
    EXPECT_EQ(GetWindowTextInt(&label), 123);
    EnableControl(&edit, 0);
    EXPECT_FALSE(edit.isEnabled());
    EnableControl(&edit, 5);
    EXPECT_TRUE(edit.isEnabled());
    EnableControl(nullptr, 1);
    EXPECT_EQ(GetWindowClassName(&edit), "QLineEdit");
}

#include "SystemHelpersTest.moc"
