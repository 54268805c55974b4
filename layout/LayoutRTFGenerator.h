// Writes a measured page-layout document as one RTF file that word
// processors open: its fonts, bold, italic, underlined and superscript runs,
// links as hyperlink fields, tables with borders and fixed cell widths, JPEG
// pictures, and charts and chart pages as Windows metafiles. Page breaks are
// left to the reading program, except the document's own.
//
// The file is created whole (CSimpleFile::CreateWhole) and takes its name at
// Close, so an earlier file at the path stays as it was, with its permission
// bits, until the new one is complete, and a file not closed leaves nothing.
#pragma once

#include "foundation/SimpleFile.h"
#include "foundation/Strings.h"
#include "layout/LayoutVisitor.h"

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <map>
#include <tuple>

namespace Tolvhus {

class CDC;
class CLayoutCustomElement;
class CMultimedia;

class CLayoutRTFGenerator : public CLayoutVisitor {
public:
    // A4 in twips (portrait width and height).
    static constexpr int32_t PaperWidth = 11905;
    static constexpr int32_t PaperHeight = 16837;

    CLayoutRTFGenerator();
    // A file never closed is removed; the earlier file at the path stays.
    ~CLayoutRTFGenerator() override;

    void SetTitle(const QString& strTitle) { m_strTitle = strTitle; }
    void SetAuthor(const QString& strAuthor) { m_strAuthor = strAuthor; }
    void SetMargins(int32_t left, int32_t right, int32_t top, int32_t bottom);
    void SetLandscape(bool bLandscape) { m_bLandscape = bLandscape ? 1 : 0; }

    // Keeps the reference context (pictures, charts and chart pages are
    // written only with one) and creates the file; failure throws
    // CException code 2 with message 40018 naming the path.
    void Open(CDC* pReference, const QString& strPath);
    // Writes what is left and puts the file in place; a failure throws
    // message 40051.
    void Close();

    void VisitElement(CLayoutElement* pElement) override;
    void VisitCustomPage(CLayoutCustomPage* pPage) override;
    void VisitCustomElement(CLayoutCustomElement* pElement) override;
    void VisitParagraph(CLayoutParagraph* pParagraph) override;
    void VisitImage(CLayoutImage* pImage) override;
    void VisitHorizontalLine(CLayoutHorizontalLine* pLine) override;
    void VisitTable(CLayoutTable* pTable) override;
    void VisitTableCell(CLayoutTableCell* pCell) override;
    void VisitPage(CLayoutPage* pPage) override;
    void VisitLayout(CLayout* pLayout) override;

    // The face's index in the font table (exact comparison), -1 when absent.
    int32_t FindFont(const QString& strFace) const;
    void WriteInt(int32_t n);
    void WriteUInt(uint32_t n);
    // Text: code units from 128 up as "\uN?", a backslash and braces
    // escaped, everything else as one byte.
    void WriteText(const QString& strText);
    // Two lower-case hexadecimal digits per byte, a line feed after every
    // 64th byte.
    void WriteHex(const QByteArray& bytes);
    void Write(const char* pszLiteral);

    const CStrings& GetFontTable() const { return m_fonts; }

private:
    void WriteBytes(const char* p, qsizetype n);
    void Flush();
    // The JPEG bytes of a picture at most w/10 x h/10 pixels; empty when it
    // cannot be had. A picture placed several times at one size is made once.
    QByteArray GetPictureJpeg(CMultimedia* pPicture, int32_t w, int32_t h);
    // Writes the metafile of a chart drawn into w x h twips under a frame of
    // the given size in 0.01 mm.
    void WriteMetafile(CLayoutCustomElement* pElement, int32_t w, int32_t h, int32_t frameWidth,
                       int32_t frameHeight);

    CDC* m_pReference = nullptr;
    CSimpleFile m_file;
    QByteArray m_buffer;
    QString m_strTitle;
    QString m_strAuthor;
    int32_t m_nLeftMargin = 0;
    int32_t m_nRightMargin = 0;
    int32_t m_nTopMargin = 0;
    int32_t m_nBottomMargin = 0;
    uint8_t m_bLandscape = 0;
    uint8_t m_bCollecting = 0;
    uint8_t m_bInCell = 0;
    int32_t m_nCellAlignment = 0;
    CStrings m_fonts;
    // Pictures by record and size in pixels: the uses the collecting pass
    // counted and still to come, and the bytes once made.
    struct CachedPicture {
        int32_t nUsesLeft = 0;
        bool bMade = false;
        QByteArray jpeg;
    };
    std::map<std::tuple<const CMultimedia*, uint32_t, uint32_t>, CachedPicture> m_pictures;
};

} // namespace Tolvhus
