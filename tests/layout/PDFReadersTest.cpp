// Files of the PDF writer read by programs of others: qpdf, poppler-utils
// and pikepdf. Each test skips when its reader is not installed.
#include "layout/PDFFile.h"

#include "foundation/pictures/JpegWriter.h"
#include "tests/common/TestSupport.h"
#include "tests/layout/PdfTestSupport.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>

using namespace Tolvhus;

namespace {

// Writes the pattern through the JPEG writer and gives back the bytes as they lie on disk, which
// is the form DrawImage takes.
QByteArray MakeJpeg(const QString& path, uint32_t width, uint32_t height)
{
    // The cast comes first so that the whole product is computed in size_t; 64 x 48 takes 12288
    // bytes. The fourth byte of each pixel keeps its initial 0.
    std::vector<uint8_t> pixels(static_cast<size_t>(width) * height * 4);
    for (uint32_t y = 0; y < height; ++y)
        for (uint32_t x = 0; x < width; ++x) {
            uint8_t* p = &pixels[(static_cast<size_t>(y) * width + x) * 4];
            // Dividing by the width keeps the ramp below 255: at width 64 the last column gets 63
            // * 255 / 64 = 251.
            p[0] = static_cast<uint8_t>(x * 255 / width);   // blue grows to the right
            p[1] = static_cast<uint8_t>(y * 255 / height);  // green grows upwards (rows bottom-up)
            p[2] = 200;
        }
    WriteJpegFile(path, pixels.data(), pixels.size(), 80, width, height);
    return OvlTest::ReadAll(path);
}

// Every test works on a file of its own, written anew by SetUp. That also happens for a test that
// then skips, because REQUIRE_TOOL stands in the test body. The texts, positions and counts
// expected in the tests below come from SetUp, so a change there must be carried through to them.
class PDFReadersTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The name has a letter outside ASCII, so each reader must also cope with such a path on
        // its command line.
        m_path = m_dir.filePath(QStringLiteral("Släktskap.pdf"));
        const QByteArray jpeg = MakeJpeg(m_dir.filePath(QStringLiteral("p.jpg")), 64, 48);
        OvlTest::RefContext ref;
        CPDFFile pdf;
        pdf.Open(m_path, 595, 841, 2, false);
        pdf.SetTitle(QStringLiteral("Släktskap"));
        // Parentheses and the backslash have a meaning of their own in a PDF literal string. The
        // pdfinfo and pikepdf tests check that they come back unchanged.
        pdf.SetAuthor(QStringLiteral("Åsa (Berg) \\ Öhman"));
        pdf.SetCreator(QStringLiteral("Ovrelund 4.10"));
        pdf.SetProducer(QStringLiteral("Ovrelund 4.10 PDF"));
        pdf.BeginPage();
        // Select makes the font current in ref.dc and returns its description, so both arguments
        // speak of the same font.
        pdf.SelectFont(&ref.dc, ref.Select(QStringLiteral("Arial"), 12, true));
        pdf.DrawText(&ref.dc, 72, 780, 18, QStringLiteral("Släktskap åäö ÅÄÖ é"));
        pdf.SelectFont(&ref.dc, ref.Select(QStringLiteral("Times New Roman"), 12));
        pdf.DrawText(&ref.dc, 72, 740, 12, QStringLiteral("Född 1872 i Västra Vingåker."));
        pdf.SelectFont(&ref.dc, ref.Select(QStringLiteral("Courier New"), 12, false, true));
        pdf.DrawText(&ref.dc, 72, 720, 12, QStringLiteral("Källa: husförhörslängd"));
        pdf.SelectFont(&ref.dc, ref.Select(QStringLiteral("Arial"), 12, false, false, true));
        pdf.DrawLinkText(&ref.dc, 72, 700, 12, QStringLiteral("https://exempel.se/(1)"));
        // The target ends in one backslash and an x, which the drawn text lacks; the pikepdf test
        // looks for this longer form and for the four corner numbers.
        pdf.AddLink(72, 688, 250, 700, QStringLiteral("https://exempel.se/(1)\\x"));
        pdf.SetStrokeColor(0, 0, 128);
        pdf.SetLineWidth(2);
        pdf.SetFillColor(255, 240, 200);
        // Covers x 72 to 272 and y 500 to 650, counted from the foot of the page. The render test
        // samples its centre, (172, 575), so nothing else may be drawn there.
        pdf.Rectangle(72, 500, 200, 150);
        pdf.FillAndStroke();
        // 64 x 48 are the picture's pixels and 128 x 96 its size on the page; pdfimages must
        // report the pixels.
        pdf.DrawImage(jpeg, 64, 48, 300, 500, 128, 96);
        pdf.EndPage();
        pdf.BeginPage();
        // Arial bold again, as on page one. It must not add a fifth row to the list the pdffonts
        // test counts.
        pdf.SelectFont(&ref.dc, ref.Select(QStringLiteral("Arial"), 12, true));
        pdf.DrawText(&ref.dc, 72, 780, 12, QStringLiteral("Sida två"));
        pdf.DrawImage(jpeg, 64, 48, 72, 600, 64, 48);
        pdf.EndPage();
        // Starts as true so that the check below passes only if Close itself sets it to false.
        bool notEmbedded = true;
        pdf.Close(&ref.dc, notEmbedded);
        EXPECT_FALSE(notEmbedded);
    }

    // Puts the file's path between the options and whatever must follow it, such as the "-" of
    // pdftotext. The checks are EXPECT, since ASSERT cannot be used in a function that returns a
    // value; after a failure the caller still gets the output and goes on.
    QByteArray Run(const QString& tool, QStringList args, const QStringList& after = {})
    {
        args << m_path << after;
        QByteArray out, err;
        int code = -1;
        EXPECT_TRUE(OvlTest::RunTool(tool, args, &out, &code, &err));
        EXPECT_EQ(code, 0) << tool.toStdString() << ": " << err.constData() << out.constData();
        return out;
    }

    QTemporaryDir m_dir;
    QString m_path;
};

// GTEST_SKIP returns from the function it stands in, so this belongs directly in a test body,
// before the first Run. The name must be a string literal, for QStringLiteral and for joining it
// to the message.
#define REQUIRE_TOOL(name)                                                                                   \
    if (!OvlTest::HaveTool(QStringLiteral(name)))                                                            \
    GTEST_SKIP() << name " is not installed (see scripts/install-deps)"

} // namespace

TEST_F(PDFReadersTest, QpdfFindsNoErrors)
{
    REQUIRE_TOOL("qpdf");
    // qpdf exits with 3 when it has only warnings, so the exit code check in Run turns those down
    // too.
    const QByteArray out = Run(QStringLiteral("qpdf"), {QStringLiteral("--check")});
    EXPECT_TRUE(out.contains("No syntax or stream encoding errors found")) << out.constData();
}

TEST_F(PDFReadersTest, PdffontsListsEveryFontEmbeddedWithAMap)
{
    REQUIRE_TOOL("pdffonts");
    const QList<QByteArray> lines = Run(QStringLiteral("pdffonts"), {}).split('\n');
    int fonts = 0;
    // The first two lines are the column titles and the dashes under them.
    for (const QByteArray& line : lines.mid(2)) {
        if (line.trimmed().isEmpty())
            continue;
        ++fonts;
        EXPECT_TRUE(line.contains("CID TrueType") && line.contains("Identity-H")) << line.constData();
        // The fields are counted from the end, where the last five are emb, sub, uni and the two
        // numbers of the object id. A full row has 9 fields, so emb is f[4] and uni is f[6].
        const QList<QByteArray> f = line.simplified().split(' ');
        // name, type (2 words), encoding, emb, sub, uni, object id (2)
        ASSERT_GE(f.size(), 8);
        EXPECT_EQ(f[f.size() - 5], QByteArray("yes")) << line.constData();  // embedded
        EXPECT_EQ(f[f.size() - 3], QByteArray("yes")) << line.constData();  // ToUnicode
    }
    EXPECT_EQ(fonts, 4);  // Arial bold, Times, Courier italic, Arial
}

TEST_F(PDFReadersTest, PdftotextGivesBackTheSwedishText)
{
    REQUIRE_TOOL("pdftotext");
    // Without the "-" after the path pdftotext would write a text file beside the PDF and leave
    // the output empty.
    const QString text = QString::fromUtf8(Run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                                                            QStringLiteral("-layout")},
                                           {QStringLiteral("-")}));
    // pdftotext ends each page with a form feed, so two pages give a third, empty piece; hence at
    // least 2 and not exactly 2.
    const QStringList pages = text.split(u'\f');
    ASSERT_GE(pages.size(), 2);
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Släktskap åäö ÅÄÖ é"))) << text.toStdString();
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Född 1872 i Västra Vingåker.")));
    EXPECT_TRUE(pages[0].contains(QStringLiteral("Källa: husförhörslängd")));
    EXPECT_TRUE(pages[1].contains(QStringLiteral("Sida två")));
}

TEST_F(PDFReadersTest, PdfinfoShowsTheInformationAndPageSize)
{
    REQUIRE_TOOL("pdfinfo");
    const QString info = QString::fromUtf8(Run(QStringLiteral("pdfinfo"), {}));
    // The line break in the expected text makes sure that nothing follows the title. The page size
    // below goes without one, as pdfinfo may add the name of the paper format.
    EXPECT_TRUE(info.contains(QStringLiteral("Title:           Släktskap\n"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Author:          Åsa (Berg) \\ Öhman"))) << info.toStdString();
    EXPECT_TRUE(info.contains(QStringLiteral("Creator:         Ovrelund 4.10\n")));
    EXPECT_TRUE(info.contains(QStringLiteral("Producer:        Ovrelund 4.10 PDF")));
    EXPECT_TRUE(info.contains(QStringLiteral("Page size:       595 x 841 pts")));
    EXPECT_TRUE(info.contains(QStringLiteral("Pages:           2")));
}

TEST_F(PDFReadersTest, PdfimagesListsThePictures)
{
    REQUIRE_TOOL("pdfimages");
    const QList<QByteArray> lines = Run(QStringLiteral("pdfimages"), {QStringLiteral("-list")}).split('\n');
    int images = 0;
    for (const QByteArray& line : lines.mid(2)) {
        const QList<QByteArray> f = line.simplified().split(' ');
        // Drops the empty last line and makes f[8] valid for the checks below.
        if (f.size() < 9)
            continue;
        ++images;
        EXPECT_EQ(f[3], QByteArray("64"));   // width
        EXPECT_EQ(f[4], QByteArray("48"));   // height
        EXPECT_EQ(f[5], QByteArray("rgb"));
        // The data must still be JPEG inside the PDF, not unpacked pixels.
        EXPECT_EQ(f[8], QByteArray("jpeg"));
    }
    // One row for each DrawImage call, though both pass the same bytes.
    EXPECT_EQ(images, 2);
}

TEST_F(PDFReadersTest, PikepdfReadsTheLinksAndMetadata)
{
    // The system's Python, where python3-pikepdf installs itself, before
    // any other on the path.
    QString python;
    QByteArray out;
    int code = -1;
    for (const QString& candidate : {QStringLiteral("/usr/bin/python3"), QStringLiteral("python3")}) {
        // The import is the probe: an interpreter that lacks the module exits with an error, and
        // the loop tries the next.
        if (OvlTest::RunTool(candidate, {QStringLiteral("-c"), QStringLiteral("import pikepdf")}, &out, &code) && code == 0) {
            python = candidate;
            break;
        }
    }
    if (python.isEmpty())
        GTEST_SKIP() << "python3-pikepdf is not installed (see scripts/install-deps)";
    // An annotation without a URI action makes the script raise an exception, which the exit code
    // check reports. Latin-1 maps every byte to a character, so the decoding itself cannot fail.
    const QString script = QStringLiteral(
        "import sys, pikepdf\n"
        "pdf = pikepdf.open(sys.argv[1])\n"
        "for a in pdf.pages[0].Annots:\n"
        "    print('URI', bytes(a.A.URI).decode('latin-1'), [int(v) for v in a.Rect])\n"
        "with pdf.open_metadata() as m:\n"
        "    print('TITLE', m.get('dc:title'))\n"
        "    print('PDFA', m.pdfa_status)\n"
        "print('AUTHOR', str(pdf.docinfo.Author))\n");
    QByteArray err;
    // With -c, Python puts the first argument after the script into sys.argv[1].
    ASSERT_TRUE(OvlTest::RunTool(python, {QStringLiteral("-c"), script, m_path}, &out, &code, &err));
    ASSERT_EQ(code, 0) << err.constData();
    const QString text = QString::fromUtf8(out);
    EXPECT_TRUE(text.contains(QStringLiteral("URI https://exempel.se/(1)\\x [72, 688, 250, 700]"))) << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("TITLE Släktskap")));
    // This is the part and level the metadata declares; pikepdf does not check the file against
    // them.
    EXPECT_TRUE(text.contains(QStringLiteral("PDFA 1B")));
    EXPECT_TRUE(text.contains(QStringLiteral("AUTHOR Åsa (Berg) \\ Öhman")));
}

TEST_F(PDFReadersTest, PdftoppmRendersThePageForAHumanLook)
{
    REQUIRE_TOOL("pdftoppm");
    // With -singlefile the picture is named prefix.png, without a page number. It stays in the
    // folder after the test, and the exit code is checked before it is loaded, so a picture from
    // an earlier run is not taken for a new one.
    const QString prefix = OvlTest::ScreenshotDir() + QStringLiteral("/pdf-writer");
    QByteArray out;
    int code = -1;
    ASSERT_TRUE(OvlTest::RunTool(QStringLiteral("pdftoppm"),
                                 {QStringLiteral("-png"), QStringLiteral("-r"), QStringLiteral("60"), QStringLiteral("-f"),
                                  QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), QStringLiteral("-singlefile"),
                                  m_path, prefix},
                                 &out, &code));
    ASSERT_EQ(code, 0);
    const QImage page(prefix + QStringLiteral(".png"));
    ASSERT_FALSE(page.isNull());
    // A4 at 60 dpi, and the filled rectangle's colour inside it.
    EXPECT_NEAR(page.width(), 496, 1);
    // The rectangle's centre in pixels. PDF counts y from the foot and the image from the top, so
    // 575 becomes 841 - 575 = 266; at 60 dpi the point is (143, 221).
    const QColor fill = page.pixelColor(172 * 60 / 72, (841 - 575) * 60 / 72);
    // The tolerance of 3 takes in the colour set in SetUp, 255, 240, 200, and small rounding by
    // the renderer.
    EXPECT_NEAR(fill.red(), 254, 3);
    EXPECT_NEAR(fill.green(), 239, 3);
    EXPECT_NEAR(fill.blue(), 199, 3);
}
