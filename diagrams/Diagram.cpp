/*
 * Lays out, paints, scrolls and selects the boxes and lines of a person diagram, and turns mouse,
 * wheel, key and drag events into those actions. Boxes and lines keep unscrolled diagram
 * coordinates: hit tests add the scroll position to a client point, and painting subtracts it. The
 * hover, focus and drag pointers borrow boxes from m_boxes, so they live only until
 * DeleteBoxesAndLines. A rebuild runs layout, scroll ranges, selection and repaint in that order.
 * Selecting a box marks its person in the document, and a drop later makes that marked person
 * current.
 */
#include "diagrams/Diagram.h"

#include "app/Application.h"
#include "app/DiagramSettings.h"
#include "app/Doc.h"
#include "app/MainFrame.h"
#include "foundation/Exception.h"
#include "foundation/FontCache.h"
#include "foundation/Guard.h"
#include "foundation/Language.h"
#include "foundation/RichText.h"
#include "foundation/WaitCursor.h"
#include "model/Person.h"
#include "platform/Command.h"
#include "platform/PainterDC.h"
#include "platform/ResourceScript.h"
#include "platform/Window.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QDrag>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QScrollBar>
#include <QStyle>
#include <QWheelEvent>

#include <algorithm>

namespace Tolvhus {

namespace {

bool g_bDiagramActive = true;
CDiagram::DragRunner g_dragRunner;

constexpr uint32_t kContextMenu = 154;
constexpr uint32_t kFullScreenCommand = 32810;
constexpr uint32_t kEditPersonCommand = 32841;

// An empty rectangle counts as nothing, not as a point to be included. Uniting (0, 0, 0, 0) with
// (100, 50, 200, 90) gives (100, 50, 200, 90) and not (0, 0, 200, 90), so GetExtent can start from
// an empty rectangle.
CRect Unite(const CRect& a, const CRect& b)
{
    if (a.IsRectEmpty())
        return b;
    if (b.IsRectEmpty())
        return a;
    return CRect(std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
                 std::max(a.bottom, b.bottom));
}

// Runs a step of the user's; a failure is shown and changes nothing more.
CMainFrame* MainFrameOf(QWidget* widget)
{
    // Null when the top-level window is of another class or there is no widget; both callers test
    // for it.
    return qobject_cast<CMainFrame*>(widget ? widget->window() : nullptr);
}

} // namespace

bool IsDiagramActive()
{
    return g_bDiagramActive;
}

void SetDiagramActive(bool active)
{
    g_bDiagramActive = active;
}

const char* const CDiagram::kDragMimeType = "application/x-ovrelund-diagram-box";

CDiagram::CDiagram(QWidget* parent) : QAbstractScrollArea(parent)
{
    setAcceptDrops(true);
    Platform::SetDlgCtrlID(this, kWindowId);
    setFocusPolicy(Qt::StrongFocus);
    // Moves must arrive with no button down too, because mouseMoveEvent keeps the hover box
    // current from them and the context menu acts on that box.
    viewport()->setMouseTracking(true);
    // Qt no longer clears the background before a paint. Paint must therefore fill the whole clip
    // rectangle itself, or old pixels stay visible.
    viewport()->setAttribute(Qt::WA_OpaquePaintEvent);
    horizontalScrollBar()->setSingleStep(kLineStep);
    verticalScrollBar()->setSingleStep(kLineStep);
    m_theme.Open(viewport());
}

CDiagram::~CDiagram()
{
    DeleteBoxesAndLines();
    delete m_pScreenDC;
}

// The context is made at the first call, with the vertical resolution the widget reports at that
// moment (96 when it reports none), and is kept until the destructor. Callers must not delete it.
CDC* CDiagram::GetScreenDC()
{
    if (!m_pScreenDC)
        m_pScreenDC = new CImageDC(1, 1, logicalDpiY() > 0 ? logicalDpiY() : 96);
    return m_pScreenDC;
}

void CDiagram::WithScreenFont(const std::function<void(CDC*)>& layout)
{
    CDC* pDC = GetScreenDC();
    CFont font;
    CreateDiagramFont(font, pDC);
    CFont* old = pDC->SelectObject(&font);
    try {
        layout(pDC);
    } catch (...) {
        // The font is a local of this call while the context lives on, so the former font has to
        // be selected again on this path as well before the font is destroyed.
        pDC->SelectObject(old);
        throw;
    }
    pDC->SelectObject(old);
}

// The order matters: the ranges are computed from the boxes just laid out, and the selection
// scrolls its box into view within those ranges. A layout that throws skips all the later steps.
// Old boxes are not removed here, so that has to happen in the layout or before the call.
void CDiagram::RebuildOnScreen(CUpdateHint* hint, const std::function<void(CDC*)>& layout)
{
    WithScreenFont(layout);
    UpdateScrollRanges(DiagramScreen);
    if (hint && hint->m_pData)
        SelectPerson(hint->m_pData, false);
    viewport()->update();
}

// The context belongs to the caller, who may go on using it, so its former font comes back whether
// the layout returns or throws.
void CDiagram::WithDiagramFont(CDC* pDC, const std::function<void(CDC*)>& layout)
{
    CFont font;
    CreateDiagramFont(font, pDC);
    CFont* old = pDC->SelectObject(&font);
    try {
        layout(pDC);
    } catch (...) {
        pDC->SelectObject(old);
        throw;
    }
    pDC->SelectObject(old);
}

QString CDiagram::MakeTitle(int32_t word)
{
    CPerson* person = GetCurrentPerson();
    if (!person)
        return {};
    QString name;
    try {
        name = person->GetTitleNameWithYears(4).ToString(); // 4: no quality required
    } catch (const CException&) {
        // A title without the name is still a title: the caller shows it.
    }
    return CLanguage(0).FormatWord(word, name);
}

bool CDiagram::RunDocumentCommand(uint32_t id)
{
    if (CMainFrame* frame = MainFrameOf(this))
        return frame->GetActions().Execute(id);
    return Platform::ExecuteCommand(GetDoc(), id);
}

// The three pointers refer to boxes of m_boxes and are cleared before the boxes go. Any box
// pointer a caller still holds is invalid after this call.
void CDiagram::DeleteBoxesAndLines()
{
    m_pDragBox = nullptr;
    m_pFocusBox = nullptr;
    m_pHoverBox = nullptr;
    m_boxes.DeleteAll();
    m_lines.DeleteAll();
}

void CDiagram::AddLine(int32_t x1, int32_t y1, int32_t x2, int32_t y2, int32_t key)
{
    auto* line = new CDiagramLine(x1, y1, x2, y2, key);
    // The array owns the line only once Add has returned; until then a throw would leak it.
    try {
        m_lines.Add(line);
    } catch (...) {
        delete line;
        throw;
    }
}

// Moves everything by the same distance but leaves the scroll ranges alone; UpdateScrollRanges has
// to follow when the diagram is on screen.
void CDiagram::Offset(int32_t dx, int32_t dy)
{
    for (CDiagramBox* box : m_boxes) {
        box->m_nX += dx;
        box->m_nY += dy;
    }
    for (CDiagramLine* line : m_lines) {
        line->m_nX1 += dx;
        line->m_nX2 += dx;
        line->m_nY1 += dy;
        line->m_nY2 += dy;
    }
}

// One number ties a group together: it is compared with the level of a box and with the key of a
// line. With key 2, the boxes of level 2 and the lines added with key 2 move, and the rest stays
// in place.
void CDiagram::OffsetGroup(int32_t key, int32_t dx, int32_t dy)
{
    for (CDiagramBox* box : m_boxes)
        if (box->m_nLevel == key) {
            box->m_nX += dx;
            box->m_nY += dy;
        }
    for (CDiagramLine* line : m_lines)
        if (line->m_nKey == key) {
            line->m_nX1 += dx;
            line->m_nX2 += dx;
            line->m_nY1 += dy;
            line->m_nY2 += dy;
        }
}

// The mode affects only the rectangles of the boxes; lines have the same rectangle in each mode.
CRect CDiagram::GetExtent(int32_t mode) const
{
    CRect extent;
    for (const CDiagramBox* box : m_boxes)
        extent = Unite(extent, box->GetRect(mode));
    for (const CDiagramLine* line : m_lines)
        extent = Unite(extent, line->GetRect());
    return extent;
}

CRect CDiagram::GetScrollArea() const
{
    CRect extent = GetExtent(DiagramScreen);
    const int thumb = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    extent.right += thumb;
    extent.bottom += thumb;
    // Uniting with the client area keeps the result at least as large as the viewport, so the
    // range computation gives 0 for a diagram that fits.
    return Unite(extent, CRect(0, 0, viewport()->width(), viewport()->height()));
}

// With a viewport of 800 by 600, boxes reaching to 1000 by 400 and a scroll bar extent of 16, the
// area is 1016 by 600. The horizontal maximum becomes 216 and the vertical one 0. Positions start
// at 0, so anything laid out at negative coordinates cannot be scrolled into view.
void CDiagram::UpdateScrollRanges(int32_t)
{
    const CRect area = GetScrollArea();
    const int w = viewport()->width(), h = viewport()->height();
    const int hmax = std::max(0, area.Width() - w);
    const int vmax = std::max(0, area.Height() - h);
    // A range that is already right is not set again, since a new range can show or hide a scroll
    // bar, which resizes the viewport and leads back here through resizeEvent.
    if (horizontalScrollBar()->maximum() != hmax)
        horizontalScrollBar()->setRange(0, hmax);
    if (verticalScrollBar()->maximum() != vmax)
        verticalScrollBar()->setRange(0, vmax);
    horizontalScrollBar()->setPageStep(std::max(1, w));
    verticalScrollBar()->setPageStep(std::max(1, h));
}

int CDiagram::GetScrollX() const
{
    return horizontalScrollBar()->value();
}

int CDiagram::GetScrollY() const
{
    return verticalScrollBar()->value();
}

CDiagramBox* CDiagram::HitTest(QPoint client) const
{
    const CPoint point(client.x() + GetScrollX(), client.y() + GetScrollY());
    // Where boxes overlap, the first in array order wins.
    for (CDiagramBox* box : m_boxes) {
        if (!box)
            break;
        if (box->HitTest(point))
            return box;
    }
    return nullptr;
}

// The box found is remembered until another is selected or the boxes are deleted. Without a
// remembered box, the first box of the active person is taken; the result is null when that person
// has no box in this diagram.
CDiagramBox* CDiagram::GetFocusBox()
{
    if (m_pFocusBox)
        return m_pFocusBox;
    CPerson* active = GetActivePerson();
    if (!active)
        return nullptr;
    for (CDiagramBox* box : m_boxes) {
        if (!box)
            break;
        if (box->m_pPerson == active)
            return m_pFocusBox = box;
    }
    return nullptr;
}

// Redraws every box of the person, since one person can appear in a diagram more than once.
void CDiagram::RedrawPersonBoxes(const CPerson* person)
{
    if (!person)
        return;
    for (CDiagramBox* box : m_boxes)
        if (box && box->m_pPerson == person)
            box->Redraw(viewport(), -GetScrollX(), -GetScrollY());
}

void CDiagram::SelectBox(CDiagramBox* box, bool repaint)
{
    CDoc* doc = GetDoc();
    if (!doc || !box || !box->m_pPerson)
        return;
    m_pFocusBox = box;
    // Read before the marking, so that the boxes of the person active until now can be redrawn
    // afterwards in their new state. It may be null, which RedrawPersonBoxes accepts.
    CPerson* previous = GetActivePerson();
    doc->SetMarkedPerson(box->m_pPerson);
    if (repaint) {
        RedrawPersonBoxes(previous);
        box->Redraw(viewport(), -GetScrollX(), -GetScrollY());
        RedrawPersonBoxes(box->m_pPerson);
    }
    // Scrolling takes place even when no repaint was asked for; a rebuild and a resize rely on
    // that.
    ScrollIntoView(box, repaint);
}

void CDiagram::ScrollIntoView(CDiagramBox* box, bool)
{
    // The rectangle is in client coordinates, so its overhang is exactly the distance to scroll.
    // In a viewport 800 wide, a box ending at 1000 moves the position on by 200. A box that is
    // wholly visible causes no scrolling.
    CRect r = box->GetRect(DiagramScreen, -GetScrollX(), -GetScrollY());
    const CRect client(0, 0, viewport()->width(), viewport()->height());
    if (r.left >= client.left && r.top >= client.top && r.right <= client.right && r.bottom <= client.bottom)
        return;
    // The scroll bars hold each position within its range.
    if (r.left < client.left)
        horizontalScrollBar()->setValue(GetScrollX() - (client.left - r.left));
    if (r.right > client.right)
        horizontalScrollBar()->setValue(GetScrollX() + (r.right - client.right));
    if (r.top < client.top)
        verticalScrollBar()->setValue(GetScrollY() - (client.top - r.top));
    if (r.bottom > client.bottom)
        verticalScrollBar()->setValue(GetScrollY() + (r.bottom - client.bottom));
}

// Takes the first box when the person has several. A null person can match only a box without a
// person, and SelectBox turns that away.
void CDiagram::SelectPerson(CPerson* person, bool repaint)
{
    for (CDiagramBox* box : m_boxes) {
        if (!box)
            break;
        if (box->m_pPerson == person) {
            SelectBox(box, repaint);
            return;
        }
    }
}

void CDiagram::Paint(CDC* pDC, const CRect& clip)
{
    pDC->FillSolidRect(clip, [this] {
        const QColor c = palette().color(QPalette::Button);
        return RGB(c.red(), c.green(), c.blue());
    }());
    // The background is already filled at this point, so an empty diagram still clears what was
    // there before.
    if (m_boxes.IsEmpty())
        return;
    CFont font;
    CreateDiagramFont(font, pDC);
    CFont* oldFont = pDC->SelectObject(&font);
    pDC->SetBkMode(TRANSPARENT);
    CFontFactory fonts;
    const int32_t penWidth = GetDiagramPenWidth(pDC);
    CPen pen(PS_SOLID, penWidth, kDiagramLineColor);
    CPen* oldPen = pDC->SelectObject(&pen);
    const int32_t dx = -GetScrollX(), dy = -GetScrollY();
    // Lines come before boxes, so a box covers a line wherever the two overlap.
    for (const CDiagramLine* line : m_lines)
        line->Draw(pDC, dx, dy, penWidth, clip);
    // The pen and the font are locals, so each is deselected before it is destroyed.
    pDC->SelectObject(oldPen);
    for (const CDiagramBox* box : m_boxes)
        box->Draw(DiagramScreen, m_theme.HasTheme() ? &m_theme : nullptr, pDC, &fonts, dx, dy, clip);
    pDC->SelectObject(oldFont);
}

void CDiagram::paintEvent(QPaintEvent* event)
{
    QPainter painter(viewport());
    CPainterDC dc(&painter);
    const QRect r = event->rect();
    // QRect::right() and bottom() name the last pixel inside, while the right and bottom of a
    // CRect lie just outside. A rectangle from 0 with width 100 has right() 99 and becomes 100
    // here.
    Paint(&dc, CRect(r.left(), r.top(), r.right() + 1, r.bottom() + 1));
}

void CDiagram::resizeEvent(QResizeEvent* event)
{
    QAbstractScrollArea::resizeEvent(event);
    UpdateScrollRanges(DiagramScreen);
    // A smaller viewport may have cut off the active person's box, so it is brought back into view
    // once the ranges are right.
    SelectPerson(GetActivePerson(), false);
}

void CDiagram::scrollContentsBy(int dx, int dy)
{
    // Shifts the pixels already drawn, and Qt then asks for a paint of the uncovered strip only.
    viewport()->scroll(dx, dy);
}

void CDiagram::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        event->ignore(); // the tab view zooms
        return;
    }
    // Only the direction counts: 120 and 240 both scroll up by one step of 20 pixels. A diagram
    // with no vertical range scrolls sideways instead.
    const int delta = event->angleDelta().y() != 0 ? event->angleDelta().y() : event->angleDelta().x();
    QScrollBar* vertical = verticalScrollBar();
    if (vertical->minimum() < vertical->maximum()) {
        vertical->setValue(vertical->value() + (delta >= 0 ? -kLineStep : kLineStep));
    } else {
        QScrollBar* horizontal = horizontalScrollBar();
        horizontal->setValue(horizontal->value() + (delta < 0 ? kLineStep : -kLineStep));
    }
    event->accept();
}

void CDiagram::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    setFocus(Qt::MouseFocusReason);
    m_pHoverBox = HitTest(event->position().toPoint());
    if (!m_pHoverBox) {
        // A press beside the boxes shows the panning cursor only if some part of the diagram lies
        // outside the viewport.
        const CRect area = GetScrollArea();
        if (viewport()->width() < area.Width() || viewport()->height() < area.Height()) {
            m_bPanArmed = true;
            viewport()->setCursor(Qt::SizeAllCursor);
        }
        return;
    }
    CDiagramBox* box = m_pHoverBox;
    if (!box->m_pPerson)
        return;
    const QPoint p = event->position().toPoint();
    CPerson* person = box->m_pPerson;
    // The current person's box is where others are dropped: it never
    // starts a drag.
    if (OpenCellPopup(box, CPoint(p.x() + GetScrollX(), p.y() + GetScrollY())) && GetDoc()
        && person != GetCurrentPerson()) {
        m_pDragBox = box;
        m_dragStart = p;
    }
}

// The point is in diagram coordinates, as the mark tests expect, while the popups get screen
// coordinates derived from the box's anchor. The first mark that matches decides. A press on a
// mark gives false even when no popup opens, so it neither selects the box nor prepares a drag.
bool CDiagram::OpenCellPopup(CDiagramBox* box, CPoint point)
{
    bool onBox = false;
    CPerson* person = box->m_pPerson;
    const CPoint anchor = box->GetPopupAnchor();
    const QPoint at = viewport()->mapToGlobal(QPoint(anchor.x - GetScrollX(), anchor.y - GetScrollY()));
    RunGuarded([&] {
        if (box->IsOnKinshipMark(point)) {
            if (GetMainPerson())
                person->ShowKinshipPopup(at.x(), at.y());
        } else if (box->IsOnEventsMark(point)) {
            if (person->HasAnyEvents() || person->HasAnyNotes())
                person->ShowEventsAndNotesPopup(at.x(), at.y());
        } else if (box->IsOnPhotoMark(point)) {
            person->ShowPhotosPopup(at.x(), at.y());
        } else if (box->IsOnLinksMark(point)) {
            person->ShowLinksPopup(at.x(), at.y());
        } else if (box->IsOnToDoMark(point)) {
            person->ShowToDoPopup(at.x(), at.y());
        } else {
            SelectBox(box, true);
            // Set only after SelectBox has returned, so a failure there leaves false and no drag
            // is prepared.
            onBox = true;
        }
    });
    return onBox;
}

void CDiagram::SetDragRunner(DragRunner runner)
{
    g_dragRunner = std::move(runner);
}

void CDiagram::StartDrag()
{
    // Cleared before the drag runs, because the call returns only when the drag is over, and moves
    // handled meanwhile must not start a second one.
    m_pDragBox = nullptr;
    m_panAnchor = QPoint();
    auto* drag = new QDrag(this);
    auto* data = new QMimeData;
    data->setData(QString::fromLatin1(kDragMimeType), QByteArray());
    drag->setMimeData(data);
    // A drop rebuilds the diagram: no box pointer is used after this.
    if (g_dragRunner)
        g_dragRunner(drag);
    else
        drag->exec(Qt::MoveAction);
    // The object stays valid until control is back in the event loop, and its mime data goes with
    // it.
    drag->deleteLater();
}

int32_t CDiagram::OnDragOver(QPoint client)
{
    m_pHoverBox = HitTest(client);
    CPerson* current = GetCurrentPerson();
    // The hover box's own person is tested first; otherwise a box without a person would equal a
    // missing current person and accept the drop.
    return m_pHoverBox && m_pHoverBox->m_pPerson && m_pHoverBox->m_pPerson == current ? DropEffectMove
                                                                                        : DropEffectNone;
}

bool CDiagram::OnDrop()
{
    CDoc* doc = GetDoc();
    if (!doc)
        return true;
    RunGuarded([&] {
        if (CPerson* marked = GetMarkedPerson())
            doc->SetCurrentPerson(nullptr, marked); // hint 3 to every view, recorded in the history
    });
    return true;
}

void CDiagram::dragEnterEvent(QDragEnterEvent* event)
{
    if (event->mimeData() && event->mimeData()->hasFormat(QString::fromLatin1(kDragMimeType))) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore(); // a file from the desktop goes on to the main window
    }
}

void CDiagram::dragMoveEvent(QDragMoveEvent* event)
{
    if (OnDragOver(event->position().toPoint()) == DropEffectMove) {
        event->setDropAction(Qt::MoveAction);
        event->accept();
    } else {
        event->ignore();
    }
}

void CDiagram::dropEvent(QDropEvent* event)
{
    // The target is tested again at the drop point, and the event is answered before OnDrop, which
    // may replace the boxes.
    if (OnDragOver(event->position().toPoint()) != DropEffectMove) {
        event->ignore();
        return;
    }
    event->setDropAction(Qt::MoveAction);
    event->accept();
    OnDrop();
}

// Without the left button a move only updates the hover box. With it, a prepared drag starts once
// the mouse is far enough from the press, and any other move pans the diagram.
void CDiagram::mouseMoveEvent(QMouseEvent* event)
{
    const QPoint mouse = event->position().toPoint();
    if (!(event->buttons() & Qt::LeftButton)) {
        m_pDragBox = nullptr;
        m_pHoverBox = HitTest(mouse);
        return;
    }
    if (m_pDragBox) {
        if ((mouse - m_dragStart).manhattanLength() >= QApplication::startDragDistance())
            StartDrag();
        return;
    }
    // The first move of a pan only records where the mouse is; scrolling starts with the next one.
    if (m_panAnchor.isNull()) {
        m_panAnchor = mouse;
        return;
    }
    const CRect area = GetScrollArea();
    const int w = viewport()->width(), h = viewport()->height();
    bool moved = false;
    QScrollBar* horizontal = horizontalScrollBar();
    if (horizontal->minimum() < horizontal->maximum() && w < area.Width()) {
        const int range = horizontal->maximum() - horizontal->minimum();
        // The diagram follows the mouse. With an area 1000 wide, a viewport of 800 and a range of
        // 200, moving from 400 to 370 adds 30 * 200 / 200 = 30 to the position. The width test
        // above keeps the divisor positive.
        const int wanted = std::clamp(
            horizontal->value() + (m_panAnchor.x() - mouse.x()) * range / (area.Width() - w),
            horizontal->minimum(), horizontal->maximum());
        if (wanted != horizontal->value()) {
            horizontal->setValue(wanted);
            moved = true;
        }
    }
    QScrollBar* vertical = verticalScrollBar();
    if (vertical->minimum() < vertical->maximum() && h < area.Height()) {
        const int range = vertical->maximum() - vertical->minimum();
        const int wanted = std::clamp(vertical->value() + (m_panAnchor.y() - mouse.y()) * range / (area.Height() - h),
                                      vertical->minimum(), vertical->maximum());
        if (wanted != vertical->value()) {
            vertical->setValue(wanted);
            moved = true;
        }
    }
    // Small moves that change nothing add up until they do.
    if (moved)
        m_panAnchor = mouse;
}

void CDiagram::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        m_pDragBox = nullptr;
        // A null anchor makes the next pan start from its own first move instead of jumping from
        // the old place.
        m_panAnchor = QPoint();
        m_bPanArmed = false;
        viewport()->unsetCursor();
    }
    QAbstractScrollArea::mouseReleaseEvent(event);
}

void CDiagram::mouseDoubleClickEvent(QMouseEvent* event)
{
    // Qt sends the second press of a double-click as this event instead of a press, so the hover
    // box still comes from the first press or a move since.
    if (event->button() == Qt::LeftButton && m_pHoverBox)
        RunGuarded([&] { OnDoubleClick(); });
}

bool CDiagram::focusNextPrevChild(bool)
{
    // Qt asks this before it delivers Tab as a key press; true would keep the key from reaching
    // keyPressEvent.
    return false; // Tab is a navigation key here
}

// The kinds receive Windows virtual-key codes: 9 for Tab and 37 to 40 for left, up, right and
// down. Home returns to the active person's box. A key that is not handled is ignored, so Qt
// passes it on to the parent widget.
void CDiagram::keyPressEvent(QKeyEvent* event)
{
    bool handled = true;
    switch (event->key()) {
    case Qt::Key_Tab: handled = OnNavigationKey(9); break;
    case Qt::Key_PageUp: verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepSub); break;
    case Qt::Key_PageDown: verticalScrollBar()->triggerAction(QAbstractSlider::SliderPageStepAdd); break;
    case Qt::Key_Home: SelectPerson(GetActivePerson(), true); break;
    case Qt::Key_Left: handled = OnNavigationKey(37); break;
    case Qt::Key_Up: handled = OnNavigationKey(38); break;
    case Qt::Key_Right: handled = OnNavigationKey(39); break;
    case Qt::Key_Down: handled = OnNavigationKey(40); break;
    default: handled = false; break;
    }
    if (handled)
        event->accept();
    else
        event->ignore();
}

void CDiagram::contextMenuEvent(QContextMenuEvent* event)
{
    if (!GetDoc())
        return;
    // Selected before the menu opens, so its commands find the person under the mouse as the
    // marked one.
    if (m_pHoverBox && m_pHoverBox->m_pPerson)
        SelectBox(m_pHoverBox, true);
    const Platform::CMenuResource* resource = Platform::CResourceScripts::Instance().FindMenu(kContextMenu);
    CMainFrame* frame = MainFrameOf(this);
    if (!resource || resource->m_items.isEmpty() || !frame)
        return;
    QMenu menu(this);
    frame->GetActions().FillMenu(&menu, resource->m_items.first().m_items);
    if (QAction* full = frame->GetActions().FindAction(kFullScreenCommand)) {
        // The check mark is set anew at each opening, from the state the window has at that
        // moment.
        full->setCheckable(true);
        full->setChecked(frame->IsFullScreen());
    }
    // A menu opened from the keyboard has no useful mouse position and appears at the widget's top
    // left corner.
    const QPoint at = event->reason() == QContextMenuEvent::Keyboard ? mapToGlobal(QPoint(0, 0)) : event->globalPos();
    menu.exec(at);
}

// ---------------------------------------------------------------- popups

QPoint CDiagram::GetPopupPosition()
{
    CDiagramBox* box = GetFocusBox();
    if (!box)
        return QPoint(0, 0);
    const CPoint anchor = box->GetPopupAnchor();
    return mapToGlobal(QPoint(anchor.x - GetScrollX(), anchor.y - GetScrollY()));
}

namespace {
// Does nothing unless the focus box has a person. The callback receives that person and the popup
// position in screen coordinates.
template <class Show> void ShowFor(CDiagram* diagram, Show&& show)
{
    CDiagramBox* box = diagram->GetFocusBox();
    if (!box || !box->m_pPerson)
        return;
    const QPoint at = diagram->GetPopupPosition();
    RunGuarded([&] { show(box->m_pPerson, at.x(), at.y()); });
}

template <class Test> void EnableFor(CDiagram* diagram, Platform::CCmdUI* ui, Test&& test)
{
    // Disabled first, so the command stays off without a focus box, without a person, or when the
    // test fails or throws.
    ui->Enable(false);
    CDiagramBox* box = diagram->GetFocusBox();
    if (box && box->m_pPerson && test(box->m_pPerson))
        ui->Enable(true);
}
} // namespace

void CDiagram::ShowEventsAndNotesPopup()
{
    ShowFor(this, [](CPerson* p, int x, int y) {
        // The same condition as in the enabler, repeated so that a call that bypasses it opens no
        // empty popup.
        if (p->HasAnyEvents() || p->HasAnyNotes())
            p->ShowEventsAndNotesPopup(x, y);
    });
}
void CDiagram::ShowPhotosPopup() { ShowFor(this, [](CPerson* p, int x, int y) { p->ShowPhotosPopup(x, y); }); }
void CDiagram::ShowLinksPopup() { ShowFor(this, [](CPerson* p, int x, int y) { p->ShowLinksPopup(x, y); }); }
void CDiagram::ShowKinshipPopup() { ShowFor(this, [](CPerson* p, int x, int y) { p->ShowKinshipPopup(x, y); }); }
void CDiagram::ShowStatisticsPopup()
{
    ShowFor(this, [](CPerson* p, int x, int y) { p->ShowStatisticsPopup(x, y); });
}
void CDiagram::ShowToDoPopup() { ShowFor(this, [](CPerson* p, int x, int y) { p->ShowToDoPopup(x, y); }); }

void CDiagram::OnUpdateShowEventsAndNotes(Platform::CCmdUI* ui)
{
    EnableFor(this, ui, [](CPerson* p) { return p->HasAnyEvents() || p->HasAnyNotes(); });
}
void CDiagram::OnUpdateShowLinks(Platform::CCmdUI* ui)
{
    EnableFor(this, ui, [](CPerson* p) { return p->HasLinks(); });
}
void CDiagram::OnUpdateShowPicture(Platform::CCmdUI* ui)
{
    EnableFor(this, ui, [](CPerson* p) { return p->HasPictures(); });
}
void CDiagram::OnUpdateShowPersonPopup(Platform::CCmdUI* ui)
{
    EnableFor(this, ui, [](CPerson*) { return true; });
}
void CDiagram::OnUpdateShowToDo(Platform::CCmdUI* ui)
{
    EnableFor(this, ui, [](CPerson* p) { return p->HasToDo(); });
}

// ---------------------------------------------------------------- zoom and focus look

void CDiagram::ZoomIn()
{
    CWaitCursor wait;
    // The unsigned comparison also turns away a negative size, which becomes a very large number.
    if (uint32_t(g_diagramSettings.m_nFontSize) >= kMaxDiagramFontSize)
        return;
    ++g_diagramSettings.m_nFontSize;
    SaveDiagramFontSize();
    // The update may replace all boxes, so the hover box is given up first. The hint carries the
    // active person, which lets RebuildOnScreen select it again in the new layout. The new size is
    // saved before this, so it stays in force even if the update fails.
    m_pHoverBox = nullptr;
    CUpdateHint hint(HintAll, GetActivePerson());
    RunGuarded([&] { OnUpdate(&hint); });
}

void CDiagram::ZoomOut()
{
    CWaitCursor wait;
    // At the minimum nothing is saved or laid out again; one point above it, a last step down is
    // still made.
    if (uint32_t(g_diagramSettings.m_nFontSize) <= kMinDiagramFontSize)
        return;
    --g_diagramSettings.m_nFontSize;
    SaveDiagramFontSize();
    m_pHoverBox = nullptr;
    CUpdateHint hint(HintAll, GetActivePerson());
    RunGuarded([&] { OnUpdate(&hint); });
}

void CDiagram::Activate()
{
    // The flag changes before the redraw, so drawing code that asks IsDiagramActive gets the new
    // answer.
    SetDiagramActive(true);
    RedrawPersonBoxes(GetActivePerson());
}

void CDiagram::Deactivate()
{
    SetDiagramActive(false);
    RedrawPersonBoxes(GetActivePerson());
}

} // namespace Tolvhus
