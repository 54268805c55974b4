// The HTML5 site's options: defaults and presets, and the stored values with
// their normalisation.
#include "web/html5/HTML5Options.h"

#include "app/controls/Pickers.h"
#include "foundation/Paths.h"
#include "foundation/Registry.h"
#include "platform/Settings.h"

#include <gtest/gtest.h>

using namespace Tolvhus;

namespace {

// An empty settings store for the sections of both sites.
class StoreScope {
public:
    // Clears on entry as well as on exit, so values left by a run that ended early cannot pose as
    // defaults. Both clearings fall between RegInitApplication and RegExitApplication, and a test
    // creates the scope before its first read or write.
    StoreScope()
    {
        RegInitApplication();
        Clear();
    }
    ~StoreScope()
    {
        Clear();
        RegExitApplication();
    }

private:
    static void Clear()
    {
        // The framed site's section goes too, since the second test writes an output folder there
        // that must not stay behind.
        for (const char* section : {"ExportHTML5", "ExportHTML"})
            Platform::CSettingsStore::Instance().CurrentUser().DeleteTree(
                QStringLiteral("Software\\Tolvhus\\Ovrelund 4\\") + QLatin1String(section));
    }
};

} // namespace

TEST(Html5Options, DefaultsAndPresetsFromAnEmptyStore)
{
    StoreScope store;
    HTML5OptionsType options;
    ReadHTML5Options(options);
    EXPECT_EQ(options.PedigreeChart, 2);
    EXPECT_EQ(options.MaxPedigreeChartGenerations, 4);
    EXPECT_EQ(options.MaxPhotoWidth, 500);
    EXPECT_EQ(options.MaxPhotoHeight, 750);
    EXPECT_EQ(options.PhotoQuality, 100);
    EXPECT_TRUE(options.ExportPhotos && options.ExportFirstPhoto && !options.ExportAllPhotos);
    EXPECT_FALSE(options.ExportDocuments);
    EXPECT_TRUE(options.ShowPlacesList && options.ShowOccupationsList && options.ShowCauseOfDeathsList &&
                options.ShowPhotosList && options.CleanOutputFolder);
    EXPECT_EQ(options.Language, 0);
    EXPECT_EQ(options.StartPage, "default.html");
    EXPECT_EQ(options.Title, "");

    struct Preset {
        // A reference, so each row looks at the part inside options and not at a copy; options has
        // to outlive the table.
        const StylePartType& part;
        QString background, text, link, visited, active;
    };
    const Preset presets[] = {
        {options.Header, "#E9E9E9", "#707070", "#0645AD", "#0645AD", "#0645AD"},
        {options.Topic, "#FFFFFF", "#000000", "#0645AD", "#0B0080", "#0645AD"},
        {options.Box, "#FFFFFF", "#000000", "#0645AD", "#0B0080", "#0645AD"},
    };
    for (const Preset& p : presets) {
        EXPECT_EQ(FormatHtmlColor(p.part.BackgroundColor), p.background);
        EXPECT_EQ(FormatHtmlColor(p.part.TextColor), p.text);
        EXPECT_EQ(FormatHtmlColor(p.part.LinkColor), p.link);
        EXPECT_EQ(FormatHtmlColor(p.part.VisitedLinkColor), p.visited);
        EXPECT_EQ(FormatHtmlColor(p.part.ActiveLinkColor), p.active);
        EXPECT_EQ(p.part.GetFontFamily(), "'Verdana','Arial'");
    }
    // The number holds red in its lowest byte: #0645AD has red 06, green 45 and blue AD, which
    // gives 0xAD4506.
    EXPECT_EQ(options.Header.LinkColor, 0xAD4506u);
    EXPECT_EQ(options.Header, GetHTML5HeaderPreset());
    EXPECT_EQ(options.Box, GetHTML5BoxPreset());
    EXPECT_EQ(ProposeHTML5OutputFolder(), GetDocumentsFolder() + "/Ovrelund 4/Html5");
}

TEST(Html5Options, StoredValuesAndTheirNormalisation)
{
    StoreScope store;
    // Reading leaves the 5 alone; it is WriteHTML5Options further down that turns it into 0.
    RegWriteInt(MakeStringType(u"ExportHTML5"), MakeStringType(u"PedigreeChart"), 5);
    RegWriteInt(MakeStringType(u"ExportHTML5"), MakeStringType(u"Language"), 1035);
    RegWriteString(MakeStringType(u"ExportHTML5"), MakeStringType(u"Title"), QString("Släkten"));
    RegWriteString(MakeStringType(u"ExportHTML5"), MakeStringType(u"StartPage"), QString());
    RegWriteString(MakeStringType(u"ExportHTML5"), MakeStringType(u"Scheme\\Topic\\FontFace1"), QString("Georgia"));
    // A text stored where a number is read: "red" is not parsed, and TextColor stays at the
    // preset's #000000, which is 0.
    RegWriteString(MakeStringType(u"ExportHTML5"), MakeStringType(u"Scheme\\Box\\TextColor"), QString("red"));
    RegWriteString(MakeStringType(u"ExportHTML"), MakeStringType(u"OutputFolder"), QString("/srv/site"));
    HTML5OptionsType options;
    ReadHTML5Options(options);
    EXPECT_EQ(options.PedigreeChart, 5) << "taken as stored";
    EXPECT_EQ(options.Language, 1035);
    EXPECT_EQ(options.Title, QString("Släkten"));
    EXPECT_EQ(options.StartPage, "default.html") << "an empty text keeps the value";
    EXPECT_EQ(options.Topic.FontFace1, "Georgia");
    EXPECT_EQ(options.Box.TextColor, 0u) << "a colour of another type keeps the value";
    EXPECT_EQ(ProposeHTML5OutputFolder(), GetDocumentsFolder() + "/Ovrelund 4/Html5") << "never the framed site's";
    RegWriteString(MakeStringType(u"ExportHTML5"), MakeStringType(u"OutputFolder"), QString("/srv/site5"));
    EXPECT_EQ(ProposeHTML5OutputFolder(), "/srv/site5");

    // 7 is no known language id. Writing treats the two values differently: the chart value 5
    // becomes 0 in the record and in the store, while the language becomes 0 in the store and
    // stays 7 in the record. The -1 given to RegReadInt would show a value that was never written.
    options.Language = 7;
    WriteHTML5Options(options);
    EXPECT_EQ(options.PedigreeChart, 0);
    EXPECT_EQ(RegReadInt(MakeStringType(u"ExportHTML5"), MakeStringType(u"PedigreeChart"), -1), 0);
    EXPECT_EQ(options.Language, 7) << "the record keeps the page's id";
    EXPECT_EQ(RegReadInt(MakeStringType(u"ExportHTML5"), MakeStringType(u"Language"), -1), 0);
    // A fresh record, so equality shows that the values went through the store, the font Georgia
    // and the non-ASCII title among them.
    HTML5OptionsType again;
    ReadHTML5Options(again);
    EXPECT_EQ(again.Topic, options.Topic);
    EXPECT_EQ(again.Title, options.Title);

    const std::pair<int, int> languages[] = {{1030, 1030}, {1033, 1033}, {1035, 1035}, {1044, 1044},
                                             {1053, 1053}, {2068, 2068}, {0, 0},       {1031, 0}, {-1, 0}};
    for (const auto& [id, normal] : languages)
        EXPECT_EQ(NormalizeLanguageId(id), normal) << id;
    // 0 and 1053 share the Swedish tag, but 1031 gives an empty one: GetLanguageTag does not
    // normalise first, or 1031 would become 0 and come out as sv-se.
    const std::pair<int, QString> tags[] = {{0, "sv-se"},    {1053, "sv-se"}, {1030, "da-dk"}, {1033, "en-us"},
                                            {1035, "fi-fi"}, {1044, "nb-no"}, {2068, "nn-no"}, {1031, ""}};
    for (const auto& [id, tag] : tags)
        EXPECT_EQ(GetLanguageTag(id), tag) << id;
}
