#include "web/frames/FramedOptions.h"

#include "app/controls/Pickers.h"
#include "foundation/Paths.h"
#include "foundation/Registry.h"
#include "foundation/Version.h"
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
    StylePartType part;
    part.BackgroundColor = background;
    part.TextColor = text;
    part.LinkColor = RGB(0x06, 0x45, 0xAD);
    part.VisitedLinkColor = visited;
    part.ActiveLinkColor = RGB(0x06, 0x45, 0xAD);
    part.FontFace1 = QStringLiteral("Verdana");
    part.FontFace2 = QStringLiteral("Arial");
    part.FontSize = size;
    return part;
}

int32_t NormalizedChart(int32_t value)
{
    return value == 1 || value == 2 ? value : 0;
}

} // namespace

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
    const QString& s = Section();
    o.ExportPhotos = RegReadBool(s, MakeStringType(u"ExportPhotos"), o.ExportPhotos);
    o.ExportFirstPhoto = RegReadBool(s, MakeStringType(u"ExportFirstPhoto"), o.ExportFirstPhoto);
    o.ExportAllPhotos = RegReadBool(s, MakeStringType(u"ExportAllPhotos"), o.ExportAllPhotos);
    o.MaxPhotoWidth = RegReadInt(s, MakeStringType(u"MaxPhotoWidth"), o.MaxPhotoWidth);
    o.MaxPhotoHeight = RegReadInt(s, MakeStringType(u"MaxPhotoHeight"), o.MaxPhotoHeight);
    o.PhotoQuality = RegReadInt(s, MakeStringType(u"PhotoQuality"), o.PhotoQuality);
    o.ExportOriginalPhotos = RegReadBool(s, MakeStringType(u"ExportOriginalPhotos"), o.ExportOriginalPhotos);
    o.ShowPersonalHistory = RegReadBool(s, MakeStringType(u"ShowPersonalHistory"), o.ShowPersonalHistory);
    o.ShowExcludedRelatives = RegReadBool(s, MakeStringType(u"ShowExcludedRelatives"), o.ShowExcludedRelatives);
    o.ExportDocuments = RegReadBool(s, MakeStringType(u"ExportDocuments"), o.ExportDocuments);
    o.PedigreeChart = RegReadInt(s, MakeStringType(u"PedigreeChart"), NormalizedChart(o.PedigreeChart));
    o.MaxPedigreeChartGenerations =
        RegReadInt(s, MakeStringType(u"MaxPedigreeChartGenerations"), o.MaxPedigreeChartGenerations);
    ReadStylePart(s, QStringLiteral("Header"), o.Header, true);
    ReadStylePart(s, QStringLiteral("Catalog"), o.Catalog, true);
    ReadStylePart(s, QStringLiteral("Topic"), o.Topic, true);
    ReadStylePart(s, QStringLiteral("Box"), o.Box, true);
    o.Title = RegReadString(s, MakeStringType(u"Title"), o.Title);
    o.HomePage = RegReadString(s, MakeStringType(u"HomePage"), o.HomePage);
    o.EmailAddress = RegReadString(s, MakeStringType(u"EmailAddress"), o.EmailAddress);
    o.CatalogWidth = RegReadInt(s, MakeStringType(u"CatalogWidth"), o.CatalogWidth);
    o.Language = NormalizeLanguageId(RegReadInt(s, MakeStringType(u"Language"), NormalizeLanguageId(o.Language)));
    o.StartPage = RegReadString(s, MakeStringType(u"StartPage"), o.StartPage);
    o.OutputFolder = RegReadString(s, MakeStringType(u"OutputFolder"), o.OutputFolder);
    o.CleanOutputFolder = RegReadBool(s, MakeStringType(u"CleanOutputFolder"), o.CleanOutputFolder);
}

void WriteHTMLOptions(HTMLOptionsType& o)
{
    const QString& s = Section();
    o.PedigreeChart = NormalizedChart(o.PedigreeChart);
    RegWriteBool(s, MakeStringType(u"ExportPhotos"), o.ExportPhotos);
    RegWriteBool(s, MakeStringType(u"ExportFirstPhoto"), o.ExportFirstPhoto);
    RegWriteBool(s, MakeStringType(u"ExportAllPhotos"), o.ExportAllPhotos);
    RegWriteInt(s, MakeStringType(u"MaxPhotoWidth"), o.MaxPhotoWidth);
    RegWriteInt(s, MakeStringType(u"MaxPhotoHeight"), o.MaxPhotoHeight);
    RegWriteInt(s, MakeStringType(u"PhotoQuality"), o.PhotoQuality);
    RegWriteBool(s, MakeStringType(u"ExportOriginalPhotos"), o.ExportOriginalPhotos);
    RegWriteBool(s, MakeStringType(u"ShowPersonalHistory"), o.ShowPersonalHistory);
    RegWriteBool(s, MakeStringType(u"ShowExcludedRelatives"), o.ShowExcludedRelatives);
    RegWriteBool(s, MakeStringType(u"ExportDocuments"), o.ExportDocuments);
    RegWriteInt(s, MakeStringType(u"PedigreeChart"), o.PedigreeChart);
    RegWriteInt(s, MakeStringType(u"MaxPedigreeChartGenerations"), o.MaxPedigreeChartGenerations);
    WriteStylePart(s, QStringLiteral("Header"), o.Header, true);
    WriteStylePart(s, QStringLiteral("Catalog"), o.Catalog, true);
    WriteStylePart(s, QStringLiteral("Topic"), o.Topic, true);
    WriteStylePart(s, QStringLiteral("Box"), o.Box, true);
    RegWriteString(s, MakeStringType(u"Title"), o.Title);
    RegWriteString(s, MakeStringType(u"HomePage"), o.HomePage);
    RegWriteString(s, MakeStringType(u"EmailAddress"), o.EmailAddress);
    RegWriteInt(s, MakeStringType(u"CatalogWidth"), o.CatalogWidth);
    RegWriteInt(s, MakeStringType(u"Language"), NormalizeLanguageId(o.Language));
    RegWriteString(s, MakeStringType(u"StartPage"), o.StartPage);
    RegWriteString(s, MakeStringType(u"OutputFolder"), o.OutputFolder);
    RegWriteBool(s, MakeStringType(u"CleanOutputFolder"), o.CleanOutputFolder);
}

QString ProposeFramedOutputFolder()
{
    const QString stored = RegReadString(Section(), MakeStringType(u"OutputFolder"), QString());
    if (!stored.isEmpty())
        return stored;
    return GetDocumentsFolder() + u'\\' + GetInternalNameText() + QStringLiteral("\\Html");
}

} // namespace Tolvhus
