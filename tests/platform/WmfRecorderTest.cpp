// Windows metafiles recorded from drawing calls: the header and records as
// MS-WMF lays them out, and a converter of our own reads them back (wmf2svg
// from libwmf, skipped when missing).
#include "platform/WmfRecorder.h"
#include "platform/TextMeasure.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtEndian>

#include <gtest/gtest.h>

#include <map>
#include <vector>

using namespace Tolvhus;

namespace {

struct Record {
    uint16_t function = 0;
    QByteArray params;
    int16_t I16(int i) const { return qFromLittleEndian<int16_t>(params.constData() + 2 * i); }
};

struct Metafile {
    uint16_t type = 0, headerWords = 0, version = 0, objects = 0;
    uint32_t words = 0, maxRecord = 0;
    std::vector<Record> records;
    bool sound = false; // every record inside the bytes, the sizes adding up

    std::vector<Record> Of(uint16_t function) const
    {
        std::vector<Record> found;
        for (const Record& r : records)
            if (r.function == function)
                found.push_back(r);
        return found;
    }
};

Metafile Parse(const QByteArray& bits)
{
    Metafile m;
    if (bits.size() < 18)
        return m;
    const char* p = bits.constData();
    m.type = qFromLittleEndian<uint16_t>(p);
    m.headerWords = qFromLittleEndian<uint16_t>(p + 2);
    m.version = qFromLittleEndian<uint16_t>(p + 4);
    m.words = qFromLittleEndian<uint32_t>(p + 6);
    m.objects = qFromLittleEndian<uint16_t>(p + 10);
    m.maxRecord = qFromLittleEndian<uint32_t>(p + 12);
    qsizetype at = 18;
    uint32_t largest = 0;
    while (at + 6 <= bits.size()) {
        const uint32_t size = qFromLittleEndian<uint32_t>(p + at);
        if (size < 3 || at + 2 * qsizetype(size) > bits.size())
            return m;
        largest = std::max(largest, size);
        m.records.push_back({qFromLittleEndian<uint16_t>(p + at + 4), bits.mid(at + 6, 2 * size - 6)});
        at += 2 * size;
    }
    m.sound = at == bits.size() && m.words * 2 == uint32_t(bits.size()) && largest == m.maxRecord;
    return m;
}

// A chart-like drawing in MM_TWIPS on a frame of 3000 x 1500 twips.
QByteArray DrawChart(const Platform::ITextMeasurer* measurer = nullptr)
{
    CWmfRecorderDC dc(CRect(0, 0, 5292, 2646));
    if (measurer != nullptr)
        dc.SetTextMeasurer(measurer);
    dc.SetBkMode(TRANSPARENT);
    CPen pen(PS_SOLID, 15, RGB(10, 20, 30));
    dc.SelectObject(&pen);
    dc.MoveTo(0, 0);
    dc.LineTo(3000, -1500);
    dc.LineTo(3000, 0);
    dc.Rectangle(100, -100, 900, -700);
    const CPoint triangle[] = {{1000, -100}, {1500, -900}, {500, -900}};
    dc.Polygon(triangle, 3);
    dc.FillSolidRect(CRect(2000, -200, 2400, -1200), RGB(200, 0, 0));
    CFont font;
    font.CreatePointFont(100, QStringLiteral("Arial"), &dc);
    dc.SelectObject(&font);
    dc.SetTextColor(RGB(0, 0, 128));
    dc.TextOut(200, -1000, QStringLiteral("Åsa Öberg"));
    dc.SaveDC();
    dc.IntersectClipRect(0, 0, 1000, -1000);
    CPen thin(PS_DOT, 0, RGB(0, 0, 0));
    dc.SelectObject(&thin);
    dc.LineTo(0, -1400);
    dc.RestoreDC(-1);
    dc.LineTo(200, -1400);
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(QColor(255, 128, 0));
    dc.StretchBlt(2500, -1300, 400, -150, image, 0, 0, 4, 2);
    return dc.GetWinMetaFileBits();
}

} // namespace

TEST(WmfRecorder, TheHeaderAndRecordsAreSound)
{
    const QByteArray bits = DrawChart();
    const Metafile m = Parse(bits);
    ASSERT_TRUE(m.sound);
    EXPECT_EQ(m.type, 1);
    EXPECT_EQ(m.headerWords, 9);
    EXPECT_EQ(m.version, 0x0300);
    ASSERT_GE(m.records.size(), 4u);
    // The window is the frame in twips, y down, read as MM_ANISOTROPIC.
    EXPECT_EQ(m.records[0].function, CWmfRecorderDC::META_SETMAPMODE);
    EXPECT_EQ(m.records[0].I16(0), 8);
    EXPECT_EQ(m.records[1].function, CWmfRecorderDC::META_SETWINDOWORG);
    EXPECT_EQ(m.records[2].function, CWmfRecorderDC::META_SETWINDOWEXT);
    EXPECT_EQ(m.records[2].I16(0), 1500);
    EXPECT_EQ(m.records[2].I16(1), 3000);
    EXPECT_EQ(m.records.back().function, CWmfRecorderDC::META_EOF);
    EXPECT_EQ(bits, DrawChart()); // the same drawing gives the same bytes

    // Every object made is deleted at the end, and the header counts them.
    const auto pens = m.Of(CWmfRecorderDC::META_CREATEPENINDIRECT);
    const auto brushes = m.Of(CWmfRecorderDC::META_CREATEBRUSHINDIRECT);
    const auto fonts = m.Of(CWmfRecorderDC::META_CREATEFONTINDIRECT);
    EXPECT_EQ(m.objects, pens.size() + brushes.size() + fonts.size());
    EXPECT_EQ(m.Of(CWmfRecorderDC::META_DELETEOBJECT).size(), size_t(m.objects));
    // The 15-twip pen, the null pen of the fill and the dotted one.
    ASSERT_EQ(pens.size(), 3u);
    EXPECT_EQ(pens[0].I16(0), PS_SOLID);
    EXPECT_EQ(pens[0].I16(1), 15);
    EXPECT_EQ(pens[1].I16(0), PS_NULL);
    EXPECT_EQ(pens[2].I16(0), PS_DOT);
    ASSERT_EQ(fonts.size(), 1u);
    EXPECT_EQ(fonts[0].I16(0), -200); // 10 pt in twips
    EXPECT_EQ(fonts[0].params.mid(18, 6), QByteArray("Arial\0", 6));
}

TEST(WmfRecorder, ShapesAndTextInTwipsWithYDown)
{
    Platform::CFixedMeasurer fixed(90, 230);
    const Metafile m = Parse(DrawChart(&fixed));
    ASSERT_TRUE(m.sound);
    const auto lines = m.Of(CWmfRecorderDC::META_LINETO);
    ASSERT_EQ(lines.size(), 4u);
    EXPECT_EQ(std::make_pair(lines[0].I16(1), lines[0].I16(0)), std::make_pair(int16_t(3000), int16_t(1500)));
    // A move for the first line; the lines after go on from the pen, until
    // a restored state puts the reader's pen back where it was saved.
    EXPECT_EQ(m.Of(CWmfRecorderDC::META_MOVETO).size(), 2u);
    const auto rects = m.Of(CWmfRecorderDC::META_RECTANGLE);
    ASSERT_EQ(rects.size(), 2u);
    // Bottom, right, top, left; the fill reaches one unit further.
    EXPECT_EQ((std::vector<int16_t>{rects[0].I16(0), rects[0].I16(1), rects[0].I16(2), rects[0].I16(3)}),
              (std::vector<int16_t>{700, 900, 100, 100}));
    EXPECT_EQ((std::vector<int16_t>{rects[1].I16(0), rects[1].I16(1), rects[1].I16(2), rects[1].I16(3)}),
              (std::vector<int16_t>{1201, 2401, 200, 2000}));
    const auto polygons = m.Of(CWmfRecorderDC::META_POLYGON);
    ASSERT_EQ(polygons.size(), 1u);
    EXPECT_EQ(polygons[0].I16(0), 3);
    EXPECT_EQ(polygons[0].I16(3), 1500);
    EXPECT_EQ(polygons[0].I16(4), 900);

    const auto texts = m.Of(CWmfRecorderDC::META_EXTTEXTOUT);
    ASSERT_EQ(texts.size(), 1u);
    const Record& text = texts[0];
    EXPECT_EQ(text.I16(0), 1000); // y
    EXPECT_EQ(text.I16(1), 200);  // x
    ASSERT_EQ(text.I16(2), 9);
    EXPECT_EQ(text.params.mid(8, 9), QByteArray("\xC5sa \xD6" "berg")); // code page 1252
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(text.I16(9 + i), 90) << i; // after the padded string
    ASSERT_EQ(m.Of(CWmfRecorderDC::META_SETTEXTCOLOR).size(), 1u);
    EXPECT_EQ(qFromLittleEndian<uint32_t>(m.Of(CWmfRecorderDC::META_SETTEXTCOLOR)[0].params.constData()),
              RGB(0, 0, 128));

    // The clip is saved and restored with the state, and the restored state
    // selects the solid pen again.
    const auto clips = m.Of(CWmfRecorderDC::META_INTERSECTCLIPRECT);
    ASSERT_EQ(clips.size(), 1u);
    EXPECT_EQ((std::vector<int16_t>{clips[0].I16(0), clips[0].I16(1), clips[0].I16(2), clips[0].I16(3)}),
              (std::vector<int16_t>{1000, 1000, 0, 0}));
    std::vector<uint16_t> order;
    for (const Record& r : m.records)
        if (r.function == CWmfRecorderDC::META_SAVEDC || r.function == CWmfRecorderDC::META_RESTOREDC ||
            r.function == CWmfRecorderDC::META_SELECTOBJECT || r.function == CWmfRecorderDC::META_LINETO)
            order.push_back(r.function);
    const std::vector<uint16_t> tail(order.end() - 5, order.end());
    EXPECT_EQ(tail, (std::vector<uint16_t>{CWmfRecorderDC::META_SELECTOBJECT, CWmfRecorderDC::META_LINETO,
                                           CWmfRecorderDC::META_RESTOREDC, CWmfRecorderDC::META_SELECTOBJECT,
                                           CWmfRecorderDC::META_LINETO}));

    const auto bitmaps = m.Of(CWmfRecorderDC::META_STRETCHDIB);
    ASSERT_EQ(bitmaps.size(), 1u);
    // Raster operation, colour use, source 2 x 4, destination 150 x 400 at (2500, 1300).
    const Record& dib = bitmaps[0];
    EXPECT_EQ(qFromLittleEndian<uint32_t>(dib.params.constData()), SRCCOPY);
    EXPECT_EQ((std::vector<int16_t>{dib.I16(3), dib.I16(4), dib.I16(7), dib.I16(8), dib.I16(9), dib.I16(10)}),
              (std::vector<int16_t>{2, 4, 150, 400, 1300, 2500}));
    EXPECT_EQ(qFromLittleEndian<uint32_t>(dib.params.constData() + 22), 40u); // BITMAPINFOHEADER
}

TEST(WmfRecorder, AConverterReadsTheMetafile)
{
    const QString wmf2svg = QStandardPaths::findExecutable(QStringLiteral("wmf2svg"));
    if (wmf2svg.isEmpty())
        GTEST_SKIP() << "wmf2svg (libwmf-bin) is not installed";
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("diagram.wmf"));
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(DrawChart());
    file.close();
    const QString svg = dir.filePath(QStringLiteral("diagram.svg"));
    QProcess process;
    process.start(wmf2svg, {QStringLiteral("-o"), svg, path});
    ASSERT_TRUE(process.waitForFinished(60000));
    const QByteArray errors = process.readAllStandardError();
    if (errors.contains("failed to load *any* font"))
        GTEST_SKIP() << "wmf2svg finds no fonts (gsfonts is not installed)";
    ASSERT_EQ(process.exitCode(), 0) << errors.toStdString();
    QFile out(svg);
    ASSERT_TRUE(out.open(QIODevice::ReadOnly));
    // The converter keeps the text's bytes (code page 1252) and writes one
    // text element per character, as the advances place each one.
    const QString content = QString::fromLatin1(out.readAll());
    QString text;
    static const QRegularExpression character(QStringLiteral(">([^<])</text>"));
    for (const QRegularExpressionMatch& match : character.globalMatch(content))
        text += match.captured(1);
    EXPECT_EQ(text, QStringLiteral("Åsa Öberg"));
    EXPECT_EQ(content.count(QStringLiteral("<line")), 4);
    EXPECT_TRUE(content.contains(QStringLiteral("<polygon"))) << content.toStdString();
    EXPECT_TRUE(content.contains(QStringLiteral("<image"))) << content.toStdString();
}
