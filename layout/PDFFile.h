// CPDFFile: writes one PDF file declaring PDF/A-1 in a single forward pass.
// The catalog and the page tree come first with every object number they
// name reserved in advance, each page follows while it is drawn, and the
// fonts, shared resources, output intent, document information, XMP
// metadata, cross-reference table and trailer are written by Close. Every
// stream length is an object of its own behind its stream, so nothing is
// ever written twice. Only ASCII filters are used: ASCII85 for font programs
// and pictures, ASCIIHex for the colour profile.
//
// The file is created whole (CSimpleFile::CreateWhole) and takes its name in
// Close, so a failure leaves an earlier file at the path as it was, with its
// permission bits, and no partial file.
#pragma once

#include "platform/Gdi.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <ctime>
#include <memory>
#include <vector>

namespace Tolvhus {

class CSimpleFile;
namespace Platform {
class CFontData;
}

class CPDFFile {
public:
    // One font: a Type 0 font over a CID TrueType font whose CIDs are the
    // glyph indices, found again by face, weight and italic.
    struct FontType {
        uint32_t m_nIndex = 0;
        uint32_t m_nType0Object = 0;
        uint32_t m_nCIDFontObject = 0;
        uint32_t m_nDescriptorObject = 0;
        uint32_t m_nWidthsObject = 0;
        uint32_t m_nFontFileObject = 0;
        uint32_t m_nToUnicodeObject = 0;
        LOGFONTW m_logFont;
        // For each glyph index, the character drawn with it last; 0 = unused.
        std::unique_ptr<char32_t[]> m_characters;
    };

    // A link annotation of the page being drawn (PDF page space).
    struct CHyperlink {
        uint32_t m_nObject = 0;
        int32_t m_nLeft = 0;
        int32_t m_nRight = 0;
        int32_t m_nBottom = 0;
        int32_t m_nTop = 0;
        QString m_strURL;
    };

    // Pages of this many points or more in either direction are refused.
    static constexpr uint32_t MaxPageSize = 14400;

    CPDFFile();
    ~CPDFFile();
    CPDFFile(const CPDFFile&) = delete;
    CPDFFile& operator=(const CPDFFile&) = delete;

    // Starts a file of pageCount pages of width x height points. Throws code
    // 1 with the size message before anything is created when a side is
    // 14400 points or more, and the file class's exceptions.
    void Open(const QString& path, uint32_t width, uint32_t height, uint32_t pageCount, bool comments);

    // The texts of the document information and of the metadata packet,
    // which must agree: characters that XML cannot hold are left out of
    // both (a lone CR becomes a line feed, as an XML reader would read it).
    void SetTitle(const QString& text) { m_strTitle = MetadataText(text); }
    void SetAuthor(const QString& text) { m_strAuthor = MetadataText(text); }
    void SetCreator(const QString& text) { m_strCreator = MetadataText(text); }
    void SetProducer(const QString& text) { m_strProducer = MetadataText(text); }
    static QString MetadataText(const QString& text);

    // Every date in the file is this moment (seconds since 1970); Open takes
    // the current time, a caller that wants reproducible files sets it after.
    void SetCreationTime(int64_t time) { m_nCreationTime = time; }

    void BeginPage();
    void EndPage();

    // Path operators, whole points in the page space (y upwards).
    void MoveTo(int32_t x, int32_t y);
    void LineTo(int32_t x, int32_t y);
    void Rectangle(int32_t x, int32_t y, int32_t width, int32_t height);
    void ClosePath();
    void Stroke();
    void FillAndStroke();
    void EndPath();
    void SetLineWidth(uint32_t width);
    void SetDash(uint32_t on, uint32_t off, uint32_t phase);
    // Components 0 to 255; nothing is written when the colour is the one in
    // force on the page.
    void SetFillColor(uint32_t red, uint32_t green, uint32_t blue);
    void SetStrokeColor(uint32_t red, uint32_t green, uint32_t blue);

    // Text (PDFFonts.cpp). The caller has selected the font on dc; y is the
    // top of the text, size its size in points.
    void SelectFont(CDC* dc, const LOGFONTW& logFont);
    void DrawText(CDC* dc, int32_t x, int32_t y, uint32_t size, const char16_t* text, uint32_t count);
    void DrawText(CDC* dc, int32_t x, int32_t y, uint32_t size, const QString& text);
    void DrawLinkText(CDC* dc, int32_t x, int32_t y, uint32_t size, const QString& text);
    void DrawClippedText(CDC* dc, int32_t x, int32_t y, uint32_t clipWidth, uint32_t size,
                         const QString& text);

    // A baseline RGB JPEG picture of pixelWidth x pixelHeight pixels into the
    // rectangle with lower left corner (x, y); nothing without JPEG bytes.
    void DrawImage(const uint8_t* jpeg, uint32_t bytes, uint32_t pixelWidth, uint32_t pixelHeight,
                   int32_t x, int32_t y, int32_t width, int32_t height);
    void DrawImage(const QByteArray& jpeg, uint32_t pixelWidth, uint32_t pixelHeight, int32_t x,
                   int32_t y, int32_t width, int32_t height);
    // A link annotation on the page being drawn.
    void AddLink(int32_t left, int32_t bottom, int32_t right, int32_t top, const QString& url);

    // Writes the fonts and closing objects and puts the file in place.
    // fontNotEmbedded becomes true when a font could not be embedded (its
    // licence forbids it, or it has no TrueType font program); the caller
    // then tells the user (message 40061).
    void Close(CDC* dc, bool& fontNotEmbedded);

    bool IsOpen() const;
    bool GetCommentFlag() const { return m_bComments; }
    uint32_t GetPageWidth() const { return m_nPageWidth; }
    uint32_t GetPageHeight() const { return m_nPageHeight; }
    uint32_t GetPageCount() const { return static_cast<uint32_t>(m_pageObjects.size()); }
    uint32_t GetPageCounter() const { return m_nPageCounter; }
    size_t GetFontCount() const { return m_fonts.size(); }
    const FontType& GetFont(size_t index) const { return *m_fonts[index]; }

    // The date of the information dictionary, "(D:...)", and of the XMP
    // packet, in local time with the zone offset in force at that moment.
    static QByteArray FormatDate(int64_t time);
    static QByteArray FormatXmpDate(int64_t time);
    // A colour component as written: value / 256 with four decimals and a
    // point, whatever the locale.
    static QByteArray FormatColorComponent(uint32_t value);
    // The font name of a face: up to 32 units, blanks left out.
    static QByteArray MakeFontName(const LOGFONTW& logFont);
    // The colour profile of the output intent, empty when none is found.
    static QByteArray LoadOutputProfile();

private:
    // Output ------------------------------------------------------------------
    uint32_t Offset() const;
    void Put(const char* text);
    void Put(const QByteArray& bytes);
    void Line(const char* text);
    void Line(const QByteArray& text);
    void Linef(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void Flush();
    uint32_t Reserve();
    void BeginObject(uint32_t number, const char* label);
    void EndObject();
    void Comment(const char* label);
    void WriteLengthObject(uint32_t number, uint32_t length, const char* label);
    void WriteInfoString(const char* key, const QString& text);
    void WriteMetadata();
    void CheckPage() const;

    // Fonts (PDFFonts.cpp) ----------------------------------------------------
    void WriteFonts(bool& fontNotEmbedded);
    void WriteFont(FontType& font, bool& fontNotEmbedded);
    void WriteEmptyFont(const FontType& font);

    std::unique_ptr<CSimpleFile> m_pFile;
    QByteArray m_buffer;    // bytes not yet handed to the file
    uint32_t m_nPageWidth = 0;
    uint32_t m_nPageHeight = 0;
    int64_t m_nCreationTime = 0;
    QString m_strTitle;
    QString m_strAuthor;
    QString m_strCreator;
    QString m_strProducer;
    std::vector<uint32_t> m_offsets;
    std::vector<std::unique_ptr<FontType>> m_fonts;
    uint32_t m_nInfoObject = 0;
    uint32_t m_nMetadataObject = 0;
    uint32_t m_nCatalogObject = 0;
    uint32_t m_nStructTreeObject = 0;
    uint32_t m_nPagesObject = 0;
    uint32_t m_nResourcesObject = 0;
    uint32_t m_nOutputIntentObject = 0;
    std::vector<uint32_t> m_pageObjects;
    std::vector<uint32_t> m_contentsObjects;
    std::vector<uint32_t> m_contentsLengthObjects;
    std::vector<uint32_t> m_contentsStart;
    std::vector<uint32_t> m_annotsObjects;
    std::vector<CHyperlink> m_links;
    std::unique_ptr<OUTLINETEXTMETRICW> m_pMetrics;
    uint32_t m_nPageCounter = 0;
    uint32_t m_nCurrentFont = 0;
    uint32_t m_lastFill[3] = {};
    uint32_t m_lastStroke[3] = {};
    uint32_t m_nLastLineWidth = 1;
    bool m_bComments = true;
    bool m_bPageOpen = false;
};

} // namespace Tolvhus
