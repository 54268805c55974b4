/*
 * Keeps one font per distinct LOGFONTW record, found by a linear search and created on a miss. The
 * entries own their fonts until the destructor runs, so a returned pointer must be neither deleted
 * by the caller nor used after the factory is gone.
 */
#include "foundation/FontCache.h"

#include "foundation/Exception.h"

#include <cstring>
#include <new>

namespace Tolvhus {

CFont* NewFont()
{
    CFont* font = new (std::nothrow) CFont;
    if (font == nullptr)
        ThrowOutOfMemory();
    return font;
}

CFontFactory::CFontFactory() = default;

CFontFactory::~CFontFactory()
{
    for (FontEntryType& entry : m_entries) {
        delete entry.m_pFont;
        entry.m_pFont = nullptr;
        std::memset(static_cast<void*>(&entry), 0, sizeof(entry));
    }
    CArray<FontEntryType> none;
    m_entries.MoveFrom(none); // count 0, storage freed
}

CFont* CFontFactory::FindOrCreateFont(const LOGFONTW& lf, CDC* pDC)
{
    for (const FontEntryType& entry : m_entries)
        if (std::memcmp(&entry.m_logFont, &lf, sizeof(LOGFONTW)) == 0)
            return entry.m_pFont;
    CFont* font = NewFont();
    font->CreatePointFontIndirect(lf, pDC);
    FontEntryType entry;
    entry.m_logFont = lf;
    entry.m_pFont = font;
    // Until Append succeeds no entry owns the font, so it is freed here if the array cannot grow.
    try {
        m_entries.Append(&entry, 1);
    } catch (...) {
        delete font;
        throw;
    }
    return font;
}

} // namespace Tolvhus
