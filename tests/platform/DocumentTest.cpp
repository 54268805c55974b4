// The document base: views and updates, the modified flag, and the new,
// open and save flows with their messages.
#include "platform/Archive.h"
#include "platform/Document.h"
#include "platform/MessageBoxService.h"

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>

#include <algorithm>
#include <deque>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <iterator>
#include <linux/capability.h>
#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

using namespace Tolvhus::Platform;

namespace {

// A document of lines of text; writing can be made to fail half-way.
class TextDocument : public CDocument {
public:
    // Stores a 32-bit line count and then the lines, and loads in the same order. Loading appends
    // to the list instead of replacing it, so it relies on DeleteContents having emptied the list
    // first.
    void Serialize(CArchive& ar) override
    {
        if (ar.IsStoring()) {
            ar << static_cast<uint32_t>(lines.size());
            for (qsizetype i = 0; i < lines.size(); ++i) {
                // The check comes before the line is written: with failAfter at 2 and three lines,
                // the count 3 and two lines have already gone into the archive when the exception
                // leaves.
                if (failAfter >= 0 && i == failAfter)
                    throw CArchiveException(CArchiveException::genericException);
                ar << lines[i];
            }
            return;
        }
        uint32_t n = 0;
        ar >> n;
        for (uint32_t i = 0; i < n; ++i) {
            QString line;
            ar >> line;
            lines.append(line);
        }
    }
    void DeleteContents() override
    {
        lines.clear();
        // Counts the calls, so that a test can tell whether an open got as far as clearing the
        // document.
        ++cleared;
    }
    QStringList lines;
    // Index of the line at which storing throws; a negative value lets every line through.
    qsizetype failAfter = -1;
    int cleared = 0;
};

// Answers the message boxes in place of a user for as long as it lives, keeping their texts in
// order. The responder captures this object's address, so it must stay where it was built, and
// since the destructor clears the one shared responder, two of these must not overlap.
class Boxes {
public:
    Boxes()
    {
        CMessageBoxService::SetResponder([this](QMessageBox& box) {
            texts.append(box.text());
            // With no answer queued the first button is clicked, so a test that expects a plain
            // error message need not prepare anything.
            if (answers.empty()) {
                box.buttons().front()->click();
                return;
            }
            // The button found is clicked directly, so a queued answer has to name a button that
            // the box shows.
            CMessageBoxService::FindButton(box, answers.front())->click();
            answers.pop_front();
        });
    }
    ~Boxes() { CMessageBoxService::SetResponder(nullptr); }
    QStringList texts;
    std::deque<BoxButton> answers;
};

// Takes from this thread, for the life of the guard, the powers to pass over
// the modes of files and folders (which the superuser has): a folder without
// write permission then refuses the thread as it refuses everyone else. The
// powers stay permitted, so the guard gives them back; a thread without them
// loses nothing.
class WithoutPowersOverFileModes {
public:
    WithoutPowersOverFileModes()
    {
        // Reads the thread's present capabilities into m_saved. On failure nothing has been
        // changed, so it is enough to keep errno, which makes Taken() false.
        if (syscall(SYS_capget, &m_header, m_saved) != 0) {
            m_error = errno;
            return;
        }
        // Version 3 of the interface spreads the capability bits over two 32-bit sets.
        // CAP_TO_INDEX picks the set and CAP_TO_MASK the bit in it: CAP_DAC_OVERRIDE is number 1,
        // thus set 0 and mask 2.
        __user_cap_data_struct reduced[_LINUX_CAPABILITY_U32S_3];
        std::copy(std::begin(m_saved), std::end(m_saved), std::begin(reduced));
        for (int power : {CAP_DAC_OVERRIDE, CAP_DAC_READ_SEARCH, CAP_FOWNER})
            reduced[CAP_TO_INDEX(power)].effective &= ~CAP_TO_MASK(power);
        if (syscall(SYS_capset, &m_header, reduced) != 0)
            m_error = errno;
    }
    ~WithoutPowersOverFileModes()
    {
        // If either call in the constructor failed, the thread still has what it began with and
        // there is nothing to put back.
        if (Taken())
            syscall(SYS_capset, &m_header, m_saved);
    }
    // A copy would put the saved powers back when it ended, while the first guard was still meant
    // to hold them off.
    WithoutPowersOverFileModes(const WithoutPowersOverFileModes&) = delete;
    WithoutPowersOverFileModes& operator=(const WithoutPowersOverFileModes&) = delete;
    // True when both system calls succeeded. A test has to check it, since the constructor reports
    // failure in no other way.
    bool Taken() const { return m_error == 0; }
    int Error() const { return m_error; }

private:
    // Process id 0: the calling thread alone.
    __user_cap_header_struct m_header{_LINUX_CAPABILITY_VERSION_3, 0};
    __user_cap_data_struct m_saved[_LINUX_CAPABILITY_U32S_3]{};
    int m_error = 0;
};

// Keeps the sender and hint of the updates it receives, in order of arrival, so that a test can
// check both who was told and how often.
struct View : CView {
    void OnUpdate(CView* sender, int32_t hint, CObject*) override { seen.append({sender, hint}); }
    QList<QPair<CView*, int32_t>> seen;
};

class DocumentTest : public ::testing::Test {
protected:
    // The prompt is shared by all documents and may hold references to a test's local variables,
    // so it must not outlive the test.
    void TearDown() override { CDocument::SetFileNamePrompt(nullptr); }
    QString Path(const QString& name) const { return dir.filePath(name); }
    QByteArray Read(const QString& path) const
    {
        // A file that cannot be opened reads as empty. Two failed reads would thus compare equal,
        // which is why tests first assert that the saved bytes are not empty.
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    QTemporaryDir dir;
    TextDocument doc;
};

} // namespace

TEST_F(DocumentTest, UpdatesReachEveryViewButTheSender)
{
    View a;
    View b;
    doc.AddView(&a);
    doc.AddView(&b);
    // Adding a view a second time must change nothing: the count stays at 2, and the update below
    // reaches b once, not twice.
    doc.AddView(&b);
    EXPECT_EQ(doc.GetViews().size(), 2);
    doc.UpdateAllViews(&a, 3);
    EXPECT_TRUE(a.seen.isEmpty());
    ASSERT_EQ(b.seen.size(), 1);
    EXPECT_EQ(b.seen[0].first, &a);
    EXPECT_EQ(b.seen[0].second, 3);
    {
        // This view goes out of scope while still attached. It has to leave the document's list by
        // itself, or the next update would call a destroyed object.
        View c;
        doc.AddView(&c);
    }
    EXPECT_EQ(doc.GetViews().size(), 2);
    // With no sender nobody is passed over, so a now gets its first update.
    doc.UpdateAllViews(nullptr, 1);
    EXPECT_EQ(a.seen.size(), 1);
    doc.RemoveView(&a);
    doc.RemoveView(&b);
    // Removal also has to clear the view's own pointer back to the document.
    EXPECT_EQ(a.GetDocument(), nullptr);
}

TEST_F(DocumentTest, FailedSaveKeepsThePreviousFile)
{
    const QString path = Path(QStringLiteral("doc.bin"));
    doc.lines = {QStringLiteral("ett"), QStringLiteral("två")};
    ASSERT_TRUE(doc.DoSave(path));
    const QByteArray saved = Read(path);
    ASSERT_FALSE(saved.isEmpty());

    doc.lines.append(QStringLiteral("tre"));
    doc.SetModifiedFlag(true);
    // Storing now throws at the third line, after two have been written, so a save that wrote
    // straight into doc.bin would already have damaged it.
    doc.failAfter = 2;
    Boxes boxes;
    EXPECT_FALSE(doc.DoFileSave());
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Kan inte spara dokumentet.")});
    EXPECT_EQ(Read(path), saved);
    EXPECT_TRUE(doc.IsModified());
    // No temporary file is left beside it.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.bin")});

    // The same document saves once the fault is gone, so the failed attempt must have left its
    // path and its lines usable.
    doc.failAfter = -1;
    EXPECT_TRUE(doc.DoFileSave());
    EXPECT_FALSE(doc.IsModified());
    EXPECT_NE(Read(path), saved);
}

TEST(SaveErrorText, EachSystemErrorHasItsOwnReason)
{
    const QString path = QStringLiteral("/a/doc.ovl");
    // Errors are grouped by what the user is told: three read as a full disk and two as denied
    // access with the path filled in. An error outside the groups, here EIO, gives an empty text.
    const std::pair<int, QString> cases[] = {
        {ENOSPC, QStringLiteral("Disken är full.")},
        {EDQUOT, QStringLiteral("Disken är full.")},
        {EFBIG, QStringLiteral("Disken är full.")},
        {EACCES, QStringLiteral("Åtkomst till /a/doc.ovl nekades.")},
        {EROFS, QStringLiteral("Åtkomst till /a/doc.ovl nekades.")},
        {ENOENT, QStringLiteral("/a/doc.ovl\nKan inte hitta filen.\nKontrollera filnamnet.")},
        {EIO, QString()},
    };
    // The error number is added to the failure message, since the cases share one expectation.
    for (const auto& [error, text] : cases)
        EXPECT_EQ(SaveErrorText(path, error), text) << error;
}

TEST_F(DocumentTest, AWriteProtectedFileIsNotReplacedAndSaysWhy)
{
    const QString path = Path(QStringLiteral("doc.bin"));
    doc.lines = {QStringLiteral("ett")};
    ASSERT_TRUE(doc.DoSave(path));
    const QByteArray saved = Read(path);
    // The folder itself stays writable, so a new file could still be renamed over this one. The
    // save must be stopped by the mode of the file.
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    doc.lines.append(QStringLiteral("två"));
    Boxes boxes;
    EXPECT_FALSE(doc.DoSave(path));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Åtkomst till %1 nekades.").arg(path)});
    EXPECT_EQ(Read(path), saved);
    QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

TEST_F(DocumentTest, AReadOnlyFolderSaysAccessDenied)
{
    const QString folder = Path(QStringLiteral("låst"));
    ASSERT_TRUE(QDir().mkpath(folder));
    // Without write permission no file can be created in the folder, while read and execute still
    // let the test list it afterwards.
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    Boxes boxes;
    const QString path = folder + QStringLiteral("/doc.bin");
    // Starts as true, so that the check below passes only if DoSave ran and returned false.
    bool saved = true;
    {
        // The folder refuses the superuser too, as it refuses the program's users.
        const WithoutPowersOverFileModes ordinary;
        // Stops the test here when the powers could not be put aside: a superuser's save would
        // then succeed and the later failures would point at the wrong cause.
        ASSERT_TRUE(ordinary.Taken()) << "the powers over file modes stay: " << std::strerror(ordinary.Error());
        saved = doc.DoSave(path);
    }
    EXPECT_FALSE(saved);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Åtkomst till %1 nekades.").arg(path)});
    EXPECT_TRUE(QDir(folder).isEmpty());
    QFile::setPermissions(folder, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

TEST_F(DocumentTest, AFullDiskSaysSoAndKeepsThePreviousFile)
{
    const QString path = Path(QStringLiteral("doc.bin"));
    doc.lines = {QStringLiteral("ett")};
    ASSERT_TRUE(doc.DoSave(path));
    const QByteArray saved = Read(path);
    // Adds 400,000 characters, far more than the limit set below lets through.
    for (int i = 0; i < 4000; ++i)
        doc.lines.append(QString(100, u'x'));
    doc.SetModifiedFlag(true);
    // No room beyond 16 KiB per file: the system refuses the write as it
    // does on a full disk.
    rlimit before{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &before), 0);
    // Past the limit the kernel sends SIGXFSZ, whose default action ends the process. With the
    // signal ignored the write fails with EFBIG instead, which SaveErrorText turns into the
    // full-disk message.
    const auto oldHandler = signal(SIGXFSZ, SIG_IGN);
    rlimit small = before;
    // Lowers the soft limit alone. The hard limit stays, so the old value can be set again without
    // special rights.
    small.rlim_cur = 16 * 1024;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    Boxes boxes;
    const bool savedAgain = doc.DoFileSave();
    // The limit and the signal action hold for the whole process, so both go back before the
    // checks: a failed one would otherwise write its output, and leave later tests running, under
    // the 16 KiB limit.
    setrlimit(RLIMIT_FSIZE, &before);
    signal(SIGXFSZ, oldHandler);
    EXPECT_FALSE(savedAgain);
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Disken är full.")});
    EXPECT_EQ(Read(path), saved);
    EXPECT_TRUE(doc.IsModified());
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{QStringLiteral("doc.bin")});
}

TEST_F(DocumentTest, SaveIntoAMissingFolderFails)
{
    Boxes boxes;
    doc.SetModifiedFlag(true);
    EXPECT_FALSE(doc.DoSave(Path(QStringLiteral("saknas/doc.bin"))));
    EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("%1\nKan inte hitta filen.\nKontrollera filnamnet.")
                                           .arg(Path(QStringLiteral("saknas/doc.bin")))});
    EXPECT_TRUE(doc.IsModified());
    // The path is taken over only by a save that succeeds; after this failure the document is
    // still without one.
    EXPECT_EQ(doc.GetPathName(), QString());
}

TEST_F(DocumentTest, SaveAsAsksForTheName)
{
    QString proposed;
    QString answer = Path(QStringLiteral("vald.ovl"));
    // The answer is captured by reference, so clearing the variable later turns the same prompt
    // into a cancelled one.
    CDocument::SetFileNamePrompt([&](const QString& p) {
        proposed = p;
        return answer;
    });
    CDocument::SetDefaultExtension(QStringLiteral(".ovl"));
    doc.SetTitle(CDocument::GetDefaultTitle());
    doc.SetModifiedFlag(true);
    ASSERT_TRUE(doc.DoFileSave());
    // A document without a path proposes its title with the default extension added.
    EXPECT_EQ(proposed, QStringLiteral("Namnlös.ovl"));
    EXPECT_EQ(doc.GetPathName(), answer);
    // The title follows the chosen file: its name with the extension, without the folder.
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("vald.ovl"));
    EXPECT_FALSE(doc.IsModified());

    // A cancelled prompt saves nothing.
    answer.clear();
    doc.SetModifiedFlag(true);
    // An empty path makes DoSave ask for a name even though the document now has one, and an empty
    // answer counts as cancelling.
    EXPECT_FALSE(doc.DoSave(QString()));
    EXPECT_TRUE(doc.IsModified());
    // TearDown resets the prompt but not this shared extension, so the test does it here.
    CDocument::SetDefaultExtension(QString());
}

TEST_F(DocumentTest, ModifiedDocumentAsksBeforeItIsReplaced)
{
    const QString path = Path(QStringLiteral("fråga.bin"));
    doc.lines = {QStringLiteral("a")};
    ASSERT_TRUE(doc.DoSave(path));
    // For each answer: whether NewDocument goes ahead, and whether the added line reaches the
    // file.
    const struct {
        BoxButton answer;
        bool proceeds;
        bool saved;
    } cases[] = {
        {BoxButton::Yes, true, true},
        {BoxButton::No, true, false},
        {BoxButton::Cancel, false, false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(doc.OpenDocumentFile(path));
        doc.lines.append(QStringLiteral("ny"));
        doc.SetModifiedFlag(true);
        // Set up after the open, so that the list of texts holds just the question NewDocument
        // asks.
        Boxes boxes;
        boxes.answers = {c.answer};
        EXPECT_EQ(doc.NewDocument(), c.proceeds);
        EXPECT_EQ(boxes.texts, QStringList{QStringLiteral("Spara ändringar i fråga.bin?")});
        // A second document reads the file back, so the state of the one under test is not
        // disturbed before it is checked.
        TextDocument check;
        ASSERT_TRUE(check.OnOpenDocument(path));
        // Two lines are the stored "a" and the added "ny"; one line means the edit stayed out of
        // the file.
        EXPECT_EQ(check.lines.size(), c.saved ? 2 : 1);
        if (c.proceeds) {
            EXPECT_TRUE(doc.lines.isEmpty());
            EXPECT_EQ(doc.GetPathName(), QString());
            EXPECT_EQ(doc.GetTitle(), QStringLiteral("Namnlös"));
        } else {
            EXPECT_EQ(doc.lines.size(), 2);
        }
        // Restore the one-line file for the next case.
        check.lines = {QStringLiteral("a")};
        ASSERT_TRUE(check.OnSaveDocument(path));
    }
}

TEST_F(DocumentTest, FailedOpenAfterClearingStartsANewDocument)
{
    const QString good = Path(QStringLiteral("bra.bin"));
    doc.lines = {QStringLiteral("a"), QStringLiteral("b")};
    ASSERT_TRUE(doc.DoSave(good));
    const QString bad = Path(QStringLiteral("trasig.bin"));
    QByteArray cut = Read(good);
    // The count at the front still promises two lines while the data ends early, so loading fails
    // after the old contents have been cleared.
    cut.chop(3);
    {
        // The inner scope closes the file, so that its bytes are written out before the document
        // opens it.
        QFile f(bad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cut);
    }
    Boxes boxes;
    EXPECT_FALSE(doc.OpenDocumentFile(bad));
    ASSERT_EQ(boxes.texts.size(), 1);
    EXPECT_TRUE(doc.WasClearedByFailedOpen());
    EXPECT_TRUE(doc.lines.isEmpty());
    EXPECT_EQ(doc.GetPathName(), QString());
    EXPECT_EQ(doc.GetTitle(), QStringLiteral("Namnlös"));
    EXPECT_FALSE(doc.IsModified());

    // A file that cannot be opened leaves the document as it was.
    ASSERT_TRUE(doc.OpenDocumentFile(good));
    // A missing file has to be noticed before DeleteContents is called, so the count of clearings
    // must not move.
    const int cleared = doc.cleared;
    EXPECT_FALSE(doc.OpenDocumentFile(Path(QStringLiteral("saknas.bin"))));
    EXPECT_FALSE(doc.WasClearedByFailedOpen());
    EXPECT_EQ(doc.cleared, cleared);
    EXPECT_EQ(doc.lines.size(), 2);
    EXPECT_EQ(doc.GetPathName(), good);
}

TEST_F(DocumentTest, ALongSaveAndOpenReportTheirProgress)
{
    struct Report {
        int percent;
        bool done;
    };
    std::vector<Report> reports;
    // Shared by all documents and holding a reference to the local list, so it must be taken away
    // again before the test ends.
    CDocument::SetProgressHandler([&](int percent, bool done) { reports.push_back({percent, done}); });
    const QString path = Path(QStringLiteral("stor.bin"));
    for (int i = 0; i < 30000; ++i)
        doc.lines.append(QString(50, u'x')); // 3 MB as UTF-16
    ASSERT_TRUE(doc.DoSave(path));
    ASSERT_GE(reports.size(), 3u);
    EXPECT_EQ(reports.front().percent, -1); // the size of a save is not known ahead
    EXPECT_TRUE(reports.back().done);
    // The end is reported exactly once, however many steps came before it.
    EXPECT_EQ(std::count_if(reports.begin(), reports.end(), [](const Report& r) { return r.done; }), 1);

    reports.clear();
    TextDocument opened;
    ASSERT_TRUE(opened.OnOpenDocument(path));
    EXPECT_EQ(opened.lines, doc.lines);
    ASSERT_GE(reports.size(), 3u);
    // Compares neighbours and leaves out the last report, which marks the end: with five reports,
    // i runs from 1 to 3. The percentage must rise at every step, without repeats.
    for (size_t i = 1; i + 1 < reports.size(); ++i)
        EXPECT_GT(reports[i].percent, reports[i - 1].percent);
    // The last report before the end must lie past the half, so that progress is not reported for
    // the first part of the file alone.
    EXPECT_GT(reports[reports.size() - 2].percent, 50);
    EXPECT_TRUE(reports.back().done);

    // A small file reports nothing.
    reports.clear();
    doc.lines = {QStringLiteral("ett")};
    ASSERT_TRUE(doc.DoSave(path));
    EXPECT_TRUE(reports.empty());
    CDocument::SetProgressHandler({});
}
