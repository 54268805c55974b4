#include "web/html5/HTML5Options.h"

#include "app/controls/Pickers.h"
#include "foundation/Paths.h"
#include "foundation/Registry.h"
#include "foundation/Version.h"
#include "web/frames/StylePartSettings.h"

namespace Tolvhus {

namespace {

const QString& Section()
{
    static const QString section = QStringLiteral("ExportHTML5");
    return section;
}

StylePartType Preset(COLORREF background, COLORREF text, COLORREF visited)
{
    StylePartType part;
    part.BackgroundColor = background;
    part.TextColor = text;
    part.LinkColor = RGB(0x06, 0x45, 0xAD);
    part.VisitedLinkColor = visited;
    part.ActiveLinkColor = RGB(0x06, 0x45, 0xAD);
    part.FontFace1 = QStringLiteral("Verdana");
    part.FontFace2 = QStringLiteral("Arial");
    return part;
}


} // namespace

HTML5OptionsType::HTML5OptionsType()
    : Header(GetHTML5HeaderPreset()), Topic(GetHTML5TopicPreset()), Box(GetHTML5BoxPreset())
{
}

StylePartType GetHTML5HeaderPreset()
{
    return Preset(RGB(0xE9, 0xE9, 0xE9), RGB(0x70, 0x70, 0x70), RGB(0x06, 0x45, 0xAD));
}

StylePartType GetHTML5TopicPreset()
{
    return Preset(RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0), RGB(0x0B, 0x00, 0x80));
}

StylePartType GetHTML5BoxPreset()
{
    return GetHTML5TopicPreset();
}

HTML5OptionsType& GetHTML5Options()
{
    static HTML5OptionsType options;
    return options;
}

int32_t NormalizePedigreeChart(int32_t value)
{
    return value == 1 || value == 2 ? value : 0;
}

void ReadHTML5Options(HTML5OptionsType& o)
{
    const QString& s = Section();
    o.ExportPhotos = RegReadBool(s, MakeStringType(u"ExportPhotos"), o.ExportPhotos);
    o.ExportFirstPhoto = RegReadBool(s, MakeStringType(u"ExportFirstPhoto"), o.ExportFirstPhoto);
    o.ExportAllPhotos = RegReadBool(s, MakeStringType(u"ExportAllPhotos"), o.ExportAllPhotos);
    o.MaxPhotoWidth = RegReadInt(s, MakeStringType(u"MaxPhotoWidth"), o.MaxPhotoWidth);
    o.MaxPhotoHeight = RegReadInt(s, MakeStringType(u"MaxPhotoHeight"), o.MaxPhotoHeight);
    o.PhotoQuality = RegReadInt(s, MakeStringType(u"PhotoQuality"), o.PhotoQuality);
    o.ShowPersonalHistory = RegReadBool(s, MakeStringType(u"ShowPersonalHistory"), o.ShowPersonalHistory);
    o.ShowExcludedRelatives = RegReadBool(s, MakeStringType(u"ShowExcludedRelatives"), o.ShowExcludedRelatives);
    o.ExportDocuments = RegReadBool(s, MakeStringType(u"ExportDocuments"), o.ExportDocuments);
    o.PedigreeChart = RegReadInt(s, MakeStringType(u"PedigreeChart"), NormalizePedigreeChart(o.PedigreeChart));
    o.MaxPedigreeChartGenerations = RegReadInt(s, MakeStringType(u"MaxPedigreeChartGenerations"), o.MaxPedigreeChartGenerations);
    ReadStylePart(s, QStringLiteral("Header"), o.Header, false);
    ReadStylePart(s, QStringLiteral("Topic"), o.Topic, false);
    ReadStylePart(s, QStringLiteral("Box"), o.Box, false);
    o.Title = RegReadString(s, MakeStringType(u"Title"), o.Title);
    o.HomePage = RegReadString(s, MakeStringType(u"HomePage"), o.HomePage);
    o.EmailAddress = RegReadString(s, MakeStringType(u"EmailAddress"), o.EmailAddress);
    o.ShowPlacesList = RegReadBool(s, MakeStringType(u"ShowPlacesList"), o.ShowPlacesList);
    o.ShowOccupationsList = RegReadBool(s, MakeStringType(u"ShowOccupationsList"), o.ShowOccupationsList);
    o.ShowCauseOfDeathsList = RegReadBool(s, MakeStringType(u"ShowCauseOfDeathsList"), o.ShowCauseOfDeathsList);
    o.ShowPhotosList = RegReadBool(s, MakeStringType(u"ShowPhotosList"), o.ShowPhotosList);
    o.Language = NormalizeLanguageId(RegReadInt(s, MakeStringType(u"Language"), NormalizeLanguageId(o.Language)));
    o.StartPage = RegReadString(s, MakeStringType(u"StartPage"), o.StartPage);
    o.OutputFolder = RegReadString(s, MakeStringType(u"OutputFolder"), o.OutputFolder);
    o.CleanOutputFolder = RegReadBool(s, MakeStringType(u"CleanOutputFolder"), o.CleanOutputFolder);
}

void WriteHTML5Options(HTML5OptionsType& o)
{
    const QString& s = Section();
    o.PedigreeChart = NormalizePedigreeChart(o.PedigreeChart);
    RegWriteBool(s, MakeStringType(u"ExportPhotos"), o.ExportPhotos);
    RegWriteBool(s, MakeStringType(u"ExportFirstPhoto"), o.ExportFirstPhoto);
    RegWriteBool(s, MakeStringType(u"ExportAllPhotos"), o.ExportAllPhotos);
    RegWriteInt(s, MakeStringType(u"MaxPhotoWidth"), o.MaxPhotoWidth);
    RegWriteInt(s, MakeStringType(u"MaxPhotoHeight"), o.MaxPhotoHeight);
    RegWriteInt(s, MakeStringType(u"PhotoQuality"), o.PhotoQuality);
    RegWriteBool(s, MakeStringType(u"ShowPersonalHistory"), o.ShowPersonalHistory);
    RegWriteBool(s, MakeStringType(u"ShowExcludedRelatives"), o.ShowExcludedRelatives);
    RegWriteBool(s, MakeStringType(u"ExportDocuments"), o.ExportDocuments);
    RegWriteInt(s, MakeStringType(u"PedigreeChart"), o.PedigreeChart);
    RegWriteInt(s, MakeStringType(u"MaxPedigreeChartGenerations"), o.MaxPedigreeChartGenerations);
    WriteStylePart(s, QStringLiteral("Header"), o.Header, false);
    WriteStylePart(s, QStringLiteral("Topic"), o.Topic, false);
    WriteStylePart(s, QStringLiteral("Box"), o.Box, false);
    RegWriteString(s, MakeStringType(u"Title"), o.Title);
    RegWriteString(s, MakeStringType(u"HomePage"), o.HomePage);
    RegWriteString(s, MakeStringType(u"EmailAddress"), o.EmailAddress);
    RegWriteBool(s, MakeStringType(u"ShowPlacesList"), o.ShowPlacesList);
    RegWriteBool(s, MakeStringType(u"ShowOccupationsList"), o.ShowOccupationsList);
    RegWriteBool(s, MakeStringType(u"ShowCauseOfDeathsList"), o.ShowCauseOfDeathsList);
    RegWriteBool(s, MakeStringType(u"ShowPhotosList"), o.ShowPhotosList);
    RegWriteInt(s, MakeStringType(u"Language"), NormalizeLanguageId(o.Language));
    RegWriteString(s, MakeStringType(u"StartPage"), o.StartPage);
    RegWriteString(s, MakeStringType(u"OutputFolder"), o.OutputFolder);
    RegWriteBool(s, MakeStringType(u"CleanOutputFolder"), o.CleanOutputFolder);
}

QString ProposeHTML5OutputFolder()
{
    const QString framed = RegReadString(MakeStringType(u"ExportHTML"), MakeStringType(u"OutputFolder"), QString());
    if (!framed.isEmpty())
        return framed;
    return GetDocumentsFolder() + u'\\' + GetInternalNameText() + QStringLiteral("\\Html");
}

} // namespace Tolvhus
