// The font side of the PDF writer: every distinct font (face, weight, italic)
// becomes a Type 0 font with the Identity-H encoding over a CID TrueType
// font whose CIDs are the glyph indices; text is written as glyph indices,
// and Close embeds each font program whole with its widths, descriptor and
// a ToUnicode map of the characters drawn.
#include "layout/PDFFile.h"

#include "foundation/Exception.h"
#include "layout/Ascii85.h"
#include "platform/DC.h"
#include "platform/TextMeasure.h"

#include <cmath>
#include <cstdio>
#include <cstring>

namespace Tolvhus {

namespace {

// One slot for each value a 16-bit glyph index can take. The loops that fill and read the slots
// stop short of 0xFFFF, so the last one stays unused.
constexpr uint32_t GlyphSlots = 65536;

// Size is not compared, so one font object serves text of every size, which DrawText gives with
// each Tf. The whole name array is compared, units after the terminator included.
bool SameFont(const LOGFONTW& a, const LOGFONTW& b)
{
    return std::memcmp(a.lfFaceName, b.lfFaceName, sizeof(a.lfFaceName)) == 0 && a.lfWeight == b.lfWeight
           && a.lfItalic == b.lfItalic;
}

bool IsRegularNameByte(uint8_t b)
{
    // The range test also keeps zero away from strchr, which would find it as the string's
    // terminator. The number sign is in the list because it starts an escape in a PDF name.
    if (b < 0x21 || b > 0x7E)
        return false;
    return std::strchr("()<>[]{}/%#", b) == nullptr;
}

} // namespace

// Writes only the low byte of each unit, with blanks dropped and other bytes escaped as needed:
// "Arial (X)" becomes "Arial#28X#29". A face name that fills the array has no terminator, hence
// the bound on the loop.
QByteArray CPDFFile::MakeFontName(const LOGFONTW& logFont)
{
    QByteArray name;
    for (int i = 0; i < LF_FACESIZE && logFont.lfFaceName[i] != 0; ++i) {
        const char16_t c = logFont.lfFaceName[i];
        if (c == u' ')
            continue;
        const uint8_t b = static_cast<uint8_t>(c & 0xFF);
        if (IsRegularNameByte(b)) {
            name += static_cast<char>(b);
        } else {
            // A byte a name may not hold as it is goes in #XX form.
            char hex[4];
            std::snprintf(hex, sizeof(hex), "#%02X", b);
            name += hex;
        }
    }
    return name;
}

void CPDFFile::SelectFont(CDC* dc, const LOGFONTW& logFont)
{
    uint32_t found = static_cast<uint32_t>(m_fonts.size());
    for (size_t i = 0; i < m_fonts.size(); ++i) {
        if (SameFont(m_fonts[i]->m_logFont, logFont)) {
            found = static_cast<uint32_t>(i);
            break;
        }
    }
    // A new font reserves its six object numbers now, so that they can be referred to before Close
    // writes the objects. Each number must get an object later, even when the font turns out to be
    // unusable. The index doubles as the position in m_fonts and as the number in the /F name.
    if (found == m_fonts.size()) {
        auto font = std::make_unique<FontType>();
        font->m_nIndex = found;
        font->m_nType0Object = Reserve();
        font->m_nCIDFontObject = Reserve();
        font->m_nDescriptorObject = Reserve();
        font->m_nWidthsObject = Reserve();
        font->m_nFontFileObject = Reserve();
        font->m_nToUnicodeObject = Reserve();
        font->m_logFont = logFont;
        // make_unique zeroes the array, and zero is what marks a glyph as not drawn.
        font->m_characters = std::make_unique<char32_t[]>(GlyphSlots);
        m_fonts.push_back(std::move(font));
    }
    m_nCurrentFont = found;
    // Dropping the old metrics first means that a failed query leaves none, and DrawText then
    // writes nothing instead of using those of the previous font.
    m_pMetrics.reset();
    OUTLINETEXTMETRICW otm;
    if (dc != nullptr && dc->GetOutlineTextMetrics(&otm))
        m_pMetrics = std::make_unique<OUTLINETEXTMETRICW>(otm);
}

// Needs a successful SelectFont beforehand. Each character becomes four hex digits, so glyph 36 is
// written as 0024, and under Identity-H with an identity CID map that number picks the glyph
// directly.
void CPDFFile::DrawText(CDC* dc, int32_t x, int32_t y, uint32_t size, const char16_t* text, uint32_t count)
{
    if (text == nullptr || count == 0 || !m_pMetrics || dc == nullptr || m_nCurrentFont >= m_fonts.size())
        return;
    CheckPage();
    const auto data = dc->GetCurrentFontData();
    if (!data)
        return;
    FontType& font = *m_fonts[m_nCurrentFont];
    QByteArray glyphs;
    glyphs.reserve(static_cast<qsizetype>(count) * 4 + 8);
    glyphs += '<';
    char hex[8];
    for (uint32_t i = 0; i < count; ++i) {
        // One glyph per character, as the font's character map gives it; a
        // surrogate pair is one character. A lone surrogate, and a character
        // beyond the basic plane that the font lacks, draw U+FFFD.
        char32_t c = text[i];
        if (QChar::isHighSurrogate(c) && i + 1 < count && QChar::isLowSurrogate(text[i + 1])) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        } else if (QChar::isSurrogate(c))
            c = 0xFFFD;
        uint16_t g = data->GetGlyphIndex(c);
        // Only characters beyond the basic plane are replaced. One from the basic plane that the
        // font lacks keeps its value and draws glyph 0.
        if (g == 0 && c > 0xFFFF) {
            c = 0xFFFD;
            g = data->GetGlyphIndex(c);
        }
        // Marks the glyph as used for the widths and the ToUnicode map. If two characters share a
        // glyph, the later one is what text extraction returns.
        if (g < 0xFFFF)
            font.m_characters[g] = c;
        std::snprintf(hex, sizeof(hex), "%04X", g);
        glyphs.append(hex, 4);
    }
    glyphs += "> Tj";
    Line("BT");
    Linef("/F%u %u Tf", font.m_nIndex, size);
    // Td sets the baseline, which is taken to lie one font size below the top: with y 700 and size
    // 12 it is at 688.
    Linef("%d %d Td", x, y - static_cast<int32_t>(size));
    Line(glyphs);
    Line("ET");

    if (m_pMetrics->otmTextMetrics.tmUnderlined != 0) {
        const int mode = dc->GetMapMode();
        const int32_t extent = dc->GetTextExtent(QStringView(text, count)).cx;
        int32_t width = 0;
        int32_t thickness = m_pMetrics->otmsUnderscoreSize;
        int32_t position = m_pMetrics->otmsUnderscorePosition;
        if (mode == MM_TEXT) {
            width = extent;
        } else if (mode == MM_TWIPS) {
            // Twips are twentieths of a point, so an extent of 2400 becomes a width of 120.
            width = extent / 20;
            thickness /= 20;
            position /= 20;
        }
        // The integer division can bring a thin line down to nothing: 15 twips give 0 points,
        // which is raised to 1.
        if (thickness == 0)
            thickness = 1;
        // The rectangle's top edge lies at the underscore position relative to the baseline, and
        // the thickness extends downwards from there. It is filled with the colour in force, the
        // same one as the text.
        Rectangle(x, y - static_cast<int32_t>(size) + position - thickness, width, thickness);
        Line("f");
    }
}

void CPDFFile::DrawText(CDC* dc, int32_t x, int32_t y, uint32_t size, const QString& text)
{
    // The count is in UTF-16 units, not characters; the other overload joins the surrogate pairs.
    DrawText(dc, x, y, size, reinterpret_cast<const char16_t*>(text.utf16()), static_cast<uint32_t>(text.size()));
}

void CPDFFile::DrawLinkText(CDC* dc, int32_t x, int32_t y, uint32_t size, const QString& text)
{
    CheckPage();
    // The colour is written directly, without SetFillColor, so the remembered fill colour does not
    // change. The q and Q pair makes that correct by restoring the real colour afterwards. The
    // annotation itself is not made here; that is AddLink's work.
    Line("q");
    Line("0 0 0.93 rg");
    DrawText(dc, x, y, size, text);
    Line("Q");
}

void CPDFFile::DrawClippedText(CDC* dc, int32_t x, int32_t y, uint32_t clipWidth, uint32_t size,
                               const QString& text)
{
    CheckPage();
    Line("q");
    // The clip spans the full page height, so it cuts the text only at the sides. W n sets it
    // without painting the rectangle, and Q lifts it again, since a clip can otherwise only
    // shrink.
    Linef("%d 0 %u %u re W n", x, clipWidth, m_nPageHeight);
    DrawText(dc, x, y, size, text);
    Line("Q");
}

// Font objects ----------------------------------------------------------------

void CPDFFile::WriteFonts(bool& fontNotEmbedded)
{
    // WriteFont only ever sets the flag to true, so one font that was not embedded is enough and
    // later fonts do not clear it.
    for (auto& font : m_fonts)
        WriteFont(*font, fontNotEmbedded);
}

void CPDFFile::WriteEmptyFont(const FontType& font)
{
    // Every reserved number holds an object, so the cross-reference table
    // stays valid for a font that cannot be made any more.
    const uint32_t objects[] = {font.m_nType0Object, font.m_nCIDFontObject, font.m_nDescriptorObject,
                                font.m_nWidthsObject, font.m_nToUnicodeObject, font.m_nFontFileObject};
    const char* const labels[] = {"Base Font Object", "Descendant Font Object", "Font Descriptor Object",
                                  "Glyph Widths Object", "ToUnicode Object", "Font File 2 Object"};
    // The two arrays run in parallel, so a change of order in one needs the same change in the
    // other.
    for (int i = 0; i < 6; ++i) {
        BeginObject(objects[i], labels[i]);
        Line("<<");
        Line(">>");
        EndObject();
    }
}

void CPDFFile::WriteFont(FontType& font, bool& fontNotEmbedded)
{
    const auto data = Platform::CFontMeasurer::FontOf(font.m_logFont);
    if (!data || !data->HasTables()) {
        WriteEmptyFont(font);
        fontNotEmbedded = true;
        return;
    }
    // Metrics and widths at an em of 1000 units.
    LOGFONTW lf = font.m_logFont;
    // By the Windows convention a negative height means the em height rather than the cell height.
    lf.lfHeight = -1000;
    const OUTLINETEXTMETRICW otm = data->GetOutlineMetrics(1000.0, lf);

    QByteArray program;
    if ((otm.otmfsType & 1) == 0)
        program = data->GetFontProgram();
    QByteArray encoded;
    if (!program.isEmpty()) {
        // The buffer gets its full computed size first, is filled in place and is then cut to the
        // bytes written. A failed encoding empties it, and the font then counts as not embedded.
        encoded.resize(static_cast<qsizetype>(Ascii85EncodedSize(static_cast<uint32_t>(program.size()))));
        uint32_t written = 0;
        if (Ascii85Encode(reinterpret_cast<const uint8_t*>(program.constData()),
                          static_cast<uint32_t>(program.size()), reinterpret_cast<uint8_t*>(encoded.data()),
                          static_cast<uint32_t>(encoded.size()), written))
            encoded.truncate(written);
        else
            encoded.clear();
    }
    const bool embedded = !encoded.isEmpty();
    if (!embedded)
        fontNotEmbedded = true;

    // The same name goes into both font dictionaries and the descriptor, where the three must
    // agree.
    const QByteArray name = MakeFontName(font.m_logFont);

    BeginObject(font.m_nType0Object, "Base Font Object");
    Line("<<");
    Line("  /Type /Font");
    Line("  /Subtype /Type0");
    Linef("  /Name /F%u", font.m_nIndex);
    Line("  /BaseFont /" + name);
    Linef("  /DescendantFonts [%u 0 R]", font.m_nCIDFontObject);
    Line("  /Encoding /Identity-H");
    Linef("  /ToUnicode %u 0 R", font.m_nToUnicodeObject);
    Line(">>");
    EndObject();

    BeginObject(font.m_nCIDFontObject, "Descendant Font Object");
    Line("<<");
    Line("  /Type /Font");
    Line("  /Subtype /CIDFontType2");
    Line("  /BaseFont /" + name);
    Line("  /CIDSystemInfo <</Registry(Adobe) /Ordering(Identity) /Supplement 0>>");
    Linef("  /FontDescriptor %u 0 R", font.m_nDescriptorObject);
    Line("  /CIDToGIDMap /Identity");
    Line("  /DW 100");
    Linef("  /W %u 0 R", font.m_nWidthsObject);
    Line(">>");
    EndObject();

    // Starts as nonsymbolic (32).
    uint32_t flags = 32;
    // The Windows bit is named the wrong way round: when it is set the pitch is variable, so a
    // clear bit means fixed pitch.
    if ((otm.otmTextMetrics.tmPitchAndFamily & TMPF_FIXED_PITCH) == 0)
        flags += 1;
    if ((otm.otmTextMetrics.tmPitchAndFamily & 0x10) != 0)
        flags += 2;
    if ((otm.otmfsSelection & 1) != 0)
        flags += 64;
    BeginObject(font.m_nDescriptorObject, "Font Descriptor Object");
    Line("<<");
    Line("  /Type /FontDescriptor");
    Linef("  /Ascent %i", otm.otmAscent);
    Linef("  /CapHeight %u", otm.otmsCapEmHeight);
    Linef("  /Descent %i", otm.otmDescent);
    Linef("  /Flags %u", flags);
    Linef("  /FontBBox [%i %i %i %i]", otm.otmrcFontBox.left, otm.otmrcFontBox.bottom, otm.otmrcFontBox.right,
          otm.otmrcFontBox.top);
    Line("  /FontName /" + name);
    // Windows gives the angle in tenths of a degree, PDF wants degrees: -120 becomes -12.
    Linef("  /ItalicAngle %i", otm.otmItalicAngle / 10);
    Line("  /StemV 0");
    Linef("  /XHeight %u", otm.otmsXHeight);
    if (embedded)
        Linef("  /FontFile2 %u 0 R", font.m_nFontFileObject);
    Line(">>");
    EndObject();

    // Widths of the glyphs used, in runs of consecutive indices.
    const double scale = 1000.0 / data->GetUnitsPerEm();
    QByteArray widths = "[";
    uint32_t used = 0;
    for (uint32_t g = 0; g < 0xFFFF; ++g) {
        if (font.m_characters[g] == 0)
            continue;
        widths += QByteArray::number(g) + '[';
        // The inner loop moves g itself. Glyphs 36, 37 and 40 give 36[w w]40[w], where w is a
        // width. It stops on an unused slot, so the outer loop's increment skips nothing that was
        // drawn.
        for (bool first = true; g < 0xFFFF && font.m_characters[g] != 0; ++g, first = false) {
            if (!first)
                widths += ' ';
            widths += QByteArray::number(static_cast<int>(std::lround(data->GetGlyphAdvance(static_cast<uint16_t>(g)) * scale)));
            ++used;
        }
        widths += ']';
    }
    widths += ']';
    BeginObject(font.m_nWidthsObject, "Glyph Widths Object");
    Line(widths);
    EndObject();

    // The length is known only once the stream is out, so it gets an object of its own, written
    // right after.
    const uint32_t lengthObject = Reserve();
    BeginObject(font.m_nToUnicodeObject, "ToUnicode Object");
    Line("<<");
    Linef("  /Length %u 0 R", lengthObject);
    Line(">>");
    Line("stream");
    const uint32_t start = Offset();
    Line("/CIDInit /ProcSet findresource begin");
    Line("10 dict begin");
    Line("begincmap");
    Line("/CIDSystemInfo <</Registry(Adobe) /Ordering(UCS) /Supplement 0>> def");
    Line("/CMapName /Adobe-Identity-UCS def");
    Line("/CMapType 2 def");
    Line("1 begincodespacerange");
    Line("<0000> <FFFF>");
    Line("endcodespacerange");
    Linef("%u beginbfchar", used);
    // Maps glyph indices back to characters for searching and copying. U+1F600 is written as
    // D83DDE00.
    for (uint32_t g = 0; g < 0xFFFF; ++g)
        if (const char32_t c = font.m_characters[g]; c > 0xFFFF)
            // UTF-16 big-endian: the surrogate pair.
            Linef("<%04X><%04X%04X>", g, static_cast<unsigned>(QChar::highSurrogate(c)),
                  static_cast<unsigned>(QChar::lowSurrogate(c)));
        else if (c != 0)
            Linef("<%04X><%04X>", g, static_cast<unsigned>(c));
    Line("endbfchar");
    Line("endcmap");
    Line("CMapName currentdict /CMap defineresource pop");
    Line("end");
    // The last two bytes before endstream are not counted as stream data.
    const uint32_t length = Offset() - start - 2;
    Line("endstream");
    EndObject();
    WriteLengthObject(lengthObject, length, "ToUnicode Length Object");

    BeginObject(font.m_nFontFileObject, "Font File 2 Object");
    Line("<<");
    if (embedded) {
        Line("  /Filter /ASCII85Decode");
        // Here the encoded size is known in advance and stands directly in the dictionary. Length1
        // is the size after decoding.
        Linef("  /Length %u", static_cast<uint32_t>(encoded.size()));
        Linef("  /Length1 %u", static_cast<uint32_t>(program.size()));
        Line(">>");
        Line("stream");
        Line(encoded);
        Line("endstream");
    } else {
        // Without a program the reserved number still gets an object, an empty dictionary that the
        // descriptor does not refer to.
        Line(">>");
    }
    EndObject();
}

} // namespace Tolvhus
