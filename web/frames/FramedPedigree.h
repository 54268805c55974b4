// The ancestor charts of the framed site: tables of person boxes joined by
// bracket lines drawn with the connector cells' borders, one common chart of
// the current person or one chart per exported person with an exported
// parent. Archive texts are escaped, never markup.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

namespace Tolvhus {

class CHTMLExport;
class CPerson;
struct ExportOptionsType;

// The generations of the person and its exported ancestors: 0 for a person
// without the export mark, else 1 + the larger value of the two parents.
// Each person's answer is kept in the cache (one run); a person among his own
// ancestors (a data error) ends that line.
int32_t GetIncludedAncestorDepth(const CPerson* person, QHash<const CPerson*, int32_t>* cache = nullptr);

// The text lines of every box, 1 to 5, by the diagram settings.
int32_t CountBoxLines(const ExportOptionsType& job);
// The style block that fixes the boxes' height for the line count.
QString BuildBoxStyleBlock(int32_t lines);
QString BuildBoxLabel(const ExportOptionsType& job, const CPerson& person);
QString BuildBoxPictureCell(CHTMLExport& site, const CPerson* person);
QString BuildPersonBox(CHTMLExport& site, const ExportOptionsType& job, const CPerson* person, int32_t generation);
// The rows of the person's part of a chart of G generations; stops adding
// rows once the run is cancelled.
QString BuildPedigreeRows(CHTMLExport& site, const ExportOptionsType& job, const CPerson* person, int32_t G,
                          int32_t generation, bool fatherSide, bool& rowOpen, const QString& pendingCell);

// Whether the run writes the person's own chart: the person and a parent
// carry the export mark.
bool WritesPersonPedigreeChart(const CPerson& person);
// "a00000000.html" of the person; false (nothing written) when the user
// declined a chart of more than ten generations.
bool WriteCommonPedigreeChart(CHTMLExport& site, const ExportOptionsType& job, CPerson& person);
// "a" + stem + ".html" when the run writes the person's own chart.
void WritePersonPedigreeChart(CHTMLExport& site, const ExportOptionsType& job, CPerson& person);

} // namespace Tolvhus
