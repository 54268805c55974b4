/*
 * Holds the options of the HTML5 site in one shared record and moves them between that record and
 * the registry. Reading and writing go through the same groups of values in the same order, so a
 * new option needs a line in both. Groups that are not particular to this site go through shared
 * site functions, and the four list switches are handled here.
 */
#include "web/html5/HTML5Options.h"

#include "foundation/Paths.h"
#include "foundation/Version.h"
#include "web/frames/FramedOptions.h"
#include "web/frames/SiteOptionValues.h"
#include "web/frames/StylePartSettings.h"

namespace Tolvhus {

namespace {

// Reading, writing and the folder proposal all take the section name from here, so they address
// the same entries.
const QString& Section()
{
    static const QString section = QStringLiteral("ExportHTML5");
    return section;
}

} // namespace

// The three style parts get their presets here; the plain values have their defaults at their
// declarations.
HTML5OptionsType::HTML5OptionsType()
    : Header(GetHTML5HeaderPreset()), Topic(GetHTML5TopicPreset()), Box(GetHTML5BoxPreset())
{
}

StylePartType GetHTML5HeaderPreset()
{
    return MakeSiteStylePreset(RGB(0xE9, 0xE9, 0xE9), RGB(0x70, 0x70, 0x70), RGB(0x06, 0x45, 0xAD));
}

StylePartType GetHTML5TopicPreset()
{
    return MakeSiteStylePreset(RGB(0xFF, 0xFF, 0xFF), RGB(0, 0, 0), RGB(0x0B, 0x00, 0x80));
}

StylePartType GetHTML5BoxPreset()
{
    // Boxes start with the colours of the topic part, so a change to that preset changes both.
    return GetHTML5TopicPreset();
}

HTML5OptionsType& GetHTML5Options()
{
    // Built on the first call and handed out by reference, so a change made by one caller is seen
    // by all.
    static HTML5OptionsType options;
    return options;
}

void ReadHTML5Options(HTML5OptionsType& o)
{
    const QString& s = Section();
    ReadSitePhotoValues(s, o);
    ReadSitePersonValues(s, o);
    ReadStylePart(s, QStringLiteral("Header"), o.Header, false);
    ReadStylePart(s, QStringLiteral("Topic"), o.Topic, false);
    ReadStylePart(s, QStringLiteral("Box"), o.Box, false);
    ReadSiteAddressValues(s, o);
    // The record's present value is passed as the default, so a missing entry leaves the switch as
    // it was.
    o.ShowPlacesList = RegReadBool(s, MakeStringType(u"ShowPlacesList"), o.ShowPlacesList);
    o.ShowOccupationsList = RegReadBool(s, MakeStringType(u"ShowOccupationsList"), o.ShowOccupationsList);
    o.ShowCauseOfDeathsList = RegReadBool(s, MakeStringType(u"ShowCauseOfDeathsList"), o.ShowCauseOfDeathsList);
    o.ShowPhotosList = RegReadBool(s, MakeStringType(u"ShowPhotosList"), o.ShowPhotosList);
    ReadSiteOutputValues(s, o);
}

void WriteHTML5Options(HTML5OptionsType& o)
{
    const QString& s = Section();
    // Done before anything is stored, so that the record and the store end up with the same chart
    // choice.
    o.PedigreeChart = NormalizePedigreeChart(o.PedigreeChart);
    WriteSitePhotoValues(s, o);
    WriteSitePersonValues(s, o);
    WriteStylePart(s, QStringLiteral("Header"), o.Header, false);
    WriteStylePart(s, QStringLiteral("Topic"), o.Topic, false);
    WriteStylePart(s, QStringLiteral("Box"), o.Box, false);
    WriteSiteAddressValues(s, o);
    RegWriteBool(s, MakeStringType(u"ShowPlacesList"), o.ShowPlacesList);
    RegWriteBool(s, MakeStringType(u"ShowOccupationsList"), o.ShowOccupationsList);
    RegWriteBool(s, MakeStringType(u"ShowCauseOfDeathsList"), o.ShowCauseOfDeathsList);
    RegWriteBool(s, MakeStringType(u"ShowPhotosList"), o.ShowPhotosList);
    WriteSiteOutputValues(s, o);
}

QString ProposeHTML5OutputFolder()
{
    // Never the framed site's folder: the cleaning of one kind of site would
    // take the other's pages for foreign files.
    const QString stored = RegReadString(Section(), MakeStringType(u"OutputFolder"), QString());
    // A stored folder is returned as it stands, with no test that it exists.
    if (!stored.isEmpty())
        return stored;
    return GetDocumentsFolder() + u'/' + GetInternalNameText() + QStringLiteral("/Html5");
}

} // namespace Tolvhus
