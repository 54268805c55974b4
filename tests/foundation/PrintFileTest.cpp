// A printout into a PDF file takes the file's name only when it is whole:
// finished, it replaces the earlier file with its bits; a page that fails, a
// kill or a write the system refuses leaves the earlier file byte for byte,
// and into a new name no file; the printer keeps the file's name.
#include "foundation/Exception.h"
#include "foundation/PrintFile.h"
#include "foundation/Resources.h"
#include "platform/DC.h"
#include "platform/Print.h"

#include "tests/common/FileSizeLimit.h"
#include "tests/common/SystemErrorTexts.h"
#include "tests/common/TestSupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPrinter>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <sys/stat.h>

using namespace Tolvhus;

using OvlTest::Entries;

namespace {

// Three pages of boxes; the page `failAt` throws, the page `killAt` kills
// the process.
class CBoxes : public Platform::CPrintableView {
public:
    uint32_t failAt = 0;
    uint32_t killAt = 0;

    bool OnPreparePrinting(Platform::CPrintInfo* info) override
    {
        info->m_nMaxPage = 3;
        return true;
    }
    void OnBeginPrinting(CDC*, Platform::CPrintInfo*) override {}
    void OnPrepareDC(CDC*, Platform::CPrintInfo*) override {}
    void OnPrint(CDC* dc, Platform::CPrintInfo* info) override
    {
        if (info->m_nCurPage == killAt)
            ::raise(SIGKILL);
        for (int i = 0; i < 40; ++i)
            dc->Rectangle(10 * i, 10 * i, 10 * i + 200, 10 * i + 100);
        if (info->m_nCurPage == failAt)
            throw std::runtime_error("sidan");
    }
    void OnEndPrinting(CDC*, Platform::CPrintInfo*) override {}
};

class PrintFile : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_previous = Platform::SetPrintFileOpener({});
        InstallWholeFilePrintouts();
    }
    void TearDown() override { Platform::SetPrintFileOpener(m_previous); }

    // Prints the boxes into `path`; whether they were printed, and the
    // failure's text in `failure`.
    bool Print(const QString& path, CBoxes& view, QString* failure = nullptr)
    {
        const std::unique_ptr<QPrinter> printer = Platform::MakePdfPrinter(path, 72);
        Platform::CPrintInfo info;
        view.OnPreparePrinting(&info);
        const bool printed = Platform::RunPrintLoop(&view, printer.get(), info, [&](std::exception_ptr e) {
            try {
                std::rethrow_exception(e);
            } catch (const CException& error) {
                if (failure)
                    *failure = error.GetText();
            } catch (const std::runtime_error& error) {
                if (failure)
                    *failure = QString::fromUtf8(error.what());
            }
        });
        EXPECT_EQ(printer->outputFileName(), path) << "the printer keeps the file's name";
        return printed;
    }

    Platform::PrintFileOpener m_previous;
};

} // namespace

TEST_F(PrintFile, OnlyAWholePrintoutTakesTheFilesName)
{
    QTemporaryDir dir;
    const QString path = dir.filePath("utskrift.pdf");
    const QString fresh = dir.filePath("ny.pdf");
    const QByteArray earlier = "%PDF-tidigare\n" + QByteArray(5000, 'e');
    ASSERT_TRUE(OvlTest::WriteAll(path, earlier));
    ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    const auto unchanged = [&] {
        EXPECT_EQ(OvlTest::ReadAll(path), earlier);
        EXPECT_EQ(OvlTest::ModeOf(path), mode_t(0640));
        EXPECT_EQ(Entries(dir.path()), QStringList{"utskrift.pdf"});
    };

    // A page that throws, over the file and into a new name.
    for (const QString& file : {path, fresh}) {
        CBoxes failing;
        failing.failAt = 2;
        QString failure;
        EXPECT_FALSE(Print(file, failing, &failure));
        EXPECT_EQ(failure, "sidan");
        unchanged();
    }

    // Killed at its second page.
    EXPECT_TRUE(OvlTest::KilledInAChild([&] {
        CBoxes killed;
        killed.killAt = 2;
        Print(path, killed);
    }));
    unchanged();

    // A write the system refuses, which the printer does not report: the
    // message names the user's file.
    for (const QString& file : {path, fresh}) {
        CBoxes boxes;
        QString failure;
        {
            OvlTest::CFileSizeLimit limit(600);
            EXPECT_FALSE(Print(file, boxes, &failure));
        }
        EXPECT_EQ(failure, FormatResString2(40051, file, OvlTest::SystemErrorText(EFBIG)));
        unchanged();
    }

    // Finished: the whole printout, with the earlier file's bits.
    CBoxes boxes;
    EXPECT_TRUE(Print(path, boxes));
    const QByteArray printed = OvlTest::ReadAll(path);
    EXPECT_TRUE(printed.startsWith("%PDF-"));
    EXPECT_TRUE(printed.trimmed().endsWith("%%EOF"));
    EXPECT_EQ(OvlTest::ModeOf(path), mode_t(0640));
    EXPECT_EQ(Entries(dir.path()), QStringList{"utskrift.pdf"});
}

TEST_F(PrintFile, APrintoutThroughALinkReplacesTheFileItNames)
{
    // The link stays; the file it names (0640) gets the printout with its
    // bits, in its own folder.
    QTemporaryDir dir, synced;
    const QString target = synced.filePath("utskrift.pdf");
    const QString link = dir.filePath("utskrift.pdf");
    ASSERT_TRUE(OvlTest::WriteAll(target, "tidigare"));
    ASSERT_EQ(::chmod(QFile::encodeName(target).constData(), 0640), 0);
    ASSERT_TRUE(QFile::link(target, link));
    CBoxes boxes;
    EXPECT_TRUE(Print(link, boxes));
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_EQ(QFileInfo(link).symLinkTarget(), target);
    EXPECT_TRUE(OvlTest::ReadAll(target).startsWith("%PDF-"));
    EXPECT_EQ(OvlTest::ModeOf(target), mode_t(0640));
    EXPECT_EQ(Entries(synced.path()), QStringList{"utskrift.pdf"});
}
