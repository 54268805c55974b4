/*
 * Moves and stretches registered controls when a window's client area changes, and keeps window
 * sizes between openings. AddAnchor fills a list; Initialize then binds the window, takes its
 * present size as the minimum, applies a remembered size and may add a grip that is itself
 * anchored. ArrangeControls works on the difference from the previous call, reads each control's
 * geometry, and has PlaceControl compute both axes through PlaceEdges. SaveSize writes to a map
 * shared by the layouts of the process, from which a later Initialize with the same key reads.
 */
#include "app/controls/ResizableLayout.h"

#include "foundation/Exception.h"
#include "platform/DialogScript.h"
#include "platform/Window.h"

#include <QComboBox>
#include <QHash>
#include <QLineEdit>
#include <QPainter>
#include <QStyleOptionSizeGrip>

#include <new>

namespace Tolvhus {

using namespace Platform;

namespace {

// Both parts are kept so that the client size can be recovered without asking a new window for its
// frame: outer 416 x 339 less frame 16 x 39 gives client 400 x 300.
struct RememberedSize {
    QSize outer; // the window's outer size when it was destroyed
    QSize frame; // what its frame added to the client size then
};

// The remembered sizes of this run, by key; never written anywhere.
QHash<uint32_t, RememberedSize>& SizeMap()
{
    // Built on first use, so it does not depend on the order in which static objects are
    // initialized.
    static QHash<uint32_t, RememberedSize> map;
    return map;
}

// What the frame adds to the client size. Qt knows a frame only once the
// window manager has framed the window; before that the last frame seen stands in.
QSize FrameExtra(const QWidget* window)
{
    static QSize lastSeen(0, 0);
    if (!window || !window->isWindow())
        return QSize(0, 0);
    const QSize f = window->frameGeometry().size() - window->size();
    if (f.width() > 0 || f.height() > 0) {
        lastSeen = f;
        return f;
    }
    // A visible window without a frame really adds nothing, while a hidden one may just not be
    // framed yet.
    return window->isVisible() ? f : lastSeen;
}

} // namespace

CResizableGripper::CResizableGripper(QWidget* parent) : QWidget(parent)
{
    // Mouse events pass through to the window underneath.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // With class Static and no static type in the style, IsOpaqueControl answers false, so
    // ClipControls adds the grip's area to the region to erase.
    SetWindowClass(this, QStringLiteral("Static"));
    SetWindowStyle(this, Style::WS_CHILD);
    setFixedSize(CResizableLayout::kGripperSize, CResizableLayout::kGripperSize);
}

void CResizableGripper::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    QStyleOptionSizeGrip opt;
    opt.initFrom(this);
    opt.corner = Qt::BottomRightCorner;
    style()->drawControl(QStyle::CE_SizeGrip, &opt, &p, this);
}

CResizableLayout::~CResizableLayout()
{
    // The window owns the grip as its child and may have deleted it already; the QPointer is then
    // null and the delete does nothing.
    delete m_pGripper.data();
}

void CResizableLayout::AddAnchor(int controlId, int horizontal, int vertical)
{
    if (horizontal == 0 && vertical == 0)
        return;
    // Duplicates are not filtered: two entries for one id are applied one after the other, so a
    // far-anchored control would move 40 pixels when the window grows by 20.
    ControlType entry;
    entry.m_nControlId = controlId;
    entry.m_nHorizontal = horizontal;
    entry.m_nVertical = vertical;
    try {
        // If the allocation fails, the list stays as it was.
        m_anchors.reserve(m_anchors.size() + 1);
        m_anchors.push_back(entry);
    } catch (const std::bad_alloc&) {
        ThrowOutOfMemory();
    }
}

QSize CResizableLayout::OuterSize(const QWidget* window)
{
    // The default QSize is -1 x -1, which is invalid rather than zero.
    if (!window)
        return {};
    return window->size() + FrameExtra(window);
}

void CResizableLayout::ApplyMinimumSize()
{
    if (!m_pWindow)
        return;
    // A stored width of 0 stands for no minimum.
    if (m_nMinTrackWidth == 0) {
        m_pWindow->setMinimumSize(0, 0);
        return;
    }
    // The minimum is an outer size; Qt's is the client area's.
    const QSize frame = FrameExtra(m_pWindow);
    // With an outer minimum of 416 and a frame of 16 the client minimum is 400; qMax keeps a frame
    // larger than the minimum from giving a negative size.
    m_pWindow->setMinimumSize(qMax(0, m_nMinTrackWidth - frame.width()), qMax(0, m_nMinTrackHeight - frame.height()));
}

void CResizableLayout::Initialize(QWidget* window, uint32_t key, bool gripper)
{
    m_nKey = key;
    m_pWindow = window;
    if (!window)
        return;
    // Measured before a remembered size is applied, otherwise the minimum would rise to the size
    // of the last run of the window.
    const QSize outer = OuterSize(window);
    m_nMinTrackWidth = outer.width();
    m_nMinTrackHeight = outer.height();
    ApplyMinimumSize();

    const RememberedSize remembered = SizeMap().value(key);
    if (remembered.outer.width() != 0 && remembered.outer.height() != 0) {
        const QSize client = remembered.outer - remembered.frame;
        if (client != window->size()) {
            // resize() respects the minimum just set, so a smaller remembered size ends at that
            // minimum. The arrangement below therefore reads the window's real size instead of
            // using `client`.
            window->resize(client);
            // A hidden window gets its resize event only when shown; the
            // controls follow at once all the same.
            if (!window->isVisible())
                ArrangeControls(window, window->width(), window->height());
        }
    }

    if (gripper) {
        // Read after the resize, so the grip starts in the corner of the final size; from there
        // its anchor moves it by later changes.
        const int w = window->width();
        const int h = window->height();
        auto* grip = new CResizableGripper(window);
        SetDlgCtrlID(grip, 0xFFFF);
        grip->setGeometry(w - kGripperSize, h - kGripperSize, kGripperSize, kGripperSize);
        grip->move(w - grip->width(), h - grip->height());
        SetDlgCtrlID(grip, kGripperId);
        m_pGripper = grip;
        AddAnchor(kGripperId, AnchorFar, AnchorFar);
        // A child added to a window that is already visible stays hidden until it is shown
        // explicitly.
        grip->show();
    }
}

void CResizableLayout::PlaceEdges(int kind, int currentNear, int currentFar, int refNear, int refFar, int d, int c,
                                  int w0, int n0, int f0, int& newNear, int& newFar)
{
    // c / 2 and w0 / 2 are halved separately, truncating toward zero.
    const int centreShift = c / 2 - w0 / 2;
    // Far and stretch add the change d to the current edges, so a move made elsewhere between two
    // resizes is kept. The edges tied to the centre are computed afresh from the reference, so
    // halving errors do not add up and such a move is overwritten.
    switch (kind) {
    case AnchorFar:
        newNear = currentNear + d;
        newFar = currentFar + d;
        break;
    case AnchorStretch:
        newNear = currentNear;
        newFar = currentFar + d;
        break;
    // With w0 401 and c 504 the shift is 252 - 200 = 52, and a control at 180 to 220 goes to 232
    // to 272.
    case AnchorCentre:
        newNear = refNear + centreShift;
        newFar = refFar + centreShift;
        break;
    // With w0 400 and c 500 the shift is 50: edges 10 to 190 become 10 to 240.
    case AnchorToCentre:
        newNear = currentNear;
        newFar = refFar + centreShift - n0;
        break;
    // With the same extents, edges 210 to 390 become 260 to 490, still 10 from the far side.
    case AnchorCentreToFar:
        newNear = refNear + centreShift;
        newFar = refFar + c - f0;
        break;
    // AnchorFixed and unknown kinds leave the edges alone.
    default:
        newNear = currentNear;
        newFar = currentFar;
        break;
    }
}

void CResizableLayout::ArrangeControls(QWidget* window, int cx, int cy)
{
    int dx = 0, dy = 0;
    ArrangeControls(window, cx, cy, dx, dy);
}

void CResizableLayout::ArrangeControls(QWidget* window, int cx, int cy, int& dx, int& dy)
{
    if (!window)
        return;
    // Taken once, from the window as it is at the first call; the centre kinds measure against it
    // from then on.
    if (m_referenceClient.width() == 0)
        m_referenceClient = QRect(0, 0, window->width(), window->height());
    // On the first call the last extents are still 0, so dx and dy carry the full cx and cy out to
    // the caller.
    dx = cx - m_nLastWidth;
    dy = cy - m_nLastHeight;
    // The first call places nothing and just records the size, as there is no earlier size to
    // compare with.
    if (m_nLastWidth != 0) {
        // The earlier state is restored afterwards, so a caller that had updates switched off
        // keeps them off.
        const bool updates = window->updatesEnabled();
        window->setUpdatesEnabled(false);
        for (ControlType& entry : m_anchors) {
            // Looked up anew on each arrangement, so a control may be created late or replaced; an
            // id without one is skipped this time.
            entry.m_pControl = GetDlgItem(window, entry.m_nControlId);
            QWidget* control = entry.m_pControl;
            if (!control)
                continue;
            const QRect r = control->geometry();
            entry.m_nLeft = r.left();
            // Right and bottom are exclusive here, one more than QRect::right() and bottom(), so
            // that right minus left is the width.
            entry.m_nRight = r.left() + r.width();
            entry.m_nTop = r.top();
            entry.m_nBottom = r.top() + r.height();
            // Equal reference edges mean none have been taken yet. They are taken before the
            // control is placed, so they hold its position from before this change.
            if (entry.m_nRefRight == entry.m_nRefLeft) {
                entry.m_nRefLeft = entry.m_nLeft;
                entry.m_nRefRight = entry.m_nRight;
                entry.m_nRefTop = entry.m_nTop;
                entry.m_nRefBottom = entry.m_nBottom;
            }
            if (GetWindowClass(control) == QLatin1String("ComboBox")) {
                auto* combo = qobject_cast<QComboBox*>(control);
                QLineEdit* edit = combo ? combo->lineEdit() : nullptr;
                // Notes an edit field with its caret at the start and nothing selected, so that
                // this state can be put back after placing. A list without an edit field has no
                // lineEdit().
                if (edit && !edit->hasSelectedText() && edit->cursorPosition() == 0)
                    entry.m_bEmptySelection = 1;
            }
            PlaceControl(entry, cx, cy, dx, dy);
        }
        // Runs after the placing loop; a set flag means m_pControl was found in this same call.
        for (ControlType& entry : m_anchors) {
            if (!entry.m_bEmptySelection)
                continue;
            auto* combo = qobject_cast<QComboBox*>(entry.m_pControl);
            if (combo && combo->lineEdit()) {
                combo->lineEdit()->deselect();
                combo->lineEdit()->setCursorPosition(0);
            }
            entry.m_bEmptySelection = 0;
        }
        window->setUpdatesEnabled(updates);
    }
    m_nLastWidth = cx;
    m_nLastHeight = cy;
}

void CResizableLayout::PlaceControl(ControlType& entry, int cx, int cy, int dx, int dy)
{
    const int w0 = m_referenceClient.width();
    const int h0 = m_referenceClient.height();
    int left = 0, right = 0, top = 0, bottom = 0;
    // The far reference edge is left plus width, exclusive like the control's own edges.
    PlaceEdges(entry.m_nHorizontal, entry.m_nLeft, entry.m_nRight, entry.m_nRefLeft, entry.m_nRefRight, dx, cx, w0,
               m_referenceClient.left(), m_referenceClient.left() + w0, left, right);
    PlaceEdges(entry.m_nVertical, entry.m_nTop, entry.m_nBottom, entry.m_nRefTop, entry.m_nRefBottom, dy, cy, h0,
               m_referenceClient.top(), m_referenceClient.top() + h0, top, bottom);
    const QRect now(entry.m_nLeft, entry.m_nTop, entry.m_nRight - entry.m_nLeft, entry.m_nBottom - entry.m_nTop);
    const QRect placed(left, top, right - left, bottom - top);
    // An unchanged control is not touched, for example one whose axis did not change.
    if (placed == now)
        return;
    if (placed.size() == now.size())
        entry.m_pControl->move(placed.topLeft());
    else
        entry.m_pControl->setGeometry(placed);
}

bool CResizableLayout::IsOpaqueControl(const QString& windowClass, uint32_t style)
{
    if (windowClass == QLatin1String("ToolbarWindow32") && (style & Style::TBSTYLE_TRANSPARENT))
        return false;
    // The button type is a number within the mask, not a flag, so it is compared as a whole. A
    // group box leaves its inside to the background.
    if (windowClass == QLatin1String("Button") && (style & Style::BS_TYPEMASK) == Style::BS_GROUPBOX)
        return false;
    if (windowClass == QLatin1String("Static")) {
        const uint32_t type = style & Style::SS_TYPEMASK;
        switch (type) {
        // With SS_CENTERIMAGE the picture may not fill the control, so the background must be
        // erased around it.
        case Style::SS_ICON:
        case Style::SS_ENHMETAFILE:
            return !(style & Style::SS_CENTERIMAGE);
        case Style::SS_BLACKRECT:
        case Style::SS_GRAYRECT:
        case Style::SS_WHITERECT:
        case Style::SS_BITMAP:
        case Style::SS_ETCHEDHORZ:
        case Style::SS_ETCHEDVERT:
            return true;
        // Text labels and other static types let the background show through.
        default:
            return false;
        }
    }
    // Window classes not named above count as opaque.
    return true;
}

QRegion CResizableLayout::ClipControls(const QRegion& clip) const
{
    if (!m_pWindow)
        return clip;
    QRegion result = clip;
    // Entries are applied in the order they were registered, and later ones win where they
    // overlap: a group box registered after a field inside it adds the field's area back.
    for (const ControlType& entry : m_anchors) {
        QWidget* control = GetDlgItem(m_pWindow, entry.m_nControlId);
        if (!control || !control->isVisible())
            continue;
        QRegion region(control->geometry());
        // A mask is in the control's own coordinates and is shifted to the window's; the area
        // outside it does not count as the control.
        if (!control->mask().isEmpty())
            region = control->mask().translated(control->pos());
        if (IsOpaqueControl(GetWindowClass(control), GetWindowStyle(control)))
            result -= region;
        else
            result |= region;
    }
    return result;
}

void CResizableLayout::GetMinMaxInfo(MINMAXINFO* info) const
{
    // The other fields of `info` stay as the caller set them.
    if (m_nMinTrackWidth != 0 && info)
        info->ptMinTrackSize = QSize(m_nMinTrackWidth, m_nMinTrackHeight);
}

void CResizableLayout::SaveSize()
{
    // From here on GetMinMaxInfo reports no minimum, also for a layout that was never bound.
    m_nMinTrackWidth = 0;
    m_nMinTrackHeight = 0;
    if (!m_pWindow)
        return;
    // Replaces an earlier entry, so among windows sharing a key the last one saved decides.
    SizeMap().insert(m_nKey, RememberedSize{OuterSize(m_pWindow), FrameExtra(m_pWindow)});
}

QSize CResizableLayout::GetRememberedSize(uint32_t key)
{
    // An unknown key gives the default QSize of -1 x -1, so test the result with isValid().
    return SizeMap().value(key).outer;
}

void CResizableLayout::ForgetRememberedSizes()
{
    // Windows still open are not changed and store their size again when they close.
    SizeMap().clear();
}

} // namespace Tolvhus
