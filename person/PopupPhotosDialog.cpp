/*
 * Shows one picture at a time, scaled to the screen, with an optional caption under it and step
 * buttons at the bottom. Stepping, zooming and switching the view all end in ShowPhoto, which
 * computes the sizes, fills the caption, and stores the results before PlaceAt. OnClientSize lays
 * the controls out from those stored sizes, so they must be current before the popup is resized.
 * The display size is worked out in a static function that depends only on the limits passed to
 * it, and the zoom handlers use the same calculation to test a step before they keep it.
 */
#include "person/PopupPhotosDialog.h"

#include "app/controls/StaticPhotoCtrl.h"
#include "app/controls/StaticRichEdit.h"
#include "app/controls/Toolbars.h"
#include "foundation/Icons.h"
#include "foundation/Language.h"
#include "foundation/Resources.h"
#include "foundation/Screens.h"
#include "model/Multimedia.h"
#include "model/Note.h"
#include "person/PersonIds.h"
#include "platform/Theme.h"

#include <QFontMetrics>
#include <QWheelEvent>

#include <algorithm>

namespace Tolvhus {

namespace {

// a - b, or 0 where b is larger: sizes never wrap round.
uint32_t Less(uint32_t a, uint32_t b)
{
    return a > b ? a - b : 0;
}

// The product is taken in 64 bits, since 100000 * 50000 would not fit in 32. The result is rounded
// down, and a zero divisor gives 0.
uint32_t Scale(uint32_t value, uint32_t times, uint32_t by)
{
    return by == 0 ? 0 : uint32_t(uint64_t(value) * times / by);
}

} // namespace

// No picture gives an empty caption. A date alone is enough to make it non-empty, and so to
// reserve room for it in ComputeDisplaySize.
QString GetPhotoCaption(const CMultimedia* picture)
{
    if (!picture)
        return {};
    QString caption = picture->GetDateText(CLanguage(0));
    if (!caption.isEmpty())
        caption += QStringLiteral(". ");
    return caption + picture->GetNote().GetText(0);
}

CPopupPhotosDialog::CPopupPhotosDialog(QWidget* parent)
    : CPopupDialog(IDD_POPUP_PHOTOS, parent), m_nMarginX(GetIconWidth(1) / 4), m_nMarginY(GetIconWidth(1) / 4)
{
    SubclassControl(IDC_POPUP_PHOTO, &m_pPhoto);
    SubclassControl(IDC_POPUP_TEXT, &m_pCaption);
    MapCommand(ID_POPUP_NEXT_PHOTO, [this] { OnNext(); });
    MapCommand(ID_POPUP_PREVIOUS_PHOTO, [this] { OnPrevious(); });
    MapCommand(ID_POPUP_ZOOM_IN, [this] { OnZoomIn(); });
    MapCommand(ID_POPUP_ZOOM_OUT, [this] { OnZoomOut(); });
    MapCommand(ID_POPUP_LARGE_VIEW, [this] { OnLargeView(); });
    for (uint32_t id : {ID_POPUP_NEXT_PHOTO, ID_POPUP_PREVIOUS_PHOTO})
        MapUpdateCommandUI(id, [this](Platform::CCmdUI* ui) { ui->Enable(m_pCurrent != nullptr); });
}

CPopupPhotosDialog::~CPopupPhotosDialog()
{
    // The control lets go of its picture before the bitmaps are released.
    if (m_pPhoto)
        m_pPhoto->SetPhoto(nullptr);
    // Only the shown picture can hold its bitmap; all are released.
    for (CMultimedia* picture : m_photos)
        if (picture)
            picture->FreePicture();
    m_photos.RemoveAll();
}

// Document flag 0 marks the entries kept here. The list is read when OnInitDialog shows the first
// picture, so this has to be called before that.
void CPopupPhotosDialog::SetContent(int x, int y, const CMultimedias& entries)
{
    m_nX = x;
    m_nY = y;
    m_photos.RemoveAll();
    for (CMultimedia* entry : entries)
        if (entry && entry->GetDocumentFlag() == 0)
            m_photos.Add(entry);
}

// The picture is added without a check of its kind. A null one leaves ShowPhoto with nothing to
// show, and it returns early.
void CPopupPhotosDialog::SetSinglePhoto(int x, int y, CMultimedia* picture)
{
    m_nX = x;
    m_nY = y;
    m_photos.RemoveAll();
    m_photos.Add(picture);
}

bool CPopupPhotosDialog::OnInitDialog()
{
    CPopupDialog::OnInitDialog();
    LoadAccelerators(IDR_POPUP_PHOTOS);
    const QColor window = Platform::SystemColor(Platform::COLOR_WINDOW);
    SetBackgroundColor(RGB(window.red(), window.green(), window.blue()));
    if (m_pCaption) {
        m_pCaption->setFrameShape(QFrame::NoFrame);
        m_pCaption->SetBackgroundColor(RGB(window.red(), window.green(), window.blue()));
        // Keeps the largest size asked for while the caption is written. Because it can only grow,
        // ShowPhoto resets both values for each picture.
        connect(m_pCaption, &CStaticRichEdit::RequestResize, this, [this](const QRect& needed) {
            m_nCaptionWidth = std::max(m_nCaptionWidth, uint32_t(needed.width()));
            m_nCaptionHeight = std::max(m_nCaptionHeight, uint32_t(needed.height()));
        });
    }
    m_pReference = GetDlgItem(IDC_POPUP_PHOTO_TOOLBAR);
    m_pToolbar = new CDialogToolbar(this);
    m_pToolbar->CreateHorizontal(this, CDialogToolbar::CornerTopLeft, {IDI_POPUP_PREVIOUS, IDI_POPUP_NEXT},
                                 {IDI_POPUP_PREVIOUS_DISABLED, IDI_POPUP_NEXT_DISABLED},
                                 {ID_POPUP_PREVIOUS_PHOTO, ID_POPUP_NEXT_PHOTO});
    if (m_pReference)
        m_pToolbar->Reposition(m_pReference);
    m_pToolbar->SetToolTip(ID_POPUP_PREVIOUS_PHOTO, LoadResString(IDS_TIP_PREVIOUS_PHOTO));
    m_pToolbar->SetToolTip(ID_POPUP_NEXT_PHOTO, LoadResString(IDS_TIP_NEXT_PHOTO));
    m_pToolbar->adjustSize();
    // Ten is the neutral zoom, as sizes are multiplied by zoom / 10. It must be set before
    // ShowPhoto, since the initial 0 would scale the picture to nothing.
    m_nZoom = 10;
    ShowPhoto(0);
    return true;
}

uint32_t CPopupPhotosDialog::ToolbarHeightForCount() const
{
    return m_photos.GetCount() > 1 && m_pToolbar ? uint32_t(m_pToolbar->height()) : 0;
}

QRect CPopupPhotosDialog::WorkArea() const
{
    return GetWorkAreaAtPoint(QPoint(m_nX, m_nY));
}

void CPopupPhotosDialog::ComputeDisplaySize(const CMultimedia* picture, uint32_t& w, uint32_t& h,
                                            uint32_t& room) const
{
    const QRect work = WorkArea();
    DisplayLimits limits;
    // Clamped before the cast, because a negative size would turn into a huge unsigned one.
    limits.workWidth = uint32_t(std::max(0, work.width()));
    limits.workHeight = uint32_t(std::max(0, work.height()));
    // Reserves two margins and four text lines: with a margin of 4 and a line height of 15 that is
    // 68 pixels. A longer caption does not shrink the picture further.
    if (!GetPhotoCaption(picture).isEmpty())
        limits.captionReserve = 2 * uint32_t(m_nMarginY)
                                + 4 * uint32_t(QFontMetrics(font()).boundingRect(QStringLiteral("A")).height());
    limits.toolbarHeight = ToolbarHeightForCount();
    limits.marginY = uint32_t(m_nMarginY);
    limits.frameWidth = uint32_t(2 * GetBorderWidth());
    limits.frameHeight = uint32_t(2 * GetBorderHeight());
    limits.captionStrip = uint32_t(GetCaptionHeight());
    limits.largeView = m_bLargeView;
    limits.zoom = m_nZoom;
    ComputeDisplaySize(limits, w, h, room);
}

// Takes the natural size in w and h and replaces it with the display size. For a 1920 by 1080 work
// area, a frame of 2 each way and no strip, caption or toolbar, the small box is 638 by 358 and
// the large one 1278 by 718. A 4000 by 3000 picture is first cut to 1278 by 958, then to 957 by
// 718. One of 100 by 80 grows six times to 600 by 480 and is then cut to 447 by 358.
void CPopupPhotosDialog::ComputeDisplaySize(const DisplayLimits& limits, uint32_t& w, uint32_t& h, uint32_t& room)
{
    // The client size of a window of the size, never below 0.
    auto client = [&](uint32_t width, uint32_t height) {
        return std::pair<uint32_t, uint32_t>(Less(width, limits.frameWidth),
                                             Less(height, limits.frameHeight + limits.captionStrip));
    };
    const uint32_t ww = limits.workWidth, wh = limits.workHeight;
    // In the large view both boxes are the whole client area, so the picture is fitted to that.
    const auto small = limits.largeView ? client(ww, wh) : client(ww / 3, wh / 3);
    const auto large = limits.largeView ? client(ww, wh) : client(2 * ww / 3, 2 * wh / 3);
    const uint32_t below = limits.toolbarHeight + limits.captionReserve;
    const uint32_t smallHeight = Less(small.second, below);
    const uint32_t largeHeight = Less(large.second, below);

    bool shrunk = false;
    bool done = false;
    if (w > large.first) {
        h = Scale(large.first, h, w);
        w = large.first;
        shrunk = true;
    }
    if (h > largeHeight) {
        w = Scale(w, largeHeight, h);
        h = largeHeight;
        // A picture cut to the large height is finished; without this the small box below would
        // cut it again.
        done = true;
    }
    if (!done) {
        // The test for zero protects the divisions by w. A picture already narrowed to the large
        // box is not enlarged again.
        if (!shrunk && w > 0 && w < small.first) {
            if (limits.largeView) {
                h = Scale(small.first, h, w);
                w = small.first;
            } else {
                // Whole factors only, at most 6: with 638 available, a width of 300 is doubled,
                // while one of 400 gets factor 1 and stays.
                const uint32_t factor = std::min<uint32_t>(small.first / w, 6);
                w *= factor;
                h *= factor;
            }
        }
        if (h > smallHeight) {
            w = Scale(smallHeight, w, h);
            h = smallHeight;
        }
    }
    // Zoom applies after the fitting, so it can take the picture beyond the boxes: at 12, 447 by
    // 358 becomes 536 by 429. The large view ignores it.
    if (!limits.largeView) {
        w = Scale(w, uint32_t(std::max(0, limits.zoom)), 10);
        h = Scale(h, uint32_t(std::max(0, limits.zoom)), 10);
    }
    room = Less(large.second, 2 * limits.marginY + h + limits.toolbarHeight);
}

// Also called with the current index to redraw after a zoom or view change. An index outside the
// list clears the current picture and returns before anything is laid out, which also disables the
// step commands.
void CPopupPhotosDialog::ShowPhoto(int64_t index)
{
    if (m_pCurrent)
        m_pCurrent->FreePicture();
    m_nIndex = index;
    m_pCurrent = index >= 0 && index < int64_t(m_photos.GetCount()) ? m_photos[index] : nullptr;
    if (!m_pCurrent)
        return;
    SetTitle(FormatResString2(IDS_PHOTO_POSITION, QString::number(index + 1), QString::number(m_photos.GetCount())));

    if (m_pCaption)
        m_pCaption->ClearAll();
    // Reset after ClearAll, so that a resize request caused by the clearing does not count towards
    // the new caption.
    m_nDisplayWidth = m_nDisplayHeight = m_nCaptionWidth = m_nCaptionHeight = m_nToolbarWidth = m_nToolbarHeight = 0;

    const PictureSizeType natural = m_pCurrent->GetPictureSize();
    uint32_t w = natural.nWidth, h = natural.nHeight, room = 0;
    ComputeDisplaySize(m_pCurrent, w, h, room);
    m_nDisplayWidth = w;
    m_nDisplayHeight = h;
    const uint32_t contentWidth = std::max(uint32_t(GetMinimumWidth()), w);
    if (m_pPhoto)
        m_pPhoto->SetPhoto(m_pCurrent);

    const QString caption = GetPhotoCaption(m_pCurrent);
    if (m_pCaption) {
        if (!caption.isEmpty()) {
            MoveClientWindow(m_pCaption, QRect(0, int(h), int(contentWidth), 100));
            // The format rectangle has to be in place before the text is appended, because it sets
            // the width the caption wraps in. The height read below is the one the resize handler
            // stores during the append.
            m_pCaption->SetFormatRect(QRect(m_nMarginX, m_nMarginY, std::max(1, int(contentWidth) - m_nMarginX), 10000));
            m_pCaption->AppendLine(caption);
            // A caption taller than the room left is held to that room; otherwise the margins
            // above and below are added.
            m_nCaptionHeight = m_nCaptionHeight > room ? room : m_nCaptionHeight + 2 * uint32_t(m_nMarginY);
            m_pCaption->show();
        } else {
            m_pCaption->hide();
        }
    }
    if (m_pToolbar) {
        if (m_photos.GetCount() > 1) {
            m_nToolbarWidth = uint32_t(m_pToolbar->width());
            m_nToolbarHeight = uint32_t(m_pToolbar->height());
            m_pToolbar->show();
        } else {
            m_pToolbar->hide();
        }
    }
    const uint32_t contentHeight = m_nToolbarHeight + m_nCaptionHeight + m_nDisplayHeight;

    int x = m_nX, y = m_nY;
    if (m_bLargeView) {
        const QRect work = WorkArea();
        // Content 1000 wide in a 1920 wide area starts 460 from the left. The lower bound of 0
        // keeps the top-left corner inside the area when the content is larger.
        x = work.left() + std::max(0, (work.width() - int(contentWidth)) / 2);
        y = work.top() + std::max(0, (work.height() - int(contentHeight)) / 2);
    }
    // Twice, so that the controls are laid out even when the size stays.
    PlaceAt(x, y, int(contentWidth), int(contentHeight) - 1);
    PlaceAt(x, y, int(contentWidth), int(contentHeight));
    if (m_pCaption)
        m_pCaption->moveCursor(QTextCursor::Start);
}

void CPopupPhotosDialog::OnClientSize(int cx, int cy)
{
    if (!m_pCaption)
        return;
    // The popup can be wider than the picture because of its minimum width, so the picture is
    // centred across.
    if (m_pPhoto)
        MoveClientWindow(m_pPhoto, QRect(cx > int(m_nDisplayWidth) ? (cx - int(m_nDisplayWidth)) / 2 : 0, 0,
                                         int(m_nDisplayWidth), int(m_nDisplayHeight)));
    if (m_nCaptionHeight != 0)
        MoveClientWindow(m_pCaption, QRect(0, int(m_nDisplayHeight), cx, int(m_nCaptionHeight)));
    if (m_nToolbarHeight != 0 && m_pToolbar)
        MoveClientWindow(m_pToolbar, QRect((cx - int(m_nToolbarWidth)) / 2, cy - int(m_nToolbarHeight),
                                           int(m_nToolbarWidth), int(m_nToolbarHeight)));
}

// Wraps round: after the last picture comes the first, and OnPrevious does the reverse.
void CPopupPhotosDialog::OnNext()
{
    if (m_photos.GetCount() > 1)
        ShowPhoto(m_nIndex + 1 < int64_t(m_photos.GetCount()) ? m_nIndex + 1 : 0);
}

void CPopupPhotosDialog::OnPrevious()
{
    if (m_photos.GetCount() > 1)
        ShowPhoto(m_nIndex > 0 ? m_nIndex - 1 : int64_t(m_photos.GetCount()) - 1);
}

// The zoom is raised first because ComputeDisplaySize reads the member. If the picture with its
// margin, toolbar and caption room would no longer fit the work area, the step is undone and
// nothing is redrawn.
void CPopupPhotosDialog::OnZoomIn()
{
    if (!m_pCurrent)
        return;
    ++m_nZoom;
    const PictureSizeType natural = m_pCurrent->GetPictureSize();
    uint32_t w = natural.nWidth, h = natural.nHeight, room = 0;
    ComputeDisplaySize(m_pCurrent, w, h, room);
    const QRect work = WorkArea();
    if (int64_t(m_nMarginX) + w < work.width() && int64_t(ToolbarHeightForCount()) + room + h < work.height())
        ShowPhoto(m_nIndex);
    else
        --m_nZoom;
}

// Tries the step in the same way, but keeps it only while the picture and one margin are wider
// than the popup's minimum width.
void CPopupPhotosDialog::OnZoomOut()
{
    if (!m_pCurrent)
        return;
    --m_nZoom;
    const PictureSizeType natural = m_pCurrent->GetPictureSize();
    uint32_t w = natural.nWidth, h = natural.nHeight, room = 0;
    ComputeDisplaySize(m_pCurrent, w, h, room);
    if (int64_t(m_nMarginX) + w > GetMinimumWidth())
        ShowPhoto(m_nIndex);
    else
        ++m_nZoom;
}

void CPopupPhotosDialog::OnLargeView()
{
    m_bLargeView = !m_bLargeView;
    ShowPhoto(m_nIndex);
}

// Only a turn with Shift or Ctrl zooms; other turns go on to the base class.
void CPopupPhotosDialog::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)) {
        // Some systems turn the wheel with Shift into a sideways one.
        const QPoint delta = event->angleDelta();
        if ((delta.y() != 0 ? delta.y() : delta.x()) < 0)
            OnZoomOut();
        else
            OnZoomIn();
        event->accept();
        return;
    }
    CPopupDialog::wheelEvent(event);
}

} // namespace Tolvhus
