// The resizable bases of the program's dialogs, property sheets and pages.
// Derived windows register their anchors (before calling the base's
// OnInitDialog); moving, stretching, the minimum size and the size kept for
// the run happen here.
#pragma once

#include "app/controls/ResizableLayout.h"
#include "platform/Dialog.h"
#include "platform/PropertySheet.h"

#include <cstdint>

namespace Tolvhus {

class CResizableDialog : public Platform::CDialog {
    Q_OBJECT
public:
    // The size is remembered under the template id.
    explicit CResizableDialog(uint32_t templateId, QWidget* parent = nullptr);
    ~CResizableDialog() override;

    void AddAnchor(int controlId, int horizontal, int vertical) { m_layout.AddAnchor(controlId, horizontal, vertical); }
    CResizableLayout& GetLayout() { return m_layout; }

    // Two arguments of a derived dialog, stored before it opens.
    void SetArgument1(void* argument) { m_pArgument1 = argument; }
    void SetArgument2(void* argument) { m_pArgument2 = argument; }
    void* GetArgument1() const { return m_pArgument1; }
    void* GetArgument2() const { return m_pArgument2; }

protected:
    bool OnInitDialog() override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;
    bool IsResizable() const override { return true; }

private:
    CResizableLayout m_layout;
    void* m_pArgument1 = nullptr;
    void* m_pArgument2 = nullptr;
};

class CResizablePropertyPage : public Platform::CPropertyPage {
    Q_OBJECT
public:
    CResizablePropertyPage(uint32_t templateId, uint32_t captionId = 0);

    void AddAnchor(int controlId, int horizontal, int vertical) { m_layout.AddAnchor(controlId, horizontal, vertical); }
    CResizableLayout& GetLayout() { return m_layout; }

protected:
    void OnSize(int cx, int cy) override;

private:
    CResizableLayout m_layout; // never bound: no minimum, no remembered size, no gripper
};

class CResizablePropertySheet : public Platform::CPropertySheet {
    Q_OBJECT
public:
    // A resizable sheet whose size is remembered under `key`.
    CResizablePropertySheet(uint32_t key, const QString& caption, QWidget* parent = nullptr, int startPage = 0);
    // A sheet that keeps its size (key 0), e.g. one embedded in another dialog.
    CResizablePropertySheet();
    ~CResizablePropertySheet() override;

    CResizableLayout& GetLayout() { return m_layout; }
    bool IsResizableSheet() const { return m_bResizable; }

protected:
    bool CreateControls() override;
    bool OnInitDialog() override;
    void OnSize(int cx, int cy) override;
    void OnDestroy() override;
    bool IsResizable() const override { return m_bResizable; }

private:
    CResizableLayout m_layout;
    uint32_t m_nKey = 0;
    bool m_bResizable = false;
};

} // namespace Tolvhus
