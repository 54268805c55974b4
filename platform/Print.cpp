#include "platform/Print.h"

#include "platform/PainterDC.h"
#include "platform/MessageBoxService.h"

#include <QFile>
#include <QPaintEngine>
#include <QPainter>
#include <QPointer>
#include <QPageLayout>
#include <QPageSize>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPrinterInfo>

#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace Tolvhus::Platform {

namespace {

std::unique_ptr<QPrinter>& DefaultPrinter()
{
    static std::unique_ptr<QPrinter> printer;
    return printer;
}

// The dialogs of the platform: Qt's print dialog and preview window.
class CQtPrintDialogs : public CPrintDialogs {
public:
    bool AskPrint(QPrinter* printer, CPrintInfo* info) override
    {
        QPrintDialog dialog(printer, GetMainWindow());
        dialog.setMinMax(int(info->m_nMinPage), int(std::min<uint32_t>(info->m_nMaxPage, 0xFFFF)));
        return dialog.exec() == QDialog::Accepted;
    }
    void ShowPreview(QPrinter* printer, int pagesSideBySide, const PreviewPainter& paint) override
    {
        QPrintPreviewDialog dialog(printer, GetMainWindow());
        QObject::connect(&dialog, &QPrintPreviewDialog::paintRequested, &dialog,
                         [&](QPrinter* p) { paint(p, PreviewPaintOf(p)); });
        if (auto* view = dialog.findChild<QPrintPreviewWidget*>())
            view->setViewMode(pagesSideBySide == 2 ? QPrintPreviewWidget::FacingPagesView
                                                   : QPrintPreviewWidget::SinglePageView);
        // A main window in full screen shows the preview over all of it.
        if (QWidget* main = GetMainWindow(); main && main->isFullScreen())
            dialog.setWindowState(Qt::WindowMaximized);
        QPointer<QPrintPreviewDialog> open(&dialog);
        std::swap(m_pOpen, open);
        dialog.exec();
        std::swap(m_pOpen, open);
    }
    void ClosePreview() override
    {
        // The pages are drawn while the preview opens: it closes once its
        // loop runs.
        if (m_pOpen)
            QMetaObject::invokeMethod(m_pOpen.data(), &QDialog::reject, Qt::QueuedConnection);
    }

private:
    QPointer<QPrintPreviewDialog> m_pOpen;
};

CPrintDialogs* g_pDialogs = nullptr;

PrintFileOpener& FileOpener()
{
    static PrintFileOpener opener;
    return opener;
}

// Whether the PDF file at `path` was written whole: it ends with the
// trailer's "%%EOF", and its cross-reference table starts where the trailer
// says. A write that the system refused leaves the file short or with a
// gap, and the printer does not report it.
bool IsWholePdf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    const qint64 size = file.size();
    const qint64 tailSize = std::min<qint64>(size, 64);
    if (!file.seek(size - tailSize))
        return false;
    const QByteArray tail = file.read(tailSize).trimmed();
    const qsizetype start = tail.lastIndexOf("startxref");
    if (!tail.endsWith("%%EOF") || start < 0)
        return false;
    bool number = false;
    const qint64 table = tail.mid(start + 9, tail.size() - 5 - start - 9).trimmed().toLongLong(&number);
    return number && table >= 0 && table < size && file.seek(table) && file.read(4) == "xref";
}

// What refused a write of the file at `path`, which the printer does not
// report: the error of a further write of the size of the printer's buffer
// at the file's end, which the system refuses as it refused the printer's
// (EFBIG past the file-size limit, ENOSPC on a full disk); EIO when that
// write goes through or the file cannot be opened. The file is given up
// after it.
int RefusedWriteError(const QString& path)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CLOEXEC);
    if (fd < 0)
        return EIO;
    int error = EIO;
    struct stat info;
    if (::fstat(fd, &info) == 0) {
        // A write that meets the limit or the disk's end writes what fits;
        // the next one is refused.
        static const char zeros[16384] = {};
        for (size_t done = 0; done < sizeof zeros;) {
            const ssize_t n = ::pwrite(fd, zeros + done, sizeof zeros - done, info.st_size + off_t(done));
            if (n < 0 && errno == EINTR)
                continue;
            if (n <= 0) {
                error = n < 0 ? errno : EIO;
                break;
            }
            done += size_t(n);
        }
    }
    ::close(fd);
    return error;
}

PreviewProgressFactory& PreviewProgress()
{
    static PreviewProgressFactory factory;
    return factory;
}

CPrintDialogs& Dialogs()
{
    static CQtPrintDialogs s_own;
    return g_pDialogs ? *g_pDialogs : s_own;
}

// The printable area of the page in the context's logical units.
QRect DrawingRect(CDC& dc)
{
    CRect r(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    dc.DPtoLP(&r);
    r.NormalizeRect();
    return QRect(r.left, r.top, r.Width(), r.Height());
}

// Prints the view's pages from the print dialog's range (all of them for
// the preview's own drawing); false when the printer could not begin a page.
// An exception of the view goes on.
bool PrintPages(CPrintableView* view, QPrinter* printer, CPrintInfo& info, CDC& dc, CPreviewProgress* progress)
{
    view->OnBeginPrinting(&dc, &info);
    uint32_t first = info.m_nMinPage;
    uint32_t last = 0xFFFF;
    if (!info.m_bPreview && printer->fromPage() > 0) {
        first = std::max(first, uint32_t(printer->fromPage()));
        last = uint32_t(std::max(printer->toPage(), printer->fromPage()));
    }
    uint32_t drawn = 0;
    bool begun = true;
    // The number of pages as the view knows it so far (a view may learn it
    // only while it draws its first page; one that ends the loop itself
    // leaves it unknown, 0).
    auto pageCount = [&] {
        const uint32_t end = std::min(last, info.m_nMaxPage);
        return end < 0xFFFF && end >= first ? end - first + 1 : 0;
    };
    uint32_t told = pageCount();
    if (progress)
        progress->Begin(told);
    for (uint32_t page = first; page <= last && page <= info.m_nMaxPage; ++page) {
        info.m_nCurPage = page;
        view->OnPrepareDC(&dc, &info);
        if (!info.m_bContinuePrinting)
            break;
        if (page != first && !printer->newPage()) {
            begun = false;
            break;
        }
        info.m_rectDraw = DrawingRect(dc);
        view->OnPrint(&dc, &info);
        if (progress) {
            if (const uint32_t known = pageCount(); known != told)
                progress->Begin(told = known);
            progress->PageDrawn(++drawn);
            if (progress->IsCancelled())
                break;
        }
        if (!info.m_bContinuePrinting)
            break;
    }
    view->OnEndPrinting(&dc, &info);
    return begun;
}

} // namespace

QPrinter* GetDefaultPrinter()
{
    std::unique_ptr<QPrinter>& printer = DefaultPrinter();
    if (!printer) {
        const QPrinterInfo info = QPrinterInfo::defaultPrinter();
        if (info.isNull())
            return nullptr;
        printer = std::make_unique<QPrinter>(info);
    }
    return printer.get();
}

void SetDefaultPrinter(std::unique_ptr<QPrinter> printer)
{
    DefaultPrinter() = std::move(printer);
}

std::unique_ptr<QPrinter> MakePdfPrinter(const QString& path, int dpi)
{
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(path);
    printer->setResolution(dpi);
    printer->setPageSize(QPageSize(QPageSize::A4));
    printer->setPageOrientation(QPageLayout::Portrait);
    return printer;
}

CPrintDialogs* SetPrintDialogs(CPrintDialogs* dialogs)
{
    CPrintDialogs* previous = g_pDialogs;
    g_pDialogs = dialogs;
    return previous;
}

CPrintDialogs* GetPrintDialogs()
{
    return &Dialogs();
}

bool DoPreparePrinting(CPrintInfo* info)
{
    if (info->m_bPreview)
        return true;
    return info->m_pPrinter && Dialogs().AskPrint(info->m_pPrinter, info);
}

PreviewPaint PreviewPaintOf(QPrinter* printer)
{
    // The preview window puts its own engine, which records the pages as
    // pictures, in the printer's place while it draws them.
    const QPaintEngine* engine = printer ? printer->paintEngine() : nullptr;
    return engine && engine->type() == QPaintEngine::Picture ? PreviewPaint::Pages : PreviewPaint::Printout;
}

PrintFileOpener SetPrintFileOpener(PrintFileOpener opener)
{
    return std::exchange(FileOpener(), std::move(opener));
}

PreviewProgressFactory SetPreviewProgress(PreviewProgressFactory factory)
{
    return std::exchange(PreviewProgress(), std::move(factory));
}

bool RunPrintLoop(CPrintableView* view, QPrinter* printer, CPrintInfo& info, const PrintErrorHandler& onError,
                  CPreviewProgress* progress)
{
    if (!printer)
        return false;
    const auto report = [&onError](std::exception_ptr failure) {
        if (!onError)
            std::rethrow_exception(failure);
        onError(failure);
    };
    // A printout into a PDF file is written where the opener says until it
    // is whole; the printer keeps the file's name for the next printout.
    // The preview's own drawing writes no file.
    const QString fileName = printer->outputFileName();
    const bool toFile = !info.m_bPreview && printer->outputFormat() == QPrinter::PdfFormat && !fileName.isEmpty();
    std::unique_ptr<CPrintFile> file;
    if (toFile && FileOpener()) {
        try {
            file = FileOpener()(fileName);
        } catch (...) {
            report(std::current_exception());
            return false;
        }
        printer->setOutputFileName(file->PrinterPath());
    }
    const auto keepName = qScopeGuard([printer, fileName, redirected = file != nullptr] {
        if (redirected)
            printer->setOutputFileName(fileName);
    });
    // A refused write of the file: the printer could not open it or begin a
    // page, or the file it wrote is not whole. The printer itself reports
    // none of them.
    QPainter painter;
    const bool begun = painter.begin(printer);
    bool refused = !begun;
    if (begun) {
        info.m_pPrinter = printer;
        CPainterDC dc(&painter);
        std::exception_ptr failure;
        try {
            refused = !PrintPages(view, printer, info, dc, progress);
        } catch (...) {
            // The half-printed page goes no further.
            failure = std::current_exception();
            printer->abort();
        }
        painter.end();
        if (failure) {
            if (file)
                file.reset();
            else if (toFile)
                QFile::remove(fileName);
            report(failure);
            return false;
        }
    }
    if (!toFile)
        return !refused;
    const QString written = file ? file->PrinterPath() : fileName;
    refused = refused || !IsWholePdf(written);
    if (!file) {
        // Without an opener the printer wrote the file itself: a half-printed
        // one goes.
        if (refused && begun)
            QFile::remove(fileName);
        return !refused;
    }
    // Only a whole printout takes the file's name; any other leaves the file
    // as it was.
    try {
        if (refused)
            file->ThrowRefusedWrite(RefusedWriteError(written));
        file->Commit();
        return true;
    } catch (...) {
        file.reset();
        report(std::current_exception());
    }
    return false;
}

bool PrintView(CPrintableView* view, const PrintErrorHandler& onError)
{
    // Without a printer on the machine the dialog offers a PDF file.
    std::unique_ptr<QPrinter> own;
    QPrinter* printer = GetDefaultPrinter();
    if (!printer) {
        own = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = own.get();
    }
    CPrintInfo info;
    info.m_pPrinter = printer;
    if (!view->OnPreparePrinting(&info))
        return false;
    return RunPrintLoop(view, printer, info, onError);
}

bool PreviewView(CPrintableView* view, int pagesSideBySide, const PrintErrorHandler& onError)
{
    std::unique_ptr<QPrinter> own;
    QPrinter* printer = GetDefaultPrinter();
    if (!printer) {
        own = std::make_unique<QPrinter>(QPrinter::HighResolution);
        printer = own.get();
    }
    CPrintInfo prepared;
    prepared.m_pPrinter = printer;
    prepared.m_bPreview = true;
    prepared.m_nNumPreviewPages = pagesSideBySide == 2 ? 2 : 1;
    if (!view->OnPreparePrinting(&prepared))
        return false;
    // The preview may ask for its pages again: each time the loop starts
    // from the prepared information. A printout from the preview window onto
    // its printer is a printout like any other: into a file through the
    // opener, with the print dialog's page range.
    const PrintErrorHandler report = onError ? onError : [](std::exception_ptr) {};
    Dialogs().ShowPreview(printer, int(prepared.m_nNumPreviewPages), [&](QPrinter* target, PreviewPaint what) {
        CPrintInfo info = prepared;
        info.m_bPreview = what == PreviewPaint::Pages;
        // The progress shows while the preview's pages are drawn, that is
        // until the preview can show its first page.
        const PreviewProgressFactory& factory = PreviewProgress();
        std::unique_ptr<CPreviewProgress> progress = info.m_bPreview && factory ? factory() : nullptr;
        RunPrintLoop(view, target, info, report, progress.get());
        if (progress && progress->IsCancelled())
            Dialogs().ClosePreview();
    });
    return true;
}

} // namespace Tolvhus::Platform
