// The popup with a person's to-do note, in tooltip colours.
#pragma once

#include "person/PopupRichTextDialog.h"

#include <memory>

namespace Tolvhus {

class CNote;

class CPopupToDoDialog : public CPopupRichTextDialog {
    Q_OBJECT
public:
    // The widest the text gets before it wraps.
    static constexpr uint32_t kWidthLimit = 600;

    explicit CPopupToDoDialog(QWidget* parent = nullptr);
    ~CPopupToDoDialog() override;

    // Keeps a copy of the note.
    void SetContent(int x, int y, const CNote& note);

protected:
    bool OnInitDialog() override;

private:
    int m_nX = 0;
    int m_nY = 0;
    std::unique_ptr<CNote> m_pNote;
};

} // namespace Tolvhus
