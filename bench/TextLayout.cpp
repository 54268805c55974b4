// Speed of the device-independent text measurement and of rich-text line
// breaking, as a report's pagination uses them: many short measurements and
// paragraphs broken run by run on a page in MM_TWIPS.
#include "foundation/FontCache.h"
#include "foundation/RichTextDraw.h"
#include "platform/RecordingDC.h"
#include "platform/TextMeasure.h"

#include <QApplication>

#include <chrono>
#include <cstdio>

using namespace Tolvhus;

namespace {

// Times two text operations in one font: measuring short prefixes of a sentence, then breaking a
// long paragraph into lines on a recording device context. Each timed loop adds its results to a
// total that is used afterwards, so the work cannot be dropped as unused.
template <class F>
double Seconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    LOGFONTW lf;
    // A negative height asks for the character height without internal leading; in MM_TWIPS, 200
    // units are 10 points.
    lf.lfHeight = -200;
    lf.lfWeight = FW_NORMAL;
    lf.SetFaceName(QStringLiteral("Times New Roman"));
    const QString words = QStringLiteral("Anna Karolina Eriksdotter föddes 1843 i Övre Ålund och gifte sig med "
                                         "Per Johan Persson, bonde i Västra Sörby. ");
    const auto& measurer = Platform::CFontMeasurer::Instance();
    measurer.GetTextExtent(lf, words); // the font's tables are read once

    const int measurements = 200000;
    int64_t sink = 0;
    const double tMeasure = Seconds([&] {
        // Lengths cycle from 10 to 89 characters, all within the 110 of the sentence, and the view
        // avoids copying the text.
        for (int i = 0; i < measurements; ++i)
            sink += measurer.GetTextExtent(lf, QStringView(words).left(10 + i % 80)).cx;
    });
    std::printf("measure: %d texts of 10..89 characters in %.3f s (%.2f us each)\n", measurements, tMeasure,
                tMeasure * 1e6 / measurements);

    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    CFont font;
    font.CreateFontIndirect(lf);
    dc.SelectObject(&font);
    QString paragraph;
    for (int i = 0; i < 20; ++i)
        paragraph += words;
    const int paragraphs = 2000;
    size_t pieces = 0;
    const double tBreak = Seconds([&] {
        for (int i = 0; i < paragraphs; ++i) {
            // The position and bounds are passed by address, so they are set anew to give each
            // round the same start.
            int32_t x = 0;
            int32_t y = 16000;
            CRect bounds;
            pieces += BreakTextLines(&dc, paragraph, 0, 9000, &x, &y, &bounds).size();
        }
    });
    std::printf("break: %d paragraphs of %lld characters (%zu lines) in %.3f s (%.1f us per line)\n", paragraphs,
                static_cast<long long>(paragraph.size()), pieces, tBreak, tBreak * 1e6 / pieces);
    // A width total of zero means that nothing was measured, and the program then exits with 1.
    return sink == 0 ? 1 : 0;
}
