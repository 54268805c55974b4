/*
 * Turns the raw tables of a font into metrics in design units and measures text with them.
 * CFontMeasurer gets the font for a LOGFONTW through FontOf, which tries a per-thread memory and
 * then the shared cache in CFontData::Get; a miss there reads the tables through QRawFont and
 * parses them. Measuring maps characters to glyphs and glyphs to advances, then scales by em size
 * over units per em. The GUI application must exist before a face is first asked for, because the
 * tables are read only when it does and the result stays cached.
 */
#include "platform/TextMeasure.h"

#include <QFont>
#include <QFontInfo>
#include <QGuiApplication>
#include <QMutex>
#include <QMutexLocker>
#include <QRawFont>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace Tolvhus::Platform {

namespace {

// Font tables are big-endian, so the byte at the lower offset is the high one. A read that does
// not fit returns 0, which lets the parsers read missing or short tables without checking each
// field first.
uint16_t U16(const QByteArray& b, qsizetype off)
{
    if (off < 0 || off + 2 > b.size())
        return 0;
    return static_cast<uint16_t>((static_cast<uint8_t>(b[off]) << 8) | static_cast<uint8_t>(b[off + 1]));
}

int16_t S16(const QByteArray& b, qsizetype off)
{
    return static_cast<int16_t>(U16(b, off));
}

// Built from two checked halves: when only the first two bytes are present, the low half reads as
// 0.
uint32_t U32(const QByteArray& b, qsizetype off)
{
    return (static_cast<uint32_t>(U16(b, off)) << 16) | U16(b, off + 2);
}

// Only these tables are kept by LoadFont, so a parser or a GetTable caller that needs another one
// finds it empty until its tag is added here.
const char* const kTables[] = {"head", "hhea", "hmtx", "cmap", "OS/2", "post", "maxp"};

int upemOrDefault(int upem)
{
    return (upem >= 16 && upem <= 16384) ? upem : 2048;
}

// The family bits as the system derives them: fixed pitch is modern; else
// the IBM font class (serif classes 1 to 5 and 7 roman, 8 sans serif swiss,
// 10 script, 12 symbolic decorative), else the PANOSE serif style of a
// Latin text face (11 to 15 sans serif).
uint8_t MakePitchAndFamily(const QByteArray& os2, bool fixedPitch)
{
    // TMPF_FIXED_PITCH is left out here and added on the last line for the proportional fonts,
    // since in Windows the bit means the opposite of its name.
    if (fixedPitch)
        return FF_MODERN;
    uint8_t family = FF_DONTCARE;
    const int fontClass = static_cast<uint8_t>(os2.size() > 30 ? os2[30] : 0);
    const int panoseFamily = os2.size() > 32 ? static_cast<uint8_t>(os2[32]) : 0;
    // The PANOSE bytes count only when no font class above them matched. With class 0, the pair 2
    // and 11 gives swiss and 2 and 5 gives roman, while 2 and 0 stays FF_DONTCARE.
    const int panoseSerif = os2.size() > 33 ? static_cast<uint8_t>(os2[33]) : 0;
    if ((fontClass >= 1 && fontClass <= 5) || fontClass == 7)
        family = FF_ROMAN;
    else if (fontClass == 8)
        family = FF_SWISS;
    else if (fontClass == 10)
        family = FF_SCRIPT;
    else if (fontClass == 12)
        family = FF_DECORATIVE;
    else if (panoseFamily == 2 && panoseSerif >= 11 && panoseSerif <= 15)
        family = FF_SWISS;
    else if (panoseFamily == 2 && panoseSerif >= 2)
        family = FF_ROMAN;
    else if (panoseFamily == 3)
        family = FF_SCRIPT;
    return static_cast<uint8_t>(family | TMPF_FIXED_PITCH);
}

// Without a GUI application or a valid raw font the table map stays empty, and FromTables still
// returns an object, filled with the fallback values of ParseTables. The caller therefore never
// gets null.
std::shared_ptr<CFontData> LoadFont(const QString& face, bool bold, bool italic)
{
    QHash<QByteArray, QByteArray> tables;
    QString family;
    QString style;
    if (QGuiApplication::instance() != nullptr) {
        QFont font(face);
        font.setWeight(bold ? QFont::Bold : QFont::Normal);
        font.setItalic(italic);
        // The size does not affect the result: the tables hold design units, and scaling happens
        // later in the measurer.
        font.setPixelSize(100);
        font.setKerning(false);
        // Keeps Qt from merging in other fonts for characters that this one lacks.
        font.setStyleStrategy(QFont::NoFontMerging);
        const QRawFont raw = QRawFont::fromFont(font);
        if (raw.isValid()) {
            family = raw.familyName();
            style = raw.styleName();
            for (const char* tag : kTables)
                tables.insert(QByteArray(tag), raw.fontTable(tag));
        }
    }
    auto data = CFontData::FromTables(tables, family, style);
    return data;
}

} // namespace

// The tables must be stored before ParseTables runs, because it reads them from m_tables.
std::shared_ptr<CFontData> CFontData::FromTables(const QHash<QByteArray, QByteArray>& tables,
                                                 const QString& family, const QString& style)
{
    auto data = std::make_shared<CFontData>();
    data->m_tables = tables;
    data->m_family = family;
    data->m_styleName = style;
    data->ParseTables();
    return data;
}

std::shared_ptr<const CFontData> CFontData::Get(const QString& face, bool bold, bool italic)
{
    static QMutex mutex;
    static QHash<QString, std::shared_ptr<const CFontData>> cache;
    // The separator and two flags follow the face, so bold upright Arial ends in \x01, 1, 0. The
    // face is compared with case, so two spellings of a name make two entries.
    const QString key = face + QLatin1Char('\x01') + QLatin1Char(bold ? '1' : '0') + QLatin1Char(italic ? '1' : '0');
    // The lock is held while the font loads. Threads that ask for the same new font thus load it
    // once and share one object, at the cost of making other look-ups wait.
    QMutexLocker lock(&mutex);
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return it.value();
    std::shared_ptr<const CFontData> data = LoadFont(face, bold, italic);
    cache.insert(key, data);
    return data;
}

// Fills every metric from the tables, with a fallback where a value would be unusable. The order
// matters: the units per em come first because later fallbacks are fractions of them, and the
// ascent and descent are checked only after both branches of the OS/2 test have had their chance
// to set them.
void CFontData::ParseTables()
{
    const QByteArray head = m_tables.value("head");
    const QByteArray hhea = m_tables.value("hhea");
    const QByteArray hmtx = m_tables.value("hmtx");
    const QByteArray os2 = m_tables.value("OS/2");
    const QByteArray post = m_tables.value("post");
    const QByteArray maxp = m_tables.value("maxp");

    const int upem = U16(head, 18);
    m_nUnitsPerEm = (upem >= 16 && upem <= 16384) ? upem : 2048;
    m_nHheaAscender = S16(hhea, 4);
    m_nHheaDescender = S16(hhea, 6);
    m_nLineGap = S16(hhea, 8);
    m_nMaxAdvance = U16(hhea, 10);
    // The last field read in this branch is the two-byte value at offset 76, hence 78 bytes. A
    // shorter table is ignored as a whole here, which leaves the style flags false and the
    // embedding bits 0.
    if (os2.size() >= 78) {
        m_nAvgWidth = S16(os2, 2);
        m_nWinAscent = U16(os2, 74);
        m_nWinDescent = U16(os2, 76);
        const uint16_t selection = U16(os2, 62);
        m_bItalic = (selection & 0x01) != 0;
        m_bBold = (selection & 0x20) != 0;
        m_nFsSelection = selection;
        m_nFsType = U16(os2, 8);
        m_nTypoAscender = S16(os2, 68);
        m_nTypoDescender = S16(os2, 70);
    } else {
        m_nWinAscent = m_nHheaAscender;
        // The hhea descender is negative below the baseline, while the Windows descent is a
        // positive distance: -434 becomes 434.
        m_nWinDescent = -m_nHheaDescender;
        m_nTypoAscender = m_nHheaAscender;
        m_nTypoDescender = m_nHheaDescender;
    }
    // Capital and x heights came with version 2 of the OS/2 table; older
    // fonts get the usual proportions of a Latin face.
    if (U16(os2, 0) >= 2 && os2.size() >= 90) {
        m_nXHeight = S16(os2, 86);
        m_nCapHeight = S16(os2, 88);
    } else {
        // For 2048 units per em this gives an x height of 1024 and a capital height of 1433.
        m_nXHeight = upemOrDefault(upem) / 2;
        m_nCapHeight = upemOrDefault(upem) * 7 / 10;
    }
    for (int i = 0; i < 4; ++i)
        m_box[i] = S16(head, 36 + i * 2);
    // The italic angle is a 16.16 fixed-point number of degrees.
    const int32_t angle = static_cast<int32_t>(U32(post, 4));
    // Widened to 64 bits so that the multiplication cannot overflow. An angle of -12.5 degrees is
    // stored as -819200 and becomes -125.
    m_nItalicAngle = static_cast<int>(static_cast<int64_t>(angle) * 10 / 65536);
    m_bFixedPitch = U32(post, 12) != 0;
    m_nPitchAndFamily = MakePitchAndFamily(os2, m_bFixedPitch);
    // GetEmSize divides by this sum, so it must be positive. With 1000 units per em the fallback
    // is 800 and 200.
    if (m_nWinAscent + m_nWinDescent <= 0) {
        m_nWinAscent = m_nUnitsPerEm * 4 / 5;
        m_nWinDescent = m_nUnitsPerEm / 5;
    }
    m_nUnderlinePosition = S16(post, 8);
    m_nUnderlineThickness = S16(post, 10);
    if (m_nUnderlineThickness <= 0)
        m_nUnderlineThickness = m_nUnitsPerEm / 20;

    const int numGlyphs = U16(maxp, 4);
    const int numH = U16(hhea, 34);
    // Takes the larger of the two counts, so that neither a missing maxp table nor a short glyph
    // count drops advances that hmtx has.
    m_advances.assign(static_cast<size_t>(std::max(numGlyphs, numH)), 0);
    uint16_t last = 0;
    for (int g = 0; g < static_cast<int>(m_advances.size()); ++g) {
        // Each full hmtx record is four bytes, of which the first two are the advance. Glyphs
        // after the last record repeat its advance: with three records of 500, 600 and 700, glyph
        // 5 gets 700. A table that ends early is treated the same way.
        if (g < numH && static_cast<qsizetype>(g) * 4 + 2 <= hmtx.size())
            last = U16(hmtx, static_cast<qsizetype>(g) * 4);
        m_advances[static_cast<size_t>(g)] = last;
    }
    // Without a usable average, the advance of glyph 0 serves.
    if (m_nAvgWidth <= 0 && !m_advances.empty())
        m_nAvgWidth = m_advances[0];
    ParseCmap(m_tables.value("cmap"));
}

// Expands the character map into a flat array for the characters up to U+FFFF, so that most
// look-ups are a single index, and keeps only the groups that reach beyond it as ranges. With no
// usable subtable, every character maps to glyph 0.
void CFontData::ParseCmap(const QByteArray& cmap)
{
    m_bmpGlyphs.assign(65536, 0);
    m_groups.clear();
    const int n = U16(cmap, 2);
    qsizetype off4 = -1;
    qsizetype off12 = -1;
    for (int i = 0; i < n; ++i) {
        const qsizetype rec = 4 + static_cast<qsizetype>(i) * 8;
        const uint16_t platform = U16(cmap, rec);
        const uint16_t encoding = U16(cmap, rec + 2);
        const qsizetype off = U32(cmap, rec + 4);
        // Offsets count from the start of the cmap table. Records past its end read as offset 0
        // and are skipped here too.
        if (off <= 0 || off >= cmap.size())
            continue;
        const uint16_t format = U16(cmap, off);
        const bool unicode = platform == 0 || (platform == 3 && (encoding == 1 || encoding == 10));
        if (!unicode)
            continue;
        // The first Unicode subtable of each format wins. Format 12 is preferred below because
        // format 4 cannot express characters beyond U+FFFF.
        if (format == 4 && off4 < 0)
            off4 = off;
        else if (format == 12 && off12 < 0)
            off12 = off;
    }
    if (off12 >= 0) {
        const uint32_t groups = U32(cmap, off12 + 12);
        for (uint32_t g = 0; g < groups; ++g) {
            const qsizetype p = off12 + 16 + static_cast<qsizetype>(g) * 12;
            // The group count comes from the font, so the loop ends where the data does.
            if (p + 12 > cmap.size())
                break;
            Group gr{U32(cmap, p), U32(cmap, p + 4), U32(cmap, p + 8)};
            if (gr.last < gr.first)
                continue;
            // Characters in a group map to consecutive glyphs: a group from 0x41 with glyph 36
            // gives 0x43 glyph 38. The cap at 0xFFFF keeps the index inside the array.
            for (uint32_t c = gr.first; c <= std::min<uint32_t>(gr.last, 0xFFFF); ++c)
                m_bmpGlyphs[c] = static_cast<uint16_t>(gr.glyph + (c - gr.first));
            // A group that crosses the border is stored whole, with its original first character,
            // so that the offsets in GetGlyphIndex stay right.
            if (gr.last > 0xFFFF)
                m_groups.push_back(gr);
        }
        return;
    }
    if (off4 >= 0) {
        // The table stores twice the segment count.
        const int segCount = U16(cmap, off4 + 6) / 2;
        const qsizetype ends = off4 + 14;
        // The extra 2 skips a padding word between the end codes and the start codes.
        const qsizetype starts = ends + segCount * 2 + 2;
        const qsizetype deltas = starts + segCount * 2;
        const qsizetype ranges = deltas + segCount * 2;
        for (int s = 0; s < segCount; ++s) {
            const uint32_t end = U16(cmap, ends + s * 2);
            const uint32_t start = U16(cmap, starts + s * 2);
            const uint16_t delta = U16(cmap, deltas + s * 2);
            const uint16_t range = U16(cmap, ranges + s * 2);
            if (end < start)
                continue;
            for (uint32_t c = start; c <= end && c <= 0xFFFF; ++c) {
                uint16_t glyph = 0;
                if (range == 0) {
                    // The sum wraps at 65536, which is how the delta expresses a step backwards:
                    // 0x41 with delta 0xFFE2 gives glyph 35.
                    glyph = static_cast<uint16_t>(c + delta);
                } else {
                    // The range offset counts from its own place in the array. For the third of
                    // three segments with range 2, the first character is read at ranges + 6, just
                    // behind the array, and the next one at ranges + 8.
                    const qsizetype addr = ranges + s * 2 + range + static_cast<qsizetype>(c - start) * 2;
                    glyph = U16(cmap, addr);
                    // Glyph 0 means missing and must stay 0, so the delta is not added to it.
                    if (glyph != 0)
                        glyph = static_cast<uint16_t>(glyph + delta);
                }
                m_bmpGlyphs[c] = glyph;
            }
        }
    }
}

// Characters up to U+FFFF are one array access; the rest search the groups in order, and the first
// match counts.
uint16_t CFontData::GetGlyphIndex(char32_t c) const
{
    if (c <= 0xFFFF)
        return c < m_bmpGlyphs.size() ? m_bmpGlyphs[c] : 0;
    for (const Group& g : m_groups)
        if (c >= g.first && c <= g.last)
            return static_cast<uint16_t>(g.glyph + (c - g.first));
    return 0;
}

int CFontData::GetGlyphAdvance(uint16_t glyph) const
{
    return glyph < m_advances.size() ? m_advances[glyph] : 0;
}

// Works on whole characters, so a surrogate pair adds one advance. A surrogate without its partner
// is looked up as it stands, and a character that the font lacks adds the advance of glyph 0.
int64_t CFontData::GetTextAdvance(QStringView text) const
{
    int64_t sum = 0;
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        sum += GetGlyphAdvance(GetGlyphIndex(c));
    }
    return sum;
}

bool CFontData::ForbidsEmbedding() const
{
    // Installable (0), editable (8) and preview-and-print (4) fonts may be
    // embedded; a restricted licence (2) without those may not, nor a font
    // that allows bitmaps only (0x200).
    if ((m_nFsType & 0x0200) != 0)
        return true;
    // The other two permissions override the restriction: a value of 2 forbids embedding, while 6
    // allows it.
    return (m_nFsType & 0x000E) == 0x0002;
}

OUTLINETEXTMETRICW CFontData::GetOutlineMetrics(double emSize, const LOGFONTW& lf) const
{
    const double scale = emSize / m_nUnitsPerEm;
    auto sc = [scale](int v) { return static_cast<int32_t>(std::lround(v * scale)); };
    OUTLINETEXTMETRICW otm;
    TEXTMETRICW& tm = otm.otmTextMetrics;
    tm.tmAscent = sc(m_nWinAscent);
    tm.tmDescent = sc(m_nWinDescent);
    // The height is the sum of the rounded parts, so that ascent and descent always add up to it.
    // At an em of 12 with 1854 and 434 of 2048 units, they round to 11 and 3, which gives 14,
    // although the exact sum of 13.4 would round to 13.
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    tm.tmAveCharWidth = sc(m_nAvgWidth);
    tm.tmMaxCharWidth = sc(m_nMaxAdvance);
    tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    tm.tmPitchAndFamily = m_nPitchAndFamily;
    otm.otmfsType = ForbidsEmbedding() ? 1u : 0u;
    otm.otmfsSelection = m_nFsSelection;
    otm.otmEMSquare = static_cast<uint32_t>(m_nUnitsPerEm);
    otm.otmAscent = sc(m_nTypoAscender);
    otm.otmDescent = sc(m_nTypoDescender);
    // Clamped before the cast, because a negative height would become a huge unsigned number.
    otm.otmsCapEmHeight = static_cast<uint32_t>(std::max(0, sc(m_nCapHeight)));
    otm.otmsXHeight = static_cast<uint32_t>(std::max(0, sc(m_nXHeight)));
    // m_box holds yMin before yMax, and the font's y axis points up, so the indices are swapped to
    // put yMax at the top.
    otm.otmrcFontBox = CRect(sc(m_box[0]), sc(m_box[3]), sc(m_box[2]), sc(m_box[1]));
    otm.otmItalicAngle = m_nItalicAngle;
    otm.otmsUnderscoreSize = sc(m_nUnderlineThickness);
    otm.otmsUnderscorePosition = sc(m_nUnderlinePosition);
    return otm;
}

QByteArray CFontData::GetTable(const char tag[4]) const
{
    // The length is given because the tag need not end in a null character.
    return m_tables.value(QByteArray(tag, 4));
}

const CFontMeasurer& CFontMeasurer::Instance()
{
    static const CFontMeasurer instance;
    return instance;
}

std::shared_ptr<const CFontData> CFontMeasurer::FontOf(const LOGFONTW& lf)
{
    // Text is measured run after run in the same font: the last font found
    // on this thread is kept with its face, weight and slant, so that a
    // repeated question skips the shared cache's key, lock and look-up (the
    // cache keeps every font it found, so the answer cannot change).
    struct Last {
        char16_t face[LF_FACESIZE] = {};
        bool bold = false;
        bool italic = false;
        std::shared_ptr<const CFontData> font;
    };
    thread_local Last last;
    // Only two weights are ever loaded: 600 and above measure as bold, and anything lower, 0
    // included, as normal.
    const bool bold = lf.lfWeight >= 600;
    const bool italic = lf.lfItalic != 0;
    if (last.font && last.bold == bold && last.italic == italic
        && std::memcmp(last.face, lf.lfFaceName, sizeof(last.face)) == 0)
        return last.font;
    std::shared_ptr<const CFontData> font = CFontData::Get(lf.GetFaceName(), bold, italic);
    std::memcpy(last.face, lf.lfFaceName, sizeof(last.face));
    last.bold = bold;
    last.italic = italic;
    last.font = font;
    return font;
}

// A negative height is the em itself, so -16 gives 16. A positive one is the cell: 16 with 2048
// units per em and a cell of 1854 + 434 gives 16 * 2048 / 2288, about 14.3. Zero counts as a cell
// of 16. The division relies on ParseTables having made the cell positive.
double CFontMeasurer::GetEmSize(const LOGFONTW& lf, const CFontData& font)
{
    const double cell = font.GetWinAscent() + font.GetWinDescent();
    if (lf.lfHeight < 0)
        return -static_cast<double>(lf.lfHeight);
    const double height = lf.lfHeight > 0 ? lf.lfHeight : 16.0;
    return height * font.GetUnitsPerEm() / cell;
}

CSize CFontMeasurer::GetTextExtent(const LOGFONTW& lf, QStringView text) const
{
    const auto font = FontOf(lf);
    const double scale = GetEmSize(lf, *font) / font->GetUnitsPerEm();
    const TEXTMETRICW tm = GetTextMetrics(lf);
    const double width = static_cast<double>(font->GetTextAdvance(text)) * scale;
    // Rounded once, after summing: three advances of 5.4 give 16, not the 15 of separately rounded
    // ones. Empty text has width 0 but the full line height.
    return CSize(static_cast<int32_t>(std::llround(width)), tm.tmHeight);
}

TEXTMETRICW CFontMeasurer::GetTextMetrics(const LOGFONTW& lf) const
{
    const auto font = FontOf(lf);
    const double em = GetEmSize(lf, *font);
    const double scale = em / font->GetUnitsPerEm();
    TEXTMETRICW tm;
    tm.tmAscent = static_cast<int32_t>(std::llround(font->GetWinAscent() * scale));
    tm.tmDescent = static_cast<int32_t>(std::llround(font->GetWinDescent() * scale));
    tm.tmHeight = tm.tmAscent + tm.tmDescent;
    // The part of the cell that exceeds the em. For the positive height of 16 in the GetEmSize
    // example, the cell is 16 and the em rounds to 14, which leaves 2.
    tm.tmInternalLeading = std::max<int32_t>(0, tm.tmHeight - static_cast<int32_t>(std::llround(em)));
    const int hheaHeight = font->GetHheaAscender() - font->GetHheaDescender() + font->GetLineGap();
    const int winHeight = font->GetWinAscent() + font->GetWinDescent();
    // Only what the hhea line spacing adds beyond the Windows cell counts, and never less than 0:
    // 1854 + 434 + 67 against 2288 leaves 67 design units to scale.
    tm.tmExternalLeading = static_cast<int32_t>(std::llround(std::max(0, hheaHeight - winHeight) * scale));
    tm.tmAveCharWidth = static_cast<int32_t>(std::llround(font->GetAverageWidth() * scale));
    tm.tmMaxCharWidth = static_cast<int32_t>(std::llround(font->GetMaxAdvance() * scale));
    tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    tm.tmPitchAndFamily = font->GetPitchAndFamily();
    return tm;
}

// Takes the difference between the extents of successive prefixes, so the advances sum exactly to
// the width of the whole text. Prefix widths of 5, 11 and 16 give 5, 6 and 5. It measures once per
// unit, which is why CFontMeasurer overrides it with a single pass.
std::vector<double> ITextMeasurer::GetCharAdvances(const LOGFONTW& lf, QStringView text) const
{
    std::vector<double> advances;
    advances.reserve(static_cast<size_t>(text.size()));
    int32_t before = 0;
    for (qsizetype i = 1; i <= text.size(); ++i) {
        const int32_t now = GetTextExtent(lf, text.left(i)).cx;
        advances.push_back(now - before);
        before = now;
    }
    return advances;
}

std::vector<double> CFontMeasurer::GetCharAdvances(const LOGFONTW& lf, QStringView text) const
{
    const auto font = FontOf(lf);
    const double scale = GetEmSize(lf, *font) / font->GetUnitsPerEm();
    // Starts at 0 throughout, so the second unit of a surrogate pair needs no write of its own.
    std::vector<double> advances(static_cast<size_t>(text.size()), 0.0);
    const qsizetype n = text.size();
    for (qsizetype i = 0; i < n; ++i) {
        char32_t c = text[i].unicode();
        const qsizetype at = i;
        if (QChar::isHighSurrogate(c) && i + 1 < n && text[i + 1].isLowSurrogate()) {
            c = QChar::surrogateToUcs4(text[i], text[i + 1]);
            ++i;
        }
        // Left unrounded, so that the sum agrees with the width GetTextExtent rounds. The advance
        // goes to the pair's first unit, since i has already moved on.
        advances[static_cast<size_t>(at)] = font->GetGlyphAdvance(font->GetGlyphIndex(c)) * scale;
    }
    return advances;
}

CSize CFixedMeasurer::GetTextExtent(const LOGFONTW& lf, QStringView text) const
{
    // The same rule as for tmAveCharWidth below, and the two must stay equal. The halving drops a
    // remainder: a height of -13 gives 6.
    const int cx = m_cxChar > 0 ? m_cxChar : std::abs(lf.lfHeight) / 2;
    return CSize(static_cast<int32_t>(text.size()) * cx, GetTextMetrics(lf).tmHeight);
}

TEXTMETRICW CFixedMeasurer::GetTextMetrics(const LOGFONTW& lf) const
{
    TEXTMETRICW tm;
    tm.tmHeight = m_cyLine > 0 ? m_cyLine : std::abs(lf.lfHeight);
    tm.tmAscent = tm.tmHeight * 4 / 5;
    // The descent takes the remainder, so the two always add up to the height: 16 splits into 12
    // and 4.
    tm.tmDescent = tm.tmHeight - tm.tmAscent;
    tm.tmAveCharWidth = m_cxChar > 0 ? m_cxChar : std::abs(lf.lfHeight) / 2;
    tm.tmMaxCharWidth = tm.tmAveCharWidth;
    tm.tmWeight = lf.lfWeight == 0 ? FW_NORMAL : lf.lfWeight;
    tm.tmItalic = lf.lfItalic;
    tm.tmUnderlined = lf.lfUnderline;
    return tm;
}

} // namespace Tolvhus::Platform
