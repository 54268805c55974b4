/*
 * Writes a PDF 1.4 file front to back, without ever going back to change earlier bytes. Object
 * numbers are reserved before the objects are written, so they can refer to each other in any
 * order; BeginObject records where each one starts, and Close turns these offsets into the cross
 * reference table. The calls run Open, then BeginPage, drawing and EndPage for each page, then
 * Close. All text passes through m_buffer, and positions count both the file and the bytes still
 * waiting there. Misuse, such as ending a page that is not open, throws a CException.
 */
#include "layout/PDFFile.h"

#include "foundation/Exception.h"
#include "foundation/ResourceData.h"
#include "foundation/Resources.h"
#include "foundation/SimpleFile.h"
#include "foundation/TextHelpers.h"
#include "layout/Ascii85.h"

#include <QFile>
#include <QStandardPaths>

#include <charconv>
#include <cstdarg>
#include <cstdio>
#include <cstdlib>

namespace Tolvhus {

namespace {

constexpr uint32_t ICC_PROFILE_ID = 865;
// 262144 bytes. The size is tested after appending, so the buffer may grow past this before it is
// flushed.
constexpr qsizetype FlushSize = 1 << 18;

const char* const kTooLarge =
    "Diagrammet är för stort för att sparas i en PDF-fil. Förminska diagrammet och prova igen";

// The profile of Debian's icc-profiles-free package, used where the program
// carries no profile of its own.
const char* const kProfileFile = "color/icc/compatibleWithAdobeRGB1998.icc";

// Escapes the markup characters only. Characters that XML forbids outright must be gone already,
// which is what MetadataText is for.
QByteArray XmlEscapedUtf8(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (QChar c : text) {
        switch (c.unicode()) {
        case u'"': escaped += QStringLiteral("&quot;"); break;
        case u'&': escaped += QStringLiteral("&amp;"); break;
        case u'\'': escaped += QStringLiteral("&apos;"); break;
        case u'<': escaped += QStringLiteral("&lt;"); break;
        case u'>': escaped += QStringLiteral("&gt;"); break;
        default: escaped += c; break;
        }
    }
    // Three bytes per UTF-16 unit are enough: a single unit takes at most three bytes, and a
    // surrogate pair takes four for its two units.
    QByteArray utf8(static_cast<qsizetype>(escaped.size()) * 3 + 1, '\0');
    const int32_t n = ToUtf8(escaped, utf8.data(), static_cast<int32_t>(utf8.size()));
    utf8.truncate(n);
    return utf8;
}

// Appends a byte to a literal string, escaped as literal strings require.
void AppendLiteralByte(QByteArray& out, uint8_t b)
{
    if (b == '(' || b == ')' || b == '\\') {
        out += '\\';
        out += static_cast<char>(b);
    } else if (b == '\r') {
        // A reader turns a raw CR inside a literal string into a line feed, which would change the
        // text, so it is written as an escape.
        out += "\\r";
    } else {
        out += static_cast<char>(b);
    }
}

struct LocalTime {
    std::tm tm{};
    char sign = '+';
    uint32_t hours = 0;
    uint32_t minutes = 0;
};

LocalTime ToLocal(int64_t time)
{
    LocalTime lt;
    const std::time_t t = static_cast<std::time_t>(time);
    localtime_r(&t, &lt.tm);
    const long offset = lt.tm.tm_gmtoff;  // seconds east of UTC, daylight saving included
    // The sign is kept apart so that the division works on a positive number: -12600 seconds gives
    // '-', 3 hours and 30 minutes.
    lt.sign = offset >= 0 ? '+' : '-';
    const long a = std::labs(offset);
    lt.hours = static_cast<uint32_t>(a / 3600);
    lt.minutes = static_cast<uint32_t>(a % 3600 / 60);
    return lt;
}

} // namespace

// Reduces text to characters that XML 1.0 accepts: control characters other than tab and line
// feed, unpaired surrogates, U+FFFE and U+FFFF are dropped, and line ends become a single line
// feed. "A", CR, LF, "B", CR, "C" comes out as A, LF, B, LF, C, because the CR of a pair is
// skipped and its LF is then copied.
QString CPDFFile::MetadataText(const QString& text)
{
    QString out;
    out.reserve(text.size());
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r') {
            // CR LF and a lone CR are both one line feed to an XML reader.
            if (i + 1 < n && text[i + 1] == u'\n')
                continue;
            out += u'\n';
        } else if (c < 0x20) {
            if (c == u'\t' || c == u'\n')
                out += QChar(c);
        } else if (QChar::isHighSurrogate(c)) {
            if (i + 1 < n && QChar::isLowSurrogate(text[i + 1].unicode())) {
                out += QChar(c);
                // Steps over the low half here; the next round would otherwise meet it alone and
                // drop it.
                out += text[++i];
            }
        } else if (!QChar::isLowSurrogate(c) && c != 0xFFFE && c != 0xFFFF) {
            out += QChar(c);
        }
    }
    return out;
}

CPDFFile::CPDFFile() = default;

// A file never closed is not put in place: the earlier file at the path
// stays, and the partial one goes with the file class.
CPDFFile::~CPDFFile() = default;

bool CPDFFile::IsOpen() const
{
    return m_pFile && m_pFile->IsOpen();
}

// Output ------------------------------------------------------------------------

uint32_t CPDFFile::Offset() const
{
    // The position of the next byte to be written. Flush moves bytes from the second term to the
    // first, so the sum does not depend on when flushing happens; the cross reference table and
    // the stream lengths rest on this.
    return (m_pFile ? m_pFile->GetSize() : 0) + static_cast<uint32_t>(m_buffer.size());
}

void CPDFFile::Flush()
{
    if (!m_buffer.isEmpty() && m_pFile) {
        m_pFile->Write(m_buffer);
        m_buffer.clear();
    }
}

void CPDFFile::Put(const char* text)
{
    m_buffer.append(text);
    if (m_buffer.size() >= FlushSize)
        Flush();
}

void CPDFFile::Put(const QByteArray& bytes)
{
    m_buffer.append(bytes);
    if (m_buffer.size() >= FlushSize)
        Flush();
}

void CPDFFile::Line(const char* text)
{
    m_buffer.append(text);
    m_buffer.append("\r\n", 2);
    if (m_buffer.size() >= FlushSize)
        Flush();
}

// Unlike the const char* overload, this one carries zero bytes, which WriteInfoString needs: in
// UTF-16 each ASCII character has a zero high byte.
void CPDFFile::Line(const QByteArray& text)
{
    m_buffer.append(text);
    m_buffer.append("\r\n", 2);
    if (m_buffer.size() >= FlushSize)
        Flush();
}

// Only for formats fixed in the code. Text from outside, such as a title or a URL, goes through
// Line, since a percent sign in it would be taken for a conversion here.
void CPDFFile::Linef(const char* format, ...)
{
    char text[512];
    va_list args;
    va_start(args, format);
    const int n = std::vsnprintf(text, sizeof(text), format, args);
    va_end(args);
    if (n < 0)
        return;
    // n leaves out the terminating zero, so a text of exactly 512 characters was already cut and
    // takes the second path. The arguments are started again there because the first call used
    // them up.
    if (static_cast<size_t>(n) < sizeof(text)) {
        m_buffer.append(text, n);
    } else {
        QByteArray longer(n + 1, '\0');
        va_start(args, format);
        std::vsnprintf(longer.data(), longer.size(), format, args);
        va_end(args);
        m_buffer.append(longer.constData(), n);
    }
    m_buffer.append("\r\n", 2);
    if (m_buffer.size() >= FlushSize)
        Flush();
}

// Hands out the next object number and holds its place in m_offsets with 0 until BeginObject fills
// in the position. The index in m_offsets is the object number, so entries must not be removed or
// reordered while a file is being written.
uint32_t CPDFFile::Reserve()
{
    m_offsets.push_back(0);
    return static_cast<uint32_t>(m_offsets.size() - 1);
}

void CPDFFile::Comment(const char* label)
{
    if (m_bComments) {
        Put("%% ");
        Line(label);
    }
}

void CPDFFile::BeginObject(uint32_t number, const char* label)
{
    // The comment goes out before the offset is taken: the cross reference entry must point at the
    // object number itself, not at a comment line ahead of it.
    Comment(label);
    if (number < m_offsets.size())
        m_offsets[number] = Offset();
    Linef("%u 0 obj", number);
}

void CPDFFile::EndObject()
{
    Line("endobj");
    Line("");
}

void CPDFFile::WriteLengthObject(uint32_t number, uint32_t length, const char* label)
{
    BeginObject(number, label);
    Linef("%u", length);
    EndObject();
}

void CPDFFile::CheckPage() const
{
    if (!m_bPageOpen)
        throw CException(CException::InvalidParameter, QStringLiteral("No PDF page is open"),
                         CaptureStackTrace());
}

// Opening -----------------------------------------------------------------------

void CPDFFile::Open(const QString& path, uint32_t width, uint32_t height, uint32_t pageCount, bool comments)
{
    // Checked before anything is touched, so a refused size leaves the state of this writer as it
    // was.
    if (width >= MaxPageSize || height >= MaxPageSize)
        throw CException(CException::OutOfMemory, QString::fromUtf8(kTooLarge), CaptureStackTrace());

    // Anything of an earlier file of this writer goes first. The file
    // takes the path's name only when Close has written it whole.
    m_buffer.clear();
    if (!m_pFile)
        m_pFile = std::make_unique<CSimpleFile>();
    m_pFile->CreateWhole(path, 1);

    m_nPageWidth = width;
    m_nPageHeight = height;
    m_bComments = comments;
    m_nCreationTime = static_cast<int64_t>(std::time(nullptr));
    m_offsets.clear();
    m_fonts.clear();
    m_links.clear();
    m_pMetrics.reset();
    m_nCurrentFont = 0;
    m_bPageOpen = false;

    // Must come first, so that the numbers from Reserve start at 1. The seven document objects
    // then take 1 to 7 and each page takes four more: with two pages, the page objects are 8 and
    // 12, their contents 9 and 13, the lengths 10 and 14, and the annotations 11 and 15.
    m_offsets.push_back(0);  // the free object 0
    m_nInfoObject = Reserve();
    m_nMetadataObject = Reserve();
    m_nCatalogObject = Reserve();
    m_nStructTreeObject = Reserve();
    m_nPagesObject = Reserve();
    m_nResourcesObject = Reserve();
    m_nOutputIntentObject = Reserve();
    m_pageObjects.clear();
    m_contentsObjects.clear();
    m_contentsLengthObjects.clear();
    m_contentsStart.clear();
    m_annotsObjects.clear();
    for (uint32_t i = 0; i < pageCount; ++i) {
        m_pageObjects.push_back(Reserve());
        m_contentsObjects.push_back(Reserve());
        m_contentsLengthObjects.push_back(Reserve());
        m_annotsObjects.push_back(Reserve());
        m_contentsStart.push_back(0);
    }

    Line("%PDF-1.4");
    // A comment line of four bytes above 127, which tells transfer tools to treat the file as
    // binary.
    Line("%\xE2\xE3\xCF\xD3");
    Line("");

    BeginObject(m_nCatalogObject, "Catalog Object");
    Line("<<");
    Line("  /Type /Catalog");
    Linef("  /StructTreeRoot %u 0 R", m_nStructTreeObject);
    Linef("  /Pages %u 0 R", m_nPagesObject);
    Linef("  /OutputIntents [%u 0 R]", m_nOutputIntentObject);
    Linef("  /Metadata %u 0 R", m_nMetadataObject);
    Line("  /MarkInfo <</Marked true>>");
    Line(">>");
    EndObject();

    BeginObject(m_nPagesObject, "Pages Object");
    Line("<<");
    Line("  /Type /Pages");
    // The page tree goes out before any page exists, using the reserved numbers; two pages give [8
    // 0 R 12 0 R]. The page count is therefore final from here on, and Close has to supply pages
    // that were not drawn.
    QByteArray kids = "  /Kids [";
    for (size_t i = 0; i < m_pageObjects.size(); ++i) {
        if (i != 0)
            kids += ' ';
        kids += QByteArray::number(m_pageObjects[i]) + " 0 R";
    }
    kids += ']';
    Line(kids);
    Linef("  /Count %u", pageCount);
    Line(">>");
    EndObject();
    m_nPageCounter = 0;
}

// Pages -------------------------------------------------------------------------

void CPDFFile::BeginPage()
{
    // m_nPageCounter is the index of the current page and moves on only in EndPage. Pages are thus
    // written in order, one at a time, and no more than Open was told of.
    const uint32_t i = m_nPageCounter;
    if (!IsOpen() || m_bPageOpen || i >= m_pageObjects.size())
        throw CException(CException::InvalidParameter, QStringLiteral("No PDF page left to begin"),
                         CaptureStackTrace());
    BeginObject(m_pageObjects[i], "Page Object");
    Line("<<");
    Line("  /Type /Page");
    Linef("  /Parent %u 0 R", m_nPagesObject);
    Linef("  /MediaBox [0 0 %u %u]", m_nPageWidth, m_nPageHeight);
    Linef("  /Resources %u 0 R", m_nResourcesObject);
    Linef("  /Contents %u 0 R", m_contentsObjects[i]);
    Linef("  /Annots %u 0 R", m_annotsObjects[i]);
    Line(">>");
    EndObject();

    BeginObject(m_contentsObjects[i], "Page Contents Object");
    Line("<<");
    // The length is not known until the page is finished, so it refers to an object of its own
    // that EndPage writes after the stream.
    Linef("  /Length %u 0 R", m_contentsLengthObjects[i]);
    Line(">>");
    Line("stream");
    // Taken after the line end that follows the stream keyword, because the length counts from the
    // first byte of data.
    m_contentsStart[i] = Offset();
    Line("/DeviceRGB cs");
    Line("/DeviceRGB CS");
    Line("2 J");
    // The remembered values match the state a page starts with in PDF: black fill and stroke, and
    // a line width of 1. Without this reset, a colour left from the previous page could make
    // SetFillColor skip an operator that the new page needs.
    for (int c = 0; c < 3; ++c)
        m_lastFill[c] = m_lastStroke[c] = 0;
    m_nLastLineWidth = 1;
    m_bPageOpen = true;
}

void CPDFFile::EndPage()
{
    CheckPage();
    const uint32_t i = m_nPageCounter;
    // Takes off the CR LF that ends the last line before endstream, as it is not part of the data.
    // A page with nothing drawn holds the three opening lines, 15 + 15 + 5 bytes, and gets the
    // length 33.
    const uint32_t length = Offset() - m_contentsStart[i] - 2;
    Line("endstream");
    EndObject();
    WriteLengthObject(m_contentsLengthObjects[i], length, "Page Contents Length Object");

    BeginObject(m_annotsObjects[i], "Page Annotations Object");
    QByteArray refs = "[";
    // Written for a page without links too, as an empty array, because the page object already
    // refers to this object.
    for (size_t k = 0; k < m_links.size(); ++k) {
        if (k != 0)
            refs += ' ';
        refs += QByteArray::number(m_links[k].m_nObject) + " 0 R";
    }
    refs += ']';
    Line(refs);
    EndObject();

    for (const CHyperlink& link : m_links) {
        BeginObject(link.m_nObject, "Annotation Object");
        Line("<<");
        Line("/Type /Annot");
        Line("/Subtype /Link");
        Linef("/Rect [%d %d %d %d]", link.m_nLeft, link.m_nBottom, link.m_nRight, link.m_nTop);
        // Width 0 draws no border around the link area. Flag 4 on the next line is the print flag,
        // which PDF/A-1 requires of annotations.
        Line("/BS <</W 0 >>");
        Line("/F 4");
        Line("/A <<");
        Line("/Type /Action");
        QByteArray uri = "/S /URI /URI (";
        for (QChar c : link.m_strURL) {
            const char16_t u = c.unicode();
            if (u < 0x80) {
                AppendLiteralByte(uri, static_cast<uint8_t>(u));
            } else {
                // A URI is 7-bit text: other characters go as their UTF-8
                // bytes in %XX form.
                for (char b : QString(c).toUtf8())
                    uri += '%' + QByteArray::number(static_cast<uint8_t>(b), 16).toUpper().rightJustified(2, '0');
            }
        }
        uri += ')';
        Line(uri);
        Line(">>");
        Line(">>");
        EndObject();
    }
    // The links belong to the page just ended; left here, they would be listed again on the next
    // page and their objects written twice.
    m_links.clear();
    m_bPageOpen = false;
    ++m_nPageCounter;
}

// Path and colour operators --------------------------------------------------------

void CPDFFile::MoveTo(int32_t x, int32_t y)
{
    // The path operators append straight to the current content stream, so they belong between
    // BeginPage and EndPage. x and y are in the page's own units, with y growing upwards.
    Linef("%d %d m", x, y);
}

void CPDFFile::LineTo(int32_t x, int32_t y)
{
    Linef("%d %d l", x, y);
}

void CPDFFile::Rectangle(int32_t x, int32_t y, int32_t width, int32_t height)
{
    Linef("%d %d %d %d re", x, y, width, height);
}

void CPDFFile::ClosePath()
{
    Line("h");
}

void CPDFFile::Stroke()
{
    Line("S");
}

void CPDFFile::FillAndStroke()
{
    Line("B");
}

void CPDFFile::EndPath()
{
    Line("n");
}

void CPDFFile::SetLineWidth(uint32_t width)
{
    if (width == m_nLastLineWidth)
        return;
    m_nLastLineWidth = width;
    Linef("%u w", width);
}

void CPDFFile::SetDash(uint32_t on, uint32_t off, uint32_t phase)
{
    // Both lengths must be non-zero for a dashed line: 3, 2 and 0 give "[3 2] 0 d". An empty array
    // sets a solid line.
    if (on != 0 && off != 0)
        Linef("[%u %u] %u d", on, off, phase);
    else
        Linef("[] %u d", phase);
}

QByteArray CPDFFile::FormatColorComponent(uint32_t value)
{
    // Shortest exact rounding to four decimals, independent of the locale.
    char text[32];
    // Always four decimals: 128 gives 0.5000. to_chars writes no terminating zero, so the length
    // comes from result.ptr.
    const auto result = std::to_chars(text, text + sizeof(text), value / 256.0, std::chars_format::fixed, 4);
    return QByteArray(text, static_cast<qsizetype>(result.ptr - text));
}

void CPDFFile::SetFillColor(uint32_t red, uint32_t green, uint32_t blue)
{
    // The colour stays in force until changed, so an equal one is not written again. Fill and
    // stroke are remembered separately, as PDF keeps them apart.
    if (red == m_lastFill[0] && green == m_lastFill[1] && blue == m_lastFill[2])
        return;
    m_lastFill[0] = red;
    m_lastFill[1] = green;
    m_lastFill[2] = blue;
    Line(FormatColorComponent(red) + ' ' + FormatColorComponent(green) + ' ' + FormatColorComponent(blue)
         + " sc");
}

void CPDFFile::SetStrokeColor(uint32_t red, uint32_t green, uint32_t blue)
{
    if (red == m_lastStroke[0] && green == m_lastStroke[1] && blue == m_lastStroke[2])
        return;
    m_lastStroke[0] = red;
    m_lastStroke[1] = green;
    m_lastStroke[2] = blue;
    Line(FormatColorComponent(red) + ' ' + FormatColorComponent(green) + ' ' + FormatColorComponent(blue)
         + " SC");
}

// Images and links ----------------------------------------------------------------

void CPDFFile::DrawImage(const uint8_t* jpeg, uint32_t bytes, uint32_t pixelWidth, uint32_t pixelHeight,
                         int32_t x, int32_t y, int32_t width, int32_t height)
{
    // An empty image is ignored before the page check, so it does not throw even when no page is
    // open.
    if (jpeg == nullptr || bytes == 0)
        return;
    CheckPage();
    // Saves the graphics state so that the matrix applies to this image only; the Q at the end
    // restores it. An image fills the unit square, and the matrix stretches that to width by
    // height with its lower left corner at x, y. Colour and line width are left alone in between,
    // so the remembered values stay right.
    Line("q");
    Linef("%d 0 0 %d %d %d cm", width, height, x, y);
    Line("BI");
    Linef("/Width %u", pixelWidth);
    Linef("/Height %u", pixelHeight);
    // These entries describe the JPEG data to the reader, so it must have three components of
    // eight bits each.
    Line("/BitsPerComponent 8");
    Line("/ColorSpace /DeviceRGB");
    Line("/Filter [/ASCII85Decode /DCTDecode]");
    Line("ID");
    QByteArray text(static_cast<qsizetype>(Ascii85EncodedSize(bytes)), '\0');
    uint32_t written = 0;
    if (Ascii85Encode(jpeg, bytes, reinterpret_cast<uint8_t*>(text.data()), static_cast<uint32_t>(text.size()),
                      written))
        text.truncate(written);
    else
        text.clear();
    Line(text);
    Line("EI");
    Line("Q");
}

void CPDFFile::DrawImage(const QByteArray& jpeg, uint32_t pixelWidth, uint32_t pixelHeight, int32_t x,
                         int32_t y, int32_t width, int32_t height)
{
    DrawImage(reinterpret_cast<const uint8_t*>(jpeg.constData()), static_cast<uint32_t>(jpeg.size()),
              pixelWidth, pixelHeight, x, y, width, height);
}

void CPDFFile::AddLink(int32_t left, int32_t bottom, int32_t right, int32_t top, const QString& url)
{
    CheckPage();
    CHyperlink link;
    // The number is reserved now but the object is written by EndPage, since no object can begin
    // inside the page's open content stream.
    link.m_nObject = Reserve();
    link.m_nLeft = left;
    link.m_nRight = right;
    link.m_nBottom = bottom;
    link.m_nTop = top;
    link.m_strURL = url;
    m_links.push_back(std::move(link));
}

// Closing -------------------------------------------------------------------------

QByteArray CPDFFile::FormatDate(int64_t time)
{
    const LocalTime lt = ToLocal(time);
    char text[64];
    // Time 0 in a zone one hour east of UTC gives (D:19700101010000+01'00'). The parentheses
    // belong to the result, so it can follow the key directly.
    std::snprintf(text, sizeof(text), "(D:%04i%02i%02i%02i%02i%02i%c%02u'%02u')", lt.tm.tm_year + 1900,
                  lt.tm.tm_mon + 1, lt.tm.tm_mday, lt.tm.tm_hour, lt.tm.tm_min, lt.tm.tm_sec, lt.sign, lt.hours,
                  lt.minutes);
    return QByteArray(text);
}

QByteArray CPDFFile::FormatXmpDate(int64_t time)
{
    const LocalTime lt = ToLocal(time);
    char text[64];
    // The same moment in the form XMP uses: 1970-01-01T01:00:00+01:00. Both forms are made from
    // m_nCreationTime, because PDF/A-1 wants the information dictionary and the metadata to agree.
    std::snprintf(text, sizeof(text), "%04i-%02i-%02iT%02i:%02i:%02i%c%02u:%02u", lt.tm.tm_year + 1900,
                  lt.tm.tm_mon + 1, lt.tm.tm_mday, lt.tm.tm_hour, lt.tm.tm_min, lt.tm.tm_sec, lt.sign, lt.hours,
                  lt.minutes);
    return QByteArray(text);
}

// Tries the program's own resource first, then a profile installed on the system. An empty result
// means neither was found, and Close then leaves the profile entry out.
QByteArray CPDFFile::LoadOutputProfile()
{
    const ResourceBlockType block = LoadResourceBlock(ICC_PROFILE_ID, StringType<char16_t>(u"ICC", 3));
    if (block.m_pData != nullptr && block.m_nSize != 0)
        return QByteArray(reinterpret_cast<const char*>(block.m_pData), block.m_nSize);
    const QString path = QStandardPaths::locate(QStandardPaths::GenericDataLocation, QString::fromUtf8(kProfileFile));
    if (path.isEmpty())
        return {};
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}

void CPDFFile::WriteInfoString(const char* key, const QString& text)
{
    QByteArray line = "  /";
    line += key;
    // The two bytes are the byte order mark that announces big-endian UTF-16, so the high byte of
    // each unit goes first below.
    line += " (\xFE\xFF";
    for (QChar c : text) {
        // Escaping works on bytes, not characters: U+010D, for instance, has the low byte 0x0D and
        // would be damaged as a raw CR.
        AppendLiteralByte(line, static_cast<uint8_t>(c.unicode() >> 8));
        AppendLiteralByte(line, static_cast<uint8_t>(c.unicode() & 0xFF));
    }
    line += ')';
    Line(line);
}

void CPDFFile::WriteMetadata()
{
    const QByteArray date = FormatXmpDate(m_nCreationTime);
    // This adds an entry to m_offsets, so WriteMetadata has to run before Close writes the cross
    // reference table.
    const uint32_t lengthObject = Reserve();
    BeginObject(m_nMetadataObject, "Document Metadata Object");
    Line("<<");
    Linef("  /Length %u 0 R", lengthObject);
    // The stream names no filter: PDF/A-1 wants the metadata readable as plain text.
    Line("  /Subtype /XML");
    Line("  /Type /Metadata");
    Line(">>");
    Line("stream");
    const uint32_t start = Offset();
    const QByteArray about = "<rdf:Description rdf:about=\"\" ";
    Line("<?xpacket begin=\"\xEF\xBB\xBF\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>");
    Line("<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">");
    Line("   <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">");
    Line("      " + about + "xmlns:pdfaid=\"http://www.aiim.org/pdfa/ns/id/\">");
    Line("        <pdfaid:part>1</pdfaid:part>");
    // Level B: the pages carry no marked content bound to the structure
    // tree, which level A would require.
    Line("        <pdfaid:conformance>B</pdfaid:conformance>");
    Line("      </rdf:Description>");
    Line("      " + about + "xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">");
    Line("         <xmp:CreatorTool>" + XmlEscapedUtf8(m_strCreator) + "</xmp:CreatorTool>");
    Line("         <xmp:CreateDate>" + date + "</xmp:CreateDate>");
    Line("         <xmp:ModifyDate>" + date + "</xmp:ModifyDate>");
    Line("         <xmp:MetadataDate>" + date + "</xmp:MetadataDate>");
    Line("      </rdf:Description>");
    Line("      " + about + "xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\">");
    Line("         <pdf:Producer>" + XmlEscapedUtf8(m_strProducer) + "</pdf:Producer>");
    Line("         <pdf:Keywords/>");
    Line("      </rdf:Description>");
    Line("      " + about + "xmlns:dc=\"http://purl.org/dc/elements/1.1/\">");
    Line("         <dc:format>application/pdf</dc:format>");
    Line("         <dc:title>");
    Line("            <rdf:Alt>");
    Line("               <rdf:li xml:lang=\"x-default\">" + XmlEscapedUtf8(m_strTitle) + "</rdf:li>");
    Line("            </rdf:Alt>");
    Line("         </dc:title>");
    Line("         <dc:creator>");
    Line("            <rdf:Seq>");
    Line("               <rdf:li>" + XmlEscapedUtf8(m_strAuthor) + "</rdf:li>");
    Line("            </rdf:Seq>");
    Line("         </dc:creator>");
    Line("      </rdf:Description>");
    Line("   </rdf:RDF>");
    Line("</x:xmpmeta>");
    Line("<?xpacket end=\"w\"?>");
    // Leaves out the final CR LF, as EndPage does for page contents.
    const uint32_t length = Offset() - start - 2;
    Line("endstream");
    EndObject();
    WriteLengthObject(lengthObject, length, "Document Metadata Length Object");
}

void CPDFFile::Close(CDC* dc, bool& fontNotEmbedded)
{
    fontNotEmbedded = false;
    // Closing twice, or without Open, does nothing beyond clearing the flag.
    if (!IsOpen())
        return;
    // Pages the caller did not draw are written empty, so that every page
    // the page tree names exists.
    if (m_bPageOpen)
        EndPage();
    // Ends because EndPage moves the counter on. A page still open has to be ended first, since
    // BeginPage throws while one is open.
    while (m_nPageCounter < m_pageObjects.size()) {
        BeginPage();
        EndPage();
    }

    (void)dc;  // the fonts are read from their own tables
    WriteFonts(fontNotEmbedded);

    BeginObject(m_nResourcesObject, "Resources Object");
    Line("<<");
    // One resources object serves every page, so it names the fonts of the whole document and is
    // written only when the last page is done.
    QByteArray fonts = "  /Font <<";
    for (const auto& font : m_fonts)
        fonts += " /F" + QByteArray::number(font->m_nIndex) + ' ' + QByteArray::number(font->m_nType0Object)
                 + " 0 R";
    fonts += " >>";
    Line(fonts);
    Line("  /ProcSet [/PDF /Text]");
    Line(">>");
    EndObject();

    // Without a colour profile (none shipped and none installed) the output
    // intent names none: the file is complete and opens everywhere, but a
    // PDF/A validator will miss the profile.
    const QByteArray profile = LoadOutputProfile();
    const uint32_t profileObject = profile.isEmpty() ? 0 : Reserve();
    BeginObject(m_nOutputIntentObject, "Output Intent Object");
    Line("<<");
    Line("  /Type /OutputIntent");
    Line("  /S /GTS_PDFA1");
    Line("  /OutputConditionIdentifier (Adobe RGB \\(1998\\) ICC)");
    Line("  /Info (Adobe RGB \\(1998\\) ICC)");
    if (profileObject != 0)
        Linef("  /DestOutputProfile %u 0 R", profileObject);
    Line(">>");
    EndObject();
    if (profileObject != 0) {
        BeginObject(profileObject, "Destination Profile Object");
        Line("<<");
        Line("  /N 3");
        Line("  /Filter /ASCIIHexDecode");
        // Two hex digits for each byte plus the closing '>': a profile of 500 bytes gives 1001.
        // The size is known beforehand, so no separate length object is needed.
        Linef("  /Length %u", static_cast<uint32_t>(profile.size()) * 2 + 1);
        Line(">>");
        Line("stream");
        Line(profile.toHex().toUpper() + '>');
        Line("endstream");
        EndObject();
    }

    BeginObject(m_nStructTreeObject, "Structure Tree Object");
    Line("<<");
    Line("  /Type /StructTreeRoot");
    Line(">>");
    EndObject();

    const QByteArray date = FormatDate(m_nCreationTime);
    BeginObject(m_nInfoObject, "Document Information Object");
    Line("<<");
    WriteInfoString("Title", m_strTitle);
    WriteInfoString("Author", m_strAuthor);
    WriteInfoString("Creator", m_strCreator);
    WriteInfoString("Producer", m_strProducer);
    Line("  /CreationDate " + date);
    Line("  /ModDate " + date);
    Line(">>");
    EndObject();

    WriteMetadata();

    Comment("Cross Reference Table");
    // No object may be reserved or begun after this point, because the table and both sizes below
    // are taken from m_offsets as it stands.
    const uint32_t xref = Offset();
    Line("xref");
    Linef("0 %u", static_cast<uint32_t>(m_offsets.size()));
    Line("0000000000 65535 f");
    // Each entry must be exactly 20 bytes, as readers compute its place from the object number: 18
    // characters here plus CR LF. Ten digits hold the largest 32-bit offset.
    for (size_t i = 1; i < m_offsets.size(); ++i)
        Linef("%010u 00000 n", m_offsets[i]);
    Line("");

    Comment("Trailer");
    Line("trailer <<");
    Linef("  /Size %u", static_cast<uint32_t>(m_offsets.size()));
    Linef("  /Root %u 0 R", m_nCatalogObject);
    Linef("  /Info %u 0 R", m_nInfoObject);
    Line("  /ID[<9f129ece98d6fc27dd5b909c87f20816><b50ec1ae92f242f8a0731dd2a2e6a999>]");
    Line(">>");
    Line("");
    Line("startxref");
    Linef("%u", xref);
    Line("%%EOF");
    // The rest of the buffer must reach the file before it is closed, since closing is what puts
    // it in place under its name.
    Flush();
    m_pFile->Close();
}

} // namespace Tolvhus
