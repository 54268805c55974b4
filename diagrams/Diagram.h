// CDiagram: the scrolling window of a person diagram. It owns the boxes and
// lines that its kind lays out and does what does not depend on the kind:
// painting (Qt's backing store is the off-screen picture), scrolling and
// panning, the wheel, zooming through the diagram font size, selecting a
// box, the keys, the indicator cells' popups and the context menu. A kind
// implements the title, the layout on screen and for a printer, and the
// navigation keys.
#pragma once

#include "app/controls/ListViewTheme.h"
#include "diagrams/DiagramBox.h"
#include "foundation/Array.h"

#include <QAbstractScrollArea>
#include <QByteArray>
#include <QImage>
#include <QPoint>
#include <QString>

#include <cstdint>
#include <functional>

class QDrag;

namespace Tolvhus {

class CDC;
class CPerson;
class CUpdateHint;

namespace Platform {
class CCmdUI;
struct CPrintInfo;
} // namespace Platform

// Whether the view that hosts the diagrams is the active view (one flag for
// the whole program).
bool IsDiagramActive();
void SetDiagramActive(bool active);

class CDiagram : public QAbstractScrollArea {
    Q_OBJECT
public:
    enum : int { kWindowId = 10099, kLineStep = 20 };

    explicit CDiagram(QWidget* parent = nullptr);
    ~CDiagram() override;

    // The kind's operations.
    virtual QString GetTitle() = 0;
    virtual void OnUpdate(CUpdateHint* hint) = 0;
    virtual void LayoutForPrinter(CDC* pDC) = 0;
    // True when the key moved the focus.
    virtual bool OnNavigationKey(int key) = 0;

    // Boxes and lines.
    void DeleteBoxesAndLines();
    void AddBox(CDiagramBox* box) { m_boxes.Add(box); }
    void AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t key);
    void Offset(int32_t dx, int32_t dy);
    void OffsetGroup(int32_t key, int32_t dx, int32_t dy);
    CRect GetExtent(int32_t mode) const;
    const CPointerArray<CDiagramBox>& GetBoxes() const { return m_boxes; }
    const CPointerArray<CDiagramLine>& GetLines() const { return m_lines; }

    // Scrolling: positions are pixel offsets from 0 to the range maximum.
    void UpdateScrollRanges(int32_t mode);
    int GetScrollX() const;
    int GetScrollY() const;

    // Selection and hit tests (client coordinates).
    CDiagramBox* HitTest(QPoint client) const;
    CDiagramBox* GetHoverBox() const { return m_pHoverBox; }
    CDiagramBox* GetFocusBox();
    void SelectBox(CDiagramBox* box, bool repaint);
    void SelectPerson(CPerson* person, bool repaint);

    // Draws the lines and boxes of the clip rectangle (client coordinates)
    // on the context, the background first.
    void Paint(CDC* pDC, const CRect& clip);

    // Popups of the focus box's person and their enablers.
    QPoint GetPopupPosition();
    void ShowEventsAndNotesPopup();
    void ShowPhotosPopup();
    void ShowLinksPopup();
    void ShowKinshipPopup();
    void ShowStatisticsPopup();
    void ShowToDoPopup();
    void OnUpdateShowEventsAndNotes(Platform::CCmdUI* ui);
    void OnUpdateShowLinks(Platform::CCmdUI* ui);
    void OnUpdateShowPicture(Platform::CCmdUI* ui);
    void OnUpdateShowPersonPopup(Platform::CCmdUI* ui);
    void OnUpdateShowToDo(Platform::CCmdUI* ui);

    // The diagram font size one point up or down (2 to 36).
    void ZoomIn();
    void ZoomOut();
    // The host view became or stopped being the active view.
    void Activate();
    void Deactivate();

    // Printing, on the page's printing diagram after LayoutForPrinter: the
    // sheet of as many pages as the diagram needs, centred below the title,
    // each page one tile of it.
    void OnBeginPrinting(CDC* pDC, Platform::CPrintInfo* info);
    void OnPrepareDC(CDC* pDC, Platform::CPrintInfo* info);
    void OnPrint(CDC* pDC, Platform::CPrintInfo* info);

    // The diagram as an enhanced metafile (its bytes; empty when it could
    // not be made): every box and line in mode 2 moved to (0, 0), the
    // description "application\0title\0\0". Throws CException on failure.
    QByteArray CreateEnhMetaFile(const QString& application, const QString& title);
    // The union of the boxes' and lines' rectangles in mode 2.
    CRect GetExportBounds() const;
    // Command 32822: the metafile (with a picture beside it) on the
    // clipboard; 40012 when that fails.
    void Copy();
    // Command 32823: the save dialog, then the PDF or EMF file, then the
    // offer to open it.
    void SaveAs();
    // True when the file was written; a failure has been shown.
    bool ExportEMF(const QString& path, const QString& application, const QString& title);
    bool ExportPDF(const QString& path, const QString& application, const QString& title);
    // The save dialog (tests answer it): path and filter index (1 PDF, 2
    // EMF) in and out; false when cancelled. Null restores the platform's.
    using SaveDialog = std::function<bool(QWidget* owner, QString& path, int& filter)>;
    static void SetSaveDialog(SaveDialog dialog);
    // The filter index the next save dialog of the run starts with.
    static int GetSaveFilterIndex();

    // Lays the boxes out in the kind's way on a context with the diagram
    // font selected; the screen layouts use a picture context of the
    // window's resolution.
    void WithScreenFont(const std::function<void(CDC*)>& layout);

    // Dragging a box onto the current person's box. The drag carries only
    // this type (the pressed box's person is the marked person already);
    // drags of other kinds pass on to the window beneath.
    static const char* const kDragMimeType;
    enum : int32_t { DropEffectNone = 0, DropEffectMove = 2 };
    // Runs a drag that a press on a box began (tests answer it themselves,
    // since a real drag needs a window system); null restores the default,
    // QDrag::exec.
    using DragRunner = std::function<void(QDrag*)>;
    static void SetDragRunner(DragRunner runner);
    // The hover box becomes the box under the point (client coordinates);
    // a move is offered only over the current person's box.
    int32_t OnDragOver(QPoint client);
    // Makes the marked (dragged) person current, recorded in the history;
    // answered true in any case.
    bool OnDrop();

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void scrollContentsBy(int dx, int dy) override;
    void wheelEvent(QWheelEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // A double-click on a box (the hover box); the kinds edit its person.
    virtual void OnDoubleClick() {}
    // The screen layout's context, made on demand.
    CDC* GetScreenDC();
    // The kinds' OnUpdate: the layout on the screen context, the scroll
    // ranges, the hint's person selected without repainting, a repaint.
    void RebuildOnScreen(CUpdateHint* hint, const std::function<void(CDC*)>& layout);
    // The kinds' LayoutForPrinter: the layout with the diagram font made
    // for the printer context.
    static void WithDiagramFont(CDC* pDC, const std::function<void(CDC*)>& layout);
    // Word `word` of the word table with the current person's title name
    // and years; empty without a current person.
    static QString MakeTitle(int32_t word);
    // Runs a command of the document (edit the active person, a new father
    // or mother ...) as its menu item would: through the main window's
    // route, or to the document when the diagram has no main window; false
    // when it was refused.
    bool RunDocumentCommand(uint32_t id);

private:
    // The extent with the thumb size added, united with the client area.
    CRect GetScrollArea() const;
    void ScrollIntoView(CDiagramBox* box, bool repaint);
    void RedrawPersonBoxes(const CPerson* person);
    void DrawForExport(CDC* pDC, const CRect& bounds) const;
    QImage RenderPicture();
    // True when the point was on the box itself (which is then selected).
    bool OpenCellPopup(CDiagramBox* box, CPoint point);
    void StartDrag();

    CListViewTheme m_theme;
    CPointerArray<CDiagramBox> m_boxes;
    CDiagramBox* m_pHoverBox = nullptr;
    CPointerArray<CDiagramLine> m_lines;
    CDiagramBox* m_pFocusBox = nullptr;
    QPoint m_panAnchor;
    bool m_bPanArmed = false;
    // A press on a box that a move beyond the drag distance turns into a
    // drag.
    CDiagramBox* m_pDragBox = nullptr;
    QPoint m_dragStart;
    CDC* m_pScreenDC = nullptr;
};


} // namespace Tolvhus
