/*
 * Carries a StylePartType between memory and the registry, one value per field, under names built
 * from the part's name and the field's. Reading passes the current field as the default, so the
 * caller sets its starting values in the style before ReadStylePart. Reader and writer spell the
 * value names separately, so a renamed value must change in both.
 */
#include "web/frames/StylePartSettings.h"

#include "foundation/Registry.h"

namespace Tolvhus {

namespace {

// The name stays alive in the caller's text while the view is used.
RegName View(const QString& text)
{
    // The cast changes only the pointer type, as QString already holds UTF-16; the length counts
    // 16-bit units, not characters.
    return RegName(reinterpret_cast<const char16_t*>(text.utf16()), int32_t(text.size()));
}

QString ValueName(const QString& part, const char* member)
{
    return QStringLiteral("Scheme\\") + part + u'\\' + QLatin1String(member);
}

} // namespace

void ReadStylePart(const QString& section, const QString& part, StylePartType& style, bool withSize)
{
    const auto readColor = [&](const char* member, COLORREF& color) {
        const QString name = ValueName(part, member);
        color = COLORREF(RegReadInt(section, View(name), int32_t(color)));
    };
    readColor("BackgroundColor", style.BackgroundColor);
    readColor("TextColor", style.TextColor);
    readColor("LinkColor", style.LinkColor);
    readColor("VisitedLinkColor", style.VisitedLinkColor);
    readColor("ActiveLinkColor", style.ActiveLinkColor);
    // View only points into these strings, so they stay in variables until both reads are done.
    const QString face1 = ValueName(part, "FontFace1");
    const QString face2 = ValueName(part, "FontFace2");
    style.FontFace1 = RegReadString(section, View(face1), style.FontFace1);
    style.FontFace2 = RegReadString(section, View(face2), style.FontFace2);
    if (withSize) {
        const QString size = ValueName(part, "FontSize");
        // WriteStylePart stores points, not the choice: 14 lies above 5 and comes back as 14,
        // while a stored 4 counts as a choice and becomes 14 points.
        style.SetFontSizeIndex(RegReadInt(section, View(size), style.FontSize));
    }
}

void WriteStylePart(const QString& section, const QString& part, const StylePartType& style, bool withSize)
{
    const auto writeInt = [&](const char* member, int32_t value) {
        const QString name = ValueName(part, member);
        RegWriteInt(section, View(name), value);
    };
    const auto writeText = [&](const char* member, const QString& value) {
        const QString name = ValueName(part, member);
        RegWriteString(section, View(name), value);
    };
    writeInt("BackgroundColor", int32_t(style.BackgroundColor));
    writeInt("TextColor", int32_t(style.TextColor));
    writeInt("LinkColor", int32_t(style.LinkColor));
    writeInt("VisitedLinkColor", int32_t(style.VisitedLinkColor));
    writeInt("ActiveLinkColor", int32_t(style.ActiveLinkColor));
    writeText("FontFace1", style.FontFace1);
    writeText("FontFace2", style.FontFace2);
    if (withSize)
        writeInt("FontSize", style.FontSize);
}

} // namespace Tolvhus
