/*
 * Holds the framed site's option record and moves it to and from the registry section. The record
 * is created with its presets on the first GetHTMLOptions() call; stored values enter it only
 * through ReadHTMLOptions, which overlays them on what the record already holds. WriteHTMLOptions
 * is the counterpart and uses the same keys, so a new option needs a line in both.
 */
#include "web/frames/FramedOptions.h"

#include "foundation/Paths.h"
#include "foundation/Version.h"
#include "web/frames/SiteOptionValues.h"
#include "web/frames/StylePartSettings.h"

namespace Tolvhus {

namespace {

const QString& Section()
{
    static const QString section = QStringLiteral("ExportHTML");
    return section;
}

StylePartType Preset(COLORREF background, COLORREF text, COLORREF visited, int32_t size)
{
    StylePartType part = MakeSiteStylePreset(background, text, visited);
    part.FontSize = size;
    return part;
}

} // namespace

// The preset functions run while the static record is being constructed, so they must not call
// GetHTMLOptions() themselves.
HTMLOptionsType::HTMLOptionsType()
    : Header(GetFramedHeaderPreset()), Catalog(GetFramedCatalogPreset()), Topic(GetFramedTopicPreset()),
      Box(GetFramedBoxPreset())
{
}

StylePartType GetFramedHeaderPreset()
{
    return Preset(RGB(0xE9, 0xE9, 0xE9), RGB(0x70, 0x70, 0x70), RGB(0x06, 0x45, 0xAD), 14);
}

StylePartType GetFramedCatalogPreset()
{
    return Preset(RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0), RGB(0x0B, 0x00, 0x80), 8);
}

StylePartType GetFramedTopicPreset()
{
    // Topic and Box follow the catalog's preset, so a change there alters all three parts.
    return GetFramedCatalogPreset();
}

StylePartType GetFramedBoxPreset()
{
    return GetFramedCatalogPreset();
}

HTMLOptionsType& GetHTMLOptions()
{
    static HTMLOptionsType options;
    return options;
}

void ReadHTMLOptions(HTMLOptionsType& o)
{
    // Each value read here directly passes its current field as default, so a missing entry leaves
    // the field alone.
    const QString& s = Section();
    ReadSitePhotoValues(s, o);
    o.ExportOriginalPhotos = RegReadBool(s, MakeStringType(u"ExportOriginalPhotos"), o.ExportOriginalPhotos);
    ReadSitePersonValues(s, o);
    ReadStylePart(s, QStringLiteral("Header"), o.Header, true);
    ReadStylePart(s, QStringLiteral("Catalog"), o.Catalog, true);
    ReadStylePart(s, QStringLiteral("Topic"), o.Topic, true);
    ReadStylePart(s, QStringLiteral("Box"), o.Box, true);
    ReadSiteAddressValues(s, o);
    o.CatalogWidth = RegReadInt(s, MakeStringType(u"CatalogWidth"), o.CatalogWidth);
    ReadSiteOutputValues(s, o);
}

void WriteHTMLOptions(HTMLOptionsType& o)
{
    const QString& s = Section();
    // Normalises the record itself, before the first write, so record and store agree; this is why
    // the parameter is not const.
    o.PedigreeChart = NormalizePedigreeChart(o.PedigreeChart);
    WriteSitePhotoValues(s, o);
    RegWriteBool(s, MakeStringType(u"ExportOriginalPhotos"), o.ExportOriginalPhotos);
    WriteSitePersonValues(s, o);
    WriteStylePart(s, QStringLiteral("Header"), o.Header, true);
    WriteStylePart(s, QStringLiteral("Catalog"), o.Catalog, true);
    WriteStylePart(s, QStringLiteral("Topic"), o.Topic, true);
    WriteStylePart(s, QStringLiteral("Box"), o.Box, true);
    WriteSiteAddressValues(s, o);
    RegWriteInt(s, MakeStringType(u"CatalogWidth"), o.CatalogWidth);
    WriteSiteOutputValues(s, o);
}

QString ProposeFramedOutputFolder()
{
    // An empty stored folder counts as none. The proposal is only returned: no folder is created
    // and the record stays as it is.
    const QString stored = RegReadString(Section(), MakeStringType(u"OutputFolder"), QString());
    if (!stored.isEmpty())
        return stored;
    return GetDocumentsFolder() + u'/' + GetInternalNameText() + QStringLiteral("/Html");
}

} // namespace Tolvhus
