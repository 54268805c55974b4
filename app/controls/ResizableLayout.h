// Anchored controls of the program's resizable windows: when the client area
// changes size, each registered control moves and stretches by its anchor
// kinds; the window keeps a minimum size (its first size), remembers its last
// outer size for the rest of the run, and may show a size grip.
#pragma once

#include <QPointer>
#include <QRegion>
#include <QSize>
#include <QString>
#include <QWidget>

#include <cstdint>
#include <vector>

namespace Tolvhus {

// The size grip in the bottom-right corner: 12 x 12 pixels, control id 1111,
// painting only the grip; the window is resized by its frame.
class CResizableGripper : public QWidget {
    Q_OBJECT
public:
    explicit CResizableGripper(QWidget* parent);

protected:
    void paintEvent(QPaintEvent* event) override;
};

// What a window's GetMinMaxInfo asks for (outer sizes).
struct MINMAXINFO {
    QSize ptMaxSize;
    QSize ptMaxPosition;
    QSize ptMinTrackSize;
    QSize ptMaxTrackSize;
};

class CResizableLayout {
public:
    enum : int32_t {
        kGripperId = 1111,
        kGripperSize = 12,
    };

    // Anchor kinds per axis.
    enum : int32_t {
        AnchorFixed = 0,      // stays
        AnchorFar = 1,        // moves with the far side
        AnchorStretch = 2,    // stretches with the window
        AnchorCentre = 3,     // keeps its offset from the centre line
        AnchorToCentre = 4,   // near edge fixed, far edge keeps its offset from the centre
        AnchorCentreToFar = 5 // near edge from the centre, far edge keeps its distance from the far side
    };

    struct ControlType {
        int32_t m_nControlId = 0;
        int32_t m_nHorizontal = 0;
        int32_t m_nVertical = 0;
        QWidget* m_pControl = nullptr;
        int32_t m_nRefLeft = 0, m_nRefRight = 0, m_nRefTop = 0, m_nRefBottom = 0;
        int32_t m_nLeft = 0, m_nRight = 0, m_nTop = 0, m_nBottom = 0;
        uint8_t m_bEmptySelection = 0;
    };

    CResizableLayout() = default;
    CResizableLayout(const CResizableLayout&) = delete;
    CResizableLayout& operator=(const CResizableLayout&) = delete;
    ~CResizableLayout();

    // Registers a control; both kinds 0 add nothing. Out of memory throws
    // CException code 1.
    void AddAnchor(int controlId, int horizontal, int vertical);
    // Binds the window: its current outer size becomes the minimum, a size
    // remembered under the key is applied, and the gripper is made when asked.
    void Initialize(QWidget* window, uint32_t key, bool gripper);
    void ArrangeControls(QWidget* window, int cx, int cy);
    void ArrangeControls(QWidget* window, int cx, int cy, int& dx, int& dy);
    // The clip region of a background erase: opaque visible controls are
    // taken out of `clip`, transparent ones added.
    QRegion ClipControls(const QRegion& clip) const;
    void GetMinMaxInfo(MINMAXINFO* info) const;
    // Lifts the minimum and remembers the window's outer size under the key.
    void SaveSize();

    // The new near and far edge of one axis (the table of anchor kinds).
    // d: change of the client extent against the last one; c: new client
    // extent; w0, n0, f0: the reference client extent and edges.
    static void PlaceEdges(int kind, int currentNear, int currentFar, int refNear, int refFar, int d, int c,
                           int w0, int n0, int f0, int& newNear, int& newFar);
    // Whether a control of the window class and style hides what lies behind it.
    static bool IsOpaqueControl(const QString& windowClass, uint32_t style);

    // The run-wide map of remembered outer sizes.
    static QSize GetRememberedSize(uint32_t key);
    static void ForgetRememberedSizes();

    const std::vector<ControlType>& GetAnchors() const { return m_anchors; }
    QSize GetMinTrackSize() const { return QSize(m_nMinTrackWidth, m_nMinTrackHeight); }
    QRect GetReferenceClientRect() const { return m_referenceClient; }
    uint32_t GetKey() const { return m_nKey; }
    QWidget* GetGripper() const { return m_pGripper; }

    // Outer size of a window (frame included) and the frame's extra size.
    static QSize OuterSize(const QWidget* window);

private:
    void PlaceControl(ControlType& entry, int cx, int cy, int dx, int dy);
    void ApplyMinimumSize();

    QPointer<QWidget> m_pWindow;
    QRect m_referenceClient;
    uint32_t m_nKey = 0;
    int32_t m_nMinTrackWidth = 0;
    int32_t m_nMinTrackHeight = 0;
    int32_t m_nLastWidth = 0;
    int32_t m_nLastHeight = 0;
    std::vector<ControlType> m_anchors;
    QPointer<CResizableGripper> m_pGripper;
};

} // namespace Tolvhus
