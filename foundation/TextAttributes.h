// Character attributes of rich text and of every page-layout element: font
// face, size and five flags, each of which may be left unset and is then
// taken from the nearest parent that sets it.
#pragma once

#include <QString>

#include <cstdint>

namespace Tolvhus {

class CDC;
class CFont;
class CFontFactory;

class CTextAttributes {
public:
    // One flag: its value and whether it is set at all, so that a flag that
    // is explicitly off differs from one that is inherited.
    struct FlagType {
        uint8_t m_nValue = 0;
        uint8_t m_nIsSet = 0;

        void Set(bool bValue)
        {
            m_nValue = bValue ? 1 : 0;
            m_nIsSet = 1;
        }
        void Clear() { m_nValue = m_nIsSet = 0; }
        bool IsSet() const { return m_nIsSet != 0; }
        bool GetValue() const { return m_nValue != 0; }
    };

    // The defaults that effective equality compares with.
    static constexpr int32_t DefaultCompareSize = 8;

    CTextAttributes() = default;
    CTextAttributes(const CTextAttributes& other) = default;
    CTextAttributes(CTextAttributes&& other) noexcept = default;
    CTextAttributes& operator=(const CTextAttributes& other) = default;
    CTextAttributes& operator=(CTextAttributes&& other) noexcept = default;
    virtual ~CTextAttributes();

    // Effective values: the first object on the chain from this one through
    // its parents that sets the attribute gives it, else the default.
    QString GetFontFace(const QString& strDefault) const;
    int32_t GetFontSize(int32_t nDefault) const;
    bool GetBold(bool bDefault) const;
    bool GetUnderline(bool bDefault) const;
    bool GetItalic(bool bDefault) const;
    bool GetHyperlink(bool bDefault) const;
    bool GetSuperscript(bool bDefault) const;

    // An empty face leaves the face to the parents, as a size of 0 does.
    void SetFontName(const QString& strFace) { m_strFace = strFace; }
    void SetFontSize(int32_t nSize) { m_nSize = nSize; }
    void SetBold(bool bValue) { m_bold.Set(bValue); }
    void SetUnderline(bool bValue) { m_underline.Set(bValue); }
    void SetItalic(bool bValue) { m_italic.Set(bValue); }
    void SetHyperlink(bool bValue) { m_link.Set(bValue); }
    void SetSuperscript(bool bValue) { m_superscript.Set(bValue); }

    // The parent is not owned; copying an attribute set copies the pointer.
    const CTextAttributes* GetParent() const { return m_pParent; }
    void SetParent(const CTextAttributes* pParent) { m_pParent = pParent; }

    // Effective equality: face (case-sensitive), size and the five flags,
    // each taken by inheritance with an empty face, size 8 and every flag off
    // as the defaults.
    bool operator==(const CTextAttributes& other) const;
    bool operator!=(const CTextAttributes& other) const { return !(*this == other); }

    // Selects into the context the font that the effective face, size,
    // bold, italic and underline ask for, taken from the cache; returns the
    // font selected before (null, and nothing done, when there is none).
    // Defined with the rich-text drawing (RichTextDraw.cpp).
    CFont* GetFont(CDC* pDC, CFontFactory* pCache) const;

    // Face and size count as set when not empty and not 0.
    QString m_strFace;
    int32_t m_nSize = 0;            // tenths of a point
    FlagType m_bold;
    FlagType m_underline;
    FlagType m_italic;
    FlagType m_link;
    FlagType m_superscript;
    const CTextAttributes* m_pParent = nullptr;

private:
    bool GetFlag(FlagType CTextAttributes::*pFlag, bool bDefault) const;
};

} // namespace Tolvhus
