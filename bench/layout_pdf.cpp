// The report-sized layout document (about 100 A4 pages with 40 pictures)
// written as a PDF file with its fonts embedded (goal: under 1 s), and the
// same pages printed on a printer that writes a PDF file (time per page).
#include "bench/LayoutBenchDocument.h"
#include "foundation/FontCache.h"
#include "layout/LayoutPDFGenerator.h"
#include "layout/LayoutPage.h"
#include "layout/LayoutPrinter.h"
#include "platform/PainterDC.h"
#include "platform/RecordingDC.h"

#include <QApplication>
#include <QFile>
#include <QPainter>
#include <QPrinter>

#include <cstdio>

using namespace Tolvhus;
using namespace Tolvhus::Bench;

// Builds one document, paginates it once and then walks the same pages twice: each page accepts
// the PDF generator in the first walk and a printer visitor in the second. Pagination has to come
// first, since both walks take their page count and page objects from it. One generator serves the
// whole PDF file, while printing makes a new visitor for each page. If pagination fails, the
// program returns 1 before writing either file.
int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    QTemporaryDir dir;
    auto pictures = MakePictures(dir, 40);
    std::unique_ptr<CLayout> layout = MakeDocument(1, pictures);
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    const int32_t margin = 1134;
    // In MM_TWIPS y grows upwards, so positions below the top edge of the paper are negative: top
    // -1134 and bottom -(16837 - 1134) = -15703, a text height of 14569 twips.
    const CRect area(margin, -margin, 11905 - margin, -(16837 - margin));
    CFontFactory cache;
    if (!layout->Paginate(&dc, &cache, area, nullptr))
        return 1;
    const uint32_t pages = layout->GetPageCount();

    const QString pdfPath = dir.filePath(QStringLiteral("rapport.pdf"));
    bool notEmbedded = false;
    const double tPdf = Seconds([&] {
        CLayoutPDFGenerator generator;
        generator.SetPageLayout(11905, 16837, margin, margin, margin, margin);
        generator.SetCreator(QStringLiteral("Ovrelund 4.10"));
        generator.Open(&dc, pdfPath, pages);
        for (uint32_t i = 0; i < pages; ++i)
            layout->GetPage(i)->Accept(&generator);
        generator.Close(notEmbedded);
    });
    std::printf("PDF: %u pages in %.3f s (goal under 1 s), %lld bytes%s\n", pages, tPdf,
                static_cast<long long>(QFile(pdfPath).size()), notEmbedded ? ", a font not embedded" : "");

    const double tPrint = Seconds([&] {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("utskrift.pdf")));
        printer.setPageSize(QPageSize(QPageSize::A4));
        // Puts the origin at the corner of the paper instead of the printable area, because the
        // area already contains the margins.
        printer.setFullPage(true);
        // Declared after the printer and so destroyed before it, which ends the painting while the
        // clock still runs.
        QPainter painter(&printer);
        CPainterDC printDC(&painter);
        for (uint32_t i = 0; i < pages; ++i) {
            // The printer is already on its first page when painting begins; a call for page 0 as
            // well would put a blank page in front.
            if (i > 0)
                printer.newPage();
            printDC.SetMapMode(MM_TWIPS);
            printDC.SetBkMode(TRANSPARENT);
            CLayoutPrinter pagePrinter(&printDC, area);
            layout->GetPage(i)->Accept(&pagePrinter);
        }
    });
    std::printf("printed: %u pages in %.3f s, %.1f ms per page\n", pages, tPrint, tPrint * 1000 / pages);
    return 0;
}
