// CFolderBrowserDialog: the desktop's folder chooser with the program's
// Swedish caption "Bläddra efter mapp", opened at an initial folder. A
// chooser installed in its place (tests) answers instead of the desktop.
#pragma once

#include <QString>

#include <cstdint>
#include <functional>

class QWidget;

namespace Tolvhus {

class CFolderBrowserDialog {
public:
    // Folders of the file system only, and their ancestors.
    enum : uint32_t { BIF_RETURNONLYFSDIRS = 0x1, BIF_RETURNFSANCESTORS = 0x8, BIF_STATUSTEXT = 0x4 };

    // The status-text flag is always added to the flags.
    CFolderBrowserDialog(const QString& initialFolder, uint32_t flags, QWidget* owner);

    // 1 (IDOK) with the chosen folder in m_strFolder, or 2 (IDCANCEL).
    int DoModal();

    uint32_t GetFlags() const { return m_nFlags; }
    const QString& GetInitialFolder() const { return m_strInitialFolder; }

    // More than 40 characters become the first 40 and "...".
    static QString ShortenStatusText(const QString& text);

    // Answers DoModal instead of the desktop: returns true with the chosen
    // folder, or false for a cancel. An empty function restores the desktop.
    using Chooser = std::function<bool(const CFolderBrowserDialog& dialog, QString& folder)>;
    static void SetChooser(Chooser chooser);

    QString m_strFolder;

private:
    QString m_strInitialFolder;
    uint32_t m_nFlags;
    QWidget* m_pOwner;
};

} // namespace Tolvhus
