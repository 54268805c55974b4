/*
 * Checks text measurement and drawing through device contexts, from font data up to finished
 * pixels. Font metrics are compared with design units and across threads and devices, since layout
 * must not depend on where it is computed. Mapping, clipping, alignment and line layout are
 * checked on a recording context, whose list of drawn items holds exact positions; a fixed
 * measurer of 10 by 20 units makes those positions easy to work out by hand. The last tests draw
 * into an image and inspect its pixels. A context keeps its mode, clip and records between calls,
 * so tests clear or restore them between cases.
 */
#include "platform/DC.h"
#include "platform/PainterDC.h"
#include "platform/RecordingDC.h"
#include "platform/TextMeasure.h"

#include <gtest/gtest.h>

#include <QThread>


using namespace Tolvhus;
using Tolvhus::Platform::CFixedMeasurer;
using Tolvhus::Platform::CFontData;
using Tolvhus::Platform::CFontMeasurer;

namespace {

// The height follows the GDI convention: a negative value is the em height and a positive one the
// height of the whole cell. The tests here pass negative heights.
LOGFONTW MakeFont(const QString& face, int height, int weight = FW_NORMAL, bool italic = false)
{
    LOGFONTW lf;
    lf.lfHeight = height;
    lf.lfWeight = weight;
    lf.lfItalic = italic ? 1 : 0;
    lf.lfCharSet = DEFAULT_CHARSET;
    lf.SetFaceName(face);
    return lf;
}

} // namespace

TEST(TextMeasure, OfficeFacesResolveToTheirMetricTwins)
{
    EXPECT_EQ(CFontData::Get(QStringLiteral("Arial"), false, false)->GetFamily(), QStringLiteral("Liberation Sans"));
    EXPECT_EQ(CFontData::Get(QStringLiteral("Times New Roman"), false, false)->GetFamily(),
              QStringLiteral("Liberation Serif"));
    EXPECT_EQ(CFontData::Get(QStringLiteral("Courier New"), false, false)->GetFamily(),
              QStringLiteral("Liberation Mono"));
    const auto bold = CFontData::Get(QStringLiteral("Arial"), true, false);
    EXPECT_TRUE(bold->IsBold());
    // Asked for after the bold one under the same name: a lookup that kept fonts by name alone
    // would hand back the bold data here.
    EXPECT_FALSE(CFontData::Get(QStringLiteral("Arial"), false, false)->IsBold());
}

TEST(TextMeasure, WidthsAreTheDesignAdvancesScaled)
{
    const auto arial = CFontData::Get(QStringLiteral("Arial"), false, false);
    ASSERT_EQ(arial->GetUnitsPerEm(), 2048);
    // At an em of 2048 logical units the extent is the sum of design units.
    const LOGFONTW lf = MakeFont(QStringLiteral("Arial"), -2048);
    const QString text = QStringLiteral("Ovrelund Åsa");
    const CSize size = CFontMeasurer::Instance().GetTextExtent(lf, text);
    EXPECT_EQ(size.cx, arial->GetTextAdvance(text));
    EXPECT_EQ(size.cy, arial->GetWinAscent() + arial->GetWinDescent());
    // Arial's own figures: the digits are 1139 units wide, the blank 569.
    EXPECT_EQ(arial->GetGlyphAdvance(arial->GetGlyphIndex(U'0')), 1139);
    EXPECT_EQ(arial->GetGlyphAdvance(arial->GetGlyphIndex(U' ')), 569);
    // Half the em gives half the width, rounded.
    const LOGFONTW half = MakeFont(QStringLiteral("Arial"), -1024);
    // Two digits are 2 * 1139 = 2278 design units, and half of that is 1139.
    EXPECT_EQ(CFontMeasurer::Instance().GetTextExtent(half, QStringLiteral("00")).cx, 1139);
    // Courier New is monospaced: every character advances alike.
    const LOGFONTW mono = MakeFont(QStringLiteral("Courier New"), -200);
    // The narrowest and the widest letters make any difference in advance show up four times over.
    EXPECT_EQ(CFontMeasurer::Instance().GetTextExtent(mono, QStringLiteral("iiii")).cx,
              CFontMeasurer::Instance().GetTextExtent(mono, QStringLiteral("MMMM")).cx);
    // Bold is wider than regular.
    const LOGFONTW b = MakeFont(QStringLiteral("Arial"), -200, FW_BOLD);
    const LOGFONTW r = MakeFont(QStringLiteral("Arial"), -200);
    EXPECT_GT(CFontMeasurer::Instance().GetTextExtent(b, QStringLiteral("Ovrelund")).cx,
              CFontMeasurer::Instance().GetTextExtent(r, QStringLiteral("Ovrelund")).cx);
}

TEST(TextMeasure, SameResultOnAnyThread)
{
    const LOGFONTW lf = MakeFont(QStringLiteral("Times New Roman"), -240, FW_BOLD, true);
    const QString text = QStringLiteral("Släktforskning på måndag");
    const CSize here = CFontMeasurer::Instance().GetTextExtent(lf, text);
    // A face measured first on the worker thread also resolves there.
    const LOGFONTW other = MakeFont(QStringLiteral("Courier New"), -333, FW_BOLD);
    CSize there;
    CSize otherThere;
    QThread* thread = QThread::create([&] {
        there = CFontMeasurer::Instance().GetTextExtent(lf, text);
        otherThere = CFontMeasurer::Instance().GetTextExtent(other, text);
    });
    thread->start();
    // The worker writes to local variables by reference. They may be read, and the thread object
    // deleted, only after it has ended.
    thread->wait();
    delete thread;
    EXPECT_EQ(here, there);
    EXPECT_GT(here.cx, 0);
    EXPECT_EQ(otherThere, CFontMeasurer::Instance().GetTextExtent(other, text));
}

TEST(TextMeasure, TheSameTextMeasuresTheSameOnEveryDevice)
{
    // A 10-point font in MM_TWIPS is 200 logical units high on any device.
    CRecordingDC screen;
    CRecordingDC printer;
    // The printer and the 300 dpi image differ from the screen in resolution, which would change
    // the widths if the measuring went by device pixels.
    printer.SetDeviceCaps(LOGPIXELSX, 600);
    printer.SetDeviceCaps(LOGPIXELSY, 600);
    printer.SetDeviceCaps(TECHNOLOGY, DT_RASPRINTER);
    CImageDC picture(200, 200, 300);
    CDC* dcs[] = {&screen, &printer, &picture};
    std::vector<CSize> sizes;
    for (CDC* dc : dcs) {
        dc->SetMapMode(MM_TWIPS);
        CFont font;
        font.CreatePointFont(100, QStringLiteral("Arial"), dc);
        LOGFONTW lf;
        font.GetLogFont(&lf);
        EXPECT_EQ(lf.lfHeight, -200);
        CFont* old = dc->SelectObject(&font);
        sizes.push_back(dc->GetTextExtent(QStringLiteral("Anna Karolina Eriksdotter")));
        // The font is destroyed at the end of each round, so the context must be given its former
        // one first.
        dc->SelectObject(old);
    }
    EXPECT_EQ(sizes[0], sizes[1]);
    EXPECT_EQ(sizes[0], sizes[2]);
}

TEST(DeviceContext, PointFontHeightsFollowTheMapMode)
{
    CRecordingDC dc;
    // In MM_TEXT the height is dpi * tenths / 720 with the fraction dropped: 120 * 100 / 720 =
    // 16.67 gives -16. In MM_TWIPS it is twice the tenths whatever the dpi, so 85 gives -170 at
    // 600 dpi.
    struct Case { int mode; int dpi; int tenths; int height; } cases[] = {
        {MM_TEXT, 96, 100, -13},   // 96 * 100 / 720 = 13 pixels
        {MM_TEXT, 96, 120, -16},
        {MM_TEXT, 120, 100, -16},
        {MM_TWIPS, 96, 100, -200}, // a point is 20 twips
        {MM_TWIPS, 600, 85, -170},
    };
    for (const Case& c : cases) {
        dc.SetDeviceCaps(LOGPIXELSY, c.dpi);
        dc.SetMapMode(c.mode);
        CFont font;
        font.CreatePointFont(c.tenths, QStringLiteral("Arial"), &dc);
        EXPECT_EQ(font.GetLogFontRef().lfHeight, c.height) << c.mode << " " << c.dpi << " " << c.tenths;
    }
    // Creating a font for this context leaves an entry with it, one for each case.
    EXPECT_EQ(dc.GetFontsCreated().size(), std::size(cases));
}

TEST(DeviceContext, TwipsMapToDevicePixelsWithYUp)
{
    CRecordingDC dc;
    dc.SetMapMode(MM_TWIPS);
    // At 96 dpi a pixel is 1440 / 96 = 15 twips. A negative y lies below the origin, so (1440,
    // -1440) becomes pixel (96, 96).
    CPoint p[2] = {CPoint(1440, -1440), CPoint(720, 0)};
    dc.LPtoDP(p, 2);
    EXPECT_EQ(p[0], CPoint(96, 96));
    EXPECT_EQ(p[1], CPoint(48, 0));
    dc.DPtoLP(p, 2);
    EXPECT_EQ(p[0], CPoint(1440, -1440));
    // The clip box of the whole device in twips: top above bottom.
    CRect box;
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(0, 0, 1024 * 15, -768 * 15));
    dc.IntersectClipRect(1440, -1440, 2880, -2880);
    dc.GetClipBox(&box);
    EXPECT_EQ(box, CRect(1440, -1440, 2880, -2880));
    // A null region lifts the clip, and the box is the whole device again.
    dc.SelectClipRgn(nullptr);
    dc.GetClipBox(&box);
    EXPECT_EQ(box.right, 1024 * 15);
    // Saved states come back with the clip and the mapping.
    dc.SetViewportOrg(10, 20);
    const int saved = dc.SaveDC();
    dc.SetMapMode(MM_TEXT);
    dc.SetViewportOrg(0, 0);
    dc.IntersectClipRect(0, 0, 5, 5);
    EXPECT_TRUE(dc.RestoreDC(saved));
    EXPECT_EQ(dc.GetMapMode(), MM_TWIPS);
    EXPECT_EQ(dc.GetViewportOrg(), CPoint(10, 20));
    dc.GetClipBox(&box);
    // Compares the width, not the edges: the restored origin at pixel 10 shifts both of them by
    // 150 twips.
    EXPECT_EQ(box.right - box.left, 1024 * 15);
    // Restoring the saved state used it up, so there is no latest state left for -1 to name.
    EXPECT_FALSE(dc.RestoreDC(-1));
}

TEST(DeviceContext, TextAlignmentMovesTheCell)
{
    CRecordingDC dc;
    const CFixedMeasurer fixed(10, 20);
    dc.SetTextMeasurer(&fixed);
    // The expected x and y are the top left corner of the text cell, not the point given. For the
    // point (100, 50) and a width of 30, centring gives 100 - 15 = 85, and the baseline 50 - 16 =
    // 34.
    struct Case { uint32_t align; double x; double y; } cases[] = {
        {TA_LEFT | TA_TOP, 100, 50},
        {TA_RIGHT | TA_TOP, 70, 50},     // three characters of 10
        {TA_CENTER | TA_TOP, 85, 50},
        {TA_LEFT | TA_BOTTOM, 100, 30},  // height 20
        {TA_LEFT | TA_BASELINE, 100, 34} // ascent 16
    };
    for (const Case& c : cases) {
        // Drops the record of the case before, so that the first record belongs to this one.
        dc.Clear();
        dc.SetTextAlign(c.align);
        dc.TextOut(100, 50, QStringLiteral("abc"));
        ASSERT_EQ(dc.GetRecords().size(), 1u);
        EXPECT_EQ(dc.GetRecords()[0].x, c.x) << c.align;
        EXPECT_EQ(dc.GetRecords()[0].y, c.y) << c.align;
    }
    // In MM_TWIPS the cell hangs below a top-aligned point: y grows upward.
    dc.Clear();
    dc.SetMapMode(MM_TWIPS);
    dc.SetTextAlign(TA_BOTTOM);
    dc.TextOut(0, -1000, QStringLiteral("x"));
    // The cell's bottom is at -1000 and its top 20 units higher, which is -980 with y growing
    // upward.
    EXPECT_EQ(dc.GetRecords()[0].y, -980);
    // TA_UPDATECP draws at the current position and moves it on.
    dc.Clear();
    dc.SetTextAlign(TA_UPDATECP);
    dc.MoveTo(5, -5);
    // The coordinates given are ignored in this mode. Two characters of 10 move the position from
    // x = 5 to 25 and leave y as it was.
    dc.TextOut(999, 999, QStringLiteral("ab"));
    EXPECT_EQ(dc.GetRecords()[0].x, 5);
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(25, -5));
}

TEST(DeviceContext, DrawTextLaysOutLinesLikeTheSystem)
{
    CRecordingDC dc;
    const CFixedMeasurer fixed(10, 20);
    dc.SetTextMeasurer(&fixed);
    // Reduces the records to text and position, so that a whole layout can be compared in one
    // expression.
    auto texts = [&dc] {
        std::vector<std::tuple<QString, double, double>> out;
        for (const auto& r : dc.GetRecords(CRecordingDC::Kind::Text))
            out.emplace_back(r.text, r.x, r.y);
        return out;
    };
    using T = std::vector<std::tuple<QString, double, double>>;

    CRect box(0, 0, 100, 60);
    // The text is 40 wide and 20 high in a box of 100 by 60: (100 - 40) / 2 = 30 and (60 - 20) / 2
    // = 20.
    dc.DrawText(QStringLiteral("abcd"), &box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    EXPECT_EQ(texts(), (T{{QStringLiteral("abcd"), 30, 20}}));

    dc.Clear();
    dc.DrawText(QStringLiteral("ab"), &box, DT_RIGHT | DT_BOTTOM | DT_SINGLELINE);
    EXPECT_EQ(texts(), (T{{QStringLiteral("ab"), 80, 40}}));

    // "\n\r" joins two lines as one break; prefixes are taken out.
    dc.Clear();
    // A doubled "&" leaves one in the text and a single one vanishes. The result is the height of
    // the two lines, 2 * 20.
    const int h = dc.DrawText(QStringLiteral("a&&b\n\r&cd"), &box, DT_LEFT);
    EXPECT_EQ(h, 40);
    EXPECT_EQ(texts(), (T{{QStringLiteral("a&b"), 0, 0}, {QStringLiteral("cd"), 0, 20}}));

    // Word breaking at blanks; the blank at the break is dropped.
    dc.Clear();
    // Room for seven characters: "aaa bbb" takes 70 of the 75 units, and the third word no longer
    // fits.
    CRect narrow(0, 0, 75, 100);
    dc.DrawText(QStringLiteral("aaa bbb ccc"), &narrow, DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(texts(), (T{{QStringLiteral("aaa bbb"), 0, 0}, {QStringLiteral("ccc"), 0, 20}}));

    // Leading blanks before a word too wide for the line make no empty line.
    dc.Clear();
    // The word is 100 wide against 75 and is not split; it stands at the left edge, with the
    // blanks before it gone.
    dc.DrawText(QStringLiteral("  abcdefghij"), &narrow, DT_WORDBREAK | DT_NOPREFIX);
    EXPECT_EQ(texts(), (T{{QStringLiteral("abcdefghij"), 0, 0}}));

    // DT_CALCRECT measures without drawing.
    dc.Clear();
    // Starts empty, so that the size must come from the text: six characters make the right edge
    // 10 + 60, two lines the bottom 10 + 40.
    CRect calc(10, 10, 10, 10);
    dc.DrawText(QStringLiteral("abc\nabcdef"), &calc, DT_CALCRECT | DT_NOPREFIX);
    EXPECT_TRUE(dc.GetRecords().empty());
    EXPECT_EQ(calc, CRect(10, 10, 70, 50));

    // In MM_TWIPS the lines go down the page: y decreases.
    dc.Clear();
    dc.SetMapMode(MM_TWIPS);
    CRect page(0, 1000, 500, 0);
    dc.DrawText(QStringLiteral("x\ny"), &page, DT_NOPREFIX);
    EXPECT_EQ(texts(), (T{{QStringLiteral("x"), 0, 1000}, {QStringLiteral("y"), 0, 980}}));
    dc.Clear();
    // The box ends at y = 0, so the top of the last line is at 20.
    dc.DrawText(QStringLiteral("z"), &page, DT_SINGLELINE | DT_BOTTOM);
    EXPECT_EQ(texts(), (T{{QStringLiteral("z"), 0, 20}}));

    // A line too wide for the box with an ellipsis ends in "...".
    dc.Clear();
    dc.SetMapMode(MM_TEXT);
    // The dots take 30 of the 55 units. The 25 left hold two whole characters, which gives
    // "ab...".
    CRect small(0, 0, 55, 20);
    dc.DrawText(QStringLiteral("abcdefgh"), &small, DT_SINGLELINE | DT_END_ELLIPSIS);
    EXPECT_EQ(texts(), (T{{QStringLiteral("ab..."), 0, 0}}));
}

TEST(DeviceContext, RecordsTheSelectedObjects)
{
    CRecordingDC dc;
    CPen dotted(PS_DOT, 1, RGB(0x78, 0x78, 0x78));
    CBrush hatch(HS_BDIAGONAL, RGB(255, 0, 0));
    CPen* oldPen = dc.SelectObject(&dotted);
    CBrush* oldBrush = dc.SelectObject(&hatch);
    dc.Rectangle(1, 2, 3, 4);
    const CPoint tri[] = {{0, 0}, {10, 0}, {5, 5}};
    dc.Polygon(tri, 3);
    // The former pen and brush go back before the line is drawn, so its record must show the solid
    // pen while the earlier records keep the dotted one.
    dc.SelectObject(oldPen);
    dc.SelectObject(oldBrush);
    dc.MoveTo(0, 0);
    dc.LineTo(7, 8);
    const auto& r = dc.GetRecords();
    // Selecting objects and MoveTo add no records; there are just the rectangle, the polygon and
    // the line.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].kind, CRecordingDC::Kind::Rectangle);
    EXPECT_EQ(r[0].rect, CRect(1, 2, 3, 4));
    EXPECT_EQ(r[0].penStyle, PS_DOT);
    EXPECT_EQ(r[0].penColor, 0x787878u);
    EXPECT_EQ(r[0].brushStyle, BS_HATCHED);
    EXPECT_EQ(r[0].brushHatch, HS_BDIAGONAL);
    EXPECT_EQ(r[1].points.size(), 3u);
    EXPECT_EQ(r[2].penStyle, PS_SOLID);
    EXPECT_EQ(r[2].points[1], CPoint(7, 8));
    EXPECT_EQ(dc.GetCurrentPosition(), CPoint(7, 8));
}

TEST(PainterDC, DrawsAtTheMappedPixels)
{
    CImageDC dc(200, 100, 96);
    dc.SetMapMode(MM_TWIPS);
    // Without a pen no outline is drawn, so the black area is exactly the filled one.
    dc.SelectStockObject(StockObject::NullPen);
    dc.SelectStockObject(StockObject::BlackBrush);
    // One inch square from (0.5in, -0.25in): pixels 48..143 x 24..119 (cut at 100).
    dc.Rectangle(720, -360, 2160, -1800);
    const QImage img = dc.GetImage();
    // One point lies inside the square; the other three lie just left of, above and right of it,
    // so a wrong offset or scale colours one of them.
    EXPECT_EQ(img.pixelColor(60, 50), QColor(Qt::black));
    EXPECT_EQ(img.pixelColor(40, 50), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(60, 20), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(150, 50), QColor(Qt::white));
}

TEST(PainterDC, TextStaysWithinItsMeasuredExtent)
{
    CImageDC dc(400, 60, 96);
    CFont font;
    font.CreatePointFont(200, QStringLiteral("Arial"), &dc);
    dc.SelectObject(&font);
    // Keeps the background of the text cell unpainted, so that the dark pixels found are those of
    // the letters.
    dc.SetBkMode(TRANSPARENT);
    const QString text = QStringLiteral("Ovrelund");
    const CSize size = dc.GetTextExtent(text);
    dc.TextOut(10, 5, text);
    const QImage img = dc.GetImage();
    // Both start outside the 400-pixel image, so the first dark pixel replaces them.
    int minX = 1000;
    int maxX = -1;
    int dark = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            if (qGray(img.pixel(x, y)) < 128) {
                ++dark;
                minX = std::min(minX, x);
                maxX = std::max(maxX, x);
            }
    // Without this an empty picture would pass the next two checks, as minX would still be 1000
    // and maxX -1.
    EXPECT_GT(dark, 50);
    EXPECT_GE(minX, 10);
    EXPECT_LE(maxX, 10 + size.cx);
    // The ink must also reach past four fifths of the measured width, or a measurement far too
    // wide would go unnoticed.
    EXPECT_GT(maxX, 10 + size.cx * 8 / 10);
}
