/*
 * Resolves a text attribute by walking from an object up its parent pointers to the first one that
 * sets it, with the caller's default at the end of the chain. The five flag getters share one
 * walk, which is told its flag by a member pointer. Comparison is built on the same getters, so it
 * judges the resolved values and not the stored ones. Parents are not owned: each must stay alive
 * while a child is asked, and the chain must not loop.
 */
#include "foundation/TextAttributes.h"

namespace Tolvhus {

CTextAttributes::~CTextAttributes() = default;

QString CTextAttributes::GetFontFace(const QString& strDefault) const
{
    for (const CTextAttributes* p = this; p; p = p->m_pParent) {
        if (!p->m_strFace.isEmpty())
            return p->m_strFace;
    }
    return strDefault;
}

int32_t CTextAttributes::GetFontSize(int32_t nDefault) const
{
    for (const CTextAttributes* p = this; p; p = p->m_pParent) {
        if (p->m_nSize != 0)
            return p->m_nSize;
    }
    return nDefault;
}

// A flag explicitly set to off ends the walk too: off here under a bold parent gives false, while
// a cleared flag gives the parent's true.
bool CTextAttributes::GetFlag(FlagType CTextAttributes::*pFlag, bool bDefault) const
{
    for (const CTextAttributes* p = this; p; p = p->m_pParent) {
        const FlagType& flag = p->*pFlag;
        if (flag.IsSet())
            return flag.GetValue();
    }
    return bDefault;
}

bool CTextAttributes::GetBold(bool bDefault) const
{
    return GetFlag(&CTextAttributes::m_bold, bDefault);
}

bool CTextAttributes::GetUnderline(bool bDefault) const
{
    return GetFlag(&CTextAttributes::m_underline, bDefault);
}

bool CTextAttributes::GetItalic(bool bDefault) const
{
    return GetFlag(&CTextAttributes::m_italic, bDefault);
}

bool CTextAttributes::GetHyperlink(bool bDefault) const
{
    return GetFlag(&CTextAttributes::m_link, bDefault);
}

bool CTextAttributes::GetSuperscript(bool bDefault) const
{
    return GetFlag(&CTextAttributes::m_superscript, bDefault);
}

bool CTextAttributes::operator==(const CTextAttributes& other) const
{
    // Inherited and own values count alike: an object with no size and no parent equals one whose
    // size is set to 8.
    return GetFontFace(QString()) == other.GetFontFace(QString())
        && GetFontSize(DefaultCompareSize) == other.GetFontSize(DefaultCompareSize)
        && GetBold(false) == other.GetBold(false)
        && GetUnderline(false) == other.GetUnderline(false)
        && GetItalic(false) == other.GetItalic(false)
        && GetHyperlink(false) == other.GetHyperlink(false)
        && GetSuperscript(false) == other.GetSuperscript(false);
}

} // namespace Tolvhus
