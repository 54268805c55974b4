// The popup with a person's pictures one at a time: the picture at a
// comfortable size, its date and note below it and, with more than one
// picture, previous and next buttons. Keys step, zoom and switch to a large
// view centred in the work area.
#pragma once

#include "model/Collections.h"
#include "person/PopupDialog.h"

#include <QRect>
#include <QSize>
#include <QString>

#include <cstdint>

namespace Tolvhus {

class CDialogToolbar;
class CMultimedia;
class CStaticPhotoCtrl;
class CStaticRichEdit;

class CPopupPhotosDialog : public CPopupDialog {
    Q_OBJECT
public:
    // What the display size of a picture depends on.
    struct DisplayLimits {
        uint32_t workWidth = 0;
        uint32_t workHeight = 0;
        uint32_t captionReserve = 0; // 0 without a caption
        uint32_t toolbarHeight = 0;  // 0 with one picture
        uint32_t marginY = 0;
        uint32_t frameWidth = 2;   // the popup's frame left and right
        uint32_t frameHeight = 2;  // top and bottom, without the caption strip
        uint32_t captionStrip = 0; // the caption strip's height
        bool largeView = false;
        int zoom = 10;
    };

    explicit CPopupPhotosDialog(QWidget* parent = nullptr);
    ~CPopupPhotosDialog() override;

    // Keeps the pictures among the entries (links are skipped), shared.
    void SetContent(int x, int y, const CMultimedias& entries);
    void SetSinglePhoto(int x, int y, CMultimedia* picture);

    void ShowPhoto(int64_t index);
    // The display size of a picture of the natural size w × h, and the room
    // left for its caption.
    void ComputeDisplaySize(const CMultimedia* picture, uint32_t& w, uint32_t& h, uint32_t& room) const;
    static void ComputeDisplaySize(const DisplayLimits& limits, uint32_t& w, uint32_t& h, uint32_t& room);

    int64_t GetIndex() const { return m_nIndex; }
    CMultimedia* GetCurrent() const { return m_pCurrent; }
    int GetZoom() const { return m_nZoom; }
    bool IsLargeView() const { return m_bLargeView; }
    QSize GetDisplaySize() const { return QSize(int(m_nDisplayWidth), int(m_nDisplayHeight)); }
    uint32_t GetCaptionHeight() const { return m_nCaptionHeight; }
    CStaticPhotoCtrl* GetPhotoControl() const { return m_pPhoto; }
    CStaticRichEdit* GetCaptionControl() const { return m_pCaption; }
    CDialogToolbar* GetToolbar() const { return m_pToolbar; }
    const CMultimedias& GetPhotos() const { return m_photos; }

protected:
    bool OnInitDialog() override;
    void OnClientSize(int cx, int cy) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    void OnNext();
    void OnPrevious();
    void OnZoomIn();
    void OnZoomOut();
    void OnLargeView();
    // The toolbar's height when it is shown (more than one picture), else 0.
    uint32_t ToolbarHeightForCount() const;
    // The work area of the popup's screen: that of the point it opens at,
    // where every picture it shows puts it back (before it is first placed
    // its window may still be on another screen).
    QRect WorkArea() const;

    int m_nX = 0;
    int m_nY = 0;
    CMultimedias m_photos;
    CMultimedia* m_pCurrent = nullptr;
    int64_t m_nIndex = 0;
    CStaticPhotoCtrl* m_pPhoto = nullptr;
    CStaticRichEdit* m_pCaption = nullptr;
    QWidget* m_pReference = nullptr;
    CDialogToolbar* m_pToolbar = nullptr;
    bool m_bLargeView = false;
    int m_nZoom = 0;
    int m_nMarginX = 0;
    int m_nMarginY = 0;
    uint32_t m_nDisplayWidth = 0;
    uint32_t m_nDisplayHeight = 0;
    uint32_t m_nCaptionWidth = 0;
    uint32_t m_nCaptionHeight = 0;
    uint32_t m_nToolbarWidth = 0;
    uint32_t m_nToolbarHeight = 0;
};

// The picture's date, ". " after a date, then the public text of its note.
QString GetPhotoCaption(const CMultimedia* picture);

} // namespace Tolvhus
