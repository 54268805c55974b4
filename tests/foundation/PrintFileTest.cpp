// A printout into a PDF file takes the file's name only when it is whole:
// finished, it replaces the earlier file with its bits; a page that fails, a
// kill or a write the system refuses (at its end or at any page before)
// leaves the earlier file byte for byte, and into a new name no file, and a
// refused write is told with the file's name; the printer keeps the file's
// name. A printout from the preview window is such a printout.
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
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>
#include <stdexcept>
#include <sys/stat.h>

using namespace Tolvhus;

using OvlTest::Entries;

namespace {

// Pages of boxes, three unless told; in a printout (not the preview's own
// drawing) the page `failAt` throws and the page `killAt` kills the process.
class CBoxes : public Platform::CPrintableView {
public:
    uint32_t pages = 3;
    uint32_t failAt = 0;
    uint32_t killAt = 0;

    bool OnPreparePrinting(Platform::CPrintInfo* info) override
    {
        info->m_nMaxPage = pages;
        return true;
    }
    void OnBeginPrinting(CDC*, Platform::CPrintInfo*) override {}
    void OnPrepareDC(CDC*, Platform::CPrintInfo*) override {}
    void OnPrint(CDC* dc, Platform::CPrintInfo* info) override
    {
        const bool printout = !info->m_bPreview;
        if (printout && info->m_nCurPage == killAt)
            ::raise(SIGKILL);
        for (int i = 0; i < 40; ++i)
            dc->Rectangle(10 * i, 10 * i, 10 * i + 200, 10 * i + 100);
        if (printout && info->m_nCurPage == failAt)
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

    // The loop's error handler: counts the failures it is told and keeps
    // the last one's text in `failure`.
    Platform::PrintErrorHandler Told(QString* failure)
    {
        return [this, failure](std::exception_ptr e) {
            ++told;
            try {
                std::rethrow_exception(e);
            } catch (const CException& error) {
                if (failure)
                    *failure = error.GetText();
            } catch (const std::runtime_error& error) {
                if (failure)
                    *failure = QString::fromUtf8(error.what());
            }
        };
    }

    // Prints the boxes into `path`; whether they were printed, and the
    // failure's text in `failure`.
    bool Print(const QString& path, CBoxes& view, QString* failure = nullptr)
    {
        const std::unique_ptr<QPrinter> printer = Platform::MakePdfPrinter(path, 72);
        Platform::CPrintInfo info;
        view.OnPreparePrinting(&info);
        const bool printed = Platform::RunPrintLoop(&view, printer.get(), info, Told(failure));
        EXPECT_EQ(printer->outputFileName(), path) << "the printer keeps the file's name";
        return printed;
    }

    // An earlier file "utskrift.pdf" (0640) alone in the test's folder.
    void WriteEarlier()
    {
        ASSERT_TRUE(dir.isValid());
        ASSERT_TRUE(OvlTest::WriteAll(path, kEarlier));
        ASSERT_EQ(::chmod(QFile::encodeName(path).constData(), 0640), 0);
    }
    // The earlier file is as it was, with its bits, alone in its folder.
    void ExpectEarlier() const
    {
        EXPECT_EQ(OvlTest::ReadAll(path), kEarlier);
        EXPECT_EQ(OvlTest::ModeOf(path), mode_t(0640));
        EXPECT_EQ(Entries(dir.path()), QStringList{"utskrift.pdf"});
    }

    inline static const QByteArray kEarlier = "%PDF-tidigare\n" + QByteArray(5000, 'e');
    QTemporaryDir dir;
    const QString path = dir.filePath("utskrift.pdf");
    const QString fresh = dir.filePath("ny.pdf");
    int told = 0;
    Platform::PrintFileOpener m_previous;
};

// The platform's preview window as the user works it: it draws its pages
// to show them, then its print button (the print dialog having chosen the
// file and the pages) draws them onto its printer.
class CPreviewWindow : public Platform::CPrintDialogs {
public:
    CPreviewWindow() : m_pPrevious(Platform::SetPrintDialogs(this)) {}
    ~CPreviewWindow() override { Platform::SetPrintDialogs(m_pPrevious); }
    CPreviewWindow(const CPreviewWindow&) = delete;
    CPreviewWindow& operator=(const CPreviewWindow&) = delete;

    bool AskPrint(QPrinter*, Platform::CPrintInfo*) override { return true; }
    void ShowPreview(QPrinter* printer, int, const Platform::PreviewPainter& paint) override
    {
        QPrintPreviewWidget window(printer);
        QObject::connect(&window, &QPrintPreviewWidget::paintRequested,
                         [&paint](QPrinter* p) { paint(p, Platform::PreviewPaintOf(p)); });
        window.updatePreview();
        shown = window.pageCount();
        if (beforePrinting)
            beforePrinting();
        window.print();
    }

    int shown = 0;
    std::function<void()> beforePrinting;

private:
    Platform::CPrintDialogs* m_pPrevious;
};

// The pages of a PDF file that Qt's printer wrote.
qsizetype PdfPages(const QString& path)
{
    return QString::fromLatin1(OvlTest::ReadAll(path)).count(QRegularExpression(QStringLiteral("/Type\\s*/Page\\b")));
}

// A printout whose printer writes to a device that refuses every write
// (ENOSPC): the file and its failures are the whole-file printout's.
class CFullDevice : public Platform::CPrintFile {
public:
    explicit CFullDevice(std::unique_ptr<Platform::CPrintFile> file) : m_file(std::move(file)) {}
    QString PrinterPath() const override { return QStringLiteral("/dev/full"); }
    void Commit() override { m_file->Commit(); }
    void ThrowRefusedWrite(int error) override { m_file->ThrowRefusedWrite(error); }

private:
    std::unique_ptr<Platform::CPrintFile> m_file;
};

} // namespace

TEST_F(PrintFile, OnlyAWholePrintoutTakesTheFilesName)
{
    WriteEarlier();

    // A page that throws, over the file and into a new name.
    for (const QString& file : {path, fresh}) {
        CBoxes failing;
        failing.failAt = 2;
        QString failure;
        EXPECT_FALSE(Print(file, failing, &failure));
        EXPECT_EQ(failure, "sidan");
        ExpectEarlier();
    }

    // Killed at its second page.
    EXPECT_TRUE(OvlTest::KilledInAChild([&] {
        CBoxes killed;
        killed.killAt = 2;
        Print(path, killed);
    }));
    ExpectEarlier();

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
        ExpectEarlier();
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
    QTemporaryDir synced;
    const QString target = synced.filePath("utskrift.pdf");
    const QString link = path;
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

TEST_F(PrintFile, APrintoutFromThePreviewWindowIsWrittenWholeWithThePagesChosen)
{
    // The preview's own drawing leaves the file as it is; the printout from
    // its print button is a printout like any other.
    WriteEarlier();
    // Previews the boxes on a printer into `file` with the pages from
    // `from` to `to` chosen (0: all), then prints them from the preview.
    const auto preview = [&](const QString& file, CBoxes& view, QString* failure, int from = 0, int to = 0) {
        Platform::SetDefaultPrinter(Platform::MakePdfPrinter(file, 72));
        Platform::GetDefaultPrinter()->setFromTo(from, to);
        CPreviewWindow window;
        window.beforePrinting = [this] { ExpectEarlier(); };
        EXPECT_TRUE(Platform::PreviewView(&view, 1, Told(failure)));
        EXPECT_EQ(window.shown, 3) << "the preview shows every page";
        EXPECT_EQ(Platform::GetDefaultPrinter()->outputFileName(), file) << "the printer keeps the file's name";
        Platform::SetDefaultPrinter(nullptr);
    };

    // A page that throws, over the file and into a new name.
    for (const QString& file : {path, fresh}) {
        CBoxes failing;
        failing.failAt = 2;
        QString failure;
        told = 0;
        preview(file, failing, &failure);
        EXPECT_EQ(told, 1);
        EXPECT_EQ(failure, "sidan");
        ExpectEarlier();
    }

    // Killed at its second page.
    EXPECT_TRUE(OvlTest::KilledInAChild([&] {
        CBoxes killed;
        killed.killAt = 2;
        preview(path, killed, nullptr);
    }));
    ExpectEarlier();

    // Finished: the pages chosen, with the earlier file's bits.
    CBoxes boxes;
    told = 0;
    preview(path, boxes, nullptr, 2, 3);
    EXPECT_EQ(told, 0);
    EXPECT_EQ(PdfPages(path), 2);
    EXPECT_TRUE(OvlTest::ReadAll(path).trimmed().endsWith("%%EOF"));
    EXPECT_EQ(OvlTest::ModeOf(path), mode_t(0640));
    EXPECT_EQ(Entries(dir.path()), QStringList{"utskrift.pdf"});
}

TEST_F(PrintFile, AWriteRefusedAtAnyPageIsToldWithTheFilesName)
{
    // Two hundred pages, many times the limit; the printer cannot begin a
    // page once a write was refused.
    CBoxes whole;
    whole.pages = 200;
    ASSERT_TRUE(Print(fresh, whole));
    ASSERT_EQ(PdfPages(fresh), 200);
    constexpr rlim_t kLimit = 20000;
    ASSERT_GT(QFileInfo(fresh).size(), qint64(8 * kLimit));
    ASSERT_TRUE(QFile::remove(fresh));
    ASSERT_TRUE(QFileInfo::exists(QStringLiteral("/dev/full")));

    WriteEarlier();
    const Platform::PrintFileOpener wholeFile = Platform::SetPrintFileOpener({});
    struct Refusal {
        const char* what;
        int error;
        std::function<bool(const QString&, CBoxes&, QString*)> print;
    };
    const Refusal refusals[] = {
        {"the file-size limit", EFBIG,
         [&](const QString& file, CBoxes& view, QString* failure) {
             Platform::SetPrintFileOpener(wholeFile);
             OvlTest::CFileSizeLimit limit(kLimit);
             return Print(file, view, failure);
         }},
        {"a device that refuses the first write", ENOSPC,
         [&](const QString& file, CBoxes& view, QString* failure) {
             Platform::SetPrintFileOpener([&wholeFile](const QString& name) -> std::unique_ptr<Platform::CPrintFile> {
                 return std::make_unique<CFullDevice>(wholeFile(name));
             });
             return Print(file, view, failure);
         }},
    };
    for (const Refusal& refusal : refusals) {
        SCOPED_TRACE(refusal.what);
        for (const QString& file : {path, fresh}) {
            CBoxes boxes;
            boxes.pages = 200;
            QString failure;
            told = 0;
            EXPECT_FALSE(refusal.print(file, boxes, &failure));
            EXPECT_EQ(told, 1);
            EXPECT_EQ(failure, FormatResString2(40051, file, OvlTest::SystemErrorText(refusal.error)));
            ExpectEarlier();
        }
    }
    Platform::SetPrintFileOpener(wholeFile);
}
