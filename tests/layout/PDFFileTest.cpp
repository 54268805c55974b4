/*
 * Checks the PDF writer by reading back the files it makes in a temporary folder. A test usually
 * opens a CPDFFile, draws between BeginPage and EndPage, calls Close, and only then picks the file
 * apart. One test assembles a whole file in ExpectedFile and compares every byte. Others look up
 * single objects by number and so depend on the order in which numbers are given out: 1 to 7 for
 * the document, four for each page from 8 on, then the links as they are added. Where the output
 * holds local times, a TimeZoneGuard must be alive while the file is written.
 */
#include "layout/PDFFile.h"

#include "foundation/Exception.h"
#include "tests/common/TestSupport.h"
#include "tests/layout/PdfTestSupport.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QXmlStreamReader>

#include <cstdlib>
#include <ctime>

using namespace Tolvhus;

namespace {

// Sets the time zone for the life of the guard.
class TimeZoneGuard {
public:
    // The environment belongs to the whole process, so a zone set here holds for all code that
    // runs until the guard is destroyed, not only for the code next to it.
    explicit TimeZoneGuard(const char* zone)
    {
        // The text is copied into m_old before setenv runs, because the pointer from getenv may no
        // longer be valid once the variable has changed.
        const char* old = std::getenv("TZ");
        m_had = old != nullptr;
        if (m_had)
            m_old = old;
        // The last argument asks for an existing value to be replaced; with 0 a TZ set by the
        // caller's shell would win and the expected dates would be off.
        setenv("TZ", zone, 1);
        // The C library may keep the zone it read earlier, so it is told to read TZ again after
        // each change.
        tzset();
    }
    ~TimeZoneGuard()
    {
        // An unset TZ and an empty one are different things: unset means the system's default
        // zone, while an empty value is commonly taken as UTC. m_had therefore decides, not
        // whether m_old is empty.
        if (m_had)
            setenv("TZ", m_old.constData(), 1);
        else
            unsetenv("TZ");
        tzset();
    }

private:
    bool m_had = false;
    QByteArray m_old;
};

// GoogleTest makes a new fixture for each test, so the folder starts empty and is removed with its
// files afterwards. Tests can reuse file names and can also check what the folder holds as a
// whole.
class PDFFileTest : public ::testing::Test {
protected:
    QString PathOf(const QString& name) const { return m_dir.filePath(name); }
    QByteArray Read(const QString& name) const { return OvlTest::ReadAll(PathOf(name)); }

    QTemporaryDir m_dir;
};

// The expected file, assembled from literal objects; the cross-reference
// offsets are where the "N 0 obj" lines land.
class ExpectedFile {
public:
    explicit ExpectedFile(bool comments) : m_comments(comments) {}

    void Raw(const QByteArray& bytes) { m_text += bytes; }
    // Appends one object and remembers where it begins. The body must end in a line break of its
    // own, because "endobj" follows it directly. The order of the calls is the order in the file,
    // while the number only chooses the slot in m_offsets.
    void Object(uint32_t number, const char* label, const QByteArray& body)
    {
        // The comment goes in before the offset is taken, so the cross-reference entry points at
        // the "N 0 obj" line and not at the comment above it.
        if (m_comments)
            m_text += QByteArray("%% ") + label + "\r\n";
        // Objects arrive out of number order, so the table grows to the highest number so far:
        // object 3 coming first gives four slots, and objects 1 and 2 fill theirs later.
        if (m_offsets.size() <= number)
            m_offsets.resize(number + 1, 0);
        m_offsets[number] = static_cast<uint32_t>(m_text.size());
        m_text += QByteArray::number(number) + " 0 obj\r\n" + body + "endobj\r\n\r\n";
    }
    // Writes the cross-reference table and the trailer from the offsets gathered so far, so it has
    // to come after the last Object call. It appends to m_text and is meant to be called once.
    QByteArray Finish()
    {
        if (m_comments)
            m_text += "%% Cross Reference Table\r\n";
        // startxref must lead to the word "xref" itself, so the position is taken after the
        // optional comment line.
        const qsizetype xref = m_text.size();
        // The count includes slot 0, the head of the free list, which has this fixed entry. With
        // objects 1 to 13 the line reads "0 14", and /Size in the trailer is 14 too.
        m_text += "xref\r\n0 " + QByteArray::number(m_offsets.size()) + "\r\n0000000000 65535 f\r\n";
        // An entry is 20 bytes: ten digits of offset, then eight characters and the line break.
        // Offset 17 becomes "0000000017 00000 n". Readers find an entry by multiplying, so the
        // padding matters.
        for (size_t i = 1; i < m_offsets.size(); ++i)
            m_text += QByteArray::number(m_offsets[i]).rightJustified(10, '0') + " 00000 n\r\n";
        m_text += "\r\n";
        if (m_comments)
            m_text += "%% Trailer\r\n";
        m_text += "trailer <<\r\n  /Size " + QByteArray::number(m_offsets.size())
                  + "\r\n  /Root 3 0 R\r\n  /Info 1 0 R\r\n"
                    "  /ID[<9f129ece98d6fc27dd5b909c87f20816><b50ec1ae92f242f8a0731dd2a2e6a999>]\r\n"
                    ">>\r\n\r\nstartxref\r\n"
                  + QByteArray::number(xref) + "\r\n%%EOF\r\n";
        return m_text;
    }

private:
    bool m_comments;
    QByteArray m_text;
    // Indexed by object number; slot 0 belongs to no object and is written as the free entry.
    std::vector<uint32_t> m_offsets;
};

// Ends each line, the last one included, with CR LF, which is what Object expects of a body and
// what the stream lengths below are counted from.
QByteArray Lines(std::initializer_list<QByteArray> lines)
{
    QByteArray text;
    for (const QByteArray& line : lines)
        text += line + "\r\n";
    return text;
}

} // namespace

// Any change to the writer's output, even in blanks or in the order of objects, shows up here, so
// the literals below have to be changed together with the writer.
TEST_F(PDFFileTest, SmallFileIsWrittenByteForByteWithAndWithoutComments)
{
    // The creation time is written as local time with its offset. Pinning the zone makes the
    // expected text the same on every machine.
    TimeZoneGuard zone("UTC");
    // The profile may be missing, in which case it comes back empty. That changes both the output
    // intent and the numbers after it, so it is asked for here and the expectation follows either
    // case.
    const QByteArray profile = CPDFFile::LoadOutputProfile();
    for (bool comments : {false, true}) {
        const QString name = comments ? QStringLiteral("with.pdf") : QStringLiteral("without.pdf");
        {
            // The writer lives in a block of its own, so it is closed and destroyed before the
            // file is read below.
            CPDFFile pdf;
            pdf.Open(PathOf(name), 595, 841, 1, comments);
            pdf.SetCreationTime(1700000000);  // 2023-11-14 22:13:20 UTC
            pdf.SetTitle(QStringLiteral("Släkt & <vänner>"));
            pdf.SetAuthor(QStringLiteral("Åsa (B)\\"));
            pdf.SetCreator(QStringLiteral("Ovrelund"));
            pdf.BeginPage();
            pdf.SetFillColor(128, 0, 255);
            pdf.Rectangle(10, 20, 30, 40);
            pdf.FillAndStroke();
            pdf.AddLink(1, 2, 3, 4, QStringLiteral("https://x.se/(a)\\"));
            pdf.EndPage();
            // Starts as true so that a Close that never sets the flag is noticed. No font is
            // selected in this file, so Close is given no context.
            bool notEmbedded = true;
            pdf.Close(nullptr, notEmbedded);
            EXPECT_FALSE(notEmbedded);
        }

        ExpectedFile e(comments);
        e.Raw(QByteArray("%PDF-1.4\r\n%\xE2\xE3\xCF\xD3\r\n\r\n"));
        // From here the calls follow the order of the objects in the file, not their numbers: the
        // page tree and the pages first, then resources, output intent, structure tree,
        // information and metadata. Moving a call shifts the offsets of what follows.
        e.Object(3, "Catalog Object",
                 Lines({"<<", "  /Type /Catalog", "  /StructTreeRoot 4 0 R", "  /Pages 5 0 R",
                        "  /OutputIntents [7 0 R]", "  /Metadata 2 0 R", "  /MarkInfo <</Marked true>>", ">>"}));
        e.Object(5, "Pages Object", Lines({"<<", "  /Type /Pages", "  /Kids [8 0 R]", "  /Count 1", ">>"}));
        e.Object(8, "Page Object",
                 Lines({"<<", "  /Type /Page", "  /Parent 5 0 R", "  /MediaBox [0 0 595 841]", "  /Resources 6 0 R",
                        "  /Contents 9 0 R", "  /Annots 11 0 R", ">>"}));
        // Components are divided by 256: 128 gives 0.5000 and 255 gives 0.9961. Only the fill
        // operator "sc" appears, since the stroke colour was not set.
        const QByteArray contents =
            Lines({"/DeviceRGB cs", "/DeviceRGB CS", "2 J", "0.5000 0.0000 0.9961 sc", "10 20 30 40 re", "B"});
        e.Object(9, "Page Contents Object", Lines({"<<", "  /Length 10 0 R", ">>", "stream"}) + contents + "endstream\r\n");
        // The length leaves out the line break before "endstream", hence the 2 taken off. It
        // stands in an object of its own, after the stream it measures.
        e.Object(10, "Page Contents Length Object", QByteArray::number(contents.size() - 2) + "\r\n");
        e.Object(11, "Page Annotations Object", Lines({"[12 0 R]"}));
        e.Object(12, "Annotation Object",
                 Lines({"<<", "/Type /Annot", "/Subtype /Link", "/Rect [1 2 3 4]", "/BS <</W 0 >>", "/F 4", "/A <<",
                        "/Type /Action", "/S /URI /URI (https://x.se/\\(a\\)\\\\)", ">>", ">>"}));
        e.Object(6, "Resources Object", Lines({"<<", "  /Font << >>", "  /ProcSet [/PDF /Text]", ">>"}));
        uint32_t next = 13;
        // Without a profile the next free number, 13, goes to the metadata length. With one, 13 is
        // the profile and the length moves to 14.
        if (profile.isEmpty()) {
            e.Object(7, "Output Intent Object",
                     Lines({"<<", "  /Type /OutputIntent", "  /S /GTS_PDFA1",
                            "  /OutputConditionIdentifier (Adobe RGB \\(1998\\) ICC)", "  /Info (Adobe RGB \\(1998\\) ICC)",
                            ">>"}));
        } else {
            e.Object(7, "Output Intent Object",
                     Lines({"<<", "  /Type /OutputIntent", "  /S /GTS_PDFA1",
                            "  /OutputConditionIdentifier (Adobe RGB \\(1998\\) ICC)", "  /Info (Adobe RGB \\(1998\\) ICC)",
                            "  /DestOutputProfile 13 0 R", ">>"}));
            // In the hexadecimal form each byte takes two digits and a ">" ends the data, which
            // gives the size times two plus one.
            e.Object(13, "Destination Profile Object",
                     Lines({"<<", "  /N 3", "  /Filter /ASCIIHexDecode",
                            "  /Length " + QByteArray::number(profile.size() * 2 + 1), ">>", "stream",
                            profile.toHex().toUpper() + ">", "endstream"}));
            next = 14;
        }
        e.Object(4, "Structure Tree Object", Lines({"<<", "  /Type /StructTreeRoot", ">>"}));
        // These strings are UTF-16, high byte first, after a byte order mark. A backslash is put
        // before the single byte that needs it, not before the whole unit: "(" is 00 28 and
        // becomes 00 5C 28.
        e.Object(1, "Document Information Object",
                 Lines({"<<",
                        "  /Title ("
                            + OvlTest::Hex("FEFF 0053 006C 00E4 006B 0074 0020 0026 0020 003C 0076 00E4 006E 006E 0065 0072 003E")
                            + ")",
                        "  /Author (" + OvlTest::Hex("FEFF 00C5 0073 0061 0020 005C28 0042 005C29 005C5C") + ")",
                        "  /Creator (" + OvlTest::Hex("FEFF 004F 0076 0072 0065 006C 0075 006E 0064") + ")",
                        "  /Producer (\xFE\xFF)", "  /CreationDate (D:20231114221320+00'00')",
                        "  /ModDate (D:20231114221320+00'00')", ">>"}));
        // The same moment as in the information dictionary, in the notation XMP uses; the two must
        // agree.
        const QByteArray date = "2023-11-14T22:13:20+00:00";
        const QByteArray packet = Lines({
            "<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>",
            "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">",
            "   <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">",
            "      <rdf:Description rdf:about=\"\" xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">",
            "        <pdfaid:part>1</pdfaid:part>",
            "        <pdfaid:conformance>B</pdfaid:conformance>",
            "      </rdf:Description>",
            "      <rdf:Description rdf:about=\"\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">",
            "         <xmp:CreatorTool>Ovrelund</xmp:CreatorTool>",
            "         <xmp:CreateDate>" + date + "</xmp:CreateDate>",
            "         <xmp:ModifyDate>" + date + "</xmp:ModifyDate>",
            "         <xmp:MetadataDate>" + date + "</xmp:MetadataDate>",
            "      </rdf:Description>",
            "      <rdf:Description rdf:about=\"\" xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">",
            "         <pdf:Producer></pdf:Producer>",
            "         <pdf:Keywords/>",
            "      </rdf:Description>",
            "      <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\">",
            "         <dc:format>application/pdf</dc:format>",
            "         <dc:title>",
            "            <rdf:Alt>",
            "               <rdf:li xml:lang=\"x-default\">Sl\xC3\xA4kt &amp; &lt;v\xC3\xA4nner&gt;</rdf:li>",
            "            </rdf:Alt>",
            "         </dc:title>",
            "         <dc:creator>",
            "            <rdf:Seq>",
            "               <rdf:li>\xC3\x85sa (B)\\</rdf:li>",
            "            </rdf:Seq>",
            "         </dc:creator>",
            "      </rdf:Description>",
            "   </rdf:RDF>",
            "</x:xmpmeta>",
            "<?xpacket end=\"w\"?>",
        });
        // Guards the literal above: a line lost or added while editing it is reported here, and
        // not only as a difference somewhere in the file.
        EXPECT_EQ(packet.count("\r\n"), 33);
        e.Object(2, "Document Metadata Object",
                 Lines({"<<", "  /Length " + QByteArray::number(next) + " 0 R", "  /Subtype /XML", "  /Type /Metadata",
                        ">>", "stream"})
                     + packet + "endstream\r\n");
        e.Object(next, "Document Metadata Length Object", QByteArray::number(packet.size() - 2) + "\r\n");

        const QByteArray actual = Read(name);
        const QByteArray expected = e.Finish();
        EXPECT_EQ(actual, expected) << "comments " << comments;
        // Finds the first byte that differs and shows up to 120 bytes of each file, beginning 60
        // before it, so that the object at fault can be recognised.
        if (actual != expected) {
            qsizetype i = 0;
            while (i < actual.size() && i < expected.size() && actual[i] == expected[i])
                ++i;
            ADD_FAILURE() << "first difference at " << i << ":\n" << actual.mid(i - 60, 120).constData() << "\n---\n"
                          << expected.mid(i - 60, 120).constData();
        }
    }
}

TEST_F(PDFFileTest, MetadataHoldsOnlyWhatXmlAllowsAndAgreesWithTheInformation)
{
    // Control characters, a non-character, a lone surrogate and line breaks
    // of every kind, beside a character outside the basic plane.
    const QString hostile = QStringLiteral("A\x01") + QChar(0) + QStringLiteral("B\r\nC\rD\tE") + QChar(0xFFFE)
                            + QChar(0xD800) + QStringLiteral("F") + QString::fromUcs4(U"\U0001F600") + QChar(0xDC00)
                            + QStringLiteral("<&>");
    // What must be left: the control character, the zero, the non-character and both lone
    // surrogates are gone, CR LF and a single CR have each become one LF, and the tab, the full
    // surrogate pair and the markup characters stay.
    const QString kept = QStringLiteral("AB\nC\nD\tEF") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("<&>");
    {
        CPDFFile pdf;
        pdf.Open(PathOf("meta.pdf"), 100, 100, 0, false);
        pdf.SetTitle(hostile);
        pdf.SetAuthor(hostile);
        pdf.SetCreator(hostile);
        bool notEmbedded = true;
        pdf.Close(nullptr, notEmbedded);
    }
    const QByteArray file = Read("meta.pdf");
    const qsizetype begin = file.indexOf("<?xpacket begin");
    const QByteArray endMark = "<?xpacket end=\"w\"?>";
    const qsizetype end = file.indexOf(endMark, begin);
    // Both marks must be there before the packet is cut out, or the lengths below would be
    // computed from -1.
    ASSERT_GE(begin, 0);
    ASSERT_GT(end, begin);
    // The cut runs from the opening mark through the closing one, so the parser sees the packet
    // alone and not the binary data around it.
    QXmlStreamReader xml(file.mid(begin, end + endMark.size() - begin));
    QStringList texts;
    while (!xml.atEnd()) {
        // name() leaves out the prefix, so "li" matches the title's and the author's entry alike.
        // With CreatorTool that makes three texts, and since the same string was set three times
        // their order does not matter.
        if (xml.readNext() == QXmlStreamReader::StartElement
            && (xml.name() == u"li" || xml.name() == u"CreatorTool"))
            texts << xml.readElementText();
    }
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    EXPECT_EQ(texts, (QStringList{kept, kept, kept}));

    // The information dictionary holds the same text, UTF-16 big-endian.
    QByteArray literal = "\xFE\xFF";
    // Goes through UTF-16 units, so the character outside the basic plane adds two units, four
    // bytes. Escaping is decided for each byte: U+5C0F, for example, would need a backslash before
    // its high byte. Line feeds go in as they are.
    for (QChar c : kept) {
        for (const char b : {char(c.unicode() >> 8), char(c.unicode() & 0xFF)}) {
            if (b == '(' || b == ')' || b == '\\')
                literal += '\\';
            literal += b;
        }
    }
    EXPECT_TRUE(file.contains("  /Title (" + literal + ")\r\n"));
    EXPECT_TRUE(file.contains("  /Author (" + literal + ")\r\n"));
    EXPECT_TRUE(file.contains("  /Creator (" + literal + ")\r\n"));
}

// Two pages with text and links give a table with page, link and font objects in it, each of which
// is then followed to its place in the file.
TEST_F(PDFFileTest, CrossReferenceEntriesAreTwentyBytesAndPointAtObjectLines)
{
    OvlTest::RefContext ref;
    CPDFFile pdf;
    pdf.Open(PathOf("x.pdf"), 200, 100, 2, true);
    for (int page = 0; page < 2; ++page) {
        pdf.BeginPage();
        pdf.SelectFont(&ref.dc, ref.logFont);
        pdf.DrawText(&ref.dc, 10, 90, 12, QStringLiteral("Sida"));
        pdf.AddLink(0, 0, 10, 10, QStringLiteral("https://example.org"));
        pdf.EndPage();
    }
    bool notEmbedded = false;
    pdf.Close(&ref.dc, notEmbedded);
    const QByteArray file = Read("x.pdf");
    // "startxref" and its line break are 11 bytes; the digits run from there to the next CR.
    const qsizetype xref = file.mid(file.lastIndexOf("startxref\r\n") + 11).split('\r').value(0).toLongLong();
    ASSERT_TRUE(file.mid(xref).startsWith("xref\r\n0 "));
    const QList<QByteArray> head = file.mid(xref).split('\n');
    const uint32_t count = head[1].split(' ').value(1).trimmed().toUInt();
    // Makes sure that the loop below has something to check and does not pass on a table that is
    // nearly empty.
    ASSERT_GT(count, 20u);
    // Splitting at LF leaves the CR on each piece but drops the LF, so two bytes are added for the
    // two header lines. The result is the position of entry 0.
    qsizetype at = xref + head[0].size() + head[1].size() + 2;
    EXPECT_EQ(file.mid(at, 20), QByteArray("0000000000 65535 f\r\n"));
    for (uint32_t n = 1; n < count; ++n) {
        const QByteArray entry = file.mid(at + n * 20, 20);
        ASSERT_TRUE(entry.endsWith(" 00000 n\r\n")) << n << entry.constData();
        // The leading zeros do no harm, as the number is read in base ten.
        const qsizetype offset = entry.left(10).toLongLong();
        EXPECT_TRUE(file.mid(offset).startsWith(QByteArray::number(n) + " 0 obj\r\n")) << n;
        // With comments on, the line before is the object's comment.
        EXPECT_EQ(file.mid(file.lastIndexOf("\r\n", offset - 3) + 2, 3), QByteArray("%% ")) << n;
    }
    // The blank line comes right after the last entry, which shows that the table holds exactly as
    // many entries as its header says.
    EXPECT_EQ(file.mid(at + count * 20, 2), QByteArray("\r\n"));
}

// Without pages or fonts the file still needs a valid page tree and resources, with an empty array
// and an empty dictionary in them.
TEST_F(PDFFileTest, ZeroPagesAndEmptyPages)
{
    {
        CPDFFile pdf;
        pdf.Open(PathOf("zero.pdf"), 100, 100, 0, false);
        bool notEmbedded = true;
        pdf.Close(nullptr, notEmbedded);
    }
    const QByteArray zero = Read("zero.pdf");
    EXPECT_TRUE(zero.contains("  /Kids []\r\n  /Count 0\r\n"));
    EXPECT_TRUE(zero.contains("  /Font << >>\r\n"));

    {
        CPDFFile pdf;
        pdf.Open(PathOf("empty.pdf"), 100, 100, 2, false);
        pdf.BeginPage();
        pdf.EndPage();
        // The second page is never drawn: Close writes it empty so that the
        // page tree names no missing object.
        bool notEmbedded = true;
        pdf.Close(nullptr, notEmbedded);
    }
    const QByteArray empty = Read("empty.pdf");
    // A page's four objects are the page, its contents, their length and its annotations, so page
    // 0 has 8 to 11 and page 1 has 12 to 15. The opening operators take 15, 15 and 3 bytes with
    // the last line break left out, which makes the 33.
    for (uint32_t page = 0; page < 2; ++page) {
        EXPECT_EQ(OvlTest::PdfPageContents(empty, page), QByteArray("/DeviceRGB cs\r\n/DeviceRGB CS\r\n2 J"));
        EXPECT_EQ(OvlTest::PdfObject(empty, 10 + 4 * page), QByteArray("33\r\n"));
        EXPECT_EQ(OvlTest::PdfObject(empty, 11 + 4 * page), QByteArray("[]\r\n"));
    }
}

// The writer remembers colour and line width and writes an operator only on a change. The expected
// text therefore depends on the order of the calls, and on which of them must leave no trace.
TEST_F(PDFFileTest, OperatorsColoursAndLineWidths)
{
    CPDFFile pdf;
    pdf.Open(PathOf("ops.pdf"), 300, 300, 2, false);
    pdf.BeginPage();
    pdf.SetFillColor(0, 0, 0);        // black is in force already
    pdf.SetFillColor(255, 8, 1);
    pdf.SetFillColor(255, 8, 1);      // unchanged: nothing
    pdf.SetStrokeColor(255, 8, 1);    // stroke is remembered apart from fill
    pdf.SetLineWidth(1);              // a fresh page's width
    pdf.SetLineWidth(3);
    pdf.SetLineWidth(3);
    // A zero in either of the first two arguments gives an empty array, a solid line. The third
    // argument is written even then, as in "[] 2 d".
    pdf.SetDash(1, 3, 0);
    pdf.SetDash(0, 3, 0);
    pdf.SetDash(4, 0, 2);
    pdf.MoveTo(-5, -20);              // past the page edge: signed
    pdf.LineTo(14399, 0);
    pdf.Rectangle(-1, 2, 3, 4);
    pdf.ClosePath();
    pdf.Stroke();
    pdf.FillAndStroke();
    pdf.EndPath();
    pdf.EndPage();
    pdf.BeginPage();
    pdf.SetFillColor(255, 8, 1);      // a new page starts from black again
    pdf.SetLineWidth(3);
    pdf.EndPage();
    bool notEmbedded = false;
    pdf.Close(nullptr, notEmbedded);

    const QByteArray file = Read("ops.pdf");
    EXPECT_EQ(OvlTest::PdfPageContents(file, 0),
              "/DeviceRGB cs\r\n/DeviceRGB CS\r\n2 J\r\n"
              "0.9961 0.0312 0.0039 sc\r\n0.9961 0.0312 0.0039 SC\r\n3 w\r\n"
              "[1 3] 0 d\r\n[] 0 d\r\n[] 2 d\r\n-5 -20 m\r\n14399 0 l\r\n-1 2 3 4 re\r\nh\r\nS\r\nB\r\nn");
    // The colour and width of the first page are written again, because in a PDF each page's
    // contents start from the default graphics state.
    EXPECT_EQ(OvlTest::PdfPageContents(file, 1),
              "/DeviceRGB cs\r\n/DeviceRGB CS\r\n2 J\r\n0.9961 0.0312 0.0039 sc\r\n3 w");
}

TEST_F(PDFFileTest, ColourComponentsAreQuotientsOf256WithFourDecimals)
{
    // 8 / 256 is 0.03125, halfway between two values of four decimals, and must come out as 0.0312
    // and not 0.0313. 255 stops short of one because the divisor is 256.
    const struct {
        uint32_t value;
        const char* text;
    } cases[] = {{0, "0.0000"}, {1, "0.0039"}, {8, "0.0312"}, {128, "0.5000"}, {238, "0.9297"}, {255, "0.9961"}};
    for (const auto& c : cases)
        EXPECT_EQ(CPDFFile::FormatColorComponent(c.value), QByteArray(c.text)) << c.value;
}

TEST_F(PDFFileTest, PagesOf14400PointsAreRefusedBeforeAnyFileExists)
{
    // Each side is tried on its own, so a check that looked at only one of them would fail here.
    for (auto [w, h] : {std::pair{14400u, 100u}, std::pair{100u, 14400u}}) {
        CPDFFile pdf;
        try {
            pdf.Open(PathOf("big.pdf"), w, h, 1, false);
            ADD_FAILURE() << "accepted " << w << " x " << h;
        } catch (const CException& e) {
            EXPECT_EQ(e.GetCode(), CException::OutOfMemory);
            EXPECT_EQ(e.GetText(), QStringLiteral("Diagrammet är för stort för att sparas i en PDF-fil. "
                                                  "Förminska diagrammet och prova igen"));
        }
        // The refusal has to come before the target is created, or the folder would hold a file
        // nobody finishes.
        EXPECT_TRUE(QDir(m_dir.path()).isEmpty());
    }
    // One point less on both sides is accepted, which fixes the limit from below; the file name is
    // still free after the refusals.
    CPDFFile pdf;
    pdf.Open(PathOf("big.pdf"), 14399, 14399, 1, false);
    pdf.BeginPage();
    pdf.EndPage();
    bool notEmbedded = false;
    pdf.Close(nullptr, notEmbedded);
    EXPECT_TRUE(Read("big.pdf").contains("/MediaBox [0 0 14399 14399]"));
}

TEST_F(PDFFileTest, AFailedFileLeavesTheEarlierFileAndNoPartialOne)
{
    {
        CPDFFile pdf;
        pdf.Open(PathOf("keep.pdf"), 100, 100, 0, false);
        bool notEmbedded = false;
        pdf.Close(nullptr, notEmbedded);
    }
    const QByteArray good = Read("keep.pdf");
    ASSERT_TRUE(good.endsWith("%%EOF\r\n"));
    {
        // Written up to the middle of a page, then abandoned (an exception
        // in the caller): the earlier file stays as it was.
        CPDFFile pdf;
        pdf.Open(PathOf("keep.pdf"), 300, 300, 3, false);
        pdf.BeginPage();
        pdf.Rectangle(1, 1, 1, 1);
        // Read while the second writer is still open: what it has written so far must not be
        // visible under the final name.
        EXPECT_EQ(Read("keep.pdf"), good);
    }
    EXPECT_EQ(Read("keep.pdf"), good);
    // Hidden files are listed too, so that a leftover working file with a dot name would be found.
    EXPECT_EQ(QDir(m_dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"keep.pdf"});

    CPDFFile pdf;
    try {
        pdf.Open(PathOf("missing/folder.pdf"), 100, 100, 0, false);
        ADD_FAILURE() << "created a file in a missing folder";
    } catch (const CException& e) {
        EXPECT_EQ(e.GetCode(), CException::FileError);
        // Only the start of the message is compared, so what follows it may vary.
        EXPECT_TRUE(e.GetText().startsWith(QStringLiteral("Kan inte skapa filen"))) << e.GetText().toStdString();
    }
}

// Stockholm appears with a summer and a winter moment, so an offset taken from today's date would
// fail one of them. Azores covers the negative sign and Kolkata an offset that is not a whole
// hour.
TEST_F(PDFFileTest, DatesCarryTheZoneOffsetInForceAtThatMoment)
{
    const struct {
        const char* zone;
        int64_t time;
        const char* date;
        const char* xmp;
    } cases[] = {
        // 2026-07-01 12:00:00 UTC: Swedish summer time.
        {"Europe/Stockholm", 1782907200, "(D:20260701140000+02'00')", "2026-07-01T14:00:00+02:00"},
        // 2026-01-15 12:00:00 UTC: Swedish standard time.
        {"Europe/Stockholm", 1768478400, "(D:20260115130000+01'00')", "2026-01-15T13:00:00+01:00"},
        // One hour west of UTC in winter.
        {"Atlantic/Azores", 1768478400, "(D:20260115110000-01'00')", "2026-01-15T11:00:00-01:00"},
        {"UTC", 1768478400, "(D:20260115120000+00'00')", "2026-01-15T12:00:00+00:00"},
        {"Asia/Kolkata", 1768478400, "(D:20260115173000+05'30')", "2026-01-15T17:30:00+05:30"},
    };
    for (const auto& c : cases) {
        // Made anew in each round, so one zone is put back before the next is set.
        TimeZoneGuard zone(c.zone);
        EXPECT_EQ(CPDFFile::FormatDate(c.time), QByteArray(c.date)) << c.zone;
        EXPECT_EQ(CPDFFile::FormatXmpDate(c.time), QByteArray(c.xmp)) << c.zone;
    }
}

TEST_F(PDFFileTest, ImagesAreInlineJpegWithTheBytesUnchanged)
{
    // The length is given because the data holds zero bytes, at which a plain C string would end.
    QByteArray jpeg("\xFF\xD8\xFF\xE0 not really a picture \x00\x00\x00\x00 (but bytes) \xFF\xD9", 40);
    CPDFFile pdf;
    pdf.Open(PathOf("img.pdf"), 300, 300, 1, false);
    pdf.BeginPage();
    // The first pair is the size in pixels, which becomes /Width and /Height. The rest is the
    // place and the size on the page, which become the matrix "128 0 0 96 10 -20 cm".
    pdf.DrawImage(jpeg, 64, 48, 10, -20, 128, 96);
    pdf.DrawImage(QByteArray(), 64, 48, 10, 20, 128, 96);  // the encoder refused: nothing
    pdf.EndPage();
    bool notEmbedded = false;
    pdf.Close(nullptr, notEmbedded);

    const QByteArray contents = OvlTest::PdfPageContents(Read("img.pdf"), 0);
    const QList<QByteArray> lines = contents.split('\n');
    // Three opening lines and twelve for one image, from "q" to "Q". The count also shows that the
    // empty image added nothing.
    ASSERT_EQ(lines.size(), 3 + 12);
    const QByteArray expected[] = {"q", "128 0 0 96 10 -20 cm", "BI", "/Width 64", "/Height 48", "/BitsPerComponent 8",
                                   "/ColorSpace /DeviceRGB", "/Filter [/ASCII85Decode /DCTDecode]", "ID"};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(lines[3 + i].trimmed(), expected[i]);
    EXPECT_TRUE(lines[12].trimmed().endsWith("~>"));
    EXPECT_EQ(OvlTest::Ascii85Decode(lines[12].trimmed()), jpeg);
    EXPECT_EQ(lines[13].trimmed(), QByteArray("EI"));
    EXPECT_EQ(lines[14], QByteArray("Q"));
}

TEST_F(PDFFileTest, LinksAreAnnotationsInTheOrderAdded)
{
    CPDFFile pdf;
    pdf.Open(PathOf("links.pdf"), 300, 300, 2, false);
    pdf.BeginPage();
    pdf.AddLink(10, 20, 110, 32, QStringLiteral("https://a.se/x"));
    // The carriage return in this address must be written as a backslash and an "r"; a raw one
    // inside a PDF string would be read as a line feed.
    pdf.AddLink(-3, 40, 50, 52, QStringLiteral("mailto:b\rc"));
    pdf.EndPage();
    pdf.BeginPage();
    pdf.AddLink(1, 1, 2, 2, QStringLiteral("https://släkt.se/å"));
    pdf.EndPage();
    bool notEmbedded = false;
    pdf.Close(nullptr, notEmbedded);
    const QByteArray file = Read("links.pdf");
    // Objects 8 to 15 are the pages'; the links reserved theirs as added.
    EXPECT_EQ(OvlTest::PdfObject(file, 11), QByteArray("[16 0 R 17 0 R]\r\n"));
    // The second page's annotations are object 15, four after the first page's 11. Link numbers
    // run on across pages, so its only link is 18.
    EXPECT_EQ(OvlTest::PdfObject(file, 15), QByteArray("[18 0 R]\r\n"));
    EXPECT_TRUE(OvlTest::PdfObject(file, 16).contains("/Rect [10 20 110 32]\r\n"));
    EXPECT_TRUE(OvlTest::PdfObject(file, 16).contains("/S /URI /URI (https://a.se/x)\r\n"));
    EXPECT_TRUE(OvlTest::PdfObject(file, 17).contains("/Rect [-3 40 50 52]\r\n"));
    EXPECT_TRUE(OvlTest::PdfObject(file, 17).contains("/S /URI /URI (mailto:b\\rc)\r\n"));
    // A URI is 7-bit: other characters go as UTF-8 in %XX form.
    EXPECT_TRUE(OvlTest::PdfObject(file, 18).contains("/S /URI /URI (https://sl%C3%A4kt.se/%C3%A5)\r\n"));
}
