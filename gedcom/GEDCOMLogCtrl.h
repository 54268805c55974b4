// CGEDCOMLogCtrl: one import log as a list of lines. The list is virtual:
// the control keeps the log's text once with a table of line starts and
// lengths, and draws each visible line from it, mark lines in colour by
// their first three characters ("***" errors, " **" warnings, "  *"
// notices). Exactly one line is selected; the jump commands go to the
// previous or next mark line.
#pragma once

#include "app/controls/ListViewTheme.h"
#include "foundation/Array.h"

#include <QColor>
#include <QString>
#include <QTreeView>

#include <cstdint>

namespace Tolvhus {

class CGEDCOMLogCtrl : public QTreeView {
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
    // Shows the text as the log (the lines counted as Load counts them).
    void SetText(const QString& text);

    void GoToNextMark();
    void GoToPreviousMark();

    int GetItemCount() const { return int(m_lines.GetCount()); }
    QString GetLine(int index) const;
    const QString& GetText() const { return m_text; }
    bool GetSelectedItem(int& index) const;
    // Selects and focuses the line and scrolls it into view.
    void SelectItem(int index);
    // 1 disabled; selected: 2 with the focus, 3 without; otherwise 0.
    int GetItemDrawState(int index) const;
    // The colour of a line by its first three characters.
    static QColor GetLineColor(const QString& line);

    // Draws one line into the rectangle as the list shows it.
    void DrawLine(QPainter* painter, int index, const QRect& rect) const;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    class CModel;
    class CDelegate;
    void CountLines();

    CListViewTheme m_theme;
    QString m_text;
    CArray<LineType> m_lines;
    CModel* m_pModel = nullptr;
};

} // namespace Tolvhus
