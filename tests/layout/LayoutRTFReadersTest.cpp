// The RTF file as a word processor reads it: LibreOffice converts it to
// text and to PDF, and poppler's tools read the PDF. Each test skips when
// its programs are missing.
#include "layout/LayoutCustomElement.h"
#include "tests/common/TestSupport.h"
#include "tests/layout/RtfTestSupport.h"

using namespace Tolvhus;
using namespace OvlTest;

namespace {

// A chart that draws a frame, a filled bar and its caption.
class CCaptionChart : public CLayoutCustomElement {
public:
    // A fixed size whatever space is offered, so the chart takes up the same room in each
    // conversion.
    CSize GetSize(CDC*, CFontFactory*, CSize, CSize) override { return {4000, 2000}; }
    void Draw(CDC* pDC, CFontFactory* pCache, const CRect& rect) override
    {
        pDC->Rectangle(rect);
        CBrush bar(RGB(200, 60, 40));
        // With y growing upwards, a rectangle of (0, 0, 4000, -2000) gives a bar from (300, -600)
        // to (1500, -1700).
        pDC->FillRect(CRect(rect.left + 300, rect.top - 600, rect.left + 1500, rect.bottom + 300), &bar);
        CTextAttributes font;
        font.SetFontName(QStringLiteral("Arial"));
        font.SetFontSize(120);
        CFont* previous = font.GetFont(pDC, pCache);
        // The caption is drawn as text, and the PDF test searches for this very word to see that
        // the metafile was played.
        pDC->TextOut(rect.left + 1800, rect.top - 300, QStringLiteral("Diagramtext"));
        if (previous != nullptr)
            pDC->SelectObject(previous);
    }
};

const QString kHigh = QString(QChar(0xD55C)) + QChar(0xAD6D); // above U+7FFF

// A report with paragraphs, a link, a table, a picture and a chart,
// measured with the real fonts and written as RTF.
QString WriteReport(const QTemporaryDir& dir, TestPicture& picture, TestPicture& photo)
{
    CLayout layout;
    layout.AddElement(NewBoldLayoutParagraph(QStringLiteral("Antavla för Åsa Öberg")), true);
    layout.AddElement(NewLayoutParagraph(QStringLiteral("Född 1843 i Övre Ålund, död 1921 i Västerås.")));
    layout.AddElement(NewLayoutParagraph(QStringLiteral("Tecken långt bort: ") + kHigh + QStringLiteral(" slut.")));
    // Three runs form one sentence. The blanks around the address belong to the runs beside it, so
    // a lost blank shows when the sentence is read back whole.
    CText linked;
    linked.AddItem(CTextItem(QStringLiteral("Se ")));
    CTextItem link(QStringLiteral("https://example.org/slakt"));
    link.SetHyperlink(true);
    linked.AddItem(link);
    linked.AddItem(CTextItem(QStringLiteral(" för mer.")));
    layout.AddElement(NewLayoutParagraph(linked));
    CLayoutTable* table = NewLayoutTable();
    table->m_bBorders = 1;
    table->m_bHeaderRow = 1;
    table->m_nCellPadding = 100;
    const QString cells[2][3] = {{QStringLiteral("Namn"), QStringLiteral("Född"), QStringLiteral("Ort")},
                                 {QStringLiteral("Karl Lind"), QStringLiteral("1850"), QStringLiteral("Ålund")}};
    for (int r = 0; r < 2; ++r)
        for (int c = 0; c < 3; ++c)
            table->AddText(r, c, cells[r][c]);
    layout.AddElement(table);
    CLayoutImage* image = NewLayoutImage(picture.Get());
    // The height follows from the picture's proportions: 640 x 480 at width 2880 becomes 2160
    // high, which the writer turns into 288 x 216 pixels.
    image->m_nWidth = 2880;
    layout.AddElement(image);
    // A JPEG file small enough to be written as it is.
    CLayoutImage* asItIs = NewLayoutImage(photo.Get());
    asItIs->m_nWidth = 2880;
    layout.AddElement(asItIs);
    layout.AddElement(new CCaptionChart);
    layout.AddElement(NewLayoutParagraph(QStringLiteral("Sista stycket.")));

    CRecordingDC dc;
    // Twips with y growing upwards, which is why the page area measured below runs from 0 down to
    // -14569.
    dc.SetMapMode(MM_TWIPS);
    CFontFactory cache;
    // An empty path tells SetUp that measuring failed; no file has been made at that point.
    if (!layout.Measure(&dc, &cache, CRect(0, 0, 9637, -14569), nullptr))
        return {};
    const QString path = dir.filePath(QStringLiteral("rapport.rtf"));
    CLayoutRTFGenerator generator;
    generator.SetTitle(QStringLiteral("Antavla"));
    generator.SetAuthor(QStringLiteral("Ovrelund"));
    // These margins match the measured area: 11905 - 2 x 1134 = 9637 and 16837 - 2 x 1134 = 14569.
    // If they differed, the word processor would break lines at another width than the layout did.
    generator.SetMargins(1134, 1134, 1134, 1134);
    generator.Open(&dc, path);
    layout.Accept(&generator);
    // The path is handed on only after Close, when the RTF file is complete and another program
    // can open it.
    generator.Close();
    return path;
}

// SetUp writes a new report for each test, after checking for the programs, so a machine without
// them skips the test before any work is done.
class RtfReaders : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_soffice = Tool(QStringLiteral("soffice"));
        // A skip in SetUp also keeps the test body from running, so the bodies can take the
        // program and the report for granted.
        if (m_soffice.isEmpty())
            GTEST_SKIP() << "LibreOffice (soffice) is not installed";
        // RTF files open in Writer; LibreOffice without it cannot load them.
        const QDir program = QFileInfo(QFileInfo(m_soffice).canonicalFilePath()).dir();
        // The program found may be a link, so its real folder is the starting point. Either of the
        // two places for Writer's registry file is enough; the test is skipped when both are
        // missing.
        if (!program.exists(QStringLiteral("../share/.registry/writer.xcd"))
            && !program.exists(QStringLiteral("../share/registry/writer.xcd")))
            GTEST_SKIP() << "LibreOffice Writer is not installed (libreoffice-writer-nogui)";
        m_path = WriteReport(m_dir, m_picture, m_photo);
        ASSERT_FALSE(m_path.isEmpty());
    }
    QString m_soffice;
    // Holds the report and is passed to the conversions too. It is removed with the fixture, so
    // each test begins with an empty folder.
    QTemporaryDir m_dir;
    TestPicture m_picture{640, 480};
    // At 200 x 150 it is below the 288 x 216 pixels its place allows, and it is a JPEG file, so
    // the writer copies it.
    TestPicture m_photo{200, 150, QStringLiteral("foto.jpg")};
    QString m_path;
};

} // namespace

TEST_F(RtfReaders, LibreOfficeReadsEveryParagraphAsText)
{
    // The filter name asks for plain text in UTF-8, which is how the result is decoded below.
    const QString txt = ConvertWithOffice(m_soffice, m_path, QStringLiteral("txt:Text (encoded):UTF8"),
                                          QStringLiteral("txt"), m_dir);
    ASSERT_FALSE(txt.isEmpty());
    const QString text = QString::fromUtf8(ReadAll(txt));
    for (const char* expected : {"Antavla för Åsa Öberg", "Född 1843 i Övre Ålund, död 1921 i Västerås.",
                                 "Se https://example.org/slakt för mer.", "Karl Lind", "Sista stycket."})
        EXPECT_TRUE(text.contains(QString::fromUtf8(expected))) << expected << "\n" << text.toStdString();
    EXPECT_TRUE(text.contains(QStringLiteral("Tecken långt bort: ") + kHigh + QStringLiteral(" slut.")))
        << text.toStdString();
    // The file holds the address twice, as the field's instruction and as its shown text. A reader
    // that understands the field shows it once.
    EXPECT_EQ(text.count(QStringLiteral("https://example.org/slakt")), 1);
}

TEST_F(RtfReaders, LibreOfficeShowsTablesFontsPicturesAndChartsInPdf)
{
    const QString pdftotext = Tool(QStringLiteral("pdftotext"));
    const QString pdffonts = Tool(QStringLiteral("pdffonts"));
    const QString pdfimages = Tool(QStringLiteral("pdfimages"));
    // All three tools are checked before the conversion, which is the slow step.
    if (pdftotext.isEmpty() || pdffonts.isEmpty() || pdfimages.isEmpty())
        GTEST_SKIP() << "poppler-utils are not installed";
    const QString pdf = ConvertWithOffice(m_soffice, m_path, QStringLiteral("pdf"), QStringLiteral("pdf"), m_dir);
    ASSERT_FALSE(pdf.isEmpty());

    // The dash sends the text to standard output instead of a file.
    const QString text = QString::fromUtf8(RunTool(pdftotext, {pdf, QStringLiteral("-")}));
    // Runs of blanks and line breaks become single blanks, so the checks do not depend on how the
    // tool lays out columns.
    QString flat = text.simplified();
    // The cells in reading order, the chart's caption from the metafile.
    const qsizetype name = flat.indexOf(QStringLiteral("Namn"));
    EXPECT_GE(name, 0) << flat.toStdString();
    // The search starts at the table's first heading because the same word also opens a paragraph
    // further up. A missing word gives -1 and fails the comparison.
    EXPECT_LT(name, flat.indexOf(QStringLiteral("Född"), name));
    EXPECT_LT(flat.indexOf(QStringLiteral("Född"), name), flat.indexOf(QStringLiteral("Ort"), name));
    // The name in the second row occurs nowhere else in the report, so it can be searched for from
    // the beginning.
    EXPECT_LT(flat.indexOf(QStringLiteral("Ort"), name), flat.indexOf(QStringLiteral("Karl Lind")));
    EXPECT_LT(flat.indexOf(QStringLiteral("Karl Lind")), flat.indexOf(QStringLiteral("1850")));
    EXPECT_TRUE(flat.contains(QStringLiteral("Diagramtext"))) << flat.toStdString();

    const QString fonts = QString::fromUtf8(RunTool(pdffonts, {pdf}));
    // Arial is replaced by Liberation Sans, and the bold face comes from the heading.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans-Bold"))) << fonts.toStdString();
    // The name must be followed by a blank or a line break; without that the bold face alone would
    // satisfy the check.
    EXPECT_TRUE(fonts.contains(QStringLiteral("LiberationSans\n")) || fonts.contains(QStringLiteral("LiberationSans ")))
        << fonts.toStdString();

    const QString images = QString::fromUtf8(RunTool(pdfimages, {QStringLiteral("-list"), pdf}));
    // A header of two lines, then one line per picture.
    const QStringList lines = images.split(u'\n', Qt::SkipEmptyParts);
    // Two header lines and two pictures make four. The chart adds none as long as it stays a
    // drawing.
    ASSERT_GE(lines.size(), 4) << images.toStdString();
    EXPECT_TRUE(lines[2].contains(QStringLiteral("image"))) << images.toStdString();
    // Both pictures at their pixel sizes; the JPEG file's own as it was.
    QStringList sizes;
    for (const QString& line : lines.mid(2)) {
        const QStringList fields = line.simplified().split(u' ');
        // The third column is the kind and the next two are width and height. Other kinds, such as
        // masks, are passed over.
        if (fields.size() > 4 && fields[2] == QLatin1String("image"))
            sizes << fields[3] + u'x' + fields[4];
    }
    // The larger picture, 640 x 480 in its file, arrives scaled down to its place on the page.
    EXPECT_TRUE(sizes.contains(QStringLiteral("288x216"))) << images.toStdString();
    EXPECT_TRUE(sizes.contains(QStringLiteral("200x150"))) << images.toStdString();
}
