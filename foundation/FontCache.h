// The fonts that rich-text drawing creates for one device context and one
// drawing job, each distinct logical font created once and freed with the
// cache. The key is the logical font record compared byte for byte, with
// its height in tenths of a point, so a cache serves one device context.
#pragma once

#include "foundation/Array.h"
#include "platform/Gdi.h"

#include <cstdint>

namespace Tolvhus {

class CFontFactory {
public:
    struct FontEntryType {
        LOGFONTW m_logFont;
        CFont* m_pFont = nullptr; // owned by the cache
    };

    CFontFactory();
    ~CFontFactory();
    CFontFactory(const CFontFactory&) = delete;
    CFontFactory& operator=(const CFontFactory&) = delete;

    // The font made from exactly this record; on a miss it is created as a
    // point font on the context and kept.
    CFont* FindOrCreateFont(const LOGFONTW& lf, CDC* pDC);

    uint32_t GetCount() const { return m_entries.GetCount(); }
    const FontEntryType& GetEntry(uint32_t i) const { return m_entries.GetAt(i); }

private:
    CArray<FontEntryType> m_entries;
};

// A new empty font object; allocation failure throws the out-of-memory
// exception.
CFont* NewFont();

} // namespace Tolvhus
