/*
 * Turns a measured layout into RTF text by visiting it twice. VisitLayout first sends every
 * element through a collecting pass, which writes nothing but fills the font table and counts the
 * uses of each picture; the second pass writes the header and then the body, looking up what the
 * first one found. Output gathers in m_buffer and goes to the file in large pieces, so Open must
 * come before the visit and Close after it. The flags m_bCollecting and m_bInCell tell the shared
 * visit methods which pass is running and whether a table row encloses them.
 */
#include "layout/LayoutRTFGenerator.h"

#include "foundation/Exception.h"
#include "foundation/FontCache.h"
#include "foundation/Paths.h"
#include "layout/Layout.h"
#include "layout/LayoutCustomPage.h"
#include "layout/LayoutHorizontalLine.h"
#include "layout/LayoutImage.h"
#include "layout/LayoutParagraph.h"
#include "layout/LayoutTable.h"
#include "layout/LayoutTableCell.h"
#include "foundation/pictures/Picture.h"
#include "model/Multimedia.h"
#include "platform/WmfRecorder.h"

#include <QFile>

#include <algorithm>
#include <array>
#include <charconv>
#include <cstdio>
#include <cstring>

namespace Tolvhus {

namespace {

// The buffer may grow past this: the size is checked only after an append, and then everything
// goes out at once.
constexpr qsizetype FlushSize = 1 << 16;

// Twips to hundredths of a millimetre.
int32_t ToHimetric(int32_t twips)
{
    // An inch is 1440 twips and 2540 hundredths of a millimetre, so 1440 gives 2540 and the A4
    // width of 11905 gives 20999, rounded down. The product is taken in 64 bits because 32 would
    // overflow from about 84,500 twips.
    return static_cast<int32_t>(int64_t(twips) * 25400 / 14400);
}

// Reads two bytes without a check; the caller makes sure that both lie inside the data.
uint32_t ReadBigEndian16(const uint8_t* p)
{
    return uint32_t(p[0]) << 8 | p[1];
}

// The Exif orientation of an APP1 segment's data: 1 (upright) without one,
// 0 when the segment cannot be read.
uint32_t ExifOrientation(const uint8_t* p, size_t n)
{
    // APP1 segments also carry data other than Exif, which says nothing about orientation and so
    // counts as upright.
    if (n < 6 || std::memcmp(p, "Exif\0\0", 6) != 0)
        return 1;
    // Offsets inside Exif data count from the byte-order mark, so the start moves there.
    p += 6;
    n -= 6;
    if (n < 8 || (std::memcmp(p, "II", 2) != 0 && std::memcmp(p, "MM", 2) != 0))
        return 0;
    const bool little = p[0] == 'I';
    const auto u16 = [&](size_t at) { return little ? uint32_t(p[at]) | uint32_t(p[at + 1]) << 8 : ReadBigEndian16(p + at); };
    const auto u32 = [&](size_t at) {
        return little ? u16(at) | u16(at + 2) << 16 : u16(at) << 16 | u16(at + 2);
    };
    // The offset comes from the file. Testing it against n before subtracting keeps n - ifd from
    // wrapping around.
    const size_t ifd = u32(4);
    if (ifd > n || n - ifd < 2)
        return 0;
    const uint32_t entries = u16(ifd);
    for (uint32_t i = 0; i < entries; ++i) {
        // Entries of 12 bytes follow the two-byte count: with the directory at 8, entry 0 starts
        // at 10 and entry 1 at 22.
        const size_t at = ifd + 2 + size_t(i) * 12;
        if (at + 12 > n)
            return 0;
        // 0x0112 is the orientation tag; its 16-bit value sits 8 bytes into the entry, after tag,
        // type and count.
        if (u16(at) == 0x0112)
            return u16(at + 8);
    }
    return 1;
}

// Whether readers show the JPEG data as the program's own decoder does: one
// baseline, extended or progressive frame of 8-bit samples in one (grey) or
// three (colour) components, no wider or higher than the maximum, without
// an Exif orientation that turns it, with scan data and an end marker.
bool IsPlainJpegWithin(const QByteArray& bytes, PictureSizeType maxSize)
{
    // Walks the segments from the start marker to the first scan and refuses at the first thing
    // out of place. A refusal costs only time, since the picture is then decoded and written anew.
    const auto* p = reinterpret_cast<const uint8_t*>(bytes.constData());
    const size_t n = size_t(bytes.size());
    if (n < 4 || p[0] != 0xFF || p[1] != 0xD8)
        return false;
    bool frame = false;
    size_t at = 2;
    // The four bytes asked for here are the marker and the segment length read below.
    while (at + 4 <= n) {
        if (p[at] != 0xFF)
            return false;
        const uint8_t marker = p[at + 1];
        if (marker == 0xFF) { // fill byte
            ++at;
            continue;
        }
        // The length counts its own two bytes but not the marker's. Below 2 it would make the size
        // computed from it wrap around.
        const size_t length = ReadBigEndian16(p + at + 2);
        if (length < 2 || at + 2 + length > n)
            return false;
        const uint8_t* data = p + at + 4;
        const size_t size = length - 2;
        if (marker == 0xE1) {
            const uint32_t orientation = ExifOrientation(data, size);
            // 3, 6 and 8 are the half turn and the two quarter turns; 0 means that the Exif data
            // could not be read, which is refused as well.
            if (orientation == 0 || orientation == 3 || orientation == 6 || orientation == 8)
                return false;
        } else if (marker == 0xC0 || marker == 0xC1 || marker == 0xC2) {
            // A frame header holds the sample precision, the height, the width and the number of
            // components, six bytes in this order. A second frame is refused.
            if (frame || size < 6 || data[0] != 8 || (data[5] != 1 && data[5] != 3))
                return false;
            const uint32_t height = ReadBigEndian16(data + 1);
            const uint32_t width = ReadBigEndian16(data + 3);
            if (width == 0 || height == 0 || width > maxSize.nWidth || height > maxSize.nHeight)
                return false;
            frame = true;
        } else if (marker >= 0xC3 && marker <= 0xCF && marker != 0xC4 && marker != 0xC8 && marker != 0xCC) {
            return false; // lossless, hierarchical or arithmetic-coded
        } else if (marker == 0xDA) {
            // Compressed data follows the scan header and has no segment lengths to walk, so the
            // loop ends here and only looks for an end marker somewhere behind it.
            return frame && bytes.lastIndexOf("\xFF\xD9") > qsizetype(at);
        }
        // A segment at 2 with length 16 is followed by the next marker at 20.
        at += 2 + length;
    }
    return false;
}

// The bytes of the picture's file when it is a JPEG file that can be
// written as it is within the maximum size; empty otherwise.
QByteArray ReadJpegAsItIs(const CMultimedia& picture, PictureSizeType maxSize)
{
    // A built-in bitmap is not looked up as a file here; GetPictureJpeg goes on to load it.
    if (picture.m_nBuiltInBitmap != 0)
        return {};
    const QString path = CSimpleFile::ToSystemPath(picture.GetFullPath());
    if (GetPictureFileType(path) != PictureFileJpeg)
        return {};
    QFile file(path);
    // Files larger than any picture of a page are decoded instead.
    if (!file.open(QIODevice::ReadOnly) || file.size() > (qint64(1) << 26))
        return {};
    QByteArray bytes = file.readAll();
    return IsPlainJpegWithin(bytes, maxSize) ? bytes : QByteArray();
}

} // namespace

CLayoutRTFGenerator::CLayoutRTFGenerator() = default;

// A file never closed is given up by the file class: an earlier file at the
// path stays as it was.
CLayoutRTFGenerator::~CLayoutRTFGenerator() = default;

void CLayoutRTFGenerator::SetMargins(int32_t left, int32_t right, int32_t top, int32_t bottom)
{
    // The margins are twips: they are written as they are after \margl and its companions, and
    // VisitCustomPage subtracts them from the paper size.
    m_nLeftMargin = left;
    m_nRightMargin = right;
    m_nTopMargin = top;
    m_nBottomMargin = bottom;
}

void CLayoutRTFGenerator::Open(CDC* pReference, const QString& strPath)
{
    // Text left from a document that was never closed must not run into the new file, and old
    // picture counts must not add to those of the next collecting pass.
    m_buffer.clear();
    m_pictures.clear();
    m_pReference = pReference;
    // An earlier file of this generator still open is given up.
    m_file.CreateWhole(strPath, 1);
}

void CLayoutRTFGenerator::Close()
{
    // Makes a second Close, or one without Open, do nothing.
    if (!m_file.IsOpen())
        return;
    // The end of the document is usually still in the buffer, as it is shorter than FlushSize.
    Flush();
    m_file.Close();
}

// Writing ----------------------------------------------------------------------

void CLayoutRTFGenerator::Flush()
{
    if (m_buffer.isEmpty() || !m_file.IsOpen())
        return;
    // The buffer is emptied before the write, so that bytes whose write throws are not sent again
    // by a later flush.
    const QByteArray bytes = std::exchange(m_buffer, QByteArray());
    m_file.Write(bytes.constData(), static_cast<uint32_t>(bytes.size()));
}

void CLayoutRTFGenerator::WriteBytes(const char* p, qsizetype n)
{
    m_buffer.append(p, n);
    if (m_buffer.size() >= FlushSize)
        Flush();
}

// The text goes out unescaped, as control words need; text from the document goes through
// WriteText instead.
void CLayoutRTFGenerator::Write(const char* pszLiteral)
{
    WriteBytes(pszLiteral, static_cast<qsizetype>(std::strlen(pszLiteral)));
}

void CLayoutRTFGenerator::WriteInt(int32_t n)
{
    // The longest value, -2147483648, takes 11 characters and the terminating zero.
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%i", n);
    WriteBytes(text, length);
}

void CLayoutRTFGenerator::WriteUInt(uint32_t n)
{
    char text[16];
    const int length = std::snprintf(text, sizeof text, "%u", n);
    WriteBytes(text, length);
}

void CLayoutRTFGenerator::WriteText(const QString& strText)
{
    // At most 8 bytes a unit (a backslash, "u", five digits and "?"),
    // written straight into the buffer.
    const qsizetype at = m_buffer.size();
    // Grows the buffer for the worst case once; the truncate after the loop takes back what was
    // not used.
    m_buffer.resize(at + 8 * strText.size());
    char* out = m_buffer.data() + at;
    const qsizetype n = strText.size();
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = strText[i].unicode();
        if (c == u'\r' || c == u'\n') {
            // A line break of any kind (CR LF, CR or LF) is one line break.
            if (c == u'\r' && i + 1 < n && strText[i + 1] == u'\n')
                ++i;
            // The space ends the control word and is not shown by readers.
            out = std::copy_n("\\line ", 6, out);
        } else if (c == u'\t') {
            out = std::copy_n("\\tab ", 5, out);
        } else if (c < 0x20 || c == 0x7F) {
            // Other control characters have no place in a text.
        } else if (c >= 128) {
            *out++ = '\\';
            *out++ = 'u';
            out = std::to_chars(out, out + 5, unsigned(c)).ptr;
            *out++ = '?';
        } else {
            // These three would otherwise start a control word or open or close a group.
            if (c == u'\\' || c == u'{' || c == u'}')
                *out++ = '\\';
            *out++ = static_cast<char>(c);
        }
    }
    m_buffer.truncate(out - m_buffer.constData());
    if (m_buffer.size() >= FlushSize)
        Flush();
}

void CLayoutRTFGenerator::WriteHex(const QByteArray& bytes)
{
    // Two digits a byte from a table, straight into the buffer.
    static constexpr auto pairs = [] {
        std::array<char, 512> table{};
        constexpr char digits[] = "0123456789abcdef";
        // The digits of byte b stand at 2b and 2b + 1: 0xAF (175) has "a" at 350 and "f" at 351.
        for (int b = 0; b < 256; ++b) {
            table[size_t(2 * b)] = digits[b >> 4];
            table[size_t(2 * b + 1)] = digits[b & 15];
        }
        return table;
    }();
    const auto* in = reinterpret_cast<const uint8_t*>(bytes.constData());
    const qsizetype count = bytes.size();
    qsizetype done = 0;
    while (done < count) {
        // Whole lines of 64 bytes at a time, so that a line feed follows
        // every 64th byte of the array.
        const qsizetype n = std::min<qsizetype>(count - done, qsizetype(1) << 14);
        const qsizetype at = m_buffer.size();
        // A full piece of 16384 bytes needs 32768 digits and 256 line feeds. Every piece starts at
        // a multiple of 64, so n / 64 is exactly the number of line feeds.
        m_buffer.resize(at + 2 * n + n / 64 + 1);
        char* out = m_buffer.data() + at;
        for (qsizetype i = done; i < done + n; ++i) {
            std::memcpy(out, &pairs[size_t(2 * in[i])], 2);
            out += 2;
            if ((i + 1) % 64 == 0)
                *out++ = '\n';
        }
        m_buffer.truncate(out - m_buffer.constData());
        done += n;
        // Flushing after each piece keeps a large picture from being held in the buffer as a whole
        // in hexadecimal form.
        if (m_buffer.size() >= FlushSize)
            Flush();
    }
}

int32_t CLayoutRTFGenerator::FindFont(const QString& strFace) const
{
    // The position found is the number written after \f, both in the font table and at each run,
    // so faces may not be reordered once the header is out.
    for (int32_t i = 0; i < m_fonts.GetCount(); ++i) {
        if (m_fonts.GetAt(i) == strFace)
            return i;
    }
    return -1;
}

// The document -------------------------------------------------------------------

void CLayoutRTFGenerator::VisitLayout(CLayout* pLayout)
{
    // 1. The faces the text uses, in the order first met.
    m_bCollecting = 1;
    // This pass also reaches the images, whose uses VisitImage counts for GetPictureJpeg.
    for (CLayoutElement* pElement : pLayout->m_elements) {
        if (pElement != nullptr)
            pElement->Accept(this);
    }
    m_bCollecting = 0;

    // The brace opened here encloses the whole document and is closed by the last write of this
    // method.
    Write("{\\rtf1\\ansi\\ansicpg1252\n");
    Write("{\\fonttbl");
    for (int32_t i = 0; i < m_fonts.GetCount(); ++i) {
        Write("\\f");
        WriteUInt(static_cast<uint32_t>(i));
        Write("\\fnil ");
        // Font names are written byte for byte, each unit cut to its low byte.
        const QString& face = m_fonts.GetAt(i);
        QByteArray name(face.size(), Qt::Uninitialized);
        for (qsizetype k = 0; k < face.size(); ++k)
            name[k] = static_cast<char>(face[k].unicode() & 0xFF);
        WriteBytes(name.constData(), name.size());
        Write(";");
    }
    Write("}\n");
    Write("{\\info");
    Write("{\\*\\title ");
    WriteText(m_strTitle);
    Write("}");
    Write("{\\*\\author ");
    WriteText(m_strAuthor);
    Write("}");
    Write("}\n");
    Write("\\margl");
    WriteUInt(static_cast<uint32_t>(m_nLeftMargin));
    Write(" \\margr");
    WriteUInt(static_cast<uint32_t>(m_nRightMargin));
    Write(" \\margt");
    WriteUInt(static_cast<uint32_t>(m_nTopMargin));
    Write(" \\margb");
    WriteUInt(static_cast<uint32_t>(m_nBottomMargin));
    Write(" ");
    if (m_bLandscape)
        Write("\\landscape ");
    Write("\\paperw");
    // Landscape swaps the two: \paperw16837 and \paperh11905.
    WriteUInt(static_cast<uint32_t>(m_bLandscape ? PaperHeight : PaperWidth));
    Write(" \\paperh");
    WriteUInt(static_cast<uint32_t>(m_bLandscape ? PaperWidth : PaperHeight));
    Write("\n");
    Write("\\lytprtmet\n");

    // An earlier visit that an exception ended inside a table row would have left this set.
    m_bInCell = 0;
    for (CLayoutElement* pElement : pLayout->m_elements) {
        if (pElement != nullptr)
            pElement->Accept(this);
    }
    Write("}\n");
}

void CLayoutRTFGenerator::VisitElement(CLayoutElement*)
{
}

// Does not go into the page's elements; VisitLayout takes them from the layout's own list.
void CLayoutRTFGenerator::VisitPage(CLayoutPage*)
{
}

// Notes the faces of the runs while collecting; otherwise writes the paragraph's properties, one
// group per run and the paragraph's end. Inside a cell, VisitTableCell writes what separates and
// ends the paragraphs.
void CLayoutRTFGenerator::VisitParagraph(CLayoutParagraph* pParagraph)
{
    const CArray<CTextItem>& runs = pParagraph->GetText().GetItems();
    if (m_bCollecting) {
        for (const CTextItem& run : runs) {
            // The same call with the same fallback is made when the run is written, so that
            // FindFont meets the same name.
            const QString face = run.GetFontFace(QString());
            if (FindFont(face) < 0)
                m_fonts.Add(face);
        }
        return;
    }

    // No \pard here: it would clear the \intbl that VisitTableCell has just written, and the
    // paragraph would fall out of the table.
    if (m_bInCell) {
        switch (m_nCellAlignment) {
        case 0: Write("\\ql"); break;
        case 1: Write("\\qc"); break;
        case 2: Write("\\qr"); break;
        default: break;
        }
    } else {
        Write("\\pard");
        if (pParagraph->m_bPageBreakBefore)
            Write("\\pagebb ");
    }

    if (runs.IsEmpty()) {
        Write("\\f");
        WriteInt(FindFont(pParagraph->GetFontFace(QString())));
        Write("\\fs");
        // \fs counts half points, so a stored size of 120 is written as \fs24, which is 12 points.
        WriteUInt(static_cast<uint32_t>(pParagraph->GetFontSize(0) / 5));
        Write(" ");
        // In a cell the closing \cell ends the paragraph; a \par as well would add an empty line.
        if (!m_bInCell)
            Write("\\par\n");
        return;
    }
    for (const CTextItem& run : runs) {
        // The group confines the run's font and styles, so nothing has to be switched off before
        // the next run.
        Write("{");
        Write("\\f");
        WriteInt(FindFont(run.GetFontFace(QString())));
        Write("\\fs");
        WriteUInt(static_cast<uint32_t>(run.GetFontSize(0) / 5));
        if (run.GetBold(false))
            Write("\\b");
        if (run.GetUnderline(false))
            Write("\\ul");
        if (run.GetItalic(false))
            Write("\\i");
        if (run.GetSuperscript(false))
            Write("\\super");
        // Without the space, a text starting with a digit would run into the control word: \fs24
        // and "7" would read as \fs247.
        Write(" ");
        if (run.GetHyperlink(false)) {
            Write("{");
            // The empty first entry is the default colour, number 0, so \cf1 picks the blue one.
            Write("{\\colortbl ;\\red0\\green0\\blue238;}");
            Write("\\ul\\cf1");
            Write("{\\field{\\*\\fldinst HYPERLINK \"");
            // The run's text serves both as the link's target and as the text shown.
            WriteText(run.m_strText);
            Write("\"}{\\fldrslt ");
            WriteText(run.m_strText);
            Write("}}");
            Write("}");
        } else {
            WriteText(run.m_strText);
        }
        Write("}");
    }
    if (!m_bInCell)
        Write("\\par\n");
}

void CLayoutRTFGenerator::VisitHorizontalLine(CLayoutHorizontalLine* pLine)
{
    if (m_bCollecting)
        return;
    const uint32_t n = static_cast<uint32_t>(pLine->GetFontSize(0) / 5);
    // The line is the bottom border of a paragraph without text. In a cell that is the cell's
    // current paragraph; elsewhere it gets one of its own with \par.
    if (m_bInCell) {
        Write("\\fs1 \\brdrb\\brdrs \\adjustright {\\fs");
        WriteUInt(n);
        Write("}");
    } else {
        Write("\\pard\\plain \\nowidctlpar\\brdrb\\brdrs \\adjustright \\fs");
        WriteUInt(n);
        Write(" \\par");
    }
}

void CLayoutRTFGenerator::VisitTable(CLayoutTable* pTable)
{
    if (m_bCollecting) {
        for (uint32_t r = 0; r < pTable->GetRowCount(); ++r) {
            CLayoutTableRow* pRow = pTable->GetRow(r);
            // Gives a packed row its cells for this scope. With Read, the old block is put back at
            // the end and the cells are deleted, so changes to them are lost and no pointer to one
            // may be kept.
            CLayoutTableRow::COpen open(pRow, CLayoutTableRow::COpen::Read);
            for (CLayoutTableCell* pCell : pRow->m_cells) {
                if (pCell != nullptr)
                    pCell->Accept(this);
            }
        }
        return;
    }
    if (pTable->m_bPageBreakBefore)
        Write("{\\page \\par}");
    Write("\\pard");
    for (uint32_t r = 0; r < pTable->GetRowCount(); ++r) {
        CLayoutTableRow* pRow = pTable->GetRow(r);
        CLayoutTableRow::COpen open(pRow, CLayoutTableRow::COpen::Read);
        // The row's properties and all its cell edges come before the content of its first cell.
        Write("\\trowd \\trql\\trgaph");
        WriteUInt(static_cast<uint32_t>(pTable->m_nCellPadding));
        if (r == 0 && pTable->m_bHeaderRow)
            Write("\\trhdr");
        Write("\n");
        // \cellx takes the right edge of a cell, not its width: widths of 2000 and 3000 give 2000
        // and 5000.
        int64_t right = 0;
        for (uint32_t c = 0; c < pRow->GetCellCount(); ++c) {
            const CLayoutTableCell* pCell = pRow->GetCell(c);
            if (pTable->m_bBorders)
                Write("\\clbrdrt\\brdrs \\clbrdrl\\brdrs \\clbrdrb\\brdrs \\clbrdrr\\brdrs ");
            // A slot without a cell takes its column's measured width.
            right += pCell != nullptr ? pCell->m_nWidth : pTable->GetColumnWidth(c);
            Write("\\cellx");
            WriteUInt(static_cast<uint32_t>(right));
            Write("\n");
        }
        m_bInCell = 1;
        // Each \cellx above needs one \cell here, so an empty slot writes one too; otherwise later
        // cells would move a column to the left.
        for (CLayoutTableCell* pCell : pRow->m_cells) {
            if (pCell != nullptr)
                pCell->Accept(this);
            else
                Write("\\intbl \\cell");
        }
        m_bInCell = 0;
        if (pRow->m_bKeepTogether)
            Write("\\trkeep");
        Write("\\row\\pard\n");
    }
}

void CLayoutRTFGenerator::VisitTableCell(CLayoutTableCell* pCell)
{
    if (m_bCollecting) {
        for (CLayoutElement* pElement : pCell->m_elements) {
            if (pElement != nullptr)
                pElement->Accept(this);
        }
        return;
    }
    Write("\\intbl ");
    const int32_t previous = m_nCellAlignment;
    // Read by VisitParagraph for each paragraph of the cell, since the \pard between elements
    // clears the alignment.
    m_nCellAlignment = pCell->m_nHorzAlign;
    bool first = true;
    for (CLayoutElement* pElement : pCell->m_elements) {
        if (pElement == nullptr)
            continue;
        // Ends the previous element's paragraph and starts a clean one that is again marked as
        // part of the table. Null elements do not count, so no separator comes first.
        if (!first)
            Write("\\par\\pard\\intbl\n");
        first = false;
        pElement->Accept(this);
    }
    m_nCellAlignment = previous;
    Write("\\cell ");
}

QByteArray CLayoutRTFGenerator::GetPictureJpeg(CMultimedia* pPicture, int32_t w, int32_t h)
{
    // A tenth of a pixel per twip is 144 pixels per inch: 1440 twips allow 144 pixels.
    const PictureSizeType maxSize{uint32_t(w / 10), uint32_t(h / 10)};
    // The key must be built exactly as in the collecting pass of VisitImage, or the counted uses
    // would not be found.
    const auto found = m_pictures.find({pPicture, maxSize.nWidth, maxSize.nHeight});
    if (found != m_pictures.end() && found->second.bMade) {
        // Taken before the entry may be erased; the last use drops the bytes, so a picture is held
        // no longer than needed.
        QByteArray jpeg = found->second.jpeg;
        if (--found->second.nUsesLeft <= 0)
            m_pictures.erase(found);
        return jpeg;
    }
    // A JPEG file that fits is written as it is; any other picture is
    // loaded and written again as a JPEG file of its own, read back whole.
    // A picture that cannot be loaded or written is left out altogether.
    QByteArray jpeg = ReadJpegAsItIs(*pPicture, maxSize);
    if (jpeg.isEmpty()) {
        const QString temp = MakeTempFileName();
        try {
            if (pPicture->LoadPicture(m_pReference)) {
                pPicture->SavePictureAsJpeg(temp, 100, maxSize);
                CSimpleFile file;
                file.Open(temp, CSimpleFile::ModeBytes);
                const CArray<Byte8> bytes = file.ReadBytes(file.GetSize());
                jpeg = QByteArray(reinterpret_cast<const char*>(bytes.GetData()), bytes.GetCount());
                file.Close();
            }
        } catch (const CException&) {
            // A picture that cannot be converted is left out of the
            // document; the text around it is still written.
            jpeg.clear();
        }
        // Reached after a caught failure too, so neither the loaded picture nor the temporary file
        // stays behind.
        pPicture->FreePicture();
        RemoveFile(temp);
    }
    if (found != m_pictures.end()) {
        // With three uses counted, the first leaves two and stores the bytes; with one, nothing is
        // stored. An empty result is stored as well, and bMade keeps a picture that failed from
        // being tried again.
        if (--found->second.nUsesLeft > 0) {
            found->second.jpeg = jpeg;
            found->second.bMade = true;
        } else {
            m_pictures.erase(found);
        }
    }
    return jpeg;
}

void CLayoutRTFGenerator::VisitImage(CLayoutImage* pImage)
{
    CMultimedia* pPicture = pImage->GetPicture();
    if (m_pReference == nullptr || pPicture == nullptr)
        return;
    const int32_t w = pImage->m_nWidth;
    const int32_t h = pImage->m_nHeight;
    if (w <= 0 || h <= 0)
        return;
    if (m_bCollecting) {
        // Counted after the same checks as the writing pass makes, so that the count matches the
        // calls of GetPictureJpeg.
        ++m_pictures[{pPicture, uint32_t(w / 10), uint32_t(h / 10)}].nUsesLeft;
        return;
    }
    // The picture as a JPEG of at most a tenth of a pixel per twip. An empty
    // picture group would make readers drop what follows it.
    const QByteArray jpeg = GetPictureJpeg(pPicture, w, h);
    if (jpeg.isEmpty())
        return;
    Write("{\\pict \\jpegblip \\picw");
    // The size goes out twice: here in hundredths of a millimetre (1440 twips give 2540), and
    // below in twips as the size wanted on the page.
    WriteUInt(static_cast<uint32_t>(int64_t(w) * 254 / 144));
    Write(" \\pich");
    WriteUInt(static_cast<uint32_t>(int64_t(h) * 254 / 144));
    Write(" \\picwgoal");
    WriteUInt(static_cast<uint32_t>(w));
    Write(" \\pichgoal");
    WriteUInt(static_cast<uint32_t>(h));
    Write(" \n");
    WriteHex(jpeg);
    Write("}\\par\\fs1\n");
}

void CLayoutRTFGenerator::WriteMetafile(CLayoutCustomElement* pElement, int32_t w, int32_t h, int32_t frameWidth,
                                        int32_t frameHeight)
{
    QByteArray bits;
    {
        CWmfRecorderDC metafile(CRect(0, 0, frameWidth, frameHeight), m_pReference);
        metafile.SetBkMode(TRANSPARENT);
        // Declared after the metafile context, so it is destroyed before it.
        CFontFactory cache;
        // The bottom is negative because y grows upwards in the drawing, as in MM_TWIPS: the top
        // is 0 and the bottom -h.
        pElement->Draw(&metafile, &cache, CRect(0, 0, w, -h));
        bits = metafile.GetWinMetaFileBits();
    }
    // The 8 is the mapping mode MM_ANISOTROPIC, in which readers scale the picture to the frame
    // size that follows.
    Write("{\\pict \\wmetafile8 \\picw");
    WriteInt(frameWidth);
    Write(" \\pich");
    WriteInt(frameHeight);
    Write(" \n");
    WriteHex(bits);
    Write("}\\par\n");
}

void CLayoutRTFGenerator::VisitCustomElement(CLayoutCustomElement* pElement)
{
    if (m_bCollecting || m_pReference == nullptr)
        return;
    const int32_t w = pElement->m_nWidth;
    const int32_t h = pElement->m_nHeight;
    WriteMetafile(pElement, w, h, ToHimetric(w), ToHimetric(h));
}

void CLayoutRTFGenerator::VisitCustomPage(CLayoutCustomPage* pPage)
{
    if (m_bCollecting || m_pReference == nullptr)
        return;
    // The page area of A4 in the document's orientation.
    const int32_t paperWidth = m_bLandscape ? PaperHeight : PaperWidth;
    const int32_t paperHeight = m_bLandscape ? PaperWidth : PaperHeight;
    // In portrait with margins of 1000 twips all round, the area is 9905 by 14837 twips.
    const int32_t W = paperWidth - m_nLeftMargin - m_nRightMargin;
    const int32_t H = paperHeight - m_nTopMargin - m_nBottomMargin;
    // The frame is 100 units, one millimetre, taller than the area drawn into: 14837 twips give
    // 26170, written as 26270.
    WriteMetafile(pPage, W, H, ToHimetric(W), ToHimetric(H) + 100);
}

} // namespace Tolvhus
