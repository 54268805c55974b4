// Property sheets and wizards: pages made from dialog templates, shown one at
// a time above a tab control (or, in wizard mode, without tabs), each page's
// window made on its first visit. OK checks the active page and applies every
// page that exists, then takes the sheet's own step (OnPagesApplied); Apply
// does the same without closing and is enabled while a page reports
// changes; Cancel resets every page that exists.
#pragma once

#include "platform/Dialog.h"

#include <QList>
#include <QWidget>

#include <cstdint>

class QTabBar;

namespace Tolvhus::Platform {

class CPropertySheet;

class CPropertyPage : public QWidget, public CCmdTarget {
    Q_OBJECT
public:
    // The caption is string `captionId`, or the template's caption when 0.
    explicit CPropertyPage(uint32_t templateId, uint32_t captionId = 0);
    ~CPropertyPage() override;

    uint32_t GetTemplateId() const { return m_nTemplateId; }
    void SetTemplate(const CDialogTemplate& tmpl) { m_ownTemplate = tmpl; m_bOwnTemplate = true; }
    const CDialogTemplate* FindTemplate() const;
    QString GetCaption() const;
    bool IsCreated() const { return m_bCreated; }
    CPropertySheet* GetSheet() const { return m_pSheet; }
    const CDialogUnits& GetDialogUnits() const { return m_units; }

    // Tells the sheet that the page has changes (enables Apply) or none.
    void SetModified(bool changed = true);
    bool IsModified() const { return m_bModified; }

    QWidget* GetDlgItem(int id) const { return Platform::GetDlgItem(this, id); }
    template <class T> T* GetDlgItemAs(int id) const { return Platform::GetDlgItemAs<T>(this, id); }
    template <class T> void SubclassControl(int id, T** out)
    {
        m_factories.insert(id, SubclassFactory(out));
    }

    bool SendCommand(uint32_t id);

    // The page's data exchange (DataExchange.h): loads the controls (false)
    // or reads and checks them (true); false when a check failed.
    bool UpdateData(bool saveAndValidate = true);
    virtual void DoDataExchange(CDataExchange* pDX) { Q_UNUSED(pDX); }

    // The default loads the controls from the members.
    virtual bool OnInitDialog();
    virtual bool OnSetActive() { return true; }
    // The default reads and checks the controls into the members; the page
    // stays when a check fails.
    virtual bool OnKillActive();
    virtual void OnOK() {}
    virtual void OnCancel() {}
    virtual bool OnApply()
    {
        OnOK();
        return true;
    }
    virtual void OnReset() { OnCancel(); }
    virtual bool OnQueryCancel() { return true; }
    // 0 goes to the neighbouring page, -1 stays, any other value is the
    // template id of the page to go to.
    virtual int OnWizardBack() { return 0; }
    virtual int OnWizardNext() { return 0; }
    virtual bool OnWizardFinish() { return true; }

protected:
    // The page's client area has a new size (first with its template's size).
    virtual void OnSize(int cx, int cy)
    {
        Q_UNUSED(cx);
        Q_UNUSED(cy);
    }
    void resizeEvent(QResizeEvent* event) override;
    void NotifySize();

private:
    friend class CPropertySheet;
    bool CreatePage(CPropertySheet* sheet);

    uint32_t m_nTemplateId;
    uint32_t m_nCaptionId;
    CDialogTemplate m_ownTemplate;
    bool m_bOwnTemplate = false;
    CPropertySheet* m_pSheet = nullptr;
    bool m_bCreated = false;
    bool m_bModified = false;
    CDialogUnits m_units;
    QHash<int, ControlFactory> m_factories;
    QSize m_lastNotifiedSize{-1, -1};
};

class CPropertySheet : public CDialog {
    Q_OBJECT
public:
    enum : uint32_t {
        PSWIZB_BACK = 1,
        PSWIZB_NEXT = 2,
        PSWIZB_FINISH = 4,
        PSWIZB_DISABLEDFINISH = 8,
    };

    explicit CPropertySheet(const QString& caption = QString(), QWidget* parent = nullptr, int startPage = 0);
    ~CPropertySheet() override;

    // The sheet does not own its pages.
    void AddPage(CPropertyPage* page);
    // Forgets the page (and its tab); the page's window leaves the sheet.
    void RemovePage(CPropertyPage* page);
    int GetPageCount() const { return int(m_pages.size()); }
    CPropertyPage* GetPage(int index) const;
    int GetPageIndex(const CPropertyPage* page) const { return int(m_pages.indexOf(page)); }
    int GetActiveIndex() const { return m_nActive; }
    CPropertyPage* GetActivePage() const { return GetPage(m_nActive); }
    // Leaves the active page (when it agrees) and shows the page, making it
    // on its first visit; false when the switch did not happen.
    bool SetActivePage(int index);

    void SetWizardMode() { m_bWizard = true; }
    bool IsWizardMode() const { return m_bWizard; }
    void SetWizardButtons(uint32_t flags);
    // Whether the sheet shows a Help button (made in any case, hidden without).
    void SetHelpButton(bool on) { m_bHelp = on; }

    QWidget* GetTabControl() const { return GetDlgItem(AFX_IDC_TAB_CONTROL); }
    QTabBar* GetTabBar() const { return m_pTabBar; }
    // Where the active page goes, in the sheet's client coordinates.
    QRect GetPageRect() const;
    // The page changed its modified state.
    void OnPageModified();

    // The button caption of the system's language for a standard button id.
    static QString SystemButtonText(int id);

    bool OnCmdMsg(uint32_t id, int code, CCmdUI* ui) override;

protected:
    bool CreateControls() override;
    bool OnInitDialog() override;
    bool IsResizable() const override { return false; }
    void OnOK() override;
    void OnCancel() override;
    virtual void OnApplyNow();
    // OK or Apply reached every page that exists: the sheet's own step
    // after them (a sheet that collects the pages' changes writes them here).
    virtual void OnPagesApplied() {}
    virtual void OnWizardBack();
    virtual void OnWizardNext();
    virtual void OnWizardFinish();

private:
    bool ApplyAll();
    int IndexOfTemplate(int templateId) const;
    // A wizard's page just shown takes the focus on its first control that
    // Tab reaches, else the default button takes it; a focus already inside
    // the page stays.
    void FocusWizardPage(CPropertyPage* page);

    QList<CPropertyPage*> m_pages;
    int m_nStartPage;
    int m_nActive = -1;
    bool m_bWizard = false;
    bool m_bHelp = false;
    QTabBar* m_pTabBar = nullptr;
    bool m_bSwitching = false;
};

} // namespace Tolvhus::Platform
