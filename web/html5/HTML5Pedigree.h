// The ancestor charts of the HTML5 site: a CSS grid of boxes, generation by
// generation from left to right, joined by bracket lines, and the pages that
// frame it (one common chart, or one per exported person). Each builder
// returns lines with CR LF ends and the indentation the page writer strips;
// archive texts are escaped.
#pragma once

#include <QHash>
#include <QString>

#include <cstdint>

namespace Tolvhus {

class CAVLTree;
class CPerson;
struct ExportOptionsType;
struct Html5RunType;

// A cell of the chart grid: 1-based grid lines and counts.
struct GridCellType {
    int32_t Column = 1;
    int32_t ColumnSpan = 1;
    int32_t Row = 1;
    int32_t RowSpan = 1;
};

// The box of the person at position i (from 1) of generation g (from 1) in
// a chart of G generations.
GridCellType GetHtml5GridCell(int32_t g, int32_t i, int32_t G);
QString MakeHtml5GridPlacement(const GridCellType& cell);
QString MakeHtml5GridBoxCell(const GridCellType& cell, const QString& box);
QString MakeHtml5ParentsLineCell(const GridCellType& box);
QString MakeHtml5FatherLinesCell(const GridCellType& father);
QString MakeHtml5MotherLinesCell(const GridCellType& mother);
// The ">>" link to the person's own chart page.
QString MakeHtml5ContinuationCell(const GridCellType& box, const CPerson& person);

// The number of text lines of every box (1 to 6) by the diagram settings.
int32_t GetHtml5BoxLineCount(const ExportOptionsType& job);
// The style block that sets the box height for the line count.
QString MakeHtml5PedigreeStyle(int32_t lineCount);
QString MakeHtml5PedigreeTitle(const ExportOptionsType& job, const CPerson& person);
// The text lines of an exported person's box, joined by "<br>"; every
// enabled line is there, also when empty, so that all boxes match.
QString MakeHtml5BoxLabel(const ExportOptionsType& job, const CPerson* person);
QString MakeHtml5BoxImage(Html5RunType& run, const CPerson* person);
QString MakeHtml5PedigreeBox(Html5RunType& run, const CPerson* person, int32_t g, int32_t G);
// The cells of the person and, recursively, of the ancestors; stops adding
// once the run is cancelled.
QString MakeHtml5PedigreeGrid(Html5RunType& run, const CPerson* person, int32_t G, int32_t g, int32_t i);

// The deepest generation number (the person standing at `depth`) at which
// an exported person stands among the person and its ancestors, or 0. Each
// person's answer is worked out once for the life of the object (one run);
// a person among his own ancestors (a data error) ends that line.
class CAncestorDepths {
public:
    int32_t Get(const CPerson* person, int32_t depth);

private:
    // Generations above the person to the deepest exported one; -1 for none.
    int32_t Height(const CPerson* person);
    QHash<const CPerson*, int32_t> m_known;
    QHash<const CPerson*, bool> m_open;
};
int32_t GetHtml5AncestorDepth(const CPerson* person, int32_t depth);

// "a00000000.html" of the root; false (nothing written) when the user
// refused an oversized chart.
bool WriteHtml5CommonPedigree(Html5RunType& run, const CPerson* root);
// "a" + stem + ".html", when the person is exported and has exported
// ancestors within the option's generations.
void WriteHtml5PersonPedigree(Html5RunType& run, const CPerson& person);
// Whether this run writes the person's own chart.
bool WritesHtml5PersonPedigree(Html5RunType& run, const CPerson* person);

} // namespace Tolvhus
