// Writing a report-sized PDF file: 100 A4 pages of about 60 text lines each
// in three styles of Arial, 20 JPEG pictures and 50 links, fonts embedded.
// Goal: under 1 s. Reports the time and the file size.
#include "foundation/pictures/JpegWriter.h"
#include "layout/PDFFile.h"
#include "platform/RecordingDC.h"

#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <chrono>
#include <cstdio>
#include <vector>

using namespace Tolvhus;

// Prepares a JPEG image and three fonts up front, then times the PDF file from construction to
// Close. Each page is bracketed by BeginPage and EndPage, and its text, picture and link are added
// between them. The recording DC is used alongside the file throughout: it holds the selected font
// for every line of text and is passed to Close, which reports whether a font could not be
// embedded.
int main(int argc, char** argv)
{
    QGuiApplication app(argc, argv);
    QTemporaryDir dir;
    const QString jpegPath = dir.filePath(QStringLiteral("p.jpg"));
    std::vector<uint8_t> pixels(200 * 150 * 4);
    // The pattern repeats every 251 bytes while a row is 800 bytes long, so successive rows are
    // shifted against each other and the picture is not a flat colour that would compress to
    // almost nothing.
    for (size_t i = 0; i < pixels.size(); ++i)
        pixels[i] = static_cast<uint8_t>(i * 7 % 251);
    WriteJpegFile(jpegPath, pixels.data(), pixels.size(), 80, 200, 150);
    QFile f(jpegPath);
    f.open(QIODevice::ReadOnly);
    // Read into memory before the clock starts, so that DrawImage gets ready bytes and the result
    // holds no time for encoding or loading the picture.
    const QByteArray jpeg = f.readAll();

    CRecordingDC dc;
    CFont fonts[3];
    LOGFONTW lf[3];
    for (int i = 0; i < 3; ++i) {
        lf[i].lfHeight = -10;
        // Style 0 is regular, 1 bold and 2 italic. The descriptions are kept in step with the
        // fonts, because SelectFont needs both the DC and the LOGFONTW.
        lf[i].lfWeight = i == 1 ? FW_BOLD : FW_NORMAL;
        lf[i].lfItalic = i == 2 ? 1 : 0;
        lf[i].SetFaceName(QStringLiteral("Arial"));
        fonts[i].CreateFontIndirect(lf[i]);
    }
    dc.SelectObject(&fonts[0]);
    dc.GetTextExtent(QStringLiteral("warm-up"));  // font tables loaded once

    const QString path = dir.filePath(QStringLiteral("bench.pdf"));
    const auto start = std::chrono::steady_clock::now();
    CPDFFile pdf;
    pdf.Open(path, 595, 841, 100, false);
    pdf.SetTitle(QStringLiteral("Antavla för Anna Åberg"));
    pdf.SetCreator(QStringLiteral("Ovrelund 4.10"));
    int pictures = 0;
    int links = 0;
    for (int page = 0; page < 100; ++page) {
        pdf.BeginPage();
        for (int line = 0; line < 60; ++line) {
            const int style = line % 3;
            dc.SelectObject(&fonts[style]);
            pdf.SelectFont(&dc, lf[style]);
            pdf.DrawText(&dc, 56, 800 - line * 12, 10,
                         QStringLiteral("%1. Karl Johan Öberg, född 1872 i Västra Vingåker, död 1941 i Åsele")
                             .arg(page * 60 + line));
        }
        // Pages 0, 5, ... 95 give exactly 20 pictures, and the even pages below give exactly 50
        // links, so the limits cut nothing off at 100 pages.
        if (page % 5 == 0 && pictures < 20) {
            pdf.DrawImage(jpeg, 200, 150, 300, 300, 200, 150);
            ++pictures;
        }
        if (page % 2 == 0 && links < 50) {
            pdf.AddLink(56, 40, 200, 52, QStringLiteral("https://exempel.se/person/%1").arg(page));
            ++links;
        }
        pdf.EndPage();
    }
    bool notEmbedded = false;
    pdf.Close(&dc, notEmbedded);
    const double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // The page and line counts are fixed text and must be changed together with the loop bounds;
    // pictures and links are counted.
    std::printf("100 pages, 6000 lines, %d pictures, %d links: %.1f ms, %lld bytes%s\n", pictures, links, ms,
                static_cast<long long>(QFile(path).size()), notEmbedded ? " (a font not embedded)" : "");
    return 0;
}
