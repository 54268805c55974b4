// CGEDCOMLogCtrl: one import log as a list of lines. The list is virtual:
// the control keeps the log's text once with a table of line starts and
// lengths, and draws each visible line from it, mark lines in colour by
// their first three characters ("***" errors, " **" warnings, "  *"
// notices). Exactly one line is selected; the jump commands go to the
// previous or next mark line.
#pragma once

#include "app/controls/ListViewTheme.h"
#include "app/controls/SingleSelectionListView.h"
#include "foundation/Array.h"

#include <QColor>
#include <QString>

#include <cstdint>

namespace Tolvhus {

class CGEDCOMLogCtrl : public CSingleSelectionListView {
    Q_OBJECT
public:
    struct LineType {
        int32_t Start = 0;  // the first character in the text
        int32_t Length = 0; // characters, without the line end
    };

    explicit CGEDCOMLogCtrl(QWidget* parent = nullptr);
    ~CGEDCOMLogCtrl() override;

    // Replaces the shown log by the file (UTF-16 with FF FE) and selects its
    // last line. A file that cannot be read is reported; the list is then empty.
    void Load(const QString& path);
    // The text of a log file as Load shows it; throws CException when the
    // file cannot be read. Any thread may read a log that nobody writes.
    static QString ReadText(const QString& path);
    // Shows the text as the log (the lines counted as Load counts them).
    void SetText(const QString& text);

    void GoToNextMark();
    void GoToPreviousMark();

    QString GetLine(int index) const;
    const QString& GetText() const { return m_text; }
    // The colour of a line by its first three characters.
    static QColor GetLineColor(const QString& line);

    // Draws one line into the rectangle as the list shows it.
    void DrawLine(QPainter* painter, int index, const QRect& rect) const;
    void DrawCell(QPainter* painter, int row, int column, const QRect& cell) const override
    {
        if (column == 0)
            DrawLine(painter, row, cell);
    }

private:
    void CountLines();

    CListViewTheme m_theme;
    QString m_text;
    CArray<LineType> m_lines;
};

} // namespace Tolvhus
