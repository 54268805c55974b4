// The page "Bilder" of the archive settings: the folder of the picture files,
// typed or chosen with the folder button. Leaving the page with a folder that
// does not exist asks whether to keep it.
#pragma once

#include "tools/ArchiveSettingsPage.h"

#include <QString>

namespace Tolvhus {

class CDialogToolbar;

class CArchiveSettingsPhotoPage : public CArchiveSettingsPage {
    Q_OBJECT
public:
    CArchiveSettingsPhotoPage();

    void SetPhotoFolder(const QString& folder) { m_strFolder = folder; }
    const QString& GetPhotoFolder() const { return m_strFolder; }

    // Every "/" becomes "\" and trailing "\" go; a text of only separators
    // becomes empty.
    static QString NormalizeFolder(const QString& text);

    CDialogToolbar* GetToolbar() const { return m_pToolbar; }

protected:
    bool OnInitDialog() override;
    bool OnKillActive() override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void NormalizeEdit();
    void OnChooseFolder();

    QString m_strFolder;
    CDialogToolbar* m_pToolbar = nullptr;
};

} // namespace Tolvhus
