// The lines of a rich edit as runs of text with the formats that matter to
// the almanac's dialogs.
#pragma once

#include "app/controls/StaticRichEdit.h"

#include <QTextBlock>
#include <QTextDocument>

#include <vector>

namespace AlmanacTest {

struct Run {
    QString text;
    bool red = false;
    bool bold = false;
    double points = 0;
};

struct Line {
    std::vector<Run> runs;
    QString Text() const
    {
        QString all;
        for (const Run& r : runs)
            all += r.text;
        return all;
    }
    bool AnyRed() const
    {
        for (const Run& r : runs)
            if (r.red && !r.text.trimmed().isEmpty())
                return true;
        return false;
    }
};

inline std::vector<Line> LinesOf(const Tolvhus::CStaticRichEdit* edit)
{
    std::vector<Line> lines;
    for (QTextBlock block = edit->document()->begin(); block.isValid(); block = block.next()) {
        Line line;
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment f = it.fragment();
            const QTextCharFormat format = f.charFormat();
            line.runs.push_back({f.text(), format.foreground().color() == QColor(163, 21, 21),
                                 format.fontWeight() >= QFont::Bold, format.fontPointSize()});
        }
        lines.push_back(line);
    }
    return lines;
}

// The index of the line with exactly this text, or -1.
inline int FindLine(const std::vector<Line>& lines, const QString& text)
{
    for (size_t i = 0; i < lines.size(); ++i)
        if (lines[i].Text() == text)
            return int(i);
    return -1;
}

} // namespace AlmanacTest
