// Text measurement that does not depend on the device: every width and
// height comes from the fonts' own tables (advance widths, ascent and
// descent in design units, scaled without hinting), so the same text measures
// the same on the screen, a printer, a picture and in PDF, on any thread.
#pragma once

#include "platform/Gdi.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tolvhus::Platform {

// 2 when the installed family comes as OpenType with CFF outlines (a file
// of it is one), 1 for the other installed families, 0 for a name that no
// font file carries (an alias such as "Sans Serif", an unknown family).
int GetFamilyOutlineKind(const QString& family);

// The metrics of one font file (a face in one weight and slant), read once
// and never changed afterwards, so any thread may read them.
class CFontData {
public:
    // The font that the face, weight and slant resolve to (fontconfig maps
    // Arial, Times New Roman and Courier New to their metric twins). Never
    // null: a face that cannot be found resolves to the system's fallback,
    // and a font without usable tables measures every character as empty.
    static std::shared_ptr<const CFontData> Get(const QString& face, bool bold, bool italic);

    const QString& GetFamily() const { return m_family; }
    const QString& GetStyleName() const { return m_styleName; }
    int GetUnitsPerEm() const { return m_nUnitsPerEm; }
    int GetWinAscent() const { return m_nWinAscent; }
    int GetWinDescent() const { return m_nWinDescent; }
    int GetLineGap() const { return m_nLineGap; }
    int GetHheaAscender() const { return m_nHheaAscender; }
    int GetHheaDescender() const { return m_nHheaDescender; }
    int GetAverageWidth() const { return m_nAvgWidth; }
    int GetMaxAdvance() const { return m_nMaxAdvance; }
    int GetUnderlinePosition() const { return m_nUnderlinePosition; }
    int GetUnderlineThickness() const { return m_nUnderlineThickness; }
    bool IsBold() const { return m_bBold; }
    bool IsItalic() const { return m_bItalic; }
    // False for the empty stand-in of a font that could not be loaded.
    bool HasTables() const { return !m_tables.value("head").isEmpty(); }

    // Outline metrics in design units (OS/2, head and post tables).
    int GetTypoAscender() const { return m_nTypoAscender; }
    int GetTypoDescender() const { return m_nTypoDescender; }
    int GetCapHeight() const { return m_nCapHeight; }
    int GetXHeight() const { return m_nXHeight; }
    // The head table's box: xMin, yMin, xMax, yMax.
    const int* GetFontBox() const { return m_box; }
    // The post table's italic angle in tenths of a degree, truncated.
    int GetItalicAngle() const { return m_nItalicAngle; }
    uint16_t GetFsType() const { return m_nFsType; }
    uint16_t GetFsSelection() const { return m_nFsSelection; }
    bool IsFixedPitch() const { return m_bFixedPitch; }
    // tmPitchAndFamily as the system builds it (TMPF_FIXED_PITCH set for a
    // proportional font; FF_ROMAN, FF_SWISS or FF_MODERN from the font's
    // class).
    uint8_t GetPitchAndFamily() const { return m_nPitchAndFamily; }
    // True when the licence bits of OS/2 fsType forbid embedding the
    // outlines (restricted licence, or bitmap embedding only).
    bool ForbidsEmbedding() const;
    // The outline metrics at an em of emSize logical units.
    OUTLINETEXTMETRICW GetOutlineMetrics(double emSize, const LOGFONTW& lf) const;

    // The whole TrueType font program this font was read from: the file
    // that fontconfig names for the family, or the member of a collection
    // as a font of its own, accepted only when its head and hmtx tables are
    // the ones measured here. Empty when there is none (no such file, a font
    // without TrueType outlines, a file that cannot be read).
    QByteArray GetFontProgram() const;
    // Checks a font file (or a collection's member) against this font's
    // tables and returns it as a standalone font program, empty when it is
    // not this font or has no TrueType outlines.
    QByteArray MatchFontProgram(const QByteArray& file, uint32_t index) const;
    // A member of a font collection ("ttcf") as a standalone font file; a
    // plain font file is returned unchanged for index 0. Empty when damaged.
    static QByteArray ExtractFontFile(const QByteArray& file, uint32_t index);

    // Glyph index of a character (0 when the font lacks it).
    uint16_t GetGlyphIndex(char32_t c) const;
    // Advance width of a glyph in design units.
    int GetGlyphAdvance(uint16_t glyph) const;
    // Sum of the advance widths of the text in design units (surrogate pairs
    // are one character; no kerning, as the system's extent functions).
    int64_t GetTextAdvance(QStringView text) const;
    // A table of the font file by its four-letter tag, empty when missing.
    QByteArray GetTable(const char tag[4]) const;

    // Builds the metrics from the tables of a font (exposed for tests).
    static std::shared_ptr<CFontData> FromTables(const QHash<QByteArray, QByteArray>& tables,
                                                 const QString& family, const QString& style);

private:
    void ParseTables();
    void ParseCmap(const QByteArray& cmap);

    QString m_family;
    QString m_styleName;
    QHash<QByteArray, QByteArray> m_tables;
    int m_nUnitsPerEm = 2048;
    int m_nWinAscent = 0;
    int m_nWinDescent = 0;
    int m_nLineGap = 0;
    int m_nHheaAscender = 0;
    int m_nHheaDescender = 0;
    int m_nAvgWidth = 0;
    int m_nMaxAdvance = 0;
    int m_nUnderlinePosition = 0;
    int m_nUnderlineThickness = 0;
    int m_nTypoAscender = 0;
    int m_nTypoDescender = 0;
    int m_nCapHeight = 0;
    int m_nXHeight = 0;
    int m_box[4] = {};
    int m_nItalicAngle = 0;
    uint16_t m_nFsType = 0;
    uint16_t m_nFsSelection = 0;
    uint8_t m_nPitchAndFamily = 0;
    bool m_bFixedPitch = false;
    bool m_bBold = false;
    bool m_bItalic = false;
    std::vector<uint16_t> m_advances;      // per glyph
    std::vector<uint16_t> m_bmpGlyphs;     // glyph per UTF-16 unit value
    struct Group { uint32_t first, last, glyph; };
    std::vector<Group> m_groups;           // characters beyond U+FFFF
};

// Measures text in a logical font. The height of the font record is in the
// logical units of the context, and so are the results.
class ITextMeasurer {
public:
    virtual ~ITextMeasurer() = default;
    virtual CSize GetTextExtent(const LOGFONTW& lf, QStringView text) const = 0;
    virtual TEXTMETRICW GetTextMetrics(const LOGFONTW& lf) const = 0;
    // The advance of each UTF-16 unit in logical units (the second unit of
    // a surrogate pair advances 0); their sum rounds to the extent's width.
    virtual std::vector<double> GetCharAdvances(const LOGFONTW& lf, QStringView text) const;
};

// The measurer over the fonts' own tables; one shared instance.
class CFontMeasurer : public ITextMeasurer {
public:
    static const CFontMeasurer& Instance();

    CSize GetTextExtent(const LOGFONTW& lf, QStringView text) const override;
    TEXTMETRICW GetTextMetrics(const LOGFONTW& lf) const override;
    std::vector<double> GetCharAdvances(const LOGFONTW& lf, QStringView text) const override;

    // The em size in logical units that a font record asks for: -lfHeight
    // for a character height, the cell height scaled to the em otherwise.
    static double GetEmSize(const LOGFONTW& lf, const CFontData& font);
    static std::shared_ptr<const CFontData> FontOf(const LOGFONTW& lf);
};

// A measurer with fixed metrics for tests: every UTF-16 unit is cxChar wide
// (or |lfHeight| / 2 when cxChar is 0), the height is cyLine (or |lfHeight|
// when cyLine is 0).
class CFixedMeasurer : public ITextMeasurer {
public:
    CFixedMeasurer(int cxChar, int cyLine) : m_cxChar(cxChar), m_cyLine(cyLine) {}
    CSize GetTextExtent(const LOGFONTW& lf, QStringView text) const override;
    TEXTMETRICW GetTextMetrics(const LOGFONTW& lf) const override;

private:
    int m_cxChar;
    int m_cyLine;
};

} // namespace Tolvhus::Platform
