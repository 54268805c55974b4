// CAboutDialog: the program's logos, its version, the libraries it uses and
// how to reach its makers, on the window colour with white statics.
#pragma once

#include "platform/Dialog.h"

namespace Tolvhus {

class CEnhMetaFileCtrl;
class CHyperlinkCtrl;
class CStaticTextCtrl;

class CAboutDialog : public Platform::CDialog {
    Q_OBJECT
public:
    explicit CAboutDialog(QWidget* parent = nullptr);
    ~CAboutDialog() override;

    CEnhMetaFileCtrl* GetLogo() const { return m_pLogo; }
    CEnhMetaFileCtrl* GetName() const { return m_pName; }
    CStaticTextCtrl* GetVersionCtrl() const { return m_pVersion; }
    CStaticTextCtrl* GetLibrariesCtrl() const { return m_pLibraries; }
    CHyperlinkCtrl* GetLinkCtrl() const { return m_pLink; }

protected:
    bool OnInitDialog() override;

private:
    CEnhMetaFileCtrl* m_pLogo = nullptr;
    CEnhMetaFileCtrl* m_pName = nullptr;
    CStaticTextCtrl* m_pVersion = nullptr;
    CStaticTextCtrl* m_pLibraries = nullptr;
    CHyperlinkCtrl* m_pLink = nullptr;
};

} // namespace Tolvhus
