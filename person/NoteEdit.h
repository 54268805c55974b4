// CNoteEdit: the editor of a note's two texts. A tab control with its tabs
// at the bottom, "Allmänt" and "Konfidentiellt", each showing its own
// multi-line edit above the tabs; the tabs are drawn as trapezoids, narrow at
// their lower edge, the selected one last and in bold. The edits are siblings
// of the tab control (children of the same dialog) with its control id + 1
// (general text) and + 2 (confidential text), next after it in the tab
// order, so that the dialog sees their changes as it sees any edit's.
#pragma once

#include <QFont>
#include <QList>
#include <QPolygon>
#include <QRect>
#include <QTabBar>

namespace Tolvhus {

class CEdit2;
class CNote;

class CNoteEdit : public QTabBar {
    Q_OBJECT
public:
    explicit CNoteEdit(QWidget* parent = nullptr);
    ~CNoteEdit() override;

    // Part 0 of the note into the general edit, part 1 into the confidential one.
    void SetNote(const CNote& note);
    // A new note from the two edits: line breaks kept as CR LF, tabs become
    // blanks, trailing line breaks dropped.
    CNote GetNote() const;
    // Both texts stay readable and selectable but cannot be changed.
    void SetReadOnly();

    // The edits; null until the control has its id in a dialog.
    CEdit2* GetGeneralEdit() const { return m_pGeneral; }
    CEdit2* GetConfidentialEdit() const { return m_pConfidential; }

    // Drawing: the height of the tab row, a tab's rectangle in the control,
    // the slant of a tab of that height and its outline.
    int GetTabRowHeight() const;
    QRect GetTabRect(int index) const;
    static int GetSlant(int height) { return (height + 2) / 3; }
    static QPolygon GetTabOutline(const QRect& tab);
    // The order the tabs are painted in: the others left to right, the
    // selected one last (on top of its neighbours).
    QList<int> GetPaintOrder() const;
    const QFont& GetTabFont(int index) const { return index == currentIndex() ? m_boldFont : m_normalFont; }
    // The edits' rectangle in the parent's coordinates.
    QRect GetEditRect() const;

protected:
    bool event(QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void moveEvent(QMoveEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    QSize tabSizeHint(int index) const override;

private:
    void Attach();
    void PlaceEdits();
    void OnSelChange(int index);
    void DrawTab(QPainter& painter, int index) const;

    CEdit2* m_pGeneral = nullptr;
    CEdit2* m_pConfidential = nullptr;
    QFont m_normalFont;
    QFont m_boldFont;
};

} // namespace Tolvhus
