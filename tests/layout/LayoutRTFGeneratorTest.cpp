// The RTF file of a measured document: bytes as the writer's rules give them,
// with every character 10 twips wide and every line 20 high, and the file as
// LibreOffice reads it, with the real fonts.
#include "foundation/Exception.h"
#include "foundation/Paths.h"
#include "foundation/Resources.h"
#include "foundation/pictures/PictureReaders.h"
#include "platform/WmfRecorder.h"
#include "tests/common/TestSupport.h"
#include "tests/layout/RtfTestSupport.h"

#include <QUrl>

#include <csignal>
#include <sys/resource.h>

using namespace Tolvhus;
using namespace OvlTest;

namespace {

// A chart that stands in for the report charts: a frame, a bar and its
// caption.
class CTestChart : public CLayoutCustomElement {
public:
    explicit CTestChart(QString caption = QStringLiteral("Diagramtext")) : m_strCaption(std::move(caption)) {}
    LayoutRangeType GetWidthRange(CDC*, CFontFactory*, int32_t) override { return {3000, 3000}; }
    // With width 3000 and height 1500 the chart is written as \picw5291 \pich2645, the numbers the
    // metafile test looks for. A change here moves them.
    CSize GetSize(CDC*, CFontFactory*, CSize, CSize) override { return {3000, 1500}; }
    void Draw(CDC* pDC, CFontFactory* pCache, const CRect& rect) override
    {
        // The rectangle is kept because the metafile test reads it back to see which coordinates
        // the writer handed over.
        m_drawn = rect;
        pDC->Rectangle(rect);
        CBrush bar(RGB(40, 90, 200));
        // Heights grow upwards, so the top edge goes down by subtracting and the bottom edge goes
        // up by adding. For the rectangle (0, 0, 3000, -1500) the bar spans (200, -400) to (1200,
        // -1300).
        pDC->FillRect(CRect(rect.left + 200, rect.top - 400, rect.left + 1200, rect.bottom + 200), &bar);
        CTextAttributes font;
        font.SetFontName(QStringLiteral("Arial"));
        // Font sizes are in tenths of a point, so this is 10 points.
        font.SetFontSize(100);
        // The font returned here is selected again once the caption is out, so the drawing does
        // not leave its own font in the context.
        CFont* previous = font.GetFont(pDC, pCache);
        pDC->TextOut(rect.left + 1400, rect.top - 200, m_strCaption);
        if (previous != nullptr)
            pDC->SelectObject(previous);
    }
    QString m_strCaption;
    CRect m_drawn;
};

// A chart page that notes the rectangle it was given.
class CTestChartPage : public CLayoutCustomPage {
public:
    void Draw(CDC* pDC, CFontFactory*, const CRect& rect) override
    {
        m_drawn = rect;
        pDC->MoveTo(rect.left, rect.top);
        pDC->LineTo(rect.right, rect.bottom);
    }
    CRect m_drawn;
};

// The context and font cache come from LayoutContext and serve both measuring and writing. A test
// measures through MeasureLayout or Rtf, or sets the sizes by hand and writes without measuring.
class RtfWriting : public LayoutContext {
protected:
    // Measures the document on the page of a report with 2 cm margins.
    void MeasureLayout(CLayout& layout)
    {
        // The area is A4 in twips less 1134 on each side: 11905 - 2268 = 9637 and 16837 - 2268 =
        // 14569. The bottom is negative because y grows upwards from a top of 0.
        ASSERT_TRUE(layout.Measure(&m_dc, &m_cache, CRect(0, 0, 9637, -14569), nullptr));
    }
    // Pass false for a layout whose sizes the test has set itself; measuring would replace the
    // state being tested.
    QByteArray Rtf(CLayout& layout, bool measure = true)
    {
        if (measure)
            MeasureLayout(layout);
        return WriteRtf(layout, &m_dc);
    }
};

// The bytes between the header's end and the closing brace.
QByteArray Body(const QByteArray& rtf)
{
    // The header's last control word with its line break, 11 bytes. The font table and document
    // properties stand before it, so tests of the body alone need not spell them out.
    const QByteArray mark = "\\lytprtmet\n";
    const qsizetype at = rtf.indexOf(mark);
    // The 2 taken off are the closing brace and the line break after it. A file without the mark
    // gives an empty array, just as an empty body does.
    return at < 0 ? QByteArray() : rtf.mid(at + mark.size(), rtf.size() - at - mark.size() - 2);
}

} // namespace

TEST_F(RtfWriting, AParagraphInAWholeFile)
{
    CLayout layout;
    layout.AddElement(NewLayoutParagraph(QStringLiteral("Hej")));
    MeasureLayout(layout);
    const QByteArray rtf = WriteRtf(layout, &m_dc, [](CLayoutRTFGenerator& g) {
        // Braces group text in RTF, so those in the title must come out escaped, as \{1\}.
        g.SetTitle(QStringLiteral("Antavla {1}"));
        g.SetAuthor(QStringLiteral("Åsa Öberg"));
        // The order is left, right, top, bottom. Top and bottom differ, so swapping them would
        // show in \margt1417 \margb1701.
        g.SetMargins(1134, 1134, 1417, 1701);
    });
    // The whole file is compared, so the order of the header groups and each line break count too.
    // The text's \fs16 is in half points, that is 8 points.
    EXPECT_EQ(rtf, QByteArray("{\\rtf1\\ansi\\ansicpg1252\n"
                              "{\\fonttbl\\f0\\fnil Arial;}\n"
                              "{\\info{\\*\\title Antavla \\{1\\}}{\\*\\author \\u197?sa \\u214?berg}}\n"
                              "\\margl1134 \\margr1134 \\margt1417 \\margb1701 \\paperw11905 \\paperh16837\n"
                              "\\lytprtmet\n"
                              "\\pard{\\f0\\fs16 Hej}\\par\n"
                              "}\n"));

    // The measured layout is written a second time, by a generator without margins, hence \margb0.
    // Landscape exchanges the paper's width and height as well as adding its own word.
    const QByteArray landscape =
        WriteRtf(layout, &m_dc, [](CLayoutRTFGenerator& g) { g.SetLandscape(true); });
    EXPECT_TRUE(landscape.contains("\\margb0 \\landscape \\paperw16837 \\paperh11905\n")) << landscape.constData();
}

TEST_F(RtfWriting, TextAndRunAttributes)
{
    CLayout layout;
    // Each text is paired with the bytes expected inside its run. A carriage return followed by a
    // line feed counts as one break, so the text with all three kinds gives three \line words, not
    // four.
    const struct {
        QString text;
        const char* written;
    } texts[] = {
        {QStringLiteral("a{b}"), "a\\{b\\}"},
        {QStringLiteral("c:\\bilder"), "c:\\\\bilder"},
        {QStringLiteral("ö"), "\\u246?"},
        {QStringLiteral("€"), "\\u8364?"},
        // Line breaks of every kind, a tab, and control characters that
        // a word processor would lose or choke on.
        {QStringLiteral("a\r\nb\rc\nd"), "a\\line b\\line c\\line d"},
        {QStringLiteral("e\tf"), "e\\tab f"},
        {QStringLiteral("g") + QChar(0) + QStringLiteral("h\x01i\x1Fj\x7Fk"), "ghijk"},
    };
    for (const auto& t : texts)
        layout.AddElement(NewLayoutParagraph(t.text));
    CTextItem all(QStringLiteral("x"));
    all.SetBold(true);
    all.SetUnderline(true);
    all.SetItalic(true);
    all.SetSuperscript(true);
    CTextItem link(QStringLiteral("https://example.org/a"));
    link.SetHyperlink(true);
    CTextItem large(QStringLiteral("y"));
    // 125 tenths of a point are 12.5 points, written as 25 half points. The odd size shows that
    // halves survive.
    large.SetFontSize(125);
    CText rich;
    rich.AddItem(all);
    rich.AddItem(link);
    rich.AddItem(large);
    layout.AddElement(NewLayoutParagraph(rich));
    const QByteArray body = Body(Rtf(layout));
    // The expected bytes include the start and end of the paragraph, so a character too many or
    // too few on either side of the text fails the test.
    for (const auto& t : texts)
        EXPECT_TRUE(body.contains(QByteArray("\\pard{\\f0\\fs16 ") + t.written + "}\\par\n")) << t.written;
    // Each run is a group of its own, which keeps bold or superscript from reaching the next run.
    // The link carries its own colour table, whose empty first entry makes the blue number 1, and
    // its address stands twice: as the field's instruction and as the text shown.
    EXPECT_TRUE(body.contains("\\pard{\\f0\\fs16\\b\\ul\\i\\super x}"
                              "{\\f0\\fs16 {{\\colortbl ;\\red0\\green0\\blue238;}\\ul\\cf1"
                              "{\\field{\\*\\fldinst HYPERLINK \"https://example.org/a\"}"
                              "{\\fldrslt https://example.org/a}}}}"
                              "{\\f0\\fs25 y}\\par\n"))
        << body.constData();
}

TEST_F(RtfWriting, FacesEnterTheTableOnceInTheOrderFirstMet)
{
    CLayout layout;
    // Times New Roman is met first and becomes f0, Arial in the table's first cell f1 and Courier
    // New f2. The paragraph "d" then reuses f1 instead of adding Arial again.
    CLayoutParagraph* times = NewLayoutParagraph(QStringLiteral("a"));
    times->SetFontName(QStringLiteral("Times New Roman"));
    layout.AddElement(times);
    CLayoutTable* table = NewLayoutTable();
    table->AddText(0, 0, QStringLiteral("b"));
    table->AddText(0, 1, QStringLiteral("c"));
    // The face is set on the cell after its text was added, and the run still comes out in it: a
    // run without a face of its own takes the one of what holds it.
    table->GetCell(0, 1)->SetFontName(QStringLiteral("Courier New"));
    layout.AddElement(table);
    layout.AddElement(NewLayoutParagraph(QStringLiteral("d")));
    // Paragraphs without runs write their own face: one that no run used
    // is not in the table.
    layout.AddElement(NewLayoutParagraph());
    CLayoutParagraph* lone = NewLayoutParagraph();
    lone->SetFontName(QStringLiteral("Verdana"));
    // 120 tenths of a point give \fs24.
    lone->SetFontSize(120);
    layout.AddElement(lone);
    const QByteArray rtf = Rtf(layout);
    EXPECT_TRUE(rtf.contains("{\\fonttbl\\f0\\fnil Times New Roman;\\f1\\fnil Arial;\\f2\\fnil Courier New;}\n"))
        << rtf.constData();
    // The three paragraphs must follow each other directly. The empty ones have no run group, so
    // face and size stand straight after \pard; Verdana, which is not in the table, gets the index
    // -1.
    EXPECT_TRUE(rtf.contains("\\pard{\\f1\\fs16 d}\\par\n\\pard\\f1\\fs16 \\par\n\\pard\\f-1\\fs24 \\par\n"))
        << rtf.constData();
}

TEST_F(RtfWriting, TablesWithBordersPaddingAndFixedCellWidths)
{
    CLayout layout;
    // The measurer with fixed character sizes keeps the result independent of installed fonts.
    m_dc.SetTextMeasurer(&m_fixed);
    CLayoutTable* table = NewLayoutTable();
    table->m_bBorders = 1;
    // Only the first row is a header, so \trhdr appears once in the expected bytes.
    table->m_bHeaderRow = 1;
    table->m_nCellPadding = 100;
    // The column widths are 2000 and 3000, but \cellx gives a cell's right edge from the start of
    // the row. The second cell therefore ends at 2000 + 3000 = 5000.
    table->SetColumnWidth(0, 2000);
    table->SetColumnWidth(1, 3000);
    table->AddText(0, 0, QStringLiteral("Namn"));
    table->AddText(0, 1, QStringLiteral("Ort"));
    // Three texts in one cell become three paragraphs. Between them stands \par\pard\intbl, which
    // puts the next paragraph back in the table, and \cell closes only the last.
    table->AddText(1, 0, QStringLiteral("ett"));
    table->AddText(1, 0, QStringLiteral("två"));
    table->AddText(1, 0, QStringLiteral("tre"));
    table->AddText(1, 1, QStringLiteral("höger"));
    table->GetCell(1, 1)->m_nHorzAlign = CLayoutTableCell::AlignRight;
    table->GetCell(0, 1)->m_nHorzAlign = CLayoutTableCell::AlignCentre;
    // Clearing this on the second row removes \trkeep from its end, while the first row keeps the
    // word.
    table->GetRow(1)->m_bKeepTogether = 0;
    // A table's page break is a small paragraph with \page in front of it. The paragraph further
    // down instead carries \pagebb among its own properties.
    table->m_bPageBreakBefore = 1;
    layout.AddElement(table);
    CLayoutParagraph* after = NewLayoutParagraph(QStringLiteral("Efter"));
    after->m_bPageBreakBefore = 1;
    layout.AddElement(after);

    // All four borders are spelled out before each \cellx, since in RTF a cell's properties come
    // ahead of the edge that ends its definition.
    const char* borders = "\\clbrdrt\\brdrs \\clbrdrl\\brdrs \\clbrdrb\\brdrs \\clbrdrr\\brdrs ";
    const QByteArray expected =
        QByteArray("{\\page \\par}\\pard"
                   "\\trowd \\trql\\trgaph100\\trhdr\n") +
        borders + "\\cellx2000\n" + borders + "\\cellx5000\n" +
        "\\intbl \\ql{\\f0\\fs16 Namn}\\cell \\intbl \\qc{\\f0\\fs16 Ort}\\cell "
        "\\trkeep\\row\\pard\n"
        "\\trowd \\trql\\trgaph100\n" +
        borders + "\\cellx2000\n" + borders + "\\cellx5000\n" +
        "\\intbl \\ql{\\f0\\fs16 ett}\\par\\pard\\intbl\n\\ql{\\f0\\fs16 tv\\u229?}\\par\\pard\\intbl\n"
        "\\ql{\\f0\\fs16 tre}\\cell \\intbl \\qr{\\f0\\fs16 h\\u246?ger}\\cell "
        "\\row\\pard\n"
        "\\pard\\pagebb {\\f0\\fs16 Efter}\\par\n";
    EXPECT_EQ(Body(Rtf(layout)), expected);
}

TEST_F(RtfWriting, EmptySlotsAndLines)
{
    // A table never measured keeps its empty slots; they take their
    // column's width.
    CLayout layout;
    CLayoutTable* table = NewLayoutTable();
    table->SetColumnWidth(0, 1500);
    table->SetColumnWidth(1, 1000);
    // Only the second slot is filled. The first stays without a cell and must still be written, or
    // the line would move into the first column.
    table->AddElement(0, 1, NewLayoutHorizontalLine());
    // Measuring would have set this width. With it the edges are 1500 and 1500 + 1000 = 2500.
    table->GetCell(0, 1)->m_nWidth = 1000;
    layout.AddElement(table);
    layout.AddElement(NewLayoutHorizontalLine());
    const QByteArray body = Body(Rtf(layout, false));
    // A line is an empty paragraph with a bottom border. In a cell it is shrunk to \fs1, with the
    // size named again in a group before \cell; on its own it ends in \par.
    EXPECT_EQ(body, QByteArray("\\pard\\trowd \\trql\\trgaph0\n\\cellx1500\n\\cellx2500\n"
                               "\\intbl \\cell\\intbl \\fs1 \\brdrb\\brdrs \\adjustright {\\fs16}\\cell "
                               "\\trkeep\\row\\pard\n"
                               "\\pard\\plain \\nowidctlpar\\brdrb\\brdrs \\adjustright \\fs16 \\par"));
}

TEST_F(RtfWriting, HexDumpsBreakAfterEvery64Bytes)
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("hex.rtf"));
    // 130 bytes make two full lines of 64 and a rest of 2, so both the break and an unfinished
    // last line are covered.
    QByteArray bytes;
    // The product passes 255 from i = 37 on and the cast keeps its low byte: 37 x 7 = 259 gives 3.
    // The bytes thus run through values above 127 too, where a signed char could go wrong.
    for (int i = 0; i < 130; ++i)
        bytes.append(static_cast<char>(i * 7));
    {
        CLayoutRTFGenerator generator;
        // Writing hex and numbers needs no device context.
        generator.Open(nullptr, path);
        generator.WriteHex(bytes);
        generator.WriteInt(-12);
        // 4000000000 is beyond a signed 32-bit integer, so it would turn negative if it were
        // written through WriteInt.
        generator.WriteUInt(4000000000u);
        generator.Close();
    }
    const QByteArray written = ReadAll(path);
    const QList<QByteArray> lines = written.split('\n');
    ASSERT_EQ(lines.size(), 3);
    EXPECT_EQ(lines[0].size(), 128);
    EXPECT_EQ(lines[1].size(), 128);
    // The numbers follow the hex digits without any separator. Bytes 128 and 129 are 0x80 and
    // 0x87, so the line reads 8087-124000000000.
    EXPECT_EQ(lines[2], bytes.mid(128).toHex() + "-124000000000");
    EXPECT_EQ(lines[0], bytes.left(64).toHex()); // lower case
}

TEST_F(RtfWriting, PicturesAsJpegOfATenthPixelPerTwip)
{
    TestPicture picture(800, 600);
    CLayout layout;
    CLayoutImage* image = NewLayoutImage(picture.Get());
    // Only the width is given. Measuring fills in the height from the picture's proportions: 2880
    // x 600 / 800 = 2160.
    image->m_nWidth = 2880;
    layout.AddElement(image);
    layout.AddElement(NewLayoutParagraph(QStringLiteral("Efter")));
    const QByteArray rtf = Rtf(layout);
    ASSERT_EQ(CSize(image->m_nWidth, image->m_nHeight), CSize(2880, 2160));

    // \picw and \pich are in hundredths of a millimetre, the goals in twips: 2880 x 2540 / 1440 =
    // 5080 and 2160 x 2540 / 1440 = 3810.
    const QByteArray head = "{\\pict \\jpegblip \\picw5080 \\pich3810 \\picwgoal2880 \\pichgoal2160 \n";
    const qsizetype at = rtf.indexOf(head);
    ASSERT_GE(at, 0) << rtf.left(600).constData();
    const QByteArray jpeg = PictureBytes(rtf, at);
    EXPECT_TRUE(jpeg.startsWith("\xFF\xD8"));
    QTemporaryDir dir;
    const QString copy = dir.filePath(QStringLiteral("bild.jpg"));
    QFile file(copy);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(jpeg);
    file.close();
    // One pixel for every ten twips: 2880 and 2160 become 288 x 216, so the 800 x 600 picture is
    // scaled down before it is written.
    EXPECT_EQ(GetJpegImageSize(copy), (PictureSizeType{288, 216}));
    EXPECT_TRUE(rtf.contains("}\\par\\fs1\n\\pard{\\f0\\fs16 Efter}\\par\n"));
    // Writing must not leave the decoded bitmap in memory, which would add up in a report with
    // many pictures.
    EXPECT_FALSE(picture.Get()->GetPicture().HasBitmap());
    // No temporary JPEG stays behind.
    EXPECT_TRUE(QDir(GetPrivateTempFolder()).entryList({QStringLiteral("ovl-*.tmp")}).isEmpty());

    // A picture that can no longer be read is left out entirely.
    QFile::remove(picture.GetPath());
    // The layout keeps its sizes from the first measuring, so the missing file is met only by the
    // writer.
    const QByteArray without = WriteRtf(layout, &m_dc);
    EXPECT_FALSE(without.contains("\\pict"));
    // The picture's closing \par\fs1 must go as well, otherwise an empty paragraph would remain in
    // its place.
    EXPECT_TRUE(without.contains("\\lytprtmet\n\\pard{\\f0\\fs16 Efter}\\par\n}\n")) << without.constData();
}

TEST_F(RtfWriting, JpegFilesThatFitAreWrittenAsTheyAre)
{
    // An Exif segment that turns the picture a quarter (orientation 6).
    const QByteArray turn("\xFF\xE1\x00\x22" "Exif\0\0" "MM\x00\x2A\x00\x00\x00\x08"
                          "\x00\x01" "\x01\x12\x00\x03\x00\x00\x00\x01\x00\x06\x00\x00" "\x00\x00\x00\x00",
                          36);
    // When asItIs is set the file's bytes must reappear unchanged and the written size is not
    // looked at, which is why those cases leave it empty.
    struct Case {
        const char* name;
        int width, height;
        bool turned;
        bool asItIs;
        PictureSizeType written; // the size of a picture written anew
    };
    // The goal of 2880 x 2160 twips allows 288 x 216 pixels. A JPEG of just that size is still
    // copied and a larger one is scaled down. The turned picture is written anew upright, 150 x
    // 200, and the PNG is converted at its own size, since smaller pictures are not enlarged.
    const Case cases[] = {
        {"liten.jpg", 200, 150, false, true, {}},
        {"precis.jpg", 288, 216, false, true, {}},
        {"stor.jpg", 800, 600, false, false, {288, 216}},
        {"vriden.jpg", 200, 150, true, false, {150, 200}},
        {"liten.png", 200, 150, false, false, {200, 150}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestPicture picture(c.width, c.height, QString::fromLatin1(c.name));
        if (c.turned) {
            QFile file(picture.GetPath());
            ASSERT_TRUE(file.open(QIODevice::ReadWrite));
            QByteArray bytes = file.readAll();
            // The segment goes in after the two bytes that open a JPEG file.
            bytes.insert(2, turn);
            // Cutting the file to nothing also moves the position back to the start, so the write
            // replaces the old contents.
            file.resize(0);
            file.write(bytes);
        }
        // Read after the segment went in, so the comparison is with the file the writer sees.
        const QByteArray original = ReadAll(picture.GetPath());
        // The same picture twice at one size.
        CLayout layout;
        for (int i = 0; i < 2; ++i) {
            CLayoutImage* image = NewLayoutImage(picture.Get());
            // Both sizes are set by hand and the layout is not measured, so the same head is
            // expected for each case, whatever the picture's own proportions.
            image->m_nWidth = 2880;
            image->m_nHeight = 2160;
            layout.AddElement(image);
        }
        const QByteArray rtf = WriteRtf(layout, &m_dc);
        const QByteArray head = "{\\pict \\jpegblip \\picw5080 \\pich3810 \\picwgoal2880 \\pichgoal2160 \n";
        const qsizetype first = rtf.indexOf(head);
        // Searching from one past the first hit finds the second picture, which must carry the
        // same bytes as the first.
        const qsizetype second = rtf.indexOf(head, first + 1);
        ASSERT_GE(first, 0);
        ASSERT_GT(second, first);
        const QByteArray jpeg = PictureBytes(rtf, first);
        EXPECT_EQ(PictureBytes(rtf, second), jpeg);
        if (c.asItIs) {
            EXPECT_EQ(jpeg, original);
            continue;
        }
        EXPECT_NE(jpeg, original);
        QTemporaryDir dir;
        const QString copy = dir.filePath(QStringLiteral("kopia.jpg"));
        QFile file(copy);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(jpeg);
        file.close();
        EXPECT_EQ(GetJpegImageSize(copy), c.written);
    }
}

TEST_F(RtfWriting, ChartsAndChartPagesAsWindowsMetafiles)
{
    CLayout layout;
    CTestChart* chart = new CTestChart;
    layout.AddElement(chart);
    CTestChartPage* page = new CTestChartPage;
    layout.AddElement(page);
    MeasureLayout(layout);
    const QByteArray rtf = WriteRtf(layout, &m_dc, [](CLayoutRTFGenerator& g) {
        // The margins add up to 1905 across and 1837 down. All four differ, so a mixed-up pair
        // would change the page rectangle.
        g.SetMargins(1000, 905, 800, 1037);
        g.SetLandscape(true);
    });
    // 3000 x 1500 twips are 5291 x 2645 hundredths of a millimetre.
    const QByteArray chartHead = "{\\pict \\wmetafile8 \\picw5291 \\pich2645 \n";
    const qsizetype at = rtf.indexOf(chartHead);
    ASSERT_GE(at, 0) << rtf.constData();
    // The chart draws from an origin of its own, not at its place on the page.
    EXPECT_EQ(chart->m_drawn, CRect(0, 0, 3000, -1500));
    const QByteArray bits = PictureBytes(rtf, at);
    ASSERT_GE(bits.size(), 18);
    EXPECT_EQ(bits.left(6), QByteArray::fromHex("010009000003"));
    EXPECT_TRUE(bits.endsWith(QByteArray::fromHex("030000000000"))) << bits.right(40).toHex().constData();

    // The landscape page area, 16837 - 1905 by 11905 - 1837, and a frame
    // 100 higher: 26338 x (17758 + 100).
    EXPECT_EQ(page->m_drawn, CRect(0, 0, 14932, -10068));
    // The extra 100 comes after the conversion: 10068 twips are 17758.8, cut to 17758, and with
    // the frame 17858.
    EXPECT_TRUE(rtf.contains("{\\pict \\wmetafile8 \\picw26338 \\pich17858 \n")) << rtf.constData();
    EXPECT_TRUE(rtf.endsWith("}\\par\n}\n"));

    // Without a reference context pictures and charts are left out.
    const QByteArray bare = WriteRtf(layout, nullptr);
    EXPECT_FALSE(bare.contains("\\pict"));
    EXPECT_EQ(Body(bare), QByteArray());
}

TEST_F(RtfWriting, FileErrorsNameTheTargetAndKeepTheEarlierFile)
{
    QTemporaryDir dir;
    // The folder in this path does not exist, so opening has to fail at once.
    const QString missing = dir.filePath(QStringLiteral("saknas/rapport.rtf"));
    CLayoutRTFGenerator generator;
    try {
        generator.Open(&m_dc, missing);
        FAIL() << "no exception";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::FileError);
        // The second part of the message is left empty and the blanks trimmed, so the expected
        // text is a beginning and a reason from the system may follow it.
        EXPECT_TRUE(e.GetText().startsWith(FormatResString2(40018, missing, QString()).trimmed()))
            << e.GetText().toStdString();
        // Output goes to a temporary file first, but the message must name the file the user asked
        // for.
        EXPECT_FALSE(e.GetText().contains(QStringLiteral(".tmp")));
    }

    // A write that fails throws 40051; the earlier file stays as it was and
    // no temporary file is left.
    const QString path = dir.filePath(QStringLiteral("rapport.rtf"));
    QFile earlier(path);
    ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
    earlier.write("tidigare");
    earlier.close();
    CLayout layout;
    // 4000 paragraphs of some 40 characters are well over 150 kB, far beyond the limit of 1000
    // bytes set below.
    for (int i = 0; i < 4000; ++i)
        layout.AddElement(NewLayoutParagraph(QStringLiteral("En rad text som fyller filen, nummer %1.").arg(i)));
    MeasureLayout(layout);
    rlimit saved{};
    getrlimit(RLIMIT_FSIZE, &saved);
    // By default this signal ends the process when a file passes its size limit. Ignored, it lets
    // the write return an error that the writer can report.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    bool thrown = false;
    {
        // The inner block destroys the writer before the folder is listed, so a temporary file
        // removed as late as its destructor is gone by then.
        CLayoutRTFGenerator writer;
        writer.Open(&m_dc, path);
        rlimit small = saved;
        // Only the soft limit is lowered. The hard limit stays, which is what allows the old value
        // to be restored afterwards.
        small.rlim_cur = 1000;
        // Set after Open, so the failure comes from writing and not from creating the file.
        setrlimit(RLIMIT_FSIZE, &small);
        try {
            layout.Accept(&writer);
            // Buffered output may reach the disk only here, so the exception can come from Accept
            // or from Close and both stand in the try block.
            writer.Close();
        } catch (const CException& e) {
            thrown = true;
            EXPECT_EQ(e.GetCode(), CException::FileError);
            EXPECT_TRUE(e.GetText().startsWith(FormatResString2(40051, path, QString()).trimmed()))
                << e.GetText().toStdString();
        }
        // Restored whether or not an exception came, since the limit holds for the whole process
        // and would break later tests.
        setrlimit(RLIMIT_FSIZE, &saved);
    }
    std::signal(SIGXFSZ, previousHandler);
    EXPECT_TRUE(thrown);
    EXPECT_EQ(ReadAll(path), QByteArray("tidigare"));
    // Hidden files are listed too, so a leftover with a leading dot would be found.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("rapport.rtf")});
}
