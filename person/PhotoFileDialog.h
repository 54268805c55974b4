// CPhotoFileDialog: the file chooser in which a picture is picked from the
// archive's picture folder. Beside the chooser's own controls it shows a
// preview pane (CPhotoPreview) with a switch "Förhandsgranska"; like the
// program's other file choosers it has the folder row and the places at its
// side, and it starts in the picture folder (a file chosen outside it is
// refused by the caller). The switch is remembered as Photo\FilePreview.
// Only one such chooser is open at a time.
#pragma once

#include "model/Multimedia.h"

#include <QFileDialog>
#include <QWidget>

class QCheckBox;

namespace Tolvhus {

class CPhotoPreview : public QWidget {
    Q_OBJECT
public:
    // Reads whether previews are shown (Photo\FilePreview, default on).
    explicit CPhotoPreview(QWidget* parent = nullptr);
    // Writes the switch back.
    ~CPhotoPreview() override;

    // The previewed file, relative to the picture folder (empty for none).
    void SetFile(const QString& relativePath);
    const QString& GetFile() const { return m_picture.GetFile(); }
    void SetShowPreview(bool show);
    bool GetShowPreview() const { return m_bShowPreview; }
    // Where the picture is drawn now; empty when nothing is drawn.
    QRect GetDrawnRect();

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    CMultimedia m_picture;
    bool m_bShowPreview = true;
};

class CPhotoFileDialog : public QFileDialog {
    Q_OBJECT
public:
    // `filter` in the form "Text|*.a;*.b|Text|*.c||"; `fileName` is
    // preselected.
    CPhotoFileDialog(bool open, const QString& defaultExtension, const QString& fileName, const QString& filter,
                     QWidget* parent = nullptr);
    ~CPhotoFileDialog() override;

    // The preview of the open chooser, or null.
    static CPhotoPreview* GetActivePreview();
    CPhotoPreview* GetPreview() const { return m_pPreview; }
    QCheckBox* GetPreviewSwitch() const { return m_pSwitch; }
    // Chooses the filter by its place in the filter text, from 1.
    void SetFilterIndex(int index);

    // The path of a file relative to the picture folder, with backslashes;
    // empty when the file does not lie in the folder or below it.
    static QString RelativeToPhotoFolder(const QString& path);

private:
    void OnCurrentChanged(const QString& path);

    CPhotoPreview* m_pPreview = nullptr;
    QCheckBox* m_pSwitch = nullptr;
    QStringList m_filters;
};

} // namespace Tolvhus
