// The diagram settings of the registry section "Diagram": which texts the
// person boxes show, their colours, the diagram font and the number of
// generations the ancestor and descendant diagrams draw. Process-wide,
// read at every layout and paint.
#pragma once

#include "platform/Gdi.h"

#include <QString>

#include <cstdint>

namespace Tolvhus {

struct DiagramSettingsType {
    bool m_bShowEvents = true;
    bool m_bShowYears = false;
    bool m_bShowDates = true;
    bool m_bShowSymbols = true;
    bool m_bShowPlaces = true;
    bool m_bShowPhoto = true;
    bool m_bShowSex = true;
    bool m_bShowReferenceNo = true;
    bool m_bShowTitle = true;
    bool m_bShowCompactName = false;
    bool m_bShowOccupation = true;
    bool m_bShowAge = true;
    bool m_bShowCauseOfDeath = false;
    COLORREF m_nBoxColor = 0xFFFFFF;
    COLORREF m_nTextColor = 0;
    // Empty until the font settings are loaded: then the status-bar font's.
    QString m_strFontFace;
    int32_t m_nFontSize = 9;
    int32_t m_nMaxGenerations = 5;
};

extern DiagramSettingsType g_diagramSettings;

// The generations that the diagrams draw.
inline constexpr int32_t kMinDiagramGenerations = 1;
inline constexpr int32_t kMaxDiagramGenerations = 20;
// The diagram font's sizes in points that zooming moves between.
inline constexpr uint32_t kMinDiagramFontSize = 2;
inline constexpr uint32_t kMaxDiagramFontSize = 36;

// The show switches and the colours, in this order. A value the store does
// not hold keeps the value in memory (at start the defaults of
// DiagramSettingsType).
void LoadDiagramSettings();
void SaveDiagramSettings();
// FontSize, FontFace and MaxGenerations (saved as FontFace, FontSize,
// MaxGenerations). The defaults are the status-bar font's size and face and
// the generations in memory; a stored face "Segoe U" reads and writes as
// "Segoe UI"; a stored MaxGenerations outside 1..20 reads as the nearest
// limit.
void LoadDiagramFontSettings();
void SaveDiagramFontSettings();
// Writes FontSize at once (zooming).
void SaveDiagramFontSize();

} // namespace Tolvhus
