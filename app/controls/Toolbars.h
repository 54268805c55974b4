// Toolbars, simple property sheets and the note field that dialogs of every
// part of the program share.
//
// CAdvancedToolbar: a flat toolbar whose buttons are made from icon
// resources at a size class, with a disabled image per button and tooltip
// texts per command. CDialogToolbar: such a toolbar inside a dialog, placed at
// a corner of a reference control and refreshed from the dialog's update
// handlers. CSimplePropertySheet and CSimpleWizard: sheets whose buttons
// carry Swedish captions whatever the system language. CSimpleNoteEdit: a
// multi-line note field with its own colours that keeps its selection.
#pragma once

#include "model/Note.h"

#include "platform/Command.h"
#include "platform/PropertySheet.h"

#include <QHash>
#include <QIcon>
#include <QList>
#include <QPlainTextEdit>
#include <QToolBar>

#include <cstdint>

namespace Tolvhus {

class CAdvancedToolbar : public QToolBar {
    Q_OBJECT
public:
    enum : int { AFX_IDW_TOOLBAR = 0xE800, kMaxButtons = 100 };

    explicit CAdvancedToolbar(QWidget* parent = nullptr);

    // Makes the buttons of the commands, each with its normal and disabled
    // icon at the size class; the three lists must be equally long, else
    // nothing is made (false). The buttons run their commands through `actions`.
    bool Create(QWidget* parent, Platform::CCommandActions& actions, int sizeClass, const QList<uint32_t>& normalIcons,
                const QList<uint32_t>& disabledIcons, const QList<uint32_t>& commands, bool horizontal);
    bool IsCreated() const { return m_bCreated; }

    // The tooltip of a command (replacing an earlier one).
    void SetToolTip(uint32_t command, const QString& text) { m_toolTips.insert(command, text); }
    // The text the tooltip of a command shows: the stored text as a format
    // with the id as its argument, at most 79 characters; `handled` is false
    // (and nothing is shown) when no text is stored.
    QString GetToolTipText(uint32_t command, bool& handled) const;

    QList<uint32_t> GetCommands() const { return m_commands; }
    QWidget* GetButton(int index) const;
    QSize GetButtonSize() const { return m_buttonSize; }
    QSize GetImageSize() const { return m_imageSize; }
    const QList<QIcon>& GetNormalImages() const { return m_normalImages; }
    const QList<QIcon>& GetDisabledImages() const { return m_disabledImages; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

    QHash<uint32_t, QString> m_toolTips;
    QList<QIcon> m_normalImages;
    QList<QIcon> m_disabledImages;
    QList<uint32_t> m_commands;
    QSize m_buttonSize;
    QSize m_imageSize;
    bool m_bCreated = false;
};

class CDialogToolbar : public CAdvancedToolbar {
    Q_OBJECT
public:
    enum : int { CornerTopLeft = 0, CornerTopRight = 1, CornerBottomLeft = 2, CornerBottomRight = 3 };

    explicit CDialogToolbar(QWidget* parent = nullptr);

    // The dialog must be a command target (its update handlers rule the buttons).
    bool CreateHorizontal(Platform::CDialog* dialog, int corner, const QList<uint32_t>& normalIcons,
                          const QList<uint32_t>& disabledIcons, const QList<uint32_t>& commands);
    bool CreateVertical(Platform::CDialog* dialog, int corner, const QList<uint32_t>& normalIcons,
                        const QList<uint32_t>& disabledIcons, const QList<uint32_t>& commands);
    // The same in a window that is a command target with actions of its own
    // (a property page).
    bool CreateHorizontal(QWidget* window, Platform::CCommandActions& actions, int corner,
                          const QList<uint32_t>& normalIcons, const QList<uint32_t>& disabledIcons,
                          const QList<uint32_t>& commands);
    // Places the toolbar at its corner of the reference control.
    void Reposition(QWidget* reference);
    // Refreshes the buttons from the parent's update handlers.
    void OnIdleUpdateCmdUI(bool disableIfNoHandler);

    bool IsHorizontal() const { return m_bHorizontal; }
    int GetCorner() const { return m_nCorner; }

private:
    bool CreateIn(Platform::CDialog* dialog, int corner, bool horizontal, const QList<uint32_t>& normalIcons,
                  const QList<uint32_t>& disabledIcons, const QList<uint32_t>& commands);

    bool m_bHorizontal = false;
    int m_nCorner = 0;
};

class CSimplePropertySheet : public Platform::CPropertySheet {
    Q_OBJECT
public:
    CSimplePropertySheet(const QString& caption, uint32_t iconId, QWidget* parent = nullptr, int startPage = 0);

    // OK starts disabled.
    void SetOkDisabled() { m_bOkDisabled = true; }

protected:
    bool OnInitDialog() override;

private:
    uint32_t m_nIconId;
    bool m_bOkDisabled = false;
};

class CSimpleWizard : public Platform::CPropertySheet {
    Q_OBJECT
public:
    explicit CSimpleWizard(const QString& caption, QWidget* parent = nullptr, int startPage = 0);

protected:
    bool OnInitDialog() override;
};

class CSimpleNoteEdit : public QPlainTextEdit {
    Q_OBJECT
public:
    explicit CSimpleNoteEdit(QWidget* parent = nullptr);

    // The edit's text as the public text of a new note, and back.
    CNote GetNote() const;
    void SetNote(const CNote& note);

    void SetBackgroundColor(const QColor& colour);
    void SetTextColor(const QColor& colour);
    QColor GetBackgroundColor() const { return m_background; }
    QColor GetTextColor() const { return m_text; }
    int GetRememberedStart() const { return m_nSelStart; }
    int GetRememberedEnd() const { return m_nSelEnd; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ApplyColours();

    QColor m_text;
    QColor m_background;
    bool m_bBrushMade = false;
    int m_nSelStart = 0;
    int m_nSelEnd = 0;
};

} // namespace Tolvhus
