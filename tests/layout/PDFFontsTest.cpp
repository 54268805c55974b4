/*
 * Checks how the PDF writer selects, names, measures and embeds fonts, and how text becomes glyph
 * numbers. Most tests pass a lambda to Write, which runs it on one open page and returns the
 * finished file; objects are then fetched by number, six for each font from 12 on. Expected glyphs
 * and metrics are mostly taken from Platform::CFontData for the same face, so they follow the
 * installed font. The last tests turn to CFontData itself: matching and extracting font programs,
 * and the licence bits that decide about embedding.
 */
#include "layout/PDFFile.h"

#include "platform/TextMeasure.h"
#include "tests/common/TestSupport.h"
#include "tests/layout/PdfTestSupport.h"

#include <gtest/gtest.h>

#include <QFontDatabase>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace Tolvhus;

namespace {

// The context m_ref is shared by the drawing and by Close, which gets it so that the fonts
// selected on the page can be written out.
class PDFFontsTest : public ::testing::Test {
protected:
    // Writes a one-page file in which draw() runs on the open page.
    template <typename Draw>
    QByteArray Write(Draw draw, bool* notEmbedded = nullptr)
    {
        // A test may call Write several times, so the counter gives each file a name of its own.
        const QString path = m_dir.filePath(QStringLiteral("f%1.pdf").arg(m_nFiles++));
        CPDFFile pdf;
        pdf.Open(path, 400, 400, 1, false);
        pdf.BeginPage();
        draw(pdf);
        pdf.EndPage();
        // Starts as true, so a Close that leaves the flag alone looks like a font that was not
        // embedded.
        bool flag = true;
        pdf.Close(&m_ref.dc, flag);
        if (notEmbedded != nullptr)
            *notEmbedded = flag;
        return OvlTest::ReadAll(path);
    }

    // An object of font i (0 Type 0, 1 CID font, 2 descriptor, 3 widths,
    // 4 font file, 5 ToUnicode) in a file of one page without links.
    static QByteArray FontObject(const QByteArray& file, uint32_t font, uint32_t which)
    {
        // One page uses objects 8 to 11, so the fonts begin at 12: font 0 has 12 to 17 and font 1
        // has 18 to 23. A link or a second page would move them all, and font 0's ToUnicode map
        // would no longer be object 17.
        return OvlTest::PdfObject(file, 12 + font * 6 + which);
    }

    QTemporaryDir m_dir;
    OvlTest::RefContext m_ref;
    int m_nFiles = 0;
};

// The glyph indices of a "<...> Tj" line.
std::vector<uint16_t> GlyphsOf(const QByteArray& contents)
{
    // Reads only the first text shown in the contents. A glyph is four hexadecimal digits, so
    // "<00240025> Tj" gives 0x24 and 0x25. Contents without text give an empty list, as the end is
    // then -1 and the loop does not start.
    std::vector<uint16_t> glyphs;
    const qsizetype start = contents.indexOf('<');
    const qsizetype end = contents.indexOf("> Tj");
    for (qsizetype i = start + 1; i + 4 <= end; i += 4)
        glyphs.push_back(static_cast<uint16_t>(contents.mid(i, 4).toUInt(nullptr, 16)));
    return glyphs;
}

} // namespace

TEST_F(PDFFontsTest, FontsAreFoundAgainByFaceWeightAndItalicOnly)
{
    const QByteArray file = Write([&](CPDFFile& pdf) {
        pdf.SelectFont(&m_ref.dc, m_ref.Select(QStringLiteral("Arial"), 12));
        pdf.SelectFont(&m_ref.dc, m_ref.Select(QStringLiteral("Arial"), 12, true));
        // Differs from the first font only in height and underline, so it must get F0 back and the
        // count stays at 2. The size is no part of the font object; it comes with the text, as
        // "/F0 30 Tf" shows.
        pdf.SelectFont(&m_ref.dc, m_ref.Select(QStringLiteral("Arial"), 30, false, false, true));  // size, underline
        EXPECT_EQ(pdf.GetFontCount(), 2u);
        pdf.DrawText(&m_ref.dc, 0, 100, 30, QStringLiteral("A"));
        pdf.SelectFont(&m_ref.dc, m_ref.Select(QStringLiteral("Arial"), 12, false, true));
        EXPECT_EQ(pdf.GetFontCount(), 3u);
    });
    // Three fonts of six objects each: the main objects are 12, 18 and 24.
    EXPECT_TRUE(OvlTest::PdfObject(file, 6).contains("  /Font << /F0 12 0 R /F1 18 0 R /F2 24 0 R >>\r\n"));
    EXPECT_TRUE(OvlTest::PdfPageContents(file, 0).contains("/F0 30 Tf"));
    for (uint32_t f = 0; f < 3; ++f) {
        EXPECT_TRUE(FontObject(file, f, 0).contains("  /BaseFont /Arial\r\n")) << f;
        EXPECT_TRUE(FontObject(file, f, 2).contains("  /FontFile2 ")) << f;
    }
    // Each embeds its own program: regular, bold and italic differ.
    EXPECT_NE(FontObject(file, 0, 4), FontObject(file, 1, 4));
    EXPECT_NE(FontObject(file, 0, 4), FontObject(file, 2, 4));
}

TEST_F(PDFFontsTest, FontNamesLeaveOutBlanksAndStopAt32Units)
{
    LOGFONTW lf;
    lf.SetFaceName(QStringLiteral("Times New Roman"));
    EXPECT_EQ(CPDFFile::MakeFontName(lf), QByteArray("TimesNewRoman"));
    const QString face = QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefXYZ");  // 35 units
    // A face name that fills the array has no terminator, so the length must be limited by
    // LF_FACESIZE. The 32 units kept are the capitals and "a" to "f".
    for (int i = 0; i < LF_FACESIZE; ++i)
        lf.lfFaceName[i] = face[i].unicode();  // all 32 units, no terminator
    EXPECT_EQ(CPDFFile::MakeFontName(lf), QByteArray("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdef"));
    // A byte a PDF name cannot hold as it is gets the #XX form.
    lf.SetFaceName(QStringLiteral("A(B)#C"));
    EXPECT_EQ(CPDFFile::MakeFontName(lf), QByteArray("A#28B#29#23C"));
}

TEST_F(PDFFontsTest, TextLinkAndClippedTextLines)
{
    const QByteArray file = Write([&](CPDFFile& pdf) {
        pdf.SelectFont(&m_ref.dc, m_ref.logFont);
        // The y passed in is the top of the line and the baseline lies one font size lower: 300 -
        // 12 gives 288, and for the link 280 - 9 gives 271.
        pdf.DrawText(&m_ref.dc, 10, 300, 12, QStringLiteral("Aå"));
        pdf.DrawLinkText(&m_ref.dc, -4, 280, 9, QStringLiteral("A"));
        // The link text sets its blue between "q" and "Q", which restores black, so the writer
        // must still take black as the colour in force and write nothing here.
        pdf.SetFillColor(0, 0, 0);  // the link colour was not remembered: nothing
        pdf.DrawClippedText(&m_ref.dc, 20, 260, 55, 12, QStringLiteral("A"));
        pdf.DrawText(&m_ref.dc, 10, 250, 12, QString());  // empty: nothing
    });
    // Glyph numbers differ between fonts that answer to the name Arial, so they are looked up
    // instead of written down.
    const auto font = Platform::CFontData::Get(QStringLiteral("Arial"), false, false);
    const QByteArray a = QByteArray::number(font->GetGlyphIndex(u'A'), 16).toUpper().rightJustified(4, '0');
    const QByteArray ring = QByteArray::number(font->GetGlyphIndex(u'å'), 16).toUpper().rightJustified(4, '0');
    // The clip rectangle has the x and the width of the call, 20 and 55, but spans the full page
    // height of 400, so text is cut off at the sides only.
    EXPECT_EQ(OvlTest::PdfPageContents(file, 0),
              "/DeviceRGB cs\r\n/DeviceRGB CS\r\n2 J\r\n"
              "BT\r\n/F0 12 Tf\r\n10 288 Td\r\n<" + a + ring + "> Tj\r\nET\r\n"
              "q\r\n0 0 0.93 rg\r\nBT\r\n/F0 9 Tf\r\n-4 271 Td\r\n<" + a + "> Tj\r\nET\r\nQ\r\n"
              "q\r\n20 0 55 400 re W n\r\nBT\r\n/F0 12 Tf\r\n20 248 Td\r\n<" + a + "> Tj\r\nET\r\nQ");
}

TEST_F(PDFFontsTest, UnderlinedTextGetsAFilledRectangleAtLeastOnePointHigh)
{
    const auto font = Platform::CFontData::Get(QStringLiteral("Arial"), false, false);
    // One height for which the thickness rounds to zero and one for which it does not.
    for (int height : {5, 40}) {
        const QByteArray file = Write([&](CPDFFile& pdf) {
            pdf.SelectFont(&m_ref.dc, m_ref.Select(QStringLiteral("Arial"), height, false, false, true));
            pdf.DrawText(&m_ref.dc, 10, 300, 12, QStringLiteral("Ord"));
        });
        // Metrics of the font on the context (a logical unit is a point).
        const double scale = static_cast<double>(height) / font->GetUnitsPerEm();
        int thickness = static_cast<int>(std::lround(font->GetUnderlineThickness() * scale));
        const int position = static_cast<int>(std::lround(font->GetUnderlinePosition() * scale));
        // Confirms that the small font really reaches the case of the minimum; otherwise the test
        // would pass without trying it.
        if (height == 5) {
            EXPECT_EQ(thickness, 0);
        }
        if (thickness == 0)
            thickness = 1;
        const int width = m_ref.dc.GetTextExtent(QStringLiteral("Ord")).cx;
        // The position is the line's upper edge relative to the baseline at 288, and a PDF
        // rectangle starts from its lower edge, so the thickness is taken off as well.
        const QByteArray rect = QByteArray::number(10) + ' ' + QByteArray::number(300 - 12 + position - thickness) + ' '
                                + QByteArray::number(width) + ' ' + QByteArray::number(thickness) + " re\r\nf";
        EXPECT_TRUE(OvlTest::PdfPageContents(file, 0).endsWith("ET\r\n" + rect)) << height;
    }
}

TEST_F(PDFFontsTest, AFontWithoutTextGetsEmptyWidthsAndMap)
{
    const QByteArray file = Write([&](CPDFFile& pdf) { pdf.SelectFont(&m_ref.dc, m_ref.logFont); });
    // Selecting a font is enough to have it written, so its objects must be well formed even when
    // no glyph was used.
    EXPECT_EQ(FontObject(file, 0, 3), QByteArray("[]\r\n"));
    EXPECT_TRUE(OvlTest::PdfStream(file, 17).contains("endcodespacerange\r\n0 beginbfchar\r\nendbfchar\r\n"));
}

TEST_F(PDFFontsTest, WidthsRunsAndTheToUnicodeMap)
{
    // U+4E00 and U+4E01 are missing from the font: both draw glyph 0, and
    // the later one is what glyph 0 stands for.
    const QByteArray file = Write([&](CPDFFile& pdf) {
        pdf.SelectFont(&m_ref.dc, m_ref.logFont);
        pdf.DrawText(&m_ref.dc, 0, 100, 10, QStringLiteral("BA\u4E00"));
        pdf.DrawText(&m_ref.dc, 0, 80, 10, QStringLiteral("C\u4E01"));
    });
    const auto font = Platform::CFontData::Get(QStringLiteral("Arial"), false, false);
    const uint16_t a = font->GetGlyphIndex(u'A');
    // The width array and the map below are written out for three neighbouring glyphs, which is
    // checked first.
    ASSERT_EQ(font->GetGlyphIndex(u'B'), a + 1);
    ASSERT_EQ(font->GetGlyphIndex(u'C'), a + 2);
    EXPECT_EQ(GlyphsOf(OvlTest::PdfPageContents(file, 0)), (std::vector<uint16_t>{uint16_t(a + 1), a, 0}));
    // Arial's widths at an em of 1000: A and B 667, C 722; glyph 0 (.notdef) 750.
    EXPECT_EQ(FontObject(file, 0, 3), "[0[750]" + QByteArray::number(a) + "[667 667 722]]\r\n");
    const QByteArray map = OvlTest::PdfStream(file, 17);
    char expected[200];
    // The map too is sorted by glyph and has one line for each glyph, so five characters give four
    // lines: the two missing ones share glyph 0.
    std::snprintf(expected, sizeof(expected), "4 beginbfchar\r\n<0000><4E01>\r\n<%04X><0041>\r\n<%04X><0042>\r\n<%04X><0043>\r\nendbfchar",
                  a, a + 1, a + 2);
    EXPECT_TRUE(map.contains(expected)) << map.constData();
    EXPECT_TRUE(map.startsWith("/CIDInit /ProcSet findresource begin\r\n10 dict begin\r\nbegincmap\r\n"));
    // The stream's /Length is a reference to another object, whose number is read here and must
    // equal the size of the map.
    const uint32_t length = OvlTest::PdfReference(OvlTest::PdfObject(file, 17), "/Length");
    EXPECT_EQ(OvlTest::PdfObject(file, length).trimmed().toInt(), map.size());
}

TEST_F(PDFFontsTest, ACharacterBeyondTheBasicPlaneIsOneGlyph)
{
    const QString face = QStringLiteral("DejaVu Sans");
    const auto font = Platform::CFontData::Get(face, false, false);
    const uint16_t smile = font ? font->GetGlyphIndex(U'\U0001F600') : 0;
    if (smile == 0)
        GTEST_SKIP() << "DejaVu Sans with U+1F600 is not installed (fonts-dejavu-core)";
    // The test needs a character that the font lacks; a newer font that has it would otherwise
    // make the comparison below fail without a clear reason.
    ASSERT_EQ(font->GetGlyphIndex(U'\U0001F642'), 0) << "the font was to lack U+1F642";
    const uint16_t a = font->GetGlyphIndex(U'a');
    const uint16_t replacement = font->GetGlyphIndex(U'\uFFFD');
    // A character the font has, one it lacks and a lone surrogate.
    const QString text = QStringLiteral("a") + QString::fromUcs4(U"\U0001F600\U0001F642") + QChar(0xD800)
                         + QStringLiteral("a");
    const QByteArray file = Write([&](CPDFFile& pdf) {
        pdf.SelectFont(&m_ref.dc, m_ref.Select(face, 12));
        pdf.DrawText(&m_ref.dc, 0, 100, 12, text);
    });
    // Seven UTF-16 units give five glyphs, as the two pairs count as one character each. The
    // missing character and the lone surrogate both draw the glyph of U+FFFD, unlike the missing
    // U+4E00 in the test above, which draws glyph 0.
    EXPECT_EQ(GlyphsOf(OvlTest::PdfPageContents(file, 0)),
              (std::vector<uint16_t>{a, smile, replacement, replacement, a}));
    const QByteArray map = OvlTest::PdfStream(file, 17);
    char line[40];
    // The map gives the character as its UTF-16 pair: U+1F600 less 0x10000 is 0xF600, whose upper
    // ten bits make D83D and whose lower ten make DE00.
    std::snprintf(line, sizeof(line), "<%04X><D83DDE00>\r\n", smile);
    EXPECT_TRUE(map.contains(line)) << map.constData();
    std::snprintf(line, sizeof(line), "<%04X><FFFD>\r\n", replacement);
    EXPECT_TRUE(map.contains(line)) << map.constData();
    // Three distinct glyphs were used: "a", the smile and the replacement, which is listed once
    // although it was drawn twice.
    EXPECT_TRUE(map.contains("3 beginbfchar")) << map.constData();
}

TEST_F(PDFFontsTest, DescriptorFlagsAndItalicAngles)
{
    // The flags are sums of bits: 1 for fixed pitch, 2 for serif, 32 for a font with the standard
    // Latin characters and 64 for italic. Times in italic is thus 2 + 32 + 64 = 98.
    const struct {
        const char* face;
        bool italic;
        int flags;
        int angle;
    } cases[] = {
        {"Arial", false, 32, 0},             // sans serif, proportional
        {"Times New Roman", false, 34, 0},   // serif
        {"Courier New", false, 35, 0},       // fixed pitch, modern
        {"Arial", true, 96, -12},
        {"Times New Roman", true, 98, -16},  // -16.33 degrees, truncated
    };
    for (const auto& c : cases) {
        const QByteArray file = Write([&](CPDFFile& pdf) {
            pdf.SelectFont(&m_ref.dc, m_ref.Select(QString::fromLatin1(c.face), 12, false, c.italic));
        });
        const QByteArray descriptor = FontObject(file, 0, 2);
        EXPECT_TRUE(descriptor.contains("  /Flags " + QByteArray::number(c.flags) + "\r\n")) << c.face << descriptor.constData();
        EXPECT_TRUE(descriptor.contains("  /ItalicAngle " + QByteArray::number(c.angle) + "\r\n")) << c.face;
        const auto font = Platform::CFontData::Get(QString::fromLatin1(c.face), false, c.italic);
        // A descriptor counts in thousandths of the em. With 2048 units to the em, a value of 1024
        // becomes 500; negative values such as the descender are rounded in the same way.
        const double k = 1000.0 / font->GetUnitsPerEm();
        auto scaled = [k](int v) { return QByteArray::number(static_cast<int>(std::lround(v * k))); };
        EXPECT_TRUE(descriptor.contains("  /Ascent " + scaled(font->GetTypoAscender()) + "\r\n  /CapHeight "
                                        + scaled(font->GetCapHeight()) + "\r\n  /Descent "
                                        + scaled(font->GetTypoDescender()) + "\r\n"))
            << descriptor.constData();
        const int* box = font->GetFontBox();
        EXPECT_TRUE(descriptor.contains("  /FontBBox [" + scaled(box[0]) + ' ' + scaled(box[1]) + ' ' + scaled(box[2])
                                        + ' ' + scaled(box[3]) + "]\r\n"));
    }
}

TEST_F(PDFFontsTest, TheEmbeddedProgramIsTheFontTheTextWasMeasuredIn)
{
    const QString text = QStringLiteral("Släktskap åäö ÅÄÖ é");
    const QByteArray file = Write([&](CPDFFile& pdf) {
        pdf.SelectFont(&m_ref.dc, m_ref.Select(QStringLiteral("Times New Roman"), 12, true));
        pdf.DrawText(&m_ref.dc, 0, 100, 12, text);
    });
    const QByteArray object = FontObject(file, 0, 4);
    // Object 16 is the font file of font 0. /Length counts the encoded bytes in the stream,
    // /Length1 the program after decoding.
    const QByteArray stream = OvlTest::PdfStream(file, 16);
    ASSERT_TRUE(object.contains("  /Filter /ASCII85Decode\r\n"));
    const QByteArray program = OvlTest::Ascii85Decode(stream);
    EXPECT_TRUE(object.contains("  /Length " + QByteArray::number(stream.size()) + "\r\n"));
    EXPECT_TRUE(object.contains("  /Length1 " + QByteArray::number(program.size()) + "\r\n"));

    const auto measured = Platform::CFontData::Get(QStringLiteral("Times New Roman"), true, false);
    const auto tables = OvlTest::FontTables(program);
    // The two tables together tell this face from its relatives: the advance widths in "hmtx" are
    // the ones the text was measured with.
    EXPECT_EQ(tables.value("head"), measured->GetTable("head"));
    EXPECT_EQ(tables.value("hmtx"), measured->GetTable("hmtx"));
    // The embedded cmap maps the text to the glyphs of the content stream.
    const auto embedded = Platform::CFontData::FromTables(tables, {}, {});
    std::vector<uint16_t> expected;
    // Going unit by unit is enough, since the text has no character outside the basic plane.
    for (QChar c : text)
        expected.push_back(embedded->GetGlyphIndex(c.unicode()));
    EXPECT_EQ(GlyphsOf(OvlTest::PdfPageContents(file, 0)), expected);
    // Without this the comparison above could also hold if the font lacked the letters and both
    // sides gave glyph 0.
    EXPECT_EQ(std::count(expected.begin(), expected.end(), 0), 0);
}

TEST_F(PDFFontsTest, FontProgramsFromCollectionsAndOtherOutlines)
{
    const auto font = Platform::CFontData::Get(QStringLiteral("Arial"), false, false);
    const QByteArray program = font->GetFontProgram();
    ASSERT_FALSE(program.isEmpty());
    // The second argument is the member's number. A plain font file has only member 0, so 1 gives
    // an empty result.
    EXPECT_EQ(font->MatchFontProgram(program, 0), program);
    EXPECT_TRUE(font->MatchFontProgram(program, 1).isEmpty());
    // Another font's file is refused, so is the same font with CFF outlines.
    const auto bold = Platform::CFontData::Get(QStringLiteral("Arial"), true, false);
    EXPECT_TRUE(font->MatchFontProgram(bold->GetFontProgram(), 0).isEmpty());
    QByteArray otto = program;
    // The first four bytes tell the kind of outlines; "OTTO" stands for CFF, which cannot go into
    // a /FontFile2 stream.
    otto.replace(0, 4, "OTTO");
    EXPECT_TRUE(font->MatchFontProgram(otto, 0).isEmpty());

    // A collection of the bold and the regular font: the regular one is
    // member 1, taken out as a font of its own with the same tables.
    const QByteArray members[] = {bold->GetFontProgram(), program};
    QByteArray ttc = "ttcf" + OvlTest::Hex("00010000 00000002");
    // The tag, the version and the count take 12 bytes and the two member offsets 8, so the first
    // member starts at byte 20.
    const qsizetype header = 12 + 8;
    qsizetype at = header;
    QByteArray body;
    for (const QByteArray& member : members) {
        ttc += OvlTest::Hex(QByteArray::number(static_cast<uint32_t>(at), 16).rightJustified(8, '0').constData());
        // Each member's table offsets count from the collection's start.
        QByteArray shifted = member;
        // A font file holds its table count in bytes 4 and 5, high byte first. The records follow
        // from byte 12, 16 bytes each, with the offset 8 bytes into the record.
        const int n = (static_cast<uint8_t>(member[4]) << 8) | static_cast<uint8_t>(member[5]);
        for (int i = 0; i < n; ++i) {
            const qsizetype rec = 12 + i * 16 + 8;
            const uint32_t off = qFromBigEndian<uint32_t>(member.constData() + rec) + static_cast<uint32_t>(at);
            qToBigEndian<uint32_t>(off, shifted.data() + rec);
        }
        body += shifted;
        at += shifted.size();
    }
    ttc += body;
    const QByteArray extracted = Platform::CFontData::ExtractFontFile(ttc, 1);
    // Tables are compared, not bytes, because the extracted file may arrange them differently.
    EXPECT_EQ(OvlTest::FontTables(extracted), OvlTest::FontTables(program));
    EXPECT_FALSE(font->MatchFontProgram(ttc, 1).isEmpty());
    EXPECT_TRUE(font->MatchFontProgram(ttc, 0).isEmpty());
    EXPECT_TRUE(Platform::CFontData::ExtractFontFile(ttc, 2).isEmpty());
    // The first 200 bytes still name both members, but the second one lies beyond the cut, so
    // nothing can be taken out.
    EXPECT_TRUE(Platform::CFontData::ExtractFontFile(ttc.left(200), 1).isEmpty());
}

TEST_F(PDFFontsTest, EmbeddingPermissionFollowsTheLicenceBits)
{
    // 0x0002 forbids embedding only when it stands alone: together with 0x0004 the milder
    // permission counts. 0x0200 allows bitmaps only, which rules out an outline font whatever else
    // is set.
    const struct {
        uint16_t fsType;
        bool forbidden;
    } cases[] = {{0x0000, false}, {0x0002, true}, {0x0004, false}, {0x0008, false},
                 {0x0006, false}, {0x0200, true}, {0x0208, true}};
    for (const auto& c : cases) {
        // Just enough of a font for the question: fsType is at bytes 8 and 9 of the OS/2 table,
        // high byte first.
        QByteArray os2(96, '\0');
        os2[8] = static_cast<char>(c.fsType >> 8);
        os2[9] = static_cast<char>(c.fsType & 0xFF);
        const auto font = Platform::CFontData::FromTables({{"OS/2", os2}, {"head", QByteArray(54, '\0')}}, {}, {});
        EXPECT_EQ(font->ForbidsEmbedding(), c.forbidden) << c.fsType;
        EXPECT_EQ(font->GetOutlineMetrics(1000, LOGFONTW()).otmfsType & 1, c.forbidden ? 1u : 0u);
    }
}

TEST_F(PDFFontsTest, AFontThatMayNotBeEmbeddedIsReportedAndLeftOut)
{
    // Liberation Sans renamed and marked with a restricted licence, known to
    // this program only.
    QByteArray font = OvlTest::ReadAll(QStringLiteral("/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf"));
    if (font.isEmpty())
        GTEST_SKIP() << "Liberation Sans is not installed (fonts-liberation2)";
    const auto tables = OvlTest::FontTables(font);
    // The name table holds names in UTF-16 as well as in single bytes, so both forms are replaced.
    // The new name has ten letters like the old one, which keeps every offset in the file valid.
    QByteArray utf16("\0L\0i\0b\0e\0r\0a\0t\0i\0o\0n", 20);
    font.replace(utf16, QByteArray("\0R\0e\0s\0t\0r\0i\0c\0t\0e\0d", 20));
    font.replace("Liberation", "Restricted");
    // The table is found by its contents, which gives its place in the file; fsType is 8 bytes
    // into it and becomes 0x0002.
    const qsizetype os2 = font.indexOf(tables.value("OS/2"));
    ASSERT_GT(os2, 0);
    font[os2 + 8] = 0;
    font[os2 + 9] = 2;
    const QString path = m_dir.filePath(QStringLiteral("restricted.ttf"));
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(font);
    // Closed before the font is registered, so that the whole file is on disk when Qt reads it.
    f.close();
    const int id = QFontDatabase::addApplicationFont(path);
    ASSERT_GE(id, 0);
    ASSERT_TRUE(Platform::CFontData::Get(QStringLiteral("Restricted Sans"), false, false)->ForbidsEmbedding());

    bool notEmbedded = false;
    const QByteArray file = Write(
        [&](CPDFFile& pdf) {
            pdf.SelectFont(&m_ref.dc, m_ref.Select(QStringLiteral("Restricted Sans"), 12));
            pdf.DrawText(&m_ref.dc, 0, 100, 12, QStringLiteral("Hemligt"));
            pdf.SelectFont(&m_ref.dc, m_ref.Select(QStringLiteral("Arial"), 12));
            pdf.DrawText(&m_ref.dc, 0, 80, 12, QStringLiteral("Öppet"));
        },
        &notEmbedded);
    // Registered fonts belong to the process, so this one is taken out again before later tests
    // run.
    QFontDatabase::removeApplicationFont(id);
    EXPECT_TRUE(notEmbedded);
    EXPECT_FALSE(FontObject(file, 0, 2).contains("/FontFile2"));
    // The font keeps its object for the file, now an empty dictionary. The numbering of six for
    // each font therefore still holds, and the second font's descriptor is object 20.
    EXPECT_EQ(FontObject(file, 0, 4), QByteArray("<<\r\n>>\r\n"));
    EXPECT_TRUE(FontObject(file, 0, 0).contains("/BaseFont /RestrictedSans\r\n"));
    // The text is still there with its map; the other font is embedded.
    EXPECT_TRUE(OvlTest::PdfStream(file, 17).contains("7 beginbfchar"));
    EXPECT_TRUE(FontObject(file, 1, 2).contains("/FontFile2"));
}
