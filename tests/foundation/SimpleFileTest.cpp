/*
 * Runs CSimpleFile against real files, mostly in a temporary folder: creating, writing, opening,
 * reading and seeking in text and bytes mode, and the exceptions thrown when the system refuses.
 * Text mode is UTF-16 with the low byte first, behind the two-byte mark FF FE, and several tests
 * turn on whether that mark is counted. Failing calls go through Failure, which hands back the
 * thrown CException so that its code and message can be compared with the system's own error text.
 */
#include "foundation/SimpleFile.h"

#include "foundation/Exception.h"
#include "foundation/Resources.h"

#include "tests/common/FileSizeLimit.h"
#include "tests/common/SystemErrorTexts.h"
#include "tests/common/TestSupport.h"
#include "tests/common/WithoutFilePowers.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cerrno>

using namespace Tolvhus;

namespace {

class SimpleFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }

    // ASSERT_TRUE leaves only this helper, not the calling test. The QFile is flushed and closed
    // as it goes out of scope, so the bytes are in place before a CSimpleFile opens the same name.
    void WriteBytes(const QString& name, const QByteArray& bytes) const
    {
        QFile f(PathOf(name));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bytes);
    }

    // Runs the action and returns the CException it throws.
    template <typename F>
    static CException Failure(F&& action)
    {
        // Only a CException is caught here. Without one the test is marked as failed but goes on,
        // so a result with code -1 is still returned for the caller's checks.
        try {
            action();
        } catch (const CException& e) {
            return e;
        }
        ADD_FAILURE() << "no exception";
        return CException(-1, CaptureStackTrace());
    }

    static QString Reason(int code) { return OvlTest::SystemErrorText(code); }

    // Each test has its own fixture and so its own folder, removed with its contents when this
    // member is destroyed; file names may recur between tests.
    QTemporaryDir m_dir;
};

} // namespace

TEST_F(SimpleFileTest, WritesUtf16WithMarkByteExactly)
{
    CSimpleFile file;
    file.Create(PathOf(u"mark.txt"_qs), CSimpleFile::ModeText);
    // While writing, the size counts the mark: 2 bytes after Create, and 2 + 2 * 2 = 6 once "AB"
    // is written below. The empty string adds nothing.
    EXPECT_EQ(file.GetSize(), 2u);
    EXPECT_EQ(file.GetPosition(), 2u);
    file.Close();
    EXPECT_EQ(OvlTest::ReadAll(PathOf(u"mark.txt"_qs)), QByteArray("\xFF\xFE"));

    file.Create(PathOf(u"ab.txt"_qs), CSimpleFile::ModeText);
    file.WriteText(u"AB"_qs);
    file.WriteText(QString());
    EXPECT_EQ(file.GetSize(), 6u);
    EXPECT_EQ(file.GetPosition(), 6u);
    file.Close();
    // The length is given because the literal holds zero bytes; without it QByteArray would stop
    // at the first one and hold only FF FE 41.
    EXPECT_EQ(OvlTest::ReadAll(PathOf(u"ab.txt"_qs)), QByteArray("\xFF\xFE\x41\x00\x42\x00", 6));
    EXPECT_TRUE(file.GetPath().isEmpty());
    EXPECT_EQ(file.GetSize(), 0u);
    EXPECT_EQ(file.GetMode(), CSimpleFile::ModeText); // the mode stays

    // Bytes mode writes no mark; a later Create truncates.
    file.Create(PathOf(u"ab.txt"_qs), CSimpleFile::ModeBytes);
    EXPECT_EQ(file.Write(QByteArray("xyz")), 3u);
    file.Close();
    EXPECT_EQ(OvlTest::ReadAll(PathOf(u"ab.txt"_qs)), QByteArray("xyz"));
}

TEST_F(SimpleFileTest, ReadsBackWhatWasWritten)
{
    const QString text = u"Åsa\r\nÖrjan "_qs + QString::fromUcs4(U"\U0001F600");
    {
        CSimpleFile out;
        out.Create(PathOf(u"text.txt"_qs), CSimpleFile::ModeText);
        out.WriteText(text);
    } // the destructor closes

    CSimpleFile in;
    in.Open(PathOf(u"text.txt"_qs), CSimpleFile::ModeText);
    EXPECT_EQ(in.GetByteOrder(), CSimpleFile::LittleEndian);
    // A text file opened for reading reports its size without the mark, but its position with it.
    // The text has 13 UTF-16 units, the last two a surrogate pair, so the size is 26 here and 28
    // in bytes mode below.
    EXPECT_EQ(in.GetSize(), uint32_t(text.size() * 2));
    EXPECT_EQ(in.GetPosition(), 2u);
    CArray<char16_t> chars = in.ReadChars(in.GetSize() / 2);
    EXPECT_EQ(QString::fromUtf16(chars.GetData(), chars.GetCount()), text);

    // Mode 0 sees the whole file from byte 0; seeking moves the position.
    in.Open(PathOf(u"text.txt"_qs), CSimpleFile::ModeBytes);
    EXPECT_EQ(in.GetSize(), uint32_t(text.size() * 2 + 2));
    EXPECT_EQ(in.GetPosition(), 0u);
    CArray<Byte8> bytes = in.ReadBytes(4);
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[2], 0xC5); // Å, low byte first
    // The four bytes read were FF FE C5 00. Going back to 2 skips the mark, so the next unit is C5
    // 00, the letter Å.
    in.Seek(2);
    EXPECT_EQ(in.GetPosition(), 2u);
    chars = in.ReadChars(1);
    EXPECT_EQ(chars[0], u'Å');
}

TEST_F(SimpleFileTest, ReadBeyondEndKeepsZerosAndAdvances)
{
    WriteBytes(u"four.bin"_qs, QByteArray("\x01\x02\x03\x04", 4));
    CSimpleFile file;
    file.Open(PathOf(u"four.bin"_qs), CSimpleFile::ModeBytes);
    // Reading past the end does not throw: the array has the length asked for, here 4 bytes from
    // the file and 6 zeros, and the position moves by 10 although the file ends at 4. A caller has
    // to compare with GetSize to tell padding from data.
    CArray<Byte8> bytes = file.ReadBytes(10);
    ASSERT_EQ(bytes.GetCount(), 10u);
    EXPECT_EQ(bytes[3], 4);
    for (int i = 4; i < 10; ++i)
        EXPECT_EQ(bytes[i], 0);
    EXPECT_EQ(file.GetPosition(), 10u);

    CArray<Byte8> none = file.ReadBytes(0);
    EXPECT_EQ(none.GetCount(), 0u);
    EXPECT_NE(none.GetData(), nullptr);
}

TEST_F(SimpleFileTest, RefusesOtherByteOrderMarks)
{
    // The mark with the high byte first, an empty file, half a mark and the UTF-8 mark get the
    // same message. The last literal is split because a, b and c are hex digits and would
    // otherwise join the escape before them.
    const QByteArray contents[] = {QByteArray("\xFE\xFF\x00\x41", 4), QByteArray(), QByteArray("\xFF"),
                                   QByteArray("\xEF\xBB\xBF" "abc")};
    int n = 0;
    for (const QByteArray& bytes : contents) {
        const QString name = QString::number(n++);
        WriteBytes(name, bytes);
        CSimpleFile file;
        const CException e = Failure([&] { file.Open(PathOf(name), CSimpleFile::ModeText); });
        EXPECT_EQ(e.GetCode(), CException::FileError);
        EXPECT_EQ(e.GetText(), u"Unsupported byte order mark"_qs);
        EXPECT_TRUE(file.IsOpen()); // until Close or the destructor
    }
}

TEST_F(SimpleFileTest, FailuresNameFileAndReason)
{
    const QString missing = PathOf(u"missing.txt"_qs);
    CSimpleFile file;
    CException e = Failure([&] { file.Open(missing, CSimpleFile::ModeText); });
    EXPECT_EQ(e.GetCode(), CException::FileError);
    // Spelling the message out pins its wording; the checks that use FormatResString2 pin which
    // resource is chosen.
    EXPECT_EQ(e.GetText(), u"Kan inte öppna filen "_qs + missing + u"\n\nOrsak: "_qs + Reason(ENOENT));
    EXPECT_FALSE(file.IsOpen());

    const QString noFolder = PathOf(u"no/such/folder.txt"_qs);
    e = Failure([&] { file.Create(noFolder, CSimpleFile::ModeText); });
    EXPECT_EQ(e.GetCode(), CException::FileError);
    EXPECT_EQ(e.GetText(), FormatResString2(40018, noFolder, Reason(ENOENT)));
    EXPECT_TRUE(e.GetText().startsWith(u"Kan inte skapa filen "_qs));

    // A folder is not a file.
    e = Failure([&] { file.Open(m_dir.path(), CSimpleFile::ModeBytes); });
    EXPECT_EQ(e.GetText(), FormatResString2(40029, m_dir.path(), Reason(EISDIR)));

    // A device that is always full fails to take the mark.
    if (QFile::exists(u"/dev/full"_qs)) {
        // Opening the device succeeds and the first write fails, so Create gives the message for
        // writing, not the one for creating.
        e = Failure([&] { file.Create(u"/dev/full"_qs, CSimpleFile::ModeText); });
        EXPECT_EQ(e.GetCode(), CException::FileError);
        EXPECT_EQ(e.GetText(), u"Kan inte skriva till filen /dev/full\n\nOrsak: "_qs + Reason(ENOSPC));
    }

    // Reading an unmapped address of the process's own memory fails.
    CSimpleFile memory;
    bool memoryOpen = false;
    try {
        // Bytes mode lets Open succeed without reading; text mode would already fail while looking
        // for the mark.
        memory.Open(u"/proc/self/mem"_qs, CSimpleFile::ModeBytes);
        memoryOpen = true;
    } catch (const CException&) {
        // Some sandboxes hide the process's memory file.
    }
    if (memoryOpen) {
        e = Failure([&] { memory.ReadBytes(16); });
        EXPECT_EQ(e.GetCode(), CException::FileError);
        EXPECT_EQ(e.GetText(), FormatResString2(40034, u"/proc/self/mem"_qs, Reason(EIO)));
    }

    // Without an open file, reading and writing fail the same way.
    CSimpleFile closed;
    EXPECT_EQ(Failure([&] { closed.WriteText(u"x"_qs); }).GetCode(), CException::FileError);
    EXPECT_EQ(Failure([&] { closed.Seek(0); }).GetCode(), CException::FileError);
}

TEST_F(SimpleFileTest, WindowsPathsAreKeptAndOpenedWithEitherSeparator)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"sub"_qs));
    const QString windowsPath = m_dir.path() + u"\\sub\\win.txt"_qs;
    CSimpleFile file;
    file.Create(windowsPath, CSimpleFile::ModeText);
    // This has to be checked before Close, which empties the path. A backslash is an ordinary
    // character in a Linux file name, so without conversion the file would not end up in the
    // folder sub, where it is read back below.
    EXPECT_EQ(file.GetPath(), windowsPath);
    file.WriteText(u"x"_qs);
    file.Close();
    EXPECT_EQ(OvlTest::ReadAll(PathOf(u"sub/win.txt"_qs)), QByteArray("\xFF\xFE\x78\x00", 4));

    file.Open(windowsPath, CSimpleFile::ModeText);
    EXPECT_EQ(file.GetSize(), 2u);

    // A failure names the path as the system names it.
    const QString missing = m_dir.path() + u"\\sub\\none.txt"_qs;
    const CException e = Failure([&] { file.Open(missing, CSimpleFile::ModeBytes); });
    EXPECT_TRUE(e.GetText().contains(m_dir.path() + u"/sub/none.txt"_qs)) << e.GetText().toStdString();
}

// Each failing call is given the path with the program's backslashes; its
// message names the file as the system does, with "/", while GetPath keeps
// what was given.
TEST_F(SimpleFileTest, FailuresNameThePathInTheSystemsForm)
{
    ASSERT_TRUE(QDir(m_dir.path()).mkdir(u"sub"_qs));
    WriteBytes(u"sub/locked.txt"_qs, "hidden");
    ASSERT_TRUE(QFile::setPermissions(PathOf(u"sub/locked.txt"_qs), QFileDevice::Permissions()));
    struct Case {
        const char* what;
        const char16_t* name; // under the test's folder, with backslashes
        void (*call)(CSimpleFile& file, const QString& path);
        // The resource number of the expected message; reason is the errno whose text is put into
        // it.
        uint32_t message;
        int reason;
    };
    const Case cases[] = {
        {"open of a missing file", u"sub\\missing.txt",
         [](CSimpleFile& f, const QString& p) { f.Open(p, CSimpleFile::ModeBytes); }, 40029, ENOENT},
        {"open of a folder", u"sub", [](CSimpleFile& f, const QString& p) { f.Open(p, CSimpleFile::ModeBytes); },
         40029, EISDIR},
        {"open of a file its mode refuses", u"sub\\locked.txt",
         [](CSimpleFile& f, const QString& p) { f.Open(p, CSimpleFile::ModeText); }, 40029, EACCES},
        {"create in a missing folder", u"sub\\none\\new.txt",
         [](CSimpleFile& f, const QString& p) { f.Create(p, CSimpleFile::ModeText); }, 40018, ENOENT},
        {"write past the file-size limit", u"sub\\big.txt",
         [](CSimpleFile& f, const QString& p) {
             // The byte-order mark is two bytes; the limit lets one in.
             OvlTest::CFileSizeLimit limit(1);
             // The limit ends when the lambda returns, so it does not hamper what the test writes
             // afterwards.
             f.Create(p, CSimpleFile::ModeText);
         },
         40051, EFBIG},
    };
    // As a user meets the permission bits, not as the superuser.
    const OvlTest::CWithoutFilePowers asUser;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // With the folder /tmp/t and the name sub\missing.txt, given is /tmp/t\sub\missing.txt and
        // system is /tmp/t/sub/missing.txt.
        const QString given = m_dir.path() + u'\\' + QString::fromUtf16(c.name);
        const QString system = m_dir.path() + u'/' + QString::fromUtf16(c.name).replace(u'\\', u'/');
        CSimpleFile file;
        const CException e = Failure([&] { c.call(file, given); });
        EXPECT_EQ(e.GetCode(), CException::FileError);
        EXPECT_EQ(e.GetText().toStdString(),
                  FormatResString2(c.message, system, Reason(c.reason)).toStdString());
        // The path is kept after a failure too, even where no file could be opened.
        EXPECT_EQ(file.GetPath().toStdString(), given.toStdString());
    }
}

TEST_F(SimpleFileTest, FileTimes)
{
    CSimpleFile file;
    file.Create(PathOf(u"times.txt"_qs), CSimpleFile::ModeText);
    QDateTime creation, access, write;
    file.GetFileTimes(creation, access, write);
    const QDateTime now = QDateTime::currentDateTime();
    // The minute of slack allows for a slow run and coarse file times. The access time is only
    // checked for validity, as mount options can affect how it is kept.
    EXPECT_LE(std::abs(write.secsTo(now)), 60);
    EXPECT_LE(std::abs(creation.secsTo(now)), 60);
    EXPECT_TRUE(access.isValid());
    EXPECT_EQ(write.timeSpec(), Qt::LocalTime);
}
