// What the popups that show rich text share: the display control that
// fills the client area, the hidden twin that does not wrap and measures
// the text, the margins, and the content size that grows to what the two
// controls ask for; copy and select all from the display's context menu.
#pragma once

#include "person/PopupDialog.h"

#include <cstdint>
#include <functional>

namespace Tolvhus {

class CStaticRichEdit;

class CPopupRichTextDialog : public CPopupDialog {
    Q_OBJECT
public:
    CPopupRichTextDialog(uint32_t templateId, QWidget* parent, int marginDivisor);
    ~CPopupRichTextDialog() override;

    CStaticRichEdit* GetDisplay() const { return m_pDisplay; }
    CStaticRichEdit* GetMeasure() const { return m_pMeasure; }
    uint32_t GetContentWidth() const { return m_nContentWidth; }
    uint32_t GetContentHeight() const { return m_nContentHeight; }
    int GetMarginX() const { return m_nMarginX; }
    int GetMarginY() const { return m_nMarginY; }

protected:
    // Readies both controls in the background colour (a system colour index).
    void InitControls(int backgroundColour);
    // Writes the content into the measuring control, cuts the width to the
    // limit, sizes the display to it, writes the content again there and
    // places the popup at the point. A failure while writing is shown and
    // the popup goes on with what was written.
    void WriteAndPlace(int x, int y, uint32_t widthLimit, const std::function<void(CStaticRichEdit&)>& write);
    void OnClientSize(int cx, int cy) override;

private:
    void OnRequestResize(const QRect& needed);

    CStaticRichEdit* m_pDisplay = nullptr;
    CStaticRichEdit* m_pMeasure = nullptr;
    int m_nMarginX = 0;
    int m_nMarginY = 0;
    uint32_t m_nContentWidth = 0;
    uint32_t m_nContentHeight = 0;
};

} // namespace Tolvhus
