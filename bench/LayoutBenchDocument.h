// The report-sized page-layout document of the layout benchmarks: 3,000
// paragraphs of mixed runs, 40 pictures and a table of 2,000 rows in 5
// automatic columns (about 100 A4 pages), times a scale.
#pragma once

#include "foundation/pictures/JpegWriter.h"
#include "layout/Layout.h"
#include "layout/LayoutImage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "model/Multimedia.h"

#include <QTemporaryDir>

#include <chrono>
#include <memory>
#include <vector>

namespace Tolvhus::Bench {

// Builds a synthetic report for layout timings and measures a call's wall time in seconds.
// MakePictures writes JPEG files and wraps each in a record, and MakeDocument spreads those
// records among styled paragraphs before closing with one table. The caller keeps the picture
// records, which reach the layout as raw pointers.
template <class F>
inline double Seconds(F f)
{
    const auto start = std::chrono::steady_clock::now();
    f();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Pictures of a few sizes as JPEG files in the folder.
inline std::vector<std::unique_ptr<CMultimedia>> MakePictures(const QTemporaryDir& dir, int count)
{
    std::vector<std::unique_ptr<CMultimedia>> pictures;
    for (int i = 0; i < count; ++i) {
        // The 5 widths and 3 heights cycle independently, giving 15 different sizes; picture 7 is
        // 400 by 270.
        const uint32_t w = 320 + 40 * (i % 5);
        const uint32_t h = 240 + 30 * (i % 3);
        std::vector<uint8_t> pixels(size_t(w) * h * 4);
        // The offset i * 31 shifts the byte pattern so that neighbouring pictures differ in
        // content as well as in size.
        for (size_t p = 0; p < pixels.size(); ++p)
            pixels[p] = static_cast<uint8_t>((p * 7 + i * 31) & 0xFF);
        // The files lie in the temporary folder, which by default is deleted with its
        // QTemporaryDir, so dir must outlive any reading of them.
        const QString path = dir.filePath(QStringLiteral("bild%1.jpg").arg(i));
        WriteJpegFile(path, pixels.data(), pixels.size(), 85, w, h);
        auto record = std::make_unique<CMultimedia>();
        record->SetDocumentFlag(1);
        record->SetFile(path);
        pictures.push_back(std::move(record));
    }
    return pictures;
}

// The list of pictures must not be empty, because its size is a divisor. The scale multiplies
// paragraphs and table rows, while the number of images follows the list: 40 pictures give 40
// images at scale 1 and at scale 2.
inline std::unique_ptr<CLayout> MakeDocument(int scale, std::vector<std::unique_ptr<CMultimedia>>& pictures)
{
    auto layout = std::make_unique<CLayout>();
    const int paragraphs = 3000 * scale;
    const int pictureEvery = paragraphs / static_cast<int>(pictures.size());
    for (int i = 0; i < paragraphs; ++i) {
        // A heading precedes each block of 50 paragraphs, so i = 0 gives Generation 1 and i = 50
        // gives Generation 2.
        if (i % 50 == 0)
            layout->AddElement(NewBoldLayoutParagraph(QStringLiteral("Generation %1").arg(i / 50 + 1)), true);
        CText text;
        CTextItem number(QStringLiteral("%1. ").arg(i + 1));
        number.SetBold(true);
        CTextItem name(QStringLiteral("Anna Karolina Eriksdotter"));
        name.SetUnderline(true);
        CTextItem life(QStringLiteral(", född 1843-03-12 i Övre Ålund, Västra Sörby församling, död 1921 i Lilla "
                                      "Hult. Gift 1866 med "));
        CTextItem spouse(QStringLiteral("Per Johan Persson"));
        spouse.SetItalic(true);
        CTextItem note(QStringLiteral(", bonde och nämndeman. De fick åtta barn, av vilka fem nådde vuxen ålder "
                                      "och tre emigrerade till Amerika."));
        // The order of this list is the reading order of the sentence; pointers spare a copy of
        // each run into the list.
        for (const CTextItem* run : {&number, &name, &life, &spouse, &note})
            text.AddItem(*run);
        CLayoutParagraph* p = NewLayoutParagraph(text);
        p->m_bKeepTogether = i % 3 == 0 ? 1 : 0;
        layout->AddElement(p);
        // With 3,000 paragraphs and 40 pictures the step is 75, so picture 0 follows paragraph 75
        // (i = 74). More pictures than paragraphs make the step 0 and no image is added; the
        // modulo starts the list again when there are more steps than pictures.
        if (pictureEvery > 0 && i % pictureEvery == pictureEvery - 1) {
            CLayoutImage* image = NewLayoutImage(pictures[size_t(i / pictureEvery) % pictures.size()].get());
            image->m_nWidth = 4000;
            layout->AddElement(image);
        }
    }
    CLayoutTable* table = NewLayoutTable();
    table->m_nCellPadding = 60;
    table->m_bHeaderRow = 1;
    table->m_bBorders = 1;
    const QString headings[] = {QStringLiteral("Nr"), QStringLiteral("Namn"), QStringLiteral("Född"),
                                QStringLiteral("Död"), QStringLiteral("Ort")};
    for (int c = 0; c < 5; ++c)
        table->AddElement(0, c, NewBoldLayoutParagraph(headings[c]));
    // Row 0 holds the headings, so data rows count from 1.
    for (int r = 1; r <= 2000 * scale; ++r) {
        table->AddText(r, 0, QString::number(r));
        table->AddText(r, 1, QStringLiteral("Sven Gustafsson Lind"));
        // The day stays within 1 to 28 and has no leading zero: row 1 gives 2, row 27 gives 28 and
        // row 28 gives 1.
        table->AddText(r, 2, QStringLiteral("1712-04-%1").arg(r % 28 + 1));
        table->AddText(r, 3, QStringLiteral("1779"));
        table->AddText(r, 4, QStringLiteral("Västra Sörby, Östergötland"));
    }
    layout->AddElement(table);
    return layout;
}


} // namespace Tolvhus::Bench
