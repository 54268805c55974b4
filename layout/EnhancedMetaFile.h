// CEnhancedMetaFile: replays an enhanced metafile's records as PDF drawing
// operators on the open page of a CPDFFile. It reads the bytes itself, keeps
// its own object table and drawing state, and understands the records that
// the program's own drawings produce; every other record is skipped.
#pragma once

#include "platform/Gdi.h"

#include <QByteArray>

#include <cstdint>
#include <memory>
#include <vector>

namespace Tolvhus {

class CDC;
class CPDFFile;

class CEnhancedMetaFile {
public:
    struct ObjectType {
        int32_t m_nKind = 0;  // 0 empty, 1 brush, 2 font, 3 palette, 4 pen
        int32_t m_nStyle = 0;
        uint32_t m_color = 0;
        int32_t m_nHatch = 0;
        int32_t m_nWidth = 0;
        LOGFONTW m_logFont;
    };
    enum : int32_t { EmptyKind = 0, BrushKind = 1, FontKind = 2, PaletteKind = 3, PenKind = 4 };

    CEnhancedMetaFile();
    ~CEnhancedMetaFile();

    // Replays the metafile onto the writer's open page; pDC is the context
    // the caller measures text with (the fonts are selected on it). The page
    // size and offsets are in the caller's units: points in MM_TEXT, twips
    // in MM_TWIPS; the offsets place the metafile's origin from the page's
    // left and top edges.
    void Play(CPDFFile* pPDF, const QByteArray& bits, CDC* pDC, int32_t pageWidth, int32_t pageHeight,
              int32_t xOffset, int32_t yOffset);

private:
    enum class Mode { Text, Twips, Other };
    uint32_t U32(qsizetype at) const;
    int32_t S32(qsizetype at) const { return static_cast<int32_t>(U32(at)); }
    int16_t S16(qsizetype at) const;
    void Transform(int32_t x, int32_t y, int32_t* px, int32_t* py) const;
    int32_t Length(int32_t v) const;
    bool IsValid(uint32_t index) const { return index != 0 && index < m_objects.size(); }
    void SelectObject(CPDFFile* pPDF, CDC* pDC, uint32_t index);
    void Rectangle(CPDFFile* pPDF, qsizetype at);
    void Polygon(CPDFFile* pPDF, qsizetype at);
    void Text(CPDFFile* pPDF, CDC* pDC, qsizetype record, qsizetype at, uint32_t size);
    void Bitmap(CPDFFile* pPDF, qsizetype record, qsizetype at, uint32_t size);

    QByteArray m_bits;
    int32_t m_nPageWidth = 0;
    int32_t m_nPageHeight = 0;
    int32_t m_nXOffset = 0;
    int32_t m_nYOffset = 0;
    std::vector<ObjectType> m_objects;
    ObjectType m_defaultBrush;
    uint32_t m_nBrush = 0;
    uint32_t m_nFont = 0;
    uint32_t m_nPen = 0;
    std::unique_ptr<CFont> m_pFont;
    CFont* m_pOldFont = nullptr;
    Mode m_mode = Mode::Text;
    uint32_t m_nTextAlign = 0;
    uint32_t m_textColor = 0;
    int32_t m_nX = 0;
    int32_t m_nY = 0;
};

} // namespace Tolvhus
