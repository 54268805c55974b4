/*
 * Moves the diagram settings between the global g_diagramSettings and the registry section
 * "Diagram". Switches and colours form one load/save pair, font and generation count another, so
 * either group can be stored without touching the other. Loading passes a fallback for each value:
 * the one in memory, except for font size and face, which fall back to the status font. The font
 * load therefore needs the status font to be available.
 */
#include "app/DiagramSettings.h"

#include "foundation/Registry.h"
#include "foundation/Screens.h"

#include <algorithm>

namespace Tolvhus {

DiagramSettingsType g_diagramSettings;

namespace {

const QString kSection = QStringLiteral("Diagram");

struct Switch {
    const char16_t* name;
    bool DiagramSettingsType::*field;
};

// One row drives both loading and saving of a switch, in row order. A renamed entry no longer
// finds its stored value, and the one in memory stays.
const Switch kSwitches[] = {
    {u"ShowEvents", &DiagramSettingsType::m_bShowEvents},
    {u"ShowYears", &DiagramSettingsType::m_bShowYears},
    {u"ShowDates", &DiagramSettingsType::m_bShowDates},
    {u"ShowSymbols", &DiagramSettingsType::m_bShowSymbols},
    {u"ShowPlaces", &DiagramSettingsType::m_bShowPlaces},
    {u"ShowPhoto", &DiagramSettingsType::m_bShowPhoto},
    {u"ShowSex", &DiagramSettingsType::m_bShowSex},
    {u"ShowReferenceNo", &DiagramSettingsType::m_bShowReferenceNo},
    {u"ShowTitle", &DiagramSettingsType::m_bShowTitle},
    {u"ShowCompactName", &DiagramSettingsType::m_bShowCompactName},
    {u"ShowOccupation", &DiagramSettingsType::m_bShowOccupation},
    {u"ShowAge", &DiagramSettingsType::m_bShowAge},
    {u"ShowCauseOfDeath", &DiagramSettingsType::m_bShowCauseOfDeath},
};

RegName Name(const char16_t* text)
{
    return MakeStringType(text, int32_t(std::char_traits<char16_t>::length(text)));
}

QString CorrectedFace(const QString& face)
{
    return face == u"Segoe U" ? QStringLiteral("Segoe UI") : face;
}

} // namespace

// A value the store does not hold (or holds as another type) keeps the value
// in memory.
void LoadDiagramSettings()
{
    DiagramSettingsType& s = g_diagramSettings;
    for (const Switch& sw : kSwitches)
        s.*sw.field = RegReadBool(kSection, Name(sw.name), s.*sw.field);
    s.m_nBoxColor = COLORREF(RegReadInt(kSection, MakeStringType(u"BoxColor"), int32_t(s.m_nBoxColor)));
    s.m_nTextColor = COLORREF(RegReadInt(kSection, MakeStringType(u"TextColor"), int32_t(s.m_nTextColor)));
}

void SaveDiagramSettings()
{
    const DiagramSettingsType& s = g_diagramSettings;
    for (const Switch& sw : kSwitches)
        RegWriteBool(kSection, Name(sw.name), s.*sw.field);
    RegWriteInt(kSection, MakeStringType(u"BoxColor"), int32_t(s.m_nBoxColor));
    RegWriteInt(kSection, MakeStringType(u"TextColor"), int32_t(s.m_nTextColor));
}

void LoadDiagramFontSettings()
{
    DiagramSettingsType& s = g_diagramSettings;
    const LOGFONTW& status = GetStatusFont().GetLogFontRef();
    // The status font's height is in screen pixels at 96 per inch.
    const int32_t height = status.lfHeight < 0 ? -status.lfHeight : status.lfHeight;
    // Pixels become points at 72 per inch; adding 48, half the divisor, rounds to nearest. A
    // height of -13 gives (936 + 48) / 96 = 10, where plain division gives 9. Height 0 would give
    // 0, so the result is raised to 1.
    const int32_t defaultSize = std::max(1, (height * 72 + 48) / 96);
    s.m_nFontSize = RegReadInt(kSection, MakeStringType(u"FontSize"), defaultSize);
    const QString face = QString::fromUtf16(status.lfFaceName);
    s.m_strFontFace = CorrectedFace(RegReadString(kSection, MakeStringType(u"FontFace"), face));
    const int32_t generations = RegReadInt(kSection, MakeStringType(u"MaxGenerations"), s.m_nMaxGenerations);
    // A stored 25 becomes 20 and a stored 0 becomes 1; saving writes the number unclamped.
    s.m_nMaxGenerations = std::clamp(generations, kMinDiagramGenerations, kMaxDiagramGenerations);
}

void SaveDiagramFontSettings()
{
    DiagramSettingsType& s = g_diagramSettings;
    // The corrected face also replaces the one in memory, so later layouts use the name that was
    // stored.
    s.m_strFontFace = CorrectedFace(s.m_strFontFace);
    RegWriteString(kSection, MakeStringType(u"FontFace"), s.m_strFontFace);
    RegWriteInt(kSection, MakeStringType(u"FontSize"), s.m_nFontSize);
    RegWriteInt(kSection, MakeStringType(u"MaxGenerations"), s.m_nMaxGenerations);
}

void SaveDiagramFontSize()
{
    // Face and generation count changed in memory stay unsaved here.
    RegWriteInt(kSection, MakeStringType(u"FontSize"), g_diagramSettings.m_nFontSize);
}

} // namespace Tolvhus
